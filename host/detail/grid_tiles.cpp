/*
 * Paints parts of a grid from stored pictures where a copy gives the same pixels as painting. A
 * draw first asks whether the painter's target allows an exact copy, then looks the part up by its
 * completed key: the first paint notes the key, the second tries to make a picture, and later ones
 * copy it or, where none could be made, paint directly. A new font or a bound reached empties the
 * whole table.
 */
#include "host/detail/grid_tiles.h"

#include <QPaintDevice>
#include <QPaintEngine>
#include <QPainter>
#include <algorithm>
#include <cmath>

namespace host::detail {

namespace {
// Room around a part's picture, where a glyph reaching out of the part would show.
constexpr int kMargin = 8;

// Every pixel of the picture's rectangle opaque, and none around it painted (a premultiplied
// pixel left transparent is all zero).
bool isWholePart(const QImage& image, const QRect& part) {
    const auto clear = [](QRgb p) { return p == 0; };
    const auto opaque = [](QRgb p) { return qAlpha(p) == 255; };
    const int width = image.width();
    for (int y = 0; y < image.height(); ++y) {
        const QRgb* line = reinterpret_cast<const QRgb*>(image.constScanLine(y));
        if (y < part.top() || y > part.bottom()) {
            if (!std::all_of(line, line + width, clear)) return false;
            continue;
        }
        const QRgb *left = line + part.left(), *right = line + part.right() + 1;
        if (!std::all_of(line, left, clear) || !std::all_of(right, line + width, clear) || !std::all_of(left, right, opaque))
            return false;
    }
    return true;
}
}  // namespace

TileKey& TileKey::add(qint64 v) {
    bytes_.append(reinterpret_cast<const char*>(&v), sizeof v);
    return *this;
}

TileKey& TileKey::add(const QString& s) {
    // The length goes first so that neighbouring texts cannot run together: "ab" then "c" and "a"
    // then "bc" would otherwise give the same bytes.
    add(qint64(s.size()));
    bytes_.append(reinterpret_cast<const char*>(s.constData()), s.size() * qsizetype(sizeof(QChar)));
    return *this;
}

bool copiesPicturesUnchanged(const QPainter& p, QImage::Format& format) {
    QPaintEngine* engine = p.paintEngine();
    if (!engine || engine->type() != QPaintEngine::Raster || !p.device()) return false;
    // The engine's device, not the painter's: a widget's painter may be redirected into a
    // backing-store image, whose format is the one that counts.
    QPaintDevice* target = engine->paintDevice();
    if (!target || target->devType() != QInternal::Image) return false;
    format = static_cast<const QImage*>(target)->format();
    if (format != QImage::Format_RGB32 && format != QImage::Format_ARGB32_Premultiplied) return false;
    if (p.device()->devicePixelRatio() != 1 || target->devicePixelRatio() != 1) return false;
    const QTransform t = p.deviceTransform();
    if (t.type() > QTransform::TxTranslate || t.dx() != std::floor(t.dx()) || t.dy() != std::floor(t.dy())) return false;
    return p.opacity() == 1 && p.compositionMode() == QPainter::CompositionMode_SourceOver;
}

// The picture takes the painter's resolution (the font's pixel size follows it) and the
// painter's state a part's painting may rely on.
QImage GridTiles::pictureOf(const QPainter& p, const QRect& rect, const Paint& paint, QImage::Format format) {
    QImage image(rect.width() + 2 * kMargin, rect.height() + 2 * kMargin, QImage::Format_ARGB32_Premultiplied);
    image.setDotsPerMeterX(qRound(p.device()->logicalDpiX() / 0.0254));
    image.setDotsPerMeterY(qRound(p.device()->logicalDpiY() / 0.0254));
    // Dots per metre are whole numbers, so the round trip is checked: 96 dpi gives 3780 and comes
    // back as 96. A resolution that came back different would change the size of text.
    if (image.logicalDpiX() != p.device()->logicalDpiX() || image.logicalDpiY() != p.device()->logicalDpiY()) return {};
    image.fill(Qt::transparent);
    const QRect part(kMargin, kMargin, rect.width(), rect.height());
    {
        // Nothing clips to part, so that paint reaching outside it lands in the margin, where
        // isWholePart sees it. The block ends the painter before the pixels are read.
        QPainter q(&image);
        q.setRenderHints(p.renderHints());
        q.setLayoutDirection(p.layoutDirection());
        q.setFont(p.font());
        q.setPen(p.pen());
        q.setBrush(p.brush());
        q.setBackground(p.background());
        q.setBackgroundMode(p.backgroundMode());
        paint(q, part);
    }
    if (!isWholePart(image, part)) return {};
    return image.copy(part).convertToFormat(format);
}

// Appends to key, so the caller has to build a fresh one for each call. paint must not draw
// through this object or clear it, as the tile is held by reference while its picture is painted.
void GridTiles::draw(QPainter& p, const QRect& rect, TileKey& key, const Paint& paint) {
    QImage::Format format = QImage::Format_Invalid;
    if (rect.isEmpty() || !copiesPicturesUnchanged(p, format)) {
        paint(p, rect);
        return;
    }
    if (p.font() != font_) {
        clear();
        font_ = p.font();
    }
    key.add(int(p.renderHints())).add(p.layoutDirection()).add(rect.width()).add(rect.height()).add(format);
    key.add(p.device()->logicalDpiX()).add(p.device()->logicalDpiY());
    const QByteArray& fullKey = key.bytes();
    auto it = tiles_.find(fullKey);
    if (it == tiles_.end()) {
        // The first paint: only noted.
        if (tiles_.size() >= kMaxTiles) clear();
        tiles_.emplace(fullKey, Tile{{}, true});
        paint(p, rect);
        return;
    }
    Tile& tile = it->second;
    if (tile.kept && tile.picture.isNull()) {
        tile.picture = pictureOf(p, rect, paint, format);
        tile.kept = !tile.picture.isNull();
        pixels_ += qsizetype(tile.picture.width()) * tile.picture.height();
    }
    if (!tile.kept) {
        paint(p, rect);
        return;
    }
    p.drawImage(rect.topLeft(), tile.picture);
    // Tested after the copy, since clear() destroys the tile being drawn. With parts of 100 by 20
    // pixels the bound of 2097152 is passed at the 1049th picture.
    if (pixels_ > kMaxPixels) clear();
}

void GridTiles::clear() {
    tiles_.clear();
    pixels_ = 0;
}

}  // namespace host::detail
