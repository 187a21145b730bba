// The ribbon's published properties and their persistence: each property once, with its
// key and default, in the order the property bag holds them.

#include "controls/ribbon/ZkRibbon.h"

namespace {
constexpr const char* kBackColorDescription =
    "Returns/sets the background color used to display text and graphics in an object.";
constexpr const char* kBorderStyleDescription = "Returns/sets the border style for an object.";
constexpr const char* kPictureDescription = "Returns/sets a graphic to be displayed in a control.";
}  // namespace

const host::ClassInfo& ZkRibbon::classInfo() const {
    static const host::ClassInfo info = [] {
        host::ClassBuilder<ZkRibbon> b("ZkRibbon", &host::UserControl::baseClassInfo());
        b.prop("BackColor", &ZkRibbon::BackColor, &ZkRibbon::setBackColor).description =
            kBackColorDescription;
        b.prop("BorderStyle", &ZkRibbon::BorderStyle, &ZkRibbon::setBorderStyle).description =
            kBorderStyleDescription;
        b.prop("Picture", &ZkRibbon::Picture, &ZkRibbon::setPicture).description =
            kPictureDescription;
        b.prop("MaxWidth", &ZkRibbon::MaxWidth, &ZkRibbon::setMaxWidth);
        b.prop("MinWidth", &ZkRibbon::MinWidth, &ZkRibbon::setMinWidth);
        b.prop("MaxHeight", &ZkRibbon::MaxHeight, &ZkRibbon::setMaxHeight);
        b.prop("MinHeight", &ZkRibbon::MinHeight, &ZkRibbon::setMinHeight);
        return b.take();
    }();
    return info;
}

host::OLE_COLOR ZkRibbon::BackColor() const { return host::UserControl::BackColor(); }

void ZkRibbon::setBackColor(host::OLE_COLOR New_BackColor) {
    host::UserControl::setBackColor(New_BackColor);
    PropertyChanged("BackColor");
}

// Nothing draws differently by BorderStyle; it is only kept and stored.
void ZkRibbon::setBorderStyle(int16_t New_BorderStyle) {
    m_BorderStyle = New_BorderStyle;
    PropertyChanged("BorderStyle");
}

host::PictureRef ZkRibbon::Picture() const { return imgIcon_.Picture(); }

void ZkRibbon::setPicture(host::PictureRef New_Picture) {
    imgIcon_.setPicture(New_Picture);
    PropertyChanged("Picture");
}

// A new limit takes effect at the next expansion or collapse, not at once.
void ZkRibbon::setMaxWidth(int32_t New_MaxWidth) {
    m_MaxWidth = New_MaxWidth;
    PropertyChanged("MaxWidth");
}

void ZkRibbon::setMinWidth(int32_t New_MinWidth) {
    m_MinWidth = New_MinWidth;
    PropertyChanged("MinWidth");
}

void ZkRibbon::setMaxHeight(int32_t New_MaxHeight) {
    m_MaxHeight = New_MaxHeight;
    PropertyChanged("MaxHeight");
}

void ZkRibbon::setMinHeight(int32_t New_MinHeight) {
    m_MinHeight = New_MinHeight;
    PropertyChanged("MinHeight");
}

void ZkRibbon::InitProperties() {
    m_BorderStyle = kDefaultBorderStyle;
    m_MaxWidth = kDefaultMaxWidth;
    m_MinWidth = kDefaultMinWidth;
    m_MaxHeight = kDefaultMaxHeight;
    m_MinHeight = kDefaultMinHeight;
}

// The picture goes through its setter, as designed; the other values are assigned directly.
void ZkRibbon::ReadProperties(host::PropertyBag& bag) {
    host::UserControl::setBackColor(bag.ReadProperty("BackColor", kDefaultBackColor).toColor());
    m_BorderStyle = bag.ReadProperty("BorderStyle", kDefaultBorderStyle).toInt();
    setPicture(bag.ReadProperty("Picture", host::Variant::nothing()).as<host::Picture>());
    m_MaxWidth = bag.ReadProperty("MaxWidth", kDefaultMaxWidth).toLong();
    m_MinWidth = bag.ReadProperty("MinWidth", kDefaultMinWidth).toLong();
    m_MaxHeight = bag.ReadProperty("MaxHeight", kDefaultMaxHeight).toLong();
    m_MinHeight = bag.ReadProperty("MinHeight", kDefaultMinHeight).toLong();
}

void ZkRibbon::WriteProperties(host::PropertyBag& bag) {
    bag.WriteProperty("BackColor", BackColor(), kDefaultBackColor);
    bag.WriteProperty("BorderStyle", m_BorderStyle, kDefaultBorderStyle);
    bag.WriteProperty("Picture", Picture(), host::Variant::nothing());
    bag.WriteProperty("MaxWidth", m_MaxWidth, kDefaultMaxWidth);
    bag.WriteProperty("MinWidth", m_MinWidth, kDefaultMinWidth);
    bag.WriteProperty("MaxHeight", m_MaxHeight, kDefaultMaxHeight);
    bag.WriteProperty("MinHeight", m_MinHeight, kDefaultMinHeight);
}
