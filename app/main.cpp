// zkdemo [FORM]: opens a demo form by name (frmMain when none is given, frmSplitter,
// frmGallery) or any form file by path, in run mode; closing the last form ends the program.
// zkdemo --help and zkdemo --version answer on standard output, without a display.

#include <cstdio>
#include <exception>
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <system_error>

#include "app/demoForms.h"
#include "app/programFiles.h"
#include "host/form_file.h"
#include "host/globals.h"

namespace {

// The desktop entry (desktop/org.zkcontrols.zkdemo.desktop), which also names the icon.
constexpr const char* kDesktopEntry = "org.zkcontrols.zkdemo";

std::string demoNamesText() {
    std::string text;
    for (std::string_view n : demoFormNames()) text += (text.empty() ? "" : ", ") + std::string(n);
    return text;
}

// A form file named on the command line, opened as a form with no code behind it. Any
// failure is one line on standard error.
std::shared_ptr<host::Form> openFormFile(const std::string& path) {
    std::error_code ec;
    if (!std::filesystem::exists(path, ec)) {
        std::fprintf(stderr, "zkdemo: '%s' is neither a demo form (%s) nor a form file\n", path.c_str(),
                     demoNamesText().c_str());
        return nullptr;
    }
    try {
        auto form = std::make_shared<host::Form>(host::storedFormName(path));
        host::loadFormFile(*form, path);
        return form;
    } catch (const std::exception& e) {
        std::fprintf(stderr, "zkdemo: %s\n", e.what());
        return nullptr;
    }
}

void printHelp() {
    std::printf("Usage: zkdemo [FORM]\n"
                "Shows the ZkControls demo forms.\n"
                "\n"
                "FORM is a demo form's name (%s; frmMain when none is given)\n"
                "or the path of a form file, which opens without code behind it.\n"
                "\n"
                "  --help     show this text and exit\n"
                "  --version  show the version and exit\n",
                demoNamesText().c_str());
}

}  // namespace

int main(int argc, char** argv) {
    static const ProgramText text{"zkdemo", ZK_VERSION, kDesktopEntry,
                                  "zkdemo [FORM]   (a demo form's name or a form file's path)", printHelp};
    ProgramStart start(text, argc, argv);
    if (start.ended()) return start.status();

    const std::string which = argc > 1 ? argv[1] : "frmMain";
    std::shared_ptr<host::Form> form;
    try {
        form = createDemoForm(which);
        if (!form) form = openFormFile(which);
        if (!form) return 1;
        form->Show();
    } catch (const std::exception& e) {
        // A missing or damaged form file, or a handler bound to a name the form lacks.
        return start.failed(e, host::App::Title());
    }
    // Returns once the last loaded form has been unloaded.
    return start.run();
}
