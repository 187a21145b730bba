// PictureBox: a retained drawing surface in a window of its own, inside a frame that draws
// its border.
#include <QPointer>
#include <QWidget>

#include "host/children.h"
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

PictureBox::PictureBox() {
    native_->client = std::make_unique<PictureBoxClient>(this);
    auto* frame = new detail::FrameWidget();
    auto* w = new SurfaceWidget(native_->client.get());
    w->setFocusPolicy(Qt::StrongFocus);
    native_->widget = frame;
    native_->content = w;
    surface_.setInvalidateCallback([w = QPointer<SurfaceWidget>(w)] {
        if (w) w->showDrawn();
    });
    // A new window would otherwise start at the platform's default size and fill a surface
    // that large, only to be given its real size at once.
    frame->resize(0, 0);
    frame->setContent(w);
    frame->setBorder(2);
    createNative(0);
}

PictureBox::~PictureBox() {
    if (native_ && native_->content) native_->content->detachClient();
}

void* PictureBox::nativeWindow() { return native_->content.data(); }

void PictureBox::childrenChanged() {
    if (native_ && native_->content) {
        native_->content->showDrawn();
    }
}

void PictureBox::setAutoSize(bool a) {
    autoSize_ = a;
    if (a) setPicture(Picture());
}

namespace {
int borderPixels(int16_t border, int16_t appearance) { return border == 0 ? 0 : (appearance == 0 ? 1 : 2); }
}

void PictureBox::setBorderStyle(int16_t b) {
    if (b != 0 && b != 1) raiseError(err::InvalidPropertyValue);
    border_ = b;
    static_cast<detail::FrameWidget*>(native_->widget.data())->setBorder(borderPixels(border_, appearance_));
}

void PictureBox::setAppearance(int16_t a) {
    if (a != 0 && a != 1) raiseError(err::InvalidPropertyValue);
    appearance_ = a;
    static_cast<detail::FrameWidget*>(native_->widget.data())->setBorder(borderPixels(border_, appearance_));
}

void PictureBox::setPicture(const PictureRef& p) {
    surface_.setPicture(p);
    if (autoSize_ && p && p->Handle() != 0) {
        int b = borderPixels(border_, appearance_);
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
