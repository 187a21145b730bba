// Surface: scale modes and the mapping from scale units to pixels.
//
// Pixel convention (see host/surface.h): a coordinate maps to pixel space by
//   px = (x - ScaleLeft) * innerPixelWidth / ScaleWidth   (likewise y)
// and a point lands on pixel floor(px + 0.5). A unit scale (twips, points, pixels,
// characters, inches, millimetres, centimetres) keeps ScaleLeft/ScaleTop at 0 and its
// ScaleWidth/ScaleHeight at the inner size measured in that unit, so the same formula holds.

#include <cmath>
#include "host/detail/surface_state.h"
#include "host/errors.h"
#include "host/globals.h"

namespace host {

namespace {

void require(bool ok) {
    if (!ok) raiseError(err::InvalidPropertyValue);
}

// Twips in one unit of a unit scale; a character cell is 120 x 240 twips.
double twipsPerUnit(int16_t mode, bool vertical) {
    switch (mode) {
    case scalemode::Twip: return 1.0;
    case scalemode::Point: return 20.0;
    case scalemode::Pixel: return vertical ? Screen::TwipsPerPixelY() : Screen::TwipsPerPixelX();
    case scalemode::Character: return vertical ? 240.0 : 120.0;
    case scalemode::Inch: return 1440.0;
    case scalemode::Millimeter: return 1440.0 / 25.4;
    case scalemode::Centimeter: return 1440.0 / 2.54;
    default: return 1.0;
    }
}

bool validMode(int16_t m) { return m >= scalemode::User && m <= scalemode::Centimeter; }

}  // namespace

double Surface::State::unitsPerPixelX(int16_t mode) {
    return Screen::TwipsPerPixelX() / twipsPerUnit(mode, false);
}
double Surface::State::unitsPerPixelY(int16_t mode) {
    return Screen::TwipsPerPixelY() / twipsPerUnit(mode, true);
}

double Surface::State::scaleXPerPixel() const {
    if (scaleMode != scalemode::User) return unitX;
    return logicalWidth > 0 ? double(scaleWidth) / logicalWidth : 0.0;
}
double Surface::State::scaleYPerPixel() const {
    if (scaleMode != scalemode::User) return unitY;
    return logicalHeight > 0 ? double(scaleHeight) / logicalHeight : 0.0;
}

void Surface::State::resetUnitScale() {
    unitX = unitsPerPixelX(scaleMode);
    unitY = unitsPerPixelY(scaleMode);
    scaleLeft = scaleTop = 0;
    scaleWidth = float(logicalWidth * unitX);
    scaleHeight = float(logicalHeight * unitY);
}


int16_t Surface::ScaleMode() const { return s_->scaleMode; }
void Surface::setScaleMode(int16_t mode) {
    require(validMode(mode));
    s_->scaleMode = mode;
    // User: the current values stay and become a user scale. A unit: measured afresh.
    if (mode != scalemode::User) s_->resetUnitScale();
}

// Setting any of the four values makes the scale a user scale over the current inner size.
float Surface::ScaleLeft() const { return s_->scaleLeft; }
void Surface::setScaleLeft(float v) {
    require(std::isfinite(v));
    s_->scaleMode = scalemode::User;
    s_->scaleLeft = v;
}
float Surface::ScaleTop() const { return s_->scaleTop; }
void Surface::setScaleTop(float v) {
    require(std::isfinite(v));
    s_->scaleMode = scalemode::User;
    s_->scaleTop = v;
}
float Surface::ScaleWidth() const { return s_->scaleWidth; }
void Surface::setScaleWidth(float v) {
    require(std::isfinite(v) && v != 0);
    s_->scaleMode = scalemode::User;
    s_->scaleWidth = v;
}
float Surface::ScaleHeight() const { return s_->scaleHeight; }
void Surface::setScaleHeight(float v) {
    require(std::isfinite(v) && v != 0);
    s_->scaleMode = scalemode::User;
    s_->scaleHeight = v;
}

// Lengths (not positions) between scales, through pixels; mode 0 is this surface's own
// user scale.
float Surface::ScaleX(float v, int16_t from, int16_t to) const {
    require(validMode(from) && validMode(to));
    const State& s = *s_;
    auto perPixel = [&](int16_t m) {
        if (m == scalemode::User)
            return s.logicalWidth > 0 ? double(s.scaleWidth) / s.logicalWidth : 0.0;
        return State::unitsPerPixelX(m);
    };
    const double f = perPixel(from);
    if (f == 0) return 0;
    return float(double(v) / f * perPixel(to));
}
float Surface::ScaleY(float v, int16_t from, int16_t to) const {
    require(validMode(from) && validMode(to));
    const State& s = *s_;
    auto perPixel = [&](int16_t m) {
        if (m == scalemode::User)
            return s.logicalHeight > 0 ? double(s.scaleHeight) / s.logicalHeight : 0.0;
        return State::unitsPerPixelY(m);
    };
    const double f = perPixel(from);
    if (f == 0) return 0;
    return float(double(v) / f * perPixel(to));
}

float Surface::toPixelX(float x) const { return s_->toPixelX(x); }
float Surface::toPixelY(float y) const { return s_->toPixelY(y); }
float Surface::fromPixelX(float px) const { return float(s_->scaleLeft + double(px) * s_->scaleXPerPixel()); }
float Surface::fromPixelY(float py) const { return float(s_->scaleTop + double(py) * s_->scaleYPerPixel()); }

}  // namespace host
