#pragma once
// Keeping a top-level window above others and removing its Close command, on the running
// window system. Used by the platform implementation of SetWindowPos and RemoveMenu.
//
// nativeTopLevel is the form's top-level window as Form::nativeWindow() returns it.

namespace host::detail {

// Switches "always above" on or off without hiding, moving or resizing the window.
// Returns false when the window system cannot do it (said once on standard error).
bool setWindowTopmost(void* nativeTopLevel, bool topmost);
// Removes the close box / Close command of the window; the form itself refuses close
// requests from then on (Form::setCloseRefused). Returns false when there is no window.
bool removeCloseCommand(void* nativeTopLevel);

// Stacks a window about to be shown modally above its owner: it becomes a dialog transient
// for the owner (on X11, WM_TRANSIENT_FOR), and, when keepOnTop is set, it is kept above
// others too, so that a topmost window of the program cannot cover it. owner may be null.
void stackModalAbove(void* nativeTopLevel, void* ownerTopLevel, bool keepOnTop);
// Gives the window back its own stacking once its modal showing has ended.
void endModalStacking(void* nativeTopLevel);

// What was last asked of the window through the two functions above, on any window system
// (on the offscreen platform this is the only trace the requests leave).
bool windowTopmostRequested(void* nativeTopLevel);
bool closeCommandRemoved(void* nativeTopLevel);

}  // namespace host::detail
