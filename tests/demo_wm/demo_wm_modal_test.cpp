// zkdemo under a window manager: a modal form opened from the topmost main form shows above
// it, in the window manager's stacking and on the screen, and the program goes on.

#include <gtest/gtest.h>

#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <thread>

#include "desktop.h"
#include "host/testing/process.h"
#include "host/testing/x_server.h"

namespace {

using namespace std::chrono_literals;
using host::testing::ChildProcess;
using host::testing::eventually;
using desktop_test::Rect;
using desktop_test::WindowId;

const std::string kMainCaption = "This is demo program for Quorv's ActiveX controls";
const std::string kSplitterCaption = "ZkSplitter (hidden) and two text boxes";

// Where the panel's buttons are in frmMain's client area, in pixels: ZkPanel1 docked right
// from x 266 and below the tool bar from y 28; "On top" is cmdAction(2) at 405, 450 twips
// (1725 x 375) in the panel, "ZkSplitter" cmdAction(5) at 450, 2115 (1725 x 420).
constexpr int kOnTopX = 266 + 27 + 57, kOnTopY = 28 + 30 + 12;
constexpr int kSplitterX = 266 + 30 + 57, kSplitterY = 28 + 141 + 14;

void clickAt(const Rect& client, int x, int y) {
    host::testing::run({"xdotool", "mousemove", std::to_string(client.x + x), std::to_string(client.y + y)});
    std::this_thread::sleep_for(150ms);
    host::testing::run({"xdotool", "click", "1"});
}

bool above(const WindowId& w) {
    const auto states = desktop_test::atoms(w, "_NET_WM_STATE");
    return std::find(states.begin(), states.end(), "_NET_WM_STATE_ABOVE") != states.end();
}

// Whether a lies above b in the window manager's stacking order.
bool stackedAbove(const WindowId& a, const WindowId& b) {
    const auto order = desktop_test::stackingOrder();
    const auto ia = std::find(order.begin(), order.end(), a), ib = std::find(order.begin(), order.end(), b);
    return ia != order.end() && ib != order.end() && ia > ib;
}

Rect overlap(const Rect& a, const Rect& b) {
    const int left = std::max(a.x, b.x), top = std::max(a.y, b.y);
    const int right = std::min(a.x + a.width, b.x + b.width), bottom = std::min(a.y + a.height, b.y + b.height);
    return {left, top, std::max(0, right - left), std::max(0, bottom - top)};
}

TEST(ModalFormOnDesktop, OpensAboveTheTopmostMainFormAndOnScreen) {
    ASSERT_TRUE(host::testing::onRealDisplay());
    desktop_test::WindowManager manager;
    ASSERT_TRUE(manager.ready()) << "openbox did not start or takes no windows on";
    const auto home = std::filesystem::temp_directory_path() / ("zkdemo-modal-" + std::to_string(getpid()));
    std::filesystem::create_directories(home / "config");
    ChildProcess demo({ZKDEMO_PATH}, host::testing::environmentWith({{"QT_QPA_PLATFORM", "xcb"},
                                                                    {"ZK_REAL_DISPLAY", std::nullopt},
                                                                    {"WAYLAND_DISPLAY", std::nullopt},
                                                                    {"HOME", home.string()},
                                                                    {"XDG_CONFIG_HOME", (home / "config").string()}}));
    WindowId main;
    ASSERT_TRUE(eventually([&] {
        const auto id = host::testing::findWindow(kMainCaption, {.pid = demo.pid()});
        main = id.value_or("");
        return id && desktop_test::managed(*id) && desktop_test::frameExtents(*id);
    }, 60s)) << "zkdemo showed no main window:\n" << demo.stderrText();
    const Rect mainClient = *desktop_test::clientRect(main);

    clickAt(mainClient, kOnTopX, kOnTopY);
    ASSERT_TRUE(eventually([&] { return above(main); }, 10s)) << "\"On top\" did not make the main form topmost";

    clickAt(mainClient, kSplitterX, kSplitterY);
    WindowId splitter;
    ASSERT_TRUE(eventually([&] {
        const auto id = host::testing::findWindow(kSplitterCaption, {.pid = demo.pid()});
        splitter = id.value_or("");
        return id && desktop_test::managed(*id);
    }, 20s)) << "the splitter form did not open:\n" << demo.stderrText();

    // Transient for the form it was opened from, and above it in the manager's stacking.
    EXPECT_EQ(desktop_test::transientFor(splitter), main);
    EXPECT_TRUE(eventually([&] { return stackedAbove(splitter, main); }, 5s))
        << "the modal form is stacked under the topmost main form";
    // The manager keeps it there when the main form is raised (clicked) again.
    host::testing::run({"xdotool", "windowraise", main});
    std::this_thread::sleep_for(300ms);
    EXPECT_TRUE(stackedAbove(splitter, main));

    // On the screen, where the two forms overlap, the splitter form's white text boxes show,
    // not the main form's grey face and picture.
    const Rect shared = overlap(*desktop_test::clientRect(splitter), mainClient);
    ASSERT_GT(shared.width * shared.height, 10000);
    std::optional<host::Pixels> shot;
    int white = 0;
    ASSERT_TRUE(eventually([&] {
        shot = desktop_test::screenshot();
        if (!shot) return false;
        white = 0;
        for (int y = shared.y; y < shared.y + shared.height; ++y)
            for (int x = shared.x; x < shared.x + shared.width; ++x) white += shot->at(x, y) == 0xFFFFFF;
        return white * 10 >= shared.width * shared.height * 8;
    }, 5s)) << white << " white pixels of " << shared.width * shared.height << " in " << desktop_test::describe(shared);

    // The program is not stuck: the modal form closes with its close box, then the main form.
    host::testing::run({"wmctrl", "-i", "-c", splitter});
    EXPECT_TRUE(eventually([&] { return !host::testing::findWindow(kSplitterCaption, {.pid = demo.pid()}); }, 10s));
    host::testing::run({"wmctrl", "-i", "-c", main});
    const auto ended = demo.waitFor(30s);
    ASSERT_TRUE(ended) << "zkdemo did not end after its close box was used";
    EXPECT_TRUE(ended->exited && ended->code == 0) << demo.stderrText();
    std::filesystem::remove_all(home);
}

}  // namespace
