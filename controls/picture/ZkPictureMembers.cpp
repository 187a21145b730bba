// The members ZkPicture publishes to late-bound callers and the property browser, in the
// order of its interface, and the late-bound forms of its methods.

#include "controls/picture/ZkPicture.h"

namespace {

// A late-bound call with more arguments than the method takes fails as the runtime's did.
void limitArgs(const host::Args& a, size_t most) {
    if (a.size() > most) host::raiseError(host::err::WrongArgumentCount);
}

float single(host::Args& a, size_t i) { return host::argRef(a, i).toSingle(); }
int16_t integer(host::Args& a, size_t i) { return host::argRef(a, i).toInt(); }
host::OLE_COLOR colour(host::Args& a, size_t i) { return host::argRef(a, i).toColor(); }
bool boolean(host::Args& a, size_t i) { return host::argRef(a, i).toBool(); }
host::Variant optional(const host::Args& a, size_t i) {
    return host::argGiven(a, i) ? a[i] : host::Variant::missing();
}

}  // namespace

host::Variant ZkPicture::callAdjustColors(host::Args& a) {
    limitArgs(a, 3);
    AdjustColors(integer(a, 0), integer(a, 1), integer(a, 2));
    return {};
}

host::Variant ZkPicture::callGetColorInfo(host::Args& a) {
    limitArgs(a, 3);
    for (size_t i = 0; i < 3; ++i) host::argRef(a, i);   // all three receive a value
    int16_t contrast = 0, brightness = 0, colorfulness = 0;
    GetColorInfo(contrast, brightness, colorfulness);
    a[0] = host::Variant(contrast);
    a[1] = host::Variant(brightness);
    a[2] = host::Variant(colorfulness);
    return {};
}

host::Variant ZkPicture::callChangeColor(host::Args& a) {
    limitArgs(a, 3);
    ChangeColor(integer(a, 0), integer(a, 1), integer(a, 2));
    return {};
}

host::Variant ZkPicture::callDrawCircle(host::Args& a) {
    limitArgs(a, 7);
    DrawCircle(single(a, 0), single(a, 1), single(a, 2), colour(a, 3), single(a, 4), single(a, 5),
               single(a, 6));
    return {};
}

host::Variant ZkPicture::callDrawLine(host::Args& a) {
    limitArgs(a, 7);
    DrawLine(single(a, 0), single(a, 1), single(a, 2), single(a, 3), colour(a, 4), boolean(a, 5),
             boolean(a, 6));
    return {};
}

host::Variant ZkPicture::callPaintPicture(host::Args& a) {
    limitArgs(a, 10);
    auto picture = host::FromVariant<host::PictureRef>::get(host::argRef(a, 0));
    PaintPicture(picture, single(a, 1), single(a, 2), optional(a, 3), optional(a, 4),
                 optional(a, 5), optional(a, 6), optional(a, 7), optional(a, 8), optional(a, 9));
    return {};
}

host::Variant ZkPicture::callPoint(host::Args& a) {
    limitArgs(a, 2);
    return host::Variant(Point(single(a, 0), single(a, 1)));
}

host::Variant ZkPicture::callPSet(host::Args& a) {
    limitArgs(a, 3);
    PSet_(single(a, 0), single(a, 1), colour(a, 2));
    return {};
}

host::Variant ZkPicture::callTextHeight(host::Args& a) {
    limitArgs(a, 1);
    return host::Variant(TextHeight(host::argRef(a, 0).toString()));
}

host::Variant ZkPicture::callTextWidth(host::Args& a) {
    limitArgs(a, 1);
    return host::Variant(TextWidth(host::argRef(a, 0).toString()));
}

const host::ClassInfo& ZkPicture::classInfo() const {
    static const host::ClassInfo info = [] {
        using Z = ZkPicture;
        host::ClassBuilder<Z> b("ZkPicture", &host::UserControl::baseClassInfo());
        b.method("AdjustColors", &Z::callAdjustColors);
        b.method("GetColorInfo", &Z::callGetColorInfo);
        b.method("ChangeColor", &Z::callChangeColor);
        b.method0("Invert", &Z::Invert);
        b.method0("RefreshControl", &Z::RefreshControl);
        b.prop("AutoRedraw", &Z::AutoRedraw, &Z::setAutoRedraw).description =
            "Returns/sets the output from a graphics method to a persistent bitmap.";
        b.method("DrawCircle", &Z::callDrawCircle);
        b.method0("Cls", &Z::Cls).description =
            "Clears graphics and text generated at run time from a Form, Image, or PictureBox.";
        b.prop("CurrentX", &Z::CurrentX, &Z::setCurrentX).description =
            "Returns/sets the horizontal coordinates for next print or draw method.";
        b.prop("CurrentY", &Z::CurrentY, &Z::setCurrentY).description =
            "Returns/sets the vertical coordinates for next print or draw method.";
        b.prop("DrawMode", &Z::DrawMode, &Z::setDrawMode).description =
            "Sets the appearance of output from graphics methods or of a Shape or Line control.";
        b.prop("DrawStyle", &Z::DrawStyle, &Z::setDrawStyle).description =
            "Determines the line style for output from graphics methods.";
        b.prop("DrawWidth", &Z::DrawWidth, &Z::setDrawWidth).description =
            "Returns/sets the line width for output from graphics methods.";
        b.prop("FillColor", &Z::FillColor, &Z::setFillColor).description =
            "Returns/sets the color used to fill in shapes, circles, and boxes.";
        b.prop("FillStyle", &Z::FillStyle, &Z::setFillStyle).description =
            "Returns/sets the fill style of a shape.";
        b.prop("Font", &Z::Font, &Z::setFont).description = "Returns a Font object.";
        b.prop("FontBold", &Z::FontBold, &Z::setFontBold).description =
            "Returns/sets bold font styles.";
        b.prop("FontItalic", &Z::FontItalic, &Z::setFontItalic).description =
            "Returns/sets italic font styles.";
        b.prop("FontName", &Z::FontName, &Z::setFontName).description =
            "Specifies the name of the font that appears in each row for the given level.";
        b.prop("FontSize", &Z::FontSize, &Z::setFontSize).description =
            "Specifies the size (in points) of the font that appears in each row for the given "
            "level.";
        b.prop("FontStrikethru", &Z::FontStrikethru, &Z::setFontStrikethru).description =
            "Returns/sets strikethrough font styles.";
        b.prop("FontTransparent", &Z::FontTransparent, &Z::setFontTransparent).description =
            "Returns/sets a value that determines whether background text/graphics on a Form, "
            "Printer or PictureBox are displayed.";
        b.prop("FontUnderline", &Z::FontUnderline, &Z::setFontUnderline).description =
            "Returns/sets underline font styles.";
        b.prop("ForeColor", &Z::ForeColor, &Z::setForeColor).description =
            "Returns/sets the foreground color used to display text and graphics in an object.";
        b.method("DrawLine", &Z::callDrawLine).description =
            "Draws lines and rectangles on an object.";
        b.prop("MouseIcon", &Z::MouseIcon, &Z::setMouseIcon).description =
            "Sets a custom mouse icon.";
        b.prop("MousePointer", &Z::MousePointer, &Z::setMousePointer).description =
            "Returns/sets the type of mouse pointer displayed when over part of an object.";
        b.method("PaintPicture", &Z::callPaintPicture).description =
            "Draws the contents of a graphics file on a Form, PictureBox, or Printer object.";
        b.prop("Picture", &Z::Picture, &Z::setPicture).description =
            "Returns/sets a graphic to be displayed in a control.";
        b.method("Point", &Z::callPoint).description =
            "Returns, as an integer of type Long, the RGB color of the specified point on a Form "
            "or PictureBox object.";
        b.method("PSet_", &Z::callPSet);
        b.prop("ScaleHeight", &Z::ScaleHeight, &Z::setScaleHeight).description =
            "Returns/sets the number of units for the vertical measurement of an object's "
            "interior.";
        b.prop("ScaleLeft", &Z::ScaleLeft, &Z::setScaleLeft).description =
            "Returns/sets the horizontal coordinates for the left edges of an object.";
        b.prop("ScaleMode", &Z::ScaleMode, &Z::setScaleMode).description =
            "Returns/sets a value indicating measurement units for object coordinates when using "
            "graphics methods or positioning controls.";
        b.prop("ScaleTop", &Z::ScaleTop, &Z::setScaleTop).description =
            "Returns/sets the vertical coordinates for the top edges of an object.";
        b.prop("ScaleWidth", &Z::ScaleWidth, &Z::setScaleWidth).description =
            "Returns/sets the number of units for the horizontal measurement of an object's "
            "interior.";
        b.method("TextHeight", &Z::callTextHeight).description =
            "Returns the height of a text string as it would be printed in the current font.";
        b.method("TextWidth", &Z::callTextWidth).description =
            "Returns the width of a text string as it would be printed in the current font.";
        b.prop("ToolTipText", &Z::ToolTipText, &Z::setToolTipText).description =
            "Returns/sets the text displayed when the mouse is paused over the control.";
        b.prop("Appearance", &Z::Appearance, &Z::setAppearance).description =
            "Returns/sets whether or not an object is painted at run time with 3-D effects.";
        // BorderStyle's read runs the layout pass, so its getter is not const.
        host::Member border;
        border.name = "BorderStyle";
        border.description = "Returns/sets the border style for an object.";
        border.get = [](host::Object& o, host::Args&) {
            return host::Variant(static_cast<Z&>(o).BorderStyle());
        };
        border.let = [](host::Object& o, host::Args&, const host::Variant& v) {
            static_cast<Z&>(o).setBorderStyle(v.toInt());
        };
        b.raw(std::move(border));
        b.prop("BackColor", &Z::BackColor, &Z::setBackColor).description =
            "Returns/sets the background color used to display text and graphics in an object.";
        b.get("Image", &Z::Image).description =
            "Returns a handle, provided by Microsoft Windows, to a persistent bitmap.";
        return b.take();
    }();
    return info;
}
