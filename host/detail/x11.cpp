// The X server calls shared by the window services (see x11.h).
#include "host/detail/x11.h"

#if defined(ZK_HAVE_XCB)

#include <QGuiApplication>
#include <QtGui/qguiapplication_platform.h>

#include <algorithm>
#include <cstring>
#include <string>
#include <unordered_map>

namespace host::detail::x11 {

// The connection belongs to Qt and must not be closed here. Without an application object the
// result is null, so callers check it.
xcb_connection_t* connection() {
    auto* x11 = qGuiApp ? qGuiApp->nativeInterface<QNativeInterface::QX11Application>() : nullptr;
    return x11 ? x11->connection() : nullptr;
}

namespace {
// The atoms of one connection: a name's atom stays the same while the server runs, so each
// is asked for once instead of once per use (a round trip each). Forgotten with the
// application, whose connection goes with it.
struct AtomCache {
    xcb_connection_t* connection = nullptr;
    std::unordered_map<std::string, xcb_atom_t> atoms;
};

AtomCache& atomCache() {
    static auto* cache = new AtomCache;   // never destroyed: used from exit-time clean-up too
    return *cache;
}
}  // namespace

xcb_atom_t atom(xcb_connection_t* c, const char* name) {
    AtomCache& cache = atomCache();
    // Atom numbers hold for one server only, so a change of connection, the first use included,
    // empties the cache.
    if (cache.connection != c) {
        cache.atoms.clear();
        cache.connection = c;
        if (qGuiApp)
            QObject::connect(qGuiApp, &QObject::destroyed, [] {
                // A later application's connection could get the same address and would otherwise
                // be taken for this one, with its old atoms.
                atomCache().atoms.clear();
                atomCache().connection = nullptr;
            });
    }
    if (auto known = cache.atoms.find(name); known != cache.atoms.end()) return known->second;
    // The 0 makes the server create a name it does not know yet, so XCB_ATOM_NONE means the
    // request failed. It is not cached, and the next call asks again.
    auto r = reply(xcb_intern_atom_reply(c, xcb_intern_atom(c, 0, uint16_t(std::strlen(name)), name), nullptr));
    const xcb_atom_t a = r ? r->atom : xcb_atom_t(XCB_ATOM_NONE);
    if (a != XCB_ATOM_NONE) cache.atoms.emplace(name, a);
    return a;
}

std::vector<uint32_t> property32(xcb_connection_t* c, xcb_window_t w, xcb_atom_t prop, xcb_atom_t type) {
    // Reads from the start without deleting, at most 1024 items of 32 bits; anything beyond is cut
    // off.
    auto r = reply(xcb_get_property_reply(c, xcb_get_property(c, 0, w, prop, type, 0, 1024), nullptr));
    if (!r || r->format != 32 || r->type != type) return {};
    const auto* data = static_cast<const uint32_t*>(xcb_get_property_value(r.get()));
    // The data lies inside the reply, which r frees on return, hence the copy. The length is in
    // bytes: 16 bytes give 4 items.
    return std::vector<uint32_t>(data, data + xcb_get_property_value_length(r.get()) / 4);
}

xcb_window_t rootOf(xcb_connection_t* c, xcb_window_t w) {
    // Any window's geometry reply names its root, so this also works with several screens. No
    // reply, as for a destroyed window, gives XCB_WINDOW_NONE.
    auto r = reply(xcb_get_geometry_reply(c, xcb_get_geometry(c, w), nullptr));
    return r ? r->root : xcb_window_t(XCB_WINDOW_NONE);
}

bool managerSupports(xcb_connection_t* c, xcb_window_t root, xcb_atom_t feature) {
    const auto check = property32(c, root, atom(c, "_NET_SUPPORTING_WM_CHECK"), XCB_ATOM_WINDOW);
    if (check.empty()) return false;
    const auto supported = property32(c, root, atom(c, "_NET_SUPPORTED"), XCB_ATOM_ATOM);
    return std::find(supported.begin(), supported.end(), feature) != supported.end();
}

bool managedByWindowManager(xcb_connection_t* c, xcb_window_t w) {
    // WM_STATE is its own property type, so the same atom is passed twice.
    const xcb_atom_t wmState = atom(c, "WM_STATE");
    const auto state = property32(c, w, wmState, wmState);
    return !state.empty() && state[0] != 0;
}

void sendToManager(xcb_connection_t* c, xcb_window_t root, xcb_window_t window, xcb_atom_t type,
                   const uint32_t (&data)[5]) {
    xcb_client_message_event_t ev;
    // Clears the padding and sequence fields too, as the whole structure is sent.
    std::memset(&ev, 0, sizeof ev);
    ev.response_type = XCB_CLIENT_MESSAGE;
    ev.format = 32;
    ev.window = window;
    ev.type = type;
    std::copy(std::begin(data), std::end(data), ev.data.data32);
    // A window manager listens on the root with these masks, which is how the event reaches it.
    xcb_send_event(c, 0, root, XCB_EVENT_MASK_SUBSTRUCTURE_REDIRECT | XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY,
                   reinterpret_cast<const char*>(&ev));
    // No reply is awaited, so the flush sends the message, along with requests queued earlier such
    // as the property change in x11SetAbove.
    xcb_flush(c);
}

}  // namespace host::detail::x11

#endif  // ZK_HAVE_XCB
