/*
 * Keeps one form open for design: it loads the form from its file, tracks which controls are
 * selected, applies edits, steps through undo and redo, and writes the form back. The form's file
 * text is the common measure: comparing it decides whether anything was modified, whether an edit
 * earns an undo step, and what a step restores. Edits run through change(), except a mouse drag,
 * which goes beginDrag, dragSelection, endDrag and is recorded at the end. Undo and redo destroy
 * all controls and load a snapshot, so control pointers do not outlive them and the selection is
 * carried over by label.
 */
#include "designer/DesignDocument.h"

#include <algorithm>
#include <fstream>
#include <iterator>
#include <set>

#include "designer/DesignIcons.h"
#include "host/design_input.h"
#include "host/errors.h"
#include "host/form_file.h"
#include "host/globals.h"
#include "host/user_control.h"

// A negative index means the control is not in a control array; element 2 of an array reads
// "Name(2)". The label also serves as the key by which reselect() finds a control again after a
// rebuild.
std::string controlLabel(const host::Control& c) {
    return c.Index() >= 0 ? c.Name() + "(" + std::to_string(c.Index()) + ")" : c.Name();
}

namespace {

// Binary mode keeps line ends as they are on disk, so save() can write the same bytes back. A file
// that cannot be opened gives an empty string.
std::string readWhole(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// Destroys every control of the form, the innermost first.
void clearControls(host::Form& form) {
    // The list is copied because removeOwned() changes the form's own; the copied shared pointers
    // also keep each control alive until it has been removed.
    std::vector<std::shared_ptr<host::Control>> owned = form.ownedControls();
    for (auto it = owned.rbegin(); it != owned.rend(); ++it) {
        host::runHandler([&] { (*it)->destroy(); });
        form.removeOwned(**it);
    }
}

// The control a control is placed on (a panel); nullptr on the form.
host::Control* holderOf(const host::Control& c) {
    // For something placed on a user control, the container is the UserControl object, and the
    // control standing on the form is its site. Other containers are tried as controls directly,
    // which gives nullptr for the form and ends the walks up the chain.
    auto* uc = dynamic_cast<host::UserControl*>(c.container());
    return uc ? static_cast<host::Control*>(uc->site()) : dynamic_cast<host::Control*>(c.container());
}

// 0 for a control directly on the form, 1 for one on a panel there, and so on.
int depthOf(const host::Control& c) {
    int d = 0;
    for (const host::Control* h = holderOf(c); h; h = holderOf(*h)) ++d;
    return d;
}

}  // namespace

// Design mode is set before loading, so the controls are already created under it. readText_ is
// the form written out again rather than the file's content, so a file merely formatted
// differently does not count as modified.
DesignDocument::DesignDocument(const std::string& path) : path_(path) {
    form_ = std::make_shared<DesignedForm>(host::storedFormName(path));
    form_->setDesignMode(true);
    host::loadFormFile(*form_, path);
    readBytes_ = readWhole(path);
    readText_ = text();
}

// mayUnload is cleared first, so that it has no say when the document goes away.
DesignDocument::~DesignDocument() {
    if (form_ && form_->loaded()) {
        form_->mayUnload = nullptr;
        form_->Unload();
    }
}

std::string DesignDocument::text() const { return host::formFileText(*form_, path_); }

// Compares content instead of keeping a flag, so undoing back to the text last read or saved
// reports unmodified again. Each call writes out the whole form.
bool DesignDocument::modified() const { return text() != readText_; }

// ---- Selection ---------------------------------------------------------------------------------

std::vector<host::Control*> DesignDocument::controls() const {
    std::vector<host::Control*> all;
    for (const auto& c : form_->ownedControls()) all.push_back(c.get());
    return all;
}

// With add, a control already selected is taken out again, and a null control leaves the selection
// as it is. Without add, null empties it.
void DesignDocument::select(host::Control* c, bool add) {
    if (!add) {
        selection_.clear();
        if (c) selection_.push_back(c);
    } else if (c) {
        auto it = std::find(selection_.begin(), selection_.end(), c);
        if (it == selection_.end()) selection_.push_back(c);
        else selection_.erase(it);
    }
    notify();
}

void DesignDocument::selectNone() {
    selection_.clear();
    notify();
}

// Steps from the first selected control and wraps round: with 5 controls, backwards from index 0
// gives (0 + 5 - 1) % 5 = 4. With nothing selected it starts at the first control, or at the last
// when going backwards.
void DesignDocument::selectNext(bool backwards) {
    const auto all = controls();
    if (all.empty()) return;
    size_t at = 0;
    if (!selection_.empty()) {
        auto it = std::find(all.begin(), all.end(), selection_.front());
        const size_t i = it == all.end() ? 0 : size_t(it - all.begin());
        at = backwards ? (i + all.size() - 1) % all.size() : (i + 1) % all.size();
    } else if (backwards) {
        at = all.size() - 1;
    }
    select(all[at]);
}

namespace {
constexpr int kIcon = 32;
// Room kept between an icon placed by the designer and the controls around it, and the steps
// its place is looked for in (pixels).
constexpr int kIconMargin = 4, kIconStep = 8;

// Rectangles that only share an edge do not overlap.
bool overlaps(const host::RECT& a, const host::RECT& b) {
    return a.Left < b.Right && b.Left < a.Right && a.Top < b.Bottom && b.Top < a.Bottom;
}
}  // namespace

// placesOfUnplaced() calls back here only for controls that are not unplaced, so the recursion
// ends after one level.
host::RECT DesignDocument::shownRect(host::Control& c) const {
    if (unplaced(c))
        for (const auto& [icon, place] : placesOfUnplaced())
            if (icon == &c) return place;
    const host::RECT r = host::DesignInput::rectOnForm(c);
    const bool empty = r.Right <= r.Left || r.Bottom <= r.Top;
    // Anything without a visible area gets an icon-sized rectangle at its own corner, so it can
    // still be seen and hit.
    return empty || showsNothingWhileDesigned(c) ? host::RECT{r.Left, r.Top, r.Left + kIcon, r.Top + kIcon} : r;
}

// Position 0, 0 directly on the form stands for "no place chosen yet"; the same position on a
// panel counts as a real one.
bool DesignDocument::unplaced(host::Control& c) const {
    return showsNothingWhileDesigned(c) && c.container() == form_.get() && c.Left() == 0 && c.Top() == 0;
}

// Places are worked out afresh from the current controls and are not stored in them. Controls with
// a position of their own are collected first, so icons give way to them whatever the order.
std::vector<std::pair<host::Control*, host::RECT>> DesignDocument::placesOfUnplaced() const {
    std::vector<host::RECT> taken;
    std::vector<host::Control*> icons;
    for (host::Control* c : controls()) {
        if (unplaced(*c)) icons.push_back(c);
        else taken.push_back(shownRect(*c));
    }
    std::vector<std::pair<host::Control*, host::RECT>> places;
    const int width = form_->surface().pixelWidth(), height = form_->surface().pixelHeight();
    for (host::Control* icon : icons) {
        // Stays at the top left corner if the form has no free room.
        host::RECT place{0, 0, kIcon, kIcon};
        bool found = false;
        // Searches row by row from the top left. On an empty form the first icon lands at 0, 0;
        // the second needs x - 4 >= 32, which in steps of 8 is first met at x = 40.
        for (int y = 0; !found && y + kIcon <= height; y += kIconStep)
            for (int x = 0; !found && x + kIcon <= width; x += kIconStep) {
                const host::RECT room{x - kIconMargin, y - kIconMargin, x + kIcon + kIconMargin, y + kIcon + kIconMargin};
                found = std::none_of(taken.begin(), taken.end(), [&](const host::RECT& t) { return overlaps(room, t); });
                if (found) place = {x, y, x + kIcon, y + kIcon};
            }
        // The next icon has to avoid this one too.
        taken.push_back(place);
        places.emplace_back(icon, place);
    }
    return places;
}

// The deepest control wins (a button on a panel over the panel); among controls in the same
// container, the one stacked highest.
host::Control* DesignDocument::controlAt(int x, int y) const {
    host::Control* best = nullptr;
    int bestDepth = -1;
    size_t bestStack = 0;
    for (host::Control* c : controls()) {
        const host::RECT hit = shownRect(*c);
        // The right and bottom edges are outside, so a point between two adjoining controls hits
        // just one of them.
        if (x < hit.Left || x >= hit.Right || y < hit.Top || y >= hit.Bottom) continue;
        const int d = depthOf(*c);
        const auto& siblings = c->container()->children();
        const size_t stack = size_t(std::find(siblings.begin(), siblings.end(), c) - siblings.begin());
        if (d > bestDepth || (d == bestDepth && stack >= bestStack)) {
            best = c;
            bestDepth = d;
            bestStack = stack;
        }
    }
    return best;
}

// Edges count as touching here, so a band of zero size, from a plain click, still catches what
// lies under it.
void DesignDocument::selectTouching(const host::RECT& band, bool add) {
    const auto touches = [&](host::Control& c) {
        const host::RECT r = shownRect(c);
        return r.Left <= band.Right && band.Left <= r.Right && r.Top <= band.Bottom && band.Top <= r.Bottom;
    };
    // The full set is needed before choosing, because a control is left out when any holder above
    // it is touched as well. Moving the panel carries its contents along; selecting both would
    // shift the contents twice.
    std::set<host::Control*> touched;
    for (host::Control* c : controls())
        if (touches(*c)) touched.insert(c);
    if (!add) selection_.clear();
    for (host::Control* c : controls()) {
        if (!touched.count(c) || std::find(selection_.begin(), selection_.end(), c) != selection_.end()) continue;
        bool inside = false;
        for (host::Control* h = holderOf(*c); h && !inside; h = holderOf(*h)) inside = touched.count(h) > 0;
        if (!inside) selection_.push_back(c);
    }
    notify();
}

// ---- Changes ---------------------------------------------------------------------------------

void DesignDocument::change(const std::string& what, const std::function<void()>& fn) {
    const std::string before = text();
    try {
        fn();
    } catch (...) {
        // An edit that fails halfway may already have changed the form, so what it did is recorded
        // and can be undone before the error goes on to the caller.
        record(what, before);
        notify();
        throw;
    }
    record(what, before);
    notify();
}

void DesignDocument::record(const std::string& what, const std::string& before) {
    const std::string after = text();
    // An edit without effect adds no step and leaves the steps open to redo in place.
    if (after == before) return;
    // Drops the undone steps: with 5 recorded and 2 undone, undoAt_ is 3, the last two go, and the
    // new step becomes the fourth.
    history_.resize(undoAt_);
    history_.push_back({what, before, after});
    undoAt_ = history_.size();
}

namespace {
// Twips per pixel in a control's container's scale units.
double unitsPerPixelX(const host::Control& c) { return host::Screen::TwipsPerPixelX() / c.container()->twipsPerUnitX(); }
// At 15 twips per pixel, a container scaled in twips (1 per unit) gives 15 and one scaled in
// pixels (15 per unit) gives 1.
double unitsPerPixelY(const host::Control& c) { return host::Screen::TwipsPerPixelY() / c.container()->twipsPerUnitY(); }
}  // namespace

// Turns the place an icon is merely shown at into its real position; otherwise a move would start
// from 0, 0 and the icon would jump.
void DesignDocument::placeSelectedIcons() {
    for (const auto& [icon, place] : placesOfUnplaced()) {
        if (std::find(selection_.begin(), selection_.end(), icon) == selection_.end()) continue;
        icon->Move(float(place.Left * unitsPerPixelX(*icon)), float(place.Top * unitsPerPixelY(*icon)));
    }
}

void DesignDocument::moveSelection(int dx, int dy, int dw, int dh) {
    if (selection_.empty()) return;
    // Placing the icons happens inside the change, so one undo takes back both that and the move.
    change(dw || dh ? "Size" : "Move", [&] {
        placeSelectedIcons();
        for (host::Control* c : selection_) {
            const double ux = unitsPerPixelX(*c), uy = unitsPerPixelY(*c);
            c->Move(float(c->Left() + dx * ux), float(c->Top() + dy * uy), float(std::max(0.0, c->Width() + dw * ux)),
                    float(std::max(0.0, c->Height() + dh * uy)));
        }
    });
}

void DesignDocument::beginDrag() {
    // Taken before the icons are placed, so that undoing the drag also returns them to their
    // unplaced state.
    dragBefore_ = text();
    placeSelectedIcons();
    dragStart_.clear();
    for (host::Control* c : selection_) dragStart_.push_back({c, c->Left(), c->Top(), c->Width(), c->Height()});
}

void DesignDocument::dragSelection(int dx, int dy, int dw, int dh) {
    // The offsets count from the start of the drag, not from the previous call, so rounding does
    // not build up over many mouse moves. Nothing is recorded until endDrag().
    for (const Start& s : dragStart_) {
        const double ux = unitsPerPixelX(*s.control), uy = unitsPerPixelY(*s.control);
        s.control->Move(float(s.l + dx * ux), float(s.t + dy * uy), float(std::max(0.0, s.w + dw * ux)),
                        float(std::max(0.0, s.h + dh * uy)));
    }
    if (onChanged) onChanged();
}

void DesignDocument::endDrag() {
    // Without a drag under way, or with nothing selected when it began, there is nothing to
    // record.
    if (dragStart_.empty()) return;
    const bool sized = std::any_of(dragStart_.begin(), dragStart_.end(), [](const Start& s) {
        return s.control->Width() != s.w || s.control->Height() != s.h;
    });
    record(sized ? "Size" : "Move", dragBefore_);
    dragStart_.clear();
    notify();
}

host::Control& DesignDocument::addControl(const std::string& className, host::Container* container) {
    // An unknown class is refused before the form is touched.
    const host::ControlClass* cls = host::findControlClass(className);
    if (!cls) host::raiseError(host::err::InvalidProcedureCall, "No control class '" + className + "'");
    // ZkButton1, ZkButton2, ...: the first name no control has.
    std::string name;
    for (int n = 1; name.empty() || form_->find(name); ++n) name = className + std::to_string(n);
    host::Control* made = nullptr;
    change("Add " + name, [&] {
        host::Container& holder = container ? *container : form_->ownSurfaceContainer();
        const float w = float(cls->designWidth / holder.twipsPerUnitX()), h = float(cls->designHeight / holder.twipsPerUnitY());
        const float at = float(120 / holder.twipsPerUnitX());
        made = &host::createUserControl(*form_, cls->name, name, -1, container, at, at, w, h, nullptr);
    });
    select(made);
    return *made;
}

void DesignDocument::deleteSelection() {
    if (selection_.empty()) return;
    change("Delete", [&] {
        // A container goes with everything placed on it.
        std::set<host::Control*> doomed(selection_.begin(), selection_.end());
        // Repeats until a pass adds nothing, so a button on a panel on a selected panel is found
        // whatever order the controls are listed in.
        bool grew = true;
        while (grew) {
            grew = false;
            for (host::Control* c : controls()) {
                if (doomed.count(c)) continue;
                host::Control* holder = holderOf(*c);
                if (holder && doomed.count(holder)) grew = doomed.insert(c).second;
            }
        }
        const auto owned = form_->ownedControls();
        for (auto it = owned.rbegin(); it != owned.rend(); ++it) {
            if (!doomed.count(it->get())) continue;
            (*it)->destroy();
            form_->removeOwned(**it);
        }
        // Emptied before change() notifies, so no listener meets pointers to destroyed controls.
        selection_.clear();
    });
}

void DesignDocument::restackSelection(bool toFront) {
    if (selection_.empty()) return;
    // Sending back runs in reverse, so the selected controls keep their order among themselves:
    // with A then B selected, B goes back first and A ends beneath it.
    change(toFront ? "Bring to Front" : "Send to Back", [&] {
        // In selection order, each to the end (or the start) of its siblings: the last one
        // brought forward ends on top.
        const std::vector<host::Control*> moving = toFront ? selection_
                                                           : std::vector<host::Control*>(selection_.rbegin(), selection_.rend());
        for (host::Control* c : moving) {
            // Its siblings in creation order: it goes right after the last one (or right
            // before the first), so that the file keeps the rest of its order.
            std::vector<host::Control*> others;
            int first = -1, last = -1;
            for (const auto& o : form_->ownedControls()) {
                if (o.get() == c) continue;
                if (o->container() == c->container()) {
                    if (first < 0) first = int(others.size());
                    last = int(others.size());
                }
                others.push_back(o.get());
            }
            if (first < 0) continue;   // alone in its container
            // Both indexes count in the list without c. With others P, X, Q, Y and siblings P and
            // Q, first is 0 and last is 2: to the front means before Y, to the back before P.
            const host::Control* before = toFront ? (size_t(last + 1) < others.size() ? others[size_t(last + 1)] : nullptr)
                                                  : others[size_t(first)];
            // Two orders have to agree: the form's list of owned controls, which the file follows,
            // and the stacking on screen.
            form_->moveOwned(*c, before);
            c->ZOrder(toFront ? 0 : 1);
        }
    });
}

void DesignDocument::undo() {
    if (!canUndo()) return;
    // undoAt_ counts the steps in effect. After two steps it is 2; undo loads the second step's
    // before text and leaves 1, and redo loads that step's after text and returns to 2.
    --undoAt_;
    rebuild(history_[undoAt_].before);
}

void DesignDocument::redo() {
    if (!canRedo()) return;
    rebuild(history_[undoAt_].after);
    ++undoAt_;
}

const std::string& DesignDocument::lastStep() const {
    // The result is a reference, so the empty case needs a string that outlives the call.
    static const std::string none;
    return undoAt_ > 0 ? history_[undoAt_ - 1].what : none;
}

void DesignDocument::rebuild(const std::string& snapshot) {
    // Labels are taken while the controls still exist, and the selection is emptied before they
    // are destroyed.
    const std::vector<std::string> keep = selectedLabels();
    selection_.clear();
    clearControls(*form_);
    host::loadFormFileText(*form_, snapshot, path_);
    reselect(keep);
    notify();
}

std::vector<std::string> DesignDocument::selectedLabels() const {
    std::vector<std::string> l;
    for (host::Control* c : selection_) l.push_back(controlLabel(*c));
    return l;
}

// Follows the order of the labels, which selectNext() and restackSelection() depend on. A label
// that no control bears in the loaded snapshot is dropped.
void DesignDocument::reselect(const std::vector<std::string>& labels) {
    selection_.clear();
    for (const std::string& l : labels)
        for (host::Control* c : controls())
            if (host::namesEqual(controlLabel(*c), l)) selection_.push_back(c);
}

void DesignDocument::notify() {
    if (onChanged) onChanged();
}

// ---- Saving ------------------------------------------------------------------------------------

void DesignDocument::save(const std::string& path) {
    // Written out for the target path, which may differ from the one the form was read from.
    const std::string now = host::formFileText(*form_, path);
    // Unchanged and saved where it was read: the bytes that were read.
    const bool same = path == path_ && now == readText_;
    // The write comes before the fields below are updated, so if it raises an error the document
    // keeps its old path and still counts as modified.
    host::writeFormFileBytes(same ? readBytes_ : now, path);
    path_ = path;
    readBytes_ = same ? readBytes_ : now;
    readText_ = now;
}
