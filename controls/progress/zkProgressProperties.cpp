// The strip's published members and its persistence. The property bag is read and written
// in the designed order, which stores the font twice (once through the Font property, once
// from the field); both entries hold the same font.

#include "controls/progress/zkProgress.h"

#include "host/errors.h"

namespace {
constexpr const char* kBorderStyleDescription = "Returns/sets the border style for an object.";

void expectArgs(const host::Args& args, size_t count) {
    if (args.size() > count) host::raiseError(host::err::WrongArgumentCount);
}
}  // namespace

const host::ClassInfo& zkProgress::classInfo() const {
    static const host::ClassInfo info = [] {
        host::ClassBuilder<zkProgress> b("zkProgress", &host::UserControl::baseClassInfo());
        b.prop("ShadowColor", &zkProgress::ShadowColor, &zkProgress::setShadowColor);
        b.prop("HighlightColor", &zkProgress::HighlightColor, &zkProgress::setHighlightColor);
        b.prop("Font", &zkProgress::Font, &zkProgress::setFont);
        b.prop("BorderStyle", &zkProgress::BorderStyle, &zkProgress::setBorderStyle).description =
            kBorderStyleDescription;
        b.get("BackColor", &zkProgress::BackColor);
        b.prop("ForeColor", &zkProgress::ForeColor, &zkProgress::setForeColor);
        b.method("DisplayMessage", &zkProgress::callDisplayMessage);
        b.method("DisplayProgress", &zkProgress::callDisplayProgress);
        return b.take();
    }();
    return info;
}

host::Variant zkProgress::callDisplayMessage(host::Args& args) {
    expectArgs(args, 1);
    DisplayMessage(host::argRef(args, 0).toString());
    return {};
}

host::Variant zkProgress::callDisplayProgress(host::Args& args) {
    expectArgs(args, 3);
    const int32_t alMax = host::argRef(args, 0).toLong();
    const int32_t alCurrent = host::argRef(args, 1).toLong();
    DisplayProgress(alMax, alCurrent, host::argRef(args, 2).toString());
    return {};
}

// The colours show at the next layout pass (the next Resize or Paint).
void zkProgress::setShadowColor(host::OLE_COLOR New_ShadowColor) {
    m_ShadowColor = New_ShadowColor;
    PropertyChanged("ShadowColor");
}

void zkProgress::setHighlightColor(host::OLE_COLOR New_HighlightColor) {
    m_HighlightColor = New_HighlightColor;
    PropertyChanged("HighlightColor");
}

// The display surface takes the font's values for what is printed from now on; the text
// already shown stays as it was until the next message or progress display.
void zkProgress::useFont(host::FontRef font) {
    m_Font = std::move(font);
    if (m_Font) picDisplay_.surface().setFont(m_Font);
}

void zkProgress::setFont(host::FontRef New_Font) {
    useFont(std::move(New_Font));
    PropertyChanged("Font");
}

void zkProgress::setBorderStyle(int16_t New_BorderStyle) {
    m_BorderStyle = New_BorderStyle;
    LayoutProgress();
    PropertyChanged("BorderStyle");
}

host::OLE_COLOR zkProgress::BackColor() const { return picDisplay_.surface().BackColor(); }

host::OLE_COLOR zkProgress::ForeColor() const { return picDisplay_.surface().ForeColor(); }

void zkProgress::setForeColor(host::OLE_COLOR New_ForeColor) {
    picDisplay_.surface().setForeColor(New_ForeColor);
    PropertyChanged("ForeColor");
}

void zkProgress::InitProperties() {
    m_ShadowColor = kDefaultShadowColor;
    m_HighlightColor = kDefaultHighlightColor;
    useFont(AmbientFont());
    m_BorderStyle = kDefaultBorderStyle;
}

// The control's own surface lies wholly under picDisplay: its BackColor and ForeColor, like
// picDisplay's FillColor, are only carried from one save to the next load.
void zkProgress::ReadProperties(host::PropertyBag& bag) {
    const host::Variant ambientFont(AmbientFont());
    m_ShadowColor = bag.ReadProperty("ShadowColor", kDefaultShadowColor).toColor();
    m_HighlightColor = bag.ReadProperty("HighlightColor", kDefaultHighlightColor).toColor();
    host::UserControl::setBackColor(bag.ReadProperty("BackColor", kDefaultBackColor).toColor());
    setFont(bag.ReadProperty("Font", ambientFont).as<host::Font>());
    surface().setForeColor(bag.ReadProperty("ForeColor", kDefaultForeColor).toColor());
    useFont(bag.ReadProperty("Font", ambientFont).as<host::Font>());
    m_BorderStyle = bag.ReadProperty("BorderStyle", kDefaultBorderStyle).toInt();
    picDisplay_.surface().setForeColor(bag.ReadProperty("ForeColor", kDefaultForeColor).toColor());
    picDisplay_.surface().setFillColor(bag.ReadProperty("FillColor", kDefaultFillColor).toColor());
}

void zkProgress::WriteProperties(host::PropertyBag& bag) {
    const host::Variant ambientFont(AmbientFont());
    bag.WriteProperty("ShadowColor", m_ShadowColor, kDefaultShadowColor);
    bag.WriteProperty("HighlightColor", m_HighlightColor, kDefaultHighlightColor);
    bag.WriteProperty("BackColor", host::UserControl::BackColor(), kDefaultBackColor);
    bag.WriteProperty("Font", Font(), ambientFont);
    bag.WriteProperty("ForeColor", picDisplay_.surface().ForeColor(), kDefaultForeColor);
    bag.WriteProperty("Font", m_Font, ambientFont);
    bag.WriteProperty("BorderStyle", m_BorderStyle, kDefaultBorderStyle);
    bag.WriteProperty("FillColor", picDisplay_.surface().FillColor(), kDefaultFillColor);
}

void zkProgress::Terminate() { m_Font.reset(); }
