#pragma once
// ZkOnTop: keeps its form above all other windows (or not), and can take the Close command
// out of the form's window menu, which also takes away its close box.
//
// Invisible at run time. The stacking is applied each time the parent form is activated and
// whenever a property is set while the program runs; a form open in a designer is never
// touched. Once Close has been removed it stays removed: setting FormCloseButton back to
// true does not bring it back. Without Close the form refuses close requests from the
// window system (close box, Alt+F4), while the program can still unload it.

#include "host/form.h"
#include "host/user_control.h"

class ZkOnTop : public host::UserControl, public host::FormListener {
public:
    // The control's fixed size in the designer.
    static constexpr float kSize = 480;

    ZkOnTop();
    const host::ClassInfo& classInfo() const override;

    bool OnTop() const { return m_OnTop; }
    void setOnTop(bool New_OnTop);
    bool FormCloseButton() const { return m_FormCloseButton; }
    void setFormCloseButton(bool New_FormCloseButton);

    void ReadProperties(host::PropertyBag& bag) override;
    void Resize() override;
    void Terminate() override;

    // The parent form's notifications.
    void formActivate() override;

private:
    void LinkParentForm();
    void Apply();

    bool m_OnTop = true;
    bool m_FormCloseButton = true;
    host::Form* m_ParentForm = nullptr;
};

void registerZkOnTop();
