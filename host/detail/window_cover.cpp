/*
 * Works out which widgets cover which by walking Qt's widget tree, where children() runs from the
 * bottom widget to the top one. Cover is judged by geometry rectangles, so a partly transparent or
 * masked widget still counts as covering its whole rectangle. Only the opaque-children test asks
 * how a child paints.
 */
#include "host/detail/window_cover.h"

#include <QRegion>
#include <algorithm>

namespace host::detail {

const QWidget* shownInside(const QObject* child) {
    if (!child->isWidgetType()) return nullptr;
    auto* w = static_cast<const QWidget*>(child);
    return w->isHidden() || w->isWindow() ? nullptr : w;
}

bool childOverlaps(const QWidget* w, const QRect& r) {
    for (const QObject* o : w->children())
        if (const QWidget* c = shownInside(o); c && c->geometry().intersects(r)) return true;
    return false;
}

namespace {
// Whether a widget painted inside the same parent after w (so above it) overlaps r, in the
// parent's coordinates. A w that its parent does not list counts as covered.
bool siblingAboveOverlaps(const QWidget* w, const QWidget* parent, const QRect& r) {
    const QObjectList& siblings = parent->children();
    auto it = std::find(siblings.begin(), siblings.end(), w);
    if (it == siblings.end()) return true;
    for (++it; it != siblings.end(); ++it)
        if (const QWidget* s = shownInside(*it); s && s->geometry().intersects(r)) return true;
    return false;
}
}  // namespace

std::optional<QRect> uncoveredInTopLevel(const QWidget* w, QRect r) {
    const QWidget* top = w->window();
    while (w != top) {
        const QWidget* parent = w->parentWidget();
        // pos() is in the parent's coordinates, so r must move before it is clipped: (5,5) in a
        // widget at (10,20) becomes (15,25).
        r.translate(w->pos());
        r &= parent->rect();
        // Clipped away entirely is an empty rectangle, distinct from the nullopt of a covered one.
        if (r.isEmpty()) return r;
        if (siblingAboveOverlaps(w, parent, r)) return std::nullopt;
        w = parent;
    }
    return r;
}

bool coveredByOpaqueChildren(const QWidget* w) {
    QRegion left(w->rect());
    for (const QObject* o : w->children()) {
        const QWidget* c = shownInside(o);
        if (!c || !c->testAttribute(Qt::WA_OpaquePaintEvent)) continue;
        // Subtracting from a region lets several children cover w jointly, such as two halves side
        // by side.
        left -= c->geometry();
        if (left.isEmpty()) return true;
    }
    return false;
}

}  // namespace host::detail
