// ZkTable under real pointer and key input: the editing cases, and the editor lying exactly
// over its cell wherever the cell is.

#include <cstdio>
#include <cstdlib>
#include <functional>
#include <string>
#include <vector>

#include "host/accessibility.h"
#include "host/property_bag.h"
#include "tests/table/table_fixture.h"

namespace {

// Drives the table as a user would, with clicks and key presses, then checks the stored texts, the
// current cell and the editor. Both parameterized suites share one pattern: place a table, fill
// it, let the case act on it through the fixture, then check. The editing cases follow typed text
// from the editor into its cell and the move that Enter makes afterwards. The placement cases
// compare the editor's rectangle with the highlight measured before it opened. Single tests cover
// the other ways an edit is stored, and what a screen reader is given.
constexpr int kEnter = 13, kEscape = 27, kDown = 40;

// Every cell of the 5 x 5 table gets its own text, so a text in the wrong cell shows.
void fill(ZkTable& t) {
    // Row 0 and column 0 are filled too, so header cells hold texts such as "r0c3". Rows or
    // columns a case adds later get no text from here.
    for (int32_t r = 0; r < t.Rows(); ++r)
        for (int32_t c = 0; c < t.Cols(); ++c) t.setTextRC(r, c, "r" + std::to_string(r) + "c" + std::to_string(c));
}

// Steps and expectations are separate functions on the fixture, so a case is plain data and each
// one runs on a new form and table.
struct EditingCase {
    const char* name;
    std::function<void(TableTest&)> steps;
    std::function<void(TableTest&)> expect;
};

// GoogleTest finds this by argument lookup and prints the case's name instead of its raw bytes.
void PrintTo(const EditingCase& c, std::ostream* os) { *os << c.name; }

class TableEditing : public TableTest, public ::testing::WithParamInterface<EditingCase> {};

TEST_P(TableEditing, Case) {
    // place() has to run first: table() dereferences the site, which is null until then.
    fill(place());
    GetParam().steps(*this);
    GetParam().expect(*this);
}

// The table has rows and columns 0 to 4 with 0 as header, so 4 is the last and 1 the first that
// can be edited. The comma operator runs the steps strictly left to right.
const EditingCase kEditingCases[] = {
    {"ClickTypeEnterStoresAndOpensTheNextRow",
     [](TableTest& t) { t.clickCell(2, 1), t.type("abc"), t.press(kEnter); },
     [](TableTest& t) {
         EXPECT_EQ(t.cell(2, 1), "abc");
         t.expectEditorOn(3, 1);
         // Here the length is 4, for "r3c1". With everything selected, the next key typed replaces
         // the old text instead of adding to it.
         EXPECT_EQ(t.editor().SelLength(), int32_t(t.cell(3, 1).size())) << "the new cell's text is selected";
     }},
    {"EnterOnTheLastRowGoesToRowOneOfTheNextColumn",
     [](TableTest& t) { t.clickCell(4, 2), t.type("x"), t.press(kEnter); },
     [](TableTest& t) {
         EXPECT_EQ(t.cell(4, 2), "x");
         // From (4, 2) there is no row 5, so the move wraps to row 1, past the header, and column
         // 2 becomes 3.
         t.expectEditorOn(1, 3);
     }},
    {"EnterOnTheLastCellGoesToRowOneOfTheSameColumn",
     [](TableTest& t) { t.clickCell(4, 4), t.type("end"), t.press(kEnter); },
     [](TableTest& t) {
         EXPECT_EQ(t.cell(4, 4), "end");
         t.expectEditorOn(1, 4);
     }},
    {"EscAfterTypingKeepsTheOldText",
     [](TableTest& t) { t.clickCell(3, 3), t.type("lost"), t.press(kEscape); },
     [](TableTest& t) {
         EXPECT_EQ(t.cell(3, 3), "r3c3");
         EXPECT_FALSE(t.editing());
         EXPECT_EQ(t.editor().Text(), "");
         EXPECT_TRUE(t.grid().hasFocus()) << "the arrows and Enter work on the grid again";
     }},
    {"ArrowsInTheEditorAreSwallowed",
     [](TableTest& t) { t.clickCell(2, 2), t.type("ab"), t.press(kDown), t.type("c"), t.press(kEnter); },
     [](TableTest& t) {
         // Had Down moved the current cell or closed the editor, the "c" typed after it would be
         // missing here.
         EXPECT_EQ(t.cell(2, 2), "abc");
         t.expectEditorOn(3, 2);
     }},
    {"EnterOnAProtectedCellMovesWithoutOpening",
     [](TableTest& t) {
         t.table().ProtectCell(2, 1);
         t.clickCell(2, 1);   // a protected cell: no editor, the grid keeps the focus
         t.press(kEnter);
     },
     [](TableTest& t) {
         EXPECT_FALSE(t.editing());
         EXPECT_EQ(t.grid().Row(), 3);
         // The first Enter only moved from row 2 to row 3. This second one opens the editor there
         // without moving again.
         t.press(kEnter);
         t.expectEditorOn(3, 1);
         EXPECT_EQ(t.cell(2, 1), "r2c1");
     }},
    {"AClickOnAProtectedCellHidesTheEditorAndKeepsTheTypedText",
     [](TableTest& t) {
         t.table().ProtectCell(1, 3);
         t.clickCell(2, 2), t.type("kept"), t.clickCell(1, 3);
     },
     [](TableTest& t) {
         EXPECT_FALSE(t.editing());
         // No Enter was pressed: the click on the other cell alone stored the text.
         EXPECT_EQ(t.cell(2, 2), "kept");
         EXPECT_EQ(t.cell(1, 3), "r1c3");
     }},
    {"AClickOnAnotherCellStoresTheOpenEditFirst",
     [](TableTest& t) { t.clickCell(1, 1), t.type("first"), t.clickCell(3, 2), t.type("second"), t.press(kEnter); },
     [](TableTest& t) {
         EXPECT_EQ(t.cell(1, 1), "first");
         EXPECT_EQ(t.cell(3, 2), "second");
         t.expectEditorOn(4, 2);
     }},
    {"CellsPastRowOneHundredCanBeEdited",
     [](TableTest& t) {
         // The rows must exist before row 100 can be the top one. clickCell counts from the top
         // row, so row 110 is clicked 11 row heights below the header's top.
         t.table().setRows(120);
         t.grid().setTopRow(100);
         t.clickCell(110, 1), t.type("far"), t.press(kEnter);
     },
     [](TableTest& t) {
         EXPECT_EQ(t.cell(110, 1), "far");
         t.expectEditorOn(111, 1);
     }},
};

// The name becomes part of the test's name, so it must be unique and hold only letters, digits or
// underscores.
INSTANTIATE_TEST_SUITE_P(Cases, TableEditing, ::testing::ValuesIn(kEditingCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(TableTest, UnloadingTheFormWhileEditingKeepsTheTypedCell) {
    fill(place());
    clickCell(2, 3);
    type("typed");
    ASSERT_TRUE(editing());
    // Set before Unload, because the form's unload handler reads this cell while the form is
    // closing. No Enter came before, so the handler finds the text only if the open edit is stored
    // by then.
    form->readRow = 2, form->readCol = 3;
    form->Unload();
    EXPECT_EQ(form->textAtUnload, "typed");
}

TEST_F(TableTest, EndEditStoresTheOpenEdit) {
    fill(place());
    clickCell(1, 2);
    type("done");
    table().EndEdit();
    EXPECT_FALSE(editing());
    EXPECT_EQ(cell(1, 2), "done");
    table().EndEdit();   // nothing open: nothing happens
    EXPECT_EQ(cell(1, 2), "done");
}

// A screen reader sees the grid as a table named by the caption (set by code or restored
// from the form file), with the data cells' texts, a committed edit included.
TEST_F(TableTest, ReadersSeeATableOfCellsNamedByTheCaption) {
    host::PropertyBag bag;
    bag.WriteProperty("Caption", host::Variant("Fruit in stock"));
    bag.WriteProperty("Rows", host::Variant(int32_t(3)));
    bag.WriteProperty("Cols", host::Variant(int32_t(3)));
    ZkTable& t = place(&bag);
    fill(t);
    EXPECT_EQ(host::accessibleNameOf(grid()), "Fruit in stock");
    using Cells = std::vector<std::vector<std::string>>;
    // Three rows and columns leave a 2 x 2 block of data, as row 0 and column 0 are left out.
    EXPECT_EQ(host::accessibleTableCells(grid()), (Cells{{"r1c1", "r1c2"}, {"r2c1", "r2c2"}}));

    // Row 2 is the last one, so Enter reopens the editor on (1, 2). The cells are then read with
    // an edit open whose text is unchanged.
    clickCell(2, 1), type("kiwi"), press(kEnter);
    EXPECT_EQ(host::accessibleTableCells(grid()), (Cells{{"r1c1", "r1c2"}, {"kiwi", "r2c2"}}));
    t.setCaption("Sold");
    EXPECT_EQ(host::accessibleNameOf(grid()), "Sold");
}

// The editor covers the cell's highlighted area exactly (and the grid line below it), found
// from the pixels the grid shows, wherever the cell is.
struct Placement {
    const char* name;
    std::function<void(TableTest&)> arrange;   // leaves the cell to edit current
};

void PrintTo(const Placement& p, std::ostream* os) { *os << p.name; }

class EditorPlacement : public TableTest, public ::testing::WithParamInterface<Placement> {};

TEST_P(EditorPlacement, EditorLiesOverTheCell) {
    fill(place());
    GetParam().arrange(*this);
    const int32_t row = grid().Row(), col = grid().Col();
    // Measured before the click, while the editor is still closed and the selection colour marks
    // the cell.
    const PixelRect cellShown = highlightedCell();
    // With no pixel in the selection colour the rectangle is empty and its width 0, which stops
    // the test before it clicks at a meaningless point.
    ASSERT_GT(cellShown.width, 4) << "no highlighted cell found";

    host::testing::click(grid(), cellShown.left + cellShown.width / 2, cellShown.top + cellShown.height / 2);
    host::testing::processEvents();
    ASSERT_TRUE(editing());
    // An unchanged row and column show that the click landed on the measured cell and not on a
    // neighbour.
    EXPECT_EQ(grid().Row(), row);
    EXPECT_EQ(grid().Col(), col);
    const PixelRect e = editorRect();
    // Both rectangles count from the grid's corner. A highlight 60 x 16 pixels in size calls for
    // an editor of 60 x 17 at the same place.
    EXPECT_EQ(e, (PixelRect{cellShown.left, cellShown.top, cellShown.width, cellShown.height + 1}));
}

const Placement kPlacements[] = {
    {"AtTheStart", [](TableTest& t) { t.grid().setRow(2), t.grid().setCol(2); }},
    {"AfterColWidth",
     [](TableTest& t) {
         // Both columns lie left of column 2, so their new widths put its left edge 2400 twips
         // past the border.
         t.table().ColWidth(0, 600);
         t.table().ColWidth(1, 1800);
         t.grid().setRow(1), t.grid().setCol(2);
     }},
    {"AfterScrollingDown",
     [](TableTest& t) {
         t.table().setRows(200);
         // No top row is set: making row 150 current has to bring it into view, or no highlight is
         // found.
         t.grid().setRow(150), t.grid().setCol(3);
     }},
    {"AfterScrollingRight",
     [](TableTest& t) {
         t.table().setCols(30);
         t.grid().setRow(4), t.grid().setCol(25);
     }},
};

INSTANTIATE_TEST_SUITE_P(Cells, EditorPlacement, ::testing::ValuesIn(kPlacements),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
