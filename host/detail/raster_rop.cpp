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

namespace {

// The rows of a rectangle in mode M. The width, the stride and the pen are plain values
// that no store into the pixels can change, so each row's loop has a known length and
// the compiler processes many pixels per instruction. Always inlined, so that it is
// compiled for the vector unit of the applyRect version it is inlined into.
template <int M>
[[gnu::always_inline]] inline void ropRows(uint32_t* first, size_t stride, size_t width, size_t rows,
                                           uint32_t pen) {
    for (size_t r = 0; r < rows; ++r) {
        uint32_t* row = first + r * stride;
        for (size_t i = 0; i < width; ++i) row[i] = rop2<M>(row[i], pen);
    }
}

}  // namespace

// Each run exists in a plain and a wide-vector version, chosen once when the program loads.

ZK_PIXEL_RUN void applyRect(uint32_t* first, size_t stride, size_t width, size_t rows, uint32_t pen,
                            int16_t mode) {
    if (width == 0 || rows == 0) return;
    // Whole rows (a Cls) are one run.
    if (stride == width) width *= rows, rows = 1;
    pen &= kRgbMask;
    switch (mode) {
    case 1: ropRows<1>(first, stride, width, rows, pen); break;
    case 2: ropRows<2>(first, stride, width, rows, pen); break;
    case 3: ropRows<3>(first, stride, width, rows, pen); break;
    case 4: ropRows<4>(first, stride, width, rows, pen); break;
    case 5: ropRows<5>(first, stride, width, rows, pen); break;
    case 6: ropRows<6>(first, stride, width, rows, pen); break;
    case 7: ropRows<7>(first, stride, width, rows, pen); break;
    case 8: ropRows<8>(first, stride, width, rows, pen); break;
    case 9: ropRows<9>(first, stride, width, rows, pen); break;
    case 10: ropRows<10>(first, stride, width, rows, pen); break;
    case 11: break;   // nop: the destination stays as it is
    case 12: ropRows<12>(first, stride, width, rows, pen); break;
    case 13: ropRows<13>(first, stride, width, rows, pen); break;
    case 14: ropRows<14>(first, stride, width, rows, pen); break;
    case 15: ropRows<15>(first, stride, width, rows, pen); break;
    case 16: ropRows<16>(first, stride, width, rows, pen); break;
    default:
        // Any other mode goes pixel by pixel through the general operation, which refuses an
        // invalid mode before the first pixel changes.
        for (size_t r = 0; r < rows; ++r) {
            uint32_t* row = first + r * stride;
            for (size_t i = 0; i < width; ++i) row[i] = applyRop2(mode, row[i], pen);
        }
        break;
    }
}

ZK_PIXEL_RUN void copyClearingTop(uint32_t* __restrict dst, const uint32_t* __restrict src, size_t n) {
    for (size_t i = 0; i < n; ++i) dst[i] = src[i] & kRgbMask;
}

ZK_PIXEL_RUN void copySettingTop(uint32_t* __restrict dst, const uint32_t* __restrict src, size_t n) {
    for (size_t i = 0; i < n; ++i) dst[i] = src[i] | ~kRgbMask;
}

}  // namespace host::detail
