// Variant conversions with the runtime's rules: rounding, ranges, locale text, Booleans.
#include <gtest/gtest.h>

#include <cmath>
#include <optional>

#include "host/errors.h"
#include "run_time_error.h"
#include "host/font.h"
#include "host/variant.h"

using namespace host;

namespace {

// Conversions read the process-wide decimal separator; every test leaves it as it found it.
class Conversions : public ::testing::Test {
protected:
    void SetUp() override { saved_ = localeDecimalSeparator(); }
    // Runs even when an ASSERT ends a test early, so a comma set by one case cannot change how
    // later tests read text.
    void TearDown() override { setLocaleDecimalSeparator(saved_); }
    char saved_ = '.';
};

// Picks the conversion under test: toInt() for 16 bits, toLong() for 32.
enum class Width { I16, I32 };

struct IntCase {
    const char* name;
    // The C++ type of the initializer decides the Variant's type: 0.5 makes a Double, 3.5f a
    // Single, true a Boolean.
    Variant in;
    Width width;
    int64_t expected;   // when error is 0
    int error;
};

// Rounding comes before the range check. 32767.5 rounds to the even 32768 and overflows, while
// -32768.5 rounds to -32768 and still fits. Hex text is a bit pattern: &HFFFF has 16 bits and
// gives -1, but a trailing ampersand makes it a Long, 65535. The unsigned 0x80000008 is
// 2147483656, which less 2^32 gives -2147483640.
const IntCase kIntCases[] = {
    {"HalfGoesDownToEven", 0.5, Width::I16, 0, 0},
    {"HalfGoesUpToEven", 1.5, Width::I16, 2, 0},
    {"TwoAndAHalfIsTwo", 2.5, Width::I16, 2, 0},
    {"NegativeHalfIsZero", -0.5, Width::I16, 0, 0},
    {"NegativeOneAndAHalf", -1.5, Width::I16, -2, 0},
    {"NearestBelowHalf", 2.4999, Width::I16, 2, 0},
    {"SingleHalf", 3.5f, Width::I16, 4, 0},
    {"Int16UpperLimit", 32767.0, Width::I16, 32767, 0},
    {"Int16HalfAboveLimitOverflows", 32767.5, Width::I16, 0, err::Overflow},
    {"Int16LowerHalfGoesToEvenLimit", -32768.5, Width::I16, -32768, 0},
    {"Int16BelowLimitOverflows", -32768.51, Width::I16, 0, err::Overflow},
    {"LongTooWideForInt16", Variant(40000), Width::I16, 0, err::Overflow},
    {"Int32UpperLimit", 2147483647.0, Width::I32, 2147483647, 0},
    {"Int32HalfAboveLimitOverflows", 2147483647.5, Width::I32, 0, err::Overflow},
    {"Int32HalfBelowLimitToEven", 2147483646.5, Width::I32, 2147483646, 0},
    {"Int32LowerHalfGoesToEvenLimit", -2147483648.5, Width::I32, -2147483648LL, 0},
    {"Int32BelowLimitOverflows", -2147483649.0, Width::I32, 0, err::Overflow},
    {"InfinityOverflows", HUGE_VAL, Width::I32, 0, err::Overflow},
    {"ColourBitPatternIsNegativeLong", Variant(0x80000008u), Width::I32, -2147483640LL, 0},
    {"BooleanTrueIsMinusOne", true, Width::I16, -1, 0},
    {"BooleanFalseIsZero", false, Width::I32, 0, 0},
    {"EmptyIsZero", Variant(), Width::I16, 0, 0},
    {"TextWithBlanks", " 42 ", Width::I16, 42, 0},
    {"TextWithExponent", "1e3", Width::I16, 1000, 0},
    {"TextHalfToEven", "2.5", Width::I32, 2, 0},
    {"TextTooLargeOverflows", "40000", Width::I16, 0, err::Overflow},
    {"HexTextIs16BitPattern", "&HFFFF", Width::I16, -1, 0},
    {"HexTextWithAmpersandIsLong", "&HFFFF&", Width::I32, 65535, 0},
    {"TextNotANumber", "abc", Width::I16, 0, err::TypeMismatch},
    {"EmptyTextIsNotANumber", "", Width::I32, 0, err::TypeMismatch},
    {"TextWithTrailingJunk", "12abc", Width::I32, 0, err::TypeMismatch},
    {"NullIsInvalidUse", Variant::null(), Width::I16, 0, err::InvalidUseOfNull},
    {"MissingArgumentIsNotOptional", Variant::missing(), Width::I32, 0, err::ArgumentNotOptional},
    {"ObjectIsTypeMismatch", Variant(Font::make()), Width::I16, 0, err::TypeMismatch},
};

TEST_F(Conversions, IntegersRoundHalvesToEvenAndCheckTheirRange) {
    // The table has the text "2.5", which reads as a number only with a point as separator.
    setLocaleDecimalSeparator('.');
    for (const IntCase& c : kIntCases) {
        SCOPED_TRACE(c.name);
        int64_t got = 0;
        // errorOf() gives the number of the error raised, or 0; on an error the assignment never
        // happens, so got is compared only after a success.
        const int e = errorOf([&] { got = c.width == Width::I16 ? c.in.toInt() : c.in.toLong(); });
        EXPECT_EQ(e, c.error);
        if (c.error == 0) {
            EXPECT_EQ(got, c.expected);
        }
    }
}

TEST_F(Conversions, FreeRoundingFunctionsMatchVariantRules) {
    EXPECT_EQ(roundHalfEven(-2.5), -2.0);
    EXPECT_EQ(roundHalfEven(4503599627370497.0), 4503599627370497.0);   // beyond 2^52: already whole
    EXPECT_EQ(toInt16(-32768.5), -32768);
    // NaN has no place in any integer range and is reported as an overflow, not as a type
    // mismatch.
    EXPECT_EQ(errorOf([] { toInt16(std::nan("")); }), err::Overflow);
    EXPECT_EQ(errorOf([] { toInt32(2147483647.5); }), err::Overflow);
    // toColor() keeps the unsigned bits that toLong() turns into a negative number.
    EXPECT_EQ(Variant(0x80000008u).toColor(), 0x80000008u);
}

struct TextCase {
    const char* name;
    char separator;
    const char* text;
    double expected;   // when error is 0
    int error;
};

// Only the current separator is accepted; the other one is a type mismatch, not a digit group. Too
// large an exponent overflows, but too small a one quietly gives 0. Blanks may surround the
// number, not split it, and words such as "inf" that C parsers accept are refused.
const TextCase kTextCases[] = {
    {"CommaLocale", ',', "12,5", 12.5, 0},
    {"CommaLocaleRejectsPoint", ',', "12.5", 0, err::TypeMismatch},
    {"PointLocale", '.', "12.5", 12.5, 0},
    {"PointLocaleRejectsComma", '.', "12,5", 0, err::TypeMismatch},
    {"Blanks", '.', "  42\t", 42, 0},
    {"Exponent", '.', "1e3", 1000, 0},
    {"NegativeExponentWithSeparator", ',', "-1,5E-2", -0.015, 0},
    {"LeadingPlusAndBareFraction", '.', "+.5", 0.5, 0},
    {"OverflowingText", '.', "1e400", 0, err::Overflow},
    {"UnderflowingTextIsZero", '.', "1e-400", 0, 0},
    {"Letters", '.', "abc", 0, err::TypeMismatch},
    {"SeparatorAlone", '.', ".", 0, err::TypeMismatch},
    {"ExponentWithoutDigits", '.', "1e", 0, err::TypeMismatch},
    {"InnerBlank", '.', "12 5", 0, err::TypeMismatch},
    {"InfinityWordIsNoNumber", '.', "inf", 0, err::TypeMismatch},
};

TEST_F(Conversions, TextReadsAsNumberWithTheLocaleSeparator) {
    for (const TextCase& c : kTextCases) {
        SCOPED_TRACE(c.name);
        // Must be set before the conversion, which reads the separator at the time of the call.
        setLocaleDecimalSeparator(c.separator);
        double got = -1;
        const int e = errorOf([&] { got = Variant(c.text).toDouble(); });
        EXPECT_EQ(e, c.error);
        if (c.error == 0) {
            EXPECT_DOUBLE_EQ(got, c.expected);
        }
        double free = -1;
        // The free function reports failure by its result alone, so overflow and text that is no
        // number both give false.
        EXPECT_EQ(textToNumber(c.text, free), c.error == 0);
    }
}

struct NumberTextCase {
    const char* name;
    char separator;
    Variant value;
    const char* text;
};

// Digits depend on the type: 0.1f prints as 0.1, but widened to Double it needs 17 digits to read
// back. Plain notation also ends by type: a Single of 1234567 is plain and 12345678 takes an
// exponent, while a Double is plain at 123456789012345 and takes one at 1E+15. Negative zero loses
// its sign.
const NumberTextCase kNumberTextCases[] = {
    {"DoubleWithPoint", '.', 8.25, "8.25"},
    {"DoubleWithComma", ',', 8.25, "8,25"},
    {"SingleIsShortestSingleText", '.', 0.1f, "0.1"},
    {"DoubleOfSingleShowsItsDigits", '.', double(0.1f), "0.10000000149011612"},
    {"PositionLikeValue", ',', 8979.310546875f, "8979,311"},
    {"Whole", '.', 100.0, "100"},
    {"LargeUsesExponent", '.', 1e20, "1E+20"},
    {"FifteenDigitsUseExponent", '.', 1e15, "1E+15"},
    {"FourteenDigitsArePlain", '.', 123456789012345.0, "123456789012345"},
    {"SingleOfEightDigitsUsesExponent", ',', 12345678.0f, "1,2345678E+07"},
    {"SingleOfSevenDigitsIsPlain", '.', 1234567.0f, "1234567"},
    {"SmallUsesExponent", ',', 1.5e-7, "1,5E-07"},
    {"SmallFractionIsPlain", '.', 0.0001, "0.0001"},
    {"NegativeFraction", ',', -0.015625, "-0,015625"},
    {"NegativeZeroIsZero", '.', -0.0, "0"},
    {"Integer", '.', int16_t(-5), "-5"},
    {"Long", '.', 123456, "123456"},
    {"BooleanTrue", '.', true, "True"},
    {"BooleanFalse", '.', false, "False"},
    {"Empty", '.', Variant(), ""},
};

TEST_F(Conversions, NumbersBecomeShortestLocaleText) {
    for (const NumberTextCase& c : kNumberTextCases) {
        SCOPED_TRACE(c.name);
        setLocaleDecimalSeparator(c.separator);
        EXPECT_EQ(c.value.toString(), c.text);
    }
}

TEST_F(Conversions, NumberTextReadsBackToTheSameValue) {
    for (char sep : {'.', ','}) {
        setLocaleDecimalSeparator(sep);
        // The values include a repeating fraction, the largest finite Double and a number at the
        // switch to exponent form.
        for (double d : {8979.310546875, 1.0 / 3.0, -2.5e-300, 1.7976931348623157e308, 6435.0, 1e15, 0.00012345}) {
            double back = 0;
            ASSERT_TRUE(textToNumber(numberToText(d), back)) << numberToText(d);
            // Compared exactly, since the text must carry enough digits to give the same bits, not
            // just a close value.
            EXPECT_EQ(back, d);
        }
        const float f = 8979.310546875f;
        // The text is only 8979.311, yet the Single nearest to it is the original 8979.310546875.
        EXPECT_EQ(Variant(Variant(f).toString()).toSingle(), f);
    }
}

TEST_F(Conversions, SingleRangeIsChecked) {
    // The largest Single is about 3.4e38, so 1e39 is a valid Double that cannot be narrowed.
    EXPECT_EQ(errorOf([] { Variant(1e39).toSingle(); }), err::Overflow);
    // Text meets the same limit, on the negative side too.
    EXPECT_EQ(errorOf([] { Variant("-4e38").toSingle(); }), err::Overflow);
    EXPECT_EQ(Variant(8.25).toSingle(), 8.25f);
}

TEST(Booleans, TrueIsMinusOneAndNonZeroReadsTrue) {
    EXPECT_EQ(Variant(true).rawNumber(), -1.0);
    EXPECT_EQ(Variant(true).toLong(), -1);
    EXPECT_TRUE(Variant(2).toBool());
    // The value is tested without rounding first; as an integer, -0.25 would become 0 and read as
    // False.
    EXPECT_TRUE(Variant(-0.25).toBool());
    EXPECT_FALSE(Variant(0.0).toBool());
    EXPECT_FALSE(Variant().toBool());
    EXPECT_TRUE(Variant(int16_t(1)).toBool());
}

// The words are matched in any case and with blanks around them; other text must read as a number,
// where nonzero is True.
TEST(Booleans, TextReadsAsBoolean) {
    EXPECT_TRUE(Variant("True").toBool());
    EXPECT_FALSE(Variant("false").toBool());
    EXPECT_TRUE(Variant(" TRUE ").toBool());
    EXPECT_TRUE(Variant("-1").toBool());
    EXPECT_FALSE(Variant("0").toBool());
    EXPECT_EQ(errorOf([] { Variant("yes").toBool(); }), err::TypeMismatch);
    EXPECT_EQ(errorOf([] { Variant::null().toBool(); }), err::InvalidUseOfNull);
}

TEST(VariantIdentity, SameTypeAndValueObjectsByIdentity) {
    const FontRef f = Font::make();
    EXPECT_TRUE(Variant(int16_t(7)).identical(Variant(int16_t(7))));
    // An Integer 7 and a Long 7 are equal in value but differ in type, which is enough to make
    // them not identical.
    EXPECT_FALSE(Variant(int16_t(7)).identical(Variant(7)));
    EXPECT_FALSE(Variant(7).identical(Variant(7.0)));
    EXPECT_TRUE(Variant("a").identical(Variant(std::string("a"))));
    EXPECT_FALSE(Variant("a").identical(Variant("A")));
    EXPECT_TRUE(Variant(f).identical(Variant(f)));
    // A clone has the same settings but is another object, and objects are compared by identity.
    EXPECT_FALSE(Variant(f).identical(Variant(f->clone())));
    EXPECT_TRUE(Variant::nothing().identical(Variant::nothing()));
    EXPECT_FALSE(Variant::nothing().identical(Variant()));
    EXPECT_TRUE(Variant::null().identical(Variant::null()));
}

TEST(VariantIdentity, TypeNames) {
    EXPECT_EQ(Variant().typeName(), "Empty");
    EXPECT_EQ(Variant::null().typeName(), "Null");
    EXPECT_EQ(Variant(true).typeName(), "Boolean");
    EXPECT_EQ(Variant(int16_t(1)).typeName(), "Integer");
    // A plain int literal makes a Long; an Integer needs an explicit int16_t.
    EXPECT_EQ(Variant(1).typeName(), "Long");
    EXPECT_EQ(Variant(1.0f).typeName(), "Single");
    EXPECT_EQ(Variant(1.0).typeName(), "Double");
    EXPECT_EQ(Variant("x").typeName(), "String");
    EXPECT_EQ(Variant(Font::make()).typeName(), "Font");
    EXPECT_EQ(Variant::nothing().typeName(), "Nothing");
}

TEST(VariantObjects, ObjectConversionAllowsNothingOnly) {
    const FontRef f = Font::make();
    EXPECT_EQ(Variant(f).as<Font>(), f);
    // Nothing is a valid object value and converts to a null pointer without an error; a number or
    // a missing argument raises one.
    EXPECT_EQ(Variant::nothing().toObject(), nullptr);
    EXPECT_EQ(errorOf([] { Variant(5).toObject(); }), err::TypeMismatch);
    EXPECT_EQ(errorOf([] { Variant::missing().toObject(); }), err::ArgumentNotOptional);
    EXPECT_EQ(errorOf([f] { Variant(f).toString(); }), err::TypeMismatch);
}

TEST(Arithmetic, DivisionAndLongProductRaiseTheRuntimeErrors) {
    // Whole operands still give a fractional quotient, 3.5 and not 3.
    EXPECT_EQ(divide(7, 2), 3.5);
    EXPECT_EQ(errorOf([] { divide(1, 0); }), err::DivisionByZero);
    // The quotient would be 1e616, beyond the Double range; it is raised as an error instead of
    // returned as infinity.
    EXPECT_EQ(errorOf([] { divide(1e308, 1e-308); }), err::Overflow);
    // The product still fits in a Long. One step further, 46341 * 46341 is 2147488281, past the
    // limit of 2147483647.
    EXPECT_EQ(multiplyLong(-46341, 46340), -2147441940);
    EXPECT_EQ(errorOf([] { multiplyLong(46341, 46341); }), err::Overflow);
    // The lowest Long is written as a subtraction because 2147483648 does not fit in an int; its
    // negation is one past the upper limit.
    EXPECT_EQ(errorOf([] { multiplyLong(-2147483647 - 1, -1); }), err::Overflow);
}

}  // namespace
