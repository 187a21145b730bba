// Printing and measuring text on a surface.

#include <algorithm>
#include <string>
#include <vector>
#include "surface_fixture.h"
#include "host/globals.h"

using namespace host;
using namespace surfacetest;

namespace {

TEST(Print, DrawsForeColorInkInsideItsCellAndAdvancesTheCurrentX) {
    Canvas c(120, 40);
    c.s.setForeColor(ole(kBlue));
    c.s.setCurrentX(10);
    c.s.setCurrentY(5);
    const float w = c.s.TextWidth("HIH"), h = c.s.TextHeight("HIH");
    ASSERT_GT(w, 0);
    ASSERT_GT(h, 0);
    c.s.Print("HIH");
    EXPECT_FLOAT_EQ(c.s.CurrentX(), 10 + w);
    EXPECT_FLOAT_EQ(c.s.CurrentY(), 5);
    const int x1 = 10 + int(w), y1 = 5 + int(h);
    EXPECT_GT(c.inkIn(10, 5, x1, y1), 10);
    EXPECT_EQ(c.ink(), c.inkIn(10, 5, x1, y1));   // nothing outside the cell
    // The glyphs are drawn without antialiasing: ink is exactly the fore colour.
    EXPECT_EQ(c.count(0, 0, 120, 40, [](uint32_t p) { return p != kWhite && p != kBlue; }), 0);
}

TEST(Print, NewlineReturnsToTheLeftEdgeOneLineLower) {
    Canvas c(120, 60);
    c.s.setScaleLeft(-4);   // a user scale with its left edge at -4
    c.s.setCurrentX(20);
    c.s.setCurrentY(3);
    const float h = c.s.TextHeight("A");
    c.s.Print("A", true);
    EXPECT_FLOAT_EQ(c.s.CurrentX(), -4);
    EXPECT_FLOAT_EQ(c.s.CurrentY(), 3 + h);
    c.s.Print("A\nB");
    EXPECT_FLOAT_EQ(c.s.CurrentY(), 3 + 2 * h);
    EXPECT_FLOAT_EQ(c.s.CurrentX(), -4 + c.s.TextWidth("B"));
    EXPECT_FLOAT_EQ(c.s.TextHeight("A\r\nB"), 2 * h);
    EXPECT_FLOAT_EQ(c.s.TextWidth("WW\nA"), c.s.TextWidth("WW"));
}

// The button prints its caption one character at a time and centres it by the width of the
// whole caption: both must end on the same pixels.
TEST(Print, CharacterByCharacterMatchesTheWholeText) {
    const std::string caption = "Display Progress";
    Canvas whole(160, 20), pieces(160, 20);
    whole.s.setCurrentX(3);
    whole.s.Print(caption);
    pieces.s.setCurrentX(3);
    for (char ch : caption) pieces.s.Print(std::string(1, ch));
    EXPECT_FLOAT_EQ(pieces.s.CurrentX(), whole.s.CurrentX());
    EXPECT_EQ(pieces.s.displayed().data, whole.s.displayed().data);
}

// A character has the same shape on surfaces of every width, printed on one after another
// and on the first again.
TEST(Print, CharactersKeepTheirShapeOnSurfacesOfDifferentWidths) {
    auto printed = [](int width) {
        Canvas c(width, 24);
        c.s.setCurrentX(2);
        c.s.setCurrentY(2);
        c.s.Print("W");
        c.s.Print("g");
        std::vector<uint32_t> cell;
        for (int y = 0; y < 24; ++y)
            for (int x = 0; x < 28; ++x) cell.push_back(c.at(x, y));
        return cell;
    };
    const std::vector<uint32_t> first = printed(30);
    ASSERT_GT(std::count(first.begin(), first.end(), kBlack), 10);
    EXPECT_EQ(printed(47), first);
    EXPECT_EQ(printed(29), first);
    EXPECT_EQ(printed(30), first);
}

TEST(Print, UnderlineRunsAcrossTheTextAndOpaqueTextPaintsItsBox) {
    Canvas plain(60, 20), under(60, 20);
    under.s.setFontUnderline(true);
    plain.s.Print("ab");
    under.s.Print("ab");
    const int w = int(plain.s.TextWidth("ab")), h = int(plain.s.TextHeight("ab"));
    // Some row of the cell is inked over the whole width only when underlined.
    auto fullRows = [&](const Canvas& c) {
        int rows = 0;
        for (int y = 0; y < h; ++y) rows += c.inkIn(0, y, w, y + 1) == w;
        return rows;
    };
    EXPECT_EQ(fullRows(plain), 0);
    EXPECT_GE(fullRows(under), 1);
    EXPECT_EQ(under.ink(), under.inkIn(0, 0, w, h));
    // Strikethrough: a full row in the upper part of the cell, above the underline's.
    Canvas struck(60, 20);
    struck.s.setFontStrikethru(true);
    struck.s.Print("ab");
    int strikeRow = -1, underRow = -1;
    for (int y = 0; y < h; ++y) {
        if (struck.inkIn(0, y, w, y + 1) == w && strikeRow < 0) strikeRow = y;
        if (under.inkIn(0, y, w, y + 1) == w) underRow = y;
    }
    EXPECT_GE(strikeRow, 0);
    EXPECT_LT(strikeRow, underRow);

    Canvas opaque(60, 20);
    opaque.s.Line(0, 0, 59, 19, ole(kRed), LineForm::FilledBox);
    opaque.s.setBackColor(ole(kGreen));   // clears to green...
    opaque.s.Line(0, 0, 59, 19, ole(kRed), LineForm::FilledBox);   // ...so paint red again
    opaque.s.setFontTransparent(false);
    opaque.s.setCurrentX(0);   // the box moved the pen to its second corner
    opaque.s.setCurrentY(0);
    opaque.s.Print("ab");
    EXPECT_EQ(opaque.count(0, 0, w, h, [](uint32_t p) { return p == kGreen; }) +
                  opaque.count(0, 0, w, h, [](uint32_t p) { return p == kBlack; }), w * h);
    EXPECT_EQ(opaque.at(w, 0), kRed);
}

TEST(TextSize, FollowsTheScale) {
    Canvas c(200, 40);
    const float px = c.s.TextWidth("Hello"), pxh = c.s.TextHeight("Hello");
    ASSERT_GT(px, 0);
    EXPECT_EQ(px, float(int(px)));   // whole pixels
    c.s.setScaleMode(scalemode::Twip);
    EXPECT_FLOAT_EQ(c.s.TextWidth("Hello"), px * Screen::TwipsPerPixelX());
    EXPECT_FLOAT_EQ(c.s.TextHeight("Hello"), pxh * Screen::TwipsPerPixelY());
    c.s.setScaleWidth(100);   // half a unit per pixel
    c.s.setScaleHeight(10);   // a quarter
    EXPECT_FLOAT_EQ(c.s.TextWidth("Hello"), px / 2);
    EXPECT_FLOAT_EQ(c.s.TextHeight("Hello"), pxh / 4);
}

// 8.25 points is 11 pixels at 96 dots per inch; a font twice the size is about twice as
// wide, and a bold one wider.
TEST(TextSize, FontSizeIsInPointsAndBoldIsWider) {
    Canvas c(10, 10);
    const float normal = c.s.TextWidth("Mmmmmmmmmm");
    c.s.setFontSize(16.5f);
    const float big = c.s.TextWidth("Mmmmmmmmmm");
    EXPECT_NEAR(big / normal, 2.0f, 0.2f);
    c.s.setFontSize(8.25f);
    c.s.setFontBold(true);
    EXPECT_GT(c.s.TextWidth("Mmmmmmmmmm"), normal);
}

// A face the machine lacks is drawn in the closest sans-serif one; the name stays as given.
TEST(Print, MissingFaceFallsBackAndKeepsItsName) {
    Canvas c(120, 30);
    c.s.setFontName("No Such Face Anywhere");
    EXPECT_EQ(c.s.FontName(), "No Such Face Anywhere");
    EXPECT_GT(c.s.TextWidth("Hello"), 10);
    c.s.Print("Hello");
    EXPECT_GT(c.ink(), 20);
}

TEST(Print, TextBeyondLatin1GoesThroughThePainterWithTheSameConvention) {
    Canvas c(120, 30);
    c.s.setForeColor(ole(kBlue));
    c.s.setCurrentX(4);
    c.s.setCurrentY(4);
    const std::string text = "\xCE\xA9 \xE2\x82\xAC";   // capital omega, space, euro sign
    const float w = c.s.TextWidth(text);
    c.s.Print(text);
    EXPECT_FLOAT_EQ(c.s.CurrentX(), 4 + w);
    EXPECT_GT(c.ink(), 0);
    // The pixel convention keeps the top byte clear.
    for (uint32_t p : c.s.displayed().data) ASSERT_EQ(p >> 24, 0u);
}

}  // namespace
