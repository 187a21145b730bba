#pragma once
// ZkSeparator: the thin vertical groove placed between the buttons of a tool bar.
//
// A dark line with a light line one pixel to its right; the control is always 45 twips
// wide and as tall as its container makes it. Both colours are persisted; an instance left
// at the default colours stores nothing.

#include "host/children.h"
#include "host/user_control.h"

class ZkSeparator : public host::UserControl {
public:
    static constexpr host::OLE_COLOR kDefaultDarkColor = 0x80000010u;   // button shadow
    static constexpr host::OLE_COLOR kDefaultLightColor = 0x80000014u;  // 3-D highlight
    // The groove's fixed width: two one-pixel lines and a pixel of air at 15 twips a pixel.
    static constexpr float kWidth = 45;

    ZkSeparator();
    const host::ClassInfo& classInfo() const override;

    host::OLE_COLOR DarkColor() const;
    void setDarkColor(host::OLE_COLOR New_DarkColor);
    host::OLE_COLOR LightColor() const;
    void setLightColor(host::OLE_COLOR New_LightColor);

    void Initialize() override;
    void Resize() override;

private:
    void PlaceLines();
    void HoldWidth();

    host::Line& linDark;
    host::Line& linLight;
};

void registerZkSeparator();
