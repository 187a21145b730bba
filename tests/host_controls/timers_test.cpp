// Timers on the hand-driven clock.
#include <gtest/gtest.h>

#include "host/children.h"
#include "host/form.h"
#include "host/testing/fake_os.h"

using namespace host;

namespace {

struct Ticks {
    std::vector<int64_t> at;
};

TEST(Timers, IntervalAndEnabledStartStopAndRestartThePeriod) {
    host::testing::FakeOsScope fake;
    auto form = std::make_shared<Form>("frmTimer");
    auto& t = form->add<Timer>("tim");
    Ticks ticks;
    form->handle("tim", "Timer", [&](Event&) { ticks.at.push_back(fake->nowMs()); });
    t.setInterval(500);
    fake->advance(1200);
    EXPECT_EQ(ticks.at, (std::vector<int64_t>{500, 1000}));

    t.setEnabled(false);
    fake->advance(1000);
    EXPECT_EQ(ticks.at.size(), 2u);

    t.setEnabled(true);   // the period starts again from now (2200)
    fake->advance(600);
    EXPECT_EQ(ticks.at.back(), 2700);

    t.setInterval(0);
    fake->advance(2000);
    EXPECT_EQ(ticks.at.size(), 3u);
    EXPECT_EQ(fake->activeTimers(), 0);
}

TEST(Timers, ATickIsNotDeliveredAgainWhileItsHandlerRuns) {
    host::testing::FakeOsScope fake;
    auto form = std::make_shared<Form>("frmNested");
    auto& t = form->add<Timer>("tim");
    t.setInterval(100);
    int depth = 0, maxDepth = 0, count = 0;
    form->handle("tim", "Timer", [&](Event&) {
        ++count;
        maxDepth = std::max(maxDepth, ++depth);
        if (count == 1) fake->advance(300);   // time passes inside the handler
        --depth;
    });
    fake->advance(100);
    EXPECT_EQ(maxDepth, 1);
}

TEST(Timers, OtherFormsKeepTickingWhileAModalFormIsShown) {
    host::testing::FakeOsScope fake;
    auto main = std::make_shared<Form>("frmMainT");
    auto& t = main->add<Timer>("tim");
    t.setInterval(500);
    int ticks = 0;
    main->handle("tim", "Timer", [&](Event&) { ++ticks; });
    main->Show();
    auto dialog = std::make_shared<Form>("frmModal");
    fake->onModal = [&](Form& f) {
        fake->advance(1500);
        f.Unload();
    };
    dialog->Show(1);
    EXPECT_EQ(ticks, 3);
    EXPECT_FALSE(dialog->loaded());
}

TEST(Timers, TimersDoNotRunInTheDesigner) {
    host::testing::FakeOsScope fake;
    auto form = std::make_shared<Form>("frmDesign");
    form->setDesignMode(true);
    auto& t = form->add<Timer>("tim");
    t.setInterval(100);
    EXPECT_EQ(fake->activeTimers(), 0);
}

}  // namespace
