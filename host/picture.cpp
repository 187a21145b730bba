#include "host/picture.h"

#include <QFileInfo>
#include <QImage>
#include <QImageReader>
#include <QString>

#include <atomic>

#include "host/errors.h"
#include "host/globals.h"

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

float Picture::widthTwips() const { return float(pixels_.width) * Screen::TwipsPerPixelX(); }
float Picture::heightTwips() const { return float(pixels_.height) * Screen::TwipsPerPixelY(); }

PictureResult readPictureFile(const std::string& path) {
    const QString file = QString::fromStdString(path);
    const QFileInfo info(file);
    if (!info.exists()) return {nullptr, "'" + path + "': file not found"};
    if (info.isDir()) return {nullptr, "'" + path + "': is a folder, not a picture"};
    if (!info.isReadable()) return {nullptr, "'" + path + "': cannot be read (permission denied)"};

    // The extension's format is tried first: guessing from the content makes the platform
    // load every image reader it has, which costs a start-up a few milliseconds. A picture
    // under the wrong extension still reads, through the content.
    QByteArray format = info.suffix().toLower().toLatin1();
    if (format == "jpg") format = "jpeg";
    QImage img;
    if (format == "ico" || format == "cur" || format == "bmp" || format == "jpeg" || format == "png") {
        QImageReader byName(file, format);
        byName.setDecideFormatFromContent(false);
        img = byName.read();   // an icon file holding several images shows its first one
    }
    if (img.isNull()) {
        QImageReader reader(file);
        reader.setDecideFormatFromContent(true);
        // Asked before reading: the reader forgets the format it found once it has read.
        format = reader.format().toLower();
        img = reader.read();
        if (img.isNull())
            return {nullptr, "'" + path + "': not a readable picture (" + reader.errorString().toStdString() + ")"};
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
    if (info.isDir() || !info.isReadable()) raiseError(err::PathFileAccess, "Path/File access error: " + r.error);
    raiseError(err::InvalidPicture, "Invalid picture: " + r.error);
}

PictureRef makeBitmap(const Pixels& rgb) {
    Pixels opaque = rgb;
    for (uint32_t& p : opaque.data) p |= 0xFF000000u;
    return std::make_shared<Picture>(std::move(opaque), PictureType::Bitmap, false);
}

}  // namespace host
