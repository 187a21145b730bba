#pragma once
// The frame the window system puts around a top-level window's client area: what it says the
// frame is, asking it ahead of showing, and hearing when it frames the window.

#include <QMargins>
#include <functional>
#include <optional>

class QWidget;

namespace host::detail {

// The frame the window system reports for the window: on X11 the window manager's
// _NET_FRAME_EXTENTS (which it may set before the window is shown, when asked); elsewhere the
// platform's margins of a shown window. Nothing while the window system has not said.
std::optional<QMargins> reportedFrame(QWidget* window);

// Whether the window is shown and framed: on X11, held by the window manager, which has
// said what its frame is.
bool framedByWindowSystem(QWidget* window);

// Asks the window manager what frame it will give the window once shown and waits a moment
// for the answer (X11: _NET_REQUEST_FRAME_EXTENTS; creates the native window). Elsewhere,
// the frame the platform gives every decorated window, where it is fixed (offscreen: two
// pixels); nothing where it cannot be known before showing.
std::optional<QMargins> askFrame(QWidget* window);

// Calls onReport, after the platform layer has seen it, each time the window system reports
// a new frame for a top-level window or takes it on (X11: _NET_FRAME_EXTENTS or WM_STATE
// changes). The last call wins.
void watchFrameReports(std::function<void(QWidget*)> onReport);

}  // namespace host::detail
