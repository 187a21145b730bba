// Real input for tests through the platform layer's windows.
#include "host/testing/input.h"

#include <QApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPointer>

#include "host/detail/native.h"
#include "host/os.h"
#include "host/testing/fake_os.h"

namespace host::testing {

namespace {
QPointer<QWidget> g_grab;   // the window that got the press keeps the mouse until the release
quint64 g_stamp = 1000;
Qt::KeyboardModifiers g_held;   // the modifier keys held while the mouse is used

QWidget* windowOf(Control& c) {
    QWidget* w = detail::nativeOf(c);
    if (!w) throw std::runtime_error("control '" + c.Name() + "' has no window");
    return w;
}

void movePointer(QWidget* w, QPoint local) {
    QPoint global = w->mapToGlobal(local);
    if (auto* fake = dynamic_cast<FakeOs*>(&host::os())) fake->setCursorPos(global.x(), global.y());
}

// The deepest visible child window at a point, as the window system would pick it.
QWidget* target(QWidget* root, QPoint local, QPoint& out) {
    QWidget* w = root->childAt(local);
    if (!w) {
        out = local;
        return root;
    }
    out = w->mapFrom(root, local);
    return w;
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

void send(QWidget* w, QEvent::Type type, QPoint local, Qt::MouseButton button, Qt::MouseButtons buttons) {
    QPoint global = w->mapToGlobal(local);
    QMouseEvent e(type, QPointF(local), QPointF(global), button, buttons, g_held);
    e.setTimestamp(++g_stamp);
    QApplication::sendEvent(w, &e);
}
}  // namespace

void holdKeys(int16_t shift) {
    g_held = {};
    if (shift & shiftstate::Shift) g_held |= Qt::ShiftModifier;
    if (shift & shiftstate::Ctrl) g_held |= Qt::ControlModifier;
    if (shift & shiftstate::Alt) g_held |= Qt::AltModifier;
}

void placePointer(Control& c, int px, int py) { movePointer(windowOf(c), QPoint(px, py)); }

void mouseMove(Control& c, int px, int py, int16_t buttons) {
    QWidget* root = windowOf(c);
    movePointer(root, QPoint(px, py));
    QPoint local;
    QWidget* w = (buttons && g_grab) ? g_grab.data() : target(root, QPoint(px, py), local);
    if (buttons && g_grab) local = w->mapFrom(root->window(), root->mapTo(root->window(), QPoint(px, py)));
    send(w, QEvent::MouseMove, local, Qt::NoButton, qtButtons(buttons));
}

void mousePress(Control& c, int px, int py, int16_t button) {
    QWidget* root = windowOf(c);
    movePointer(root, QPoint(px, py));
    QPoint local;
    QWidget* w = target(root, QPoint(px, py), local);
    g_grab = w;
    send(w, QEvent::MouseButtonPress, local, qtButton(button), qtButton(button));
}

void mouseRelease(Control& c, int px, int py, int16_t button) {
    QWidget* root = windowOf(c);
    movePointer(root, QPoint(px, py));
    QPoint local;
    QWidget* w = g_grab ? g_grab.data() : target(root, QPoint(px, py), local);
    if (g_grab) local = w->mapFrom(root->window(), root->mapTo(root->window(), QPoint(px, py)));
    g_grab = nullptr;
    send(w, QEvent::MouseButtonRelease, local, qtButton(button), Qt::NoButton);
}

void click(Control& c, int px, int py, int16_t button) {
    mousePress(c, px, py, button);
    mouseRelease(c, px, py, button);
}

namespace {
void sendKey(QWidget* w, int keyCode, char ascii, int16_t shift) {
    Qt::KeyboardModifiers m;
    if (shift & shiftstate::Shift) m |= Qt::ShiftModifier;
    if (shift & shiftstate::Ctrl) m |= Qt::ControlModifier;
    if (shift & shiftstate::Alt) m |= Qt::AltModifier;
    int key = detail::qtKeyFromCode(int16_t(keyCode));
    QString text = ascii ? QString(QChar(ascii)) : QString();
    QKeyEvent press(QEvent::KeyPress, key, m, text);
    press.setTimestamp(++g_stamp);
    QApplication::sendEvent(w, &press);
    QKeyEvent release(QEvent::KeyRelease, key, m, text);
    release.setTimestamp(++g_stamp);
    QApplication::sendEvent(w, &release);
}
}  // namespace

void keyPress(Control& c, int keyCode, char ascii, int16_t shift) {
    // A window that passes its focus on (a picture box's frame) gets keys through it.
    QWidget* w = windowOf(c);
    while (w->focusProxy()) w = w->focusProxy();
    sendKey(w, keyCode, ascii, shift);
}

void keyPress(Form& f, int keyCode, char ascii, int16_t shift) {
    auto* win = static_cast<QWidget*>(f.nativeWindow());
    QWidget* focus = win->focusWidget();
    sendKey(focus ? focus : win, keyCode, ascii, shift);
}

void requestClose(Form& f) {
    auto* win = static_cast<QWidget*>(f.nativeWindow());
    win->close();
}

namespace {
Pixels grabWidget(QWidget* w) {
    QPixmap pm = w->grab();
    return detail::pixelsFromImage(pm.toImage());
}
}  // namespace

Pixels grab(Control& c) { return grabWidget(windowOf(c)); }
Pixels grab(UserControl& uc) { return grabWidget(static_cast<QWidget*>(uc.nativeWindow())); }
Pixels grab(Form& f) { return grabWidget(static_cast<QWidget*>(f.nativeWindow())); }

bool shownOnScreen(Control& c) {
    QWidget* w = detail::nativeOf(c);
    return w && w->isVisible();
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
