// TextBox: a one-line editor.
#include <QLineEdit>
#include <QPalette>

#include "host/children.h"
#include "host/detail/key_forwarder.h"
#include "host/detail/native.h"

namespace host {

using detail::KeyForwarder;
using detail::qcolor;
using detail::qfont;

// ---- TextBox --------------------------------------------------------------------------------

TextBox::TextBox() : font_(Font::make()) {
    // The widget is stored in native_ first, since every accessor below reaches the editor through
    // native_->widget and casts it back to QLineEdit.
    auto* w = new QLineEdit();
    native_->widget = w;
    auto* fwd = new KeyForwarder(this);
    // Parenting the forwarder to the editor ties their lifetimes: Qt deletes it with the widget,
    // so nothing here has to free it.
    fwd->setParent(w);
    w->installEventFilter(fwd);
    // Qt emits textChanged for edits made by code as well as by typing, so setText raises Change
    // too, and a Change handler that assigns Text can be entered again.
    QObject::connect(w, &QLineEdit::textChanged, w, [this] { Args a; raise("Change", a); });
    w->setFont(qfont(*font_));
    createNative(1);
}

std::string TextBox::Text() const { return static_cast<QLineEdit*>(native_->widget.data())->text().toStdString(); }
void TextBox::setText(const std::string& t) {
    static_cast<QLineEdit*>(native_->widget.data())->setText(QString::fromStdString(t));
}
int32_t TextBox::SelStart() const {
    auto* w = static_cast<QLineEdit*>(native_->widget.data());
    // With a selection the cursor may stand at either end of it, so the start is asked for: "bcd"
    // selected left to right in "abcde" has its cursor at 4 but starts at 1.
    return w->hasSelectedText() ? w->selectionStart() : w->cursorPosition();
}
void TextBox::setSelStart(int32_t s) {
    if (s < 0) raiseError(err::InvalidPropertyValue);
    // Moving the cursor drops the current selection, so SelStart is set before SelLength.
    static_cast<QLineEdit*>(native_->widget.data())->setCursorPosition(s);
}
int32_t TextBox::SelLength() const {
    // Counted in QString's UTF-16 units, not in bytes of the UTF-8 string that Text returns.
    return int32_t(static_cast<QLineEdit*>(native_->widget.data())->selectedText().size());
}
void TextBox::setSelLength(int32_t n) {
    if (n < 0) raiseError(err::InvalidPropertyValue);
    auto* w = static_cast<QLineEdit*>(native_->widget.data());
    int start = w->cursorPosition();
    // The selection runs forward from the cursor: SelStart = 2, then SelLength = 3, selects the
    // characters at 2, 3 and 4.
    w->setSelection(start, n);
}
void TextBox::setFont(const FontRef& f) {
    if (!f) raiseError(err::InvalidPropertyValue);
    // Fonts pass by reference, so the box keeps its own clone; later changes to the caller's font
    // do not reach it.
    font_ = f->clone();
    native_->widget->setFont(qfont(*font_));
}
void TextBox::setBackColor(OLE_COLOR c) {
    back_ = c;
    QPalette p = native_->widget->palette();
    // A line edit paints its background with the Base role and its characters with Text, hence the
    // different roles in the two colour setters.
    p.setColor(QPalette::Base, qcolor(c));
    native_->widget->setPalette(p);
}
void TextBox::setForeColor(OLE_COLOR c) {
    fore_ = c;
    QPalette p = native_->widget->palette();
    p.setColor(QPalette::Text, qcolor(c));
    native_->widget->setPalette(p);
}
void TextBox::setMultiLine(bool m) { multiLine_ = m; }

const ClassInfo& TextBox::classInfo() const {
    // Built on the first call and shared by every TextBox from then on.
    static ClassInfo info = [] {
        ClassBuilder<TextBox> b("TextBox", &Control::extenderClassInfo());
        b.prop("Text", &TextBox::Text, &TextBox::setText);
        b.prop("SelStart", &TextBox::SelStart, &TextBox::setSelStart);
        b.prop("SelLength", &TextBox::SelLength, &TextBox::setSelLength);
        b.prop("Font", &TextBox::Font, &TextBox::setFont);
        b.prop("BackColor", &TextBox::BackColor, &TextBox::setBackColor);
        b.prop("ForeColor", &TextBox::ForeColor, &TextBox::setForeColor);
        b.prop("MultiLine", &TextBox::MultiLine, &TextBox::setMultiLine);
        b.method0("SetFocus", &TextBox::SetFocus);
        return b.take();
    }();
    return info;
}

}  // namespace host
