#pragma once
// The program's platform layer: starts it, runs the event loop, answers whether a display
// is there.

#include <string>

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
};

}  // namespace host
