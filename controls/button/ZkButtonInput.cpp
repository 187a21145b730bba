// ZkButton's interaction: pointer, mouse buttons, keys, focus, the pointer-leave poll and
// AutoClick. Every mouse button acts alike; no key presses the button.
//
// The button notices the pointer arriving through pointer moves on its face, and notices it
// leaving only by polling: every 100 ms timCapture compares the pointer with the face's
// window rectangle.
//
//   State        m_Tracking  poll  face on screen
//   Idle         false       off   normal
//   Hover        true        on    raised
//   Pressed      true        on    sunken
//   Released     false       on    unchanged (sunken after an ordinary click)
//   Dragged out  false       on    normal   (a mouse button held, the pointer outside)
//
//   Idle, Released  --move over the face-->   Hover [raised]; MouseEnter
//   any             --button down-->          Pressed [sunken]; Value flips; MouseEnter
//   any             --button up-->            Released [unchanged]; MouseEnter, Click
//   Hover, Pressed  --move outside, held-->   Dragged out [normal]
//   Dragged out     --move outside, held-->   Dragged out [raised, then normal]; MouseEnter
//   Dragged out     --move over the face-->   Hover [raised]; MouseEnter
//   any but Idle    --poll: pointer outside-> Idle [normal]; MouseExit
//   any             --AutoClick-->            unchanged [sunken, 125 ms, normal]; Click
//   any             --Paint, Resize-->        unchanged [normal]
//   Idle, Released, Dragged out --focus lost--> unchanged [normal]

#include "controls/button/ZkButton.h"

#include <memory>

#include "host/os.h"

void ZkButton::handleInput() {
    handle("picButton", "MouseMove", [this](host::Event& e) {
        onPointerMove(e.args.at(2).toSingle(), e.args.at(3).toSingle());
    });
    handle("picButton", "MouseDown", [this](host::Event&) { onButtonDown(); });
    handle("picButton", "MouseUp", [this](host::Event&) { onButtonUp(); });
    // KeyAscii travels by reference: a container that changes it changes it for picButton.
    handle("picButton", "KeyPress", [this](host::Event& e) { RaiseEvent("KeyPress", e.args); });
    handle("picButton", "LostFocus", [this](host::Event&) { onFocusLost(); });
    handle("timCapture", "Timer", [this](host::Event&) { onCaptureTick(); });
    // picButton's window is the one that gets exposed; with AutoRedraw off (a new
    // instance) it keeps nothing, so its repaint is the control's Paint.
    handle("picButton", "Paint", [this](host::Event&) { Paint(); });
}

void ZkButton::StartTracking() {
    m_Tracking = true;
    timCapture.setEnabled(true);
    RaiseEvent("MouseEnter");
}

// While a mouse button is held the window system keeps sending the face's pointer moves
// even with the pointer outside; only then does the second test find it outside.
void ZkButton::onPointerMove(float x, float y) {
    const auto keepAlive = weak_from_this().lock();
    if (!m_Tracking) {
        m_Tracking = true;
        StartTracking();
        if (m_Terminated) return;
        DrawSelected();
    }
    const host::Surface& s = picButton.surface();
    const bool outside = x < s.ScaleLeft() || y < s.ScaleTop() || x > s.ScaleLeft() + s.ScaleWidth() ||
                         y > s.ScaleTop() + s.ScaleHeight();
    if (outside) {
        DrawUnSelected();
        m_Tracking = false;
    }
}

void ZkButton::onButtonDown() {
    m_Value = !m_Value;
    m_Held = true;
    updateAccessibleName();
    DrawPressed();
    StartTracking();
}

// The face is not redrawn: the sunken face stays until the next pointer move or the poll.
void ZkButton::onButtonUp() {
    const auto keepAlive = weak_from_this().lock();
    StartTracking();
    if (m_Terminated) return;
    m_Tracking = false;
    m_Held = false;
    updateAccessibleName();
    RaiseEvent("Click");
}

void ZkButton::onFocusLost() {
    if (!m_Tracking) DrawUnSelected();
}

// The rectangle's right and bottom count as inside. A failing window call leaves the
// rectangle or the point at zero, and the comparison uses those zeros.
void ZkButton::onCaptureTick() {
    host::RECT r;
    host::POINTAPI p;
    host::os().GetWindowRect(picButton.hWnd(), r);
    host::os().GetCursorPos(p);
    const bool outside = p.x < r.Left || p.x > r.Right || p.y < r.Top || p.y > r.Bottom;
    if (!outside) return;
    DrawUnSelected();
    m_Tracking = false;
    timCapture.setEnabled(false);
    RaiseEvent("MouseExit");
}

host::Variant ZkButton::AutoClick() {
    DrawPressed();
    host::os().Sleep(125);
    DrawUnSelected();
    RaiseEvent("Click");
    return host::Variant();
}
