#pragma once
// A tap on every event a module dispatches, for tests that watch a whole form's events as
// they happen (host/testing/event_trace.h). Empty in the program.

#include <functional>

#include "host/control.h"

namespace host::detail {
extern std::function<void(const Event&)> g_eventTap;
}  // namespace host::detail
