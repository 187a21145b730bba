#pragma once
// frmMain: the window the demo opens at start; closing it ends the program. Its children
// and their stored values come from forms/frmMain.json; this class holds the form's code.

#include <memory>

#include "host/form.h"

class frmMain : public host::Form {
public:
    // Makes the form and creates its controls from App.Path/forms/frmMain.json
    // (host::FormFileError when the file is missing or malformed). Loading needs the form
    // to be owned already, so it follows the construction rather than being part of it.
    static std::shared_ptr<frmMain> create();

    // The layout, run on every resize.
    void Form_Resize() override;

private:
    frmMain();
};

// Registers every control class the demo's form files name, so that loading them can create
// the instances. Call once before the first form is created.
void registerDemoControls();
