// Build-time converter of the demo's pictures.
//
//   zk_pixelart icon <art.txt> <out.ico>   16-colour icon from pixel art kept as text
//   zk_pixelart landscape <out.jpg>        the picture-box photograph, drawn and saved as JPEG
//   zk_pixelart appicon <program> <size> <out.png>   a program's desktop icon (appicon.cpp)
//
// The icons are written by hand in the platform's 4-bit icon layout (header, one directory
// entry, bitmap header, 16-colour palette, colour rows bottom-up, then the 1-bit mask), so
// the files stay byte-for-byte the same on every machine.

#include <QGuiApplication>
#include <QImage>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iostream>
#include <sstream>
#include <string>
#include <vector>

#include "appicon.h"

namespace {

// Values are 0xRRGGBB, and a hex digit in the art is an index into this table, so reordering the
// entries recolours every icon.
const uint32_t kPalette[16] = {0x000000, 0x800000, 0x008000, 0x808000, 0x000080, 0x800080, 0x008080, 0xC0C0C0,
                               0x808080, 0xFF0000, 0x00FF00, 0xFFFF00, 0x0000FF, 0xFF00FF, 0x00FFFF, 0xFFFFFF};

// After a successful readArt there are exactly size rows of size characters each, which icon
// relies on when it indexes without checks.
struct Art {
    int size = 0;
    std::vector<std::string> rows;
};

// Stops at the first problem and puts path, line number and reason in error. The art may be partly
// filled by then, so use it only when the result is true.
bool readArt(const std::string& path, Art& art, std::string& error) {
    std::ifstream in(path);
    if (!in) {
        error = path + ": cannot be opened";
        return false;
    }
    std::string line;
    // The exact text match means std::stoi below cannot fail and that size is 16 or 32, both even
    // and both fitting the directory entry's one-byte fields.
    if (!std::getline(in, line) || (line != "16" && line != "32")) {
        error = path + ":1: the first line must be the size, 16 or 32";
        return false;
    }
    art.size = std::stoi(line);
    int n = 1;
    while (std::getline(in, line)) {
        ++n;
        // Blank lines are accepted only once all rows are in; an earlier one fails the length
        // check below.
        if (line.empty() && int(art.rows.size()) == art.size) continue;
        if (int(line.size()) != art.size) {
            error = path + ":" + std::to_string(n) + ": a row must have " + std::to_string(art.size) + " characters";
            return false;
        }
        for (char c : line) {
            // The cast matters because isxdigit is undefined for negative char values. Both letter
            // cases pass, and the base 16 conversion in icon reads both.
            if (c != '.' && !std::isxdigit(static_cast<unsigned char>(c))) {
                error = path + ":" + std::to_string(n) + ": unknown colour character '" + std::string(1, c) + "'";
                return false;
            }
        }
        art.rows.push_back(line);
    }
    if (int(art.rows.size()) != art.size) {
        error = path + ": expected " + std::to_string(art.size) + " rows, found " + std::to_string(art.rows.size());
        return false;
    }
    return true;
}

// Low byte first, as the icon format wants: 0x0102 is stored as 02 01.
void put16(std::vector<uint8_t>& b, uint16_t v) { b.push_back(v & 0xFF); b.push_back(v >> 8); }
void put32(std::vector<uint8_t>& b, uint32_t v) { for (int i = 0; i < 4; ++i) b.push_back((v >> (8 * i)) & 0xFF); }

std::vector<uint8_t> icon(const Art& a) {
    const int n = a.size;
    const int xorRow = n / 2;                 // 4 bits a pixel, already a multiple of 4 bytes
    const int andRow = ((n + 31) / 32) * 4;   // 1 bit a pixel, rows padded to 4 bytes
    // Bitmap header, palette of 16 four-byte entries, then both pixel blocks. Size 16 gives 40 +
    // 64 + 128 + 64 = 296 bytes, size 32 gives 40 + 64 + 512 + 128 = 744.
    const uint32_t imageBytes = 40 + 64 + uint32_t(xorRow * n + andRow * n);
    std::vector<uint8_t> b;
    put16(b, 0); put16(b, 1); put16(b, 1);                       // icon directory, one image
    b.push_back(uint8_t(n)); b.push_back(uint8_t(n)); b.push_back(16); b.push_back(0);
    // One plane, 4 bits a pixel, the byte count, and the offset of the image: 22 is the 6-byte
    // directory plus its single 16-byte entry.
    put16(b, 1); put16(b, 4); put32(b, imageBytes); put32(b, 22);
    put32(b, 40); put32(b, uint32_t(n)); put32(b, uint32_t(2 * n)); // bitmap header: height counts the mask
    put16(b, 1); put16(b, 4); put32(b, 0); put32(b, uint32_t(xorRow * n + andRow * n));
    put32(b, 0); put32(b, 0); put32(b, 16); put32(b, 0);
    // Palette entries are stored blue, green, red and a zero byte, the reverse of how kPalette is
    // written.
    for (uint32_t c : kPalette) { b.push_back(c & 0xFF); b.push_back((c >> 8) & 0xFF); b.push_back((c >> 16) & 0xFF); b.push_back(0); }
    // A transparent pixel gets colour 0, black, because the mask keeps the background and a
    // non-black colour could be combined with it.
    auto colourAt = [&](int x, int y) {
        char c = a.rows[size_t(y)][size_t(x)];
        return c == '.' ? 0 : std::stoi(std::string(1, c), nullptr, 16);
    };
    // Two pixels share a byte with the left one in the high half, so "3A" becomes 0x3A. The even
    // width keeps x + 1 inside the row.
    for (int y = n - 1; y >= 0; --y)
        for (int x = 0; x < n; x += 2) b.push_back(uint8_t((colourAt(x, y) << 4) | colourAt(x + 1, y)));
    // A set mask bit means transparent, and the leftmost pixel is the highest bit: x = 9 sets 0x40
    // in byte 1. At size 16 the last two bytes of each row stay zero as padding.
    for (int y = n - 1; y >= 0; --y) {
        std::vector<uint8_t> row(size_t(andRow), 0);
        for (int x = 0; x < n; ++x)
            if (a.rows[size_t(y)][size_t(x)] == '.') row[size_t(x / 8)] |= uint8_t(0x80 >> (x % 8));
        b.insert(b.end(), row.begin(), row.end());
    }
    return b;
}

// A lake below mountains at dusk: the picture is the project's own, drawn here.
QImage landscape() {
    // Painted from back to front, each layer covering part of the one before, so the order of the
    // steps below is part of the picture.
    QImage img(124, 190, QImage::Format_RGB32);
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);
    QLinearGradient sky(0, 0, 0, 110);
    sky.setColorAt(0, QColor(40, 70, 150));
    sky.setColorAt(0.7, QColor(240, 160, 110));
    sky.setColorAt(1, QColor(250, 210, 140));
    p.fillRect(0, 0, 124, 110, sky);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(255, 235, 170));
    p.drawEllipse(QPointF(84, 78), 13, 13);
    QPainterPath far;
    far.moveTo(0, 110); far.lineTo(0, 80); far.lineTo(22, 58); far.lineTo(40, 76); far.lineTo(62, 50);
    far.lineTo(90, 84); far.lineTo(106, 70); far.lineTo(124, 86); far.lineTo(124, 110); far.closeSubpath();
    p.setBrush(QColor(95, 90, 130));
    p.drawPath(far);
    QPainterPath near;
    near.moveTo(0, 112); near.lineTo(0, 96); near.lineTo(30, 84); near.lineTo(58, 100); near.lineTo(88, 92);
    near.lineTo(124, 104); near.lineTo(124, 112); near.closeSubpath();
    p.setBrush(QColor(45, 75, 60));
    p.drawPath(near);
    QLinearGradient water(0, 110, 0, 150);
    water.setColorAt(0, QColor(200, 150, 120));
    water.setColorAt(1, QColor(50, 80, 130));
    // Starts at 110 and so covers the foot of the near hills, which reach down to 112, leaving a
    // straight shoreline.
    p.fillRect(0, 110, 124, 40, water);
    // Alpha 120 of 255 lets the water show through the sun's reflection.
    p.setBrush(QColor(255, 235, 170, 120));
    p.drawRect(70, 116, 28, 2);
    p.drawRect(76, 122, 16, 2);
    p.fillRect(0, 150, 124, 40, QColor(60, 95, 50));
    p.setBrush(QColor(30, 55, 30));
    for (int i = 0; i < 6; ++i) {
        // Trees stand 21 apart, with every second one 6 higher. For i = 1, x is 29 and y is 180,
        // so the tip is at 146, the crown ends at 174 and the trunk fills the rest.
        int x = 8 + i * 21, y = 186 - (i % 2) * 6;
        QPolygonF tree;
        tree << QPointF(x, y - 34) << QPointF(x - 8, y - 6) << QPointF(x + 8, y - 6);
        p.drawPolygon(tree);
        p.fillRect(x - 1, y - 6, 3, 6, QColor(70, 45, 25));
    }
    return img;
}

}  // namespace

// Returns 0 on success, 1 when the work fails and 2 for a usage error; a known mode with the wrong
// number of arguments also falls through to the usage text. The icon mode needs no Qt application
// object.
int main(int argc, char** argv) {
    std::string mode = argc > 1 ? argv[1] : "";
    if (mode == "icon" && argc == 4) {
        Art art;
        std::string error;
        if (!readArt(argv[2], art, error)) {
            std::cerr << "zk_pixelart: " << error << "\n";
            return 1;
        }
        auto bytes = icon(art);
        std::ofstream out(argv[3], std::ios::binary);
        out.write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
        return out ? 0 : 1;
    }
    if (mode == "landscape" && argc == 3) {
        // Must be set before QGuiApplication is constructed, which picks its platform plugin then;
        // offscreen lets the build run on a machine without a display.
        qputenv("QT_QPA_PLATFORM", "offscreen");
        QGuiApplication app(argc, argv);
        if (!landscape().save(QString::fromLocal8Bit(argv[2]), "JPG", 80)) {
            std::cerr << "zk_pixelart: cannot write " << argv[2] << "\n";
            return 1;
        }
        return 0;
    }
    if (mode == "appicon" && argc == 5) {
        qputenv("QT_QPA_PLATFORM", "offscreen");
        QGuiApplication app(argc, argv);
        // A size that is not a number becomes 0, which yields a null image and ends in the same
        // message as an unknown program name.
        const QImage image = appIcon(argv[2], std::atoi(argv[3]));
        if (image.isNull() || !image.save(QString::fromLocal8Bit(argv[4]), "PNG")) {
            std::cerr << "zk_pixelart: cannot draw the icon of " << argv[2] << " into " << argv[4] << "\n";
            return 1;
        }
        return 0;
    }
    std::cerr << "usage: zk_pixelart icon <art.txt> <out.ico> | landscape <out.jpg> | appicon <program> <size> <out.png>\n";
    return 2;
}
