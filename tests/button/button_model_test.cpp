// The button's stored values, its defaults, its published interface and the run-time refusal
// of the designer-only properties.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "button_harness.h"
#include "host/accessibility.h"
#include "host/errors.h"
#include "host/font.h"

using namespace zktest;

namespace {

// Comparing the result with a vector checks order and count as well as names, so the tests built
// on this helper fail when a key moves, not just when one is added or lost.
std::vector<std::string> keysOf(const host::PropertyBag& bag) { return bag.keys(); }

// No bag is passed, so the button holds its design values. Those equal to the stored default are
// left out of the save; ForeColor (0x80000008 against a default of 0x80000012) and ToolTipText (a
// text against "") differ from it and are written.
TEST(ButtonPersistence, NewInstanceSavesExactlyForeColorToolTipTextAndItsOwnFont) {
    ButtonHarness h;
    host::PropertyBag bag;
    h.button->WriteProperties(bag);

    EXPECT_EQ(keysOf(bag), (std::vector<std::string>{"Font", "ForeColor", "ToolTipText"}));
    EXPECT_EQ(bag.ReadProperty("ForeColor").toColor(), 0x80000008u);
    EXPECT_EQ(bag.ReadProperty("ToolTipText").toString(), "this is the test");
    // The face's own font object is stored although it equals the ambient font in value: the
    // bag compares objects by identity. FontSelected and FontPressed hold the ambient font
    // object itself and are not stored.
    const auto font = bag.ReadProperty("Font").as<host::Font>();
    ASSERT_TRUE(font);
    EXPECT_EQ(font, h.button->Font());
    EXPECT_NE(font, h.button->AmbientFont());
    EXPECT_EQ(h.button->FontSelected(), h.button->AmbientFont());
    EXPECT_EQ(h.button->FontPressed(), h.button->AmbientFont());
}

// Apart from ForeColor and ToolTipText, the values here are the same as the defaults in
// EmptyBagGivesTheDefaults. A design value changed on one side only would also change the key list
// expected by the test above.
TEST(ButtonPersistence, NewInstanceStartsFromItsDesign) {
    ButtonHarness h;
    ZkButton& b = *h.button;
    EXPECT_EQ(b.Caption(), "ZkButton");
    EXPECT_EQ(b.DELTA(), 45);
    EXPECT_EQ(b.LightBorderColor(), 0xFFFFFFu);
    EXPECT_EQ(b.DarkBorderColor(), 0x808080u);
    EXPECT_EQ(b.Shift(), 15);
    EXPECT_EQ(b.Rows(), 16);
    EXPECT_EQ(b.Cols(), 24);
    EXPECT_EQ(b.ToolTipText(), "this is the test");
    EXPECT_EQ(h.picButton().ToolTipText(), "this is the test");   // the platform's tool tip
    EXPECT_EQ(b.ForeColor(), 0x80000008u);
    EXPECT_EQ(b.BackColor(), 0x8000000Fu);
}

TEST(ButtonPersistence, EmptyBagGivesTheDefaults) {
    host::PropertyBag empty;
    // An empty bag is not the same as no bag: the button reads its properties and falls back to
    // the default of each one, so the design's tool tip and text colour give way to "" and
    // 0x80000012.
    ButtonHarness h({&empty});
    ZkButton& b = *h.button;
    EXPECT_EQ(b.BackColor(), 0x8000000Fu);
    EXPECT_EQ(b.ForeColor(), 0x80000012u);
    EXPECT_EQ(b.MousePointer(), 0);
    EXPECT_FALSE(b.MouseIcon());
    EXPECT_EQ(b.Caption(), "ZkButton");
    EXPECT_EQ(b.DELTA(), 45);
    EXPECT_EQ(b.Alignment(), 0);
    EXPECT_FALSE(b.Picture());
    EXPECT_FALSE(b.SelectedPicture());
    EXPECT_FALSE(b.PressedPicture());
    EXPECT_EQ(b.Shift(), 15);
    EXPECT_EQ(b.ToolTipText(), "");
    EXPECT_EQ(b.Rows(), 16);
    EXPECT_EQ(b.Cols(), 24);
    EXPECT_FALSE(b.Switch());
    EXPECT_FALSE(b.Value());
    EXPECT_FALSE(h.picButton().surface().AutoRedraw());
    // Compared by value, because the face has a font object of its own, while the next two lines
    // compare pointers: FontSelected and FontPressed share the ambient object.
    EXPECT_TRUE(b.Font()->sameValue(*b.AmbientFont()));
    EXPECT_EQ(b.FontSelected(), b.AmbientFont());
    EXPECT_EQ(b.FontPressed(), b.AmbientFont());
}

// Every value, each away from its default, survives a save and a restore; a second save
// gives the same bag back (fonts by value, since the face keeps its own font object).
TEST(ButtonPersistence, RoundTripKeepsEveryValue) {
    host::PropertyBag start;
    // AutoRedraw is not among the values written by name below, so it has to enter through the
    // starting bag and is read back from the picture button's surface.
    start.append("AutoRedraw", host::Variant(true));
    // Design mode is needed because the list below contains Alignment, Switch and Shift, which
    // refuse writes at run time.
    ButtonHarness a({&start, 1725, 420, /*designMode=*/true});
    // Separate picture objects in different colours, so a picture restored under another
    // property's name would not pass for the right one.
    const host::PictureRef icon = solidPicture(host::RGB(1, 1, 1), 32, 32);
    const host::PictureRef picture = solidPicture(host::RGB(2, 2, 2));
    const host::PictureRef selected = solidPicture(host::RGB(3, 3, 3));
    const host::PictureRef pressed = solidPicture(host::RGB(4, 4, 4));
    const auto font = std::make_shared<host::Font>("Arial", 12.0f, int16_t(700));
    const auto fontSelected = std::make_shared<host::Font>("Arial", 9.0f, int16_t(400), true);
    const auto fontPressed = std::make_shared<host::Font>("Courier New", 10.0f);
    // The entries stand in the order in which WriteProperties stores them, since the expected key
    // list is built from this one. A new stored property belongs at its place in that order, with
    // a value away from its default, such as 60 for DELTA, whose default is 45.
    const std::vector<std::pair<const char*, host::Variant>> values = {
        {"BackColor", host::Variant(host::RGB(10, 20, 30))},
        {"Font", host::Variant(font)},
        {"ForeColor", host::Variant(host::RGB(40, 50, 60))},
        {"MouseIcon", host::Variant(icon)},
        {"MousePointer", host::Variant(int16_t(99))},
        {"Picture", host::Variant(picture)},
        {"Caption", host::Variant("&Save")},
        {"DELTA", host::Variant(int16_t(60))},
        {"LightBorderColor", host::Variant(host::RGB(250, 250, 240))},
        {"DarkBorderColor", host::Variant(host::RGB(90, 90, 90))},
        {"Alignment", host::Variant(int16_t(5))},
        {"SelectedPicture", host::Variant(selected)},
        {"PressedPicture", host::Variant(pressed)},
        {"FontSelected", host::Variant(fontSelected)},
        {"FontPressed", host::Variant(fontPressed)},
        {"ForeColorSelected", host::Variant(host::RGB(70, 0, 0))},
        {"ForeColorPressed", host::Variant(host::RGB(0, 70, 0))},
        {"Switch", host::Variant(true)},
        {"Value", host::Variant(true)},
        {"Shift", host::Variant(int16_t(30))},
        {"ToolTipText", host::Variant("Save the file")},
        {"Rows", host::Variant(int16_t(3))},
        {"Cols", host::Variant(int16_t(7))},
    };
    for (const auto& [name, value] : values) a.button->let(name, value);
    host::PropertyBag saved;
    a.button->WriteProperties(saved);

    std::vector<std::string> expectedKeys = {"AutoRedraw"};
    // The property is called DELTA but its bag key is "Delta". The std::string makes the
    // comparison go by content; two plain character pointers would be compared by address.
    for (const auto& [name, value] : values) expectedKeys.push_back(name == std::string("DELTA") ? "Delta" : name);
    EXPECT_EQ(keysOf(saved), expectedKeys);

    // This button is in run-time mode, so the check also shows that reading Alignment, Switch and
    // Shift from a bag is not refused as a later write would be.
    ButtonHarness b({&saved});
    for (const auto& [name, value] : values) {
        SCOPED_TRACE(name);
        const host::Variant back = b.button->get(name);
        // The cast gives null for a picture, so pictures take the identical() branch together with
        // the plain values, and just the fonts are compared by value.
        if (auto f = value.isObject() ? value.as<host::Font>() : nullptr)
            EXPECT_TRUE(back.as<host::Font>()->sameValue(*f));
        else
            EXPECT_TRUE(back.identical(value)) << back.toString() << " != " << value.toString();
    }
    EXPECT_TRUE(b.picButton().surface().AutoRedraw());
    host::PropertyBag again;
    b.button->WriteProperties(again);
    // An assertion, not an expectation: the loop below uses positions from the first save to index
    // the second bag and the key list, which is sound only when both have the same length.
    ASSERT_EQ(keysOf(again), expectedKeys);
    for (size_t i = 0; i < saved.entries().size(); ++i) {
        const host::Variant& x = saved.entries()[i].second;
        const host::Variant& y = again.entries()[i].second;
        if (auto f = x.isObject() ? x.as<host::Font>() : nullptr)
            EXPECT_TRUE(y.as<host::Font>()->sameValue(*f)) << expectedKeys[i];
        else
            EXPECT_TRUE(x.identical(y)) << expectedKeys[i];
    }
}

// Alignment, Switch and Shift belong to the designer: at run time a write raises 393 and
// nothing is stored, drawn or notified; in the designer the same write goes through.
TEST(ButtonRefusal, DesignerOnlyPropertiesRefuseRunTimeWrites) {
    struct Row { const char* name; host::Variant value; };
    // The three values differ from the defaults 0, false and 15, so a write that slipped through
    // would show in the comparison with the earlier value.
    for (const Row& row : {Row{"Alignment", host::Variant(int16_t(2))}, Row{"Switch", host::Variant(true)},
                           Row{"Shift", host::Variant(int16_t(30))}}) {
        SCOPED_TRACE(row.name);
        host::PropertyBag bag;
        // The picture gives an alignment change something to move, so that the pixel comparison
        // can notice a redraw.
        bag.append("Picture", host::Variant(solidPicture(host::RGB(255, 0, 255))));
        ButtonHarness h({&bag});
        const host::Variant before = h.button->get(row.name);
        const host::Pixels face = h.face();
        // Drops whatever was notified while the button was being built; what is recorded after
        // this comes from the write under test.
        h.propertyChanges.clear();
        try {
            h.site->let(row.name, row.value);
            ADD_FAILURE() << "no error";
        } catch (const host::HostError& e) {
            EXPECT_EQ(e.number(), host::err::NotAtRunTime);
        }
        EXPECT_TRUE(h.button->get(row.name).identical(before));
        EXPECT_EQ(interiorDifferences(h.face(), face), 0);
        EXPECT_TRUE(h.propertyChanges.empty());

        ButtonHarness d({&bag, 1725, 420, /*designMode=*/true});
        d.propertyChanges.clear();
        EXPECT_NO_THROW(d.site->let(row.name, row.value));
        EXPECT_TRUE(d.button->get(row.name).identical(row.value));
        // Comparing with a one-element list requires exactly one notification, carrying the
        // property's own name.
        EXPECT_EQ(d.propertyChanges, std::vector<std::string>{row.name});
    }
}

TEST(ButtonRefusal, AlignmentInTheDesignerRedrawsWithThePictureAbove) {
    host::PropertyBag bag;
    bag.append("Picture", host::Variant(solidPicture(host::RGB(255, 0, 255))));
    ButtonHarness d({&bag, 1725, 720, /*designMode=*/true});
    // At 15 twips per pixel, 742.5 twips are 49.5 pixels, drawn from column 50, and 45 twips are
    // row 3. The picture is 240 twips or 16 pixels wide, and the box includes its last pixel: 50 +
    // 15 = 65 and 3 + 15 = 18.
    d.button->setAlignment(2);
    // Centred across ((1725 - 240) / 2 = 742.5 twips), D = 45 twips from the top.
    EXPECT_EQ(boxOf(d.face(), px(host::RGB(255, 0, 255))), (Box{50, 3, 65, 18}));
}

TEST(ButtonInterface, MembersAndEventsInTheirDeclaredOrder) {
    ButtonHarness h;
    std::vector<std::string> names;
    for (const host::Member& m : h.button->classInfo().members()) names.push_back(m.name);
    // The order is part of what is checked, so a member inserted in the middle fails here. The
    // list is not the same as the saved keys: AutoClick is a member that is not stored, and
    // AutoRedraw is stored without being a member.
    EXPECT_EQ(names, (std::vector<std::string>{
                         "DrawPressed", "DrawUnSelected", "DrawSelected", "Refresh", "BackColor", "Font",
                         "ForeColor", "MouseIcon", "MousePointer", "Picture", "Caption", "DELTA",
                         "LightBorderColor", "DarkBorderColor", "Alignment", "SelectedPicture", "PressedPicture",
                         "FontSelected", "FontPressed", "ForeColorSelected", "ForeColorPressed", "Switch", "Value",
                         "Shift", "ToolTipText", "AutoClick", "Rows", "Cols"}));
    EXPECT_EQ(h.button->declaredEvents(),
              (std::vector<std::string>{"MouseEnter", "MouseExit", "Click", "KeyDown", "KeyPress", "KeyUp"}));
}

// Assistive technology hears a push button named by its caption as a person reads it, or by
// its tool tip when it shows only a picture.
TEST(ButtonInterface, ReportsAPushButtonNamedByCaptionOrToolTip) {
    struct Row { const char* caption; const char* toolTip; const char* heard; };
    // The first row shows that a caption wins over a tool tip and that angle brackets stay in the
    // name; the second falls back to the tool tip because the caption is empty; the third drops an
    // ampersand with no letter after it.
    for (const Row& row : {Row{"&Please Press <P>", "Press key <P>!", "Please Press <P>"},
                           Row{"", "Open File", "Open File"}, Row{"Go&", "", "Go"}}) {
        SCOPED_TRACE(row.caption);
        host::PropertyBag bag;
        bag.append("Caption", host::Variant(row.caption));
        bag.append("ToolTipText", host::Variant(row.toolTip));
        ButtonHarness h({&bag});
        EXPECT_TRUE(host::reportsButtonRole(h.picButton()));
        EXPECT_EQ(host::accessibleNameOf(h.picButton()), row.heard);
    }
    // Here the texts change after the button exists, so the name has to follow the setters and not
    // just the bag: first the tool tip, then the new caption in its place.
    ButtonHarness h;
    h.button->setCaption("");
    h.button->setToolTipText("Exit");
    EXPECT_EQ(host::accessibleNameOf(h.picButton()), "Exit");
    h.button->setCaption("E&xit now");
    EXPECT_EQ(host::accessibleNameOf(h.picButton()), "Exit now");
}

TEST(ButtonLifecycle, TerminateReleasesTheCaptionFonts) {
    ButtonHarness h;
    // Holds a share of the button across the unload; without it the object could be gone before
    // its fonts are examined.
    const auto keep = std::static_pointer_cast<ZkButton>(h.button->shared_from_this());
    // Makes sure that there is a font to release, as the null checks after the unload would
    // otherwise prove nothing.
    ASSERT_TRUE(keep->FontSelected());
    h.form->Unload();
    EXPECT_FALSE(keep->FontSelected());
    EXPECT_FALSE(keep->FontPressed());
}

}  // namespace
