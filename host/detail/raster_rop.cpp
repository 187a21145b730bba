// The sixteen two-operand raster operations on single pixels and on coverage masks.

#include "host/detail/raster_internal.h"

namespace host::detail {

uint32_t applyRop2(int16_t drawMode, uint32_t dst, uint32_t pen) {
    checkDrawMode(drawMode);
    uint32_t r = dst & kRgbMask;
    if (drawMode == 11) return r;
    dispatchRop2(drawMode, [&]<int M>() { r = rop2<M>(dst, pen); });
    return r;
}

void applyCoverage(Pixels& dst, const Coverage& c, uint32_t pen, int16_t mode, const Bounds& b) {
    const int x0 = std::max(c.left, b.left), x1 = std::min(c.left + c.width, b.right);
    const int y0 = std::max(c.top, b.top), y1 = std::min(c.top + c.height, b.bottom);
    if (x0 >= x1 || y0 >= y1) return;
    pen &= kRgbMask;
    dispatchRop2(mode, [&]<int M>() {
        for (int y = y0; y < y1; ++y) {
            uint32_t* row = dst.data.data() + size_t(y) * size_t(dst.width);
            const uint8_t* m = c.bits.data() + size_t(y - c.top) * size_t(c.width);
            for (int x = x0; x < x1; ++x)
                if (m[x - c.left]) row[x] = rop2<M>(row[x], pen);
        }
    });
}

// Each run exists in a plain and a wide-vector version, chosen once when the program loads.

ZK_PIXEL_RUN void fillPixels(uint32_t* dst, size_t n, uint32_t value) {
    for (size_t i = 0; i < n; ++i) dst[i] = value;
}

ZK_PIXEL_RUN void copyClearingTop(uint32_t* __restrict dst, const uint32_t* __restrict src, size_t n) {
    for (size_t i = 0; i < n; ++i) dst[i] = src[i] & kRgbMask;
}

ZK_PIXEL_RUN void copySettingTop(uint32_t* __restrict dst, const uint32_t* __restrict src, size_t n) {
    for (size_t i = 0; i < n; ++i) dst[i] = src[i] | ~kRgbMask;
}

}  // namespace host::detail
