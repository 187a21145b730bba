// Surface: Cls, Line (plain, B, BF), PSet, Point and Circle.
//
// Pixel convention (see host/surface.h): points land on pixel floor(px + 0.5); a plain line
// leaves out its end point; a box outlines, and a filled box covers, both corners; DrawWidth
// > 1 is a pen of that many pixels centred on the path. DrawMode applies to every pixel
// drawn here, once per pixel.

#include <cmath>
#include <numbers>
#include "host/detail/raster_internal.h"
#include "host/detail/surface_state.h"
#include "host/errors.h"

namespace host {

void Surface::Cls() {
    State& s = *s_;
    if (s.autoRedraw) {
        s.persistentChanging();
        s.paintBackground(s.persistent);
        s.windowInUse = false;
        ++s.persistentVersion;
        if (s.invalidate) s.invalidate();
    } else {
        // Only the window is cleared; what the persistent image holds comes back at the next
        // repaint.
        if (s.window.width != s.persistent.width || s.window.height != s.persistent.height ||
            s.window.scale != s.persistent.scale)
            s.window = Pixels::atScale(s.logicalWidth, s.logicalHeight, s.persistent.scale);
        s.paintBackground(s.window);
        s.windowInUse = true;
        if (s.invalidate) s.invalidate();
    }
    s.currentX = s.currentY = 0;
}

void Surface::Line(float x1, float y1, float x2, float y2, std::optional<OLE_COLOR> color, LineForm form) {
    State& s = *s_;
    const uint32_t pen = s.penColor(color);
    const uint32_t fill = form == LineForm::Box && s.fillStyle != fillstyle::Transparent
                              ? colorToPixel(resolveColor(s.fillColor)) : 0;
    const int px1 = s.pixelX(x1), py1 = s.pixelY(y1), px2 = s.pixelX(x2), py2 = s.pixelY(y2);
    Pixels& t = s.target();
    switch (form) {
    case LineForm::Plain:
        detail::drawLine(t, px1, py1, px2, py2, pen, s.drawMode, s.drawStyle, s.drawWidth);
        break;
    case LineForm::Box: {
        // The inside first, in FillStyle and FillColor, then the outline around it; the two
        // never share a pixel.
        int l, tp, r, b;
        if (s.fillStyle != fillstyle::Transparent &&
            detail::boxInterior(px1, py1, px2, py2, s.drawStyle, s.drawWidth, l, tp, r, b))
            detail::fillBoxStyled(t, l, tp, r, b, fill, s.fillStyle, s.drawMode);
        detail::drawBox(t, px1, py1, px2, py2, pen, s.drawMode, s.drawStyle, s.drawWidth);
        break;
    }
    case LineForm::FilledBox: {
        // Filled with the line's colour; a wide pen (not inside-solid) widens the box by the
        // part of the pen that lies outside it.
        int before = 0, after = 0;
        if (s.drawWidth > 1 && s.drawStyle != drawstyle::InsideSolid && s.drawStyle != drawstyle::Transparent) {
            before = (s.drawWidth - 1) / 2;
            after = s.drawWidth / 2;
        }
        const int l = std::min(px1, px2), r = std::max(px1, px2), tp = std::min(py1, py2), b = std::max(py1, py2);
        detail::fillBox(t, l - before, tp - before, r + after, b + after, pen, s.drawMode);
        break;
    }
    }
    s.currentX = x2;
    s.currentY = y2;
    s.drawn();
}

void Surface::PSet(float x, float y, std::optional<OLE_COLOR> color) {
    State& s = *s_;
    const uint32_t pen = s.penColor(color);
    const int px = s.pixelX(x), py = s.pixelY(y);
    Pixels& t = s.target();
    if (s.drawWidth > 1) {
        // A dot as wide as the pen: a wide line of no length.
        detail::drawLine(t, px, py, px, py, pen, s.drawMode, drawstyle::Solid, s.drawWidth);
    } else if (t.scale != 1) {
        detail::fillBox(t, px, py, px, py, pen, s.drawMode);
    } else if (t.contains(px, py)) {
        t.at(px, py) = detail::applyRop2(s.drawMode, t.at(px, py), pen);
    }
    s.currentX = x;
    s.currentY = y;
    s.drawn();
}

OLE_COLOR Surface::Point(float x, float y) const {
    const State& s = *s_;
    const int px = s.pixelX(x), py = s.pixelY(y);
    const Pixels& shown = s.shown();
    if (px < 0 || py < 0 || px >= s.logicalWidth || py >= s.logicalHeight) return 0xFFFFFFFFu;
    // At a device scale above 1, the top-left device pixel of the logical pixel's block.
    return pixelToColor(shown.at(px * shown.scale, py * shown.scale) & detail::kRgbMask);
}

namespace {
constexpr double kTwoPi = 2 * std::numbers::pi;
}  // namespace

void Surface::Circle(float x, float y, float radius, std::optional<OLE_COLOR> color,
                     std::optional<float> start, std::optional<float> end, std::optional<float> aspect) {
    State& s = *s_;
    // Angles run from -2 pi to 2 pi; a negative one also draws the radius to that end.
    auto validAngle = [](std::optional<float> a) {
        return !a || (std::isfinite(*a) && std::fabs(double(*a)) <= kTwoPi + 1e-6);
    };
    if (!validAngle(start) || !validAngle(end) || !std::isfinite(radius)) raiseError(err::InvalidProcedureCall);
    const double asp = aspect ? std::fabs(double(*aspect)) : 1.0;
    if (!std::isfinite(asp)) raiseError(err::InvalidProcedureCall);
    const uint32_t pen = s.penColor(color);
    const uint32_t fill = s.fillStyle != fillstyle::Transparent ? colorToPixel(resolveColor(s.fillColor)) : 0;

    // The radius is measured along the horizontal scale; with an aspect above 1 it is the
    // vertical half-axis, otherwise the horizontal one.
    const double ux = s.scaleXPerPixel();
    const double rpx = std::fabs(ux != 0 ? radius / ux : 0.0);
    detail::EllipseShape e;
    e.cx = s.pixelX(x);
    e.cy = s.pixelY(y);
    e.rx = std::min(asp > 1 ? rpx / asp : rpx, kPixelLimit);
    e.ry = std::min(asp > 1 ? rpx : rpx * asp, kPixelLimit);
    e.arc = start || end;
    e.start = start ? *start : 0.0;
    e.end = end ? *end : kTwoPi;
    s.currentX = x;
    s.currentY = y;
    detail::drawEllipse(s.target(), e, pen, s.drawMode, s.drawStyle, s.drawWidth, fill, s.fillStyle);
    s.drawn();
}

}  // namespace host
