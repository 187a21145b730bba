// The Tab order of a form (tab_order.h). Qt's own focus chain keeps the order the windows
// were made in; Tab and Shift+Tab in any window of a form reach the form's window
// (QWidget::focusNextPrevChild passes them up), which moves the focus by this order instead.
#include "host/detail/tab_order.h"

#include <QHash>
#include <QWidget>

#include <algorithm>
#include <climits>
#include <cstddef>

#include "host/detail/native.h"
#include "host/form.h"

namespace host::detail {

namespace {

// Where a window stands: its control's TabIndex and the control's place among the form's
// controls. A window of no control of the form goes first.
struct Place {
    int tabIndex = INT_MIN;
    size_t made = 0;
};

// A window Tab gives the focus to. A window that passes its focus on (a picture box's frame)
// is none: the window it passes it to is.
bool isTabStop(const QWidget* top, const QWidget* w) {
    return (w->focusPolicy() & Qt::TabFocus) && !w->focusProxy() && w->isVisibleTo(top) && w->isEnabled();
}

}  // namespace

std::vector<QWidget*> tabStops(Form& form) {
    auto* top = static_cast<QWidget*>(form.nativeWindow());
    if (!top) return {};
    const auto& controls = form.ownedControls();
    QHash<const QWidget*, Place> places;
    places.reserve(qsizetype(controls.size()));
    for (size_t i = 0; i < controls.size(); ++i)
        if (const QWidget* w = existingNativeOf(*controls[i])) places.insert(w, Place{controls[i]->TabIndex(), i});

    // The stops in the order the windows were made, each with the place of the innermost
    // control of the form it lies in.
    struct Stop {
        QWidget* window;
        Place place;
    };
    std::vector<Stop> stops;
    for (QWidget* w = top->nextInFocusChain(); w && w != top; w = w->nextInFocusChain()) {
        if (!top->isAncestorOf(w) || !isTabStop(top, w)) continue;
        Place place;
        for (const QWidget* in = w; in && in != top; in = in->parentWidget()) {
            const auto it = places.constFind(in);
            if (it == places.cend()) continue;
            place = *it;
            break;
        }
        stops.push_back({w, place});
    }
    std::stable_sort(stops.begin(), stops.end(), [](const Stop& a, const Stop& b) {
        return a.place.tabIndex != b.place.tabIndex ? a.place.tabIndex < b.place.tabIndex : a.place.made < b.place.made;
    });
    std::vector<QWidget*> ordered;
    ordered.reserve(stops.size());
    for (const Stop& s : stops) ordered.push_back(s.window);
    return ordered;
}

void focusFirstTabStop(Form& form) {
    auto* top = static_cast<QWidget*>(form.nativeWindow());
    if (!top || top->focusWidget()) return;
    const std::vector<QWidget*> stops = tabStops(form);
    if (!stops.empty()) stops.front()->setFocus(Qt::ActiveWindowFocusReason);
}

bool FormWindow::focusNextPrevChild(bool next) {
    if (!form_) return SurfaceWidget::focusNextPrevChild(next);
    // A control hidden with the focus while the form destroys its controls hands it to none
    // of the others: they are all going.
    if (form_->native()->closing) {
        if (QWidget* focused = focusWidget()) focused->clearFocus();
        return true;
    }
    const std::vector<QWidget*> stops = tabStops(*form_);
    if (stops.empty()) return SurfaceWidget::focusNextPrevChild(next);
    // From the stop that has the focus, or holds the window that has it; from before the
    // first (after the last) when none does.
    QWidget* focused = focusWidget();
    auto at = stops.end();
    for (QWidget* w = focused; w && at == stops.end() && w != this; w = w->parentWidget())
        at = std::find(stops.begin(), stops.end(), w);
    const size_t n = stops.size();
    size_t to;
    if (at == stops.end()) to = next ? 0 : n - 1;
    else to = (size_t(at - stops.begin()) + (next ? 1 : n - 1)) % n;
    if (stops[to] == focused) return true;
    stops[to]->setFocus(next ? Qt::TabFocusReason : Qt::BacktabFocusReason);
    return true;
}

}  // namespace host::detail
