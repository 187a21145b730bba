// Editing in place. States (txtEdit's visibility marks an edit in progress):
//   Idle    --click, or Enter on an unprotected cell------> Editing over the current cell
//   Idle    --Enter on a protected cell--------------------> Idle, one cell further
//   Editing --Enter---> store, one cell further, Editing there (Idle if that cell is protected)
//   Editing --Esc-----> Idle, the cell keeps its old text
//   Editing --click on a cell--> store in the edited cell, then as a click from Idle
//   Editing --EndEdit, or the form unloading--> store, Idle
#include <algorithm>
#include "controls/table/ZkTable.h"

namespace {
constexpr int16_t kEnter = 13, kEscape = 27, kUp = 38, kDown = 40;
}  // namespace

void ZkTable::EndEdit() {
    if (!txtEdit.Visible()) return;
    // The edited cell may have gone with a smaller grid; then there is nowhere to store.
    if (m_EditRow < tblTable.Rows() && m_EditCol < tblTable.Cols())
        tblTable.setTextRC(m_EditRow, m_EditCol, txtEdit.Text());
    txtEdit.setText("");
    txtEdit.setVisible(false);
}

// Opens the editor over the current cell, unless the cell is protected.
void ZkTable::tblTable_Click() {
    EndEdit();
    const int32_t r = tblTable.Row(), c = tblTable.Col();
    if (r == 0 || c == 0) return;   // no data cell to edit
    if (IsProtected(r, c)) {
        txtEdit.setVisible(false);
        return;
    }
    txtEdit.setFont(tblTable.Font());
    txtEdit.setBackColor(tblTable.SelBackColor());
    txtEdit.setForeColor(tblTable.SelForeColor());
    txtEdit.setText(tblTable.Text());
    txtEdit.setSelStart(0);
    txtEdit.setSelLength(int32_t(txtEdit.Text().size()));
    txtEdit.setWidth(std::max(0.f, tblTable.CellWidth() - 10));
    txtEdit.setHeight(tblTable.CellHeight());
    txtEdit.setTop(tblTable.Top() + tblTable.CellTop());
    txtEdit.setLeft(tblTable.Left() + tblTable.CellLeft());
    m_EditRow = r;
    m_EditCol = c;
    txtEdit.setVisible(true);
    txtEdit.SetFocus();
}

// Down the column; past its last row to row 1 of the next column, or of the same column
// at the last one.
void ZkTable::MoveToNextCell() {
    if (tblTable.Row() < tblTable.Rows() - 1) {
        tblTable.setRow(tblTable.Row() + 1);
    } else {
        if (tblTable.Col() < tblTable.Cols() - 1) tblTable.setCol(tblTable.Col() + 1);
        tblTable.setRow(1);
    }
}

// Only Enter is handled; the grid still receives the key.
void ZkTable::tblTable_KeyDown(int16_t& KeyCode, int16_t) {
    if (KeyCode != kEnter) return;
    if (IsProtected(tblTable.Row(), tblTable.Col())) MoveToNextCell();
    else tblTable_Click();
}

void ZkTable::txtEdit_KeyDown(int16_t& KeyCode, int16_t) {
    switch (KeyCode) {
    case kEscape:
        txtEdit.setVisible(false);
        txtEdit.setText("");
        KeyCode = 0;
        // The focus goes back to the grid, the next in the tab order, so the arrows and Enter
        // work on at once.
        tblTable.SetFocus();
        break;
    case kEnter:
        KeyCode = 0;
        EndEdit();
        MoveToNextCell();
        tblTable_Click();
        break;
    case kDown:
    case kUp:
        KeyCode = 0;
        break;
    default:
        break;
    }
}
