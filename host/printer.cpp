// The printer object: device settings, the document's life and its late-bound members. The
// drawing calls are in printer_drawing.cpp.
#include "host/printer.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>

#include "host/color.h"
#include "host/detail/device_context.h"
#include "host/detail/printer_device.h"
#include "host/detail/surface_members.h"
#include "host/errors.h"
#include "host/globals.h"

namespace host {

namespace detail {

// The settings come from defaultChoice() and are at once applied to the measuring printer. The
// device context taken here is held until the destructor releases it.
PrinterDevice::PrinterDevice() : choice(defaultChoice()), font(Font::make()), hdc(newDeviceContext()) {
    choiceChanged();
}

PrinterDevice::~PrinterDevice() { releaseDeviceContext(hdc); }

// Has to follow every change to choice, or the measuring printer keeps the old settings. That
// printer is made on the first call and reused afterwards.
void PrinterDevice::choiceChanged() {
    if (!measure) measure = std::make_unique<QPrinter>(QPrinter::HighResolution);
    applyChoice(choice, *measure);
}

QRectF PrinterDevice::paintRect() const {
    return QRectF(choice.layout.paintRectPixels(int(dpi())));
}

// Nothing is painted here: the step is recorded on the last page and run when EndDoc replays the
// document. With several copies it can run more than once, so it has to give the same result each
// time and must not depend on objects that are gone by then.
void PrinterDevice::draw(PageStep step) {
    if (!inDocument) {
        inDocument = true;
        // The first step fixes the document's settings, so later setter calls change choice but
        // not this document. One empty page is put in, which keeps pages.back() valid as long as a
        // document is open.
        docChoice = choice;
        pages.assign(1, {});
    }
    pages.back().push_back(std::move(step));
}

// A file in the user's documents folder that does not exist yet: "ZkDemo.pdf", then
// "ZkDemo (2).pdf" and so on, so that no earlier page is overwritten.
QString newDocumentFile() {
    QString folder = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    // Qt returns an empty string when it finds no writable location; the home folder serves then.
    if (folder.isEmpty()) folder = QDir::homePath();
    QDir().mkpath(folder);
    const QString base = QString::fromStdString(App::Title());
    QString path = QDir(folder).filePath(base + QStringLiteral(".pdf"));
    for (int n = 2; QFileInfo::exists(path); ++n)
        path = QDir(folder).filePath(base + QStringLiteral(" (%1).pdf").arg(n));
    return path;
}

void adoptChoice(Printer& printer, const QPrinter& chosen) {
    PrinterDevice& d = printer.device();
    // A QPrinter does not hand back the quality code, so the present one is passed along to be
    // carried into the new choice.
    d.choice = captureChoice(chosen, d.choice.quality);
    d.choiceChanged();
}

}  // namespace detail

Printer::Printer() : d_(std::make_unique<detail::PrinterDevice>()) {}

// A document still open when the printer object goes (the program ends) is sent then.
Printer::~Printer() {
    // EndDoc raises an error when the device refuses the document. An exception leaving a
    // destructor would end the program, so it is caught and reported here.
    if (d_->inDocument) {
        try {
            EndDoc();
        } catch (const HostError& e) {
            reportUntrappedError(e);
        }
    }
}

HDC Printer::hDC() const { return d_->hdc; }

int16_t Printer::Copies() const { return int16_t(d_->choice.copies); }
void Printer::setCopies(int16_t c) {
    // Checked before anything is stored, so a refused value leaves the settings as they were; the
    // other setters here do the same.
    if (c < 1) raiseError(err::InvalidPropertyValue, "Printer.Copies must be 1 or more, not " + std::to_string(c));
    d_->choice.copies = c;
    d_->choiceChanged();
}

int16_t Printer::Orientation() const { return d_->choice.layout.orientation() == QPageLayout::Landscape ? 2 : 1; }
void Printer::setOrientation(int16_t o) {
    if (o != 1 && o != 2)
        raiseError(err::InvalidPropertyValue, "Printer.Orientation is 1 (portrait) or 2 (landscape), not " +
                                                  std::to_string(o));
    d_->choice.layout.setOrientation(o == 2 ? QPageLayout::Landscape : QPageLayout::Portrait);
    d_->choiceChanged();
}

int16_t Printer::PaperSize() const { return detail::paperCode(d_->choice.layout.pageSize()); }
void Printer::setPaperSize(int16_t p) {
    const std::optional<QPageSize> size = detail::pageSizeOf(p);
    // The dereference below relies on raiseError not returning.
    if (!size) raiseError(err::InvalidPropertyValue, "Printer.PaperSize " + std::to_string(p) + " names no paper size");
    d_->choice.layout.setPageSize(*size);
    d_->choiceChanged();
}

int16_t Printer::PrintQuality() const { return d_->choice.quality; }
void Printer::setPrintQuality(int16_t q) {
    // The named qualities are negative, so High (-4) is the lower bound and Draft (-1) the upper.
    // For example -3 and 600 pass, while 0, -5 and 71 are refused.
    if (!(q >= printquality::High && q <= printquality::Draft) && !(q >= 72 && q <= 2400))
        raiseError(err::InvalidPropertyValue,
                   "Printer.PrintQuality is -1 to -4 or 72 to 2400 dots per inch, not " + std::to_string(q));
    d_->choice.quality = q;
    d_->choiceChanged();
}

std::string Printer::DeviceName() const { return d_->choice.printerName.toStdString(); }

// An empty printer name is what marks output to a file, here and in EndDoc; a file name counts
// only then.
std::string Printer::OutputFile() const {
    return d_->choice.printerName.isEmpty() ? QDir::toNativeSeparators(d_->choice.outputFile).toStdString()
                                            : std::string();
}

void Printer::setOutputFile(const std::string& path) {
    if (path.empty()) {
        // Only the printer name is taken from the defaults; copies, paper and the rest stay. If
        // that name is empty too, EndDoc picks a new PDF file.
        const detail::DeviceChoice system = detail::defaultChoice();
        d_->choice.printerName = system.printerName;
        d_->choice.outputFile.clear();
    } else {
        d_->choice.printerName.clear();
        d_->choice.outputFile = QString::fromStdString(path);
    }
    d_->choiceChanged();
}

// A point is 20 twips: Letter paper, 612 points wide in portrait, gives 12240. The full rectangle
// follows the orientation, so landscape swaps width and height.
float Printer::Width() const { return float(d_->choice.layout.fullRect(QPageLayout::Point).width() * 20.0); }
float Printer::Height() const { return float(d_->choice.layout.fullRect(QPageLayout::Point).height() * 20.0); }
int16_t Printer::Page() const { return d_->inDocument ? int16_t(d_->pages.size()) : int16_t(1); }

void Printer::NewPage() {
    // The empty step opens a document if none is open, so NewPage as the first call leaves a blank
    // page 1 and Page() then returns 2.
    d_->draw([](QPainter&) {});
    d_->pages.emplace_back();
    // The new page starts at its top-left corner, which a user scale may place at coordinates
    // other than 0.
    d_->currentX = d_->scaleMode == scalemode::User ? d_->scaleLeft : 0;
    d_->currentY = d_->scaleMode == scalemode::User ? d_->scaleTop : 0;
}

// Replays the recorded pages on a printer made for this job. The document is cleared only after
// the device has accepted all of it.
void Printer::EndDoc() {
    detail::PrinterDevice& d = *d_;
    if (!d.inDocument) return;
    QPrinter job(QPrinter::HighResolution);
    // The document keeps the settings it started with; where it goes is read now, so that a
    // document refused by its file can be sent elsewhere.
    detail::DeviceChoice c = d.docChoice;
    c.printerName = d.choice.printerName;
    c.outputFile = d.choice.outputFile;
    // The name found is kept in the local copy only, so the next document without a destination
    // gets a new file of its own.
    if (c.printerName.isEmpty() && c.outputFile.isEmpty()) c.outputFile = detail::newDocumentFile();
    detail::applyChoice(c, job);
    job.setDocName(QString::fromStdString(App::Title()));
    // A device that cannot make copies itself (a PDF file) gets every page once per copy:
    // collated as whole documents, otherwise each page as many times in a row.
    const int copies = std::max(1, c.copies);
    const bool deviceCopies = job.supportsMultipleCopies() && job.outputFormat() == QPrinter::NativeFormat;
    // The pages are repeated below instead, and a copy count left on the job could multiply them
    // again.
    if (!deviceCopies) job.setCopyCount(1);
    // These point into d.pages, which must not change until the replay is over.
    std::vector<const std::vector<detail::PageStep>*> sheets;
    const int repeat = deviceCopies ? 1 : copies;
    // Pages 1 and 2 in three copies come out as 1 2 1 2 1 2 when collated, else as 1 1 1 2 2 2.
    if (c.collate) {
        for (int k = 0; k < repeat; ++k)
            for (const auto& page : d.pages) sheets.push_back(&page);
    } else {
        for (const auto& page : d.pages)
            for (int k = 0; k < repeat; ++k) sheets.push_back(&page);
    }

    QPainter painter;
    const std::string where = c.printerName.isEmpty() ? "the file '" + c.outputFile.toStdString() + "'"
                                                      : "the printer '" + c.printerName.toStdString() + "'";
    // The document stays as it is when the device refuses it, so it can be sent again.
    if (!painter.begin(&job)) raiseError(err::PrinterError, "Printer error: cannot print to " + where);
    for (size_t i = 0; i < sheets.size(); ++i) {
        // begin() has already opened the first sheet; a new page before it would put out a blank
        // one.
        if (i > 0) job.newPage();
        for (const detail::PageStep& step : *sheets[i]) step(painter);
    }
    // A failure here also leaves the recorded pages in place, so EndDoc can be called again.
    if (!painter.end()) raiseError(err::PrinterError, "Printer error: printing to " + where + " failed");
    d.inDocument = false;
    d.pages.clear();
    d.currentX = d.currentY = 0;
    // Read from the local copy, since a file name picked above is not in choice.
    sentTo_ = c.printerName.isEmpty() ? QDir::toNativeSeparators(c.outputFile).toStdString() : c.printerName.toStdString();
}

// Pages reach a device only in EndDoc, so dropping the recorded steps is enough. The device
// settings and SentTo() stay.
void Printer::KillDoc() {
    d_->inDocument = false;
    d_->pages.clear();
    d_->currentX = d_->currentY = 0;
}

const ClassInfo& Printer::classInfo() const {
    // Built on the first call and shared by every Printer. Members added with get can be read but
    // not set.
    static const ClassInfo info = [] {
        ClassBuilder<Printer> b("Printer");
        b.prop("Copies", &Printer::Copies, &Printer::setCopies);
        b.prop("Orientation", &Printer::Orientation, &Printer::setOrientation);
        b.prop("PaperSize", &Printer::PaperSize, &Printer::setPaperSize);
        b.prop("PrintQuality", &Printer::PrintQuality, &Printer::setPrintQuality);
        b.get("DeviceName", &Printer::DeviceName);
        b.prop("OutputFile", &Printer::OutputFile, &Printer::setOutputFile);
        b.get("hDC", &Printer::hDC);
        b.get("Width", &Printer::Width);
        b.get("Height", &Printer::Height);
        b.get("Page", &Printer::Page);
        b.prop("ScaleMode", &Printer::ScaleMode, &Printer::setScaleMode);
        b.prop("ScaleLeft", &Printer::ScaleLeft, &Printer::setScaleLeft);
        b.prop("ScaleTop", &Printer::ScaleTop, &Printer::setScaleTop);
        b.prop("ScaleWidth", &Printer::ScaleWidth, &Printer::setScaleWidth);
        b.prop("ScaleHeight", &Printer::ScaleHeight, &Printer::setScaleHeight);
        b.prop("CurrentX", &Printer::CurrentX, &Printer::setCurrentX);
        b.prop("CurrentY", &Printer::CurrentY, &Printer::setCurrentY);
        b.prop("ForeColor", &Printer::ForeColor, &Printer::setForeColor);
        b.prop("FillColor", &Printer::FillColor, &Printer::setFillColor);
        b.prop("FillStyle", &Printer::FillStyle, &Printer::setFillStyle);
        b.prop("DrawStyle", &Printer::DrawStyle, &Printer::setDrawStyle);
        b.prop("DrawWidth", &Printer::DrawWidth, &Printer::setDrawWidth);
        b.prop("Font", &Printer::Font, &Printer::setFont);
        b.prop("FontTransparent", &Printer::FontTransparent, &Printer::setFontTransparent);
        detail::addDrawingMethods<Printer>([&](Member m) { b.raw(std::move(m)); },
                                           [](Object& o) -> Printer& { return static_cast<Printer&>(o); });
        b.method0("NewPage", &Printer::NewPage);
        b.method0("EndDoc", &Printer::EndDoc);
        b.method0("KillDoc", &Printer::KillDoc);
        return b.take();
    }();
    return info;
}

namespace {
// A function rather than a captured variable, because qAddPostRoutine takes a plain function
// pointer and its lambda can capture nothing.
std::shared_ptr<Printer>& printerSlot() {
    static std::shared_ptr<Printer> p;
    return p;
}
}  // namespace

std::shared_ptr<Printer> printer() {
    std::shared_ptr<Printer>& p = printerSlot();
    if (!p) {
        p = std::make_shared<Printer>();
        // The printer object goes with the application (its devices need it), sending a
        // document still open.
        if (QCoreApplication::instance()) qAddPostRoutine([] { printerSlot().reset(); });
    }
    return p;
}

}  // namespace host
