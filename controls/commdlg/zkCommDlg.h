#pragma once
// zkCommDlg: the operating system's common dialogs (open file, save file, file title, colour,
// font, print, page setup) as methods of one control that a form places once.
//
// Each dialog method fills the dialog's parameter record from its arguments, shows the dialog
// modally and hands the choices back through its by-reference arguments and a Boolean result.
// A cancelled or failed dialog is an outcome, never an error:
//   1. at entry APIReturn and ExtendedError become 0 (the colour dialog leaves both alone
//      until its dialog returns);
//   2. when the dialog returns, APIReturn takes its return value and the hook target is
//      emptied;
//   3. 1 means confirmed: the results go to the output arguments and the method gives true;
//   4. anything else: ExtendedError takes the dialogs' extended error (0 after a plain
//      cancel), the outputs take their cancel values and the method gives false.
// Errors while preparing a call (an argument that cannot be converted, a text too long for its
// buffer) reach the caller before any dialog is shown.
//
// Invisible at run time; 480 x 480 twips in the designer whatever size is asked; stores no
// properties.

#include <array>
#include <cstdint>

#include "host/dialogs.h"
#include "host/object.h"
#include "host/user_control.h"

class ZkCommDlg : public host::UserControl {
public:
    // The control's fixed size in the designer.
    static constexpr float kSize = 480;

    ZkCommDlg();
    const host::ClassInfo& classInfo() const override;

    host::Variant DialogHook(host::Args& a);
    int32_t APIReturn() const { return m_APIReturn; }
    int32_t ExtendedError() const { return m_ExtendedError; }
    host::Variant VBGetOpenFileName(host::Args& a);
    host::Variant VBGetSaveFileName(host::Args& a);
    host::Variant VBGetFileTitle(host::Args& a);
    host::Variant VBChooseColor(host::Args& a);
    // The custom colour table: entries 0 to 15, read as -1 and left alone when written
    // anywhere else. The table takes its start values on first use.
    host::OLE_COLOR CustomColor(int16_t i);
    void setCustomColor(int16_t i, host::OLE_COLOR iValue);
    host::Variant VBChooseFont(host::Args& a);
    host::Variant VBPrintDlg(host::Args& a);
    host::Variant VBPageSetupDlg(host::Args& a);

    void Resize() override;

private:
    // The outcome rules shared by the dialog methods (see the top of this file).
    void ResetOutcome();
    bool TakeOutcome(int32_t returned);
    void LoadDefaultCustomColors();

    std::array<host::OLE_COLOR, 16> m_CustomColors{};
    bool m_CustomColorsLoaded = false;
    int32_t m_APIReturn = 0;
    int32_t m_ExtendedError = 0;
    // The printer settings of the last confirmed print dialog.
    host::DevModeRecord m_DevMode;
    // Where DialogHook would forward the dialogs' notifications. Nothing ever stores a target
    // (the dialog methods pass no hook to the dialogs), so it stays empty.
    host::ObjectRef m_HookTarget;
};

void registerZkCommDlg();
// The spelling the demo program registers the control by (the class name as forms store it).
inline void registerzkCommDlg() { registerZkCommDlg(); }
