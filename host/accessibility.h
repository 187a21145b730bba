#pragma once
// What assistive technology is told about a windowed control, and reading it back through
// the platform's accessibility interface (for tests and diagnostics).

#include <string>
#include "host/children.h"

namespace host {

// Makes the role given with WindowedControl::setAccessibleRoleButton reach the platform's
// accessibility interface: the control's window is described afresh, and a window so marked
// is reported as a push button. Call it after setAccessibleRoleButton; the platform may
// already have described the window when it was created or shown.
void applyAccessibleRole(const WindowedControl& c);

// The name the platform reports for the control's window; empty when it has no window.
std::string accessibleNameOf(const WindowedControl& c);
// Whether the platform reports the control's window in the push-button role
// (WindowedControl::setAccessibleRoleButton).
bool reportsButtonRole(const WindowedControl& c);

}  // namespace host
