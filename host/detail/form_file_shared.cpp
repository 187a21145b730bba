/*
 * Builds the error texts for form files and throws them as FormFileError, and holds the one table
 * of loaded client sizes. Each message starts with the file name fixed at construction, then names
 * the place and ends with the shortened reason.
 */
#include "host/detail/form_file_shared.h"

#include <QFileInfo>
#include <QString>

#include <cmath>

#include "host/form_file.h"
#include "host/limits.h"

namespace host::detail {

// Index 0 is a real array member, so ("cmd", 0) gives "cmd(0)"; a negative index gives the bare
// name.
std::string label(const std::string& name, int16_t index) {
    return index >= 0 ? name + "(" + std::to_string(index) + ")" : name;
}

std::string runtimeErrorText(const HostError& e) {
    return "run-time error " + std::to_string(e.number()) + " (" + e.description() + ")";
}

// Keeps just the last path component: "forms/main.txt" is reported as "main.txt".
FormFileMessages::FormFileMessages(const std::string& path)
    : file_(QFileInfo(QString::fromStdString(path)).fileName().toStdString()) {}

// A key or a name taken from the file may be of any length; a message quotes its start, and
// stays short enough for one line and a message box.
namespace {
std::string quoted(const std::string& text) { return limits::shortPrefix(text, 60); }
std::string reason(const std::string& why) { return limits::shortPrefix(why, 400); }
}  // namespace

void FormFileMessages::file(const std::string& why) const { throw FormFileError(file_ + ": " + reason(why)); }

void FormFileMessages::fileKey(const std::string& key, const std::string& why) const {
    throw FormFileError(file_ + ": key '" + quoted(key) + "': " + reason(why));
}

void FormFileMessages::form(const std::string& key, const std::string& why) const {
    throw FormFileError(file_ + ": form, key '" + quoted(key) + "': " + reason(why));
}

// Returns the text instead of throwing it, and control() throws the same text. No quotes are added
// around who, so the caller supplies them: "#3" with key "Left" gives "control #3, key 'Left': ".
std::string FormFileMessages::controlText(const std::string& who, const std::string& key, const std::string& why) const {
    return file_ + ": control " + quoted(who) + (key.empty() ? "" : ", key '" + quoted(key) + "'") + ": " + reason(why);
}

void FormFileMessages::control(const std::string& who, const std::string& key, const std::string& why) const {
    throw FormFileError(controlText(who, key, why));
}

// Returned by reference to a function-local static, so every caller reads and changes the same
// map, which is created on first use and has no lock.
std::map<const Form*, std::pair<float, float>>& loadedClientSizes() {
    static std::map<const Form*, std::pair<float, float>> sizes;
    return sizes;
}

int toPixels(double twips, float twipsPerPixel) { return limits::clampedPixels(twips, twipsPerPixel); }

}  // namespace host::detail
