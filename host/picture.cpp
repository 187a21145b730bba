#include "host/picture.h"

#include <QBuffer>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QImageReader>
#include <QString>

#include <atomic>

#include "host/detail/raster_internal.h"
#include "host/errors.h"
#include "host/globals.h"
#include "host/limits.h"

namespace host {

namespace {

int32_t nextHandle() {
    // Handles stand in for the platform's picture handles: unique while the program runs and
    // never 0, which means "no picture".
    static std::atomic<uint32_t> counter{0};
    for (;;) {
        const int32_t h = int32_t(++counter & 0x7FFFFFFFu);
        if (h != 0) return h;
    }
}

// Late-bound Width and Height are in hundredths of a millimetre, as the runtime's picture
// object reported them.
float himetric(int pixels, float twipsPerPixel) { return float(roundHalfEven(pixels * twipsPerPixel * 2540.0 / 1440.0)); }

Pixels pixelsOf(const QImage& source) {
    const QImage img = source.convertToFormat(QImage::Format_ARGB32);
    Pixels px(img.width(), img.height());
    for (int y = 0; y < img.height(); ++y) {
        const auto* line = reinterpret_cast<const QRgb*>(img.constScanLine(y));
        std::copy(line, line + img.width(), px.data.begin() + ptrdiff_t(y) * img.width());
    }
    return px;
}

}  // namespace

Picture::Picture(Pixels argb, PictureType type, bool hasAlpha, std::string sourcePath)
    : pixels_(std::move(argb)), type_(type), hasAlpha_(hasAlpha), source_(std::move(sourcePath)), handle_(nextHandle()) {}

Picture::~Picture() = default;

void Picture::lendPixels(const Pixels& rgb) {
    pixels_.width = rgb.width;
    pixels_.height = rgb.height;
    pixels_.scale = rgb.scale;
    logical_ = Pixels();
    pixels_.data.resize(rgb.data.size());   // kept allocated from the last copy, when the size is the same
    lent_ = &rgb;
}

void Picture::takeCopy() const {
    if (!lent_) return;
    detail::copySettingTop(pixels_.data.data(), lent_->data.data(), lent_->data.size());
    lent_ = nullptr;
}

const Pixels& Picture::logicalPixels() const {
    if (logical_.empty() && !pixels_.empty()) {
        const int k = pixels_.scale;
        logical_ = Pixels(pixels_.logicalWidth(), pixels_.logicalHeight());
        for (int y = 0; y < logical_.height; ++y)
            for (int x = 0; x < logical_.width; ++x) logical_.at(x, y) = pixels_.at(x * k, y * k);
    }
    return logical_;
}

const ClassInfo& Picture::classInfo() const {
    static const ClassInfo info = [] {
        ClassBuilder<Picture> b("Picture");
        b.get("Handle", &Picture::Handle);
        Member type;
        type.name = "Type";
        type.get = [](Object& o, Args&) { return Variant(int16_t(static_cast<Picture&>(o).Type())); };
        b.raw(std::move(type));
        Member width;
        width.name = "Width";
        width.get = [](Object& o, Args&) {
            return Variant(int32_t(himetric(static_cast<Picture&>(o).pixelWidth(), Screen::TwipsPerPixelX())));
        };
        b.raw(std::move(width));
        Member height;
        height.name = "Height";
        height.get = [](Object& o, Args&) {
            return Variant(int32_t(himetric(static_cast<Picture&>(o).pixelHeight(), Screen::TwipsPerPixelY())));
        };
        b.raw(std::move(height));
        return b.take();
    }();
    return info;
}

float Picture::widthTwips() const { return float(pixelWidth()) * Screen::TwipsPerPixelX(); }
float Picture::heightTwips() const { return float(pixelHeight()) * Screen::TwipsPerPixelY(); }

namespace {

// Whether a JPEG stream runs to its end-of-image marker. A truncated file decodes without an
// error into a partly grey picture, so its end is looked for: segments are skipped by their
// lengths, and the entropy-coded data after each start of scan by its markers (0xFF followed
// by 0x00 or a restart marker is data).
bool jpegComplete(const QByteArray& bytes) {
    const auto at = [&](qsizetype i) { return static_cast<unsigned char>(bytes[i]); };
    const qsizetype n = bytes.size();
    if (n < 4 || at(0) != 0xFF || at(1) != 0xD8) return false;
    qsizetype i = 2;
    while (i + 1 < n) {
        if (at(i) != 0xFF) return false;
        const unsigned char marker = at(i + 1);
        if (marker == 0xFF) { ++i; continue; }   // fill byte
        if (marker == 0xD9) return true;
        if (marker == 0x01 || (marker >= 0xD0 && marker <= 0xD7)) { i += 2; continue; }   // no length
        if (i + 3 >= n) return false;
        const qsizetype length = (qsizetype(at(i + 2)) << 8) | at(i + 3);
        if (length < 2) return false;
        i += 2 + length;
        if (marker != 0xDA) continue;
        // After a start of scan: data up to the next marker that is not data.
        while (i + 1 < n && !(at(i) == 0xFF && at(i + 1) != 0x00 && !(at(i + 1) >= 0xD0 && at(i + 1) <= 0xD7))) ++i;
    }
    return false;
}

// The image in bytes, of the given format or (empty format) of the one its content shows.
// Refuses, before decoding, a picture larger than a window can show.
QImage decode(const QByteArray& bytes, const QByteArray& format, QByteArray& found, std::string& error) {
    QBuffer buffer;
    buffer.setData(bytes);
    buffer.open(QIODevice::ReadOnly);
    QImageReader reader(&buffer, format);
    reader.setDecideFormatFromContent(format.isEmpty());
    // Asked before reading: the reader forgets the format it found once it has read.
    found = reader.format().toLower();
    const QSize size = reader.size();
    if (size.isValid() && !limits::fitsWindow(size.width(), size.height())) {
        error = "the picture is " + std::to_string(size.width()) + " x " + std::to_string(size.height()) +
                " pixels, larger than a window can show";
        return {};
    }
    QImage img = reader.read();   // an icon file holding several images shows its first one
    if (img.isNull()) error = "not a readable picture (" + reader.errorString().toStdString() + ")";
    else if (!limits::fitsWindow(img.width(), img.height()))   // a format that tells its size only by decoding
        error = "the picture is " + std::to_string(img.width()) + " x " + std::to_string(img.height()) +
                " pixels, larger than a window can show", img = QImage();
    else if (found == "jpeg" && !jpegComplete(bytes)) error = "not a readable picture (the JPEG data ends early)", img = QImage();
    return img;
}

}  // namespace

PictureResult readPictureFile(const std::string& path) {
    const QString file = QString::fromStdString(path);
    const QFileInfo info(file);
    const auto failed = [&](const std::string& why) { return PictureResult{nullptr, "'" + path + "': " + why}; };
    if (!info.exists()) return failed("file not found");
    if (info.isDir()) return failed("is a folder, not a picture");
    // A pipe or a device would be read without end, or block the program until written to.
    if (!info.isFile()) return failed("is not a regular file");
    if (!info.isReadable()) return failed("cannot be read (permission denied)");
    if (info.size() > limits::kMaxPictureFileBytes)
        return failed("is " + std::to_string(info.size() >> 20) + " MB, larger than the limit of " +
                      std::to_string(limits::kMaxPictureFileBytes >> 20) + " MB for a picture");
    QFile in(file);
    if (!in.open(QIODevice::ReadOnly)) return failed("cannot be read (" + in.errorString().toStdString() + ")");
    // The size found above bounds the read (a buffer of the limit's size would be allocated
    // for every picture); a file that grew meanwhile is read no further than that.
    const QByteArray bytes = in.read(info.size());

    // The extension's format is tried first: guessing from the content makes the platform
    // load every image reader it has, which costs a start-up a few milliseconds. A picture
    // under the wrong extension still reads, through the content.
    QByteArray format = info.suffix().toLower().toLatin1();
    if (format == "jpg") format = "jpeg";
    QImage img;
    std::string error;
    if (format == "ico" || format == "cur" || format == "bmp" || format == "jpeg" || format == "png") {
        QByteArray found;
        img = decode(bytes, format, found, error);
    }
    if (img.isNull()) {
        std::string byContent;
        img = decode(bytes, {}, format, byContent);
        if (img.isNull()) return failed(error.empty() || error.rfind("not a readable", 0) == 0 ? byContent : error);
    }

    const bool icon = format == "ico" || format == "cur";
    const PictureType type = icon ? PictureType::Icon : PictureType::Bitmap;
    const bool alpha = icon || img.hasAlphaChannel();
    return {std::make_shared<Picture>(pixelsOf(img), type, alpha, path), {}};
}

PictureRef LoadPicture(const std::string& path) {
    if (path.empty()) return nullptr;
    const QFileInfo info(QString::fromStdString(path));
    if (!info.exists()) raiseError(err::FileNotFound, "File not found: '" + path + "'");
    PictureResult r = readPictureFile(path);
    if (r) return r.picture;
    if (!info.isFile() || !info.isReadable()) raiseError(err::PathFileAccess, "Path/File access error: " + r.error);
    raiseError(err::InvalidPicture, "Invalid picture: " + r.error);
}

PictureRef makeBitmap(const Pixels& rgb) {
    Pixels opaque = rgb;
    for (uint32_t& p : opaque.data) p |= 0xFF000000u;
    return std::make_shared<Picture>(std::move(opaque), PictureType::Bitmap, false);
}

}  // namespace host
