#pragma once
// Real input for tests: events go through the window system's interface into the window under
// the pointer, exactly as a person's input would, and the fake pointer (FakeOs) follows the
// mouse. Coordinates are pixels relative to the target's window. The target's form must be
// shown. Also: reading back what a window shows.

#include <cstdint>
#include "host/control.h"
#include "host/form.h"
#include "host/os.h"
#include "host/picture.h"
#include "host/user_control.h"

namespace host::testing {

// The window a control shows in (a windowed control, a user control's own window). A move to
// where the pointer already is, is no move. buttons names the buttons held (pressed with
// mousePress) and must match them. Each press comes well after the last one, so two presses
// are never taken for a double click.
void mouseMove(Control& target, int px, int py, int16_t buttons = 0);
void mousePress(Control& target, int px, int py, int16_t button = mousebutton::Left);
void mouseRelease(Control& target, int px, int py, int16_t button = mousebutton::Left);
void click(Control& target, int px, int py, int16_t button = mousebutton::Left);
// The modifier keys (shiftstate bits) held during the mouse events that follow; 0 lets go.
void holdKeys(int16_t shift);
// Moves the pointer with whatever buttons are held, as a hand would: the window it is over
// hears of it, the target's window only when the point is inside it. For moving the pointer
// off a control, where only a poll of the pointer's position (GetCursorPos) notices.
void placePointer(Control& target, int px, int py);
// Keys: a key code (the runtime's codes: 80 'P', 13 Enter, 27 Esc, ...) and its character.
void keyPress(Control& target, int keyCode, char ascii = 0, int16_t shift = 0);
void keyPress(Form& target, int keyCode, char ascii = 0, int16_t shift = 0);
// A close request from the window system (as the close box or Alt+F4 would send).
void requestClose(Form& form);

// Whether the pointer is over the control's window now, not over a window in front of it:
// the pointer then shows the shape the control asks for (its MousePointer).
bool pointerIsOver(Control& c);

// What the window shows now, children included.
Pixels grab(Control& c);
Pixels grab(UserControl& uc);
Pixels grab(Form& f);
// What the window system shows of the control's window now: the last frame its form's window
// was given, as drawn then (grab paints afresh), so a part left unpainted after a change shows.
Pixels onScreen(Control& c);
// What the form's window holds in its back buffer now: what its paints (and the surfaces
// shown straight into it) left there, what the screen gets when it is flushed.
Pixels backBuffer(Form& f);
// What the window system holds of the form's window: what was painted into it, not a fresh
// rendering of its windows.
Pixels shownPixels(Form& f);
// Whether the control's window is on the screen now (shown, and every container shown).
bool shownOnScreen(Control& c);
// The window's rectangle on the screen, in pixels.
RECT screenRect(Control& c);
void processEvents();
// Forgets where the pointer is and which buttons and keys are held (between tests).
void forgetPointer();

}  // namespace host::testing
