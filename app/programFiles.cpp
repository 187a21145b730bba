/*
 * Finds a program's folder, data and icons, and carries out the start-up steps in order. The
 * ProgramStart constructor either records an exit status and stops early or goes on to create the
 * application, set the data path and register the controls. Callers check ended() first: after an
 * early end the data path is empty and there may be no application for run() to use. Forms are
 * loaded from the application path, so none can be created before the constructor has finished.
 */
#include "app/programFiles.h"

#include <cstdio>
#include <cstdlib>
#include <string_view>
#include <system_error>

#include "app/frmMain.h"
#include "host/application.h"
#include "host/globals.h"
#include "host/os.h"

namespace fs = std::filesystem;

fs::path programFolder(const char* argv0) {
    std::error_code ec;
    // On Linux this link names the running executable however it was started; argv0 is used only
    // when the link cannot be read.
    auto exe = fs::read_symlink("/proc/self/exe", ec);
    if (ec) exe = fs::absolute(argv0, ec);
    return exe.parent_path();
}

// Takes the first candidate that contains forms/frmMain.json. For a program in /usr/bin the first
// two are /usr/bin and /usr/share/zkdemo.
std::string dataFolder(const fs::path& program) {
    auto hasForms = [](const fs::path& dir) {
        // With an error code, a folder that cannot be read counts as having no forms instead of
        // throwing.
        std::error_code ec;
        return fs::is_regular_file(dir / "forms" / "frmMain.json", ec);
    };
    std::vector<fs::path> candidates{program, program.parent_path() / "share" / "zkdemo"};
    const char* home = std::getenv("XDG_DATA_HOME");
    // An empty XDG_DATA_HOME counts as unset, and HOME is consulted only then.
    if (home && *home) candidates.push_back(fs::path(home) / "zkdemo");
    else if (const char* h = std::getenv("HOME"); h && *h) candidates.push_back(fs::path(h) / ".local/share/zkdemo");
    const char* dirs = std::getenv("XDG_DATA_DIRS");
    std::string_view list = dirs && *dirs ? dirs : "/usr/local/share:/usr/share";
    // Splits the list at colons and skips empty entries: "/a::/b" adds /a/zkdemo and /b/zkdemo.
    while (!list.empty()) {
        const size_t colon = list.find(':');
        const std::string_view dir = list.substr(0, colon);
        if (!dir.empty()) candidates.push_back(fs::path(dir) / "zkdemo");
        list = colon == std::string_view::npos ? std::string_view() : list.substr(colon + 1);
    }
    for (const fs::path& dir : candidates)
        if (hasForms(dir)) return dir.lexically_normal().string();
    return program.string();
}

std::vector<std::string> iconFiles(const fs::path& data, const std::string& desktopEntry) {
    std::vector<std::string> files;
    for (const fs::path& root : {data / "icons", data.parent_path() / "icons"}) {
        for (int size : {16, 22, 24, 32, 48, 64, 128, 256}) {
            const std::string dim = std::to_string(size) + "x" + std::to_string(size);
            const fs::path f = root / "hicolor" / dim / "apps" / (desktopEntry + ".png");
            std::error_code ec;
            if (fs::is_regular_file(f, ec)) files.push_back(f.string());
        }
        // The first root with any icon supplies them all, so sizes from two places are never
        // mixed.
        if (!files.empty()) break;
    }
    return files;
}

ProgramStart::ProgramStart(const ProgramText& text, int& argc, char** argv) : text_(text) {
    if (argc == 2 && std::string_view(argv[1]) == "--help") {
        text.printHelp();
        status_ = 0;
        return;
    }
    if (argc == 2 && std::string_view(argv[1]) == "--version") {
        std::printf("%s %s\n", text.name, text.version);
        status_ = 0;
        return;
    }
    // A lone argument starting with "--" is taken as an option, never as a form name or path.
    if (argc == 2 && argv[1][0] == '-' && argv[1][1] == '-') {
        std::fprintf(stderr, "%s: unknown option '%s' (try %s --help)\n", text.name, argv[1], text.name);
        status_ = 2;
        return;
    }
    // Without a window system the platform layer would abort with a long message.
    if (!host::Application::displayAvailable()) {
        std::fprintf(stderr, "%s: no display found (DISPLAY is not set); run it from a desktop session\n", text.name);
        status_ = 1;
        return;
    }
    // argc is a reference, so the test below sees whatever count the application leaves in it.
    app_ = std::make_unique<host::Application>(argc, argv);
    if (argc > 2) {
        std::fprintf(stderr, "usage: %s\n", text.usage);
        status_ = 2;
        return;
    }
    data_ = dataFolder(programFolder(argv[0]));
    host::App::setPath(data_);
    host::Application::setIdentity(text.name, text.version, text.desktopEntry);
    host::Application::setWindowIcon(text.desktopEntry, iconFiles(data_, text.desktopEntry));
    registerDemoControls();
}

// Defined here because the header only declares host::Application, and unique_ptr needs the
// complete type to delete it.
ProgramStart::~ProgramStart() = default;

int ProgramStart::failed(const std::exception& e, const std::string& title) const {
    std::string line = e.what();
    // Line breaks become spaces only in this copy; the message box shows the original text.
    for (char& c : line)
        if (c == '\n' || c == '\r') c = ' ';
    std::fprintf(stderr, "%s: %s\n", text_.name, line.c_str());
    // Flushed first so that the line is out before the message box opens.
    std::fflush(stderr);
    host::os().showError(title, e.what());
    return 1;
}

int ProgramStart::run() { return app_->run(); }
