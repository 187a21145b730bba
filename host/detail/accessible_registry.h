#pragma once
// The windows that describe themselves to assistive technology (host/accessibility.h).

#include "host/accessibility.h"

class QObject;
class QWidget;

namespace host::detail {

// Drops a window's describer. A control's destructor calls it: the window itself may live on
// until a deferred delete, and a reader asking it then must not reach the dead control.
void forgetAccessibleDescription(const QObject* window);
// Whether a window describes itself (has a describer or the button role).
bool hasAccessibleDescription(const QObject* window);
// Describes a window (one that may have been asked about already) for a control it shows.
void describeWindow(QWidget* window, AccessibleDescriber describe);
// Describes a window just made, before anything could have asked the platform about it.
void describeNewWindow(QWidget* window, AccessibleDescriber describe);
// A window described so far goes inside another (a frame), which takes its description and
// its role.
void moveAccessibleDescription(QWidget* from, QWidget* to);
// Puts the host's accessibility factory before the platform's, once; done before the first
// surface window is made, so that it sees every interface made for one.
void installAccessibleFactory();
// A window that draws a button itself (WindowedControl::setAccessibleRoleButton).
void markButtonRole(const QObject* window);

}  // namespace host::detail
