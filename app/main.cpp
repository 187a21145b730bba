// zkdemo [FORM]: opens a demo form by name (frmMain when none is given, frmSplitter,
// frmGallery) or any form file by path, in run mode; closing the last form ends the program.

#include <cstdio>
#include <exception>
#include <filesystem>
#include <memory>
#include <string>
#include <system_error>

#include "app/demoForms.h"
#include "app/frmMain.h"
#include "host/application.h"
#include "host/form_file.h"
#include "host/globals.h"
#include "host/os.h"

namespace {

// The folder that holds the program and its files (forms/, pictures).
std::string programFolder(const char* argv0) {
    std::error_code ec;
    auto exe = std::filesystem::read_symlink("/proc/self/exe", ec);
    if (ec) exe = std::filesystem::absolute(argv0, ec);
    return exe.parent_path().string();
}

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

}  // namespace

int main(int argc, char** argv) {
    // Without a window system the platform layer would abort with a long message.
    if (!host::Application::displayAvailable()) {
        std::fputs("zkdemo: no display found (DISPLAY is not set); run it from a desktop session\n", stderr);
        return 1;
    }
    host::Application app(argc, argv);
    if (argc > 2) {
        std::fputs("usage: zkdemo [FORM]   (a demo form's name or a form file's path)\n", stderr);
        return 2;
    }
    host::App::setPath(programFolder(argv[0]));
    registerDemoControls();

    const std::string which = argc > 1 ? argv[1] : "frmMain";
    std::shared_ptr<host::Form> form;
    try {
        form = createDemoForm(which);
        if (!form) form = openFormFile(which);
        if (!form) return 1;
        form->Show();
    } catch (const std::exception& e) {
        // A missing or damaged form file, or a handler bound to a name the form lacks: say
        // what and where, as one line on standard error (the only output there is without a
        // desktop) and in a message box, then stop.
        std::string line = e.what();
        for (char& c : line)
            if (c == '\n' || c == '\r') c = ' ';
        std::fprintf(stderr, "zkdemo: %s\n", line.c_str());
        std::fflush(stderr);
        host::os().showError(host::App::Title(), e.what());
        return 1;
    }
    // Returns once the last loaded form has been unloaded.
    return app.run();
}
