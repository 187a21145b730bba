// Topmost stacking and Close removal, per window system.
//
// On X11 both requests go to the window manager the way the window-manager specifications
// ask for them, rather than through Qt's window flags: changing Qt::WindowStaysOnTopHint on a
// shown QWidget re-creates its native window, so the form would vanish for a moment and could
// come back elsewhere. Instead
//   - "above" is the _NET_WM_STATE_ABOVE state: a _NET_WM_STATE client message to the root
//     window, and for a window no manager holds (not shown yet, or hidden) the _NET_WM_STATE
//     property itself as well, which the manager reads when it takes the window on;
//   - the close box goes with MWM_FUNC_CLOSE in _MOTIF_WM_HINTS. Qt writes that property
//     itself from the window flags, so the flags are changed on the existing QWindow as well
//     (which neither re-creates nor moves it); any later rewrite by Qt then agrees with ours.
// The offscreen platform (tests) has no stacking; the requests are only recorded there.
#include "host/detail/window_stacking.h"

#include <QGuiApplication>
#include <QVariant>
#include <QWidget>
#include <QWindow>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "host/globals.h"

#if defined(ZK_HAVE_XCB)
#include "host/detail/x11.h"
#endif

namespace host::detail {

namespace {

constexpr char kTopmostProperty[] = "zkTopmostRequested";
constexpr char kCloseRemovedProperty[] = "zkCloseCommandRemoved";

QWidget* topLevelOf(void* nativeTopLevel) {
    auto* w = static_cast<QWidget*>(nativeTopLevel);
    return w ? w->window() : nullptr;
}

// Each limitation of the window system is worth one line on standard error per run, not one
// per activation of a form.
void sayOnce(bool& said, const std::string& text) {
    if (said) return;
    said = true;
    std::fprintf(stderr, "%s: %s\n", App::Title().c_str(), text.c_str());
}

std::string platformName() { return QGuiApplication::platformName().toStdString(); }

void cannotKeepOnTop(const std::string& why) {
    static bool said = false;
    sayOnce(said, "windows cannot be kept on top of others here (" + why + "); they keep normal stacking");
}

#if defined(ZK_HAVE_XCB)

// ---- X11 ------------------------------------------------------------------------------------

// Motif window-manager hints: five 32-bit fields, of which flags and functions matter here.
constexpr uint32_t MWM_HINTS_FUNCTIONS = 1u << 0;
constexpr uint32_t MWM_FUNC_ALL = 1u << 0;
constexpr uint32_t MWM_FUNC_CLOSE = 1u << 5;
constexpr uint32_t kMotifHintsLength = 5;

constexpr uint32_t NET_WM_STATE_REMOVE = 0, NET_WM_STATE_ADD = 1;
constexpr uint32_t kSourceApplication = 1;

using namespace x11;

bool x11SetAbove(QWidget* w, bool on) {
    xcb_connection_t* c = connection();
    if (!c) {
        cannotKeepOnTop("no connection to the X server");
        return false;
    }
    const auto window = xcb_window_t(w->winId());
    const xcb_window_t root = rootOf(c, window);
    const xcb_atom_t netWmState = atom(c, "_NET_WM_STATE");
    const xcb_atom_t above = atom(c, "_NET_WM_STATE_ABOVE");
    if (root == XCB_WINDOW_NONE || netWmState == XCB_ATOM_NONE || above == XCB_ATOM_NONE) {
        cannotKeepOnTop("the X server did not answer");
        return false;
    }

    // A window no manager holds carries its state in the property, which the manager reads
    // when it takes the window on; Qt merges its own states into it when it maps the window.
    if (!managedByWindowManager(c, window)) {
        auto states = property32(c, window, netWmState, XCB_ATOM_ATOM);
        std::erase(states, above);
        if (on) states.push_back(above);
        if (states.empty())
            xcb_delete_property(c, window, netWmState);
        else
            xcb_change_property(c, XCB_PROP_MODE_REPLACE, window, netWmState, XCB_ATOM_ATOM, 32,
                                uint32_t(states.size()), states.data());
    }
    // The message goes out in every case. A window shown a moment ago may be being taken on
    // right now, after the manager read the property: the message reaches the manager after
    // the request to show the window, so it is handled once the manager holds the window.
    // A manager ignores it for a window it does not hold.
    sendToManager(c, root, window, netWmState, {on ? NET_WM_STATE_ADD : NET_WM_STATE_REMOVE, above, 0, kSourceApplication, 0});

    if (!managerSupports(c, root, above)) {
        cannotKeepOnTop("the window manager does not offer it");
        return false;
    }
    return true;
}

// Takes MWM_FUNC_CLOSE out of the window's Motif hints, keeping every other function.
void x11RemoveCloseFunction(QWidget* w) {
    xcb_connection_t* c = connection();
    if (!c) return;
    const auto window = xcb_window_t(w->winId());
    const xcb_atom_t motif = atom(c, "_MOTIF_WM_HINTS");
    if (motif == XCB_ATOM_NONE) return;
    auto hints = property32(c, window, motif, motif);
    hints.resize(kMotifHintsLength, 0);
    if (!(hints[0] & MWM_HINTS_FUNCTIONS)) {
        // No functions listed means all of them; say "all but Close".
        hints[0] |= MWM_HINTS_FUNCTIONS;
        hints[1] = MWM_FUNC_ALL | MWM_FUNC_CLOSE;
    } else if (hints[1] & MWM_FUNC_ALL) {
        hints[1] |= MWM_FUNC_CLOSE;      // with MWM_FUNC_ALL the listed functions are excluded
    } else {
        hints[1] &= ~MWM_FUNC_CLOSE;
    }
    xcb_change_property(c, XCB_PROP_MODE_REPLACE, window, motif, motif, 32, kMotifHintsLength, hints.data());
    xcb_flush(c);
}

#endif  // ZK_HAVE_XCB

// The window flags without the close button. Without CustomizeWindowHint Qt would add the
// standard buttons back, Close included, so the remaining ones are spelled out.
Qt::WindowFlags withoutCloseButton(Qt::WindowFlags f) {
    if (!(f & Qt::CustomizeWindowHint))
        f |= Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowMinMaxButtonsHint;
    return f & ~Qt::WindowCloseButtonHint;
}

// Changes the flags on the existing native window: QWidget::setWindowFlags would hide and
// re-create it, which is what this module exists to avoid.
void dropCloseButtonFlag(QWidget* w) {
    const Qt::WindowFlags flags = withoutCloseButton(w->windowFlags());
    if (flags == w->windowFlags()) return;
    w->overrideWindowFlags(flags);
    if (QWindow* handle = w->windowHandle()) handle->setFlags(flags);
}

}  // namespace

bool setWindowTopmost(void* nativeTopLevel, bool topmost) {
    QWidget* w = topLevelOf(nativeTopLevel);
    if (!w) return false;
    w->setProperty(kTopmostProperty, topmost);
    const std::string platform = platformName();
    if (platform == "offscreen") return true;
#if defined(ZK_HAVE_XCB)
    if (platform == "xcb") return x11SetAbove(w, topmost);
#endif
    cannotKeepOnTop("window system \"" + platform + "\"");
    return false;
}

bool removeCloseCommand(void* nativeTopLevel) {
    QWidget* w = topLevelOf(nativeTopLevel);
    if (!w) return false;
    w->setProperty(kCloseRemovedProperty, true);
    const std::string platform = platformName();
    if (platform == "offscreen") return true;
#if defined(ZK_HAVE_XCB)
    if (platform == "xcb") {
        dropCloseButtonFlag(w);
        x11RemoveCloseFunction(w);
        // Qt restates the window's stacking from its flags when they change, and the flags
        // never say "above" (it is kept as a state, see above): it is said again.
        if (windowTopmostRequested(w)) x11SetAbove(w, true);
        return true;
    }
#endif
    // Elsewhere the decoration belongs to the compositor; the form still refuses to close.
    static bool said = false;
    sayOnce(said, "the close box cannot be removed on window system \"" + platform +
                      "\"; close requests are refused instead");
    return true;
}

namespace {
constexpr char kModalStackingProperty[] = "zkModalStacking";

// Changes the window type on the existing native window (see dropCloseButtonFlag).
void setWindowType(QWidget* w, Qt::WindowType type) {
    const Qt::WindowFlags flags = (w->windowFlags() & ~Qt::WindowType_Mask) | type;
    if (flags == w->windowFlags()) return;
    w->overrideWindowFlags(flags);
    if (QWindow* handle = w->windowHandle()) handle->setFlags(flags);
}
}  // namespace

void stackModalAbove(void* nativeTopLevel, void* ownerTopLevel, bool keepOnTop) {
    QWidget* w = topLevelOf(nativeTopLevel);
    if (!w) return;
    QWidget* owner = topLevelOf(ownerTopLevel);
    const bool wasTopmost = windowTopmostRequested(w);
    w->setProperty(kModalStackingProperty, QVariant::fromValue(wasTopmost));
    // Only a dialog-type window is made transient for its parent by the platform layer.
    setWindowType(w, Qt::Dialog);
    if (QWindow* handle = w->windowHandle()) handle->setTransientParent(owner && owner != w ? owner->windowHandle() : nullptr);
    // After the type change, which restates the stacking from the window flags.
    if (keepOnTop || wasTopmost) setWindowTopmost(w, true);
}

void endModalStacking(void* nativeTopLevel) {
    QWidget* w = topLevelOf(nativeTopLevel);
    if (!w || !w->property(kModalStackingProperty).isValid()) return;
    const bool wasTopmost = w->property(kModalStackingProperty).toBool();
    w->setProperty(kModalStackingProperty, QVariant());
    if (QWindow* handle = w->windowHandle()) handle->setTransientParent(nullptr);
    setWindowType(w, Qt::Window);
    setWindowTopmost(w, wasTopmost);
}

bool windowTopmostRequested(void* nativeTopLevel) {
    QWidget* w = topLevelOf(nativeTopLevel);
    return w && w->property(kTopmostProperty).toBool();
}

bool closeCommandRemoved(void* nativeTopLevel) {
    QWidget* w = topLevelOf(nativeTopLevel);
    return w && w->property(kCloseRemovedProperty).toBool();
}

}  // namespace host::detail
