#include "host/detail/form_file_shared.h"

#include <QFileInfo>
#include <QString>

#include <cmath>

#include "host/form_file.h"

namespace host::detail {

std::string label(const std::string& name, int16_t index) {
    return index >= 0 ? name + "(" + std::to_string(index) + ")" : name;
}

std::string runtimeErrorText(const HostError& e) {
    return "run-time error " + std::to_string(e.number()) + " (" + e.description() + ")";
}

FormFileMessages::FormFileMessages(const std::string& path)
    : file_(QFileInfo(QString::fromStdString(path)).fileName().toStdString()) {}

void FormFileMessages::file(const std::string& why) const { throw FormFileError(file_ + ": " + why); }

void FormFileMessages::fileKey(const std::string& key, const std::string& why) const {
    throw FormFileError(file_ + ": key '" + key + "': " + why);
}

void FormFileMessages::form(const std::string& key, const std::string& why) const {
    throw FormFileError(file_ + ": form, key '" + key + "': " + why);
}

std::string FormFileMessages::controlText(const std::string& who, const std::string& key, const std::string& why) const {
    return file_ + ": control " + who + (key.empty() ? "" : ", key '" + key + "'") + ": " + why;
}

void FormFileMessages::control(const std::string& who, const std::string& key, const std::string& why) const {
    throw FormFileError(controlText(who, key, why));
}

std::map<const Form*, std::pair<float, float>>& loadedClientSizes() {
    static std::map<const Form*, std::pair<float, float>> sizes;
    return sizes;
}

int toPixels(double twips, float twipsPerPixel) { return int(std::floor(twips / twipsPerPixel + 0.5)); }

}  // namespace host::detail
