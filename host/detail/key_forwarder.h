#pragma once
// Key and focus events of a platform widget (a text box's editor) as a control's events.
// Only host/ implementation files include this.

#include <QEvent>
#include <QKeyEvent>
#include <QObject>

#include "host/control.h"
#include "host/detail/native.h"

namespace host::detail {

// Turns a native widget's key presses into KeyDown / KeyPress / KeyUp events of a control;
// a handler that sets the key code or character to 0 swallows the key.
class KeyForwarder : public QObject {
public:
    explicit KeyForwarder(Control* c) : QObject(nullptr), c_(c) {}
    // The control is going; its widget lives on until the event loop deletes it, and may
    // still be handed the key whose handler unloaded the form.
    void detach() { c_ = nullptr; }
    bool eventFilter(QObject*, QEvent* e) override {
        if (!c_) return false;
        if (e->type() == QEvent::KeyPress) {
            auto* k = static_cast<QKeyEvent*>(e);
            int16_t code = detail::keyCodeFromQt(k->key());
            Args a{Variant(code), Variant(detail::shiftFromQt(k->modifiers()))};
            if (code != 0) {
                c_->raise("KeyDown", a);
                if (!c_ || a[0].toInt() == 0) return true;   // gone with its form, or swallowed
            }
            QString t = k->text();
            if (!t.isEmpty()) {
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
}  // namespace host::detail
