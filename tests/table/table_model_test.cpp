// ZkTable's published members, what it stores, its errors and its layout; the grid's fixed
// cells and its own errors.

#include <QTemporaryDir>   // the test's scratch folder only

#include <string>
#include <vector>

#include "host/form_file.h"
#include "host/property_bag.h"
#include "tests/host_values/run_time_error.h"
#include "tests/table/table_fixture.h"

namespace {

// Checks the table's members from the owner's side, both called directly and reached by name
// through the site that hosts the control. Most tests place a five by five table, change it, and
// compare what the control reports with what its inner grid holds. Failing calls go through
// errorOf, which gives the error number, or 0 when the call succeeds, and the tests then check
// that nothing changed. Others cover layout, saving and loading, protection and the property
// descriptions.
TEST_F(TableTest, ANewTableShowsItsDesignAndStoresNoKey) {
    ZkTable& t = place();
    EXPECT_EQ(t.Caption(), "Table Name");
    EXPECT_EQ(t.Rows(), 5);
    EXPECT_EQ(t.Cols(), 5);
    host::PropertyBag bag;
    t.WriteProperties(bag);
    // The message takes the first entry, which exists only when the check fails. GoogleTest
    // evaluates the streamed part just in that case, so an empty bag is never asked for its front.
    EXPECT_TRUE(bag.entries().empty()) << bag.entries().front().first;

    // The strip spans the top, the grid fills the rest.
    host::Control& strip = t.control("lblCaption");
    EXPECT_EQ(strip.Top(), 0);
    EXPECT_EQ(strip.Width(), t.ScaleWidth());
    EXPECT_EQ(strip.Height(), 240);
    EXPECT_EQ(grid().Top(), 240);
    EXPECT_EQ(grid().Width(), t.ScaleWidth());
    // The strip takes the top 240 twips and the grid ends exactly at the control's lower edge,
    // with no gap or overlap.
    EXPECT_EQ(grid().Top() + grid().Height(), t.ScaleHeight());
    EXPECT_FALSE(editing());
}

// A taller table shows more rows: the grid follows the control's height.
TEST_F(TableTest, ResizingMovesTheGridAndTheStrip) {
    place();
    const float widthBefore = grid().Width(), heightBefore = grid().Height();
    // The new size is narrower but taller than the design size, so width and height must change in
    // opposite directions and a mix-up of the two would show.
    site->Move(0, 0, 4000, 6000);
    EXPECT_LT(grid().Width(), widthBefore);
    EXPECT_GT(grid().Height(), heightBefore);
    EXPECT_EQ(table().control("lblCaption").Width(), table().ScaleWidth());
    EXPECT_EQ(grid().Width(), table().ScaleWidth());
    EXPECT_EQ(grid().Height(), table().ScaleHeight() - 240);
    table().setCaption("Prices");
    EXPECT_EQ(grid().Top(), 240) << "a caption change does not move the grid";
}

TEST_F(TableTest, SizeAndCaptionRoundTripThroughAFormFile) {
    ZkTable& t = place();
    std::vector<std::string> changed;
    t.onPropertyChanged = [&](std::string_view n) { changed.emplace_back(n); };
    t.setRows(8);
    t.setCols(3);
    t.setCaption("Stock");
    // Each setter reports its own name once, in the order of the calls.
    EXPECT_EQ(changed, (std::vector<std::string>{"Rows", "Cols", "Caption"}));
    QTemporaryDir dir;
    const std::string path = dir.filePath("frmTest.json").toStdString();
    // Saved while the form is still loaded, since the table's values are read from the live
    // control.
    host::saveFormFile(*form, path);
    form->Unload();

    // A second form with the same name starts without a table, so whatever is found on it came
    // from the file.
    auto again = std::make_shared<host::Form>("frmTest");
    host::loadFormFile(*again, path);
    host::Control& loaded = again->control("tbl1");
    EXPECT_EQ(loaded.get("Rows").toLong(), 8);
    EXPECT_EQ(loaded.get("Cols").toLong(), 3);
    EXPECT_EQ(loaded.get("Caption").toString(), "Stock");
    host::PropertyBag bag;
    dynamic_cast<host::UserControlSite&>(loaded).control().WriteProperties(bag);
    // All three values differ from the design, so all three are written, where a new table writes
    // none.
    EXPECT_EQ(bag.keys(), (std::vector<std::string>{"Caption", "Cols", "Rows"}));
    // The fixture's destructor unloads only its own form, so this one is unloaded here.
    again->Unload();
}

TEST_F(TableTest, ProtectingOutsideTheTableRaisesNineAndChangesNothing) {
    ZkTable& t = place();
    // With 120 rows, row 101 exists in the grid and still cannot be protected: the limit is index
    // 100 in both directions, whatever the table's size. For the same reason (100, 100) is
    // accepted below, although the table has only five columns.
    t.setRows(120);
    host::Args at{host::Variant(101), host::Variant(0)};
    EXPECT_EQ(errorOf([&] { site->call("ProtectCell", at); }), 9);
    EXPECT_EQ(errorOf([&] { t.ProtectCell(1, -1); }), 9);
    EXPECT_EQ(errorOf([&] { t.UnProtectCell(0, 101); }), 9);
    EXPECT_EQ(errorOf([&] { t.ProtectCell(100, 100); }), 0);
    EXPECT_EQ(grid().CellBackColorRC(101, 1), host::Grid::kNoColor);
    // Brings row 101 into view, as clickCell can only hit a row that is showing.
    grid().setTopRow(95);
    clickCell(101, 1);
    EXPECT_TRUE(editing()) << "cell (101, 1) stays editable";
}

TEST_F(TableTest, ProtectedCellsShowInGreyAndLoseItWhenUnprotected) {
    ZkTable& t = place();
    t.ProtectCell(2, 2);
    // Row 7 is accepted although the rows end at 4. The protection is remembered and applied when
    // setRows(9) adds the row.
    t.ProtectCell(7, 1);   // beyond the grid for now
    EXPECT_EQ(grid().CellBackColorRC(2, 2), 0x8000000Fu);
    t.setRows(9);
    EXPECT_EQ(grid().CellBackColorRC(7, 1), 0x8000000Fu) << "shaded once the grid reaches it";
    t.UnProtectCell(2, 2);
    EXPECT_EQ(grid().CellBackColorRC(2, 2), host::Grid::kNoColor);

    // On the screen: the protected cell's pixels are in the button face colour.
    grid().setRow(1), grid().setCol(1);
    const host::Pixels shown = host::testing::grab(grid());
    const float px = host::Screen::TwipsPerPixelX(), py = host::Screen::TwipsPerPixelY();
    // Past the two pixels of border, x skips the header column and y skips seven rows, the header
    // and rows 1 to 6. Three more pixels each way land inside cell (7, 1), clear of the grid
    // lines.
    const int x = 2 + int(grid().ColWidth(0) / px) + 3, y = 2 + int(grid().RowHeight() / py) * 7 + 3;
    EXPECT_EQ(shown.at(x, y), host::colorToPixel(host::resolveColor(0x8000000Fu)));
}

TEST_F(TableTest, GridErrorsReachTheCaller) {
    ZkTable& t = place();
    // Indexes run from 0 to 4, so 5 is the first one outside.
    host::Args outside{host::Variant(5), host::Variant(0)};
    EXPECT_EQ(errorOf([&] { site->get("TextRC", outside); }), 9);
    EXPECT_EQ(errorOf([&] { t.setTextRC(0, 5, "x"); }), 9);
    EXPECT_EQ(errorOf([&] { t.TextRC(-1, 0); }), 9);
    std::vector<std::string> changed;
    t.onPropertyChanged = [&](std::string_view n) { changed.emplace_back(n); };
    // A negative count is an invalid property value, 380, while a cell index outside the table
    // gives 9.
    EXPECT_EQ(errorOf([&] { site->let("Rows", host::Variant(-1)); }), 380);
    EXPECT_EQ(errorOf([&] { t.setCols(-3); }), 380);
    EXPECT_EQ(t.Rows(), 5);
    EXPECT_EQ(t.Cols(), 5);
    // A refused value must not be announced as a change.
    EXPECT_TRUE(changed.empty());

    // Header cells can be read and written by the owner.
    t.setTextRC(0, 0, "#");
    t.setTextRC(0, 3, "Price");
    EXPECT_EQ(t.TextRC(0, 3), "Price");
    EXPECT_EQ(t.TextRC(0, 0), "#");
}

TEST_F(TableTest, ColWidthOutsideTheColumnsDoesNothing) {
    ZkTable& t = place();
    std::vector<float> before;
    for (int32_t c = 0; c < t.Cols(); ++c) before.push_back(grid().ColWidth(c));
    // One column below the range and one above it. Unlike reading or writing a cell there, setting
    // a width raises no error.
    for (int32_t col : {-1, 5}) {
        host::Args a{host::Variant(col), host::Variant(3000)};
        EXPECT_EQ(errorOf([&] { site->call("ColWidth", a); }), 0);
    }
    std::vector<float> after;
    for (int32_t c = 0; c < t.Cols(); ++c) after.push_back(grid().ColWidth(c));
    EXPECT_EQ(after, before);
    // The last column is still in range, so the bounds check does not stop one too early.
    t.ColWidth(4, 1500);
    EXPECT_EQ(grid().ColWidth(4), 1500);
}

// The fixed header row and column cannot become current, by code or by a click.
TEST_F(TableTest, FixedCellsCannotBeMadeCurrent) {
    place();
    EXPECT_EQ(grid().Row(), 1);
    EXPECT_EQ(grid().Col(), 1);
    // Row 0 exists but is fixed, which gives 380. Row 5 does not exist, which gives 9.
    EXPECT_EQ(errorOf([&] { grid().setRow(0); }), 380);
    EXPECT_EQ(errorOf([&] { grid().setCol(0); }), 380);
    EXPECT_EQ(errorOf([&] { grid().setRow(5); }), 9);
    // Moves off the starting cell (1, 1), so a click that wrongly reset the current cell would
    // show.
    grid().setRow(3), grid().setCol(2);
    const float px = host::Screen::TwipsPerPixelX();
    host::testing::click(grid(), 5, 5);                                     // the corner
    // Five pixels into column 1, but at the height of the header row.
    host::testing::click(grid(), 2 + int(grid().ColWidth(0) / px) + 5, 5);  // the header row
    host::testing::click(grid(), 5, 40);                                    // the header column
    EXPECT_EQ(grid().Row(), 3);
    EXPECT_EQ(grid().Col(), 2);
    EXPECT_FALSE(editing()) << "a click on a fixed cell opens nothing";
}

TEST_F(TableTest, DescriptionsForThePropertyBrowser) {
    const host::ClassInfo& info = place().classInfo();
    EXPECT_EQ(info.find("Caption")->description,
              "Returns/sets the text displayed in an object's title bar or below an object's icon.");
    EXPECT_EQ(info.find("Rows")->description, "Determines the total number of columns or rows in a FlexGrid.");
    EXPECT_EQ(info.find("Cols")->description, "Determines the total number of columns or rows in a FlexGrid.");
    EXPECT_EQ(info.find("ColWidth")->description, "Sets column width");
}

}  // namespace
