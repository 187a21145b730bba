// zkdesigner [FORMFILE]: opens a form file in design mode (frmMain's by default), to select,
// move and size its controls, change their properties in the property list and the property
// pages, undo, preview and save. zkdesigner --help and zkdesigner --version answer on
// standard output, without a display.

#include <cstdio>
#include <exception>
#include <memory>
#include <string>

#include "app/programFiles.h"
#include "designer/DesignerWindow.h"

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
    static const ProgramText text{"zkdesigner", ZK_VERSION, kDesktopEntry, "zkdesigner [FORMFILE]", printHelp};
    ProgramStart start(text, argc, argv);
    if (start.ended()) return start.status();

    const std::string path = argc > 1 ? argv[1] : start.data() + "/forms/frmMain.json";
    std::shared_ptr<DesignerWindow> designer;
    try {
        designer = DesignerWindow::open(path);
    } catch (const std::exception& e) {
        // A malformed file: say which file, control and key, and change nothing.
        return start.failed(e, "zkdesigner");
    }
    designer->showAll();
    return start.run();
}
