#pragma once
// The inside of a Surface, shared by the surface*.cpp files.
//
// Two images: the persistent image (what AutoRedraw draws into; BackColor, the Picture and
// everything drawn with AutoRedraw on) and the window image (what the window shows once
// something was drawn with AutoRedraw off). While the window image is not in use the window
// shows the persistent image; a repaint returns to that state.

#include <algorithm>
#include <cmath>
#include <functional>
#include "host/color.h"
#include "host/detail/raster.h"
#include "host/surface.h"

namespace host {

struct Surface::State {
    bool autoRedraw = false;
    int16_t scaleMode = scalemode::Twip;
    float scaleLeft = 0, scaleTop = 0, scaleWidth = 0, scaleHeight = 0;
    float currentX = 0, currentY = 0;
    OLE_COLOR foreColor = 0x80000012u, backColor = 0x8000000Fu, fillColor = 0;
    int16_t fillStyle = fillstyle::Transparent, drawMode = drawmode::CopyPen;
    int16_t drawStyle = drawstyle::Solid, drawWidth = 1;
    bool fontTransparent = true;
    FontRef font;
    PictureRef picture;

    // Both images are at the device scale of the window that shows the surface (persistent.scale):
    // logicalWidth x logicalHeight logical pixels, each scale x scale device pixels.
    Pixels persistent, window;
    int logicalWidth = 0, logicalHeight = 0;
    bool windowInUse = false;
    uint64_t persistentVersion = 1;
    mutable PictureRef image;              // Image(), made when asked for after a change
    mutable uint64_t imageVersion = 0;
    HDC hdc = 0;
    std::function<void()> invalidate;

    // The image that drawing goes to now. With AutoRedraw off the window image starts as a
    // copy of what the window shows (the persistent image).
    Pixels& target() {
        if (autoRedraw) {
            persistentChanging();
            windowInUse = false;
            return persistent;
        }
        if (!windowInUse) {
            window = persistent;
            windowInUse = true;
        }
        return window;
    }
    const Pixels& shown() const { return windowInUse ? window : persistent; }
    // Before the persistent image changes. Image() lends it to its picture (PaintPicture then
    // copies it once, straight from here); a picture still held elsewhere takes its own copy
    // now and keeps what it showed, one held by nobody else is lent again when next asked for.
    void persistentChanging() const {
        if (!image || !image->lentPixels()) return;
        if (image.use_count() > 1) image->takeCopy();
        else imageVersion = 0;
    }

    // After drawing into target(): the window is told that displayed() shows new pixels
    // (it shows them again; that is not a repaint, so nothing drawn is lost).
    void drawn() {
        if (autoRedraw) ++persistentVersion;
        if (invalidate) invalidate();
    }

    // BackColor with the Picture at the top-left corner, over the whole of `px` or only the
    // part of it outside the first `keepW` x `keepH` pixels.
    void paintBackground(Pixels& px, int keepW = 0, int keepH = 0) const;

    // Scale units per pixel of a unit scale mode (1..7).
    static double unitsPerPixelX(int16_t mode);
    static double unitsPerPixelY(int16_t mode);
    // The same for the current unit scale, read when the scale is measured (mode set, size
    // changed) so that mapping a coordinate does not ask the screen each time.
    double unitX = 15, unitY = 15;
    // Units of the current scale per pixel, horizontally and vertically.
    double scaleXPerPixel() const;
    double scaleYPerPixel() const;
    void resetUnitScale();

    // A point of the current scale to pixel space, px = (x - ScaleLeft) * innerPixelWidth /
    // ScaleWidth (a unit scale: (x - ScaleLeft) / unitsPerPixel, the same value).
    float toPixelX(float x) const {
        if (scaleMode != scalemode::User) return float((double(x) - scaleLeft) / unitX);
        return float((double(x) - scaleLeft) * logicalWidth / scaleWidth);
    }
    float toPixelY(float y) const {
        if (scaleMode != scalemode::User) return float((double(y) - scaleTop) / unitY);
        return float((double(y) - scaleTop) * logicalHeight / scaleHeight);
    }
    // The pixel a point lands on: floor(px + 0.5), kept within a range the raster
    // operations handle without overflow.
    int pixelX(float x) const;
    int pixelY(float y) const;

    uint32_t penColor(std::optional<OLE_COLOR> c) const { return colorToPixel(resolveColor(c ? *c : foreColor)); }
};

// Pixel coordinates beyond this range are drawn as if at its edge; no target is that large.
constexpr double kPixelLimit = 1 << 28;
inline int clampPixel(double v) {
    if (!(v == v)) return 0;   // not a number
    return int(std::clamp(v, -kPixelLimit, kPixelLimit));
}
// floor(v + 0.5) within the range above: the pixel a coordinate lands on. (Written out
// because the library's floor is a call on the baseline instruction set, and this runs for
// every coordinate drawn.)
inline int landingPixel(double v) {
    if (!(v == v)) return 0;
    v = std::clamp(v + 0.5, -kPixelLimit, kPixelLimit);
    const int i = int(v);
    return i > v ? i - 1 : i;
}
// Nearest whole pixel of a length, halves away from zero, within the range above.
inline int roundPixel(double v) {
    if (!(v == v)) return 0;
    v = std::clamp(v, -kPixelLimit, kPixelLimit);
    return v < 0 ? -int(-v + 0.5) : int(v + 0.5);
}

inline int Surface::State::pixelX(float x) const { return landingPixel(toPixelX(x)); }
inline int Surface::State::pixelY(float y) const { return landingPixel(toPixelY(y)); }

}  // namespace host
