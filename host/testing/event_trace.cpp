/*
 * Hooks the global event tap for the object's lifetime, storing a timestamped copy of each event's
 * source and name.
 */
#include "host/testing/event_trace.h"

#include "host/detail/event_tap.h"

namespace host::testing {

EventTrace::EventTrace() {
    detail::g_eventTap = [this](const Event& e) {
        events_.push_back({std::chrono::steady_clock::now(), e.source.Name(), std::string(e.name), e.source.Index()});
    };
}

EventTrace::~EventTrace() { detail::g_eventTap = nullptr; }

}  // namespace host::testing
