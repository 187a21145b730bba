// The colour and font methods of zkCommDlg.
#include <cmath>
#include <string>

#include "controls/commdlg/DialogArgs.h"
#include "controls/commdlg/DialogText.h"
#include "controls/commdlg/zkCommDlg.h"
#include "host/errors.h"
#include "host/font.h"
#include "host/globals.h"
#include "host/os.h"

namespace {

namespace cc = host::cc;
namespace cf = host::cf;
using zkcommdlg::booleanArg;
using zkcommdlg::longArg;
using zkcommdlg::setOutput;

constexpr int32_t kNoPrinterDC = -1;

enum ColorArg : size_t { cColor, cAnyColor, cFullOpen, cDisableFullOpen, cOwner, cFlags };
enum FontArg : size_t { fCurFont, fPrinterDC, fOwner, fColor, fMinSize, fMaxSize, fFlags };

// A font's size as the runtime's fixed-point currency type holds it: four decimal places.
double fourPlaces(float size) { return std::nearbyint(double(size) * 10000.0) / 10000.0; }

// The font object the caller passes, or an error naming what it is instead.
host::FontRef fontArgument(host::Args& a) {
    const host::Variant& v = host::argRef(a, fCurFont);
    if (!v.isObject() || !v.toObject())
        host::raiseError(host::err::ObjectRequired, "VBChooseFont: CurFont must be a font object");
    host::FontRef font = v.as<host::Font>();
    if (!font)
        host::raiseError(host::err::TypeMismatch,
                         "VBChooseFont: CurFont is a " + v.toObject()->className() + " object, not a font");
    return font;
}

uint8_t byteFlag(bool on) { return on ? 0xFF : 0; }

}  // namespace

// Arguments, all by reference: Color, [AnyColor = true], [FullOpen = false],
// [DisableFullOpen = false], [Owner = -1, none], [flags: accepted, not used].
// APIReturn and ExtendedError are left as they are until the dialog returns.
host::Variant ZkCommDlg::VBChooseColor(host::Args& a) {
    int32_t flags = booleanArg(a, cAnyColor, true) ? cc::AnyColor : cc::SolidColor;
    flags |= cc::RgbInit;
    if (booleanArg(a, cFullOpen, false)) flags |= cc::FullOpen;
    if (booleanArg(a, cDisableFullOpen, false)) flags |= cc::PreventFullOpen;

    host::ChooseColorRecord r;
    r.lStructSize = 36;
    r.hwndOwner = zkcommdlg::ownerOf(longArg(a, cOwner, zkcommdlg::kNoOwner));
    r.hInstance = 0;
    r.rgbResult = host::argRef(a, cColor).toColor();
    if (!m_CustomColorsLoaded) LoadDefaultCustomColors();
    r.lpCustColors = &m_CustomColors;
    r.Flags = flags;

    if (!TakeOutcome(host::os().ChooseColorA(r))) {
        a[cColor] = int32_t(-1);
        return false;
    }
    a[cColor] = int32_t(r.rgbResult);
    return true;
}

// Arguments, all by reference: CurFont, [PrinterDC = -1, none], [Owner = -1, none],
// [Color = 0], [MinSize = 0], [MaxSize = 0], [flags = 0].
//
// Every argument is converted before anything is written back, so a CurFont that is not a
// font, or a size that does not fit, fails the call with the arguments as they came.
host::Variant ZkCommDlg::VBChooseFont(host::Args& a) {
    ResetOutcome();
    const host::FontRef font = fontArgument(a);
    int32_t printerDC = longArg(a, fPrinterDC, kNoPrinterDC);
    const int32_t owner = longArg(a, fOwner, zkcommdlg::kNoOwner);
    const host::OLE_COLOR color = host::argGiven(a, fColor) ? a[fColor].toColor() : 0;
    const int32_t minSize = longArg(a, fMinSize, 0);
    const int32_t maxSize = longArg(a, fMaxSize, 0);
    int32_t flags = longArg(a, fFlags, 0);

    if (printerDC == kNoPrinterDC) {
        printerDC = 0;
        if (flags & cf::PrinterFonts) printerDC = host::printer()->hDC();
    } else {
        flags |= cf::PrinterFonts;
    }
    if (!(flags & cf::PrinterFonts)) flags |= cf::ScreenFonts;
    if (color != 0) flags |= cf::Effects;
    if (minSize != 0 || maxSize != 0) flags |= cf::LimitSize;
    flags &= ~(cf::EnableHook | cf::EnableTemplate | cf::Apply);
    flags |= cf::InitToLogFontStruct;

    const double size = fourPlaces(font->Size());
    host::LogFontRecord lf;
    lf.lfHeight = -host::toInt32(size * 20.0 / double(host::Screen::TwipsPerPixelY()));
    lf.lfWeight = font->Weight();
    lf.lfItalic = byteFlag(font->Italic());
    lf.lfUnderline = byteFlag(font->Underline());
    lf.lfStrikeOut = byteFlag(font->Strikethrough());
    zkcommdlg::TextToBytes(lf.lfFaceName, font->Name());

    host::ChooseFontRecord r;
    r.lStructSize = 60;
    r.hwndOwner = zkcommdlg::ownerOf(owner);
    r.hDC = printerDC;
    r.lpLogFont = &lf;
    r.iPointSize = host::toInt32(10.0 * size);
    r.Flags = flags;
    r.rgbColors = color;
    r.nSizeMin = minSize;
    r.nSizeMax = maxSize;

    // What the flags and the device context became stays with the caller, confirmed or not.
    setOutput(a, fPrinterDC, printerDC);
    setOutput(a, fFlags, flags);

    if (!TakeOutcome(host::os().ChooseFontA(r))) return false;
    setOutput(a, fFlags, r.Flags);
    setOutput(a, fColor, int32_t(r.rgbColors));
    font->setBold((r.nFontType & host::fonttype::Bold) != 0);
    font->setItalic(lf.lfItalic != 0);
    font->setStrikethrough(lf.lfStrikeOut != 0);
    font->setUnderline(lf.lfUnderline != 0);
    font->setWeight(int16_t(lf.lfWeight));
    font->setSize(float(r.iPointSize) / 10.0f);
    // The face name field is NUL-padded to its 32 bytes; the font takes the name without the
    // padding, which would otherwise be stored with the form and match no face.
    font->setName(zkcommdlg::CutAtNull(zkcommdlg::TextFromBytes(lf.lfFaceName)));
    return true;
}
