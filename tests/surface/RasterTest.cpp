// Lines, boxes, points and circles in the drawing modes, read back as pixels.

#include <vector>
#include "SurfaceFixture.h"
#include "host/detail/raster.h"

using namespace host;
using namespace surfacetest;

namespace {

// Every one of the sixteen modes on one pixel pair: pen 0xF0F0F0 over 0xCCCCCC gives sixteen
// different results, so a mode mixed up with another shows.
TEST(DrawModes, AllSixteenOnOnePixelPair) {
    constexpr uint32_t pen = 0xF0F0F0, dst = 0xCCCCCC;
    const uint32_t expected[17] = {0,
        0x000000,   // 1 black
        0x030303,   // 2 not merge pen: ~(P | D)
        0x0C0C0C,   // 3 mask not pen: D & ~P
        0x0F0F0F,   // 4 not copy pen: ~P
        0x303030,   // 5 mask pen not: P & ~D
        0x333333,   // 6 invert: ~D
        0x3C3C3C,   // 7 xor pen
        0x3F3F3F,   // 8 not mask pen: ~(P & D)
        0xC0C0C0,   // 9 mask pen: P & D
        0xC3C3C3,   // 10 not xor pen
        0xCCCCCC,   // 11 nop
        0xCFCFCF,   // 12 merge not pen: ~P | D
        0xF0F0F0,   // 13 copy pen
        0xF3F3F3,   // 14 merge pen not: P | ~D
        0xFCFCFC,   // 15 merge pen: P | D
        0xFFFFFF};  // 16 white
    for (int16_t mode = 1; mode <= 16; ++mode) {
        SCOPED_TRACE(mode);
        Canvas c(4, 4);
        c.s.PSet(1, 1, ole(dst));
        c.s.setDrawMode(mode);
        c.s.PSet(1, 1, ole(pen));
        EXPECT_EQ(c.at(1, 1), expected[mode]);
        EXPECT_EQ(c.s.Point(1, 1), ole(expected[mode]));
        EXPECT_EQ(c.at(2, 1), kWhite);   // the neighbour is untouched
    }
}

TEST(DrawModes, InvertTwiceRestoresTheSurface) {
    Canvas c(20, 10);
    c.s.Line(2, 2, 12, 8, ole(0x123456), LineForm::FilledBox);
    c.s.Line(0, 0, 19, 9, ole(kRed));
    const Pixels before = c.s.displayed();
    c.s.setDrawMode(drawmode::Invert);
    c.s.Line(0, 0, 20, 10, 0, LineForm::FilledBox);
    EXPECT_EQ(c.at(0, 5), 0x000000u);
    EXPECT_EQ(c.at(5, 5), 0xEDCBA9u);
    c.s.Line(0, 0, 20, 10, 0, LineForm::FilledBox);
    EXPECT_EQ(c.s.displayed().data, before.data);
}

TEST(DrawModes, MaskNotPenRedRemovesAllRed) {
    Canvas c(12, 6);
    c.s.Line(0, 0, 5, 5, ole(0xFFFF00), LineForm::FilledBox);   // yellow
    c.s.Line(6, 0, 11, 5, ole(0x80C040), LineForm::FilledBox);
    c.s.setDrawMode(drawmode::MaskNotPen);
    c.s.Line(0, 0, 12, 6, RGB(255, 0, 0), LineForm::FilledBox);
    EXPECT_EQ(c.at(2, 2), 0x00FF00u);
    EXPECT_EQ(c.at(8, 2), 0x00C040u);
    EXPECT_EQ(c.count(0, 0, 12, 6, [](uint32_t p) { return (p & 0xFF0000) != 0; }), 0);
}

// Each pixel of a shape receives the mode once: an xor outline drawn once shows at its
// corners (where the edges meet), and drawn twice leaves nothing.
TEST(DrawModes, XorShapesTouchEachPixelOnce) {
    struct Case { const char* name; std::function<void(Surface&)> draw; int x, y; };
    const std::vector<Case> cases = {
        {"box corner", [](Surface& s) { s.Line(2, 2, 10, 8, ole(kRed), LineForm::Box); }, 10, 8},
        {"box first corner", [](Surface& s) { s.Line(2, 2, 10, 8, ole(kRed), LineForm::Box); }, 2, 2},
        {"filled box", [](Surface& s) { s.Line(2, 2, 10, 8, ole(kRed), LineForm::FilledBox); }, 6, 5},
        {"wide line", [](Surface& s) { s.setDrawWidth(3); s.Line(2, 5, 12, 5, ole(kRed)); }, 7, 6},
        {"circle", [](Surface& s) { s.Circle(10, 10, 6, ole(kRed)); }, 16, 10},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        Canvas c(24, 24);
        c.s.setDrawMode(drawmode::XorPen);
        k.draw(c.s);
        EXPECT_EQ(c.at(k.x, k.y), kWhite ^ kRed);
        k.draw(c.s);
        EXPECT_EQ(c.ink(), 0);
    }
}

// A plain line covers its start and leaves out its end point, in every direction.
TEST(Lines, EndPointLeftOut) {
    struct Case { const char* name; int x1, y1, x2, y2; int pixels; };
    const Case cases[] = {
        {"horizontal", 2, 5, 9, 5, 7},
        {"vertical", 4, 1, 4, 9, 8},
        {"diagonal", 1, 1, 8, 8, 7},
        {"reversed horizontal", 9, 5, 2, 5, 7},
        {"reversed diagonal", 8, 8, 1, 1, 7},
        {"shallow", 0, 0, 10, 3, 10},
        {"steep upwards", 3, 10, 6, 0, 10},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        Canvas c(12, 12);
        c.s.Line(float(k.x1), float(k.y1), float(k.x2), float(k.y2), ole(kRed));
        EXPECT_EQ(c.at(k.x1, k.y1), kRed);
        EXPECT_EQ(c.at(k.x2, k.y2), kWhite);
        EXPECT_EQ(c.ink(), k.pixels);
        // Nothing outside the line's bounding box.
        EXPECT_EQ(c.inkIn(std::min(k.x1, k.x2), std::min(k.y1, k.y2), std::max(k.x1, k.x2) + 1,
                          std::max(k.y1, k.y2) + 1), k.pixels);
        EXPECT_EQ(c.s.CurrentX(), float(k.x2));
        EXPECT_EQ(c.s.CurrentY(), float(k.y2));
    }
}

TEST(Lines, ZeroLengthLineDrawsNothingAndClipsAtTheEdges) {
    Canvas c(10, 10);
    c.s.Line(4, 4, 4, 4, ole(kRed));
    EXPECT_EQ(c.ink(), 0);
    c.s.Line(-100000, 5, 100000, 5, ole(kRed));
    EXPECT_EQ(c.inkIn(0, 5, 10, 6), 10);
    EXPECT_EQ(c.ink(), 10);
}

TEST(Lines, DrawStylesMakeRunsAlongTheLine) {
    struct Case { int16_t style; std::vector<int> runs; };   // drawn, skipped, drawn, ...
    const Case cases[] = {
        {drawstyle::Dash, {18, 6, 18, 6}},
        {drawstyle::Dot, {3, 3, 3, 3}},
        {drawstyle::DashDot, {9, 6, 3, 6, 9}},
        {drawstyle::DashDotDot, {9, 3, 3, 3, 3, 3, 9}},
        {drawstyle::InsideSolid, {48}},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.style);
        Canvas c(60, 3);
        c.s.setDrawStyle(k.style);
        c.s.Line(0, 1, 48, 1, ole(kBlue));
        int x = 0;
        for (size_t i = 0; i < k.runs.size(); ++i)
            for (int n = 0; n < k.runs[i] && x < 48; ++n, ++x)
                EXPECT_EQ(c.at(x, 1), i % 2 == 0 ? kBlue : kWhite) << "x=" << x;
    }
    // A dashed box: the pattern runs around the outline, each pixel once, and a box
    // reaching far outside the surface costs only its visible part.
    Canvas d(30, 30);
    d.s.setDrawStyle(drawstyle::Dot);
    d.s.setDrawMode(drawmode::XorPen);
    d.s.Line(2, 2, 8, 5, ole(kBlue), LineForm::Box);
    EXPECT_EQ(d.at(2, 2), kWhite ^ kBlue);
    EXPECT_EQ(d.at(5, 2), kWhite);   // the fourth pixel of the top edge is in a gap
    EXPECT_EQ(d.ink(), 9);           // 18 outline pixels: runs of 3 drawn, 3 skipped
    d.s.Line(-100000000, 10, 100000000, 20, ole(kBlue), LineForm::Box);
    EXPECT_EQ(d.inkIn(0, 10, 30, 11), 15);

    Canvas c(20, 3);
    c.s.setDrawStyle(drawstyle::Transparent);
    c.s.Line(0, 1, 19, 1, ole(kBlue));
    c.s.Line(0, 0, 19, 2, ole(kBlue), LineForm::Box);
    EXPECT_EQ(c.ink(), 0);
}

TEST(Lines, WidePenIsCentredAndKeepsItsEndPoint) {
    Canvas c(30, 20);
    c.s.setDrawWidth(3);
    c.s.Line(5, 10, 20, 10, ole(kRed));
    for (int y : {9, 10, 11}) {
        EXPECT_EQ(c.at(12, y), kRed);
        EXPECT_EQ(c.at(20, y), kRed);   // the end point is covered
    }
    EXPECT_EQ(c.inkIn(0, 0, 30, 9), 0);
    EXPECT_EQ(c.inkIn(0, 12, 30, 20), 0);
    EXPECT_EQ(c.inkIn(22, 0, 30, 20), 0);
    c.s.setDrawWidth(4);
    c.s.Line(10, 2, 10, 6, ole(kBlue));
    EXPECT_EQ(c.inkIn(0, 4, 30, 5), 4);   // exactly four columns
}

TEST(Boxes, OutlineAndFilledBoxCoverBothCorners) {
    Canvas c(14, 12);
    c.s.Line(9, 7, 2, 3, ole(kRed), LineForm::Box);   // corners in either order
    for (auto [x, y] : {std::pair{2, 3}, {9, 3}, {2, 7}, {9, 7}}) EXPECT_EQ(c.at(x, y), kRed);
    EXPECT_EQ(c.ink(), 2 * 8 + 2 * 3);
    EXPECT_EQ(c.at(5, 5), kWhite);

    Canvas f(14, 12);
    f.s.Line(2, 3, 9, 7, ole(kRed), LineForm::FilledBox);
    EXPECT_EQ(f.ink(), 8 * 5);
    EXPECT_EQ(f.inkIn(2, 3, 10, 8), 8 * 5);
    EXPECT_EQ(f.s.CurrentX(), 9.0f);
}

TEST(Boxes, FillStyleFillsTheInsideOfABox) {
    struct Case { const char* name; int16_t style; std::pair<int, int> filled, empty; };
    const Case cases[] = {
        {"solid", fillstyle::Solid, {13, 13}, {0, 0}},
        {"horizontal", fillstyle::HorizontalLine, {13, 16}, {13, 13}},
        {"vertical", fillstyle::VerticalLine, {16, 13}, {13, 13}},
        {"upward diagonal", fillstyle::UpwardDiagonal, {13, 11}, {13, 12}},
        {"downward diagonal", fillstyle::DownwardDiagonal, {13, 13}, {13, 14}},
        {"cross", fillstyle::Cross, {8, 13}, {13, 13}},
        {"diagonal cross", fillstyle::DiagonalCross, {11, 13}, {12, 13}},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        Canvas c(30, 30);
        c.s.setFillStyle(k.style);
        c.s.setFillColor(ole(kGreen));
        c.s.Line(4, 4, 24, 24, ole(kRed), LineForm::Box);
        EXPECT_EQ(c.at(k.filled.first, k.filled.second), kGreen);
        if (k.style != fillstyle::Solid) { EXPECT_EQ(c.at(k.empty.first, k.empty.second), kWhite); }
        // The outline stays in the line's colour and the fill stays inside it.
        EXPECT_EQ(c.at(4, 16), kRed);
        EXPECT_EQ(c.at(24, 24), kRed);
        EXPECT_EQ(c.count(0, 0, 30, 30, [](uint32_t p) { return p == kGreen; }),
                  c.count(5, 5, 24, 24, [](uint32_t p) { return p == kGreen; }));
    }
    Canvas t(30, 30);   // transparent, the default: only the outline
    t.s.Line(4, 4, 24, 24, ole(kRed), LineForm::Box);
    EXPECT_EQ(t.ink(), 4 * 20);
}

TEST(Circles, OutlineThroughTheRadiusAndFilledInside) {
    Canvas c(41, 41);
    c.s.Circle(20, 20, 10, ole(kRed));
    for (auto [x, y] : {std::pair{30, 20}, {10, 20}, {20, 10}, {20, 30}}) EXPECT_EQ(c.at(x, y), kRed);
    EXPECT_EQ(c.at(20, 20), kWhite);
    EXPECT_EQ(c.inkIn(0, 0, 41, 9) + c.inkIn(0, 32, 41, 41), 0);
    // Left-right and top-bottom symmetric.
    for (int y = 0; y < 41; ++y)
        for (int x = 0; x < 41; ++x) {
            ASSERT_EQ(c.at(x, y), c.at(40 - x, y)) << x << "," << y;
            ASSERT_EQ(c.at(x, y), c.at(x, 40 - y)) << x << "," << y;
        }

    c.s.setFillStyle(fillstyle::Solid);
    c.s.setFillColor(ole(kBlue));
    c.s.Circle(20, 20, 5, ole(kRed), {}, {}, 0.5f);   // half as high as wide
    EXPECT_EQ(c.at(20, 20), kBlue);
    EXPECT_EQ(c.at(25, 20), kRed);
    EXPECT_EQ(c.at(20, 25), kWhite);
    EXPECT_EQ(c.s.CurrentX(), 20.0f);
}

TEST(Circles, ArcsDrawOnlyTheirPartAndNegativeAnglesAddRadii) {
    Canvas c(41, 41);
    const float halfPi = 1.5707964f;
    c.s.Circle(20, 20, 10, ole(kRed), 0.0f, halfPi);   // upper right quarter
    EXPECT_GT(c.inkIn(21, 9, 31, 20), 0);
    EXPECT_EQ(c.inkIn(0, 22, 41, 41), 0);
    EXPECT_EQ(c.inkIn(0, 0, 19, 41), 0);
    EXPECT_EQ(c.at(25, 20), kWhite);

    Canvas p(41, 41);
    p.s.Circle(20, 20, 10, ole(kRed), -0.0001f, -halfPi);   // the same quarter as a pie
    EXPECT_EQ(p.at(25, 20), kRed);
    EXPECT_EQ(p.at(20, 15), kRed);
    EXPECT_EQ(errorNumber([&] { p.s.Circle(20, 20, 10, ole(kRed), 7.0f); }), err::InvalidProcedureCall);
}

// A filled box in every mode, over pixels that all differ, wide enough for many pixels at a
// time and odd enough to leave a remainder in each row, corners in reverse order and
// clipped: each pixel inside follows the mode's truth table (bit 2 * pen + destination of
// mode - 1), and every pixel outside keeps its value.
TEST(Boxes, FilledBoxInEveryModeFollowsTheTruthTable) {
    constexpr int w = 53, h = 9;
    constexpr uint32_t pen = 0xF0A53C;
    const detail::ClipRect clip{0, 1, 50, h};
    auto expected = [](int16_t mode, uint32_t d, uint32_t p) {
        uint32_t r = 0;
        for (int bit = 0; bit < 24; ++bit) {
            const unsigned pb = (p >> bit) & 1u, db = (d >> bit) & 1u;
            r |= uint32_t((unsigned(mode - 1) >> (2 * pb + db)) & 1u) << bit;
        }
        return r;
    };
    for (int16_t mode = 1; mode <= 16; ++mode) {
        SCOPED_TRACE(mode);
        Pixels px(w, h);
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x) px.at(x, y) = uint32_t(x * 0x040507 + y * 0x1F3B11) & 0xFFFFFFu;
        const Pixels before = px;
        detail::fillBox(px, 51, 7, 2, 0, pen, mode, &clip);   // clipped to x 2..49, y 1..7
        int wrong = 0;
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x) {
                const bool inside = x >= 2 && x <= 49 && y >= 1 && y <= 7;
                const uint32_t want = inside ? expected(mode, before.at(x, y), pen) : before.at(x, y);
                if (px.at(x, y) != want) ++wrong;
            }
        EXPECT_EQ(wrong, 0);
    }
}

// The raster operations the windowing layer paints children with clip to a rectangle.
TEST(Raster, ClipRectLimitsEveryPrimitive) {
    Pixels px(10, 10, kWhite);
    const detail::ClipRect clip{2, 2, 6, 6};
    detail::drawLine(px, 0, 4, 10, 4, kRed, 13, 0, 1, &clip);
    detail::fillBox(px, 0, 0, 9, 1, kRed, 13, &clip);
    detail::drawBox(px, 0, 0, 9, 9, kRed, 13, 0, 1, &clip);
    int inside = 0, outside = 0;
    for (int y = 0; y < 10; ++y)
        for (int x = 0; x < 10; ++x)
            if (px.at(x, y) != kWhite) ((x >= 2 && x < 6 && y >= 2 && y < 6) ? inside : outside)++;
    EXPECT_EQ(inside, 4);
    EXPECT_EQ(outside, 0);
    EXPECT_EQ(errorNumber([&] { detail::drawLine(px, 0, 0, 9, 9, kRed, 17); }), err::InvalidPropertyValue);
    EXPECT_EQ(px.at(0, 0), kWhite);
}

}  // namespace
