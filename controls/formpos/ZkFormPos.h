#pragma once
// ZkFormPos: restores its form's window state, size and position when the form loads,
// centres the form if asked, keeps it from being resized below a minimum size, and saves the
// window state and position when the form unloads.
//
// Invisible at run time. The saved values live in the per-user settings store under the
// application's title, in the section named after the form:
//   "WindowState"  "0" normal, "1" minimised, "2" maximised     written on every unload
//   "Left", "Top", "Width", "Height"  twips, as locale-aware text  written when normal and
//                                                                   RememberFormPosition
// A saved value that is not a number counts as absent (its default is used and the key is
// named on standard error). A restored window of which too little would be visible on any
// monitor (one removed since the last run) is centred on the primary monitor instead.

#include <cstdint>
#include "host/form.h"
#include "host/user_control.h"

class ZkFormPos : public host::UserControl, public host::FormListener {
public:
    // The control's fixed size in the designer.
    static constexpr float kWidth = 240, kHeight = 230;

    ZkFormPos();
    const host::ClassInfo& classInfo() const override;

    int32_t MinHeight() const { return m_MinHeight; }
    void setMinHeight(int32_t New_MinHeight);
    int32_t MinWidth() const { return m_MinWidth; }
    void setMinWidth(int32_t New_MinWidth);
    bool CenterForm() const { return m_CenterForm; }
    void setCenterForm(bool New_CenterForm);
    bool RememberFormPosition() const { return m_RememberFormPosition; }
    void setRememberFormPosition(bool New_RememberFormPosition);

    // No InitProperties: a newly placed instance starts from the member initialisers below,
    // which differ from the persisted defaults, and the designer saves them as they are.
    void ReadProperties(host::PropertyBag& bag) override;
    void Resize() override;
    void Terminate() override;

    // The parent form's notifications.
    void formLoad() override;
    void formResize() override;
    void formUnload(int16_t& cancel) override;

private:
    void LinkParentForm();
    void RestoreWindow(host::Form& form);
    void CenterOnScreen(host::Form& form);

    int32_t m_MinHeight = 0;
    int32_t m_MinWidth = 0;
    bool m_CenterForm = false;
    bool m_RememberFormPosition = false;
    host::Form* m_ParentForm = nullptr;
};

void registerZkFormPos();
