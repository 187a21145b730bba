/*
 * Hands the caller's add callback one Member after another, each tying a name to lambdas that
 * reach a Surface. No surface is held here: the lambdas keep only the accessor acc and run it on
 * the object passed with each call, so one set of members serves different objects. Properties are
 * added first, then Cls and Point, and last the drawing methods from the header's template.
 */
#include "host/detail/surface_members.h"


namespace host::detail {

namespace {
// Fills in call alone, leaving get and let as Member made them, and returns the member for the
// caller to add.
Member method(std::string name, std::function<Variant(Object&, Args&)> fn) {
    Member m;
    m.name = std::move(name);
    m.call = std::move(fn);
    return m;
}
}  // namespace

void addSurfaceMembers(const std::function<void(Member)>& add, SurfaceAccess acc, bool withPicture) {
    // The getter must be const; the setter's parameter type decides what let converts the incoming
    // Variant to before calling it.
    add(surfaceProp("AutoRedraw", acc, &Surface::AutoRedraw, &Surface::setAutoRedraw));
    add(surfaceProp("ScaleMode", acc, &Surface::ScaleMode, &Surface::setScaleMode));
    add(surfaceProp("ScaleLeft", acc, &Surface::ScaleLeft, &Surface::setScaleLeft));
    add(surfaceProp("ScaleTop", acc, &Surface::ScaleTop, &Surface::setScaleTop));
    add(surfaceProp("ScaleWidth", acc, &Surface::ScaleWidth, &Surface::setScaleWidth));
    add(surfaceProp("ScaleHeight", acc, &Surface::ScaleHeight, &Surface::setScaleHeight));
    add(surfaceProp("CurrentX", acc, &Surface::CurrentX, &Surface::setCurrentX));
    add(surfaceProp("CurrentY", acc, &Surface::CurrentY, &Surface::setCurrentY));
    add(surfaceProp("ForeColor", acc, &Surface::ForeColor, &Surface::setForeColor));
    add(surfaceProp("BackColor", acc, &Surface::BackColor, &Surface::setBackColor));
    add(surfaceProp("FillColor", acc, &Surface::FillColor, &Surface::setFillColor));
    add(surfaceProp("FillStyle", acc, &Surface::FillStyle, &Surface::setFillStyle));
    add(surfaceProp("DrawMode", acc, &Surface::DrawMode, &Surface::setDrawMode));
    add(surfaceProp("DrawStyle", acc, &Surface::DrawStyle, &Surface::setDrawStyle));
    add(surfaceProp("DrawWidth", acc, &Surface::DrawWidth, &Surface::setDrawWidth));
    add(surfaceProp("Font", acc, &Surface::Font, &Surface::setFont));
    add(surfaceProp("FontBold", acc, &Surface::FontBold, &Surface::setFontBold));
    add(surfaceProp("FontItalic", acc, &Surface::FontItalic, &Surface::setFontItalic));
    add(surfaceProp("FontName", acc, &Surface::FontName, &Surface::setFontName));
    add(surfaceProp("FontSize", acc, &Surface::FontSize, &Surface::setFontSize));
    add(surfaceProp("FontStrikethru", acc, &Surface::FontStrikethru, &Surface::setFontStrikethru));
    add(surfaceProp("FontUnderline", acc, &Surface::FontUnderline, &Surface::setFontUnderline));
    add(surfaceProp("FontTransparent", acc, &Surface::FontTransparent, &Surface::setFontTransparent));
    if (withPicture) add(surfaceProp("Picture", acc, &Surface::Picture, &Surface::setPicture));
    {
        // Image and hDC are built by hand because surfaceProp needs a setter as well; only get is
        // filled in.
        Member m;
        m.name = "Image";
        m.get = [acc](Object& o, Args&) { return Variant(acc(o).Image()); };
        add(m);
        Member h;
        h.name = "hDC";
        h.get = [acc](Object& o, Args&) { return Variant(int(acc(o).hDC())); };
        add(h);
    }
    // A call must yield a Variant, so a method without a result returns a default one.
    add(method("Cls", [acc](Object& o, Args&) { acc(o).Cls(); return Variant(); }));
    add(method("Point", [acc](Object& o, Args& a) {
        return Variant(int(acc(o).Point(argRef(a, 0).toSingle(), argRef(a, 1).toSingle())));
    }));
    // Target appears in no parameter, so Surface has to be named; the accessor's type is deduced.
    addDrawingMethods<Surface>(add, acc);
}

}  // namespace host::detail
