// ZkPanel: children, properties, persistence and lifecycle.

#include "controls/panel/ZkPanel.h"

#include "host/errors.h"
#include "host/object.h"
#include "host/property_bag.h"
#include "host/variant.h"

namespace {

constexpr host::OLE_COLOR kDefaultShadowColor = 0x80000010u;     // button shadow
constexpr host::OLE_COLOR kDefaultHighlightColor = 0x80000014u;  // 3-D highlight
constexpr host::OLE_COLOR kDefaultBackColor = 0x8000000Fu;       // button face
constexpr host::OLE_COLOR kDefaultForeColor = 0x80000012u;       // button text
constexpr const char* kDefaultCaption = "ZkPanel";
constexpr int16_t kDefaultBorderStyle = 1;

// Design width and height of a newly placed panel, in twips.
constexpr float kDesignWidth = 3600, kDesignHeight = 1200;

}  // namespace

ZkPanel::ZkPanel()
    : lblCaption(add<host::Label>("lblCaption")),
      linRightBorder(add<host::Line>("linRightBorder")),
      linMiddleBorder(add<host::Line>("linMiddleBorder")),
      linLeftBorder(add<host::Line>("linLeftBorder")),
      linBottom(add<host::Line>("linBottom")),
      linMiddle(add<host::Line>("linMiddle")),
      linTop(add<host::Line>("linTop")) {
    lblCaption.setAutoSize(true);
    lblCaption.setBackStyle(0);
    lblCaption.setCaption(kDefaultCaption);
    // The design shows the menu-strip look: only the three horizontal lines.
    linRightBorder.setVisible(false);
    linMiddleBorder.setVisible(false);
    linLeftBorder.setVisible(false);
    setControlContainer(true);
}

const host::ClassInfo& ZkPanel::classInfo() const {
    static const host::ClassInfo info = [] {
        host::ClassBuilder<ZkPanel> b("ZkPanel", &host::UserControl::baseClassInfo());
        b.prop("ShadowColor", &ZkPanel::ShadowColor, &ZkPanel::setShadowColor);
        b.prop("HighlightColor", &ZkPanel::HighlightColor, &ZkPanel::setHighlightColor);
        b.prop("BackColor", &ZkPanel::BackColor, &ZkPanel::setBackColor);
        auto& panel = b.prop("Panel", &ZkPanel::Panel, &ZkPanel::setPanel);
        panel.description = "If true, control looks like 3D panel, else - as menu placeholder";
        panel.category = "Panel";
        auto& caption = b.prop("Caption", &ZkPanel::Caption, &ZkPanel::setCaption);
        caption.description =
            "Returns/sets the text displayed in an object's title bar or below an object's icon.";
        caption.category = "Panel";
        b.prop("Alignment", &ZkPanel::Alignment, &ZkPanel::setAlignment).category = "Panel";
        // The font read is not const (it lays the panel out), so it is bound by hand.
        host::Member font;
        font.name = "Font";
        font.get = [](host::Object& o, host::Args&) {
            return host::Variant(static_cast<ZkPanel&>(o).Font());
        };
        font.let = [](host::Object& o, host::Args&, const host::Variant& v) {
            static_cast<ZkPanel&>(o).setFont(host::FromVariant<host::FontRef>::get(v));
        };
        b.raw(std::move(font));
        b.prop("ForeColor", &ZkPanel::ForeColor, &ZkPanel::setForeColor);
        b.prop("Docking", &ZkPanel::Docking, &ZkPanel::setDocking);
        b.prop("BorderStyle", &ZkPanel::BorderStyle, &ZkPanel::setBorderStyle).description =
            "Returns/sets the border style for an object.";
        b.prop("ID", &ZkPanel::ID, &ZkPanel::setID);
        return b.take();
    }();
    return info;
}

// ---- Properties -------------------------------------------------------------------------

void ZkPanel::setShadowColor(host::OLE_COLOR New_ShadowColor) {
    m_ShadowColor = New_ShadowColor;
    PropertyChanged("ShadowColor");
}

void ZkPanel::setHighlightColor(host::OLE_COLOR New_HighlightColor) {
    m_HighlightColor = New_HighlightColor;
    PropertyChanged("HighlightColor");
}

void ZkPanel::setBackColor(host::OLE_COLOR New_BackColor) {
    surface().setBackColor(New_BackColor);
    PropertyChanged("BackColor");
}

void ZkPanel::setPanel(bool New_Panel) {
    m_Panel = New_Panel;
    // Shows or hides the side lines at once, whatever BorderStyle says; the next layout pass
    // applies the whole visibility rule.
    linLeftBorder.setVisible(New_Panel);
    linMiddleBorder.setVisible(New_Panel);
    linRightBorder.setVisible(New_Panel);
    PropertyChanged("Panel");
}

void ZkPanel::setCaption(const std::string& New_Caption) {
    lblCaption.setCaption(New_Caption);
    LayoutPanel();
    PropertyChanged("Caption");
}

void ZkPanel::setAlignment(int16_t New_Alignment) {
    m_Alignment = New_Alignment;
    LayoutPanel();
    PropertyChanged("Alignment");
}

host::FontRef ZkPanel::Font() {
    host::FontRef font = lblCaption.Font();
    LayoutPanel();
    return font;
}

void ZkPanel::setFont(const host::FontRef& New_Font) {
    lblCaption.setFont(New_Font);
    PropertyChanged("Font");
}

void ZkPanel::setForeColor(host::OLE_COLOR New_ForeColor) {
    lblCaption.setForeColor(New_ForeColor);
    PropertyChanged("ForeColor");
}

void ZkPanel::setDocking(int16_t New_Docking) {
    m_Docking = New_Docking;
    PropertyChanged("Docking");
}

void ZkPanel::setBorderStyle(int16_t New_BorderStyle) {
    m_BorderStyle = New_BorderStyle;
    ShowFrameLines();
    PropertyChanged("BorderStyle");
}

void ZkPanel::setID(int32_t New_ID) {
    m_ID = New_ID;
    PropertyChanged("ID");
}

// ---- Host notifications -----------------------------------------------------------------

void ZkPanel::InitProperties() {
    m_ShadowColor = kDefaultShadowColor;
    m_HighlightColor = kDefaultHighlightColor;
    m_Panel = false;
    m_Alignment = 0;
    m_Docking = 0;
    m_BorderStyle = kDefaultBorderStyle;
    m_ID = 0;
}

void ZkPanel::ReadProperties(host::PropertyBag& bag) {
    using host::Variant;
    m_NeedsLayout = true;
    setShadowColor(bag.ReadProperty("ShadowColor", Variant(kDefaultShadowColor)).toColor());
    setHighlightColor(bag.ReadProperty("HighlightColor", Variant(kDefaultHighlightColor)).toColor());
    surface().setBackColor(bag.ReadProperty("BackColor", Variant(kDefaultBackColor)).toColor());
    setPanel(bag.ReadProperty("Panel", Variant(false)).toBool());
    // Set on the label directly: the Alignment write below lays the panel out.
    lblCaption.setCaption(bag.ReadProperty("Caption", Variant(kDefaultCaption)).toString());
    setAlignment(bag.ReadProperty("Alignment", Variant(int16_t(0))).toInt());
    setFont(host::FromVariant<host::FontRef>::get(bag.ReadProperty("Font", Variant(AmbientFont()))));
    lblCaption.setForeColor(bag.ReadProperty("ForeColor", Variant(kDefaultForeColor)).toColor());
    setDocking(bag.ReadProperty("Docking", Variant(int16_t(0))).toInt());
    setBorderStyle(bag.ReadProperty("BorderStyle", Variant(kDefaultBorderStyle)).toInt());
    setID(bag.ReadProperty("ID", Variant(int32_t(0))).toLong());
}

void ZkPanel::WriteProperties(host::PropertyBag& bag) {
    using host::Variant;
    bag.WriteProperty("ShadowColor", Variant(m_ShadowColor), Variant(kDefaultShadowColor));
    bag.WriteProperty("HighlightColor", Variant(m_HighlightColor), Variant(kDefaultHighlightColor));
    bag.WriteProperty("BackColor", Variant(BackColor()), Variant(kDefaultBackColor));
    bag.WriteProperty("Panel", Variant(m_Panel), Variant(false));
    bag.WriteProperty("Caption", Variant(lblCaption.Caption()), Variant(kDefaultCaption));
    bag.WriteProperty("Alignment", Variant(m_Alignment), Variant(int16_t(0)));
    // The label keeps its own copy of every font it is given, so the caption's font is never
    // the ambient font object and is always stored, even when its values are the same.
    bag.WriteProperty("Font", Variant(Font()), Variant(AmbientFont()));
    bag.WriteProperty("ForeColor", Variant(lblCaption.ForeColor()), Variant(kDefaultForeColor));
    bag.WriteProperty("Docking", Variant(m_Docking), Variant(int16_t(0)));
    bag.WriteProperty("BorderStyle", Variant(m_BorderStyle), Variant(kDefaultBorderStyle));
    bag.WriteProperty("ID", Variant(m_ID), Variant(int32_t(0)));
}

void ZkPanel::Resize() { LayoutPanel(); }

void ZkPanel::Paint() {
    if (!m_NeedsLayout) return;
    LayoutPanel();
    m_NeedsLayout = false;
}

void ZkPanel::Show() {
    // Only the first run-time Show starts docking; the designer never docks a panel or
    // changes its ID.
    if (!UserMode() || m_Shown) return;
    FindSelf();
    LayoutPanel();
    m_Shown = true;
}

void ZkPanel::Terminate() {
    if (m_ParentForm) {
        unlinkParentForm(this);
        m_ParentForm = nullptr;
    }
    m_Self.reset();
}

void ZkPanel::formResize() { DockPanel(); }

void registerZkPanel() { host::registerControl<ZkPanel>("ZkPanel", kDesignWidth, kDesignHeight); }
