// Surface: Cls, Line (plain, B, BF), PSet, Point and Circle.
//
// Pixel convention (see host/surface.h): points land on pixel floor(px + 0.5); a plain line
// leaves out its end point; a box outlines, and a filled box covers, both corners; DrawWidth
// > 1 is a pen of that many pixels centred on the path. DrawMode applies to every pixel
// drawn here, once per pixel.

#include <QImage>
#include <QPainter>
#include <QPainterPath>
#include <QPen>

#include <cmath>
#include <numbers>
#include "host/detail/raster_internal.h"
#include "host/detail/surface_state.h"
#include "host/errors.h"

namespace host {

void Surface::Cls() {
    State& s = *s_;
    if (s.autoRedraw) {
        s.paintBackground(s.persistent);
        s.windowInUse = false;
        ++s.persistentVersion;
        if (s.invalidate) s.invalidate();
    } else {
        // Only the window is cleared; what the persistent image holds comes back at the next
        // repaint.
        if (s.window.width != s.persistent.width || s.window.height != s.persistent.height)
            s.window = Pixels(s.persistent.width, s.persistent.height);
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
    if (!shown.contains(px, py)) return 0xFFFFFFFFu;
    return pixelToColor(shown.at(px, py) & detail::kRgbMask);
}

namespace {

constexpr double kTwoPi = 2 * std::numbers::pi;

// Dash patterns of one-pixel pens, the same runs as the lines' (in pixels).
QList<qreal> dashesFor(int16_t style) {
    switch (style) {
    case drawstyle::Dash: return {18, 6};
    case drawstyle::Dot: return {3, 3};
    case drawstyle::DashDot: return {9, 6, 3, 6};
    case drawstyle::DashDotDot: return {9, 3, 3, 3, 3, 3};
    default: return {};
    }
}

}  // namespace

// The outline (and, for a closed shape, the inside) is rasterised by QPainter without
// antialiasing into two coverage masks; the pixels are then drawn with DrawMode, the outline
// in the pen colour and the inside in FillStyle and FillColor, each pixel once.
void Surface::Circle(float x, float y, float radius, std::optional<OLE_COLOR> color,
                     std::optional<float> start, std::optional<float> end, std::optional<float> aspect) {
    State& s = *s_;
    const double a0 = start ? double(*start) : 0.0, a1 = end ? double(*end) : kTwoPi;
    // Angles run from -2 pi to 2 pi; a negative one also draws the radius to that end.
    auto validAngle = [](double a) { return std::isfinite(a) && std::fabs(a) <= kTwoPi + 1e-6; };
    if (!validAngle(a0) || !validAngle(a1) || !std::isfinite(radius)) raiseError(err::InvalidProcedureCall);
    const double asp = aspect ? std::fabs(double(*aspect)) : 1.0;
    if (!std::isfinite(asp)) raiseError(err::InvalidProcedureCall);
    const uint32_t pen = s.penColor(color);
    const uint32_t fill = s.fillStyle != fillstyle::Transparent ? colorToPixel(resolveColor(s.fillColor)) : 0;

    // The radius is measured along the horizontal scale; with an aspect above 1 it is the
    // vertical half-axis, otherwise the horizontal one.
    const double rpx = std::fabs(radius / (s.scaleXPerPixel() != 0 ? s.scaleXPerPixel() : 1.0));
    const double rx = std::min(asp > 1 ? rpx / asp : rpx, kPixelLimit);
    const double ry = std::min(asp > 1 ? rpx : rpx * asp, kPixelLimit);
    const int cx = s.pixelX(x), cy = s.pixelY(y);
    s.currentX = x;
    s.currentY = y;
    Pixels& t = s.target();

    // Only the part of the shape that can reach the target is rasterised.
    const int reach = s.drawWidth / 2 + 2;
    const long long left = std::max<long long>(0, (long long)std::floor(cx - rx) - reach);
    const long long top = std::max<long long>(0, (long long)std::floor(cy - ry) - reach);
    const long long right = std::min<long long>(t.width, (long long)std::ceil(cx + rx) + reach + 1);
    const long long bottom = std::min<long long>(t.height, (long long)std::ceil(cy + ry) + reach + 1);
    if (left >= right || top >= bottom) { s.drawn(); return; }
    const int w = int(right - left), h = int(bottom - top);

    // Pixel k's centre is at k + 0.5 in the painter's coordinates.
    const QPointF c(cx - left + 0.5, cy - top + 0.5);
    const QRectF box(c.x() - rx, c.y() - ry, 2 * rx, 2 * ry);
    const bool whole = !start && !end;
    const bool pie = !whole && a0 < 0 && a1 < 0;
    QPainterPath path;
    if (whole) {
        path.addEllipse(box);
    } else {
        const double from = std::fabs(a0) * 180 / std::numbers::pi, to = std::fabs(a1) * 180 / std::numbers::pi;
        double sweep = to - from;
        if (sweep < 0) sweep += 360;
        if (a0 < 0) { path.moveTo(c); path.arcTo(box, from, sweep); }
        else { path.arcMoveTo(box, from); path.arcTo(box, from, sweep); }
        if (a1 < 0) path.lineTo(c);
        if (pie) path.closeSubpath();
    }

    QImage outline(w, h, QImage::Format_ARGB32_Premultiplied), inside;
    outline.fill(0);
    if (s.drawStyle != drawstyle::Transparent) {
        QPainter p(&outline);
        p.setRenderHint(QPainter::Antialiasing, false);
        QPen qpen(Qt::white);
        qpen.setWidth(s.drawWidth);
        if (s.drawWidth == 1 && !dashesFor(s.drawStyle).isEmpty()) qpen.setDashPattern(dashesFor(s.drawStyle));
        p.setPen(qpen);
        p.setBrush(Qt::NoBrush);
        p.drawPath(path);
    }
    const bool filled = s.fillStyle != fillstyle::Transparent && (whole || pie);
    if (filled) {
        inside = QImage(w, h, QImage::Format_ARGB32_Premultiplied);
        inside.fill(0);
        QPainter p(&inside);
        p.setRenderHint(QPainter::Antialiasing, false);
        p.setPen(Qt::NoPen);
        p.setBrush(Qt::white);
        p.drawPath(path);
    }

    for (int yy = 0; yy < h; ++yy) {
        const QRgb* o = reinterpret_cast<const QRgb*>(outline.constScanLine(yy));
        const QRgb* in = filled ? reinterpret_cast<const QRgb*>(inside.constScanLine(yy)) : nullptr;
        uint32_t* row = t.data.data() + size_t(top + yy) * size_t(t.width) + size_t(left);
        for (int xx = 0; xx < w; ++xx) {
            if (qAlpha(o[xx]) >= 128) row[xx] = detail::applyRop2(s.drawMode, row[xx], pen);
            else if (in && qAlpha(in[xx]) >= 128 && detail::fillCovers(s.fillStyle, int(left) + xx, int(top) + yy))
                row[xx] = detail::applyRop2(s.drawMode, row[xx], fill);
        }
    }
    s.drawn();
}

}  // namespace host
