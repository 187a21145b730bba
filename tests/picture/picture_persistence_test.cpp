// Stored values: what a restored picture box shows, what it saves, and in which order.

#include <algorithm>
#include <cmath>

#include "picture_fixture.h"
#include "host/errors.h"
#include "host/font.h"

namespace {

std::vector<std::string> keysOf(const host::PropertyBag& bag) { return bag.keys(); }

// The values the demo form stores with its picture box.
host::PropertyBag demoBag() {
    host::PropertyBag bag;
    bag.append("Font", host::Variant(host::Font::make("MS Sans Serif", 8.25f)));
    bag.append("FontName", "MS Sans Serif");
    bag.append("FontSize", 8.25f);
    bag.append("Picture", host::Variant(makePicture(124, 190)));
    bag.append("ScaleMode", int16_t(0));
    bag.append("ScaleWidth", 8979.310546875f);
    bag.append("ScaleHeight", 2850.0f);
    return bag;
}

TEST_F(PictureTest, ABagWithoutScaleKeysLeavesAUserScaleOf4200Across) {
    host::PropertyBag empty;
    place(300, 300, &empty);

    // 4200 units across the surface's design width of 870 twips (58 pixels); the height
    // stays in twips.
    const host::Surface& s = image().surface();
    EXPECT_EQ(pic().ScaleMode(), 0);
    EXPECT_FLOAT_EQ(pic().ScaleWidth(), 4200.0f);
    EXPECT_FLOAT_EQ(pic().ScaleHeight(), 780.0f);
    EXPECT_EQ(image().pixelWidth(), 58);

    pic().PSet_(2100, 390, host::RGB(255, 0, 0));
    EXPECT_EQ(host::testing::grab(image()).at(29, 26), shownAs(host::RGB(255, 0, 0)));
    EXPECT_FLOAT_EQ(s.toPixelX(4200), 58.0f);
}

TEST_F(PictureTest, TakingAPictureKeepsTheUserScaleProportion) {
    // How the demo's stored scale came about: the default user scale, then a picture of
    // 124 x 190 pixels (1860 x 2850 twips) on a surface designed 870 twips wide.
    host::PropertyBag empty;
    place(300, 300, &empty);
    pic().setPicture(makePicture(124, 190));
    EXPECT_EQ(pic().ScaleMode(), 0);
    EXPECT_FLOAT_EQ(pic().ScaleWidth(), 8979.310546875f);
    EXPECT_FLOAT_EQ(pic().ScaleHeight(), 2850.0f);
}

TEST_F(PictureTest, TheDemoValuesKeepTheDesignProportion) {
    host::PropertyBag bag = demoBag();
    place(300, 300, &bag);

    // The surface has the picture's size, and 4200 units still span 870 twips of it.
    EXPECT_EQ(pixelRect(image()), (PixelRect{0, 0, 124, 190}));
    EXPECT_EQ(pic().ScaleMode(), 0);
    EXPECT_FLOAT_EQ(pic().ScaleWidth(), 8979.310546875f);
    EXPECT_FLOAT_EQ(pic().ScaleHeight(), 2850.0f);
    pic().PSet_(4200, 1425, host::RGB(0, 255, 0));
    EXPECT_EQ(host::testing::grab(image()).at(58, 95), shownAs(host::RGB(0, 255, 0)));
    EXPECT_EQ(pic().FontName(), "MS Sans Serif");
    EXPECT_FLOAT_EQ(pic().FontSize(), 8.25f);
}

TEST_F(PictureTest, SavingTheDemoValuesGivesThemBack) {
    host::PropertyBag bag = demoBag();
    place(300, 300, &bag);

    host::PropertyBag saved;
    pic().WriteProperties(saved);
    EXPECT_EQ(keysOf(saved), (std::vector<std::string>{"Font", "FontName", "FontSize", "Picture",
                                                        "ScaleHeight", "ScaleMode", "ScaleWidth"}));
    EXPECT_EQ(saved.ReadProperty("FontName").toString(), "MS Sans Serif");
    EXPECT_FLOAT_EQ(saved.ReadProperty("FontSize").toSingle(), 8.25f);
    EXPECT_FLOAT_EQ(saved.ReadProperty("ScaleWidth").toSingle(), 8979.310546875f);
    EXPECT_FLOAT_EQ(saved.ReadProperty("ScaleHeight").toSingle(), 2850.0f);
    EXPECT_EQ(saved.ReadProperty("ScaleMode").type(), host::VType::Integer);
    EXPECT_EQ(saved.ReadProperty("ScaleWidth").type(), host::VType::Single);
    EXPECT_EQ(saved.ReadProperty("Picture").toObject(), bag.ReadProperty("Picture").toObject());
}

// Restored without a font of its own, the picture box takes the ambient font object itself:
// Font is not stored, but its name and size are (they differ from "" and 0), and so are the
// mode and height of the user scale left by the read.
TEST_F(PictureTest, TheAmbientFontIsHeldAsItIsAndSavedByNameAndSize) {
    host::PropertyBag empty;
    place(300, 300, &empty);
    const host::FontRef ambient = pic().AmbientFont();
    ASSERT_TRUE(ambient);
    EXPECT_EQ(pic().Font(), ambient);

    host::PropertyBag saved;
    pic().WriteProperties(saved);
    EXPECT_EQ(keysOf(saved), (std::vector<std::string>{"FontName", "FontSize", "ScaleHeight", "ScaleMode"}));
    EXPECT_EQ(saved.ReadProperty("FontName").toString(), ambient->Name());
    EXPECT_FLOAT_EQ(saved.ReadProperty("FontSize").toSingle(), ambient->Size());
}

// The ambient font is the control's own: restoring (FontBold and FontItalic false, the
// stored name and size) and a FontBold at run time change the picture box's font, never the
// form's, which every other control takes its ambient font from.
TEST_F(PictureTest, ChangingTheAmbientFontLeavesTheFormsFontAsItWas) {
    form->setFont(host::Font::make("Arial", 12));
    form->Font()->setItalic(true);
    host::PropertyBag empty;
    place(300, 300, &empty);
    EXPECT_FALSE(pic().FontItalic()) << "FontItalic is restored as false";
    pic().setFontBold(true);
    EXPECT_TRUE(pic().Font()->Bold());
    EXPECT_FALSE(form->Font()->Bold());
    EXPECT_TRUE(form->Font()->Italic());
    EXPECT_EQ(form->Font()->Name(), "Arial");
}

TEST_F(PictureTest, EveryValueIsSavedInItsOrderAndTypeAndReadBack) {
    place(300, 300);
    ZkPicture& p = pic();
    p.setAutoRedraw(false);
    p.setBackColor(host::RGB(1, 2, 3));
    p.setCurrentX(5);
    p.setCurrentY(6);
    p.setDrawMode(7);
    p.setDrawStyle(2);
    p.setDrawWidth(3);
    p.setFillColor(host::RGB(4, 5, 6));
    p.setFillStyle(0);
    p.setFont(host::Font::make("Courier", 12));
    p.setFontBold(true);
    p.setFontItalic(true);
    p.setFontStrikethru(true);
    p.setFontTransparent(false);
    p.setFontUnderline(true);
    p.setForeColor(host::RGB(7, 8, 9));
    p.setMouseIcon(makePicture(8, 8));
    p.setMousePointer(2);
    p.setPicture(makePicture(40, 30));
    p.setScaleMode(3);
    p.setScaleLeft(-5);
    p.setScaleTop(-6);
    p.setToolTipText("Tip");
    p.setAppearance(0);
    p.setBorderStyle(0);

    host::PropertyBag saved;
    p.WriteProperties(saved);
    const std::vector<std::string> order = {
        "AutoRedraw", "BackColor", "CurrentX", "CurrentY", "DrawMode", "DrawStyle", "DrawWidth",
        "FillColor", "FillStyle", "Font", "FontBold", "FontItalic", "FontName", "FontSize",
        "FontStrikethru", "FontTransparent", "FontUnderline", "ForeColor", "MouseIcon",
        "MousePointer", "Picture", "ScaleHeight", "ScaleLeft", "ScaleMode", "ScaleTop",
        "ScaleWidth", "ToolTipText", "Appearance", "BorderStyle"};
    EXPECT_EQ(keysOf(saved), order);

    using host::VType;
    const std::pair<const char*, VType> types[] = {
        {"AutoRedraw", VType::Boolean}, {"BackColor", VType::Long},   {"CurrentX", VType::Single},
        {"DrawMode", VType::Integer},   {"FontSize", VType::Single},  {"FontName", VType::String},
        {"ScaleLeft", VType::Single},   {"ScaleMode", VType::Integer}, {"ForeColor", VType::Long},
        {"BorderStyle", VType::Integer}};
    for (const auto& [key, type] : types) EXPECT_EQ(saved.ReadProperty(key).type(), type) << key;

    // A second picture box restored from the bag saves the same values again.
    auto& other = host::createUserControl(*form, "ZkPicture", "pic2", -1, form.get(), 0, 0,
                                          twipsX(300), twipsY(300), &saved);
    host::PropertyBag again;
    other.as<ZkPicture>()->WriteProperties(again);
    ASSERT_EQ(keysOf(again), order);
    for (const auto& key : order) {
        const host::Variant a = again.ReadProperty(key), b = saved.ReadProperty(key);
        // The surface keeps its own copy of a font, so fonts compare by value.
        if (key == "Font")
            EXPECT_TRUE(a.as<host::Font>()->sameValue(*b.as<host::Font>()));
        else
            EXPECT_TRUE(a.identical(b)) << key;
    }
}

TEST_F(PictureTest, OnlyTheControlsOwnWritesNotifyWhileReading) {
    place(300, 300);
    std::vector<std::string> changed;
    pic().onPropertyChanged = [&](std::string_view name) { changed.emplace_back(name); };

    host::PropertyBag bag = demoBag();
    bag.append("DrawMode", int16_t(7));
    bag.append("MouseIcon", host::Variant(makePicture(8, 8)));
    pic().ReadProperties(bag);
    EXPECT_EQ(changed, (std::vector<std::string>{"BackColor", "BorderStyle", "Font", "MouseIcon",
                                                  "Picture"}));
}

TEST_F(PictureTest, ReadingStopsAtTheFirstRefusedValue) {
    place(300, 300);
    pic().setFillStyle(5);
    host::PropertyBag bag;
    bag.append("DrawMode", int16_t(99));
    bag.append("FillStyle", int16_t(0));
    try {
        pic().ReadProperties(bag);
        FAIL() << "a DrawMode of 99 was accepted";
    } catch (const host::HostError& e) {
        EXPECT_EQ(e.number(), host::err::InvalidPropertyValue);
    }
    EXPECT_EQ(pic().FillStyle(), 5);
}

}  // namespace
