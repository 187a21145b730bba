#pragma once
// ZkPanel: a container that frames its area with etched lines, shows one caption at one of
// nine places inside it and, at run time, can keep itself at one of nine places on its form.
//
// The frame is six Line children and the caption a Label child; the panel draws nothing
// itself. Its single layout pass, LayoutPanel, colours, shows and places the lines and moves
// the caption. It runs on Resize, on the first Paint after ReadProperties, at the first
// run-time Show, after a write of Caption or Alignment and after every read of Font (so also
// while the panel is saved). Colour writes wait for it; Panel and BorderStyle writes only
// show or hide lines at once, and the next pass applies the whole rule again.
//
// Docking: at its first run-time Show the panel links its parent form, gives itself a fresh
// random ID and finds its own entry among the form's controls by that ID; every Resize of the
// form then moves that entry to the position chosen by Docking. The panel never changes its
// own size.

#include <cstdint>
#include <memory>
#include <string>

#include "host/children.h"
#include "host/control.h"
#include "host/font.h"
#include "host/form.h"
#include "host/user_control.h"

class ZkPanel : public host::UserControl, public host::FormListener {
public:
    ZkPanel();
    const host::ClassInfo& classInfo() const override;

    // ---- Properties -------------------------------------------------------------------
    // Every write ends with PropertyChanged under the property's own name.
    host::OLE_COLOR ShadowColor() const { return m_ShadowColor; }
    void setShadowColor(host::OLE_COLOR New_ShadowColor);
    host::OLE_COLOR HighlightColor() const { return m_HighlightColor; }
    void setHighlightColor(host::OLE_COLOR New_HighlightColor);
    host::OLE_COLOR BackColor() const { return surface().BackColor(); }
    void setBackColor(host::OLE_COLOR New_BackColor);
    // True: a framed 3-D panel; false: a menu or tool-bar strip (top and bottom lines only).
    bool Panel() const { return m_Panel; }
    void setPanel(bool New_Panel);
    std::string Caption() const { return lblCaption.Caption(); }
    void setCaption(const std::string& New_Caption);
    // Caption position 0-8 on the nine-position grid; other values leave the caption alone.
    int16_t Alignment() const { return m_Alignment; }
    void setAlignment(int16_t New_Alignment);
    // Reading the font runs the layout pass, so that saving a panel lays it out.
    host::FontRef Font();
    void setFont(const host::FontRef& New_Font);
    host::OLE_COLOR ForeColor() const { return lblCaption.ForeColor(); }
    void setForeColor(host::OLE_COLOR New_ForeColor);
    // Docking position 1-9 on the nine-position grid, 0 (or any other value) for none. A
    // write takes effect at the next resize of the form.
    int16_t Docking() const { return m_Docking; }
    void setDocking(int16_t New_Docking);
    // 0: no frame; any other value: the frame is drawn.
    int16_t BorderStyle() const { return m_BorderStyle; }
    void setBorderStyle(int16_t New_BorderStyle);
    int32_t ID() const { return m_ID; }
    void setID(int32_t New_ID);

    // ---- Host notifications -----------------------------------------------------------
    void ReadProperties(host::PropertyBag& bag) override;
    void Resize() override;
    void Paint() override;
    void Show() override;
    void Terminate() override;
    void formResize() override;

private:
    void LayoutPanel();
    void ShowFrameLines();
    void FindSelf();
    void DockPanel();

    // Constituent children, in the order of the panel's design.
    host::Label& lblCaption;
    host::Line& linRightBorder;
    host::Line& linMiddleBorder;
    host::Line& linLeftBorder;
    host::Line& linBottom;
    host::Line& linMiddle;
    host::Line& linTop;

    host::OLE_COLOR m_ShadowColor = 0x80000010u;
    host::OLE_COLOR m_HighlightColor = 0x80000014u;
    int32_t m_ID = 0;
    int16_t m_BorderStyle = 1;
    int16_t m_Docking = 0;
    int16_t m_Alignment = 0;
    bool m_Panel = false;
    // The panel's own entry among its form's controls, found by ID at the first run-time
    // Show. Held weakly: the entry owns the panel, so a strong reference would keep both
    // alive if the panel were never terminated.
    std::weak_ptr<host::Control> m_Self;
    bool m_Shown = false;
    bool m_NeedsLayout = false;
    // The linked parent form; null until the first run-time Show and again after Terminate.
    host::Form* m_ParentForm = nullptr;
};

// Makes "ZkPanel" known to form files and to createUserControl.
void registerZkPanel();
