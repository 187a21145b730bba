#include "designer/DesignView.h"

#include <algorithm>
#include <cstdlib>

#include "designer/DesignIcons.h"
#include "host/children.h"
#include "host/globals.h"
#include "host/os.h"
#include "host/property_page.h"
#include "host/user_control.h"

namespace {

using Kind = host::DesignEvent::Kind;

constexpr int kHandle = 6;
constexpr int16_t kLeft = 37, kUp = 38, kRight = 39, kDown = 40, kTab = 9, kDelete = 46, kF4 = 115, kF5 = 116;

// The eight handles of a rectangle, clockwise from the top left.
host::RECT handleRect(const host::RECT& r, int i) {
    // The handles lie inside the rectangle. With Left 10 and Right 110 the three columns start at
    // 10, 57 and 104, the last ending at 110.
    const int xs[3] = {r.Left, (r.Left + r.Right) / 2 - kHandle / 2, r.Right - kHandle};
    const int ys[3] = {r.Top, (r.Top + r.Bottom) / 2 - kHandle / 2, r.Bottom - kHandle};
    static const int order[8][2] = {{0, 0}, {1, 0}, {2, 0}, {2, 1}, {2, 2}, {1, 2}, {0, 2}, {0, 1}};
    const int x = xs[order[i][0]], y = ys[order[i][1]];
    return {x, y, x + kHandle, y + kHandle};
}

}  // namespace

DesignView::DesignView(DesignDocument& doc) : doc_(doc) {
    input_ = std::make_unique<host::DesignInput>(doc.form(), [this](const host::DesignEvent& e) { handle(e); });
    refresh();
}

void DesignView::refresh() {
    std::vector<host::DesignMark> marks;
    const auto& sel = doc_.selection();
    for (host::Control* c : doc_.controls()) {
        const bool selected = std::find(sel.begin(), sel.end(), c) != sel.end();
        const bool placeholder = showsNothingWhileDesigned(*c);
        if (!selected && !placeholder) continue;
        host::DesignMark m;
        m.rect = doc_.shownRect(*c);
        m.selected = selected;
        // The first selected control is the primary one, the same one contextMenu takes the
        // property pages from.
        m.primary = selected && c == sel.front();
        if (placeholder) {
            m.icon = designIcon(*c);
            if (!m.icon) m.label = c->Name();
        }
        marks.push_back(m);
    }
    if (state_ == State::Banding) {
        host::DesignMark m;
        m.rect = band(bandX_, bandY_);
        m.band = true;
        marks.push_back(m);
    }
    input_->setMarks(std::move(marks));
}

int DesignView::handleAt(int x, int y, host::Control*& owner) const {
    for (host::Control* c : doc_.selection()) {
        const host::RECT r = doc_.shownRect(*c);
        for (int i = 0; i < 8; ++i) {
            const host::RECT h = handleRect(r, i);
            // One pixel of slack on each side: a handle drawn over pixels 10 to 15 is hit from 9
            // to 16. Where handles overlap, the earlier control in the selection wins, then the
            // lower handle number.
            if (x >= h.Left - 1 && x < h.Right + 1 && y >= h.Top - 1 && y < h.Bottom + 1) {
                owner = c;
                return i;
            }
        }
    }
    return -1;
}

host::RECT DesignView::band(int x, int y) const {
    return {std::min(startX_, x), std::min(startY_, y), std::max(startX_, x), std::max(startY_, y)};
}

void DesignView::handle(const host::DesignEvent& e) {
    const bool ctrl = e.shift & host::shiftstate::Ctrl;
    switch (e.kind) {
        case Kind::Press: {
            if (e.button == host::mousebutton::Right && state_ == State::Idle) {
                contextMenu(e);
                return;
            }
            if (e.button != host::mousebutton::Left) return;
            startX_ = e.x;
            startY_ = e.y;
            host::Control* owner = nullptr;
            // Ctrl passes the handles by, so a Ctrl-click near an edge still toggles the control.
            // Otherwise handle_ keeps the number found for the moves that follow, and the handle's
            // owner is selected alone, so sizing changes one control.
            if (!ctrl && (handle_ = handleAt(e.x, e.y, owner)) >= 0) {
                doc_.select(owner);
                doc_.beginDrag();
                state_ = State::Sizing;
                return;
            }
            host::Control* hit = doc_.controlAt(e.x, e.y);
            if (!hit) {
                state_ = State::Banding;
                bandX_ = e.x;
                bandY_ = e.y;
                if (!ctrl) doc_.selectNone();
                refresh();
                return;
            }
            const auto& sel = doc_.selection();
            // A plain press on a control already selected leaves the selection as it is, so that a
            // group can be dragged. Ctrl may take out the last control, and then the state is Idle
            // with nothing to drag.
            if (ctrl) doc_.select(hit, true);
            else if (std::find(sel.begin(), sel.end(), hit) == sel.end()) doc_.select(hit);
            state_ = doc_.selection().empty() ? State::Idle : State::Pressed;
            return;
        }
        case Kind::Move: {
            if (!(e.button & host::mousebutton::Left)) return;
            const int dx = e.x - startX_, dy = e.y - startY_;
            // Two pixels of travel still count as a click and begin no drag. Offsets are measured
            // from the press, not from the last event, so the first drag call already carries the
            // full distance.
            if (state_ == State::Pressed && (std::abs(dx) >= 3 || std::abs(dy) >= 3)) {
                doc_.beginDrag();
                state_ = State::Moving;
            }
            if (state_ == State::Banding) {
                bandX_ = e.x;
                bandY_ = e.y;
                refresh();
            } else if (state_ == State::Moving) {
                doc_.dragSelection(dx, dy, 0, 0);
            } else if (state_ == State::Sizing) {
                // Which edges the handle carries: left/top edges move and shrink, right/bottom grow.
                static const int moves[8][4] = {{1, 1, -1, -1}, {0, 1, 0, -1}, {0, 1, 1, -1}, {0, 0, 1, 0},
                                                {0, 0, 1, 1},   {0, 0, 0, 1},  {1, 0, -1, 1}, {1, 0, -1, 0}};
                // Each row holds the factors for left, top, width and height. Handle 0 dragged by
                // 5, 3 moves the control by 5, 3 and sizes it by -5, -3, so its bottom right
                // corner stays put.
                const int* m = moves[handle_];
                doc_.dragSelection(m[0] * dx, m[1] * dy, m[2] * dx, m[3] * dy);
            }
            return;
        }
        case Kind::Release:
            if (e.button != host::mousebutton::Left) return;
            if (state_ == State::Moving || state_ == State::Sizing) doc_.endDrag();
            if (state_ == State::Banding) {
                // refresh adds the band while the state is Banding, so the state has to change
                // before it.
                state_ = State::Idle;
                // A click without a drag only cleared the selection.
                if (bandX_ != startX_ || bandY_ != startY_) doc_.selectTouching(band(e.x, e.y), ctrl);
                refresh();
            }
            state_ = State::Idle;
            return;
        case Kind::DoubleClick:
            if (doc_.controlAt(e.x, e.y) && onPages) onPages();
            return;
        case Kind::Key:
            key(e);
            return;
    }
}

void DesignView::contextMenu(const host::DesignEvent& e) {
    host::Control* hit = doc_.controlAt(e.x, e.y);
    const auto& sel = doc_.selection();
    // The selection is settled before the menu is built, since the enabled entries and the actions
    // go by it.
    if (!hit) doc_.selectNone();
    else if (std::find(sel.begin(), sel.end(), hit) == sel.end()) doc_.select(hit);
    const bool any = !doc_.selection().empty();
    const bool pages = any && !host::propertyPagesOf(doc_.selection().front()->typeName()).empty();
    struct Item {
        host::MenuEntry entry;
        std::function<void()> run;   // empty for a separator
    };
    const std::vector<Item> items = {
        {{"&Properties...", pages, "F4"}, [this] { if (onPages) onPages(); }},
        {{}, {}},
        {{"&Delete", any, "Del"}, [this] { doc_.deleteSelection(); }},
        {{"Bring to &Front", any, ""}, [this] { doc_.restackSelection(true); }},
        {{"Send to &Back", any, ""}, [this] { doc_.restackSelection(false); }},
        {{}, {}},
        {{"&Undo", doc_.canUndo(), "Ctrl+Z"}, [this] { doc_.undo(); }},
        {{"&Redo", doc_.canRedo(), "Ctrl+Y"}, [this] { doc_.redo(); }},
    };
    std::vector<host::MenuEntry> entries;
    for (const Item& i : items) entries.push_back(i.entry);
    const int32_t chosen = host::os().popupMenu(entries, e.screenX, e.screenY);
    // The menu's answer is used as an index into items, separators included, so both lists must
    // keep the same order; a negative answer or a separator runs nothing.
    if (chosen >= 0 && size_t(chosen) < items.size() && items[size_t(chosen)].run) items[size_t(chosen)].run();
}

void DesignView::key(const host::DesignEvent& e) {
    const bool ctrl = e.shift & host::shiftstate::Ctrl, shift = e.shift & host::shiftstate::Shift;
    const int code = e.keyCode;
    if (code == kLeft || code == kRight || code == kUp || code == kDown) {
        // At 15 twips per pixel a grid step is 120 / 15 = 8 pixels; the lower bound keeps the step
        // from becoming 0.
        const int step = ctrl ? std::max(1, int(kGridTwips / host::Screen::TwipsPerPixelX())) : 1;
        const int dx = code == kLeft ? -step : code == kRight ? step : 0;
        const int dy = code == kUp ? -step : code == kDown ? step : 0;
        if (shift) doc_.moveSelection(0, 0, dx, dy);
        else doc_.moveSelection(dx, dy);
    } else if (code == kTab) {
        doc_.selectNext(shift);
    } else if (code == kDelete) {
        doc_.deleteSelection();
    } else if (code == kF4) {
        if (onPages) onPages();
    } else if (code == kF5) {
        if (onPreview) onPreview();
    } else if (ctrl && code == 'S') {
        if (shift ? bool(onSaveAs) : bool(onSave)) (shift ? onSaveAs : onSave)();
    } else if (ctrl && code == 'Z') {
        doc_.undo();
    } else if (ctrl && code == 'Y') {
        doc_.redo();
    }
}
