#pragma once
// The inside of the printer object, shared by printer*.cpp and the print and page-setup
// dialogs. Only host/ implementation files include this.

#include <QPageLayout>
#include <QPainter>
#include <QPrinter>
#include <QString>

#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include "host/dialogs.h"
#include "host/printer.h"

namespace host::detail {

// Where and how a document prints: what the print dialog chooses and the printer object's
// settings change.
struct DeviceChoice {
    QString printerName;          // empty: a PDF file
    QString outputFile;           // the PDF file; empty: a new file in the documents folder
    int copies = 1;
    bool collate = false;
    QPageLayout layout;
    QPrinter::DuplexMode duplex = QPrinter::DuplexNone;
    QPrinter::ColorMode color = QPrinter::Color;
    int16_t quality = printquality::High;
};

// The system's default printer (the first one when none is marked default) with its default
// paper; a PDF file when the system has no printer.
DeviceChoice defaultChoice();
// Sets up a printer (not yet printing) for a choice, and reads a choice back from one.
void applyChoice(const DeviceChoice& c, QPrinter& p);
DeviceChoice captureChoice(const QPrinter& p, int16_t quality);
// A PDF file in the user's documents folder that does not exist yet.
QString newDocumentFile();
// Device pixels per inch of a print quality.
int qualityDpi(int16_t quality);
// The settings block of a dialog's answer, as the printer was left.
DevModeRecord devModeOf(const QPrinter& p, int16_t quality);
// Paper size codes of the platform and the page sizes they name; 0 for a size without one.
int16_t paperCode(const QPageSize& size);
std::optional<QPageSize> pageSizeOf(int16_t code);

using PageStep = std::function<void(QPainter&)>;

struct PrinterDevice {
    PrinterDevice();
    ~PrinterDevice();

    DeviceChoice choice;
    // Measures pages and text for the current choice; never prints.
    std::unique_ptr<QPrinter> measure;
    void choiceChanged();

    // The document being drawn: each page's drawing, in device pixels of `docChoice`,
    // played onto the printer by EndDoc (once per copy where the device cannot make copies).
    bool inDocument = false;
    DeviceChoice docChoice;
    std::vector<std::vector<PageStep>> pages;
    void draw(PageStep step);

    // Scale, pen and font.
    int16_t scaleMode = 1;
    double scaleLeft = 0, scaleTop = 0, scaleWidth = 0, scaleHeight = 0;   // user scale
    double currentX = 0, currentY = 0;
    OLE_COLOR foreColor = 0, fillColor = 0;
    int16_t fillStyle = 1, drawStyle = 0, drawWidth = 1;
    FontRef font;
    bool fontTransparent = true;
    HDC hdc = 0;

    // The printable area in device pixels of the current choice.
    QRectF paintRect() const;
    double dpi() const { return qualityDpi(choice.quality); }
    // Twips per unit of the current scale, across and down.
    double twipsPerUnitX() const;
    double twipsPerUnitY() const;
    double toDeviceX(double x) const { return (x - scaleLeft) * twipsPerUnitX() * dpi() / 1440.0; }
    double toDeviceY(double y) const { return (y - scaleTop) * twipsPerUnitY() * dpi() / 1440.0; }
    double lengthX(double w) const { return w * twipsPerUnitX() * dpi() / 1440.0; }
    double lengthY(double h) const { return h * twipsPerUnitY() * dpi() / 1440.0; }
    QFont qfont() const;
};

// A confirmed print dialog: the printer object prints its next document as chosen.
void adoptChoice(Printer& printer, const QPrinter& chosen);

}  // namespace host::detail
