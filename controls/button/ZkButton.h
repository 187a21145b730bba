#pragma once
// ZkButton: a push button that draws its whole face itself. The face is flat at rest,
// raised while the pointer is over it and sunken while a mouse button is down; it carries
// an optional picture and a caption beside or under it, and each look has its own picture,
// caption font and caption colour. With Switch set, every press flips Value and the faces
// show SelectedPicture while Value is true. The button tells its container when the
// pointer enters (MouseEnter) and, by polling every 100 ms, when it leaves (MouseExit).
//
// Files: ZkButton.cpp holds the model and its property rows (persistence comes from them);
// ZkButtonFaces.cpp the drawing of the faces; ZkButtonInput.cpp the interaction.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "host/accessibility.h"
#include "host/children.h"
#include "host/font.h"
#include "host/object.h"
#include "host/picture.h"
#include "host/property_bag.h"
#include "host/user_control.h"

class ZkButton : public host::UserControl {
public:
    ZkButton();
    ~ZkButton() override;
    const host::ClassInfo& classInfo() const override;

    // ---- Methods ----------------------------------------------------------------------
    void DrawPressed();      // the sunken face
    void DrawUnSelected();   // the normal (flat) face
    void DrawSelected();     // the raised face
    // Redraws the normal face from Picture alone, in the buffer's current font and colour,
    // with the caption printed as stored ("&" included). Every redrawing setter calls it.
    void Refresh();
    // Shows the sunken face for 125 ms, then the normal face, then raises Click. Returns an
    // empty value; the tracking state, the poll and Value stay as they were.
    host::Variant AutoClick();

    // ---- Properties ---------------------------------------------------------------------
    host::OLE_COLOR BackColor() const;
    void setBackColor(host::OLE_COLOR New_BackColor);
    host::FontRef Font() const;
    void setFont(const host::FontRef& New_Font);
    host::OLE_COLOR ForeColor() const;
    void setForeColor(host::OLE_COLOR New_ForeColor);
    host::PictureRef MouseIcon() const;
    void setMouseIcon(const host::PictureRef& New_MouseIcon);
    int16_t MousePointer() const;
    void setMousePointer(int16_t New_MousePointer);
    host::PictureRef Picture() const;
    void setPicture(const host::PictureRef& New_Picture);
    std::string Caption() const { return m_Caption; }
    void setCaption(const std::string& New_Caption);
    int16_t DELTA() const { return m_Delta; }
    void setDELTA(int16_t New_Delta);
    host::OLE_COLOR LightBorderColor() const { return m_LightBorderColor; }
    void setLightBorderColor(host::OLE_COLOR New_LightBorderColor);
    host::OLE_COLOR DarkBorderColor() const { return m_DarkBorderColor; }
    void setDarkBorderColor(host::OLE_COLOR New_DarkBorderColor);
    int16_t Alignment() const { return m_Alignment; }
    void setAlignment(int16_t New_Alignment);          // error 393 at run time
    host::PictureRef SelectedPicture() const;
    void setSelectedPicture(const host::PictureRef& New_SelectedPicture);
    host::PictureRef PressedPicture() const;
    void setPressedPicture(const host::PictureRef& New_PressedPicture);
    host::FontRef FontSelected() const { return m_FontSelected; }
    void setFontSelected(const host::FontRef& New_FontSelected);
    host::FontRef FontPressed() const { return m_FontPressed; }
    void setFontPressed(const host::FontRef& New_FontPressed);
    host::OLE_COLOR ForeColorSelected() const { return m_ForeColorSelected; }
    void setForeColorSelected(host::OLE_COLOR New_ForeColorSelected);
    host::OLE_COLOR ForeColorPressed() const { return m_ForeColorPressed; }
    void setForeColorPressed(host::OLE_COLOR New_ForeColorPressed);
    bool Switch() const { return m_Switch; }
    void setSwitch(bool New_Switch);                   // error 393 at run time
    bool Value() const { return m_Value; }
    void setValue(bool New_Value);                     // does not redraw
    int16_t Shift() const { return m_Shift; }
    void setShift(int16_t New_Shift);                  // error 393 at run time
    std::string ToolTipText() const;
    void setToolTipText(const std::string& New_ToolTipText);
    int16_t Rows() const { return m_Rows; }
    void setRows(int16_t New_Rows);
    int16_t Cols() const { return m_Cols; }
    void setCols(int16_t New_Cols);

    // ---- Lifecycle ------------------------------------------------------------------------
    void Initialize() override;
    void InitProperties() override;
    void ReadProperties(host::PropertyBag& bag) override;
    void Resize() override;
    void Paint() override;
    void Terminate() override;
    void windowShown() override;

private:
    enum class Face { Normal, Raised, Sunken, Plain };

    // Drawing (ZkButtonFaces.cpp).
    void drawFace(Face face);
    void deferFace(Face face);
    void leaveStateOf(Face face);
    void useFaceFont(const host::FontRef& font);
    const host::Image& pictureHolderFor(Face face) const;
    void PrintCaption();

    // Interaction (ZkButtonInput.cpp).
    void handleInput();
    void StartTracking();
    void onPointerMove(float x, float y);
    void onButtonDown();
    void onButtonUp();
    void onFocusLost();
    void onCaptureTick();

    // Model (ZkButton.cpp).
    void refuseAtRunTime() const;
    void storeBackColor(host::OLE_COLOR c);
    void storeForeColor(host::OLE_COLOR c);
    // What assistive technology is told (host/accessibility.h); updateAccessibleName tells
    // it that the description changed.
    host::AccessibleDescription accessibleDescription() const;
    void updateAccessibleName();

    // Constituent children, in the order of the design (picButton last, so topmost).
    host::Timer& timCapture;
    host::PictureBox& picBuffer;
    host::Image& imgPressed;
    host::Image& imgSelected;
    host::Image& imgPicture;
    host::PictureBox& picButton;

    int16_t m_Alignment = 0;
    host::OLE_COLOR m_LightBorderColor = 0xFFFFFF;
    host::OLE_COLOR m_DarkBorderColor = 0x808080;
    int16_t m_Delta = 45;
    std::string m_Caption = "ZkButton";
    bool m_Tracking = false;
    bool m_Held = false;   // a mouse button is down on the face (reported as pressed)
    int32_t m_TppX = 15, m_TppY = 15;
    int16_t m_Rows = 16, m_Cols = 24;
    int16_t m_Shift = 15;
    bool m_Switch = false;
    bool m_Value = false;
    host::OLE_COLOR m_ForeColorSelected = 0;
    host::OLE_COLOR m_ForeColorPressed = 0;
    host::FontRef m_FontSelected;
    host::FontRef m_FontPressed;

    // Set by Terminate: an event handler may unload the form while the button raises an
    // event, and the button must then do nothing more.
    bool m_Terminated = false;
    // The face asked for last while the button was not on the screen, drawn when it comes
    // on (ZkButtonFaces.cpp).
    std::optional<Face> m_PendingFace;
    // The buffer prints each face in a working copy of that face's font, so the caption's
    // "&" underlining never changes the font object the button was given (often the form's
    // own font, shared by every control that takes the ambient font).
    host::FontRef m_FaceFont;
};

// Makes the class known to the host (form files and the designer create it by name).
void registerZkButton();
