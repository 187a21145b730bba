// frmGallery: what its form file and code set up, and the ribbon's buttons acting on the table.

#include <gtest/gtest.h>

#include <cstdio>
#include <memory>
#include <string>

#include "app/demoForms.h"
#include "app/frmGallery.h"
#include "app/frmMain.h"
#include "controls/table/ZkTable.h"
#include "host/form.h"
#include "host/globals.h"
#include "host/grid.h"
#include "host/testing/fake_os.h"
#include "host/testing/input.h"

namespace {

// Each test gets its own shown form, with pending events already run, so a test body starts from
// the settled state. Cells and counts are read by property name through the control, as a form's
// code would, and not through the ZkTable class.
class GalleryTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        host::App::setPath(ZK_PROGRAM_DIR);
        registerDemoControls();
    }
    void SetUp() override {
        form = createDemoForm("frmGallery");
        ASSERT_TRUE(form);
        form->Show();
        host::testing::processEvents();
    }
    // TearDown runs even when an assertion in SetUp failed, so the form may be null here; a test
    // may also have unloaded it already.
    void TearDown() override {
        if (form && form->loaded()) form->Unload();
    }
    host::Control& table() { return form->control("ZkTable1"); }
    // Row comes first, then column, both counted from 0 with the headers included: cell(0, 1) is a
    // column heading and cell(1, 0) a row heading.
    std::string cell(int32_t r, int32_t c) {
        host::Args at{host::Variant(r), host::Variant(c)};
        return table().get("TextRC", at).toString();
    }

    // Declared before the form so that it is constructed first and destroyed last: the form's
    // pointer is released while the fake is still in place.
    host::testing::FakeOsScope fake;
    std::shared_ptr<host::Form> form;
};

TEST_F(GalleryTest, HoldsATableWithHeadersProtectedCellsAndARibbonOfButtons) {
    EXPECT_EQ(form->Name(), "frmGallery");
    EXPECT_EQ(table().get("Rows").toLong(), 12);
    EXPECT_EQ(table().get("Cols").toLong(), 6);
    EXPECT_EQ(cell(0, 1), "Item");
    EXPECT_EQ(cell(1, 0), "1");
    EXPECT_EQ(cell(1, 1), "Apples");
    // The cell colours are read from the grid inside the table control. The reference cast throws
    // if ZkTable1 is not a user control, which fails the test.
    host::Grid& grid = dynamic_cast<host::UserControlSite&>(table()).as<ZkTable>()->ctl<host::Grid>("tblTable");
    for (const auto& p : frmGallery::kProtected) EXPECT_EQ(grid.CellBackColorRC(p[0], p[1]), 0x8000000Fu);
    // A cell outside the protected list keeps no colour of its own, so colouring the whole grid
    // would fail here.
    EXPECT_EQ(grid.CellBackColorRC(4, 1), host::Grid::kNoColor);

    host::Control& ribbon = form->control("ZkRibbon1");
    for (int16_t i = 0; i < 3; ++i) {
        host::Control& button = form->control("cmdRibbon", i);
        // The form finds the buttons by name and index, yet their container must be the ribbon's
        // own control, compared by address.
        EXPECT_EQ(button.container(), &dynamic_cast<host::UserControlSite&>(ribbon).control());
    }
}

TEST_F(GalleryTest, RibbonButtonsAddRowsAndColumnsAndStoreTheEdit) {
    form->control("ZkRibbon1");
    host::testing::mouseMove(form->control("ZkRibbon1"), 3, 3);   // rolls it out
    host::Control& addRow = form->control("cmdRibbon", 0);
    host::testing::click(addRow, 5, 5);
    EXPECT_EQ(table().get("Rows").toLong(), 13);
    // The 12 rows had indexes 0 to 11, so the added one is row 12 and its heading reads "12".
    EXPECT_EQ(cell(12, 0), "12");
    host::testing::click(form->control("cmdRibbon", 1), 5, 5);
    EXPECT_EQ(table().get("Cols").toLong(), 7);
}

TEST(DemoForms, NamesOpenTheirFormsAndAnythingElseNone) {
    host::testing::FakeOsScope fake;
    host::App::setPath(ZK_PROGRAM_DIR);
    registerDemoControls();
    for (const char* name : {"frmMain", "frmSplitter", "frmGallery", "FRMGALLERY"}) {
        SCOPED_TRACE(name);
        auto f = createDemoForm(name);
        ASSERT_TRUE(f);
        // The form keeps its own spelling of the name, so "FRMGALLERY" has to match "frmGallery"
        // without regard to case.
        EXPECT_TRUE(host::namesEqual(f->Name(), name));
    }
    EXPECT_FALSE(createDemoForm("frmNone"));
    EXPECT_FALSE(createDemoForm(""));
}

}  // namespace

namespace {
// The buttons roll out and back with the ribbon: collapsed, the form shows none of them.
TEST_F(GalleryTest, TheRibbonsButtonsShowOnlyWhileItIsRolledOut) {
    host::Control& ribbon = form->control("ZkRibbon1");
    host::Control& button = form->control("cmdRibbon", 2);
    // The button's place on the form, in the form's pixels, and how many of its pixels differ
    // from what the form showed there before the ribbon rolled out.
    const int left = ribbon.pixelLeft() + button.pixelLeft(), top = ribbon.pixelTop() + button.pixelTop();
    // Taken before the pointer touches the ribbon, as the baseline for both counts below.
    const host::Pixels collapsed = host::testing::grab(*form);
    auto changed = [&](const host::Pixels& now) {
        int n = 0;
        for (int y = top; y < top + button.pixelHeight(); ++y)
            for (int x = left; x < left + button.pixelWidth(); ++x) n += now.at(x, y) != collapsed.at(x, y);
        return n;
    };
    host::testing::mouseMove(ribbon, 3, 3);
    host::testing::processEvents();
    EXPECT_GT(changed(host::testing::grab(*form)), 20) << "the button's caption shows when rolled out";
    host::testing::placePointer(ribbon, 400, 400);
    // The pointer has to be away and the time moved on before events run, or the ribbon would
    // still be rolled out at the checks.
    fake->advance(10);
    host::testing::processEvents();
    EXPECT_EQ(ribbon.Width(), 540);
    // The comparison is exact: one differing pixel in the button's rectangle fails it.
    EXPECT_EQ(changed(host::testing::grab(*form)), 0) << "nothing of the button is left once rolled back";
}
}  // namespace
