// The faces as a person sees them: where the picture and the caption land, which pixels the
// edges take, which picture each face shows, and how "&" marks print.
//
// Expected faces are drawn on a plain reference surface of the same size, with the picture
// and the caption placed where the design puts them (positions worked out by hand, the
// caption centred by the font's TextWidth and TextHeight); the button's face must match it
// pixel for pixel inside the edges.

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

#include "button_harness.h"
#include "host/errors.h"

using namespace zktest;

namespace {

constexpr host::OLE_COLOR kBack = host::RGB(200, 200, 200);
constexpr host::OLE_COLOR kFore = host::RGB(255, 0, 0);
constexpr host::OLE_COLOR kForeSelected = host::RGB(0, 0, 255);
constexpr host::OLE_COLOR kForePressed = host::RGB(0, 128, 0);
constexpr host::OLE_COLOR kPicture = host::RGB(255, 0, 255);
constexpr host::OLE_COLOR kSelected = host::RGB(0, 255, 255);
constexpr host::OLE_COLOR kPressed = host::RGB(255, 255, 0);
constexpr uint32_t kLight = 0xFFFFFF, kDark = 0x808080;

enum class Draw { Normal, Raised, Sunken, Plain };

const char* drawName(Draw d) {
    switch (d) {
    case Draw::Normal: return "Normal";
    case Draw::Raised: return "Raised";
    case Draw::Sunken: return "Sunken";
    case Draw::Plain: return "Refresh";
    }
    return "";
}

void PrintTo(Draw d, std::ostream* os) { *os << drawName(d); }

void draw(ZkButton& b, Draw d) {
    switch (d) {
    case Draw::Normal: b.DrawUnSelected(); break;
    case Draw::Raised: b.DrawSelected(); break;
    case Draw::Sunken: b.DrawPressed(); break;
    case Draw::Plain: b.Refresh(); break;
    }
}

// The caption colour each face prints in; Refresh prints in what the last face (here the
// normal face of Resize and Paint) left in the buffer.
host::OLE_COLOR captionColour(Draw d) {
    return d == Draw::Raised ? kForeSelected : d == Draw::Sunken ? kForePressed : kFore;
}

// A bag with distinct plain colours, so that every part of a face shows in the pixels.
host::PropertyBag colouredBag(const std::string& caption) {
    host::PropertyBag bag;
    bag.append("BackColor", host::Variant(kBack));
    bag.append("ForeColor", host::Variant(kFore));
    bag.append("Caption", host::Variant(caption));
    bag.append("ForeColorSelected", host::Variant(kForeSelected));
    bag.append("ForeColorPressed", host::Variant(kForePressed));
    return bag;
}

// A plain surface of the button's size on the same form, for drawing what a face should show.
class Reference {
public:
    explicit Reference(ButtonHarness& h, host::OLE_COLOR back = kBack, host::FontRef font = nullptr)
        : box_(h.form->add<host::PictureBox>("picRef")) {
        box_.setBorderStyle(0);
        box_.Move(0, 0, h.site->Width(), h.site->Height());
        s().setAutoRedraw(true);
        s().setBackColor(back);
        s().setFont((font ? font : h.button->Font())->clone());   // a copy: the reference underlines its own
        s().Cls();
    }
    host::Surface& s() { return box_.surface(); }
    void printAt(float x, float y, const std::string& text, host::OLE_COLOR colour) {
        s().setForeColor(colour);
        s().setCurrentX(x);
        s().setCurrentY(y);
        s().Print(text);
    }
    host::Pixels pixels() {
        box_.Refresh();
        return host::testing::grab(box_);
    }
private:
    host::PictureBox& box_;
};

int toPixel(float twips) { return int(std::floor(twips / 15 + 0.5f)); }

// Where a face of 1725 x 720 twips (115 x 48 pixels) puts a 16-pixel (240-twip) picture and
// its caption with the stored margin of 45 twips, worked out by hand from the design. The
// caption's origin is given by a fixed coordinate plus, where the design centres it, the
// room it is centred in (half of what the caption's own width or height leaves of it).
struct FaceLayout {
    float picX, picY;
    float penX, centredAcross;   // centredAcross 0: the caption starts at penX
    float penY, centredDown;
    int sunkenAcross;            // how many shifts of 15 twips the sunken face moves across
};

FaceLayout layoutFor(int16_t alignment, bool picture) {
    if (!picture) return {0, 0, 0, 1725, 0, 720, 1};                      // caption centred on the face
    switch (alignment) {
    case 0: return {45, 240, 240, 1485, 0, 720, 1};                       // picture left; caption in the 1485 right of it
    case 1: return {1440, 240, 45, 0, 0, 720, 1};                         // picture right, 45 from the edge; caption at 45
    default: return {742.5f, 45, 0, 1725, 330, 0, 2};                     // picture above; caption 45 under it
    }
}

// Raised: light top row and left column, dark last column and last row; sunken swapped;
// the flat faces have no edges. Every edge is one pixel wide.
void expectEdges(const host::Pixels& f, Draw d) {
    const int n = f.width, m = f.height;
    const uint32_t back = px(kBack);
    uint32_t a = back, b = back;
    if (d == Draw::Raised) a = kLight, b = kDark;
    if (d == Draw::Sunken) a = kDark, b = kLight;
    for (int x = 0; x + 1 < n; ++x) {
        ASSERT_EQ(f.at(x, 0), a) << "top row at x " << x;
        ASSERT_EQ(f.at(x, m - 1), b) << "bottom row at x " << x;
    }
    for (int y = 0; y + 1 < m; ++y) {
        ASSERT_EQ(f.at(0, y), a) << "left column at y " << y;
        ASSERT_EQ(f.at(n - 1, y), b) << "right column at y " << y;
    }
    for (int x = 1; x + 1 < n; ++x) ASSERT_EQ(f.at(x, 1), back) << "second row at x " << x;
    for (int y = 1; y + 1 < m; ++y) ASSERT_EQ(f.at(1, y), back) << "second column at y " << y;
}

using LayoutCase = std::tuple<Draw, int16_t, bool>;

class ButtonFaceLayout : public ::testing::TestWithParam<LayoutCase> {};

TEST_P(ButtonFaceLayout, PictureCaptionAndEdgesLandWhereTheLayoutPutsThem) {
    const auto [d, alignment, withPicture] = GetParam();
    const host::PictureRef picture = solidPicture(kPicture);
    host::PropertyBag bag = colouredBag("Go");
    bag.append("Alignment", host::Variant(alignment));
    if (withPicture) bag.append("Picture", host::Variant(picture));
    ButtonHarness h({&bag, 1725, 720});
    Reference ref(h);

    draw(*h.button, d);
    const host::Pixels f = h.face();

    ASSERT_EQ(f.width, 115);
    ASSERT_EQ(f.height, 48);
    const FaceLayout l = layoutFor(alignment, withPicture);
    const float S = d == Draw::Sunken ? 15 : 0;
    const float picX = l.picX + S * float(l.sunkenAcross), picY = l.picY + S;
    const float tw = ref.s().TextWidth("Go"), th = ref.s().TextHeight("Go");
    const float penX = l.penX + (l.centredAcross > 0 ? (l.centredAcross - tw) / 2 : 0) + S * float(l.sunkenAcross);
    const float penY = l.penY + (l.centredDown > 0 ? (l.centredDown - th) / 2 : 0) + S;
    if (withPicture) ref.s().PaintPicture(picture, picX, picY);
    ref.printAt(penX, penY, "Go", captionColour(d));

    EXPECT_EQ(interiorDifferences(f, ref.pixels()), 0);
    if (withPicture)
        EXPECT_EQ(boxOf(f, px(kPicture)),
                  (Box{toPixel(picX), toPixel(picY), toPixel(picX) + 15, toPixel(picY) + 15}));
    else
        EXPECT_FALSE(boxOf(f, px(kPicture)).has_value());
    expectEdges(f, d);
}

INSTANTIATE_TEST_SUITE_P(
    FaceByAlignmentByPicture, ButtonFaceLayout,
    ::testing::Combine(::testing::Values(Draw::Normal, Draw::Raised, Draw::Sunken, Draw::Plain),
                       ::testing::Values(int16_t(0), int16_t(1), int16_t(5)), ::testing::Bool()),
    [](const ::testing::TestParamInfo<LayoutCase>& info) {
        return std::string(drawName(std::get<0>(info.param))) + "_Alignment" +
               std::to_string(std::get<1>(info.param)) + (std::get<2>(info.param) ? "_Picture" : "_NoPicture");
    });

// The sunken face moves its content by S both ways, but by 2S across when the picture is
// above the caption.
TEST(ButtonFaces, SunkenFaceMovesThePictureTwiceAsFarAcrossWhenItIsAbove) {
    struct Row { int16_t alignment; int dx, dy; };
    for (const Row row : {Row{0, 1, 1}, Row{1, 1, 1}, Row{2, 2, 1}, Row{5, 2, 1}}) {
        SCOPED_TRACE(row.alignment);
        host::PropertyBag bag = colouredBag("Go");
        bag.append("Alignment", host::Variant(row.alignment));
        bag.append("Picture", host::Variant(solidPicture(kPicture)));
        ButtonHarness h({&bag, 1725, 720});
        h.button->DrawSelected();
        const auto raised = boxOf(h.face(), px(kPicture));
        h.button->DrawPressed();
        const auto sunken = boxOf(h.face(), px(kPicture));
        ASSERT_TRUE(raised && sunken);
        EXPECT_EQ(sunken->left - raised->left, row.dx);
        EXPECT_EQ(sunken->top - raised->top, row.dy);
    }
}

// Which picture each face shows, by Switch, Value and whether a SelectedPicture is there
// (a PressedPicture always is).
struct ToggleRow {
    const char* name;
    bool switchOn, value, selectedPresent;
    std::optional<host::OLE_COLOR> normal, raised, sunken, plain;   // nullopt: no picture
};

void PrintTo(const ToggleRow& r, std::ostream* os) { *os << r.name; }

class ButtonPictureChoice : public ::testing::TestWithParam<ToggleRow> {};

TEST_P(ButtonPictureChoice, EachFaceShowsTheChosenPicture) {
    const ToggleRow& row = GetParam();
    host::PropertyBag bag = colouredBag("Go");
    bag.append("Picture", host::Variant(solidPicture(kPicture)));
    if (row.selectedPresent) bag.append("SelectedPicture", host::Variant(solidPicture(kSelected)));
    bag.append("PressedPicture", host::Variant(solidPicture(kPressed)));
    bag.append("Switch", host::Variant(row.switchOn));
    bag.append("Value", host::Variant(row.value));
    ButtonHarness h({&bag});

    const std::pair<Draw, std::optional<host::OLE_COLOR>> faces[] = {
        {Draw::Normal, row.normal}, {Draw::Raised, row.raised}, {Draw::Sunken, row.sunken}, {Draw::Plain, row.plain}};
    for (const auto& [d, expected] : faces) {
        SCOPED_TRACE(drawName(d));
        draw(*h.button, d);
        const host::Pixels f = h.face();
        for (host::OLE_COLOR c : {kPicture, kSelected, kPressed})
            EXPECT_EQ(boxOf(f, px(c)).has_value(), expected == c) << std::hex << "colour " << c;
    }
}

const std::optional<host::OLE_COLOR> kNone;

INSTANTIATE_TEST_SUITE_P(
    SwitchValueSelected, ButtonPictureChoice,
    ::testing::Values(
        ToggleRow{"PushSelectedPresent", false, false, true, kPicture, kSelected, kPressed, kPicture},
        ToggleRow{"PushSelectedAbsent", false, false, false, kPicture, kPicture, kPressed, kPicture},
        ToggleRow{"PushValueIgnored", false, true, true, kPicture, kSelected, kPressed, kPicture},
        ToggleRow{"PushValueIgnoredSelectedAbsent", false, true, false, kPicture, kPicture, kPressed, kPicture},
        ToggleRow{"ToggleOff", true, false, true, kPicture, kPicture, kPicture, kPicture},
        ToggleRow{"ToggleOffSelectedAbsent", true, false, false, kPicture, kPicture, kPicture, kPicture},
        ToggleRow{"ToggleOn", true, true, true, kSelected, kSelected, kSelected, kPicture},
        ToggleRow{"ToggleOnSelectedAbsent", true, true, false, kNone, kNone, kNone, kPicture}),
    [](const ::testing::TestParamInfo<ToggleRow>& info) { return std::string(info.param.name); });

TEST(ButtonFaces, AssigningValueWaitsForTheNextFace) {
    host::PropertyBag bag = colouredBag("Go");
    bag.append("Picture", host::Variant(solidPicture(kPicture)));
    bag.append("SelectedPicture", host::Variant(solidPicture(kSelected)));
    bag.append("Switch", host::Variant(true));
    ButtonHarness h({&bag});
    const host::Pixels before = h.face();

    h.button->setValue(true);
    EXPECT_EQ(interiorDifferences(h.face(), before), 0);
    h.button->DrawUnSelected();
    EXPECT_TRUE(boxOf(h.face(), px(kSelected)).has_value());
    EXPECT_FALSE(boxOf(h.face(), px(kPicture)).has_value());
}

// Properties of the raised and sunken faces wait for the next time their face is drawn;
// the face's own look (caption, margin, colours, font, picture) is redrawn at once.
TEST(ButtonFaces, SettersRedrawAtOnceOrWaitForTheirFace) {
    struct Row { const char* name; host::Variant value; Draw face; bool atOnce; };
    const auto big = std::make_shared<host::Font>("Arial", 14.0f, int16_t(700));
    const Row rows[] = {
        {"LightBorderColor", host::Variant(host::RGB(255, 0, 0)), Draw::Raised, false},
        {"DarkBorderColor", host::Variant(host::RGB(255, 0, 0)), Draw::Sunken, false},
        {"ForeColorSelected", host::Variant(host::RGB(255, 0, 0)), Draw::Raised, false},
        {"ForeColorPressed", host::Variant(host::RGB(255, 0, 0)), Draw::Sunken, false},
        {"FontSelected", host::Variant(big), Draw::Raised, false},
        {"FontPressed", host::Variant(big), Draw::Sunken, false},
        {"SelectedPicture", host::Variant(solidPicture(kSelected)), Draw::Raised, false},
        {"PressedPicture", host::Variant(solidPicture(kPressed)), Draw::Sunken, false},
        {"Caption", host::Variant("Stop"), Draw::Normal, true},
        {"DELTA", host::Variant(int16_t(120)), Draw::Normal, true},
        {"BackColor", host::Variant(host::RGB(10, 10, 10)), Draw::Normal, true},
        {"ForeColor", host::Variant(host::RGB(0, 0, 0)), Draw::Normal, true},
        {"Font", host::Variant(big), Draw::Normal, true},
        {"Picture", host::Variant(solidPicture(kSelected)), Draw::Normal, true},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        host::PropertyBag bag = colouredBag("Go");
        bag.append("Picture", host::Variant(solidPicture(kPicture)));
        ButtonHarness h({&bag});
        draw(*h.button, row.face);
        const host::Pixels before = h.face();
        h.button->let(row.name, row.value);
        const host::Pixels assigned = h.face();
        if (row.atOnce) {
            EXPECT_GT(interiorDifferences(assigned, before), 0);
        } else {
            EXPECT_TRUE(assigned.data == before.data) << "redrawn on assignment";
            draw(*h.button, row.face);
            EXPECT_FALSE(h.face().data == before.data) << "no effect on the next face";
        }
    }
}

TEST(ButtonFaces, RowsAndColsChangeNothingVisible) {
    host::PropertyBag bag = colouredBag("Go");
    ButtonHarness h({&bag});
    const host::Pixels before = h.face();
    h.button->setRows(3);
    h.button->setCols(99);
    h.button->DrawUnSelected();
    EXPECT_TRUE(h.face().data == before.data);
}

// Captions with "&": the face prints character by character, each "&" printing nothing and
// underlining the next character; the caption is centred by its stored width.
struct AmpersandRow {
    const char* name;
    const char* caption;
    std::vector<std::pair<std::string, bool>> printed;   // pieces and whether underlined
    bool underlineLeftOn;
};

void PrintTo(const AmpersandRow& r, std::ostream* os) { *os << r.name; }

class ButtonAmpersand : public ::testing::TestWithParam<AmpersandRow> {};

TEST_P(ButtonAmpersand, UnderlinesTheNextCharacterAndCentresByTheStoredWidth) {
    const AmpersandRow& row = GetParam();
    host::PropertyBag bag = colouredBag(row.caption);
    ButtonHarness h({&bag});
    Reference ref(h);
    h.button->DrawUnSelected();

    const float W = h.picButton().surface().ScaleWidth(), H = h.picButton().surface().ScaleHeight();
    ref.s().setCurrentX((W - ref.s().TextWidth(row.caption)) / 2);
    ref.s().setCurrentY((H - ref.s().TextHeight(row.caption)) / 2);
    ref.s().setForeColor(kFore);
    for (const auto& [piece, underlined] : row.printed) {
        ref.s().setFontUnderline(underlined);
        ref.s().Print(piece);
    }
    EXPECT_EQ(interiorDifferences(h.face(), ref.pixels()), 0);
    EXPECT_EQ(h.picBuffer().surface().FontUnderline(), row.underlineLeftOn);

    // The underlining is the buffer's own: the fonts the button was given (here the ambient
    // font, all three) stay as they were after every face.
    h.button->DrawSelected();
    h.button->DrawPressed();
    for (const host::FontRef& font : {h.button->Font(), h.button->FontSelected(), h.button->FontPressed()}) {
        ASSERT_TRUE(font);
        EXPECT_FALSE(font->Underline());
    }
    EXPECT_FALSE(h.form->Font()->Underline());
}

INSTANTIATE_TEST_SUITE_P(
    Captions, ButtonAmpersand,
    ::testing::Values(
        AmpersandRow{"FirstLetter", "&Open", {{"O", true}, {"pen", false}}, false},
        AmpersandRow{"Inside", "Op&en", {{"Op", false}, {"e", true}, {"n", false}}, false},
        AmpersandRow{"Doubled", "&&Open", {{"O", true}, {"pen", false}}, false},
        AmpersandRow{"Trailing", "Open&", {{"Open", false}}, true},
        AmpersandRow{"WideCharacter", "&\xC3\x89t\xC3\xA9", {{"\xC3\x89", true}, {"t\xC3\xA9", false}}, false}),
    [](const ::testing::TestParamInfo<AmpersandRow>& info) { return std::string(info.param.name); });

// The underlining must show at all, or the table above could not tell "&Open" from "Open".
TEST(ButtonFaces, UnderlinedLetterDiffersFromPlainLetter) {
    host::PropertyBag marked = colouredBag("&Open");
    host::PropertyBag plain = colouredBag("Open");
    ButtonHarness a({&marked});
    const host::Pixels withMark = a.face();
    ButtonHarness b({&plain});
    EXPECT_GT(interiorDifferences(withMark, b.face()), 0);
}

TEST(ButtonFaces, RefreshPrintsTheAmpersandAndTheUnderlineATrailingOneLeftOn) {
    host::PropertyBag bag = colouredBag("Open&");
    ButtonHarness h({&bag});
    Reference ref(h);
    const float W = h.picButton().surface().ScaleWidth(), H = h.picButton().surface().ScaleHeight();
    const float x = (W - ref.s().TextWidth("Open&")) / 2, y = (H - ref.s().TextHeight("Open&")) / 2;

    h.button->DrawUnSelected();   // the trailing "&" leaves the buffer's underline on
    h.button->Refresh();
    ref.s().setFontUnderline(true);
    ref.printAt(x, y, "Open&", kFore);
    EXPECT_EQ(interiorDifferences(h.face(), ref.pixels()), 0);

    h.button->setCaption("&Open");   // Refresh again, still underlined, "&" shown
    Reference ref2(h);
    ref2.s().setFontUnderline(true);
    ref2.printAt((W - ref2.s().TextWidth("&Open")) / 2, y, "&Open", kFore);
    EXPECT_EQ(interiorDifferences(h.face(), ref2.pixels()), 0);
}

// A face drawn again after something it is drawn from changed without a setter of the button
// (the caption's font object itself, a system colour) or by one that waits for the face,
// shows the change: never the face as it was drawn before.
TEST(ButtonFaces, AFaceDrawnAgainShowsWhatChangedSince) {
    static constexpr int32_t kButtonFaceIndex = 15, kButtonTextIndex = 18;
    struct Row {
        const char* name;
        const char* storedName;   // a value stored instead of colouredBag's, or none
        host::OLE_COLOR storedValue;
        std::function<void(ButtonHarness&)> change;
    };
    const Row rows[] = {
        {"Caption", nullptr, 0, [](ButtonHarness& h) { h.button->setCaption("Stop"); }},
        {"FontSelectedMadeBold", nullptr, 0, [](ButtonHarness& h) { h.button->FontSelected()->setBold(true); }},
        {"FontSelectedResized", nullptr, 0, [](ButtonHarness& h) { h.button->FontSelected()->setSize(14); }},
        {"ForeColorSelected", nullptr, 0, [](ButtonHarness& h) { h.button->setForeColorSelected(kForePressed); }},
        {"SystemColourOfTheCaption", "ForeColorSelected", 0x80000000u | kButtonTextIndex,
         [](ButtonHarness& h) { h.fake->sysColors[kButtonTextIndex] = host::RGB(0, 0, 255); }},
        {"SystemColourOfTheFace", "BackColor", 0x80000000u | kButtonFaceIndex,
         [](ButtonHarness& h) { h.fake->sysColors[kButtonFaceIndex] = host::RGB(0, 128, 128); }},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        const host::PropertyBag coloured = colouredBag("Go");
        host::PropertyBag bag;
        for (const auto& [name, value] : coloured.entries())
            if (!row.storedName || name != row.storedName) bag.append(name, value);
        if (row.storedName) bag.append(row.storedName, host::Variant(row.storedValue));
        ButtonHarness h({&bag});
        h.button->DrawSelected();
        h.button->DrawUnSelected();
        h.button->DrawSelected();
        const host::Pixels before = h.face();

        row.change(h);
        h.button->DrawUnSelected();
        h.button->DrawSelected();
        const host::Pixels after = h.face();
        EXPECT_GT(interiorDifferences(after, before), 0) << "the face drawn before came back";

        Reference ref(h, h.button->BackColor(), h.button->FontSelected());
        const std::string caption = h.button->Caption();
        const float W = h.picButton().surface().ScaleWidth(), H = h.picButton().surface().ScaleHeight();
        ref.printAt((W - ref.s().TextWidth(caption)) / 2, (H - ref.s().TextHeight(caption)) / 2, caption,
                    h.button->ForeColorSelected());
        EXPECT_EQ(interiorDifferences(after, ref.pixels()), 0);
    }
}

// Refresh prints in the colour the last face left in the buffer, whether that face was drawn
// or shown again as drawn before.
TEST(ButtonFaces, RefreshAfterAFaceShownAgainPrintsInThatFacesColour) {
    host::PropertyBag bag = colouredBag("Go");
    ButtonHarness h({&bag});
    h.button->DrawSelected();
    h.button->Refresh();
    const host::Pixels first = h.face();
    ASSERT_TRUE(boxOf(first, px(kForeSelected)).has_value());

    h.button->DrawUnSelected();
    h.button->DrawSelected();
    h.button->Refresh();
    EXPECT_TRUE(h.face().data == first.data);
}

// After a resize the normal face is laid out for the new size at once.
TEST(ButtonFaces, ResizeDrawsTheFaceForTheNewSize) {
    host::PropertyBag bag = colouredBag("Go");
    bag.append("Picture", host::Variant(solidPicture(kPicture)));
    bag.append("Alignment", host::Variant(int16_t(1)));
    ButtonHarness h({&bag});
    h.site->Move(300, 300, 3000, 600);
    const host::Pixels f = h.face();
    ASSERT_EQ(f.width, 200);
    ASSERT_EQ(f.height, 40);
    // Right of the caption, D from the right edge, centred vertically: (3000 - 45 - 240) / 15.
    EXPECT_EQ(boxOf(f, px(kPicture)), (Box{181, 12, 196, 27}));
}

TEST(ButtonFaces, FacesWithoutRoomDrawClippedOrNothingAndRaiseNoError) {
    host::PropertyBag bag = colouredBag("Go");
    bag.append("Picture", host::Variant(solidPicture(kPicture)));
    ButtonHarness h({&bag, 150, 420});
    EXPECT_NO_THROW(h.button->DrawPressed());
    const auto box = boxOf(h.face(), px(kPicture));
    ASSERT_TRUE(box.has_value());
    EXPECT_EQ(box->right, h.widthPx() - 1);   // clipped at the last column, over the edge

    h.site->Move(300, 300, 0, 0);
    EXPECT_NO_THROW(h.button->DrawUnSelected());
    EXPECT_NO_THROW(h.button->DrawSelected());
    EXPECT_TRUE(h.fake->errorsShown.empty());
    h.site->Move(300, 300, 1725, 420);
    EXPECT_EQ(lookOf(h.face(), px(kBack)), Look::Normal);
    EXPECT_TRUE(boxOf(h.face(), px(kPicture)).has_value());
}

// A new instance keeps no persistent image on its face, so an exposed face is drawn again,
// as the normal face; with the stored AutoRedraw on (the demo's buttons) the face keeps
// whatever it showed.
TEST(ButtonFaces, ExposedFaceIsKeptOrDrawnAgain) {
    for (const bool autoRedraw : {false, true}) {
        SCOPED_TRACE(autoRedraw ? "AutoRedraw" : "no AutoRedraw");
        host::PropertyBag bag = colouredBag("Go");
        bag.append("AutoRedraw", host::Variant(autoRedraw));
        bag.append("Picture", host::Variant(solidPicture(kPicture)));
        ButtonHarness h({&bag});
        h.button->DrawSelected();
        ASSERT_EQ(lookOf(h.face(), px(kBack)), Look::Raised);   // on screen, then covered
        h.picButton().setVisible(false);
        host::testing::processEvents();
        h.picButton().setVisible(true);
        host::testing::processEvents();
        const host::Pixels f = h.face();
        EXPECT_TRUE(boxOf(f, px(kPicture)).has_value());
        EXPECT_EQ(lookOf(f, px(kBack)), autoRedraw ? Look::Raised : Look::Normal);
    }
}

// A face nobody can see yet is not drawn: a button on a form that is not shown yet, or
// hidden, draws its face when it comes on the screen, and then the face asked for last. The
// faces passed over meanwhile still leave their caption colour to Refresh, which prints in
// whatever colour the face before it left.
TEST(ButtonFaces, FacesWaitForTheScreenAndShowTheLastOneAskedFor) {
    for (const bool autoRedraw : {false, true}) {
        SCOPED_TRACE(autoRedraw ? "AutoRedraw" : "no AutoRedraw");
        WatchingOsScope fake;
        auto form = std::make_shared<host::Form>("frmLater");
        form->setClientSize(4000, 3000);
        registerZkButton();
        host::PropertyBag bag = colouredBag("Go");
        bag.append("AutoRedraw", host::Variant(autoRedraw));
        bag.append("Picture", host::Variant(solidPicture(kPicture)));
        auto& site = host::createUserControl(*form, "ZkButton", "cmdLater", -1, form.get(), 300, 300, 1725, 420, &bag);
        auto& button = *site.as<ZkButton>();
        const auto& shown = button.ctl<host::PictureBox>("picButton").surface();
        form->load();
        button.DrawSelected();
        button.Refresh();
        EXPECT_FALSE(boxOf(shown.displayed(), px(kPicture)).has_value()) << "drawn before the form was shown";

        form->Show();
        host::testing::processEvents();
        const host::Pixels first = host::testing::grab(site);
        EXPECT_TRUE(boxOf(first, px(kPicture)).has_value()) << "no face once shown";
        EXPECT_EQ(lookOf(first, px(kBack)), Look::Normal);
        EXPECT_TRUE(boxOf(first, px(kForeSelected)).has_value()) << "Refresh did not print in the raised face's colour";

        site.setVisible(false);
        host::testing::processEvents();
        button.setCaption("Stop");
        site.setVisible(true);
        host::testing::processEvents();
        const host::Pixels again = host::testing::grab(site);
        EXPECT_GT(interiorDifferences(again, first), 0) << "the new caption did not show";
        button.Refresh();
        EXPECT_EQ(interiorDifferences(host::testing::grab(site), again), 0);
        form->Unload();
    }
}

// The caption is printed with a 16-bit character counter.
TEST(ButtonFaces, CaptionBeyondTheCounterRaisesOverflowAndLeavesTheFace) {
    ButtonHarness h;
    const host::Pixels before = h.face();
    h.button->setCaption(std::string(32768, 'x'));   // Refresh prints in one piece
    const host::Pixels refreshed = h.face();
    try {
        h.button->DrawUnSelected();
        FAIL() << "no error";
    } catch (const host::HostError& e) {
        EXPECT_EQ(e.number(), host::err::Overflow);
    }
    EXPECT_EQ(interiorDifferences(h.face(), refreshed), 0);
    EXPECT_GT(interiorDifferences(before, refreshed), 0);
}

}  // namespace
