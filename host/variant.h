#pragma once
// Variant: the runtime's dynamically typed value, with the runtime's conversion rules.
//
// Conversions to integers take the nearest integer with halves going to the even
// neighbour; a result outside the target width raises error 6 (overflow). A value that
// cannot be converted at all raises error 13 (type mismatch). Text converts to and from
// numbers with the decimal separator of the user's locale (see setLocaleDecimalSeparator).
// Booleans are -1 (true) and 0 (false) as numbers; any non-zero number reads as true.

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <variant>

namespace host {

class Object;
using ObjectRef = std::shared_ptr<Object>;

// 32-bit colour value: red + 256*green + 65536*blue, or, with the high bit set, a system
// colour whose index is in the low byte.
using OLE_COLOR = uint32_t;

enum class VType { Empty, Null, Missing, Boolean, Integer, Long, Single, Double, String, Object };

class Variant {
public:
    Variant() = default;                       // Empty
    Variant(bool b);                           // Boolean
    Variant(int16_t i);                        // Integer (16-bit)
    Variant(int i);                            // Long (32-bit)
    Variant(unsigned int colour);              // Long holding the bit pattern (OLE_COLOR)
    Variant(float f);                          // Single
    Variant(double d);                         // Double
    Variant(std::string s);                    // String
    Variant(const char* s);                    // String
    Variant(std::string_view s);               // String
    Variant(ObjectRef o);                      // Object (a null reference is "Nothing")
    template <class T, class = std::enable_if_t<std::is_base_of_v<Object, T>>>
    Variant(std::shared_ptr<T> o) : Variant(std::static_pointer_cast<Object>(std::move(o))) {}

    static Variant null();                     // Null
    static Variant missing();                  // an optional argument that was not passed
    static Variant nothing() { return Variant(ObjectRef{}); }

    VType type() const { return type_; }
    bool isEmpty() const { return type_ == VType::Empty; }
    bool isNull() const { return type_ == VType::Null; }
    bool isMissing() const { return type_ == VType::Missing; }
    bool isObject() const { return type_ == VType::Object; }
    bool isNumeric() const;                    // Boolean, Integer, Long, Single, Double
    bool isString() const { return type_ == VType::String; }

    // Conversions with the runtime's rules and errors (6, 13). Empty converts to 0, "" and
    // false; Null raises 94 ("Invalid use of Null"); Missing raises 449 ("Argument not
    // optional"). Text "True"/"False" (any case) converts to a Boolean.
    bool toBool() const;
    int16_t toInt() const;
    int32_t toLong() const;
    OLE_COLOR toColor() const { return static_cast<OLE_COLOR>(toLong()); }
    float toSingle() const;
    double toDouble() const;
    std::string toString() const;
    ObjectRef toObject() const;                 // error 13 unless an object (Nothing allowed)
    template <class T> std::shared_ptr<T> as() const { return std::dynamic_pointer_cast<T>(toObject()); }

    // Raw access (no conversion); valid only for the matching type.
    double rawNumber() const;

    // Same type and same value; objects by identity.
    bool identical(const Variant& other) const;

    std::string typeName() const;              // "Integer", "Long", "String", ...

private:
    VType type_ = VType::Empty;
    std::variant<std::monostate, bool, int16_t, int32_t, float, double, std::string, ObjectRef> v_;
};

// Rounding used for every float -> integer conversion: nearest, halves to even.
double roundHalfEven(double x);
int16_t toInt16(double x);   // error 6 outside -32768..32767
int32_t toInt32(double x);   // error 6 outside the 32-bit range

// Locale-aware number text. The default separator is the one of the process locale.
void setLocaleDecimalSeparator(char sep);   // tests set ',' or '.'
char localeDecimalSeparator();
// The shortest text that reads back (as a single when `single`), with the locale's separator:
// plain digits while the decimal exponent lies in -5..14 (-5..6 for a single), otherwise
// "1.5E+20" / "1E-07".
std::string numberToText(double value, bool single = false);
// Text to number: blanks around, an optional sign, digits with the locale's separator, an
// optional exponent ("1e3"), or "&H"/"&O" radix text. False (out unchanged) when the text is
// not a number or lies outside the double range.
bool textToNumber(std::string_view text, double& out);

// Arithmetic with the runtime's errors, for code that mirrors variant expressions.
double divide(double a, double b);          // error 11 when b is 0
int32_t multiplyLong(int32_t a, int32_t b); // error 6 on 32-bit overflow

}  // namespace host
