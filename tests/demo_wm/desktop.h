#pragma once
// What a person's desktop is made of, for tests that run zkdemo as a child process on the X
// server the test command started: openbox managing the windows, and what the window
// manager and the screen hold, read with the X tools.

#include <sys/types.h>

#include <chrono>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "host/picture.h"

namespace desktop_test {

// openbox on this process's DISPLAY while the object lives.
class WindowManager {
public:
    WindowManager();
    ~WindowManager();
    WindowManager(const WindowManager&) = delete;
    WindowManager& operator=(const WindowManager&) = delete;
    // Whether openbox runs and takes new windows on (a probe window shows it).
    bool ready() const { return ready_; }

private:
    pid_t pid_ = -1;
    bool ready_ = false;
};

// A rectangle in screen pixels.
struct Rect {
    int x = 0, y = 0, width = 0, height = 0;
    bool operator==(const Rect&) const = default;
};
std::string describe(const Rect& r);

// Window ids as xdotool and xprop print them (decimal).
using WindowId = std::string;

// Whether the window manager holds the window (WM_STATE Normal).
bool managed(const WindowId& w);
// The client area on the screen ("root": the whole screen).
std::optional<Rect> clientRect(const WindowId& w);
// _NET_FRAME_EXTENTS as left, right, top, bottom.
std::optional<std::vector<int>> frameExtents(const WindowId& w);
// The client area grown by the frame the window manager put around it.
std::optional<Rect> outerRect(const WindowId& w);
// The atoms listed in a property, by name (_NET_WM_STATE, _NET_WM_ALLOWED_ACTIONS).
std::vector<std::string> atoms(const WindowId& w, const std::string& property);
// WM_TRANSIENT_FOR of the window, if it is set.
std::optional<WindowId> transientFor(const WindowId& w);
// The windows the manager holds, bottom of the stack first.
std::vector<WindowId> stackingOrder();

// What the whole screen shows, as 0xRRGGBB pixels.
std::optional<host::Pixels> screenshot();

// Presses button 1 at (x, y), moves the pointer to (x + dx, y + dy) in steps 30 ms apart,
// as a hand does, and releases it.
void drag(int x, int y, int dx, int dy, int steps = 6);

}  // namespace desktop_test
