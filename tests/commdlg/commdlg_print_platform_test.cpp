// Printing for real: the printer object's pages written to PDF files and read back with the
// system's PDF tools (pdftotext for the text, pdfinfo for pages and paper, pdftoppm for where
// a drawn box lands), and the platform's print and page-setup dialogs driven from inside
// their modal loops, the chosen settings coming back in the record and the settings block.

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QAbstractSpinBox>
#include <QApplication>
#include <QComboBox>
#include <QDeadlineTimer>
#include <QDialogButtonBox>
#include <QDir>
#include <QDoubleSpinBox>
#include <QFile>
#include <QImage>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPageSetupDialog>
#include <QPrintDialog>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QTemporaryDir>
#include <QTimer>

#include <cstdio>
#include <functional>
#include <memory>
#include <string>

#include "controls/commdlg/zkCommDlg.h"
#include "dialog_driver.h"
#include "host/detail/file_dialogs.h"
#include "host/detail/printer_device.h"
#include "host/errors.h"
#include "host/form.h"
#include "host/globals.h"
#include "host/printer.h"
#include "host/user_control.h"
#include "pdf_pages.h"

namespace {

using namespace dialog_driver;
using namespace pdf_pages;

class PrintToPdf : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(dir.isValid());
        ASSERT_TRUE(pdfToolsInstalled()) << "poppler-utils is not installed";
        pdf = dir.filePath(QStringLiteral("page.pdf"));
        printer = std::make_shared<host::Printer>();
        printer->setOutputFile(pdf.toStdString());
    }

    QTemporaryDir dir;
    QString pdf;
    std::shared_ptr<host::Printer> printer;
};

// Text goes into the file as text; a filled box lands where its twips say, on A4 paper with
// the quarter-inch margins the printable area starts at.
TEST_F(PrintToPdf, TextAndABoxWhereTheyWereDrawn) {
    printer->setCurrentX(1440);
    printer->setCurrentY(0);
    printer->Print("Printed by the host printer object", true);
    printer->Line(1440, 1440, 2880, 2880, host::OLE_COLOR(0x0000FF), host::LineForm::FilledBox);
    printer->Line(4320, 1440, 5760, 2880, host::OLE_COLOR(0xFF0000), host::LineForm::Box);
    EXPECT_EQ(printer->Page(), 1);
    printer->EndDoc();
    ASSERT_TRUE(QFile::exists(pdf));
    EXPECT_EQ(printer->SentTo(), pdf.toStdString());

    EXPECT_NE(pdfText(pdf).find("Printed by the host printer object"), std::string::npos) << pdfText(pdf);
    EXPECT_NE(pdfInfo(pdf).find("595 x 842 pts (A4)"), std::string::npos) << pdfInfo(pdf);
    const QImage page = pdfPage(pdf, 1, dir.path());
    ASSERT_FALSE(page.isNull());
    // The box runs from 18 + 72 to 18 + 144 points on both axes.
    EXPECT_EQ(page.pixelColor(126, 126), QColor(Qt::red));
    EXPECT_EQ(page.pixelColor(93, 93), QColor(Qt::red));
    EXPECT_EQ(page.pixelColor(87, 126), QColor(Qt::white));
    EXPECT_EQ(page.pixelColor(126, 165), QColor(Qt::white));
    // The outlined box is blue at its edge and white inside.
    // The outlined box runs from 18 + 216 to 18 + 288 points across: blue on its edge, white
    // inside.
    EXPECT_GT(page.pixelColor(270, 90).blue(), 200);
    EXPECT_LT(page.pixelColor(270, 90).red(), 128);
    EXPECT_EQ(page.pixelColor(270, 126), QColor(Qt::white));
}

TEST_F(PrintToPdf, PagesCopiesAndLandscape) {
    struct Case { const char* name; int16_t copies; bool collate; int16_t orientation; std::string order; };
    const std::vector<Case> cases{
        {"OneCopy", 1, false, 1, "AB"},
        {"TwoCollated", 2, true, 2, "ABAB"},
        {"TwoUncollated", 2, false, 2, "AABB"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        QFile::remove(pdf);
        printer->setCopies(c.copies);
        printer->setOrientation(c.orientation);
        // Collation is the print dialog's choice; set here as a confirmed dialog leaves it.
        printer->device().choice.collate = c.collate;
        printer->Print("Page A", true);
        printer->NewPage();
        EXPECT_EQ(printer->Page(), 2);
        EXPECT_EQ(printer->CurrentY(), 0.0f);
        printer->Print("Page B", true);
        printer->EndDoc();
        EXPECT_EQ(pdfPages(pdf), int(c.order.size()));
        std::string order;
        for (int n = 1; n <= pdfPages(pdf); ++n) {
            const std::string text = pdfPageText(pdf, n);
            order += text.find("Page A") != std::string::npos ? "A" : text.find("Page B") != std::string::npos ? "B" : "?";
        }
        EXPECT_EQ(order, c.order);
        EXPECT_NE(pdfInfo(pdf).find(c.orientation == 2 ? "842 x 595 pts" : "595 x 842 pts"), std::string::npos)
            << pdfInfo(pdf);
    }
}

TEST_F(PrintToPdf, NothingDrawnNothingSentAndKillDocDropsTheDocument) {
    printer->EndDoc();
    EXPECT_FALSE(QFile::exists(pdf));
    printer->Print("dropped", true);
    printer->KillDoc();
    printer->EndDoc();
    EXPECT_FALSE(QFile::exists(pdf));
    EXPECT_EQ(printer->Page(), 1);
}

// A file that cannot be written is a printer error naming it; the document is kept and goes
// out once the file can be written.
TEST_F(PrintToPdf, UnwritableFileFailsAndKeepsTheDocument) {
    const QString bad = dir.filePath(QStringLiteral("missing/folder/page.pdf"));
    printer->setOutputFile(bad.toStdString());
    printer->Print("kept for later", true);
    try {
        printer->EndDoc();
        ADD_FAILURE() << "no error";
    } catch (const host::HostError& e) {
        EXPECT_EQ(e.number(), host::err::PrinterError);
        EXPECT_NE(e.description().find(bad.toStdString()), std::string::npos) << e.description();
    }
    printer->setOutputFile(pdf.toStdString());
    printer->EndDoc();
    EXPECT_NE(pdfText(pdf).find("kept for later"), std::string::npos);
}

TEST_F(PrintToPdf, SettingsRefuseValuesOutsideTheirRange) {
    struct Case { const char* name; std::function<void()> set; const char* naming; };
    const std::vector<Case> cases{
        {"Copies", [&] { printer->setCopies(0); }, "Copies"},
        {"Orientation", [&] { printer->setOrientation(3); }, "Orientation"},
        {"PaperSize", [&] { printer->setPaperSize(4444); }, "PaperSize"},
        {"PrintQuality", [&] { printer->setPrintQuality(-5); }, "PrintQuality"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        try {
            c.set();
            ADD_FAILURE() << "no error";
        } catch (const host::HostError& e) {
            EXPECT_EQ(e.number(), host::err::InvalidPropertyValue);
            EXPECT_NE(e.description().find(c.naming), std::string::npos);
        }
    }
    EXPECT_EQ(printer->Copies(), 1);
    EXPECT_EQ(printer->Orientation(), 1);
    EXPECT_EQ(printer->PaperSize(), 9);
    EXPECT_EQ(printer->PrintQuality(), -4);
}

// The scale of the printable area: twips by default, inches and a user scale on request.
TEST_F(PrintToPdf, ScaleOfThePrintableArea) {
    const float width = printer->ScaleWidth();
    // The paper less a quarter inch on each side, to a pixel at 1200 dots per inch.
    EXPECT_NEAR(width, printer->Width() - 720, 8);
    printer->setScaleMode(host::scalemode::Inch);
    EXPECT_NEAR(printer->ScaleWidth(), width / 1440, 0.01);
    printer->setScaleWidth(100);
    printer->setScaleHeight(100);
    EXPECT_EQ(printer->ScaleMode(), host::scalemode::User);
    printer->Line(50, 50, 60, 60, host::OLE_COLOR(0x0000FF), host::LineForm::FilledBox);
    printer->EndDoc();
    const QImage page = pdfPage(pdf, 1, dir.path());
    ASSERT_FALSE(page.isNull());
    // Half way across the printable area, 18 points in.
    EXPECT_EQ(page.pixelColor(int(18 + (595.276 - 36) * 0.55), int(18 + (841.89 - 36) * 0.55)), QColor(Qt::red));
}

// ---- The dialogs ---------------------------------------------------------------------------------

// The print dialog with two copies of pages 2 to 5 to a PDF file: the record and the settings
// block come back as chosen, the printer object prints to that file, and its landscape
// setting reaches the page.
TEST_F(PrintToPdf, PrintDialogChoiceBecomesThePrintersDevice) {
    host::Printer& p = *host::printer();
    p.setOrientation(2);
    host::PrintDlgRecord r;
    r.Flags = 0x100 | 0x40000 | 0x2;
    r.nFromPage = 2;
    r.nToPage = 5;
    bool rangeSelected = false;
    int from = 0, to = 0, maxPage = 0;
    QStringList destinations;
    WhenOpen act(&openDialog<QPrintDialog>, std::function<void(QPrintDialog&)>([&](QPrintDialog& d) {
        auto* printers = named<QComboBox>(d, "printers");
        for (int i = 0; i < printers->count(); ++i) destinations.append(printers->itemText(i));
        rangeSelected = named<QRadioButton>(d, "printRange")->isChecked();
        from = named<QSpinBox>(d, "from")->value();
        to = named<QSpinBox>(d, "to")->value();
        maxPage = named<QSpinBox>(d, "to")->maximum();
        typeInto(named<QLineEdit>(d, "filename"), pdf);
        typeInto(named<QSpinBox>(d, "copies"), QStringLiteral("2"));
        confirm(d);
    }));
    int32_t error = -1;
    ASSERT_EQ(host::detail::runPrintDialog(r, error), 1);
    EXPECT_EQ(error, 0);
    EXPECT_TRUE(destinations.join(u'|').contains(QStringLiteral("PDF"))) << destinations.join(u'|').toStdString();
    EXPECT_TRUE(rangeSelected);
    EXPECT_EQ(from, 2);
    EXPECT_EQ(to, 5);
    EXPECT_EQ(maxPage, 65535);
    EXPECT_EQ(r.Flags & (0x1 | 0x2 | 0x20), 0x2 | 0x20);
    EXPECT_EQ(r.nFromPage, 2);
    EXPECT_EQ(r.nToPage, 5);
    EXPECT_EQ(r.hDC, p.hDC());
    ASSERT_TRUE(r.hDevMode);
    EXPECT_EQ(r.hDevMode->dmCopies, 2);
    EXPECT_EQ(r.hDevMode->dmOrientation, 2);
    EXPECT_EQ(r.hDevMode->dmPaperSize, 9);
    EXPECT_EQ(p.OutputFile(), pdf.toStdString());

    p.Print("Through the device the dialog chose", true);
    p.EndDoc();
    EXPECT_EQ(pdfPages(pdf), 2);
    EXPECT_NE(pdfText(pdf).find("Through the device the dialog chose"), std::string::npos);
    EXPECT_NE(pdfInfo(pdf).find("842 x 595 pts"), std::string::npos) << pdfInfo(pdf);
    p.setCopies(1);
    p.setOrientation(1);
}

TEST_F(PrintToPdf, PrintDialogOptionsFollowTheFlags) {
    struct Case { const char* name; int32_t flags; bool range, selection; };
    const std::vector<Case> cases{
        {"Everything", 0x100, true, true},
        {"NoPageNumbers", 0x100 | 0x8, false, true},
        {"NoSelection", 0x100 | 0x4, true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        host::PrintDlgRecord r;
        r.Flags = c.flags;
        r.nFromPage = 1;
        r.nToPage = -1;
        bool range = false, selection = false;
        WhenOpen act(&openDialog<QPrintDialog>, std::function<void(QPrintDialog&)>([&](QPrintDialog& d) {
            range = named<QRadioButton>(d, "printRange")->isEnabled();
            selection = !named<QRadioButton>(d, "printSelection")->isHidden();
            d.reject();
        }));
        int32_t error = -1;
        EXPECT_EQ(host::detail::runPrintDialog(r, error), 0);
        EXPECT_EQ(error, 0);
        EXPECT_EQ(range, c.range);
        EXPECT_EQ(selection, c.selection);
        EXPECT_FALSE(r.hDevMode);
    }
}

host::PageSetupRecord pageRecord(int32_t flags, int32_t margin, int32_t minimum) {
    host::PageSetupRecord r;
    r.Flags = flags;
    r.rtMarginLeft = r.rtMarginTop = r.rtMarginRight = r.rtMarginBottom = margin;
    r.rtMinMarginLeft = r.rtMinMarginTop = r.rtMinMarginRight = r.rtMinMarginBottom = minimum;
    return r;
}

// Margins shown in the record's unit with its minimum, changed in the dialog, and the paper
// turned: the record comes back in the same unit.
TEST_F(PrintToPdf, PageSetupMarginsInTheRecordsUnit) {
    struct Case { const char* name; int32_t flags, margin, minimum; QString unit; double shown, minimumShown;
                  QString typed; int32_t back; };
    const std::vector<Case> cases{
        {"Inches", 0x1 | 0x2 | 0x4, 1000, 500, "Inches (in)", 1.0, 0.5, "1.5", 1500},
        {"Millimetres", 0x1 | 0x2 | 0x8, 2540, 1000, "Millimeters (mm)", 25.4, 10.0, "30", 3000},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        host::PageSetupRecord r = pageRecord(c.flags, c.margin, c.minimum);
        QString unit;
        double shown = 0, minimumShown = 0;
        WhenOpen act(&openDialog<QPageSetupDialog>, std::function<void(QPageSetupDialog&)>([&](QPageSetupDialog& d) {
            unit = named<QComboBox>(d, "unitCombo")->currentText();
            auto* left = named<QDoubleSpinBox>(d, "leftMargin");
            shown = left->value();
            minimumShown = left->minimum();
            typeInto(left, c.typed);
            named<QRadioButton>(d, "landscape")->click();
            confirm(d);
        }));
        int32_t error = -1;
        ASSERT_EQ(host::detail::runPageSetupDialog(r, error), 1);
        EXPECT_EQ(unit, c.unit);
        EXPECT_NEAR(shown, c.shown, 0.01);
        EXPECT_NEAR(minimumShown, c.minimumShown, 0.01);
        EXPECT_EQ(r.rtMarginLeft, c.back);
        EXPECT_EQ(r.rtMarginTop, c.margin);
        EXPECT_GT(r.ptPaperSizeX, r.ptPaperSizeY);
        ASSERT_TRUE(r.hDevMode);
        EXPECT_EQ(r.hDevMode->dmOrientation, 2);
    }
    // The printer object's own settings are not the page setup's to change.
    EXPECT_EQ(host::printer()->Orientation(), 1);
}

TEST_F(PrintToPdf, PageSetupDisablesWhatTheFlagsSay) {
    struct Case { const char* name; int32_t flags; bool margins, orientation, paper; };
    const std::vector<Case> cases{
        {"Nothing", 0x4, true, true, true},
        {"Margins", 0x4 | 0x10, false, true, true},
        {"Orientation", 0x4 | 0x100, true, false, true},
        {"Paper", 0x4 | 0x200, true, true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        host::PageSetupRecord r = pageRecord(c.flags, 0, 0);
        bool margins = false, orientation = false, paper = false;
        WhenOpen act(&openDialog<QPageSetupDialog>, std::function<void(QPageSetupDialog&)>([&](QPageSetupDialog& d) {
            margins = named<QDoubleSpinBox>(d, "leftMargin")->isEnabled();
            orientation = named<QRadioButton>(d, "landscape")->isEnabled();
            paper = named<QComboBox>(d, "pageSizeCombo")->isEnabled();
            d.reject();
        }));
        int32_t error = -1;
        EXPECT_EQ(host::detail::runPageSetupDialog(r, error), 0);
        EXPECT_EQ(error, 0);
        EXPECT_EQ(margins, c.margins);
        EXPECT_EQ(orientation, c.orientation);
        EXPECT_EQ(paper, c.paper);
    }
}

}  // namespace
