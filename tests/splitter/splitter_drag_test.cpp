// zkSplitter: the pointer over the bar and dragging it, in both directions, on a square
// splitter of 3660 twips (244 pixels) so that the same pixel positions serve both axes.

#include <string>
#include <vector>

#include "splitter_fixture.h"

namespace {

constexpr int kAcrossPixel = 100;   // where the pointer sits along the bar

struct Mode {
    const char* name;
    int32_t tileMode;
    int16_t arrows;   // the pointer shape over the bar
};
const Mode kModes[] = {{"SideBySide", 1, 9}, {"AboveBelow", 0, 7}};

class SplitterDrag : public TiledPairFixture, public ::testing::WithParamInterface<Mode> {
protected:
    void SetUp() override {
        TiledPairFixture::SetUp();
        setUpPair(GetParam().tileMode);
    }

    // Pixel coordinates in the splitter's window for a position along the tiling direction.
    int x(int along) const { return across() ? along : kAcrossPixel; }
    int y(int along) const { return across() ? kAcrossPixel : along; }
    void press(int along) { host::testing::mousePress(*site, x(along), y(along)); }
    void move(int along, int16_t buttons = host::mousebutton::Left) {
        host::testing::mouseMove(*site, x(along), y(along), buttons);
    }
    void release(int along) { host::testing::mouseRelease(*site, x(along), y(along)); }

    int16_t pointer() const { return site->MousePointer(); }
};

// At 30 % the first object is 1098 twips long and the bar lies strictly between 1098 and
// 1143 twips: pixels 74 to 76.
struct PointerRow {
    int along;
    bool onBar;
};
const PointerRow kPointerRows[] = {{73, false}, {74, true}, {76, true}, {77, false}, {20, false}, {200, false}};

TEST_P(SplitterDrag, PointerShowsArrowsOnlyOverTheBar) {
    for (const PointerRow& row : kPointerRows) {
        SCOPED_TRACE(row.along);
        move(row.along, 0);
        EXPECT_EQ(pointer(), row.onBar ? GetParam().arrows : 0);
    }
    EXPECT_EQ(share(), 30);
}

// With the limits that attaching sets, the share reaches 6 % and 97 %, never 5 % or 98 %; a
// refused position keeps the last accepted share and lays nothing out.
struct DragStep {
    int along;
    int16_t share;
    float firstExtent;
    bool laidOut;
};
const DragStep kDragSteps[] = {
    {15, 6, 220, true},     // 225 twips: 6.1 %
    {12, 6, 220, false},    // 180 twips: 4.9 %, rounds to 5
    {237, 97, 3550, true},  // 3555 twips: 97.1 %
    {239, 97, 3550, false}, // 3585 twips: 97.95 %, rounds to 98
    {400, 97, 3550, false}, // beyond the splitter
    {-30, 97, 3550, false}, // before it
    {150, 61, 2233, true},  // 2250 twips: 61.5 %, rounds to 61
};

TEST_P(SplitterDrag, DraggingFollowsThePointerStrictlyWithinTheLimits) {
    press(75);
    for (const DragStep& step : kDragSteps) {
        SCOPED_TRACE(step.along);
        const size_t before = events.size();
        move(step.along);
        EXPECT_EQ(share(), step.share);
        EXPECT_FLOAT_EQ(firstExtent(), step.firstExtent);
        EXPECT_FLOAT_EQ(secondStart(), step.firstExtent + 45);
        EXPECT_EQ(events.size(), before + (step.laidOut ? 1 : 0));
        // Off the bar, the drag keeps the arrows.
        EXPECT_EQ(pointer(), GetParam().arrows);
    }
    release(150);
    EXPECT_EQ(pointer(), 0);
    // A drag is not a change of the stored design.
    EXPECT_TRUE(changed.empty());

    // Released, the pointer no longer moves the bar.
    move(30, 0);
    EXPECT_EQ(share(), 61);
    EXPECT_EQ(pointer(), 0);
}

TEST_P(SplitterDrag, PressOffTheBarStartsNoDrag) {
    for (int along : {73, 77, 20}) {
        SCOPED_TRACE(along);
        press(along);
        move(50);
        EXPECT_EQ(share(), 30);
        EXPECT_EQ(pointer(), 0);
        release(50);
    }
    EXPECT_TRUE(events.empty());
}

// Narrowed limits bound the drag the same way.
TEST_P(SplitterDrag, NarrowedLimitsBoundTheDrag) {
    site->let("MaxTilePercent", 60);
    site->let("MinTilePercent", 20);
    const struct {
        int along;
        int16_t share;
    } steps[] = {
        {49, 30},   // 735 twips: 20.1 %, rounds to 20
        {52, 21},   // 780 twips: 21.3 %
        {146, 21},  // 2190 twips: 59.8 %, rounds to 60
        {145, 59},  // 2175 twips: 59.4 %
    };
    press(75);
    for (const auto& step : steps) {
        SCOPED_TRACE(step.along);
        move(step.along);
        EXPECT_EQ(share(), step.share);
    }
    release(145);
}

INSTANTIATE_TEST_SUITE_P(BothModes, SplitterDrag, ::testing::ValuesIn(kModes),
                         [](const auto& info) { return std::string(info.param.name); });

using SplitterMouse = SplitterFixture;

// An unattached splitter has no bar: the pointer passes over it without effect or error.
TEST_F(SplitterMouse, UnattachedSplitterIgnoresThePointer) {
    auto& site = addSplitter("zkSplitter", {0, 0, kSide, kSide});
    show();
    for (int along : {0, 74, 120}) {
        host::testing::mousePress(site, along, 10);
        host::testing::mouseMove(site, along + 5, 10, host::mousebutton::Left);
        host::testing::mouseRelease(site, along + 5, 10);
        host::testing::mouseMove(site, along, 10);
    }
    EXPECT_EQ(site.MousePointer(), 0);
    EXPECT_TRUE(fake->errorsShown.empty());
    EXPECT_EQ(events, std::vector<std::string>{"zkSplitter.Resized"});
}

// The limits accept only values strictly between 5 and 98 that keep the minimum below the
// maximum; anything else is ignored without an error.
TEST_F(SplitterMouse, LimitSettersRefuseSilently) {
    auto& site = addSplitter("zkSplitter", {0, 0, kSide, kSide});
    attach(site, addBox("Text1"), addBox("Text2"));
    struct Row {
        const char* property;
        int32_t value;
        int32_t min, max;   // afterwards
    };
    const Row rows[] = {
        {"MinTilePercent", 5, 5, 98},  {"MinTilePercent", 0, 5, 98},   {"MinTilePercent", 98, 5, 98},
        {"MaxTilePercent", 98, 5, 98}, {"MaxTilePercent", 5, 5, 98},   {"MaxTilePercent", 120, 5, 98},
        {"MinTilePercent", 6, 6, 98},  {"MaxTilePercent", 97, 6, 97},  {"MaxTilePercent", 50, 6, 50},
        {"MinTilePercent", 50, 6, 50}, {"MinTilePercent", 60, 6, 50},  {"MinTilePercent", 49, 49, 50},
        {"MaxTilePercent", 49, 49, 50}, {"MaxTilePercent", 30, 49, 50}, {"MaxTilePercent", 96, 49, 96},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(std::string(row.property) + " = " + std::to_string(row.value));
        site.let(row.property, row.value);
        EXPECT_EQ(site.get("MinTilePercent").toLong(), row.min);
        EXPECT_EQ(site.get("MaxTilePercent").toLong(), row.max);
    }
    EXPECT_TRUE(fake->errorsShown.empty());
}

}  // namespace
