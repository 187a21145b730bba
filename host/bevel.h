#pragma once
// A one-pixel bevel around a face drawn on a surface: the edge that a raised or sunken
// button shows.

#include "host/surface.h"
#include "host/variant.h"

namespace host {

// Draws four plain lines in the surface's current scale, in this order: top from (0, 0) to
// (width, 0) and left from (0, 0) to (0, height) in topLeft; right from
// (width - pixelX, 0) to (width - pixelX, height - pixelY) and bottom from
// (0, height - pixelY) to (width - pixelX, height - pixelY) in bottomRight. pixelX and
// pixelY are one screen pixel in the surface's units, so the right and bottom lines lie on
// the last pixel column and row. A raised face passes its light colour as topLeft, a
// sunken face its dark colour. Plain lines leave out their end points (host/surface.h).
void drawBevel(Surface& surface, float width, float height, float pixelX, float pixelY,
               OLE_COLOR topLeft, OLE_COLOR bottomRight);

}  // namespace host
