#pragma once
// The late-bound members of a drawing surface, shared by every object that shows one
// (PictureBox, Form).

#include <functional>
#include "host/object.h"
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

// Adds AutoRedraw, ScaleMode ... hDC, Image, and the methods Cls, Line, PSet, Point, Circle,
// Print, TextWidth, TextHeight, PaintPicture.
void addSurfaceMembers(const std::function<void(Member)>& add, SurfaceAccess acc, bool withPicture);

}  // namespace host::detail
