// The gallery's common-dialog block, offscreen with scripted dialogs: each button opens its
// dialog and the label shows what was chosen; "Print" prints the test page, read back from
// the PDF file it went to.

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QImage>
#include <QTemporaryDir>

#include <cstdio>
#include <memory>
#include <string>

#include "app/frmGallery.h"
#include "app/frmMain.h"
#include "host/globals.h"
#include "host/printer.h"
#include "host/testing/fake_os.h"
#include "host/testing/input.h"
#include "pdf_pages.h"

namespace {

class GalleryDialogsTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() { registerDemoControls(); }
    void SetUp() override {
        form = frmGallery::create();
        form->Show();
        host::testing::processEvents();
    }
    // Presses one of the block's buttons with the pointer, as a person would.
    void press(int16_t index) {
        host::Control& button = form->control("cmdDialog", index);
        host::testing::click(button, 10, 10);
    }
    std::string shown() { return form->control("lblDialogs").get("Caption").toString(); }

    host::testing::FakeOsScope fake;
    std::shared_ptr<frmGallery> form;
};

TEST_F(GalleryDialogsTest, EachDialogShowsItsChoiceInTheLabel) {
    fake->onChooseColor = [](host::ChooseColorRecord& r) {
        r.rgbResult = 0x3060C0;
        return 1;
    };
    press(0);
    EXPECT_EQ(shown(), "Colour: &H3060C0 (red 192, green 96, blue 48)");

    fake->onChooseFont = [](host::ChooseFontRecord& r) {
        const std::string face = "DejaVu Serif";
        r.lpLogFont->lfFaceName.fill(0);
        std::copy(face.begin(), face.end(), r.lpLogFont->lfFaceName.begin());
        r.lpLogFont->lfWeight = 700;
        r.nFontType = host::fonttype::Bold;
        r.iPointSize = 120;
        return 1;
    };
    press(1);
    EXPECT_EQ(shown(), "Font: DejaVu Serif, 12 pt bold, colour &H3060C0");

    fake->onPrint = [](host::PrintDlgRecord& r) {
        r.Flags |= 0x2;
        r.nFromPage = 2;
        r.nToPage = 5;
        host::DevModeRecord dm;
        dm.dmCopies = 3;
        r.hDevMode = dm;
        return 1;
    };
    press(2);
    EXPECT_EQ(shown(), "Print: pages 2 to 5, 3 copies, to a printer");

    fake->onPageSetup = [](host::PageSetupRecord& r) {
        r.rtMarginLeft = 1000;
        r.rtMarginTop = 1500;
        host::DevModeRecord dm;
        dm.dmOrientation = 2;
        r.hDevMode = dm;
        return 1;
    };
    press(3);
    EXPECT_EQ(shown(), "Margins: left 10 mm, top 15 mm, right 25.4 mm, bottom 25.4 mm; paper 9, landscape");

    fake->onChooseColor = [](host::ChooseColorRecord&) { return 0; };
    press(0);
    EXPECT_EQ(shown(), "Colour: the dialog was cancelled");
    host::printer()->setCopies(1);
    host::printer()->setOrientation(1);
}

TEST_F(GalleryDialogsTest, PrintSendsTheTestPageToTheFile) {
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString pdf = dir.filePath(QStringLiteral("gallery.pdf"));
    host::printer()->setOutputFile(pdf.toStdString());
    fake->onChooseColor = [](host::ChooseColorRecord& r) {
        r.rgbResult = 0x0000FF;
        return 1;
    };
    press(0);
    press(4);
    EXPECT_EQ(shown(), "Printed the test page to " + pdf.toStdString());
    ASSERT_TRUE(QFile::exists(pdf));
    const std::string text = pdf_pages::pdfText(pdf);
    EXPECT_NE(text.find("ZkDemo test page"), std::string::npos) << text;
    EXPECT_NE(text.find("The quick brown fox"), std::string::npos) << text;

    // The picture of the page holds the button's face, the panel and the red box.
    const QImage page = pdf_pages::pdfPage(pdf, 1, dir.path());
    ASSERT_FALSE(page.isNull());
    int red = 0, grey = 0;
    for (int y = 0; y < page.height(); ++y) {
        for (int x = 0; x < page.width(); ++x) {
            const QColor c = page.pixelColor(x, y);
            if (c.red() > 200 && c.green() < 60 && c.blue() < 60) ++red;
            if (c != QColor(Qt::white) && std::abs(c.red() - c.green()) < 8 && std::abs(c.green() - c.blue()) < 8 &&
                c.red() > 120 && c.red() < 240)
                ++grey;
        }
    }
    // The box is two inches by half an inch at 72 pixels per inch; the faces are button grey.
    EXPECT_GT(red, 144 * 36 * 9 / 10);
    EXPECT_GT(grey, 1000);
    host::printer()->setOutputFile("");
}

}  // namespace
