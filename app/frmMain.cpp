#include "app/frmMain.h"

#include "host/form_file.h"
#include "host/globals.h"

// A control library announces itself to the code that links it (ZK_HAVE_CONTROL_<FOLDER>,
// set by zk_control); with the header check this keeps the demo building while the controls
// are still being added.
#if __has_include("controls/button/ZkButton.h") && defined(ZK_HAVE_CONTROL_BUTTON)
#include "controls/button/ZkButton.h"
#define ZK_WITH_BUTTON
#endif
#if __has_include("controls/panel/ZkPanel.h") && defined(ZK_HAVE_CONTROL_PANEL)
#include "controls/panel/ZkPanel.h"
#define ZK_WITH_PANEL
#endif
#if __has_include("controls/picture/ZkPicture.h") && defined(ZK_HAVE_CONTROL_PICTURE)
#include "controls/picture/ZkPicture.h"
#define ZK_WITH_PICTURE
#endif
#if __has_include("controls/progress/zkProgress.h") && defined(ZK_HAVE_CONTROL_PROGRESS)
#include "controls/progress/zkProgress.h"
#define ZK_WITH_PROGRESS
#endif
#if __has_include("controls/splitter/zkSplitter.h") && defined(ZK_HAVE_CONTROL_SPLITTER)
#include "controls/splitter/zkSplitter.h"
#define ZK_WITH_SPLITTER
#endif
#if __has_include("controls/table/ZkTable.h") && defined(ZK_HAVE_CONTROL_TABLE)
#include "controls/table/ZkTable.h"
#define ZK_WITH_TABLE
#endif
#if __has_include("controls/commdlg/zkCommDlg.h") && defined(ZK_HAVE_CONTROL_COMMDLG)
#include "controls/commdlg/zkCommDlg.h"
#define ZK_WITH_COMMDLG
#endif
#if __has_include("controls/separator/ZkSeparator.h") && defined(ZK_HAVE_CONTROL_SEPARATOR)
#include "controls/separator/ZkSeparator.h"
#define ZK_WITH_SEPARATOR
#endif
#if __has_include("controls/ribbon/ZkRibbon.h") && defined(ZK_HAVE_CONTROL_RIBBON)
#include "controls/ribbon/ZkRibbon.h"
#define ZK_WITH_RIBBON
#endif
#if __has_include("controls/ontop/ZkOnTop.h") && defined(ZK_HAVE_CONTROL_ONTOP)
#include "controls/ontop/ZkOnTop.h"
#define ZK_WITH_ONTOP
#endif
#if __has_include("controls/formpos/ZkFormPos.h") && defined(ZK_HAVE_CONTROL_FORMPOS)
#include "controls/formpos/ZkFormPos.h"
#define ZK_WITH_FORMPOS
#endif

void registerDemoControls() {
#ifdef ZK_WITH_BUTTON
    registerZkButton();
#endif
#ifdef ZK_WITH_PANEL
    registerZkPanel();
#endif
#ifdef ZK_WITH_PICTURE
    registerZkPicture();
#endif
#ifdef ZK_WITH_PROGRESS
    registerzkProgress();
#endif
#ifdef ZK_WITH_SPLITTER
    registerzkSplitter();
#endif
#ifdef ZK_WITH_TABLE
    registerZkTable();
#endif
#ifdef ZK_WITH_COMMDLG
    registerzkCommDlg();
#endif
#ifdef ZK_WITH_SEPARATOR
    registerZkSeparator();
#endif
#ifdef ZK_WITH_RIBBON
    registerZkRibbon();
#endif
#ifdef ZK_WITH_ONTOP
    registerZkOnTop();
#endif
#ifdef ZK_WITH_FORMPOS
    registerZkFormPos();
#endif
}

frmMain::frmMain() : host::Form("frmMain") {}

std::shared_ptr<frmMain> frmMain::create() {
    std::shared_ptr<frmMain> form(new frmMain);
    host::loadFormFile(*form, host::App::Path() + "/forms/frmMain.json");
    return form;
}

void frmMain::Form_Resize() {
    if (WindowState() == host::windowstate::Minimized) return;

    host::Control& Label1 = control("Label1");
    host::Control& lblInstructions = control("lblInstructions");
    host::Control& lblOnTop = control("lblOnTop");
    // The complete form file always has these three; while the form is still being put
    // together a missing one only skips the steps that need it.
    host::Control* ZkPicture1 = find("ZkPicture1");
    host::Control* panMenu = find("panMenu");
    host::Control* zkProgress = find("zkProgress");

    if (ZkPicture1 && panMenu && zkProgress) {
        const float top = Label1.Top() + Label1.Height();
        const float width = ScaleWidth() / 4;
        float height = ScaleHeight() - panMenu->Height() - Label1.Height() - zkProgress->Height();
        // A client area shorter than the three fixed bands lasts only until ZkFormPos1
        // restores the minimum height; the picture box meanwhile collapses to no height
        // rather than receiving a negative one, which a control cannot take.
        if (height < 0) height = 0;
        ZkPicture1->Move(0, top, width, height);
    }
    if (ZkPicture1) lblInstructions.Move(ZkPicture1->Left() + ZkPicture1->Width() + 45);
    lblOnTop.setLeft(lblInstructions.Left());
}
