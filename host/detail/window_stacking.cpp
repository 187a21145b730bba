// Placeholder until the stacking work lands: reports that it cannot keep windows on top.
#include "host/detail/window_stacking.h"

namespace host::detail {
bool setWindowTopmost(void*, bool) { return false; }
bool removeCloseCommand(void*) { return false; }
}  // namespace host::detail
