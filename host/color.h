#pragma once
// Colour values and the system colour table.

#include <cstdint>
#include "host/variant.h"

namespace host {

namespace syscolor {
constexpr int ScrollBar = 0, Desktop = 1, ActiveCaption = 2, InactiveCaption = 3, Menu = 4,
              Window = 5, WindowFrame = 6, MenuText = 7, WindowText = 8, CaptionText = 9,
              ActiveBorder = 10, InactiveBorder = 11, AppWorkspace = 12, Highlight = 13,
              HighlightText = 14, ButtonFace = 15, ButtonShadow = 16, GrayText = 17,
              ButtonText = 18, InactiveCaptionText = 19, ButtonHighlight = 20;
constexpr int Count = 25;
}  // namespace syscolor

constexpr OLE_COLOR kSystemColorFlag = 0x80000000u;
constexpr OLE_COLOR systemColor(int index) { return kSystemColorFlag | static_cast<OLE_COLOR>(index); }
constexpr bool isSystemColor(OLE_COLOR c) { return (c & kSystemColorFlag) != 0; }
constexpr OLE_COLOR RGB(int r, int g, int b) {
    return static_cast<OLE_COLOR>((r & 0xFF) | ((g & 0xFF) << 8) | ((b & 0xFF) << 16));
}

// Resolves a colour to a plain RGB value (red in the low byte), through GetSysColor for
// system colours. An index outside the table raises error 380.
OLE_COLOR resolveColor(OLE_COLOR c);

// 0x00RRGGBB pixel value (as held by surfaces and pictures) <-> plain colour.
constexpr uint32_t colorToPixel(OLE_COLOR rgb) {
    return ((rgb & 0xFF) << 16) | (rgb & 0xFF00) | ((rgb >> 16) & 0xFF);
}
constexpr OLE_COLOR pixelToColor(uint32_t px) {
    return ((px >> 16) & 0xFF) | (px & 0xFF00) | ((px & 0xFF) << 16);
}

}  // namespace host
