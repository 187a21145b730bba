/*
 * Paints a face's edge as four lines; the right and bottom ones come last, so bottomRight wins the
 * top-right and bottom-left corner pixels.
 */
#include "host/bevel.h"

namespace host {

void drawBevel(Surface& surface, float width, float height, float pixelX, float pixelY,
               OLE_COLOR topLeft, OLE_COLOR bottomRight) {
    const float right = width - pixelX;
    const float bottom = height - pixelY;
    surface.Line(0, 0, width, 0, topLeft);
    surface.Line(0, 0, 0, height, topLeft);
    surface.Line(right, 0, right, bottom, bottomRight);
    surface.Line(0, bottom, right, bottom, bottomRight);
}

}  // namespace host
