// ZkPicture: the children as designed, their events, the pass-through members and the
// lifecycle notifications that run the layout pass.

#include "controls/picture/ZkPicture.h"

#include <optional>

#include "host/globals.h"

namespace {

// The platform's scroll-bar thickness, which the layout reads back from the bars.
constexpr int kBarThicknessPixels = 17;

// The surface's size in the design, before it takes the size of a picture.
constexpr double kImageDesignWidth = 870, kImageDesignHeight = 780;

std::optional<float> optionalSingle(const host::Variant& v) {
    if (v.isMissing()) return std::nullopt;
    return v.toSingle();
}

}  // namespace

const ZkPicture::EventInfo ZkPicture::kEvents[9] = {
    {"Click", "Occurs when the user presses and then releases a mouse button over an object."},
    {"DblClick",
     "Occurs when the user presses and releases a mouse button and then presses and releases it "
     "again over an object."},
    {"KeyDown", "Occurs when the user presses a key while an object has the focus."},
    {"KeyPress", "Occurs when the user presses and releases an ANSI key."},
    {"KeyUp", "Occurs when the user releases a key while an object has the focus."},
    {"MouseDown", "Occurs when the user presses the mouse button while an object has the focus."},
    {"MouseMove", "Occurs when the user moves the mouse."},
    {"MouseUp", "Occurs when the user releases the mouse button while an object has the focus."},
    {"Paint",
     "Occurs when any part of a form or PictureBox control is moved, enlarged, or exposed."},
};

ZkPicture::ZkPicture()
    : picContainer(add<host::PictureBox>("picContainer")),
      picImage(add<host::PictureBox>("picImage", &picContainer)),
      hHor(add<host::HScrollBar>("hHor", &picContainer)),
      vVert(add<host::VScrollBar>("vVert", &picContainer)),
      picResize(add<host::PictureBox>("picResize", &picContainer)) {
    const double barW = kBarThicknessPixels * host::Screen::TwipsPerPixelX();
    const double barH = kBarThicknessPixels * host::Screen::TwipsPerPixelY();

    // The frame keeps the default fixed-single border and 3-D look; its user scale is
    // replaced by every layout pass.
    picContainer.setTabIndex(0);
    picContainer.surface().setScaleWidth(100);
    picContainer.surface().setScaleHeight(100);

    picImage.setBorderStyle(0);
    picImage.setAutoSize(true);
    picImage.setRectTwips(0, 0, kImageDesignWidth, kImageDesignHeight);
    picImage.setTabIndex(1);

    // Minimum, small change and large change keep the platform defaults (0, 1, 1).
    hHor.setRectTwips(0, 0, kImageDesignWidth, barH);
    hHor.setMax(100);
    hHor.setVisible(false);
    hHor.setTabIndex(2);

    vVert.setRectTwips(0, 0, barW, kImageDesignHeight);
    vVert.setMax(100);
    vVert.setVisible(false);
    vVert.setTabIndex(3);

    picResize.setBorderStyle(0);
    picResize.setRectTwips(0, 0, barW, barH);
    picResize.setTabIndex(4);

    // Stacking, bottom first: the surface, then the bars, then the corner square on top.
    picImage.ZOrder(0);
    hHor.ZOrder(0);
    vVert.ZOrder(0);
    picResize.ZOrder(0);

    declareEvents({kEvents[0].name, kEvents[1].name, kEvents[2].name, kEvents[3].name,
                   kEvents[4].name, kEvents[5].name, kEvents[6].name, kEvents[7].name,
                   kEvents[8].name});
    handleChildEvents();
}

void ZkPicture::handleChildEvents() {
    // Every event of the surface goes on under the same name, with the very argument vector
    // the surface handed over, so a handler's changes (KeyAscii 0) reach the surface. A
    // key-down raises KeyDown like key-press and key-up raise theirs.
    for (const EventInfo& ev : kEvents) {
        std::string name = ev.name;
        handle("picImage", name, [this, name](host::Event& e) { RaiseEvent(name, e.args); });
    }

    // The bars report Change only once the value changed and the thumb is let go, so the
    // surface follows a dragged thumb when it is released.
    handle("hHor", "Change", [this](host::Event&) { PositionImage(); });
    handle("vVert", "Change", [this](host::Event&) { PositionImage(); });

    // The corner square is plain: presses on it are received and do nothing.
    handle("picResize", "MouseDown", [](host::Event&) {});
    handle("picResize", "MouseUp", [](host::Event&) {});
}

// ---- Host notifications -------------------------------------------------------------------

void ZkPicture::Initialize() { RefreshControl(); }
void ZkPicture::Resize() { RefreshControl(); }
void ZkPicture::Show() { RefreshControl(); }

// ---- Properties of their own ----------------------------------------------------------------

host::PictureRef ZkPicture::Picture() const { return picImage.Picture(); }
void ZkPicture::setPicture(host::PictureRef New_Picture) {
    // The surface has just taken the picture's size: lay out at once so the needed bars
    // show before anyone is told of the change.
    picImage.setPicture(New_Picture);
    RefreshControl();
    PropertyChanged("Picture");
}

int16_t ZkPicture::Appearance() const { return picContainer.Appearance(); }
void ZkPicture::setAppearance(int16_t New_Appearance) {
    picContainer.setAppearance(New_Appearance);
    picImage.surface().setBackColor(picContainer.surface().BackColor());
    RefreshControl();
    PropertyChanged("Appearance");
}

int16_t ZkPicture::BorderStyle() {
    // A new border changes the frame's inner size; reading the border is where the layout
    // catches up with it.
    const int16_t value = picContainer.BorderStyle();
    RefreshControl();
    return value;
}
void ZkPicture::setBorderStyle(int16_t New_BorderStyle) {
    picContainer.setBorderStyle(New_BorderStyle);
    PropertyChanged("BorderStyle");
}

host::OLE_COLOR ZkPicture::BackColor() const { return picContainer.surface().BackColor(); }
void ZkPicture::setBackColor(const host::OLE_COLOR& New_BackColor) {
    picContainer.surface().setBackColor(New_BackColor);
    picImage.surface().setBackColor(New_BackColor);
    PropertyChanged("BackColor");
}

host::PictureRef ZkPicture::Image() const { return picImage.surface().Image(); }

// ---- Pass-through drawing methods -------------------------------------------------------------

void ZkPicture::DrawCircle(float X, float Y, float Radius, host::OLE_COLOR Color, float StartPos,
                           float EndPos, float Aspect) {
    picImage.surface().Circle(X, Y, Radius, Color, StartPos, EndPos, Aspect);
}

void ZkPicture::Cls() { picImage.surface().Cls(); }

void ZkPicture::DrawLine(float X1, float Y1, float X2, float Y2, host::OLE_COLOR Color,
                         bool Rectangle, bool Fill) {
    host::LineForm form = host::LineForm::Plain;
    if (Rectangle) form = Fill ? host::LineForm::FilledBox : host::LineForm::Box;
    picImage.surface().Line(X1, Y1, X2, Y2, Color, form);
}

void ZkPicture::PaintPicture(const host::PictureRef& Picture, float X1, float Y1,
                             const host::Variant& Width1, const host::Variant& Height1,
                             const host::Variant& X2, const host::Variant& Y2,
                             const host::Variant& Width2, const host::Variant& Height2,
                             const host::Variant& Opcode) {
    std::optional<int32_t> opcode;
    if (!Opcode.isMissing()) opcode = Opcode.toLong();
    picImage.surface().PaintPicture(Picture, X1, Y1, optionalSingle(Width1),
                                    optionalSingle(Height1), optionalSingle(X2), optionalSingle(Y2),
                                    optionalSingle(Width2), optionalSingle(Height2), opcode);
}

host::OLE_COLOR ZkPicture::Point(float X, float Y) const { return picImage.surface().Point(X, Y); }

void ZkPicture::PSet_(float X, float Y, host::OLE_COLOR Color) {
    picImage.surface().PSet(X, Y, Color);
}

float ZkPicture::TextHeight(std::string_view Str) const {
    return picImage.surface().TextHeight(Str);
}

float ZkPicture::TextWidth(std::string_view Str) const { return picImage.surface().TextWidth(Str); }

void registerZkPicture() { host::registerControl<ZkPicture>("ZkPicture", 4800, 3600); }
