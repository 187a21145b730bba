#pragma once
// The face and size a host font is drawn with on this machine: text on surfaces and labels
// (raster_text.cpp) and the platform's own controls (qfont in native.cpp) take the same.

#include <QFont>

#include "host/font.h"

namespace host::detail {

// Font size in points to pixels at the screen's logical resolution (8.25 pt at 96 dots per
// inch is 11 pixels), rounded to whole pixels as the platform sized its fonts.
int pixelSizeFor(float points);

struct FaceChoice {
    QFont font;        // at the pixel size to draw with, weight and slant applied
    int ascent = 0;    // the text cell: rows above the baseline...
    int descent = 0;   // ...and below it
};

// The font's face for text of `pixelSize` (what its point size gives on this screen). A face
// the machine has is drawn at that size in its own cell. The classic dialog face that the
// stored forms name is not on this machine: its substitute is drawn at the largest size whose
// characters are no wider and no taller than the original's were at that size, in a cell of
// the original's ascent and descent, so that captions fill the boxes they were laid out in
// the way they did.
//
// With a device scale above 1 the face is for drawing that text at `deviceScale` times the
// resolution: the face chosen for the text, at `deviceScale` times its pixel size, in a cell
// as many times as large.
FaceChoice chooseFace(const Font& font, int pixelSize, QFont::StyleStrategy strategy, int deviceScale = 1);

}  // namespace host::detail
