// zkSplitter and the keyboard: Tab reaches an attached splitter, the focused bar shows in the
// selection colour, and the arrow keys move the boundary by 1 % within the dragging limits, in
// both tiling directions, on a square splitter of 3660 twips (244 pixels).

#include <string>
#include <vector>

#include "host/color.h"
#include "splitter_fixture.h"

namespace {

constexpr int kTab = 9, kLeft = 37, kUp = 38, kRight = 39, kDown = 40;

struct Mode {
    const char* name;
    int32_t tileMode;
};
const Mode kModes[] = {{"SideBySide", 1}, {"AboveBelow", 0}};

uint32_t shownAs(host::OLE_COLOR c) { return host::colorToPixel(host::resolveColor(c)); }

class SplitterKeys : public TiledPairFixture, public ::testing::WithParamInterface<Mode> {
protected:
    void SetUp() override {
        TiledPairFixture::SetUp();
        setUpPair(GetParam().tileMode);
    }

    void press(int keyCode) { host::testing::keyPress(*form, keyCode); }
    // Tab from the last text box goes round to the splitter, the first window of the form.
    void tabToSplitter() {
        second->SetFocus();
        host::testing::processEvents();
        press(kTab);
        host::testing::processEvents();
    }
    // What the form shows at a point along the tiling direction, 100 pixels across it.
    uint32_t shownAt(int along) {
        const host::Pixels shown = host::testing::grab(*form);
        return across() ? shown.at(along, 100) : shown.at(100, along);
    }
};

// At 30 % the bar covers pixels 74 to 76; the first box lies at 0 to 73.
TEST_P(SplitterKeys, TabFocusesTheSplitterAndTheBarShowsIt) {
    second->SetFocus();
    host::testing::processEvents();
    EXPECT_EQ(shownAt(75), shownAs(host::systemColor(host::syscolor::ButtonFace)));
    tabToSplitter();
    EXPECT_TRUE(control(*site).hasFocus());
    EXPECT_EQ(shownAt(75), shownAs(host::systemColor(host::syscolor::Highlight)));
    EXPECT_NE(shownAt(40), shownAs(host::systemColor(host::syscolor::Highlight))) << "only the bar shows the focus";

    press(kTab);
    host::testing::processEvents();
    EXPECT_TRUE(first->hasFocus());
    EXPECT_EQ(shownAt(75), shownAs(host::systemColor(host::syscolor::ButtonFace)));
}

// Left and up move towards the first object, right and down towards the second, whatever the
// tiling direction; other keys leave the boundary alone.
struct KeyStep {
    int keyCode;
    int16_t share;
    float firstExtent;   // 3660 × share / 100, halves to even
    bool laidOut;
};
const KeyStep kKeySteps[] = {
    {kRight, 31, 1135, true}, {kDown, 32, 1171, true}, {kLeft, 31, 1135, true},
    {kUp, 30, 1098, true},    {kUp, 29, 1061, true},   {65, 29, 1061, false},   // 'A'
    {36, 29, 1061, false},                                                      // Home
};

TEST_P(SplitterKeys, ArrowsMoveTheBoundaryByOnePercent) {
    tabToSplitter();
    for (const KeyStep& step : kKeySteps) {
        SCOPED_TRACE(step.keyCode);
        const size_t before = events.size();
        press(step.keyCode);
        EXPECT_EQ(share(), step.share);
        EXPECT_FLOAT_EQ(firstExtent(), step.firstExtent);
        EXPECT_FLOAT_EQ(secondStart(), step.firstExtent + 45);
        EXPECT_EQ(events.size(), before + (step.laidOut ? 1 : 0));
    }
    // Like a drag, moving the boundary by keys is not a change of the stored design.
    EXPECT_TRUE(changed.empty());
    EXPECT_TRUE(control(*site).hasFocus());
}

// The limits are exclusive, as for dragging; a share set by code outside them is not moved.
TEST_P(SplitterKeys, ArrowsStayStrictlyWithinTheLimits) {
    const struct {
        int32_t min, max;
        int16_t start;
        int keyCode;
        int16_t share;
    } rows[] = {
        {5, 98, 96, kRight, 97}, {5, 98, 97, kRight, 97}, {5, 98, 7, kLeft, 6},  {5, 98, 6, kUp, 6},
        {20, 60, 21, kLeft, 21}, {20, 60, 58, kDown, 59}, {20, 60, 59, kDown, 59}, {20, 60, 22, kUp, 21},
        {5, 98, 0, kRight, 0},   {5, 98, 120, kLeft, 120},
    };
    tabToSplitter();
    for (const auto& row : rows) {
        SCOPED_TRACE(std::to_string(row.start) + " in (" + std::to_string(row.min) + ", " + std::to_string(row.max) + ")");
        attach(*site, *first, *second);   // limits back to 5 and 98
        site->let("MaxTilePercent", row.max);
        site->let("MinTilePercent", row.min);
        site->let("TilePercence", row.start);
        events.clear();
        press(row.keyCode);
        EXPECT_EQ(share(), row.share);
        EXPECT_EQ(events.size(), row.share == row.start ? 0u : 1u);
    }
}

INSTANTIATE_TEST_SUITE_P(BothModes, SplitterKeys, ::testing::ValuesIn(kModes),
                         [](const auto& info) { return std::string(info.param.name); });

using SplitterFocus = SplitterFixture;

// Until objects are attached there is nothing to move, and Tab passes the splitter by.
TEST_F(SplitterFocus, UnattachedSplitterTakesNoFocus) {
    auto& site = addSplitter("zkSplitter", {0, 0, kSide, kSide});
    auto& box = addBox("Text1");
    auto& other = addBox("Text2");
    show();
    box.SetFocus();
    host::testing::processEvents();
    host::testing::keyPress(*form, kTab);
    EXPECT_TRUE(other.hasFocus());
    host::testing::keyPress(*form, kTab);
    EXPECT_FALSE(control(site).hasFocus());
    EXPECT_TRUE(box.hasFocus());
}

}  // namespace
