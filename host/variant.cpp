#include "host/variant.h"

#include <QLocale>
#include <QString>

#include <cctype>
#include <charconv>
#include <cmath>
#include <cstring>
#include <limits>

#include "host/errors.h"
#include "host/object.h"

namespace host {

namespace {

// 0 until first asked: the process locale is read lazily, so that a program can set its
// locale up before the first conversion.
char g_decimalSeparator = 0;

// Overflow is kept apart from NotNumber because stringToDouble raises a different error for each;
// textToNumber treats both as failure.
enum class Parse { Number, NotNumber, Overflow };

// A fixed set of characters, so that trimming does not depend on the C locale as std::isspace
// would.
bool isBlank(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; }

std::string_view trimmed(std::string_view s) {
    while (!s.empty() && isBlank(s.front())) s.remove_prefix(1);
    while (!s.empty() && isBlank(s.back())) s.remove_suffix(1);
    return s;
}

// "&H1F", "&O17" as the runtime read them: up to four digits give a 16-bit value, more (or a
// trailing '&') a 32-bit one, both as signed bit patterns.
Parse parseRadix(std::string_view s, double& out) {
    // The caller has checked that s starts with '&' and one of H, h, O, o, so s[1] exists and
    // anything but H means octal.
    const char kind = char(std::toupper(static_cast<unsigned char>(s[1])));
    const int base = kind == 'H' ? 16 : 8;
    std::string_view digits = s.substr(2);
    bool forceLong = false;
    if (!digits.empty() && digits.back() == '&') {
        forceLong = true;
        digits.remove_suffix(1);
    }
    // The prefix alone, with or without the closing '&', is no number.
    if (digits.empty()) return Parse::NotNumber;
    uint64_t value = 0;
    for (char c : digits) {
        int d;
        if (c >= '0' && c <= '9') d = c - '0';
        else if (base == 16 && c >= 'a' && c <= 'f') d = c - 'a' + 10;
        else if (base == 16 && c >= 'A' && c <= 'F') d = c - 'A' + 10;
        else return Parse::NotNumber;
        // Only octal can fail here, on the digits 8 and 9.
        if (d >= base) return Parse::NotNumber;
        value = value * uint64_t(base) + uint64_t(d);
        // Checked after each digit, so the 64-bit value cannot wrap however long the text is;
        // leading zeros cost nothing.
        if (value > 0xFFFFFFFFull) return Parse::Overflow;
    }
    // The value decides, not the count of digits: "&HFFFF" and "&H0FFFF" both give -1, "&HFFFF&"
    // gives 65535, "&H10000" gives 65536 and "&HFFFFFFFF" gives -1.
    if (!forceLong && value <= 0xFFFFull) out = double(int16_t(uint16_t(value)));
    else out = double(int32_t(uint32_t(value)));
    return Parse::Number;
}

// Decimal text with the locale's separator: [sign] digits [sep digits] [e|E [sign] digits],
// with at least one digit before the exponent. Surrounding blanks are allowed.
Parse parseNumber(std::string_view text, double& out) {
    std::string_view s = trimmed(text);
    // A sign is not accepted before the prefix: "-&H10" goes on to the decimal reader and fails
    // there for want of digits.
    if (s.size() >= 2 && s[0] == '&' && std::strchr("HhOo", s[1])) return parseRadix(s, out);

    const char sep = localeDecimalSeparator();
    // The text is rebuilt for std::from_chars, which reads only '.' as the decimal point and
    // refuses a leading '+'. The sign is kept aside and applied at the end.
    std::string normal;
    normal.reserve(s.size());
    size_t i = 0;
    bool negative = false;
    if (i < s.size() && (s[i] == '+' || s[i] == '-')) negative = s[i++] == '-';
    // Digits on both sides of the separator count together, so with a point as separator "5." and
    // ".5" are numbers and "." is not.
    int mantissaDigits = 0;
    while (i < s.size() && std::isdigit(static_cast<unsigned char>(s[i]))) { normal += s[i++]; ++mantissaDigits; }
    if (i < s.size() && s[i] == sep) {
        normal += '.';
        ++i;
        while (i < s.size() && std::isdigit(static_cast<unsigned char>(s[i]))) { normal += s[i++]; ++mantissaDigits; }
    }
    if (mantissaDigits == 0) return Parse::NotNumber;
    if (i < s.size() && (s[i] == 'e' || s[i] == 'E')) {
        normal += 'e';
        ++i;
        if (i < s.size() && (s[i] == '+' || s[i] == '-')) normal += s[i++];
        int exponentDigits = 0;
        while (i < s.size() && std::isdigit(static_cast<unsigned char>(s[i]))) { normal += s[i++]; ++exponentDigits; }
        // "1E" and "1E+" are refused rather than read as 1.
        if (exponentDigits == 0) return Parse::NotNumber;
    }
    // Whatever is left over makes the whole text invalid, such as "12abc" or, with a point as
    // separator, the grouped "1,000".
    if (i != s.size()) return Parse::NotNumber;

    double value = 0;
    auto [end, ec] = std::from_chars(normal.data(), normal.data() + normal.size(), value);
    if (ec == std::errc::result_out_of_range) {
        // from_chars reports underflow and overflow alike; Qt's C-locale reader tells them
        // apart (infinity for overflow, zero for underflow).
        bool ok = false;
        const double d = QLocale::c().toDouble(QString::fromLatin1(normal.data(), qsizetype(normal.size())), &ok);
        // "1E400" comes back infinite and is an overflow; "1E-400" is too small for a double and
        // counts as 0.
        if (std::isinf(d)) return Parse::Overflow;
        value = 0;
    } else if (ec != std::errc() || end != normal.data() + normal.size()) {
        return Parse::NotNumber;
    }
    out = negative ? -value : value;
    return Parse::Number;
}

double stringToDouble(const std::string& s) {
    double d = 0;
    // raiseError does not return, so the Overflow case cannot run on into the next one.
    switch (parseNumber(s, d)) {
    case Parse::Number: return d;
    case Parse::Overflow: raiseError(err::Overflow);
    case Parse::NotNumber: break;
    }
    raiseError(err::TypeMismatch);
}

}  // namespace

// ---- Construction ---------------------------------------------------------------------

Variant::Variant(bool b) : type_(VType::Boolean), v_(b) {}
Variant::Variant(int16_t i) : type_(VType::Integer), v_(i) {}
// A plain int is a Long, so Variant(5) is not an Integer; that takes an int16_t.
Variant::Variant(int i) : type_(VType::Long), v_(int32_t(i)) {}
// Keeps the bits: a colour above 0x7FFFFFFF becomes a negative Long, 0x80000005 for instance
// -2147483643.
Variant::Variant(unsigned int colour) : type_(VType::Long), v_(static_cast<int32_t>(colour)) {}
Variant::Variant(float f) : type_(VType::Single), v_(f) {}
Variant::Variant(double d) : type_(VType::Double), v_(d) {}
Variant::Variant(std::string s) : type_(VType::String), v_(std::move(s)) {}
// Without this overload a string literal would become a Boolean, since C++ prefers the built-in
// conversion from pointer to bool over building a std::string. A null pointer gives the empty
// string.
Variant::Variant(const char* s) : type_(VType::String), v_(std::string(s ? s : "")) {}
Variant::Variant(std::string_view s) : type_(VType::String), v_(std::string(s)) {}
Variant::Variant(ObjectRef o) : type_(VType::Object), v_(std::move(o)) {}

Variant Variant::null() {
    Variant v;
    // Only the tag tells Null from Empty; v_ stays as the default constructor left it. The same
    // holds for Missing.
    v.type_ = VType::Null;
    return v;
}

Variant Variant::missing() {
    Variant v;
    v.type_ = VType::Missing;
    return v;
}

bool Variant::isNumeric() const {
    switch (type_) {
    case VType::Boolean: case VType::Integer: case VType::Long: case VType::Single: case VType::Double:
        return true;
    default:
        return false;
    }
}

double Variant::rawNumber() const {
    switch (type_) {
    // True is -1 as a number, all bits set, and toInt and toLong follow this.
    case VType::Boolean: return std::get<bool>(v_) ? -1.0 : 0.0;
    case VType::Integer: return std::get<int16_t>(v_);
    case VType::Long: return std::get<int32_t>(v_);
    case VType::Single: return std::get<float>(v_);
    case VType::Double: return std::get<double>(v_);
    default: raiseError(err::TypeMismatch);
    }
}

// ---- Conversions ----------------------------------------------------------------------

bool Variant::toBool() const {
    switch (type_) {
    case VType::Empty: return false;
    case VType::Null: raiseError(err::InvalidUseOfNull);
    case VType::Missing: raiseError(err::ArgumentNotOptional);
    case VType::Boolean: return std::get<bool>(v_);
    case VType::String: {
        // The words are tried before numbers: " True " is true, "0" false, "2" true, and "abc"
        // ends in a type mismatch.
        const std::string_view s = trimmed(std::get<std::string>(v_));
        if (namesEqual(s, "True")) return true;
        if (namesEqual(s, "False")) return false;
        return stringToDouble(std::get<std::string>(v_)) != 0;
    }
    case VType::Object: raiseError(err::TypeMismatch);
    default: return rawNumber() != 0;
    }
}

double Variant::toDouble() const {
    switch (type_) {
    case VType::Empty: return 0;
    case VType::Null: raiseError(err::InvalidUseOfNull);
    case VType::Missing: raiseError(err::ArgumentNotOptional);
    case VType::String: return stringToDouble(std::get<std::string>(v_));
    case VType::Object: raiseError(err::TypeMismatch);
    default: return rawNumber();
    }
}

float Variant::toSingle() const {
    if (type_ == VType::Single) return std::get<float>(v_);
    const double d = toDouble();
    // A finite value beyond the range of a float, such as 1E39, is an error, while an infinity or
    // NaN that is already there passes through.
    if (std::isfinite(d) && std::fabs(d) > double(std::numeric_limits<float>::max())) raiseError(err::Overflow);
    return static_cast<float>(d);
}

int16_t Variant::toInt() const {
    switch (type_) {
    case VType::Integer: return std::get<int16_t>(v_);
    case VType::Boolean: return std::get<bool>(v_) ? int16_t(-1) : int16_t(0);
    // Everything else is rounded and range-checked: "2.5" gives 2, "3.5" gives 4, and a Long of
    // 40000 overflows.
    default: return toInt16(toDouble());
    }
}

int32_t Variant::toLong() const {
    switch (type_) {
    case VType::Long: return std::get<int32_t>(v_);
    case VType::Integer: return std::get<int16_t>(v_);
    case VType::Boolean: return std::get<bool>(v_) ? -1 : 0;
    default: return toInt32(toDouble());
    }
}

std::string Variant::toString() const {
    switch (type_) {
    case VType::Empty: return {};
    case VType::Null: raiseError(err::InvalidUseOfNull);
    case VType::Missing: raiseError(err::ArgumentNotOptional);
    case VType::Boolean: return std::get<bool>(v_) ? "True" : "False";
    case VType::Integer: return std::to_string(std::get<int16_t>(v_));
    case VType::Long: return std::to_string(std::get<int32_t>(v_));
    // The flag asks for the shortest digits of a float: 0.1 held as Single prints as 0.1, not as
    // the longer digits of its double value.
    case VType::Single: return numberToText(std::get<float>(v_), true);
    case VType::Double: return numberToText(std::get<double>(v_));
    case VType::String: return std::get<std::string>(v_);
    case VType::Object: raiseError(err::TypeMismatch);
    }
    raiseError(err::TypeMismatch);
}

ObjectRef Variant::toObject() const {
    // An object reference that is null is returned as it is; only other types are errors.
    if (type_ == VType::Object) return std::get<ObjectRef>(v_);
    if (type_ == VType::Missing) raiseError(err::ArgumentNotOptional);
    raiseError(err::TypeMismatch);
}

bool Variant::identical(const Variant& other) const {
    // No conversion takes place, so an Integer 1 and a Long 1 are not identical. Doubles compare
    // with ==, so a NaN is not identical even to itself.
    if (type_ != other.type_) return false;
    return v_ == other.v_;   // shared_ptr compares by identity
}

std::string Variant::typeName() const {
    switch (type_) {
    case VType::Empty: return "Empty";
    case VType::Null: return "Null";
    case VType::Missing: return "Error";   // what the runtime reported for an omitted argument
    case VType::Boolean: return "Boolean";
    case VType::Integer: return "Integer";
    case VType::Long: return "Long";
    case VType::Single: return "Single";
    case VType::Double: return "Double";
    case VType::String: return "String";
    case VType::Object: {
        const auto& o = std::get<ObjectRef>(v_);
        // A null reference still has the type Object but is named "Nothing".
        return o ? o->className() : "Nothing";
    }
    }
    return "Empty";
}

// ---- Numbers --------------------------------------------------------------------------

double roundHalfEven(double x) {
    if (!std::isfinite(x)) return x;
    const double lower = std::floor(x);
    const double fraction = x - lower;   // exact: both lie in the same binade or x is integral
    if (fraction < 0.5) return lower;
    if (fraction > 0.5) return lower + 1;
    // An exact half goes to the even neighbour: 2.5 to 2, 3.5 to 4, and -2.5, whose floor -3 is
    // odd, to -2.
    return std::fmod(lower, 2.0) == 0 ? lower : lower + 1;
}

int16_t toInt16(double x) {
    const double r = roundHalfEven(x);
    // Written as a negated range so that NaN, for which every comparison is false, is refused too.
    // The range is tested after rounding: 32767.4 fits, 32767.5 rounds to 32768 and overflows.
    if (!(r >= -32768.0 && r <= 32767.0)) raiseError(err::Overflow);
    return static_cast<int16_t>(r);
}

int32_t toInt32(double x) {
    const double r = roundHalfEven(x);
    if (!(r >= -2147483648.0 && r <= 2147483647.0)) raiseError(err::Overflow);
    return static_cast<int32_t>(r);
}

// Takes effect for reading and printing alike. Passing 0 makes the next use ask the system locale
// again.
void setLocaleDecimalSeparator(char sep) { g_decimalSeparator = sep; }

char localeDecimalSeparator() {
    if (g_decimalSeparator == 0) {
        const QString point = QLocale::system().decimalPoint();
        const QChar c = point.isEmpty() ? QChar('.') : point.front();
        // A separator outside single-byte text (some locales use U+066B) cannot appear in the
        // program's text; the point is used instead.
        g_decimalSeparator = c.unicode() < 0x80 ? char(c.unicode()) : '.';
    }
    return g_decimalSeparator;
}

std::string numberToText(double value, bool single) {
    if (value == 0) value = 0;   // no "-0"
    if (!std::isfinite(value)) return std::isnan(value) ? "NaN" : (value < 0 ? "-Infinity" : "Infinity");
    // The shortest digits that read back, laid out as the runtime printed numbers: plainly
    // while the exponent is small (below 15 digits for a double, 7 for a single), else as
    // "1.5E+20" / "1E-07".
    char buf[64];
    // A Single is converted as a float, since the shortest digits depend on the type. Shortest
    // scientific form takes far less than the 64 characters, so the call cannot run out of room.
    std::to_chars_result r = single
        ? std::to_chars(buf, buf + sizeof buf, static_cast<float>(value), std::chars_format::scientific)
        : std::to_chars(buf, buf + sizeof buf, value, std::chars_format::scientific);
    const std::string_view sci(buf, size_t(r.ptr - buf));
    const size_t e = sci.find('e');
    const bool negative = sci[0] == '-';
    std::string digits;
    // Splits the number into bare digits and a power of ten: -1234.5 arrives as "-1.2345e+03" and
    // leaves digits "12345" with exponent 3.
    for (char c : sci.substr(negative ? 1 : 0, e - (negative ? 1 : 0)))
        if (c != '.') digits += c;
    int exponent = 0;
    // std::from_chars refuses a '+', so that is stepped over; a '-' is left for it to read.
    std::from_chars(sci.data() + e + (sci[e + 1] == '+' ? 2 : 1), sci.data() + sci.size(), exponent);

    const char sep = localeDecimalSeparator();
    std::string out = negative ? "-" : "";
    // The lower limit makes 0.00001 the smallest power of ten printed plainly; 0.000001 becomes
    // "1E-06".
    if (exponent >= -5 && exponent < (single ? 7 : 15)) {
        if (exponent < 0) {
            out += "0";
            out += sep;
            // For 0.00123 the exponent is -3, so two zeros come before "123".
            out += std::string(size_t(-exponent - 1), '0') + digits;
        } else if (digits.size() <= size_t(exponent) + 1) {
            // A whole number is filled up with the zeros that the shortest form dropped: 1200 has
            // digits "12" and exponent 3, so two are added.
            out += digits + std::string(size_t(exponent) + 1 - digits.size(), '0');
        } else {
            // The separator goes after exponent + 1 digits: "12345" with exponent 3 becomes
            // "1234", the separator and "5".
            out += digits.substr(0, size_t(exponent) + 1) + sep + digits.substr(size_t(exponent) + 1);
        }
    } else {
        out += digits.substr(0, 1);
        if (digits.size() > 1) out += sep + digits.substr(1);
        const int magnitude = exponent < 0 ? -exponent : exponent;
        out += exponent < 0 ? "E-" : "E+";
        // The exponent has at least two digits, so 1E-6 prints as "1E-06", while 1E+300 needs no
        // filling.
        if (magnitude < 10) out += '0';
        out += std::to_string(magnitude);
    }
    return out;
}

bool textToNumber(std::string_view text, double& out) {
    double d = 0;
    // On failure out keeps its old value, so a caller can set a default beforehand.
    if (parseNumber(text, d) != Parse::Number) return false;
    out = d;
    return true;
}

double divide(double a, double b) {
    // Tested first, so 0 / 0 is a division by zero as well and gives no NaN.
    if (b == 0) raiseError(err::DivisionByZero);
    const double q = a / b;
    // Only a finite dividend can overflow, as 1E308 / 0.1 does; an infinite one passes its
    // infinity on.
    if (std::isinf(q) && std::isfinite(a)) raiseError(err::Overflow);
    return q;
}

int32_t multiplyLong(int32_t a, int32_t b) {
    // 64 bits hold the product of any two Longs, so the range check sees the exact result: 65536 *
    // 65536 is 4294967296 and overflows.
    const int64_t p = int64_t(a) * int64_t(b);
    if (p < std::numeric_limits<int32_t>::min() || p > std::numeric_limits<int32_t>::max())
        raiseError(err::Overflow);
    return static_cast<int32_t>(p);
}

}  // namespace host
