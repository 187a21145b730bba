// ZkOnTop on a window system that cannot keep windows on top or take away their close box
// (run on Qt's "minimal" platform): the program says so once and goes on working.

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "controls/ontop/ZkOnTop.h"
#include "host/form.h"
#include "host/property_bag.h"
#include "host/testing/fake_os.h"
#include "host/testing/input.h"
#include "host/user_control.h"

namespace {

size_t occurrences(const std::string& text, const std::string& part) {
    size_t n = 0;
    for (auto at = text.find(part); at != std::string::npos; at = text.find(part, at + 1)) ++n;
    return n;
}

TEST(OnTopUnsupported, SaysOnceThatItCannotAndKeepsTheFormWorking) {
    registerZkOnTop();
    host::testing::FakeOsScope fake;
    auto form = std::make_shared<host::Form>("frmMain");
    form->setClientSize(4500, 3000);
    host::PropertyBag bag;
    auto& site = host::createUserControl(*form, "ZkOnTop", "ZkOnTop1", -1, form.get(), 0, 0, 480, 480, &bag);

    ::testing::internal::CaptureStderr();
    form->load();
    form->Show();
    form->activated();
    site.let("OnTop", false);
    site.let("OnTop", true);
    site.let("FormCloseButton", false);
    form->activated();
    const std::string err = ::testing::internal::GetCapturedStderr();

    // Every activation and assignment asked again (the window system activates the form too).
    EXPECT_GE(fake->setWindowPosCalls.size(), 5u);
    EXPECT_EQ(occurrences(err, "cannot be kept on top"), 1u) << err;
    EXPECT_EQ(occurrences(err, "close box cannot be removed"), 1u) << err;
    EXPECT_NE(err.find("minimal"), std::string::npos) << err;

    // Without a close box to take away, the form still refuses the window system's requests.
    host::testing::requestClose(*form);
    host::testing::processEvents();
    EXPECT_TRUE(form->loaded());
    EXPECT_TRUE(form->Unload());
}

}  // namespace
