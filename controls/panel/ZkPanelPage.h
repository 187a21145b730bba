#pragma once
// The designer's property page "Panel": Caption, Alignment, Panel, Docking and BorderStyle
// of the first selected panel. Its controls and their entries are its design data,
// PanelPage.json; the position of an entry in each list is the value it stands for.

#include "host/children.h"
#include "host/property_page.h"

class PanelPage : public host::ControlPage {
public:
    PanelPage();
    void SelectionChanged() override;
    void ApplyChanges() override;

private:
    host::CheckBox& chkPanel;
    host::CheckBox& chkBorder;
    host::TextBox& txtCaption;
    host::ComboBox& cboAlignment;
    host::ComboBox& cboDocking;
};

// Makes the page known by name ("Panel"); registerZkPanel calls it.
void registerPanelPage();
