// Horizontal and vertical scroll bars.
#include <QScrollBar>
#include <algorithm>

#include "host/children.h"
#include "host/detail/native.h"

namespace host {

// ---- Scroll bars ----------------------------------------------------------------------------

ScrollBar::ScrollBar(bool horizontal) : horizontal_(horizontal) {
    auto* w = new QScrollBar(horizontal ? Qt::Horizontal : Qt::Vertical);
    w->setSingleStep(1);
    w->setPageStep(1);
    native_->widget = w;
    // Change is reported when the value settles: not while the thumb is held.
    QObject::connect(w, &QScrollBar::valueChanged, w, [this, w](int v) {
        // Both setRange and setValue in applyRange can emit valueChanged. Without this return,
        // such a signal would overwrite value_ and raise an event for a change the user did not
        // make.
        if (syncing_) return;
        // With Min above Max the bar runs backwards, but Qt wants an ordered range, so the
        // position is mirrored: Min 100 and Max 0 turn Qt's 30 into 100 + 0 - 30 = 70. applyRange
        // uses the same formula the other way.
        value_ = int16_t(min_ <= max_ ? v : min_ + max_ - v);
        Args a;
        raise(w->isSliderDown() ? "Scroll" : "Change", a);
    });
    // Moves of a held thumb raise Scroll above, so letting go is what raises the closing Change.
    QObject::connect(w, &QScrollBar::sliderReleased, w, [this] { Args a; raise("Change", a); });
    createNative(horizontal ? 4 : 5);
    applyRange();
}

namespace {
QScrollBar* bar(const WindowedControl::Native* n) { return static_cast<QScrollBar*>(n->widget.data()); }
}

void ScrollBar::applyRange() {
    auto* b = bar(native_.get());
    syncing_ = true;
    int lo = std::min(min_, max_), hi = std::max(min_, max_);
    b->setRange(lo, hi);
    b->setValue(min_ <= max_ ? value_ : min_ + max_ - value_);
    syncing_ = false;
}

int16_t ScrollBar::Min() const { return min_; }
void ScrollBar::setMin(int16_t v) {
    min_ = v;
    int lo = std::min(min_, max_), hi = std::max(min_, max_);
    // A value left outside the new range moves to its nearest end, and before applyRange, which
    // reads value_. No Change is raised: with Min 0 and Value 50, setting Max to 20 quietly gives
    // 20.
    value_ = int16_t(std::clamp<int>(value_, lo, hi));
    applyRange();
}
int16_t ScrollBar::Max() const { return max_; }
void ScrollBar::setMax(int16_t v) {
    max_ = v;
    int lo = std::min(min_, max_), hi = std::max(min_, max_);
    value_ = int16_t(std::clamp<int>(value_, lo, hi));
    applyRange();
}
int16_t ScrollBar::SmallChange() const { return int16_t(bar(native_.get())->singleStep()); }
void ScrollBar::setSmallChange(int16_t v) {
    if (v < 1) raiseError(err::InvalidPropertyValue);
    bar(native_.get())->setSingleStep(v);
}
int16_t ScrollBar::LargeChange() const { return int16_t(bar(native_.get())->pageStep()); }
void ScrollBar::setLargeChange(int16_t v) {
    if (v < 1) raiseError(err::InvalidPropertyValue);
    bar(native_.get())->setPageStep(v);
}
int16_t ScrollBar::Value() const { return value_; }
void ScrollBar::setValue(int16_t v) {
    int lo = std::min(min_, max_), hi = std::max(min_, max_);
    // An out-of-range value is an error here, not clamped as in setMin and setMax.
    if (v < lo || v > hi) raiseError(err::InvalidPropertyValue);
    if (v == value_) return;
    value_ = v;
    applyRange();
    Args a;
    // applyRange mutes the signal handler, so Change is raised by hand, after value_ and the
    // widget agree.
    raise("Change", a);
}

const ClassInfo& ScrollBar::classInfo() const {
    static ClassInfo info = [] {
        ClassBuilder<ScrollBar> b("ScrollBar", &Control::extenderClassInfo());
        b.prop("Min", &ScrollBar::Min, &ScrollBar::setMin);
        b.prop("Max", &ScrollBar::Max, &ScrollBar::setMax);
        b.prop("SmallChange", &ScrollBar::SmallChange, &ScrollBar::setSmallChange);
        b.prop("LargeChange", &ScrollBar::LargeChange, &ScrollBar::setLargeChange);
        b.prop("Value", &ScrollBar::Value, &ScrollBar::setValue);
        return b.take();
    }();
    return info;
}

}  // namespace host
