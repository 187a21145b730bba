#include "host/detail/grid_cell_text.h"

#include <QFontMetricsF>
#include <QPainter>
#include <QRect>
#include <QTextLine>
#include <QTextOption>
#include <cmath>

namespace host::detail {

namespace {
constexpr int kFlags = Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine;
constexpr qreal kUnbounded = 0x01000000;   // the line width of text that does not wrap

// What the painter leaves to its own text layout each time: a painter laying out right to
// left (which turns the left alignment to the right), a font with lines drawn along the text,
// a text of length variants.
bool drawnByThePainter(const QPainter& p, const QString& text) {
    const QFont& f = p.font();
    return p.layoutDirection() != Qt::LeftToRight || f.underline() || f.strikeOut() || f.overline() ||
           text.contains(QChar(0x9c));
}
}  // namespace

// As the painter lays out a text for one line: carriage returns, line feeds and tabs read as
// spaces, the line as wide as it takes, its height the line's ascent and descent below the
// font's leading rounded up to a whole pixel.
CellTexts::Laid CellTexts::layOut(const QString& text, const QFont& font) {
    QString shown = text;
    for (QChar& ch : shown)
        if (ch == u'\r' || ch == u'\n' || ch == u'\t') ch = u' ';
    auto layout = std::make_unique<QTextLayout>(shown, font);
    QTextOption option;
    option.setTextDirection(Qt::LeftToRight);
    option.setAlignment(Qt::AlignLeft);
    layout->setTextOption(option);
    layout->setCacheEnabled(true);
    const qreal leading = QFontMetricsF(font).leading();
    qreal height = -leading, width = 0;
    layout->beginLayout();
    for (QTextLine line = layout->createLine(); line.isValid(); line = layout->createLine()) {
        line.setLineWidth(kUnbounded);
        height = std::ceil(height + leading);
        line.setPosition(QPointF(0, height));
        height += line.ascent() + line.descent();
        width = std::max(width, line.naturalTextWidth());
    }
    layout->endLayout();
    if (layout->lineCount() != 1) return {};
    return {std::move(layout), width, height};
}

void CellTexts::draw(QPainter& p, const QRect& rect, const QString& text) {
    if (text.isEmpty()) return;   // nothing to print
    if (drawnByThePainter(p, text)) {
        p.drawText(rect, kFlags, text);
        return;
    }
    if (p.font() != font_ || texts_.size() >= kMaxTexts) {
        texts_.clear();
        font_ = p.font();
    }
    auto it = texts_.find(text);
    if (it == texts_.end()) it = texts_.emplace(text, layOut(text, font_)).first;
    const Laid& laid = it->second;
    if (!laid.layout) {
        p.drawText(rect, kFlags, text);
        return;
    }
    const QRectF r(rect);
    const QPointF at(r.x(), r.y() + (r.height() - laid.height) / 2);
    const bool clip = !r.contains(QRectF(at, QSizeF(laid.width, laid.height)));
    if (clip) {
        p.save();
        p.setClipRect(r, Qt::IntersectClip);
    }
    laid.layout->lineAt(0).draw(&p, at);
    if (clip) p.restore();
}

}  // namespace host::detail
