#include "host/detail/font_face.h"

#include <QFontInfo>
#include <QFontMetrics>

#include <algorithm>
#include <cmath>

#include "host/globals.h"
#include "host/object.h"

namespace host::detail {

namespace {

constexpr const char* kDialogFace = "MS Sans Serif";

// The dialog face at the sizes it came in, at 96 dots per inch: the em in pixels (the size a
// point size asks for, 11 for 8 and 8.25 pt), the ascent and descent of its cell, and its
// average character width (the width of "x").
struct Metrics {
    int em, ascent, descent, averageWidth;
};
constexpr Metrics kDialogFaceSizes[] = {
    {11, 11, 2, 5}, {13, 13, 3, 7}, {16, 16, 4, 8}, {19, 19, 5, 9}, {24, 23, 6, 12}, {32, 29, 8, 16},
};

// The original's metrics for an em of px: the size it came in, or the next smaller one (the
// smallest for anything below it) scaled to px.
Metrics dialogFaceMetrics(int px) {
    const Metrics* row = &kDialogFaceSizes[0];
    for (const Metrics& m : kDialogFaceSizes)
        if (m.em <= px) row = &m;
    if (row->em == px) return *row;
    auto scaled = [&](int v) { return std::max(1, int(std::lround(double(v) * px / row->em))); };
    return {px, scaled(row->ascent), scaled(row->descent), scaled(row->averageWidth)};
}

QFont makeFont(const Font& f, int px, QFont::StyleStrategy strategy) {
    QFont font(QString::fromStdString(f.Name()));
    // A face the machine lacks falls back to the closest sans-serif one.
    font.setStyleHint(QFont::SansSerif, strategy);
    font.setPixelSize(px);
    font.setWeight(QFont::Weight(std::clamp<int>(f.Weight(), 1, 1000)));
    font.setItalic(f.Italic());
    return font;
}

}  // namespace

int pixelSizeFor(float points) {
    // The resolution is read once, when the first font is needed (the application is up by then).
    static const double dpi = [] {
        const float tpp = Screen::TwipsPerPixelY();
        return tpp > 0 ? 1440.0 / tpp : 96.0;
    }();
    return std::max(1, int(std::lround(points * dpi / 72.0)));
}

FaceChoice chooseFace(const Font& f, int pixelSize, QFont::StyleStrategy strategy, int deviceScale) {
    QFont font = makeFont(f, pixelSize, strategy);
    const bool substituted = namesEqual(f.Name(), kDialogFace) &&
                             QFontInfo(font).family().compare(kDialogFace, Qt::CaseInsensitive) != 0;
    const int k = std::max(1, deviceScale);
    if (!substituted) {
        if (k > 1) font.setPixelSize(pixelSize * k);
        const QFontMetrics fm(font);
        return {font, fm.ascent(), fm.descent()};
    }
    const Metrics original = dialogFaceMetrics(pixelSize);
    // Substitutes are proportioned differently (the condensed face is as tall as the
    // original at a size where its characters are a pixel wider), so the size comes down
    // until both the width and the height fit; never below half, whatever the face. The
    // regular face decides the size, so that bold and italic text stay in proportion to it.
    Font regular(f.Name(), f.Size());
    int px = pixelSize;
    for (; px > std::max(1, pixelSize / 2); --px) {
        const QFontMetrics fm(makeFont(regular, px, strategy));
        if (fm.horizontalAdvance(QLatin1Char('x')) <= original.averageWidth && fm.ascent() <= original.ascent &&
            fm.descent() <= original.descent)
            break;
    }
    // At a device scale the size chosen for the logical text is multiplied: the same text,
    // finer.
    return {makeFont(f, px * k, strategy), original.ascent * k, original.descent * k};
}

}  // namespace host::detail
