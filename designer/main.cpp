// zkdesigner [FORMFILE]: opens a form file in design mode (frmMain's by default), to select,
// move and size its controls, change their properties in the property list and the property
// pages, undo, preview and save.

#include <cstdio>
#include <exception>
#include <filesystem>
#include <string>
#include <system_error>

#include "app/frmMain.h"
#include "designer/DesignerWindow.h"
#include "host/application.h"
#include "host/globals.h"
#include "host/os.h"

namespace {

std::string programFolder(const char* argv0) {
    std::error_code ec;
    auto exe = std::filesystem::read_symlink("/proc/self/exe", ec);
    if (ec) exe = std::filesystem::absolute(argv0, ec);
    return exe.parent_path().string();
}

}  // namespace

int main(int argc, char** argv) {
    if (!host::Application::displayAvailable()) {
        std::fputs("zkdesigner: no display found (DISPLAY is not set); run it from a desktop session\n", stderr);
        return 1;
    }
    host::Application app(argc, argv);
    if (argc > 2) {
        std::fputs("usage: zkdesigner [FORMFILE]\n", stderr);
        return 2;
    }
    host::App::setPath(programFolder(argv[0]));
    registerDemoControls();
    const std::string path = argc > 1 ? argv[1] : host::App::Path() + "/forms/frmMain.json";
    std::shared_ptr<DesignerWindow> designer;
    try {
        designer = DesignerWindow::open(path);
    } catch (const std::exception& e) {
        // A malformed file: say which file, control and key, and change nothing.
        std::string line = e.what();
        for (char& c : line)
            if (c == '\n' || c == '\r') c = ' ';
        std::fprintf(stderr, "zkdesigner: %s\n", line.c_str());
        std::fflush(stderr);
        host::os().showError("zkdesigner", e.what());
        return 1;
    }
    designer->showAll();
    return app.run();
}
