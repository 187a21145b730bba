#pragma once
// The typed values of form files ({"i16": 5}, {"font": {...}}, {"picture": "a.ico"}) and the
// rule that decides whether a stored value may go where a property of a given type expects
// one. Internal to the form-file reader and writer.

#include <QJsonValue>
#include <QString>

#include <stdexcept>
#include <string>

#include "host/variant.h"

namespace host::detail {

// What was wrong with one value, without the file, control or key (the caller adds those).
class FormValueError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// Pictures are named relative to formFolder. Throws FormValueError.
Variant readTypedValue(const QJsonValue& value, const QString& formFolder);
// A stored picture read again from its file (the absolute path a picture value names).
Variant readPictureValue(const std::string& file);
QJsonValue writeTypedValue(const Variant& value, const QString& formFolder);

// What is wrong with a text above the length limit, quoting only its start.
std::string tooLong(const std::string& text);

// A single written the way it reads best: its shortest decimal text, taken as a double.
double singleForJson(float value);

// "an i16", "a string", "a font", ... as the messages name a value's type.
std::string describeType(const Variant& value);
// "a string", "a number", "an object", ... for raw JSON.
std::string describeJson(const QJsonValue& value);

// Throws FormValueError when stored cannot stand for a value of expected's type: text for a
// number, a number outside the expected width, a picture for a font. An Empty expectation
// accepts anything.
void checkAssignable(const Variant& stored, const Variant& expected);

}  // namespace host::detail
