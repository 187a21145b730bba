// Lines and boxes drawn straight into the pixel buffer.
//
// Pixel convention (see host/surface.h): a one-pixel line covers its Bresenham path from the
// start point up to, but not including, the end point; a wider pen covers every pixel whose
// centre lies within half the pen's width of the segment, end points included; a box covers
// both of its corners. Every covered pixel receives the drawing mode exactly once.

#include <cmath>
#include <cstdlib>
#include "host/detail/raster_internal.h"

namespace host::detail {

namespace {

// Dash patterns of one-pixel pens: alternating runs of drawn and skipped pixels, beginning
// with a drawn run at the line's start point.
struct Pattern {
    int runs[6];
    int count;
    int period;
};
constexpr Pattern kDash{{18, 6}, 2, 24};
constexpr Pattern kDot{{3, 3}, 2, 6};
constexpr Pattern kDashDot{{9, 6, 3, 6}, 4, 24};
constexpr Pattern kDashDotDot{{9, 3, 3, 3, 3, 3}, 6, 24};

void checkStyle(int16_t style) {
    if (style < 0 || style > 6) raiseError(err::InvalidPropertyValue);
}
void checkWidth(int16_t width) {
    if (width < 1) raiseError(err::InvalidPropertyValue);
}

// Wide pens are always solid, as the platform's wide cosmetic pens were; the dash styles
// apply to one-pixel pens only. Inside-solid is solid on a line.
const Pattern* patternFor(int16_t style, int16_t width) {
    if (width > 1) return nullptr;
    switch (style) {
    case 1: return &kDash;
    case 2: return &kDot;
    case 3: return &kDashDot;
    case 4: return &kDashDotDot;
    default: return nullptr;
    }
}

// Position in a dash pattern, counted in pixels from the start of the path.
class Dasher {
public:
    Dasher(const Pattern* p, long long start) : p_(p) {
        if (!p_) return;
        int phase = int(start % p_->period);
        while (phase >= p_->runs[run_]) { phase -= p_->runs[run_]; run_ = (run_ + 1) % p_->count; }
        left_ = p_->runs[run_] - phase;
    }
    bool on() const { return !p_ || (run_ % 2) == 0; }
    void step() {
        if (!p_) return;
        if (--left_ == 0) { run_ = (run_ + 1) % p_->count; left_ = p_->runs[run_]; }
    }
private:
    const Pattern* p_;
    int run_ = 0, left_ = 0;
};

// One-pixel path from (x1, y1) towards (x2, y2), `steps` pixels long along the major axis
// (the end point is pixel number `major length`). The minor coordinate of pixel i is the
// start's plus round(i * dMinor / dMajor), halves rounded up, computed incrementally after
// one exact division at the first visible pixel, so a line running far outside the target
// costs only its visible part.
void bresenham(Pixels& dst, const Bounds& b, int x1, int y1, int x2, int y2, long long steps,
               uint32_t pen, int16_t mode, const Pattern* pat) {
    const long long dx = std::llabs((long long)x2 - x1), dy = std::llabs((long long)y2 - y1);
    const bool xMajor = dx >= dy;
    const long long dM = xMajor ? dx : dy, dm = xMajor ? dy : dx;
    const int sM = xMajor ? (x2 >= x1 ? 1 : -1) : (y2 >= y1 ? 1 : -1);
    const int sm = xMajor ? (y2 >= y1 ? 1 : -1) : (x2 >= x1 ? 1 : -1);
    const long long m0 = xMajor ? x1 : y1, n0 = xMajor ? y1 : x1;
    const long long lo = xMajor ? b.left : b.top, hi = xMajor ? b.right : b.bottom;   // major range
    const long long nlo = xMajor ? b.top : b.left, nhi = xMajor ? b.bottom : b.right;

    // Steps whose major coordinate is inside the bounds.
    long long i0, i1;
    if (sM > 0) { i0 = lo - m0; i1 = hi - m0; }
    else { i0 = m0 - hi + 1; i1 = m0 - lo + 1; }
    i0 = std::max(i0, 0LL);
    i1 = std::min(i1, steps);
    if (i0 >= i1) return;

    const long long twoM = 2 * dM;
    const __int128 num = (__int128)2 * i0 * dm + dM;
    long long q = dM ? (long long)(num / twoM) : 0;
    long long r = dM ? (long long)(num % twoM) : 0;
    Dasher dash(pat, i0);
    pen &= kRgbMask;

    dispatchRop2(mode, [&]<int M>() {
        for (long long i = i0; i < i1; ++i) {
            const long long major = m0 + sM * i, minor = n0 + sm * q;
            if (dash.on() && minor >= nlo && minor < nhi) {
                const long long x = xMajor ? major : minor, y = xMajor ? minor : major;
                uint32_t& d = dst.data[size_t(y) * size_t(dst.width) + size_t(x)];
                d = rop2<M>(d, pen);
            }
            dash.step();
            r += 2 * dm;
            if (r >= twoM) { r -= twoM; ++q; }
        }
    });
}

// A pen of `width` pixels along the segment, round at both ends. Pixel (x, y) is covered when
// its centre is nearer than width / 2 to the segment; for an even width the segment is moved
// half a pixel up and left so that exactly `width` rows or columns are covered.
void wideLine(Pixels& dst, const Bounds& b, int x1, int y1, int x2, int y2, uint32_t pen,
              int16_t mode, int16_t width) {
    const double r = width / 2.0;
    const double shift = (width % 2 == 0) ? -0.5 : 0.0;
    const double ax = x1 + shift, ay = y1 + shift, bx = x2 + shift, by = y2 + shift;
    const int reach = width / 2 + 1;
    const long long left = std::max<long long>(b.left, std::min<long long>(x1, x2) - reach);
    const long long right = std::min<long long>(b.right, std::max<long long>(x1, x2) + reach + 1);
    const long long top = std::max<long long>(b.top, std::min<long long>(y1, y2) - reach);
    const long long bottom = std::min<long long>(b.bottom, std::max<long long>(y1, y2) + reach + 1);
    if (left >= right || top >= bottom) return;

    Coverage cov(int(left), int(top), int(right - left), int(bottom - top));
    const double vx = bx - ax, vy = by - ay, len2 = vx * vx + vy * vy;
    const double r2 = r * r;
    for (int y = cov.top; y < cov.top + cov.height; ++y) {
        for (int x = cov.left; x < cov.left + cov.width; ++x) {
            double t = len2 > 0 ? ((x - ax) * vx + (y - ay) * vy) / len2 : 0.0;
            t = std::clamp(t, 0.0, 1.0);
            const double ex = x - (ax + t * vx), ey = y - (ay + t * vy);
            if (ex * ex + ey * ey < r2) cov.set(x, y);
        }
    }
    applyCoverage(dst, cov, pen, mode, b);
}

struct Box {
    int l, t, r, b;
};
Box normalise(int x1, int y1, int x2, int y2) {
    return {std::min(x1, x2), std::min(y1, y2), std::max(x1, x2), std::max(y1, y2)};
}

// Fills the rectangle [l..r] x [t..b] (inclusive) minus the hole [hl..hr] x [ht..hb]
// (inclusive; empty when hl > hr or ht > hb), clipped.
void fillRing(Pixels& dst, const Bounds& bd, long long l, long long t, long long r, long long b,
              long long hl, long long ht, long long hr, long long hb, uint32_t pen, int16_t mode) {
    const long long y0 = std::max<long long>(t, bd.top), y1 = std::min<long long>(b + 1, bd.bottom);
    const long long x0 = std::max<long long>(l, bd.left), x1 = std::min<long long>(r + 1, bd.right);
    if (x0 >= x1 || y0 >= y1) return;
    const bool hole = hl <= hr && ht <= hb;
    for (long long y = y0; y < y1; ++y) {
        uint32_t* row = dst.data.data() + size_t(y) * size_t(dst.width);
        if (hole && y >= ht && y <= hb) {
            applySpan(row, int(x0), int(std::min<long long>(x1, std::max<long long>(hl, x0))), pen, mode);
            applySpan(row, int(std::max<long long>(x0, std::min<long long>(hr + 1, x1))), int(x1), pen, mode);
        } else {
            applySpan(row, int(x0), int(x1), pen, mode);
        }
    }
}

// The pen's pixels around a box edge at coordinate c: from c - before to c + after.
void penExtent(int16_t width, int& before, int& after) {
    before = (width - 1) / 2;
    after = width / 2;
}

}  // namespace

void drawLine(Pixels& dst, int x1, int y1, int x2, int y2, uint32_t pen, int16_t drawMode,
              int16_t drawStyle, int16_t width, const ClipRect* clip) {
    if (dst.scale != 1) [[unlikely]]
        return scaled::drawLine(dst, x1, y1, x2, y2, pen, drawMode, drawStyle, width, clip);
    checkDrawMode(drawMode);
    checkStyle(drawStyle);
    checkWidth(width);
    if (drawStyle == 5) return;   // transparent pen
    const Bounds b = clipBounds(dst, clip);
    if (b.empty()) return;
    if (width > 1) { wideLine(dst, b, x1, y1, x2, y2, pen, drawMode, width); return; }
    if (x1 == x2 && y1 == y2) return;   // the end point is left out, so nothing remains

    const Pattern* pat = patternFor(drawStyle, width);
    if (!pat && y1 == y2) {
        // A solid horizontal line is one run: [x1, x2) going right, (x2, x1] going left.
        if (y1 < b.top || y1 >= b.bottom) return;
        long long a = x1 < x2 ? x1 : (long long)x2 + 1, e = x1 < x2 ? x2 : (long long)x1 + 1;
        a = std::max<long long>(a, b.left);
        e = std::min<long long>(e, b.right);
        if (a < e) applySpan(dst.data.data() + size_t(y1) * size_t(dst.width), int(a), int(e), pen, drawMode);
        return;
    }
    const long long steps = std::max(std::llabs((long long)x2 - x1), std::llabs((long long)y2 - y1));
    bresenham(dst, b, x1, y1, x2, y2, steps, pen, drawMode, pat);
}

void fillBox(Pixels& dst, int x1, int y1, int x2, int y2, uint32_t pen, int16_t drawMode,
             const ClipRect* clip) {
    if (dst.scale != 1) [[unlikely]]
        return scaled::fillBox(dst, x1, y1, x2, y2, pen, drawMode, clip);
    checkDrawMode(drawMode);
    // Clipped once; the whole rectangle then goes to one loop written for the mode.
    const Bounds bd = clipBounds(dst, clip);
    const Box bx = normalise(x1, y1, x2, y2);
    const long long x0 = std::max<long long>(bx.l, bd.left), xe = std::min<long long>((long long)bx.r + 1, bd.right);
    const long long y0 = std::max<long long>(bx.t, bd.top), ye = std::min<long long>((long long)bx.b + 1, bd.bottom);
    if (x0 >= xe || y0 >= ye) return;
    const size_t stride = size_t(dst.width);
    applyRect(dst.data.data() + size_t(y0) * stride + size_t(x0), stride, size_t(xe - x0), size_t(ye - y0), pen,
              drawMode);
}

void drawBox(Pixels& dst, int x1, int y1, int x2, int y2, uint32_t pen, int16_t drawMode,
             int16_t drawStyle, int16_t width, const ClipRect* clip) {
    if (dst.scale != 1) [[unlikely]]
        return scaled::drawBox(dst, x1, y1, x2, y2, pen, drawMode, drawStyle, width, clip);
    checkDrawMode(drawMode);
    checkStyle(drawStyle);
    checkWidth(width);
    if (drawStyle == 5) return;
    const Bounds bd = clipBounds(dst, clip);
    if (bd.empty()) return;
    const Box bx = normalise(x1, y1, x2, y2);

    if (width > 1) {
        long long l = bx.l, t = bx.t, r = bx.r, b = bx.b, hl, ht, hr, hb;
        if (drawStyle == 6) {
            // Inside solid: the pen stays within the box.
            hl = l + width; ht = t + width; hr = r - width; hb = b - width;
        } else {
            int before, after;
            penExtent(width, before, after);
            hl = l + after + 1; ht = t + after + 1; hr = r - before - 1; hb = b - before - 1;
            l -= before; t -= before; r += after; b += after;
        }
        fillRing(dst, bd, l, t, r, b, hl, ht, hr, hb, pen, drawMode);
        return;
    }

    const Pattern* pat = patternFor(drawStyle, width);
    if (!pat) {
        fillRing(dst, bd, bx.l, bx.t, bx.r, bx.b, bx.l + 1, bx.t + 1, bx.r - 1, bx.b - 1, pen, drawMode);
        return;
    }
    // A dashed outline runs its pattern once around the box, clockwise from the first
    // corner, touching every pixel of the outline once. Only the visible part of each edge
    // is walked; the pattern's position is counted along the whole outline.
    long long pos = 0;
    auto edge = [&](bool horizontal, long long fixed, long long from, long long step, long long n) {
        const long long lo = horizontal ? bd.left : bd.top, hi = horizontal ? bd.right : bd.bottom;
        const long long flo = horizontal ? bd.top : bd.left, fhi = horizontal ? bd.bottom : bd.right;
        if (n > 0 && fixed >= flo && fixed < fhi) {
            // Steps i with from + step * i inside [lo, hi).
            long long i0 = step > 0 ? lo - from : from - (hi - 1), i1 = step > 0 ? hi - from : from - lo + 1;
            i0 = std::max(i0, 0LL);
            i1 = std::min(i1, n);
            for (long long i = i0; i < i1; ++i) {
                if (!dashOn(drawStyle, pos + i)) continue;
                const long long c = from + step * i;
                plot(dst, bd, int(horizontal ? c : fixed), int(horizontal ? fixed : c), pen, drawMode);
            }
        }
        pos += std::max(n, 0LL);
    };
    const long long w = (long long)bx.r - bx.l, h = (long long)bx.b - bx.t;
    edge(true, bx.t, bx.l, 1, w + 1);
    if (h == 0) return;
    edge(false, bx.r, (long long)bx.t + 1, 1, h);
    if (w == 0) return;
    edge(true, bx.b, (long long)bx.r - 1, -1, w);
    edge(false, bx.l, (long long)bx.b - 1, -1, h - 1);
}

bool dashOn(int16_t drawStyle, long long pos) {
    const Pattern* p = patternFor(drawStyle, 1);
    if (!p) return true;
    Dasher d(p, pos < 0 ? 0 : pos);
    return d.on();
}

bool boxInterior(int x1, int y1, int x2, int y2, int16_t drawStyle, int16_t width, int& left,
                 int& top, int& right, int& bottom) {
    const Box bx = normalise(x1, y1, x2, y2);
    int inset = 1, outset = 1;
    if (drawStyle == 5) { inset = 0; outset = 0; }   // no outline: the whole box is inside
    else if (width > 1) {
        int before, after;
        penExtent(width, before, after);
        inset = drawStyle == 6 ? width : after + 1;
        outset = drawStyle == 6 ? width : before + 1;
    }
    left = bx.l + inset;
    top = bx.t + inset;
    right = bx.r - outset;
    bottom = bx.b - outset;
    return left <= right && top <= bottom;
}

bool fillCovers(int16_t fillStyle, int x, int y) {
    switch (fillStyle) {
    case 0: return true;
    case 2: return (y & 7) == 0;
    case 3: return (x & 7) == 0;
    case 4: return ((x + y) & 7) == 0;
    case 5: return ((x - y) & 7) == 0;
    case 6: return (y & 7) == 0 || (x & 7) == 0;
    case 7: return ((x + y) & 7) == 0 || ((x - y) & 7) == 0;
    default: return false;
    }
}

void fillBoxStyled(Pixels& dst, int x1, int y1, int x2, int y2, uint32_t color, int16_t fillStyle,
                   int16_t drawMode, const ClipRect* clip) {
    if (dst.scale != 1) [[unlikely]]
        return scaled::fillBoxStyled(dst, x1, y1, x2, y2, color, fillStyle, drawMode, clip);
    checkDrawMode(drawMode);
    if (fillStyle < 0 || fillStyle > 7) raiseError(err::InvalidPropertyValue);
    if (fillStyle == 1) return;
    if (fillStyle == 0) { fillBox(dst, x1, y1, x2, y2, color, drawMode, clip); return; }
    const Bounds bd = clipBounds(dst, clip);
    const Box bx = normalise(x1, y1, x2, y2);
    const int x0 = std::max(bx.l, bd.left), xe = std::min<long long>((long long)bx.r + 1, bd.right);
    const int y0 = std::max(bx.t, bd.top), ye = std::min<long long>((long long)bx.b + 1, bd.bottom);
    for (int y = y0; y < ye; ++y)
        for (int x = x0; x < xe; ++x)
            if (fillCovers(fillStyle, x, y)) plot(dst, bd, x, y, color, drawMode);
}

}  // namespace host::detail
