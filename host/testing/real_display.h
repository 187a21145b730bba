#pragma once
// Real-window test programs (zk_test ... XVFB) open windows, move the pointer and start a
// window manager on their X server, so they run only on the one that the test command
// started for them: scripts/test.sh names it in ZK_TEST_DISPLAY. On any other display (a
// person's desktop, a server some other program owns) they refuse to start.

#include <string>

namespace host::testing {

// Marks this program as a real-window test. The object that zk_test links into each such
// program calls it before main() runs.
void markRealWindowProgram();

// Why this process must not run here, in one line naming the program and the display; empty
// when it may (not a real-window test, or DISPLAY is the test command's X server).
std::string realDisplayRefusal(const std::string& program);

}  // namespace host::testing
