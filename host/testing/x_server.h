#pragma once
// Tests on the real X server that the test command starts: asking whether it is there,
// waiting for the server (and the program) to catch up, and finding windows by title.

#include <sys/types.h>

#include <chrono>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "host/os.h"
#include "host/picture.h"

namespace host::testing {

// Success when this program runs on the X server of the test command (ZK_REAL_DISPLAY=1 and
// a DISPLAY); a real-window test asserts it first, so that it fails where it cannot run.
::testing::AssertionResult onRealDisplay();

// Lets the program handle its events and polls until done() holds or the time is up.
bool eventually(const std::function<bool()>& done, std::chrono::milliseconds limit = std::chrono::seconds(10));

// The text as an anchored regular expression matching exactly it (xdotool's --name).
std::string regexQuoted(const std::string& text);

// Top-level windows titled exactly title, as xdotool finds them: of one process when pid is
// given, mapped ones only unless all is asked for.
struct WindowSearch {
    pid_t pid = 0;
    bool includeUnmapped = false;
};
std::vector<std::string> findWindows(const std::string& title, WindowSearch search = {});
std::optional<std::string> findWindow(const std::string& title, WindowSearch search = {});

// Where the X server puts a window: its inside, in screen pixels (xwininfo).
std::optional<RECT> serverRect(const std::string& window);
// What the X server shows of a window, as 0xRRGGBB pixels (ImageMagick's import).
std::optional<Pixels> serverPixels(const std::string& window);

}  // namespace host::testing
