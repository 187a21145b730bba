// ZkButton's model: its constituent children, its property rows, the write operations and
// the lifecycle handlers.

#include "controls/button/ZkButton.h"
#include "controls/button/ZkButtonPage.h"

#include <string_view>

#include "host/accessibility.h"
#include "host/errors.h"
#include "host/globals.h"
#include "host/listed_values.h"
#include "host/surface.h"

namespace {

constexpr host::OLE_COLOR kButtonFace = 0x8000000Fu;
constexpr host::OLE_COLOR kWindowText = 0x80000008u;
constexpr host::OLE_COLOR kButtonText = 0x80000012u;
constexpr const char* kDesignToolTip = "this is the test";

}  // namespace

// One row per persisted value, in the order of the property bag, which is also the order of
// the interface (with the four drawing methods first and AutoClick between ToolTipText and
// Rows). BackColor, Font, ForeColor, MousePointer and ToolTipText keep picButton's design
// state in a new instance, which is why a new instance's ForeColor and ToolTipText differ
// from their stored defaults. Font, MouseIcon and Picture are restored through their write
// operations (Font and Picture redraw with whatever the later fields still hold; the Resize
// and Paint that follow draw the finished state); every other value is stored quietly. The
// stored default of the two caption colours is the 16-bit 0, and Switch and Value are stored
// as Booleans against a 16-bit 0, as the stored data has always had them.
const host::ClassInfo& ZkButton::classInfo() const {
    static const host::ClassInfo info = [] {
        using B = ZkButton;
        using V = host::Variant;
        host::ClassBuilder<B> b("ZkButton", &host::UserControl::baseClassInfo());
        b.method0("DrawPressed", &B::DrawPressed);
        b.method0("DrawUnSelected", &B::DrawUnSelected);
        b.method0("DrawSelected", &B::DrawSelected);
        b.method0("Refresh", &B::Refresh);
        b.setting("AutoRedraw", [](B& b) { return b.picButton.surface().AutoRedraw(); },
                  [](B& b, const V& v) { b.picButton.surface().setAutoRedraw(v.toBool()); })
            .stored(false);
        b.property("BackColor", &B::BackColor, &B::setBackColor).stored(kButtonFace).restoredBy(&B::storeBackColor);
        b.property("Font", &B::Font, &B::setFont).stored(host::ambientFontDefault);
        b.property("ForeColor", &B::ForeColor, &B::setForeColor).stored(kButtonText).restoredBy(&B::storeForeColor);
        b.property("MouseIcon", &B::MouseIcon, &B::setMouseIcon).stored(V::nothing());
        b.property("MousePointer", &B::MousePointer, &B::setMousePointer)
            .listed(host::listed::mousePointer())
            .stored(int16_t(0))
            .restoredBy([](B& b, const V& v) { b.picButton.setMousePointer(v.toInt()); });
        b.property("Picture", &B::Picture, &B::setPicture).stored(V::nothing());
        b.property("Caption", &B::m_Caption, &B::setCaption).stored("ZkButton").init();
        b.property("DELTA", &B::m_Delta, &B::setDELTA).storedAs("Delta", int16_t(45)).init();
        b.property("LightBorderColor", &B::m_LightBorderColor, &B::setLightBorderColor).stored(0xFFFFFFu).init();
        b.property("DarkBorderColor", &B::m_DarkBorderColor, &B::setDarkBorderColor).stored(0x808080u).init();
        // Any value other than 0 and 1 puts the picture above the caption.
        b.property("Alignment", &B::m_Alignment, &B::setAlignment)
            .listed({{0, "Picture Left"}, {1, "Picture Right"}, {2, "Picture Above"}})
            .stored(int16_t(0)).init();
        b.property("SelectedPicture", &B::SelectedPicture, &B::setSelectedPicture)
            .stored(V::nothing())
            .restoredBy([](B& b, const V& v) { b.imgSelected.setPicture(host::FromVariant<host::PictureRef>::get(v)); });
        b.property("PressedPicture", &B::PressedPicture, &B::setPressedPicture)
            .stored(V::nothing())
            .restoredBy([](B& b, const V& v) { b.imgPressed.setPicture(host::FromVariant<host::PictureRef>::get(v)); });
        // Both keep a reference to the ambient font object, not a copy.
        b.property("FontSelected", &B::m_FontSelected, &B::setFontSelected).stored(host::ambientFontDefault).init();
        b.property("FontPressed", &B::m_FontPressed, &B::setFontPressed).stored(host::ambientFontDefault).init();
        b.property("ForeColorSelected", &B::m_ForeColorSelected, &B::setForeColorSelected).stored(int16_t(0)).init();
        b.property("ForeColorPressed", &B::m_ForeColorPressed, &B::setForeColorPressed).stored(int16_t(0)).init();
        b.property("Switch", &B::m_Switch, &B::setSwitch).stored(int16_t(0)).init();
        b.property("Value", &B::m_Value, &B::setValue).stored(int16_t(0)).init();
        b.property("Shift", &B::m_Shift, &B::setShift).stored(int16_t(15)).init();
        b.property("ToolTipText", &B::ToolTipText, &B::setToolTipText)
            .stored("")
            .restoredBy([](B& b, const V& v) { b.picButton.setToolTipText(v.toString()); });
        b.method0("AutoClick", &B::AutoClick);
        b.property("Rows", &B::m_Rows, &B::setRows).stored(int16_t(16)).init();
        b.property("Cols", &B::m_Cols, &B::setCols).stored(int16_t(24)).init();
        return b.take();
    }();
    return info;
}

ZkButton::ZkButton()
    : timCapture(add<host::Timer>("timCapture")),
      picBuffer(add<host::PictureBox>("picBuffer")),
      imgPressed(add<host::Image>("imgPressed", &picBuffer)),
      imgSelected(add<host::Image>("imgSelected", &picBuffer)),
      imgPicture(add<host::Image>("imgPicture", &picBuffer)),
      picButton(add<host::PictureBox>("picButton")) {
    // Stopped before its period is set, so that no platform timer is started only to be
    // stopped again.
    timCapture.setEnabled(false);
    timCapture.setInterval(100);

    // The buffer is never seen; it keeps every face in its persistent image until the face
    // is copied to picButton in one operation.
    picBuffer.setVisible(false);
    picBuffer.setBorderStyle(0);
    picBuffer.setTabIndex(1);
    picBuffer.surface().setScaleMode(host::scalemode::Twip);
    picBuffer.surface().setAutoRedraw(true);
    picBuffer.surface().setBackColor(kButtonFace);
    picBuffer.surface().setForeColor(kWindowText);
    for (host::Image* holder : {&imgPressed, &imgSelected, &imgPicture}) holder->setVisible(false);

    picButton.setBorderStyle(0);
    picButton.setAppearance(0);
    picButton.setTabIndex(0);
    picButton.surface().setScaleMode(host::scalemode::Twip);
    picButton.surface().setBackColor(kButtonFace);
    picButton.surface().setForeColor(kWindowText);
    picButton.setToolTipText(kDesignToolTip);
    picButton.ZOrder(0);
    host::describeAccessibly(picButton, [this] { return accessibleDescription(); });

    declareEvents({"MouseEnter", "MouseExit", "Click", "KeyDown", "KeyPress", "KeyUp"});
    handleInput();
}

ZkButton::~ZkButton() = default;

void registerZkButton() {
    host::registerControl<ZkButton>("ZkButton", 4800, 3600);
    registerButtonPage();
    host::setPropertyPages("ZkButton", {"StandardFont", "StandardPicture", "StandardColor", "Button"});
}

// ---- Write operations ------------------------------------------------------------------

void ZkButton::refuseAtRunTime() const {
    if (UserMode()) host::raiseError(host::err::NotAtRunTime);
}

host::OLE_COLOR ZkButton::BackColor() const { return picButton.surface().BackColor(); }

void ZkButton::storeBackColor(host::OLE_COLOR c) {
    picButton.surface().setBackColor(c);
    picBuffer.surface().setBackColor(picButton.surface().BackColor());
}

void ZkButton::setBackColor(host::OLE_COLOR New_BackColor) {
    picButton.surface().setBackColor(New_BackColor);
    picBuffer.surface().setBackColor(New_BackColor);
    Refresh();
    PropertyChanged("BackColor");
}

host::FontRef ZkButton::Font() const { return picButton.surface().Font(); }

void ZkButton::setFont(const host::FontRef& New_Font) {
    picButton.surface().setFont(New_Font);
    picBuffer.surface().setFont(New_Font);
    Refresh();
    PropertyChanged("Font");
}

host::OLE_COLOR ZkButton::ForeColor() const { return picButton.surface().ForeColor(); }

void ZkButton::storeForeColor(host::OLE_COLOR c) {
    picButton.surface().setForeColor(c);
    picBuffer.surface().setForeColor(picButton.surface().ForeColor());
}

void ZkButton::setForeColor(host::OLE_COLOR New_ForeColor) {
    picButton.surface().setForeColor(New_ForeColor);
    picBuffer.surface().setForeColor(New_ForeColor);
    Refresh();
    PropertyChanged("ForeColor");
}

host::PictureRef ZkButton::MouseIcon() const { return picButton.MouseIcon(); }

void ZkButton::setMouseIcon(const host::PictureRef& New_MouseIcon) {
    picButton.setMouseIcon(New_MouseIcon);
    PropertyChanged("MouseIcon");
}

int16_t ZkButton::MousePointer() const { return picButton.MousePointer(); }

void ZkButton::setMousePointer(int16_t New_MousePointer) {
    picButton.setMousePointer(New_MousePointer);
    PropertyChanged("MousePointer");
}

host::PictureRef ZkButton::Picture() const { return imgPicture.Picture(); }

void ZkButton::setPicture(const host::PictureRef& New_Picture) {
    imgPicture.setPicture(New_Picture);
    Refresh();
    PropertyChanged("Picture");
}

void ZkButton::setCaption(const std::string& New_Caption) {
    m_Caption = New_Caption;
    updateAccessibleName();
    Refresh();
    PropertyChanged("Caption");
}

void ZkButton::setDELTA(int16_t New_Delta) {
    m_Delta = New_Delta;
    Refresh();
    PropertyChanged("Delta");
}

void ZkButton::setLightBorderColor(host::OLE_COLOR New_LightBorderColor) {
    m_LightBorderColor = New_LightBorderColor;
    PropertyChanged("LightBorderColor");
}

void ZkButton::setDarkBorderColor(host::OLE_COLOR New_DarkBorderColor) {
    m_DarkBorderColor = New_DarkBorderColor;
    PropertyChanged("DarkBorderColor");
}

void ZkButton::setAlignment(int16_t New_Alignment) {
    refuseAtRunTime();
    m_Alignment = New_Alignment;
    Refresh();
    PropertyChanged("Alignment");
}

host::PictureRef ZkButton::SelectedPicture() const { return imgSelected.Picture(); }

void ZkButton::setSelectedPicture(const host::PictureRef& New_SelectedPicture) {
    imgSelected.setPicture(New_SelectedPicture);
    PropertyChanged("SelectedPicture");
}

host::PictureRef ZkButton::PressedPicture() const { return imgPressed.Picture(); }

void ZkButton::setPressedPicture(const host::PictureRef& New_PressedPicture) {
    imgPressed.setPicture(New_PressedPicture);
    PropertyChanged("PressedPicture");
}

void ZkButton::setFontSelected(const host::FontRef& New_FontSelected) {
    m_FontSelected = New_FontSelected;
    PropertyChanged("FontSelected");
}

void ZkButton::setFontPressed(const host::FontRef& New_FontPressed) {
    m_FontPressed = New_FontPressed;
    PropertyChanged("FontPressed");
}

void ZkButton::setForeColorSelected(host::OLE_COLOR New_ForeColorSelected) {
    m_ForeColorSelected = New_ForeColorSelected;
    PropertyChanged("ForeColorSelected");
}

void ZkButton::setForeColorPressed(host::OLE_COLOR New_ForeColorPressed) {
    m_ForeColorPressed = New_ForeColorPressed;
    PropertyChanged("ForeColorPressed");
}

void ZkButton::setSwitch(bool New_Switch) {
    refuseAtRunTime();
    m_Switch = New_Switch;
    PropertyChanged("Switch");
}

void ZkButton::setValue(bool New_Value) {
    m_Value = New_Value;
    updateAccessibleName();
    PropertyChanged("Value");
}

void ZkButton::setShift(int16_t New_Shift) {
    refuseAtRunTime();
    m_Shift = New_Shift;
    PropertyChanged("Shift");
}

std::string ZkButton::ToolTipText() const { return picButton.ToolTipText(); }

void ZkButton::setToolTipText(const std::string& New_ToolTipText) {
    picButton.setToolTipText(New_ToolTipText);
    updateAccessibleName();
    PropertyChanged("ToolTipText");
}

void ZkButton::setRows(int16_t New_Rows) {
    m_Rows = New_Rows;
    PropertyChanged("Rows");
}

void ZkButton::setCols(int16_t New_Cols) {
    m_Cols = New_Cols;
    PropertyChanged("Cols");
}

// Assistive technology hears the caption as a person reads it (without the "&" marks), or
// the tool tip for a button that shows only its picture; a Switch button is a toggle
// button, checked while its Value is set.
host::AccessibleDescription ZkButton::accessibleDescription() const {
    host::AccessibleDescription d;
    d.role = m_Switch ? host::AccessibleDescription::Role::ToggleButton : host::AccessibleDescription::Role::PushButton;
    for (char ch : m_Caption)
        if (ch != '&') d.name += ch;
    if (d.name.empty()) d.name = picButton.ToolTipText();
    d.checked = m_Switch && m_Value;
    d.pressed = m_Held || d.checked;
    d.focusable = true;
    return d;
}

void ZkButton::updateAccessibleName() { host::announceAccessibleChange(picButton); }

// ---- Lifecycle -------------------------------------------------------------------------

void ZkButton::Initialize() {
    m_TppX = host::toInt32(host::Screen::TwipsPerPixelX());
    m_TppY = host::toInt32(host::Screen::TwipsPerPixelY());
}

void ZkButton::InitProperties() {
    initRows();
    updateAccessibleName();
}

void ZkButton::ReadProperties(host::PropertyBag& bag) {
    readRows(bag);
    updateAccessibleName();
}

void ZkButton::Resize() { DrawUnSelected(); }

// Whatever the pointer is doing, a repaint shows the normal face.
void ZkButton::Paint() { DrawUnSelected(); }

void ZkButton::Terminate() {
    m_Terminated = true;
    m_FontSelected.reset();
    m_FontPressed.reset();
}
