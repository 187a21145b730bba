// zkSplitter: attaching the two objects, the layout and dragging the bar.

#include "controls/splitter/zkSplitter.h"

#include "host/accessibility.h"
#include "host/color.h"
#include "host/errors.h"
#include "host/variant.h"

namespace {

// What AttachObjects starts from, replacing any stored share.
constexpr int32_t kAttachedMinTilePercent = 5;
constexpr int32_t kAttachedMaxTilePercent = 98;
constexpr int16_t kAttachedTilePercence = 30;

// Pointer shapes: west-east arrows over a vertical bar, north-south over a horizontal one.
constexpr int16_t kPointerDefault = 0;
constexpr int16_t kPointerWestEast = 9;
constexpr int16_t kPointerNorthSouth = 7;

// The arrow keys' codes, and the bar's colour while the splitter has the focus (the
// surface's own colour otherwise).
constexpr int16_t kKeyLeft = 37, kKeyUp = 38, kKeyRight = 39, kKeyDown = 40;
constexpr host::OLE_COLOR kFocusedBarColor = host::systemColor(host::syscolor::Highlight);
constexpr host::OLE_COLOR kBarColor = host::systemColor(host::syscolor::ButtonFace);

// The extender members of one direction. The primary axis runs across the bar, from the
// first object to the second; the secondary axis runs along the bar.
struct Axis {
    const char* pos;
    const char* size;
};
constexpr Axis kAcross{"Left", "Width"};
constexpr Axis kDown{"Top", "Height"};

// A late-bound reference that was never set fails the statement using it, as the runtime's
// "Object variable not set" does.
host::Object& bound(const host::ObjectRef& o) {
    if (!o) host::raiseError(host::err::ObjectNotSet);
    return *o;
}

double number(host::Object& o, const char* member) { return o.get(member).toDouble(); }
double end(host::Object& o, const Axis& a) { return number(o, a.pos) + number(o, a.size); }

}  // namespace

// ---- Attaching ------------------------------------------------------------------------------

void ZkSplitter::AttachObjects(host::ObjectRef oLeft, host::ObjectRef oRight, bool InitZOrder) {
    m_First = std::move(oLeft);
    m_Second = std::move(oRight);
    m_MinTilePercent = kAttachedMinTilePercent;
    m_MaxTilePercent = kAttachedMaxTilePercent;
    m_TilePercence = kAttachedTilePercence;
    lblInfo1.setVisible(false);
    lblInfo0.setVisible(false);
    FindSelf();
    m_Attached = true;
    setCanGetFocus(true);
    if (InitZOrder) {
        bound(m_First).call("ZOrder");
        bound(m_Second).call("ZOrder");
    }
    Refresh();
}

host::Variant ZkSplitter::AttachObjectsByName(host::Args& args) {
    const bool initZOrder = host::argGiven(args, 2) && args[2].toBool();
    AttachObjects(host::argRef(args, 0).toObject(), host::argRef(args, 1).toObject(), initZOrder);
    return {};
}

// The own extender is the first zkSplitter among the form's controls whose window is this
// instance's window. Without one, every layout step fails and nothing moves.
void ZkSplitter::FindSelf() {
    const auto controls = ParentControls();
    for (int32_t i = 0; i < controls->Count(); ++i) {
        host::Control& control = controls->Item(i);
        if (control.typeName() == "zkSplitter" && control.get("HWND").toLong() == hWnd()) {
            m_Self = std::static_pointer_cast<host::Control>(control.shared_from_this());
            return;
        }
    }
}

// ---- Layout ---------------------------------------------------------------------------------

void ZkSplitter::Refresh() { LayoutObjects(); }

// Resized follows every layout, also one that could move nothing.
void ZkSplitter::LayoutObjects() {
    {
        const bool outermost = !m_InLayout;
        m_InLayout = true;
        struct Leave {
            bool& flag;
            bool outermost;
            ~Leave() { if (outermost) flag = false; }
        } leave{m_InLayout, outermost};
        TileObjects();
    }
    RaiseEvent("Resized");
}

// Each statement stands alone: one that fails (nothing attached, no own extender, a size the
// object refuses) is skipped and the next one runs. The statements keep one fixed order in
// both directions (the first object's top before its left), so that whatever reacts to the
// writes, such as a nested splitter's Resize, sees the same sequence.
void ZkSplitter::TileObjects() {
    const Axis primary = m_TileMode == 1 ? kAcross : kDown;
    const Axis secondary = m_TileMode == 1 ? kDown : kAcross;
    const auto self = m_Self.lock();
    auto S = [&]() -> host::Object& { return bound(self); };
    auto A = [&]() -> host::Object& { return bound(m_First); };
    auto B = [&]() -> host::Object& { return bound(m_Second); };

    host::IgnoreErrors ignoreErrors;
    ignoreErrors([&] { A().let("Top", S().get("Top")); });
    ignoreErrors([&] { A().let(secondary.size, S().get(secondary.size)); });
    ignoreErrors([&] { A().let("Left", S().get("Left")); });
    ignoreErrors([&] {
        A().let(primary.size, host::roundHalfEven(number(S(), primary.size) * m_TilePercence / 100));
    });
    ignoreErrors([&] { B().let(secondary.pos, S().get(secondary.pos)); });
    ignoreErrors([&] { B().let(secondary.size, S().get(secondary.size)); });
    ignoreErrors([&] { B().let(primary.pos, end(A(), primary) + kBarWidth); });
    ignoreErrors([&] { B().let(primary.size, end(S(), primary) - (end(A(), primary) + kBarWidth)); });

    ignoreErrors([&] { RefreshNested(A()); });
    ignoreErrors([&] { RefreshNested(B()); });
}

// A nested splitter re-tiles its own pair in the area it was just given. One that is already
// laying out is further up this very chain of refreshes, which happens only when splitters are
// attached to each other in a circle; it is left alone so that the chain ends.
void ZkSplitter::RefreshNested(host::Object& object) {
    auto* control = dynamic_cast<host::Control*>(&object);
    if (!control || control->typeName() != "zkSplitter") return;
    auto* site = dynamic_cast<host::UserControlSite*>(control);
    const ZkSplitter* splitter = site ? site->as<ZkSplitter>() : nullptr;
    if (splitter && splitter->m_InLayout) return;
    control->call("Refresh");
}

// ---- Dragging -------------------------------------------------------------------------------
//
// State per instance, driven by the mouse on the splitter's own surface:
//   idle      press on the bar            -> dragging
//   idle      press off the bar           -> idle
//   dragging  press                       -> dragging
//   dragging  move, on or off the bar     -> dragging; the share follows the pointer when it
//                                            lies strictly between the limits
//   any       release                     -> idle, pointer 0
// Every move shows the arrows across the bar (9 side by side, 7 one above the other) while
// on the bar or dragging, and the default pointer otherwise.

void ZkSplitter::MouseDown(int16_t, int16_t, float x, float y) {
    if (OnBar(PositionAlong(x, y))) m_Dragging = true;
}

void ZkSplitter::MouseMove(int16_t, int16_t, float x, float y) {
    const double position = PositionAlong(x, y);
    if (OnBar(position) || m_Dragging) setMousePointer(m_TileMode == 1 ? kPointerWestEast : kPointerNorthSouth);
    else setMousePointer(kPointerDefault);
    if (!m_Dragging) return;

    double edge = 0, extent = 0;
    if (!BarGeometry(edge, extent) || extent == 0) return;
    const double share = host::roundHalfEven(100 / extent * position);
    if (m_MinTilePercent < share && share < m_MaxTilePercent) MoveBoundary(static_cast<int16_t>(share));
}

void ZkSplitter::MouseUp(int16_t, int16_t, float, float) {
    m_Dragging = false;
    setMousePointer(kPointerDefault);
}

void ZkSplitter::MoveBoundary(int16_t share) {
    m_TilePercence = share;
    LayoutObjects();
    host::announceAccessibleChange(*this);
}

// ---- Keyboard -------------------------------------------------------------------------------
//
// The focused splitter moves the boundary by 1 % per arrow key: left and up towards the first
// object, right and down towards the second, in either tiling direction. A step that would
// leave the open range between MinTilePercent and MaxTilePercent is refused, as a drag there
// is; the arrows are used up either way.

void ZkSplitter::KeyDown(int16_t& keyCode, int16_t) {
    int step = 0;
    if (keyCode == kKeyLeft || keyCode == kKeyUp) step = -1;
    else if (keyCode == kKeyRight || keyCode == kKeyDown) step = 1;
    if (step == 0 || !m_Attached) return;
    keyCode = 0;
    const int share = m_TilePercence + step;
    if (m_MinTilePercent < share && share < m_MaxTilePercent) MoveBoundary(static_cast<int16_t>(share));
}

void ZkSplitter::GotFocus() { setBackColor(kFocusedBarColor); }
void ZkSplitter::LostFocus() { setBackColor(kBarColor); }

double ZkSplitter::PositionAlong(float x, float y) const {
    return host::roundHalfEven(m_TileMode == 1 ? x : y);
}

// An unattached splitter, or one without its own extender, has no bar: the pointer passes
// over it without effect instead of failing on every move.
bool ZkSplitter::BarGeometry(double& edge, double& extent) {
    const auto self = m_Self.lock();
    if (!m_First || !self) return false;
    const char* size = m_TileMode == 1 ? kAcross.size : kDown.size;
    try {
        edge = number(*m_First, size);
        extent = number(*self, size);
    } catch (const host::HostError&) {
        return false;
    }
    return true;
}

bool ZkSplitter::OnBar(double position) {
    double edge = 0, extent = 0;
    if (!BarGeometry(edge, extent)) return false;
    return edge < position && position < edge + kBarWidth;
}
