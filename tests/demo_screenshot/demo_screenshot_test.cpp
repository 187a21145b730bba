// zkdemo on a real X server, seen in a screenshot: the main form's tool bar, its panel of
// captioned buttons, its picture and its status strip, each where the form's layout puts it.
//
// The program is started once for the whole suite, from a fresh settings folder so that it
// opens at its design size, centred. Every region below is in pixels of the client area, at
// 15 twips a pixel: 6435 x 3570 twips make 429 x 238 pixels. With the design's values:
//
//   panMenu      docked top,    y 0..27   (420 twips); cmdAction (0) and (1) at x 3 and 42
//   ZkPanel1     docked right,  x 266..428, y 28..218; its buttons at panel-relative twips
//   ZkPicture1   x 0..106, y 46..220 (left 0, top 690, 1608.75 x 2625 twips), 2-pixel border
//   zkProgress   docked bottom, y 219..237 (285 twips)
//
// The picture box reaches two pixels into the status strip (Label1 ends at 690 twips, 30
// below the tool bar) and lies above it, as the later child: the strip's line shows right of it.
//
// With ZK_SAVE_SCREENSHOT naming a file, the screenshot is also written there as PNG:
//   ZK_SAVE_SCREENSHOT=$PWD/docs/screenshot.png scripts/test.sh -R demo_screenshot

#include <gtest/gtest.h>

#include <QByteArray>
#include <QImage>

#include <signal.h>
#include <unistd.h>

#include <chrono>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "host/color.h"
#include "host/testing/process.h"
#include "host/testing/x_server.h"

namespace {

using namespace std::chrono_literals;
using host::testing::ChildProcess;
using host::testing::findWindow;

const std::string kCaption = "This is demo program for Quorv's ActiveX controls";
constexpr int kClientWidth = 429, kClientHeight = 238;   // 6435 x 3570 twips

struct Rgb {
    int r = 0, g = 0, b = 0;
};

Rgb systemRgb(int index) {
    const host::OLE_COLOR c = host::resolveColor(host::systemColor(index));
    return {int(c & 0xFF), int(c >> 8 & 0xFF), int(c >> 16 & 0xFF)};
}

// A rectangle of the client area, in pixels; right and bottom are one past the last pixel.
struct Box {
    int left, top, right, bottom;
    int area() const { return (right - left) * (bottom - top); }
    bool contains(int x, int y) const { return x >= left && x < right && y >= top && y < bottom; }
};

std::ostream& operator<<(std::ostream& o, const Box& b) {
    return o << "x " << b.left << ".." << b.right - 1 << ", y " << b.top << ".." << b.bottom - 1;
}

// A control's rectangle in twips, inside a container whose client area starts at (x0, y0).
Box twipsBox(int x0, int y0, double left, double top, double width, double height) {
    const auto px = [](double twips) { return int(std::lround(twips / 15.0)); };
    return {x0 + px(left), y0 + px(top), x0 + px(left) + px(width), y0 + px(top) + px(height)};
}

QImage grab(const std::string& window) {
    const auto shot = host::testing::run({"import", "-window", window, "-depth", "8", "png:-"});
    QImage image;
    image.loadFromData(QByteArray(shot.out.data(), qsizetype(shot.out.size())), "PNG");
    return image.convertToFormat(QImage::Format_RGB32);
}

Rgb at(const QImage& image, int x, int y) {
    const QRgb p = image.pixel(x, y);
    return {qRed(p), qGreen(p), qBlue(p)};
}

bool near(const Rgb& a, const Rgb& b, int tolerance = 8) {
    return std::abs(a.r - b.r) <= tolerance && std::abs(a.g - b.g) <= tolerance && std::abs(a.b - b.b) <= tolerance;
}

// Dark glyph pixels of black caption text on the light button face.
bool ink(const Rgb& p) { return (p.r * 299 + p.g * 587 + p.b * 114) / 1000 < 96; }
// Scroll bars are drawn in greys; the picture's colours are not grey.
bool grey(const Rgb& p) { return std::max({p.r, p.g, p.b}) - std::min({p.r, p.g, p.b}) <= 12; }
bool skyBlue(const Rgb& p) { return p.b >= p.r + 40 && p.b >= p.g + 25; }
bool sunsetOrange(const Rgb& p) { return p.r >= p.b + 40 && p.r >= p.g + 25; }

struct Count {
    int hits = 0, area = 0;
    int left = 1 << 30, right = -1, top = 1 << 30, bottom = -1;   // bounding box of the hits
    double share() const { return area ? double(hits) / area : 0; }
    double centreX() const { return hits ? (left + right + 1) / 2.0 : -1; }
};

std::ostream& operator<<(std::ostream& o, const Count& c) {
    o << c.hits << " of " << c.area << " pixels";
    if (c.hits) o << " (x " << c.left << ".." << c.right << ", y " << c.top << ".." << c.bottom << ")";
    return o;
}

Count count(const QImage& image, const Box& box, const std::function<bool(const Rgb&)>& test,
            const std::function<bool(int, int)>& skip = {}) {
    Count c;
    for (int y = box.top; y < box.bottom; ++y)
        for (int x = box.left; x < box.right; ++x) {
            if (skip && skip(x, y)) continue;
            ++c.area;
            if (!test(at(image, x, y))) continue;
            ++c.hits;
            c.left = std::min(c.left, x), c.right = std::max(c.right, x);
            c.top = std::min(c.top, y), c.bottom = std::max(c.bottom, y);
        }
    return c;
}

std::function<bool(const Rgb&)> is(const Rgb& colour) {
    return [colour](const Rgb& p) { return near(p, colour); };
}

class DemoScreenshot : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        setUpError_.clear();
        if (const auto display = host::testing::onRealDisplay(); !display) {
            setUpError_ = display.message();
            return;
        }
        // The pointer away from the window, so that no button shows its raised face.
        host::testing::run({"xdotool", "mousemove", "0", "0"});

        home_ = std::filesystem::temp_directory_path() / ("zkdemo-screenshot-" + std::to_string(::getpid()));
        std::filesystem::remove_all(home_);
        std::filesystem::create_directories(home_ / "config");
        demo_ = std::make_unique<ChildProcess>(
            std::vector<std::string>{ZKDEMO_PATH},
            host::testing::environmentWith({{"QT_QPA_PLATFORM", "xcb"},
                                        {"ZK_REAL_DISPLAY", std::nullopt},
                                        {"WAYLAND_DISPLAY", std::nullopt},
                                        {"HOME", home_.string()},
                                        {"XDG_CONFIG_HOME", (home_ / "config").string()}}));

        // Start-up under the sanitizers takes a few seconds; the deadline is generous.
        const auto deadline = std::chrono::steady_clock::now() + 60s;
        std::optional<std::string> window;
        while (!window && std::chrono::steady_clock::now() < deadline) {
            if (auto ended = demo_->poll()) {
                setUpError_ = "zkdemo ended before showing its window (exit " + std::to_string(ended->code) +
                              ", signal " + std::to_string(ended->signal) + "):\n" + demo_->stderrText();
                return;
            }
            window = findWindow(kCaption, {.pid = demo_->pid()});
            if (!window) std::this_thread::sleep_for(100ms);
        }
        if (!window) {
            setUpError_ = "no window titled \"" + kCaption + "\" appeared:\n" + demo_->stderrText();
            return;
        }
        window_ = *window;

        // Painting has settled when two screenshots in a row are the same and the form's
        // ground (button face) covers much of the window, not the black of a fresh window.
        const Rgb face = systemRgb(host::syscolor::ButtonFace);
        QImage previous;
        while (std::chrono::steady_clock::now() < deadline) {
            QImage shot = grab(window_);
            const bool painted = !shot.isNull() &&
                                 count(shot, {0, 0, shot.width(), shot.height()}, is(face)).share() > 0.4;
            if (painted && shot == previous) break;
            previous = std::move(shot);
            std::this_thread::sleep_for(100ms);
        }
        shot_ = previous;
        if (shot_.isNull()) setUpError_ = "no screenshot of window " + window_;

        if (const char* path = std::getenv("ZK_SAVE_SCREENSHOT"); path && *path && !shot_.isNull()) {
            if (!shot_.save(QString::fromLocal8Bit(path), "PNG"))
                setUpError_ = std::string("cannot write the screenshot to ") + path;
        }
    }

    static void TearDownTestSuite() {
        if (demo_) {
            const auto ended = demo_->terminate();
            EXPECT_TRUE((ended.signalled && ended.signal == SIGTERM) || (ended.exited && ended.code == 0))
                << "exit " << ended.code << ", signal " << ended.signal << "\n" << demo_->stderrText();
            demo_.reset();
        }
        std::filesystem::remove_all(home_);
    }

    void SetUp() override {
        ASSERT_TRUE(setUpError_.empty()) << setUpError_;
        ASSERT_EQ(shot_.width(), kClientWidth);
        ASSERT_EQ(shot_.height(), kClientHeight);
    }

    static const QImage& shot() { return shot_; }

    static inline std::unique_ptr<ChildProcess> demo_;
    static inline std::filesystem::path home_;
    static inline std::string window_;
    static inline QImage shot_;
    static inline std::string setUpError_;
};

TEST_F(DemoScreenshot, WindowHasTheDesignedClientSize) {
    const auto rect = host::testing::serverRect(window_);
    ASSERT_TRUE(rect) << "xwininfo tells no size of window " << window_;
    EXPECT_EQ(rect->Right - rect->Left, kClientWidth);
    EXPECT_EQ(rect->Bottom - rect->Top, kClientHeight);
}

TEST_F(DemoScreenshot, ToolBarRunsAlongTheTopWithBothButtonPictures) {
    const Rgb shadow = systemRgb(host::syscolor::ButtonShadow);
    // The strip's etched frame: the dark line on its first row and on its last (y 27), the
    // light line right under the first; the form's ground under the strip.
    const Count top = count(shot(), {0, 0, kClientWidth, 1}, is(shadow));
    EXPECT_EQ(top.hits, top.area) << "etched top line at y 0: " << top;
    const Count second = count(shot(), {0, 1, kClientWidth, 2}, is(shadow));
    EXPECT_EQ(second.hits, 0) << "y 1 belongs to the light line: " << second;
    const Count bottom = count(shot(), {0, 27, kClientWidth, 28}, is(shadow));
    EXPECT_EQ(bottom.hits, bottom.area) << "etched bottom line at y 27 (a strip 420 twips high): " << bottom;
    const Count below = count(shot(), {0, 28, kClientWidth, 29}, is(shadow));
    EXPECT_EQ(below.hits, 0) << "y 28 is below the tool bar: " << below;

    // cmdAction (0), the yellow folder, and cmdAction (1), the dark-red door (with a yellow
    // knob), each only inside its own button.
    const Box open = twipsBox(0, 0, 45, 45, 330, 330), exit = twipsBox(0, 0, 630, 45, 330, 330);
    const Box band{0, 2, kClientWidth, 27};
    const Rgb yellow{255, 255, 0}, maroon{128, 0, 0};
    const Count folder = count(shot(), open, is(yellow));
    EXPECT_GE(folder.hits, 60) << "the folder of cmdAction (0), " << open << ": " << folder;
    const Count strayYellow = count(shot(), band, is(yellow), [&](int x, int y) { return open.contains(x, y); });
    EXPECT_LE(strayYellow.hits, 2) << "yellow outside cmdAction (0): " << strayYellow;
    const Count door = count(shot(), exit, is(maroon));
    EXPECT_GE(door.hits, 80) << "the door of cmdAction (1), " << exit << ": " << door;
    const Count strayMaroon = count(shot(), band, is(maroon), [&](int x, int y) { return exit.contains(x, y); });
    EXPECT_EQ(strayMaroon.hits, 0) << "dark red outside cmdAction (1): " << strayMaroon;
}

TEST_F(DemoScreenshot, ButtonPanelOnTheRightShowsItsCaptionAndFourCaptionedButtons) {
    const Box panel{266, 28, kClientWidth, 219};   // 2445 twips wide, between tool bar and strip

    // "These are ZkButtons", centred at the top, 30 twips down.
    const Box captionBand{panel.left, panel.top, panel.right, panel.top + 18};
    const Count caption = count(shot(), captionBand, ink);
    EXPECT_GE(caption.hits, 40) << "the panel's caption in " << captionBand << ": " << caption;
    EXPECT_NEAR(caption.centreX(), (panel.left + panel.right) / 2.0, 4.0) << "caption not centred: " << caption;
    EXPECT_GE(caption.top, panel.top + 2) << caption;
    const Box leftOfPanel{214, panel.top, panel.left, panel.top + 18};
    const Count beside = count(shot(), leftOfPanel, ink);
    EXPECT_EQ(beside.hits, 0) << "ink left of the panel, " << leftOfPanel << ": " << beside;

    // cmdAction (2) to (5): each caption centred in the band right of the 16-pixel picture
    // (which starts 45 twips in), so the ink starts past left + 3 + 16.
    struct Button {
        const char* caption;
        Box box;
    };
    const Button buttons[] = {
        {"On top", twipsBox(panel.left, panel.top, 405, 450, 1725, 375)},
        {"Display Progress", twipsBox(panel.left, panel.top, 405, 990, 1725, 420)},
        {"&Please Press <P>", twipsBox(panel.left, panel.top, 405, 1530, 1725, 420)},
        {"ZkSplitter", twipsBox(panel.left, panel.top, 450, 2115, 1725, 420)},
    };
    for (const auto& b : buttons) {
        SCOPED_TRACE(b.caption);
        const Box text{b.box.left + 19, b.box.top, b.box.right, b.box.bottom};
        const Count c = count(shot(), text, ink);
        EXPECT_GE(c.hits, 30) << "caption ink in " << text << ": " << c;
        // Centred by its stored width: "&" counts, though it does not show.
        const double centre = b.box.left + 16 + (b.box.right - b.box.left - 16) / 2.0;
        EXPECT_NEAR(c.centreX(), centre, 5.0) << c;
    }
    // Below the panel's caption, ink shows only on the buttons: none in the gaps between them.
    const Box body{panel.left, captionBand.bottom, panel.right, panel.bottom};
    const Count outside = count(shot(), body, ink, [&](int x, int y) {
        for (const auto& b : buttons)
            if (b.box.contains(x, y)) return true;
        return false;
    });
    EXPECT_EQ(outside.hits, 0) << "ink in the panel outside its buttons: " << outside;
}

TEST_F(DemoScreenshot, PictureBoxShowsItsPictureAndBothScrollBars) {
    const Rgb shadow = systemRgb(host::syscolor::ButtonShadow);
    const Box control = twipsBox(0, 0, 0, 690, 1608.75, 2625);   // x 0..106, y 46..220
    const Box inner{control.left + 2, control.top + 2, control.right - 2, control.bottom - 2};

    // The sunken border's dark outer line: along the top from y 46, down the left from x 0.
    const Count topEdge = count(shot(), {control.left, control.top, control.right - 2, control.top + 1}, is(shadow));
    EXPECT_GE(topEdge.share(), 0.95) << "border at y " << control.top << ": " << topEdge;
    const Count aboveEdge = count(shot(), {control.left, control.top - 1, control.right, control.top}, is(shadow));
    EXPECT_EQ(aboveEdge.hits, 0) << "y " << control.top - 1 << " is above the picture box: " << aboveEdge;
    const Count leftEdge = count(shot(), {0, control.top, 1, control.bottom - 2}, is(shadow));
    EXPECT_GE(leftEdge.share(), 0.95) << "border at x 0: " << leftEdge;

    // The picture from its top-left corner: the sky, blue at the top, orange lower down.
    const Box sky{inner.left, inner.top, inner.left + 38, inner.top + 18};
    const Count blue = count(shot(), sky, skyBlue);
    EXPECT_GE(blue.share(), 0.9) << "blue sky in " << sky << ": " << blue;
    const Box sunset{inner.left, inner.top + 52, inner.left + 8, inner.top + 70};
    const Count orange = count(shot(), sunset, sunsetOrange);
    EXPECT_GE(orange.share(), 0.9) << "orange sky in " << sunset << ": " << orange;
    const Box rightOfIt{control.right + 1, 100, control.right + 24, 180};
    const Count ground = count(shot(), rightOfIt, skyBlue);
    EXPECT_EQ(ground.hits, 0) << "the picture reaches past the control's right edge, " << rightOfIt << ": " << ground;

    // The picture (124 x 190 pixels) is larger than the frame both ways: a vertical bar along
    // the inner right edge down to the horizontal bar along the inner bottom edge.
    const Box vertical{inner.right - 13, inner.top, inner.right, inner.bottom - 17};
    const Count vBar = count(shot(), vertical, grey);
    EXPECT_GE(vBar.share(), 0.95) << "vertical scroll bar in " << vertical << ": " << vBar;
    const Box horizontal{inner.left, inner.bottom - 13, inner.right - 17, inner.bottom};
    const Count hBar = count(shot(), horizontal, grey);
    EXPECT_GE(hBar.share(), 0.95) << "horizontal scroll bar in " << horizontal << ": " << hBar;
    const Box picture{inner.left, inner.top, inner.right - 24, inner.bottom - 24};
    const Count greyInPicture = count(shot(), picture, grey);
    EXPECT_LT(greyInPicture.share(), 0.3) << "the picture's own area looks like a scroll bar, " << picture << ": "
                                          << greyInPicture;
}

TEST_F(DemoScreenshot, PictureBoxBorderShowsOnAllFourSides) {
    // The light lines of the sunken border, on the control's last column and last row. The
    // picture surface inside the frame must be clipped to the area within the border.
    const Rgb highlight = systemRgb(host::syscolor::ButtonHighlight);
    const Box control = twipsBox(0, 0, 0, 690, 1608.75, 2625);
    const Box right{control.right - 1, control.top + 2, control.right, control.bottom};
    const Count r = count(shot(), right, is(highlight));
    EXPECT_GE(r.share(), 0.9) << "light border line at " << right << ": " << r;
    const Box bottom{control.left + 2, control.bottom - 1, control.right, control.bottom};
    const Count b = count(shot(), bottom, is(highlight));
    EXPECT_GE(b.share(), 0.9) << "light border line at " << bottom << ": " << b;
}

TEST_F(DemoScreenshot, StatusStripRunsAlongTheBottom) {
    const Rgb shadow = systemRgb(host::syscolor::ButtonShadow);
    const int stripTop = kClientHeight - 19;   // 285 twips
    // Right of the picture box, which lies over the strip's first rows at the left.
    const Box line{107, stripTop, kClientWidth, stripTop + 1};
    const Count top = count(shot(), line, is(shadow));
    EXPECT_EQ(top.hits, top.area) << "the strip's etched top line at " << line << ": " << top;
    const Box above{107, stripTop - 1, kClientWidth, stripTop};
    const Count over = count(shot(), above, is(shadow));
    EXPECT_EQ(over.hits, 0) << "y " << stripTop - 1 << " is above the strip: " << over;
    const Box under{107, stripTop + 1, kClientWidth, stripTop + 2};
    const Count light = count(shot(), under, is(shadow));
    EXPECT_EQ(light.hits, 0) << "y " << stripTop + 1 << " belongs to the light line: " << light;
}

}  // namespace
