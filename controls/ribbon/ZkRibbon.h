#pragma once
// ZkRibbon: a roll-out panel.
//
// At run time it sits collapsed (MinWidth x MinHeight) showing its icon inside a raised
// frame. A pointer movement over it expands it to MaxWidth x MaxHeight; a 10 ms poll then
// watches the pointer and, as soon as it is outside the control's window, collapses it and
// raises Collapsed. Only the size changes; the top-left corner stays where the container put
// it. In the designer the control keeps the size it is given.

#include <cstdint>
#include "host/children.h"
#include "host/user_control.h"

class ZkRibbon : public host::UserControl {
public:
    static constexpr host::OLE_COLOR kDefaultBackColor = 0x8000000Fu;
    static constexpr int16_t kDefaultBorderStyle = 0;
    static constexpr int32_t kDefaultMaxWidth = 2000, kDefaultMinWidth = 320;
    static constexpr int32_t kDefaultMaxHeight = 2000, kDefaultMinHeight = 320;
    static constexpr int32_t kCaptureInterval = 10;   // ms between two looks at the pointer

    ZkRibbon();
    const host::ClassInfo& classInfo() const override;

    host::OLE_COLOR BackColor() const;
    void setBackColor(host::OLE_COLOR New_BackColor);
    int16_t BorderStyle() const { return m_BorderStyle; }
    void setBorderStyle(int16_t New_BorderStyle);
    host::PictureRef Picture() const;
    void setPicture(host::PictureRef New_Picture);
    int32_t MaxWidth() const { return m_MaxWidth; }
    void setMaxWidth(int32_t New_MaxWidth);
    int32_t MinWidth() const { return m_MinWidth; }
    void setMinWidth(int32_t New_MinWidth);
    int32_t MaxHeight() const { return m_MaxHeight; }
    void setMaxHeight(int32_t New_MaxHeight);
    int32_t MinHeight() const { return m_MinHeight; }
    void setMinHeight(int32_t New_MinHeight);

    void Resize() override;
    void Paint() override;
    void Show() override;
    void MouseMove(int16_t button, int16_t shift, float x, float y) override;

private:
    void LayoutFrame();
    void Expand();
    void Collapse();
    void timCapture_Timer();

    host::Timer& timCapture;
    host::Line& linTop;
    host::Line& linLeft;
    host::Line& linBottom;
    host::Line& linRight;
    host::Image& imgIcon;

    bool m_Expanded = false;
    int16_t m_BorderStyle = kDefaultBorderStyle;
    int32_t m_MaxWidth = kDefaultMaxWidth, m_MinWidth = kDefaultMinWidth;
    int32_t m_MaxHeight = kDefaultMaxHeight, m_MinHeight = kDefaultMinHeight;
};

void registerZkRibbon();
