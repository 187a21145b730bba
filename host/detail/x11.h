#pragma once
// Talking to the X server directly, for what the window-manager specifications offer and Qt
// does not: the "above" state, the Motif close function, the window manager's frame extents.
// Only host/ implementation files include this, and only when libxcb is there (ZK_HAVE_XCB).

#if defined(ZK_HAVE_XCB)

#include <xcb/xcb.h>

#include <cstdint>
#include <cstdlib>
#include <memory>
#include <vector>

namespace host::detail::x11 {

template <class T>
using Reply = std::unique_ptr<T, decltype(&std::free)>;

template <class T>
Reply<T> reply(T* r) { return Reply<T>(r, &std::free); }

// Qt's connection to the X server; null on any other window system.
xcb_connection_t* connection();
xcb_atom_t atom(xcb_connection_t* c, const char* name);
// The 32-bit items of a property (empty when it is absent or of another format or type).
std::vector<uint32_t> property32(xcb_connection_t* c, xcb_window_t w, xcb_atom_t prop, xcb_atom_t type);
xcb_window_t rootOf(xcb_connection_t* c, xcb_window_t w);
// Whether a window manager runs that lists this atom among what it supports.
bool managerSupports(xcb_connection_t* c, xcb_window_t root, xcb_atom_t feature);
// A window manager sets WM_STATE on every window it manages, normal (1) or iconic (3), and
// removes it or marks it withdrawn (0) when the window is withdrawn.
bool managedByWindowManager(xcb_connection_t* c, xcb_window_t w);
// Sends a 32-bit client message about window to the window manager (through the root).
void sendToManager(xcb_connection_t* c, xcb_window_t root, xcb_window_t window, xcb_atom_t type,
                   const uint32_t (&data)[5]);

}  // namespace host::detail::x11

#endif  // ZK_HAVE_XCB
