// The open and save dialogs over the non-native QFileDialog (the same dialog everywhere), and
// the file title.
#include <QCheckBox>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QGridLayout>
#include <QScopeGuard>
#include <algorithm>
#include <limits>
#include <vector>

#include "host/detail/file_dialogs.h"
#include "host/detail/file_dialogs_qt.h"

namespace host::detail {

namespace {

// One entry of the dialog's file-type list: a description-and-pattern pair of lpstrFilter.
struct FilterEntry {
    QString description;
    QStringList patterns;
};

// The items of a NUL-separated list, up to the empty item (two NULs) or the end.
std::vector<std::string> listItems(const std::string& list) {
    std::vector<std::string> items;
    size_t start = 0;
    while (start < list.size()) {
        const size_t end = std::min(list.find('\0', start), list.size());
        if (end == start) break;
        items.push_back(list.substr(start, end - start));
        start = end + 1;
    }
    return items;
}

// Patterns in a pair are separated by ";" and may carry blanks around them. "*.*" matches
// every name, one without a dot as well, which in the dialog's own pattern language is "*".
QStringList patternsOf(const std::string& text) {
    QStringList patterns;
    for (const QString& part : fromRecordText(text).split(u';')) {
        const QString pattern = part.trimmed();
        if (pattern.isEmpty()) continue;
        patterns.append(pattern == QLatin1String("*.*") ? QStringLiteral("*") : pattern);
    }
    return patterns;
}

// A description without its pattern ends the list, as a lone item cannot be an entry.
std::vector<FilterEntry> filterEntries(const std::string& list) {
    const std::vector<std::string> items = listItems(list);
    std::vector<FilterEntry> entries;
    for (size_t i = 0; i + 1 < items.size(); i += 2)
        entries.push_back({fromRecordText(items[i]), patternsOf(items[i + 1])});
    return entries;
}

// The dialog reads an entry's patterns from the last parentheses of its text and, told to hide
// them, shows only what comes before: the description exactly as the record gives it.
QString dialogFilter(const FilterEntry& e) {
    return e.description + QStringLiteral(" (") + e.patterns.join(QLatin1Char(' ')) + QLatin1Char(')');
}

// The entry (from 1) that the dialog names as chosen. Depending on its options the dialog
// names an entry by its whole text or by what it shows of it, the description alone; of two
// entries with the same description the first is taken.
int32_t chosenEntry(const std::vector<FilterEntry>& entries, const QStringList& qtFilters, const QString& chosen) {
    for (size_t i = 0; i < entries.size(); ++i)
        if (qtFilters.at(qsizetype(i)) == chosen || entries[i].description.simplified() == chosen) return int32_t(i + 1);
    return 1;
}

// "*.*" and "*" name no extension to add.
QString defaultSuffix(const std::optional<std::string>& defExt) {
    if (!defExt) return {};
    const QString ext = fromRecordText(*defExt).trimmed();
    if (ext == QLatin1String("*.*") || ext == QLatin1String("*")) return {};
    return ext;
}

// Text followed by NULs up to size characters (the record's buffers keep their size).
std::string padded(std::string text, int32_t size) {
    if (int64_t(text.size()) < size) text.resize(size_t(size), '\0');
    return text;
}

// The offset of a path's extension: after its last dot; the end of the path for a name
// without one; 0 for a name ending in a dot.
int16_t extensionOffset(const std::string& path, size_t nameOffset) {
    const size_t dot = path.rfind('.');
    if (dot == std::string::npos || dot < nameOffset) return int16_t(path.size());
    if (dot + 1 == path.size()) return 0;
    return int16_t(dot + 1);
}

// What lpstrFile receives, with the offsets of the (first) name and the extension.
struct FileResult {
    std::string text;        // without the final NUL
    size_t needed = 0;       // characters the buffer must hold, NULs included
    int16_t fileOffset = 0, extension = 0;
    std::string firstName;
};

// One file gives its path. Several give the folder and then the names, separated by blanks,
// or in the NUL-separated form by NULs with one more NUL at the end.
FileResult fileResult(const QStringList& files, const QString& folder, bool nulSeparated) {
    FileResult res;
    if (files.size() == 1) {
        res.text = toRecordPath(files.first());
        const size_t slash = res.text.rfind('/');
        const size_t nameOffset = slash == std::string::npos ? 0 : slash + 1;
        res.fileOffset = int16_t(nameOffset);
        res.extension = extensionOffset(res.text, nameOffset);
        res.firstName = res.text.substr(nameOffset);
        res.needed = res.text.size() + 1;
        return res;
    }
    const QDir dir(folder);
    const char separator = nulSeparated ? '\0' : ' ';
    res.text = toRecordPath(dir.absolutePath());
    res.fileOffset = int16_t(res.text.size() + 1);
    for (const QString& file : files) {
        const std::string name = toRecordPath(dir.relativeFilePath(file));
        if (res.firstName.empty()) res.firstName = name;
        res.text += separator;
        res.text += name;
    }
    res.needed = res.text.size() + (nulSeparated ? 2 : 1);
    return res;
}

void configure(QFileDialog& dialog, const OpenFileNameRecord& r, bool save, const std::vector<FilterEntry>& entries,
               QStringList& qtFilters) {
    dialog.setOption(QFileDialog::DontUseNativeDialog, true);
    dialog.setOption(QFileDialog::HideNameFilterDetails, true);
    dialog.setAcceptMode(save ? QFileDialog::AcceptSave : QFileDialog::AcceptOpen);
    if (r.Flags & ofn::AllowMultiSelect) dialog.setFileMode(QFileDialog::ExistingFiles);
    else if (r.Flags & ofn::FileMustExist) dialog.setFileMode(QFileDialog::ExistingFile);
    else dialog.setFileMode(QFileDialog::AnyFile);
    dialog.setOption(QFileDialog::DontConfirmOverwrite, !(r.Flags & ofn::OverwritePrompt));
    dialog.setWindowTitle(r.lpstrTitle ? fromRecordText(*r.lpstrTitle)
                                       : save ? QFileDialog::tr("Save As") : QFileDialog::tr("Open"));
    dialog.setDefaultSuffix(defaultSuffix(r.lpstrDefExt));

    for (const FilterEntry& e : entries) qtFilters.append(dialogFilter(e));
    if (!qtFilters.isEmpty()) {
        dialog.setNameFilters(qtFilters);
        // An index outside the list (0 asks for a custom filter, which the record never has)
        // opens on the first entry.
        const int index = r.nFilterIndex >= 1 && r.nFilterIndex <= int(qtFilters.size()) ? r.nFilterIndex : 1;
        dialog.selectNameFilter(qtFilters.at(index - 1));
    }

    if (r.lpstrInitialDir && QFileInfo(fromRecordPath(*r.lpstrInitialDir)).isDir())
        dialog.setDirectory(fromRecordPath(*r.lpstrInitialDir));
    // The starting name is offered in the name box; one with a folder in it opens that folder.
    const std::string start = r.lpstrFile.substr(0, r.lpstrFile.find('\0'));
    if (!start.empty()) dialog.selectFile(fromRecordPath(start));
}

// The dialog has no read-only box of its own: it gets one below its other controls.
QCheckBox* addReadOnlyBox(QFileDialog& dialog, bool ticked) {
    auto* box = new QCheckBox(QFileDialog::tr("&Read-only"), &dialog);
    box->setObjectName(QStringLiteral("readOnlyBox"));
    box->setChecked(ticked);
    if (auto* grid = qobject_cast<QGridLayout*>(dialog.layout()))
        grid->addWidget(box, grid->rowCount(), 0, 1, grid->columnCount());
    else if (dialog.layout())
        dialog.layout()->addWidget(box);
    return box;
}

}  // namespace

int32_t runFileDialog(OpenFileNameRecord& r, bool save, int32_t& extendedError) {
    QWidget* owner = nullptr;
    if (!startDialog(r.lStructSize, 76, r.hwndOwner, owner, extendedError)) return 0;

    QPointer<QFileDialog> dialog = new QFileDialog(owner);
    const auto cleanup = qScopeGuard([&] { delete dialog.data(); });
    const std::vector<FilterEntry> entries = filterEntries(r.lpstrFilter);
    QStringList qtFilters;
    configure(*dialog, r, save, entries, qtFilters);
    QCheckBox* readOnlyBox = (r.Flags & ofn::HideReadOnly) ? nullptr : addReadOnlyBox(*dialog, r.Flags & ofn::ReadOnly);

    if (runDialog(QPointer<QDialog>(dialog.data())) != QDialog::Accepted) return 0;
    const QStringList files = dialog->selectedFiles();
    if (files.isEmpty()) return 0;

    const FileResult res = fileResult(files, dialog->directory().absolutePath(), r.Flags & ofn::Explorer);
    if (res.needed > size_t(std::max(r.nMaxFile, 0))) {
        // The buffer's first two characters tell the size it would have needed.
        const size_t needed = std::min(res.needed, size_t(std::numeric_limits<uint16_t>::max()));
        if (r.lpstrFile.size() < 2) r.lpstrFile.resize(2, '\0');
        r.lpstrFile[0] = char(needed & 0xFF);
        r.lpstrFile[1] = char((needed >> 8) & 0xFF);
        extendedError = cderr::BufferTooSmall;
        return 0;
    }
    r.lpstrFile = padded(res.text, r.nMaxFile);
    if (r.nMaxFileTitle > 0)
        r.lpstrFileTitle = padded(res.firstName.substr(0, size_t(r.nMaxFileTitle - 1)), r.nMaxFileTitle);
    r.nFileOffset = res.fileOffset;
    r.nFileExtension = files.size() == 1 ? res.extension : int16_t(0);
    if (!entries.empty()) r.nFilterIndex = chosenEntry(entries, qtFilters, dialog->selectedNameFilter());
    if (readOnlyBox) r.Flags = readOnlyBox->isChecked() ? (r.Flags | ofn::ReadOnly) : (r.Flags & ~ofn::ReadOnly);
    return 1;
}

// The file name part of path. 0 when it fits buffer (size characters, its NUL included), the
// size needed when it does not, and a negative value when path names no file.
int16_t fileTitle(const std::string& path, std::string& buffer, int16_t size) {
    const size_t slash = path.rfind('/');
    const std::string name = slash == std::string::npos ? path : path.substr(slash + 1);
    if (name.empty()) return -1;
    if (int64_t(name.size()) + 1 > size)
        return int16_t(std::min<size_t>(name.size() + 1, size_t(std::numeric_limits<int16_t>::max())));
    buffer = padded(name, size);
    return 0;
}

}  // namespace host::detail
