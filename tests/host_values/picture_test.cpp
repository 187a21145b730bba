// Pictures read from files in the standard formats, and what a failed read reports.
#include <gtest/gtest.h>

#include <QByteArray>
#include <QFile>
#include <QImage>
#include <QTemporaryDir>
#include <QtEndian>

#include <set>

#include <sys/stat.h>

#include "host/errors.h"
#include "host/globals.h"
#include "host/picture.h"

using namespace host;

namespace {

// Checks how picture files are read, what is refused and how a loaded picture describes itself.
// Each test makes its files in the fixture's temporary folder, encodes them with Qt or edits the
// bytes by hand, and reads them back in one of two ways. readPictureFile returns a result with
// either a picture or an error text, while LoadPicture turns a failure into a HostError with a
// run-time error number. Pixels are compared as 0xAARRGGBB values.
class Pictures : public ::testing::Test {
protected:
    std::string path(const char* name) const { return dir.filePath(name).toStdString(); }

    // A 3 x 2 image: a red, a green and a transparent pixel on top, blue below.
    static QImage sample() {
        QImage img(3, 2, QImage::Format_ARGB32);
        // The blue fill comes first and covers both rows; the three calls that follow then replace
        // the top row.
        img.fill(qRgba(0, 0, 255, 255));
        img.setPixel(0, 0, qRgba(255, 0, 0, 255));
        img.setPixel(1, 0, qRgba(0, 255, 0, 255));
        img.setPixel(2, 0, qRgba(0, 0, 0, 0));
        return img;
    }
    std::string save(const QImage& img, const char* name, const char* format) const {
        // The format is passed explicitly, so the extension in the name plays no part. A failed
        // save is reported but the path is still returned, and the test goes on.
        EXPECT_TRUE(img.save(dir.filePath(name), format)) << name;
        return path(name);
    }
    std::string write(const char* name, const QByteArray& bytes) const {
        // The file closes when f goes out of scope on return, so the bytes are on disk before the
        // caller opens the path.
        QFile f(dir.filePath(name));
        EXPECT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(bytes);
        return path(name);
    }
    static QByteArray readAll(const std::string& p) {
        QFile f(QString::fromStdString(p));
        f.open(QIODevice::ReadOnly);
        return f.readAll();
    }

    // Created anew for each test and deleted with its contents afterwards, so file names may
    // repeat between tests.
    QTemporaryDir dir;
};

TEST_F(Pictures, PngKeepsItsPixelsAndNaturalSize) {
    const std::string file = save(sample(), "sample.png", "PNG");
    PictureResult r = readPictureFile(file);
    ASSERT_TRUE(r) << r.error;
    const Picture& p = *r.picture;
    EXPECT_EQ(p.Type(), PictureType::Bitmap);
    EXPECT_EQ(p.pixelWidth(), 3);
    EXPECT_EQ(p.pixelHeight(), 2);
    EXPECT_EQ(p.argb().at(0, 0), 0xFFFF0000u);
    EXPECT_EQ(p.argb().at(1, 0), 0xFF00FF00u);
    // The alpha byte alone is compared, since the colour under a fully transparent pixel is not
    // seen.
    EXPECT_EQ(p.argb().at(2, 0) >> 24, 0u);
    EXPECT_EQ(p.argb().at(2, 1), 0xFF0000FFu);
    EXPECT_TRUE(p.hasAlpha());
    // The natural size follows the screen: at 96 dpi, 3 pixels are 45 twips and 2 pixels are 30.
    EXPECT_EQ(p.widthTwips(), 3 * Screen::TwipsPerPixelX());
    EXPECT_EQ(p.heightTwips(), 2 * Screen::TwipsPerPixelY());
    EXPECT_EQ(p.sourcePath(), file);
}

TEST_F(Pictures, IconsAreIconsWithAMask) {
    const std::string file = save(sample(), "sample.ico", "ICO");
    PictureRef p = LoadPicture(file);
    ASSERT_TRUE(p);
    EXPECT_EQ(p->Type(), PictureType::Icon);
    EXPECT_TRUE(p->hasAlpha());
    EXPECT_EQ(p->argb().at(2, 0) >> 24, 0u) << "the transparent pixel stays transparent";
    EXPECT_EQ(p->argb().at(0, 0), 0xFFFF0000u);
}

TEST_F(Pictures, AnIconFileWithSeveralImagesShowsTheFirst) {
    // Two single-image icon files joined into one directory of two entries.
    QImage small(16, 16, QImage::Format_ARGB32);
    // The two images differ in both size and colour, so either check below tells which one was
    // shown.
    small.fill(qRgba(255, 0, 0, 255));
    QImage big(32, 32, QImage::Format_ARGB32);
    big.fill(qRgba(0, 0, 255, 255));
    const QByteArray a = readAll(save(small, "a.ico", "ICO"));
    const QByteArray b = readAll(save(big, "b.ico", "ICO"));
    // An icon file has a 6-byte header and then 16-byte entries, each with its data offset at byte
    // 12. The first entry's offset is therefore at byte 18 of the file, and everything from there
    // on is image data.
    const QByteArray dataA = a.mid(qFromLittleEndian<quint32>(a.constData() + 18));
    const QByteArray dataB = b.mid(qFromLittleEndian<quint32>(b.constData() + 18));
    QByteArray joined = a.left(6);
    // The header keeps its image count in the two bytes at offset 4.
    qToLittleEndian<quint16>(2, joined.data() + 4);
    QByteArray entryA = a.mid(6, 16), entryB = b.mid(6, 16);
    // With two entries the data starts at 6 + 2 * 16 = 38 instead of 22, and the second image
    // follows the first. Offsets left as they were would point into the directory or the wrong
    // image.
    qToLittleEndian<quint32>(6 + 32, entryA.data() + 12);
    qToLittleEndian<quint32>(quint32(6 + 32 + dataA.size()), entryB.data() + 12);
    // The order must match the offsets just written: header, both entries, then the data of the
    // first and of the second.
    joined += entryA + entryB + dataA + dataB;
    PictureRef p = LoadPicture(write("two.ico", joined));
    ASSERT_TRUE(p);
    // The first entry wins even though the second is larger.
    EXPECT_EQ(p->pixelWidth(), 16);
    EXPECT_EQ(p->argb().at(8, 8), 0xFFFF0000u);
}

TEST_F(Pictures, CursorsAreIcons) {
    QByteArray bytes = readAll(save(sample(), "c.ico", "ICO"));
    qToLittleEndian<quint16>(2, bytes.data() + 2);   // resource type 2: cursor
    qToLittleEndian<quint16>(1, bytes.data() + 10);  // hot spot (1, 1) where an icon keeps planes
    // An icon keeps its bits per pixel in this field, so a reader that took the 1 for a colour
    // depth would misread the image.
    qToLittleEndian<quint16>(1, bytes.data() + 12);
    PictureResult r = readPictureFile(write("c.cur", bytes));
    ASSERT_TRUE(r) << r.error;
    EXPECT_EQ(r.picture->Type(), PictureType::Icon);
    EXPECT_EQ(r.picture->pixelWidth(), 3);
}

TEST_F(Pictures, JpegAndBmpAreOpaqueBitmaps) {
    QImage img(8, 8, QImage::Format_RGB32);
    img.fill(qRgb(200, 100, 50));
    for (const char* name : {"p.jpg", "p.bmp"}) {
        SCOPED_TRACE(name);
        // The third character tells the names apart: 'j' in "p.jpg", 'b' in "p.bmp".
        PictureResult r = readPictureFile(save(img, name, name[2] == 'j' ? "JPEG" : "BMP"));
        ASSERT_TRUE(r) << r.error;
        EXPECT_EQ(r.picture->Type(), PictureType::Bitmap);
        EXPECT_FALSE(r.picture->hasAlpha());
        const uint32_t px = r.picture->argb().at(4, 4);
        EXPECT_EQ(px >> 24, 0xFFu);
        // JPEG is lossy, so each channel may be off by 3. An exact pixel would be 0xFFC86432,
        // which splits into 200, 100 and 50.
        EXPECT_NEAR(int((px >> 16) & 0xFF), 200, 3);
        EXPECT_NEAR(int((px >> 8) & 0xFF), 100, 3);
        EXPECT_NEAR(int(px & 0xFF), 50, 3);
    }
}

TEST_F(Pictures, TheContentDecidesTheFormat) {
    const QByteArray png = readAll(save(sample(), "real.png", "PNG"));
    // PNG bytes under a .bmp name must still load, so the extension cannot be what picks the
    // decoder.
    PictureResult r = readPictureFile(write("named-wrong.bmp", png));
    ASSERT_TRUE(r) << r.error;
    EXPECT_EQ(r.picture->pixelWidth(), 3);
}

TEST_F(Pictures, FailuresNameTheFileAndTheRuntimeError) {
    const std::string missing = path("nowhere.ico");
    PictureResult r = readPictureFile(missing);
    EXPECT_FALSE(r);
    EXPECT_NE(r.error.find(missing), std::string::npos) << r.error;
    EXPECT_NE(r.error.find("not found"), std::string::npos) << r.error;
    try {
        LoadPicture(missing);
        ADD_FAILURE() << "no error";
    } catch (const HostError& e) {
        EXPECT_EQ(e.number(), err::FileNotFound);
        EXPECT_NE(e.description().find(missing), std::string::npos) << e.description();
    }

    // The file exists and can be read, so the failure must come from decoding and carry a
    // different error number from that of a missing file.
    const std::string garbage = write("garbage.png", QByteArray("this is not a picture at all", 28));
    r = readPictureFile(garbage);
    EXPECT_FALSE(r);
    EXPECT_NE(r.error.find(garbage), std::string::npos) << r.error;
    try {
        LoadPicture(garbage);
        ADD_FAILURE() << "no error";
    } catch (const HostError& e) {
        EXPECT_EQ(e.number(), err::InvalidPicture);
        EXPECT_NE(e.description().find("garbage.png"), std::string::npos) << e.description();
    }

    try {
        // A folder exists but cannot be read as a file, so it gives an access error, not
        // FileNotFound.
        LoadPicture(dir.path().toStdString());
        ADD_FAILURE() << "no error";
    } catch (const HostError& e) {
        EXPECT_EQ(e.number(), err::PathFileAccess);
    }
    // An empty name is no error: it gives no picture.
    EXPECT_EQ(LoadPicture(""), nullptr);
}

// Files that would block, be read without end, exhaust memory or show a partial picture are
// refused before or instead of decoding, naming the file and the reason.
TEST_F(Pictures, PathologicalFilesAreRefusedWithoutBlockingOrReadingThemWhole) {
    const std::string fifo = path("pipe.png");
    // Opening a pipe for reading normally waits for a writer, and none ever comes here. A reader
    // that did not check the kind of file first would hang the test.
    ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
    // One row of 40000 pixels makes a small file, so it passes the size limit and meets the limit
    // on pixel dimensions instead.
    QImage wide(40000, 1, QImage::Format_RGB32);
    wide.fill(Qt::white);
    QImage photo(64, 64, QImage::Format_RGB32);
    // A varied pattern gives the JPEG real image data to lose when it is cut. The largest channel
    // value is 63 * 4 = 252, which fits in a byte.
    for (int y = 0; y < 64; ++y)
        for (int x = 0; x < 64; ++x) photo.setPixel(x, y, qRgb(x * 4, y * 4, (x ^ y) * 4));
    const QByteArray jpeg = readAll(save(photo, "photo.jpg", "JPEG"));
    const std::string huge = path("huge.bmp");
    {
        QFile f(QString::fromStdString(huge));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        // 65 << 20 bytes is 65 MB, just over the limit of 64.
        ASSERT_TRUE(f.resize(qint64(65) << 20));   // sparse: nothing is written
    }
    const struct {
        const char* name;
        std::string file;
        std::string reason;
    } cases[] = {
        {"Fifo", fifo, "is not a regular file"},
        {"Device", "/dev/zero", "is not a regular file"},
        {"LargerThanTheLimit", huge, "is 65 MB, larger than the limit of 64 MB for a picture"},
        {"WiderThanAWindow", save(wide, "wide.png", "PNG"), "the picture is 40000 x 1 pixels, larger than a window can show"},
        {"TruncatedJpeg", write("cut.jpg", jpeg.left(jpeg.size() * 2 / 3)), "not a readable picture (the JPEG data ends early)"},
        {"TruncatedJpegUnderAnotherName", write("cut.bin", jpeg.left(jpeg.size() - 2)), "not a readable picture (the JPEG data ends early)"},
    };
    // The last case loses two bytes, the length of a JPEG's end marker, and has a .bin name, so
    // the check for a complete file must go by content too.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const PictureResult r = readPictureFile(c.file);
        EXPECT_FALSE(r);
        // The whole message is compared: the quoted path, a colon and the reason.
        EXPECT_EQ(r.error, "'" + c.file + "': " + c.reason);
    }
    // The uncut file must load, or the two truncated cases could be failing for another reason.
    EXPECT_TRUE(readPictureFile(path("photo.jpg"))) << "the whole JPEG still reads";
    try {
        LoadPicture(fifo);
        ADD_FAILURE() << "no error";
    } catch (const HostError& e) {
        EXPECT_EQ(e.number(), err::PathFileAccess);
    }
}

TEST_F(Pictures, HandlesAreUniqueAndPublished) {
    std::set<int32_t> handles;
    // Holding every picture alive means that no handle is free to be given out again, so 20
    // pictures must have 20 different handles.
    std::vector<PictureRef> keep;
    for (int i = 0; i < 20; ++i) {
        keep.push_back(makeBitmap(Pixels(1, 1, 0x102030)));
        EXPECT_NE(keep.back()->Handle(), 0);
        handles.insert(keep.back()->Handle());
    }
    EXPECT_EQ(handles.size(), keep.size());
    Object& o = *keep[0];
    EXPECT_EQ(o.get("Handle").toLong(), keep[0]->Handle());
    EXPECT_EQ(o.get("Type").toInt(), int16_t(PictureType::Bitmap));
    // 0x102030 was passed with an alpha byte of 0, which would otherwise mean fully transparent.
    EXPECT_EQ(keep[0]->argb().at(0, 0), 0xFF102030u) << "drawn pixels become opaque";
}

TEST_F(Pictures, LateBoundSizeIsInHundredthsOfAMillimetre) {
    auto p = makeBitmap(Pixels(96, 48));
    Object& o = *p;
    // The fixed numbers hold at 96 dpi: 96 pixels * 15 are 1440 twips, one inch or 25.40 mm, and
    // 48 pixels are half of that.
    if (Screen::TwipsPerPixelX() == 15) {
        EXPECT_EQ(o.get("Width").toLong(), 2540);   // one inch
        EXPECT_EQ(o.get("Height").toLong(), 1270);
    }
    EXPECT_EQ(p->widthTwips(), 96 * Screen::TwipsPerPixelX());
}

}  // namespace
