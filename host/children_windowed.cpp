// Children with a window of their own: picture boxes, text boxes, lists, check boxes and
// scroll bars.
#include <QAccessible>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QKeyEvent>
#include <QLineEdit>
#include <QScrollBar>
#include <cmath>

#include "host/children.h"
#include "host/color.h"
#include "host/detail/native.h"
#include "host/detail/surface_members.h"
#include "host/globals.h"

namespace host {

using detail::SurfaceWidget;

using detail::qcolor;
using detail::qfont;

// ---- WindowedControl ------------------------------------------------------------------------

WindowedControl::WindowedControl() : native_(std::make_unique<Native>()) {}

namespace {
// Turns a native widget's key presses into KeyDown / KeyPress / KeyUp events of a control;
// a handler that sets the key code or character to 0 swallows the key.
class KeyForwarder : public QObject {
public:
    // Starts without a parent; whoever installs the filter must parent it to the widget, because
    // the WindowedControl destructor looks for forwarders among the widget's children in order to
    // detach them.
    explicit KeyForwarder(Control* c) : QObject(nullptr), c_(c) {}
    // The control is going; its widget lives on until the event loop deletes it, and may
    // still be handed the key whose handler unloaded the form.
    void detach() { c_ = nullptr; }
    // Returning true ends the event here, and returning false lets the widget handle it as usual.
    // KeyUp and the focus events are reported but always passed on.
    bool eventFilter(QObject*, QEvent* e) override {
        if (!c_) return false;
        if (e->type() == QEvent::KeyPress) {
            auto* k = static_cast<QKeyEvent*>(e);
            int16_t code = detail::keyCodeFromQt(k->key());
            // Handlers change the arguments in place, so the array is read again after raise to
            // learn whether the key code was set to 0.
            Args a{Variant(code), Variant(detail::shiftFromQt(k->modifiers()))};
            if (code != 0) {
                c_->raise("KeyDown", a);
                // c_ is tested first because the handler may have destroyed the control, in which
                // case detach() has cleared the pointer and the KeyPress step below must not run.
                if (!c_ || a[0].toInt() == 0) return true;   // gone with its form, or swallowed
            }
            // Keys that produce no text, such as the arrow keys, give KeyDown but no KeyPress.
            QString t = k->text();
            if (!t.isEmpty()) {
                // The event carries a single character code below 256. 'A' is passed as 65, while
                // a character from U+0100 upwards is reported as '?', which is 63.
                Args p{Variant(int16_t(t.at(0).unicode() < 256 ? t.at(0).unicode() : '?'))};
                c_->raise("KeyPress", p);
                if (p[0].toInt() == 0) return true;
            }
        } else if (e->type() == QEvent::KeyRelease) {
            auto* k = static_cast<QKeyEvent*>(e);
            int16_t code = detail::keyCodeFromQt(k->key());
            Args a{Variant(code), Variant(detail::shiftFromQt(k->modifiers()))};
            if (code != 0) c_->raise("KeyUp", a);
        } else if (e->type() == QEvent::FocusIn) {
            Args a;
            c_->raise("GotFocus", a);
        } else if (e->type() == QEvent::FocusOut) {
            Args a;
            c_->raise("LostFocus", a);
        }
        return false;
    }
private:
    Control* c_;
};
}  // namespace

// The widget outlives the control until the event loop runs, so everything in it that points back
// here has to be cut off first: key forwarders, the window registration and a surface widget's
// client. A widget that is not owned is neither hidden nor deleted.
WindowedControl::~WindowedControl() {
    if (native_ && native_->widget)
        for (QObject* child : native_->widget->children())
            if (auto* fwd = dynamic_cast<KeyForwarder*>(child)) fwd->detach();
    if (native_ && native_->hwnd) detail::unregisterWindow(native_->hwnd);
    if (native_ && native_->owned && native_->widget) {
        if (auto* sw = dynamic_cast<SurfaceWidget*>(native_->widget.data())) sw->detachClient();
        native_->widget->hide();
        // Deletion is deferred because this destructor may be running inside one of the widget's
        // own event handlers.
        native_->widget->deleteLater();
    }
}

HWND WindowedControl::hWnd() const { return native_ ? native_->hwnd : 0; }

// The derived constructor must have set native_->widget before calling this, since the widget is
// registered and hidden here. It stays hidden until visibilityChanged() finds it a parent.
void WindowedControl::createNative(int kind) {
    native_->kind = kind;
    native_->hwnd = detail::registerWindow(native_->widget);
    native_->widget->hide();
}

// A control's window is put inside its container's window before it is ever placed or shown.
// Shown without a parent it would become a top-level window for a moment, and at its starting
// size of nothing Qt marks such a window as lying outside the window system's range; the mark
// stays once the window has become a child, and from then on none of its moves and resizes
// repaints anything: a splitter dragged over it leaves the old picture on the screen.
void WindowedControl::placeInContainerWindow() {
    QWidget* w = native_ ? native_->widget.data() : nullptr;
    if (!w || !container()) return;
    auto* parent = static_cast<QWidget*>(container()->nativeWindow());
    // Qt hides a widget when it is given a new parent, so visibility has to be applied again
    // afterwards. The comparison avoids that when the parent is already right.
    if (parent && w->parentWidget() != parent) w->setParent(parent);
}

// The order matters: the widget gets its parent, then its position and size, and is shown last, so
// it never appears at a wrong place.
void WindowedControl::adopted() {
    QWidget* w = native_->widget;
    if (!w) return;
    placeInContainerWindow();
    geometryChanged(true);
    visibilityChanged();
}

// Pixel positions count from the inside of the container's border, while Qt counts from the
// widget's outer corner. With a border of 2 and pixelLeft() of 10 the widget goes to x = 12.
// Negative sizes become 0.
void WindowedControl::geometryChanged(bool sizeChanged) {
    QWidget* w = native_ ? native_->widget.data() : nullptr;
    if (!w) return;
    placeInContainerWindow();
    int b = 0;
    if (container()) {
        if (auto* sw = dynamic_cast<SurfaceWidget*>(static_cast<QWidget*>(container()->nativeWindow()))) b = sw->border();
    }
    w->setGeometry(b + pixelLeft(), b + pixelTop(), std::max(0, pixelWidth()), std::max(0, pixelHeight()));
    // Qt may hold back the resize event of a hidden widget, so surfaces and frames are brought to
    // the new size directly.
    if (auto* sw = dynamic_cast<SurfaceWidget*>(w)) sw->syncSurfaceSize();
    else if (auto* fw = dynamic_cast<detail::FrameWidget*>(w)) fw->layoutContent();
}

namespace {
// Windows follow their container's stacking order: later children lie above earlier ones.
void restack(Container* c) {
    // Raising each child in turn leaves the last one on top: for children A, B and C the final
    // order from the top is C, B, A. Children that have no native widget are passed over.
    if (!c) return;
    for (Control* child : c->children())
        if (QWidget* cw = detail::nativeOf(*child)) cw->raise();
}
}  // namespace

void WindowedControl::stackingChanged() { restack(container()); }

void WindowedControl::visibilityChanged() {
    QWidget* w = native_ ? native_->widget.data() : nullptr;
    if (!w) return;
    placeInContainerWindow();
    // A widget without a parent is kept hidden even if the control is visible, as Qt would open it
    // as a top-level window.
    w->setVisible(Visible() && w->parentWidget() != nullptr);
}

void WindowedControl::enabledChanged() {
    if (native_->widget) native_->widget->setEnabled(Enabled());
}

void WindowedControl::toolTipChanged() {
    if (native_->widget) native_->widget->setToolTip(QString::fromStdString(ToolTipText()));
}

// Accepts 0 to 15 and 99. The check comes before the assignment, so a refused value leaves the
// current pointer in place.
void WindowedControl::setMousePointer(int16_t p) {
    if (!((p >= 0 && p <= 15) || p == 99)) raiseError(err::InvalidPropertyValue);
    pointer_ = p;
    detail::applyPointer(native_->widget, p, mouseIcon_.get());
}

// The pointer is applied again with the same number, because the icon is an input to applyPointer
// just as the number is. Either property can therefore be set first.
void WindowedControl::setMouseIcon(const PictureRef& p) {
    mouseIcon_ = p;
    detail::applyPointer(native_->widget, pointer_, mouseIcon_.get());
}

void WindowedControl::SetFocus() {
    if (native_->widget) native_->widget->setFocus(Qt::OtherFocusReason);
}

bool WindowedControl::hasFocus() const { return native_->widget && native_->widget->hasFocus(); }

void WindowedControl::setAccessibleName(const std::string& name) {
    if (native_->widget) native_->widget->setAccessibleName(QString::fromStdString(name));
}

void WindowedControl::setAccessibleRoleButton() {
    if (native_->widget) native_->widget->setProperty("zkAccessibleRole", int(QAccessible::Button));
}

// Takes the widget off the screen at once; its deletion is left to the destructor, which may run
// later.
void WindowedControl::destroy() {
    if (native_ && native_->widget && native_->owned) native_->widget->hide();
    Control::destroy();
}

// ---- PictureBox -----------------------------------------------------------------------------

namespace {
// Turns what happens in the picture box's surface widget into events of the control. Key codes
// travel both ways: the handler's value is copied back through the reference, and a result of true
// means the handler set it to 0. It holds a plain pointer to the box, so the widget must be
// detached from this client before the box is gone.
class PictureBoxClient : public detail::SurfaceClient {
public:
    explicit PictureBoxClient(PictureBox* b) : box_(b) {}
    Surface& clientSurface() override { return box_->surface(); }
    Container* clientContainer() override { return box_; }
    void repaintRequested() override { Args a; box_->raise("Paint", a); }
    void mouseEvent(const char* kind, int16_t button, int16_t shift, float x, float y) override {
        Args a{Variant(button), Variant(shift), Variant(x), Variant(y)};
        box_->raise(kind, a);
    }
    void clickEvent(bool dbl) override { Args a; box_->raise(dbl ? "DblClick" : "Click", a); }
    bool keyEvent(const char* kind, int16_t& code, int16_t shift) override {
        Args a{Variant(code), Variant(shift)};
        box_->raise(kind, a);
        code = a[0].toInt();
        return code == 0;
    }
    bool keyPressEvent(int16_t& ascii) override {
        Args a{Variant(ascii)};
        box_->raise("KeyPress", a);
        ascii = a[0].toInt();
        return ascii == 0;
    }
    void focusEvent(bool gained) override { Args a; box_->raise(gained ? "GotFocus" : "LostFocus", a); }
    // Left empty because Resize is raised from PictureBox::geometryChanged, and raising it here as
    // well would report one change twice.
    void windowResized() override {}
private:
    PictureBox* box_;
};
}  // namespace

// Builds two nested widgets: an outer frame that draws the border and is the control's widget, and
// an inner surface widget that holds the drawing. The client is created first because the surface
// widget takes a pointer to it.
PictureBox::PictureBox() {
    native_->client = std::make_unique<PictureBoxClient>(this);
    auto* frame = new detail::FrameWidget();
    auto* w = new SurfaceWidget(native_->client.get());
    w->setFocusPolicy(Qt::StrongFocus);
    native_->widget = frame;
    native_->content = w;
    // The callback holds a guarded pointer instead of the control, so an invalidation that arrives
    // after the widget is deleted does nothing.
    surface_.setInvalidateCallback([w = QPointer<SurfaceWidget>(w)] {
        if (w) { w->markDrawn(); w->update(); }
    });
    // A new window would otherwise start at the platform's default size and fill a surface
    // that large, only to be given its real size at once.
    frame->resize(0, 0);
    frame->setContent(w);
    // Two pixels is what borderPixels() gives for border style 1 with appearance 1.
    frame->setBorder(2);
    createNative(0);
}

// The base destructor looks for a SurfaceWidget in native_->widget, which is the frame here, so
// the inner widget has to be detached separately. This must happen while native_ still owns the
// client, because the widgets live on until the event loop deletes them.
PictureBox::~PictureBox() {
    if (native_ && native_->content) native_->content->detachClient();
}

// Gives the inner surface widget rather than the frame, so child windows are parented inside the
// border and are clipped to the drawing area.
void* PictureBox::nativeWindow() { return native_->content.data(); }

void PictureBox::childrenChanged() {
    if (native_ && native_->content) {
        native_->content->markDrawn();
        native_->content->update();
    }
}

// Setting the current picture again runs the size calculation in setPicture(). Turning the
// property off leaves the box at the size it has.
void PictureBox::setAutoSize(bool a) {
    autoSize_ = a;
    if (a) setPicture(Picture());
}

namespace {
// Appearance counts only when there is a border: style 0 gives 0 pixels, style 1 gives 1 pixel
// with appearance 0 and 2 pixels with appearance 1.
int borderPixels(int16_t border, int16_t appearance) { return border == 0 ? 0 : (appearance == 0 ? 1 : 2); }
}

void PictureBox::setBorderStyle(int16_t b) {
    if (b != 0 && b != 1) raiseError(err::InvalidPropertyValue);
    border_ = b;
    static_cast<detail::FrameWidget*>(native_->widget.data())->setBorder(borderPixels(border_, appearance_));
}

void PictureBox::setAppearance(int16_t a) {
    if (a != 0 && a != 1) raiseError(err::InvalidPropertyValue);
    appearance_ = a;
    static_cast<detail::FrameWidget*>(native_->widget.data())->setBorder(borderPixels(border_, appearance_));
}

void PictureBox::setPicture(const PictureRef& p) {
    surface_.setPicture(p);
    // A missing or empty picture leaves the size alone, so clearing the picture does not collapse
    // the box.
    if (autoSize_ && p && p->Handle() != 0) {
        int b = borderPixels(border_, appearance_);
        // The border is added on both sides before converting to twips. A picture of 100 by 50
        // pixels with a 2 pixel border, at 15 twips per pixel, gives 104 * 15 = 1560 by 54 * 15 =
        // 810.
        double w = (p->pixelWidth() + 2 * b) * double(Screen::TwipsPerPixelX());
        double h = (p->pixelHeight() + 2 * b) * double(Screen::TwipsPerPixelY());
        setRectTwips(leftTwips(), topTwips(), w, h);
    }
}

void PictureBox::Refresh() { surface_.Refresh(); }

void PictureBox::geometryChanged(bool sizeChanged) {
    WindowedControl::geometryChanged(sizeChanged);
    // The frame's resize event may wait until the window is shown; the surface takes its
    // new size now.
    if (auto* frame = dynamic_cast<detail::FrameWidget*>(native_->widget.data())) frame->layoutContent();
    // Raised last, when the widgets already have their new size, so a handler that reads or draws
    // on the box works with the new dimensions. A plain move raises nothing.
    if (sizeChanged) { Args a; raise("Resize", a); }
}

// Besides the box's own properties, the table takes in the shared surface members. They reach the
// right surface through the object passed to each call, since one table serves all picture boxes.
const ClassInfo& PictureBox::classInfo() const {
    static ClassInfo info = [] {
        ClassBuilder<PictureBox> b("PictureBox", &Control::extenderClassInfo());
        b.prop("AutoSize", &PictureBox::AutoSize, &PictureBox::setAutoSize);
        b.prop("BorderStyle", &PictureBox::BorderStyle, &PictureBox::setBorderStyle);
        b.prop("Appearance", &PictureBox::Appearance, &PictureBox::setAppearance);
        b.prop("Picture", &PictureBox::Picture, &PictureBox::setPicture);
        b.prop("MousePointer", &PictureBox::MousePointer, &PictureBox::setMousePointer);
        b.prop("MouseIcon", &PictureBox::MouseIcon, &PictureBox::setMouseIcon);
        b.method0("Refresh", &PictureBox::Refresh);
        b.method0("SetFocus", &PictureBox::SetFocus);
        // The surface's state and methods.
        detail::addSurfaceMembers([&](Member m) { b.raw(std::move(m)); },
                                  [](Object& o) -> Surface& { return static_cast<PictureBox&>(o).surface(); },
                                  false);
        return b.take();
    }();
    return info;
}

}  // namespace host

namespace host {


// ---- TextBox --------------------------------------------------------------------------------

TextBox::TextBox() : font_(Font::make()) {
    auto* w = new QLineEdit();
    native_->widget = w;
    // The widget becomes the forwarder's parent, which makes it delete the filter along with
    // itself and lets the WindowedControl destructor find and detach it.
    auto* fwd = new KeyForwarder(this);
    fwd->setParent(w);
    w->installEventFilter(fwd);
    // Qt emits textChanged for typing and for setText alike, so Change is raised in both cases,
    // but not when the new text equals the old.
    QObject::connect(w, &QLineEdit::textChanged, w, [this] { Args a; raise("Change", a); });
    w->setFont(qfont(*font_));
    createNative(1);
}

std::string TextBox::Text() const { return static_cast<QLineEdit*>(native_->widget.data())->text().toStdString(); }
void TextBox::setText(const std::string& t) {
    static_cast<QLineEdit*>(native_->widget.data())->setText(QString::fromStdString(t));
}
// With a selection the cursor may stand at its far end. If characters 1 to 3 of "hello" were
// selected from the left, the cursor is at 4 but the result is 1.
int32_t TextBox::SelStart() const {
    auto* w = static_cast<QLineEdit*>(native_->widget.data());
    return w->hasSelectedText() ? w->selectionStart() : w->cursorPosition();
}
// Moving the cursor also drops the selection, so the start has to be set before the length.
void TextBox::setSelStart(int32_t s) {
    if (s < 0) raiseError(err::InvalidPropertyValue);
    static_cast<QLineEdit*>(native_->widget.data())->setCursorPosition(s);
}
// The length is in UTF-16 units, as QString counts them, so a character outside the basic plane
// counts as 2.
int32_t TextBox::SelLength() const {
    return int32_t(static_cast<QLineEdit*>(native_->widget.data())->selectedText().size());
}
// Selects forward from the cursor, which setSelStart() has placed. Start 2 followed by length 3
// selects the characters at positions 2, 3 and 4.
void TextBox::setSelLength(int32_t n) {
    if (n < 0) raiseError(err::InvalidPropertyValue);
    auto* w = static_cast<QLineEdit*>(native_->widget.data());
    int start = w->cursorPosition();
    w->setSelection(start, n);
}
// The box keeps its own clone, so it does not share a font object with the caller. A null font is
// refused because font_ is dereferenced right after.
void TextBox::setFont(const FontRef& f) {
    if (!f) raiseError(err::InvalidPropertyValue);
    font_ = f->clone();
    native_->widget->setFont(qfont(*font_));
}
void TextBox::setBackColor(OLE_COLOR c) {
    back_ = c;
    // The palette is copied, changed in one role and set again, which keeps a text colour set
    // earlier. Base is the role a line edit paints behind its text.
    QPalette p = native_->widget->palette();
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

// ---- ComboBox -------------------------------------------------------------------------------

ComboBox::ComboBox() {
    auto* w = new QComboBox();
    w->setEditable(true);
    native_->widget = w;
    // Qt emits activated only when the user picks an entry, not when code changes the index. That
    // is why setListIndex() raises Click itself.
    QObject::connect(w, QOverload<int>::of(&QComboBox::activated), w, [this](int) { Args a; raise("Click", a); });
    createNative(2);
}

// itemData_ runs parallel to the widget's entries, and every method that adds or removes entries
// must change both. Without an index the entry goes at the end; with 3 entries, 0 to 3 are valid
// positions and 4 is refused.
void ComboBox::AddItem(const std::string& item, std::optional<int32_t> index) {
    auto* w = static_cast<QComboBox*>(native_->widget.data());
    int at = index ? *index : w->count();
    if (at < 0 || at > w->count()) raiseError(err::InvalidProcedureCall);
    w->blockSignals(true);
    int keep = w->currentIndex();
    w->insertItem(at, QString::fromStdString(item));
    // Qt selects the first entry put into an empty list by itself. When nothing was selected
    // before, that is undone, with signals still blocked.
    if (keep < 0) w->setCurrentIndex(-1);
    w->blockSignals(false);
    itemData_.insert(itemData_.begin() + at, 0);
}
// The index is checked before either list is touched, so a refused call leaves the entries and
// their data in step.
void ComboBox::RemoveItem(int32_t index) {
    auto* w = static_cast<QComboBox*>(native_->widget.data());
    if (index < 0 || index >= w->count()) raiseError(err::InvalidProcedureCall);
    w->removeItem(index);
    itemData_.erase(itemData_.begin() + index);
}
void ComboBox::Clear() {
    static_cast<QComboBox*>(native_->widget.data())->clear();
    itemData_.clear();
}
int32_t ComboBox::ListCount() const { return static_cast<QComboBox*>(native_->widget.data())->count(); }
// An index outside the list gives an empty string rather than an error, unlike ItemData() and
// setEntry().
std::string ComboBox::List(int32_t i) const {
    auto* w = static_cast<QComboBox*>(native_->widget.data());
    if (i < 0 || i >= w->count()) return std::string();
    return w->itemText(i).toStdString();
}
int32_t ComboBox::ListIndex() const { return static_cast<QComboBox*>(native_->widget.data())->currentIndex(); }
void ComboBox::setListIndex(int32_t i) {
    auto* w = static_cast<QComboBox*>(native_->widget.data());
    if (i < -1 || i >= w->count()) raiseError(err::InvalidPropertyValue);
    // Must be read before the index is set, or the comparison would always find them equal.
    bool changed = w->currentIndex() != i;
    w->setCurrentIndex(i);
    // Text typed by the user can be present while the index is already -1, and then setting -1
    // again changes nothing in Qt; the edit field is therefore emptied explicitly.
    if (i == -1) w->setEditText(QString());
    // Choosing the entry that is already current still raises Click. Only setting -1 when nothing
    // was selected stays silent.
    if (changed || i >= 0) { Args a; raise("Click", a); }
}
int32_t ComboBox::ItemData(int32_t i) const {
    if (i < 0 || i >= int32_t(itemData_.size())) raiseError(err::InvalidPropertyValue);
    return itemData_[size_t(i)];
}
void ComboBox::setItemData(int32_t i, int32_t v) {
    if (i < 0 || i >= int32_t(itemData_.size())) raiseError(err::InvalidPropertyValue);
    itemData_[size_t(i)] = v;
}
// Replaces the whole list, splitting at line breaks: "a\nb" gives two entries, and "a\n" gives "a"
// and an empty one. AddItem() gives each entry item data of 0, so data has to be set after the
// entries.
void ComboBox::setEntries(const std::string& lines) {
    Clear();
    if (lines.empty()) return;
    size_t from = 0;
    while (true) {
        const size_t end = lines.find('\n', from);
        AddItem(lines.substr(from, end == std::string::npos ? std::string::npos : end - from));
        if (end == std::string::npos) break;
        from = end + 1;
    }
}
// Changes only the text; the entry keeps its position and its item data.
void ComboBox::setEntry(int32_t index, const std::string& text) {
    auto* w = static_cast<QComboBox*>(native_->widget.data());
    if (index < 0 || index >= w->count()) raiseError(err::InvalidPropertyValue);
    w->setItemText(index, QString::fromStdString(text));
}
void ComboBox::setAllItemData(const std::string& values) {
    // Values are collected here first, so a part that is not a number leaves the existing item
    // data untouched.
    std::vector<int32_t> data;
    size_t from = 0;
    while (from <= values.size() && !values.empty()) {
        const size_t end = values.find(',', from);
        const std::string part = values.substr(from, end == std::string::npos ? std::string::npos : end - from);
        double n = 0;
        if (!textToNumber(part, n)) raiseError(err::TypeMismatch, "'" + part + "' is not a number");
        data.push_back(toInt32(n));
        if (end == std::string::npos) break;
        from = end + 1;
    }
    // One value per entry is required to keep itemData_ parallel to the list: "3,0,7" fits a list
    // of three entries and is refused for one of two.
    if (data.size() != itemData_.size()) raiseError(err::InvalidPropertyValue, "the list has " + std::to_string(itemData_.size()) + " entries, not " + std::to_string(data.size()));
    itemData_ = std::move(data);
}
std::string ComboBox::Text() const { return static_cast<QComboBox*>(native_->widget.data())->currentText().toStdString(); }
// Styles 0 and 1 both give the widget an editable field; only style 2 limits the user to the
// listed entries.
void ComboBox::setStyle(int16_t s) {
    if (s < 0 || s > 2) raiseError(err::InvalidPropertyValue);
    style_ = s;
    static_cast<QComboBox*>(native_->widget.data())->setEditable(s != 2);
}

const ClassInfo& ComboBox::classInfo() const {
    static ClassInfo info = [] {
        ClassBuilder<ComboBox> b("ComboBox", &Control::extenderClassInfo());
        b.get("ListCount", &ComboBox::ListCount);
        b.prop("ListIndex", &ComboBox::ListIndex, &ComboBox::setListIndex);
        b.get("Text", &ComboBox::Text);
        b.prop("Style", &ComboBox::Style, &ComboBox::setStyle);
        // Registered as a raw member because the position is optional: when the second argument is
        // not given, at stays empty and AddItem() appends.
        b.raw(Member{"AddItem", "", "", {}, {}, [](Object& o, Args& a) -> Variant {
            std::optional<int32_t> at;
            if (argGiven(a, 1)) at = a[1].toLong();
            static_cast<ComboBox&>(o).AddItem(argRef(a, 0).toString(), at);
            return Variant();
        }});
        // Without an index, List and ItemData stand for every entry at once (one entry a
        // line; item data separated by commas): the way a form file stores a list's design.
        b.raw(Member{"List", "", "",
                     [](Object& o, Args& a) -> Variant {
                         auto& c = static_cast<ComboBox&>(o);
                         if (!a.empty()) return Variant(c.List(argRef(a, 0).toLong()));
                         std::string all;
                         // The separator goes in front of each entry but the first, so the text
                         // has no trailing line break and setEntries() does not read back an extra
                         // empty entry.
                         for (int32_t i = 0; i < c.ListCount(); ++i) all += (i ? "\n" : "") + c.List(i);
                         return Variant(all);
                     },
                     [](Object& o, Args& a, const Variant& v) {
                         auto& c = static_cast<ComboBox&>(o);
                         if (a.empty()) {
                             c.setEntries(v.toString());
                             return;
                         }
                         c.setEntry(argRef(a, 0).toLong(), v.toString());
                     },
                     {}});
        b.raw(Member{"ItemData", "", "",
                     [](Object& o, Args& a) -> Variant {
                         auto& c = static_cast<ComboBox&>(o);
                         if (!a.empty()) return Variant(int(c.ItemData(argRef(a, 0).toLong())));
                         std::string all;
                         // Records whether some entry has data other than 0: values 0, 5, 0 are
                         // returned as "0,5,0", while 0, 0, 0 give an empty string.
                         bool any = false;
                         for (int32_t i = 0; i < c.ListCount(); ++i) {
                             all += (i ? "," : "") + std::to_string(c.ItemData(i));
                             any = any || c.ItemData(i) != 0;
                         }
                         return Variant(any ? all : std::string());
                     },
                     [](Object& o, Args& a, const Variant& v) {
                         auto& c = static_cast<ComboBox&>(o);
                         if (a.empty()) {
                             c.setAllItemData(v.toString());
                             return;
                         }
                         c.setItemData(argRef(a, 0).toLong(), v.toLong());
                     },
                     {}});
        b.method0("Clear", &ComboBox::Clear);
        return b.take();
    }();
    return info;
}

// ---- CheckBox -------------------------------------------------------------------------------

CheckBox::CheckBox() {
    auto* w = new QCheckBox();
    w->setTristate(false);
    native_->widget = w;
    // Qt emits clicked for the user's action but not for setCheckState, so setValue() has to raise
    // Click on its own.
    QObject::connect(w, &QCheckBox::clicked, w, [this](bool) { Args a; raise("Click", a); });
    createNative(3);
}
std::string CheckBox::Caption() const { return static_cast<QCheckBox*>(native_->widget.data())->text().toStdString(); }
void CheckBox::setCaption(const std::string& c) {
    static_cast<QCheckBox*>(native_->widget.data())->setText(QString::fromStdString(c));
}
int16_t CheckBox::Value() const {
    auto s = static_cast<QCheckBox*>(native_->widget.data())->checkState();
    // The states are mapped by name because Qt numbers them differently: there PartiallyChecked is
    // 1 and Checked is 2, so a plain cast would swap the two values.
    return s == Qt::Checked ? 1 : s == Qt::PartiallyChecked ? 2 : 0;
}
void CheckBox::setValue(int16_t v) {
    if (v < 0 || v > 2) raiseError(err::InvalidPropertyValue);
    auto* w = static_cast<QCheckBox*>(native_->widget.data());
    // Compared before the state is set; setting the value the box already has raises no Click.
    bool changed = Value() != v;
    if (v == 2) w->setTristate(true);
    w->setCheckState(v == 1 ? Qt::Checked : v == 2 ? Qt::PartiallyChecked : Qt::Unchecked);
    if (changed) { Args a; raise("Click", a); }
}
const ClassInfo& CheckBox::classInfo() const {
    static ClassInfo info = [] {
        ClassBuilder<CheckBox> b("CheckBox", &Control::extenderClassInfo());
        b.prop("Caption", &CheckBox::Caption, &CheckBox::setCaption);
        b.prop("Value", &CheckBox::Value, &CheckBox::setValue);
        return b.take();
    }();
    return info;
}

// ---- Scroll bars ----------------------------------------------------------------------------

ScrollBar::ScrollBar(bool horizontal) : horizontal_(horizontal) {
    auto* w = new QScrollBar(horizontal ? Qt::Horizontal : Qt::Vertical);
    w->setSingleStep(1);
    w->setPageStep(1);
    native_->widget = w;
    // Change is reported when the value settles: not while the thumb is held.
    QObject::connect(w, &QScrollBar::valueChanged, w, [this, w](int v) {
        if (syncing_) return;
        // With Min 100 and Max 0 the widget runs from 0 to 100, and its position 70 means the
        // value 100 + 0 - 70 = 30. The same formula converts in both directions.
        value_ = int16_t(min_ <= max_ ? v : min_ + max_ - v);
        Args a;
        // While the thumb is held each move raises Scroll; the sliderReleased connection then
        // raises a single Change. Arrow and page clicks raise Change at once.
        raise(w->isSliderDown() ? "Scroll" : "Change", a);
    });
    QObject::connect(w, &QScrollBar::sliderReleased, w, [this] { Args a; raise("Change", a); });
    createNative(horizontal ? 4 : 5);
    applyRange();
}

namespace {
QScrollBar* bar(const WindowedControl::Native* n) { return static_cast<QScrollBar*>(n->widget.data()); }
}

void ScrollBar::applyRange() {
    auto* b = bar(native_.get());
    // setRange may clamp the widget's old position and emit valueChanged. Without the flag that
    // would overwrite value_ and raise an event before the right position is set.
    syncing_ = true;
    // QScrollBar needs its minimum to be no greater than its maximum, so the two ends are put in
    // order and the direction is kept in the position below.
    int lo = std::min(min_, max_), hi = std::max(min_, max_);
    b->setRange(lo, hi);
    b->setValue(min_ <= max_ ? value_ : min_ + max_ - value_);
    syncing_ = false;
}

int16_t ScrollBar::Min() const { return min_; }
// A value left outside the new range is moved to its nearest end without an event: with value 5
// and Max 100, setting Min to 10 makes the value 10. The clamp comes first, since applyRange()
// passes value_ on.
void ScrollBar::setMin(int16_t v) {
    min_ = v;
    int lo = std::min(min_, max_), hi = std::max(min_, max_);
    value_ = int16_t(std::clamp<int>(value_, lo, hi));
    applyRange();
}
int16_t ScrollBar::Max() const { return max_; }
// Max may be set below Min, which reverses the bar, so the ends are ordered again before clamping;
// std::clamp requires its lower bound not to exceed the upper.
void ScrollBar::setMax(int16_t v) {
    max_ = v;
    int lo = std::min(min_, max_), hi = std::max(min_, max_);
    value_ = int16_t(std::clamp<int>(value_, lo, hi));
    applyRange();
}
int16_t ScrollBar::SmallChange() const { return int16_t(bar(native_.get())->singleStep()); }
void ScrollBar::setSmallChange(int16_t v) {
    if (v < 1) raiseError(err::InvalidPropertyValue);
    bar(native_.get())->setSingleStep(v);
}
int16_t ScrollBar::LargeChange() const { return int16_t(bar(native_.get())->pageStep()); }
void ScrollBar::setLargeChange(int16_t v) {
    if (v < 1) raiseError(err::InvalidPropertyValue);
    bar(native_.get())->setPageStep(v);
}
int16_t ScrollBar::Value() const { return value_; }
// Unlike a change of Min or Max, a value outside the range is refused here, not clamped.
// applyRange() keeps the widget's signal silent, so Change is raised here, once, and only for a
// value that differs.
void ScrollBar::setValue(int16_t v) {
    int lo = std::min(min_, max_), hi = std::max(min_, max_);
    if (v < lo || v > hi) raiseError(err::InvalidPropertyValue);
    if (v == value_) return;
    value_ = v;
    applyRange();
    Args a;
    raise("Change", a);
}

const ClassInfo& ScrollBar::classInfo() const {
    static ClassInfo info = [] {
        ClassBuilder<ScrollBar> b("ScrollBar", &Control::extenderClassInfo());
        b.prop("Min", &ScrollBar::Min, &ScrollBar::setMin);
        b.prop("Max", &ScrollBar::Max, &ScrollBar::setMax);
        b.prop("SmallChange", &ScrollBar::SmallChange, &ScrollBar::setSmallChange);
        b.prop("LargeChange", &ScrollBar::LargeChange, &ScrollBar::setLargeChange);
        b.prop("Value", &ScrollBar::Value, &ScrollBar::setValue);
        return b.take();
    }();
    return info;
}

}  // namespace host
