#include "host/detail/surface_members.h"

#include <cctype>

namespace host::detail {

namespace {
std::optional<float> optF(Args& a, size_t i) {
    if (!argGiven(a, i)) return std::nullopt;
    return a[i].toSingle();
}
std::optional<OLE_COLOR> optC(Args& a, size_t i) {
    if (!argGiven(a, i)) return std::nullopt;
    return a[i].toColor();
}
Member method(std::string name, std::function<Variant(Object&, Args&)> fn) {
    Member m;
    m.name = std::move(name);
    m.call = std::move(fn);
    return m;
}
}  // namespace

void addSurfaceMembers(const std::function<void(Member)>& add, SurfaceAccess acc, bool withPicture) {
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
        Member m;
        m.name = "Image";
        m.get = [acc](Object& o, Args&) { return Variant(acc(o).Image()); };
        add(m);
        Member h;
        h.name = "hDC";
        h.get = [acc](Object& o, Args&) { return Variant(int(acc(o).hDC())); };
        add(h);
    }
    add(method("Cls", [acc](Object& o, Args&) { acc(o).Cls(); return Variant(); }));
    add(method("Line", [acc](Object& o, Args& a) {
        // Line x1, y1, x2, y2, [colour], ["B" | "BF"]
        LineForm form = LineForm::Plain;
        if (argGiven(a, 5)) {
            std::string f = a[5].toString();
            for (auto& c : f) c = char(std::toupper(static_cast<unsigned char>(c)));
            if (f == "B") form = LineForm::Box;
            else if (f == "BF") form = LineForm::FilledBox;
            else if (!f.empty()) raiseError(err::InvalidProcedureCall);
        }
        acc(o).Line(argRef(a, 0).toSingle(), argRef(a, 1).toSingle(), argRef(a, 2).toSingle(),
                    argRef(a, 3).toSingle(), optC(a, 4), form);
        return Variant();
    }));
    add(method("PSet", [acc](Object& o, Args& a) {
        acc(o).PSet(argRef(a, 0).toSingle(), argRef(a, 1).toSingle(), optC(a, 2));
        return Variant();
    }));
    add(method("Point", [acc](Object& o, Args& a) {
        return Variant(int(acc(o).Point(argRef(a, 0).toSingle(), argRef(a, 1).toSingle())));
    }));
    add(method("Circle", [acc](Object& o, Args& a) {
        acc(o).Circle(argRef(a, 0).toSingle(), argRef(a, 1).toSingle(), argRef(a, 2).toSingle(), optC(a, 3),
                      optF(a, 4), optF(a, 5), optF(a, 6));
        return Variant();
    }));
    add(method("Print", [acc](Object& o, Args& a) {
        acc(o).Print(argGiven(a, 0) ? a[0].toString() : std::string(), argGiven(a, 1) ? a[1].toBool() : true);
        return Variant();
    }));
    add(method("TextWidth", [acc](Object& o, Args& a) { return Variant(acc(o).TextWidth(argRef(a, 0).toString())); }));
    add(method("TextHeight", [acc](Object& o, Args& a) { return Variant(acc(o).TextHeight(argRef(a, 0).toString())); }));
    add(method("PaintPicture", [acc](Object& o, Args& a) {
        std::optional<int32_t> op;
        if (argGiven(a, 9)) op = a[9].toLong();
        acc(o).PaintPicture(FromVariant<PictureRef>::get(argRef(a, 0)), argRef(a, 1).toSingle(), argRef(a, 2).toSingle(),
                            optF(a, 3), optF(a, 4), optF(a, 5), optF(a, 6), optF(a, 7), optF(a, 8), op);
        return Variant();
    }));
}

}  // namespace host::detail
