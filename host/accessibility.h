#pragma once
// What assistive technology is told about a control, and reading it back through the
// platform's accessibility interface (for tests and diagnostics).
//
// A self-drawn control is a plain window to the platform. describeAccessibly gives the
// window a role, a name and states that a screen reader can use; the description is asked
// for afresh whenever a reader looks, so it always matches what the control shows, and
// announceAccessibleChange tells readers when it changed.

#include <functional>
#include <string>
#include <vector>
#include "host/children.h"

namespace host {

class UserControl;

struct AccessibleDescription {
    enum class Role { PushButton, ToggleButton, Grouping, StatusBar, Separator, Table };
    Role role = Role::Grouping;
    std::string name;
    bool pressed = false;     // a button held down
    bool checked = false;     // a toggle button that is on
    bool focusable = false;
    // A value in 0..100 (a status bar's percentage), when hasValue.
    bool hasValue = false;
    double value = 0;
};
using AccessibleDescriber = std::function<AccessibleDescription()>;

// The window of a windowed child, or a user control's own window, is described by describe
// from now on, until the window goes.
void describeAccessibly(const WindowedControl& window, AccessibleDescriber describe);
void describeAccessibly(const UserControl& control, AccessibleDescriber describe);
// Readers hear that the name, a state or the value of the description changed.
void announceAccessibleChange(const WindowedControl& window);
void announceAccessibleChange(const UserControl& control);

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
// The data cells' texts the platform reports for the control's window, row by row, when it
// reports the window as a table (a Grid: the header row and column are its headers, not
// cells); empty otherwise.
std::vector<std::vector<std::string>> accessibleTableCells(const WindowedControl& c);

}  // namespace host
