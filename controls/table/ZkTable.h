#pragma once
// ZkTable: a small spreadsheet-like editor. A caption strip on top, a grid below it in which
// the user edits cells in place, and an edit box laid exactly over the cell being edited.
//
// Clicking a cell, or pressing Enter on it, opens the editor there with the cell's text
// selected; Enter stores the text and moves the editor down the column, wrapping to row 1 of
// the next column (of the same column at the last one); Esc abandons the edit. Protected
// cells (rows and columns 0 to 100) are never opened and show in grey. An open edit is never
// lost to a click elsewhere or to the form closing: it is stored in its own cell first.
// The control raises no events.

#include <array>
#include <cstdint>
#include <string>
#include "host/children.h"
#include "host/grid.h"
#include "host/user_control.h"

class ZkTable : public host::UserControl, public host::FormListener {
public:
    static constexpr const char* kDefaultCaption = "Table Name";
    static constexpr int32_t kDefaultRows = 5, kDefaultCols = 5;
    static constexpr int32_t kLastProtectable = 100;   // the protection table's last row and column
    static constexpr float kDesignWidth = 6825, kDesignHeight = 5295;

    ZkTable();
    const host::ClassInfo& classInfo() const override;

    std::string Caption() const;
    void setCaption(const std::string& New_Caption);
    int32_t Rows() const;
    void setRows(int32_t New_Rows);
    int32_t Cols() const;
    void setCols(int32_t New_Cols);
    std::string TextRC(int32_t alRow, int32_t alCol) const;
    void setTextRC(int32_t alRow, int32_t alCol, const std::string& asText);
    void ColWidth(int32_t alCol, int32_t alWidth);
    void ProtectCell(int32_t alRow, int32_t alCol);
    void UnProtectCell(int32_t alRow, int32_t alCol);
    void EndEdit();

    void Initialize() override;
    void ReadProperties(host::PropertyBag& bag) override;
    void WriteProperties(host::PropertyBag& bag) override;
    void Resize() override;
    void Terminate() override;
    void formQueryUnload() override;

private:
    void LayoutTable();
    void tblTable_Click();
    void tblTable_KeyDown(int16_t& KeyCode, int16_t Shift);
    void txtEdit_KeyDown(int16_t& KeyCode, int16_t Shift);
    void MoveToNextCell();
    bool IsProtected(int32_t row, int32_t col) const;
    void SetProtected(int32_t row, int32_t col, bool value);
    void ShadeCell(int32_t row, int32_t col);
    void ShadeProtectedCells();
    // The caption strip shows text, and assistive technology reads the grid as a table of
    // that name (the strip itself is windowless and reaches no reader).
    void ShowCaption(const std::string& text);

    host::TextBox& txtEdit_;
    host::Grid& tblTable_;
    host::Label& lblCaption_;

    // true: the cell may not be edited. Not saved.
    std::array<std::array<bool, kLastProtectable + 1>, kLastProtectable + 1> m_Protected{};
    // The cell the open edit belongs to (while txtEdit is visible).
    int32_t m_EditRow = 0, m_EditCol = 0;
    host::Form* m_ParentForm = nullptr;
};

void registerZkTable();
