// What the platform's common dialogs share. The file dialogs are in file_dialogs_open.cpp,
// the others in color_dialog.cpp, font_dialog.cpp and print_dialogs.cpp.
#include <QFile>

#include "host/detail/file_dialogs.h"
#include "host/detail/file_dialogs_qt.h"
#include "host/detail/native.h"

namespace host::detail {

// Holds the steps the common dialogs share: startDialog checks the record's size and finds its
// owner through dialogOwner, runDialog shows the dialog, and the remaining functions convert text
// and paths between records and Qt. A zero owner handle is accepted and leaves owner null; an
// unknown one fails.
bool dialogOwner(HWND hwndOwner, QWidget*& owner) {
    owner = nullptr;
    if (hwndOwner == 0) return true;
    QWidget* w = windowFor(hwndOwner);
    if (!w) return false;
    owner = w->window();
    return true;
}

bool startDialog(int32_t structSize, int32_t expectedSize, HWND hwndOwner, QWidget*& owner,
                 int32_t& extendedError) {
    owner = nullptr;
    extendedError = cderr::None;
    if (structSize != expectedSize) {
        extendedError = cderr_more::StructSize;
        return false;
    }
    if (!dialogOwner(hwndOwner, owner)) {
        extendedError = cderr_more::DialogFailure;
        return false;
    }
    return true;
}

int runDialog(const QPointer<QDialog>& dialog) {
    dialog->setWindowModality(dialog->parentWidget() ? Qt::WindowModal : Qt::ApplicationModal);
    const int result = dialog->exec();
    // exec runs an event loop in which the dialog can be destroyed, for instance with its parent.
    // The QPointer is then null and the result counts as Rejected.
    return dialog ? result : int(QDialog::Rejected);
}

QString fromRecordText(const std::string& text) { return QString::fromStdString(text); }
std::string toRecordText(const QString& text) { return text.toStdString(); }
// Paths use Qt's file name encoding, not the plain UTF-8 conversion above.
QString fromRecordPath(const std::string& path) { return QFile::decodeName(QByteArray::fromStdString(path)); }
std::string toRecordPath(const QString& path) { return QFile::encodeName(path).toStdString(); }

}  // namespace host::detail
