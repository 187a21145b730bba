// zkdemo under a window manager: the outer rectangle the position keeper saves is the one the
// main form reopens at, run after run, whether the window manager tells a window's frame
// before showing it or only once it has framed it.

#include <gtest/gtest.h>

#include <unistd.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <memory>
#include <optional>
#include <string>

#include "desktop.h"
#include "host/testing/process.h"
#include "host/testing/x_server.h"

namespace {

using namespace std::chrono_literals;
using host::testing::ChildProcess;
using host::testing::eventually;
using desktop_test::Rect;
using desktop_test::WindowId;

const std::string kCaption = "This is demo program for Quorv's ActiveX controls";
// Positions are saved in twips but measured in pixels: an outer x of 100 is expected in the file
// as 1500.
constexpr int kTwipsPerPixel = 15;

class DemoOnDesktop : public ::testing::Test {
protected:
    // One window manager serves all tests of the suite. Without a real display manager_ stays
    // null, and the first assertion of SetUp stops the test before the pointer is used.
    static void SetUpTestSuite() {
        if (host::testing::onRealDisplay()) manager_ = std::make_unique<desktop_test::WindowManager>();
    }
    static void TearDownTestSuite() { manager_.reset(); }

    void SetUp() override {
        ASSERT_TRUE(host::testing::onRealDisplay());
        ASSERT_TRUE(manager_->ready()) << "openbox did not start or takes no windows on";
        // A home of its own: nothing saved by an earlier run applies.
        home_ = std::filesystem::temp_directory_path() /
                ("zkdemo-wm-" + std::to_string(getpid()) + "-" +
                 ::testing::UnitTest::GetInstance()->current_test_info()->name());
        // Process ids come round again, so a directory of the same name may remain from a run that
        // was cut short.
        std::filesystem::remove_all(home_);
        std::filesystem::create_directories(home_ / "config");
    }
    void TearDown() override {
        // TearDown also runs after a failed assertion in SetUp, when home_ may not be set yet.
        if (!home_.empty()) std::filesystem::remove_all(home_);
    }

    // zkdemo started, its main window shown and framed by the window manager, and settled.
    struct Running {
        std::unique_ptr<ChildProcess> process;
        WindowId window;
    };
    // Returns a Running even on failure, because a fatal assertion cannot be used in a function
    // that returns a value. Callers must check that window is not empty before they measure it.
    Running start() {
        Running r;
        r.process = std::make_unique<ChildProcess>(
            std::vector<std::string>{ZKDEMO_PATH},
            host::testing::environmentWith({{"QT_QPA_PLATFORM", "xcb"},
                                        {"ZK_REAL_DISPLAY", std::nullopt},
                                        {"WAYLAND_DISPLAY", std::nullopt},
                                        {"HOME", home_.string()},
                                        {"XDG_CONFIG_HOME", (home_ / "config").string()}}));
        std::optional<Rect> last;
        const bool settled = eventually([&] {
            // A child that has ended will never show a window, so the wait stops at once; the
            // expectation below polls again to tell this from success.
            if (r.process->poll()) return true;
            if (r.window.empty()) {
                const auto id = host::testing::findWindow(kCaption, {.pid = r.process->pid()});
                if (!id) return false;
                r.window = *id;
            }
            if (!desktop_test::managed(r.window)) return false;
            // Settled: framed, and the same outer rectangle twice in a row.
            const auto now = desktop_test::outerRect(r.window);
            // The first measured rectangle has nothing to be compared with, so at least two polls
            // are needed. Polls giving none, A, B, B settle at the fourth; a poll without a
            // rectangle starts the comparison afresh.
            const bool same = now && last && *now == *last;
            last = now;
            return same;
        }, 60s);
        EXPECT_TRUE(settled && !r.process->poll())
            << "zkdemo showed no framed main window:\n" << r.process->stderrText();
        return r;
    }

    // Closes the main window with its close box, as the window manager does for a person.
    static void closeByCloseBox(Running& r) {
        // This asks the window to close instead of killing the process, so the program ends by its
        // own path and its exit code can be checked.
        host::testing::run({"wmctrl", "-i", "-c", r.window});
        const auto ended = r.process->waitFor(30s);
        ASSERT_TRUE(ended) << "zkdemo did not end after its close box was used";
        EXPECT_TRUE(ended->exited && ended->code == 0) << r.process->stderrText();
    }

    // A number the position keeper saved for frmMain.
    std::optional<double> saved(const std::string& key) const {
        // Gives nothing when the file, the section or the key is missing. The "=" belongs to the
        // compared prefix, so a longer key that merely starts with the same letters does not
        // match.
        std::ifstream in(home_ / "config" / "ZkDemo.ini");
        bool inSection = false;
        for (std::string line; std::getline(in, line);) {
            // Every section header sets the flag anew, so the same key under another form's
            // section is not taken.
            if (!line.empty() && line[0] == '[') inSection = line == "[frmMain]";
            else if (inSection && line.rfind(key + "=", 0) == 0) return std::stod(line.substr(key.size() + 1));
        }
        return std::nullopt;
    }

    // Call it once the program has ended, with a rectangle measured while the window was still
    // there. A missing value compares unequal to any number and so fails the expectation.
    void expectSavedAsOuter(const Rect& outer) const {
        EXPECT_EQ(saved("Left"), outer.x * kTwipsPerPixel);
        EXPECT_EQ(saved("Top"), outer.y * kTwipsPerPixel);
        EXPECT_EQ(saved("Width"), outer.width * kTwipsPerPixel);
        EXPECT_EQ(saved("Height"), outer.height * kTwipsPerPixel);
    }

    static Rect screen() {
        const auto root = desktop_test::clientRect("root");
        return root ? *root : Rect{};
    }

    std::filesystem::path home_;
    static inline std::unique_ptr<desktop_test::WindowManager> manager_;
};

// The four runs share one home, so each reopens from what the run before it saved. An error as
// small as one frame width per run would add up and show as a difference from the first rectangle.
TEST_F(DemoOnDesktop, UntouchedRunsReopenAtTheSameRectangleCentredTheFirstTime) {
    std::optional<Rect> first;
    for (int run = 1; run <= 4; ++run) {
        SCOPED_TRACE("run " + std::to_string(run));
        Running r = start();
        ASSERT_FALSE(r.window.empty());
        const auto client = desktop_test::clientRect(r.window);
        const auto outer = desktop_test::outerRect(r.window);
        ASSERT_TRUE(client && outer);
        if (!first) {
            // The design's client size, centred by the outer size that includes the frame.
            EXPECT_EQ(client->width, 429);
            EXPECT_EQ(client->height, 238);
            const Rect s = screen();
            // Centred means x = (screen - width) / 2, checked doubled to stay in whole numbers.
            // With a screen 1280 wide and a window of 431, x is 424 and 2 * 424 + 431 = 1279: the
            // one pixel allowed is the lost half.
            EXPECT_LE(std::abs(2 * outer->x + outer->width - s.width), 1) << desktop_test::describe(*outer);
            EXPECT_LE(std::abs(2 * outer->y + outer->height - s.height), 1) << desktop_test::describe(*outer);
            first = client;
        } else {
            EXPECT_EQ(desktop_test::describe(*client), desktop_test::describe(*first));
        }
        closeByCloseBox(r);
        expectSavedAsOuter(*outer);
    }
}

TEST_F(DemoOnDesktop, MovedAndResizedWindowReopensAtExactlyThatOuterRectangle) {
    Running r = start();
    ASSERT_FALSE(r.window.empty());
    const auto before = desktop_test::outerRect(r.window);
    const auto extents = desktop_test::frameExtents(r.window);
    ASSERT_TRUE(before && extents);
    // The extents come as left, right, top, bottom, so index 2 is the height of the title bar, and
    // half of it is a point to grab.
    const int titleTop = (*extents)[2];

    // By the title bar, then by the bottom right corner of the frame, in steps.
    desktop_test::drag(before->x + 100, before->y + titleTop / 2, 60, 42);
    ASSERT_TRUE(eventually([&] {
        const auto now = desktop_test::outerRect(r.window);
        return now && now->x == before->x + 60 && now->y == before->y + 42;
    }, 5s)) << "the window did not follow the title bar";
    const Rect moved = *desktop_test::outerRect(r.window);
    // Grabs just inside the outer rectangle's last column and row: with x 100 and width 400 the
    // columns are 100 to 499, and the press lands on 498.
    desktop_test::drag(moved.x + moved.width - 2, moved.y + moved.height - 2, 50, 30);
    ASSERT_TRUE(eventually([&] {
        const auto now = desktop_test::outerRect(r.window);
        return now && now->width == moved.width + 50 && now->height == moved.height + 30;
    }, 5s)) << "the window did not follow its corner";
    // Measured again after the resize, so the whole rectangle that the program should save comes
    // from one reading.
    const Rect placed = *desktop_test::outerRect(r.window);
    closeByCloseBox(r);
    expectSavedAsOuter(placed);

    // Run 2 reopens from what was saved after the dragging, run 3 from what the untouched run 2
    // saved, so a shift made by merely opening and closing is caught too.
    for (int run = 2; run <= 3; ++run) {
        SCOPED_TRACE("reopened, run " + std::to_string(run));
        Running again = start();
        ASSERT_FALSE(again.window.empty());
        const auto reopened = desktop_test::outerRect(again.window);
        ASSERT_TRUE(reopened);
        EXPECT_EQ(desktop_test::describe(*reopened), desktop_test::describe(placed));
        closeByCloseBox(again);
    }
}

}  // namespace
