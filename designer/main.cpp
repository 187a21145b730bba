// zkdesigner [FORMFILE]: opens a form file in design mode (frmMain's by default), to select,
// move and size its controls, change their properties in the property list and the property
// pages, undo, preview and save. zkdesigner --help and zkdesigner --version answer on
// standard output, without a display.

#include <cstdio>
#include <exception>
#include <string>
#include <string_view>

#include "app/frmMain.h"
#include "app/programFiles.h"
#include "designer/DesignerWindow.h"
#include "host/application.h"
#include "host/globals.h"
#include "host/os.h"

namespace {

// The desktop entry (desktop/org.zkcontrols.zkdesigner.desktop), which also names the icon.
constexpr const char* kDesktopEntry = "org.zkcontrols.zkdesigner";

void printHelp() {
    std::printf("Usage: zkdesigner [FORMFILE]\n"
                "Lays out a form of ZkControls window controls in design mode.\n"
                "\n"
                "FORMFILE is the form file to open (the demo's frmMain when none is given).\n"
                "\n"
                "  --help     show this text and exit\n"
                "  --version  show the version and exit\n");
}

}  // namespace

int main(int argc, char** argv) {
    if (argc == 2 && std::string_view(argv[1]) == "--help") {
        printHelp();
        return 0;
    }
    if (argc == 2 && std::string_view(argv[1]) == "--version") {
        std::printf("zkdesigner %s\n", ZK_VERSION);
        return 0;
    }
    if (argc == 2 && argv[1][0] == '-' && argv[1][1] == '-') {
        std::fprintf(stderr, "zkdesigner: unknown option '%s' (try zkdesigner --help)\n", argv[1]);
        return 2;
    }
    if (!host::Application::displayAvailable()) {
        std::fputs("zkdesigner: no display found (DISPLAY is not set); run it from a desktop session\n", stderr);
        return 1;
    }
    host::Application app(argc, argv);
    if (argc > 2) {
        std::fputs("usage: zkdesigner [FORMFILE]\n", stderr);
        return 2;
    }
    const std::string data = dataFolder(programFolder(argv[0]));
    host::App::setPath(data);
    host::Application::setIdentity("zkdesigner", ZK_VERSION, kDesktopEntry);
    host::Application::setWindowIcon(kDesktopEntry, iconFiles(data, kDesktopEntry));
    registerDemoControls();
    const std::string path = argc > 1 ? argv[1] : data + "/forms/frmMain.json";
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
