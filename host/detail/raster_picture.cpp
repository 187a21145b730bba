// Pictures copied onto a pixel buffer: source rectangles, nearest-pixel scaling, mirroring
// by negative sizes, masks, and the common three-operand raster operations.

#include <cstdlib>
#include <cstring>
#include "host/detail/raster_internal.h"

namespace host::detail {

namespace {

enum class Op { Copy, Xor, And, Or, NotSrc, DstInvert };

// The opcodes the controls and their hosts use. Any other opcode is drawn as a plain copy:
// the remaining operations combine the source with a brush pattern, which these surfaces do
// not keep.
Op opFor(int32_t opcode) {
    switch (uint32_t(opcode)) {
    case 0x660046u: return Op::Xor;        // source invert
    case 0x8800C6u: return Op::And;        // source and
    case 0xEE0086u: return Op::Or;         // source paint
    case 0x330008u: return Op::NotSrc;     // not source copy
    case 0x550009u: return Op::DstInvert;  // destination invert
    default: return Op::Copy;              // 0xCC0020 source copy, and the rest
    }
}

inline uint32_t combine(Op op, uint32_t d, uint32_t s) {
    switch (op) {
    case Op::Copy: return s & kRgbMask;
    case Op::Xor: return (d ^ s) & kRgbMask;
    case Op::And: return (d & s) & kRgbMask;
    case Op::Or: return (d | s) & kRgbMask;
    case Op::NotSrc: return ~s & kRgbMask;
    case Op::DstInvert: return ~d & kRgbMask;
    }
    return d;
}

// Source over destination for a partly transparent pixel of a copied picture. Kept out of
// line: few pixels need it, and inlined it would make the compiler blend every pixel.
[[gnu::noinline]] uint32_t blend(uint32_t d, uint32_t s, uint32_t a) {
    const uint32_t ia = 255 - a;
    const uint32_t r = (((s >> 16) & 0xFF) * a + ((d >> 16) & 0xFF) * ia + 127) / 255;
    const uint32_t g = (((s >> 8) & 0xFF) * a + ((d >> 8) & 0xFF) * ia + 127) / 255;
    const uint32_t b = ((s & 0xFF) * a + (d & 0xFF) * ia + 127) / 255;
    return (r << 16) | (g << 8) | b;
}

// One destination pixel from one source pixel. With a mask (alpha), a transparent source
// pixel leaves the destination alone; a partly transparent one is blended when copying and
// counts as opaque from half coverage up for the other operations.
inline void put(uint32_t& d, uint32_t s, Op op, bool masked) {
    if (masked) {
        const uint32_t a = s >> 24;
        if (a == 0) return;
        if (a != 255) {
            if (op == Op::Copy) { d = blend(d, s, a); return; }
            if (a < 128) return;
        }
    }
    d = combine(op, d, s);
}

// A copy through a mask that is fully on or off at every pixel (an icon's), chosen without a
// jump per pixel; false, with nothing copied, when some pixel is partly transparent.
ZK_PIXEL_RUN bool copyThroughBinaryMask(uint32_t* __restrict d, const uint32_t* __restrict sp, int n) {
    // alpha + 1 has a bit in 0xFE exactly when alpha is 1..254 (0 gives 1, 255 gives 256).
    uint32_t partial = 0;
    for (int i = 0; i < n; ++i) partial |= ((sp[i] >> 24) + 1u) & 0xFEu;
    if (partial) return false;
    for (int i = 0; i < n; ++i) {
        const uint32_t m = uint32_t(int32_t(sp[i]) >> 31);   // opaque: all ones
        d[i] = (sp[i] & kRgbMask & m) | (d[i] & ~m);
    }
    return true;
}

}  // namespace

void drawPicture(Pixels& dst, const Picture& pic, int dx, int dy, int dw, int dh, int sx, int sy,
                 int sw, int sh, int32_t opcode, const ClipRect* clip) {
    // A surface's image is drawn from the surface's own pixels (opaque, top byte clear): the
    // one copy is this one.
    const Pixels& src = pic.lentPixels() ? *pic.lentPixels() : pic.argb();
    if (src.empty() || dw == 0 || dh == 0 || sw == 0 || sh == 0) return;
    const Bounds bd = clipBounds(dst, clip);
    if (bd.empty()) return;

    // A negative size mirrors: the destination (or source) runs the other way from its
    // corner. Both negative cancel out.
    bool flipX = false, flipY = false;
    long long ldx = dx, ldy = dy, ldw = dw, ldh = dh, lsx = sx, lsy = sy, lsw = sw, lsh = sh;
    if (ldw < 0) { ldx += ldw; ldw = -ldw; flipX = !flipX; }
    if (ldh < 0) { ldy += ldh; ldh = -ldh; flipY = !flipY; }
    if (lsw < 0) { lsx += lsw; lsw = -lsw; flipX = !flipX; }
    if (lsh < 0) { lsy += lsh; lsh = -lsh; flipY = !flipY; }

    const long long x0 = std::max<long long>(ldx, bd.left), x1 = std::min<long long>(ldx + ldw, bd.right);
    const long long y0 = std::max<long long>(ldy, bd.top), y1 = std::min<long long>(ldy + ldh, bd.bottom);
    if (x0 >= x1 || y0 >= y1) return;

    const Op op = opFor(opcode);
    const bool masked = pic.hasAlpha();
    // Destination pixel i (0-based in the destination rectangle) shows source pixel
    // floor((i + 0.5) * sw / dw) of the source rectangle: nearest-pixel scaling.
    auto srcIndex = [](long long i, long long dn, long long sn, bool flip) {
        if (flip) i = dn - 1 - i;
        return (long long)(((__int128)(2 * i + 1) * sn) / (2 * dn));
    };

    const bool unscaled = ldw == lsw && ldh == lsh && !flipX && !flipY;
    // Whole rows of a picture as wide as the target, column onto column (a face composed on
    // a buffer and copied to where it is shown): one block. A surface's own pixels already
    // have their top byte clear.
    if (op == Op::Copy && !masked && unscaled && ldx == lsx && src.width == dst.width && x0 == 0 &&
        x1 == dst.width) {
        const long long sy0 = lsy + (y0 - ldy), sy1 = lsy + (y1 - ldy);
        if (sy0 >= 0 && sy1 <= src.height) {
            uint32_t* d = dst.data.data() + size_t(y0) * size_t(dst.width);
            const uint32_t* sp = src.data.data() + size_t(sy0) * size_t(src.width);
            const size_t n = size_t(y1 - y0) * size_t(dst.width);
            if (pic.lentPixels()) std::memcpy(d, sp, n * sizeof(uint32_t));
            else copyClearingTop(d, sp, n);
            return;
        }
    }
    for (long long y = y0; y < y1; ++y) {
        const long long syy = lsy + (unscaled ? y - ldy : srcIndex(y - ldy, ldh, lsh, flipY));
        if (syy < 0 || syy >= src.height) continue;
        uint32_t* row = dst.data.data() + size_t(y) * size_t(dst.width);
        const uint32_t* srow = src.data.data() + size_t(syy) * size_t(src.width);
        if (unscaled) {
            // Columns of the source rectangle that exist in the picture.
            const long long a = std::max(x0, ldx - lsx), e = std::min(x1, ldx - lsx + src.width);
            if (a >= e) continue;
            uint32_t* d = row + a;
            const uint32_t* sp = srow + (a - ldx + lsx);
            const int n = int(e - a);
            if (op == Op::Copy && !masked) {
                copyClearingTop(d, sp, size_t(n));
            } else if (op == Op::Copy) {
                if (copyThroughBinaryMask(d, sp, n)) continue;
                for (int i = 0; i < n; ++i) {
                    const uint32_t al = sp[i] >> 24;
                    if (al == 255) d[i] = sp[i] & kRgbMask;
                    else if (al != 0) d[i] = blend(d[i], sp[i], al);
                }
            } else {
                for (int i = 0; i < n; ++i) put(d[i], sp[i], op, masked);
            }
            continue;
        }
        for (long long x = x0; x < x1; ++x) {
            const long long sxx = lsx + srcIndex(x - ldx, ldw, lsw, flipX);
            if (sxx < 0 || sxx >= src.width) continue;
            put(row[x], srow[sxx], op, masked);
        }
    }
}

}  // namespace host::detail
