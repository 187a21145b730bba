#pragma once
// Building blocks shared by the raster_*.cpp files: clipping and the sixteen two-operand
// raster operations applied to single pixels and to horizontal runs. Pixel values are
// 0x00RRGGBB; every operation keeps the top byte clear so that a pixel read back equals the
// colour written.

#include <algorithm>
#include <cstdint>
#include <optional>
#include <string_view>
#include <vector>
#include "host/detail/raster.h"
#include "host/errors.h"

namespace host::detail {

constexpr uint32_t kRgbMask = 0x00FFFFFFu;

// The writable area of a target: the target itself, narrowed by an optional ClipRect.
// right/bottom exclusive.
struct Bounds {
    int left = 0, top = 0, right = 0, bottom = 0;
    bool empty() const { return left >= right || top >= bottom; }
    bool contains(int x, int y) const { return x >= left && x < right && y >= top && y < bottom; }
};

inline Bounds clipBounds(int width, int height, const ClipRect* clip) {
    Bounds b{0, 0, std::max(width, 0), std::max(height, 0)};
    if (clip) {
        b.left = std::max(b.left, clip->left);
        b.top = std::max(b.top, clip->top);
        b.right = std::min(b.right, clip->right);
        b.bottom = std::min(b.bottom, clip->bottom);
    }
    return b;
}
inline Bounds clipBounds(const Pixels& dst, const ClipRect* clip) { return clipBounds(dst.width, dst.height, clip); }

inline bool validDrawMode(int16_t mode) { return mode >= 1 && mode <= 16; }

// A drawing mode outside 1..16 is the runtime's "Invalid property value"; it is refused
// before any pixel changes.
inline void checkDrawMode(int16_t mode) {
    if (!validDrawMode(mode)) raiseError(err::InvalidPropertyValue);
}

// Mode m (1..16) is a truth table: bit (2 * pen + dst) of (m - 1) gives the result bit for
// that pair of source bits. Written out per mode so the compiler folds each one to the two
// or three instructions it needs.
template <int M>
inline uint32_t rop2(uint32_t d, uint32_t p) {
    constexpr unsigned t = unsigned(M - 1);
    uint32_t r = 0;
    if constexpr ((t & 8u) != 0) r |= p & d;
    if constexpr ((t & 4u) != 0) r |= p & ~d;
    if constexpr ((t & 2u) != 0) r |= ~p & d;
    if constexpr ((t & 1u) != 0) r |= ~p & ~d;
    return r & kRgbMask;
}

// Calls f.template operator()<M>() for the mode known only at run time. The mode must be
// valid (checked by the caller).
template <class F>
inline void dispatchRop2(int16_t mode, F&& f) {
    switch (mode) {
    case 1: f.template operator()<1>(); break;
    case 2: f.template operator()<2>(); break;
    case 3: f.template operator()<3>(); break;
    case 4: f.template operator()<4>(); break;
    case 5: f.template operator()<5>(); break;
    case 6: f.template operator()<6>(); break;
    case 7: f.template operator()<7>(); break;
    case 8: f.template operator()<8>(); break;
    case 9: f.template operator()<9>(); break;
    case 10: f.template operator()<10>(); break;
    case 11: break;   // nop: the destination stays as it is
    case 12: f.template operator()<12>(); break;
    case 13: f.template operator()<13>(); break;
    case 14: f.template operator()<14>(); break;
    case 15: f.template operator()<15>(); break;
    case 16: f.template operator()<16>(); break;
    default: break;
    }
}

// Runs of pixels, the bulk of every face drawn: filling, copying with the top byte cleared
// (pictures onto a surface), and copying with it set (a surface's image as an opaque
// bitmap). They are built for the widest vector unit the machine has.
#if defined(__x86_64__) && defined(__GNUC__) && !defined(__clang__)
#define ZK_PIXEL_RUN [[gnu::target_clones("avx2", "default")]]
#else
#define ZK_PIXEL_RUN
#endif
void copyClearingTop(uint32_t* dst, const uint32_t* src, size_t n);
void copySettingTop(uint32_t* dst, const uint32_t* src, size_t n);

// Applies a valid mode (1..16) to `rows` runs of `width` pixels each, the first starting at
// `first` and each next one `stride` pixels after the one before (an already clipped
// rectangle of a target). The mode is looked up once for the whole rectangle; every row is
// then one loop written for that mode, which the compiler turns into vector instructions.
void applyRect(uint32_t* first, size_t stride, size_t width, size_t rows, uint32_t pen, int16_t mode);

// Applies the mode to the run row[x0..x1) (already clipped).
inline void applySpan(uint32_t* row, int x0, int x1, uint32_t pen, int16_t mode) {
    if (x0 >= x1) return;
    applyRect(row + x0, 0, size_t(x1 - x0), 1, pen, mode);
}

// One pixel, with clipping.
inline void plot(Pixels& dst, const Bounds& b, int x, int y, uint32_t pen, int16_t mode) {
    if (!b.contains(x, y)) return;
    uint32_t& d = dst.data[size_t(y) * size_t(dst.width) + size_t(x)];
    d = applyRop2(mode, d, pen);
}

// A mask of covered pixels over a rectangle of the target, for shapes whose pixels are found
// first and drawn afterwards (wide pens, circles), so that every pixel receives the drawing
// mode exactly once even where the shape overlaps itself.
struct Coverage {
    int left = 0, top = 0, width = 0, height = 0;
    std::vector<uint8_t> bits;
    Coverage(int l, int t, int w, int h) : left(l), top(t), width(std::max(w, 0)), height(std::max(h, 0)),
                                           bits(size_t(width) * size_t(height), 0) {}
    void set(int x, int y) {
        x -= left; y -= top;
        if (x >= 0 && y >= 0 && x < width && y < height) bits[size_t(y) * size_t(width) + size_t(x)] = 1;
    }
};
void applyCoverage(Pixels& dst, const Coverage& c, uint32_t pen, int16_t mode, const Bounds& b);

// drawText and the text's size in one go (one look-up of the font's glyphs): the width of
// the run and the height of a line, in pixels.
struct TextRun {
    int width = 0, height = 0;
};
TextRun drawTextRun(Pixels& dst, int x, int y, std::string_view text, const Font& font, uint32_t color,
                    std::optional<uint32_t> background, const ClipRect* clip = nullptr);
TextRun measureText(const Font& font, std::string_view text);

// Whether a one-pixel pen of a dash style (1..4) draws the pixel `pos` pixels along its path;
// the other styles draw every pixel.
bool dashOn(int16_t drawStyle, long long pos);

// An ellipse, arc or pie centred on pixel (cx, cy) with half-axes rx and ry in pixels.
// Angles in radians, counter-clockwise from the positive x axis as the eye sees it; a
// negative angle also draws the radius to that end (both negative: a closed pie).
struct EllipseShape {
    int cx = 0, cy = 0;
    double rx = 0, ry = 0;
    bool arc = false;          // false: the whole ellipse
    double start = 0, end = 0; // arcs only, as given (sign included)
};
// The outline in the pen (DrawMode, DrawStyle, DrawWidth) and, for a whole ellipse or a pie,
// the inside in a fill style (1: none), each pixel drawn once and symmetrically about the
// centre.
void drawEllipse(Pixels& dst, const EllipseShape& e, uint32_t pen, int16_t drawMode, int16_t drawStyle,
                 int16_t width, uint32_t fill, int16_t fillStyle, const ClipRect* clip = nullptr);

// The same drawing on a target of device scale > 1 (raster_scaled.cpp, raster_text.cpp,
// raster_picture.cpp): coordinates are logical pixels. The functions of raster.h come here
// when their target's scale is not 1.
namespace scaled {
void drawLine(Pixels& dst, int x1, int y1, int x2, int y2, uint32_t pen, int16_t drawMode, int16_t drawStyle,
              int16_t width, const ClipRect* clip);
void fillBox(Pixels& dst, int x1, int y1, int x2, int y2, uint32_t pen, int16_t drawMode, const ClipRect* clip);
void drawBox(Pixels& dst, int x1, int y1, int x2, int y2, uint32_t pen, int16_t drawMode, int16_t drawStyle,
             int16_t width, const ClipRect* clip);
void fillBoxStyled(Pixels& dst, int x1, int y1, int x2, int y2, uint32_t color, int16_t fillStyle, int16_t drawMode,
                   const ClipRect* clip);
void drawEllipse(Pixels& dst, const EllipseShape& e, uint32_t pen, int16_t drawMode, int16_t drawStyle, int16_t width,
                 uint32_t fill, int16_t fillStyle, const ClipRect* clip);
TextRun drawTextRun(Pixels& dst, int x, int y, std::string_view text, const Font& font, uint32_t color,
                    std::optional<uint32_t> background, const ClipRect* clip);
}  // namespace scaled

}  // namespace host::detail
