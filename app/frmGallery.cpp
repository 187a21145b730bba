/*
 * Loads a form from its JSON file, fills its table with a fixed stock list and lets an array of
 * ribbon buttons change that table. create loads the controls and then wires the Click handler;
 * Form_Load later writes the headers, rows and protected cells. Loading and clicking both reach
 * the table by the name ZkTable1 and write text through setCell, and the table itself holds the
 * state, so the class keeps no copy of it.
 */
#include "app/frmGallery.h"

#include <string>

#include "host/control.h"
#include "host/form_file.h"
#include "host/globals.h"
#include "host/object.h"

frmGallery::frmGallery() : host::Form("frmGallery") {}

std::shared_ptr<frmGallery> frmGallery::create() {
    std::shared_ptr<frmGallery> form(new frmGallery);
    host::loadFormFile(*form, host::App::Path() + "/forms/frmGallery.json");
    // Handlers bind to controls by name, so the form file has to be loaded first.
    form->connectHandlers();
    return form;
}

void frmGallery::connectHandlers() {
    handle("cmdRibbon", "Click", [this](host::Event& e) { cmdRibbon_Click(e.index()); });
}

void frmGallery::Form_Load() { FillTable(); }

// ---- The table --------------------------------------------------------------------------------

namespace {
struct StockRow {
    const char* item;
    const char* quantity;
    const char* unit;
    const char* price;
    const char* note;
};
constexpr StockRow kStock[] = {
    {"Apples", "40", "kg", "2.40", "crisp"},   {"Pears", "25", "kg", "2.10", ""},
    {"Plums", "12", "kg", "3.20", "ripe"},     {"Cherries", "8", "kg", "6.50", ""},
    {"Grapes", "15", "kg", "4.00", "seedless"}, {"Lemons", "60", "each", "0.35", ""},
    {"Limes", "45", "each", "0.30", ""},       {"Oranges", "30", "kg", "1.90", "juicy"},
    {"Peaches", "20", "kg", "3.60", ""},       {"Figs", "6", "box", "4.50", "fresh"},
    {"Dates", "10", "box", "5.20", ""},
};
constexpr const char* kHeaders[] = {"#", "Item", "Quantity", "Unit", "Price", "Note"};
constexpr int32_t kWidths[] = {450, 1500, 900, 900, 900, 1950};   // twips

// Writes one cell through the indexed property TextRC. Both indexes count from 0, and row 0 holds
// the headers.
void setCell(host::Control& table, int32_t row, int32_t col, const std::string& text) {
    host::Args at{host::Variant(row), host::Variant(col)};
    table.let("TextRC", at, host::Variant(text));
}
}  // namespace

// Fills rows 0 to 11 and columns 0 to 5 but sets neither Rows nor Cols. The 6 in the loop matches
// the lengths of kHeaders and kWidths, so a further column means changing all three, StockRow and
// the setCell calls.
void frmGallery::FillTable() {
    host::Control& table = control("ZkTable1");
    for (int32_t c = 0; c < 6; ++c) {
        setCell(table, 0, c, kHeaders[c]);
        host::Args width{host::Variant(c), host::Variant(kWidths[c])};
        table.call("ColWidth", width);
    }
    int32_t row = 1;
    for (const StockRow& s : kStock) {
        setCell(table, row, 0, std::to_string(row));
        setCell(table, row, 1, s.item);
        setCell(table, row, 2, s.quantity);
        setCell(table, row, 3, s.unit);
        setCell(table, row, 4, s.price);
        setCell(table, row, 5, s.note);
        ++row;
    }
    // The pairs count the header row and the number column: {6, 3} is the unit of Lemons, "each",
    // and {9, 4} the price of Peaches, "3.60".
    for (const auto& cell : kProtected) {
        host::Args at{host::Variant(cell[0]), host::Variant(cell[1])};
        table.call("ProtectCell", at);
    }
}

// ---- The ribbon -------------------------------------------------------------------------------

// 0 adds a row, 1 adds a column, 2 stores an open edit.
void frmGallery::cmdRibbon_Click(int16_t index) {
    host::Control& table = control("ZkTable1");
    switch (index) {
    case 0:
        table.let("Rows", table.get("Rows").toLong() + 1);
        // Rows is read again after it has grown, and the last index is one less: 12 rows become
        // 13, and the new row 12 gets the label "12".
        setCell(table, table.get("Rows").toLong() - 1, 0, std::to_string(table.get("Rows").toLong() - 1));
        break;
    case 1:
        table.let("Cols", table.get("Cols").toLong() + 1);
        break;
    case 2:
        table.call("EndEdit");
        break;
    default:
        break;
    }
}
