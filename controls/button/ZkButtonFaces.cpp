// ZkButton's faces. Every face is composed on the hidden picBuffer and copied to picButton
// in one operation, so the visible face never shows a half-drawn state. Each face is drawn
// whole, from Cls; a face asked for again with everything it is drawn from unchanged (a
// button hovered over and left again) is copied from the face drawn then instead (see
// DrawnFaces below).
//
// A face asked for while the button is not on the screen (all of them while a form loads:
// the Font and Picture writes, Resize) is not drawn then, as nobody could see it: only the
// last one is kept, and drawn when the button comes on the screen. Each face superseded
// meanwhile still leaves behind what drawing it would have (the buffer's font and colour,
// the underline a trailing "&" leaves on), so that the faces drawn later look as they would
// have.

#include "controls/button/ZkButton.h"

#include <algorithm>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "host/bevel.h"
#include "host/color.h"
#include "host/errors.h"
#include "host/font.h"
#include "host/picture.h"
#include "host/surface.h"
#include "host/variant.h"

namespace {

bool present(const host::PictureRef& p) { return p && p->Handle() != 0; }

// Length in bytes of the UTF-8 character that starts at s[i].
size_t characterLength(std::string_view s, size_t i) {
    size_t n = 1;
    while (i + n < s.size() && (static_cast<unsigned char>(s[i + n]) & 0xC0) == 0x80) ++n;
    return n;
}

// Everything a face's pixels are drawn from, resolved to what is drawn (system colours to
// their pixel values, fonts and pictures to their values and handles): two faces drawn from
// equal inputs are the same pixels, whichever button drew them.
struct FontValues {
    std::string name;
    float size = 0;
    int16_t weight = 0, charset = 0;
    bool italic = false, underline = false, strikethrough = false;
    bool operator==(const FontValues&) const = default;
};

FontValues valuesOf(const host::Font& f) {
    return {f.Name(), f.Size(), f.Weight(), f.Charset(), f.Italic(), f.Underline(), f.Strikethrough()};
}

struct FaceInputs {
    int face = 0;
    int pixelWidth = 0, pixelHeight = 0, deviceScale = 1, shownWidth = 0, shownHeight = 0, shownScale = 1;
    int16_t scaleMode = 0;
    float scaleLeft = 0, scaleTop = 0, scaleWidth = 0, scaleHeight = 0;
    uint32_t back = 0, fore = 0, light = 0, dark = 0;
    int32_t backPicture = 0;
    int16_t drawMode = 0, drawStyle = 0, drawWidth = 0;
    bool fontTransparent = true;
    int32_t tppX = 0, tppY = 0;
    int16_t delta = 0, shift = 0, alignment = 0;
    int32_t picture = 0;
    float pictureWidth = 0, pictureHeight = 0;
    FontValues font;
    std::string caption;
    bool operator==(const FaceInputs&) const = default;
};

uint32_t pixelOf(host::OLE_COLOR c) { return host::colorToPixel(host::resolveColor(c)); }

// The inputs the two surfaces give, once the buffer has its size and scale.
FaceInputs inputsOf(const host::Surface& buf, const host::Surface& shown) {
    FaceInputs in;
    in.pixelWidth = buf.pixelWidth();
    in.pixelHeight = buf.pixelHeight();
    in.deviceScale = buf.deviceScale();
    in.shownWidth = shown.pixelWidth();
    in.shownHeight = shown.pixelHeight();
    in.shownScale = shown.deviceScale();
    in.scaleMode = buf.ScaleMode();
    in.scaleLeft = buf.ScaleLeft();
    in.scaleTop = buf.ScaleTop();
    in.scaleWidth = buf.ScaleWidth();
    in.scaleHeight = buf.ScaleHeight();
    in.back = pixelOf(buf.BackColor());
    const host::PictureRef background = buf.Picture();
    in.backPicture = background ? background->Handle() : 0;
    in.drawMode = buf.DrawMode();
    in.drawStyle = buf.DrawStyle();
    in.drawWidth = buf.DrawWidth();
    in.fontTransparent = buf.FontTransparent();
    return in;
}

// The faces drawn last, by all buttons, with their inputs and where each left the buffer's
// pen. A few are kept: enough for the faces of the buttons under the pointer, few enough
// that a form of thousands of buttons keeps no copy of each face.
class DrawnFaces {
public:
    struct Entry {
        FaceInputs inputs;
        host::PictureRef pixels;   // the buffer's image as the face left it
        float penX = 0, penY = 0;
        uint64_t lastUse = 0;
    };

    const Entry* find(const FaceInputs& in) {
        for (Entry& e : entries_)
            if (e.inputs == in) {
                e.lastUse = ++clock_;
                return &e;
            }
        return nullptr;
    }

    void keep(FaceInputs in, host::PictureRef pixels, float penX, float penY) {
        Entry e{std::move(in), std::move(pixels), penX, penY, ++clock_};
        if (entries_.size() < kLimit) {
            entries_.push_back(std::move(e));
            return;
        }
        *std::min_element(entries_.begin(), entries_.end(),
                          [](const Entry& a, const Entry& b) { return a.lastUse < b.lastUse; }) = std::move(e);
    }

private:
    static constexpr size_t kLimit = 8;
    std::vector<Entry> entries_;
    uint64_t clock_ = 0;
};

// Kept for the whole run: the pictures may outlive every other static.
DrawnFaces& drawnFaces() {
    static DrawnFaces& faces = *new DrawnFaces;
    return faces;
}

bool sameFont(const host::Font& a, const host::Font& b) { return valuesOf(a) == valuesOf(b); }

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

    const host::PictureRef picture = holder.Picture();
    FaceInputs inputs = inputsOf(buf, shown);
    inputs.face = int(face);
    inputs.tppX = m_TppX;
    inputs.tppY = m_TppY;
    inputs.delta = m_Delta;
    inputs.shift = m_Shift;
    inputs.alignment = m_Alignment;
    if (present(picture)) {
        inputs.picture = picture->Handle();
        inputs.pictureWidth = holder.Width();
        inputs.pictureHeight = holder.Height();
    }
    // The flat faces' font and colour are those the face sets, or (Refresh) those the buffer
    // has; a face without a font is refused when drawn, and its inputs match nothing kept.
    const auto faceFont = [&](host::OLE_COLOR fore, const host::FontRef& font) {
        inputs.fore = pixelOf(fore);
        if (font) inputs.font = valuesOf(*font);
        else inputs.face = -1;
    };
    switch (face) {
    case Face::Normal: faceFont(ForeColor(), Font()); break;
    case Face::Raised: faceFont(m_ForeColorSelected, m_FontSelected); break;
    case Face::Sunken: faceFont(m_ForeColorPressed, m_FontPressed); break;
    case Face::Plain: faceFont(buf.ForeColor(), buf.Font()); break;
    }
    if (face == Face::Raised || face == Face::Sunken) {
        inputs.light = pixelOf(m_LightBorderColor);
        inputs.dark = pixelOf(m_DarkBorderColor);
    }
    inputs.caption = m_Caption;
    if (const auto* drawn = drawnFaces().find(inputs)) {
        // The same pixels as before: the buffer is left as drawing them would leave it (its
        // pixels aside, which every face draws afresh), and the face is copied once.
        leaveStateOf(face);
        buf.setCurrentX(drawn->penX);
        buf.setCurrentY(drawn->penY);
        shown.PaintPicture(drawn->pixels, 0, 0);
        picButton.Refresh();
        return;
    }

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
    host::PictureRef image = buf.Image();
    shown.PaintPicture(image, 0, 0);
    picButton.Refresh();
    drawnFaces().keep(std::move(inputs), std::move(image), buf.CurrentX(), buf.CurrentY());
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

// Gives the buffer a working copy of a face's font to print in (the copy it has already,
// when that has the font's values).
void ZkButton::useFaceFont(const host::FontRef& font) {
    if (font && m_FaceFont && picBuffer.surface().Font() == m_FaceFont && sameFont(*m_FaceFont, *font)) return;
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
