#pragma once
// frmSplitter: two text boxes tiled by one zkSplitter that fills the client area, side by side
// or one above the other, chosen at random each time the form opens. Its children and their
// stored values come from forms/frmSplitter.json; ZkFormPos1 centres the window and saves only
// its window state and keeps it at least at a size where both boxes still show. Esc closes
// it, as a person expects of a modal window.
//
// Every opening is a fresh form (create() again), so each starts at 30 % with a new direction.

#include <memory>

#include "host/form.h"

class frmSplitter : public host::Form {
public:
    // Makes the form and creates its controls from App.Path/forms/frmSplitter.json
    // (host::FormFileError when the file is missing or malformed).
    static std::shared_ptr<frmSplitter> create();

    void Form_Load() override;
    void Form_Resize() override;
    void Form_KeyDown(int16_t& keyCode, int16_t shift) override;

private:
    frmSplitter();
};
