#pragma once
// Device contexts of the surfaces: each surface takes a handle of its own when it is made and
// gives it back when it goes, and the colour adjustment of the context lives with the handle.

#include "host/surface.h"

namespace host::detail {

// A new non-zero handle, carrying the default colour adjustment.
HDC newDeviceContext();
void releaseDeviceContext(HDC hdc);

}  // namespace host::detail
