// What the table's grid shows on the screen after changes: the last frame drawn, read back
// from the window system, against a fresh paint of the grid as it is now.

#include <string>

#include "tests/table/table_fixture.h"

namespace {

// The last frame matches the grid as it is now.
void expectShownAsItIs(host::Grid& g, const std::string& when) {
    host::testing::processEvents();
    const host::Pixels shown = host::testing::onScreen(g), fresh = host::testing::grab(g);
    ASSERT_EQ(shown.width, fresh.width) << when;
    ASSERT_EQ(shown.height, fresh.height) << when;
    EXPECT_TRUE(shown.data == fresh.data) << when << ": the screen still shows what was there before";
}

// Cells written where they show appear at once; cells written out of sight appear when they
// come into view, as do cells written while the grid was hidden.
TEST_F(TableTest, WrittenCellsShowOnTheScreen) {
    ZkTable& t = place();
    t.setRows(300);
    t.setCols(40);
    for (int32_t r = 0; r < 300; ++r)
        for (int32_t c = 0; c < 40; ++c) t.setTextRC(r, c, "r" + std::to_string(r) + "c" + std::to_string(c));
    expectShownAsItIs(grid(), "filled");

    grid().setTopRow(100);
    expectShownAsItIs(grid(), "scrolled");
    const host::Pixels before = host::testing::onScreen(grid());
    struct Write {
        int32_t row, col;
        const char* what;
    };
    // In sight: the first and a middle data row, the header row and the header column. Out of
    // sight: above, below and right of the viewport.
    for (const Write& w : {Write{100, 1, "the top row"}, Write{105, 3, "a middle row"}, Write{0, 2, "the header row"},
                           Write{104, 0, "the header column"}, Write{3, 1, "a row above"},
                           Write{290, 2, "a row below"}, Write{101, 39, "a column to the right"}}) {
        t.setTextRC(w.row, w.col, std::string("new ") + w.what);
        expectShownAsItIs(grid(), std::string("after writing ") + w.what);
    }
    grid().setCellBackColorRC(102, 2, 0x0000FFu);
    grid().setCellForeColorRC(103, 1, 0x00FF00u);
    expectShownAsItIs(grid(), "after colouring cells in sight");
    EXPECT_FALSE(host::testing::onScreen(grid()).data == before.data) << "nothing written showed";
    // Scrolled further down, and to the right (the current cell is brought into view).
    grid().setTopRow(200);
    expectShownAsItIs(grid(), "scrolled further down");
    t.setTextRC(203, 2, "new after scrolling down");
    expectShownAsItIs(grid(), "after writing a row in sight after scrolling down");
    grid().setRow(201);
    grid().setCol(38);
    expectShownAsItIs(grid(), "scrolled to the right");
    t.setTextRC(202, 37, "new after scrolling right");
    t.setTextRC(202, 1, "new left of the viewport");
    expectShownAsItIs(grid(), "after writing a column in sight after scrolling right");
    grid().setCol(1);
    expectShownAsItIs(grid(), "scrolled back to the left");

    grid().setTopRow(1);
    expectShownAsItIs(grid(), "scrolled back to the top");
    grid().setTopRow(280);
    expectShownAsItIs(grid(), "scrolled to the end");

    grid().setVisible(false);
    for (int32_t c = 0; c < 40; ++c) t.setTextRC(285, c, "hidden " + std::to_string(c));
    grid().setVisible(true);
    expectShownAsItIs(grid(), "shown again after writing while hidden");
    EXPECT_EQ(t.TextRC(290, 2), "new a row below");
}

// Refresh draws the page scrolled to before it returns, without waiting for the event loop.
TEST_F(TableTest, RefreshShowsTheScrolledPageAtOnce) {
    ZkTable& t = place();
    t.setRows(100);
    for (int32_t r = 0; r < 100; ++r) t.setTextRC(r, 1, "row " + std::to_string(r));
    host::testing::processEvents();
    grid().setTopRow(40);
    grid().Refresh();
    const host::Pixels shown = host::testing::onScreen(grid()), fresh = host::testing::grab(grid());
    EXPECT_TRUE(shown.data == fresh.data);
}

// A grid keeps the parts it has drawn as pictures: after each change, a grid that drew the
// parts before shows what a grid set up afresh in the same state shows.
TEST_F(TableTest, PartsDrawnBeforeShowAsAFreshGridDoes) {
    place();
    struct Change {
        const char* what;
        void (*apply)(ZkTable&, host::Grid&);
        // The fresh table takes the change before it first shows; a font only after (a grid
        // given its font before it first shows draws its headers differently, caches or none).
        bool beforeShowing = true;
    };
    const Change changes[] = {
        {"a cell coloured", [](ZkTable&, host::Grid& g) { g.setCellBackColorRC(2, 2, 0x0000FFu); }},
        {"a cell's text coloured", [](ZkTable&, host::Grid& g) { g.setCellForeColorRC(3, 1, 0x00A000u); }},
        {"the current cell moved", [](ZkTable&, host::Grid& g) { g.setRow(4), g.setCol(3); }},
        {"the selection colours", [](ZkTable&, host::Grid& g) { g.setSelBackColor(0x008080u), g.setSelForeColor(0x00FFFFu); }},
        {"the grid's colours", [](ZkTable&, host::Grid& g) { g.setBackColor(0xC0C0FFu), g.setForeColor(0x800000u); }},
        {"header cells coloured",
         [](ZkTable&, host::Grid& g) { g.setCellBackColorRC(0, 2, 0x00FFFFu), g.setCellForeColorRC(3, 0, 0x0000FFu); }},
        {"a column widened", [](ZkTable&, host::Grid& g) { g.setColWidth(2, 1500); }},
        {"a protected cell", [](ZkTable& t, host::Grid&) { t.ProtectCell(2, 3); }},
        {"the table made smaller", [](ZkTable& t, host::Grid&) { t.Extender().Move(300, 300, 5000, 3000); }},
        {"the font",
         [](ZkTable&, host::Grid& g) {
             host::FontRef f = host::Font::make();
             f->setName("DejaVu Serif");
             f->setSize(12);
             f->setBold(true);
             g.setFont(f);
         },
         false},
    };
    int n = 0;
    // A table of texts that repeat, so a changed part shows a text drawn before elsewhere; the
    // texts of column 2 are clipped.
    const auto newTable = [&](const Change* before) -> ZkTable& {
        auto& s = host::createUserControl(*form, "ZkTable", "tblMore" + std::to_string(++n), -1, form.get(), 300, 300,
                                          ZkTable::kDesignWidth, ZkTable::kDesignHeight, nullptr);
        ZkTable& t = *s.as<ZkTable>();
        t.setRows(40);
        t.setCols(8);
        for (int32_t r = 0; r < 40; ++r)
            for (int32_t c = 0; c < 8; ++c)
                t.setTextRC(r, c, (c == 2 ? "a text wider than its cell " : "t") + std::to_string((r + c) % 3));
        if (before && before->beforeShowing) before->apply(t, t.ctl<host::Grid>("tblTable"));
        s.visibilityChanged();
        host::testing::processEvents();
        if (before && !before->beforeShowing) before->apply(t, t.ctl<host::Grid>("tblTable"));
        return t;
    };
    const auto gridOf = [](ZkTable& t) -> host::Grid& { return t.ctl<host::Grid>("tblTable"); };
    for (const Change& change : changes) {
        ZkTable& drawn = newTable(nullptr);
        for (int i = 0; i < 3; ++i) gridOf(drawn).Refresh();
        host::testing::processEvents();
        const host::Pixels unchanged = host::testing::grab(gridOf(drawn));
        change.apply(drawn, gridOf(drawn));
        ZkTable& fresh = newTable(&change);
        const host::Pixels before = host::testing::grab(gridOf(drawn)), want = host::testing::grab(gridOf(fresh));
        EXPECT_FALSE(unchanged.data == want.data) << change.what << " shows no change";
        EXPECT_TRUE(before.data == want.data) << change.what;
        EXPECT_TRUE(host::testing::grab(gridOf(drawn)).data == want.data) << change.what << ", drawn again";
        for (ZkTable* t : {&drawn, &fresh}) {
            host::Control& s = t->Extender();
            s.destroy();
            form->removeOwned(s);
        }
    }
}

}  // namespace
