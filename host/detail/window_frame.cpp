// Frames of top-level windows, per window system.
//
// On X11 the frame belongs to the window manager. It announces it in the window's
// _NET_FRAME_EXTENTS property (left, right, top, bottom) when it takes the window on, and,
// when asked with a _NET_REQUEST_FRAME_EXTENTS message, already before the window is shown.
// The property is read here directly rather than through Qt's frame geometry, which Qt only
// gives for a shown window and updates on the next move or resize.
#include "host/detail/window_frame.h"

#include <QAbstractNativeEventFilter>
#include <QApplication>
#include <QCoreApplication>
#include <QGuiApplication>
#include <QPointer>
#include <QWidget>
#include <QWindow>

#include <chrono>
#include <thread>

#if defined(ZK_HAVE_XCB)
#include "host/detail/x11.h"
#endif

namespace host::detail {

namespace {

bool onX11() { return QGuiApplication::platformName() == "xcb"; }

// The frame as Qt knows it, for a shown window that the window system has framed.
std::optional<QMargins> platformFrame(QWidget* w) {
    if (!w->isVisible()) return std::nullopt;
    const QRect fg = w->frameGeometry(), g = w->geometry();
    const QMargins m(g.left() - fg.left(), g.top() - fg.top(), fg.right() - g.right(), fg.bottom() - g.bottom());
    if (m.isNull()) return std::nullopt;
    return m;
}

#if defined(ZK_HAVE_XCB)

using namespace x11;

// How long to wait for the window manager's answer to a frame request. A manager that says
// it answers does so within milliseconds; should it not, the frame is learnt when it takes
// the window on.
constexpr auto kFrameAnswerWait = std::chrono::milliseconds(500);

std::optional<QMargins> x11FrameExtents(xcb_connection_t* c, xcb_window_t window) {
    const auto extents = property32(c, window, atom(c, "_NET_FRAME_EXTENTS"), XCB_ATOM_CARDINAL);
    if (extents.size() < 4) return std::nullopt;
    return QMargins(int(extents[0]), int(extents[2]), int(extents[1]), int(extents[3]));
}

std::optional<QMargins> x11AskFrame(QWidget* w) {
    xcb_connection_t* c = connection();
    if (!c) return std::nullopt;
    const auto window = xcb_window_t(w->winId());
    if (auto known = x11FrameExtents(c, window)) return known;
    const xcb_window_t root = rootOf(c, window);
    const xcb_atom_t request = atom(c, "_NET_REQUEST_FRAME_EXTENTS");
    if (root == XCB_WINDOW_NONE || request == XCB_ATOM_NONE || !managerSupports(c, root, request))
        return std::nullopt;
    sendToManager(c, root, window, request, {0, 0, 0, 0, 0});
    const auto deadline = std::chrono::steady_clock::now() + kFrameAnswerWait;
    do {
        if (auto answer = x11FrameExtents(c, window)) return answer;
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    } while (std::chrono::steady_clock::now() < deadline);
    return std::nullopt;
}

// Hears the window manager set _NET_FRAME_EXTENTS or WM_STATE on top-level windows of this
// program: a window is framed once it holds the window (WM_STATE) and has said its frame,
// in whichever order the two come.
class FrameExtentsWatch : public QAbstractNativeEventFilter {
public:
    std::function<void(QWidget*)> onReport;

    bool nativeEventFilter(const QByteArray& type, void* message, qintptr*) override {
        if (type != "xcb_generic_event_t" || !onReport) return false;
        const auto* ev = static_cast<const xcb_generic_event_t*>(message);
        if ((ev->response_type & 0x7f) != XCB_PROPERTY_NOTIFY) return false;
        const auto* pn = reinterpret_cast<const xcb_property_notify_event_t*>(ev);
        if (pn->atom != atoms().extents && pn->atom != atoms().wmState) return false;
        for (QWidget* w : QApplication::topLevelWidgets()) {
            if (w->internalWinId() != WId(pn->window)) continue;
            // Reported once the platform layer has handled the event too.
            QMetaObject::invokeMethod(qApp, [w = QPointer<QWidget>(w), this] {
                if (w && onReport) onReport(w);
            }, Qt::QueuedConnection);
            break;
        }
        return false;
    }

private:
    struct Atoms { xcb_atom_t extents = XCB_ATOM_NONE, wmState = XCB_ATOM_NONE; };
    const Atoms& atoms() {
        if (atoms_.extents == XCB_ATOM_NONE)
            if (xcb_connection_t* c = connection()) atoms_ = {atom(c, "_NET_FRAME_EXTENTS"), atom(c, "WM_STATE")};
        return atoms_;
    }
    Atoms atoms_;
};

#endif  // ZK_HAVE_XCB

}  // namespace

std::optional<QMargins> reportedFrame(QWidget* w) {
    if (!w) return std::nullopt;
#if defined(ZK_HAVE_XCB)
    if (onX11()) {
        if (xcb_connection_t* c = connection(); c && w->internalWinId())
            if (auto extents = x11FrameExtents(c, xcb_window_t(w->internalWinId()))) return extents;
    }
#endif
    return platformFrame(w);
}

bool framedByWindowSystem(QWidget* w) {
    if (!w || !w->isVisible()) return false;
#if defined(ZK_HAVE_XCB)
    if (onX11()) {
        xcb_connection_t* c = connection();
        return c && w->internalWinId() && managedByWindowManager(c, xcb_window_t(w->internalWinId())) &&
               reportedFrame(w);
    }
#endif
    return true;
}

std::optional<QMargins> askFrame(QWidget* w) {
    if (!w) return std::nullopt;
    // The offscreen platform frames every decorated window alike, and only once it is shown.
    if (QGuiApplication::platformName() == "offscreen") return QMargins(2, 2, 2, 2);
#if defined(ZK_HAVE_XCB)
    if (onX11()) return x11AskFrame(w);
#endif
    return std::nullopt;
}

void watchFrameReports(std::function<void(QWidget*)> onReport) {
#if defined(ZK_HAVE_XCB)
    if (!onX11() || !qApp) return;
    static FrameExtentsWatch* watch = [] {
        auto* f = new FrameExtentsWatch;
        qApp->installNativeEventFilter(f);
        return f;
    }();
    watch->onReport = std::move(onReport);
#else
    (void)onReport;
#endif
}

}  // namespace host::detail
