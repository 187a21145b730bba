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
    if (!txtEdit_.Visible()) return;
    // The edited cell may have gone with a smaller grid; then there is nowhere to store.
    if (m_EditRow < tblTable_.Rows() && m_EditCol < tblTable_.Cols())
        tblTable_.setTextRC(m_EditRow, m_EditCol, txtEdit_.Text());
    txtEdit_.setText("");
    txtEdit_.setVisible(false);
}

// Opens the editor over the current cell, unless the cell is protected.
void ZkTable::tblTable_Click() {
    EndEdit();
    const int32_t r = tblTable_.Row(), c = tblTable_.Col();
    if (r == 0 || c == 0) return;   // no data cell to edit
    if (IsProtected(r, c)) {
        txtEdit_.setVisible(false);
        return;
    }
    txtEdit_.setFont(tblTable_.Font());
    txtEdit_.setBackColor(tblTable_.SelBackColor());
    txtEdit_.setForeColor(tblTable_.SelForeColor());
    txtEdit_.setText(tblTable_.Text());
    txtEdit_.setSelStart(0);
    txtEdit_.setSelLength(int32_t(txtEdit_.Text().size()));
    txtEdit_.setWidth(std::max(0.f, tblTable_.CellWidth() - 10));
    txtEdit_.setHeight(tblTable_.CellHeight());
    txtEdit_.setTop(tblTable_.Top() + tblTable_.CellTop());
    txtEdit_.setLeft(tblTable_.Left() + tblTable_.CellLeft());
    m_EditRow = r;
    m_EditCol = c;
    txtEdit_.setVisible(true);
    txtEdit_.SetFocus();
}

// Down the column; past its last row to row 1 of the next column, or of the same column
// at the last one.
void ZkTable::MoveToNextCell() {
    if (tblTable_.Row() < tblTable_.Rows() - 1) {
        tblTable_.setRow(tblTable_.Row() + 1);
    } else {
        if (tblTable_.Col() < tblTable_.Cols() - 1) tblTable_.setCol(tblTable_.Col() + 1);
        tblTable_.setRow(1);
    }
}

// Only Enter is handled; the grid still receives the key.
void ZkTable::tblTable_KeyDown(int16_t& KeyCode, int16_t) {
    if (KeyCode != kEnter) return;
    if (IsProtected(tblTable_.Row(), tblTable_.Col())) MoveToNextCell();
    else tblTable_Click();
}

void ZkTable::txtEdit_KeyDown(int16_t& KeyCode, int16_t) {
    switch (KeyCode) {
    case kEscape:
        txtEdit_.setVisible(false);
        txtEdit_.setText("");
        KeyCode = 0;
        // The focus goes back to the grid, the next in the tab order, so the arrows and Enter
        // work on at once.
        tblTable_.SetFocus();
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
