// Showing what was drawn on a visible surface without a paint: once the event that drew it is
// done, the surface's pixels are written straight into its top-level window's back buffer
// where the window shows them, and that rectangle is flushed to the screen. It takes a
// fraction of a paint (no painter on the back buffer, no region walk of the window tree).
//
// Only the simple case goes this way: a surface that keeps what is drawn on it (AutoRedraw),
// in a shown and exposed top-level window, drawn into that window's back buffer, at the
// buffer's own scale and pixel format, with nothing shown over it (a sibling above it, a
// child window on it). Everything else asks the toolkit for a paint, as before.
#include <QBackingStore>
#include <QAbstractEventDispatcher>
#include <QCoreApplication>
#include <QImage>
#include <QPointer>
#include <QWindow>
#include <algorithm>
#include <cstring>
#include <vector>

#include "host/detail/native.h"
#include "host/detail/window_cover.h"

namespace host::detail {

namespace {

// The surfaces drawn since the event loop last went round, shown when it is about to wait
// for the next event (or is asked to look for events): a face drawn in pieces, or drawn
// again and again in one event, is written and flushed once.
class PendingShows final : public QObject {
public:
    explicit PendingShows(QObject* parent) : QObject(parent) {
        if (QAbstractEventDispatcher* loop = QAbstractEventDispatcher::instance(thread())) {
            connect(loop, &QAbstractEventDispatcher::aboutToBlock, this, &PendingShows::showAll);
            connect(loop, &QAbstractEventDispatcher::awake, this, &PendingShows::showAll);
        }
    }
    // The application is going: what was not shown is forgotten (its windows go too).
    ~PendingShows() override {
        for (SurfaceWidget* w : widgets_) w->dropPendingDrawing();
    }

    void add(SurfaceWidget* w) { widgets_.push_back(w); }
    void remove(SurfaceWidget* w) {
        std::erase(widgets_, w);
        std::replace(showing_.begin(), showing_.end(), w, static_cast<SurfaceWidget*>(nullptr));
    }

    void showAll() {
        if (widgets_.empty() || !showing_.empty()) return;
        showing_.swap(widgets_);
        for (SurfaceWidget* w : showing_)
            if (w) w->showPendingDrawing();
        showing_.clear();
    }

private:
    std::vector<SurfaceWidget*> widgets_;
    std::vector<SurfaceWidget*> showing_;   // being shown (kept for its room)
};

QPointer<PendingShows>& theShows() {
    static QPointer<PendingShows> shows;
    return shows;
}

// One per application, made when first needed; it goes with the application.
PendingShows* pendingShows() {
    QPointer<PendingShows>& shows = theShows();
    if (!shows && QCoreApplication::instance()) shows = new PendingShows(QCoreApplication::instance());
    return shows;
}

int g_paintsInProgress = 0;

}  // namespace

SurfacePaintScope::SurfacePaintScope() { ++g_paintsInProgress; }
SurfacePaintScope::~SurfacePaintScope() { --g_paintsInProgress; }

bool SurfaceWidget::mayShowDirectly() const {
    return client_ && (boxPending_ || client_->clientSurface().AutoRedraw()) && g_paintsInProgress == 0 && isVisible();
}

std::optional<QRect> SurfaceWidget::directShowRect() const {
    if (!mayShowDirectly() || !updatesEnabled()) return std::nullopt;
    const QWidget* top = window();
    const QWindow* handle = top->windowHandle();
    if (!handle || !handle->isExposed()) return std::nullopt;
    // Drawn into the top-level's back buffer, not into a native child window of its own.
    if (this != top && (internalWinId() || nativeParentWidget() != top)) return std::nullopt;

    const Pixels& shown = client_->clientSurface().displayed();
    QRect r = QRect(border_, border_, shown.logicalWidth(), shown.logicalHeight()) &
              QRect(border_, border_, width() - 2 * border_, height() - 2 * border_);
    if (childOverlaps(this, r)) return std::nullopt;
    // Up to the top-level: clipped by every window around it, covered by none above it.
    return uncoveredInTopLevel(this, r);
}

bool SurfaceWidget::showDirectly() {
    const std::optional<QRect> target = directShowRect();
    if (!target) return false;
    if (target->isEmpty()) return true;   // nothing of it is on the screen
    QWidget* top = window();
    QBackingStore* store = top->backingStore();
    // A back buffer of another size is to be made again and painted whole.
    if (!store || store->size() != top->size()) return false;

    const Pixels& shown = composedFrame();
    const QRect r = *target;
    const QRegion region(r);
    store->beginPaint(region);
    QPaintDevice* device = store->paintDevice();
    auto* image = device && device->devType() == QInternal::Image ? static_cast<QImage*>(device) : nullptr;
    const int scale = shown.scale;
    const QRect deviceRect(r.topLeft() * scale, r.size() * scale);
    if (!image || image->format() != QImage::Format_RGB32 || image->devicePixelRatio() != scale ||
        !image->rect().contains(deviceRect)) {
        store->endPaint();
        return false;
    }
    // Where the surface's first pixel is in the window.
    const QPoint origin = (this == top ? QPoint(border_, border_) : mapTo(top, QPoint(border_, border_))) * scale;
    const int sx = deviceRect.x() - origin.x();
    const size_t rowBytes = size_t(deviceRect.width()) * 4;
    const qsizetype stride = image->bytesPerLine();
    uchar* to = image->bits() + qsizetype(deviceRect.y()) * stride + qsizetype(deviceRect.x()) * 4;
    const uint32_t* from = shown.data.data() + size_t(deviceRect.y() - origin.y()) * size_t(shown.width) + size_t(sx);
    for (int y = 0; y < deviceRect.height(); ++y, to += stride, from += shown.width) std::memcpy(to, from, rowBytes);
    store->endPaint();
    store->flush(region, top->windowHandle());
    return true;
}

void SurfaceWidget::showDrawn() {
    if (drawnOnly_ || directPending_) return;   // the paint or the showing asked for is still to come
    // Whether it can be written into the back buffer is known once the drawing is done; a
    // surface that cannot asks for its paint then, before the event loop looks for events.
    if (queueDirectShow()) return;
    drawnOnly_ = true;
    update();
}

bool SurfaceWidget::queueDirectShow() {
    if (!mayShowDirectly()) return false;
    PendingShows* shows = pendingShows();
    if (!shows) return false;
    directPending_ = true;
    shows->add(this);
    return true;
}

void showPendingDrawings() {
    if (PendingShows* shows = theShows()) shows->showAll();
}

void SurfaceWidget::showPendingDrawing() {
    if (!directPending_) return;
    const bool shown = showDirectly();
    directPending_ = boxPending_ = false;
    if (shown) return;
    drawnOnly_ = true;
    update();
}

void SurfaceWidget::forgetPendingDrawing() {
    if (!directPending_) return;
    directPending_ = boxPending_ = false;
    if (PendingShows* shows = theShows()) shows->remove(this);
}

}  // namespace host::detail
