// A button's raised face as the window shows it, on a screen at device pixel ratio 1 and on
// one at 2 (screens.json): the same form layout in logical pixels and twips, twice the device
// pixels, edges as sharp as at 1 (scaled by whole pixels), and a caption drawn at the device's
// resolution, its strokes about twice as many device pixels wide.

#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <string>

#include "controls/button/ZkButton.h"
#include "host/color.h"
#include "host/form.h"
#include "host/globals.h"
#include "host/os.h"
#include "host/picture.h"
#include "host/testing/fake_os.h"
#include "host/testing/input.h"
#include "host/user_control.h"

namespace {

constexpr host::OLE_COLOR kBack = host::RGB(200, 200, 200), kFore = host::RGB(0, 0, 255);
constexpr host::OLE_COLOR kLight = host::RGB(255, 255, 255), kDark = host::RGB(64, 64, 64);
constexpr uint32_t px(host::OLE_COLOR c) { return host::colorToPixel(c); }

// Left edges (twips) of forms on the first screen (ratio 1) and on the second (ratio 2, from
// x 1024).
constexpr float kOnFirstScreen = 100 * 15.f, kOnSecondScreen = 1100 * 15.f;

class ShownButton {
public:
    explicit ShownButton(float left) : form(std::make_shared<host::Form>("frmFace")) {
        auto os = std::make_unique<host::testing::FakeOs>();
        os->setCursorPos(-1000, -1000);
        previous_ = host::setOs(std::move(os));
        form->setClientSize(4000, 1500);
        form->Move(left, 1500);
        registerZkButton();
        site = &host::createUserControl(*form, "ZkButton", "cmdFace", -1, form.get(), 300, 300, 1725, 420, nullptr);
        button = site->as<ZkButton>();
        button->setBackColor(kBack);
        button->setForeColorSelected(kFore);
        button->setLightBorderColor(kLight);
        button->setDarkBorderColor(kDark);
        button->setCaption("Wig");
        form->load();
        form->Show();
        host::testing::processEvents();
        button->DrawSelected();
        host::testing::processEvents();
    }
    ~ShownButton() {
        if (form->loaded()) form->Unload();
        host::setOs(std::move(previous_));
    }
    host::Pixels face() const { return host::testing::grab(*site); }

    std::shared_ptr<host::Form> form;
    host::UserControlSite* site = nullptr;
    ZkButton* button = nullptr;

private:
    std::unique_ptr<host::OsServices> previous_;
};

// Across one row from the left: how many pixels the edge colour covers, then how many pixels
// lie between it and the first pixel of the back colour (blended ones: 0 for a sharp edge).
struct Edge {
    int width = 0, blurred = 0;
};
Edge edgeAlong(const host::Pixels& p, int y, uint32_t edge, uint32_t back, bool fromRight) {
    Edge e;
    int i = 0;
    auto at = [&](int k) { return p.at(fromRight ? p.width - 1 - k : k, y); };
    while (i < p.width && at(i) == edge) ++e.width, ++i;
    while (i < p.width && at(i) != back) ++e.blurred, ++i;
    return e;
}

// The caption's ink: how many pixels, and the mean width of its strokes, twice the ink's
// area over the length of its outline (1 for strokes one pixel wide, 2 for two).
struct Stroke {
    int pixels = 0;
    double width = 0;
};
Stroke strokeOf(const host::Pixels& p, uint32_t ink) {
    Stroke s;
    int outline = 0;
    auto isInk = [&](int x, int y) { return p.contains(x, y) && p.at(x, y) == ink; };
    for (int y = 0; y < p.height; ++y)
        for (int x = 0; x < p.width; ++x) {
            if (!isInk(x, y)) continue;
            ++s.pixels;
            outline += !isInk(x - 1, y) + !isInk(x + 1, y) + !isInk(x, y - 1) + !isInk(x, y + 1);
        }
    if (outline) s.width = 2.0 * s.pixels / outline;
    return s;
}

TEST(HiDpiButton, RaisedFaceAtRatioTwoIsDrawnAtDeviceResolutionInTheSameLayout) {
    // One form at a time: a form shown later takes the pointer's place from the other's button.
    struct Seen {
        host::Pixels face;
        int width = 0, height = 0, formWidth = 0;
        float scaleWidth = 0, scaleHeight = 0;
    };
    auto show = [](float left) {
        ShownButton b(left);
        return Seen{b.face(), b.site->pixelWidth(), b.site->pixelHeight(), b.form->surface().pixelWidth(),
                    b.form->surface().ScaleWidth(), b.form->surface().ScaleHeight()};
    };
    const Seen one = show(kOnFirstScreen), two = show(kOnSecondScreen);
    // The layout is in logical pixels and twips on both screens.
    EXPECT_EQ(host::Screen::TwipsPerPixelX(), 15.f);
    EXPECT_EQ(two.width, one.width);
    EXPECT_EQ(two.height, one.height);
    EXPECT_EQ(two.formWidth, one.formWidth);
    EXPECT_EQ(two.scaleWidth, one.scaleWidth);
    EXPECT_EQ(two.scaleHeight, one.scaleHeight);

    const host::Pixels& a = one.face;
    const host::Pixels& b = two.face;
    ASSERT_EQ(a.scale, 1);
    ASSERT_EQ(b.scale, 2) << "the second screen's window is not at ratio 2";
    ASSERT_EQ(b.width, 2 * a.width);
    ASSERT_EQ(b.height, 2 * a.height);

    // Edges: one logical pixel, whole device pixels wide, with nothing blended beside them.
    struct Side {
        const char* name;
        uint32_t colour;
        bool fromRight;
    };
    for (const Side& side : {Side{"left", px(kLight), false}, Side{"right", px(kDark), true}}) {
        const Edge ea = edgeAlong(a, a.height / 2, side.colour, px(kBack), side.fromRight);
        const Edge eb = edgeAlong(b, b.height / 2, side.colour, px(kBack), side.fromRight);
        EXPECT_EQ(ea.width, 1) << side.name;
        EXPECT_EQ(ea.blurred, 0) << side.name;
        EXPECT_EQ(eb.width, 2) << side.name << " edge at ratio 2";
        EXPECT_EQ(eb.blurred, 0) << side.name << " edge at ratio 2 is not sharp";
    }

    // The caption: about four times the ink in strokes about twice as wide.
    const Stroke sa = strokeOf(a, px(kFore)), sb = strokeOf(b, px(kFore));
    ASSERT_GT(sa.pixels, 10);
    EXPECT_GT(sb.pixels, 3 * sa.pixels);
    EXPECT_LT(sb.pixels, 5 * sa.pixels);
    EXPECT_GT(sb.width, 1.6 * sa.width);
    EXPECT_LT(sb.width, 2.5 * sa.width);
    // Not the ratio-1 caption stretched: that would be made of whole 2 x 2 blocks only.
    int cut = 0;
    for (int y = 0; y + 1 < b.height; y += 2)
        for (int x = 0; x + 1 < b.width; x += 2) {
            const int n = (b.at(x, y) == px(kFore)) + (b.at(x + 1, y) == px(kFore)) +
                          (b.at(x, y + 1) == px(kFore)) + (b.at(x + 1, y + 1) == px(kFore));
            if (n != 0 && n != 4) ++cut;
        }
    EXPECT_GT(cut, sb.pixels / 16) << "the caption at ratio 2 is the ratio-1 caption stretched";
}

// Run with QT_SCALE_FACTOR set (ctest hidpi_scale_factor, at 2): every window of the program is
// at that ratio, and a form keeps the layout it has at 1.
TEST(ScaleFactor, AFormKeepsItsLayoutAndGetsTheDevicePixels) {
    const char* factor = std::getenv("QT_SCALE_FACTOR");
    const int k = factor ? std::stoi(factor) : 1;
    ShownButton b(kOnFirstScreen);
    EXPECT_EQ(host::Screen::TwipsPerPixelX(), 15.f);
    EXPECT_EQ(host::Screen::TwipsPerPixelY(), 15.f);
    EXPECT_EQ(b.form->surface().deviceScale(), k);
    EXPECT_EQ(b.form->surface().pixelWidth(), 267);   // 4000 twips: 266.67 pixels, rounded
    EXPECT_EQ(b.site->pixelWidth(), 1725 / 15);
    const host::Pixels face = b.face();
    EXPECT_EQ(face.scale, k);
    EXPECT_EQ(face.width, k * 1725 / 15);
    const Edge left = edgeAlong(face, face.height / 2, px(kLight), px(kBack), false);
    EXPECT_EQ(left.width, k);
    EXPECT_EQ(left.blurred, 0);
}

}  // namespace
