// Lines, boxes, points and ellipses on a target of device scale > 1.
//
// Shapes are scaled by whole pixels: the shape's pixels are found at logical resolution, by
// the very code that draws at scale 1, and each logical pixel it covers becomes a block of
// scale x scale device pixels. A line of DrawWidth 1 is therefore `scale` device pixels wide,
// its edges fall on device pixel boundaries (no blended pixels), and Point reads the same
// colours at every scale. The drawing mode is applied once to every device pixel, so an
// inverting line drawn over text at device resolution inverts each of the text's pixels.

#include <cmath>
#include <utility>

#include "host/detail/raster_internal.h"

namespace host::detail::scaled {

namespace {

constexpr int16_t kCopyPen = 13;

// A block at logical bounds that ends on a multiple of 8 when it starts on one, so that
// hatches (aligned to the target's origin) come out the same in the mask.
int alignDown8(long long v) { return int(v >= 0 ? v - (v % 8) : v - ((v % 8 + 8) % 8)); }

// Clip rectangle of the target in logical pixels.
Bounds logicalBounds(const Pixels& dst, const ClipRect* clip) {
    return clipBounds(dst.logicalWidth(), dst.logicalHeight(), clip);
}

// The part [l, r) x [t, b) of the target (logical, clipped) as a mask of logical pixels:
// `draw(mask, ox, oy)` marks covered pixels with 1 (pen) or 2 (fill), in coordinates
// shifted by (-ox, -oy); every marked pixel then gets the mode over its device block.
template <class Draw>
void throughMask(Pixels& dst, const ClipRect* clip, long long l, long long t, long long r, long long b,
                 uint32_t pen, uint32_t fill, int16_t mode, Draw&& draw) {
    const Bounds lb = logicalBounds(dst, clip);
    l = std::max<long long>(l, lb.left);
    t = std::max<long long>(t, lb.top);
    r = std::min<long long>(r, lb.right);
    b = std::min<long long>(b, lb.bottom);
    if (l >= r || t >= b) return;
    const int ox = alignDown8(l), oy = alignDown8(t);
    Pixels mask(int(r - ox), int(b - oy));
    const ClipRect inside{int(l - ox), int(t - oy), int(r - ox), int(b - oy)};
    draw(mask, ox, oy, inside);

    const int k = dst.scale;
    const size_t stride = size_t(dst.width);
    for (int y = inside.top; y < inside.bottom; ++y) {
        const uint32_t* m = mask.data.data() + size_t(y) * size_t(mask.width);
        uint32_t* row = dst.data.data() + size_t(y + oy) * size_t(k) * stride;
        for (int x = inside.left; x < inside.right;) {
            const uint32_t v = m[x];
            int e = x + 1;
            while (e < inside.right && m[e] == v) ++e;
            if (v != 0)
                applyRect(row + size_t(x + ox) * size_t(k), stride, size_t(e - x) * size_t(k), size_t(k),
                          v == 1 ? pen : fill, mode);
            x = e;
        }
    }
}

long long lo(long long a, long long b) { return std::min(a, b); }
long long hi(long long a, long long b) { return std::max(a, b); }

// A shape drawn between two points, with a pen reaching `reach` pixels past them.
template <class Draw>
void betweenPoints(Pixels& dst, const ClipRect* clip, int x1, int y1, int x2, int y2, long long reach, uint32_t pen,
                   int16_t mode, Draw&& draw) {
    checkDrawMode(mode);
    throughMask(dst, clip, lo(x1, x2) - reach, lo(y1, y2) - reach, hi(x1, x2) + reach + 1, hi(y1, y2) + reach + 1,
                pen & kRgbMask, 0, mode, std::forward<Draw>(draw));
}

}  // namespace

void drawLine(Pixels& dst, int x1, int y1, int x2, int y2, uint32_t pen, int16_t drawMode, int16_t drawStyle,
              int16_t width, const ClipRect* clip) {
    betweenPoints(dst, clip, x1, y1, x2, y2, width / 2 + 2, pen, drawMode,
                  [&](Pixels& m, int ox, int oy, const ClipRect& c) {
                      detail::drawLine(m, x1 - ox, y1 - oy, x2 - ox, y2 - oy, 1, kCopyPen, drawStyle, width, &c);
                  });
}

void drawBox(Pixels& dst, int x1, int y1, int x2, int y2, uint32_t pen, int16_t drawMode, int16_t drawStyle,
             int16_t width, const ClipRect* clip) {
    betweenPoints(dst, clip, x1, y1, x2, y2, width / 2 + 1, pen, drawMode,
                  [&](Pixels& m, int ox, int oy, const ClipRect& c) {
                      detail::drawBox(m, x1 - ox, y1 - oy, x2 - ox, y2 - oy, 1, kCopyPen, drawStyle, width, &c);
                  });
}

void fillBox(Pixels& dst, int x1, int y1, int x2, int y2, uint32_t pen, int16_t drawMode, const ClipRect* clip) {
    checkDrawMode(drawMode);
    // A box of logical pixels is a box of device pixels: no mask needed.
    const Bounds lb = logicalBounds(dst, clip);
    const long long l = std::max<long long>(lo(x1, x2), lb.left), r = std::min<long long>(hi(x1, x2) + 1, lb.right);
    const long long t = std::max<long long>(lo(y1, y2), lb.top), b = std::min<long long>(hi(y1, y2) + 1, lb.bottom);
    if (l >= r || t >= b) return;
    const size_t k = size_t(dst.scale), stride = size_t(dst.width);
    applyRect(dst.data.data() + size_t(t) * k * stride + size_t(l) * k, stride, size_t(r - l) * k,
              size_t(b - t) * k, pen & kRgbMask, drawMode);
}

void fillBoxStyled(Pixels& dst, int x1, int y1, int x2, int y2, uint32_t color, int16_t fillStyle, int16_t drawMode,
                   const ClipRect* clip) {
    checkDrawMode(drawMode);
    if (fillStyle < 0 || fillStyle > 7) raiseError(err::InvalidPropertyValue);
    if (fillStyle == 1) return;
    if (fillStyle == 0) return scaled::fillBox(dst, x1, y1, x2, y2, color, drawMode, clip);
    throughMask(dst, clip, lo(x1, x2), lo(y1, y2), hi(x1, x2) + 1, hi(y1, y2) + 1, color & kRgbMask, 0, drawMode,
                [&](Pixels& m, int ox, int oy, const ClipRect& c) {
                    detail::fillBoxStyled(m, x1 - ox, y1 - oy, x2 - ox, y2 - oy, 1, fillStyle, kCopyPen, &c);
                });
}

void drawEllipse(Pixels& dst, const EllipseShape& e, uint32_t pen, int16_t drawMode, int16_t drawStyle, int16_t width,
                 uint32_t fill, int16_t fillStyle, const ClipRect* clip) {
    checkDrawMode(drawMode);
    const long long reach = width / 2 + 3;
    const long long rx = (long long)std::ceil(e.rx) + reach, ry = (long long)std::ceil(e.ry) + reach;
    throughMask(dst, clip, e.cx - rx, e.cy - ry, e.cx + rx + 1, e.cy + ry + 1, pen & kRgbMask, fill & kRgbMask,
                drawMode, [&](Pixels& m, int ox, int oy, const ClipRect& c) {
                    EllipseShape shifted = e;
                    shifted.cx -= ox;
                    shifted.cy -= oy;
                    detail::drawEllipse(m, shifted, 1, kCopyPen, drawStyle, width, 2, fillStyle, &c);
                });
}

}  // namespace host::detail::scaled
