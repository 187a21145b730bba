#pragma once
// The monitors attached now, for code that must keep a window where a person can see it.

#include <vector>
#include "host/os.h"

namespace host {

// Each monitor's rectangle in screen pixels (right and bottom one past the last pixel), the
// primary monitor first. Empty when no window system is reachable.
std::vector<RECT> monitorRects();

}  // namespace host
