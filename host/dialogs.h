#pragma once
// Parameter records of the common dialogs, with the fields and meanings of the platform's
// records (the byte layout is not kept: nothing outside this program reads them).
// Text buffers are std::string that may hold NUL characters; an absent text is nullopt.

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include "host/variant.h"

namespace host {

using HWND = int32_t;

struct OpenFileNameRecord {
    int32_t lStructSize = 76;
    HWND hwndOwner = 0;
    int32_t hInstance = 0;
    std::string lpstrFilter;                 // pairs separated by NULs, ending in two NULs
    std::optional<std::string> lpstrCustomFilter;
    int32_t nMaxCustFilter = 0;
    int32_t nFilterIndex = 0;                // from 1
    std::string lpstrFile;                   // buffer of nMaxFile characters
    int32_t nMaxFile = 260;
    std::string lpstrFileTitle;              // buffer of nMaxFileTitle characters
    int32_t nMaxFileTitle = 260;
    std::optional<std::string> lpstrInitialDir;
    std::optional<std::string> lpstrTitle;
    int32_t Flags = 0;
    int16_t nFileOffset = 0;
    int16_t nFileExtension = 0;
    std::optional<std::string> lpstrDefExt;
    int32_t lCustData = 0, lpfnHook = 0, lpTemplateName = 0;
};

namespace ofn {
constexpr int32_t ReadOnly = 0x1, OverwritePrompt = 0x2, HideReadOnly = 0x4, EnableHook = 0x20,
                  EnableTemplate = 0x40, AllowMultiSelect = 0x200, FileMustExist = 0x1000,
                  Explorer = 0x80000;
}
// Extended errors of the dialogs.
namespace cderr {
constexpr int32_t None = 0, BufferTooSmall = 0x3003, InvalidFileName = 0x3002;
}

struct ChooseColorRecord {
    int32_t lStructSize = 36;
    HWND hwndOwner = 0;
    int32_t hInstance = 0;
    OLE_COLOR rgbResult = 0;
    std::array<OLE_COLOR, 16>* lpCustColors = nullptr;
    int32_t Flags = 0;
    int32_t lCustData = 0, lpfnHook = 0, lpTemplateName = 0;
};

namespace cc {
constexpr int32_t RgbInit = 0x1, FullOpen = 0x2, PreventFullOpen = 0x4, EnableHook = 0x10,
                  EnableTemplate = 0x20, SolidColor = 0x80, AnyColor = 0x100;
}

struct LogFontRecord {
    int32_t lfHeight = 0, lfWidth = 0, lfEscapement = 0, lfOrientation = 0, lfWeight = 0;
    uint8_t lfItalic = 0, lfUnderline = 0, lfStrikeOut = 0, lfCharSet = 0;
    uint8_t lfOutPrecision = 0, lfClipPrecision = 0, lfQuality = 0, lfPitchAndFamily = 0;
    std::array<uint8_t, 32> lfFaceName{};
};

struct ChooseFontRecord {
    int32_t lStructSize = 60;
    HWND hwndOwner = 0;
    int32_t hDC = 0;
    LogFontRecord* lpLogFont = nullptr;
    int32_t iPointSize = 0;
    int32_t Flags = 0;
    OLE_COLOR rgbColors = 0;
    int32_t lCustData = 0, lpfnHook = 0;
    std::optional<std::string> lpTemplateName;
    int32_t hInstance = 0;
    std::optional<std::string> lpszStyle;
    int16_t nFontType = 0;
    int32_t nSizeMin = 0, nSizeMax = 0;
};

namespace cf {
constexpr int32_t ScreenFonts = 0x1, PrinterFonts = 0x2, EnableHook = 0x8, EnableTemplate = 0x10,
                  InitToLogFontStruct = 0x40, Effects = 0x100, Apply = 0x200, LimitSize = 0x2000;
}
// nFontType bits.
namespace fonttype {
constexpr int16_t Bold = 0x100, Italic = 0x200, Regular = 0x400, Screen = 0x2000, Printer = 0x4000;
}
// The extended error of a font dialog whose size limits are the wrong way round.
namespace cferr {
constexpr int32_t MaxLessThanMin = 0x2002;
}

// The printer settings block a print or page-setup dialog returns (fields the controls use).
struct DevModeRecord {
    std::string dmDeviceName;
    int16_t dmOrientation = 1, dmPaperSize = 9, dmCopies = 1, dmPrintQuality = -4, dmCollate = 0;
    int16_t dmDefaultSource = 0, dmColor = 1, dmDuplex = 1;
    std::string dmFormName;
};

struct PrintDlgRecord {
    int32_t lStructSize = 66;
    HWND hwndOwner = 0;
    std::optional<DevModeRecord> hDevMode;     // filled by the dialog
    int32_t hDevNames = 0;
    int32_t hDC = 0;                           // filled by the dialog
    int32_t Flags = 0;
    int16_t nFromPage = 0, nToPage = 0, nMinPage = 1;
    uint16_t nMaxPage = 0xFFFF;
    int16_t nCopies = 0;
};

namespace pd {
constexpr int32_t Selection = 0x1, PageNums = 0x2, NoSelection = 0x4, NoPageNums = 0x8, Collate = 0x10,
                  PrintToFile = 0x20, NoWarning = 0x80, ReturnDC = 0x100, UseDevModeCopiesAndCollate = 0x40000,
                  DisablePrintToFile = 0x80000, HidePrintToFile = 0x100000;
}

struct PageSetupRecord {
    int32_t lStructSize = 84;
    HWND hwndOwner = 0;
    std::optional<DevModeRecord> hDevMode;
    int32_t hDevNames = 0;
    int32_t Flags = 0;
    int32_t ptPaperSizeX = 0, ptPaperSizeY = 0;
    int32_t rtMinMarginLeft = 0, rtMinMarginTop = 0, rtMinMarginRight = 0, rtMinMarginBottom = 0;
    int32_t rtMarginLeft = 0, rtMarginTop = 0, rtMarginRight = 0, rtMarginBottom = 0;
};

namespace psd {
constexpr int32_t MinMargins = 0x1, Margins = 0x2, InThousandthsOfInches = 0x4, InHundredthsOfMillimeters = 0x8,
                  DisableMargins = 0x10, DisablePrinter = 0x20, DisableOrientation = 0x100, DisablePaper = 0x200;
}

}  // namespace host
