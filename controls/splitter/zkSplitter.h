#pragma once
// zkSplitter: tiles two other controls of its container side by side (TileMode 1) or one
// above the other (any other TileMode) and lets the user drag the boundary between them.
//
// The splitter lies underneath the two attached controls and covers the whole tiled area.
// The first object takes TilePercence percent of the splitter's extent along the tiling
// direction, the second object starts kBarWidth twips after it and ends at the splitter's far
// edge; the splitter's own surface showing through that gap is the bar the user drags. Every
// step of the layout reaches the objects and the splitter's own extender by name and is
// skipped when it fails, so an unattached splitter or one that cannot find itself moves
// nothing; Resized is raised at the end of every layout all the same.
//
// An attached control that is itself a zkSplitter is refreshed after it has been placed, so
// nested splitters re-tile their own pair.
//
// Once attached, the splitter also takes the keyboard focus (Tab reaches it; the bar then
// shows in the selection colour) and the arrow keys move the boundary by 1 %, within the
// dragging limits. Assistive technology reads it as a separator whose value is the share.

#include <cstdint>
#include <memory>
#include "host/children.h"
#include "host/control.h"
#include "host/object.h"
#include "host/property_bag.h"
#include "host/user_control.h"

class ZkSplitter : public host::UserControl {
public:
    static constexpr int16_t kDefaultTilePercence = 40;
    // The gap between the two objects, in container units (twips on the demo form).
    static constexpr double kBarWidth = 45;
    // A newly placed splitter's size in the designer, in twips.
    static constexpr float kDesignWidth = 3600, kDesignHeight = 2400;

    ZkSplitter();
    const host::ClassInfo& classInfo() const override;

    // ---- Properties ------------------------------------------------------------------------
    int32_t HWND() const { return hWnd(); }
    // 1: side by side with a vertical bar; any other value: one above the other.
    int32_t TileMode() const { return m_TileMode; }
    void setTileMode(int32_t atTileMode);
    // The first object's share in percent. Code may set any value, even 0 or above 100; the
    // limits below only bound dragging.
    int16_t TilePercence() const { return m_TilePercence; }
    void setTilePercence(int16_t New_TilePercence);
    // Exclusive limits of the share a drag can reach. A value is taken only when it lies
    // strictly between 5 and 98 and keeps the minimum below the maximum; anything else is
    // ignored without an error.
    int32_t MinTilePercent() const { return m_MinTilePercent; }
    void setMinTilePercent(int32_t alPercent);
    int32_t MaxTilePercent() const { return m_MaxTilePercent; }
    void setMaxTilePercent(int32_t alPercent);

    // ---- Methods ---------------------------------------------------------------------------
    // Takes oLeft (left or upper) and oRight (right or lower), controls of the splitter's
    // container, resets the limits to 5 and 98 and the share to 30 (replacing a stored share),
    // hides the design-time labels, finds the splitter's own extender among its form's
    // controls and lays the pair out. InitZOrder brings both objects above the splitter.
    void AttachObjects(host::ObjectRef oLeft, host::ObjectRef oRight, bool InitZOrder = false);
    // Runs the layout.
    void Refresh();

    // ---- Lifecycle -------------------------------------------------------------------------
    void Resize() override;
    void Terminate() override;
    void MouseDown(int16_t button, int16_t shift, float x, float y) override;
    void MouseMove(int16_t button, int16_t shift, float x, float y) override;
    void MouseUp(int16_t button, int16_t shift, float x, float y) override;
    void KeyDown(int16_t& keyCode, int16_t shift) override;
    void GotFocus() override;
    void LostFocus() override;

private:
    host::Variant AttachObjectsByName(host::Args& args);
    void LayoutObjects();
    void TileObjects();
    void RefreshNested(host::Object& object);
    // The user moved the boundary (dragging, the arrow keys) to share, which lies within the
    // limits: not a design change, so no PropertyChanged.
    void MoveBoundary(int16_t share);
    void FindSelf();
    // The first object's extent along the tiling direction (where the bar begins, in the
    // splitter's own units) and the splitter's extent; false when either cannot be read.
    bool BarGeometry(double& edge, double& extent);
    double PositionAlong(float x, float y) const;
    bool OnBar(double position);

    // The design-time hint, the control array lblInfo (0) and (1).
    host::Label& lblInfo0;
    host::Label& lblInfo1;

    // The splitter's own entry in its container. Held weakly: the entry owns the splitter.
    std::weak_ptr<host::Control> m_Self;
    host::ObjectRef m_First;
    host::ObjectRef m_Second;
    bool m_Attached = false;
    int16_t m_TilePercence = 0;
    int32_t m_TileMode = 0;
    int32_t m_MinTilePercent = 0;
    int32_t m_MaxTilePercent = 0;
    bool m_Dragging = false;
    // True while this splitter's layout runs: splitters attached to each other in a circle
    // would otherwise refresh one another without end.
    bool m_InLayout = false;
};

// Makes "zkSplitter" known to form files and to createUserControl.
void registerZkSplitter();
// The name the demo's registration looks for (register<class name as the form files spell it>).
inline void registerzkSplitter() { registerZkSplitter(); }
