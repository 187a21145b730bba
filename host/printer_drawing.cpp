// The printer object's drawing calls: each is kept as a step of the page being drawn, in
// device pixels of the printable area, and played onto the printer by EndDoc.
#include <QFontMetricsF>
#include <QImage>

#include <cmath>
#include <numbers>

#include "host/color.h"
#include "host/detail/printer_device.h"
#include "host/errors.h"
#include "host/printer.h"

namespace host {

namespace detail {

// Gives the number of twips (1/1440 inch) one horizontal unit covers, the factor through which the
// calls below turn pixels into units. A user scale has no fixed unit, so its factor comes from the
// printable width: 4800 pixels at 600 dpi are 11520 twips, and a scaleWidth of 100 makes one unit
// 115.2 twips. A mode without a case counts as one twip per unit.
double PrinterDevice::twipsPerUnitX() const {
    switch (scaleMode) {
    case scalemode::User: return paintRect().width() * 1440.0 / dpi() / scaleWidth;
    case scalemode::Point: return 20;
    case scalemode::Pixel: return 1440.0 / dpi();
    // A character cell is 120 twips wide but 240 high, which is why the vertical function needs
    // its own case.
    case scalemode::Character: return 120;
    case scalemode::Inch: return 1440;
    case scalemode::Millimeter: return 1440.0 / 25.4;
    case scalemode::Centimeter: return 1440.0 / 2.54;
    default: return 1;
    }
}

// Differs from the horizontal factor only for the user scale and for characters; the other modes
// use the same unit in both directions.
double PrinterDevice::twipsPerUnitY() const {
    switch (scaleMode) {
    case scalemode::User: return paintRect().height() * 1440.0 / dpi() / scaleHeight;
    case scalemode::Character: return 240;
    default: return scaleMode == scalemode::Pixel ? 1440.0 / dpi() : twipsPerUnitX();
    }
}

QFont PrinterDevice::qfont() const {
    QFont f(QString::fromStdString(font->Name()));
    // A face the machine lacks falls back to the closest sans-serif one, as on the screen.
    f.setStyleHint(QFont::SansSerif);
    // QFont needs a size above zero, so anything smaller than one point is raised to one.
    f.setPointSizeF(std::max(1.0f, font->Size()));
    // Qt accepts weights from 1 to 1000 only.
    f.setWeight(QFont::Weight(std::clamp<int>(font->Weight(), 1, 1000)));
    f.setItalic(font->Italic());
    f.setUnderline(font->Underline());
    f.setStrikeOut(font->Strikethrough());
    return f;
}

}  // namespace detail

namespace {

QColor qcolor(OLE_COLOR c) {
    const OLE_COLOR rgb = resolveColor(c);
    // The lowest byte is red and the third is blue, so 0xFF8000 becomes red 0, green 128, blue
    // 255.
    return QColor(int(rgb & 0xFF), int((rgb >> 8) & 0xFF), int((rgb >> 16) & 0xFF));
}

// DrawWidth 1 is the device's thinnest line; wider pens are that many device pixels.
QPen pen(const detail::PrinterDevice& d, const QColor& color) {
    // Only the outline disappears; a box or circle still gets its fill, because the brush is set
    // separately.
    if (d.drawStyle == drawstyle::Transparent) return QPen(Qt::NoPen);
    // Width 0 is Qt's cosmetic pen, which stays one device pixel wide under any transform.
    QPen p(color, d.drawWidth <= 1 ? 0.0 : double(d.drawWidth));
    switch (d.drawStyle) {
    case drawstyle::Dash: p.setStyle(Qt::DashLine); break;
    case drawstyle::Dot: p.setStyle(Qt::DotLine); break;
    case drawstyle::DashDot: p.setStyle(Qt::DashDotLine); break;
    case drawstyle::DashDotDot: p.setStyle(Qt::DashDotDotLine); break;
    // Solid and InsideSolid both end here and keep QPen's default solid line.
    default: break;
    }
    return p;
}

// A style without a case gives no brush, so the inside of the shape is left unpainted.
QBrush fillBrush(const detail::PrinterDevice& d) {
    const QColor c = qcolor(d.fillColor);
    switch (d.fillStyle) {
    case fillstyle::Solid: return QBrush(c, Qt::SolidPattern);
    case fillstyle::HorizontalLine: return QBrush(c, Qt::HorPattern);
    case fillstyle::VerticalLine: return QBrush(c, Qt::VerPattern);
    case fillstyle::UpwardDiagonal: return QBrush(c, Qt::BDiagPattern);
    case fillstyle::DownwardDiagonal: return QBrush(c, Qt::FDiagPattern);
    case fillstyle::Cross: return QBrush(c, Qt::CrossPattern);
    case fillstyle::DiagonalCross: return QBrush(c, Qt::DiagCrossPattern);
    default: return QBrush(Qt::NoBrush);
    }
}

// Each byte becomes one character, so byte 0xE9 prints as é and no byte sequence can be malformed.
QString pageText(std::string_view text) { return QString::fromLatin1(text.data(), qsizetype(text.size())); }

// Both ends are allowed. The setters call this before they store anything, so a refused value
// leaves the property as it was.
void checkRange(int16_t v, int16_t low, int16_t high, const char* what) {
    if (v < low || v > high)
        raiseError(err::InvalidPropertyValue, std::string("Printer.") + what + " is " + std::to_string(low) + " to " +
                                                  std::to_string(high) + ", not " + std::to_string(v));
}

}  // namespace

int16_t Printer::ScaleMode() const { return d_->scaleMode; }

void Printer::setScaleMode(int16_t mode) {
    checkRange(mode, scalemode::User, scalemode::Centimeter, "ScaleMode");
    if (mode == scalemode::User) {
        // A user scale starts as the unit scale it replaces.
        d_->scaleWidth = ScaleWidth();
        d_->scaleHeight = ScaleHeight();
    } else {
        // Only a user scale can have an origin other than 0.
        d_->scaleLeft = d_->scaleTop = 0;
    }
    // Set last, because ScaleWidth and ScaleHeight above still have to convert through the mode
    // being left.
    d_->scaleMode = mode;
}

float Printer::ScaleLeft() const { return float(d_->scaleLeft); }
float Printer::ScaleTop() const { return float(d_->scaleTop); }
// Goes from pixels to twips to units: 4800 pixels at 600 dpi in inch mode are 11520 twips, which
// gives 8. Under a user scale the same formula cancels out to the stored scaleWidth.
float Printer::ScaleWidth() const {
    return float(d_->paintRect().width() * 1440.0 / d_->dpi() / d_->twipsPerUnitX());
}
float Printer::ScaleHeight() const {
    return float(d_->paintRect().height() * 1440.0 / d_->dpi() / d_->twipsPerUnitY());
}

namespace {
// Turns the current unit scale into a user scale of the same size and origin, so that a setter can
// then change one value and keep the other three. A scale that is already a user scale is left
// alone.
void toUserScale(Printer& p, detail::PrinterDevice& d) {
    if (d.scaleMode == scalemode::User) return;
    // All four values are read before the mode changes. Once scaleMode is User, the factors divide
    // by scaleWidth and scaleHeight, which may still hold numbers from an earlier user scale.
    const float w = p.ScaleWidth(), h = p.ScaleHeight();
    const float left = p.ScaleLeft(), top = p.ScaleTop();
    d.scaleMode = scalemode::User;
    d.scaleWidth = w;
    d.scaleHeight = h;
    d.scaleLeft = left;
    d.scaleTop = top;
}
}  // namespace

// Setting any one of the four scale values switches to the user scale. From an inch scale of 8 by
// 10, a left of 1 keeps width 8 and height 10.
void Printer::setScaleLeft(float v) {
    toUserScale(*this, *d_);
    d_->scaleLeft = v;
}
void Printer::setScaleTop(float v) {
    toUserScale(*this, *d_);
    d_->scaleTop = v;
}
void Printer::setScaleWidth(float v) {
    // twipsPerUnitX divides by this value. The test comes before toUserScale, so a refused 0 does
    // not change the mode either. Negative values are accepted.
    if (v == 0) raiseError(err::InvalidPropertyValue, "Printer.ScaleWidth cannot be 0");
    toUserScale(*this, *d_);
    d_->scaleWidth = v;
}
void Printer::setScaleHeight(float v) {
    if (v == 0) raiseError(err::InvalidPropertyValue, "Printer.ScaleHeight cannot be 0");
    toUserScale(*this, *d_);
    d_->scaleHeight = v;
}

float Printer::CurrentX() const { return float(d_->currentX); }
void Printer::setCurrentX(float v) { d_->currentX = v; }
float Printer::CurrentY() const { return float(d_->currentY); }
void Printer::setCurrentY(float v) { d_->currentY = v; }
OLE_COLOR Printer::ForeColor() const { return d_->foreColor; }
void Printer::setForeColor(OLE_COLOR c) {
    // The result is dropped: the property keeps the colour as it was given, and qcolor resolves it
    // again for each drawing call.
    resolveColor(c);
    d_->foreColor = c;
}
OLE_COLOR Printer::FillColor() const { return d_->fillColor; }
void Printer::setFillColor(OLE_COLOR c) {
    resolveColor(c);
    d_->fillColor = c;
}
int16_t Printer::FillStyle() const { return d_->fillStyle; }
void Printer::setFillStyle(int16_t s) {
    checkRange(s, fillstyle::Solid, fillstyle::DiagonalCross, "FillStyle");
    d_->fillStyle = s;
}
int16_t Printer::DrawStyle() const { return d_->drawStyle; }
void Printer::setDrawStyle(int16_t s) {
    checkRange(s, drawstyle::Solid, drawstyle::InsideSolid, "DrawStyle");
    d_->drawStyle = s;
}
int16_t Printer::DrawWidth() const { return d_->drawWidth; }
void Printer::setDrawWidth(int16_t w) {
    // The upper limit is the largest int16_t, so in practice only values below 1 are refused.
    checkRange(w, 1, 32767, "DrawWidth");
    d_->drawWidth = w;
}
FontRef Printer::Font() const { return d_->font; }
void Printer::setFont(const FontRef& f) {
    // The printer keeps its own copy, so later changes to the caller's font do not reach it. A
    // null reference leaves the current font in place.
    if (f) d_->font = f->clone();
}
bool Printer::FontTransparent() const { return d_->fontTransparent; }
void Printer::setFontTransparent(bool b) { d_->fontTransparent = b; }

// Coordinates, pen and brush are worked out now and captured by value, because the step is played
// later; changing the scale, colours or styles afterwards does not alter what was already drawn.
void Printer::Line(float x1, float y1, float x2, float y2, std::optional<OLE_COLOR> color, LineForm form) {
    detail::PrinterDevice& d = *d_;
    const QColor c = qcolor(color.value_or(d.foreColor));
    const QPointF a(d.toDeviceX(x1), d.toDeviceY(y1)), b(d.toDeviceX(x2), d.toDeviceY(y2));
    // The corners may come in any order: pixels (100, 80) and (20, 10) give a box at (20, 10), 80
    // wide and 70 high.
    const QRectF box = QRectF(a, b).normalized();
    const QPen p = pen(d, c);
    switch (form) {
    case LineForm::Plain:
        d.draw([a, b, p](QPainter& painter) {
            painter.setPen(p);
            painter.drawLine(a, b);
        });
        break;
    case LineForm::Box: {
        const QBrush brush = fillBrush(d);
        d.draw([box, p, brush](QPainter& painter) {
            painter.setPen(p);
            painter.setBrush(brush);
            painter.drawRect(box);
        });
        break;
    }
    case LineForm::FilledBox:
        // Filled with the line colour alone; pen, DrawWidth, FillColor and FillStyle play no part.
        d.draw([box, c](QPainter& painter) { painter.fillRect(box, c); });
        break;
    }
    // The position is kept in scale units, not pixels, and moves at the call, so the next call can
    // start from it before the page is played.
    d.currentX = x2;
    d.currentY = y2;
}

void Printer::PSet(float x, float y, std::optional<OLE_COLOR> color) {
    detail::PrinterDevice& d = *d_;
    const QColor c = qcolor(color.value_or(d.foreColor));
    const double size = std::max<int16_t>(1, d.drawWidth);
    // The point is a square of DrawWidth pixels centred on the position: with a width of 4, pixel
    // 100 is covered from 98 to 102.
    const QRectF dot(d.toDeviceX(x) - size / 2, d.toDeviceY(y) - size / 2, size, size);
    d.draw([dot, c](QPainter& painter) { painter.fillRect(dot, c); });
    d.currentX = x;
    d.currentY = y;
}

// Angles in radians counter-clockwise from three o'clock; a negative angle also draws the
// radius to it. The radius runs along the longer axis; aspect is height / width.
void Printer::Circle(float x, float y, float radius, std::optional<OLE_COLOR> color, std::optional<float> start,
                     std::optional<float> end, std::optional<float> aspect) {
    detail::PrinterDevice& d = *d_;
    const QColor c = qcolor(color.value_or(d.foreColor));
    const double k = aspect.value_or(1.0f);
    // The longer axis gets the full radius. For a radius of 100 pixels, aspect 2 gives rx 50 and
    // ry 100, and aspect 0.5 gives rx 100 and ry 50. Both start from lengthX, so the radius is
    // measured in horizontal units even where the vertical unit differs.
    const double rx = k > 1 ? d.lengthX(radius) / k : d.lengthX(radius);
    const double ry = k > 1 ? d.lengthX(radius) : d.lengthX(radius) * k;
    const QPointF centre(d.toDeviceX(x), d.toDeviceY(y));
    const QRectF bounds(centre.x() - rx, centre.y() - ry, 2 * rx, 2 * ry);
    const QPen p = pen(d, c);
    const QBrush brush = fillBrush(d);
    // Set before the branch below, so that the full ellipse, which returns early, also leaves the
    // position at the centre.
    d.currentX = x;
    d.currentY = y;
    if (!start && !end) {
        d.draw([bounds, p, brush](QPainter& painter) {
            painter.setPen(p);
            painter.setBrush(brush);
            painter.drawEllipse(bounds);
        });
        return;
    }
    const double a0 = start.value_or(0.0f), a1 = end.value_or(float(2 * std::numbers::pi));
    const double from = std::fabs(a0), to = std::fabs(a1);
    double span = to - from;
    // An end that is not past the start runs on through three o'clock: from 270 to 90 degrees the
    // difference is -180, which becomes 180. Equal angles give a full turn.
    if (span <= 0) span += 2 * std::numbers::pi;
    // Qt counts angles in sixteenths of a degree, also counter-clockwise from three o'clock, so a
    // quarter turn is 1440.
    const int qtFrom = int(std::lround(from * 180.0 / std::numbers::pi * 16));
    const int qtSpan = int(std::lround(span * 180.0 / std::numbers::pi * 16));
    const bool pie = a0 < 0 || a1 < 0;
    d.draw([bounds, p, brush, qtFrom, qtSpan, pie](QPainter& painter) {
        painter.setPen(p);
        painter.setBrush(brush);
        // drawPie fills with the brush, while drawArc strokes only the curve and leaves an open
        // arc unfilled whatever the FillStyle.
        if (pie) painter.drawPie(bounds, qtFrom, qtSpan);
        else painter.drawArc(bounds, qtFrom, qtSpan);
    });
}

void Printer::Print(std::string_view text, bool newline) {
    detail::PrinterDevice& d = *d_;
    const QFont f = d.qfont();
    // Measured against d.measure, so the sizes are in that device's pixels and are divided by its
    // dpi below.
    const QFontMetricsF fm(f, d.measure.get());
    const QString s = pageText(text);
    const QPointF at(d.toDeviceX(d.currentX), d.toDeviceY(d.currentY));
    const QColor c = qcolor(d.foreColor);
    const bool transparent = d.fontTransparent;
    const double width = fm.horizontalAdvance(s), height = fm.height(), ascent = fm.ascent();
    if (!s.isEmpty()) {
        d.draw([f, s, at, c, transparent, width, height, ascent](QPainter& painter) {
            // Opaque text first clears a white rectangle of its own width and line height.
            if (!transparent) painter.fillRect(QRectF(at.x(), at.y(), width, height), Qt::white);
            painter.setFont(f);
            painter.setPen(c);
            // The current position is the top left of the text, whereas drawText expects the
            // baseline, so the ascent is added.
            painter.drawText(QPointF(at.x(), at.y() + ascent), s);
        });
    } else if (!d.inDocument) {
        // Empty text has nothing to paint, but while no document is open a step that does nothing
        // still goes through draw.
        d.draw([](QPainter&) {});
    }
    if (newline) {
        // A new line starts at the scale's left edge, which is other than 0 only under a user
        // scale.
        d.currentX = d.scaleMode == scalemode::User ? d.scaleLeft : 0;
        // A line height of 100 pixels at 600 dpi is 240 twips, so in points CurrentY grows by 12.
        d.currentY += height * 1440.0 / d.dpi() / d.twipsPerUnitY();
    } else {
        // Without a line break the position moves to the end of the text, and the next Print
        // continues there.
        d.currentX += width * 1440.0 / d.dpi() / d.twipsPerUnitX();
    }
}

float Printer::TextWidth(std::string_view text) const {
    const QFontMetricsF fm(d_->qfont(), d_->measure.get());
    double widest = 0;
    // The widest line counts, and empty text gives 0.
    for (const QString& line : pageText(text).split(u'\n')) widest = std::max(widest, fm.horizontalAdvance(line));
    return float(widest * 1440.0 / d_->dpi() / d_->twipsPerUnitX());
}

float Printer::TextHeight(std::string_view text) const {
    const QFontMetricsF fm(d_->qfont(), d_->measure.get());
    // Empty text still counts as one line, and a trailing line break adds another.
    const qsizetype lines = pageText(text).count(u'\n') + 1;
    return float(fm.height() * double(lines) * 1440.0 / d_->dpi() / d_->twipsPerUnitY());
}

void Printer::PaintPicture(const PictureRef& pic, float x, float y, std::optional<float> w, std::optional<float> h,
                           std::optional<float> sx, std::optional<float> sy, std::optional<float> sw,
                           std::optional<float> sh, std::optional<int32_t> opcode) {
    if (!pic) raiseError(err::InvalidPicture, "Printer.PaintPicture: no picture given");
    // A missing opcode counts as a plain copy.
    if (opcode && *opcode != 0xCC0020)
        raiseError(err::InvalidProcedureCall, "Printer.PaintPicture copies pictures (opcode &HCC0020) only");
    detail::PrinterDevice& d = *d_;
    const Pixels& px = pic->argb();
    QImage image(reinterpret_cast<const uchar*>(px.data.data()), px.width, px.height, px.width * 4,
                 pic->hasAlpha() ? QImage::Format_ARGB32 : QImage::Format_RGB32);
    // The QImage above only wraps the picture's buffer. The step runs later, when the picture may
    // have changed or gone, so it needs pixels of its own.
    image = image.copy();
    // Source lengths are in the picture's natural size, in the printer's scale.
    const double naturalW = double(pic->widthTwips()) / d.twipsPerUnitX();
    const double naturalH = double(pic->heightTwips()) / d.twipsPerUnitY();
    // Picture pixels per scale unit: 200 pixels across a natural width of 2 inches give 100, so an
    // sx of 0.5 starts at pixel 50 and, without sw, takes the remaining 150. A picture without a
    // natural size gives 0 instead of a division by zero.
    const double pxPerUnitX = naturalW > 0 ? px.width / naturalW : 0;
    const double pxPerUnitY = naturalH > 0 ? px.height / naturalH : 0;
    const QRectF source(sx.value_or(0) * pxPerUnitX, sy.value_or(0) * pxPerUnitY,
                        sw ? *sw * pxPerUnitX : px.width - sx.value_or(0) * pxPerUnitX,
                        sh ? *sh * pxPerUnitY : px.height - sy.value_or(0) * pxPerUnitY);
    const QRectF target(d.toDeviceX(x), d.toDeviceY(y), d.lengthX(w.value_or(float(naturalW))),
                        d.lengthY(h.value_or(float(naturalH))));
    // Unlike the calls above, this one leaves the current position where it was.
    d.draw([image, source, target](QPainter& painter) { painter.drawImage(target, image, source); });
}

}  // namespace host
