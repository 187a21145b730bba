// Where the caption goes on the nine-position grid, and that it stays put for other values.

#include "panel_fixture.h"

#include <algorithm>

namespace {

// Checks the caption label against the panel's scale size and against the painted pixels. Each
// alignment from 0 to 8 is split into a place across and a place down, and both axes go through
// the same distance check. Further tests cover a caption wider than its panel, and alignments
// outside the grid, which leave the label alone while the frame lines still follow a resize.
enum class Place { Near, Centre, Far };

// Alignment counts along the rows: across is alignment % 3 and down is alignment / 3. For example,
// 5 gives 2 and 1, which is Far across and Centre down.
struct CaptionCase {
    const char* name;
    int16_t alignment;
    Place across, down;
};

const CaptionCase kCaptionCases[] = {
    {"LeftTop", 0, Place::Near, Place::Near},       {"CenterTop", 1, Place::Centre, Place::Near},
    {"RightTop", 2, Place::Far, Place::Near},       {"LeftMiddle", 3, Place::Near, Place::Centre},
    {"CenterMiddle", 4, Place::Centre, Place::Centre}, {"RightMiddle", 5, Place::Far, Place::Centre},
    {"LeftBottom", 6, Place::Near, Place::Far},     {"CenterBottom", 7, Place::Centre, Place::Far},
    {"RightBottom", 8, Place::Far, Place::Far},
};

// Distance of the caption from the two edges along one axis, checked against its place: a
// 30-twip margin from the near or the far edge (measured from the edge itself, not from a
// frame line), or equal distances when centred.
void expectPlaced(Place place, float start, float size, float extent, const char* axis) {
    SCOPED_TRACE(axis);
    // With an extent of 3000 and a size of 600, a Far caption starts at 2370 and leaves 30 after
    // it; a centred one starts at 1200 with 1200 on both sides.
    const float before = start, after = extent - (start + size);
    switch (place) {
    case Place::Near: EXPECT_FLOAT_EQ(before, 30); break;
    case Place::Centre: EXPECT_FLOAT_EQ(before, after); break;
    case Place::Far: EXPECT_FLOAT_EQ(after, 30); break;
    }
}

void PrintTo(const CaptionCase& c, std::ostream* os) { *os << c.name; }

class PanelCaption : public PanelTest, public ::testing::WithParamInterface<CaptionCase> {};

TEST_P(PanelCaption, SitsAtItsPlaceAndIsPaintedThere) {
    const CaptionCase& c = GetParam();
    constexpr host::OLE_COLOR ink = host::RGB(255, 0, 255);
    host::PropertyBag bag;
    bag.append("BackColor", kBack);
    bag.append("Caption", "Tools");
    bag.append("Alignment", c.alignment);
    bag.append("ForeColor", ink);
    // Without a border no frame line is painted, so any pixel that differs from the background
    // must come from the caption.
    bag.append("BorderStyle", int16_t(0));
    auto& site = place("pan1", 300, 300, 3000, 1200, &bag);
    show();
    ZkPanel& p = panelOf(site);
    host::Label& l = caption(p);

    expectPlaced(c.across, l.Left(), l.Width(), p.ScaleWidth(), "across");
    expectPlaced(c.down, l.Top(), l.Height(), p.ScaleHeight(), "down");

    // Every pixel of caption ink lies inside the label, and there is some.
    const host::Pixels px = host::testing::grab(p);
    const int left = pixelColumn(p.surface(), l.Left()), top = pixelRow(p.surface(), l.Top());
    const int right = left + l.pixelWidth(), bottom = top + l.pixelHeight();
    int inked = 0, stray = 0;
    for (int y = 0; y < px.height; ++y)
        for (int x = 0; x < px.width; ++x) {
            // Comparing with the background instead of the ink colour also counts blended pixels
            // at the edges of the letters.
            if (px.at(x, y) == shownAs(kBack)) continue;
            // The condition selects which of the two counters is incremented.
            ++(x >= left && x < right && y >= top && y < bottom ? inked : stray);
        }
    EXPECT_GT(inked, 0);
    EXPECT_EQ(stray, 0);
}

INSTANTIATE_TEST_SUITE_P(NinePositions, PanelCaption, ::testing::ValuesIn(kCaptionCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(PanelTest, CaptionWiderThanThePanelIsNotClamped) {
    host::PropertyBag bag;
    bag.append("Caption", "A caption far wider than the little panel it sits on");
    // Right alignment puts Left at ScaleWidth - 30 - Width. With a scale width of 900 and a
    // caption 2000 wide that is -1130.
    bag.append("Alignment", int16_t(2));
    auto& site = place("pan1", 0, 0, 900, 600, &bag);
    show();
    ZkPanel& p = panelOf(site);
    EXPECT_LT(caption(p).Left(), 0);
    EXPECT_FLOAT_EQ(p.ScaleWidth() - (caption(p).Left() + caption(p).Width()), 30);
}

class PanelCaptionOffGrid : public PanelTest, public ::testing::WithParamInterface<int16_t> {};

// The two values, 9 and -1, lie just outside either end of the grid.
TEST_P(PanelCaptionOffGrid, StaysWhereItWasWhileTheLinesFollowTheSize) {
    host::PropertyBag bag;
    // Starting at the bottom right makes the test sensitive: laid out again for the larger size,
    // the label would have to move.
    bag.append("Alignment", int16_t(8));
    auto& site = place("pan1", 300, 300, 3000, 1200, &bag);
    show();
    ZkPanel& p = panelOf(site);
    const float left = caption(p).Left(), top = caption(p).Top();

    p.setAlignment(GetParam());
    site.Move(300, 300, 4500, 1800);

    EXPECT_FLOAT_EQ(caption(p).Left(), left);
    EXPECT_FLOAT_EQ(caption(p).Top(), top);
    EXPECT_FLOAT_EQ(line(p, "linTop").X2(), p.ScaleWidth());
    EXPECT_FLOAT_EQ(line(p, "linBottom").Y1(), p.ScaleHeight() - 10);
    // Proves that the resize took effect; at the old width the checks above would show nothing.
    EXPECT_GT(p.ScaleWidth(), 4000);
}

// A minus sign is not allowed in a test name, so -1 is spelled out.
INSTANTIATE_TEST_SUITE_P(Alignments, PanelCaptionOffGrid, ::testing::Values(int16_t(9), int16_t(-1)),
                         [](const auto& info) { return info.param < 0 ? std::string("Minus1") : std::to_string(info.param); });

}  // namespace
