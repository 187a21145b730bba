// ZkPicture's stored values.
//
// ReadProperties applies the keys in a fixed order, and the order is part of the behaviour:
// the picture is set before the scale keys, so a user scale is mapped onto the surface at
// the picture's size; and the scale keys arrive as ScaleHeight, ScaleLeft, ScaleMode,
// ScaleTop, ScaleWidth, so that a bag holding none of them still leaves the surface in a
// user scale of 4200 units across its width (ScaleMode 1 resets to twips, then ScaleTop and
// ScaleWidth switch back to a user scale). Most keys go straight into the surface without
// a PropertyChanged; BackColor, BorderStyle, Font, MouseIcon and Picture go through the
// control's own writes. The first value a child refuses ends the read.

#include "controls/picture/ZkPicture.h"

#include "host/font.h"

namespace {

constexpr host::OLE_COLOR kDefaultBackColor = 0x8000000Fu;   // button face
constexpr host::OLE_COLOR kDefaultInkColor = 0x80000012u;    // button text

host::FontRef ambientFontOf(const host::UserControl& uc) {
    host::FontRef f = uc.AmbientFont();
    if (!f) host::raiseError(host::err::ObjectNotSet);
    return f;
}

// A value taken as text; a font object reads as its name.
std::string asText(const host::Variant& v) {
    if (v.isObject()) {
        if (auto font = v.as<host::Font>()) return font->Name();
    }
    return v.toString();
}

}  // namespace

void ZkPicture::ReadProperties(host::PropertyBag& bag) {
    using host::Variant;
    host::Surface& s = picImage.surface();
    const host::FontRef ambient = ambientFontOf(*this);

    s.setAutoRedraw(bag.ReadProperty("AutoRedraw", true).toBool());
    setBackColor(bag.ReadProperty("BackColor", kDefaultBackColor).toColor());
    setBorderStyle(bag.ReadProperty("BorderStyle", int16_t(1)).toInt());
    s.setCurrentX(bag.ReadProperty("CurrentX", 0.0f).toSingle());
    s.setCurrentY(bag.ReadProperty("CurrentY", 0.0f).toSingle());
    s.setDrawMode(bag.ReadProperty("DrawMode", int16_t(13)).toInt());
    s.setDrawStyle(bag.ReadProperty("DrawStyle", int16_t(0)).toInt());
    s.setDrawWidth(bag.ReadProperty("DrawWidth", int16_t(1)).toInt());
    s.setFillColor(bag.ReadProperty("FillColor", kDefaultInkColor).toColor());
    s.setFillStyle(bag.ReadProperty("FillStyle", int16_t(1)).toInt());
    setFont(host::FromVariant<host::FontRef>::get(bag.ReadProperty("Font", Variant(ambient))));
    s.setFontBold(bag.ReadProperty("FontBold", false).toBool());
    s.setFontItalic(bag.ReadProperty("FontItalic", false).toBool());
    // The ambient font taken as text is its name; passing the name as the default says so to
    // the bag, whose stored entry is a text.
    s.setFontName(asText(bag.ReadProperty("FontName", Variant(ambient->Name()))));
    s.setFontSize(bag.ReadProperty("FontSize", ambient->Size()).toSingle());
    s.setFontStrikethru(bag.ReadProperty("FontStrikethru", ambient->Strikethrough()).toBool());
    s.setFontTransparent(bag.ReadProperty("FontTransparent", true).toBool());
    s.setFontUnderline(bag.ReadProperty("FontUnderline", ambient->Underline()).toBool());
    s.setForeColor(bag.ReadProperty("ForeColor", kDefaultInkColor).toColor());
    setMouseIcon(host::FromVariant<host::PictureRef>::get(
        bag.ReadProperty("MouseIcon", Variant::nothing())));
    picImage.setMousePointer(bag.ReadProperty("MousePointer", int16_t(0)).toInt());
    setPicture(host::FromVariant<host::PictureRef>::get(
        bag.ReadProperty("Picture", Variant::nothing())));
    s.setScaleHeight(bag.ReadProperty("ScaleHeight", 3120.0f).toSingle());
    s.setScaleLeft(bag.ReadProperty("ScaleLeft", 0.0f).toSingle());
    s.setScaleMode(bag.ReadProperty("ScaleMode", int16_t(1)).toInt());
    s.setScaleTop(bag.ReadProperty("ScaleTop", 0.0f).toSingle());
    s.setScaleWidth(bag.ReadProperty("ScaleWidth", 4200.0f).toSingle());
    picImage.setToolTipText(bag.ReadProperty("ToolTipText", "").toString());
    // Straight into the frame: no colour copy, no layout pass, no notification.
    picContainer.setAppearance(bag.ReadProperty("Appearance", int16_t(1)).toInt());
}

void ZkPicture::WriteProperties(host::PropertyBag& bag) {
    using host::Variant;
    const host::Surface& s = picImage.surface();
    const host::FontRef ambient = AmbientFont();

    bag.WriteProperty("AutoRedraw", s.AutoRedraw(), true);
    bag.WriteProperty("BackColor", BackColor(), kDefaultBackColor);
    bag.WriteProperty("CurrentX", s.CurrentX(), 0.0f);
    bag.WriteProperty("CurrentY", s.CurrentY(), 0.0f);
    bag.WriteProperty("DrawMode", s.DrawMode(), int16_t(13));
    bag.WriteProperty("DrawStyle", s.DrawStyle(), int16_t(0));
    bag.WriteProperty("DrawWidth", s.DrawWidth(), int16_t(1));
    bag.WriteProperty("FillColor", s.FillColor(), kDefaultInkColor);
    bag.WriteProperty("FillStyle", s.FillStyle(), int16_t(1));
    bag.WriteProperty("Font", Variant(Font()), Variant(ambient));
    bag.WriteProperty("FontBold", s.FontBold(), false);
    bag.WriteProperty("FontItalic", s.FontItalic(), false);
    bag.WriteProperty("FontName", s.FontName(), "");
    bag.WriteProperty("FontSize", s.FontSize(), 0.0f);
    bag.WriteProperty("FontStrikethru", s.FontStrikethru(), false);
    bag.WriteProperty("FontTransparent", s.FontTransparent(), true);
    bag.WriteProperty("FontUnderline", s.FontUnderline(), false);
    bag.WriteProperty("ForeColor", s.ForeColor(), kDefaultInkColor);
    bag.WriteProperty("MouseIcon", Variant(MouseIcon()), Variant::nothing());
    bag.WriteProperty("MousePointer", picImage.MousePointer(), int16_t(0));
    bag.WriteProperty("Picture", Variant(Picture()), Variant::nothing());
    bag.WriteProperty("ScaleHeight", s.ScaleHeight(), 3120.0f);
    bag.WriteProperty("ScaleLeft", s.ScaleLeft(), 0.0f);
    bag.WriteProperty("ScaleMode", s.ScaleMode(), int16_t(1));
    bag.WriteProperty("ScaleTop", s.ScaleTop(), 0.0f);
    bag.WriteProperty("ScaleWidth", s.ScaleWidth(), 4200.0f);
    bag.WriteProperty("ToolTipText", picImage.ToolTipText(), "");
    bag.WriteProperty("Appearance", Appearance(), int16_t(1));
    bag.WriteProperty("BorderStyle", BorderStyle(), int16_t(1));
}
