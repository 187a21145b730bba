// The "Button" property page: loading the first selected button, applying to it, and the
// change tracking.
#include "controls/button/ZkButtonPage.h"

extern const char zkButtonPageDesign[];

// Every editor marks the page changed. chkValue and txtToolTopText have no change
// notification in the page's design; they mark it too, so that Apply lights up for them as it
// does for the other five.
ButtonPage::ButtonPage()
    : host::ControlPage(zkButtonPageDesign, "ButtonPage.json",
                        {{"chkSwitch", "Click"},
                         {"chkValue", "Click"},
                         {"cboMouse", "Click"},
                         {"txtAlignment", "Change"},
                         {"txtDelta", "Change"},
                         {"txtCaption", "Change"},
                         {"txtToolTopText", "Change"}}),
      cboMouse(ctl<host::ComboBox>("cboMouse")),
      txtCaption(ctl<host::TextBox>("txtCaption")),
      txtDelta(ctl<host::TextBox>("txtDelta")),
      txtAlignment(ctl<host::TextBox>("txtAlignment")),
      txtToolTopText(ctl<host::TextBox>("txtToolTopText")),
      chkSwitch(ctl<host::CheckBox>("chkSwitch")),
      chkValue(ctl<host::CheckBox>("chkValue")) {}

// Filling the controls raises their notifications as editing does; the frame clears the
// changed flag afterwards. An error ends the load with the later controls left as they were.
void ButtonPage::SelectionChanged() {
    host::Object& button = selection();
    chkValue.setValue(int16_t(button.get("Value").toInt() & 1));
    chkSwitch.setValue(int16_t(button.get("Switch").toInt() & 1));
    txtAlignment.setText(button.get("Alignment").toString());
    txtDelta.setText(button.get("DELTA").toString());
    txtCaption.setText(button.get("Caption").toString());
    txtToolTopText.setText(button.get("ToolTipText").toString());
    ShowPointerChoice(button.get("MousePointer").toInt());
}

// In this order; a value the button refuses (text that is no 16-bit number) ends the apply
// with the earlier properties written and the later ones not.
void ButtonPage::ApplyChanges() {
    host::Object& button = selection();
    button.let("Value", host::Variant(chkValue.Value() == 1));
    button.let("Switch", host::Variant(chkSwitch.Value() == 1));
    button.let("Alignment", host::Variant(txtAlignment.Text()));
    button.let("DELTA", host::Variant(txtDelta.Text()));
    button.let("Caption", host::Variant(CaretsToReturns(txtCaption.Text())));
    button.let("MousePointer", host::Variant(int(cboMouse.ItemData(cboMouse.ListIndex()))));
    button.let("ToolTipText", host::Variant(txtToolTopText.Text()));
}

std::string ButtonPage::CaretsToReturns(std::string text) {
    for (char& ch : text)
        if (ch == '^') ch = '\r';
    return text;
}

void ButtonPage::ShowPointerChoice(int16_t pointer) {
    cboMouse.setListIndex(pointer < 99 ? pointer : cboMouse.ListCount() - 1);
}

void registerButtonPage() {
    host::registerPropertyPage<ButtonPage>("Button");
}
