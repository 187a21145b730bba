// An error that an event handler does not trap ends that handler and is reported to the
// person using the program; the program, its form and its timers go on.

#include <gtest/gtest.h>
#include <gmock/gmock.h>

#include <memory>
#include <string>

#include "host/children.h"
#include "host/errors.h"
#include "host/form.h"
#include "host/globals.h"
#include "host/testing/fake_os.h"

namespace {

using ::testing::HasSubstr;
using ::testing::StartsWith;

// A form whose timer handler divides by zero on every tick.
class frmFaulty : public host::Form {
public:
    frmFaulty() : host::Form("frmFaulty") {
        auto& timer = add<host::Timer>("timFaulty");
        timer.setInterval(500);
        timer.setEnabled(true);
        handle("timFaulty", "Timer", [this](host::Event&) {
            ++ticksStarted;
            host::raiseError(host::err::DivisionByZero);
            ++ticksFinished;
        });
    }
    int ticksStarted = 0, ticksFinished = 0;
};

TEST(UntrappedError, IsShownOnEveryTickWhileTheFormStaysLoaded) {
    host::testing::FakeOsScope fakeOs;
    auto form = std::make_shared<frmFaulty>();
    form->Show();

    fakeOs->advance(500);
    fakeOs->advance(500);

    ASSERT_EQ(fakeOs->errorsShown.size(), 2u);
    for (const std::string& shown : fakeOs->errorsShown) {
        EXPECT_THAT(shown, StartsWith(host::App::Title() + ": "));
        EXPECT_THAT(shown, HasSubstr("11"));
        EXPECT_THAT(shown, HasSubstr(host::defaultErrorDescription(host::err::DivisionByZero)));
    }
    EXPECT_EQ(form->ticksStarted, 2);
    EXPECT_EQ(form->ticksFinished, 0);   // the error ended each run of the handler
    EXPECT_TRUE(form->loaded());
    EXPECT_TRUE(form->Visible());
    EXPECT_TRUE(form->Unload());
}

}  // namespace
