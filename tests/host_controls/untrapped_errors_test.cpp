// An error that an event handler does not trap ends that handler and reaches the host, which
// reports it (standard error and a message) while the program, its form and timers go on.
// The same holds wherever the handler runs: one table of the places a handler runs from.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>

#include "host/children.h"
#include "host/errors.h"
#include "host/form.h"
#include "host/globals.h"
#include "host/testing/fake_os.h"
#include "host/testing/input.h"
#include "host/variant.h"

using namespace host;

namespace {

using Trigger = std::function<void()>;

struct HandlerSite {
    const char* name;
    // Binds faulty as a handler on form; gives what runs it once.
    std::function<Trigger(Form&, host::testing::FakeOs&, std::function<void()> faulty)> bind;
};

void PrintTo(const HandlerSite& s, std::ostream* os) { *os << s.name; }

const HandlerSite kSites[] = {
    {"RunByTheHost", [](Form&, host::testing::FakeOs&, std::function<void()> faulty) -> Trigger {
         return [faulty] { runHandler(faulty); };
     }},
    {"AControlsEvent", [](Form& form, host::testing::FakeOs&, std::function<void()> faulty) -> Trigger {
         auto& box = form.add<PictureBox>("picFaulty");
         box.Move(0, 0, 1500, 1500);
         form.handle("picFaulty", "Click", [faulty](Event&) { faulty(); });
         return [&box] { host::testing::click(box, 10, 10); };
     }},
    {"ATimersTick", [](Form& form, host::testing::FakeOs& fake, std::function<void()> faulty) -> Trigger {
         auto& timer = form.add<Timer>("timFaulty");
         timer.setInterval(500);
         form.handle("timFaulty", "Timer", [faulty](Event&) { faulty(); });
         return [&fake] { fake.advance(500); };
     }},
};

class UntrappedErrors : public ::testing::TestWithParam<HandlerSite> {};

TEST_P(UntrappedErrors, EndTheHandlerAndAreReportedWhileTheProgramGoesOn) {
    host::testing::FakeOsScope fake;
    auto form = std::make_shared<Form>("frmFaulty");
    form->setClientSize(3000, 3000);
    int started = 0, finished = 0;
    const Trigger runOnce = GetParam().bind(*form, fake.os(), [&] {
        ++started;
        divide(1, 0);
        ++finished;
    });
    form->Show();
    host::testing::processEvents();

    ::testing::internal::CaptureStderr();
    runOnce();
    runOnce();
    const std::string err = ::testing::internal::GetCapturedStderr();

    EXPECT_EQ(started, 2);
    EXPECT_EQ(finished, 0) << "the error ends the handler";
    EXPECT_NE(err.find("Run-time error '11': Division by zero"), std::string::npos) << err;
    ASSERT_EQ(fake->errorsShown.size(), 2u) << "reported every time";
    for (const std::string& shown : fake->errorsShown)
        EXPECT_EQ(shown, App::Title() + ": Run-time error '11': Division by zero");
    EXPECT_TRUE(form->loaded());
    EXPECT_TRUE(form->Visible());
    bool nextRan = false;
    runHandler([&] { nextRan = true; });
    EXPECT_TRUE(nextRan) << "the next handler runs";
    EXPECT_TRUE(form->Unload());
}

INSTANTIATE_TEST_SUITE_P(Handlers, UntrappedErrors, ::testing::ValuesIn(kSites),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
