// ZkOnTop on real windows: an X server with a window manager (openbox, started here), the
// platform's window services, and the window manager's state read back from the X server.

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <map>
#include <memory>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "controls/ontop/ZkOnTop.h"
#include "host/form.h"
#include "host/property_bag.h"
#include "host/testing/fake_os.h"
#include "host/testing/input.h"
#include "host/testing/process.h"
#include "host/testing/window_manager.h"
#include "host/testing/x_server.h"
#include "host/user_control.h"

namespace {

using host::testing::eventually;
using host::testing::findWindow;

// What a tool prints, run with these arguments.
std::string output(const std::vector<std::string>& argv) { return host::testing::run(argv).out; }

// What xprop and xwininfo say about one client window.
struct XWindow {
    std::string id;

    std::string property(const char* name) const { return output({"xprop", "-id", id, name}); }
    bool managed() const { return property("WM_STATE").find("Normal") != std::string::npos; }
    bool above() const { return property("_NET_WM_STATE").find("_NET_WM_STATE_ABOVE") != std::string::npos; }
    // The flags and functions fields of _MOTIF_WM_HINTS ("= 0x3, 0x1e, ...").
    std::vector<unsigned long> motifHints() const {
        std::vector<unsigned long> fields;
        const std::string text = property("_MOTIF_WM_HINTS");
        const auto eq = text.find('=');
        if (eq == std::string::npos) return fields;
        std::stringstream in(text.substr(eq + 1));
        std::string item;
        while (std::getline(in, item, ',')) fields.push_back(std::stoul(item, nullptr, 0));
        return fields;
    }
    bool offersClose() const {
        const auto f = motifHints();
        constexpr unsigned long kFunctions = 1, kAll = 1, kClose = 0x20;
        if (f.size() < 2 || !(f[0] & kFunctions)) return true;
        return (f[1] & kAll) ? !(f[1] & kClose) : (f[1] & kClose) != 0;
    }
    // "x,y wxh" of the client area on the screen, and whether it is shown.
    std::string geometry() const {
        std::stringstream in(output({"xwininfo", "-id", id}));
        std::map<std::string, std::string> v;
        std::string line;
        while (std::getline(in, line)) {
            const auto colon = line.find(':');
            if (colon == std::string::npos) continue;
            auto key = line.substr(0, colon);
            key.erase(0, key.find_first_not_of(' '));
            auto value = line.substr(colon + 1);
            value.erase(0, value.find_first_not_of(' '));
            v[key] = value;
        }
        return v["Absolute upper-left X"] + "," + v["Absolute upper-left Y"] + " " + v["Width"] + "x" + v["Height"];
    }
    bool viewable() const { return output({"xwininfo", "-id", id}).find("IsViewable") != std::string::npos; }
};

// Stacking order of the managed windows, bottom first.
std::vector<std::string> stackingOrder() {
    std::vector<std::string> ids;
    const std::string text = output({"xprop", "-root", "_NET_CLIENT_LIST_STACKING"});
    const auto eq = text.find('#');
    if (eq == std::string::npos) return ids;
    std::stringstream in(text.substr(eq + 1));
    std::string item;
    while (std::getline(in, item, ',')) ids.push_back(std::to_string(std::stoul(item, nullptr, 0)));
    return ids;
}

using host::testing::WindowManager;

[[maybe_unused]] ::testing::Environment* const windowManager = ::testing::AddGlobalTestEnvironment(new WindowManager);

class OnTopRealWindowTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() { registerZkOnTop(); }

    void SetUp() override {
        ASSERT_TRUE(host::testing::onRealDisplay());
        ASSERT_GT(WindowManager::pid(), 0) << "openbox did not start";
        ASSERT_TRUE(eventually(WindowManager::running)) << "openbox did not take over the display";
        ASSERT_TRUE(windowManagerTakesWindows()) << "openbox does not take on new windows";
    }

    // openbox announces itself before it handles requests to show windows, and may drop one
    // made in between; a plain probe window shown until it is taken on shows it is ready.
    static bool windowManagerTakesWindows() {
        static bool ready = false;
        for (int attempt = 0; attempt < 10 && !ready; ++attempt) {
            auto probe = std::make_shared<host::Form>("frmProbe");
            probe->setCaption("ZkOnTop probe " + std::to_string(attempt));
            probe->load();
            probe->Show();
            const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(1);
            while (!ready && std::chrono::steady_clock::now() < deadline) {
                host::testing::processEvents();
                const auto id = findWindow(probe->Caption(), {.includeUnmapped = true});
                ready = id && XWindow{*id}.managed();
                std::this_thread::sleep_for(std::chrono::milliseconds(20));
            }
            probe->Unload();
        }
        host::testing::processEvents();
        return ready;
    }

    void TearDown() override {
        for (auto& f : forms)
            if (f->loaded()) f->Unload();
        host::testing::processEvents();
    }

    struct Opened {
        host::Form* form;
        host::UserControlSite* site;
        std::string caption;   // unique in the program's run
        XWindow window;
    };

    // A shown form with ZkOnTop1 read from stored values, once the window manager holds it.
    Opened open(const std::string& title, const std::map<std::string, host::Variant>& stored) {
        static int opened = 0;
        const std::string caption = title + " " + std::to_string(++opened);
        auto form = std::make_shared<host::Form>("frm" + std::to_string(opened));
        form->setCaption(caption);
        form->setClientSize(4500, 3000);
        form->Move(1500 + 1500 * float(forms.size()), 1500);
        host::PropertyBag bag;
        for (const auto& [key, value] : stored) bag.WriteProperty(key, value);
        auto* site = &host::createUserControl(*form, "ZkOnTop", "ZkOnTop1", -1, form.get(), 0, 0, 480, 480, &bag);
        form->load();
        form->Show();
        forms.push_back(form);

        XWindow window;
        const bool managed = eventually([&] {
            const auto id = findWindow(caption, {.includeUnmapped = true});
            window.id = id.value_or("");
            return id && window.managed();
        });
        EXPECT_TRUE(managed) << caption << " was not taken on by the window manager";
        return {form.get(), site, caption, window};
    }

    host::testing::FakeOsScope fake;   // the settings store only; window calls reach the platform
    std::vector<std::shared_ptr<host::Form>> forms;
};

TEST_F(OnTopRealWindowTest, StoredStackingHoldsFromTheFirstShowing) {
    const Opened topmost = open("ZkOnTop stored topmost", {});
    const Opened normal = open("ZkOnTop stored normal", {{"OnTop", false}});
    EXPECT_TRUE(eventually([&] { return topmost.window.above(); }));
    EXPECT_FALSE(normal.window.above());
}

TEST_F(OnTopRealWindowTest, SwitchingAtRunTimeKeepsTheWindowInPlaceAndAboveOthers) {
    const Opened switched = open("ZkOnTop switched", {{"OnTop", false}});
    const Opened other = open("ZkOnTop other window", {{"OnTop", false}});
    const XWindow& w = switched.window;
    ASSERT_FALSE(w.above());
    const std::string geometry = w.geometry();

    switched.site->let("OnTop", true);
    EXPECT_TRUE(eventually([&] { return w.above(); }));
    EXPECT_EQ(w.geometry(), geometry);
    EXPECT_TRUE(w.viewable());

    // Activating another window leaves the topmost one above it.
    host::testing::run({"xdotool", "windowactivate", "--sync", other.window.id});
    EXPECT_TRUE(eventually([&] {
        const auto order = stackingOrder();
        const auto a = std::find(order.begin(), order.end(), w.id);
        const auto b = std::find(order.begin(), order.end(), other.window.id);
        return a != order.end() && b != order.end() && a > b;
    }));

    switched.site->let("OnTop", false);
    EXPECT_TRUE(eventually([&] { return !w.above(); }));
    EXPECT_EQ(w.geometry(), geometry);
    EXPECT_TRUE(w.viewable());
    EXPECT_TRUE(switched.form->Visible());
}

// A hidden window is withdrawn from the window manager, which forgets its state; showing it
// again activates the form, and the stacking is applied anew.
TEST_F(OnTopRealWindowTest, TopmostHoldsAfterHidingAndShowingAgain) {
    const Opened opened = open("ZkOnTop hidden and shown", {});
    const XWindow& w = opened.window;
    ASSERT_TRUE(eventually([&] { return w.above(); }));
    opened.form->Hide();
    ASSERT_TRUE(eventually([&] { return !w.viewable() && !w.managed(); }));
    opened.form->Show();
    EXPECT_TRUE(eventually([&] { return w.managed() && w.viewable(); }));
    EXPECT_TRUE(eventually([&] { return w.above(); }));
}

TEST_F(OnTopRealWindowTest, RemovingCloseAtRunTimeKeepsTheWindowInPlace) {
    const Opened opened = open("ZkOnTop close removed later", {{"OnTop", false}});
    const XWindow& w = opened.window;
    ASSERT_TRUE(w.offersClose());
    const std::string geometry = w.geometry();

    opened.site->let("FormCloseButton", false);
    EXPECT_TRUE(eventually([&] { return !w.offersClose(); }));
    // Still the same window, not a re-created one.
    EXPECT_EQ(host::testing::findWindows(opened.caption, {.includeUnmapped = true}), std::vector<std::string>{w.id});
    EXPECT_EQ(w.geometry(), geometry);
    EXPECT_TRUE(w.viewable());
    EXPECT_TRUE(opened.form->closeRefused());

    // Setting the property back does not bring Close back, on the next activation either.
    opened.site->let("FormCloseButton", true);
    opened.form->activated();
    host::testing::processEvents();
    EXPECT_FALSE(w.offersClose());
    EXPECT_TRUE(opened.form->closeRefused());
}

struct TopmostWithoutClose {
    const char* name;
    std::map<std::string, host::Variant> stored;
    std::vector<std::pair<std::string, host::Variant>> setAtRunTime;
};

class TopmostWithoutCloseButton : public OnTopRealWindowTest,
                                  public ::testing::WithParamInterface<TopmostWithoutClose> {};

// Removing Close changes the window's flags, which the platform layer restates its stacking
// from; the "above" state must outlive that, whichever of the two comes first.
TEST_P(TopmostWithoutCloseButton, IsAboveAndHasNoCloseTogether) {
    const Opened opened = open(std::string("ZkOnTop ") + GetParam().name, GetParam().stored);
    for (const auto& [property, value] : GetParam().setAtRunTime) opened.site->let(property, value);
    const XWindow& w = opened.window;
    const auto both = [&] { return w.above() && !w.offersClose(); };
    EXPECT_TRUE(eventually(both)) << "above: " << w.above() << ", Close offered: " << w.offersClose();
    // And they stay so once the window manager has handled every request.
    std::this_thread::sleep_for(std::chrono::milliseconds(300));
    host::testing::processEvents();
    EXPECT_TRUE(w.above());
    EXPECT_FALSE(w.offersClose());
    EXPECT_TRUE(opened.form->closeRefused());
}

INSTANTIATE_TEST_SUITE_P(
    Orders, TopmostWithoutCloseButton,
    ::testing::Values(
        TopmostWithoutClose{"StoredTogether", {{"FormCloseButton", false}}, {}},
        TopmostWithoutClose{"CloseRemovedLater", {}, {{"FormCloseButton", false}}},
        TopmostWithoutClose{"TopmostLater", {{"OnTop", false}, {"FormCloseButton", false}}, {{"OnTop", true}}}),
    [](const auto& info) { return std::string(info.param.name); });

struct CloseRequest {
    const char* name;
    std::function<void(const XWindow&, const std::string& caption)> send;
};

class CloseRequests : public OnTopRealWindowTest, public ::testing::WithParamInterface<CloseRequest> {};

// The window manager's close request reaches a form without Close and is refused; the same
// request closes an ordinary form. Both requests go out in order, so once the ordinary form
// has closed, the other one has had its request too.
TEST_P(CloseRequests, LeaveAFormWithoutCloseOpenWhileTheProgramCanStillUnloadIt) {
    const Opened locked = open("ZkOnTop without close", {{"OnTop", false}, {"FormCloseButton", false}});
    const Opened plain = open("ZkOnTop with close", {{"OnTop", false}});
    EXPECT_FALSE(locked.window.offersClose());
    EXPECT_TRUE(plain.window.offersClose());

    GetParam().send(locked.window, locked.caption);
    GetParam().send(plain.window, plain.caption);
    ASSERT_TRUE(eventually([&] { return !plain.form->loaded(); })) << "the close request did not arrive";
    EXPECT_TRUE(locked.form->loaded());
    EXPECT_TRUE(locked.form->Visible());
    EXPECT_TRUE(locked.window.viewable());

    EXPECT_TRUE(locked.form->Unload());
    EXPECT_TRUE(eventually([&] { return !locked.window.viewable(); }));
}

INSTANTIATE_TEST_SUITE_P(
    WindowManager, CloseRequests,
    ::testing::Values(CloseRequest{"WmctrlClose",
                                   [](const XWindow&, const std::string& caption) {
                                       host::testing::run({"wmctrl", "-F", "-c", caption});
                                   }},
                      CloseRequest{"AltF4", [](const XWindow& w, const std::string&) {
                                       host::testing::run({"xdotool", "windowactivate", "--sync", w.id, "key", "--clearmodifiers", "alt+F4"});
                                   }}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
