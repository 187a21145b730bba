#pragma once
// frmMain: the window the demo opens at start; closing it ends the program. Its children
// and their stored values come from forms/frmMain.json; this class holds the form's code.

#include "host/form.h"

class frmMain : public host::Form {
public:
    // Creates the form's controls from App.Path/forms/frmMain.json (host::FormFileError
    // when the file is missing or malformed).
    frmMain();

    // The layout, run on every resize.
    void Form_Resize() override;
};

// Registers every control class the demo's form files name, so that loading them can create
// the instances. Call once before the first form is created.
void registerDemoControls();
