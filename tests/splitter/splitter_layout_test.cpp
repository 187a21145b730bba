// zkSplitter: tiling its two objects in both directions, the share set by code, nested
// splitters, the design-time labels and the stored share.

#include <algorithm>
#include <string>
#include <vector>

#include "splitter_fixture.h"

namespace {

struct TileCase {
    const char* name;
    int32_t tileMode;
    Rect splitter;
    int16_t percent;
    Rect first, second;
};

// The second object starts 45 twips after the first and ends at the splitter's far edge; the
// first object's share is rounded to the nearest twip, halves to the even neighbour.
const TileCase kTileCases[] = {
    {"SideBySide3660At30", 1, {225, 180, 3660, 2580}, 30, {225, 180, 1098, 2580}, {1368, 180, 2517, 2580}},
    {"AboveBelow2580At30", 0, {225, 180, 3660, 2580}, 30, {225, 180, 3660, 774}, {225, 999, 3660, 1761}},
    {"SideBySideHalfDownToEven", 1, {0, 0, 3666, 1000}, 25, {0, 0, 916, 1000}, {961, 0, 2705, 1000}},
    {"AboveBelowHalfUpToEven", 2, {100, 50, 1000, 3670}, 25, {100, 50, 1000, 918}, {100, 1013, 1000, 2707}},
};

class SplitterTiling : public SplitterFixture, public ::testing::WithParamInterface<TileCase> {};

TEST_P(SplitterTiling, PlacesBothObjectsAcrossTheSplitterArea) {
    const TileCase& c = GetParam();
    auto& splitter = addSplitter("zkSplitter", c.splitter);
    auto& first = addBox("Text1", {405, 495, 2310, 2535});
    auto& second = addBox("Text2", {1980, 225, 2355, 2715});
    attach(splitter, first, second);
    splitter.let("TileMode", c.tileMode);
    splitter.let("TilePercence", c.percent);

    EXPECT_EQ(rectOf(first), c.first);
    EXPECT_EQ(rectOf(second), c.second);

    // A resized splitter tiles the pair again in its new area.
    splitter.Move(0, 0, c.splitter.width * 2, c.splitter.height * 2);
    const bool across = c.tileMode == 1;
    const Rect& grown = rectOf(splitter);
    const Rect f = rectOf(first), s = rectOf(second);
    EXPECT_EQ(across ? f.height : f.width, across ? grown.height : grown.width);
    EXPECT_FLOAT_EQ(across ? s.left + s.width : s.top + s.height, across ? grown.width : grown.height);
    EXPECT_FLOAT_EQ(across ? s.left - f.width : s.top - f.height, 45);
}

INSTANTIATE_TEST_SUITE_P(BothModes, SplitterTiling, ::testing::ValuesIn(kTileCases),
                         [](const auto& info) { return std::string(info.param.name); });

struct ShareCase {
    const char* name;
    int16_t percent;
    Rect first, second;
};

// The share set by code is not limited. A size an object refuses (a negative width) skips
// only that step: the other steps still move both objects to the splitter's new place.
const ShareCase kShareCases[] = {
    {"Zero", 0, {300, 200, 0, 2580}, {345, 200, 3615, 2580}},
    {"AboveAHundred", 120, {300, 200, 4392, 2580}, {4737, 200, 2517, 2580}},
    {"Negative", -10, {300, 200, 1098, 2580}, {1443, 200, 2517, 2580}},
};

class SplitterShareByCode : public SplitterFixture, public ::testing::WithParamInterface<ShareCase> {};

TEST_P(SplitterShareByCode, GoesIntoTheLayoutUnchanged) {
    const ShareCase& c = GetParam();
    auto& splitter = addSplitter("zkSplitter", {225, 180, 3660, 2580});
    auto& first = addBox("Text1");
    auto& second = addBox("Text2");
    attach(splitter, first, second);
    splitter.let("TileMode", 1);
    // Moving without resizing lays nothing out, so the next layout has everything to move.
    splitter.Move(300, 200);
    events.clear();

    splitter.let("TilePercence", c.percent);
    EXPECT_EQ(splitter.get("TilePercence").toInt(), c.percent);
    EXPECT_EQ(rectOf(first), c.first);
    EXPECT_EQ(rectOf(second), c.second);
    EXPECT_EQ(events, std::vector<std::string>{"zkSplitter.Resized"});
    EXPECT_TRUE(fake->errorsShown.empty());
}

INSTANTIATE_TEST_SUITE_P(Shares, SplitterShareByCode, ::testing::ValuesIn(kShareCases),
                         [](const auto& info) { return std::string(info.param.name); });

using SplitterLayout = SplitterFixture;

// Before anything is attached every layout step fails, yet each layout still ends with
// Resized: when the stored share is read, on Refresh and on every share set by code.
TEST_F(SplitterLayout, RaisesResizedEvenWithNothingAttached) {
    auto& splitter = addSplitter("zkSplitter", {225, 180, 3660, 2580});
    auto& box = addBox("Text1", {405, 495, 2310, 2535});
    EXPECT_EQ(events, std::vector<std::string>{"zkSplitter.Resized"});

    splitter.call("Refresh");
    splitter.let("TilePercence", 50);
    splitter.let("TileMode", 1);
    splitter.Move(0, 0, 4000, 3000);   // Resize lays out only once attached
    EXPECT_EQ(events, std::vector<std::string>(4, "zkSplitter.Resized"));
    EXPECT_EQ(rectOf(box), (Rect{405, 495, 2310, 2535}));
    EXPECT_TRUE(fake->errorsShown.empty());
}

// Attaching replaces a stored share with 30 and the limits with 5 and 98.
TEST_F(SplitterLayout, AttachingStartsAtThirtyPercentWithTheDefaultLimits) {
    host::PropertyBag stored;
    stored.WriteProperty("TilePercence", int16_t(75));
    auto& splitter = addSplitter("zkSplitter", {0, 0, 3000, 2000}, &stored);
    EXPECT_EQ(splitter.get("TilePercence").toInt(), 75);
    auto& first = addBox("Text1");
    auto& second = addBox("Text2");
    splitter.let("TileMode", 1);
    attach(splitter, first, second);

    EXPECT_EQ(splitter.get("TilePercence").toInt(), 30);
    EXPECT_EQ(splitter.get("MinTilePercent").toLong(), 5);
    EXPECT_EQ(splitter.get("MaxTilePercent").toLong(), 98);
    EXPECT_EQ(rectOf(first), (Rect{0, 0, 900, 2000}));
}

// The splitter tiles in its own area when the form holds several splitters: it finds itself
// by its window, not by being the first of its class.
TEST_F(SplitterLayout, EachSplitterTilesInItsOwnArea) {
    addSplitter("zkSplitterTop", {0, 0, 6000, 1000});
    auto& lower = addSplitter("zkSplitterBottom", {0, 1500, 3000, 3000});
    auto& first = addBox("Text1");
    auto& second = addBox("Text2");
    attach(lower, first, second);
    EXPECT_EQ(rectOf(first), (Rect{0, 1500, 3000, 900}));
    EXPECT_EQ(rectOf(second), (Rect{0, 2445, 3000, 2055}));
}

// A splitter attached as the second object re-tiles its own pair after the outer splitter
// has placed it, also when only its position changed (which raises no Resize), and before the
// outer splitter reports its own layout.
TEST_F(SplitterLayout, NestedSplitterIsRetiledAfterItsAreaChanged) {
    auto& outer = addSplitter("outer", {0, 0, 3660, 2580});
    auto& inner = addSplitter("inner", {0, 0, 1000, 1000});
    auto& left = addBox("Text1");
    auto& upper = addBox("Text2");
    auto& lower = addBox("Text3");
    attach(inner, upper, lower);   // one above the other
    outer.let("TileMode", 1);
    attach(outer, left, inner);

    EXPECT_EQ(rectOf(inner), (Rect{1143, 0, 2517, 2580}));
    EXPECT_EQ(rectOf(upper), (Rect{1143, 0, 2517, 774}));
    EXPECT_EQ(rectOf(lower), (Rect{1143, 819, 2517, 1761}));

    outer.Move(600, 300);
    events.clear();
    outer.call("Refresh");
    EXPECT_EQ(rectOf(inner), (Rect{1743, 300, 2517, 2580}));
    EXPECT_EQ(rectOf(upper), (Rect{1743, 300, 2517, 774}));
    EXPECT_EQ(rectOf(lower), (Rect{1743, 1119, 2517, 1761}));
    EXPECT_EQ(events, (std::vector<std::string>{"inner.Resized", "outer.Resized"}));
}

// Splitters attached to each other in a circle would refresh one another without end; the
// chain stops at the splitter that is already laying out.
TEST_F(SplitterLayout, SplittersAttachedInACircleStopRefreshing) {
    auto& one = addSplitter("one", {0, 0, 3000, 3000});
    auto& two = addSplitter("two", {0, 0, 3000, 3000});
    auto& box1 = addBox("Text1");
    auto& box2 = addBox("Text2");
    attach(one, two, box1);
    attach(two, one, box2);
    events.clear();
    one.call("Refresh");
    EXPECT_FALSE(events.empty());
    EXPECT_EQ(events.back(), "one.Resized");
    EXPECT_TRUE(fake->errorsShown.empty());
}

// InitZOrder brings the first object, then the second, above the splitter; without it the
// stacking stays as the form made it.
TEST_F(SplitterLayout, InitZOrderBringsBothObjectsAboveTheSplitter) {
    auto& first = addBox("Text1");
    auto& second = addBox("Text2");
    auto& splitter = addSplitter("zkSplitter", {0, 0, 3000, 2000});
    auto order = [&] {
        std::vector<std::string> names;
        for (host::Control* c : form->children()) names.push_back(c->Name());
        return names;
    };
    attach(splitter, first, second);
    EXPECT_EQ(order(), (std::vector<std::string>{"Text1", "Text2", "zkSplitter"}));

    host::Args args{host::Variant(second.shared_from_this()), host::Variant(first.shared_from_this()), true};
    splitter.call("AttachObjects", args);
    EXPECT_EQ(order(), (std::vector<std::string>{"zkSplitter", "Text2", "Text1"}));
}

// The labels say what the splitter is for until objects are attached.
TEST_F(SplitterLayout, InfoLabelsShowUntilObjectsAreAttached) {
    auto& splitter = addSplitter("zkSplitter", {0, 0, 4000, 2000});
    ZkSplitter& uc = control(splitter);
    struct Row {
        int16_t index;
        const char* caption;
        float left, top;
    };
    const Row rows[] = {{0, "ZkSplitter", 315, 0}, {1, "(must be behind its attached objects)", 0, 315}};
    for (const Row& row : rows) {
        SCOPED_TRACE(row.caption);
        auto& label = uc.ctl<host::Label>("lblInfo", row.index);
        EXPECT_TRUE(label.Visible());
        EXPECT_EQ(label.Caption(), row.caption);
        EXPECT_EQ(label.Font()->Name(), "MS Sans Serif");
        EXPECT_FLOAT_EQ(label.Font()->Size(), 9.75f);
        EXPECT_FLOAT_EQ(label.Left(), row.left);
        EXPECT_FLOAT_EQ(label.Top(), row.top);
        EXPECT_GT(label.Height(), 0);
    }
    auto& name = uc.ctl<host::Label>("lblInfo", 0);
    auto& hint = uc.ctl<host::Label>("lblInfo", 1);
    EXPECT_GT(hint.Width(), name.Width());   // each is as wide as its text

    attach(splitter, addBox("Text1"), addBox("Text2"));
    EXPECT_FALSE(name.Visible());
    EXPECT_FALSE(hint.Visible());
}

// Only a share other than 40 is stored, and every share set by code reports the change.
TEST_F(SplitterLayout, StoresTheShareUnlessItIsTheDefault) {
    struct Row {
        const char* name;
        int16_t percent;
        bool stored;
    };
    const Row rows[] = {{"Default", 40, false}, {"Zero", 0, true}, {"Seventy", 70, true}};
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        host::PropertyBag in;
        in.WriteProperty("TilePercence", row.percent, int16_t(-1));
        auto& splitter = addSplitter(std::string("zk") + row.name, {0, 0, 1000, 1000}, &in);
        std::vector<std::string> changed;
        control(splitter).onPropertyChanged = [&](std::string_view n) { changed.emplace_back(n); };
        splitter.let("TilePercence", row.percent);
        EXPECT_EQ(changed, std::vector<std::string>{"TilePercence"});

        host::PropertyBag out;
        control(splitter).WriteProperties(out);
        EXPECT_EQ(out.has("TilePercence"), row.stored);
        if (row.stored) {
            EXPECT_EQ(out.ReadProperty("TilePercence").toInt(), row.percent);
        }
    }
}

}  // namespace
