// The base of every child with a window of its own: where its window sits in its container's
// window, its geometry, visibility, stacking, pointer, focus and accessible name.
#include <QWidget>
#include <algorithm>

#include "host/children.h"
#include "host/detail/accessible_registry.h"
#include "host/detail/key_forwarder.h"
#include "host/detail/accessible_registry.h"
#include "host/detail/native.h"

namespace host {

using detail::KeyForwarder;
using detail::SurfaceWidget;

// ---- WindowedControl ------------------------------------------------------------------------

WindowedControl::WindowedControl() : native_(std::make_unique<Native>()) {}


WindowedControl::~WindowedControl() {
    if (native_ && native_->widget) detail::forgetAccessibleDescription(native_->widget.data());
    if (native_ && native_->widget)
        for (QObject* child : native_->widget->children())
            if (auto* fwd = dynamic_cast<KeyForwarder*>(child)) fwd->detach();
    if (native_ && native_->hwnd) detail::unregisterWindow(native_->hwnd);
    if (native_ && native_->owned && native_->widget) {
        if (auto* sw = dynamic_cast<SurfaceWidget*>(native_->widget.data())) sw->detachClient();
        native_->widget->hide();
        native_->widget->deleteLater();
    }
}

HWND WindowedControl::hWnd() const { return native_ ? native_->hwnd : 0; }

bool WindowedControl::hasWindow() const { return native_ && native_->widget; }

void WindowedControl::createNative(int kind) {
    native_->kind = kind;
    native_->hwnd = detail::registerWindow(native_->widget);
    native_->widget->hide();
}

void WindowedControl::deferNative(int kind) {
    native_->kind = kind;
    native_->lazy = true;
    native_->hwnd = detail::reserveWindowHandle(this);
}

void WindowedControl::ensureWindow() {
    makeDeferredWindow();
    // Not while the window is being made: placing it may show its container's window, which
    // completes the windows inside it.
    if (!native_->making) completeWindow();
}

void WindowedControl::makeWindowOnceSetUp() {
    if (!native_ || native_->widget || !native_->lazy || !Visible() || !container()) return;
    if (detail::existingWindowOf(*container()) && !showWithoutWindow()) makeDeferredWindow();
}

// The window takes everything set on the control so far, as if it had been there all along.
void WindowedControl::makeDeferredWindow() {
    if (!native_ || native_->widget || !native_->lazy) return;
    native_->lazy = false;
    makeWindow();
    QWidget* w = native_->widget;
    if (!w) return;
    native_->making = true;
    struct Made {
        Native& n;
        ~Made() { n.making = false; }
    } made{*native_};
    w->hide();
    detail::bindWindow(native_->hwnd, w);
    if (!Enabled()) w->setEnabled(false);
    if (!ToolTipText().empty()) w->setToolTip(QString::fromStdString(ToolTipText()));
    if (pointer_ != 0) detail::applyPointer(w, pointer_, mouseIcon_.get());
    if (!native_->accessibleName.isEmpty()) w->setAccessibleName(native_->accessibleName);
    if (native_->roleButton) detail::markButtonRole(w);
    if (native_->describer) detail::describeNewWindow(w, std::move(native_->describer));
    native_->describer = nullptr;
    if (!container()) return;
    WindowedControl::geometryChanged(false);
    const auto& siblings = container()->children();
    if (!siblings.empty() && siblings.back() != this) stackingChanged();
    w->setVisible(Visible() && w->parentWidget() != nullptr);
}

// A control's window is put inside its container's window before it is ever placed or shown.
// Shown without a parent it would become a top-level window for a moment, and at its starting
// size of nothing Qt marks such a window as lying outside the window system's range; the mark
// stays once the window has become a child, and from then on none of its moves and resizes
// repaints anything: a splitter dragged over it leaves the old picture on the screen.
void WindowedControl::placeInContainerWindow() {
    QWidget* w = native_ ? native_->widget.data() : nullptr;
    if (!w || !container()) return;
    auto* parent = static_cast<QWidget*>(container()->nativeWindow());
    if (parent && w->parentWidget() != parent) w->setParent(parent);
}

void WindowedControl::adopted() {
    QWidget* w = native_->widget;
    if (!w) return;
    placeInContainerWindow();
    geometryChanged(true);
    visibilityChanged();
}

void WindowedControl::geometryChanged(bool /*sizeChanged*/) {
    QWidget* w = native_ ? native_->widget.data() : nullptr;
    if (!w) return;
    placeInContainerWindow();
    int b = 0;
    if (container()) {
        if (auto* sw = dynamic_cast<SurfaceWidget*>(static_cast<QWidget*>(container()->nativeWindow()))) b = sw->border();
    }
    w->setGeometry(b + pixelLeft(), b + pixelTop(), std::max(0, pixelWidth()), std::max(0, pixelHeight()));
    if (auto* sw = dynamic_cast<SurfaceWidget*>(w)) sw->syncSurfaceSize();
    else if (auto* fw = dynamic_cast<detail::FrameWidget*>(w)) fw->layoutContent();
}

namespace {
// Windows follow their container's stacking order: later children lie above earlier ones.
void restack(Container* c) {
    if (!c) return;
    for (Control* child : c->children())
        if (QWidget* cw = detail::existingNativeOf(*child)) cw->raise();
}
}  // namespace

void WindowedControl::stackingChanged() { restack(container()); }

// A window not made yet is made once the control is to be seen; the windows of the controls
// of a window not yet shown are completed when it is (detail::makeShownWindows).
void WindowedControl::visibilityChanged() {
    if (native_ && Visible() && container() && !native_->widget) {
        QWidget* holder = detail::existingWindowOf(*container());
        if (holder && holder->isVisible() && !showWithoutWindow()) ensureWindow();
    }
    QWidget* w = native_ ? native_->widget.data() : nullptr;
    if (!w) return;
    placeInContainerWindow();
    w->setVisible(Visible() && w->parentWidget() != nullptr);
}

void WindowedControl::enabledChanged() {
    if (native_->widget) native_->widget->setEnabled(Enabled());
}

void WindowedControl::toolTipChanged() {
    if (native_->widget) native_->widget->setToolTip(QString::fromStdString(ToolTipText()));
}

void WindowedControl::setMousePointer(int16_t p) {
    if (!((p >= 0 && p <= 15) || p == 99)) raiseError(err::InvalidPropertyValue);
    pointer_ = p;
    detail::applyPointer(native_->widget, p, mouseIcon_.get());
}

void WindowedControl::setMouseIcon(const PictureRef& p) {
    mouseIcon_ = p;
    detail::applyPointer(native_->widget, pointer_, mouseIcon_.get());
}

void WindowedControl::SetFocus() {
    ensureWindow();
    if (native_->widget) native_->widget->setFocus(Qt::OtherFocusReason);
}

bool WindowedControl::hasFocus() const { return native_->widget && native_->widget->hasFocus(); }

void WindowedControl::setAccessibleName(const std::string& name) {
    native_->accessibleName = QString::fromStdString(name);
    if (QWidget* w = detail::existingWindowShowing(*this)) w->setAccessibleName(native_->accessibleName);
}

void WindowedControl::setAccessibleRoleButton() {
    native_->roleButton = true;
    if (QWidget* w = detail::existingWindowShowing(*this)) detail::markButtonRole(w);
}

void WindowedControl::destroy() {
    if (native_ && native_->widget && native_->owned) native_->widget->hide();
    Control::destroy();
}

}  // namespace host
