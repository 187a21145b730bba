// Real input for tests, delivered the way the window system delivers a person's input: through
// Qt's window-system interface, into the top-level window under the pointer. Qt then does what
// it does for a real pointer: the press's implicit grab, enter and leave, double clicks, the
// choice of the child window under the point and of the focus window for keys.
#include "host/testing/input.h"

#include <QApplication>
#include <QBackingStore>
#include <QGuiApplication>
#include <QPixmap>
#include <QPointer>
#include <QScreen>
#include <QStyleHints>
#include <QWindow>
#include <qpa/qwindowsysteminterface.h>
#include <stdexcept>
#include <string>

#include "host/detail/native.h"
#include "host/os.h"
#include "host/testing/fake_os.h"

namespace host::testing {

namespace {
using Delivery = QWindowSystemInterface::SynchronousDelivery;

// The pointer as the window system sees it.
struct Pointer {
    bool placed = false;
    QPoint global;
    QPointer<QWindow> under;     // the top-level window the pointer is over
    QPointer<QWindow> grabbed;   // the window that got the press keeps the pointer until the release
    Qt::MouseButtons buttons;
};
Pointer g_pointer;
Qt::KeyboardModifiers g_held;   // the modifier keys held while the mouse is used
ulong g_stamp = 1000;

// The window a control is seen in and its place there: a picture box drawn by its
// container's window is a rectangle of that window.
detail::WindowPlace placeOf(Control& c) {
    detail::WindowPlace place = detail::placeOf(c);
    if (!place.window) throw std::runtime_error("control '" + c.Name() + "' has no window");
    return place;
}
QWidget* windowOf(Control& c) { return placeOf(c).window; }

// The top-level window of a widget, as the window system knows it.
QWindow* topLevelOf(QWidget* w) {
    QWindow* win = w->window()->windowHandle();
    if (!win || !win->isVisible())
        throw std::runtime_error("the input goes to a window that is not on the screen");
    return win;
}

// The top-level window at a point of the screen. The window the test aims at wins where
// windows overlap: the offscreen platform keeps no stacking order to ask.
QWindow* windowAt(QWindow* aimed, QPoint global) {
    if (aimed && aimed->geometry().contains(global)) return aimed;
    return QGuiApplication::topLevelAt(global);
}

Qt::MouseButton qtButton(int16_t b) {
    if (b & mousebutton::Right) return Qt::RightButton;
    if (b & mousebutton::Middle) return Qt::MiddleButton;
    return Qt::LeftButton;
}
Qt::MouseButtons qtButtons(int16_t b) {
    Qt::MouseButtons r;
    if (b & mousebutton::Left) r |= Qt::LeftButton;
    if (b & mousebutton::Right) r |= Qt::RightButton;
    if (b & mousebutton::Middle) r |= Qt::MiddleButton;
    return r;
}

void sendMouse(QWindow* win, QEvent::Type type, Qt::MouseButton button, ulong stamp) {
    const QPointF local = win->mapFromGlobal(QPointF(g_pointer.global));
    QWindowSystemInterface::handleMouseEvent<Delivery>(win, stamp, local, QPointF(g_pointer.global),
                                                       g_pointer.buttons, button, type, g_held);
}

// Tells the windows that the pointer has left one and entered another, when the window under
// the pointer is not the one it was over; gives the window under it now.
QWindow* enterWindowAt(QWindow* aimed) {
    QWindow* under = windowAt(aimed, g_pointer.global);
    if (under != g_pointer.under) {
        QWindow* left = g_pointer.under;
        g_pointer.under = under;
        const QPointF global(g_pointer.global);
        if (left) QWindowSystemInterface::handleLeaveEvent<Delivery>(left);
        if (under) QWindowSystemInterface::handleEnterEvent<Delivery>(under, under->mapFromGlobal(global), global);
    }
    return under;
}

// Moves the pointer to a point of the screen. A move to where the pointer already is, is no
// move. While a button is held the moves go to the window that got the press, wherever the
// pointer is; otherwise to the window under it, which is told when the pointer enters or
// leaves it.
void moveTo(QWindow* aimed, QPoint global) {
    if (auto* fake = dynamic_cast<FakeOs*>(&host::os())) fake->setCursorPos(global.x(), global.y());
    if (g_pointer.placed && g_pointer.global == global) return;
    g_pointer.placed = true;
    g_pointer.global = global;
    if (g_pointer.buttons != Qt::NoButton && g_pointer.grabbed) {
        sendMouse(g_pointer.grabbed, QEvent::MouseMove, Qt::NoButton, ++g_stamp);
        return;
    }
    if (QWindow* under = enterWindowAt(aimed)) sendMouse(under, QEvent::MouseMove, Qt::NoButton, ++g_stamp);
}

QPoint globalOf(const detail::WindowPlace& place, int px, int py) {
    return place.window->mapToGlobal(place.rect.topLeft() + QPoint(px, py));
}
}  // namespace

void holdKeys(int16_t shift) {
    g_held = {};
    if (shift & shiftstate::Shift) g_held |= Qt::ShiftModifier;
    if (shift & shiftstate::Ctrl) g_held |= Qt::ControlModifier;
    if (shift & shiftstate::Alt) g_held |= Qt::AltModifier;
}

void placePointer(Control& c, int px, int py) {
    const detail::WindowPlace place = placeOf(c);
    moveTo(topLevelOf(place.window), globalOf(place, px, py));
}

void mouseMove(Control& c, int px, int py, int16_t buttons) {
    if (qtButtons(buttons) != g_pointer.buttons)
        throw std::logic_error("mouseMove: the buttons named are not the buttons held (press them with mousePress)");
    const detail::WindowPlace place = placeOf(c);
    moveTo(topLevelOf(place.window), globalOf(place, px, py));
}

void mousePress(Control& c, int px, int py, int16_t button) {
    const detail::WindowPlace place = placeOf(c);
    QWindow* aimed = topLevelOf(place.window);
    moveTo(aimed, globalOf(place, px, py));
    QWindow* win = g_pointer.grabbed ? g_pointer.grabbed.data() : windowAt(aimed, g_pointer.global);
    if (!win)
        throw std::runtime_error("mousePress: no window under the pointer at " + std::to_string(g_pointer.global.x()) +
                                 "," + std::to_string(g_pointer.global.y()) + "; aimed at a window at " +
                                 std::to_string(aimed->x()) + "," + std::to_string(aimed->y()) + " sized " +
                                 std::to_string(aimed->width()) + "x" + std::to_string(aimed->height()));
    g_pointer.grabbed = win;
    g_pointer.buttons |= qtButton(button);
    // Presses of a test are apart in time unless it says otherwise: two quick presses of the
    // same button would be a double click.
    g_stamp += ulong(QGuiApplication::styleHints()->mouseDoubleClickInterval()) + 1;
    sendMouse(win, QEvent::MouseButtonPress, qtButton(button), g_stamp);
}

void mouseRelease(Control& c, int px, int py, int16_t button) {
    const detail::WindowPlace place = placeOf(c);
    // The release may unload the form (an Exit button): nothing of it is touched afterwards.
    QPointer<QWindow> aimed = topLevelOf(place.window);
    moveTo(aimed, globalOf(place, px, py));
    QWindow* win = g_pointer.grabbed ? g_pointer.grabbed.data() : windowAt(aimed, g_pointer.global);
    g_pointer.buttons &= ~qtButtons(button);
    if (g_pointer.buttons == Qt::NoButton) g_pointer.grabbed = nullptr;
    if (win) sendMouse(win, QEvent::MouseButtonRelease, qtButton(button), ++g_stamp);
    // The grab is over: the window under the pointer learns that it has it.
    if (g_pointer.buttons == Qt::NoButton) enterWindowAt(aimed);
}

bool pointerIsOver(Control& c) {
    const detail::WindowPlace place = placeOf(c);
    QWidget* w = place.window;
    QWidget* under = g_pointer.placed ? QApplication::widgetAt(g_pointer.global) : nullptr;
    if (under == w) return place.rect.contains(w->mapFromGlobal(g_pointer.global));
    return under && w->isAncestorOf(under);
}

void forgetPointer() {
    // The pointer is parked where no window is, so the next test's first move is a move.
    if (g_pointer.under) QWindowSystemInterface::handleLeaveEvent<Delivery>(g_pointer.under);
    g_pointer = Pointer();
    g_held = {};
    g_pointer.placed = true;
    g_pointer.global = QPoint(-30000, -30000);
    QWindowSystemInterface::handleMouseEvent<Delivery>(nullptr, ++g_stamp, QPointF(g_pointer.global),
                                                       QPointF(g_pointer.global), Qt::NoButton, Qt::NoButton,
                                                       QEvent::MouseMove, Qt::NoModifier);
}

void click(Control& c, int px, int py, int16_t button) {
    mousePress(c, px, py, button);
    mouseRelease(c, px, py, button);
}

namespace {
void sendKey(QWindow* win, int keyCode, char ascii, int16_t shift) {
    Qt::KeyboardModifiers m;
    if (shift & shiftstate::Shift) m |= Qt::ShiftModifier;
    if (shift & shiftstate::Ctrl) m |= Qt::ControlModifier;
    if (shift & shiftstate::Alt) m |= Qt::AltModifier;
    int key = detail::qtKeyFromCode(int16_t(keyCode));
    QString text = ascii ? QString(QChar(ascii)) : QString();
    // The key's handler may unload the form.
    QPointer<QWindow> guard(win);
    QWindowSystemInterface::handleKeyEvent<Delivery>(win, ++g_stamp, QEvent::KeyPress, key, m, text);
    if (guard) QWindowSystemInterface::handleKeyEvent<Delivery>(win, ++g_stamp, QEvent::KeyRelease, key, m, text);
}
}  // namespace

void keyPress(Control& c, int keyCode, char ascii, int16_t shift) {
    // Keys go to the window that has the focus; the control takes it first, as a click or the
    // Tab key would give it. A window that passes its focus on (a picture box's frame) gives
    // it to its inner window.
    QWidget* w = windowOf(c);
    if (auto* wc = dynamic_cast<WindowedControl*>(&c)) wc->SetFocus();
    else w->setFocus(Qt::OtherFocusReason);
    sendKey(topLevelOf(w), keyCode, ascii, shift);
}

void keyPress(Form& f, int keyCode, char ascii, int16_t shift) {
    sendKey(topLevelOf(static_cast<QWidget*>(f.nativeWindow())), keyCode, ascii, shift);
}

void requestClose(Form& f) {
    QWindowSystemInterface::handleCloseEvent<Delivery>(topLevelOf(static_cast<QWidget*>(f.nativeWindow())));
}
namespace {
Pixels grabWidget(QWidget* w) {
    QPixmap pm = w->grab();
    return detail::pixelsFromImage(pm.toImage());
}
}  // namespace

Pixels grab(Control& c) {
    const detail::WindowPlace place = placeOf(c);
    if (place.rect == place.window->rect()) return grabWidget(place.window);
    return detail::pixelsFromImage(place.window->grab(place.rect).toImage());
}
Pixels grab(UserControl& uc) { return grabWidget(static_cast<QWidget*>(uc.nativeWindow())); }
Pixels grab(Form& f) { return grabWidget(static_cast<QWidget*>(f.nativeWindow())); }

Pixels onScreen(Control& c) {
    QWidget* w = windowOf(c);
    QWidget* top = w->window();
    const QPoint at = w->mapTo(top, QPoint(0, 0));
    const QPixmap shown = top->screen()->grabWindow(top->winId(), at.x(), at.y(), w->width(), w->height());
    return detail::pixelsFromImage(shown.toImage());
}

Pixels backBuffer(Form& f) {
    auto* w = static_cast<QWidget*>(f.nativeWindow());
    QBackingStore* store = w ? w->backingStore() : nullptr;
    QPaintDevice* device = store ? store->paintDevice() : nullptr;
    if (!device || device->devType() != QInternal::Image) return {};
    return detail::pixelsFromImage(*static_cast<QImage*>(device));
}

Pixels shownPixels(Form& f) {
    auto* w = static_cast<QWidget*>(f.nativeWindow());
    return detail::pixelsFromImage(w->screen()->grabWindow(w->winId()).toImage());
}

bool shownOnScreen(Control& c) {
    QWidget* w = detail::placeOf(c).window;
    return w && w->isVisible() && c.Visible();
}

RECT screenRect(Control& c) {
    RECT r;
    host::os().GetWindowRect(c.hWnd(), r);
    return r;
}

void processEvents() {
    QApplication::sendPostedEvents();
    QApplication::processEvents();
}

}  // namespace host::testing
