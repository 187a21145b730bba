// Surface: PaintPicture.
//
// Pixel convention (see host/surface.h): the picture's top-left corner lands on the pixel of
// (x, y) (floor(px + 0.5)); sizes and source coordinates are lengths in the current scale,
// rounded to whole pixels; pictures are copied (DrawMode does not apply), through their mask
// where they have one.

#include <cmath>
#include "host/detail/surface_state.h"
#include "host/errors.h"

namespace host {

void Surface::PaintPicture(const PictureRef& pic, float x, float y, std::optional<float> w,
                           std::optional<float> h, std::optional<float> sx, std::optional<float> sy,
                           std::optional<float> sw, std::optional<float> sh,
                           std::optional<int32_t> opcode) {
    if (!pic || pic->pixelWidth() <= 0 || pic->pixelHeight() <= 0) raiseError(err::InvalidPicture);
    State& s = *s_;
    const double ux = s.scaleXPerPixel(), uy = s.scaleYPerPixel();
    auto lengthX = [&](float v) { return roundPixel(ux != 0 ? v / ux : 0.0); };
    auto lengthY = [&](float v) { return roundPixel(uy != 0 ? v / uy : 0.0); };

    // An absent source size takes the picture from (sx, sy) to its edge; an absent
    // destination size is the source's size, so no argument at all is the natural size.
    const int srcX = sx ? lengthX(*sx) : 0, srcY = sy ? lengthY(*sy) : 0;
    const int srcW = sw ? lengthX(*sw) : pic->pixelWidth() - srcX;
    const int srcH = sh ? lengthY(*sh) : pic->pixelHeight() - srcY;
    const int dstW = w ? lengthX(*w) : srcW;
    const int dstH = h ? lengthY(*h) : srcH;

    Pixels& t = s.target();
    detail::drawPicture(t, *pic, s.pixelX(x), s.pixelY(y), dstW, dstH, srcX, srcY, srcW, srcH,
                        opcode ? *opcode : 0xCC0020);
    s.drawn();
}

}  // namespace host
