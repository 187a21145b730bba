#include "controls/table/ZkTable.h"

#include <algorithm>
#include "host/font.h"
#include "host/form.h"

namespace {
constexpr host::OLE_COLOR kCaptionBack = 0x8000000Du;      // selection colour
constexpr host::OLE_COLOR kCaptionText = 0x80000009u;      // caption-bar text
constexpr host::OLE_COLOR kProtectedBack = 0x8000000Fu;    // button face
constexpr host::OLE_COLOR kProtectedText = 0x80000011u;    // grey text
constexpr float kCaptionHeight = 240;
}  // namespace

// The children in their design order and state. The editor is created first but has to lie
// above the grid it covers, so it is brought to the front once all three exist.
ZkTable::ZkTable()
    : txtEdit_(add<host::TextBox>("txtEdit")),
      tblTable_(add<host::Grid>("tblTable")),
      lblCaption_(add<host::Label>("lblCaption")) {
    txtEdit_.setVisible(false);
    txtEdit_.setTabIndex(0);
    tblTable_.Move(0, 270, 6045, 4785);
    tblTable_.setRows(kDefaultRows);
    tblTable_.setCols(kDefaultCols);
    tblTable_.setTabIndex(1);
    lblCaption_.Move(0, 0, kDesignWidth, kCaptionHeight);
    ShowCaption(kDefaultCaption);
    lblCaption_.setBackColor(kCaptionBack);
    lblCaption_.setForeColor(kCaptionText);
    lblCaption_.setFont(host::Font::make("MS Sans Serif", 9.75f));
    txtEdit_.ZOrder(0);

    handle("tblTable", "Click", [this](host::Event&) { tblTable_Click(); });
    handle("tblTable", "KeyDown", [this](host::Event& e) {
        int16_t code = e.args.at(0).toInt();
        tblTable_KeyDown(code, e.args.at(1).toInt());
        e.args[0] = host::Variant(code);
    });
    handle("txtEdit", "KeyDown", [this](host::Event& e) {
        int16_t code = e.args.at(0).toInt();
        txtEdit_KeyDown(code, e.args.at(1).toInt());
        e.args[0] = host::Variant(code);
    });
}

// The form's unloading reaches the table first, so that an open edit is in its cell before
// the form's own Unload code reads the table.
void ZkTable::Initialize() {
    m_ParentForm = ParentForm();
    if (m_ParentForm) linkParentForm(this);
}

void ZkTable::Terminate() {
    if (!m_ParentForm) return;
    unlinkParentForm(this);
    m_ParentForm = nullptr;
}

void ZkTable::formQueryUnload() { EndEdit(); }

void ZkTable::Resize() {
    lblCaption_.Move(0, 0, ScaleWidth());
    LayoutTable();
    Refresh();
}

// The grid spans the control's width below the caption strip and fills the rest of its
// height, so a taller table shows more rows.
void ZkTable::LayoutTable() {
    tblTable_.setWidth(ScaleWidth());
    tblTable_.setTop(lblCaption_.Top() + lblCaption_.Height());
    tblTable_.setHeight(std::max(0.f, ScaleHeight() - tblTable_.Top()));
}

// ---- Protection ---------------------------------------------------------------------------

// Cells past the protection table's reach are never protected.
bool ZkTable::IsProtected(int32_t row, int32_t col) const {
    if (row < 0 || col < 0 || row > kLastProtectable || col > kLastProtectable) return false;
    return m_Protected[size_t(row)][size_t(col)];
}

void ZkTable::SetProtected(int32_t row, int32_t col, bool value) {
    if (row < 0 || col < 0 || row > kLastProtectable || col > kLastProtectable)
        host::raiseError(host::err::SubscriptOutOfRange,
                         "Cell (" + std::to_string(row) + ", " + std::to_string(col) + ") is outside the protection table (0 to 100)");
    m_Protected[size_t(row)][size_t(col)] = value;
    ShadeCell(row, col);
}

void ZkTable::ProtectCell(int32_t alRow, int32_t alCol) { SetProtected(alRow, alCol, true); }
void ZkTable::UnProtectCell(int32_t alRow, int32_t alCol) { SetProtected(alRow, alCol, false); }

// A protected cell shows in grey, so that a person sees which cells will not open; a cell
// the grid does not have yet is shaded when the grid grows to it.
void ZkTable::ShadeCell(int32_t row, int32_t col) {
    if (row >= tblTable_.Rows() || col >= tblTable_.Cols()) return;
    const bool p = IsProtected(row, col);
    tblTable_.setCellBackColorRC(row, col, p ? kProtectedBack : host::Grid::kNoColor);
    tblTable_.setCellForeColorRC(row, col, p ? kProtectedText : host::Grid::kNoColor);
}

void ZkTable::ShadeProtectedCells() {
    const int32_t rows = std::min(tblTable_.Rows(), kLastProtectable + 1);
    const int32_t cols = std::min(tblTable_.Cols(), kLastProtectable + 1);
    for (int32_t r = 0; r < rows; ++r)
        for (int32_t c = 0; c < cols; ++c)
            if (m_Protected[size_t(r)][size_t(c)]) ShadeCell(r, c);
}

void registerZkTable() { host::registerControl<ZkTable>("ZkTable", ZkTable::kDesignWidth, ZkTable::kDesignHeight); }
