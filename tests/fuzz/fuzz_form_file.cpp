// Form files with the demo's controls registered: whatever loads must save, and the saved
// file must load again and save to the same bytes. Anything else a load does with a bad file
// is one FormFileError.
#include <unistd.h>

#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>

#include <cstddef>
#include <cstdint>
#include <memory>

#include "fuzz_main.h"
#include "host/form.h"
#include "host/form_file.h"

namespace {

// Inputs are written beside the demo's forms, so that their picture references resolve.
const std::string kFolder = ZK_FORMS_DIR;

std::string readAll(const std::string& path) {
    QFile f(QString::fromStdString(path));
    if (!f.open(QIODevice::ReadOnly)) fuzz::fail("cannot read back " + path);
    return f.readAll().toStdString();
}

// The form's name is the one the file holds, so that a file of any form can load.
std::string formName(const QByteArray& bytes) {
    const QJsonValue name = QJsonDocument::fromJson(bytes).object().value("form").toObject().value("Name");
    return name.isString() && !name.toString().isEmpty() ? name.toString().toStdString() : "frmFuzz";
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    fuzz::start();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const std::string input = kFolder + "/fuzz-input-" + std::to_string(getpid()) + ".json";
    static const std::string first = kFolder + "/fuzz-saved1-" + std::to_string(getpid()) + ".json";
    static const std::string second = kFolder + "/fuzz-saved2-" + std::to_string(getpid()) + ".json";
    const QByteArray bytes(reinterpret_cast<const char*>(data), qsizetype(size));
    {
        QFile f(QString::fromStdString(input));
        if (!f.open(QIODevice::WriteOnly) || f.write(bytes) != bytes.size()) fuzz::fail("cannot write the input");
    }
    const std::string name = formName(bytes);
    auto form = std::make_shared<host::Form>(name);
    try {
        host::loadFormFile(*form, input);
    } catch (const host::FormFileError& e) {
        if (!form->ownedControls().empty()) fuzz::fail("a refused file left controls behind");
        // The same bytes read again are refused with the same message.
        auto retry = std::make_shared<host::Form>(name);
        try {
            host::loadFormFile(*retry, input);
        } catch (const host::FormFileError& again) {
            if (std::string(again.what()) != e.what())
                fuzz::fail(std::string("the same file read again is refused otherwise: ") + e.what() + " / " + again.what());
            return 0;
        }
        fuzz::fail(std::string("a file refused once loads when read again: ") + e.what());
    }
    try {
        host::saveFormFile(*form, first);
    } catch (const host::FormFileError& e) {
        // A form that loaded always saves; what it holds came from a file.
        fuzz::fail(std::string("a loaded form does not save: ") + e.what());
    }
    {
        // The same bytes read again make a form that saves the same bytes.
        auto twice = std::make_shared<host::Form>(name);
        try {
            host::loadFormFile(*twice, input);
        } catch (const host::FormFileError& e) {
            fuzz::fail(std::string("a file that loaded is refused when read again: ") + e.what());
        }
        host::saveFormFile(*twice, second);
        if (readAll(first) != readAll(second)) fuzz::fail("the same file read again saves other bytes");
    }
    auto again = std::make_shared<host::Form>(name);
    try {
        host::loadFormFile(*again, first);
    } catch (const host::FormFileError& e) {
        fuzz::fail(std::string("a saved form does not load again: ") + e.what());
    }
    host::saveFormFile(*again, second);
    if (readAll(first) != readAll(second)) fuzz::fail("saving the reloaded form gives other bytes");
    return 0;
}
