// Timers on the hand-driven clock.
#include <gtest/gtest.h>

#include <chrono>
#include <condition_variable>
#include <cstdio>
#include <cstdlib>
#include <mutex>
#include <thread>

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

// The platform's own modal loop and timers, since a scripted modal form would tick whatever
// that loop does. The main form's timer ends the modal form from its third tick; a watchdog
// ends the program should the loop never deliver it.
TEST(Timers, OtherFormsKeepTickingWhileAModalFormIsShown) {
    auto main = std::make_shared<Form>("frmMainT");
    auto dialog = std::make_shared<Form>("frmModal");
    auto& t = main->add<Timer>("tim");
    int ticks = 0;
    main->handle("tim", "Timer", [&](Event&) {
        if (++ticks == 3) dialog->Unload();
    });
    main->Show();
    t.setInterval(1);

    std::mutex m;
    std::condition_variable cv;
    bool returned = false;
    std::thread watchdog([&] {
        std::unique_lock lock(m);
        if (!cv.wait_for(lock, std::chrono::seconds(20), [&] { return returned; })) {
            std::fputs("the main form's timer never ticked while the modal form was shown\n", stderr);
            std::_Exit(1);
        }
    });
    dialog->Show(1);
    {
        std::lock_guard lock(m);
        returned = true;
    }
    cv.notify_one();
    watchdog.join();

    EXPECT_EQ(ticks, 3);
    EXPECT_FALSE(dialog->loaded());
    main->Unload();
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
