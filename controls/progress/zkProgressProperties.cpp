// The strip's property rows, its late-bound methods and its persistence.

#include "controls/progress/zkProgress.h"

#include "host/errors.h"

namespace {
constexpr const char* kBorderStyleDescription = "Returns/sets the border style for an object.";

void expectArgs(const host::Args& args, size_t count) {
    if (args.size() > count) host::raiseError(host::err::WrongArgumentCount);
}
}  // namespace

// A new instance starts the colours, the font (the container's own font object) and the
// border at their defaults. The control's own surface lies wholly under picDisplay: its
// BackColor and ForeColor, like picDisplay's FillColor, are only carried from one save to the
// next load, while the published BackColor and ForeColor are picDisplay's.
const host::ClassInfo& zkProgress::classInfo() const {
    static const host::ClassInfo info = [] {
        using P = zkProgress;
        using V = host::Variant;
        host::ClassBuilder<P> b("zkProgress", &host::UserControl::baseClassInfo());
        b.property("ShadowColor", &P::m_ShadowColor, &P::setShadowColor).stored(kDefaultShadowColor).init();
        b.property("HighlightColor", &P::m_HighlightColor, &P::setHighlightColor).stored(kDefaultHighlightColor).init();
        b.property("Font", &P::Font, &P::setFont)
            .stored(host::ambientFontDefault)
            .restoredBy(&P::useFont)
            .readThroughSetter()
            .init();
        b.property("BorderStyle", &P::m_BorderStyle, &P::setBorderStyle)
            .describe(kBorderStyleDescription)
            .stored(kDefaultBorderStyle)
            .init();
        b.property("BackColor", &P::BackColor)
            .stored(kDefaultBackColor)
            .storedFrom([](P& p) { return p.host::UserControl::BackColor(); })
            .restoredBy([](P& p, const V& v) { p.host::UserControl::setBackColor(v.toColor()); });
        b.property("ForeColor", &P::ForeColor, &P::setForeColor)
            .stored(kDefaultForeColor)
            .restoredBy([](P& p, const V& v) { p.surface().setForeColor(v.toColor()); });
        b.setting("FillColor", [](P& p) { return p.picDisplay_.surface().FillColor(); },
                  [](P& p, const V& v) { p.picDisplay_.surface().setFillColor(v.toColor()); })
            .stored(kDefaultFillColor);
        b.method("DisplayMessage", &P::callDisplayMessage, {host::arg("asMessage", "String")});
        b.method("DisplayProgress", &P::callDisplayProgress,
                 {host::arg("alMax", "Long"), host::arg("alCurrent", "Long"), host::arg("asMessage", "String")});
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

// The designed order reads Font twice (through the Font write, then into the field alone)
// and ForeColor twice (into the control's own surface, then into picDisplay), and writes Font
// twice; both Font entries hold the same font.
void zkProgress::ReadProperties(host::PropertyBag& bag) {
    for (const char* key : {"ShadowColor", "HighlightColor", "BackColor", "Font", "ForeColor"}) readRow(bag, key);
    useFont(readRowValue(bag, "Font").as<host::Font>());
    readRow(bag, "BorderStyle");
    picDisplay_.surface().setForeColor(readRowValue(bag, "ForeColor").toColor());
    readRow(bag, "FillColor");
}

void zkProgress::WriteProperties(host::PropertyBag& bag) {
    for (const char* key : {"ShadowColor", "HighlightColor", "BackColor", "Font", "ForeColor", "Font", "BorderStyle",
                            "FillColor"})
        writeRow(bag, key);
}

void zkProgress::Terminate() { m_Font.reset(); }
