// The file methods of zkCommDlg: the open and save dialogs and the file title.
#include <optional>
#include <string>

#include "controls/commdlg/DialogArgs.h"
#include "controls/commdlg/DialogText.h"
#include "controls/commdlg/zkCommDlg.h"
#include "host/errors.h"
#include "host/os.h"

namespace {

namespace ofn = host::ofn;
using zkcommdlg::booleanArg;
using zkcommdlg::longArg;
using zkcommdlg::setOutput;
using zkcommdlg::textArg;

// The file and title buffers, and what GetFileTitleA is given to write into.
constexpr int32_t kBufferSize = 260;
constexpr const char* kDefaultFilter = "All (*.*)| *.*";
// A hook and a dialog template would call back into the program; the methods never pass one.
constexpr int32_t kNeverPassed = ofn::EnableHook | ofn::EnableTemplate;

// Where each argument sits in the open and the save method's argument list.
struct FileArgs {
    size_t Filename, FileTitle, Filter, FilterIndex, InitDir, DlgTitle, DefaultExt, Owner, flags;
};
constexpr FileArgs kOpenArgs{0, 1, 6, 7, 8, 9, 10, 11, 12};
constexpr size_t kFileMustExist = 2, kMultiSelect = 3, kReadOnly = 4, kHideReadOnly = 5;
constexpr FileArgs kSaveArgs{0, 1, 3, 4, 5, 6, 7, 8, 9};
constexpr size_t kOverWritePrompt = 2;

// An empty text reaches the dialog as no text at all, which lets the dialog use its own
// starting folder, caption and extension rule.
std::optional<std::string> textOrNone(std::string text) {
    if (text.empty()) return std::nullopt;
    return text;
}

// text followed by NULs up to the buffer's size. A text longer than the buffer leaves a
// negative number of NULs to add, which is an invalid argument.
std::string Buffer(const std::string& text) {
    if (text.size() > size_t(kBufferSize))
        host::raiseError(host::err::InvalidProcedureCall,
                         "A text of " + std::to_string(text.size()) + " characters does not fit the dialog's " +
                             std::to_string(kBufferSize) + "-character buffer");
    return text + std::string(size_t(kBufferSize) - text.size(), '\0');
}

// The Filter text in the dialogs' form: "|" and ":" both separate the descriptions and
// patterns, and two NULs end the list.
std::string FilterList(std::string filter) {
    for (char& c : filter)
        if (c == '|' || c == ':') c = '\0';
    return filter + std::string(2, '\0');
}

// The record as both methods fill it; flags are each method's own. The filter list is given
// back through filterList, as the chosen pair is taken from it afterwards.
host::OpenFileNameRecord FileRecord(host::Args& a, const FileArgs& at, int32_t flags,
                                    std::string& filterList) {
    filterList = FilterList(textArg(a, at.Filter, kDefaultFilter));
    host::OpenFileNameRecord r;
    r.lStructSize = 76;
    r.hwndOwner = zkcommdlg::ownerOf(longArg(a, at.Owner, zkcommdlg::kNoOwner));
    r.hInstance = 0;
    r.lpstrFilter = filterList;
    r.lpstrCustomFilter = std::nullopt;
    r.nMaxCustFilter = 0;
    r.nFilterIndex = longArg(a, at.FilterIndex, 1);
    r.lpstrFile = Buffer(host::argRef(a, at.Filename).toString());
    r.nMaxFile = kBufferSize;
    r.lpstrFileTitle = Buffer(textArg(a, at.FileTitle));
    r.nMaxFileTitle = kBufferSize;
    r.lpstrInitialDir = textOrNone(textArg(a, at.InitDir));
    r.lpstrTitle = textOrNone(textArg(a, at.DlgTitle));
    r.Flags = flags;
    r.nFileOffset = 0;
    r.nFileExtension = 0;
    r.lpstrDefExt = textOrNone(textArg(a, at.DefaultExt));
    r.lCustData = 0;
    r.lpfnHook = 0;
    r.lpTemplateName = 0;
    return r;
}

void SetConfirmedOutputs(host::Args& a, const FileArgs& at, const host::OpenFileNameRecord& r,
                         const std::string& filterList) {
    setOutput(a, at.Filename, zkcommdlg::CutAtNull(r.lpstrFile));
    setOutput(a, at.FileTitle, zkcommdlg::CutAtNull(r.lpstrFileTitle));
    setOutput(a, at.flags, r.Flags);
    setOutput(a, at.FilterIndex, r.nFilterIndex);
    setOutput(a, at.Filter, zkcommdlg::FilterAt(filterList, r.nFilterIndex));
}

void SetCancelledOutputs(host::Args& a, const FileArgs& at, int32_t filterIndex) {
    setOutput(a, at.Filename, "");
    setOutput(a, at.FileTitle, "");
    setOutput(a, at.flags, 0);
    setOutput(a, at.FilterIndex, filterIndex);
    setOutput(a, at.Filter, "");
}

}  // namespace

// Arguments, all by reference: Filename, [FileTitle], [FileMustExist = true],
// [MultiSelect = false], [ReadOnly = false], [HideReadOnly = false],
// [Filter = "All (*.*)| *.*"], [FilterIndex = 1], [InitDir], [DlgTitle], [DefaultExt],
// [Owner = -1, none], [flags = 0].
//
// With several files chosen, Filename is what the dialog put before its first NUL: the
// folder and the names separated by blanks, or only the folder when flags asks for the
// NUL-separated form (0x80000).
host::Variant ZkCommDlg::VBGetOpenFileName(host::Args& a) {
    ResetOutcome();
    int32_t flags = longArg(a, kOpenArgs.flags, 0) & ~kNeverPassed;
    if (booleanArg(a, kFileMustExist, true)) flags |= ofn::FileMustExist;
    if (booleanArg(a, kMultiSelect, false)) flags |= ofn::AllowMultiSelect;
    if (booleanArg(a, kReadOnly, false)) flags |= ofn::ReadOnly;
    if (booleanArg(a, kHideReadOnly, false)) flags |= ofn::HideReadOnly;
    std::string filterList;
    host::OpenFileNameRecord r = FileRecord(a, kOpenArgs, flags, filterList);

    if (!TakeOutcome(host::os().GetOpenFileNameA(r))) {
        SetCancelledOutputs(a, kOpenArgs, -1);
        return false;
    }
    SetConfirmedOutputs(a, kOpenArgs, r, filterList);
    // A box cleared in the dialog does not clear a read-only state the caller asked for.
    if (r.Flags & ofn::ReadOnly) setOutput(a, kReadOnly, true);
    return true;
}

// Arguments, all by reference: Filename, [FileTitle], [OverWritePrompt = true],
// [Filter = "All (*.*)| *.*"], [FilterIndex = 1], [InitDir], [DlgTitle], [DefaultExt],
// [Owner = -1, none], [flags = 0]. The read-only box is always hidden.
host::Variant ZkCommDlg::VBGetSaveFileName(host::Args& a) {
    ResetOutcome();
    int32_t flags = (longArg(a, kSaveArgs.flags, 0) & ~kNeverPassed) | ofn::HideReadOnly;
    if (booleanArg(a, kOverWritePrompt, true)) flags |= ofn::OverwritePrompt;
    std::string filterList;
    host::OpenFileNameRecord r = FileRecord(a, kSaveArgs, flags, filterList);

    if (!TakeOutcome(host::os().GetSaveFileNameA(r))) {
        SetCancelledOutputs(a, kSaveArgs, 0);
        return false;
    }
    SetConfirmedOutputs(a, kSaveArgs, r, filterList);
    return true;
}

// Argument: sFIle, by reference (left unchanged). Every failure, a buffer too small
// included, gives an empty text; APIReturn and ExtendedError are not touched.
host::Variant ZkCommDlg::VBGetFileTitle(host::Args& a) {
    const std::string sFIle = host::argRef(a, 0).toString();
    std::string buffer(size_t(kBufferSize), '\0');
    const int16_t result = host::os().GetFileTitleA(sFIle, buffer, int16_t(kBufferSize));
    if (result != 0) return std::string();
    return zkcommdlg::CutAtNull(buffer);
}
