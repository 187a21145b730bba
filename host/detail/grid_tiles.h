#pragma once
// Pictures of the grid's parts (a data cell, a header section), each drawn once and copied to
// the screen at later paints: a page scrolled into view shows texts that mostly showed before,
// and shaping and blending their glyphs again is most of a page's cost.
//
// A part is kept from its second paint on (a text seen once is drawn as before, so a table of
// texts that never repeat pays nothing for the pictures), and only when its picture is all the
// part ever changes: opaque in every pixel of its rectangle and untouched around it (a glyph
// reaching out of its cell is drawn directly, as it overlaps what was painted before it).

#include <QByteArray>
#include <QFont>
#include <QImage>
#include <QRect>
#include <functional>
#include <unordered_map>

class QPainter;

namespace host::detail {

// Adds the fields of a key, each one unambiguous (the texts with their lengths).
class TileKey {
public:
    TileKey() { bytes_.reserve(128); }
    TileKey& add(qint64 v);
    TileKey& add(const QString& s);
    const QByteArray& bytes() const { return bytes_; }

private:
    QByteArray bytes_;
};

// Whether a picture drawn with the painter copies to its device unchanged: a 32-bit image (its
// format set), one pixel to a pixel, untransformed but for whole-pixel moves, nothing blended.
bool copiesPicturesUnchanged(const QPainter& p, QImage::Format& format);

class GridTiles {
public:
    // Paints a part into a painter at rect, given the rectangle to paint it in.
    using Paint = std::function<void(QPainter&, const QRect&)>;

    // Draws the part keyed key (all that its pixels depend on besides rect's size and the
    // painter's font, hints and direction) at rect from its picture, or through paint when it
    // is not kept (yet).
    void draw(QPainter& p, const QRect& rect, TileKey& key, const Paint& paint);

    void clear();

private:
    struct Tile {
        QImage picture;        // null until the second paint, and for a part not kept
        bool kept = false;     // false: drawn directly each time
    };
    // Paints a part into a picture of its own; null when the picture is not all of the part.
    static QImage pictureOf(const QPainter& p, const QRect& rect, const Paint& paint, QImage::Format format);

    // Bounded: the tiles seen last are kept, up to about this many pixels' worth of pictures.
    static constexpr qsizetype kMaxPixels = 2 * 1024 * 1024;
    static constexpr size_t kMaxTiles = 16384;
    std::unordered_map<QByteArray, Tile> tiles_;
    qsizetype pixels_ = 0;
    QFont font_;   // the painter's, for every tile kept
};

}  // namespace host::detail
