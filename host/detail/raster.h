#pragma once
// Pixel operations shared by every surface and by the windowless children that containers
// paint (lines, labels, images), so that all of them follow one pixel convention (see
// host/surface.h). Pixel values are 0x00RRGGBB; coordinates are pixels of the target.

#include <cstdint>
#include <optional>
#include <string_view>
#include "host/font.h"
#include "host/picture.h"

namespace host::detail {

struct ClipRect { int left = 0, top = 0, right = 0, bottom = 0; };   // right/bottom exclusive

// Applies one of the sixteen two-operand raster operations (1..16) to a destination pixel.
uint32_t applyRop2(int16_t drawMode, uint32_t dst, uint32_t pen);

// A plain line: the Bresenham path from (x1, y1) up to but not including (x2, y2) for
// width 1; a pen of `width` pixels centred on the path, end point included, otherwise.
void drawLine(Pixels& dst, int x1, int y1, int x2, int y2, uint32_t pen, int16_t drawMode = 13,
              int16_t drawStyle = 0, int16_t width = 1, const ClipRect* clip = nullptr);
// Every pixel from (x1, y1) to (x2, y2) inclusive, corners in any order.
void fillBox(Pixels& dst, int x1, int y1, int x2, int y2, uint32_t pen, int16_t drawMode = 13,
             const ClipRect* clip = nullptr);
// Outline of the same box.
void drawBox(Pixels& dst, int x1, int y1, int x2, int y2, uint32_t pen, int16_t drawMode = 13,
             int16_t drawStyle = 0, int16_t width = 1, const ClipRect* clip = nullptr);

// Fills every pixel from (x1, y1) to (x2, y2) inclusive in a fill style: 0 solid, 1 nothing,
// 2..7 hatches (horizontal, vertical, upward diagonal, downward diagonal, cross, diagonal
// cross) of one-pixel lines every 8 pixels, aligned to the target's origin; the pixels between
// hatch lines keep what they show. Another style raises 380.
void fillBoxStyled(Pixels& dst, int x1, int y1, int x2, int y2, uint32_t color, int16_t fillStyle,
                   int16_t drawMode = 13, const ClipRect* clip = nullptr);
// The pixels of a box that its outline (drawBox with the same style and width) leaves
// uncovered, inclusive; false when the outline covers the whole box.
bool boxInterior(int x1, int y1, int x2, int y2, int16_t drawStyle, int16_t width, int& left,
                 int& top, int& right, int& bottom);
// Whether a hatch fill style (2..7) covers a pixel of the target; style 0 covers every pixel.
bool fillCovers(int16_t fillStyle, int x, int y);

// Copies (part of) a picture onto dst, scaled to dw x dh; icons and pictures with alpha are
// drawn through their mask. opcode: a three-operand raster operation (0xCC0020 copy).
void drawPicture(Pixels& dst, const Picture& pic, int dx, int dy, int dw, int dh, int sx, int sy,
                 int sw, int sh, int32_t opcode = 0xCC0020, const ClipRect* clip = nullptr);

// Text in a font; (x, y) is the top-left corner of the text's cell. Without a background the
// glyphs are drawn alone (transparent text).
void drawText(Pixels& dst, int x, int y, std::string_view text, const Font& font, uint32_t color,
              std::optional<uint32_t> background = {}, const ClipRect* clip = nullptr);
// Size of a text in pixels in a font (width of the run; height of one line).
int textWidthPixels(const Font& font, std::string_view text);
int textHeightPixels(const Font& font, std::string_view text);

}  // namespace host::detail
