#pragma once
// Form files: the stored design data of a form, one JSON text file per form.
//
// {
//   "format": "zkdemo-form", "version": 1,
//   "form": { "Name": "frmMain", "Caption": "...", "ClientWidth": 6435, "ClientHeight": 3570,
//             "KeyPreview": true, "ScaleMode": 1, "Font": {"font": {...}} },
//   "controls": [
//     { "class": "ZkButton", "name": "cmdAction", "index": 2, "container": "ZkPanel1",
//       "rect": [405, 450, 1725, 375], "tabIndex": 7, "align": 0, "visible": true,
//       "properties": [ ["Caption", {"string": "On top"}], ["Switch", {"bool": true}], ... ] }
//   ]
// }
//
// Typed values: {"bool": b}, {"i16": n}, {"i32": n or "0x80000008"}, {"single": x},
// {"double": x}, {"string": s}, {"font": {"name", "size", "weight", "italic", "underline",
// "strikethrough", "charset"}}, {"picture": "relative/path.ico"} or {"picture": null}.
// Properties of a user control form its property bag (ReadProperties); properties of a
// built-in child are assigned by name in the stored order. "container" names the form or
// a container control created earlier in the file ("name(index)" for array members).
//
// Reading is strict, so that a mistake in a file is found where it is made: a key the format
// does not have, a built-in property that is not stored for its kind, a property a user
// control does not read, a stored value whose type does not fit the default its reader
// passes (text for an i16, 40000 for an i16), a "Name" of another form, a duplicate control
// or a container that is not there or holds no controls: each is a FormFileError. "rect" is
// [left, top, width, height] in the container's scale (twips on a form); without it a control
// keeps its class's design size at (0, 0). "tabIndex", "visible", "align" and "toolTipText"
// are extender settings. Picture paths are relative to the form file's folder.
//
// Writing gives one canonical text (QJsonDocument's indented layout, keys in its order):
// Name, Caption, ClientWidth, ClientHeight, KeyPreview, ScaleMode and Font of the form; per
// control its class, name, index (array members), container, rect (unless at its design
// rectangle), the extender settings that differ from their defaults, and its properties
// (user controls: WriteProperties; built-ins: a fixed list per kind, only values that differ
// from a fresh control's). Singles are written as their shortest text, system colours as
// "0x800000NN". A file written this way reads back and writes again byte for byte.

#include <stdexcept>
#include <string>
#include "host/form.h"

namespace host {

class FormFileError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// Creates the stored controls on form in stored order and applies the form's settings.
// A malformed file, an unknown class, a missing picture or a value of the wrong type throws
// FormFileError naming the file, the control and the key; the controls created so far are
// destroyed again, so nothing half-built remains.
void loadFormFile(Form& form, const std::string& path);
// The name of the form a file holds (its "Name" setting), for opening a file whose form has
// no code of its own. Throws FormFileError when the file cannot be read or names no form.
std::string storedFormName(const std::string& path);
// Writes the form's settings and every control's stored values (WriteProperties output for
// user controls). Loading and saving without changes gives the same file back.
void saveFormFile(Form& form, const std::string& path);

// The same in memory, for a designer's snapshots: the text saveFormFile would write to path
// (pictures named relative to path's folder), loading such a text as if read from path, and
// writing a text to path atomically (the old file stays whole when writing fails).
std::string formFileText(Form& form, const std::string& path);
void loadFormFileText(Form& form, const std::string& text, const std::string& path);
void writeFormFileBytes(const std::string& text, const std::string& path);

}  // namespace host
