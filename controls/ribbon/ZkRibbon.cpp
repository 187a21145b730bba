#include "controls/ribbon/ZkRibbon.h"

#include "host/os.h"

namespace {
constexpr host::OLE_COLOR kHighlight = 0x80000014u;   // 3-D highlight: top and left edges
constexpr host::OLE_COLOR kShadow = 0x80000010u;      // button shadow: bottom and right edges
}  // namespace

ZkRibbon::ZkRibbon()
    : timCapture(add<host::Timer>("timCapture")),
      linTop(add<host::Line>("linTop")),
      linLeft(add<host::Line>("linLeft")),
      linBottom(add<host::Line>("linBottom")),
      linRight(add<host::Line>("linRight")),
      imgIcon(add<host::Image>("imgIcon")) {
    timCapture.setEnabled(false);
    timCapture.setInterval(kCaptureInterval);
    linTop.setBorderColor(kHighlight);
    linLeft.setBorderColor(kHighlight);
    linBottom.setBorderColor(kShadow);
    linRight.setBorderColor(kShadow);
    imgIcon.Move(0, 0, 510, 420);
    // What rolls out is the controls placed on it (a row of buttons, say).
    setControlContainer(true);

    // The icon covers part of the surface; a movement over it counts as one over the surface.
    handle("imgIcon", "MouseMove", [this](host::Event& e) {
        MouseMove(e.args.at(0).toInt(), e.args.at(1).toInt(), e.args.at(2).toSingle(),
                  e.args.at(3).toSingle());
    });
    handle("timCapture", "Timer", [this](host::Event&) { timCapture_Timer(); });
    declareEvents({"Collapsed"});
}

void ZkRibbon::Resize() { LayoutFrame(); }
void ZkRibbon::Paint() { LayoutFrame(); }

// Showing at run time starts in the collapsed state, poll included: a form shown again while
// the ribbon was rolled out must not leave it small but still marked expanded.
void ZkRibbon::Show() {
    if (!UserMode()) return;
    Collapse();
    m_Expanded = false;
    timCapture.setEnabled(false);
}

// The raised frame: light top and left edges, dark bottom and right edges one pixel
// (10 twips, rounded onto the pixel) inside the far sides.
void ZkRibbon::LayoutFrame() {
    const float sw = ScaleWidth(), sh = ScaleHeight();
    linTop.setX1(0);
    linTop.setX2(sw);
    linTop.setY1(0);
    linTop.setY2(0);
    linLeft.setX1(0);
    linLeft.setX2(0);
    linLeft.setY1(0);
    linLeft.setY2(sh);
    linBottom.setX1(0);
    linBottom.setX2(sw);
    linBottom.setY1(sh - 10);
    linBottom.setY2(linBottom.Y1());
    linRight.setX1(sw - 10);
    linRight.setX2(linRight.X1());
    linRight.setY1(0);
    linRight.setY2(sh);
}

void ZkRibbon::Expand() {
    setWidth(static_cast<float>(m_MaxWidth));
    setHeight(static_cast<float>(m_MaxHeight));
}

void ZkRibbon::Collapse() {
    setWidth(static_cast<float>(m_MinWidth));
    setHeight(static_cast<float>(m_MinHeight));
}

// States at run time (the timer runs exactly while expanded):
//   collapsed --pointer moves over the surface or the icon--> expanded, poll on
//   expanded  --poll finds the pointer outside the window---> collapsed, poll off, Collapsed
// The designer owns the pointer, so a design-time instance never rolls out.
void ZkRibbon::MouseMove(int16_t, int16_t, float, float) {
    if (m_Expanded || !UserMode()) return;
    Expand();
    m_Expanded = true;
    timCapture.setEnabled(true);
}

// A point on an edge of the window rectangle counts as inside.
void ZkRibbon::timCapture_Timer() {
    host::RECT rect;
    host::POINTAPI pointer;
    host::os().GetWindowRect(hWnd(), rect);
    host::os().GetCursorPos(pointer);
    const bool outside = pointer.x < rect.Left || pointer.x > rect.Right ||
                         pointer.y < rect.Top || pointer.y > rect.Bottom;
    if (!outside) return;
    Collapse();
    m_Expanded = false;
    timCapture.setEnabled(false);
    RaiseEvent("Collapsed");
}

void registerZkRibbon() {
    host::registerControl<ZkRibbon>("ZkRibbon", ZkRibbon::kDefaultMaxWidth,
                                    ZkRibbon::kDefaultMaxHeight);
}
