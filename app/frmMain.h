#pragma once
// frmMain: the window the demo opens at start; closing it ends the program. Its children
// and their stored values come from forms/frmMain.json; this class holds the form's code.

#include <cstdint>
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
    // The P key presses "Please Press <P>" (key preview is on, so any focused control will do).
    void Form_KeyDown(int16_t& keyCode, int16_t shift) override;

private:
    frmMain();
    // Wires the handlers of the controls the form file created.
    void connectHandlers();
    void cmdAction_Click(int16_t index);
    void cmdAction_MouseEnter(int16_t index);
    void cmdAction_MouseExit(int16_t index);
    void timProgress_Timer();

    // The progress demonstration's counter: 1 to 10 while timProgress runs.
    int32_t m_Counter = 0;
};

// Registers every control class the demo's form files name, so that loading them can create
// the instances. Call once before the first form is created.
void registerDemoControls();
