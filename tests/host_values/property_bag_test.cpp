// The property bag: what WriteProperty leaves out, how keys match, and what reading gives back.
#include <gtest/gtest.h>

#include "host/font.h"
#include "host/picture.h"
#include "host/property_bag.h"

using namespace host;

namespace {

// Tests the property bag, which stores named values and leaves out those equal to their default.
// The first test walks a table of DefaultCase rows, each pairing a value and a default with
// whether the value should be stored, and checks equalsDefault and WriteProperty against it. The
// other tests write or append entries and read them back for key matching, order, types and
// duplicates.
struct DefaultCase {
    const char* name;
    Variant value;
    Variant defaultValue;
    bool stored;
};

TEST(PropertyBag, OnlyValuesThatDifferFromTheDefaultAreWritten) {
    const FontRef font = Font::make();
    const PictureRef picture = makeBitmap(Pixels(2, 2, 0x123456));
    // Numbers and booleans compare by value across types, with True equal to -1. 0.1f differs from
    // 0.1 because the two are rounded to different precision, whereas 8.25 is exact in both. Text
    // compares with case, and objects by identity, so an equal clone is still stored. Nothing and
    // Empty count as the same, but 0 against Empty does not.
    const DefaultCase cases[] = {
        {"IntegerAgainstLongDefault", int16_t(5), 5, false},
        {"LongAgainstDoubleDefault", 3000, 3000.0, false},
        {"SingleAgainstDoubleDefault", 8.25f, 8.25, false},
        {"BooleanAgainstMinusOne", true, int16_t(-1), false},
        {"BooleanAgainstBoolean", false, false, false},
        {"DifferentNumber", int16_t(6), 5, true},
        {"SingleThatIsNotTheDouble", 0.1f, 0.1, true},
        {"SameText", "On top", "On top", false},
        {"TextDiffersInCase", "ON TOP", "On top", true},
        {"TextAgainstNumber", "0", 0, true},
        {"EmptyTextAgainstEmptyText", "", "", false},
        {"SameFontObject", font, font, false},
        {"EqualFontOtherObject", font->clone(), font, true},
        {"FontAgainstNothing", font, Variant::nothing(), true},
        {"PictureAgainstEmpty", picture, Variant(), true},
        {"NothingAgainstEmptyDefault", Variant::nothing(), Variant(), false},
        {"NothingAgainstNothing", Variant::nothing(), Variant::nothing(), false},
        {"EmptyAgainstNothing", Variant(), Variant::nothing(), false},
        {"NumberAgainstEmptyDefault", 0, Variant(), true},
    };
    for (const DefaultCase& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(equalsDefault(c.value, c.defaultValue), !c.stored);
        PropertyBag bag;
        bag.WriteProperty("Key", c.value, c.defaultValue);
        // This stops the test on a mismatch, so the read below never runs for a key that is
        // absent.
        ASSERT_EQ(bag.has("Key"), c.stored);
        if (c.stored) {
            EXPECT_TRUE(bag.ReadProperty("Key").identical(c.value));
        }
    }
}

TEST(PropertyBag, KeysMatchWithoutCaseAndKeepTheirOrderAndSpelling) {
    PropertyBag bag;
    bag.WriteProperty("Caption", "Display Progress", "");
    bag.WriteProperty("Delta", int16_t(2), int16_t(1));
    bag.WriteProperty("Switch", true, false);
    EXPECT_EQ(bag.ReadProperty("CAPTION", "").toString(), "Display Progress");
    EXPECT_EQ(bag.ReadProperty("delta", int16_t(1)).toInt(), 2);
    // Lookups ignore case, yet the keys come back as they were written and in that order.
    EXPECT_EQ(bag.keys(), (std::vector<std::string>{"Caption", "Delta", "Switch"}));
}

TEST(PropertyBag, ValuesKeepTheirType) {
    PropertyBag bag;
    const FontRef font = Font::make();
    bag.WriteProperty("Delta", int16_t(2), int16_t(1));
    bag.WriteProperty("MinWidth", 6000, 3000);
    bag.WriteProperty("ScaleWidth", 8979.310546875f, 0.0f);
    bag.WriteProperty("Font", font, Variant::nothing());
    // The type is that of the value written, not of the default or of a wider number.
    EXPECT_EQ(bag.ReadProperty("Delta").type(), VType::Integer);
    EXPECT_EQ(bag.ReadProperty("MinWidth").type(), VType::Long);
    EXPECT_EQ(bag.ReadProperty("ScaleWidth").toSingle(), 8979.310546875f);
    EXPECT_EQ(bag.ReadProperty("Font").as<Font>(), font) << "an object is kept by reference";
}

TEST(PropertyBag, AbsentKeysGiveTheDefaultAndTheFirstDuplicateIsRead) {
    PropertyBag bag;
    EXPECT_EQ(bag.ReadProperty("MinHeight", 3000).toLong(), 3000);
    EXPECT_TRUE(bag.ReadProperty("Anything").isEmpty());
    // append adds an entry without comparing it to a default or looking for the same key, which is
    // how a duplicate can arise.
    bag.append("OnTop", false);
    bag.append("ONTOP", true);
    // The default passed is true, as is the second entry, so false can come from the first entry
    // alone.
    EXPECT_FALSE(bag.ReadProperty("ontop", true).toBool());
    EXPECT_EQ(bag.entries().size(), 2u);
    bag.clear();
    // After clear the stored false is gone and the default is returned.
    EXPECT_TRUE(bag.ReadProperty("OnTop", true).toBool());
}

}  // namespace
