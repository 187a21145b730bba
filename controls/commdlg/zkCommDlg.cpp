/*
 * Publishes the control's members to the host by name and keeps the state its dialog methods
 * share: the outcome of the last call and the custom colour table. A call by name goes through the
 * table built in classInfo to a method that reads its arguments by position. That method shows its
 * dialog and, except for page setup and the file title, passes the return value to TakeOutcome,
 * which decides between results and cancel values. The colour table is filled on first use, by
 * whichever comes first of a read, a write or the colour dialog.
 */
#include "controls/commdlg/zkCommDlg.h"

#include "host/os.h"

namespace {

// TakeOutcome compares with exactly this value, so any other non-zero return counts as not
// confirmed. Page setup does not use it and tests its own return against 0.
constexpr int32_t kConfirmed = 1;
// The file dialogs' filter when none is given, as a reference shows it.
constexpr const char* kDefaultFilterText = "\"All (*.*)| *.*\"";

}  // namespace

ZkCommDlg::ZkCommDlg() { setInvisibleAtRuntime(true); }

const host::ClassInfo& ZkCommDlg::classInfo() const {
    // Built once, on the first call, and shared by all instances; being static, it outlives the
    // reference returned.
    static const host::ClassInfo info = [] {
        using host::arg;
        using host::optionalArg;
        using host::receives;
        host::ClassBuilder<ZkCommDlg> b("zkCommDlg", &host::UserControl::baseClassInfo());
        b.method("DialogHook", &ZkCommDlg::DialogHook,
                 {arg("hDlg", "Long"), arg("msg", "Long"), arg("wParam", "Long"), arg("lParam", "Long")});
        b.get("APIReturn", &ZkCommDlg::APIReturn);
        b.get("ExtendedError", &ZkCommDlg::ExtendedError);
        // The order of this list is a contract with the method, which finds its arguments by
        // index: FilterIndex is entry 7 here and 7 in kOpenArgs. An argument inserted in the
        // middle shifts those after it, so both places must change together. The methods also
        // carry their own defaults for arguments left out, which have to agree with the ones
        // declared here.
        b.method("VBGetOpenFileName", &ZkCommDlg::VBGetOpenFileName,
                 {receives(arg("Filename", "String")), receives(optionalArg("FileTitle", "String")),
                  optionalArg("FileMustExist", "Boolean", "True"), optionalArg("MultiSelect", "Boolean", "False"),
                  receives(optionalArg("ReadOnly", "Boolean", "False")), optionalArg("HideReadOnly", "Boolean", "False"),
                  receives(optionalArg("Filter", "String", kDefaultFilterText)),
                  receives(optionalArg("FilterIndex", "Long", "1")), optionalArg("InitDir", "String"),
                  optionalArg("DlgTitle", "String"), optionalArg("DefaultExt", "String"), optionalArg("Owner", "Long", "-1"),
                  receives(optionalArg("flags", "Long", "0"))});
        // Without the four open-only switches but with OverWritePrompt, Filter moves from position
        // 6 to 3, which is why the save method has its own index table, kSaveArgs.
        b.method("VBGetSaveFileName", &ZkCommDlg::VBGetSaveFileName,
                 {receives(arg("Filename", "String")), receives(optionalArg("FileTitle", "String")),
                  optionalArg("OverWritePrompt", "Boolean", "True"),
                  receives(optionalArg("Filter", "String", kDefaultFilterText)),
                  receives(optionalArg("FilterIndex", "Long", "1")), optionalArg("InitDir", "String"),
                  optionalArg("DlgTitle", "String"), optionalArg("DefaultExt", "String"), optionalArg("Owner", "Long", "-1"),
                  receives(optionalArg("flags", "Long", "0"))});
        b.method("VBGetFileTitle", &ZkCommDlg::VBGetFileTitle, {arg("sFIle", "String")});
        b.method("VBChooseColor", &ZkCommDlg::VBChooseColor,
                 {receives(arg("Color", "Long")), optionalArg("AnyColor", "Boolean", "True"),
                  optionalArg("FullOpen", "Boolean", "False"), optionalArg("DisableFullOpen", "Boolean", "False"),
                  optionalArg("Owner", "Long", "-1"), optionalArg("flags", "Long")});
        // CustomColor takes an index, so it is assembled by hand as a raw member whose get and let
        // both receive the index list. The index is converted to 16 bits before the range check in
        // the accessors sees it.
        host::Member customColor;
        customColor.name = "CustomColor";
        customColor.get = [](host::Object& o, host::Args& indices) -> host::Variant {
            return static_cast<ZkCommDlg&>(o).CustomColor(host::argRef(indices, 0).toInt());
        };
        customColor.let = [](host::Object& o, host::Args& indices, const host::Variant& value) {
            static_cast<ZkCommDlg&>(o).setCustomColor(host::argRef(indices, 0).toInt(), value.toColor());
        };
        b.raw(std::move(customColor));
        b.method("VBChooseFont", &ZkCommDlg::VBChooseFont,
                 {receives(arg("CurFont", "Font")), receives(optionalArg("PrinterDC", "Long", "-1")),
                  optionalArg("Owner", "Long", "-1"), receives(optionalArg("Color", "Long", "0")),
                  optionalArg("MinSize", "Long", "0"), optionalArg("MaxSize", "Long", "0"),
                  receives(optionalArg("flags", "Long", "0"))});
        // Owner defaults to 0 here, not -1, because this method and page setup put it into the
        // record directly, without ownerOf turning -1 into 0.
        b.method("VBPrintDlg", &ZkCommDlg::VBPrintDlg,
                 {receives(arg("hdc", "Long")), receives(optionalArg("PrintRange", "Long", "0")),
                  optionalArg("DisablePageNumbers", "Boolean", "False"), receives(optionalArg("FromPage", "Long", "1")),
                  receives(optionalArg("ToPage", "Long", "-1")), optionalArg("DisableSelection", "Boolean", "False"),
                  receives(optionalArg("Copies", "Integer")), optionalArg("ShowPrintToFile", "Boolean", "False"),
                  optionalArg("DisablePrintToFile", "Boolean", "True"),
                  receives(optionalArg("PrintToFile", "Boolean", "False")),
                  receives(optionalArg("Collate", "Boolean", "False")), optionalArg("PreventWarning", "Boolean", "False"),
                  optionalArg("Owner", "Long", "0"), optionalArg("Printer", "Object"), optionalArg("flags", "Long")});
        std::vector<host::Argument> pageSetup{
            optionalArg("Owner", "Long", "0"), optionalArg("DisableMargins", "Boolean", "False"),
            optionalArg("DisableOrientation", "Boolean", "False"), optionalArg("DisablePaper", "Boolean", "False"),
            optionalArg("DisablePrinter", "Boolean", "False")};
        // The names must follow the order of PageSetupArg, with each margin before its minimum:
        // five arguments precede them, so LeftMargin is 5, MinBottomMargin 12 and PaperSize 13.
        // The kMargins table has a different order, but it looks each margin up by its index.
        for (const char* margin : {"LeftMargin", "MinLeftMargin", "RightMargin", "MinRightMargin", "TopMargin",
                                   "MinTopMargin", "BottomMargin", "MinBottomMargin"})
            pageSetup.push_back(receives(optionalArg(margin, "Single", "0")));
        for (const host::Argument& a :
             {receives(optionalArg("PaperSize", "Long", "1")), receives(optionalArg("Orientation", "Long", "1")),
              receives(optionalArg("PrintQuality", "Long", "-1")), optionalArg("Units", "Long", "0"),
              optionalArg("Printer", "Object"), optionalArg("flags", "Long")})
            pageSetup.push_back(a);
        b.method("VBPageSetupDlg", &ZkCommDlg::VBPageSetupDlg, std::move(pageSetup));
        return b.take();
    }();
    return info;
}

// The arguments are taken as the interface declares them (four 32-bit values), so a call
// without them fails as any call of a method with required arguments does.
host::Variant ZkCommDlg::DialogHook(host::Args& a) {
    for (size_t i = 0; i < 4; ++i) host::argRef(a, i).toLong();
    // Forwarding needs a target, and no operation of the control ever stores one.
    return host::Variant();
}

host::OLE_COLOR ZkCommDlg::CustomColor(int16_t i) {
    if (!m_CustomColorsLoaded) LoadDefaultCustomColors();
    // The table has 16 entries, so 15 is the last valid index; 16 and -1 both give -1. The
    // negative test comes before the cast to size_t, which would turn -1 into a huge index.
    if (i < 0 || i >= int16_t(m_CustomColors.size())) return host::OLE_COLOR(-1);
    return m_CustomColors[size_t(i)];
}

void ZkCommDlg::setCustomColor(int16_t i, host::OLE_COLOR iValue) {
    // Loading must come before the write even though the entry is about to be replaced: with the
    // flag still false, the next read would load the defaults over the stored colour.
    if (!m_CustomColorsLoaded) LoadDefaultCustomColors();
    if (i < 0 || i >= int16_t(m_CustomColors.size())) return;
    m_CustomColors[size_t(i)] = iValue;
}

// Entry k starts as system colour number k as it is at this moment, a plain RGB value.
void ZkCommDlg::LoadDefaultCustomColors() {
    for (size_t k = 0; k < m_CustomColors.size(); ++k) m_CustomColors[k] = host::os().GetSysColor(int32_t(k));
    // From here on the table is not reloaded, so later changes to the system colours do not reach
    // it and colours set by the program stay.
    m_CustomColorsLoaded = true;
}

// Called before any argument is converted, so a call that fails while preparing leaves zeros
// instead of the previous dialog's outcome.
void ZkCommDlg::ResetOutcome() {
    m_APIReturn = 0;
    m_ExtendedError = 0;
}

// The extended error is asked for only when the dialog was not confirmed, so a confirmed
// colour dialog keeps whatever an earlier failed call left there.
bool ZkCommDlg::TakeOutcome(int32_t returned) {
    m_APIReturn = returned;
    m_HookTarget.reset();
    if (returned == kConfirmed) return true;
    // Asked for straight after the dialog returns, since the system keeps only the error of the
    // most recent common dialog call.
    m_ExtendedError = host::os().CommDlgExtendedError();
    return false;
}

// Setting the size raises one more Resize, which finds the size held and ends the chain.
void ZkCommDlg::Resize() {
    // Each dimension is tested on its own, so a control of 480 by 600 has only its height set.
    // Without the tests, each assignment would raise another Resize endlessly.
    if (Width() != kSize) setWidth(kSize);
    if (Height() != kSize) setHeight(kSize);
}

// Registers with the same kSize that Resize enforces, so the two sizes cannot drift apart.
void registerZkCommDlg() { host::registerControl<ZkCommDlg>("zkCommDlg", ZkCommDlg::kSize, ZkCommDlg::kSize); }
