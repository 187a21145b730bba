#pragma once
// Acting in the platform's real dialogs from inside their modal loops, as a person would:
// finding the dialog that is open, typing into its fields, pressing its buttons. Shared by
// the offscreen tests of the file, colour, font, print and page-setup dialogs.

#include <gtest/gtest.h>

#include <QApplication>
#include <QDeadlineTimer>
#include <QTimer>
#include <QWidget>

#include <functional>

class QAbstractSpinBox;
class QDialog;
class QLineEdit;
class QPushButton;
class QString;

namespace dialog_driver {

// The open dialog of type D: the active modal one, or else any visible top-level one.
template <class D>
D* openDialog() {
    if (auto* d = qobject_cast<D*>(QApplication::activeModalWidget())) return d;
    for (QWidget* w : QApplication::topLevelWidgets())
        if (auto* d = qobject_cast<D*>(w); d && d->isVisible()) return d;
    return nullptr;
}

// Runs act once a widget found by find is open, from inside the event loop that shows it.
// Polls with a bounded deadline; the timer belongs to the test, so nothing outlives it.
class WhenOpen {
public:
    template <class W>
    WhenOpen(W* (*find)(), std::function<void(W&)> act) {
        timer_.setInterval(5);
        QObject::connect(&timer_, &QTimer::timeout, [this, find, act] {
            W* w = find();
            if (!w && !deadline_.hasExpired()) return;
            timer_.stop();
            if (!w) {
                ADD_FAILURE() << "nothing opened";
                return;
            }
            act(*w);
            // A dialog that the actions failed to close would wait for a person forever.
            if (w->isVisible()) {
                ADD_FAILURE() << "still open after the test's actions";
                w->close();
            }
        });
        timer_.start();
    }

private:
    QTimer timer_;
    QDeadlineTimer deadline_{10000};
};

// Types into a line edit as keys do: everything in it replaced by text, then the editing
// finished.
void typeInto(QLineEdit* edit, const QString& text);
// The same into a spin box, whose value then follows the text.
void typeInto(QAbstractSpinBox* box, const QString& text);

// The push button of w with this text (mnemonic included), or null.
QPushButton* buttonNamed(QWidget& w, const QString& text);

// The child of d with this object name; a failure of the test when there is none.
template <class W>
W* named(QWidget& d, const char* name) {
    W* w = d.findChild<W*>(QString::fromLatin1(name));
    EXPECT_NE(w, nullptr) << name;
    return w;
}

// Presses the dialog's OK (or Print) button, as a person would.
void confirm(QDialog& d);

}  // namespace dialog_driver
