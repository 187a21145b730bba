// Line, Label, Image and Timer: the children without a window of their own.
#include <algorithm>
#include <cmath>

#include "host/children.h"
#include "host/color.h"
#include "host/detail/raster.h"
#include "host/form.h"
#include "host/globals.h"
#include "host/limits.h"
#include "host/os.h"

namespace host {

namespace {
// Paints lines, labels and pictures straight into the frame handed to them, and raises a timer's
// event from the host's clock. A setter that can refuse a value does so before storing it; the
// drawing children then call invalidateContainer, and paintWindowless works from the fields as
// they stand at that moment. A label also refits its rectangle while AutoSize is on. The timer
// draws nothing: its setters meet in reschedule, whose callback leads to tick and from there to
// raise.
int toPx(double v) { return int(std::floor(v + 0.5)); }
// Breaks at CR, LF or a CR LF pair. The last piece is added even when empty, so "" gives one empty
// line and "a\n" gives "a" and "".
std::vector<std::string> splitLines(const std::string& text) {
    std::vector<std::string> lines;
    std::string cur;
    for (size_t i = 0; i < text.size(); ++i) {
        char c = text[i];
        if (c == '\r' || c == '\n') {
            lines.push_back(cur);
            cur.clear();
            if (c == '\r' && i + 1 < text.size() && text[i + 1] == '\n') ++i;
        } else {
            cur += c;
        }
    }
    lines.push_back(cur);
    return lines;
}
}  // namespace

// ---- Line -----------------------------------------------------------------------------------

Line::Line() = default;

void Line::setX1(float v) { x1_ = v; invalidateContainer(); }
void Line::setY1(float v) { y1_ = v; invalidateContainer(); }
void Line::setX2(float v) { x2_ = v; invalidateContainer(); }
void Line::setY2(float v) { y2_ = v; invalidateContainer(); }
// resolveColor is called here only for its check: it raises on a value that is no colour before
// anything is stored. The unresolved value is kept, so a system colour is looked up again at each
// paint.
void Line::setBorderColor(OLE_COLOR c) { resolveColor(c); color_ = c; invalidateContainer(); }
void Line::setBorderWidth(int16_t w) {
    if (w < 1) raiseError(err::InvalidPropertyValue);
    width_ = w;
    invalidateContainer();
}
void Line::setBorderStyle(int16_t s) {
    if (s < 0 || s > 6) raiseError(err::InvalidPropertyValue);
    style_ = s;
    invalidateContainer();
}
void Line::setDrawMode(int16_t m) {
    if (m < 1 || m > 16) raiseError(err::InvalidPropertyValue);
    mode_ = m;
    invalidateContainer();
}

void Line::paintWindowless(Pixels& frame) {
    // Style 0 draws nothing, and the container is needed because its surface supplies the scale
    // for the end points.
    if (!Visible() || !container() || style_ == 0) return;
    Surface& s = container()->surface();
    // The line's border style numbers solid as 1; the pen styles of a surface number it 0.
    int16_t penStyle = int16_t(style_ - 1);
    // toPx rounds halves upwards on both sides of zero: 2.5 becomes 3 and -2.5 becomes -2. The
    // width is passed on as it is, without going through the scale.
    detail::drawLine(frame, toPx(s.toPixelX(x1_)), toPx(s.toPixelY(y1_)), toPx(s.toPixelX(x2_)),
                     toPx(s.toPixelY(y2_)), colorToPixel(resolveColor(color_)), mode_, penStyle, width_);
}

const ClassInfo& Line::classInfo() const {
    static ClassInfo info = [] {
        ClassBuilder<Line> b("Line", &Control::extenderClassInfo());
        b.prop("X1", &Line::X1, &Line::setX1);
        b.prop("Y1", &Line::Y1, &Line::setY1);
        b.prop("X2", &Line::X2, &Line::setX2);
        b.prop("Y2", &Line::Y2, &Line::setY2);
        b.prop("BorderColor", &Line::BorderColor, &Line::setBorderColor);
        b.prop("BorderWidth", &Line::BorderWidth, &Line::setBorderWidth);
        b.prop("BorderStyle", &Line::BorderStyle, &Line::setBorderStyle);
        b.prop("DrawMode", &Line::DrawMode, &Line::setDrawMode);
        return b.take();
    }();
    return info;
}

// ---- Label ----------------------------------------------------------------------------------

Label::Label() : font_(Font::make()) {}

void Label::setCaption(const std::string& c) {
    caption_ = c;
    if (autoSize_) fitToText();
    invalidateContainer();
}
void Label::setAutoSize(bool a) {
    autoSize_ = a;
    // Switching AutoSize off keeps the rectangle the last fit gave.
    if (a) fitToText();
    invalidateContainer();
}
void Label::setBackStyle(int16_t s) {
    if (s != 0 && s != 1) raiseError(err::InvalidPropertyValue);
    backStyle_ = s;
    invalidateContainer();
}
void Label::setBackColor(OLE_COLOR c) { resolveColor(c); back_ = c; invalidateContainer(); }
void Label::setForeColor(OLE_COLOR c) { resolveColor(c); fore_ = c; invalidateContainer(); }
void Label::setFont(const FontRef& f) {
    // Measuring and painting both dereference font_, so it must never become null.
    if (!f) raiseError(err::InvalidPropertyValue);
    font_ = f;   // held by reference: the label draws in the object as it is when it paints
    if (autoSize_) fitToText();
    invalidateContainer();
}
void Label::setAlignment(int16_t a) {
    if (a < 0 || a > 2) raiseError(err::InvalidPropertyValue);
    alignment_ = a;
    invalidateContainer();
}
void Label::setWordWrap(bool w) { wordWrap_ = w; invalidateContainer(); }

// The widest line gives the width and the line heights add up. Two lines of 40 and 65 pixels, each
// 13 high, give 65 by 26, or 975 by 390 twips at 15 twips a pixel. A blank line is measured as "X"
// so that it still takes up height.
void Label::fitToText() {
    int w = 0, h = 0;
    for (auto& line : splitLines(caption_)) {
        w = std::max(w, detail::textWidthPixels(*font_, line));
        h += detail::textHeightPixels(*font_, line.empty() ? std::string("X") : line);
    }
    // A label grows no larger than a window can be, so that its saved rectangle loads again.
    w = std::min(w, limits::kMaxPixels);
    h = std::min(h, limits::kMaxPixels);
    setRectTwips(leftTwips(), topTwips(), double(w) * Screen::TwipsPerPixelX(),
                 double(h) * Screen::TwipsPerPixelY());
}

namespace {
// A label breaks its caption into lines at its width, between words; a word wider than the
// label stands on a line of its own (and is clipped).
std::vector<std::string> wrapLines(const std::string& caption, const Font& font, int width) {
    std::vector<std::string> out;
    for (auto& para : splitLines(caption)) {
        std::string line;
        size_t i = 0;
        // The test is <= so that an empty paragraph still makes one pass, with an empty word.
        while (i <= para.size()) {
            size_t j = para.find(' ', i);
            if (j == std::string::npos) j = para.size();
            std::string word = para.substr(i, j - i);
            // An empty line takes the word without a space, so leading spaces drop out, while
            // double spaces within a line are kept.
            std::string candidate = line.empty() ? word : line + " " + word;
            // With a width of 50, if "one two" measures 45 and "one two three" 80, the lines are
            // "one two" and "three". The test for an empty line lets an overlong word through
            // instead of pushing a blank line before it.
            if (!line.empty() && detail::textWidthPixels(font, candidate) > width) {
                out.push_back(line);
                line = word;
            } else {
                line = candidate;
            }
            i = j + 1;
        }
        out.push_back(line);
    }
    return out;
}
}  // namespace

void Label::paintWindowless(Pixels& frame) {
    if (!Visible()) return;
    int x = pixelLeft(), y = pixelTop(), w = pixelWidth(), h = pixelHeight();
    if (w <= 0 || h <= 0) return;
    // The clip takes the edge just past the label and the fill its last pixel: for x = 10 and w =
    // 20 these are 30 and 29.
    detail::ClipRect clip{x, y, x + w, y + h};
    if (backStyle_ == 1)
        detail::fillBox(frame, x, y, x + w - 1, y + h - 1, colorToPixel(resolveColor(back_)), 13, &clip);
    uint32_t ink = colorToPixel(resolveColor(fore_));
    int ty = y;
    // Only AutoSize without WordWrap keeps to the caption's own breaks; the other combinations
    // wrap at the pixel width.
    auto lines = autoSize_ && !wordWrap_ ? splitLines(caption_) : wrapLines(caption_, *font_, w);
    for (auto& line : lines) {
        int lw = detail::textWidthPixels(*font_, line);
        int tx = x;
        // 1 aligns right and 2 centres. A line wider than the label starts left of it and is
        // clipped: with w = 100 and lw = 130, tx is x - 30 or x - 15.
        if (alignment_ == 1) tx = x + w - lw;
        else if (alignment_ == 2) tx = x + (w - lw) / 2;
        detail::drawText(frame, tx, ty, line, *font_, ink, std::nullopt, &clip);
        ty += detail::textHeightPixels(*font_, line.empty() ? std::string("X") : line);
    }
}

const ClassInfo& Label::classInfo() const {
    static ClassInfo info = [] {
        ClassBuilder<Label> b("Label", &Control::extenderClassInfo());
        b.prop("Caption", &Label::Caption, &Label::setCaption);
        b.prop("AutoSize", &Label::AutoSize, &Label::setAutoSize);
        b.prop("BackStyle", &Label::BackStyle, &Label::setBackStyle);
        b.prop("BackColor", &Label::BackColor, &Label::setBackColor);
        b.prop("ForeColor", &Label::ForeColor, &Label::setForeColor);
        b.prop("Font", &Label::Font, &Label::setFont);
        b.prop("Alignment", &Label::Alignment, &Label::setAlignment);
        b.prop("WordWrap", &Label::WordWrap, &Label::setWordWrap);
        return b.take();
    }();
    return info;
}

// ---- Image ----------------------------------------------------------------------------------

Image::Image() = default;

void Image::setPicture(const PictureRef& p) {
    picture_ = p;
    // The rectangle follows the picture only without Stretch; a null picture leaves it as it was.
    if (p && !stretch_) setRectTwips(leftTwips(), topTwips(), p->widthTwips(), p->heightTwips());
    invalidateContainer();
}
void Image::setStretch(bool s) { stretch_ = s; invalidateContainer(); }

void Image::paintWindowless(Pixels& frame) {
    if (!Visible() || !picture_ || picture_->Handle() == 0) return;
    int x = pixelLeft(), y = pixelTop(), w = pixelWidth(), h = pixelHeight();
    // Without Stretch the target has the picture's own pixel size, whatever the rectangle says, so
    // nothing is scaled.
    if (!stretch_) { w = picture_->pixelWidth(); h = picture_->pixelHeight(); }
    detail::drawPicture(frame, *picture_, x, y, w, h, 0, 0, picture_->pixelWidth(), picture_->pixelHeight());
}

const ClassInfo& Image::classInfo() const {
    static ClassInfo info = [] {
        ClassBuilder<Image> b("Image", &Control::extenderClassInfo());
        b.prop("Picture", &Image::Picture, &Image::setPicture);
        b.prop("Stretch", &Image::Stretch, &Image::setStretch);
        return b.take();
    }();
    return info;
}

// ---- Timer ----------------------------------------------------------------------------------

Timer::Timer() = default;
Timer::~Timer() {
    if (timerId_) {
        // The services may already be gone when the program ends.
        try { os().stopTimer(timerId_); } catch (...) {}
    }
}

void Timer::setEnabled(bool e) {
    on_ = e;
    reschedule();
}

void Timer::setInterval(int32_t ms) {
    if (ms < 0) raiseError(err::InvalidPropertyValue);
    interval_ = ms;
    reschedule();
}

// Stops any running timer before deciding whether to start one, so each change of Enabled or
// Interval begins a full interval afresh. The id is zeroed at once, because the early returns
// below would otherwise leave a stopped one behind.
void Timer::reschedule() {
    if (timerId_) {
        os().stopTimer(timerId_);
        timerId_ = 0;
    }
    if (!on_ || interval_ <= 0 || !owner()) return;
    if (Form* f = form(); f && f->designMode()) return;   // timers do not run in the designer
    // The callback holds only a weak reference, so a pending timer does not keep the object alive;
    // the lock then holds it for the length of the tick.
    std::weak_ptr<Object> weak = weak_from_this();
    timerId_ = os().startTimer(interval_, [weak] {
        if (auto self = weak.lock()) static_cast<Timer&>(*self).tick();
    });
}

void Timer::tick() {
    if (inTick_) return;   // no second tick while the handler of the first one runs
    inTick_ = true;
    Args a;
    raise("Timer", a);
    inTick_ = false;
}

// The id is cleared so that the destructor does not stop the timer twice, and on_ so that a later
// setInterval cannot start it again.
void Timer::destroy() {
    if (timerId_) {
        os().stopTimer(timerId_);
        timerId_ = 0;
    }
    on_ = false;
    Control::destroy();
}

const ClassInfo& Timer::classInfo() const {
    static ClassInfo info = [] {
        ClassBuilder<Timer> b("Timer", &Control::extenderClassInfo());
        b.prop("Enabled", &Timer::Enabled, &Timer::setEnabled);
        b.prop("Interval", &Timer::Interval, &Timer::setInterval);
        return b.take();
    }();
    return info;
}

}  // namespace host
