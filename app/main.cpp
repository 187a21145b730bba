// zkdemo: opens frmMain; closing it ends the program.

#include <cstdio>
#include <exception>
#include <filesystem>
#include <memory>
#include <string>
#include <system_error>

#include "app/frmMain.h"
#include "host/application.h"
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

}  // namespace

int main(int argc, char** argv) {
    // Without a window system the platform layer would abort with a long message.
    if (!host::Application::displayAvailable()) {
        std::fputs("zkdemo: no display found (DISPLAY is not set); run it from a desktop session\n", stderr);
        return 1;
    }
    host::Application app(argc, argv);
    host::App::setPath(programFolder(argv[0]));
    registerDemoControls();

    std::shared_ptr<frmMain> form;
    try {
        form = frmMain::create();
        form->Show();
    } catch (const std::exception& e) {
        // A missing or damaged form file, or a handler bound to a name the form lacks: say
        // what and where (message box and standard error), then stop.
        host::os().showError(host::App::Title(), e.what());
        return 1;
    }
    // Returns once the last loaded form has been unloaded.
    return app.run();
}
