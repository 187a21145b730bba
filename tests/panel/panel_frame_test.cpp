// The etched frame: which lines show, where they lie and what they paint, and when colour and
// visibility writes reach the screen.

#include "panel_fixture.h"

#include <functional>

namespace {

// Compares the six frame lines of a panel with expected coordinates and samples the painted pixels
// where they should lie. BorderStyle and Panel decide together which lines show, but the geometry
// depends on the scale size alone. Colour writes stay off the screen until something runs a layout
// pass, whereas visibility writes act at once and the next pass then applies the full rule. The
// last test moves a panel and looks for its child control in the picture of the form.
struct Segment { float x1, y1, x2, y2; };

// Returns a copy of the end points, so the result keeps its values when the line is laid out again
// later.
Segment segmentOf(const host::Line& l) { return {l.X1(), l.Y1(), l.X2(), l.Y2()}; }

// The trace adds the line's name to a failure, which would otherwise show only two numbers from a
// shared helper.
void expectSegment(const host::Line& l, Segment want) {
    SCOPED_TRACE(l.Name());
    EXPECT_FLOAT_EQ(l.X1(), want.x1);
    EXPECT_FLOAT_EQ(l.Y1(), want.y1);
    EXPECT_FLOAT_EQ(l.X2(), want.x2);
    EXPECT_FLOAT_EQ(l.Y2(), want.y2);
}

// The expected flags follow one rule: strip is true when borderStyle is not 0, and sides also
// needs panel to be true.
struct FrameCase {
    const char* name;
    bool panel;
    int16_t borderStyle;
    bool strip;   // top, inner top and bottom lines shown
    bool sides;   // left, inner left and right lines shown
};

// Every pairing of Panel with the border styles 0, 1 and 2. Style 2 gives the same lines as 1, and
// style 0 hides the side lines even where Panel is true.
const FrameCase kFrameCases[] = {
    {"MenuStripWithoutBorder", false, 0, false, false},
    {"PanelWithoutBorder", true, 0, false, false},
    {"MenuStrip", false, 1, true, false},
    {"Panel", true, 1, true, true},
    {"MenuStripBorderStyle2", false, 2, true, false},
    {"PanelBorderStyle2", true, 2, true, true},
};

void PrintTo(const FrameCase& c, std::ostream* os) { *os << c.name; }

class PanelFrame : public PanelTest, public ::testing::WithParamInterface<FrameCase> {};

TEST_P(PanelFrame, ShowsLaysOutAndPaintsTheLinesOfItsStyle) {
    const FrameCase& c = GetParam();
    host::PropertyBag bag;
    bag.append("ShadowColor", kShadow);
    bag.append("HighlightColor", kHighlight);
    bag.append("BackColor", kBack);
    bag.append("Panel", c.panel);
    bag.append("Caption", "");
    bag.append("BorderStyle", c.borderStyle);
    auto& site = place("pan1", 300, 300, 3000, 900, &bag);
    show();
    ZkPanel& p = panelOf(site);
    // The expected coordinates use the scale size read back after Show, not the numbers passed to
    // place(), which may not survive rounding to whole pixels.
    const float sw = p.ScaleWidth(), sh = p.ScaleHeight();

    const std::pair<const char*, bool> shown[] = {
        {"linTop", c.strip},         {"linMiddle", c.strip},       {"linBottom", c.strip},
        {"linLeftBorder", c.sides},  {"linMiddleBorder", c.sides}, {"linRightBorder", c.sides},
    };
    for (auto [name, visible] : shown) EXPECT_EQ(line(p, name).Visible(), visible) << name;

    // The geometry is laid out whether or not a line shows.
    expectSegment(line(p, "linTop"), {0, 0, sw, 0});
    expectSegment(line(p, "linMiddle"), {0, 10, sw, 10});
    expectSegment(line(p, "linBottom"), {0, sh - 10, sw, sh - 10});
    expectSegment(line(p, "linLeftBorder"), {0, 10, 0, sh - 10});
    // The inner left line stops 15 short of the two outer side lines: with a scale height of 900
    // it ends at 875 and they end at 890.
    expectSegment(line(p, "linMiddleBorder"), {10, 10, 10, sh - 25});
    expectSegment(line(p, "linRightBorder"), {sw - 15, 15, sw - 15, sh - 10});

    const host::Pixels px = host::testing::grab(p);
    const host::Surface& s = p.surface();
    // At 15 twips a pixel, 10 twips is 0.67 of a pixel and rounds to row 1, directly under the top
    // line in row 0.
    const int top = pixelRow(s, 0), inner = pixelRow(s, 10), bottom = pixelRow(s, sh - 10);
    const int left = pixelColumn(s, 0), innerLeft = pixelColumn(s, 10), right = pixelColumn(s, sw - 15);
    ASSERT_LT(top, inner) << "10 twips must be at least half a pixel for the light line to show";
    // Sampling at the middle of each side stays clear of the corners, where horizontal and
    // vertical lines meet.
    const int midX = px.width / 2, midY = px.height / 2;
    const uint32_t back = shownAs(kBack);
    // A hidden line must leave the background colour at its place, so the same samples serve all
    // the cases.
    auto dark = [&](bool on) { return on ? shownAs(kShadow) : back; };
    auto light = [&](bool on) { return on ? shownAs(kHighlight) : back; };

    EXPECT_EQ(px.at(midX, top), dark(c.strip));
    EXPECT_EQ(px.at(midX, inner), light(c.strip));
    // The background directly next to the inner line shows that it is one pixel thick. The samples
    // beside the inner left and right lines do the same for those.
    EXPECT_EQ(px.at(midX, inner + 1), back);
    EXPECT_EQ(px.at(midX, bottom), dark(c.strip));
    EXPECT_EQ(px.at(left, midY), dark(c.sides));
    EXPECT_EQ(px.at(innerLeft, midY), light(c.sides));
    EXPECT_EQ(px.at(innerLeft + 1, midY), back);
    EXPECT_EQ(px.at(right, midY), dark(c.sides));
    EXPECT_EQ(px.at(right - 1, midY), back);
}

INSTANTIATE_TEST_SUITE_P(PanelByBorderStyle, PanelFrame, ::testing::ValuesIn(kFrameCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(PanelTest, NewInstanceShowsAMenuStripInTheSystemColours) {
    auto& site = place("pan1", 0, 0, 3000, 900);
    show();
    ZkPanel& p = panelOf(site);
    const host::Pixels px = host::testing::grab(p);
    const host::Surface& s = p.surface();
    const int midX = px.width / 2;

    EXPECT_EQ(px.at(midX, pixelRow(s, 0)), shownAs(host::systemColor(host::syscolor::ButtonShadow)));
    EXPECT_EQ(px.at(midX, pixelRow(s, 10)), shownAs(host::systemColor(host::syscolor::ButtonHighlight)));
    EXPECT_EQ(px.at(midX, pixelRow(s, p.ScaleHeight() - 10)),
              shownAs(host::systemColor(host::syscolor::ButtonShadow)));
    // The left edge shows the plain face colour because Panel is false by default and the side
    // lines stay hidden.
    EXPECT_EQ(px.at(0, px.height / 2), shownAs(host::systemColor(host::syscolor::ButtonFace)));
    EXPECT_EQ(caption(p).Caption(), "ZkPanel");
    EXPECT_FLOAT_EQ(caption(p).Left(), 30);
    EXPECT_FLOAT_EQ(caption(p).Top(), 30);
}

TEST_F(PanelTest, PanelTooLowForItsFrameGetsLinesThatRunBackwards) {
    host::PropertyBag bag;
    bag.append("Panel", true);
    auto& site = place("pan1", 0, 0, 3000, 20, &bag);
    show();
    ZkPanel& p = panelOf(site);
    // 20 twips is no whole number of pixels, so the checks use the height the panel really got.
    const float sh = p.ScaleHeight();

    // Nothing is clamped: the bottom line lies on or above the inner top line, and the inner
    // left line runs from 10 up past the panel's top edge.
    expectSegment(line(p, "linBottom"), {0, sh - 10, p.ScaleWidth(), sh - 10});
    // Holds for any scale height up to 20. With 15, for example, the bottom line lies at 5 and the
    // inner top line at 10.
    EXPECT_LE(line(p, "linBottom").Y1(), line(p, "linMiddle").Y1());
    expectSegment(line(p, "linMiddleBorder"), {10, 10, 10, sh - 25});
    // With a scale height of 15 the line ends at 15 - 25 = -10.
    EXPECT_LT(line(p, "linMiddleBorder").Y2(), 0);
}

// ---- Writes that wait for the next layout pass -----------------------------------------------

struct LayoutTrigger {
    const char* name;
    // Receives both objects, because a resize goes through the site and the other triggers act on
    // the panel.
    std::function<void(host::UserControlSite&, ZkPanel&)> run;
};

// Not all of these are writes: reading Font and saving the properties also run a layout pass, so
// both can change what is on the screen.
const LayoutTrigger kLayoutTriggers[] = {
    {"Resize", [](host::UserControlSite& s, ZkPanel&) { s.Move(300, 300, 3300, 1200); }},
    {"CaptionWrite", [](host::UserControlSite&, ZkPanel& p) { p.setCaption("Tools"); }},
    {"AlignmentWrite", [](host::UserControlSite&, ZkPanel& p) { p.setAlignment(4); }},
    {"FontRead", [](host::UserControlSite&, ZkPanel& p) { p.Font(); }},
    {"Save", [](host::UserControlSite&, ZkPanel& p) { host::PropertyBag out; p.WriteProperties(out); }},
};

void PrintTo(const LayoutTrigger& t, std::ostream* os) { *os << t.name; }

class PanelColourWrite : public PanelTest, public ::testing::WithParamInterface<LayoutTrigger> {};

TEST_P(PanelColourWrite, ShowsOnlyAfterTheNextLayoutPass) {
    host::PropertyBag bag;
    bag.append("ShadowColor", kShadow);
    bag.append("HighlightColor", kHighlight);
    bag.append("BackColor", kBack);
    auto& site = place("pan1", 300, 300, 3000, 900, &bag);
    show();
    ZkPanel& p = panelOf(site);
    // Takes a new picture on each call and looks up the middle column again, since the resize
    // trigger changes the panel's width. The pair holds the top row first, then the inner row.
    auto topRows = [&] {
        const host::Pixels px = host::testing::grab(p);
        return std::pair{px.at(px.width / 2, pixelRow(p.surface(), 0)), px.at(px.width / 2, pixelRow(p.surface(), 10))};
    };
    // Fixes the starting picture; without it the unchanged colours after the writes would prove
    // nothing.
    ASSERT_EQ(topRows(), std::pair(shownAs(kShadow), shownAs(kHighlight)));

    constexpr host::OLE_COLOR newShadow = host::RGB(255, 255, 0), newHighlight = host::RGB(0, 255, 255);
    p.setShadowColor(newShadow);
    p.setHighlightColor(newHighlight);
    // Both properties are already written here, yet the screen still shows the old colours.
    EXPECT_EQ(topRows(), std::pair(shownAs(kShadow), shownAs(kHighlight)));

    GetParam().run(site, p);
    EXPECT_EQ(topRows(), std::pair(shownAs(newShadow), shownAs(newHighlight)));
}

INSTANTIATE_TEST_SUITE_P(Triggers, PanelColourWrite, ::testing::ValuesIn(kLayoutTriggers),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(PanelTest, VisibilityWritesActAtOnceAndTheNextResizeAppliesTheWholeRule) {
    host::PropertyBag bag;
    bag.append("BorderStyle", int16_t(0));
    auto& site = place("pan1", 300, 300, 3000, 900, &bag);
    show();
    ZkPanel& p = panelOf(site);
    const char* sides[] = {"linLeftBorder", "linMiddleBorder", "linRightBorder"};

    // Panel shows the side lines even without a border...
    p.setPanel(true);
    for (const char* name : sides) EXPECT_TRUE(line(p, name).Visible()) << name;
    EXPECT_FALSE(line(p, "linTop").Visible());
    // ...until the next layout pass hides them again.
    site.Move(300, 300, 3300, 900);
    for (const char* name : sides) EXPECT_FALSE(line(p, name).Visible()) << name;

    // A border write applies the rule at once, without laying the lines out again.
    const Segment before = segmentOf(line(p, "linTop"));
    // Panel is still true from the write above, so the border rule now shows all six lines, the
    // side lines included.
    p.setBorderStyle(1);
    for (const char* name : {"linTop", "linMiddle", "linBottom", "linLeftBorder", "linMiddleBorder", "linRightBorder"})
        EXPECT_TRUE(line(p, name).Visible()) << name;
    EXPECT_FLOAT_EQ(segmentOf(line(p, "linTop")).x2, before.x2);
}

TEST_F(PanelTest, ControlPlacedOnThePanelMovesWithIt) {
    auto& site = place("pan1", 600, 600, 3000, 1500);
    // Created inside the panel's control, so Move on the child counts from the panel's corner and
    // not the form's.
    auto& child = form->add<host::Label>("lblOnPanel", &site.control());
    constexpr host::OLE_COLOR mark = host::RGB(255, 0, 255);
    child.setBackStyle(1);
    child.setBackColor(mark);
    child.Move(900, 450, 300, 300);
    show();
    // Takes the picture from the form rather than the panel, so a hit depends on where the panel
    // sits as well as on the child's offset.
    auto markAt = [&](float formX, float formY) {
        const host::Pixels px = host::testing::grab(*form);
        return px.at(pixelColumn(form->surface(), formX), pixelRow(form->surface(), formY)) == shownAs(mark);
    };
    // The child's centre, in the form's coordinates: panel origin + child offset + half its size.
    EXPECT_TRUE(markAt(600 + 900 + 150, 600 + 450 + 150));

    site.Move(2400, 1800);
    EXPECT_TRUE(markAt(2400 + 900 + 150, 1800 + 450 + 150));
    // The old centre, 1650, 1200, lies outside the moved panel, so a mark there would be a
    // leftover of the earlier picture.
    EXPECT_FALSE(markAt(600 + 900 + 150, 600 + 450 + 150));
    // The child's own coordinates are relative to its container and must not change when the
    // container moves.
    EXPECT_FLOAT_EQ(child.Left(), 900);
    EXPECT_FLOAT_EQ(child.Top(), 450);
}

}  // namespace
