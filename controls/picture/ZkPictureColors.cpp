// ZkPicture's colour operations on its surface.
//
// ChangeColor and Invert draw one filled box over the surface's whole scale area (which is
// its whole inner area, whatever the scale) in a raster mode: mask-not-pen turns every pixel
// into pixel AND NOT colour, invert into NOT pixel. The surface's DrawMode is restored
// afterwards; if the drawing fails, the error reaches the caller and the temporary mode
// stays. With AutoRedraw on the change goes into the persistent image; the surface's
// Picture is never touched.
//
// AdjustColors and GetColorInfo set and read the colour adjustment the device context of
// the surface keeps. It acts only on halftone stretching copies, which the control does not
// make, so it changes nothing the control draws; it stays with the context for later reads.

#include "controls/picture/ZkPicture.h"

#include "host/color.h"
#include "host/surface.h"

namespace {

void boxOverWholeSurface(host::Surface& s, int16_t drawMode, host::OLE_COLOR colour) {
    const int16_t saved = s.DrawMode();
    s.setDrawMode(drawMode);
    const float left = s.ScaleLeft(), top = s.ScaleTop();
    const float right = left + s.ScaleWidth(), bottom = top + s.ScaleHeight();
    s.Line(left, top, right, bottom, colour, host::LineForm::FilledBox);
    s.setDrawMode(saved);
}

}  // namespace

void ZkPicture::ChangeColor(int16_t r, int16_t g, int16_t b) {
    boxOverWholeSurface(picImage.surface(), host::drawmode::MaskNotPen, host::RGB(r, g, b));
}

void ZkPicture::Invert() {
    boxOverWholeSurface(picImage.surface(), host::drawmode::Invert, 0);
}

void ZkPicture::AdjustColors(int16_t aiContrast, int16_t aiBrightness, int16_t aiColorfulness) {
    // The context accepts a record only when its size and every other field are valid, so
    // the fields this control does not set are carried over from the current adjustment.
    // Neither call's result is examined: a refused record leaves the adjustment as it was.
    const host::HDC hdc = picImage.surface().hDC();
    host::ColorAdjustment record;
    host::GetColorAdjustment(hdc, record);
    record.caContrast = aiContrast;
    record.caBrightness = aiBrightness;
    record.caColorfulness = aiColorfulness;
    host::SetColorAdjustment(hdc, record);
}

void ZkPicture::GetColorInfo(int16_t& aiContrast, int16_t& aiBrightness,
                             int16_t& aiColorfulness) {
    // When the context cannot be read, the answer is that of a cleared record: 0, 0, 0.
    host::ColorAdjustment record;
    if (!host::GetColorAdjustment(picImage.surface().hDC(), record)) record = {};
    aiContrast = record.caContrast;
    aiBrightness = record.caBrightness;
    aiColorfulness = record.caColorfulness;
}
