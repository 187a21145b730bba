#pragma once
// The etched frame of six Line children that panels and status strips share: a dark top
// line with a light line one inset below it, a dark bottom line, and on the sides a dark
// left edge, a light line one inset inside it and a dark right line.

#include "host/children.h"

namespace host {

struct EtchedFrame {
    Line& top;
    Line& middle;        // the light line under the top line
    Line& bottom;
    Line& leftBorder;
    Line& middleBorder;  // the light line inside the left edge
    Line& rightBorder;

    // Twips: the light lines and the bottom line sit kInset inside the dark edges; the inner
    // left line stops kMiddleBorderShortening above the bottom; the right line sits
    // kRightInset inside the right edge.
    static constexpr float kInset = 10;
    static constexpr float kMiddleBorderShortening = 25;
    static constexpr float kRightInset = 15;

    // Shadow for the four dark lines, highlight for the two light ones, in the order top,
    // middle, bottom, left border, middle border, right border.
    void colour(OLE_COLOR shadow, OLE_COLOR highlight) const;
    // Places the lines along the edges of an interior width x height, in single precision
    // and without clamping (a frame too small for its insets gets lines that run backwards).
    // The middle and bottom lines copy their ends from the top line, in this order.
    void place(float width, float height) const;
};

}  // namespace host
