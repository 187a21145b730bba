// ZkButton's faces. Every face is composed on the hidden picBuffer and copied to picButton
// in one operation, so the visible face never shows a half-drawn state. Nothing is cached:
// each call redraws the whole face from Cls.
//
// A face asked for while the button is not on the screen (all of them while a form loads:
// the Font and Picture writes, Resize) is not drawn then, as nobody could see it: only the
// last one is kept, and drawn when the button comes on the screen. Each face superseded
// meanwhile still leaves behind what drawing it would have (the buffer's font and colour,
// the underline a trailing "&" leaves on), so that the faces drawn later look as they would
// have.

#include "controls/button/ZkButton.h"

#include <string_view>

#include "host/bevel.h"
#include "host/errors.h"
#include "host/variant.h"

namespace {

bool present(const host::PictureRef& p) { return p && p->Handle() != 0; }

// Length in bytes of the UTF-8 character that starts at s[i].
size_t characterLength(std::string_view s, size_t i) {
    size_t n = 1;
    while (i + n < s.size() && (static_cast<unsigned char>(s[i + n]) & 0xC0) == 0x80) ++n;
    return n;
}

}  // namespace

void ZkButton::DrawUnSelected() { drawFace(Face::Normal); }
void ZkButton::DrawSelected() { drawFace(Face::Raised); }
void ZkButton::DrawPressed() { drawFace(Face::Sunken); }
void ZkButton::Refresh() { drawFace(Face::Plain); }

// The image holder whose picture a face shows. In toggle mode Value alone decides, even
// when the chosen holder is empty (the face is then drawn without a picture); otherwise the
// raised and sunken faces prefer their own picture when there is one.
const host::Image& ZkButton::pictureHolderFor(Face face) const {
    switch (face) {
    case Face::Normal:
        return m_Switch && m_Value ? imgSelected : imgPicture;
    case Face::Raised:
        if (m_Switch) return m_Value ? imgSelected : imgPicture;
        return present(imgSelected.Picture()) ? imgSelected : imgPicture;
    case Face::Sunken:
        if (m_Switch) return m_Value ? imgSelected : imgPicture;
        return present(imgPressed.Picture()) ? imgPressed : imgPicture;
    case Face::Plain:
        break;
    }
    return imgPicture;
}

void ZkButton::drawFace(Face face) {
    const host::Image& holder = pictureHolderFor(face);
    const bool flat = face == Face::Normal || face == Face::Plain;

    // The flat faces make picButton cover the control. That happens before the buffer takes
    // its scale from picButton, so that after a resize the buffer's units are twips of the
    // new size at once, not of the old one.
    if (flat) picButton.Move(0, 0, Width(), Height());
    host::Surface& shown = picButton.surface();
    // A face without area has nothing to show, and a zero scale is not a scale.
    if (shown.ScaleWidth() == 0 || shown.ScaleHeight() == 0) return;
    if (!windowShowing()) return deferFace(face);

    host::Surface& buf = picBuffer.surface();
    picBuffer.Move(0, 0, picButton.Width(), picButton.Height());
    buf.setScaleWidth(shown.ScaleWidth());
    buf.setScaleHeight(shown.ScaleHeight());
    buf.Cls();
    const float W = buf.ScaleWidth();
    const float H = buf.ScaleHeight();

    switch (face) {
    case Face::Normal:
        buf.setForeColor(ForeColor());
        useFaceFont(Font());
        break;
    case Face::Raised:
        host::drawBevel(buf, W, H, float(m_TppX), float(m_TppY), m_LightBorderColor, m_DarkBorderColor);
        buf.setForeColor(m_ForeColorSelected);
        useFaceFont(m_FontSelected);
        break;
    case Face::Sunken:
        host::drawBevel(buf, W, H, float(m_TppX), float(m_TppY), m_DarkBorderColor, m_LightBorderColor);
        buf.setForeColor(m_ForeColorPressed);
        useFaceFont(m_FontPressed);
        break;
    case Face::Plain:
        // Prints in whatever font and colour the last face left in the buffer.
        break;
    }

    const float tw = buf.TextWidth(m_Caption);
    const float th = buf.TextHeight(m_Caption);
    const float D = m_Delta;
    const float S = face == Face::Sunken ? m_Shift : 0;
    const host::PictureRef picture = holder.Picture();
    if (present(picture)) {
        const float w = holder.Width();
        const float h = holder.Height();
        switch (m_Alignment) {
        case 0:  // picture left of the caption, which is centred in the band right of it
            buf.PaintPicture(picture, D + S, (H - h) / 2 + S);
            buf.setCurrentX(w + S + (W - w - tw) / 2);
            buf.setCurrentY((H - th) / 2 + S);
            break;
        case 1:  // picture right of the caption
            buf.PaintPicture(picture, W - D - w + S, (H - h) / 2 + S);
            buf.setCurrentX(D + S);
            buf.setCurrentY((H - th) / 2 + S);
            break;
        default:  // picture above the caption; the sunken face moves it twice as far across
            buf.PaintPicture(picture, (W - w) / 2 + 2 * S, D + S);
            buf.setCurrentX((W - tw) / 2 + 2 * S);
            buf.setCurrentY(D + S + h + D);
            break;
        }
    } else {
        buf.setCurrentX((W - tw) / 2 + S);
        buf.setCurrentY((H - th) / 2 + S);
    }

    if (face == Face::Plain)
        buf.Print(m_Caption);
    else
        PrintCaption();

    picBuffer.Refresh();
    shown.PaintPicture(buf.Image(), 0, 0);
    picButton.Refresh();
}

void ZkButton::deferFace(Face face) {
    if (m_PendingFace) leaveStateOf(*m_PendingFace);
    m_PendingFace = face;
}

// The face drawn now is what picButton's first paint shows (it raises no Paint: the surface
// has just been drawn).
void ZkButton::windowShown() {
    if (!m_PendingFace || m_Terminated) return;
    const Face face = *m_PendingFace;
    m_PendingFace.reset();
    drawFace(face);
}

// What drawing a face changes on the buffer besides its pixels.
void ZkButton::leaveStateOf(Face face) {
    host::Surface& buf = picBuffer.surface();
    switch (face) {
    case Face::Normal:
        buf.setForeColor(ForeColor());
        useFaceFont(Font());
        break;
    case Face::Raised:
        buf.setForeColor(m_ForeColorSelected);
        useFaceFont(m_FontSelected);
        break;
    case Face::Sunken:
        buf.setForeColor(m_ForeColorPressed);
        useFaceFont(m_FontPressed);
        break;
    case Face::Plain:
        return;   // printed whole, "&" and all
    }
    // PrintCaption switches the underline on at every "&" and off after the next character.
    if (m_Caption.find('&') != std::string::npos) buf.setFontUnderline(m_Caption.back() == '&');
}

// Gives the buffer a working copy of a face's font to print in.
void ZkButton::useFaceFont(const host::FontRef& font) {
    m_FaceFont = font ? font->clone() : nullptr;
    picBuffer.surface().setFont(m_FaceFont);   // no font at all is refused, as before
}

// Prints the caption at the buffer's pen one character at a time. An "&" prints nothing and
// underlines the next character; a trailing "&" leaves the buffer's underline switched on,
// and Refresh then prints in that font. The character counter is 16 bits wide, so a caption
// longer than 32767 characters raises the overflow error before anything is printed.
void ZkButton::PrintCaption() {
    host::Surface& buf = picBuffer.surface();
    const std::string_view caption = m_Caption;
    size_t characters = 0;
    for (size_t i = 0; i < caption.size(); i += characterLength(caption, i)) ++characters;
    host::toInt16(double(characters));

    bool underlinePending = false;
    for (size_t i = 0; i < caption.size();) {
        const size_t n = characterLength(caption, i);
        const std::string_view character = caption.substr(i, n);
        i += n;
        if (character == "&") {
            buf.setFontUnderline(true);
            underlinePending = true;
            continue;
        }
        buf.Print(character);
        if (underlinePending) {
            buf.setFontUnderline(false);
            underlinePending = false;
        }
    }
}
