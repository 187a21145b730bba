#pragma once
// The designer's property page "Button": MousePointer, Caption, DELTA, Alignment,
// ToolTipText, Switch and Value of the first selected button. Its controls and their
// entries are its design data, ButtonPage.json.

#include <cstdint>
#include <string>

#include "host/children.h"
#include "host/property_page.h"

class ButtonPage : public host::ControlPage {
public:
    ButtonPage();
    void SelectionChanged() override;
    void ApplyChanges() override;

    // Every "^" of the text becomes a carriage return; nothing else changes.
    static std::string CaretsToReturns(std::string text);

private:
    // Below 99 the entry at that position (16 is the last one; 17 to 98 name no entry and
    // fail with 380); 99 or more the last entry, "99 - Custom".
    void ShowPointerChoice(int16_t pointer);

    host::ComboBox& cboMouse;
    host::TextBox& txtCaption;
    host::TextBox& txtDelta;
    host::TextBox& txtAlignment;
    host::TextBox& txtToolTopText;
    host::CheckBox& chkSwitch;
    host::CheckBox& chkValue;
};

// Makes the page known by name ("Button"); registerZkButton calls it.
void registerButtonPage();
