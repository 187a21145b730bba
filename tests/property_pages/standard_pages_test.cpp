// The host's Font, Picture and Color pages over the selection's property rows.
#include "page_fixture.h"

#include <QDir>
#include <QImage>
#include <QTemporaryDir>

#include "host/color.h"
#include "host/font.h"
#include "host/picture.h"

namespace {

using host::ComboBox;

// Runs the host's Font, Picture and Color pages on two buttons and a panel. The system dialogs are
// replaced by callbacks on the fake that fill in the dialog's record and return 1 for a confirmed
// choice, so a click on a page's button completes at once. A test picks a row in cboProperty,
// changes its value, checks the description label where there is one to check, then applies and
// reads the controls; entries() gives the rows in list order.
std::vector<std::string> entries(ComboBox& list) {
    std::vector<std::string> e;
    for (int32_t i = 0; i < list.ListCount(); ++i) e.push_back(list.List(i));
    return e;
}

class StandardPagesTest : public PageTest {
protected:
    host::UserControlSite& one = place("ZkButton", "cmdOne");
    host::UserControlSite& two = place("ZkButton", "cmdTwo");
    host::UserControlSite& panel = place("ZkPanel", "panOne");
};

TEST_F(StandardPagesTest, EachPageListsThePropertiesOfItsType) {
    struct Case {
        const char* page;
        host::Control* control;
        // Compared as a whole, so a missing, extra or reordered row fails. The positions matter to
        // the other tests too: row 1 is FontSelected or Picture on a button, and row 2 is
        // BackColor on a panel.
        std::vector<std::string> listed;
    };
    const std::vector<Case> cases = {
        {"StandardFont", &one, {"Font", "FontSelected", "FontPressed"}},
        {"StandardPicture", &one, {"MouseIcon", "Picture", "SelectedPicture", "PressedPicture"}},
        {"StandardColor", &one,
         {"BackColor", "ForeColor", "LightBorderColor", "DarkBorderColor", "ForeColorSelected", "ForeColorPressed"}},
        {"StandardColor", &panel, {"ShadowColor", "HighlightColor", "BackColor", "ForeColor"}},
        {"StandardFont", &panel, {"Font"}},
    };
    for (const Case& c : cases) {
        open(c.page, {c.control});
        EXPECT_EQ(entries(child<ComboBox>("cboProperty")), c.listed) << c.page << " of " << c.control->Name();
        EXPECT_FALSE(page->Changed());
    }
}

TEST_F(StandardPagesTest, AChosenFontIsAppliedToEverySelectedControl) {
    fake->onChooseFont = [](host::ChooseFontRecord& r) {
        const std::string face = "DejaVu Serif";
        // The array is cleared first so that the name ends where it should: a leftover "MS Sans
        // Serif", 13 characters long, would add its last f to these 12.
        r.lpLogFont->lfFaceName.fill(0);
        std::copy(face.begin(), face.end(), r.lpLogFont->lfFaceName.begin());
        r.lpLogFont->lfWeight = 700;
        // Any value other than zero means italic, and a weight of 700 is bold.
        r.lpLogFont->lfItalic = 0xFF;
        // The dialog counts in tenths of a point, so 120 is the 12 pt expected below.
        r.iPointSize = 120;
        return 1;
    };
    open("StandardFont", {&one, &two});
    choose("cboProperty", 1);   // FontSelected
    host::testing::click(child<host::CommandButton>("cmdChoose"), 10, 10);
    EXPECT_TRUE(page->Changed());
    EXPECT_EQ(child<host::Label>("lblDescription").Caption(), "DejaVu Serif, 12 pt, bold, italic");
    // Kept for the comparison after apply(), which must put a new font object in place and not
    // alter this one.
    const auto before = one.as<ZkButton>()->FontSelected();
    apply();
    for (host::UserControlSite* b : {&one, &two}) {
        const auto f = b->as<ZkButton>()->FontSelected();
        EXPECT_EQ(f->Name(), "DejaVu Serif");
        EXPECT_FLOAT_EQ(f->Size(), 12);
        EXPECT_TRUE(f->Bold());
        EXPECT_TRUE(f->Italic());
    }
    EXPECT_NE(one.as<ZkButton>()->FontSelected(), before);
    EXPECT_EQ(one.as<ZkButton>()->Font()->Name(), "MS Sans Serif");   // only the chosen property
}

TEST_F(StandardPagesTest, APictureIsLoadedFromAFileAndCanBeCleared) {
    QTemporaryDir dir;
    const QString path = dir.filePath("dot.png");
    // The sides differ so that a swap of width and height would show in the "4 x 3" text.
    QImage img(4, 3, QImage::Format_RGB32);
    img.fill(Qt::red);
    ASSERT_TRUE(img.save(path));
    fake->onOpenFile = [&](host::OpenFileNameRecord& r) {
        // The dialog hands back a path ended by a null character, so the fake adds one.
        r.lpstrFile = path.toStdString() + std::string(1, '\0');
        return 1;
    };
    open("StandardPicture", {&one});
    choose("cboProperty", 1);   // Picture
    host::testing::click(child<host::CommandButton>("cmdBrowse"), 10, 10);
    EXPECT_EQ(child<host::Label>("lblDescription").Caption(), "dot.png, 4 x 3 pixels");
    apply();
    ASSERT_TRUE(one.as<ZkButton>()->Picture());
    EXPECT_EQ(one.as<ZkButton>()->Picture()->pixelWidth(), 4);

    load({&one});
    choose("cboProperty", 1);
    host::testing::click(child<host::CommandButton>("cmdClear"), 10, 10);
    EXPECT_EQ(child<host::Label>("lblDescription").Caption(), "(None)");
    apply();
    EXPECT_FALSE(one.as<ZkButton>()->Picture());

    // A file that is no picture is reported by name, and the page keeps what it had.
    const QString bad = dir.filePath("notes.png");
    QFile f(bad);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("not a picture");
    // Closing writes the text out to disk before the page tries to read it.
    f.close();
    fake->onOpenFile = [&](host::OpenFileNameRecord& r) {
        r.lpstrFile = bad.toStdString() + std::string(1, '\0');
        return 1;
    };
    load({&one});
    choose("cboProperty", 1);
    host::testing::click(child<host::CommandButton>("cmdBrowse"), 10, 10);
    ASSERT_EQ(fake->errorsShown.size(), 1u);
    EXPECT_NE(fake->errorsShown[0].find("notes.png"), std::string::npos) << fake->errorsShown[0];
    EXPECT_FALSE(page->Changed());
}

TEST_F(StandardPagesTest, ColoursComeFromTheDialogOrTheSystemTable) {
    fake->onChooseColor = [](host::ChooseColorRecord& r) {
        r.rgbResult = host::RGB(10, 20, 30);
        return 1;
    };
    open("StandardColor", {&panel});
    // The high bit marks a system colour and the low part is its index, here hexadecimal 10.
    EXPECT_EQ(child<host::Label>("lblDescription").Caption(), "&H80000010& (Button Shadow)");
    // No row has been chosen yet, so the dialog's colour goes to the first one, ShadowColor.
    host::testing::click(child<host::CommandButton>("cmdChoose"), 10, 10);
    // Moving to another row before applying must not lose the first edit: the single apply() below
    // writes both.
    choose("cboProperty", 2);   // BackColor
    choose("cboSystem", host::syscolor::Window);
    EXPECT_TRUE(page->Changed());
    apply();
    EXPECT_EQ(panel.as<ZkPanel>()->ShadowColor(), host::RGB(10, 20, 30));
    EXPECT_EQ(panel.as<ZkPanel>()->BackColor(), host::systemColor(host::syscolor::Window));
    // The row nobody edited keeps its system colour.
    EXPECT_EQ(panel.as<ZkPanel>()->HighlightColor(), 0x80000014u);
}

}  // namespace
