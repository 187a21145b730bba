/*
 * Registers the control classes and runs the main demo window, whose button array drives the other
 * controls. create loads the form file and then connects the events; each handler looks up its
 * controls by name when it runs. Clicks open a file dialog, close the form, switch the topmost
 * state, start the progress run or show the splitter form. The progress run is the one piece of
 * state held here: a click sets m_Counter and enables the timer, and the ticks advance the counter
 * until they switch the timer off.
 */
#include "app/frmMain.h"

#include "app/frmSplitter.h"
#include "host/form_file.h"
#include "host/globals.h"

#include "controls/button/ZkButton.h"
#include "controls/commdlg/zkCommDlg.h"
#include "controls/formpos/ZkFormPos.h"
#include "controls/ontop/ZkOnTop.h"
#include "controls/panel/ZkPanel.h"
#include "controls/picture/ZkPicture.h"
#include "controls/progress/zkProgress.h"
#include "controls/ribbon/ZkRibbon.h"
#include "controls/separator/ZkSeparator.h"
#include "controls/splitter/zkSplitter.h"
#include "controls/table/ZkTable.h"

void registerDemoControls() {
    registerZkButton();
    registerZkPanel();
    registerZkPicture();
    registerzkProgress();
    registerzkSplitter();
    registerZkTable();
    registerzkCommDlg();
    registerZkSeparator();
    registerZkRibbon();
    registerZkOnTop();
    registerZkFormPos();
}

frmMain::frmMain() : host::Form("frmMain") {}

std::shared_ptr<frmMain> frmMain::create() {
    std::shared_ptr<frmMain> form(new frmMain);
    host::loadFormFile(*form, host::App::Path() + "/forms/frmMain.json");
    // Wiring looks controls up by name, so it has to follow the loading.
    form->connectHandlers();
    return form;
}

void frmMain::connectHandlers() {
    handle("cmdAction", "Click", [this](host::Event& e) { cmdAction_Click(e.index()); });
    handle("cmdAction", "MouseEnter", [this](host::Event& e) { cmdAction_MouseEnter(e.index()); });
    handle("cmdAction", "MouseExit", [this](host::Event& e) { cmdAction_MouseExit(e.index()); });
    handle("timProgress", "Timer", [this](host::Event&) { timProgress_Timer(); });
}

// Stacks the picture box under Label1 at a quarter of the client width and gives it the height
// left over by the menu panel, the label and the progress bar. With a client height of 6000 and
// bands of 900, 300 and 300, it gets 4500.
void frmMain::Form_Resize() {
    if (WindowState() == host::windowstate::Minimized) return;

    host::Control& ZkPicture1 = control("ZkPicture1");
    host::Control& panMenu = control("panMenu");
    host::Control& zkProgress = control("zkProgress");
    host::Control& Label1 = control("Label1");
    host::Control& lblInstructions = control("lblInstructions");
    host::Control& lblOnTop = control("lblOnTop");

    const float top = Label1.Top() + Label1.Height();
    const float width = ScaleWidth() / 4;
    float height = ScaleHeight() - panMenu.Height() - Label1.Height() - zkProgress.Height();
    // A client area shorter than the three fixed bands lasts only until ZkFormPos1 restores
    // the minimum height; the picture box meanwhile collapses to no height rather than
    // receiving a negative one, which a control cannot take.
    if (height < 0) height = 0;
    ZkPicture1.Move(0, top, width, height);
    // The label is placed from the picture box's new edge, so the box must move first: a client
    // width of 8000 puts that edge at 2000 and both labels at 2045.
    lblInstructions.Move(ZkPicture1.Left() + ZkPicture1.Width() + 45);
    lblOnTop.setLeft(lblInstructions.Left());
}

// Acts on a click by the button's index in the form file. An index without a case does nothing.
void frmMain::cmdAction_Click(int16_t index) {
    switch (index) {
    case 0: {
        // The chosen file is not used: the button shows what the dialog control offers.
        host::Args a{host::Variant(std::string()),                 // Filename, by reference
                     host::Variant(""),                            // FileTitle
                     host::Variant(true),                          // FileMustExist
                     host::Variant(false),                         // MultiSelect
                     host::Variant(false),                         // ReadOnly
                     host::Variant(false),                         // HideReadOnly
                     host::Variant("All (*.*)| *.*"),              // Filter
                     host::Variant(int16_t(1)),                    // FilterIndex
                     host::Variant(host::App::Path()),             // InitDir
                     host::Variant("This is ZkCommGlg control!"),  // DlgTitle
                     host::Variant("*.*"),                         // DefaultExt
                     host::Variant(int(hWnd()))};                  // Owner
        control("dlgFile").call("VBGetOpenFileName", a);
        break;
    }
    case 1:
        Unload();
        break;
    case 2: {
        host::Control& onTop = control("ZkOnTop1");
        // The button's Value is the wanted state. The caption then follows OnTop as read back from
        // the control, not the button, so it reports what the control holds.
        onTop.let("OnTop", control("cmdAction", 2).get("Value"));
        const bool topmost = onTop.get("OnTop").toBool();
        control("lblOnTop").let("Caption",
                                topmost ? "Now form is topmost. Try to click on other window. This is done by hidden ZAViRaz control."
                                        : "Now form is non-topmost. Try to click on other window. This is done by hidden ZAViRaz control.");
        break;
    }
    case 3:
        // The counter is reset before the timer is enabled, because after a finished run it rests
        // at 11 and the first tick would end the new run at once.
        m_Counter = 1;
        // Enabling again restarts the period, so a second click starts the count afresh.
        control("timProgress").let("Enabled", true);
        break;
    // Form_KeyDown sets the caption when the P key drives this button, so the click has no work
    // here.
    case 4:
        break;
    case 5: {
        auto splitter = frmSplitter::create();
        // Show(1) opens the form modally and returns after it has closed.
        splitter->Show(1);
        // The closed form is dropped here, so the next click makes a new one.
        splitter.reset();
        break;
    }
    default:
        break;
    }
}

// Indexes start at 0 but the message counts from 1, so button 0 is announced as "#1".
void frmMain::cmdAction_MouseEnter(int16_t index) {
    host::Args a{host::Variant("You're moving mouse on top of ZkButton #" + std::to_string(index + 1))};
    control("zkProgress").call("DisplayMessage", a);
}

// Puts the resting text back, whichever button the pointer left.
void frmMain::cmdAction_MouseExit(int16_t) {
    host::Args a{host::Variant("This is ZkProgress")};
    control("zkProgress").call("DisplayMessage", a);
}

void frmMain::Form_KeyDown(int16_t& keyCode, int16_t) {
    // 80 is the key code of P, equal to the ASCII value of the capital letter.
    if (keyCode != 80) return;   // the key is not consumed: the focused control still gets it
    control("cmdAction", 4).call("AutoClick");
    control("lblOnTop").let("Caption", "This was autoclick method of ZkButton!");
}

// Ticks with the counter at 1 to 10 show that many steps out of 10. The eleventh tick finds 11,
// stops the timer and clears the text, so the full bar stays visible for one whole period.
void frmMain::timProgress_Timer() {
    if (m_Counter > 10) {
        control("timProgress").let("Enabled", false);
        host::Args a{host::Variant("")};
        control("zkProgress").call("DisplayMessage", a);
        return;
    }
    host::Args a{host::Variant(10), host::Variant(int(m_Counter)), host::Variant("This is how ZkProgress works...")};
    control("zkProgress").call("DisplayProgress", a);
    m_Counter += 1;
}
