// PictureBox: a retained drawing surface in a window of its own, inside a frame that draws
// its border, made once the box is to be seen.
#include <QPointer>
#include <QWidget>
#include <algorithm>

#include "host/children.h"
#include "host/detail/accessible_registry.h"
#include "host/detail/native.h"
#include "host/detail/surface_members.h"
#include "host/globals.h"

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
        if (SurfaceWidget* w = native_ ? native_->content.data() : nullptr) {
            w->showDrawn();
        }
    });
    deferNative(0);
}

PictureBox::~PictureBox() {
    if (native_ && native_->content) native_->content->detachClient();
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

void PictureBox::childrenChanged() {
    if (native_ && native_->content) {
        native_->content->showDrawn();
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
    applyBorder(*native_, borderPixels());
    sizeSurfaceToRect();
    if (native_->content && native_->content->isVisible()) completeWindow();
}

void PictureBox::setAppearance(int16_t a) {
    if (a != 0 && a != 1) raiseError(err::InvalidPropertyValue);
    appearance_ = a;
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
