#pragma once
// Real input for tests: events go through the platform layer's windows exactly as a
// person's input would, and the fake pointer (FakeOs) follows the mouse. Coordinates are
// pixels relative to the target's window. Also: reading back what a window shows.

#include <cstdint>
#include "host/control.h"
#include "host/form.h"
#include "host/os.h"
#include "host/picture.h"
#include "host/user_control.h"

namespace host::testing {

// The window a control shows in (a windowed control, a user control's own window).
void mouseMove(Control& target, int px, int py, int16_t buttons = 0);
void mousePress(Control& target, int px, int py, int16_t button = mousebutton::Left);
void mouseRelease(Control& target, int px, int py, int16_t button = mousebutton::Left);
void click(Control& target, int px, int py, int16_t button = mousebutton::Left);
// The modifier keys (shiftstate bits) held during the mouse events that follow; 0 lets go.
void holdKeys(int16_t shift);
// Moves the fake pointer only (no event), in screen pixels relative to target's window.
void placePointer(Control& target, int px, int py);
// Keys: a key code (the runtime's codes: 80 'P', 13 Enter, 27 Esc, ...) and its character.
void keyPress(Control& target, int keyCode, char ascii = 0, int16_t shift = 0);
void keyPress(Form& target, int keyCode, char ascii = 0, int16_t shift = 0);
// A close request from the window system (as the close box or Alt+F4 would send).
void requestClose(Form& form);

// What the window shows now, children included.
Pixels grab(Control& c);
Pixels grab(UserControl& uc);
Pixels grab(Form& f);
// Whether the control's window is on the screen now (shown, and every container shown).
bool shownOnScreen(Control& c);
// The window's rectangle on the screen, in pixels.
RECT screenRect(Control& c);
void processEvents();

}  // namespace host::testing
