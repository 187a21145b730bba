// A surface at device scale 2 against the same drawing at scale 1: shapes cover whole logical
// pixels (every 2 x 2 device block one colour, the colour the scale-1 surface shows there),
// Point and Image read logical pixels, text keeps its logical layout at twice the resolution,
// and pictures are scaled once, smoothly.

#include <gtest/gtest.h>

#include <functional>
#include <ostream>
#include <set>
#include <string>

#include "host/color.h"
#include "host/picture.h"
#include "host/surface.h"

namespace {

constexpr int kW = 40, kH = 30;

struct Pair {
    host::Surface one, two;
    Pair() {
        for (host::Surface* s : {&one, &two}) {
            s->setPixelSize(kW, kH);
            s->setAutoRedraw(true);
            s->setScaleMode(host::scalemode::Pixel);
            s->setBackColor(host::RGB(200, 200, 200));
        }
        two.setDeviceScale(2);
    }
    void draw(const std::function<void(host::Surface&)>& f) {
        f(one);
        f(two);
    }
};

struct ShapeCase {
    const char* name;
    std::function<void(host::Surface&)> draw;
};

void PrintTo(const ShapeCase& c, std::ostream* os) { *os << c.name; }

class ScaledShapes : public ::testing::TestWithParam<ShapeCase> {};

TEST_P(ScaledShapes, CoverWholeLogicalPixelsAndReadBackAsAtScaleOne) {
    Pair p;
    p.draw(GetParam().draw);
    const host::Pixels& a = p.one.displayed();
    const host::Pixels& b = p.two.displayed();
    ASSERT_EQ(b.scale, 2);
    ASSERT_EQ(b.width, 2 * kW);
    ASSERT_EQ(b.height, 2 * kH);
    int drawn = 0;
    for (int y = 0; y < kH; ++y)
        for (int x = 0; x < kW; ++x) {
            const uint32_t want = a.at(x, y);
            if (want != host::colorToPixel(host::RGB(200, 200, 200))) ++drawn;
            for (int dy = 0; dy < 2; ++dy)
                for (int dx = 0; dx < 2; ++dx)
                    ASSERT_EQ(b.at(2 * x + dx, 2 * y + dy), want) << "logical pixel " << x << "," << y;
            ASSERT_EQ(p.two.Point(float(x), float(y)), p.one.Point(float(x), float(y)));
        }
    EXPECT_GT(drawn, 0) << "the case draws nothing to compare";
    EXPECT_EQ(p.two.Point(-1, 0), p.one.Point(-1, 0));
    EXPECT_EQ(p.two.Point(kW, 0), 0xFFFFFFFFu);
    // The image is the same picture at logical size.
    const host::PictureRef ia = p.one.Image(), ib = p.two.Image();
    EXPECT_EQ(ib->pixelWidth(), kW);
    EXPECT_EQ(ib->pixelHeight(), kH);
    EXPECT_EQ(ib->argb().data, ia->argb().data);
}

INSTANTIATE_TEST_SUITE_P(
    Shapes, ScaledShapes,
    ::testing::Values(
        ShapeCase{"DiagonalLine", [](host::Surface& s) { s.Line(2, 3, 35, 20, host::RGB(255, 0, 0)); }},
        ShapeCase{"DashedLine",
                  [](host::Surface& s) {
                      s.setDrawStyle(host::drawstyle::DashDot);
                      s.Line(1, 25, 39, 25, host::RGB(0, 0, 255));
                  }},
        ShapeCase{"WideLine",
                  [](host::Surface& s) {
                      s.setDrawWidth(3);
                      s.Line(5, 5, 30, 12, host::RGB(0, 128, 0));
                  }},
        ShapeCase{"HatchedBox",
                  [](host::Surface& s) {
                      s.setFillStyle(host::fillstyle::DiagonalCross);
                      s.setFillColor(host::RGB(0, 0, 255));
                      s.Line(3, 4, 33, 26, host::RGB(0, 0, 0), host::LineForm::Box);
                  }},
        ShapeCase{"FilledBoxPartlyOutside",
                  [](host::Surface& s) { s.Line(30, 20, 60, 50, host::RGB(255, 0, 255), host::LineForm::FilledBox); }},
        ShapeCase{"FilledCircle",
                  [](host::Surface& s) {
                      s.setFillStyle(host::fillstyle::Solid);
                      s.setFillColor(host::RGB(255, 255, 0));
                      s.Circle(20, 15, 11, host::RGB(255, 0, 0));
                  }},
        ShapeCase{"PointsAndInvertingLine",
                  [](host::Surface& s) {
                      s.Line(0, 0, 20, 14, host::RGB(0, 0, 0), host::LineForm::FilledBox);
                      s.PSet(25, 3, host::RGB(255, 0, 0));
                      s.setDrawMode(host::drawmode::Invert);
                      s.Line(0, 7, 40, 7);
                  }}),
    [](const auto& info) { return std::string(info.param.name); });

// The ink of a text: its bounding box in device pixels and how many of its 2 x 2 blocks are
// not one colour (none, for text drawn at scale 1 and stretched).
struct Ink {
    int left = 1 << 20, top = 1 << 20, right = -1, bottom = -1, pixels = 0, mixedBlocks = 0;
};
Ink inkOf(const host::Pixels& p, uint32_t ink) {
    Ink r;
    for (int y = 0; y < p.height; ++y)
        for (int x = 0; x < p.width; ++x)
            if (p.at(x, y) == ink) {
                ++r.pixels;
                r.left = std::min(r.left, x);
                r.right = std::max(r.right, x);
                r.top = std::min(r.top, y);
                r.bottom = std::max(r.bottom, y);
            }
    for (int y = 0; y + 1 < p.height; y += 2)
        for (int x = 0; x + 1 < p.width; x += 2) {
            const int n = (p.at(x, y) == ink) + (p.at(x + 1, y) == ink) + (p.at(x, y + 1) == ink) +
                          (p.at(x + 1, y + 1) == ink);
            if (n != 0 && n != 4) ++r.mixedBlocks;
        }
    return r;
}

TEST(ScaledText, KeepsItsLogicalLayoutAndIsDrawnAtTwiceTheResolution) {
    Pair p;
    const uint32_t ink = host::colorToPixel(host::RGB(0, 0, 255));
    p.draw([](host::Surface& s) {
        s.setFontName("DejaVu Sans");
        s.setFontSize(12);
        s.setForeColor(host::RGB(0, 0, 255));
        s.setCurrentX(3);
        s.setCurrentY(4);
        s.Print("Wig");
        s.Print("ly");
    });
    EXPECT_EQ(p.two.TextWidth("Wiggly"), p.one.TextWidth("Wiggly"));
    EXPECT_EQ(p.two.TextHeight("Wiggly"), p.one.TextHeight("Wiggly"));
    EXPECT_EQ(p.two.CurrentX(), p.one.CurrentX());

    const Ink a = inkOf(p.one.displayed(), ink), b = inkOf(p.two.displayed(), ink);
    ASSERT_GT(a.pixels, 20);
    // In the same place, about twice as large each way.
    EXPECT_NEAR(b.left, 2 * a.left, 2);
    EXPECT_NEAR(b.top, 2 * a.top, 2);
    EXPECT_NEAR(b.right, 2 * a.right + 1, 3);
    EXPECT_NEAR(b.bottom, 2 * a.bottom + 1, 3);
    // About four times the ink (more where the thin strokes of the small face round down to
    // one pixel), in glyphs of their own: a good share of the blocks is cut by an edge of a
    // stroke.
    EXPECT_GT(b.pixels, 3 * a.pixels);
    EXPECT_LT(b.pixels, 7 * a.pixels);
    EXPECT_GT(b.mixedBlocks, b.pixels / 16) << "the text is the scale-1 text stretched";
}

// A picture of two colours, left half red and right half blue.
host::PictureRef halves(int w, int h) {
    host::Pixels px(w, h);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) px.at(x, y) = x < w / 2 ? 0xFF0000u : 0x0000FFu;
    return host::makeBitmap(px);
}

TEST(ScaledPictures, AreScaledOnceSmoothlyAndKeepTheirLogicalSize) {
    Pair p;
    p.draw([](host::Surface& s) { s.PaintPicture(halves(8, 4), 4, 6); });
    const host::Pixels& b = p.two.displayed();
    // Whole at twice the size: pure colours at the corners...
    EXPECT_EQ(b.at(8, 12), 0xFF0000u);
    EXPECT_EQ(b.at(8 + 15, 12 + 7), 0x0000FFu);
    EXPECT_EQ(b.at(7, 12), host::colorToPixel(host::RGB(200, 200, 200)));
    EXPECT_EQ(b.at(8 + 16, 12), host::colorToPixel(host::RGB(200, 200, 200)));
    // ...and blended ones where the halves meet, as smoothing leaves them.
    std::set<uint32_t> row;
    for (int x = 8; x < 8 + 16; ++x) row.insert(b.at(x, 14));
    EXPECT_GT(row.size(), 2u) << "scaled without smoothing";
    EXPECT_EQ(p.two.Point(4, 6), p.one.Point(4, 6));
    EXPECT_EQ(p.two.Point(11, 9), p.one.Point(11, 9));
}

TEST(ScaledPictures, ASurfaceImageGoesOntoASurfaceOfItsScalePixelForPixel) {
    Pair p;
    p.draw([](host::Surface& s) {
        s.PaintPicture(halves(8, 4), 2, 2);
        s.setForeColor(host::RGB(0, 0, 0));
        s.setCurrentX(2);
        s.setCurrentY(10);
        s.Print("Face");
    });
    host::Surface shown;
    shown.setPixelSize(kW, kH);
    shown.setDeviceScale(2);
    shown.setScaleMode(host::scalemode::Pixel);
    shown.setAutoRedraw(true);
    shown.PaintPicture(p.two.Image(), 0, 0);
    EXPECT_EQ(shown.displayed().data, p.two.displayed().data);
}

TEST(ScaledSurface, ChangingTheScaleKeepsWhatWasDrawn) {
    Pair p;
    p.draw([](host::Surface& s) { s.Line(2, 2, 30, 20, host::RGB(255, 0, 0), host::LineForm::FilledBox); });
    p.two.setDeviceScale(1);
    EXPECT_EQ(p.two.displayed().data, p.one.displayed().data);
    EXPECT_EQ(p.two.pixelWidth(), kW);
    EXPECT_EQ(p.two.ScaleWidth(), p.one.ScaleWidth());
}

}  // namespace
