// Controls, containers and modules: naming, geometry in twips, stacking and event routing.
#include "host/control.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <map>
#include <optional>
#include <unordered_set>

#include "host/detail/event_tap.h"
#include "host/form.h"
#include "host/globals.h"
#include "host/limits.h"

namespace host {

// Ties controls to the module that owns them and the container that shows them. The module holds
// shared pointers and the bound handlers; the container lists its children in stacking order.
// Geometry is stored in twips: Move converts from the container's scale, and setRectTwips stores
// the result and reports the change. An event runs from raise to the owner's dispatch, which looks
// up the handler by control and event name. A control must be adopted first, because without an
// owner its events are dropped and without a container its coordinates count as twips.
int16_t Event::index() const { return source.Index(); }

// The built-in children's events, as children.h and grid.h list them.
std::vector<std::string> Control::eventNames() const {
    // checkHandlers tests bindings against these names, so an event newly raised by one of these
    // types must be added here or its handlers are refused. A type not listed has no events.
    static const std::map<std::string, std::vector<std::string>, std::less<>> kEvents = {
        {"PictureBox", {"Click", "DblClick", "KeyDown", "KeyPress", "KeyUp", "MouseDown", "MouseMove", "MouseUp",
                        "Paint", "Resize", "GotFocus", "LostFocus"}},
        {"Label", {"Click", "DblClick", "MouseDown", "MouseMove", "MouseUp"}},
        {"Image", {"Click", "DblClick", "MouseDown", "MouseMove", "MouseUp"}},
        {"Timer", {"Timer"}},
        {"TextBox", {"Change", "KeyDown", "KeyPress", "KeyUp", "GotFocus", "LostFocus"}},
        {"ComboBox", {"Click", "Change"}},
        {"CheckBox", {"Click"}},
        {"HScrollBar", {"Change", "Scroll"}},
        {"VScrollBar", {"Change", "Scroll"}},
        {"Grid", {"Click", "KeyDown"}},
        {"CommandButton", {"Click"}},
        {"TabStrip", {"Click"}},
    };
    auto it = kEvents.find(typeName());
    return it == kEvents.end() ? std::vector<std::string>{} : it->second;
}

// ---- Module ---------------------------------------------------------------------------------

Module::~Module() = default;

// The key has no index, so all controls sharing a name share one handler, which tells them apart
// through Event::index. The pointer leads into bound_ and holds only until handle adds a binding.
const Module::Binding* Module::binding(std::string_view controlName, std::string_view eventName) const {
    for (const Binding& b : bound_)
        if (namesEqual(b.event, eventName) && namesEqual(b.control, controlName)) return &b;
    return nullptr;
}

void Module::handle(std::string_view controlName, std::string_view eventName, EventHandler handler) {
    // Bound again: the new handler replaces the old one.
    for (Binding& b : bound_) {
        if (namesEqual(b.event, eventName) && namesEqual(b.control, controlName)) {
            b.handler = std::move(handler);
            return;
        }
    }
    if (bound_.empty()) bound_.reserve(8);
    bound_.push_back({std::string(controlName), std::string(eventName), std::move(handler)});
}

bool Module::handles(std::string_view controlName, std::string_view eventName) const {
    return binding(controlName, eventName) != nullptr;
}

namespace detail {
std::function<void(const Event&)> g_eventTap;
}  // namespace detail

void Module::dispatch(Event& e) {
    // The tap comes before the lookup, so it also sees events that have no handler.
    if (detail::g_eventTap) detail::g_eventTap(e);
    const Binding* b = binding(e.source.Name(), e.name);
    if (!b) return;
    // A handler may also bind others, which can move the elements of bound_; b must not be used
    // after this copy.
    EventHandler handler = b->handler;   // the handler may replace itself while it runs
    runHandler([&] { handler(e); });
}

// Throws at the first binding whose control does not exist or does not raise the event.
void Module::checkHandlers(std::string_view whatModule) const {
    // Each control's events are asked for once, however many handlers it has.
    std::vector<std::optional<std::vector<std::string>>> raisedBy(owned_.size());
    for (const Binding& b : bound_) {
        const std::string& controlName = b.control;
        const std::string& eventName = b.event;
        bool found = false;
        for (size_t i = 0; i < owned_.size(); ++i) {
            const Control& c = *owned_[i];
            // The loop goes on after a match, because several controls may share the name and each
            // of them has to raise the event.
            if (!namesEqual(c.Name(), controlName)) continue;
            found = true;
            if (!raisedBy[i]) raisedBy[i] = c.eventNames();
            const auto& raised = *raisedBy[i];
            if (std::none_of(raised.begin(), raised.end(), [&](const std::string& e) { return namesEqual(e, eventName); }))
                throw UnboundHandlerError(std::string(whatModule) + ": a handler is bound to " + controlName + "." +
                                          eventName + ", but " + c.Name() + " (" + c.typeName() + ") raises no event " +
                                          eventName);
        }
        if (!found)
            throw UnboundHandlerError(std::string(whatModule) + ": a handler is bound to " + controlName + "." +
                                      eventName + ", but there is no control named " + controlName);
    }
}

// A negative index matches any, which gives the first control of that name in owned_.
Control* Module::find(std::string_view name, int16_t index) const {
    for (auto& c : owned_)
        if (namesEqual(c->Name(), name) && (index < 0 || c->Index() == index)) return c.get();
    return nullptr;
}

Control& Module::control(std::string_view name, int16_t index) const {
    if (auto* c = find(name, index)) return *c;
    std::string what(name);
    if (index >= 0) what += "(" + std::to_string(index) + ")";
    raiseError(err::SubscriptOutOfRange, "Control '" + what + "' not found");
}

// Name, index and owner are set before setContainer, because that call already runs the geometry
// and visibility hooks. A null container means the module's own surface.
void Module::adopt(const std::shared_ptr<Control>& c, std::string name, int16_t index, Container* container) {
    c->name_ = std::move(name);
    c->index_ = index;
    c->owner_ = this;
    owned_.push_back(c);
    c->setContainer(container ? container : &ownSurfaceContainer());
    c->adopted();
}

// The last made is searched first: a form tears its controls down from the end.
void Module::removeOwned(Control& c) {
    auto it = std::find_if(owned_.rbegin(), owned_.rend(), [&](auto& p) { return p.get() == &c; });
    // A reverse iterator's base lies one element further on, so next(it).base() points at the
    // match itself: for the last element it.base() is end() and this is end() - 1.
    if (it != owned_.rend()) owned_.erase(std::next(it).base());
}

// Removes many controls in a single pass over owned_, with a set lookup for each, instead of one
// search per control.
void Module::removeOwned(const std::vector<std::shared_ptr<Control>>& gone) {
    std::unordered_set<const Control*> set;
    set.reserve(gone.size());
    for (const auto& c : gone) set.insert(c.get());
    std::erase_if(owned_, [&](const std::shared_ptr<Control>& c) { return set.count(c.get()) != 0; });
}

// Puts c just ahead of before, or at the end when before is null or not owned.
void Module::moveOwned(Control& c, const Control* before) {
    auto it = std::find_if(owned_.begin(), owned_.end(), [&](auto& p) { return p.get() == &c; });
    // With c as its own neighbour, the second search would fail after the erase and c would land
    // at the end.
    if (it == owned_.end() || &c == before) return;
    std::shared_ptr<Control> keep = *it;
    owned_.erase(it);
    // The search is made anew because the erase invalidates the iterators behind it.
    auto at = std::find_if(owned_.begin(), owned_.end(), [&](auto& p) { return p.get() == before; });
    owned_.insert(at, std::move(keep));
}

// ---- Container ------------------------------------------------------------------------------

Container::~Container() = default;

// The end of the list is the front of the stack: bringToFront adds a child here again, and
// sendToBack inserts it at the beginning.
void Container::addChild(Control* c) {
    children_.push_back(c);
    childrenChanged();
}

// A child is in the list once: the search stops there, and the rest moves up in one copy.
void Container::removeChild(Control* c) {
    auto it = std::find(children_.begin(), children_.end(), c);
    if (it != children_.end()) children_.erase(it);
    childrenChanged();
}

void Container::bringToFront(Control* c) {
    removeChild(c);
    addChild(c);
}

void Container::sendToBack(Control* c) {
    children_.erase(std::remove(children_.begin(), children_.end(), c), children_.end());
    children_.insert(children_.begin(), c);
    childrenChanged();
}

namespace {
// Gives the twips in one unit of the surface's scale. The metric modes follow from 1440 twips to
// the inch, so a millimetre is about 56.7.
double unitTwips(const Surface& s, bool horizontal) {
    switch (s.ScaleMode()) {
    case scalemode::Twip: return 1.0;
    case scalemode::Point: return 20.0;
    case scalemode::Pixel: return horizontal ? Screen::TwipsPerPixelX() : Screen::TwipsPerPixelY();
    case scalemode::Character: return horizontal ? 120.0 : 240.0;
    case scalemode::Inch: return 1440.0;
    case scalemode::Millimeter: return 1440.0 / 25.4;
    case scalemode::Centimeter: return 1440.0 / 2.54;
    // A scale of the user's own spreads the surface's size over its units: 200 pixels at 15 twips
    // with a ScaleWidth of 100 give 200 * 15 / 100 = 30 twips a unit. A negative scale gives a
    // negative factor, which callers must allow for.
    default: {
        double px = horizontal ? s.pixelWidth() : s.pixelHeight();
        double sc = horizontal ? s.ScaleWidth() : s.ScaleHeight();
        double tpp = horizontal ? Screen::TwipsPerPixelX() : Screen::TwipsPerPixelY();
        // A surface without extent, or a scale of 0, has no usable ratio; 1 avoids the division
        // and a factor of 0.
        if (px <= 0 || sc == 0) return 1.0;
        return px * tpp / sc;
    }
    }
}
}  // namespace

double Container::twipsPerUnitX() { return unitTwips(surface(), true); }
double Container::twipsPerUnitY() { return unitTwips(surface(), false); }

// ---- Control --------------------------------------------------------------------------------

Control::Control() = default;
Control::~Control() = default;

// Undoes the conversion in Move: 1500 twips at 30 a unit with a ScaleLeft of 10 read as 1500 / 30
// + 10 = 60.
float Control::Left() const {
    if (!container_) return float(lt_);
    return float(lt_ / container_->twipsPerUnitX() + container_->surface().ScaleLeft());
}
float Control::Top() const {
    if (!container_) return float(tt_);
    return float(tt_ / container_->twipsPerUnitY() + container_->surface().ScaleTop());
}
// Sizes are magnitudes: in a scale whose axis runs the other way (a negative ScaleHeight)
// a control still has a positive height, measured from its Top downwards on the screen.
float Control::Width() const { return container_ ? float(wt_ / std::fabs(container_->twipsPerUnitX())) : float(wt_); }
float Control::Height() const { return container_ ? float(ht_ / std::fabs(container_->twipsPerUnitY())) : float(ht_); }

void Control::setLeft(float v) { Move(v); }
void Control::setTop(float v) { Move(Left(), v); }
void Control::setWidth(float v) { Move(Left(), Top(), v); }
void Control::setHeight(float v) { Move(Left(), Top(), Width(), v); }

// A left of 60 with a ScaleLeft of 10 and 30 twips a unit becomes (60 - 10) * 30 = 1500. An absent
// value keeps its stored twips and skips the conversion.
void Control::Move(float left, std::optional<float> top, std::optional<float> width, std::optional<float> height) {
    if ((width && *width < 0) || (height && *height < 0)) raiseError(err::InvalidPropertyValue);
    double kx = container_ ? container_->twipsPerUnitX() : 1.0;
    double ky = container_ ? container_->twipsPerUnitY() : 1.0;
    double sl = container_ ? container_->surface().ScaleLeft() : 0.0;
    double st = container_ ? container_->surface().ScaleTop() : 0.0;
    double l = (double(left) - sl) * kx;
    double t = top ? (double(*top) - st) * ky : tt_;
    // The magnitude of the factor is used, as in Width, so a reversed axis does not turn a valid
    // size negative.
    double w = width ? double(*width) * std::fabs(kx) : wt_;
    double h = height ? double(*height) * std::fabs(ky) : ht_;
    // Each edge and size must be a pixel a window system can address, and a window one it
    // can hold; anything beyond would be rounded, allocated or painted without end.
    const double tx = Screen::TwipsPerPixelX(), ty = Screen::TwipsPerPixelY();
    // All four values are tested before any is stored, so a refused Move leaves the control where
    // it was.
    for (const auto& [twips, tpp] : {std::pair{l, tx}, {t, ty}, {w, tx}, {h, ty}})
        if (!limits::fitsPixels(twips, tpp)) raiseError(err::Overflow);
    if (windowed()) limits::checkWindow(limits::checkedPixels(w, tx), limits::checkedPixels(h, ty));
    setRectTwips(l, t, w, h);
}

// Takes the values without a range check. All four are stored before the hook runs, so it sees the
// new rectangle, and setting the same rectangle again notifies no one.
void Control::setRectTwips(double l, double t, double w, double h) {
    bool sizeChanged = (w != wt_ || h != ht_);
    bool moved = (l != lt_ || t != tt_);
    lt_ = l;
    tt_ = t;
    wt_ = w;
    ht_ = h;
    if (sizeChanged || moved) geometryChanged(sizeChanged);
}

// The far edge is rounded, not the size, so that neighbours share their pixel edges. Move
// keeps every value within the limits; the clamping covers rectangles the host sets itself.
namespace {
int spanPx(double start, double length, double tpp) {
    // At 15 twips a pixel, a start of 22 and a length of 30 span pixels 1 to 3, a width of 2; a
    // neighbour starting at 52 begins at pixel 3, with no gap. A negative length comes out as 0.
    return std::clamp(limits::clampedPixels(start + length, tpp) - limits::clampedPixels(start, tpp), 0, limits::kMaxPixels);
}
}  // namespace
int Control::pixelLeft() const { return limits::clampedPixels(lt_, Screen::TwipsPerPixelX()); }
int Control::pixelTop() const { return limits::clampedPixels(tt_, Screen::TwipsPerPixelY()); }
int Control::pixelWidth() const { return spanPx(lt_, wt_, Screen::TwipsPerPixelX()); }
int Control::pixelHeight() const { return spanPx(tt_, ht_, Screen::TwipsPerPixelY()); }

void Control::setVisible(bool v) {
    if (v == visible_) return;
    visible_ = v;
    visibilityChanged();
    invalidateContainer();
}

void Control::setEnabled(bool v) {
    if (v == enabled_) return;
    enabled_ = v;
    enabledChanged();
}

void Control::setToolTipText(const std::string& t) {
    toolTip_ = t;
    toolTipChanged();
}

void Control::setAlign(int16_t a) {
    if (a < 0 || a > 4) raiseError(err::InvalidPropertyValue);
    align_ = a;
    // Only a control directly on the form makes it lay out again. Going back to 0 leaves the
    // rectangle as it stands.
    if (auto* f = form(); f && a != 0 && container_ == static_cast<Container*>(f)) f->resized();
}

void Control::ZOrder(int16_t position) {
    if (!container_) return;
    // 0 means the front; any other number sends the control to the back.
    if (position == 0) container_->bringToFront(this);
    else container_->sendToBack(this);
    stackingChanged();
    invalidateContainer();
}

// The twips stay the same when the container changes, so Left and Top may read differently under
// the new one's scale. The old container lets go first, so the control is never listed in both.
void Control::setContainer(Container* c) {
    if (c == container_) return;
    if (container_) container_->removeChild(this);
    container_ = c;
    if (container_) container_->addChild(this);
    geometryChanged(false);
    visibilityChanged();
}

Form* Control::form() const { return owner_ ? owner_->moduleForm() : nullptr; }

void Control::raise(std::string_view eventName, Args& args, int number) {
    if (!owner_) return;
    // This needs a control held by a shared pointer, as adopt arranges.
    auto keep = shared_from_this();   // a handler may unload the form that holds this control
    Event e{eventName, number, *this, args};
    owner_->dispatch(e);
}

void Control::geometryChanged(bool) { invalidateContainer(); }

void Control::invalidateContainer() {
    // Only windowless children are painted as part of their container, so one with its own window
    // does not disturb it.
    if (container_ && !windowed()) container_->childrenChanged();
}

// Leaves the container but not the module's owned_, which removeOwned handles. Clearing the
// pointer makes a second call harmless.
void Control::destroy() {
    if (container_) container_->removeChild(this);
    container_ = nullptr;
}

// ---- Late binding of the extender -------------------------------------------------------------

const ClassInfo& Control::extenderClassInfo() {
    static ClassInfo info = [] {
        ClassBuilder<Control> b("Extender");
        b.get("Name", &Control::Name);
        b.get("Index", &Control::Index);
        b.prop("Left", &Control::Left, &Control::setLeft);
        b.prop("Top", &Control::Top, &Control::setTop);
        b.prop("Width", &Control::Width, &Control::setWidth);
        b.prop("Height", &Control::Height, &Control::setHeight);
        b.prop("Visible", &Control::Visible, &Control::setVisible);
        b.prop("Enabled", &Control::Enabled, &Control::setEnabled);
        b.prop("TabIndex", &Control::TabIndex, &Control::setTabIndex);
        b.prop("ToolTipText", &Control::ToolTipText, &Control::setToolTipText);
        b.prop("Align", &Control::Align, &Control::setAlign);
        b.prop("Tag", &Control::Tag, &Control::setTag);
        b.get("hWnd", &Control::hWnd);
        b.raw(Member{"Move", "", "", {}, {}, [](Object& o, Args& a) -> Variant {
            auto& c = static_cast<Control&>(o);
            // An argument left out becomes nullopt, which Move takes as "keep the present value".
            auto opt = [&](size_t i) -> std::optional<float> {
                if (!argGiven(a, i)) return std::nullopt;
                return a[i].toSingle();
            };
            c.Move(argRef(a, 0).toSingle(), opt(1), opt(2), opt(3));
            return Variant();
        }});
        b.raw(Member{"ZOrder", "", "", {}, {}, [](Object& o, Args& a) -> Variant {
            static_cast<Control&>(o).ZOrder(argGiven(a, 0) ? a[0].toInt() : int16_t(0));
            return Variant();
        }});
        b.raw(Member{"Container", "", "", [](Object& o, Args&) -> Variant {
            auto* c = static_cast<Control&>(o).container();
            // A control without a container, or in one that has no object to hand out, reports
            // Nothing.
            if (!c || !c->containerObject()) return Variant::nothing();
            return Variant(c->containerObject()->shared_from_this());
        }, {}, {}});
        return b.take();
    }();
    return info;
}

const ClassInfo& Control::classInfo() const { return extenderClassInfo(); }

// ---- ControlList ----------------------------------------------------------------------------

const ClassInfo& ControlList::classInfo() const {
    static ClassInfo info = [] {
        ClassBuilder<ControlList> b("Controls");
        b.get("Count", &ControlList::Count);
        b.raw(Member{"Item", "", "", [](Object& o, Args& a) -> Variant {
            auto& l = static_cast<ControlList&>(o);
            return Variant(l.Item(argRef(a, 0).toLong()).shared_from_this());
        }, {}, {}});
        return b.take();
    }();
    return info;
}

Control& ControlList::Item(int32_t i) const {
    // The index counts from 0, so with three controls 0 to 2 are valid and 3 raises the error.
    if (i < 0 || i >= Count()) raiseError(err::SubscriptOutOfRange);
    return *items_[size_t(i)];
}

}  // namespace host
