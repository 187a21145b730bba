#pragma once
// The largest sizes the host hands to the window system, and the conversion of lengths in
// twips to pixels that holds them there. A value beyond a limit is refused where it is
// assigned (a run-time error, or a form file's message naming the key), so that nothing
// downstream allocates, paints or rounds what no window system can show.

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace host::limits {

// A window side, a coordinate and a picture side, in pixels: what X11 can address.
constexpr int kMaxPixels = 32767;
// The pixels of one window or surface: an eight-thousand-line screen's worth (128 MB of
// image), whatever the shape.
constexpr int64_t kMaxWindowArea = int64_t(1) << 25;
// Font sizes in points: ten inches, a glyph as tall as a screen. Glyphs are rendered one by
// one into an image a few times their size, so this bounds what one character costs.
constexpr double kMaxFontSize = 720.0;
// Characters of one caption, tool tip or stored text; window titles and tool tips beyond a
// few tens of kilobytes end in window-system errors.
constexpr size_t kMaxTextLength = 65535;
// Bytes of one picture file: far above any picture a window shows, far below what would
// stall reading one.
constexpr int64_t kMaxPictureFileBytes = int64_t(64) << 20;

// The pixel nearest to twips / twipsPerPixel, clamped into [-kMaxPixels, kMaxPixels]; a
// value that is not a number is 0. For internal paths that must never overflow.
int clampedPixels(double twips, double twipsPerPixel);
// Whether twips / twipsPerPixel rounds to a pixel within [-kMaxPixels, kMaxPixels].
bool fitsPixels(double twips, double twipsPerPixel);
// Whether a window of this size in pixels is one the window system can hold.
bool fitsWindow(int64_t widthPixels, int64_t heightPixels);
// Raises the host's overflow error unless fitsPixels; returns the pixel.
int checkedPixels(double twips, double twipsPerPixel);
// Raises "Out of memory" unless fitsWindow.
void checkWindow(int64_t widthPixels, int64_t heightPixels);
// A font size (points) a font may have: a positive single up to kMaxFontSize.
bool validFontSize(double points);
// At most maxBytes of text (UTF-8), cut at a character boundary and followed by "..." when
// cut, for quoting a bad value in a message.
std::string shortPrefix(std::string_view text, size_t maxBytes = 40);

}  // namespace host::limits
