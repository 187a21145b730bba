// Push buttons and tab strips.
#include <QPushButton>
#include <QTabBar>

#include "host/children.h"
#include "host/detail/native.h"

namespace host {

namespace {
// The cast is unchecked and relies on the CommandButton constructor having put a QPushButton in
// native_->widget.
QPushButton* button(const WindowedControl::Native* n) { return static_cast<QPushButton*>(n->widget.data()); }
QTabBar* tabs(const WindowedControl::Native* n) { return static_cast<QTabBar*>(n->widget.data()); }
}  // namespace

// ---- CommandButton ----------------------------------------------------------------------------

CommandButton::CommandButton() {
    auto* w = new QPushButton();
    // Enter presses a focused button as the space bar does, in any window (not only dialogs).
    w->setAutoDefault(true);
    native_->widget = w;
    // The widget is also the connection's context object, so Qt drops the connection when the
    // widget is deleted.
    QObject::connect(w, &QPushButton::clicked, w, [this] { Args a; raise("Click", a); });
    createNative(6);
}

std::string CommandButton::Caption() const { return button(native_.get())->text().toStdString(); }
void CommandButton::setCaption(const std::string& c) { button(native_.get())->setText(QString::fromStdString(c)); }
void CommandButton::setDefault(bool d) {
    default_ = d;
    button(native_.get())->setDefault(d);
}
// Raises Click directly, without going through the widget, so the widget's own disabled state
// would not stop it; hence the Enabled() test.
void CommandButton::press() {
    if (!Enabled()) return;
    Args a;
    raise("Click", a);
}

// The member table is built on the first call and shared by every button, so it must hold nothing
// that belongs to one instance.
const ClassInfo& CommandButton::classInfo() const {
    static ClassInfo info = [] {
        ClassBuilder<CommandButton> b("CommandButton", &Control::extenderClassInfo());
        b.prop("Caption", &CommandButton::Caption, &CommandButton::setCaption);
        b.prop("Default", &CommandButton::Default, &CommandButton::setDefault);
        b.prop("Cancel", &CommandButton::Cancel, &CommandButton::setCancel);
        b.method0("SetFocus", &CommandButton::SetFocus);
        return b.take();
    }();
    return info;
}

// ---- TabStrip ----------------------------------------------------------------------------------

TabStrip::TabStrip() {
    auto* w = new QTabBar();
    w->setDrawBase(true);
    w->setExpanding(false);
    native_->widget = w;
    // Qt emits currentChanged for a user's click and for setCurrentIndex alike, so both routes end
    // in one Click event. Changes made while filling_ is set stay silent.
    QObject::connect(w, &QTabBar::currentChanged, w, [this](int) {
        if (filling_) return;
        Args a;
        raise("Click", a);
    });
    createNative(7);
}

void TabStrip::AddTab(const std::string& caption) {
    // Qt selects the first tab added to an empty bar by itself. The flag keeps that selection from
    // being reported as a Click.
    filling_ = true;
    tabs(native_.get())->addTab(QString::fromStdString(caption));
    filling_ = false;
}
void TabStrip::Clear() {
    // Removing the current tab moves the selection on to another one; without the flag, emptying
    // the strip could raise a series of Click events.
    filling_ = true;
    while (tabs(native_.get())->count() > 0) tabs(native_.get())->removeTab(0);
    filling_ = false;
}
int32_t TabStrip::TabCount() const { return tabs(native_.get())->count(); }
std::string TabStrip::TabCaption(int32_t i) const {
    if (i < 0 || i >= TabCount()) raiseError(err::SubscriptOutOfRange);
    return tabs(native_.get())->tabText(i).toStdString();
}
int32_t TabStrip::SelectedIndex() const { return tabs(native_.get())->currentIndex(); }
// Raises no event itself: the currentChanged connection made in the constructor does that. With no
// tabs SelectedIndex() is -1 and every index is refused, -1 included.
void TabStrip::setSelectedIndex(int32_t i) {
    if (i < 0 || i >= TabCount()) raiseError(err::InvalidPropertyValue);
    if (i == SelectedIndex()) return;
    tabs(native_.get())->setCurrentIndex(i);
}

const ClassInfo& TabStrip::classInfo() const {
    static ClassInfo info = [] {
        ClassBuilder<TabStrip> b("TabStrip", &Control::extenderClassInfo());
        b.prop("SelectedIndex", &TabStrip::SelectedIndex, &TabStrip::setSelectedIndex);
        b.get("TabCount", &TabStrip::TabCount);
        return b.take();
    }();
    return info;
}

}  // namespace host
