// Surface: its state, fonts, pictures, and the side the window sees.

#include <algorithm>
#include <cmath>

#include "host/detail/device_context.h"
#include "host/detail/raster_internal.h"
#include "host/detail/surface_state.h"
#include "host/errors.h"
#include "host/limits.h"

namespace host {

namespace {

void require(bool ok) {
    if (!ok) raiseError(err::InvalidPropertyValue);
}

// `px` resized to w x h logical pixels at device scale k: the top-left part that both sizes
// share is kept; at another scale than before, each new device pixel shows the old one under
// its position.
void resizeKeeping(Pixels& px, int w, int h, int k) {
    Pixels next = Pixels::atScale(w, h, k);
    if (k == px.scale) {
        const int cw = std::min(next.width, px.width), ch = std::min(next.height, px.height);
        for (int y = 0; y < ch; ++y)
            std::copy_n(px.data.begin() + size_t(y) * size_t(px.width), cw,
                        next.data.begin() + size_t(y) * size_t(next.width));
    } else {
        const int cw = std::min(next.width, px.logicalWidth() * k), ch = std::min(next.height, px.logicalHeight() * k);
        for (int y = 0; y < ch; ++y)
            for (int x = 0; x < cw; ++x) next.at(x, y) = px.at(x * px.scale / k, y * px.scale / k);
    }
    px = std::move(next);
}

}  // namespace

void Surface::State::paintBackground(Pixels& px, int keepW, int keepH) const {
    const uint32_t back = colorToPixel(resolveColor(backColor));
    const int w = px.logicalWidth(), h = px.logicalHeight();
    keepW = std::clamp(keepW, 0, w);
    keepH = std::clamp(keepH, 0, h);
    // The part outside the kept rectangle: a strip on the right, and one along the bottom.
    const detail::ClipRect right{keepW, 0, w, h}, bottom{0, keepH, keepW, h};
    for (const detail::ClipRect* c : {&right, &bottom}) {
        if (c->left >= c->right || c->top >= c->bottom) continue;
        detail::fillBox(px, c->left, c->top, c->right - 1, c->bottom - 1, back, drawmode::CopyPen, c);
        if (picture && !picture->argb().empty())
            detail::drawPicture(px, *picture, 0, 0, picture->pixelWidth(), picture->pixelHeight(), 0, 0,
                                picture->pixelWidth(), picture->pixelHeight(), 0xCC0020, c);
    }
}

Surface::Surface() : s_(std::make_unique<State>()) {
    s_->font = Font::make();
    s_->hdc = detail::newDeviceContext();
    s_->resetUnitScale();
}

Surface::~Surface() {
    // A picture of the image that outlives the surface keeps its pixels.
    if (s_->image && s_->image->lentPixels()) s_->image->takeCopy();
    detail::releaseDeviceContext(s_->hdc);
}

// ---- State ------------------------------------------------------------------------------

bool Surface::AutoRedraw() const { return s_->autoRedraw; }
void Surface::setAutoRedraw(bool on) { s_->autoRedraw = on; }

float Surface::CurrentX() const { return s_->currentX; }
void Surface::setCurrentX(float v) { s_->currentX = v; }
float Surface::CurrentY() const { return s_->currentY; }
void Surface::setCurrentY(float v) { s_->currentY = v; }

// Colours are checked when they are set (a system colour outside the table is refused) and
// resolved when they are drawn with, so a change of the system colours shows in what is drawn
// next.
OLE_COLOR Surface::ForeColor() const { return s_->foreColor; }
void Surface::setForeColor(OLE_COLOR c) {
    resolveColor(c);
    s_->foreColor = c;
}
OLE_COLOR Surface::BackColor() const { return s_->backColor; }
void Surface::setBackColor(OLE_COLOR c) {
    resolveColor(c);
    State& s = *s_;
    s.backColor = c;
    // A new back colour erases everything drawn, the persistent image included.
    s.persistentChanging();
    s.paintBackground(s.persistent);
    s.windowInUse = false;
    ++s.persistentVersion;
    if (s.invalidate) s.invalidate();
}
OLE_COLOR Surface::FillColor() const { return s_->fillColor; }
void Surface::setFillColor(OLE_COLOR c) {
    resolveColor(c);
    s_->fillColor = c;
}

int16_t Surface::FillStyle() const { return s_->fillStyle; }
void Surface::setFillStyle(int16_t v) {
    require(v >= fillstyle::Solid && v <= fillstyle::DiagonalCross);
    s_->fillStyle = v;
}
int16_t Surface::DrawMode() const { return s_->drawMode; }
void Surface::setDrawMode(int16_t v) {
    require(v >= drawmode::Blackness && v <= drawmode::Whiteness);
    s_->drawMode = v;
}
int16_t Surface::DrawStyle() const { return s_->drawStyle; }
void Surface::setDrawStyle(int16_t v) {
    require(v >= drawstyle::Solid && v <= drawstyle::InsideSolid);
    s_->drawStyle = v;
}
int16_t Surface::DrawWidth() const { return s_->drawWidth; }
void Surface::setDrawWidth(int16_t v) {
    require(v >= 1);
    s_->drawWidth = v;
}

// ---- Font -------------------------------------------------------------------------------

FontRef Surface::Font() const { return s_->font; }
void Surface::setFont(const FontRef& f) {
    require(bool(f));
    if (f == s_->font) return;
    host::Font& mine = *s_->font;
    mine.setName(f->Name());
    mine.setSize(f->Size());
    mine.setWeight(f->Weight());
    mine.setItalic(f->Italic());
    mine.setUnderline(f->Underline());
    mine.setStrikethrough(f->Strikethrough());
    mine.setCharset(f->Charset());
}
bool Surface::FontBold() const { return s_->font->Bold(); }
void Surface::setFontBold(bool b) { s_->font->setBold(b); }
bool Surface::FontItalic() const { return s_->font->Italic(); }
void Surface::setFontItalic(bool b) { s_->font->setItalic(b); }
std::string Surface::FontName() const { return s_->font->Name(); }
void Surface::setFontName(const std::string& n) { s_->font->setName(n); }
float Surface::FontSize() const { return s_->font->Size(); }
void Surface::setFontSize(float v) {
    require(limits::validFontSize(v));
    s_->font->setSize(v);
}
bool Surface::FontStrikethru() const { return s_->font->Strikethrough(); }
void Surface::setFontStrikethru(bool b) { s_->font->setStrikethrough(b); }
bool Surface::FontUnderline() const { return s_->font->Underline(); }
void Surface::setFontUnderline(bool b) { s_->font->setUnderline(b); }
bool Surface::FontTransparent() const { return s_->fontTransparent; }
void Surface::setFontTransparent(bool b) { s_->fontTransparent = b; }

// ---- Pictures ---------------------------------------------------------------------------

PictureRef Surface::Picture() const { return s_->picture; }
void Surface::setPicture(const PictureRef& p) {
    State& s = *s_;
    s.picture = p;
    // The picture becomes the background: the image starts again from BackColor and the
    // picture, as after Cls (the pen stays where it is).
    s.persistentChanging();
    s.paintBackground(s.persistent);
    s.windowInUse = false;
    ++s.persistentVersion;
    if (s.invalidate) s.invalidate();
}

PictureRef Surface::Image() const {
    const State& s = *s_;
    if (!s.image || s.imageVersion != s.persistentVersion) {
        // An opaque bitmap of the persistent image, lent its pixels until it is read or they
        // change (State::persistentChanging). When nobody but this surface holds the last one
        // (a face copied with PaintPicture and let go, as buttons do on every redraw), it is
        // used again instead of made anew.
        if (!s.image || s.image.use_count() > 1)
            s.image = std::make_shared<host::Picture>(Pixels(), PictureType::Bitmap, false);
        s.image->lendPixels(s.persistent);
        s.imageVersion = s.persistentVersion;
    }
    return s.image;
}

HDC Surface::hDC() const { return s_->hdc; }

// ---- Host side --------------------------------------------------------------------------

void Surface::setPixelSize(int width, int height) {
    State& s = *s_;
    width = std::max(width, 0);
    height = std::max(height, 0);
    if (width == s.logicalWidth && height == s.logicalHeight) return;
    const int oldW = s.logicalWidth, oldH = s.logicalHeight;
    s.persistentChanging();
    // The content stays anchored at the top-left corner; new area shows the background.
    resizeKeeping(s.persistent, width, height, s.persistent.scale);
    s.logicalWidth = width;
    s.logicalHeight = height;
    s.paintBackground(s.persistent, oldW, oldH);
    if (s.windowInUse) {
        resizeKeeping(s.window, width, height, s.persistent.scale);
        s.paintBackground(s.window, oldW, oldH);
    }
    ++s.persistentVersion;
    // A unit scale measures the new size. A user scale keeps the size of its unit: its width
    // and height in units change in proportion to the pixels (a surface of no size has no
    // unit size to keep, and keeps its numbers).
    if (s.scaleMode != scalemode::User) {
        s.resetUnitScale();
    } else {
        if (oldW > 0 && width > 0) s.scaleWidth = float(double(s.scaleWidth) * width / oldW);
        if (oldH > 0 && height > 0) s.scaleHeight = float(double(s.scaleHeight) * height / oldH);
    }
}

int Surface::pixelWidth() const { return s_->logicalWidth; }
int Surface::pixelHeight() const { return s_->logicalHeight; }

int Surface::deviceScale() const { return s_->persistent.scale; }
void Surface::setDeviceScale(int scale) {
    State& s = *s_;
    scale = std::max(scale, 1);
    if (scale == s.persistent.scale) return;
    // What was drawn is kept, resampled to the new scale, until its owner draws it again.
    s.persistentChanging();
    resizeKeeping(s.persistent, s.logicalWidth, s.logicalHeight, scale);
    if (s.windowInUse) resizeKeeping(s.window, s.logicalWidth, s.logicalHeight, scale);
    ++s.persistentVersion;
    if (s.invalidate) s.invalidate();
}

const Pixels& Surface::displayed() const { return s_->shown(); }

void Surface::setInvalidateCallback(std::function<void()> cb) { s_->invalidate = std::move(cb); }

bool Surface::beginRepaint() {
    s_->windowInUse = false;
    return !s_->autoRedraw;
}

void Surface::Refresh() {
    if (s_->invalidate) s_->invalidate();
}

}  // namespace host
