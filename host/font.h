#pragma once
// The host's font object, passed and stored by reference.
//
// A font name the machine lacks (such as "MS Sans Serif") is drawn with the platform's
// closest sans-serif face; the stored name is kept and written back unchanged.

#include <memory>
#include <string>
#include "host/object.h"

namespace host {

class Font;
using FontRef = std::shared_ptr<Font>;

class Font : public Object {
public:
    Font() = default;
    Font(std::string name, float size, int16_t weight = 400, bool italic = false,
         bool underline = false, bool strikethrough = false, int16_t charset = 0);
    static FontRef make(std::string name = "MS Sans Serif", float size = 8.25f);

    const ClassInfo& classInfo() const override;

    const std::string& Name() const { return name_; }
    void setName(const std::string& n) { name_ = n; ++version_; }
    float Size() const { return size_; }
    void setSize(float s) { size_ = s; ++version_; }
    bool Bold() const { return weight_ >= 550; }
    void setBold(bool b) { weight_ = b ? 700 : 400; ++version_; }
    bool Italic() const { return italic_; }
    void setItalic(bool b) { italic_ = b; ++version_; }
    bool Underline() const { return underline_; }
    void setUnderline(bool b) { underline_ = b; ++version_; }
    bool Strikethrough() const { return strike_; }
    void setStrikethrough(bool b) { strike_ = b; ++version_; }
    int16_t Weight() const { return weight_; }
    void setWeight(int16_t w) { weight_ = w; ++version_; }
    int16_t Charset() const { return charset_; }
    void setCharset(int16_t c) { charset_ = c; ++version_; }

    FontRef clone() const;
    bool sameValue(const Font& o) const;
    // Bumped on every change; lets renderers reuse glyph data until the font changes.
    uint64_t version() const { return version_; }

private:
    std::string name_ = "MS Sans Serif";
    float size_ = 8.25f;
    int16_t weight_ = 400;
    bool italic_ = false, underline_ = false, strike_ = false;
    int16_t charset_ = 0;
    uint64_t version_ = 1;
};

}  // namespace host
