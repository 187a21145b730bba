#pragma once
// Where the programs (zkdemo, zkdesigner) find their files, as built and as installed.

#include <filesystem>
#include <string>
#include <vector>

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
