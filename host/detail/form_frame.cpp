// The outer rectangle of a form's window: its client area and the window system's frame.
//
// Positions are set as client positions computed from the frame, never as frame positions
// left to the platform layer: the native window is made before anything is placed, so the
// window manager keeps a client where it is put (static gravity) whether or not the frame
// was known when it was put there.
#include <algorithm>
#include <utility>

#include "host/detail/native.h"
#include "host/detail/window_frame.h"
#include "host/form.h"

namespace host::detail {

namespace {
// The last frame the window system reported for a form of this program: the best guess for
// the next window where the window system cannot say ahead of showing.
QMargins& lastReported() {
    static QMargins m;
    return m;
}
}  // namespace

QMargins FormWindow::frame() {
    if (auto m = reportedFrame(this)) {
        lastReported() = *m;
        return *m;
    }
    if (!estimate_) estimate_ = askFrame(this).value_or(lastReported());
    return *estimate_;
}

QRect FormWindow::outerGeometry() { return geometry().marginsAdded(frame()); }

bool FormWindow::setOuterGeometry(QPoint topLeft, std::optional<int> outerWidth, std::optional<int> outerHeight) {
    const QMargins m = frame();
    // A size set to what it is already (a position keeper restoring "the current width" when
    // nothing was saved) leaves the client size standing.
    const QSize outer = size().grownBy(m);
    if (outerWidth == outer.width()) outerWidth.reset();
    if (outerHeight == outer.height()) outerHeight.reset();
    const int w = outerWidth ? std::max(1, *outerWidth - m.left() - m.right()) : width();
    const int h = outerHeight ? std::max(1, *outerHeight - m.top() - m.bottom()) : height();
    const bool sizeChanged = w != width() || h != height();
    setGeometry(QRect(topLeft + QPoint(m.left(), m.top()), QSize(w, h)));
    if (!framed_) {
        Unframed u{topLeft, outerWidth, outerHeight, m};
        if (unframed_) {
            if (!u.width) u.width = unframed_->width;
            if (!u.height) u.height = unframed_->height;
        }
        unframed_ = u;
    }
    return sizeChanged;
}

bool FormWindow::setClientSize(int w, int h) {
    if (unframed_) unframed_->width = unframed_->height = std::nullopt;
    if (w == width() && h == height()) return false;
    resize(w, h);
    return true;
}

// The first report for a framed window settles the frame: the outer rectangle set before is
// set again with it, unless the estimate was right.
void FormWindow::frameReported() {
    if (framed_ || !framedByWindowSystem(this)) return;
    framed_ = true;
    const auto asked = std::exchange(unframed_, std::nullopt);
    if (!asked || frame() == asked->frame) return;
    if (setOuterGeometry(asked->topLeft, asked->width, asked->height) && form_) form_->resized();
}

}  // namespace host::detail
