#pragma once
// The icons the designer shows for the controls that show nothing of their own while
// designed: timers, and the controls invisible at run time (the dialog, keep-on-top and
// position controls). Drawn as pixel art in designer/icons and built into the program.

#include "host/control.h"
#include "host/picture.h"

// Whether the control shows nothing of its own on a form being designed.
bool showsNothingWhileDesigned(host::Control& c);
// Its icon; nullptr for a class without one (the designer then shows its name in a box).
host::PictureRef designIcon(const host::Control& c);
