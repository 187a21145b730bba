/*
 * Rounds twips to pixels and holds lengths, windows, font sizes and text to limits; clamping,
 * testing and raising share one rounding helper, so they agree.
 */
#include "host/limits.h"

#include <cmath>

#include "host/errors.h"

namespace host::limits {

namespace {
// Halves round up: at 15 twips per pixel, 22.5 gives 2 and -22.5 gives -1.
double pixelOf(double twips, double twipsPerPixel) { return std::floor(twips / twipsPerPixel + 0.5); }
}  // namespace

int clampedPixels(double twips, double twipsPerPixel) {
    const double p = pixelOf(twips, twipsPerPixel);
    // NaN fails both comparisons below, and converting it to int is undefined.
    if (std::isnan(p)) return 0;
    if (p > kMaxPixels) return kMaxPixels;
    if (p < -kMaxPixels) return -kMaxPixels;
    return int(p);
}

bool fitsPixels(double twips, double twipsPerPixel) {
    const double p = pixelOf(twips, twipsPerPixel);
    return p >= -kMaxPixels && p <= kMaxPixels;   // false for NaN as well
}

bool fitsWindow(int64_t widthPixels, int64_t heightPixels) {
    // Bounding both sides first keeps the product from overflowing.
    return widthPixels >= 0 && heightPixels >= 0 && widthPixels <= kMaxPixels && heightPixels <= kMaxPixels &&
           widthPixels * heightPixels <= kMaxWindowArea;
}

int checkedPixels(double twips, double twipsPerPixel) {
    if (!fitsPixels(twips, twipsPerPixel)) raiseError(err::Overflow);
    return int(pixelOf(twips, twipsPerPixel));
}

void checkWindow(int64_t widthPixels, int64_t heightPixels) {
    if (!fitsWindow(widthPixels, heightPixels)) raiseError(7);   // "Out of memory", as a window too big to create was
}

bool validFontSize(double points) {
    // The float cast rejects positive sizes, such as 1e-60, that become zero.
    return std::isfinite(points) && points <= kMaxFontSize && float(points) > 0;
}

std::string shortPrefix(std::string_view text, size_t maxBytes) {
    if (text.size() <= maxBytes) return std::string(text);
    // text[cut] is the first byte dropped; the dots come on top of maxBytes.
    size_t cut = maxBytes;
    while (cut > 0 && (static_cast<unsigned char>(text[cut]) & 0xC0) == 0x80) --cut;   // not inside a character
    return std::string(text.substr(0, cut)) + "...";
}

}  // namespace host::limits
