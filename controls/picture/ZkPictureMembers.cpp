// The members ZkPicture publishes to late-bound callers and the property browser, in the
// order of its interface: its property rows (from which its persistence comes) and the
// late-bound forms of its methods.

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


// The rows in the order of the interface. The property bag holds them in that order too,
// except that BackColor is stored right after AutoRedraw, and ReadProperties takes BorderStyle
// right after BackColor. The order is part of the behaviour: the picture is set before the
// scale keys, so a user scale is mapped onto the surface at the picture's size; and the scale
// keys arrive as ScaleHeight, ScaleLeft, ScaleMode, ScaleTop, ScaleWidth, so that a bag
// holding none of them still leaves the surface in a user scale of 4200 units across its width
// (ScaleMode 1 resets to twips, then ScaleTop and ScaleWidth switch back to a user scale).
// Most keys go straight into the surface without a PropertyChanged; BackColor, BorderStyle,
// Font, MouseIcon and Picture go through the control's own writes, and Appearance straight
// into the frame (no colour copy, no layout pass). The first value a child refuses ends the
// read. The font keys are read against the container's font and written against "", 0 and
// false.
const host::ClassInfo& ZkPicture::classInfo() const {
    static const host::ClassInfo info = [] {
        using Z = ZkPicture;
        using S = host::Surface;
        using V = host::Variant;
        host::ClassBuilder<Z> b("ZkPicture", &host::UserControl::baseClassInfo());
        auto image = [](Z& z) -> S& { return z.picImage.surface(); };
        auto box = [](Z& z) -> host::PictureBox& { return z.picImage; };
        auto ambient = [](auto read) { return [read](Z& z) { return V(read(*ambientFontOf(z))); }; };
        using host::arg;
        using host::receives;
        b.method("AdjustColors", &Z::callAdjustColors,
                 {arg("aiContrast", "Integer"), arg("aiBrightness", "Integer"), arg("aiColorfulness", "Integer")});
        b.method("GetColorInfo", &Z::callGetColorInfo,
                 {receives(arg("aiContrast", "Integer")), receives(arg("aiBrightness", "Integer")),
                  receives(arg("aiColorfulness", "Integer"))});
        b.method("ChangeColor", &Z::callChangeColor, {arg("r", "Integer"), arg("g", "Integer"), arg("b", "Integer")});
        b.method0("Invert", &Z::Invert);
        b.method0("RefreshControl", &Z::RefreshControl);
        b.property("AutoRedraw", image, &S::AutoRedraw, &S::setAutoRedraw)
            .stored(true)
            .describe("Returns/sets the output from a graphics method to a persistent bitmap.");
        b.method("DrawCircle", &Z::callDrawCircle,
                 {arg("X", "Single"), arg("Y", "Single"), arg("Radius", "Single"), arg("Color", "Long"),
                  arg("StartPos", "Single"), arg("EndPos", "Single"), arg("Aspect", "Single")});
        b.method0("Cls", &Z::Cls).description =
            "Clears graphics and text generated at run time from a Form, Image, or PictureBox.";
        b.property("CurrentX", image, &S::CurrentX, &S::setCurrentX)
            .stored(0.0f)
            .describe("Returns/sets the horizontal coordinates for next print or draw method.");
        b.property("CurrentY", image, &S::CurrentY, &S::setCurrentY)
            .stored(0.0f)
            .describe("Returns/sets the vertical coordinates for next print or draw method.");
        b.property("DrawMode", image, &S::DrawMode, &S::setDrawMode)
            .stored(int16_t(13))
            .describe("Sets the appearance of output from graphics methods or of a Shape or Line control.");
        b.property("DrawStyle", image, &S::DrawStyle, &S::setDrawStyle)
            .stored(int16_t(0))
            .describe("Determines the line style for output from graphics methods.");
        b.property("DrawWidth", image, &S::DrawWidth, &S::setDrawWidth)
            .stored(int16_t(1))
            .describe("Returns/sets the line width for output from graphics methods.");
        b.property("FillColor", image, &S::FillColor, &S::setFillColor)
            .stored(kDefaultInkColor)
            .describe("Returns/sets the color used to fill in shapes, circles, and boxes.");
        b.property("FillStyle", image, &S::FillStyle, &S::setFillStyle)
            .stored(int16_t(1))
            .describe("Returns/sets the fill style of a shape.");
        b.property("Font", image, &S::Font, &S::setFont)
            .stored([](Z& z) { return V(ambientFontOf(z)); })
            .readThroughSetter()
            .describe("Returns a Font object.");
        b.property("FontBold", image, &S::FontBold, &S::setFontBold)
            .stored(false)
            .describe("Returns/sets bold font styles.");
        b.property("FontItalic", image, &S::FontItalic, &S::setFontItalic)
            .stored(false)
            .describe("Returns/sets italic font styles.");
        // The ambient font taken as text is its name; the name as the default says so to the
        // bag, whose stored entry is a text.
        b.property("FontName", image, &S::FontName, &S::setFontName)
            .stored(ambient([](const host::Font& f) { return f.Name(); }))
            .writtenAgainst("")
            .restoredBy([](Z& z, const V& v) { z.picImage.surface().setFontName(asText(v)); })
            .describe("Specifies the name of the font that appears in each row for the given level.");
        b.property("FontSize", image, &S::FontSize, &S::setFontSize)
            .stored(ambient([](const host::Font& f) { return f.Size(); }))
            .writtenAgainst(0.0f)
            .describe("Specifies the size (in points) of the font that appears in each row for the given level.");
        b.property("FontStrikethru", image, &S::FontStrikethru, &S::setFontStrikethru)
            .stored(ambient([](const host::Font& f) { return f.Strikethrough(); }))
            .writtenAgainst(false)
            .describe("Returns/sets strikethrough font styles.");
        b.property("FontTransparent", image, &S::FontTransparent, &S::setFontTransparent)
            .stored(true)
            .describe("Returns/sets a value that determines whether background text/graphics on a Form, Printer "
                      "or PictureBox are displayed.");
        b.property("FontUnderline", image, &S::FontUnderline, &S::setFontUnderline)
            .stored(ambient([](const host::Font& f) { return f.Underline(); }))
            .writtenAgainst(false)
            .describe("Returns/sets underline font styles.");
        b.property("ForeColor", image, &S::ForeColor, &S::setForeColor)
            .stored(kDefaultInkColor)
            .describe("Returns/sets the foreground color used to display text and graphics in an object.");
        b.method("DrawLine", &Z::callDrawLine,
                 {arg("X1", "Single"), arg("Y1", "Single"), arg("X2", "Single"), arg("Y2", "Single"),
                  arg("Color", "Long"), arg("Rectangle", "Boolean"), arg("Fill", "Boolean")})
            .description = "Draws lines and rectangles on an object.";
        b.property("MouseIcon", box, &host::PictureBox::MouseIcon, &host::PictureBox::setMouseIcon)
            .stored(V::nothing())
            .readThroughSetter()
            .describe("Sets a custom mouse icon.");
        b.property("MousePointer", box, &host::PictureBox::MousePointer, &host::PictureBox::setMousePointer)
            .stored(int16_t(0))
            .describe("Returns/sets the type of mouse pointer displayed when over part of an object.");
        std::vector<host::Argument> paintPicture{arg("Picture", "Picture"), arg("X1", "Single"), arg("Y1", "Single")};
        for (const char* optional : {"Width1", "Height1", "X2", "Y2", "Width2", "Height2", "Opcode"})
            paintPicture.push_back(host::optionalArg(optional, "Variant"));
        b.method("PaintPicture", &Z::callPaintPicture, std::move(paintPicture)).description =
            "Draws the contents of a graphics file on a Form, PictureBox, or Printer object.";
        b.property("Picture", &Z::Picture, &Z::setPicture)
            .stored(V::nothing())
            .describe("Returns/sets a graphic to be displayed in a control.");
        b.method("Point", &Z::callPoint, {arg("X", "Single"), arg("Y", "Single")}).description =
            "Returns, as an integer of type Long, the RGB color of the specified point on a Form or PictureBox "
            "object.";
        b.method("PSet_", &Z::callPSet, {arg("X", "Single"), arg("Y", "Single"), arg("Color", "Long")});
        b.property("ScaleHeight", image, &S::ScaleHeight, &S::setScaleHeight)
            .stored(3120.0f)
            .describe("Returns/sets the number of units for the vertical measurement of an object's interior.");
        b.property("ScaleLeft", image, &S::ScaleLeft, &S::setScaleLeft)
            .stored(0.0f)
            .describe("Returns/sets the horizontal coordinates for the left edges of an object.");
        b.property("ScaleMode", image, &S::ScaleMode, &S::setScaleMode)
            .stored(int16_t(1))
            .describe("Returns/sets a value indicating measurement units for object coordinates when using "
                      "graphics methods or positioning controls.");
        b.property("ScaleTop", image, &S::ScaleTop, &S::setScaleTop)
            .stored(0.0f)
            .describe("Returns/sets the vertical coordinates for the top edges of an object.");
        b.property("ScaleWidth", image, &S::ScaleWidth, &S::setScaleWidth)
            .stored(4200.0f)
            .describe("Returns/sets the number of units for the horizontal measurement of an object's interior.");
        b.method("TextHeight", &Z::callTextHeight, {arg("Str", "String")}).description =
            "Returns the height of a text string as it would be printed in the current font.";
        b.method("TextWidth", &Z::callTextWidth, {arg("Str", "String")}).description =
            "Returns the width of a text string as it would be printed in the current font.";
        b.property("ToolTipText", box, &host::PictureBox::ToolTipText, &host::PictureBox::setToolTipText)
            .stored("")
            .describe("Returns/sets the text displayed when the mouse is paused over the control.");
        b.property("Appearance", &Z::Appearance, &Z::setAppearance)
            .stored(int16_t(1))
            .restoredBy([](Z& z, const V& v) { z.picContainer.setAppearance(v.toInt()); })
            .describe("Returns/sets whether or not an object is painted at run time with 3-D effects.");
        b.property("BorderStyle", &Z::BorderStyle, &Z::setBorderStyle)
            .stored(int16_t(1))
            .readAfter("BackColor")
            .describe("Returns/sets the border style for an object.");
        b.property("BackColor", &Z::BackColor, &Z::setBackColor)
            .stored(kDefaultBackColor)
            .storedAfter("AutoRedraw")
            .describe("Returns/sets the background color used to display text and graphics in an object.");
        b.property("Image", &Z::Image).describe("Returns a handle, provided by Microsoft Windows, to a persistent bitmap.");
        return b.take();
    }();
    return info;
}
