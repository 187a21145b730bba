#pragma once
// Grid: a windowed table of text cells with one fixed header row and one fixed header column,
// as a hosted grid of this kind starts.
//
// Cells are numbered from (0, 0), the header cells included: row 0 is the header row, column 0
// the header column. Rows and Cols count the header row and column too. The fixed cells are
// shaded, do not scroll away and cannot be made current; the current cell (Row, Col) is always
// a data cell while the grid has one, and shows in the selection colours.
//
// Lengths are twips. CellLeft, CellTop, CellWidth and CellHeight describe the current cell
// relative to the grid's own window (its border included), so that a window laid over the
// cell sits at the grid's Left + CellLeft, Top + CellTop in the grid's container.
//
// Errors: a row or column the grid does not have raises 9 ("Subscript out of range"); a
// negative Rows or Cols, or a fixed cell made current, raises 380; nothing changes then.
//
// Events raised (to the owning module, arguments by reference):
//   Click: a press and release of the left button on one data cell (after it became current).
//   KeyDown(KeyCode, Shift): before the grid acts on a key; a handler that sets KeyCode to 0
//     swallows the key.

#include <cstdint>
#include <memory>
#include <string>
#include "host/children.h"
#include "host/font.h"

namespace host {

class Grid : public WindowedControl {
public:
    static constexpr OLE_COLOR kDefaultSelBackColor = 0x8000000Du;   // selection
    static constexpr OLE_COLOR kDefaultSelForeColor = 0x8000000Eu;   // selected text

    Grid();
    ~Grid() override;
    const ClassInfo& classInfo() const override;
    std::string typeName() const override { return "Grid"; }

    int32_t Rows() const;
    void setRows(int32_t n);
    int32_t Cols() const;
    void setCols(int32_t n);
    int32_t Row() const;
    void setRow(int32_t r);
    int32_t Col() const;
    void setCol(int32_t c);
    // The first data row shown below the header row; setting it scrolls.
    int32_t TopRow() const;
    void setTopRow(int32_t r);

    // The current cell.
    std::string Text() const;
    void setText(const std::string& t);
    float CellLeft() const;
    float CellTop() const;
    float CellWidth() const;
    float CellHeight() const;

    // Any cell by row and column.
    std::string TextRC(int32_t row, int32_t col) const;
    void setTextRC(int32_t row, int32_t col, const std::string& t);
    float ColWidth(int32_t col) const;
    void setColWidth(int32_t col, float twips);        // negative raises 380
    float RowHeight() const;                           // every row, the header row included
    // A data or header cell's own colours; 0xFFFFFFFF: the grid's colour for its kind.
    static constexpr OLE_COLOR kNoColor = 0xFFFFFFFFu;
    OLE_COLOR CellBackColorRC(int32_t row, int32_t col) const;
    void setCellBackColorRC(int32_t row, int32_t col, OLE_COLOR c);
    OLE_COLOR CellForeColorRC(int32_t row, int32_t col) const;
    void setCellForeColorRC(int32_t row, int32_t col, OLE_COLOR c);

    OLE_COLOR SelBackColor() const { return selBack_; }
    void setSelBackColor(OLE_COLOR c);
    OLE_COLOR SelForeColor() const { return selFore_; }
    void setSelForeColor(OLE_COLOR c);
    OLE_COLOR BackColor() const { return back_; }
    void setBackColor(OLE_COLOR c);
    OLE_COLOR ForeColor() const { return fore_; }
    void setForeColor(OLE_COLOR c);
    FontRef Font() const { return font_; }
    void setFont(const FontRef& f);                    // keeps its own copy

    void Refresh();                                    // repaints now

    struct Impl;
private:
    void applyColors();
    void ensureCurrent();
    void checkCell(int32_t row, int32_t col) const;   // 9 for a cell the grid does not have
    void setCurrent(int32_t row, int32_t col);
    std::unique_ptr<Impl> impl_;
    OLE_COLOR selBack_ = kDefaultSelBackColor, selFore_ = kDefaultSelForeColor;
    OLE_COLOR back_ = 0x80000005u, fore_ = 0x80000008u;   // window, window text
    FontRef font_;
};

}  // namespace host
