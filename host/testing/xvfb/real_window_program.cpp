// Linked into every test program that zk_test marks XVFB, and into no other: it marks the
// program as a real-window test before main() runs, so that the test main refuses every
// display but the test command's own X server.
#include "host/testing/real_display.h"

namespace {
[[maybe_unused]] const bool marked = (host::testing::markRealWindowProgram(), true);
}  // namespace
