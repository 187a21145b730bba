#pragma once
// The program's platform layer: starts it, runs the event loop, answers whether a display
// is there.

#include <string>
#include <vector>

namespace host {

class Application {
public:
    // headless: use the platform's offscreen window system (tests).
    Application(int& argc, char** argv, bool headless = false);
    ~Application();
    // True when a window system is reachable (a display for the demo).
    static bool displayAvailable();
    // Runs until the last loaded form is unloaded. Returns the exit code.
    int run();
    static void processEvents();
    // Ends the program at the next return to the event loop.
    static void quit(int code = 0);

    // Who the program is to the desktop: its name and version, and the desktop entry it is
    // started from (the entry's file name without ".desktop"), by which a window manager or
    // dock matches its windows to the menu entry and its icon. Call after construction.
    static void setIdentity(const std::string& name, const std::string& version, const std::string& desktopEntry);
    // The icon every window of the program shows: the picture files given (one per size;
    // missing or unreadable ones are skipped), else iconName from the desktop's icon theme.
    static void setWindowIcon(const std::string& iconName, const std::vector<std::string>& files);
};

}  // namespace host
