// The print and page-setup dialogs behind PrintDlgA and PageSetupDlgA, over QPrintDialog and
// QPageSetupDialog, both showing the printer object's device.
//
// A confirmed print dialog makes its choice the printer object's device: the device context
// it returns is the printer object's, which prints the next document to the chosen printer
// or file. With no printer on the system the dialog still opens and offers printing to a
// PDF file, whatever the flags say about the print-to-file choice.
#include <QAbstractButton>
#include <QDoubleSpinBox>
#include <QGroupBox>
#include <QPageSetupDialog>
#include <QPrintDialog>
#include <QPrinterInfo>
#include <QScopeGuard>
#include <QTimer>

#include <cmath>

#include "host/detail/file_dialogs.h"
#include "host/detail/file_dialogs_qt.h"
#include "host/detail/printer_device.h"

namespace host::detail {

namespace {

// The record's page numbers are 16 bits; 0xFFFF (-1) is page 65535, the last.
int pageOf(int16_t n) { return int(uint16_t(n)); }

// The group of the page-setup dialog that holds a widget.
QWidget* groupOf(QWidget* w) {
    while (w && !qobject_cast<QGroupBox*>(w)) w = w->parentWidget();
    return w;
}

}  // namespace

int32_t runPrintDialog(PrintDlgRecord& r, int32_t& extendedError) {
    QWidget* owner = nullptr;
    if (!startDialog(r.lStructSize, 66, r.hwndOwner, owner, extendedError)) return 0;
    Printer& target = *printer();
    QPrinter chosen(QPrinter::HighResolution);
    applyChoice(target.device().choice, chosen);

    const bool anyPrinter = !QPrinterInfo::availablePrinters().isEmpty();
    const bool fileOffered = !(r.Flags & (pd::HidePrintToFile | pd::DisablePrintToFile)) || !anyPrinter;
    if (fileOffered && (r.Flags & pd::PrintToFile || !anyPrinter)) {
        chosen.setOutputFormat(QPrinter::PdfFormat);
        if (chosen.outputFileName().isEmpty())
            chosen.setOutputFileName(newDocumentFile());
    } else if (!fileOffered && anyPrinter && chosen.outputFormat() == QPrinter::PdfFormat) {
        // A printer object sent to a file earlier offers the printers when files are not offered.
        DeviceChoice system = defaultChoice();
        chosen.setOutputFormat(QPrinter::NativeFormat);
        chosen.setPrinterName(system.printerName);
        chosen.setOutputFileName(QString());
    }
    chosen.setCollateCopies(r.Flags & pd::Collate);
    const int minPage = std::max(1, int(r.nMinPage));
    const int maxPage = std::max(minPage, int(r.nMaxPage));
    chosen.setFromTo(std::clamp(pageOf(r.nFromPage), minPage, maxPage),
                     std::clamp(pageOf(r.nToPage), std::clamp(pageOf(r.nFromPage), minPage, maxPage), maxPage));
    chosen.setPrintRange((r.Flags & pd::PageNums)    ? QPrinter::PageRange
                         : (r.Flags & pd::Selection) ? QPrinter::Selection
                                                     : QPrinter::AllPages);

    QPointer<QPrintDialog> dialog = new QPrintDialog(&chosen, owner);
    const auto cleanup = qScopeGuard([&] { delete dialog.data(); });
    QAbstractPrintDialog::PrintDialogOptions options = QAbstractPrintDialog::PrintCollateCopies |
                                                       QAbstractPrintDialog::PrintShowPageSize;
    if (fileOffered) options |= QAbstractPrintDialog::PrintToFile;
    if (!(r.Flags & pd::NoSelection)) options |= QAbstractPrintDialog::PrintSelection;
    if (!(r.Flags & pd::NoPageNums)) options |= QAbstractPrintDialog::PrintPageRange;
    dialog->setOptions(options);
    dialog->setMinMax(minPage, maxPage);
    // The dialog enables its page choices as it opens, whatever its options say; they are
    // disabled once it is open.
    if (r.Flags & pd::NoPageNums) {
        QTimer::singleShot(0, dialog.data(), [d = dialog.data()] {
            for (const char* name : {"printRange", "from", "to", "pagesRadioButton", "pagesLineEdit"})
                if (auto* w = d->findChild<QWidget*>(QString::fromLatin1(name))) w->setEnabled(false);
        });
    }
    dialog->setWindowTitle(QPrintDialog::tr("Print"));

    if (runDialog(QPointer<QDialog>(dialog.data())) != QDialog::Accepted) return 0;

    r.Flags &= ~(pd::PageNums | pd::Selection | pd::PrintToFile | pd::Collate);
    switch (chosen.printRange()) {
    case QPrinter::PageRange:
        r.Flags |= pd::PageNums;
        r.nFromPage = int16_t(uint16_t(chosen.fromPage()));
        r.nToPage = int16_t(uint16_t(chosen.toPage()));
        break;
    case QPrinter::Selection: r.Flags |= pd::Selection; break;
    default: break;
    }
    const bool toFile = chosen.outputFormat() == QPrinter::PdfFormat || !chosen.outputFileName().isEmpty();
    if (toFile) r.Flags |= pd::PrintToFile;
    // Copies and collation are in the settings block when the record asks for that;
    // otherwise in the record, the block saying one uncollated copy.
    DevModeRecord dm = devModeOf(chosen, target.PrintQuality());
    if (!(r.Flags & pd::UseDevModeCopiesAndCollate)) {
        r.nCopies = dm.dmCopies;
        if (dm.dmCollate) r.Flags |= pd::Collate;
        dm.dmCopies = 1;
        dm.dmCollate = 0;
    }
    r.hDevMode = dm;
    adoptChoice(target, chosen);
    r.hDC = (r.Flags & pd::ReturnDC) ? target.hDC() : 0;
    return 1;
}

int32_t runPageSetupDialog(PageSetupRecord& r, int32_t& extendedError) {
    QWidget* owner = nullptr;
    if (!startDialog(r.lStructSize, 84, r.hwndOwner, owner, extendedError)) return 0;
    const Printer& target = *printer();
    QPrinter shown(QPrinter::HighResolution);
    applyChoice(target.device().choice, shown);

    // Thousandths of an inch or hundredths of a millimetre; the platform's default is the
    // metric one.
    const bool inches = r.Flags & psd::InThousandthsOfInches;
    const QPageLayout::Unit unit = inches ? QPageLayout::Inch : QPageLayout::Millimeter;
    const double factor = inches ? 1000.0 : 100.0;
    QPageLayout layout = shown.pageLayout();
    layout.setUnits(unit);
    const QMarginsF minimum = (r.Flags & psd::MinMargins)
                                  ? QMarginsF(r.rtMinMarginLeft / factor, r.rtMinMarginTop / factor,
                                              r.rtMinMarginRight / factor, r.rtMinMarginBottom / factor)
                                  : QMarginsF();
    if (r.Flags & psd::MinMargins) layout.setMinimumMargins(minimum);
    if (r.Flags & psd::Margins) {
        // Margins below the minimums start at the minimums, as the dialog would not take them.
        const QMarginsF given(r.rtMarginLeft / factor, r.rtMarginTop / factor, r.rtMarginRight / factor,
                              r.rtMarginBottom / factor);
        layout.setMargins(QMarginsF(std::max(given.left(), minimum.left()), std::max(given.top(), minimum.top()),
                                    std::max(given.right(), minimum.right()),
                                    std::max(given.bottom(), minimum.bottom())));
    }
    shown.setPageLayout(layout);

    QPointer<QPageSetupDialog> dialog = new QPageSetupDialog(&shown, owner);
    const auto cleanup = qScopeGuard([&] { delete dialog.data(); });
    dialog->setWindowTitle(QPageSetupDialog::tr("Page Setup"));
    auto disable = [&](const char* name) {
        if (auto* w = dialog->findChild<QWidget*>(QString::fromLatin1(name))) {
            if (QWidget* group = groupOf(w)) group->setEnabled(false);
            else w->setEnabled(false);
        }
    };
    if (r.Flags & psd::DisableMargins) disable("topMargin");
    if (r.Flags & psd::DisableOrientation) disable("portrait");
    if (r.Flags & psd::DisablePaper) disable("pageSizeCombo");
    // The dialog has no printer button of its own, so DisablePrinter has nothing to disable.

    if (runDialog(QPointer<QDialog>(dialog.data())) != QDialog::Accepted) return 0;

    const QPageLayout result = shown.pageLayout();
    const QMarginsF m = result.margins(unit);
    r.rtMarginLeft = int32_t(std::lround(m.left() * factor));
    r.rtMarginTop = int32_t(std::lround(m.top() * factor));
    r.rtMarginRight = int32_t(std::lround(m.right() * factor));
    r.rtMarginBottom = int32_t(std::lround(m.bottom() * factor));
    const QRectF paper = result.fullRect(unit);
    r.ptPaperSizeX = int32_t(std::lround(paper.width() * factor));
    r.ptPaperSizeY = int32_t(std::lround(paper.height() * factor));
    r.hDevMode = devModeOf(shown, target.PrintQuality());
    return 1;
}

}  // namespace host::detail
