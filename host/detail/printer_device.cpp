// Device choices of the printer object: the system's printers, paper codes, settings blocks.
#include <QPrinterInfo>

#include <array>
#include <utility>

#include "host/detail/printer_device.h"

namespace host::detail {

namespace {

// The platform's paper codes and the sizes they name.
constexpr std::array<std::pair<int16_t, QPageSize::PageSizeId>, 16> kPapers{{
    {1, QPageSize::Letter}, {3, QPageSize::Tabloid}, {5, QPageSize::Legal}, {7, QPageSize::Executive},
    {8, QPageSize::A3}, {9, QPageSize::A4}, {11, QPageSize::A5}, {12, QPageSize::JisB4}, {13, QPageSize::JisB5},
    {20, QPageSize::Comm10E}, {27, QPageSize::DLE}, {28, QPageSize::C5E}, {37, QPageSize::EnvelopeMonarch},
    {66, QPageSize::A2}, {70, QPageSize::A6}, {256, QPageSize::Custom},
}};

// Text fields of the settings block hold 31 bytes and a NUL.
std::string blockText(const QString& text) {
    std::string s = text.toStdString();
    // The cut counts bytes after the conversion to UTF-8, not characters: a 40-byte name keeps its
    // first 31 bytes, and a shorter one passes unchanged.
    if (s.size() > 31) s.resize(31);
    return s;
}

}  // namespace

// Looks the size up by its id, not its dimensions. A size that is not in the table gets 256, the
// same code as the table's Custom entry.
int16_t paperCode(const QPageSize& size) {
    for (const auto& [code, id] : kPapers)
        if (id == size.id()) return code;
    return 256;
}

// The reverse lookup is not a full inverse: 9 gives A4, but 256 gives nothing although the table
// holds it, because the code alone carries no dimensions for a custom page. Callers must handle
// the empty result.
std::optional<QPageSize> pageSizeOf(int16_t code) {
    for (const auto& [known, id] : kPapers)
        if (known == code && id != QPageSize::Custom) return QPageSize(id);
    return std::nullopt;
}

int qualityDpi(int16_t quality) {
    switch (quality) {
    case printquality::Draft: return 150;
    case printquality::Low: return 300;
    // A positive value outside the named qualities is already a resolution, so 450 gives 450; zero
    // and unnamed negative values fall back to 1200.
    case printquality::Medium: return 600;
    case printquality::High: return 1200;
    default: return quality > 0 ? quality : 1200;
    }
}

DeviceChoice defaultChoice() {
    DeviceChoice c;
    QPrinterInfo info = QPrinterInfo::defaultPrinter();
    // With neither a default nor a first printer, info stays null and the name below stays empty,
    // which applyChoice reads as PDF output.
    if (info.isNull()) {
        const QList<QPrinterInfo> all = QPrinterInfo::availablePrinters();
        if (!all.isEmpty()) info = all.first();
    }
    c.printerName = info.isNull() ? QString() : info.printerName();
    const QPageSize paper = info.isNull() || !info.defaultPageSize().isValid() ? QPageSize(QPageSize::A4)
                                                                               : info.defaultPageSize();
    // Margins of a quarter inch: inside what printers can reach, and the same in a PDF file.
    c.layout = QPageLayout(paper, QPageLayout::Portrait, QMarginsF(18, 18, 18, 18), QPageLayout::Point);
    return c;
}

void applyChoice(const DeviceChoice& c, QPrinter& p) {
    if (c.printerName.isEmpty()) {
        p.setOutputFormat(QPrinter::PdfFormat);
        p.setOutputFileName(c.outputFile);
    } else {
        p.setOutputFormat(QPrinter::NativeFormat);
        p.setPrinterName(c.printerName);
        p.setOutputFileName(c.outputFile);
    }
    p.setResolution(qualityDpi(c.quality));
    p.setCopyCount(c.copies);
    p.setCollateCopies(c.collate);
    p.setPageLayout(c.layout);
    p.setDuplex(c.duplex);
    p.setColorMode(c.color);
}

// Inverse of applyChoice: output to a file drops the printer's name, since an empty name is what
// marks a PDF choice.
DeviceChoice captureChoice(const QPrinter& p, int16_t quality) {
    DeviceChoice c;
    const bool toFile = !p.outputFileName().isEmpty() || p.outputFormat() == QPrinter::PdfFormat;
    c.printerName = toFile ? QString() : p.printerName();
    c.outputFile = p.outputFileName();
    c.copies = p.copyCount();
    c.collate = p.collateCopies();
    c.layout = p.pageLayout();
    c.duplex = p.duplex();
    c.color = p.colorMode();
    // The quality comes from the caller because the printer holds only a resolution: 150 dpi could
    // be Draft or a literal 150.
    c.quality = quality;
    return c;
}

DevModeRecord devModeOf(const QPrinter& p, int16_t quality) {
    DevModeRecord dm;
    dm.dmDeviceName = blockText(p.outputFileName().isEmpty() ? p.printerName() : QStringLiteral("PDF"));
    dm.dmOrientation = p.pageLayout().orientation() == QPageLayout::Landscape ? 2 : 1;
    dm.dmPaperSize = paperCode(p.pageLayout().pageSize());
    // The field is 16 bits, so 40000 copies become 32767 instead of wrapping to a negative count.
    dm.dmCopies = int16_t(std::clamp(p.copyCount(), 1, 32767));
    dm.dmPrintQuality = quality;
    dm.dmCollate = p.collateCopies() ? 1 : 0;
    dm.dmDefaultSource = 0;
    dm.dmColor = p.colorMode() == QPrinter::Color ? 2 : 1;
    // Every duplex mode other than long or short side, automatic included, is reported as 1.
    dm.dmDuplex = p.duplex() == QPrinter::DuplexLongSide ? 2 : p.duplex() == QPrinter::DuplexShortSide ? 3 : 1;
    dm.dmFormName = blockText(p.pageLayout().pageSize().name());
    return dm;
}

}  // namespace host::detail
