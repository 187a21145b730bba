// Ellipses, arcs and pies, rasterised by testing each pixel's centre against the shape, so
// that the result is symmetric about the centre pixel and every pixel is drawn once.
//
// Pixel convention (see host/surface.h): the centre is the pixel the centre point lands on;
// a one-pixel outline is the rim of the pixels within the radius (plus half a pixel); a wider
// pen is centred on that rim.

#include <cmath>
#include <numbers>
#include "host/detail/raster_internal.h"

namespace host::detail {

namespace {

constexpr double kTwoPi = 2 * std::numbers::pi;
constexpr uint8_t kOutline = 1, kInside = 2;

double wrap(double a) {
    a = std::fmod(a, kTwoPi);
    return a < 0 ? a + kTwoPi : a;
}

// Pixel centre (dx, dy) from the centre lies inside the ellipse with half-axes ax, ay. Axes
// under half a pixel hold the centre pixel only.
bool inside(double dx, double dy, double ax, double ay) {
    ax = std::max(ax, 0.5);
    ay = std::max(ay, 0.5);
    const double u = dx / ax, v = dy / ay;
    return u * u + v * v <= 1.0 + 1e-9;
}

double segmentDistance2(double px, double py, double ax, double ay, double bx, double by) {
    const double vx = bx - ax, vy = by - ay, len2 = vx * vx + vy * vy;
    double t = len2 > 0 ? ((px - ax) * vx + (py - ay) * vy) / len2 : 0.0;
    t = std::clamp(t, 0.0, 1.0);
    const double ex = px - (ax + t * vx), ey = py - (ay + t * vy);
    return ex * ex + ey * ey;
}

}  // namespace

void drawEllipse(Pixels& dst, const EllipseShape& e, uint32_t pen, int16_t drawMode, int16_t drawStyle,
                 int16_t width, uint32_t fill, int16_t fillStyle, const ClipRect* clip) {
    if (dst.scale != 1) [[unlikely]]
        return scaled::drawEllipse(dst, e, pen, drawMode, drawStyle, width, fill, fillStyle, clip);
    checkDrawMode(drawMode);
    const Bounds b = clipBounds(dst, clip);
    if (b.empty()) return;
    // A pen of `width` pixels straddles the ellipse: from `h` inside to `h` outside.
    const double h = width > 1 ? (width - 1) / 2.0 : 0.0;
    const double rx = e.rx, ry = e.ry;
    const long long reach = (long long)std::ceil(h) + 2;
    const long long left = std::max<long long>(b.left, e.cx - (long long)std::ceil(rx) - reach);
    const long long right = std::min<long long>(b.right, e.cx + (long long)std::ceil(rx) + reach + 1);
    const long long top = std::max<long long>(b.top, e.cy - (long long)std::ceil(ry) - reach);
    const long long bottom = std::min<long long>(b.bottom, e.cy + (long long)std::ceil(ry) + reach + 1);
    if (left >= right || top >= bottom) return;

    const double a0 = wrap(std::fabs(e.start)), a1 = wrap(std::fabs(e.end));
    double sweep = wrap(a1 - a0);
    if (sweep == 0) sweep = kTwoPi;   // equal ends: all the way round
    const bool pie = e.arc && e.start < 0 && e.end < 0;
    const bool filled = fillStyle != 1 && (!e.arc || pie);
    const bool outlined = drawStyle != 5;
    const double perimeterScale = (rx + ry) / 2;   // arc length per radian, for dashes

    // The radii of negative angles, as segments from the centre to the arc's ends.
    struct Radius { double x, y; };
    Radius radii[2];
    int nRadii = 0;
    if (e.arc && outlined) {
        if (e.start < 0) radii[nRadii++] = {rx * std::cos(a0), -ry * std::sin(a0)};
        if (e.end < 0) radii[nRadii++] = {rx * std::cos(a1), -ry * std::sin(a1)};
    }
    const double penR2 = width > 1 ? (width / 2.0) * (width / 2.0) : 0.0;

    auto inArc = [&](double dx, double dy, double& rel) {
        const double ax = std::max(rx, 0.5), ay = std::max(ry, 0.5);
        rel = wrap(std::atan2(-dy / ay, dx / ax) - a0);
        return !e.arc || rel <= sweep + 1e-9;
    };
    // Each ellipse is taken half a pixel larger, so that a pixel on the exact radius belongs
    // to it and the outline's flat runs at the four extremes are as long as the platform's.
    const double inR = rx - h + 0.5, inRy = ry - h + 0.5;
    const bool innerEmpty = inR < 0.5 || inRy < 0.5;
    auto inInner = [&](double dx, double dy) { return !innerEmpty && inside(dx, dy, inR, inRy); };
    auto onRing = [&](double dx, double dy) {
        if (!inside(dx, dy, rx + h + 0.5, ry + h + 0.5)) return false;
        // Not deep inside the inner ellipse: the pixel or one of its four neighbours is out.
        return !(inInner(dx, dy) && inInner(dx + 1, dy) && inInner(dx - 1, dy) && inInner(dx, dy + 1) &&
                 inInner(dx, dy - 1));
    };

    Coverage cov(int(left), int(top), int(right - left), int(bottom - top));
    for (int y = cov.top; y < cov.top + cov.height; ++y) {
        for (int x = cov.left; x < cov.left + cov.width; ++x) {
            const double dx = x - e.cx, dy = y - e.cy;
            double rel = 0;
            const bool arcOk = inArc(dx, dy, rel);
            bool line = outlined && onRing(dx, dy) && arcOk &&
                        (width > 1 || dashOn(drawStyle, (long long)std::floor(rel * perimeterScale)));
            for (int i = 0; i < nRadii && !line; ++i) {
                if (width > 1) {
                    line = segmentDistance2(dx, dy, 0, 0, radii[i].x, radii[i].y) < penR2;
                } else {
                    // One-pixel radius: the pixels nearest the segment along its major axis.
                    const double ex = radii[i].x, ey = radii[i].y;
                    if (std::fabs(ex) >= std::fabs(ey)) {
                        const double lo = std::min(0.0, std::round(ex)), hi = std::max(0.0, std::round(ex));
                        line = dx >= lo && dx <= hi && ex != 0 && std::round(dx * ey / ex) == dy;
                    } else {
                        const double lo = std::min(0.0, std::round(ey)), hi = std::max(0.0, std::round(ey));
                        line = dy >= lo && dy <= hi && std::round(dy * ex / ey) == dx;
                    }
                }
            }
            if (line) {
                cov.bits[size_t(y - cov.top) * size_t(cov.width) + size_t(x - cov.left)] = kOutline;
            } else if (filled && inside(dx, dy, rx + 0.5, ry + 0.5) && arcOk && fillCovers(fillStyle, x, y)) {
                cov.bits[size_t(y - cov.top) * size_t(cov.width) + size_t(x - cov.left)] = kInside;
            }
        }
    }
    pen &= kRgbMask;
    fill &= kRgbMask;
    for (int y = cov.top; y < cov.top + cov.height; ++y) {
        uint32_t* row = dst.data.data() + size_t(y) * size_t(dst.width);
        const uint8_t* m = cov.bits.data() + size_t(y - cov.top) * size_t(cov.width);
        for (int x = cov.left; x < cov.left + cov.width; ++x) {
            const uint8_t k = m[x - cov.left];
            if (k == kOutline) row[x] = applyRop2(drawMode, row[x], pen);
            else if (k == kInside) row[x] = applyRop2(drawMode, row[x], fill);
        }
    }
}

}  // namespace host::detail
