// Surface: printing text at the pen and measuring it.
//
// Pixel convention (see host/surface.h): the text's top-left corner is at CurrentX/CurrentY
// (each landing on pixel floor(px + 0.5)); without a background box unless FontTransparent
// is false; printing advances CurrentX by exactly the width TextWidth reports. A "\n" (with
// or without a "\r" before it) inside the text starts a new line at ScaleLeft.

#include "host/detail/raster_internal.h"
#include "host/detail/surface_state.h"

namespace host {

namespace {

// Calls f(line, last) for each line of the text.
template <class F>
void forEachLine(std::string_view text, F&& f) {
    for (;;) {
        const size_t nl = text.find('\n');
        if (nl == std::string_view::npos) { f(text, true); return; }
        std::string_view line = text.substr(0, nl);
        if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
        f(line, false);
        text.remove_prefix(nl + 1);
    }
}

}  // namespace

void Surface::Print(std::string_view text, bool newline) {
    State& s = *s_;
    const uint32_t ink = colorToPixel(resolveColor(s.foreColor));
    const std::optional<uint32_t> back =
        s.fontTransparent ? std::nullopt : std::optional(colorToPixel(resolveColor(s.backColor)));
    const host::Font& font = *s.font;
    Pixels& t = s.target();
    if (!newline && text.find('\n') == std::string_view::npos) {
        // One line, the pen left after it (a caption printed a character at a time). The
        // scale is read before drawing, so that working it out overlaps the drawing.
        const double perPixel = s.scaleXPerPixel();
        const int width = detail::drawTextRun(t, s.pixelX(s.currentX), s.pixelY(s.currentY), text, font, ink, back).width;
        s.currentX = float(s.currentX + width * perPixel);
        s.drawn();
        return;
    }
    forEachLine(text, [&](std::string_view line, bool last) {
        const detail::TextRun run =
            detail::drawTextRun(t, s.pixelX(s.currentX), s.pixelY(s.currentY), line, font, ink, back);
        if (last && !newline) {
            s.currentX = float(s.currentX + run.width * s.scaleXPerPixel());
        } else {
            s.currentX = s.scaleLeft;
            s.currentY = float(s.currentY + run.height * s.scaleYPerPixel());
        }
    });
    s.drawn();
}

// The widest line, in the current scale.
float Surface::TextWidth(std::string_view text) const {
    const State& s = *s_;
    int widest = 0;
    forEachLine(text, [&](std::string_view line, bool) {
        widest = std::max(widest, detail::measureText(*s.font, line).width);
    });
    return float(widest * s.scaleXPerPixel());
}

// One line's height for every line of the text, in the current scale.
float Surface::TextHeight(std::string_view text) const {
    const State& s = *s_;
    int lines = 0;
    forEachLine(text, [&](std::string_view, bool) { ++lines; });
    return float(lines * detail::textHeightPixels(*s.font, text) * s.scaleYPerPixel());
}

}  // namespace host
