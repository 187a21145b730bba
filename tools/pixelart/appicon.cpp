/*
 * Paints the desktop icons of two programs as vector shapes, so one set of coordinates serves
 * different pixel sizes. appIcon picks the picture by program name, prepares a transparent image
 * with a scaled painter, and passes that painter to drawDemo or drawDesigner. Both lay down the
 * same window first and put their own contents over it. The painter's pen and brush are shared
 * state that each helper leaves changed, so the order of calls matters.
 */
#include "appicon.h"

#include <QLinearGradient>
#include <QPainter>

namespace {

// Everything is laid out on a 48-unit square and scaled to the size asked for.
constexpr double kUnits = 48.0;

void drawWindow(QPainter& p) {
    const QRectF frame(3, 5, 42, 38);
    p.setPen(QPen(QColor(0x20, 0x20, 0x28), 1.5));
    p.setBrush(QColor(0xd4, 0xd0, 0xc8));
    p.drawRoundedRect(frame, 3, 3);
    QLinearGradient title(frame.topLeft(), frame.topRight());
    title.setColorAt(0, QColor(0x0a, 0x24, 0x6a));
    title.setColorAt(1, QColor(0x3a, 0x6e, 0xc8));
    p.setPen(Qt::NoPen);
    p.setBrush(title);
    p.drawRoundedRect(QRectF(4, 6, 40, 8), 2, 2);
    p.setBrush(QColor(0xf0, 0xf0, 0xf0));
    p.drawRect(QRectF(37, 8, 5, 4));
}

// A raised face: light edges above and to the left, dark ones below and to the right.
void drawRaised(QPainter& p, const QRectF& r) {
    // Leaves a dark 1.5-unit pen set at the end, so a caller that wants shapes without an outline
    // must reset it.
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(0xe8, 0xe6, 0xe0));
    p.drawRect(r);
    p.setPen(QPen(Qt::white, 1.5));
    p.drawLine(r.topLeft(), r.topRight());
    p.drawLine(r.topLeft(), r.bottomLeft());
    p.setPen(QPen(QColor(0x40, 0x40, 0x40), 1.5));
    p.drawLine(r.bottomLeft(), r.bottomRight());
    p.drawLine(r.topRight(), r.bottomRight());
}

void drawDemo(QPainter& p) {
    drawWindow(p);
    drawRaised(p, QRectF(11, 18, 26, 10));
    p.setBrush(QColor(0x20, 0x80, 0x20));
    p.setPen(Qt::NoPen);
    p.drawEllipse(QRectF(14, 20, 6, 6));
    // The progress strip, two thirds done.
    p.setPen(QPen(QColor(0x80, 0x80, 0x80), 1));
    p.setBrush(Qt::white);
    p.drawRect(QRectF(7, 33, 34, 6));
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(0x0a, 0x24, 0x6a));
    p.drawRect(QRectF(8, 34, 22, 4));
}

void drawDesigner(QPainter& p) {
    drawWindow(p);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(0x60, 0x60, 0x60));
    for (int y = 18; y <= 39; y += 4)
        for (int x = 7; x <= 41; x += 4) p.drawRect(QRectF(x, y, 1, 1));
    const QRectF selected(13, 21, 22, 12);
    drawRaised(p, selected);
    p.setBrush(QColor(0x0a, 0x24, 0x6a));
    const double h = 3.5;
    // Eight handles sit on the corners and edge middles; the centre, (24, 27) for this rectangle,
    // is skipped.
    for (double x : {selected.left(), selected.center().x(), selected.right()})
        for (double y : {selected.top(), selected.center().y(), selected.bottom()})
            if (x != selected.center().x() || y != selected.center().y())
                p.drawRect(QRectF(x - h / 2, y - h / 2, h, h));
}

}  // namespace

QImage appIcon(const std::string& program, int size) {
    if (program != "zkdemo" && program != "zkdesigner") return {};
    QImage image(size, size, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    // Has to precede the drawing: at size 96 the factor is 2, so the frame corner (3, 5) lands on
    // (6, 10).
    p.scale(size / kUnits, size / kUnits);
    if (program == "zkdemo") drawDemo(p);
    else drawDesigner(p);
    return image;
}
