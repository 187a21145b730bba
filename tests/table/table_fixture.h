#pragma once
// A ZkTable on a shown form, driven with real pointer and key input.

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "controls/table/ZkTable.h"
#include "host/color.h"
#include "host/form.h"
#include "host/globals.h"
#include "host/grid.h"
#include "host/testing/fake_os.h"
#include "host/testing/input.h"

struct PixelRect {
    int left = 0, top = 0, width = 0, height = 0;
    bool operator==(const PixelRect&) const = default;
};
inline void PrintTo(const PixelRect& r, std::ostream* os) {
    *os << "{" << r.left << ", " << r.top << ", " << r.width << " x " << r.height << "}";
}

// A form whose own Unload code reads one cell of its table, as an owner saving the table
// on closing would.
class TableTestForm : public host::Form {
public:
    TableTestForm() : host::Form("frmTest") {}
    void Form_Unload(int16_t&) override {
        host::Args at{host::Variant(readRow), host::Variant(readCol)};
        textAtUnload = control("tbl1").get("TextRC", at).toString();
    }
    int32_t readRow = 1, readCol = 1;
    std::string textAtUnload;
};

// Public: the cases of a table drive it through a reference.
class TableTest : public ::testing::Test {
public:
    TableTest() {
        registerZkTable();
        form->setClientSize(9000, 7000);
    }
    ~TableTest() override {
        if (form->loaded()) form->Unload();
    }

    ZkTable& place(host::PropertyBag* bag = nullptr) {
        site = &host::createUserControl(*form, "ZkTable", "tbl1", -1, form.get(), 300, 300, ZkTable::kDesignWidth,
                                        ZkTable::kDesignHeight, bag);
        form->load();
        form->Show();
        host::testing::processEvents();
        return table();
    }
    ZkTable& table() { return *site->as<ZkTable>(); }
    host::Grid& grid() { return table().ctl<host::Grid>("tblTable"); }
    host::TextBox& editor() { return table().ctl<host::TextBox>("txtEdit"); }

    // The current cell as the grid shows it: the box of pixels in the selection colour, in
    // the grid window's pixels.
    PixelRect highlightedCell() {
        host::testing::processEvents();
        const host::Pixels shown = host::testing::grab(grid());
        const uint32_t want = host::colorToPixel(host::resolveColor(grid().SelBackColor()));
        int l = shown.width, t = shown.height, r = -1, b = -1;
        for (int y = 0; y < shown.height; ++y)
            for (int x = 0; x < shown.width; ++x)
                if (shown.at(x, y) == want) {
                    l = std::min(l, x), t = std::min(t, y), r = std::max(r, x), b = std::max(b, y);
                }
        if (r < 0) return {};
        return {l, t, r - l + 1, b - t + 1};
    }
    PixelRect editorRect() {
        return {editor().pixelLeft() - grid().pixelLeft(), editor().pixelTop() - grid().pixelTop(),
                editor().pixelWidth(), editor().pixelHeight()};
    }

    // Clicks the middle of a data cell: two pixels of border, then the header column and the
    // columns before it, the header row and the rows before it (from the top row shown).
    void clickCell(int32_t row, int32_t col) {
        const float px = host::Screen::TwipsPerPixelX(), py = host::Screen::TwipsPerPixelY();
        int x = 2, y = 2;
        for (int32_t c = 0; c < col; ++c) x += int(grid().ColWidth(c) / px);
        const int rowPixels = int(grid().RowHeight() / py);
        y += rowPixels * (1 + row - grid().TopRow());
        host::testing::click(grid(), x + int(grid().ColWidth(col) / px) / 2, y + rowPixels / 2);
        host::testing::processEvents();
    }
    // Types into whatever has the keyboard focus in the form.
    void type(const std::string& text) {
        for (char ch : text) {
            const int code = ch >= 'a' && ch <= 'z' ? ch - 'a' + 'A' : ch;
            host::testing::keyPress(*form, code, ch);
        }
    }
    void press(int keyCode) { host::testing::keyPress(*form, keyCode); }
    std::string cell(int32_t r, int32_t c) { return table().TextRC(r, c); }
    bool editing() { return editor().Visible(); }
    // The editor is open on the current cell with the cell's text.
    void expectEditorOn(int32_t r, int32_t c) {
        EXPECT_TRUE(editing());
        EXPECT_EQ(grid().Row(), r);
        EXPECT_EQ(grid().Col(), c);
        EXPECT_EQ(editor().Text(), cell(r, c));
        EXPECT_TRUE(editor().hasFocus());
    }

    host::testing::FakeOsScope fake;
    std::shared_ptr<TableTestForm> form = std::make_shared<TableTestForm>();
    host::UserControlSite* site = nullptr;
};
