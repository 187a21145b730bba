#pragma once
// The windows that describe themselves to assistive technology (host/accessibility.h).

#include "host/accessibility.h"

class QObject;
class QWidget;

namespace host::detail {

// Drops a window's describer. A control's destructor calls it: the window itself may live on
// until a deferred delete, and a reader asking it then must not reach the dead control.
void forgetAccessibleDescription(const QObject* window);
// Describes a window just made, before anything could have asked the platform about it.
void describeNewWindow(QWidget* window, AccessibleDescriber describe);
// A window described so far goes inside another (a frame), which takes its description.
void moveAccessibleDescription(QWidget* from, QWidget* to);

}  // namespace host::detail
