#pragma once
// The retained drawing surface of a form, a PictureBox and a user control's own window.
//
// Pixel convention (the same on every surface, and for the Line children that containers
// paint):
//   * A coordinate in the surface's scale maps to pixel space by
//       px = (x - ScaleLeft) * innerPixelWidth / ScaleWidth   (likewise y)
//     and a point lands on pixel floor(px + 0.5).
//   * A plain line covers the pixels of the Bresenham path from its start point up to, but
//     not including, its end point (as the platform's line drawing did). A line whose two
//     ends fall on the same pixel draws nothing. DrawWidth > 1 draws a pen of that many
//     pixels centred on the path, end point included.
//   * A box ("B") outlines, and a filled box ("BF") covers, every pixel from the first
//     corner to the second corner inclusive.
//   * Text is drawn without a background box unless FontTransparent is false; its top-left
//     corner is at CurrentX/CurrentY; printing advances CurrentX by the text's width.
//   * DrawMode applies to lines, boxes, points and circles (all sixteen two-operand raster
//     operations, 1 = black ... 13 = copy pen ... 16 = white); text and pictures are copied.
//
// AutoRedraw true: drawing goes into the persistent image, which is what the window shows.
// AutoRedraw false: drawing goes to the window only and is lost at the next repaint, when
// the window is redrawn from the persistent image and the owner's Paint handler runs.

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include "host/font.h"
#include "host/picture.h"
#include "host/variant.h"

namespace host {

namespace scalemode {
constexpr int16_t User = 0, Twip = 1, Point = 2, Pixel = 3, Character = 4, Inch = 5,
                  Millimeter = 6, Centimeter = 7;
}
namespace drawmode {
constexpr int16_t Blackness = 1, NotMergePen = 2, MaskNotPen = 3, NotCopyPen = 4,
                  MaskPenNot = 5, Invert = 6, XorPen = 7, NotMaskPen = 8, MaskPen = 9,
                  NotXorPen = 10, Nop = 11, MergeNotPen = 12, CopyPen = 13,
                  MergePenNot = 14, MergePen = 15, Whiteness = 16;
}
namespace drawstyle {
constexpr int16_t Solid = 0, Dash = 1, Dot = 2, DashDot = 3, DashDotDot = 4, Transparent = 5,
                  InsideSolid = 6;
}
namespace fillstyle {
constexpr int16_t Solid = 0, Transparent = 1, HorizontalLine = 2, VerticalLine = 3,
                  UpwardDiagonal = 4, DownwardDiagonal = 5, Cross = 6, DiagonalCross = 7;
}

enum class LineForm { Plain, Box, FilledBox };   // Line ..., Line ..., B, Line ..., BF

// Colour-adjustment record of a device context (24 bytes in the platform's layout).
struct ColorAdjustment {
    uint16_t caSize = 0, caFlags = 0, caIlluminantIndex = 0;
    uint16_t caRedGamma = 0, caGreenGamma = 0, caBlueGamma = 0;
    uint16_t caReferenceBlack = 0, caReferenceWhite = 0;
    int16_t caContrast = 0, caBrightness = 0, caColorfulness = 0, caRedGreenTint = 0;
};
// An opaque device context. 0 is none.
using HDC = int32_t;
// Set/GetColorAdjustment on a surface's device context. Set accepts a record only with
// caSize 24 and every field in its documented range, and returns false otherwise.
bool SetColorAdjustment(HDC hdc, const ColorAdjustment& ca);
bool GetColorAdjustment(HDC hdc, ColorAdjustment& ca);

class Surface {
public:
    Surface();
    ~Surface();
    Surface(const Surface&) = delete;
    Surface& operator=(const Surface&) = delete;

    // ---- State ------------------------------------------------------------------------
    bool AutoRedraw() const;
    void setAutoRedraw(bool on);
    int16_t ScaleMode() const;
    void setScaleMode(int16_t mode);               // 0..7; another value raises 380
    float ScaleLeft() const;
    void setScaleLeft(float v);                    // switches to a user scale
    float ScaleTop() const;
    void setScaleTop(float v);
    float ScaleWidth() const;
    void setScaleWidth(float v);                   // 0 raises 380
    float ScaleHeight() const;
    void setScaleHeight(float v);
    float CurrentX() const;
    void setCurrentX(float v);
    float CurrentY() const;
    void setCurrentY(float v);
    OLE_COLOR ForeColor() const;
    void setForeColor(OLE_COLOR c);
    OLE_COLOR BackColor() const;
    void setBackColor(OLE_COLOR c);                // also clears the surface, as the runtime did
    OLE_COLOR FillColor() const;
    void setFillColor(OLE_COLOR c);
    int16_t FillStyle() const;
    void setFillStyle(int16_t s);                  // 0..7, else 380
    int16_t DrawMode() const;
    void setDrawMode(int16_t m);                   // 1..16, else 380
    int16_t DrawStyle() const;
    void setDrawStyle(int16_t s);                  // 0..6, else 380
    int16_t DrawWidth() const;
    void setDrawWidth(int16_t w);                  // 1..32767, else 380

    // The surface keeps its own font object; assigning one copies its values.
    FontRef Font() const;
    void setFont(const FontRef& f);
    bool FontBold() const;
    void setFontBold(bool b);
    bool FontItalic() const;
    void setFontItalic(bool b);
    std::string FontName() const;
    void setFontName(const std::string& n);
    float FontSize() const;
    void setFontSize(float s);
    bool FontStrikethru() const;
    void setFontStrikethru(bool b);
    bool FontUnderline() const;
    void setFontUnderline(bool b);
    bool FontTransparent() const;
    void setFontTransparent(bool b);

    // Background picture, drawn at the top-left corner under everything drawn since.
    PictureRef Picture() const;
    void setPicture(const PictureRef& p);
    // A picture of the persistent image (everything drawn so far with AutoRedraw on).
    PictureRef Image() const;
    HDC hDC() const;

    // ---- Methods ----------------------------------------------------------------------
    void Cls();
    // Line (x1,y1)-(x2,y2), color, [B|BF]. An absent colour means ForeColor. The pen moves
    // to (x2, y2).
    void Line(float x1, float y1, float x2, float y2, std::optional<OLE_COLOR> color = {},
              LineForm form = LineForm::Plain);
    void PSet(float x, float y, std::optional<OLE_COLOR> color = {});
    OLE_COLOR Point(float x, float y) const;       // -1 (as OLE_COLOR 0xFFFFFFFF) outside
    // Circle; angles in radians (negative: draw the radius too), aspect = height/width.
    void Circle(float x, float y, float radius, std::optional<OLE_COLOR> color = {},
                std::optional<float> start = {}, std::optional<float> end = {},
                std::optional<float> aspect = {});
    // Print text at CurrentX/CurrentY. With newline the pen returns to the left edge one
    // line lower; without it the pen moves right by the text's width.
    void Print(std::string_view text, bool newline = false);
    float TextWidth(std::string_view text) const;   // in the current scale
    float TextHeight(std::string_view text) const;
    // PaintPicture picture, x, y, [w, h], [sx, sy, sw, sh], [opcode]: absent sizes mean the
    // picture's natural size; the opcode is a three-operand raster operation (0xCC0020 copy).
    void PaintPicture(const PictureRef& pic, float x, float y,
                      std::optional<float> w = {}, std::optional<float> h = {},
                      std::optional<float> sx = {}, std::optional<float> sy = {},
                      std::optional<float> sw = {}, std::optional<float> sh = {},
                      std::optional<int32_t> opcode = {});
    // Shows everything drawn so far at once.
    void Refresh();

    // ---- Unit conversion --------------------------------------------------------------
    float ScaleX(float v, int16_t from, int16_t to) const;
    float ScaleY(float v, int16_t from, int16_t to) const;
    float toPixelX(float x) const;   // scale units -> pixel space (not rounded)
    float toPixelY(float y) const;
    float fromPixelX(float px) const;
    float fromPixelY(float py) const;

    // ---- Host side --------------------------------------------------------------------
    // The window's inner size in pixels; set by the window that shows the surface. The
    // content stays anchored at the top-left corner and new area shows the background. A
    // unit scale measures the new size; a user scale keeps ScaleLeft/ScaleTop and the size
    // of its unit, so ScaleWidth/ScaleHeight grow and shrink with the pixels (4200 units
    // across 58 pixels become 8979.31 across 124).
    void setPixelSize(int width, int height);
    int pixelWidth() const;
    int pixelHeight() const;
    // Device pixels per logical pixel, across and down (1, or 2 on a screen of twice the
    // density); set by the window from its device pixel ratio. Everything above is in logical
    // pixels and does not change with it: the images are at device resolution (displayed()),
    // lines and boxes cover whole logical pixels, text is drawn from a face `scale` times as
    // large, pictures are scaled once, smoothly. Point reads the top-left device pixel of a
    // logical pixel, Image gives a picture at the same scale.
    int deviceScale() const;
    void setDeviceScale(int scale);
    // What the window shows before windowless children are painted over it, in device pixels
    // (its `scale` is deviceScale()).
    const Pixels& displayed() const;
    // Called whenever what displayed() shows has changed (drawing, Cls, BackColor, Picture,
    // Refresh); the window shows displayed() again. That is not a repaint: the window calls
    // beginRepaint() only when the window system asks it to redraw.
    void setInvalidateCallback(std::function<void()> cb);
    // A repaint of the window from the persistent image: with AutoRedraw off, what was drawn
    // since is lost. Returns true when the owner should receive Paint (AutoRedraw off).
    bool beginRepaint();

    struct State;
private:
    std::unique_ptr<State> s_;
};

}  // namespace host
