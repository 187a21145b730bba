#pragma once
// A form open in a designer: the designer takes every pointer and key event aimed at the
// form's window or at any window inside it (the controls see none of them, so a control
// behaves as placed, not as used), and draws the selection above every control.
//
// Positions are pixels of the form's client area. Marks are drawn over the controls: a
// selected control's frame with eight handles (filled for the primary selection), a small
// square with the icon of a control that shows nothing of its own in a designer (a timer,
// a dialog control) or a labelled box where it has no icon, and the rubber band of a
// selection being drawn.

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "host/control.h"
#include "host/form.h"
#include "host/os.h"
#include "host/picture.h"

namespace host {

struct DesignEvent {
    enum class Kind { Press, Move, Release, DoubleClick, Key };
    Kind kind;
    int x = 0, y = 0;          // client pixels of the form
    int screenX = 0, screenY = 0;   // the same point on the screen (where a menu opens)
    int16_t button = 0;        // the button pressed or released; the buttons held for Move
    int16_t shift = 0;         // shiftstate bits
    int16_t keyCode = 0;       // Key: the runtime's key code
};

struct DesignMark {
    RECT rect;                 // client pixels of the form
    bool selected = false;     // frame and handles
    bool primary = false;      // handles filled
    std::string label;         // drawn inside as a placeholder box when not empty
    PictureRef icon;           // drawn centred in a raised square, in place of the label
    bool band = false;         // the rubber band of a selection: a dotted frame only
};

class DesignInput {
public:
    DesignInput(Form& form, std::function<void(const DesignEvent&)> handler);
    ~DesignInput();
    DesignInput(const DesignInput&) = delete;
    DesignInput& operator=(const DesignInput&) = delete;

    void setMarks(std::vector<DesignMark> marks);
    const std::vector<DesignMark>& marks() const;

    // Where a control shows on its form, in client pixels (its window, or for a windowless
    // control its place in its container's window).
    static RECT rectOnForm(Control& c);

    struct Impl;
private:
    std::unique_ptr<Impl> impl_;
};

}  // namespace host
