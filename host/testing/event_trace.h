#pragma once
// Every event the program's forms dispatch, recorded with the time it was raised, for tests
// that follow a form through real input (where the handlers are the form's own).

#include <chrono>
#include <cstdint>
#include <string>
#include <vector>

namespace host::testing {

struct TracedEvent {
    std::chrono::steady_clock::time_point at;
    std::string control, event;
    int16_t index;
};

// Records while it lives; one at a time.
class EventTrace {
public:
    EventTrace();
    ~EventTrace();
    EventTrace(const EventTrace&) = delete;
    EventTrace& operator=(const EventTrace&) = delete;
    const std::vector<TracedEvent>& events() const { return events_; }

private:
    std::vector<TracedEvent> events_;
};

}  // namespace host::testing
