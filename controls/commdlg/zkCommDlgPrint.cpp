// The print and page-setup methods of zkCommDlg.
#include <array>
#include <string>

#include "controls/commdlg/DialogArgs.h"
#include "controls/commdlg/zkCommDlg.h"
#include "host/errors.h"
#include "host/os.h"

namespace {

namespace pd = host::pd;
namespace psd = host::psd;
using zkcommdlg::booleanArg;
using zkcommdlg::longArg;
using zkcommdlg::setOutput;
using zkcommdlg::singleArg;

enum PrintArg : size_t { pHdc, pPrintRange, pDisablePageNumbers, pFromPage, pToPage, pDisableSelection, pCopies,
                         pShowPrintToFile, pDisablePrintToFile, pPrintToFile, pCollate, pPreventWarning, pOwner,
                         pPrinter, pFlags };
enum PageSetupArg : size_t { sOwner, sDisableMargins, sDisableOrientation, sDisablePaper, sDisablePrinter,
                             sLeftMargin, sMinLeftMargin, sRightMargin, sMinRightMargin, sTopMargin, sMinTopMargin,
                             sBottomMargin, sMinBottomMargin, sPaperSize, sOrientation, sPrintQuality, sUnits,
                             sPrinter, sFlags };

// PrintRange: 0 all pages, 1 a page range, 2 the selection.
constexpr int32_t kRangeAll = 0, kRangePages = 1, kRangeSelection = 2;

// A page number as the record holds it, in 16 bits (-1 is 0xFFFF, "to the last page").
int16_t pageNumber(const host::Args& a, size_t i, int32_t byDefault, const char* name) {
    const int32_t page = longArg(a, i, byDefault);
    if (page < -32768 || page > 32767)
        host::raiseError(host::err::Overflow, std::string("VBPrintDlg: ") + name + " " + std::to_string(page) +
                                                  " does not fit the print dialog's 16-bit page number");
    return int16_t(page);
}

// The host's printer object the caller passed, if any.
host::ObjectRef printerArgument(const host::Args& a, size_t i) {
    if (!host::argGiven(a, i) || !a[i].isObject()) return nullptr;
    return a[i].toObject();
}

// The printer object takes the dialog's settings by name; one that lacks a member or refuses
// a value does not fail the method.
void UpdatePrinter(const host::ObjectRef& printer, int16_t copies, const host::DevModeRecord& dm) {
    if (!printer) return;
    host::IgnoreErrors ie;
    ie([&] { printer->let("Copies", copies); });
    ie([&] { printer->let("Orientation", dm.dmOrientation); });
    ie([&] { printer->let("PaperSize", dm.dmPaperSize); });
    ie([&] { printer->let("PrintQuality", dm.dmPrintQuality); });
}

// The margins in the order they are scaled: top, left, bottom, right, then the minimums.
struct MarginSlot {
    size_t arg;
    int32_t host::PageSetupRecord::*field;
    const char* name;
};
constexpr std::array<MarginSlot, 8> kMargins{{
    {sTopMargin, &host::PageSetupRecord::rtMarginTop, "TopMargin"},
    {sLeftMargin, &host::PageSetupRecord::rtMarginLeft, "LeftMargin"},
    {sBottomMargin, &host::PageSetupRecord::rtMarginBottom, "BottomMargin"},
    {sRightMargin, &host::PageSetupRecord::rtMarginRight, "RightMargin"},
    {sMinTopMargin, &host::PageSetupRecord::rtMinMarginTop, "MinTopMargin"},
    {sMinLeftMargin, &host::PageSetupRecord::rtMinMarginLeft, "MinLeftMargin"},
    {sMinBottomMargin, &host::PageSetupRecord::rtMinMarginBottom, "MinBottomMargin"},
    {sMinRightMargin, &host::PageSetupRecord::rtMinMarginRight, "MinRightMargin"},
}};

int32_t scaledMargin(float margin, int32_t factor, const char* name) {
    const double scaled = double(margin) * factor;
    if (!(scaled >= -2147483648.5 && scaled < 2147483647.5))
        host::raiseError(host::err::Overflow, std::string("VBPageSetupDlg: ") + name + " " + std::to_string(margin) +
                                                  " is too large for the page-setup dialog");
    return host::toInt32(scaled);
}

}  // namespace

// Arguments, all by reference: hdc, [PrintRange = 0], [DisablePageNumbers = false],
// [FromPage = 1], [ToPage = -1], [DisableSelection = false], [Copies],
// [ShowPrintToFile = false], [DisablePrintToFile = true], [PrintToFile = false],
// [Collate = false], [PreventWarning = false], [Owner = 0, passed as it is], [Printer],
// [flags: accepted, not used].
//
// Confirmed, hdc receives the device context of the chosen printer or file, and m_DevMode
// the chosen settings. The dialog's settings block is released once they are copied.
host::Variant ZkCommDlg::VBPrintDlg(host::Args& a) {
    ResetOutcome();
    host::argRef(a, pHdc);
    int32_t flags = pd::ReturnDC | pd::UseDevModeCopiesAndCollate;
    if (booleanArg(a, pDisablePageNumbers, false)) flags |= pd::NoPageNums;
    if (booleanArg(a, pDisablePrintToFile, true)) flags |= pd::DisablePrintToFile;
    if (booleanArg(a, pDisableSelection, false)) flags |= pd::NoSelection;
    if (booleanArg(a, pPrintToFile, false)) flags |= pd::PrintToFile;
    if (!booleanArg(a, pShowPrintToFile, false)) flags |= pd::HidePrintToFile;
    if (booleanArg(a, pPreventWarning, false)) flags |= pd::NoWarning;
    if (booleanArg(a, pCollate, false)) flags |= pd::Collate;
    const int32_t range = longArg(a, pPrintRange, kRangeAll);
    if (range == kRangePages) flags |= pd::PageNums;
    else if (range == kRangeSelection) flags |= pd::Selection;

    host::PrintDlgRecord r;
    r.lStructSize = 66;
    r.hwndOwner = longArg(a, pOwner, 0);
    r.Flags = flags;
    r.nFromPage = pageNumber(a, pFromPage, 1, "FromPage");
    r.nToPage = pageNumber(a, pToPage, -1, "ToPage");
    r.nMinPage = 1;
    r.nMaxPage = 0xFFFF;
    r.nCopies = 0;
    const host::ObjectRef printer = printerArgument(a, pPrinter);

    if (!TakeOutcome(int16_t(host::os().PrintDlgA(r)))) return false;
    a[pHdc] = r.hDC;
    setOutput(a, pPrintRange, (r.Flags & pd::PageNums) ? kRangePages
                              : (r.Flags & pd::Selection) ? kRangeSelection : kRangeAll);
    setOutput(a, pFromPage, int32_t(r.nFromPage));
    setOutput(a, pToPage, int32_t(r.nToPage));
    setOutput(a, pPrintToFile, (r.Flags & pd::PrintToFile) != 0);
    if (r.hDevMode) m_DevMode = *r.hDevMode;
    r.hDevMode.reset();
    setOutput(a, pCopies, m_DevMode.dmCopies);
    setOutput(a, pCollate, m_DevMode.dmCollate == 1);
    UpdatePrinter(printer, m_DevMode.dmCopies, m_DevMode);
    return true;
}

// Arguments, all optional and by reference: [Owner = 0, passed as it is],
// [DisableMargins], [DisableOrientation], [DisablePaper], [DisablePrinter] (false),
// [LeftMargin], [MinLeftMargin], [RightMargin], [MinRightMargin], [TopMargin],
// [MinTopMargin], [BottomMargin], [MinBottomMargin] (0, in the unit of Units),
// [PaperSize = 1], [Orientation = 1], [PrintQuality = -1] (results only),
// [Units = 0: inches; else millimetres], [Printer], [flags: accepted, not used].
//
// APIReturn and ExtendedError are set to 0 and stay so: the outcome is the result alone.
host::Variant ZkCommDlg::VBPageSetupDlg(host::Args& a) {
    ResetOutcome();
    int32_t flags = psd::MinMargins | psd::Margins;
    if (booleanArg(a, sDisableMargins, false)) flags |= psd::DisableMargins;
    if (booleanArg(a, sDisableOrientation, false)) flags |= psd::DisableOrientation;
    if (booleanArg(a, sDisablePaper, false)) flags |= psd::DisablePaper;
    if (booleanArg(a, sDisablePrinter, false)) flags |= psd::DisablePrinter;
    const bool inches = longArg(a, sUnits, 0) == 0;
    flags |= inches ? psd::InThousandthsOfInches : psd::InHundredthsOfMillimeters;
    const int32_t factor = inches ? 1000 : 100;

    host::PageSetupRecord r;
    r.lStructSize = 84;
    for (const MarginSlot& m : kMargins) r.*m.field = scaledMargin(singleArg(a, m.arg, 0), factor, m.name);
    r.hwndOwner = longArg(a, sOwner, 0);
    r.Flags = flags;
    const host::ObjectRef printer = printerArgument(a, sPrinter);

    if (int16_t(host::os().PageSetupDlgA(r)) == 0) {
        m_HookTarget.reset();
        return false;
    }
    for (const MarginSlot& m : kMargins) setOutput(a, m.arg, float(r.*m.field) / float(factor));
    const host::DevModeRecord dm = r.hDevMode.value_or(host::DevModeRecord{});
    r.hDevMode.reset();
    setOutput(a, sPaperSize, int32_t(dm.dmPaperSize));
    setOutput(a, sOrientation, int32_t(dm.dmOrientation));
    setOutput(a, sPrintQuality, int32_t(dm.dmPrintQuality));
    UpdatePrinter(printer, dm.dmCopies, dm);
    m_HookTarget.reset();
    return true;
}
