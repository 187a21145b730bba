/*
 * Converts between the one-key JSON objects of a form file and Variants, and checks whether a
 * stored value may stand where another type is expected. Reading picks its branch by the object's
 * key and tests type and range before it narrows a number; writing picks the key from the
 * Variant's type, so the two halves must agree on the keys and on the fields of a font. Picture
 * paths are absolute in memory and relative to the form's folder in the file. Refusals are thrown
 * as FormValueError, and nothing is kept between calls.
 */
#include "host/detail/form_values.h"

#include <QDir>
#include <QJsonArray>
#include <QJsonObject>
#include <QLocale>

#include <algorithm>
#include <charconv>
#include <cmath>
#include <limits>

#include "host/errors.h"
#include "host/font.h"
#include "host/limits.h"
#include "host/picture.h"

namespace host::detail {

namespace {

[[noreturn]] void fail(const std::string& why) { throw FormValueError(why); }

// Numbers in messages are written as the file writes them, whatever the user's locale.
std::string jsonNumberText(double d) {
    return QByteArray::number(d, 'g', QLocale::FloatingPointShortest).toStdString();
}

// A number is quoted by its value, since its type alone would not explain the refusal: 40000 for
// an i16 gives "expected an i16 value, found 40000".
[[noreturn]] void expected(const char* type, const QJsonValue& found) {
    std::string what = describeJson(found);
    if (found.isDouble()) what = jsonNumberText(found.toDouble());
    fail(std::string("expected ") + type + " value, found " + what);
}

// Returns a whole number from lo to hi, both included. Callers cast the result to a narrower
// integer, which is undefined for a double out of range, so the test has to come first. 5.0 passes
// as 5, while 5.5 is refused.
double integral(const QJsonValue& v, double lo, double hi, const char* type) {
    if (!v.isDouble()) expected(type, v);
    const double d = v.toDouble();
    if (d != std::floor(d) || d < lo || d > hi) expected(type, v);
    return d;
}

// "0x80000008": up to eight hex digits, taken as a 32-bit pattern.
bool parseHex(const QString& s, int32_t& out) {
    if (!s.startsWith(QLatin1String("0x")) || s.size() < 3 || s.size() > 10) return false;
    bool ok = false;
    const uint32_t u = s.mid(2).toUInt(&ok, 16);
    if (!ok) return false;
    // The bits are kept and the sign follows from them: 0x80000008 is 2147483656 unsigned and
    // becomes -2147483640.
    out = int32_t(u);
    return true;
}

// An absent key takes the fallback, but a key that is present must have the right type: null is
// refused, not read as the default.
bool boolKey(const QJsonObject& o, const char* key, bool fallback) {
    if (!o.contains(QLatin1String(key))) return fallback;
    const QJsonValue v = o.value(QLatin1String(key));
    if (!v.isBool()) fail(std::string("font key '") + key + "': expected a bool, found " + describeJson(v));
    return v.toBool();
}

int16_t int16Key(const QJsonObject& o, const char* key, int16_t fallback) {
    if (!o.contains(QLatin1String(key))) return fallback;
    const QJsonValue v = o.value(QLatin1String(key));
    if (!v.isDouble() || v.toDouble() != std::floor(v.toDouble()) || std::fabs(v.toDouble()) > 32767)
        fail(std::string("font key '") + key + "': expected an i16, found " +
             (v.isDouble() ? jsonNumberText(v.toDouble()) : describeJson(v)));
    return int16_t(v.toDouble());
}

FontRef readFont(const QJsonValue& v) {
    if (!v.isObject()) expected("a font", v);
    const QJsonObject o = v.toObject();
    // Keys outside this list are refused, so a misspelt one is reported instead of quietly giving
    // way to a fallback. A key added to writeFont must be listed here too, or files written with
    // it no longer load.
    static const char* const known[] = {"name", "size", "weight", "italic", "underline", "strikethrough", "charset"};
    for (auto it = o.begin(); it != o.end(); ++it) {
        const std::string k = it.key().toStdString();
        if (std::none_of(std::begin(known), std::end(known), [&](const char* n) { return k == n; }))
            fail("font key '" + limits::shortPrefix(k) + "' is not one of name, size, weight, italic, underline, strikethrough, charset");
    }
    // Name and size have no fallback. A missing key gives an undefined value, which fails the type
    // test and is described as "nothing".
    const QJsonValue name = o.value(QLatin1String("name"));
    if (!name.isString()) fail("font key 'name': expected a string, found " + describeJson(name));
    if (name.toString().size() > int(limits::kMaxTextLength)) fail("font key 'name': " + tooLong(name.toString().toStdString()));
    const QJsonValue size = o.value(QLatin1String("size"));
    if (!size.isDouble() || !limits::validFontSize(size.toDouble()))
        fail("font key 'size': expected a size of more than 0 and up to " + jsonNumberText(limits::kMaxFontSize) +
             " points, found " +
             (size.isDouble() ? jsonNumberText(size.toDouble()) : describeJson(size)));
    return std::make_shared<Font>(name.toString().toStdString(), float(size.toDouble()), int16Key(o, "weight", 400),
                                  boolKey(o, "italic", false), boolKey(o, "underline", false),
                                  boolKey(o, "strikethrough", false), int16Key(o, "charset", 0));
}

// Writes all seven keys, also those equal to readFont's fallbacks, so a later change of a fallback
// leaves stored fonts as they are.
QJsonObject writeFont(const Font& f) {
    QJsonObject o;
    o.insert("name", QString::fromStdString(f.Name()));
    o.insert("size", singleForJson(f.Size()));
    o.insert("weight", f.Weight());
    o.insert("italic", f.Italic());
    o.insert("underline", f.Underline());
    o.insert("strikethrough", f.Strikethrough());
    o.insert("charset", f.Charset());
    return o;
}

QJsonObject tagged(const char* tag, const QJsonValue& payload) {
    QJsonObject o;
    o.insert(QLatin1String(tag), payload);
    return o;
}

bool isNumber(const Variant& v) { return v.isNumeric(); }

}  // namespace

std::string tooLong(const std::string& text) {
    return "a text of " + std::to_string(text.size()) + " bytes is longer than the limit of " +
           std::to_string(limits::kMaxTextLength) + " (it starts '" + limits::shortPrefix(text) + "')";
}

// Goes through text because a direct cast shows the float's rounding: 0.1f widened is
// 0.10000000149011612, while its shortest text "0.1" parses to the double 0.1. Casting that back
// to float gives 0.1f again.
double singleForJson(float value) {
    char buf[32];
    auto r = std::to_chars(buf, buf + sizeof buf, value);
    double d = 0;
    std::from_chars(buf, r.ptr, d);
    return d;
}

std::string describeJson(const QJsonValue& v) {
    switch (v.type()) {
    case QJsonValue::Null: return "null";
    case QJsonValue::Bool: return "a bool";
    case QJsonValue::Double: return "a number";
    case QJsonValue::String: return "a string";
    case QJsonValue::Array: return "an array";
    case QJsonValue::Object: return "an object";
    default: return "nothing";
    }
}

std::string describeType(const Variant& v) {
    switch (v.type()) {
    case VType::Empty: return "Empty";
    case VType::Null: return "Null";
    case VType::Missing: return "a missing value";
    case VType::Boolean: return "a bool";
    case VType::Integer: return "an i16";
    case VType::Long: return "an i32";
    case VType::Single: return "a single";
    case VType::Double: return "a double";
    case VType::String: return "a string";
    case VType::Object: {
        const ObjectRef o = v.toObject();
        if (!o) return "Nothing";
        if (std::dynamic_pointer_cast<Font>(o)) return "a font";
        if (std::dynamic_pointer_cast<Picture>(o)) return "a picture";
        return "a " + o->className() + " object";
    }
    }
    return "a value";
}

Variant readTypedValue(const QJsonValue& value, const QString& formFolder) {
    // The key names the type, so an object with no key or with two gives no single answer and is
    // refused, like anything that is not an object.
    if (!value.isObject() || value.toObject().size() != 1)
        fail("expected a typed value such as {\"i16\": 1}, found " +
             (value.isObject() ? "an object with " + std::to_string(value.toObject().size()) + " keys" : describeJson(value)));
    const QJsonObject o = value.toObject();
    const QString tag = o.begin().key();
    const QJsonValue v = o.begin().value();

    if (tag == QLatin1String("bool")) {
        if (!v.isBool()) expected("a bool", v);
        return Variant(v.toBool());
    }
    if (tag == QLatin1String("i16")) return Variant(int16_t(integral(v, -32768, 32767, "an i16")));
    if (tag == QLatin1String("i32")) {
        // A string here is the hexadecimal form that writeTypedValue uses for system colours. As a
        // plain number, 0x80000008 would be 2147483656, above the largest i32, and would fail the
        // range test below.
        if (v.isString()) {
            int32_t n = 0;
            if (!parseHex(v.toString(), n))
                fail("expected an i32 value, found the string '" + limits::shortPrefix(v.toString().toStdString()) + "'");
            return Variant(int(n));
        }
        return Variant(int(integral(v, -2147483648.0, 2147483647.0, "an i32")));
    }
    if (tag == QLatin1String("single")) {
        // Compared as doubles before narrowing, as a cast beyond the float range is undefined:
        // 1e39 is refused here. Digits a float cannot hold are rounded without a message.
        if (!v.isDouble() || std::fabs(v.toDouble()) > double(std::numeric_limits<float>::max())) expected("a single", v);
        return Variant(float(v.toDouble()));
    }
    if (tag == QLatin1String("double")) {
        if (!v.isDouble()) expected("a double", v);
        return Variant(v.toDouble());
    }
    if (tag == QLatin1String("string")) {
        if (!v.isString()) expected("a string", v);
        std::string text = v.toString().toStdString();
        if (text.size() > limits::kMaxTextLength) fail(tooLong(text));
        return Variant(std::move(text));
    }
    if (tag == QLatin1String("font")) return Variant(readFont(v));
    if (tag == QLatin1String("picture")) {
        // Null is the stored form of no picture. An empty name is refused below because it would
        // resolve to the form's folder itself.
        if (v.isNull()) return Variant::nothing();
        if (!v.isString() || v.toString().isEmpty()) expected("a picture file", v);
        // A relative name is joined to the form's folder and an absolute one stays as it is; then
        // dots are folded, so "../a.ico" in "/app/forms" becomes "/app/a.ico".
        return readPictureValue(QDir::cleanPath(QDir(formFolder).absoluteFilePath(v.toString())).toStdString());
    }
    fail("unknown value type '" + limits::shortPrefix(tag.toStdString()) + "' (expected bool, i16, i32, single, double, string, font or picture)");
}

Variant readPictureValue(const std::string& file) {
    PictureResult r = readPictureFile(file);
    if (!r) fail("picture " + r.error);
    return Variant(r.picture);
}

QJsonValue writeTypedValue(const Variant& value, const QString& formFolder) {
    switch (value.type()) {
    case VType::Boolean: return tagged("bool", value.toBool());
    case VType::Integer: return tagged("i16", value.toInt());
    case VType::Long: {
        // Unsigned, so that the mask below tests the bit pattern. It matches 0x80000000 to
        // 0x800000FF: 0x80000008 is written as hexadecimal text, 0x80000100 as a negative number.
        // The upper-casing covers the digits alone, as parseHex requires a lower-case prefix.
        const uint32_t bits = uint32_t(value.toLong());
        // System colours are written the way people read them.
        if ((bits & 0xFFFFFF00u) == 0x80000000u)
            return tagged("i32", "0x" + QString::number(bits, 16).rightJustified(8, QLatin1Char('0')).toUpper());
        return tagged("i32", value.toLong());
    }
    case VType::Single: {
        const float f = value.toSingle();
        if (!std::isfinite(f)) fail("a single that is not a finite number cannot be stored");
        return tagged("single", singleForJson(f));
    }
    case VType::Double: {
        const double d = value.toDouble();
        if (!std::isfinite(d)) fail("a double that is not a finite number cannot be stored");
        return tagged("double", d);
    }
    case VType::String: return tagged("string", QString::fromStdString(value.toString()));
    case VType::Object: {
        const ObjectRef o = value.toObject();
        // An empty object has no type left to tell a font from a picture, so both are written as a
        // null picture. It reads back as Nothing, which checkAssignable accepts for either.
        if (!o) return tagged("picture", QJsonValue::Null);
        if (auto f = std::dynamic_pointer_cast<Font>(o)) return tagged("font", writeFont(*f));
        if (auto p = std::dynamic_pointer_cast<Picture>(o)) {
            if (p->sourcePath().empty())
                fail("the picture was not read from a file, so the form file has nothing to refer to");
            return tagged("picture", QDir(formFolder).relativeFilePath(QString::fromStdString(p->sourcePath())));
        }
        fail("a " + o->className() + " object cannot be stored");
    }
    default: fail(describeType(value) + " value cannot be stored");
    }
}

void checkAssignable(const Variant& stored, const Variant& expectedValue) {
    auto mismatch = [&](const std::string& type) {
        std::string found = describeType(stored);
        if (stored.isNumeric() && stored.type() != VType::Boolean) found = jsonNumberText(stored.rawNumber());
        fail("expected " + type + " value, found " + found);
    };
    switch (expectedValue.type()) {
    case VType::Empty: case VType::Null: case VType::Missing: return;
    case VType::Boolean:
        if (!isNumber(stored)) mismatch("a bool");
        return;
    case VType::Integer: case VType::Long: case VType::Single: case VType::Double: {
        const std::string type = describeType(expectedValue);
        if (!isNumber(stored)) fail("expected " + type + " value, found " + describeType(stored));
        // The conversions are called for their range checks alone and the results dropped: a
        // HostError means that the number does not fit, such as 40000 for an i16. For a double no
        // conversion is tried.
        try {
            if (expectedValue.type() == VType::Integer) stored.toInt();
            else if (expectedValue.type() == VType::Long) stored.toLong();
            else if (expectedValue.type() == VType::Single) stored.toSingle();
        } catch (const HostError&) {
            mismatch(type);
        }
        return;
    }
    case VType::String:
        if (!stored.isString()) fail("expected a string value, found " + describeType(stored));
        return;
    case VType::Object: {
        if (!stored.isObject()) fail("expected an object value, found " + describeType(stored));
        const ObjectRef want = expectedValue.toObject(), got = stored.toObject();
        // Nothing on either side passes, as there is then no kind of object to compare.
        if (!want || !got) return;
        // Fonts and pictures are told apart; any other kind of expected object accepts whatever
        // object is stored.
        const bool wantFont = bool(std::dynamic_pointer_cast<Font>(want));
        const bool wantPicture = bool(std::dynamic_pointer_cast<Picture>(want));
        if ((wantFont && !std::dynamic_pointer_cast<Font>(got)) || (wantPicture && !std::dynamic_pointer_cast<Picture>(got)))
            fail("expected " + describeType(expectedValue) + " value, found " + describeType(stored));
        return;
    }
    }
}

}  // namespace host::detail
