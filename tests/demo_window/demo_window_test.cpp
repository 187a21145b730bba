// zkdemo on a real X server: the window a person gets when starting the program.

#include <gtest/gtest.h>

#include <signal.h>

#include <chrono>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string>
#include <thread>

#include "host/testing/process.h"
#include "host/testing/x_server.h"

namespace {

using namespace std::chrono_literals;
using host::testing::ChildProcess;
using host::testing::findWindow;
using host::testing::run;

const std::string kCaption = "This is demo program for Quorv's ActiveX controls";

// The text of a string property as xprop prints it: NAME(TYPE) = "text".
std::optional<std::string> textProperty(const std::string& window, const std::string& property) {
    auto shown = host::testing::run({"xprop", "-id", window, property});
    const auto open = shown.out.find(" = \"");
    const auto close = shown.out.rfind('"');
    if (open == std::string::npos || close <= open + 3) return std::nullopt;
    std::string text;
    for (size_t i = open + 4; i < close; ++i) {
        if (shown.out[i] == '\\' && i + 1 < close) ++i;
        text += shown.out[i];
    }
    return text;
}

struct Band {
    int dark = 0, light = 0, area = 0;
    // Dark glyphs on a light ground: what a painted label shows. An unpainted window shows
    // black, or the root window's stipple (half dark, half light), instead.
    bool looksLikeText() const { return dark >= 20 && light * 10 >= area * 6; }
};

Band band(const host::Pixels& s, int left, int top, int width, int height) {
    Band b;
    for (int y = top; y < top + height && y < s.height; ++y)
        for (int x = left; x < left + width && x < s.width; ++x) {
            const uint32_t p = s.at(x, y);
            const int luminance = int((p >> 16 & 0xff) * 299 + (p >> 8 & 0xff) * 587 + (p & 0xff) * 114) / 1000;
            ++b.area;
            if (luminance < 96) ++b.dark;
            if (luminance > 180) ++b.light;
        }
    return b;
}

TEST(DemoWindow, OpensTheMainFormWithItsCaptionAndLabels) {
    ASSERT_TRUE(host::testing::onRealDisplay());

    // A home of its own, so that no stored window position from an earlier run applies.
    const auto home = std::filesystem::temp_directory_path() / ("zkdemo-window-" + std::to_string(::getpid()));
    std::filesystem::create_directories(home / "config");
    ChildProcess demo({ZKDEMO_PATH},
                      host::testing::environmentWith({{"QT_QPA_PLATFORM", "xcb"},
                                                  {"ZK_REAL_DISPLAY", std::nullopt},
                                                  {"WAYLAND_DISPLAY", std::nullopt},
                                                  {"HOME", home.string()},
                                                  {"XDG_CONFIG_HOME", (home / "config").string()}}));

    // Start-up under the sanitizers takes a few seconds; the deadline is generous.
    const auto deadline = std::chrono::steady_clock::now() + 60s;
    std::optional<std::string> window;
    while (!window && std::chrono::steady_clock::now() < deadline) {
        if (auto ended = demo.poll()) {
            FAIL() << "zkdemo ended before showing its window (exit " << ended->code << ", signal "
                   << ended->signal << "):\n" << demo.stderrText();
        }
        window = findWindow(kCaption, {.pid = demo.pid()});
        if (!window) std::this_thread::sleep_for(100ms);
    }
    ASSERT_TRUE(window) << "no window titled \"" << kCaption << "\" appeared:\n" << demo.stderrText();

    EXPECT_EQ(textProperty(*window, "_NET_WM_NAME"), kCaption);
    EXPECT_EQ(textProperty(*window, "WM_NAME"), kCaption);
    // The window manager gets the program's icon in every size drawn for it.
    const std::string icons = host::testing::run({"xprop", "-len", "100000000", "-id", *window, "_NET_WM_ICON"}).out;
    for (int size : {16, 22, 24, 32, 48, 64, 128, 256}) {
        const std::string dim = std::to_string(size);
        EXPECT_NE(icons.find("Icon (" + dim + " x " + dim + "):"), std::string::npos)
            << "no " << dim << " x " << dim << " icon in:\n" << icons.substr(0, 400);
    }

    // Label1 ("This is ZkPicture ActiveX:") sits at 0, 450 twips, 2040 x 240: at 15 twips a
    // pixel its text shows in the band from pixel row 30 to 46. Poll until the window shows
    // it, the same in two screenshots in a row (painting has settled).
    std::optional<host::Pixels> shot, previous;
    Band label1;
    while (std::chrono::steady_clock::now() < deadline) {
        previous = std::move(shot);
        shot = host::testing::serverPixels(*window);
        if (shot) label1 = band(*shot, 0, 30, 136, 16);
        if (shot && previous && shot->data == previous->data && label1.looksLikeText()) break;
        std::this_thread::sleep_for(100ms);
    }
    ASSERT_TRUE(shot) << "no screenshot of window " << *window;
    EXPECT_EQ(shot->width, 429);    // 6435 twips
    EXPECT_EQ(shot->height, 238);   // 3570 twips
    EXPECT_TRUE(label1.looksLikeText()) << "Label1's caption is not drawn: " << label1.dark << " dark and "
                                        << label1.light << " light pixels of " << label1.area;

    const auto ended = demo.terminate();
    EXPECT_TRUE((ended.signalled && ended.signal == SIGTERM) || (ended.exited && ended.code == 0))
        << "exit " << ended.code << ", signal " << ended.signal << "\n" << demo.stderrText();
    std::filesystem::remove_all(home);
}

}  // namespace
