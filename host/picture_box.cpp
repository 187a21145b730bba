// PictureBox: a retained drawing surface in a window of its own, inside a frame that draws
// its border, made once the box is to be seen; or, without a border in a user control, drawn
// by the user control's window.
#include <QPointer>
#include <QWidget>
#include <algorithm>
#include <cstring>

#include "host/children.h"
#include "host/detail/accessible_registry.h"
#include "host/detail/native.h"
#include "host/detail/surface_members.h"
#include "host/globals.h"
#include "host/user_control.h"

namespace host {

using detail::SurfaceWidget;

// ---- PictureBox -----------------------------------------------------------------------------

namespace {
class PictureBoxClient : public detail::SurfaceClient {
public:
    explicit PictureBoxClient(PictureBox* b) : box_(b) {}
    Surface& clientSurface() override { return box_->surface(); }
    Container* clientContainer() override { return box_; }
    void repaintRequested() override { Args a; box_->raise("Paint", a); }
    void mouseEvent(const char* kind, int16_t button, int16_t shift, float x, float y) override {
        Args a{Variant(button), Variant(shift), Variant(x), Variant(y)};
        box_->raise(kind, a);
    }
    void clickEvent(bool dbl) override { Args a; box_->raise(dbl ? "DblClick" : "Click", a); }
    bool keyEvent(const char* kind, int16_t& code, int16_t shift) override {
        Args a{Variant(code), Variant(shift)};
        box_->raise(kind, a);
        code = a[0].toInt();
        return code == 0;
    }
    bool keyPressEvent(int16_t& ascii) override {
        Args a{Variant(ascii)};
        box_->raise("KeyPress", a);
        ascii = a[0].toInt();
        return ascii == 0;
    }
    void focusEvent(bool gained) override { Args a; box_->raise(gained ? "GotFocus" : "LostFocus", a); }
    void windowResized() override {}
private:
    PictureBox* box_;
};
}  // namespace

// The window is made only when the box is to be seen or someone asks for it: a box that is
// never shown (a buffer to draw on) has none. Until then the surface takes the box's size
// itself. A box with a border is a frame holding the surface window, so that the surface
// and the windows on it never cover the border; one without is the surface window alone.
// While it is not shown, a bordered box's surface window draws the border itself, and it goes
// into its frame before it is shown or takes child windows.
PictureBox::PictureBox() {
    native_->client = std::make_unique<PictureBoxClient>(this);
    surface_.setInvalidateCallback([this] {
        if (!native_) return;
        if (SurfaceWidget* w = native_->content.data()) {
            w->showDrawn();
        } else if (SurfaceWidget* holder = native_->holder.data()) {
            native_->drawnSincePaint = true;
            if (Visible() && !holder->showingQueued())
                holder->showBoxDrawn(detail::rectInHolder(*this), surface_.AutoRedraw());
        }
    });
    deferNative(0);
}

PictureBox::~PictureBox() {
    if (native_ && native_->content) native_->content->detachClient();
    if (native_ && native_->holder) native_->holder->removeDrawnBox(this);
}

void PictureBox::makeWindow() {
    auto* w = new SurfaceWidget(native_->client.get());
    w->setFocusPolicy(Qt::StrongFocus);
    native_->widget = w;
    native_->content = w;
    // At the box's size, which its surface has already: the platform's default size would
    // resize the surface and lose what was drawn on it.
    w->resize(std::max(0, pixelWidth()), std::max(0, pixelHeight()));
    w->setBorder(borderPixels());
    if (native_->holder) leaveContainer();
}

// ---- Drawn by the container's window --------------------------------------------------------

// Only where nothing would differ from a window of its own: no border (the window would draw
// it), no windowed child (it needs a window to sit in), one such box per window (it takes the
// window's focus, which the user control then does not take itself), the box's accessible
// description lent to a window that has none of its own, and no windowed sibling below it
// that it would cover.
bool PictureBox::canDrawInContainer() const {
    if (native_->widget || borderPixels() != 0) return false;
    auto* uc = dynamic_cast<UserControl*>(container());
    if (!uc || uc->CanGetFocus()) return false;
    auto* holder = dynamic_cast<SurfaceWidget*>(static_cast<QWidget*>(uc->nativeWindow()));
    if (!holder || holder->hasDrawnBoxes()) return false;
    for (Control* child : children())
        if (child->windowed()) return false;
    const bool described = native_->describer || native_->roleButton || !native_->accessibleName.isEmpty();
    if (described && (detail::hasAccessibleDescription(holder) || !holder->accessibleName().isEmpty())) return false;
    const QRect mine(pixelLeft(), pixelTop(), pixelWidth(), pixelHeight());
    for (Control* sibling : uc->children()) {
        if (sibling == this) break;
        if (sibling->windowed() && sibling->Visible() &&
            mine.intersects(QRect(sibling->pixelLeft(), sibling->pixelTop(), sibling->pixelWidth(), sibling->pixelHeight())))
            return false;
    }
    return true;
}

bool PictureBox::showWithoutWindow() {
    if (native_->holder) return true;
    if (!canDrawInContainer()) return false;
    auto* holder = static_cast<SurfaceWidget*>(container()->nativeWindow());
    native_->holder = holder;
    native_->lazy = true;
    holder->addDrawnBox(this);
    // The window that draws the box tells assistive technology what the box is.
    if (native_->describer) detail::describeWindow(holder, native_->describer);
    if (native_->roleButton) detail::markButtonRole(holder);
    if (!native_->accessibleName.isEmpty()) holder->setAccessibleName(native_->accessibleName);
    sizeSurfaceToRect();
    showInHolder();
    return true;
}

// The box has a window now: what it lent to the window that drew it goes to its own, and so
// does the focus it had there.
void PictureBox::leaveContainer() {
    QWidget* window = native_->widget;
    SurfaceWidget* holder = native_->holder;
    native_->holder = nullptr;
    if (!holder) return;
    const bool focused = holder->boxHasFocus();
    const QRect was = detail::rectInHolder(*this) | native_->holderRect;
    holder->removeDrawnBox(this);
    if (native_->describer || native_->roleButton) detail::moveAccessibleDescription(holder, window);
    if (!native_->accessibleName.isEmpty()) holder->setAccessibleName(QString());
    holder->showBoxDrawn(was);
    if (focused) QMetaObject::invokeMethod(window, [w = QPointer<QWidget>(window)] {
        if (w && w->isVisible()) w->setFocus(Qt::OtherFocusReason);
    }, Qt::QueuedConnection);
}

bool PictureBox::drawnByContainer() const { return native_ && native_->holder; }

// The holder shows the box again where it is now and where it was last shown.
void PictureBox::showInHolder() {
    if (SurfaceWidget* holder = native_->holder.data()) {
        holder->updateFocusPolicy();
        const QRect now = detail::rectInHolder(*this);
        holder->showBoxDrawn(now | native_->holderRect);
        native_->holderRect = now;
    }
}

namespace {
// Copies a block of device pixels onto another at (x, y), clipped to it.
void copyBlock(Pixels& dst, const Pixels& src, int x, int y) {
    const int x0 = std::max(0, x), x1 = std::min(dst.width, x + src.width);
    const int y0 = std::max(0, y), y1 = std::min(dst.height, y + src.height);
    if (x0 >= x1) return;
    for (int row = y0; row < y1; ++row)
        std::memcpy(&dst.data[size_t(row) * size_t(dst.width) + size_t(x0)],
                    &src.data[size_t(row - y) * size_t(src.width) + size_t(x0 - x)], size_t(x1 - x0) * 4);
}

bool paintsOver(const Container& c) {
    for (Control* child : c.children())
        if (!child->windowed() && child->Visible()) return true;
    return false;
}
}  // namespace

void PictureBox::paintWindowless(Pixels& frame) {
    if (!drawnByContainer() || !Visible()) return;
    const Pixels& own = surface_.displayed();
    const int k = frame.scale;
    if (own.scale != k) return;   // not at the window's scale yet: the next paint shows it
    if (!paintsOver(*this)) return copyBlock(frame, own, pixelLeft() * k, pixelTop() * k);
    Pixels composed = own;
    for (Control* child : children())
        if (!child->windowed()) child->paintWindowless(composed);
    copyBlock(frame, composed, pixelLeft() * k, pixelTop() * k);
}

const Pixels* PictureBox::wholeFrame(const Pixels& under) const {
    if (!drawnByContainer() || !Visible()) return nullptr;
    const Pixels& own = surface_.displayed();
    if (pixelLeft() != 0 || pixelTop() != 0 || own.scale != under.scale || own.width != under.width ||
        own.height != under.height || paintsOver(*this))
        return nullptr;
    return &own;
}

void PictureBox::SetFocus() {
    if (SurfaceWidget* holder = native_->holder.data()) return holder->focusBox(this);
    WindowedControl::SetFocus();
}

bool PictureBox::hasFocus() const {
    if (SurfaceWidget* holder = native_->holder.data()) return holder->boxHasFocus();
    return WindowedControl::hasFocus();
}

// Shown again, the box repaints as its own window would on coming back on the screen.
void PictureBox::visibilityChanged() {
    WindowedControl::visibilityChanged();
    if (native_->holder && Visible()) native_->exposed = true;
    showInHolder();
}

void PictureBox::enabledChanged() {
    WindowedControl::enabledChanged();
    if (SurfaceWidget* holder = native_->holder.data()) holder->updateFocusPolicy();
}

void PictureBox::stackingChanged() {
    WindowedControl::stackingChanged();
    showInHolder();
}

void PictureBox::destroy() {
    if (SurfaceWidget* holder = native_->holder.data()) {
        holder->removeDrawnBox(this);
        if (native_->describer || native_->roleButton) detail::forgetAccessibleDescription(holder);
        holder->showBoxDrawn(detail::rectInHolder(*this) | native_->holderRect);
        native_->holder = nullptr;
    }
    WindowedControl::destroy();
}

// The surface window goes into a frame that takes its place: its parent, rectangle and
// stacking place, and what was set on the window (the focus chain keeps its place, as the
// window stays in the same top-level window).
void PictureBox::completeWindow() {
    SurfaceWidget* content = native_->content;
    if (!content || native_->widget != content || borderPixels() == 0) return;
    auto* frame = new detail::FrameWidget();
    frame->hide();
    QWidget* parent = content->parentWidget();
    if (parent) {
        frame->setParent(parent);
        frame->stackUnder(content);
    }
    frame->setGeometry(content->geometry());
    frame->setEnabled(Enabled());
    content->setEnabled(true);
    frame->setToolTip(content->toolTip());
    content->setToolTip(QString());
    if (content->testAttribute(Qt::WA_SetCursor)) {
        frame->setCursor(content->cursor());
        content->unsetCursor();
    }
    frame->setAccessibleName(content->accessibleName());
    content->setAccessibleName(QString());
    detail::moveAccessibleDescription(content, frame);
    const bool shown = !content->isHidden();
    // The surface keeps its size: inside the frame the window is as large as it was inside
    // its own border.
    content->setBorder(0, false);
    native_->widget = frame;
    detail::bindWindow(native_->hwnd, frame);
    frame->setContent(content);
    frame->setBorder(borderPixels());
    if (shown) frame->show();
}

void* PictureBox::nativeWindow() {
    ensureWindow();
    return native_->content.data();
}

void* PictureBox::existingNativeWindow() { return native_ ? native_->content.data() : nullptr; }

void PictureBox::childrenChanged() {
    if (!native_) return;
    if (native_->content) {
        native_->content->showDrawn();
    } else if (SurfaceWidget* holder = native_->holder.data()) {
        native_->drawnSincePaint = true;
        if (Visible()) holder->showBoxDrawn(detail::rectInHolder(*this));
    }
}
void PictureBox::setAutoSize(bool a) {
    autoSize_ = a;
    if (a) setPicture(Picture());
}

int PictureBox::borderPixels() const { return border_ == 0 ? 0 : (appearance_ == 0 ? 1 : 2); }

namespace {
// The border is drawn by the frame where there is one, else by the surface window.
void applyBorder(WindowedControl::Native& n, int pixels) {
    if (auto* frame = dynamic_cast<detail::FrameWidget*>(n.widget.data())) frame->setBorder(pixels);
    else if (n.content) n.content->setBorder(pixels);
}
}  // namespace

// Without a window the surface is as large as the inside of the border would be, and draws
// at the device resolution of the window it would be in: its container's.
void PictureBox::sizeSurfaceToRect() {
    if (native_->widget) return;
    if (Container* c = container(); c && surface_.deviceScale() != c->surface().deviceScale())
        surface_.setDeviceScale(c->surface().deviceScale());
    const int b = borderPixels();
    const int w = std::max(0, std::max(0, pixelWidth()) - 2 * b), h = std::max(0, std::max(0, pixelHeight()) - 2 * b);
    if (surface_.pixelWidth() != w || surface_.pixelHeight() != h) surface_.setPixelSize(w, h);
}

void PictureBox::followContainerScale() {
    sizeSurfaceToRect();
    if (!native_->widget)
        for (Control* child : children())
            if (auto* box = dynamic_cast<PictureBox*>(child)) box->followContainerScale();
}

void PictureBox::setBorderStyle(int16_t b) {
    if (b != 0 && b != 1) raiseError(err::InvalidPropertyValue);
    border_ = b;
    if (native_->holder && borderPixels() != 0) ensureWindow();
    applyBorder(*native_, borderPixels());
    sizeSurfaceToRect();
    if (native_->content && native_->content->isVisible()) completeWindow();
}

void PictureBox::setAppearance(int16_t a) {
    if (a != 0 && a != 1) raiseError(err::InvalidPropertyValue);
    appearance_ = a;
    if (native_->holder && borderPixels() != 0) ensureWindow();
    applyBorder(*native_, borderPixels());
    sizeSurfaceToRect();
    if (native_->content && native_->content->isVisible()) completeWindow();
}

void PictureBox::setPicture(const PictureRef& p) {
    surface_.setPicture(p);
    if (autoSize_ && p && p->Handle() != 0) {
        int b = borderPixels();
        double w = (p->pixelWidth() + 2 * b) * double(Screen::TwipsPerPixelX());
        double h = (p->pixelHeight() + 2 * b) * double(Screen::TwipsPerPixelY());
        setRectTwips(leftTwips(), topTwips(), w, h);
    }
}

void PictureBox::Refresh() { surface_.Refresh(); }

void PictureBox::geometryChanged(bool sizeChanged) {
    WindowedControl::geometryChanged(sizeChanged);
    // The frame's resize event may wait until the window is shown; the surface takes its
    // new size now.
    if (auto* frame = dynamic_cast<detail::FrameWidget*>(native_->widget.data())) frame->layoutContent();
    sizeSurfaceToRect();
    showInHolder();
    if (sizeChanged) { Args a; raise("Resize", a); }
}

const ClassInfo& PictureBox::classInfo() const {
    static ClassInfo info = [] {
        ClassBuilder<PictureBox> b("PictureBox", &Control::extenderClassInfo());
        b.prop("AutoSize", &PictureBox::AutoSize, &PictureBox::setAutoSize);
        b.prop("BorderStyle", &PictureBox::BorderStyle, &PictureBox::setBorderStyle);
        b.prop("Appearance", &PictureBox::Appearance, &PictureBox::setAppearance);
        b.prop("Picture", &PictureBox::Picture, &PictureBox::setPicture);
        b.prop("MousePointer", &PictureBox::MousePointer, &PictureBox::setMousePointer);
        b.prop("MouseIcon", &PictureBox::MouseIcon, &PictureBox::setMouseIcon);
        b.method0("Refresh", &PictureBox::Refresh);
        b.method0("SetFocus", &PictureBox::SetFocus);
        // The surface's state and methods.
        detail::addSurfaceMembers([&](Member m) { b.raw(std::move(m)); },
                                  [](Object& o) -> Surface& { return static_cast<PictureBox&>(o).surface(); },
                                  false);
        return b.take();
    }();
    return info;
}

}  // namespace host
