// ZkOnTop on a hand-driven form: which window calls it makes and when, what the form does
// once Close is gone, and what the control stores.

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "controls/ontop/ZkOnTop.h"
#include "host/children.h"
#include "host/detail/window_stacking.h"
#include "host/errors.h"
#include "host/form.h"
#include "host/os.h"
#include "host/property_bag.h"
#include "host/testing/fake_os.h"
#include "host/testing/input.h"
#include "host/user_control.h"

namespace {

constexpr uint32_t kRestackFlags = 0x53;   // no size, no move, no activate, show window

class OnTopTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() { registerZkOnTop(); }

    // frmMain with ZkOnTop1 read from stored values, loaded and shown (which activates it).
    host::UserControlSite& openForm(const std::map<std::string, host::Variant>& stored, bool designMode = false) {
        form = std::make_shared<host::Form>("frmMain");
        form->setDesignMode(designMode);
        form->setCaption("ZkOnTop test");
        form->setClientSize(6435, 3570);
        form->Move(1500, 1200);
        host::PropertyBag bag;
        for (const auto& [key, value] : stored) bag.WriteProperty(key, value);
        auto& site = host::createUserControl(*form, "ZkOnTop", "ZkOnTop1", -1, form.get(), 0, 0, 480, 480, &bag);
        form->load();
        form->Show();
        host::testing::processEvents();
        return site;
    }

    void* window() const { return form->nativeWindow(); }
    host::testing::FakeOs::SetWindowPosCall lastStacking() {
        EXPECT_FALSE(fake->setWindowPosCalls.empty());
        return fake->setWindowPosCalls.empty() ? host::testing::FakeOs::SetWindowPosCall{} : fake->setWindowPosCalls.back();
    }
    void expectRestack(host::HWND insertAfter) {
        const auto call = lastStacking();
        EXPECT_EQ(call.hwnd, form->hWnd());
        EXPECT_EQ(call.insertAfter, insertAfter);
        EXPECT_EQ(call.x, 0);
        EXPECT_EQ(call.y, 0);
        EXPECT_EQ(call.cx, 0);
        EXPECT_EQ(call.cy, 0);
        EXPECT_EQ(call.flags, kRestackFlags);
    }

    host::testing::FakeOsScope fake;
    std::shared_ptr<host::Form> form;
};

// ---- Stacking -----------------------------------------------------------------------------

struct StoredStackingCase {
    const char* name;
    std::map<std::string, host::Variant> stored;
    host::HWND expected;
};

class StoredStacking : public OnTopTest, public ::testing::WithParamInterface<StoredStackingCase> {};

// Activation applies the stored stacking: the demo's ZkOnTop1 (OnTop false) starts with
// normal stacking although the control's own default is topmost.
TEST_P(StoredStacking, IsAppliedWhenTheFormIsActivated) {
    openForm(GetParam().stored);
    expectRestack(GetParam().expected);
    EXPECT_EQ(host::detail::windowTopmostRequested(window()), GetParam().expected == host::HWND_TOPMOST);
    EXPECT_TRUE(fake->removeMenuCalls.empty());

    // Each activation applies it again.
    const size_t before = fake->setWindowPosCalls.size();
    form->activated();
    EXPECT_EQ(fake->setWindowPosCalls.size(), before + 1);
    expectRestack(GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(Instances, StoredStacking,
                         ::testing::Values(StoredStackingCase{"StoredOnTopFalse", {{"OnTop", false}}, host::HWND_NOTOPMOST},
                                           StoredStackingCase{"Defaults", {}, host::HWND_TOPMOST}),
                         [](const auto& info) { return std::string(info.param.name); });

// Switching at run time takes effect at once and leaves the window where it was.
TEST_F(OnTopTest, SwitchingAtRunTimeRestacksWithoutMovingTheWindow) {
    auto& site = openForm({{"OnTop", false}});
    host::RECT before, after;
    ASSERT_TRUE(fake->GetWindowRect(form->hWnd(), before));
    const float left = form->Left(), top = form->Top(), width = form->Width(), height = form->Height();

    for (bool onTop : {true, false, true}) {
        SCOPED_TRACE(onTop);
        site.let("OnTop", onTop);
        host::testing::processEvents();
        expectRestack(onTop ? host::HWND_TOPMOST : host::HWND_NOTOPMOST);
        EXPECT_EQ(host::detail::windowTopmostRequested(window()), onTop);
        EXPECT_TRUE(form->Visible());
        EXPECT_FLOAT_EQ(form->Left(), left);
        EXPECT_FLOAT_EQ(form->Top(), top);
        EXPECT_FLOAT_EQ(form->Width(), width);
        EXPECT_FLOAT_EQ(form->Height(), height);
    }
    ASSERT_TRUE(fake->GetWindowRect(form->hWnd(), after));
    EXPECT_EQ(after.Left, before.Left);
    EXPECT_EQ(after.Top, before.Top);
    EXPECT_EQ(after.Right, before.Right);
    EXPECT_EQ(after.Bottom, before.Bottom);
}

// OnTop announces the change before applying it, FormCloseButton after.
TEST_F(OnTopTest, SettersAnnounceAndApplyInTheirOrder) {
    auto& site = openForm({{"OnTop", false}});
    std::map<std::string, size_t> windowCallsWhenAnnounced;
    site.control().onPropertyChanged = [&](std::string_view name) {
        windowCallsWhenAnnounced[std::string(name)] = fake->setWindowPosCalls.size();
    };
    const size_t calls = fake->setWindowPosCalls.size();
    site.let("OnTop", true);
    EXPECT_EQ(windowCallsWhenAnnounced.at("OnTop"), calls);
    site.let("FormCloseButton", false);
    EXPECT_EQ(windowCallsWhenAnnounced.at("FormCloseButton"), calls + 2);
}

// ---- Close command ------------------------------------------------------------------------

TEST_F(OnTopTest, RemovedCloseRefusesTheWindowSystemButNotTheProgram) {
    openForm({{"OnTop", false}});
    host::testing::requestClose(*form);   // Close still there: the request closes the form
    EXPECT_FALSE(form->loaded());

    auto& again = openForm({{"OnTop", false}});
    again.let("FormCloseButton", false);
    ASSERT_EQ(fake->removeMenuCalls.size(), 1u);
    EXPECT_NE(fake->removeMenuCalls[0].menu, 0);
    EXPECT_EQ(fake->removeMenuCalls[0].menu, fake->GetSystemMenu(form->hWnd(), false));
    EXPECT_EQ(fake->removeMenuCalls[0].position, 6u);
    EXPECT_EQ(fake->removeMenuCalls[0].flags, host::MF_BYPOSITION);
    EXPECT_TRUE(host::detail::closeCommandRemoved(window()));

    host::testing::requestClose(*form);
    host::testing::processEvents();
    EXPECT_TRUE(form->loaded());
    EXPECT_TRUE(form->Visible());

    // Setting the property back does not bring Close back.
    again.let("FormCloseButton", true);
    host::testing::requestClose(*form);
    host::testing::processEvents();
    EXPECT_TRUE(form->loaded());

    EXPECT_TRUE(form->Unload());
    EXPECT_FALSE(form->loaded());
    EXPECT_FALSE(form->Visible());
}

// While FormCloseButton is false every apply asks again; the platform finds nothing left.
TEST_F(OnTopTest, StoredFormCloseButtonFalseRemovesCloseOnEveryActivation) {
    openForm({{"OnTop", false}, {"FormCloseButton", false}});
    EXPECT_EQ(fake->removeMenuCalls.size(), 1u);
    EXPECT_TRUE(form->closeRefused());
    form->activated();
    EXPECT_EQ(fake->removeMenuCalls.size(), 2u);
    EXPECT_TRUE(form->closeRefused());
}

// ---- Designer and containers --------------------------------------------------------------

// Changing the properties in the designer, or activating the form open there, never
// touches a window.
TEST_F(OnTopTest, DesignerNeverCallsTheWindowFunctions) {
    auto& site = openForm({}, /*designMode=*/true);
    std::vector<std::string> announced;
    site.control().onPropertyChanged = [&](std::string_view name) { announced.emplace_back(name); };
    site.let("OnTop", false);
    site.let("FormCloseButton", false);
    form->activated();
    EXPECT_TRUE(fake->setWindowPosCalls.empty());
    EXPECT_TRUE(fake->removeMenuCalls.empty());
    EXPECT_FALSE(form->closeRefused());
    EXPECT_EQ(announced, (std::vector<std::string>{"OnTop", "FormCloseButton"}));
}

// Inside a container that is not a form the control has no form to act on: activation does
// nothing, and a run-time assignment fails to the code that made it.
TEST_F(OnTopTest, ControlInsideAnotherContainerHasNoFormLink) {
    form = std::make_shared<host::Form>("frmMain");
    auto& holder = form->add<host::PictureBox>("picHolder");
    host::PropertyBag bag;
    bag.WriteProperty("OnTop", false, true);
    auto& site = host::createUserControl(*form, "ZkOnTop", "ZkOnTop1", -1, &holder, 0, 0, 480, 480, &bag);
    form->load();
    form->Show();
    EXPECT_TRUE(fake->setWindowPosCalls.empty());
    EXPECT_FALSE(site.get("OnTop").toBool());   // the stored value was still read
    try {
        site.let("OnTop", true);
        ADD_FAILURE() << "assignment without a form succeeded";
    } catch (const host::HostError& e) {
        EXPECT_EQ(e.number(), host::err::ObjectNotSet);
    }
    EXPECT_TRUE(fake->setWindowPosCalls.empty());
}

// ---- Persistence and the control itself ---------------------------------------------------

struct PersistenceCase {
    const char* name;
    std::map<std::string, host::Variant> stored;
    bool onTop, formCloseButton;
    std::vector<std::string> written;
};

class Persistence : public OnTopTest, public ::testing::WithParamInterface<PersistenceCase> {};

// Each stored value is read on its own: one that is not a Boolean leaves only that property
// at its default, and only values that differ from the defaults are written back.
TEST_P(Persistence, ReadsEachValueOnItsOwnAndWritesOnlyChanges) {
    const PersistenceCase& c = GetParam();
    ::testing::internal::CaptureStderr();
    auto& site = openForm(c.stored, /*designMode=*/true);
    const std::string err = ::testing::internal::GetCapturedStderr();
    EXPECT_EQ(site.get("OnTop").toBool(), c.onTop);
    EXPECT_EQ(site.get("FormCloseButton").toBool(), c.formCloseButton);
    host::PropertyBag out;
    site.control().WriteProperties(out);
    EXPECT_EQ(out.keys(), c.written);
    for (const auto& [key, value] : c.stored)
        if (value.isString()) {
            EXPECT_NE(err.find(key), std::string::npos) << err;
        }
}

INSTANTIATE_TEST_SUITE_P(
    Stored, Persistence,
    ::testing::Values(PersistenceCase{"Defaults", {}, true, true, {}},
                      PersistenceCase{"FrmMain", {{"OnTop", false}}, false, true, {"OnTop"}},
                      PersistenceCase{"BothOff", {{"OnTop", false}, {"FormCloseButton", false}}, false, false,
                                      {"FormCloseButton", "OnTop"}},
                      PersistenceCase{"DamagedOnTop", {{"OnTop", "sometimes"}, {"FormCloseButton", false}}, true,
                                      false, {"FormCloseButton"}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(OnTopTest, NewInstanceStartsTopmostWithCloseAndKeepsItsSize) {
    form = std::make_shared<host::Form>("frmMain");
    form->setDesignMode(true);
    auto& site = host::createUserControl(*form, "ZkOnTop", "ZkOnTop1", -1, form.get(), 0, 0, 1000, 1000, nullptr);
    EXPECT_TRUE(site.get("OnTop").toBool());
    EXPECT_TRUE(site.get("FormCloseButton").toBool());
    EXPECT_FLOAT_EQ(site.Width(), 480);
    EXPECT_FLOAT_EQ(site.Height(), 480);
    site.Move(0, 0, 2000, 100);
    EXPECT_FLOAT_EQ(site.Width(), 480);
    EXPECT_FLOAT_EQ(site.Height(), 480);
    const host::Member* member = site.control().classInfo().find("FormCloseButton");
    ASSERT_NE(member, nullptr);
    EXPECT_EQ(member->description, "Disable/Enable form close button (x)");
}

}  // namespace
