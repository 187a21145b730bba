// A paint of a whole top-level window in one pass.
//
// Every surface window paints all of its pixels, so it tells Qt that it is opaque, and for an
// update of one window that is what keeps Qt from painting the form under it. But when the
// window system asks for the whole window (its first paint, an expose), Qt cuts every opaque
// window out of the region it hands down each of its siblings in turn: with hundreds of
// controls in a grid that region is a lattice of hundreds of rectangles, cut again for every
// sibling, which makes the paint grow with the square of the number of controls. For such a
// paint the surface windows stop being opaque: the region stays one rectangle, the form
// paints under its controls once and each control paints over it. A window that its own
// opaque windows cover entirely shows nothing of itself, as before, and takes no paint.
#include <QPointer>
#include <vector>

#include "host/detail/native.h"
#include "host/detail/window_cover.h"

namespace host::detail {

namespace {
bool liftable(QWidget* w) {
    return w->testAttribute(Qt::WA_OpaquePaintEvent) &&
           (dynamic_cast<SurfaceWidget*>(w) != nullptr || dynamic_cast<FrameWidget*>(w) != nullptr);
}

struct Lifted {
    QPointer<QWidget> window;
    bool covered;
};
}  // namespace

void paintInOnePass(QWidget* topLevel, const std::function<void()>& paint) {
    std::vector<Lifted> lifted;
    for (QWidget* w : topLevel->findChildren<QWidget*>()) {
        if (w->isWindow() || !liftable(w)) continue;
        lifted.push_back({w, false});
    }
    // Covered is judged while the windows inside are still opaque.
    for (Lifted& l : lifted) {
        l.covered = coveredByOpaqueChildren(l.window);
        if (auto* s = dynamic_cast<SurfaceWidget*>(l.window.data())) s->setCoveredByChildren(l.covered);
    }
    for (Lifted& l : lifted) l.window->setAttribute(Qt::WA_OpaquePaintEvent, false);
    struct Restore {
        std::vector<Lifted>& lifted;
        ~Restore() {
            for (Lifted& l : lifted) {
                if (!l.window) continue;
                l.window->setAttribute(Qt::WA_OpaquePaintEvent, true);
                if (auto* s = dynamic_cast<SurfaceWidget*>(l.window.data())) s->setCoveredByChildren(false);
            }
        }
    } restore{lifted};
    paint();
}

}  // namespace host::detail
