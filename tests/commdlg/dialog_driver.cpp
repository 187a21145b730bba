/*
 * Drives widgets with synthetic key events and clicks that are delivered synchronously, so their
 * handlers have run when a call returns. The assertions record a failure and leave only the
 * current function, so the caller carries on after one.
 */
#include "dialog_driver.h"

#include <QAbstractSpinBox>
#include <QDialog>
#include <QDialogButtonBox>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>

namespace dialog_driver {

void typeInto(QLineEdit* edit, const QString& text) {
    ASSERT_NE(edit, nullptr);
    edit->setFocus();
    edit->selectAll();
    QKeyEvent del(QEvent::KeyPress, Qt::Key_Delete, Qt::NoModifier);
    QApplication::sendEvent(edit, &del);
    for (QChar c : text) {
        // Key code 0 is enough, because a line edit inserts the event's text.
        QKeyEvent press(QEvent::KeyPress, 0, Qt::NoModifier, QString(c));
        QApplication::sendEvent(edit, &press);
    }
    // No Return key or focus loss occurs here, so the signal is raised by hand.
    emit edit->editingFinished();
}

void typeInto(QAbstractSpinBox* box, const QString& text) {
    ASSERT_NE(box, nullptr);
    typeInto(box->findChild<QLineEdit*>(), text);
    box->interpretText();
}

QPushButton* buttonNamed(QWidget& w, const QString& text) {
    for (QPushButton* b : w.findChildren<QPushButton*>())
        if (b->text() == text) return b;
    return nullptr;
}

void confirm(QDialog& d) {
    auto* buttons = d.findChild<QDialogButtonBox*>();
    ASSERT_NE(buttons, nullptr);
    for (QAbstractButton* b : buttons->buttons())
        if (buttons->buttonRole(b) == QDialogButtonBox::AcceptRole) return b->click();
    ADD_FAILURE() << "no button to confirm with";
}

}  // namespace dialog_driver
