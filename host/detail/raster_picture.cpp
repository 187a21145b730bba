// Pictures copied onto a pixel buffer: source rectangles, nearest-pixel scaling, mirroring
// by negative sizes, masks, and the common three-operand raster operations.

#include <QImage>
#include <QPainter>

#include <cmath>
#include <cstdlib>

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

// The copy itself, in pixels of the target and of the source as they are stored.
void drawPixels(Pixels& dst, const Pixels& src, bool masked, long long dx, long long dy, long long dw, long long dh,
                long long sx, long long sy, long long sw, long long sh, int32_t opcode, const ClipRect* clip) {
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
    // Destination pixel i (0-based in the destination rectangle) shows source pixel
    // floor((i + 0.5) * sw / dw) of the source rectangle: nearest-pixel scaling.
    auto srcIndex = [](long long i, long long dn, long long sn, bool flip) {
        if (flip) i = dn - 1 - i;
        return (long long)(((__int128)(2 * i + 1) * sn) / (2 * dn));
    };

    const bool unscaled = ldw == lsw && ldh == lsh && !flipX && !flipY;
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

// A picture at another device scale than the target's (a picture read from a file, at 1, on
// a target at 2): the source rectangle is scaled once, smoothly, to the device pixels it
// covers, and copied unscaled. Mirroring and the part of the rectangle outside the picture
// are handled as by the plain copy.
void drawSmoothed(Pixels& dst, const Pixels& src, bool masked, long long dx, long long dy, long long dw,
                  long long dh, long long sx, long long sy, long long sw, long long sh, int32_t opcode,
                  const ClipRect* clip) {
    if (src.empty() || dw == 0 || dh == 0 || sw == 0 || sh == 0) return;
    bool flipX = false, flipY = false;
    if (dw < 0) { dx += dw; dw = -dw; flipX = !flipX; }
    if (dh < 0) { dy += dh; dh = -dh; flipY = !flipY; }
    if (sw < 0) { sx += sw; sw = -sw; flipX = !flipX; }
    if (sh < 0) { sy += sh; sh = -sh; flipY = !flipY; }
    // Only the part of the source inside the picture is scaled; the destination shrinks with it.
    const long long cx0 = std::max<long long>(sx, 0), cy0 = std::max<long long>(sy, 0);
    const long long cx1 = std::min<long long>(sx + sw, src.width), cy1 = std::min<long long>(sy + sh, src.height);
    if (cx0 >= cx1 || cy0 >= cy1) return;
    auto mapX = [&](long long v) { return (long long)std::llround(double(v - sx) * double(dw) / double(sw)); };
    auto mapY = [&](long long v) { return (long long)std::llround(double(v - sy) * double(dh) / double(sh)); };
    long long ox0 = mapX(cx0), ox1 = mapX(cx1), oy0 = mapY(cy0), oy1 = mapY(cy1);
    if (flipX) { const long long a = dw - ox1, e = dw - ox0; ox0 = a; ox1 = e; }
    if (flipY) { const long long a = dh - oy1, e = dh - oy0; oy0 = a; oy1 = e; }
    if (ox1 <= ox0 || oy1 <= oy0) return;
    // Only what the target's clip lets through is made: a picture stretched far past it is
    // not scaled at full size.
    const Bounds bd = clipBounds(dst, clip);
    const long long vx0 = std::max<long long>(dx + ox0, bd.left), vx1 = std::min<long long>(dx + ox1, bd.right);
    const long long vy0 = std::max<long long>(dy + oy0, bd.top), vy1 = std::min<long long>(dy + oy1, bd.bottom);
    if (vx0 >= vx1 || vy0 >= vy1) return;
    const QImage view(reinterpret_cast<const uchar*>(src.data.data()), src.width, src.height, src.width * 4,
                      masked ? QImage::Format_ARGB32 : QImage::Format_RGB32);
    const QImage part = view.copy(int(cx0), int(cy0), int(cx1 - cx0), int(cy1 - cy0)).mirrored(flipX, flipY);
    QImage out(int(vx1 - vx0), int(vy1 - vy0), QImage::Format_ARGB32_Premultiplied);
    out.fill(Qt::transparent);
    {
        QPainter p(&out);
        p.setRenderHint(QPainter::SmoothPixmapTransform);
        p.setCompositionMode(QPainter::CompositionMode_Source);
        p.drawImage(QRectF(double(dx + ox0 - vx0), double(dy + oy0 - vy0), double(ox1 - ox0), double(oy1 - oy0)), part);
    }
    out = out.convertToFormat(masked ? QImage::Format_ARGB32 : QImage::Format_RGB32);
    Pixels smooth(out.width(), out.height());
    for (int y = 0; y < out.height(); ++y) {
        const auto* line = reinterpret_cast<const uint32_t*>(out.constScanLine(y));
        std::copy(line, line + out.width(), smooth.data.begin() + ptrdiff_t(y) * out.width());
    }
    drawPixels(dst, smooth, masked, vx0, vy0, smooth.width, smooth.height, 0, 0, smooth.width, smooth.height, opcode,
               clip);
}

}  // namespace

// Coordinates and sizes are logical pixels of the target and of the picture. A picture at
// the target's device scale (a surface's image on a surface of the same screen) is copied
// pixel for pixel, or stretched by nearest pixels as at scale 1; one at another scale is
// scaled once, smoothly.
void drawPicture(Pixels& dst, const Picture& pic, int dx, int dy, int dw, int dh, int sx, int sy,
                 int sw, int sh, int32_t opcode, const ClipRect* clip) {
    // A surface's image is drawn from the surface's own pixels (opaque, top byte clear): the
    // one copy is this one.
    const Pixels& src = pic.lentPixels() ? *pic.lentPixels() : pic.devicePixels();
    const long long ds = dst.scale, ps = src.scale;
    if (ds == 1 && ps == 1) [[likely]]
        return drawPixels(dst, src, pic.hasAlpha(), dx, dy, dw, dh, sx, sy, sw, sh, opcode, clip);
    ClipRect deviceClip{0, 0, dst.width, dst.height};
    if (clip) deviceClip = {int(clip->left * ds), int(clip->top * ds), int(clip->right * ds), int(clip->bottom * ds)};
    if (ds == ps)
        return drawPixels(dst, src, pic.hasAlpha(), dx * ds, dy * ds, dw * ds, dh * ds, sx * ps, sy * ps, sw * ps,
                          sh * ps, opcode, &deviceClip);
    drawSmoothed(dst, src, pic.hasAlpha(), dx * ds, dy * ds, dw * ds, dh * ds, sx * ps, sy * ps, sw * ps, sh * ps,
                 opcode, &deviceClip);
}

}  // namespace host::detail
