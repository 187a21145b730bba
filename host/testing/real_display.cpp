/*
 * Decides whether a real-window test program may run on its display, by comparing DISPLAY with
 * ZK_TEST_DISPLAY once the program has been marked.
 */
#include "host/testing/real_display.h"

#include <cstdlib>

namespace host::testing {

namespace {
// Constant-initialised, so that the marker's call before main() finds it ready.
bool realWindowProgram = false;

// An unset variable and an empty one look the same to the callers.
std::string variable(const char* name) {
    const char* v = std::getenv(name);
    return v ? v : "";
}
}  // namespace

void markRealWindowProgram() { realWindowProgram = true; }

std::string realDisplayRefusal(const std::string& program) {
    if (!realWindowProgram) return {};
    const std::string display = variable("DISPLAY"), ours = variable("ZK_TEST_DISPLAY");
    // The names are compared as text: with ZK_TEST_DISPLAY=:99, a DISPLAY of :99.0 is refused
    // although both mean the same screen.
    if (!ours.empty() && display == ours) return {};
    const std::string where = display.empty() ? "without DISPLAY" : "on display " + display;
    const std::string why = ours.empty() ? "ZK_TEST_DISPLAY is not set"
                                         : "ZK_TEST_DISPLAY names " + ours;
    return program + ": refusing to run " + where + " (" + why +
           "): real-window tests run only on the X server that scripts/test.sh starts for them; "
           "run them through it, for example scripts/test.sh -R <test name>";
}

}  // namespace host::testing
