// ZkPanel: children, properties, persistence and lifecycle.

#include "controls/panel/ZkPanel.h"
#include "controls/panel/ZkPanelPage.h"

#include "host/accessibility.h"

#include "host/errors.h"
#include "host/listed_values.h"
#include "host/object.h"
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

// The nine places of the caption (from 0) and of docking (from 1), in their order.
host::ListedValues ninePositions(int32_t first) {
    static const char* const names[9] = {"Left-Top",    "Center-Top",    "Right-Top",
                                         "Left-Middle", "Center-Middle", "Right-Middle",
                                         "Left-Bottom", "Center-Bottom", "Right-Bottom"};
    host::ListedValues v;
    for (int32_t i = 0; i < 9; ++i) v.push_back({first + i, names[i]});
    return v;
}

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
    host::describeAccessibly(*this, [this] {
        return host::AccessibleDescription{host::AccessibleDescription::Role::Grouping, Caption()};
    });
}

// The rows in the order of the interface, which is the order of the property bag. A new
// instance starts the panel's own fields at their defaults. Restoring goes through the
// write operations, except where a write would do more than the design's read: BackColor
// goes straight to the surface, Caption and ForeColor straight to the label (the Alignment
// write after the caption lays the panel out).
const host::ClassInfo& ZkPanel::classInfo() const {
    static const host::ClassInfo info = [] {
        using P = ZkPanel;
        host::ClassBuilder<P> b("ZkPanel", &host::UserControl::baseClassInfo());
        b.property("ShadowColor", &P::m_ShadowColor, &P::setShadowColor).stored(kDefaultShadowColor).init().readThroughSetter();
        b.property("HighlightColor", &P::m_HighlightColor, &P::setHighlightColor).stored(kDefaultHighlightColor).init().readThroughSetter();
        b.property("BackColor", &P::BackColor, &P::setBackColor)
            .stored(kDefaultBackColor)
            .restoredBy([](P& p, const host::Variant& v) { p.surface().setBackColor(v.toColor()); });
        b.property("Panel", &P::m_Panel, &P::setPanel)
            .describe("If true, control looks like 3D panel, else - as menu placeholder")
            .category("Panel")
            .stored(false).init().readThroughSetter();
        b.property("Caption", &P::Caption, &P::setCaption)
            .describe("Returns/sets the text displayed in an object's title bar or below an object's icon.")
            .category("Panel")
            .stored(kDefaultCaption)
            .restoredBy([](P& p, const host::Variant& v) { p.lblCaption.setCaption(v.toString()); });
        b.property("Alignment", &P::m_Alignment, &P::setAlignment)
            .category("Panel")
            .listed(ninePositions(0))
            .stored(int16_t(0)).init().readThroughSetter();
        b.property("Font", &P::Font, &P::setFont).stored(host::ambientFontDefault);
        b.property("ForeColor", &P::ForeColor, &P::setForeColor)
            .stored(kDefaultForeColor)
            .restoredBy([](P& p, const host::Variant& v) { p.lblCaption.setForeColor(v.toColor()); });
        host::ListedValues docking = ninePositions(1);
        docking.insert(docking.begin(), {0, "None"});
        b.property("Docking", &P::m_Docking, &P::setDocking).listed(docking).stored(int16_t(0)).init().readThroughSetter();
        b.property("BorderStyle", &P::m_BorderStyle, &P::setBorderStyle)
            .describe("Returns/sets the border style for an object.")
            .listed(host::listed::borderStyle())
            .stored(kDefaultBorderStyle).init().readThroughSetter();
        b.property("ID", &P::m_ID, &P::setID).stored(int32_t(0)).init().readThroughSetter();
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

void ZkPanel::ReadProperties(host::PropertyBag& bag) {
    m_NeedsLayout = true;
    readRows(bag);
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

void registerZkPanel() {
    host::registerControl<ZkPanel>("ZkPanel", kDesignWidth, kDesignHeight);
    registerPanelPage();
    host::setPropertyPages("ZkPanel", {"StandardColor", "StandardFont", "Panel"});
}
