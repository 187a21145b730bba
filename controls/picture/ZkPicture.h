#pragma once
// ZkPicture: a picture box whose drawing surface takes the size of its picture and scrolls
// inside a frame.
//
// To the host the control looks like a PictureBox: almost every property and drawing method
// is the same-named member of the inner surface picImage, passed straight through, while
// BorderStyle, Appearance and BackColor belong to the frame picContainer. The control keeps
// no state of its own; everything lives in its five children:
//
//   picContainer   the frame and viewport, filling the control; its scale is a hundredth
//                  of its inner width and height, so scroll values are percentages
//     picImage     the surface offered to the host; sizes itself to its picture
//     hHor, vVert  the scroll bars, shown only when the surface does not fit
//     picResize    the plain square in the corner between the two bars
//
// Stacking inside the frame, top first: picResize, vVert, hHor, picImage, so the bars and
// the corner square cover the picture where they overlap it.
//
// Events come only from picImage, with picImage's own by-reference arguments, so that a
// handler that changes an argument changes what the surface sees (KeyAscii 0 swallows the
// key). The frame, the bars and the corner square raise nothing.

#include <cstdint>
#include <string>
#include <string_view>

#include "host/children.h"
#include "host/user_control.h"

class ZkPicture : public host::UserControl {
public:
    ZkPicture();
    const host::ClassInfo& classInfo() const override;

    // The nine events in the order of the event list (numbered from 1), with the
    // descriptions the control publishes for them.
    struct EventInfo {
        const char* name;
        const char* description;
    };
    static const EventInfo kEvents[9];

    // ---- Colour operations on the surface ---------------------------------------------
    void AdjustColors(int16_t aiContrast, int16_t aiBrightness, int16_t aiColorfulness);
    void GetColorInfo(int16_t& aiContrast, int16_t& aiBrightness, int16_t& aiColorfulness);
    void ChangeColor(int16_t r, int16_t g, int16_t b);
    void Invert();

    // ---- Layout -----------------------------------------------------------------------
    // Fits the frame to the control, decides which bars are needed, places the bars and
    // the corner square and sets the scroll ranges. Every failing step is skipped; the pass
    // never reports an error.
    void RefreshControl();

    // ---- Pass-through properties (picImage unless noted) -------------------------------
    // Typed access for the program's own code. The property rows (ZkPictureMembers.cpp) are
    // the one definition: a write goes through the row, which reaches the child and ends with
    // PropertyChanged.
    bool AutoRedraw() const { return picImage.surface().AutoRedraw(); }
    void setAutoRedraw(bool New_AutoRedraw) { let("AutoRedraw", host::Variant(New_AutoRedraw)); }
    float CurrentX() const { return picImage.surface().CurrentX(); }
    void setCurrentX(float New_CurrentX) { let("CurrentX", host::Variant(New_CurrentX)); }
    float CurrentY() const { return picImage.surface().CurrentY(); }
    void setCurrentY(float New_CurrentY) { let("CurrentY", host::Variant(New_CurrentY)); }
    int16_t DrawMode() const { return picImage.surface().DrawMode(); }
    void setDrawMode(int16_t New_DrawMode) { let("DrawMode", host::Variant(New_DrawMode)); }
    int16_t DrawStyle() const { return picImage.surface().DrawStyle(); }
    void setDrawStyle(int16_t New_DrawStyle) { let("DrawStyle", host::Variant(New_DrawStyle)); }
    int16_t DrawWidth() const { return picImage.surface().DrawWidth(); }
    void setDrawWidth(int16_t New_DrawWidth) { let("DrawWidth", host::Variant(New_DrawWidth)); }
    host::OLE_COLOR FillColor() const { return picImage.surface().FillColor(); }
    void setFillColor(host::OLE_COLOR New_FillColor) { let("FillColor", host::Variant(New_FillColor)); }
    int16_t FillStyle() const { return picImage.surface().FillStyle(); }
    void setFillStyle(int16_t New_FillStyle) { let("FillStyle", host::Variant(New_FillStyle)); }
    host::FontRef Font() const { return picImage.surface().Font(); }
    void setFont(const host::FontRef& New_Font) { let("Font", host::Variant(New_Font)); }
    bool FontBold() const { return picImage.surface().FontBold(); }
    void setFontBold(bool New_FontBold) { let("FontBold", host::Variant(New_FontBold)); }
    bool FontItalic() const { return picImage.surface().FontItalic(); }
    void setFontItalic(bool New_FontItalic) { let("FontItalic", host::Variant(New_FontItalic)); }
    std::string FontName() const { return picImage.surface().FontName(); }
    void setFontName(const std::string& New_FontName) { let("FontName", host::Variant(New_FontName)); }
    float FontSize() const { return picImage.surface().FontSize(); }
    void setFontSize(float New_FontSize) { let("FontSize", host::Variant(New_FontSize)); }
    bool FontStrikethru() const { return picImage.surface().FontStrikethru(); }
    void setFontStrikethru(bool New_FontStrikethru) { let("FontStrikethru", host::Variant(New_FontStrikethru)); }
    bool FontTransparent() const { return picImage.surface().FontTransparent(); }
    void setFontTransparent(bool New_FontTransparent) { let("FontTransparent", host::Variant(New_FontTransparent)); }
    bool FontUnderline() const { return picImage.surface().FontUnderline(); }
    void setFontUnderline(bool New_FontUnderline) { let("FontUnderline", host::Variant(New_FontUnderline)); }
    host::OLE_COLOR ForeColor() const { return picImage.surface().ForeColor(); }
    void setForeColor(host::OLE_COLOR New_ForeColor) { let("ForeColor", host::Variant(New_ForeColor)); }
    host::PictureRef MouseIcon() const { return picImage.MouseIcon(); }
    void setMouseIcon(const host::PictureRef& New_MouseIcon) { let("MouseIcon", host::Variant(New_MouseIcon)); }
    int16_t MousePointer() const { return picImage.MousePointer(); }
    void setMousePointer(int16_t New_MousePointer) { let("MousePointer", host::Variant(New_MousePointer)); }
    host::PictureRef Picture() const;
    void setPicture(host::PictureRef New_Picture);     // runs RefreshControl
    float ScaleHeight() const { return picImage.surface().ScaleHeight(); }
    void setScaleHeight(float New_ScaleHeight) { let("ScaleHeight", host::Variant(New_ScaleHeight)); }
    float ScaleLeft() const { return picImage.surface().ScaleLeft(); }
    void setScaleLeft(float New_ScaleLeft) { let("ScaleLeft", host::Variant(New_ScaleLeft)); }
    int16_t ScaleMode() const { return picImage.surface().ScaleMode(); }
    void setScaleMode(int16_t New_ScaleMode) { let("ScaleMode", host::Variant(New_ScaleMode)); }
    float ScaleTop() const { return picImage.surface().ScaleTop(); }
    void setScaleTop(float New_ScaleTop) { let("ScaleTop", host::Variant(New_ScaleTop)); }
    float ScaleWidth() const { return picImage.surface().ScaleWidth(); }
    void setScaleWidth(float New_ScaleWidth) { let("ScaleWidth", host::Variant(New_ScaleWidth)); }
    std::string ToolTipText() const { return picImage.ToolTipText(); }
    void setToolTipText(const std::string& New_ToolTipText) { let("ToolTipText", host::Variant(New_ToolTipText)); }
    // The frame's members.
    int16_t Appearance() const;
    // Copies the frame's colour to the surface, then runs RefreshControl.
    void setAppearance(int16_t New_Appearance);
    int16_t BorderStyle();                             // every read runs RefreshControl
    void setBorderStyle(int16_t New_BorderStyle);      // takes effect at the next layout pass
    host::OLE_COLOR BackColor() const;                 // the frame's colour
    void setBackColor(const host::OLE_COLOR& New_BackColor);  // the frame, then the surface
    host::PictureRef Image() const;

    // ---- Pass-through drawing methods on picImage --------------------------------------
    void DrawCircle(float X, float Y, float Radius, host::OLE_COLOR Color, float StartPos,
                    float EndPos, float Aspect);
    void Cls();
    // A plain line when Rectangle is false (Fill is then ignored), a box outline when only
    // Rectangle is true, a box filled with Color when both are.
    void DrawLine(float X1, float Y1, float X2, float Y2, host::OLE_COLOR Color, bool Rectangle,
                  bool Fill);
    // Absent optional arguments (Variant::missing()) stay absent.
    void PaintPicture(const host::PictureRef& Picture, float X1, float Y1,
                      const host::Variant& Width1 = host::Variant::missing(),
                      const host::Variant& Height1 = host::Variant::missing(),
                      const host::Variant& X2 = host::Variant::missing(),
                      const host::Variant& Y2 = host::Variant::missing(),
                      const host::Variant& Width2 = host::Variant::missing(),
                      const host::Variant& Height2 = host::Variant::missing(),
                      const host::Variant& Opcode = host::Variant::missing());
    host::OLE_COLOR Point(float X, float Y) const;
    void PSet_(float X, float Y, host::OLE_COLOR Color);
    float TextHeight(std::string_view Str) const;
    float TextWidth(std::string_view Str) const;

    // ---- Host notifications -------------------------------------------------------------
    void Initialize() override;
    void Resize() override;
    void Show() override;

private:
    // Moves picImage to match both bars' values; run by each bar's Change.
    void PositionImage();
    void handleChildEvents();

    // Late-bound forms of the methods: arguments by reference in the argument vector.
    host::Variant callAdjustColors(host::Args& a);
    host::Variant callGetColorInfo(host::Args& a);
    host::Variant callChangeColor(host::Args& a);
    host::Variant callDrawCircle(host::Args& a);
    host::Variant callDrawLine(host::Args& a);
    host::Variant callPaintPicture(host::Args& a);
    host::Variant callPoint(host::Args& a);
    host::Variant callPSet(host::Args& a);
    host::Variant callTextHeight(host::Args& a);
    host::Variant callTextWidth(host::Args& a);

    // The children, as the design names them. These are links, not state: the children
    // are owned by the control's module and hold everything.
    host::PictureBox& picContainer;
    host::PictureBox& picImage;
    host::HScrollBar& hHor;
    host::VScrollBar& vVert;
    host::PictureBox& picResize;
};

// Registers the class with the host so that forms and form files can create it.
void registerZkPicture();
