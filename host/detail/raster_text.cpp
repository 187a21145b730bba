// Text on a pixel buffer.
//
// Glyphs are rendered once per font face through QPainter, without antialiasing (every ink
// pixel is the text colour, as the platform's bitmap fonts drew), and kept as runs of covered
// pixels; printing a text then copies those runs straight into the buffer, so printing a
// caption one character at a time costs no more than a handful of fills. A text whose
// characters lie outside the cached range (code points above 255) is drawn by QPainter onto
// an image wrapping the buffer itself.
//
// A text's cell: its top-left corner is at (x, y), it is as high as the font's ascent plus
// descent, and as wide as the sum of the characters' advances (no kerning, so a text printed
// in pieces ends where the whole text would). Underline and strikethrough run across the
// whole advance.

#include <QFont>
#include <QFontMetrics>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QString>

#include <algorithm>
#include <array>
#include <cmath>
#include <map>
#include <memory>
#include <vector>

#include "host/detail/font_face.h"
#include "host/detail/raster_internal.h"
#include "host/globals.h"

namespace host::detail {

namespace {

struct Run {
    int16_t dy, x0, x1;   // row below the cell's top, columns [x0, x1) from the pen
};

struct Glyph {
    bool ready = false;
    int advance = 0;
    uint32_t first = 0, count = 0;   // runs in Face::runs
    // The ink's extent from the pen and the cell's top (empty when left > right).
    int16_t left = 0, right = -1, top = 0, bottom = -1;
};

struct Face {
    // What identifies the face: the font's values that change its glyphs.
    std::string name;
    float size = 0;
    int16_t weight = 400;
    bool italic = false;
    int pixelSize = 0;
    int scale = 1;   // device pixels per logical pixel: the glyphs are `scale` times as large

    QFont font;
    int ascent = 0, height = 0, underlineRow = 0, strikeRow = 0, lineWidth = 1;
    std::array<Glyph, 256> glyphs;
    std::vector<Run> runs;
    uint64_t lastUse = 0;

    bool matches(const Font& f, int px) const {
        return px == pixelSize && f.Weight() == weight && f.Italic() == italic && f.Size() == size &&
               f.Name() == name;
    }

    Face(const Font& f, int px, int deviceScale)
        : name(f.Name()), size(f.Size()), weight(f.Weight()), italic(f.Italic()), pixelSize(px), scale(deviceScale) {
        const FaceChoice choice = chooseFace(f, px, QFontStyleStrategy(), deviceScale);
        font = choice.font;
        font.setKerning(false);
        QFontMetrics fm(font);
        ascent = choice.ascent;
        height = choice.ascent + choice.descent;
        lineWidth = std::max(1, int(std::lround(fm.lineWidth())));
        // Rows measured from the cell's top; both lines stay inside the cell.
        underlineRow = std::clamp(ascent + std::max(1, fm.underlinePos()) - 1, 0, std::max(0, height - lineWidth));
        strikeRow = std::clamp(ascent - fm.strikeOutPos(), 0, std::max(0, height - lineWidth));
    }
    static constexpr QFont::StyleStrategy QFontStyleStrategy() {
        return QFont::StyleStrategy(QFont::NoAntialias | QFont::NoSubpixelAntialias);
    }

    const Glyph& glyph(uint32_t cp) {
        Glyph& g = glyphs[cp];
        if (!g.ready) render(cp, g);
        return g;
    }

    // Renders one character into a scratch image with room for overhangs on every side,
    // and keeps its covered pixels as runs.
    void render(uint32_t cp, Glyph& g) {
        g.ready = true;
        g.first = uint32_t(runs.size());
        if (cp < 0x20 || (cp >= 0x7F && cp < 0xA0)) return;   // control characters: no ink, no width
        const QString s{QChar(char16_t(cp))};
        QFontMetrics fm(font);
        g.advance = fm.horizontalAdvance(s);
        const int pad = pixelSize * scale + 2;
        QImage img(g.advance + 2 * pad, height + 2 * pad, QImage::Format_ARGB32_Premultiplied);
        img.fill(0);
        {
            QPainter p(&img);
            p.setFont(font);
            p.setPen(Qt::white);
            p.drawText(QPoint(pad, pad + ascent), s);
        }
        for (int y = 0; y < img.height(); ++y) {
            const QRgb* line = reinterpret_cast<const QRgb*>(img.constScanLine(y));
            for (int x = 0; x < img.width();) {
                if (qAlpha(line[x]) < 128) { ++x; continue; }
                int e = x;
                while (e < img.width() && qAlpha(line[e]) >= 128) ++e;
                runs.push_back({int16_t(y - pad), int16_t(x - pad), int16_t(e - pad)});
                if (g.right < g.left) { g.left = int16_t(x - pad); g.right = int16_t(e - pad); g.top = int16_t(y - pad); }
                g.left = std::min<int16_t>(g.left, int16_t(x - pad));
                g.right = std::max<int16_t>(g.right, int16_t(e - pad));
                g.bottom = int16_t(y - pad + 1);
                x = e;
            }
        }
        g.count = uint32_t(runs.size()) - g.first;
    }
};

// Faces in use, most recently used kept; a handful covers every font the controls show.
class FaceCache {
public:
    explicit FaceCache(int scale = 1) : scale_(scale) {}
    Face& get(const Font& f) {
        ++clock_;
        // Most calls draw with the font of the call before (a caption printed piece by piece,
        // measured and then printed): the face used last is tried first, on the font's values
        // alone (the pixel size follows from the point size).
        if (last_ && last_->size == f.Size() && last_->weight == f.Weight() && last_->italic == f.Italic() &&
            last_->name == f.Name()) {
            last_->lastUse = clock_;
            return *last_;
        }
        last_ = &find(f);
        return *last_;
    }
private:
    Face& find(const Font& f) {
        const int px = pixelSizeFor(f.Size());
        for (auto& face : faces_)
            if (face->matches(f, px)) { face->lastUse = clock_; return *face; }
        if (faces_.size() >= kLimit) {
            auto oldest = std::min_element(faces_.begin(), faces_.end(),
                                           [](const auto& a, const auto& b) { return a->lastUse < b->lastUse; });
            if (oldest->get() == last_) last_ = nullptr;
            faces_.erase(oldest);
        }
        faces_.push_back(std::make_unique<Face>(f, px, scale_));
        faces_.back()->lastUse = clock_;
        return *faces_.back();
    }
    static constexpr size_t kLimit = 16;
    std::vector<std::unique_ptr<Face>> faces_;
    uint64_t clock_ = 0;
    Face* last_ = nullptr;
    int scale_;
};

Face& faceFor(const Font& f) {
    static FaceCache cache;
    return cache.get(f);
}

// The face whose glyphs are drawn on a target of device scale > 1.
Face& deviceFaceFor(const Font& f, int scale) {
    static std::map<int, FaceCache> caches;
    return caches.try_emplace(scale, scale).first->second.get(f);
}

// Decodes UTF-8; a byte that does not start a valid sequence stands for itself (Latin-1).
template <class F>
bool forEachCodePoint(std::string_view s, F&& f) {
    for (size_t i = 0; i < s.size();) {
        const unsigned char c = static_cast<unsigned char>(s[i]);
        uint32_t cp = c;
        size_t n = 1;
        if (c >= 0xC2 && c <= 0xF4) {
            const size_t need = c >= 0xF0 ? 4 : c >= 0xE0 ? 3 : 2;
            if (i + need <= s.size()) {
                uint32_t v = c & (0x3F >> (need - 1));
                bool ok = true;
                for (size_t k = 1; k < need; ++k) {
                    const unsigned char cc = static_cast<unsigned char>(s[i + k]);
                    if ((cc & 0xC0) != 0x80) { ok = false; break; }
                    v = (v << 6) | (cc & 0x3F);
                }
                if (ok) { cp = v; n = need; }
            }
        }
        if (!f(cp)) return false;
        i += n;
    }
    return true;
}

QString toQString(std::string_view text) {
    QString out;
    forEachCodePoint(text, [&](uint32_t cp) {
        if (cp < 0x10000) out.append(QChar(char16_t(cp)));
        else out.append(QString::fromUcs4(reinterpret_cast<const char32_t*>(&cp), 1));
        return true;
    });
    return out;
}

void hline(Pixels& dst, const Bounds& b, long long y, long long x0, long long x1, uint32_t color) {
    if (y < b.top || y >= b.bottom) return;
    x0 = std::max<long long>(x0, b.left);
    x1 = std::min<long long>(x1, b.right);
    if (x0 < x1) std::fill(dst.data.begin() + (long long)y * dst.width + x0,
                           dst.data.begin() + (long long)y * dst.width + x1, color);
}

// QPainter draws onto the very pixels of the target; it sets the top byte of every pixel it
// writes, which the pixel convention keeps clear.
void drawWithPainter(Pixels& dst, const Bounds& b, Face& face, int x, int y, std::string_view text,
                     const Font& font, uint32_t color, std::optional<uint32_t> background) {
    QImage img(reinterpret_cast<uchar*>(dst.data.data()), dst.width, dst.height, dst.width * 4,
               QImage::Format_RGB32);
    const QString s = toQString(text);
    QFont f = face.font;
    f.setUnderline(font.Underline());
    f.setStrikeOut(font.Strikethrough());
    const int width = QFontMetrics(f).horizontalAdvance(s);
    {
        QPainter p(&img);
        p.setClipRect(QRect(b.left, b.top, b.right - b.left, b.bottom - b.top));
        if (background) p.fillRect(QRect(x, y, width, face.height), QColor::fromRgb(*background | 0xFF000000u));
        p.setFont(f);
        p.setPen(QColor::fromRgb(color | 0xFF000000u));
        p.drawText(QPoint(x, y + face.ascent), s);
    }
    const long long pad = face.pixelSize * face.scale + 2;
    const long long y0 = std::max<long long>(b.top, (long long)y - pad);
    const long long y1 = std::min<long long>(b.bottom, (long long)y + face.height + pad);
    for (long long yy = y0; yy < y1; ++yy)
        for (int xx = b.left; xx < b.right; ++xx) dst.data[size_t(yy) * size_t(dst.width) + size_t(xx)] &= kRgbMask;
}

}  // namespace

// The advances of a text whose characters are all cached, or -1 when one is not.
int cachedWidthIfAll(Face& face, std::string_view text) {
    int w = 0;
    const bool all = forEachCodePoint(text, [&](uint32_t cp) {
        if (cp >= 256) return false;
        w += face.glyph(cp).advance;
        return true;
    });
    return all ? w : -1;
}

// One glyph's runs at the pen. A glyph wholly inside the bounds (the usual case) is copied
// without testing each run.
inline void blitGlyph(Pixels& dst, const Bounds& b, const Face& face, const Glyph& g, long long penX,
                      long long cellY, uint32_t color) {
    if (g.right < g.left) return;
    const Run* runs = face.runs.data() + g.first;
    if (penX + g.left >= b.left && penX + g.right <= b.right && cellY + g.top >= b.top && cellY + g.bottom <= b.bottom) {
        // The pen itself may lie left of the buffer (a caption wider than its button, centred);
        // only the runs, which lie inside, are addressed.
        const long long origin = cellY * dst.width + penX;
        for (uint32_t i = 0; i < g.count; ++i) {
            uint32_t* run = dst.data.data() + (origin + (long long)runs[i].dy * dst.width + runs[i].x0);
            std::fill_n(run, runs[i].x1 - runs[i].x0, color);
        }
        return;
    }
    for (uint32_t i = 0; i < g.count; ++i)
        hline(dst, b, cellY + runs[i].dy, penX + runs[i].x0, penX + runs[i].x1, color);
}

TextRun drawTextRun(Pixels& dst, int x, int y, std::string_view text, const Font& font, uint32_t color,
                    std::optional<uint32_t> background, const ClipRect* clip) {
    if (dst.scale != 1) [[unlikely]]
        return scaled::drawTextRun(dst, x, y, text, font, color, background, clip);
    Face& face = faceFor(font);
    const int cached = cachedWidthIfAll(face, text);
    TextRun run{cached >= 0 ? cached : QFontMetrics(face.font).horizontalAdvance(toQString(text)), face.height};
    const Bounds b = clipBounds(dst, clip);
    if (b.empty() || text.empty()) return run;
    color &= kRgbMask;
    if (cached < 0) {
        drawWithPainter(dst, b, face, x, y, text, font, color,
                        background ? std::optional(*background & kRgbMask) : std::nullopt);
        return run;
    }
    if (background) {
        for (int row = 0; row < face.height; ++row)
            hline(dst, b, (long long)y + row, x, (long long)x + run.width, *background & kRgbMask);
    }
    long long pen = x;
    forEachCodePoint(text, [&](uint32_t cp) {
        const Glyph& g = face.glyphs[cp];   // made ready while measuring
        blitGlyph(dst, b, face, g, pen, y, color);
        pen += g.advance;
        return true;
    });
    for (int t = 0; t < face.lineWidth; ++t) {
        if (font.Underline()) hline(dst, b, (long long)y + face.underlineRow + t, x, (long long)x + run.width, color);
        if (font.Strikethrough()) hline(dst, b, (long long)y + face.strikeRow + t, x, (long long)x + run.width, color);
    }
    return run;
}

// On a target of device scale k the text is laid out as at scale 1 (the logical face's
// advances and cell, so that it ends where TextWidth says and a caption printed in pieces
// lines up), and each glyph is drawn from a face k times as large, its baseline on the
// logical baseline: text at the device's resolution in the logical text's place.
TextRun scaled::drawTextRun(Pixels& dst, int x, int y, std::string_view text, const Font& font, uint32_t color,
                            std::optional<uint32_t> background, const ClipRect* clip) {
    Face& logical = faceFor(font);
    const int cached = cachedWidthIfAll(logical, text);
    TextRun run{cached >= 0 ? cached : QFontMetrics(logical.font).horizontalAdvance(toQString(text)), logical.height};
    const long long k = dst.scale;
    ClipRect deviceClip{0, 0, dst.width, dst.height};
    if (clip) deviceClip = {int(clip->left * k), int(clip->top * k), int(clip->right * k), int(clip->bottom * k)};
    const Bounds b = clipBounds(dst, &deviceClip);
    if (b.empty() || text.empty()) return run;
    color &= kRgbMask;
    Face& device = deviceFaceFor(font, int(k));
    const long long left = x * k, top = y * k;
    // The device face's cell top, so that its baseline falls on the logical one.
    const long long cellY = top + logical.ascent * k - device.ascent;
    if (cached < 0) {
        if (background) {
            for (long long row = 0; row < logical.height * k; ++row)
                hline(dst, b, top + row, left, left + run.width * k, *background & kRgbMask);
        }
        drawWithPainter(dst, b, device, int(left), int(cellY), text, font, color, std::nullopt);
        return run;
    }
    if (background) {
        for (long long row = 0; row < logical.height * k; ++row)
            hline(dst, b, top + row, left, left + run.width * k, *background & kRgbMask);
    }
    long long pen = x;
    forEachCodePoint(text, [&](uint32_t cp) {
        blitGlyph(dst, b, device, device.glyph(cp), pen * k, cellY, color);
        pen += logical.glyphs[cp].advance;
        return true;
    });
    for (int t = 0; t < device.lineWidth; ++t) {
        if (font.Underline()) hline(dst, b, cellY + device.underlineRow + t, left, left + run.width * k, color);
        if (font.Strikethrough()) hline(dst, b, cellY + device.strikeRow + t, left, left + run.width * k, color);
    }
    return run;
}

TextRun measureText(const Font& font, std::string_view text) {
    Face& face = faceFor(font);
    const int cached = cachedWidthIfAll(face, text);
    if (cached >= 0) return {cached, face.height};
    return {QFontMetrics(face.font).horizontalAdvance(toQString(text)), face.height};
}

void drawText(Pixels& dst, int x, int y, std::string_view text, const Font& font, uint32_t color,
              std::optional<uint32_t> background, const ClipRect* clip) {
    drawTextRun(dst, x, y, text, font, color, background, clip);
}

int textWidthPixels(const Font& font, std::string_view text) { return measureText(font, text).width; }

int textHeightPixels(const Font& font, std::string_view /*text*/) { return faceFor(font).height; }

}  // namespace host::detail
