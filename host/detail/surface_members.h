#pragma once
// The late-bound members of a drawing surface, shared by every object that shows one
// (PictureBox, Form).

#include <cctype>
#include <functional>
#include <optional>
#include "host/object.h"
#include "host/picture.h"
#include "host/surface.h"

namespace host::detail {

using SurfaceAccess = Surface& (*)(Object&);

template <class R, class P>
Member surfaceProp(std::string name, SurfaceAccess acc, R (Surface::*g)() const, void (Surface::*s)(P)) {
    Member m;
    m.name = std::move(name);
    m.get = [acc, g](Object& o, Args&) { return toVariant((acc(o).*g)()); };
    m.let = [acc, s](Object& o, Args&, const Variant& v) { (acc(o).*s)(FromVariant<std::decay_t<P>>::get(v)); };
    return m;
}

inline std::optional<float> optionalSingle(Args& a, size_t i) {
    if (!argGiven(a, i)) return std::nullopt;
    return a[i].toSingle();
}
inline std::optional<OLE_COLOR> optionalColor(Args& a, size_t i) {
    if (!argGiven(a, i)) return std::nullopt;
    return a[i].toColor();
}

// The drawing methods shared by surfaces and the printer object: Line, PSet, Circle, Print,
// TextWidth, TextHeight, PaintPicture, with their arguments as the runtime passed them.
// acc gives the Target (a Surface, a Printer) of the object called.
template <class Target, class Access>
void addDrawingMethods(const std::function<void(Member)>& add, Access acc) {
    auto method = [&](std::string name, std::function<Variant(Object&, Args&)> fn) {
        Member m;
        m.name = std::move(name);
        m.call = std::move(fn);
        add(std::move(m));
    };
    method("Line", [acc](Object& o, Args& a) {
        // Line x1, y1, x2, y2, [colour], ["B" | "BF"]
        LineForm form = LineForm::Plain;
        if (argGiven(a, 5)) {
            std::string f = a[5].toString();
            for (auto& c : f) c = char(std::toupper(static_cast<unsigned char>(c)));
            if (f == "B") form = LineForm::Box;
            else if (f == "BF") form = LineForm::FilledBox;
            else if (!f.empty()) raiseError(err::InvalidProcedureCall);
        }
        Target& t = acc(o);
        t.Line(argRef(a, 0).toSingle(), argRef(a, 1).toSingle(), argRef(a, 2).toSingle(), argRef(a, 3).toSingle(),
               optionalColor(a, 4), form);
        return Variant();
    });
    method("PSet", [acc](Object& o, Args& a) {
        acc(o).PSet(argRef(a, 0).toSingle(), argRef(a, 1).toSingle(), optionalColor(a, 2));
        return Variant();
    });
    method("Circle", [acc](Object& o, Args& a) {
        acc(o).Circle(argRef(a, 0).toSingle(), argRef(a, 1).toSingle(), argRef(a, 2).toSingle(), optionalColor(a, 3),
                      optionalSingle(a, 4), optionalSingle(a, 5), optionalSingle(a, 6));
        return Variant();
    });
    method("Print", [acc](Object& o, Args& a) {
        acc(o).Print(argGiven(a, 0) ? a[0].toString() : std::string(), argGiven(a, 1) ? a[1].toBool() : true);
        return Variant();
    });
    method("TextWidth", [acc](Object& o, Args& a) { return Variant(acc(o).TextWidth(argRef(a, 0).toString())); });
    method("TextHeight", [acc](Object& o, Args& a) { return Variant(acc(o).TextHeight(argRef(a, 0).toString())); });
    method("PaintPicture", [acc](Object& o, Args& a) {
        std::optional<int32_t> op;
        if (argGiven(a, 9)) op = a[9].toLong();
        acc(o).PaintPicture(FromVariant<PictureRef>::get(argRef(a, 0)), argRef(a, 1).toSingle(),
                            argRef(a, 2).toSingle(), optionalSingle(a, 3), optionalSingle(a, 4), optionalSingle(a, 5),
                            optionalSingle(a, 6), optionalSingle(a, 7), optionalSingle(a, 8), op);
        return Variant();
    });
}

// Adds AutoRedraw, ScaleMode ... hDC, Image, and the methods Cls, Line, PSet, Point, Circle,
// Print, TextWidth, TextHeight, PaintPicture.
void addSurfaceMembers(const std::function<void(Member)>& add, SurfaceAccess acc, bool withPicture);

}  // namespace host::detail
