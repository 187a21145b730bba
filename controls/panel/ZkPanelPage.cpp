// The "Panel" property page: loading the first selected panel, applying to it, and the
// change tracking.
#include "controls/panel/ZkPanelPage.h"

extern const char zkPanelPageDesign[];

PanelPage::PanelPage()
    : host::ControlPage(zkPanelPageDesign, "PanelPage.json",
                        {{"txtCaption", "Change"},
                         {"chkPanel", "Click"},
                         {"chkBorder", "Click"},
                         {"cboDocking", "Click"},
                         {"cboAlignment", "Click"}}),
      chkPanel(ctl<host::CheckBox>("chkPanel")),
      chkBorder(ctl<host::CheckBox>("chkBorder")),
      txtCaption(ctl<host::TextBox>("txtCaption")),
      cboAlignment(ctl<host::ComboBox>("cboAlignment")),
      cboDocking(ctl<host::ComboBox>("cboDocking")) {}

// A value a list or check box refuses (Alignment 12, BorderStyle 5) ends the load there with
// error 380; the later controls stay as they were.
void PanelPage::SelectionChanged() {
    host::Object& panel = selection();
    cboAlignment.setListIndex(panel.get("Alignment").toLong());
    txtCaption.setText(panel.get("Caption").toString());
    chkPanel.setValue(int16_t(panel.get("Panel").toInt() & 1));
    cboDocking.setListIndex(panel.get("Docking").toLong());
    chkBorder.setValue(panel.get("BorderStyle").toInt());
}

// A list without a selection writes -1.
void PanelPage::ApplyChanges() {
    host::Object& panel = selection();
    panel.let("Alignment", host::Variant(int(cboAlignment.ListIndex())));
    panel.let("Caption", host::Variant(txtCaption.Text()));
    panel.let("Panel", host::Variant(chkPanel.Value() == 1));
    panel.let("Docking", host::Variant(int(cboDocking.ListIndex())));
    panel.let("BorderStyle", host::Variant(chkBorder.Value()));
}

void registerPanelPage() {
    host::registerPropertyPage<PanelPage>("Panel");
}
