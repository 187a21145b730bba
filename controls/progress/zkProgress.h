#pragma once
// zkProgress: a one-line status and progress strip.
//
// DisplayMessage shows a centred text; DisplayProgress shows a centred "<message> <P>%"
// with a bar growing from the left edge over P percent of the width. The display surface
// draws in invert mode, so the bar inverts what it covers and text under it stays readable
// in inverted colours. Six etched lines, children of the display surface, frame the strip
// above everything drawn on it. Every Resize or Paint lays the strip out again and shows the
// last message, which replaces a progress display.
//
// The Font property is applied to the display surface: the strip prints in it.
//
// The owner reaches both methods by late binding (call("DisplayMessage", ...)).

#include <cstdint>
#include <string>
#include "host/children.h"
#include "host/font.h"
#include "host/user_control.h"

class zkProgress : public host::UserControl {
public:
    static constexpr host::OLE_COLOR kDefaultShadowColor = 0x80000010u;
    static constexpr host::OLE_COLOR kDefaultHighlightColor = 0x80000014u;
    static constexpr host::OLE_COLOR kDefaultBackColor = 0x8000000Fu;
    static constexpr host::OLE_COLOR kDefaultForeColor = 0x80000012u;
    static constexpr host::OLE_COLOR kDefaultFillColor = 0x80000002u;
    static constexpr int16_t kDefaultBorderStyle = 0;

    zkProgress();
    const host::ClassInfo& classInfo() const override;

    // ---- Methods ---------------------------------------------------------------------------
    void DisplayMessage(const std::string& asMessage);
    // Raises 6 when alCurrent x 100 leaves the 32-bit range or the percentage the 16-bit
    // range, and 11 when alMax is 0 with alCurrent not 0; the strip is then left unchanged.
    void DisplayProgress(int32_t alMax, int32_t alCurrent, const std::string& asMessage);
    void LayoutProgress();

    // ---- Properties ------------------------------------------------------------------------
    host::OLE_COLOR ShadowColor() const { return m_ShadowColor; }
    void setShadowColor(host::OLE_COLOR New_ShadowColor);
    host::OLE_COLOR HighlightColor() const { return m_HighlightColor; }
    void setHighlightColor(host::OLE_COLOR New_HighlightColor);
    host::FontRef Font() const { return m_Font; }
    void setFont(host::FontRef New_Font);
    int16_t BorderStyle() const { return m_BorderStyle; }
    void setBorderStyle(int16_t New_BorderStyle);
    host::OLE_COLOR BackColor() const;
    host::OLE_COLOR ForeColor() const;
    void setForeColor(host::OLE_COLOR New_ForeColor);

    // ---- Lifecycle -------------------------------------------------------------------------
    void ReadProperties(host::PropertyBag& bag) override;
    void WriteProperties(host::PropertyBag& bag) override;
    void Resize() override;
    void Paint() override;
    void Terminate() override;

private:
    void useFont(host::FontRef font);
    host::Variant callDisplayMessage(host::Args& args);
    host::Variant callDisplayProgress(host::Args& args);

    host::PictureBox& picDisplay;
    host::Line& linRightBorder;
    host::Line& linMiddleBorder;
    host::Line& linLeftBorder;
    host::Line& linMiddle;
    host::Line& linTop;
    host::Line& linBottom;

    host::OLE_COLOR m_ShadowColor = kDefaultShadowColor;
    host::OLE_COLOR m_HighlightColor = kDefaultHighlightColor;
    host::FontRef m_Font;
    int16_t m_BorderStyle = kDefaultBorderStyle;
    std::string m_Message;
    // What assistive technology is told: the text shown, and the percentage of a progress
    // display (-1 while a message shows).
    std::string m_Spoken;
    int m_Percent = -1;
};

void registerzkProgress();
