// The ribbon's property rows, in the order the property bag holds them, and their writes.

#include "controls/ribbon/ZkRibbon.h"

#include "host/listed_values.h"

namespace {
constexpr const char* kBackColorDescription =
    "Returns/sets the background color used to display text and graphics in an object.";
constexpr const char* kBorderStyleDescription = "Returns/sets the border style for an object.";
constexpr const char* kPictureDescription = "Returns/sets a graphic to be displayed in a control.";
}  // namespace

// The picture is restored through its write, as designed; the other values are assigned
// directly. A new instance starts the stored fields at their defaults.
const host::ClassInfo& ZkRibbon::classInfo() const {
    static const host::ClassInfo info = [] {
        using R = ZkRibbon;
        host::ClassBuilder<R> b("ZkRibbon", &host::UserControl::baseClassInfo());
        b.property("BackColor", &R::BackColor, &R::setBackColor)
            .describe(kBackColorDescription)
            .stored(kDefaultBackColor)
            .restoredBy([](R& r, const host::Variant& v) { r.host::UserControl::setBackColor(v.toColor()); });
        b.property("BorderStyle", &R::m_BorderStyle, &R::setBorderStyle)
            .describe(kBorderStyleDescription)
            .listed(host::listed::borderStyle())
            .stored(kDefaultBorderStyle)
            .init();
        b.property("Picture", &R::Picture, &R::setPicture).describe(kPictureDescription).stored(host::Variant::nothing());
        b.property("MaxWidth", &R::m_MaxWidth, &R::setMaxWidth).stored(kDefaultMaxWidth).init();
        b.property("MinWidth", &R::m_MinWidth, &R::setMinWidth).stored(kDefaultMinWidth).init();
        b.property("MaxHeight", &R::m_MaxHeight, &R::setMaxHeight).stored(kDefaultMaxHeight).init();
        b.property("MinHeight", &R::m_MinHeight, &R::setMinHeight).stored(kDefaultMinHeight).init();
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

host::PictureRef ZkRibbon::Picture() const { return imgIcon.Picture(); }

void ZkRibbon::setPicture(host::PictureRef New_Picture) {
    imgIcon.setPicture(New_Picture);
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

