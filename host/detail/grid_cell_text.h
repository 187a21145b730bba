#pragma once
// The grid's cell texts, each laid out once for the painter's font and drawn from its layout
// from then on. A text is drawn as QPainter::drawText(rect, Qt::AlignLeft | Qt::AlignVCenter |
// Qt::TextSingleLine, text) draws it, to the pixel: one line, left-aligned, centred in the
// rectangle's height, clipped to the rectangle when it does not fit.

#include <QFont>
#include <QString>
#include <QTextLayout>
#include <memory>
#include <unordered_map>

class QPainter;
class QRect;

namespace host::detail {

class CellTexts {
public:
    void draw(QPainter& p, const QRect& rect, const QString& text);

private:
    struct Laid {
        std::unique_ptr<QTextLayout> layout;
        qreal width = 0, height = 0;
    };
    // The layout the painter would make for text in font; none (no layout) for a text of
    // more than one line, which the painter lays out itself each time.
    static Laid layOut(const QString& text, const QFont& font);

    // The texts laid out in font_, up to a bound: a table of many different texts keeps the
    // ones drawn lately.
    static constexpr size_t kMaxTexts = 4096;
    std::unordered_map<QString, Laid> texts_;
    QFont font_;
};

}  // namespace host::detail
