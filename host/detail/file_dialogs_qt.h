#pragma once
// What the platform's common dialogs share: the owner window a dialog is modal to, running a
// dialog until it closes, and the texts of the dialog records. Only host/ implementation
// files include this.

#include <QDialog>
#include <QPointer>
#include <QString>
#include <cstdint>
#include <string>

#include "host/dialogs.h"

namespace host::detail {

// Extended errors of the dialogs besides those of host/dialogs.h.
namespace cderr_more {
constexpr int32_t StructSize = 0x0001;        // lStructSize is not the record's size
constexpr int32_t DialogFailure = 0xFFFF;     // the dialog could not be shown
}

// The window a record's hwndOwner names, as the top-level window the dialog is modal to.
// Gives true with owner null for no owner (0), false when the handle names no window.
bool dialogOwner(HWND hwndOwner, QWidget*& owner);

// What every dialog checks before it is shown: that the record is of its size (structSize
// against expectedSize) and that hwndOwner names a window (dialogOwner). Sets extendedError
// to StructSize or DialogFailure, or to none, and gives false when the dialog must not show.
bool startDialog(int32_t structSize, int32_t expectedSize, HWND hwndOwner, QWidget*& owner,
                 int32_t& extendedError);

// Shows the dialog and runs it until it closes: modal to its parent window when it has one,
// otherwise to the whole program. Gives the dialog's result; a dialog destroyed while it runs
// (its owner went away) counts as cancelled.
int runDialog(const QPointer<QDialog>& dialog);

// Record texts are host text (UTF-8); file names are in the local encoding of file names.
QString fromRecordText(const std::string& text);
std::string toRecordText(const QString& text);
QString fromRecordPath(const std::string& path);
std::string toRecordPath(const QString& path);

}  // namespace host::detail
