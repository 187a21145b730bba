#pragma once
// What lies over a window's pixels in its top-level's back buffer. The host paints there in
// two ways of its own besides Qt's paint: the direct showing of a drawn surface
// (surface_direct_show.cpp) and the one-pass paint of a whole form (one_pass_paint.cpp);
// both ask here which windows cover which.

#include <QRect>
#include <QWidget>

#include <optional>

namespace host::detail {

// A child of a window that is painted inside it: a shown widget that is not a window of its
// own; null for any other child object.
const QWidget* shownInside(const QObject* child);

// Whether a child painted inside w overlaps r (in w's coordinates).
bool childOverlaps(const QWidget* w, const QRect& r);

// r (in w's coordinates) as w's top-level shows it, in the top-level's coordinates: clipped
// by every window around it; nullopt when a window painted above w (a later sibling of it or
// of a window around it) overlaps what is left.
std::optional<QRect> uncoveredInTopLevel(const QWidget* w, QRect r);

// Whether the opaque children painted inside w leave nothing of it to be seen.
bool coveredByOpaqueChildren(const QWidget* w);

}  // namespace host::detail
