#pragma once
// frmGallery: the controls no other demo form places, where a person can try them. Its
// children and their stored values come from forms/frmGallery.json; this class holds the
// form's code, one section per control it shows.
//
//   The table: ZkTable1, a small stock list with headers, a few protected (grey) cells and
//   text to edit in place.
//   The ribbon: ZkRibbon1 rolls out under the pointer and holds buttons (cmdRibbon) that act
//   on the table.

#include <cstdint>
#include <memory>

#include "host/form.h"

class frmGallery : public host::Form {
public:
    // Makes the form and creates its controls from App.Path/forms/frmGallery.json
    // (host::FormFileError when the file is missing or malformed).
    static std::shared_ptr<frmGallery> create();

    void Form_Load() override;

    // The cells Form_Load protects, as (row, column).
    static constexpr int32_t kProtected[][2] = {{1, 1}, {2, 1}, {3, 1}, {6, 3}, {9, 4}};

private:
    frmGallery();
    void connectHandlers();

    // ---- The table
    void FillTable();

    // ---- The ribbon
    void cmdRibbon_Click(int16_t index);
};
