#pragma once
// The windows that describe themselves to assistive technology (host/accessibility.h).

class QObject;

namespace host::detail {

// Drops a window's describer. A control's destructor calls it: the window itself may live on
// until a deferred delete, and a reader asking it then must not reach the dead control.
void forgetAccessibleDescription(const QObject* window);

}  // namespace host::detail
