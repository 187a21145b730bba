// ZkButton's model: its constituent children, the property table, the write operations,
// persistence and the lifecycle handlers.

#include "controls/button/ZkButton.h"

#include <string_view>

#include "host/accessibility.h"
#include "host/errors.h"
#include "host/globals.h"
#include "host/surface.h"

namespace {

constexpr host::OLE_COLOR kButtonFace = 0x8000000Fu;
constexpr host::OLE_COLOR kWindowText = 0x80000008u;
constexpr host::OLE_COLOR kButtonText = 0x80000012u;
constexpr const char* kDesignToolTip = "this is the test";

template <auto V>
host::Variant fixed(const ZkButton&) { return host::Variant(V); }
host::Variant none(const ZkButton&) { return host::Variant::nothing(); }
host::Variant ambientFont(const ZkButton& b) { return host::Variant(b.AmbientFont()); }

host::PictureRef pictureOf(const host::Variant& v) { return host::FromVariant<host::PictureRef>::get(v); }
host::FontRef fontOf(const host::Variant& v) { return host::FromVariant<host::FontRef>::get(v); }

}  // namespace

// One row per persisted value, in the order of the property bag. A row serves late binding
// (name, read, write), the bag's default (ReadProperties and WriteProperties pass the same
// one) and restoring (restore, or the write operation itself where restoring goes through
// it). The hidden AutoRedraw setting has no name and no write operation: no property
// exposes it.
struct ZkButton::Property {
    const char* name;
    const char* key;
    host::Variant (*defaultValue)(const ZkButton&);
    host::Variant (*read)(const ZkButton&);
    void (*write)(ZkButton&, const host::Variant&);
    void (*restore)(ZkButton&, const host::Variant&);
};

const std::vector<ZkButton::Property>& ZkButton::properties() {
    using V = host::Variant;
    using B = ZkButton;
    // The stored default of the two caption colours is the 16-bit 0, and Switch and Value
    // are stored as Booleans against a 16-bit 0, as the stored data has always had them.
    static const std::vector<Property> table = {
        {nullptr, "AutoRedraw", &fixed<false>,
         [](const B& b) { return V(b.picButton.surface().AutoRedraw()); }, nullptr,
         [](B& b, const V& v) { b.picButton.surface().setAutoRedraw(v.toBool()); }},
        {"BackColor", "BackColor", &fixed<kButtonFace>,
         [](const B& b) { return V(b.BackColor()); },
         [](B& b, const V& v) { b.setBackColor(v.toColor()); },
         [](B& b, const V& v) { b.storeBackColor(v.toColor()); }},
        {"Font", "Font", &ambientFont,
         [](const B& b) { return V(b.Font()); },
         [](B& b, const V& v) { b.setFont(fontOf(v)); }, nullptr},
        {"ForeColor", "ForeColor", &fixed<kButtonText>,
         [](const B& b) { return V(b.ForeColor()); },
         [](B& b, const V& v) { b.setForeColor(v.toColor()); },
         [](B& b, const V& v) { b.storeForeColor(v.toColor()); }},
        {"MouseIcon", "MouseIcon", &none,
         [](const B& b) { return V(b.MouseIcon()); },
         [](B& b, const V& v) { b.setMouseIcon(pictureOf(v)); }, nullptr},
        {"MousePointer", "MousePointer", &fixed<int16_t(0)>,
         [](const B& b) { return V(b.MousePointer()); },
         [](B& b, const V& v) { b.setMousePointer(v.toInt()); },
         [](B& b, const V& v) { b.picButton.setMousePointer(v.toInt()); }},
        {"Picture", "Picture", &none,
         [](const B& b) { return V(b.Picture()); },
         [](B& b, const V& v) { b.setPicture(pictureOf(v)); }, nullptr},
        {"Caption", "Caption", [](const B&) { return V("ZkButton"); },
         [](const B& b) { return V(b.m_Caption); },
         [](B& b, const V& v) { b.setCaption(v.toString()); },
         [](B& b, const V& v) { b.m_Caption = v.toString(); }},
        {"DELTA", "Delta", &fixed<int16_t(45)>,
         [](const B& b) { return V(b.m_Delta); },
         [](B& b, const V& v) { b.setDELTA(v.toInt()); },
         [](B& b, const V& v) { b.m_Delta = v.toInt(); }},
        {"LightBorderColor", "LightBorderColor", &fixed<0xFFFFFFu>,
         [](const B& b) { return V(b.m_LightBorderColor); },
         [](B& b, const V& v) { b.setLightBorderColor(v.toColor()); },
         [](B& b, const V& v) { b.m_LightBorderColor = v.toColor(); }},
        {"DarkBorderColor", "DarkBorderColor", &fixed<0x808080u>,
         [](const B& b) { return V(b.m_DarkBorderColor); },
         [](B& b, const V& v) { b.setDarkBorderColor(v.toColor()); },
         [](B& b, const V& v) { b.m_DarkBorderColor = v.toColor(); }},
        {"Alignment", "Alignment", &fixed<int16_t(0)>,
         [](const B& b) { return V(b.m_Alignment); },
         [](B& b, const V& v) { b.setAlignment(v.toInt()); },
         [](B& b, const V& v) { b.m_Alignment = v.toInt(); }},
        {"SelectedPicture", "SelectedPicture", &none,
         [](const B& b) { return V(b.SelectedPicture()); },
         [](B& b, const V& v) { b.setSelectedPicture(pictureOf(v)); },
         [](B& b, const V& v) { b.imgSelected.setPicture(pictureOf(v)); }},
        {"PressedPicture", "PressedPicture", &none,
         [](const B& b) { return V(b.PressedPicture()); },
         [](B& b, const V& v) { b.setPressedPicture(pictureOf(v)); },
         [](B& b, const V& v) { b.imgPressed.setPicture(pictureOf(v)); }},
        {"FontSelected", "FontSelected", &ambientFont,
         [](const B& b) { return V(b.m_FontSelected); },
         [](B& b, const V& v) { b.setFontSelected(fontOf(v)); },
         [](B& b, const V& v) { b.m_FontSelected = fontOf(v); }},
        {"FontPressed", "FontPressed", &ambientFont,
         [](const B& b) { return V(b.m_FontPressed); },
         [](B& b, const V& v) { b.setFontPressed(fontOf(v)); },
         [](B& b, const V& v) { b.m_FontPressed = fontOf(v); }},
        {"ForeColorSelected", "ForeColorSelected", &fixed<int16_t(0)>,
         [](const B& b) { return V(b.m_ForeColorSelected); },
         [](B& b, const V& v) { b.setForeColorSelected(v.toColor()); },
         [](B& b, const V& v) { b.m_ForeColorSelected = v.toColor(); }},
        {"ForeColorPressed", "ForeColorPressed", &fixed<int16_t(0)>,
         [](const B& b) { return V(b.m_ForeColorPressed); },
         [](B& b, const V& v) { b.setForeColorPressed(v.toColor()); },
         [](B& b, const V& v) { b.m_ForeColorPressed = v.toColor(); }},
        {"Switch", "Switch", &fixed<int16_t(0)>,
         [](const B& b) { return V(b.m_Switch); },
         [](B& b, const V& v) { b.setSwitch(v.toBool()); },
         [](B& b, const V& v) { b.m_Switch = v.toBool(); }},
        {"Value", "Value", &fixed<int16_t(0)>,
         [](const B& b) { return V(b.m_Value); },
         [](B& b, const V& v) { b.setValue(v.toBool()); },
         [](B& b, const V& v) { b.m_Value = v.toBool(); }},
        {"Shift", "Shift", &fixed<int16_t(15)>,
         [](const B& b) { return V(b.m_Shift); },
         [](B& b, const V& v) { b.setShift(v.toInt()); },
         [](B& b, const V& v) { b.m_Shift = v.toInt(); }},
        {"ToolTipText", "ToolTipText", [](const B&) { return V(""); },
         [](const B& b) { return V(b.ToolTipText()); },
         [](B& b, const V& v) { b.setToolTipText(v.toString()); },
         [](B& b, const V& v) { b.picButton.setToolTipText(v.toString()); }},
        {"Rows", "Rows", &fixed<int16_t(16)>,
         [](const B& b) { return V(b.m_Rows); },
         [](B& b, const V& v) { b.setRows(v.toInt()); },
         [](B& b, const V& v) { b.m_Rows = v.toInt(); }},
        {"Cols", "Cols", &fixed<int16_t(24)>,
         [](const B& b) { return V(b.m_Cols); },
         [](B& b, const V& v) { b.setCols(v.toInt()); },
         [](B& b, const V& v) { b.m_Cols = v.toInt(); }},
    };
    return table;
}

const host::ClassInfo& ZkButton::classInfo() const {
    // The interface lists the four drawing methods first, then the properties in the order
    // of the table, with AutoClick between ToolTipText and Rows.
    static const host::ClassInfo info = [] {
        host::ClassBuilder<ZkButton> b("ZkButton", &host::UserControl::baseClassInfo());
        b.method0("DrawPressed", &ZkButton::DrawPressed);
        b.method0("DrawUnSelected", &ZkButton::DrawUnSelected);
        b.method0("DrawSelected", &ZkButton::DrawSelected);
        b.method0("Refresh", &ZkButton::Refresh);
        for (const Property& p : properties()) {
            if (!p.write) continue;
            if (std::string_view(p.name) == "Rows") b.method0("AutoClick", &ZkButton::AutoClick);
            host::Member m;
            m.name = p.name;
            m.get = [read = p.read](host::Object& o, host::Args&) {
                return read(static_cast<const ZkButton&>(o));
            };
            m.let = [write = p.write](host::Object& o, host::Args&, const host::Variant& v) {
                write(static_cast<ZkButton&>(o), v);
            };
            b.raw(std::move(m));
        }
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
    timCapture.setInterval(100);
    timCapture.setEnabled(false);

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
    picButton.setAccessibleRoleButton();
    host::applyAccessibleRole(picButton);
    updateAccessibleName();

    declareEvents({"MouseEnter", "MouseExit", "Click", "KeyDown", "KeyPress", "KeyUp"});
    handleInput();
}

ZkButton::~ZkButton() = default;

void registerZkButton() { host::registerControl<ZkButton>("ZkButton", 4800, 3600); }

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
// the tool tip for a button that shows only its picture.
void ZkButton::updateAccessibleName() {
    std::string name;
    for (char ch : m_Caption)
        if (ch != '&') name += ch;
    picButton.setAccessibleName(name.empty() ? picButton.ToolTipText() : name);
}

// ---- Lifecycle -------------------------------------------------------------------------

void ZkButton::Initialize() {
    m_TppX = host::toInt32(host::Screen::TwipsPerPixelX());
    m_TppY = host::toInt32(host::Screen::TwipsPerPixelY());
}

// BackColor, Font, ForeColor, MousePointer and ToolTipText keep picButton's design state,
// which is why a new instance's ForeColor and ToolTipText differ from their stored defaults.
void ZkButton::InitProperties() {
    m_Caption = "ZkButton";
    m_Delta = 45;
    m_LightBorderColor = 0xFFFFFF;
    m_DarkBorderColor = 0x808080;
    m_Alignment = 0;
    m_FontSelected = AmbientFont();
    m_FontPressed = AmbientFont();
    m_ForeColorSelected = 0;
    m_ForeColorPressed = 0;
    m_Switch = false;
    m_Value = false;
    m_Shift = 15;
    m_Rows = 16;
    m_Cols = 24;
    updateAccessibleName();
}

// Font, MouseIcon and Picture are restored through their write operations (Font and Picture
// redraw with whatever the later fields still hold; the Resize and Paint that follow draw
// the finished state). Every other value is stored without redrawing or notifying.
void ZkButton::ReadProperties(host::PropertyBag& bag) {
    for (const Property& p : properties()) {
        const host::Variant value = bag.ReadProperty(p.key, p.defaultValue(*this));
        (p.restore ? p.restore : p.write)(*this, value);
    }
    updateAccessibleName();
}

void ZkButton::WriteProperties(host::PropertyBag& bag) {
    for (const Property& p : properties()) bag.WriteProperty(p.key, p.read(*this), p.defaultValue(*this));
}

void ZkButton::Resize() { DrawUnSelected(); }

// Whatever the pointer is doing, a repaint shows the normal face.
void ZkButton::Paint() { DrawUnSelected(); }

void ZkButton::Terminate() {
    m_Terminated = true;
    m_FontSelected.reset();
    m_FontPressed.reset();
}
