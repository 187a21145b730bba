// The platform's file dialogs on the offscreen platform: each test opens the real dialog and
// acts in it from inside its modal loop (selecting, typing, ticking, accepting), as a person
// would, then checks the record that comes back.

#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDeadlineTimer>
#include <QDialogButtonBox>
#include <QDir>
#include <QPushButton>
#include <QFile>
#include <QFileDialog>
#include <QFileSystemModel>
#include <QLineEdit>
#include <QMessageBox>
#include <QTemporaryDir>
#include <QTimer>

#include <functional>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "controls/commdlg/zkCommDlg.h"
#include "dialog_driver.h"
#include "host/detail/file_dialogs.h"
#include "host/detail/native.h"
#include "host/form.h"
#include "host/os.h"
#include "host/user_control.h"

namespace {

using namespace std::string_literals;
using host::OpenFileNameRecord;
namespace ofn = host::ofn;
using namespace dialog_driver;

// Passed to WhenOpen as the way to find the dialog, and called directly by
// FaultyRecordsFailWithoutADialog, where a null result proves that none is open.
QFileDialog* openFileDialog() { return openDialog<QFileDialog>(); }

// Types text into the dialog's file name box.
void typeName(QFileDialog& d, const QString& text) {
    // The box is found by the object name Qt's own widget dialog gives it. A failed ASSERT leaves
    // only typeName, not the lambda that called it, so the steps after it still run.
    auto* edit = d.findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
    ASSERT_NE(edit, nullptr);
    edit->setText(text);
}

// Presses the dialog's Open or Save button, as a person would; false when it cannot be pressed.
bool confirm(QFileDialog& d) {
    // The button box holds Save or Open according to the accept mode, so the same helper serves
    // both kinds of dialog.
    auto* buttons = d.findChild<QDialogButtonBox*>();
    QPushButton* ok = buttons ? buttons->button(d.acceptMode() == QFileDialog::AcceptSave ? QDialogButtonBox::Save
                                                                                           : QDialogButtonBox::Open)
                              : nullptr;
    // A disabled button is how the dialog refuses a name, and FileMustExistRefusesAMissingName
    // relies on this false. True means only that the button was pressed: the dialog may still be
    // open afterwards, as it is when an overwrite question is answered No.
    if (!ok || !ok->isEnabled()) return false;
    ok->click();
    return true;
}

// Lets the dialog list its folder until the visible names are expected (or a deadline).
std::set<std::string> visibleNames(QFileDialog& d, const std::set<std::string>& expected) {
    // QFileSystemModel reads folders in the background, so its rows arrive only while events are
    // processed. The names seen last are returned even when the deadline passes, which lets the
    // caller's comparison show what was different.
    auto* model = d.findChild<QFileSystemModel*>();
    std::set<std::string> names;
    if (!model) return names;
    const QDeadlineTimer deadline(10000);
    do {
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
        names.clear();
        // The root index is looked up again in each round because indexes may not stay valid once
        // events have changed the model.
        const QModelIndex root = model->index(d.directory().absolutePath());
        for (int row = 0; row < model->rowCount(root); ++row) {
            const QModelIndex i = model->index(row, 0, root);
            if (!model->isDir(i)) names.insert(model->fileName(i).toStdString());
        }
    } while (names != expected && !deadline.hasExpired());
    return names;
}

// Pads text with NULs to the fixed length of a record's buffer: buffer("abc", 5) is "abc" and two
// NULs. The text must not be longer than size, since the subtraction is unsigned and would wrap
// round to a huge count.
std::string buffer(const std::string& text, size_t size = 260) { return text + std::string(size - text.size(), '\0'); }
// Reads a padded buffer back as a plain string. Without a NUL, find gives npos and the whole
// string is returned.
std::string cut(const std::string& s) { return s.substr(0, s.find('\0')); }

// Gives each test a fresh folder with four empty files, a record that points at it, and run() to
// show the dialog. The folder is removed with the fixture.
class FileDialogTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(dir.isValid());
        // Links in the temporary path are resolved here, so that the folder can be compared as
        // text with the paths the dialog reports.
        folder = QDir(dir.path()).canonicalPath();
        // The names are picked for the filter tests: README has no dot, and SHOUT.TXT matches
        // *.txt only when case is ignored.
        for (const char* name : {"README", "notes.txt", "image.png", "SHOUT.TXT"}) touch(name);
    }
    void touch(const QString& name) {
        QFile f(folder + u'/' + name);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    }
    std::string path(const char* name) const { return (folder + u'/' + QString::fromUtf8(name)).toStdString(); }
    // The s suffix on the filter keeps its embedded NULs; a plain literal would end at the first
    // one. The default pattern has a blank before it, so the tests that use it also depend on that
    // blank being ignored.
    OpenFileNameRecord record(int32_t flags, const std::string& filter = "All (*.*)\0 *.*\0\0"s) const {
        OpenFileNameRecord r;
        r.lpstrFilter = filter;
        // Filter entries are counted from 1.
        r.nFilterIndex = 1;
        r.lpstrFile = buffer("");
        r.lpstrFileTitle = buffer("");
        r.lpstrInitialDir = folder.toStdString();
        r.Flags = flags;
        return r;
    }
    // Does not return until the dialog is closed, so the WhenOpen that acts in the dialog has to
    // be set up before this call. The result is 1 for an accepted choice and 0 for a cancel or a
    // failure; extended tells those two apart.
    int32_t run(OpenFileNameRecord& r, bool save = false) { return host::detail::runFileDialog(r, save, extended); }

    QTemporaryDir dir;
    QString folder;
    // Starts at a value that is not a result the tests expect, so a check for 0 proves that
    // runFileDialog wrote it.
    int32_t extended = -1;
};

// ---- Filters -----------------------------------------------------------------------------------

struct MatchCase {
    const char* name;
    std::string filter;
    int32_t filterIndex;
    std::set<std::string> shown;
    // GoogleTest prints a parameter through this function, so a failure shows the case's name and
    // not the bytes of the struct.
    friend void PrintTo(const MatchCase& c, std::ostream* os) { *os << c.name; }
};

class FileDialogMatchTest : public FileDialogTest, public ::testing::WithParamInterface<MatchCase> {};

// What the dialog lists under each filter entry, and the entry it reports on confirming.
TEST_P(FileDialogMatchTest, ListsTheMatchingFiles) {
    const MatchCase& c = GetParam();
    OpenFileNameRecord r = record(0, c.filter);
    r.nFilterIndex = c.filterIndex;
    std::set<std::string> shown;
    // The lambda runs while run() below is blocked in the dialog's modal loop. Its results go into
    // locals captured by reference, which are checked after run() has returned.
    WhenOpen act(&openFileDialog, std::function<void(QFileDialog&)>([&](QFileDialog& d) {
        shown = visibleNames(d, c.shown);
        // README is typed even under filters that do not list it: this step only has to end the
        // dialog with an accept, so that the filter entry is reported.
        typeName(d, QStringLiteral("README"));
        EXPECT_TRUE(confirm(d));
    }));
    ASSERT_EQ(run(r), 1);
    EXPECT_EQ(shown, c.shown);
    EXPECT_EQ(r.nFilterIndex, c.filterIndex);
}

// Each entry is a description and a pattern, both ended by a NUL, and one more NUL ends the list.
// Entry 1 is the text files and entry 2 is everything.
const std::string kTextAndAll = "Text (*.txt)\0*.txt\0All (*.*)\0*.*\0\0"s;

// Between them the cases fix the matching rules: *.* also takes a name without a dot, *.txt also
// takes SHOUT.TXT, a semicolon separates patterns, and blanks around a pattern do not count.
INSTANTIATE_TEST_SUITE_P(
    Filters, FileDialogMatchTest,
    ::testing::Values(
        MatchCase{"AllMatchesNamesWithoutADot", "All (*.*)\0*.*\0\0"s, 1,
                  {"README", "SHOUT.TXT", "image.png", "notes.txt"}},
        MatchCase{"LeadingBlankIgnored", "All (*.*)\0 *.*\0\0"s, 1, {"README", "SHOUT.TXT", "image.png", "notes.txt"}},
        MatchCase{"FirstPairOfTwo", kTextAndAll, 1, {"SHOUT.TXT", "notes.txt"}},
        MatchCase{"SecondPairOfTwo", kTextAndAll, 2, {"README", "SHOUT.TXT", "image.png", "notes.txt"}},
        MatchCase{"SeveralPatternsInAPair", "Pictures and text\0*.png; *.txt\0\0"s, 1,
                  {"SHOUT.TXT", "image.png", "notes.txt"}},
        MatchCase{"StarAlone", "Everything\0*\0\0"s, 1, {"README", "SHOUT.TXT", "image.png", "notes.txt"}}),
    [](const auto& info) { return std::string(info.param.name); });

// The entries show their descriptions as given; the one chosen comes back in nFilterIndex.
TEST_F(FileDialogTest, FilterChosenInTheDialogComesBack) {
    OpenFileNameRecord r = record(0, kTextAndAll);
    // Opening on the second entry makes the change visible: the lambda picks list position 0, so
    // nFilterIndex has to go from 2 to 1.
    r.nFilterIndex = 2;
    QStringList shownEntries;
    QString openedOn;
    WhenOpen act(&openFileDialog, std::function<void(QFileDialog&)>([&](QFileDialog& d) {
        auto* combo = d.findChild<QComboBox*>(QStringLiteral("fileTypeCombo"));
        ASSERT_NE(combo, nullptr);
        for (int i = 0; i < combo->count(); ++i) shownEntries.append(combo->itemText(i));
        openedOn = combo->currentText();
        d.selectNameFilter(d.nameFilters().at(0));
        typeName(d, QStringLiteral("notes.txt"));
        EXPECT_TRUE(confirm(d));
    }));
    ASSERT_EQ(run(r), 1);
    EXPECT_EQ(shownEntries, QStringList({"Text (*.txt)", "All (*.*)"}));
    EXPECT_EQ(openedOn, "All (*.*)");
    EXPECT_EQ(r.nFilterIndex, 1);
    EXPECT_EQ(cut(r.lpstrFile), path("notes.txt"));
}

// ---- The read-only box -------------------------------------------------------------------------

struct ReadOnlyCase {
    const char* name;
    bool save;
    int32_t flags;
    // tickedAtStart is compared only when the box is expected to be shown.
    bool shown, tickedAtStart;
    bool tick;                    // what the person leaves the box at
    int32_t readOnlyAfter;        // the 0x1 bit of the returned flags
    friend void PrintTo(const ReadOnlyCase& c, std::ostream* os) { *os << c.name; }
};

class FileDialogReadOnlyTest : public FileDialogTest, public ::testing::WithParamInterface<ReadOnlyCase> {};

TEST_P(FileDialogReadOnlyTest, BoxShownUnlessHiddenAndItsStateReturned) {
    const ReadOnlyCase& c = GetParam();
    OpenFileNameRecord r = record(c.flags);
    bool shown = false, tickedAtStart = false;
    WhenOpen act(&openFileDialog, std::function<void(QFileDialog&)>([&](QFileDialog& d) {
        // Any visible check box is taken for the read-only box. When none is visible, shown stays
        // false and c.tick has no effect.
        for (QCheckBox* box : d.findChildren<QCheckBox*>()) {
            if (!box->isVisible()) continue;
            shown = true;
            tickedAtStart = box->isChecked();
            box->setChecked(c.tick);
        }
        typeName(d, QStringLiteral("notes.txt"));
        EXPECT_TRUE(confirm(d));
    }));
    ASSERT_EQ(run(r, c.save), 1);
    EXPECT_EQ(shown, c.shown);
    if (c.shown) { EXPECT_EQ(tickedAtStart, c.tickedAtStart); }
    // Only the read-only bit is compared; the other flags in the record are masked out.
    EXPECT_EQ(r.Flags & ofn::ReadOnly, c.readOnlyAfter);
}

// With the box shown, its final state decides the bit, whatever the bit was on entry. With it
// hidden, the bit comes back as it went in: set in HiddenKeepsTheFlag, clear in
// HiddenInTheSaveDialog even though that case asks for a tick.
INSTANTIATE_TEST_SUITE_P(
    ReadOnly, FileDialogReadOnlyTest,
    ::testing::Values(ReadOnlyCase{"TickedAtStartCleared", false, ofn::ReadOnly, true, true, false, 0},
                      ReadOnlyCase{"ClearAtStartTicked", false, 0, true, false, true, ofn::ReadOnly},
                      ReadOnlyCase{"HiddenKeepsTheFlag", false, ofn::HideReadOnly | ofn::ReadOnly, false, false, false,
                                   ofn::ReadOnly},
                      ReadOnlyCase{"HiddenInTheSaveDialog", true, ofn::HideReadOnly, false, false, true, 0}),
    [](const auto& info) { return std::string(info.param.name); });

// ---- Names that must exist, overwriting ---------------------------------------------------------

// A name that does not exist cannot be confirmed; the dialog stays open for another.
TEST_F(FileDialogTest, FileMustExistRefusesAMissingName) {
    OpenFileNameRecord r = record(ofn::FileMustExist);
    bool refused = false, stayedOpen = false;
    WhenOpen act(&openFileDialog, std::function<void(QFileDialog&)>([&](QFileDialog& d) {
        typeName(d, QStringLiteral("missing.txt"));
        refused = !confirm(d);
        // Has to be read before the second name is confirmed, because that closes the dialog.
        stayedOpen = d.isVisible();
        typeName(d, QStringLiteral("notes.txt"));
        EXPECT_TRUE(confirm(d));
    }));
    ASSERT_EQ(run(r), 1);
    EXPECT_TRUE(refused);
    EXPECT_TRUE(stayedOpen);
    EXPECT_EQ(cut(r.lpstrFile), path("notes.txt"));
}

TEST_F(FileDialogTest, WithoutFileMustExistAMissingNameIsTaken) {
    // The counterpart of the test above: the same missing name, without the flag, is accepted and
    // its path returned.
    OpenFileNameRecord r = record(0);
    WhenOpen act(&openFileDialog, std::function<void(QFileDialog&)>([&](QFileDialog& d) {
        typeName(d, QStringLiteral("missing.txt"));
        EXPECT_TRUE(confirm(d));
    }));
    ASSERT_EQ(run(r), 1);
    EXPECT_EQ(cut(r.lpstrFile), path("missing.txt"));
}

// Saving over an existing file asks first when 0x2 is given; the answer decides.
TEST_F(FileDialogTest, OverwritePromptAsksBeforeReplacing) {
    struct Case { const char* name; int32_t flags; bool asked; };
    for (const Case& c : {Case{"Prompt", ofn::OverwritePrompt | ofn::HideReadOnly, true},
                          Case{"NoPrompt", ofn::HideReadOnly, false}}) {
        SCOPED_TRACE(c.name);
        OpenFileNameRecord r = record(c.flags);
        int asked = 0;
        bool openAfterNo = false;
        WhenOpen act(&openFileDialog, std::function<void(QFileDialog&)>([&](QFileDialog& d) {
            // Builds the reaction to the overwrite question. The button is captured by value
            // because the parameter is gone by the time the box opens; the counter is shared by
            // reference with the test.
            auto answer = [&](QMessageBox::StandardButton b) {
                return std::function<void(QMessageBox&)>([&asked, b](QMessageBox& m) {
                    ++asked;
                    m.button(b)->click();
                });
            };
            // With the prompt, No comes first and must leave the file dialog open, then Yes closes
            // it, so the question is counted twice. Without the prompt this block is skipped, the
            // Yes reaction below finds no box to answer, and the count stays 0.
            if (c.asked) {
                WhenOpen no(&openDialog<QMessageBox>, answer(QMessageBox::No));
                typeName(d, QStringLiteral("notes.txt"));
                EXPECT_TRUE(confirm(d));
                // click() returns only after the button's slots have run, so the No has already
                // been given and this shows its effect on the dialog.
                openAfterNo = d.isVisible();
            }
            WhenOpen yes(&openDialog<QMessageBox>, answer(QMessageBox::Yes));
            typeName(d, QStringLiteral("notes.txt"));
            EXPECT_TRUE(confirm(d));
        }));
        ASSERT_EQ(run(r, true), 1);
        EXPECT_EQ(asked, c.asked ? 2 : 0);
        if (c.asked) { EXPECT_TRUE(openAfterNo); }
        EXPECT_EQ(cut(r.lpstrFile), path("notes.txt"));
    }
}

// ---- What comes back ---------------------------------------------------------------------------

struct ResultCase {
    const char* name;
    bool save;
    int32_t flags;
    const char* defExt;           // null: none
    QString typed;
    std::string file;             // relative to the folder
    std::string title;
    int extensionInName;          // offset of the extension in the name part; -1: at the end; 0: none
    friend void PrintTo(const ResultCase& c, std::ostream* os) { *os << c.name; }
};

class FileDialogResultTest : public FileDialogTest, public ::testing::WithParamInterface<ResultCase> {};

// The path, the title and the offsets of the name and the extension.
TEST_P(FileDialogResultTest, BufferTitleAndOffsets) {
    const ResultCase& c = GetParam();
    OpenFileNameRecord r = record(c.flags);
    // A null defExt leaves the record's field untouched, as a string cannot be built from a null
    // pointer.
    if (c.defExt) r.lpstrDefExt = c.defExt;
    WhenOpen act(&openFileDialog, std::function<void(QFileDialog&)>([&](QFileDialog& d) {
        typeName(d, c.typed);
        EXPECT_TRUE(confirm(d));
    }));
    ASSERT_EQ(run(r, c.save), 1);
    EXPECT_EQ(extended, 0);
    const std::string expected = path(c.file.c_str());
    // The whole buffer is compared, not just the text before the first NUL, so its length and the
    // NULs after the path are checked too.
    EXPECT_EQ(r.lpstrFile, buffer(expected));
    EXPECT_EQ(r.lpstrFileTitle, buffer(c.title));
    // The one added is for the slash between folder and name.
    const size_t nameOffset = folder.toStdString().size() + 1;
    EXPECT_EQ(r.nFileOffset, int(nameOffset));
    // Offsets count from the start of the path. For a folder of 6 characters the name starts at 7:
    // "notes.txt" with 6 gives 13, the first letter after the dot; "README" with -1 gives 13, the
    // position just past the path; "report." with 0 gives 0.
    const int extension = c.extensionInName < 0 ? int(expected.size())
                          : c.extensionInName == 0 ? 0 : int(nameOffset) + c.extensionInName;
    EXPECT_EQ(r.nFileExtension, extension);
}

// The 7 in the csv and md cases is the length of "report.", and the 6 is that of "notes.". Default
// extensions made of a star add nothing, and a name that already has an extension keeps it.
INSTANTIATE_TEST_SUITE_P(
    Results, FileDialogResultTest,
    ::testing::Values(
        ResultCase{"Chosen", false, ofn::FileMustExist, nullptr, "notes.txt", "notes.txt", "notes.txt", 6},
        ResultCase{"NoExtension", false, ofn::FileMustExist, nullptr, "README", "README", "README", -1},
        ResultCase{"DefaultExtensionAdded", true, ofn::HideReadOnly, "csv", "report", "report.csv", "report.csv", 7},
        ResultCase{"DefaultExtensionNotAddedToAnExtension", true, ofn::HideReadOnly, "csv", "report.md", "report.md",
                   "report.md", 7},
        ResultCase{"StarDotStarAddsNothing", true, ofn::HideReadOnly, "*.*", "report", "report", "report", -1},
        ResultCase{"StarAddsNothing", true, ofn::HideReadOnly, "*", "report", "report", "report", -1},
        ResultCase{"NameEndingInADot", true, ofn::HideReadOnly, nullptr, "report.", "report.", "report.", 0}),
    [](const auto& info) { return std::string(info.param.name); });

// Several files: the folder then the names, separated by blanks or, in the NUL-separated
// form, by NULs with one more at the end. One file chosen gives its path either way.
TEST_F(FileDialogTest, MultipleSelection) {
    const std::string f = folder.toStdString();
    struct Case { const char* name; int32_t flags; QString typed; std::string file; int16_t offset; };
    // Names are typed in quotes, which is how the dialog takes several at once. The offset is the
    // same in all three cases, because one separator, be it blank, NUL or slash, stands between
    // the folder and the first name.
    const std::vector<Case> cases{
        {"BlankSeparated", ofn::AllowMultiSelect, "\"notes.txt\" \"README\"", f + " notes.txt README",
         int16_t(f.size() + 1)},
        {"NulSeparated", ofn::AllowMultiSelect | ofn::Explorer, "\"notes.txt\" \"README\"",
         f + "\0notes.txt\0README\0"s, int16_t(f.size() + 1)},
        {"OneFile", ofn::AllowMultiSelect | ofn::Explorer, "\"notes.txt\"", f + "/notes.txt", int16_t(f.size() + 1)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        OpenFileNameRecord r = record(c.flags);
        WhenOpen act(&openFileDialog, std::function<void(QFileDialog&)>([&](QFileDialog& d) {
            typeName(d, c.typed);
            EXPECT_TRUE(confirm(d));
        }));
        ASSERT_EQ(run(r), 1);
        // In the NUL-separated case the text already ends in a NUL, and the padding supplies the
        // extra one that closes the list.
        EXPECT_EQ(r.lpstrFile, buffer(c.file));
        EXPECT_EQ(r.nFileOffset, c.offset);
    }
}

// A path that does not fit nMaxFile - 1 characters fails, the buffer telling the size needed.
TEST_F(FileDialogTest, PathLongerThanTheBufferFails) {
    const std::string name = "notes.txt";
    // Length of the path without its closing NUL: a buffer of fits + 1 characters is just enough,
    // and one of fits is one short.
    const size_t fits = path(name.c_str()).size();
    struct Case { const char* name; int32_t maxFile; int32_t result; int32_t error; };
    for (const Case& c : {Case{"Fits", int32_t(fits + 1), 1, 0}, Case{"OneShort", int32_t(fits), 0, 0x3003}}) {
        SCOPED_TRACE(c.name);
        OpenFileNameRecord r = record(0);
        r.nMaxFile = c.maxFile;
        // The buffer is made exactly nMaxFile long, in place of the 260 characters that record()
        // gives it.
        r.lpstrFile = std::string(size_t(c.maxFile), '\0');
        WhenOpen act(&openFileDialog, std::function<void(QFileDialog&)>([&](QFileDialog& d) {
            typeName(d, QString::fromStdString(name));
            EXPECT_TRUE(confirm(d));
        }));
        EXPECT_EQ(run(r), c.result);
        EXPECT_EQ(extended, c.error);
        // The needed size, closing NUL included, is in the first two bytes, low byte first: 300
        // would be stored as 44 and 1, since 44 + 256 * 1 = 300. The casts keep bytes above 127
        // from counting as negative.
        if (c.result == 0) EXPECT_EQ(uint8_t(r.lpstrFile[0]) + 256 * uint8_t(r.lpstrFile[1]), int(fits + 1));
        else EXPECT_EQ(cut(r.lpstrFile), path(name.c_str()));
    }
}

// ---- Folder, caption, owner, cancel -----------------------------------------------------------

TEST_F(FileDialogTest, OpensInTheFolderWithTheCaption) {
    // An empty title leaves the caption to the dialog, which then depends on whether it opens or
    // saves.
    struct Case { const char* name; bool save; std::optional<std::string> title; QString caption; };
    for (const Case& c : {Case{"Titled", false, "Pick a file"s, "Pick a file"}, Case{"OpenUntitled", false, {}, "Open"},
                          Case{"SaveUntitled", true, {}, "Save As"}}) {
        SCOPED_TRACE(c.name);
        OpenFileNameRecord r = record(0);
        r.lpstrTitle = c.title;
        QString caption, shownFolder;
        WhenOpen act(&openFileDialog, std::function<void(QFileDialog&)>([&](QFileDialog& d) {
            caption = d.windowTitle();
            shownFolder = d.directory().absolutePath();
            d.reject();
        }));
        EXPECT_EQ(run(r, c.save), 0);
        // A cancel returns 0 like a failure does, but with no extended error.
        EXPECT_EQ(extended, 0);
        EXPECT_EQ(caption, c.caption);
        EXPECT_EQ(shownFolder, folder);
    }
}

// A starting name with a folder opens that folder and offers the name.
TEST_F(FileDialogTest, StartingNameWithAFolder) {
    OpenFileNameRecord r = record(0);
    // Without an initial folder, the one shown can only have come from the path in lpstrFile.
    r.lpstrInitialDir.reset();
    r.lpstrFile = buffer(path("image.png"));
    QString shownFolder;
    WhenOpen act(&openFileDialog, std::function<void(QFileDialog&)>([&](QFileDialog& d) {
        shownFolder = d.directory().absolutePath();
        // Nothing is typed first, so confirming works only if the dialog already offers the name.
        EXPECT_TRUE(confirm(d));
    }));
    ASSERT_EQ(run(r), 1);
    EXPECT_EQ(shownFolder, folder);
    EXPECT_EQ(cut(r.lpstrFile), path("image.png"));
}

TEST_F(FileDialogTest, CancelLeavesTheRecordAndNoError) {
    OpenFileNameRecord r = record(ofn::ReadOnly);
    // A starting name and a set flag give the cancel something it could overwrite; both must come
    // back unchanged.
    r.lpstrFile = buffer("start.txt");
    WhenOpen act(&openFileDialog, std::function<void(QFileDialog&)>([&](QFileDialog& d) { d.reject(); }));
    EXPECT_EQ(run(r), 0);
    EXPECT_EQ(extended, 0);
    EXPECT_EQ(r.lpstrFile, buffer("start.txt"));
    EXPECT_EQ(r.Flags, ofn::ReadOnly);
}

TEST_F(FileDialogTest, ModalToItsOwnersWindow) {
    auto form = std::make_shared<host::Form>("frmOwner");
    form->load();
    form->Show();
    OpenFileNameRecord r = record(0);
    r.hwndOwner = form->hWnd();
    QWidget* parent = nullptr;
    Qt::WindowModality modality = Qt::NonModal;
    WhenOpen act(&openFileDialog, std::function<void(QFileDialog&)>([&](QFileDialog& d) {
        // Parent and modality are noted while the dialog is open, as it need not exist after run()
        // returns. window() goes up to the top-level window, in case the parent is a widget inside
        // it.
        parent = d.parentWidget() ? d.parentWidget()->window() : nullptr;
        modality = d.windowModality();
        d.reject();
    }));
    EXPECT_EQ(run(r), 0);
    EXPECT_EQ(parent, host::detail::windowFor(form->hWnd()));
    // Window modality blocks the owner's window and those above it, not the whole application.
    EXPECT_EQ(modality, Qt::WindowModal);
    form->Unload();
}

// A record the dialog cannot be shown for fails at once with its extended error.
TEST_F(FileDialogTest, FaultyRecordsFailWithoutADialog) {
    struct Case { const char* name; int32_t structSize; host::HWND owner; int32_t error; };
    // The second case passes the size 76 so that the owner is its only fault. No WhenOpen is set
    // up here, since no dialog is expected to need closing.
    for (const Case& c : {Case{"WrongSize", 88, 0, 0x0001}, Case{"OwnerNamesNoWindow", 76, 0x7FFF, 0xFFFF}}) {
        SCOPED_TRACE(c.name);
        OpenFileNameRecord r = record(0);
        r.lStructSize = c.structSize;
        r.hwndOwner = c.owner;
        EXPECT_EQ(run(r), 0);
        EXPECT_EQ(extended, c.error);
        EXPECT_EQ(openFileDialog(), nullptr);
    }
}

// ---- File title ---------------------------------------------------------------------------------

TEST(FileTitle, NamePartOrTheSizeNeeded) {
    struct Case { const char* name; std::string path; int16_t size; int16_t result; std::string title; };
    // The size counts the closing NUL. "notes.txt" has 9 characters, so a size of 10 succeeds with
    // 0, while 9 returns the 10 that are needed. A path that ends in a slash has no name part and
    // gives -1.
    const std::vector<Case> cases{
        {"Path", "/home/ann/notes.txt", 260, 0, "notes.txt"},
        {"NameOnly", "notes.txt", 260, 0, "notes.txt"},
        {"ExactFit", "/home/ann/notes.txt", 10, 0, "notes.txt"},
        {"BufferTooSmall", "/home/ann/notes.txt", 9, 10, ""},
        {"FolderOnly", "/home/ann/", 260, -1, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::string buf(size_t(c.size), '\0');
        const int16_t result = host::detail::fileTitle(c.path, buf, c.size);
        EXPECT_EQ(result, c.result);
        // The buffer's content is checked only on success; the titles of the failing cases are not
        // used.
        if (result == 0) { EXPECT_EQ(buf, buffer(c.title, size_t(c.size))); }
    }
}

// ---- Through the control, on the platform services ------------------------------------------

// The file title the platform gives, and nothing for a name that does not fit its buffer.
TEST(FileTitle, ThroughTheControl) {
    // The control's class has to be registered before createUserControl can make one by name.
    registerZkCommDlg();
    auto form = std::make_shared<host::Form>("frmTest");
    auto& site = host::createUserControl(*form, "zkCommDlg", "dlgFile", -1, form.get(), 0, 0, 480, 480, nullptr);
    form->load();
    struct Case { const char* name; std::string path; std::string title; };
    // 259 characters and a NUL fill a buffer of 260, so one more character gives an empty title.
    // The folder in front does not count towards the limit.
    const std::vector<Case> cases{
        {"Path", "/home/ann/notes.txt", "notes.txt"},
        {"NameOf259", "/home/ann/" + std::string(259, 'n'), std::string(259, 'n')},
        {"NameOf260", "/home/ann/" + std::string(260, 'n'), ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        host::Args a{host::Variant(c.path)};
        EXPECT_EQ(site.call("VBGetFileTitle", a).toString(), c.title);
    }
    form->Unload();
}

// The whole way from the control's method to the platform dialog and back: a chosen path of
// more than 259 characters fails with "buffer too small".
TEST_F(FileDialogTest, ControlReportsABufferTooSmall) {
    registerZkCommDlg();
    QString deep = folder;
    // Three nested folders with names of 100 letters add 303 characters, and "/long.txt" adds 9
    // more, which takes the path past 259 whatever the temporary folder is. One long name would
    // not do, as file systems commonly limit a single name to 255.
    for (int i = 0; i < 3; ++i) deep += u'/' + QString(100, QChar(u'a' + i));
    ASSERT_TRUE(QDir().mkpath(deep));
    QFile file(deep + QStringLiteral("/long.txt"));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    // Checks the setup itself: with a shorter path the dialog would succeed and the test would
    // prove nothing.
    ASSERT_GT(file.fileName().size(), 259);

    auto form = std::make_shared<host::Form>("frmTest");
    auto& site = host::createUserControl(*form, "zkCommDlg", "dlgFile", -1, form.get(), 0, 0, 480, 480, nullptr);
    form->load();
    form->Show();
    WhenOpen act(&openFileDialog, std::function<void(QFileDialog&)>([&](QFileDialog& d) {
        typeName(d, file.fileName());
        EXPECT_TRUE(confirm(d));
    }));
    // The arguments are kept in a variable because the method can write to them; the first is read
    // again below to show that a failed call leaves no file name in it.
    host::Args a{host::Variant(""), host::Variant(""), host::Variant(true)};
    EXPECT_FALSE(site.call("VBGetOpenFileName", a).toBool());
    EXPECT_EQ(site.get("APIReturn").toLong(), 0);
    EXPECT_EQ(site.get("ExtendedError").toLong(), 0x3003);
    EXPECT_EQ(a[0].toString(), "");
    form->Unload();
}

}  // namespace
