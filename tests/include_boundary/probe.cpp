// Compiled the way a control and the app are compiled: the allowed probe must build, and
// each forbidden include must fail (tests/include_boundary/check.sh).
#if defined(ZK_PROBE_DETAIL)
#include "host/detail/native.h"
#elif defined(ZK_PROBE_TESTING)
#include "host/testing/input.h"
#elif defined(ZK_PROBE_QT)
#include <QtCore/QString>
#elif defined(ZK_PROBE_QT_BARE)
#include <QString>
#endif
#include "host/form.h"

int zkProbe() { return host::Form("frmProbe").loaded() ? 1 : 0; }
