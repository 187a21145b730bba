/*
 * Builds font objects, publishes their properties by name, and copies and compares them. A FontRef
 * shares one font, so a change through it reaches every holder; clone gives a separate one.
 */
#include "host/font.h"

#include "host/limits.h"

namespace host {

Font::Font(std::string name, float size, int16_t weight, bool italic, bool underline, bool strikethrough,
           int16_t charset)
    : name_(std::move(name)), size_(size), weight_(weight), italic_(italic), underline_(underline),
      strike_(strikethrough), charset_(charset) {}

FontRef Font::make(std::string name, float size) { return std::make_shared<Font>(std::move(name), size); }

const ClassInfo& Font::classInfo() const {
    static const ClassInfo info = [] {
        ClassBuilder<Font> b("Font");
        b.prop("Name", &Font::Name, &Font::setName);
        Member size;
        size.name = "Size";
        size.get = [](Object& o, Args&) { return Variant(static_cast<Font&>(o).Size()); };
        // The range check belongs to this setter, as setSize stores whatever it gets. It runs
        // first, so a refused size leaves the font and its version unchanged.
        size.let = [](Object& o, Args&, const Variant& v) {
            const float s = v.toSingle();
            // A font of no size cannot be drawn, nor one taller than the runtime's largest; the
            // runtime refused both the same way.
            if (!limits::validFontSize(s)) raiseError(err::InvalidPropertyValue);
            static_cast<Font&>(o).setSize(s);
        };
        b.raw(std::move(size));
        // Bold and Weight share one field: a weight of 600 reads as bold, and setting Bold to true
        // then makes it 700.
        b.prop("Bold", &Font::Bold, &Font::setBold);
        b.prop("Italic", &Font::Italic, &Font::setItalic);
        b.prop("Underline", &Font::Underline, &Font::setUnderline);
        b.prop("Strikethrough", &Font::Strikethrough, &Font::setStrikethrough);
        b.prop("Weight", &Font::Weight, &Font::setWeight);
        b.prop("Charset", &Font::Charset, &Font::setCharset);
        return b.take();
    }();
    return info;
}

// The copy's version starts again at 1, so equal versions do not mean equal fonts.
FontRef Font::clone() const {
    auto f = std::make_shared<Font>(name_, size_, weight_, italic_, underline_, strike_, charset_);
    return f;
}

// The version is left out, since it counts changes; weights 600 and 700 differ here though both
// read as bold.
bool Font::sameValue(const Font& o) const {
    // Face names compare without case, as the platform's font matching does.
    return namesEqual(name_, o.name_) && size_ == o.size_ && weight_ == o.weight_ && italic_ == o.italic_ &&
           underline_ == o.underline_ && strike_ == o.strike_ && charset_ == o.charset_;
}

}  // namespace host
