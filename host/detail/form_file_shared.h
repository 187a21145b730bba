#pragma once
// What reading and writing form files share: the format's name, the messages that name the
// file, the control and the key, and the client size a form was loaded with.

#include <map>
#include <string>
#include <utility>

#include "host/errors.h"
#include "host/form.h"

namespace host::detail {

constexpr const char* kFormat = "zkdemo-form";
constexpr int kVersion = 1;

// "name" or "name(index)" for a member of a control array.
std::string label(const std::string& name, int16_t index);
// "run-time error 380 (Invalid property value)"
std::string runtimeErrorText(const HostError& e);

// Throws FormFileError with messages that begin with the form file's name. A control is named
// by who ("'cmdAction(2)'", or "#3" before its name is known); an empty key is left out.
class FormFileMessages {
public:
    explicit FormFileMessages(const std::string& path);
    [[noreturn]] void file(const std::string& why) const;
    [[noreturn]] void fileKey(const std::string& key, const std::string& why) const;
    [[noreturn]] void form(const std::string& key, const std::string& why) const;
    [[noreturn]] void control(const std::string& who, const std::string& key, const std::string& why) const;
    std::string controlText(const std::string& who, const std::string& key, const std::string& why) const;

private:
    std::string file_;
};

// The client size each form was last loaded with, in twips. The window keeps whole pixels
// only, so saving writes these back while the window still has the size they gave. An entry
// outliving its form is harmless: it is used only when it rounds to the window's size.
std::map<const Form*, std::pair<float, float>>& loadedClientSizes();
int toPixels(double twips, float twipsPerPixel);

}  // namespace host::detail
