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
#include <QFontInfo>
#include <QFontMetrics>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QString>

#include <algorithm>
#include <array>
#include <cmath>
#include <filesystem>
#include <map>
#include <optional>
#include <memory>
#include <vector>

#include "host/detail/face_file.h"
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
    // The covered pixels as offsets from the cell's top-left pixel in a buffer `stride`
    // pixels wide: made from the runs when a buffer of another width is drawn on, so that
    // printing a character is one loop of stores.
    int stride = 0;
    std::vector<int32_t> offsets;
};

// Whether this run made a face or a glyph the face file lacks, and whether a face read from
// the file turned out other than the platform now makes it (the file is then dropped).
bool g_facesMade = false;
bool g_fileContradicted = false;

struct Face {
    // What identifies the face: the font's values that change its glyphs.
    std::string name;
    float size = 0;
    int16_t weight = 400;
    bool italic = false;
    int pixelSize = 0;
    int scale = 1;   // device pixels per logical pixel: the glyphs are `scale` times as large

    int ascent = 0, height = 0, underlineRow = 0, strikeRow = 0, lineWidth = 1;
    std::array<Glyph, 256> glyphs;
    std::vector<Run> runs;
    uint64_t lastUse = 0;
    // A face read from the face file has its cell and glyphs and no platform font until
    // something needs one (a character it lacks, a text beyond the cached range).
    bool fromFile = false;

    bool matches(const Font& f, int px) const {
        return px == pixelSize && f.Weight() == weight && f.Italic() == italic && f.Size() == size &&
               f.Name() == name;
    }

    Face(const Font& f, int px, int deviceScale)
        : name(f.Name()), size(f.Size()), weight(f.Weight()), italic(f.Italic()), pixelSize(px), scale(deviceScale) {
        realize();
        g_facesMade = true;
    }

    explicit Face(const StoredFace& s)
        : name(s.name), size(s.size), weight(s.weight), italic(s.italic), pixelSize(s.pixelSize), scale(s.scale),
          ascent(s.ascent), height(s.height), underlineRow(s.underlineRow), strikeRow(s.strikeRow),
          lineWidth(s.lineWidth), fromFile(true) {
        for (const StoredGlyph& sg : s.glyphs) {
            Glyph& g = glyphs[sg.codePoint];
            g.ready = true;
            g.advance = sg.advance;
            g.first = uint32_t(runs.size());
            for (const StoredRun& r : sg.runs) addRun(g, r.dy, r.x0, r.x1);
            g.count = uint32_t(runs.size()) - g.first;
        }
    }

    const QFont& font() {
        if (!font_) realize();
        return *font_;
    }

    StoredFace stored() {
        StoredFace s{name, size, weight, italic, pixelSize, scale, ascent, height, underlineRow, strikeRow, lineWidth,
                     {}, QFontInfo(font()).family().toStdString()};
        for (uint32_t cp = 0; cp < glyphs.size(); ++cp) {
            const Glyph& g = glyphs[cp];
            if (!g.ready) continue;
            StoredGlyph sg{uint8_t(cp), g.advance, {}};
            for (uint32_t i = 0; i < g.count; ++i) {
                const Run& r = runs[g.first + i];
                sg.runs.push_back({r.dy, r.x0, r.x1});
            }
            s.glyphs.push_back(std::move(sg));
        }
        return s;
    }

    static constexpr QFont::StyleStrategy QFontStyleStrategy() {
        return QFont::StyleStrategy(QFont::NoAntialias | QFont::NoSubpixelAntialias);
    }

    Glyph& glyph(uint32_t cp) {
        Glyph& g = glyphs[cp];
        if (!g.ready) render(cp, g);
        return g;
    }

private:
    std::optional<QFont> font_;

    // The platform's font for the face, and its cell and lines; a face read from the file
    // must come out as it was stored.
    void realize() {
        const FaceChoice choice = chooseFace(Font(name, size, weight, italic), pixelSize, QFontStyleStrategy(), scale);
        font_ = choice.font;
        font_->setKerning(false);
        QFontMetrics fm(*font_);
        const int a = choice.ascent, h = choice.ascent + choice.descent;
        const int lw = std::max(1, int(std::lround(fm.lineWidth())));
        // Rows measured from the cell's top; both lines stay inside the cell.
        const int under = std::clamp(a + std::max(1, fm.underlinePos()) - 1, 0, std::max(0, h - lw));
        const int strike = std::clamp(a - fm.strikeOutPos(), 0, std::max(0, h - lw));
        if (fromFile && (a != ascent || h != height || lw != lineWidth || under != underlineRow || strike != strikeRow))
            g_fileContradicted = true;
        ascent = a;
        height = h;
        lineWidth = lw;
        underlineRow = under;
        strikeRow = strike;
    }

    void addRun(Glyph& g, int dy, int x0, int x1) {
        runs.push_back({int16_t(dy), int16_t(x0), int16_t(x1)});
        if (g.right < g.left) { g.left = int16_t(x0); g.right = int16_t(x1); g.top = int16_t(dy); }
        g.left = std::min<int16_t>(g.left, int16_t(x0));
        g.right = std::max<int16_t>(g.right, int16_t(x1));
        g.top = std::min<int16_t>(g.top, int16_t(dy));
        g.bottom = std::max<int16_t>(g.bottom, int16_t(dy + 1));
    }

    // Renders one character into a scratch image with room for overhangs on every side,
    // and keeps its covered pixels as runs.
    void render(uint32_t cp, Glyph& g) {
        g_facesMade = true;
        g.ready = true;
        g.first = uint32_t(runs.size());
        if (cp < 0x20 || (cp >= 0x7F && cp < 0xA0)) return;   // control characters: no ink, no width
        const QString s{QChar(char16_t(cp))};
        QFontMetrics fm(font());
        g.advance = fm.horizontalAdvance(s);
        const int pad = pixelSize * scale + 2;
        QImage img(g.advance + 2 * pad, height + 2 * pad, QImage::Format_ARGB32_Premultiplied);
        img.fill(0);
        {
            QPainter p(&img);
            p.setFont(font());
            p.setPen(Qt::white);
            p.drawText(QPoint(pad, pad + ascent), s);
        }
        for (int y = 0; y < img.height(); ++y) {
            const QRgb* line = reinterpret_cast<const QRgb*>(img.constScanLine(y));
            for (int x = 0; x < img.width();) {
                if (qAlpha(line[x]) < 128) { ++x; continue; }
                int e = x;
                while (e < img.width() && qAlpha(line[e]) >= 128) ++e;
                addRun(g, y - pad, x - pad, e - pad);
                x = e;
            }
        }
        g.count = uint32_t(runs.size()) - g.first;
    }
};

// The faces of the face file this program found at its start (read once, when the first
// text is measured or drawn), taken as they are asked for.
struct FileFaces {
    bool read = false;
    std::string environment;
    std::vector<StoredFace> faces;

    std::unique_ptr<Face> take(const Font& f, int px, int scale) {
        if (!read) {
            read = true;
            if (!qGuiApp) return nullptr;
            environment = fontEnvironment();
            if (auto file = readValidFaceFile(faceFilePath(environment), environment)) faces = std::move(file->faces);
        }
        for (auto it = faces.begin(); it != faces.end(); ++it)
            if (it->pixelSize == px && it->scale == scale && it->weight == f.Weight() && it->italic == f.Italic() &&
                it->size == f.Size() && it->name == f.Name()) {
                auto face = std::make_unique<Face>(*it);
                faces.erase(it);
                return face;
            }
        return nullptr;
    }
};
FileFaces& fileFaces() {
    static FileFaces f;
    return f;
}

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
    const std::vector<std::unique_ptr<Face>>& faces() const { return faces_; }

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
        std::unique_ptr<Face> face = fileFaces().take(f, px, scale_);
        faces_.push_back(face ? std::move(face) : std::make_unique<Face>(f, px, scale_));
        faces_.back()->lastUse = clock_;
        return *faces_.back();
    }
    static constexpr size_t kLimit = 16;
    std::vector<std::unique_ptr<Face>> faces_;
    uint64_t clock_ = 0;
    Face* last_ = nullptr;
    int scale_;
};

// The faces at scale 1 and those whose glyphs are drawn on a target of device scale > 1.
struct Faces {
    FaceCache logical;
    std::map<int, FaceCache> device;
};
Faces& faces() {
    static Faces f;
    return f;
}

Face& faceFor(const Font& f) { return faces().logical.get(f); }

Face& deviceFaceFor(const Font& f, int scale) {
    return faces().device.try_emplace(scale, scale).first->second.get(f);
}

template <class F>
void forEachFace(F&& f) {
    for (auto& face : faces().logical.faces()) f(*face);
    for (auto& [scale, cache] : faces().device)
        for (auto& face : cache.faces()) f(*face);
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
    QFont f = face.font();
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

// One glyph's runs at the pen. A glyph wholly inside the bounds (the usual case) is stored
// pixel by pixel from its offsets, without testing each run.
inline void blitGlyph(Pixels& dst, const Bounds& b, const Face& face, Glyph& g, long long penX, long long cellY,
                      uint32_t color) {
    if (g.right < g.left) return;
    const Run* runs = face.runs.data() + g.first;
    if (penX + g.left >= b.left && penX + g.right <= b.right && cellY + g.top >= b.top && cellY + g.bottom <= b.bottom) {
        if (g.stride != dst.width) {
            g.offsets.clear();
            for (uint32_t i = 0; i < g.count; ++i)
                for (int x = runs[i].x0; x < runs[i].x1; ++x) g.offsets.push_back(runs[i].dy * dst.width + x);
            g.stride = dst.width;
        }
        // The pen itself may lie left of the buffer (a caption wider than its button, centred);
        // only the ink, which lies inside, is addressed.
        const long long origin = cellY * dst.width + penX;
        uint32_t* pixels = dst.data.data();
        for (const int32_t o : g.offsets) pixels[origin + o] = color;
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
    TextRun run{cached >= 0 ? cached : QFontMetrics(face.font()).horizontalAdvance(toQString(text)), face.height};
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
        Glyph& g = face.glyphs[cp];   // made ready while measuring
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
    TextRun run{cached >= 0 ? cached : QFontMetrics(logical.font()).horizontalAdvance(toQString(text)), logical.height};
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
    return {QFontMetrics(face.font()).horizontalAdvance(toQString(text)), face.height};
}

void drawText(Pixels& dst, int x, int y, std::string_view text, const Font& font, uint32_t color,
              std::optional<uint32_t> background, const ClipRect* clip) {
    drawTextRun(dst, x, y, text, font, color, background, clip);
}

int textWidthPixels(const Font& font, std::string_view text) { return measureText(font, text).width; }

int textHeightPixels(const Font& font, std::string_view /*text*/) { return faceFor(font).height; }

void saveFaces() {
    FileFaces& file = fileFaces();
    if (!g_facesMade || !file.read || file.environment.empty()) return;
    FaceFile out{file.environment, {}, {}};
    std::vector<std::string> families;
    forEachFace([&](Face& face) {
        out.faces.push_back(face.stored());
        families.push_back(out.faces.back().family);
    });
    // Faces read from the file and not asked for in this run stay in it.
    for (const StoredFace& s : file.faces) {
        out.faces.push_back(s);
        families.push_back(s.family);
    }
    const std::string path = faceFilePath(file.environment);
    if (g_fileContradicted) {
        // The file did not describe what the platform makes here, whatever it was checked
        // against: the next run starts afresh.
        std::error_code ec;
        std::filesystem::remove(path, ec);
        return;
    }
    out.watched = watchedFilesFor(families);
    if (!out.watched.empty()) writeFaceFile(path, out);
}

void forgetFaces() {
    faces().logical = FaceCache();
    faces().device.clear();
    fileFaces() = FileFaces();
    g_facesMade = false;
    g_fileContradicted = false;
}

int facesReadFromFile() {
    int n = 0;
    forEachFace([&](Face& face) { n += face.fromFile ? 1 : 0; });
    return n;
}

}  // namespace host::detail
