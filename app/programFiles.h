#pragma once
// Where the programs (zkdemo, zkdesigner) find their files, as built and as installed, and
// the start they share.

#include <exception>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace host {
class Application;
}

// The folder that holds the running program.
std::filesystem::path programFolder(const char* argv0);

// The folder that holds the demo's files (forms/ with its pictures), which App.Path names:
// beside the program as built, else the installed data folder found relative to the
// program (<prefix>/bin/zkdemo reads <prefix>/share/zkdemo), else in the XDG data
// directories. When none has the forms, the program's folder, so that the error names it.
std::string dataFolder(const std::filesystem::path& program);

// The icon named like the desktop entry in every size drawn: in the data folder as built
// (bin/icons/hicolor), or in the icon folder beside the installed data folder
// (<prefix>/share/icons/hicolor).
std::vector<std::string> iconFiles(const std::filesystem::path& data, const std::string& desktopEntry);

// What a program says about itself on its command line.
struct ProgramText {
    const char* name;           // the first word of its messages and of --version's line
    const char* version;        // the rest of --version's line
    const char* desktopEntry;   // its desktop entry (desktop/<entry>.desktop), which names its icon
    const char* usage;          // what follows "usage: " when it is given more than one argument
    void (*printHelp)();        // --help's text, on standard output
};

// The start of either program, with its messages and exit statuses: --help and --version
// answer on standard output (0), and another "--" option is refused (2), all without a
// display; without a display it says so (1); then the platform layer starts, and more than one
// argument is refused with the usage (2). Otherwise App.Path names the data folder, the
// program has its identity and icon, and the demo's controls are registered.
class ProgramStart {
public:
    ProgramStart(const ProgramText& text, int& argc, char** argv);
    ~ProgramStart();
    // Whether the program ends here, and with which status.
    bool ended() const { return status_.has_value(); }
    int status() const { return status_.value_or(0); }
    // The data folder (dataFolder), which App.Path names.
    const std::string& data() const { return data_; }
    // A failure to open the program's first window: one line on standard error (the only
    // output there is without a desktop) and the whole text in a message box titled title.
    // Returns the exit status, 1.
    int failed(const std::exception& e, const std::string& title) const;
    // Runs until the last loaded form is unloaded; returns the exit status.
    int run();

private:
    const ProgramText& text_;
    std::optional<int> status_;
    std::unique_ptr<host::Application> app_;
    std::string data_;
};
