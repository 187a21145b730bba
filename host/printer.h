#pragma once
// The printer object: a page drawn with the calls of a drawing surface (Line, PSet, Circle,
// Print, TextWidth, TextHeight, PaintPicture, the scale, pen and font state), sent to the
// system's printer or written to a PDF file.
//
// A document starts with the first drawing call, NewPage ends a page and starts the next, and
// EndDoc sends the document (a document still open when the program ends is sent then). The
// device settings (Copies, Orientation, PaperSize, PrintQuality) apply from the next document
// on; where a document goes (the printer or the output file) is read when it is sent.
//
// Where the page goes: the printer chosen in the last confirmed print dialog, else the
// system's default printer; a PDF file when the dialog chose one (OutputFile), when no printer
// exists, or when OutputFile is set. Without a file name a new file in the user's documents
// folder is taken, never one that exists.
//
// Coordinates are twips from the top-left corner of the printable area unless ScaleMode or
// the Scale properties say otherwise. Lines, boxes and circles are drawn as on a surface
// (DrawWidth in device pixels, 1 the thinnest line the device draws); text keeps its
// characters, so a PDF file holds it as text. DrawMode is not offered: a page is not read back.

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "host/font.h"
#include "host/object.h"
#include "host/picture.h"
#include "host/surface.h"

namespace host {

namespace detail { struct PrinterDevice; }

// Paper size codes (the platform's published values) the printer object knows.
namespace paper {
constexpr int16_t Letter = 1, Legal = 5, Executive = 7, A3 = 8, A4 = 9, A5 = 11, B5 = 13;
}
// PrintQuality: a resolution in dots per inch, or one of these.
namespace printquality {
constexpr int16_t Draft = -1, Low = -2, Medium = -3, High = -4;
}

class Printer : public Object {
public:
    Printer();
    ~Printer() override;
    const ClassInfo& classInfo() const override;

    // ---- Device settings ------------------------------------------------------------------
    HDC hDC() const;
    int16_t Copies() const;
    void setCopies(int16_t c);           // 1 or more, else 380
    int16_t Orientation() const;
    void setOrientation(int16_t o);      // 1 portrait, 2 landscape, else 380
    int16_t PaperSize() const;
    void setPaperSize(int16_t p);        // a code of host::paper, else 380
    int16_t PrintQuality() const;
    void setPrintQuality(int16_t q);     // -1..-4 or 72..2400 dots per inch, else 380
    // The printer's name; empty when the page goes to a PDF file.
    std::string DeviceName() const;
    // The PDF file the page goes to; empty when it goes to a printer. Setting a file name
    // sends the next document there; setting "" returns to the printer.
    std::string OutputFile() const;
    void setOutputFile(const std::string& path);

    // ---- Page ---------------------------------------------------------------------------------
    // The paper's size in twips, as oriented.
    float Width() const;
    float Height() const;
    // The page number of the page being drawn, from 1.
    int16_t Page() const;
    int16_t ScaleMode() const;
    void setScaleMode(int16_t mode);     // 0..7, else 380
    float ScaleLeft() const;
    void setScaleLeft(float v);          // a user scale from now on
    float ScaleTop() const;
    void setScaleTop(float v);
    float ScaleWidth() const;            // the printable area in the current scale
    void setScaleWidth(float v);         // 0 raises 380
    float ScaleHeight() const;
    void setScaleHeight(float v);
    float CurrentX() const;
    void setCurrentX(float v);
    float CurrentY() const;
    void setCurrentY(float v);
    OLE_COLOR ForeColor() const;
    void setForeColor(OLE_COLOR c);
    OLE_COLOR FillColor() const;
    void setFillColor(OLE_COLOR c);
    int16_t FillStyle() const;
    void setFillStyle(int16_t s);        // 0..7, else 380
    int16_t DrawStyle() const;
    void setDrawStyle(int16_t s);        // 0..6, else 380
    int16_t DrawWidth() const;
    void setDrawWidth(int16_t w);        // 1..32767, else 380
    FontRef Font() const;
    void setFont(const FontRef& f);      // copies the font's values
    bool FontTransparent() const;
    void setFontTransparent(bool b);

    // ---- Drawing --------------------------------------------------------------------------------
    void Line(float x1, float y1, float x2, float y2, std::optional<OLE_COLOR> color = {},
              LineForm form = LineForm::Plain);
    void PSet(float x, float y, std::optional<OLE_COLOR> color = {});
    void Circle(float x, float y, float radius, std::optional<OLE_COLOR> color = {},
                std::optional<float> start = {}, std::optional<float> end = {},
                std::optional<float> aspect = {});
    void Print(std::string_view text, bool newline = false);
    float TextWidth(std::string_view text) const;
    float TextHeight(std::string_view text) const;
    // The picture at (x, y), w x h (its natural size when absent); part of it with sx..sh.
    // A page is not read back, so the only raster operation is the copy (0xCC0020); another
    // raises error 5.
    void PaintPicture(const PictureRef& pic, float x, float y, std::optional<float> w = {},
                      std::optional<float> h = {}, std::optional<float> sx = {},
                      std::optional<float> sy = {}, std::optional<float> sw = {},
                      std::optional<float> sh = {}, std::optional<int32_t> opcode = {});
    void NewPage();
    // Sends the document. Without a document nothing happens.
    void EndDoc();
    // Drops the document being drawn; nothing is printed and a PDF file begun is removed.
    void KillDoc();

    // Where the last document went: the printer's name or the PDF file's path.
    const std::string& SentTo() const { return sentTo_; }

    detail::PrinterDevice& device() const { return *d_; }

private:
    std::unique_ptr<detail::PrinterDevice> d_;
    std::string sentTo_;
};

// The host's printer object.
std::shared_ptr<Printer> printer();

}  // namespace host
