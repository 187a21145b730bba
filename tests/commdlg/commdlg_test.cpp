// zkCommDlg on a form, with scripted dialogs: the records the dialogs receive, what comes back
// through the by-reference arguments, APIReturn and ExtendedError, the custom colour table,
// and the text helpers the dialog methods share.

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "controls/commdlg/DialogText.h"
#include "controls/commdlg/zkCommDlg.h"
#include "host/errors.h"
#include "host/form.h"
#include "host/os.h"
#include "host/testing/fake_os.h"
#include "host/user_control.h"

namespace {

using namespace std::string_literals;
using host::Args;
using host::Variant;

// Argument positions of VBGetOpenFileName and VBGetSaveFileName.
enum OpenArg { oFilename, oFileTitle, oFileMustExist, oMultiSelect, oReadOnly, oHideReadOnly, oFilter, oFilterIndex,
               oInitDir, oDlgTitle, oDefaultExt, oOwner, oFlags, kOpenArgCount };
// The save list has no multi-select or read-only entries, so a shared argument moves: Filter is
// position 6 in the open list but 3 here, and Flags is 12 against 9. An index from one list used
// on the other call's arguments addresses a different argument without a compile error.
enum SaveArg { sFilename, sFileTitle, sOverWritePrompt, sFilter, sFilterIndex, sInitDir, sDlgTitle, sDefaultExt,
               sOwner, sFlags, kSaveArgCount };
// The index of an argument that both calls take, in the save call's list or the open call's.
size_t argAt(bool save, SaveArg inSave, OpenArg inOpen) { return save ? size_t(inSave) : size_t(inOpen); }

// Bits of the record's Flags. The flag cases below expect the control to strip the first two from
// whatever the caller passes, and to hand the third on to the dialog.
constexpr int32_t kHook = 0x20, kTemplate = 0x40, kExplorer = 0x80000;

// Fixture for the tests that go through the control. GoogleTest builds a new one for each test, so
// a test starts with its own fake OS, form and control. Methods and properties are reached by name
// through the site, and outputs are read back from the same Args that went in.
class CommDlgTest : public ::testing::Test {
protected:
    // The parameterised suites below inherit this, and GoogleTest runs it once for each suite, so
    // the registration has to bear being repeated within one process.
    static void SetUpTestSuite() { registerZkCommDlg(); }

    void SetUp() override {
        form = std::make_shared<host::Form>("frmTest");
        form->setCaption("zkCommDlg test");
        // The fixture keeps only a plain pointer to the site, to be used while the form exists.
        // The 480 by 480 given here is the size that KeepsItsSizeAndStaysHiddenAtRunTime expects
        // to find again after a Move.
        site = &host::createUserControl(*form, "zkCommDlg", "dlgFile", -1, form.get(), 0, 0, 480, 480, nullptr);
        form->load();
        form->Show();
    }

    // Every argument given, as a form's variables would be; a test changes what it is about.
    static Args openArgs() {
        // Sized up front so that each argument can be assigned by its position. With these
        // defaults the dialog is expected to receive Flags 0x1000, which comes from FileMustExist
        // alone.
        Args a(kOpenArgCount);
        a[oFilename] = "";
        a[oFileTitle] = "";
        a[oFileMustExist] = true;
        a[oMultiSelect] = false;
        a[oReadOnly] = false;
        a[oHideReadOnly] = false;
        // The blank after the bar is part of the pattern. It has to survive into the record and
        // into the pair handed back, so the expected texts contain " *.*" and not "*.*".
        a[oFilter] = "All (*.*)| *.*";
        a[oFilterIndex] = 1;
        a[oInitDir] = "";
        a[oDlgTitle] = "";
        a[oDefaultExt] = "";
        a[oOwner] = -1;
        a[oFlags] = 0;
        return a;
    }
    // With these defaults the dialog is expected to receive Flags 0x6: 0x2 for the overwrite
    // prompt and 0x4, which the save call adds by itself.
    static Args saveArgs() {
        Args a(kSaveArgCount);
        a[sFilename] = "";
        a[sFileTitle] = "";
        a[sOverWritePrompt] = true;
        a[sFilter] = "All (*.*)| *.*";
        a[sFilterIndex] = 1;
        a[sInitDir] = "";
        a[sDlgTitle] = "";
        a[sDefaultExt] = "";
        a[sOwner] = -1;
        a[sFlags] = 0;
        return a;
    }

    // The list is passed by reference because the control writes its outputs into it. After the
    // call the same positions hold the results, so a test that needs the original inputs has to
    // keep its own copy.
    bool callOpen(Args& a) { return site->call("VBGetOpenFileName", a).toBool(); }
    bool callSave(Args& a) { return site->call("VBGetSaveFileName", a).toBool(); }
    int32_t apiReturn() { return site->get("APIReturn").toLong(); }
    int32_t extendedError() { return site->get("ExtendedError").toLong(); }

    // The dialog answers as a person confirming: answer fills the outputs.
    void confirmWith(std::function<void(host::OpenFileNameRecord&)> answer) {
        // answer is captured by value because the script stays installed in the fake after
        // confirmWith has returned. The returned 1 is what a test later reads as APIReturn.
        auto script = [answer](host::OpenFileNameRecord& r) {
            answer(r);
            return 1;
        };
        // Both dialogs get the same script, so a test can confirm either an open or a save call.
        // fake->extendedError is left as it was, which EachDialogCallStartsFromZero depends on.
        fake->onOpenFile = script;
        fake->onSaveFile = script;
    }
    // A cancelled and a failed dialog both return 0; only the error tells them apart. Pass 0 for a
    // plain cancel and a nonzero value such as 0x3003 for a failure.
    void failWith(int32_t error) {
        fake->onOpenFile = fake->onSaveFile = [](host::OpenFileNameRecord&) { return 0; };
        fake->extendedError = error;
    }

    // The record the last dialog received; a test that expected a dialog ends here when
    // none was shown.
    const host::OpenFileNameRecord& lastOpen() { return last(fake->openCalls, "open"); }
    // The record is the one the dialog was given, before the script changed it:
    // ReadOnlyAfterConfirm sees the passed bit here even when the script cleared it. The reference
    // points into the fake's vector, so read it before another dialog call can make that vector
    // grow.
    const host::OpenFileNameRecord& lastSave() { return last(fake->saveCalls, "save"); }
    static const host::OpenFileNameRecord& last(const std::vector<host::OpenFileNameRecord>& calls, const char* kind) {
        // An exception is used because GoogleTest's ASSERT macros need a function returning void,
        // and this one returns a reference. GoogleTest reports the exception as a failure of the
        // running test, and back() is never called on an empty vector.
        if (calls.empty()) throw std::runtime_error(std::string("no ") + kind + " dialog was shown");
        return calls.back();
    }

    // Declared before form on purpose. Members are destroyed in reverse order, so the fake OS is
    // still in place while the fixture lets go of the form, and it is already there when SetUp
    // creates the control.
    host::testing::FakeOsScope fake;
    std::shared_ptr<host::Form> form;
    host::UserControlSite* site = nullptr;
};

// A text followed by NULs up to 260 characters, as the record's buffers are handed over.
std::string buffer260(const std::string& text) { return text + std::string(260 - text.size(), '\0'); }

// ---- The record the dialog receives ------------------------------------------------------------

// The demo's call: every field as the open dialog receives it.
TEST_F(CommDlgTest, OpenDialogReceivesTheRecordFieldByField) {
    Args a = openArgs();
    a[oFilename] = "start.txt";
    a[oFileTitle] = "start";
    a[oInitDir] = "/srv/demo";
    a[oDlgTitle] = "This is ZkCommGlg control!";
    a[oDefaultExt] = "*.*";
    a[oOwner] = form->hWnd();
    // The result is ignored: no script is set, and the test is only about what went into the
    // record.
    callOpen(a);

    const auto& r = lastOpen();
    // The size of the record in its 32-bit layout: eighteen four-byte fields and the two 16-bit
    // fields nFileOffset and nFileExtension, 18 * 4 + 2 * 2 = 76.
    EXPECT_EQ(r.lStructSize, 76);
    EXPECT_EQ(r.hwndOwner, form->hWnd());
    EXPECT_EQ(r.hInstance, 0);
    // The bar has become a NUL and two NULs close the list. The s suffix matters in this and the
    // other expected texts: without it the literal would be read as a C string and end at the
    // first NUL.
    EXPECT_EQ(r.lpstrFilter, "All (*.*)\0 *.*\0\0"s);
    EXPECT_EQ(r.lpstrCustomFilter, std::nullopt);
    EXPECT_EQ(r.nMaxCustFilter, 0);
    EXPECT_EQ(r.nFilterIndex, 1);
    EXPECT_EQ(r.lpstrFile, buffer260("start.txt"));
    EXPECT_EQ(r.nMaxFile, 260);
    EXPECT_EQ(r.lpstrFileTitle, buffer260("start"));
    EXPECT_EQ(r.nMaxFileTitle, 260);
    EXPECT_EQ(r.lpstrInitialDir, "/srv/demo");
    EXPECT_EQ(r.lpstrTitle, "This is ZkCommGlg control!");
    EXPECT_EQ(r.Flags, 0x1000);
    EXPECT_EQ(r.nFileOffset, 0);
    EXPECT_EQ(r.nFileExtension, 0);
    EXPECT_EQ(r.lpstrDefExt, "*.*");
    EXPECT_EQ(r.lCustData, 0);
    EXPECT_EQ(r.lpfnHook, 0);
    EXPECT_EQ(r.lpTemplateName, 0);
}

// Empty texts and left-out arguments reach the dialogs as no text, so the dialog picks its own
// folder, caption and extension rule.
TEST_F(CommDlgTest, EmptyTextsReachTheDialogsAsAbsent) {
    Args open = openArgs();
    callOpen(open);
    Args save = saveArgs();
    callSave(save);
    // One argument only, so everything after Filename is left out and not merely empty. Filename
    // itself cannot be dropped, as FilenameIsRequired shows.
    Args bare{Variant("")};
    callOpen(bare);

    // The pointers are taken after all three calls, so no further call can move the records. at()
    // throws if one of the dialogs was not shown, where [] would read past the end.
    for (const auto* r : {&fake->openCalls.at(0), &fake->saveCalls.at(0), &fake->openCalls.at(1)}) {
        EXPECT_EQ(r->lpstrInitialDir, std::nullopt);
        EXPECT_EQ(r->lpstrTitle, std::nullopt);
        EXPECT_EQ(r->lpstrDefExt, std::nullopt);
        // Unlike the three texts above, the title is a buffer the dialog writes into, so an empty
        // title still arrives as 260 NULs and not as an absent value.
        EXPECT_EQ(r->lpstrFileTitle, std::string(260, '\0'));
    }
}

TEST_F(CommDlgTest, SaveDialogReceivesItsOwnArgumentsInTheirPlaces) {
    Args a = saveArgs();
    a[sFilename] = "out.csv";
    a[sFileTitle] = "out";
    a[sFilter] = "CSV|*.csv";
    a[sFilterIndex] = 1;
    a[sInitDir] = "/tmp";
    a[sDlgTitle] = "Save table";
    a[sDefaultExt] = "csv";
    a[sOwner] = form->hWnd();
    callSave(a);

    const auto& r = lastSave();
    EXPECT_TRUE(fake->openCalls.empty());
    EXPECT_EQ(r.lpstrFile, buffer260("out.csv"));
    EXPECT_EQ(r.lpstrFileTitle, buffer260("out"));
    EXPECT_EQ(r.lpstrFilter, "CSV\0*.csv\0\0"s);
    EXPECT_EQ(r.lpstrInitialDir, "/tmp");
    EXPECT_EQ(r.lpstrTitle, "Save table");
    EXPECT_EQ(r.lpstrDefExt, "csv");
    EXPECT_EQ(r.hwndOwner, form->hWnd());
    // 0x2 comes from OverWritePrompt, which saveArgs sets to true. 0x4 has no argument behind it;
    // the save call adds it.
    EXPECT_EQ(r.Flags, 0x2 | 0x4);
}

TEST_F(CommDlgTest, OwnerMinusOneOrLeftOutOpensWithoutOwner) {
    Args given = openArgs();
    callOpen(given);
    Args leftOut{Variant("")};
    callOpen(leftOut);
    Args save = saveArgs();
    callSave(save);
    EXPECT_EQ(fake->openCalls.at(0).hwndOwner, 0);
    EXPECT_EQ(fake->openCalls.at(1).hwndOwner, 0);
    EXPECT_EQ(lastSave().hwndOwner, 0);
}

// ---- Filters -----------------------------------------------------------------------------------

struct FilterCase {
    const char* name;
    bool save;
    Variant filter;               // missing: left out
    // Passed in as FilterIndex and, because the script leaves nFilterIndex alone, also the index
    // expected back.
    int32_t filterIndex;
    std::string received;         // lpstrFilter as the dialog receives it
    std::string chosenPair;       // Filter after confirming with the same index
    // GoogleTest finds this by argument-dependent lookup when it prints a parameter. Without it a
    // failing case would be shown as a dump of the struct's bytes instead of its name. The other
    // case structs do the same.
    friend void PrintTo(const FilterCase& c, std::ostream* os) { *os << c.name; }
};

class CommDlgFilterTest : public CommDlgTest, public ::testing::WithParamInterface<FilterCase> {};

TEST_P(CommDlgFilterTest, ListReachesTheDialogAndTheChosenPairComesBack) {
    const FilterCase& c = GetParam();
    confirmWith([](host::OpenFileNameRecord& r) { r.lpstrFile = "/data/notes.txt"; });
    Args a = c.save ? saveArgs() : openArgs();
    const size_t filter = argAt(c.save, sFilter, oFilter), filterIndex = argAt(c.save, sFilterIndex, oFilterIndex);
    // For the left-out case this stores a missing Variant, which keeps the later arguments in
    // their positions while Filter itself counts as not given.
    a[filter] = c.filter;
    a[filterIndex] = c.filterIndex;

    // ASSERT and not EXPECT, since the outputs checked below have these values only after a
    // confirmed dialog.
    ASSERT_TRUE(c.save ? callSave(a) : callOpen(a));
    const auto& r = c.save ? lastSave() : lastOpen();
    EXPECT_EQ(r.lpstrFilter, c.received);
    EXPECT_EQ(r.nFilterIndex, c.filterIndex);
    EXPECT_EQ(a[filterIndex].toLong(), c.filterIndex);
    // A left-out Filter has no caller's variable to receive a pair, so the empty chosenPair of
    // LeftOutIsAllFiles is not compared.
    if (!c.filter.isMissing()) { EXPECT_EQ(a[filter].toString(), c.chosenPair); }
}

// Both the bar and the colon separate parts, and pair n is made of parts 2n-1 and 2n. "Files:
// text|*.txt" therefore has three parts, and pair 1 is "Files" with " text", not the pattern. An
// empty filter still gives a list of two NULs, whose first pair is two empty parts with one NUL
// between them. GoogleTest builds test names from the case names, so those must be unique and
// contain letters and digits only.
INSTANTIATE_TEST_SUITE_P(
    Filters, CommDlgFilterTest,
    ::testing::Values(
        FilterCase{"FourPartsSecondPair", false, "Text (*.txt)|*.txt|All (*.*)|*.*", 2,
                   "Text (*.txt)\0*.txt\0All (*.*)\0*.*\0\0"s, "All (*.*)\0*.*"s},
        FilterCase{"FourPartsFirstPair", false, "Text (*.txt)|*.txt|All (*.*)|*.*", 1,
                   "Text (*.txt)\0*.txt\0All (*.*)\0*.*\0\0"s, "Text (*.txt)\0*.txt"s},
        FilterCase{"ColonSeparator", false, "Text files:*.txt", 1, "Text files\0*.txt\0\0"s, "Text files\0*.txt"s},
        FilterCase{"ColonInsideADescriptionSplitsIt", false, "Files: text|*.txt", 1, "Files\0 text\0*.txt\0\0"s,
                   "Files\0 text"s},
        FilterCase{"LeadingBlankOfThePatternKept", false, "All (*.*)| *.*", 1, "All (*.*)\0 *.*\0\0"s,
                   "All (*.*)\0 *.*"s},
        FilterCase{"EmptyFilterIsTwoNuls", false, "", 1, "\0\0"s, "\0"s},
        FilterCase{"LeftOutIsAllFiles", false, Variant::missing(), 1, "All (*.*)\0 *.*\0\0"s, ""},
        FilterCase{"SaveFourPartsSecondPair", true, "Text (*.txt)|*.txt|All (*.*)|*.*", 2,
                   "Text (*.txt)\0*.txt\0All (*.*)\0*.*\0\0"s, "All (*.*)\0*.*"s},
        FilterCase{"SaveEmptyFilter", true, "", 1, "\0\0"s, "\0"s}),
    [](const auto& info) { return std::string(info.param.name); });

// The pair comes from the index the dialog returns, not the one it was opened with.
TEST_F(CommDlgTest, PairChosenInTheDialogComesBack) {
    confirmWith([](host::OpenFileNameRecord& r) {
        r.lpstrFile = "/data/README";
        r.nFilterIndex = 2;
    });
    Args a = openArgs();
    a[oFilter] = "Text (*.txt)|*.txt|All (*.*)|*.*";
    a[oFilterIndex] = 1;
    ASSERT_TRUE(callOpen(a));
    EXPECT_EQ(a[oFilterIndex].toLong(), 2);
    EXPECT_EQ(a[oFilter].toString(), "All (*.*)\0*.*"s);
}

// ---- Flags -------------------------------------------------------------------------------------

struct FlagCase {
    const char* name;
    // Variants and not bools, so that a case can leave an argument out as well as pass false.
    Variant fileMustExist, multiSelect, readOnly, hideReadOnly, flags;
    int32_t received;
    friend void PrintTo(const FlagCase& c, std::ostream* os) { *os << c.name; }
};

class CommDlgOpenFlagTest : public CommDlgTest, public ::testing::WithParamInterface<FlagCase> {};

TEST_P(CommDlgOpenFlagTest, DialogReceivesTheFlags) {
    const FlagCase& c = GetParam();
    Args a = openArgs();
    a[oFileMustExist] = c.fileMustExist;
    a[oMultiSelect] = c.multiSelect;
    a[oReadOnly] = c.readOnly;
    a[oHideReadOnly] = c.hideReadOnly;
    a[oFlags] = c.flags;
    callOpen(a);
    EXPECT_EQ(lastOpen().Flags, c.received);
}

// Leaving an argument out differs from passing false: a missing FileMustExist still gives 0x1000,
// while false gives 0.
const Variant kLeftOut = Variant::missing();

// The received value is the arguments' bits joined with the caller's flags, less 0x20 and 0x40.
// EveryArgument gives 0x1205. OtherBitsPassedOn sends 0x80022 and expects 0x80002, losing only the
// hook bit. FlagsAddToTheArguments sends 0x240 with FileMustExist true and expects 0x1200.
INSTANTIATE_TEST_SUITE_P(
    OpenFlags, CommDlgOpenFlagTest,
    ::testing::Values(FlagCase{"Defaults", kLeftOut, kLeftOut, kLeftOut, kLeftOut, kLeftOut, 0x1000},
                      FlagCase{"NoneAsked", false, false, false, false, 0, 0},
                      FlagCase{"EveryArgument", true, true, true, true, 0, 0x1000 | 0x200 | 0x1 | 0x4},
                      FlagCase{"HookAndTemplateNeverPassed", false, false, false, false, kHook | kTemplate, 0},
                      FlagCase{"OtherBitsPassedOn", false, false, false, false, kHook | kExplorer | 0x2,
                               kExplorer | 0x2},
                      FlagCase{"FlagsAddToTheArguments", true, false, false, false, 0x200 | kTemplate,
                               0x1000 | 0x200}),
    [](const auto& info) { return std::string(info.param.name); });

struct SaveFlagCase {
    const char* name;
    Variant overWritePrompt, flags;
    int32_t received;
    friend void PrintTo(const SaveFlagCase& c, std::ostream* os) { *os << c.name; }
};

class CommDlgSaveFlagTest : public CommDlgTest, public ::testing::WithParamInterface<SaveFlagCase> {};

// The read-only box of the save dialog is hidden whatever the caller asks.
TEST_P(CommDlgSaveFlagTest, DialogReceivesTheFlags) {
    const SaveFlagCase& c = GetParam();
    Args a = saveArgs();
    a[sOverWritePrompt] = c.overWritePrompt;
    a[sFlags] = c.flags;
    callSave(a);
    EXPECT_EQ(lastSave().Flags, c.received);
}

// 0x4 is in every expected value, even with the prompt off. A read-only bit in the caller's flags
// is not removed, so 0x1 arrives as 0x5. In the last case 0x80060 loses hook and template and
// gains 0x2 and 0x4, giving 0x80006.
INSTANTIATE_TEST_SUITE_P(
    SaveFlags, CommDlgSaveFlagTest,
    ::testing::Values(SaveFlagCase{"Defaults", kLeftOut, kLeftOut, 0x2 | 0x4},
                      SaveFlagCase{"NoOverwritePrompt", false, 0, 0x4},
                      SaveFlagCase{"ReadOnlyBoxAskedForStaysHidden", false, 0x1, 0x1 | 0x4},
                      SaveFlagCase{"HookAndTemplateNeverPassed", true, kHook | kTemplate | kExplorer,
                               0x2 | 0x4 | kExplorer}),
    [](const auto& info) { return std::string(info.param.name); });

// ---- Confirmed and cancelled outputs -----------------------------------------------------------

TEST_F(CommDlgTest, ConfirmedOpenHandsBackTheDialogsChoice) {
    confirmWith([](host::OpenFileNameRecord& r) {
        r.lpstrFile = "/data/notes.txt\0" + std::string(244, '\0');
        // The part after the NUL imitates leftovers in a buffer. It must not reach FileTitle,
        // which is cut at the first NUL.
        r.lpstrFileTitle = "notes.txt\0stale"s;
        r.Flags |= kExplorer;
        // Consistent with the path: "/data/" is 6 characters, so the name starts at 6, and
        // "notes." is 6 more, so the extension starts at 12. The checks below do not depend on
        // these two values.
        r.nFileOffset = 6;
        r.nFileExtension = 12;
    });
    Args a = openArgs();
    a[oFilename] = "old.txt";
    a[oFileTitle] = "old";
    EXPECT_TRUE(callOpen(a));
    EXPECT_EQ(a[oFilename].toString(), "/data/notes.txt");
    EXPECT_EQ(a[oFileTitle].toString(), "notes.txt");
    // Flags comes back as the dialog left it, not as the caller passed it: 0 went in, the control
    // added 0x1000 for FileMustExist and the script added the explorer bit.
    EXPECT_EQ(a[oFlags].toLong(), 0x1000 | kExplorer);
    EXPECT_EQ(a[oFilterIndex].toLong(), 1);
    EXPECT_EQ(a[oFilter].toString(), "All (*.*)\0 *.*"s);
    EXPECT_FALSE(a[oReadOnly].toBool());
    EXPECT_EQ(apiReturn(), 1);
    EXPECT_EQ(extendedError(), 0);
}

// Several chosen files come back as the dialog put them before its first NUL: all of them
// separated by blanks, or only the folder in the NUL-separated form.
TEST_F(CommDlgTest, MultipleSelectionComesBackUpToTheFirstNul) {
    struct Case { const char* name; std::string buffer; int32_t flags; std::string filename; };
    const std::vector<Case> cases{
        {"BlankSeparated", "/data a.txt b.txt\0"s, 0, "/data a.txt b.txt"},
        {"NulSeparated", "/data\0a.txt\0b.txt\0\0"s, kExplorer, "/data"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The script refers to c, which is valid only for this pass of the loop, and stays
        // installed afterwards. Each pass therefore sets its own script before it calls the
        // dialog.
        confirmWith([&](host::OpenFileNameRecord& r) { r.lpstrFile = c.buffer; });
        Args a = openArgs();
        a[oMultiSelect] = true;
        a[oFlags] = c.flags;
        EXPECT_TRUE(callOpen(a));
        EXPECT_EQ(lastOpen().Flags & 0x200, 0x200);
        EXPECT_EQ(a[oFilename].toString(), c.filename);
    }
}

// A box ticked in the dialog makes ReadOnly true; a box cleared there leaves it as it came.
TEST_F(CommDlgTest, ReadOnlyAfterConfirm) {
    // The value afterwards is passed OR ticked, so ReadOnly alone cannot tell a caller that the
    // box was cleared. The returned Flags can: the last check expects bit 0x1 to follow the box in
    // all four cases.
    struct Case { const char* name; bool passed; bool tickedInDialog; bool after; };
    const std::vector<Case> cases{
        {"PassedTrueBoxCleared", true, false, true},
        {"PassedTrueBoxKept", true, true, true},
        {"PassedFalseBoxTicked", false, true, true},
        {"PassedFalseBoxLeft", false, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        confirmWith([&](host::OpenFileNameRecord& r) {
            r.lpstrFile = "/data/notes.txt";
            r.Flags = c.tickedInDialog ? (r.Flags | 0x1) : (r.Flags & ~0x1);
        });
        Args a = openArgs();
        a[oReadOnly] = c.passed;
        ASSERT_TRUE(callOpen(a));
        EXPECT_EQ(lastOpen().Flags & 0x1, c.passed ? 0x1 : 0);
        EXPECT_EQ(a[oReadOnly].toBool(), c.after);
        EXPECT_EQ(a[oFlags].toLong() & 0x1, c.tickedInDialog ? 0x1 : 0);
    }
}

TEST_F(CommDlgTest, ConfirmedSaveLeavesReadOnlyAlone) {
    confirmWith([](host::OpenFileNameRecord& r) {
        r.lpstrFile = "/data/out.csv";
        r.lpstrFileTitle = "out.csv";
    });
    Args a = saveArgs();
    EXPECT_TRUE(callSave(a));
    // The save call has no ReadOnly argument, so handing results back must neither lengthen the
    // list nor write to a position that means something else here. OverWritePrompt, the one option
    // it has, is checked for the same reason.
    EXPECT_EQ(a.size(), size_t(kSaveArgCount));
    EXPECT_EQ(a[sFilename].toString(), "/data/out.csv");
    EXPECT_EQ(a[sFileTitle].toString(), "out.csv");
    EXPECT_EQ(a[sFlags].toLong(), 0x2 | 0x4);
    EXPECT_EQ(a[sOverWritePrompt].toBool(), true);
    EXPECT_EQ(apiReturn(), 1);
}

struct CancelCase {
    const char* name;
    bool save;
    int32_t extendedError;        // what the dialogs report afterwards
    // The two calls differ on purpose here: after a cancel or failure the open call gives -1 and
    // the save call 0.
    int32_t filterIndex;          // FilterIndex after the call
    friend void PrintTo(const CancelCase& c, std::ostream* os) { *os << c.name; }
};

class CommDlgCancelTest : public CommDlgTest, public ::testing::WithParamInterface<CancelCase> {};

TEST_P(CommDlgCancelTest, OutputsTakeTheirCancelValues) {
    const CancelCase& c = GetParam();
    failWith(c.extendedError);
    Args a = c.save ? saveArgs() : openArgs();
    // Every output starts with a value unlike its cancel value, for example FilterIndex 2 and
    // Flags 0x80000, so a call that left an argument untouched would be noticed.
    a[argAt(c.save, sFilename, oFilename)] = "start.txt";
    a[argAt(c.save, sFileTitle, oFileTitle)] = "start";
    a[argAt(c.save, sFilter, oFilter)] = "Text|*.txt|All|*.*";
    a[argAt(c.save, sFilterIndex, oFilterIndex)] = 2;
    a[argAt(c.save, sFlags, oFlags)] = kExplorer;

    EXPECT_FALSE(c.save ? callSave(a) : callOpen(a));
    EXPECT_EQ(a[argAt(c.save, sFilename, oFilename)].toString(), "");
    EXPECT_EQ(a[argAt(c.save, sFileTitle, oFileTitle)].toString(), "");
    EXPECT_EQ(a[argAt(c.save, sFlags, oFlags)].toLong(), 0);
    EXPECT_EQ(a[argAt(c.save, sFilterIndex, oFilterIndex)].toLong(), c.filterIndex);
    EXPECT_EQ(a[argAt(c.save, sFilter, oFilter)].toString(), "");
    EXPECT_EQ(apiReturn(), 0);
    EXPECT_EQ(extendedError(), c.extendedError);
}

// APIReturn is 0 in all four outcomes, so a caller can tell a failure from a cancel only by
// ExtendedError: 0x3003 against 0.
INSTANTIATE_TEST_SUITE_P(Outcomes, CommDlgCancelTest,
                         ::testing::Values(CancelCase{"OpenCancelled", false, 0, -1},
                                           CancelCase{"OpenFailed", false, 0x3003, -1},
                                           CancelCase{"SaveCancelled", true, 0, 0},
                                           CancelCase{"SaveFailed", true, 0x3003, 0}),
                         [](const auto& info) { return std::string(info.param.name); });

// A confirmed dialog after a failed one clears the failure's extended error.
TEST_F(CommDlgTest, EachDialogCallStartsFromZero) {
    failWith(0x3003);
    Args first = openArgs();
    callOpen(first);
    ASSERT_EQ(extendedError(), 0x3003);
    // The fake still holds 0x3003 at this point, so the 0 expected below has to come from the
    // control and not from this helper. The second call is a save, which shows that both dialogs
    // share one stored outcome.
    confirmWith([](host::OpenFileNameRecord& r) { r.lpstrFile = "/data/a"; });
    Args second = saveArgs();
    EXPECT_TRUE(callSave(second));
    EXPECT_EQ(apiReturn(), 1);
    EXPECT_EQ(extendedError(), 0);
}

// ---- Failures before the dialog ----------------------------------------------------------------

struct LongTextCase {
    const char* name;
    bool save;
    // A position in the save list or the open list, depending on save.
    size_t argument;
    friend void PrintTo(const LongTextCase& c, std::ostream* os) { *os << c.name; }
};

class CommDlgLongTextTest : public CommDlgTest, public ::testing::WithParamInterface<LongTextCase> {};

// A text that does not fit its 260-character buffer fails before any dialog is shown, with the
// outcome of the earlier calls already reset.
TEST_P(CommDlgLongTextTest, FailsBeforeTheDialogWithTheOutcomeReset) {
    const LongTextCase& c = GetParam();
    // 2 is neither the 0 of a cancel nor the 1 of a confirmed dialog. It leaves a recognisable
    // APIReturn behind, so the zeros checked at the end can only come from a reset.
    fake->onOpenFile = fake->onSaveFile = [](host::OpenFileNameRecord&) { return 2; };
    fake->extendedError = 0x3003;
    Args earlier = openArgs();
    callOpen(earlier);
    // These are preconditions: if the earlier call had left zeros, the final checks would pass
    // without any reset.
    ASSERT_EQ(apiReturn(), 2);
    ASSERT_EQ(extendedError(), 0x3003);
    const size_t opened = fake->openCalls.size() + fake->saveCalls.size();

    Args a = c.save ? saveArgs() : openArgs();
    // One character more than the buffer holds. The test with exactly 260 characters covers the
    // other side of the limit, so a change of the comparison by one breaks one of the two.
    a[c.argument] = std::string(261, 'x');
    try {
        c.save ? callSave(a) : callOpen(a);
        ADD_FAILURE() << "a 261-character text was accepted";
    } catch (const host::HostError& e) {
        EXPECT_EQ(e.number(), host::err::InvalidProcedureCall);
    }
    // Both lists are counted together, so a dialog of either kind would show up, including one of
    // the wrong kind.
    EXPECT_EQ(fake->openCalls.size() + fake->saveCalls.size(), opened);
    EXPECT_EQ(apiReturn(), 0);
    EXPECT_EQ(extendedError(), 0);
}

INSTANTIATE_TEST_SUITE_P(TooLong, CommDlgLongTextTest,
                         ::testing::Values(LongTextCase{"OpenFilename", false, oFilename},
                                           LongTextCase{"OpenFileTitle", false, oFileTitle},
                                           LongTextCase{"SaveFilename", true, sFilename},
                                           LongTextCase{"SaveFileTitle", true, sFileTitle}),
                         [](const auto& info) { return std::string(info.param.name); });

// 260 characters fill the buffer exactly, with no NUL left after them.
TEST_F(CommDlgTest, TextsOfExactly260CharactersFillTheBuffers) {
    Args a = openArgs();
    a[oFilename] = std::string(260, 'f');
    a[oFileTitle] = std::string(260, 't');
    callOpen(a);
    EXPECT_EQ(lastOpen().lpstrFile, std::string(260, 'f'));
    EXPECT_EQ(lastOpen().lpstrFileTitle, std::string(260, 't'));
}

TEST_F(CommDlgTest, FilenameIsRequired) {
    Args none;
    try {
        callOpen(none);
        ADD_FAILURE() << "the open dialog ran without a Filename";
    } catch (const host::HostError& e) {
        EXPECT_EQ(e.number(), host::err::ArgumentNotOptional);
    }
    EXPECT_TRUE(fake->openCalls.empty());
}

// ---- File title --------------------------------------------------------------------------------

TEST_F(CommDlgTest, FileTitleGivesTheNamePartOrNothing) {
    // Leaves 0x3003 in ExtendedError before the titles are asked for. The last check then shows
    // that VBGetFileTitle, unlike the dialog calls, does not reset it.
    failWith(0x3003);
    Args failed = openArgs();
    callOpen(failed);

    struct Case { const char* path; const char* title; };
    // A path that ends in a slash has no name part and gives an empty title, as the empty path
    // does; neither is treated as an error.
    for (const Case& c : {Case{"/home/ann/notes.txt", "notes.txt"}, Case{"notes.txt", "notes.txt"},
                          Case{"/home/ann/", ""}, Case{"", ""}}) {
        SCOPED_TRACE(c.path);
        Args a{Variant(c.path)};
        EXPECT_EQ(site->call("VBGetFileTitle", a).toString(), c.title);
        EXPECT_EQ(a[0].toString(), c.path);
    }
    EXPECT_EQ(extendedError(), 0x3003);
}

// ---- Custom colours, hook, size ----------------------------------------------------------------

TEST_F(CommDlgTest, NewInstanceCustomColorsAreTheSystemColours) {
    // Indexes 0 to 15 are valid, so 16 and -1 are the nearest ones outside and read as -1 without
    // an error. expected is 64 bits wide to hold both -1 and a colour, and is narrowed to 32 bits
    // for the comparison.
    struct Case { int16_t index; int64_t expected; };
    const std::vector<Case> cases{
        {0, host::os().GetSysColor(0)},      // scroll bar
        {15, host::os().GetSysColor(15)},    // button face
        {16, -1},
        {-1, -1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.index);
        Args i{Variant(c.index)};
        EXPECT_EQ(site->get("CustomColor", i).toLong(), int32_t(c.expected));
    }
    EXPECT_EQ(host::os().GetSysColor(15) & 0x80000000u, 0u) << "a plain RGB value, not a system colour reference";
}

TEST_F(CommDlgTest, CustomColorWritesOutsideTheTableAreIgnored) {
    // One write inside the table and one just past each end. The two outside must raise no error;
    // reading 4 and 16 afterwards shows that the neighbouring entry and the out-of-range result
    // are unchanged.
    for (int16_t index : {int16_t(3), int16_t(16), int16_t(-1)}) {
        Args i{Variant(index)};
        site->let("CustomColor", i, Variant(0x123456));
    }
    Args three{Variant(int16_t(3))}, four{Variant(int16_t(4))}, sixteen{Variant(int16_t(16))};
    EXPECT_EQ(site->get("CustomColor", three).toLong(), 0x123456);
    EXPECT_EQ(site->get("CustomColor", four).toLong(), int32_t(host::os().GetSysColor(4)));
    EXPECT_EQ(site->get("CustomColor", sixteen).toLong(), -1);
}

TEST_F(CommDlgTest, DialogHookGivesAnEmptyValue) {
    // Initialisation, a notification, the final destruction and any other message.
    for (int32_t msg : {0x110, 0x4E, 0x82, 0x0F}) {
        Args a{Variant(100), Variant(msg), Variant(0), Variant(-606)};
        // Empty is checked and not 0: the hook returns no value at all, whichever message it is
        // given.
        EXPECT_TRUE(site->call("DialogHook", a).isEmpty()) << msg;
    }
}

TEST_F(CommDlgTest, KeepsItsSizeAndStaysHiddenAtRunTime) {
    // Asks for a new size as well as a new position. The size must stay at the 480 by 480 the
    // control was created with; the position is not checked.
    site->Move(120, 240, 3000, 1500);
    EXPECT_EQ(site->Width(), 480);
    EXPECT_EQ(site->Height(), 480);
    EXPECT_TRUE(site->control().InvisibleAtRuntime());
}

// ---- Text helpers ------------------------------------------------------------------------------

TEST(CommDlgText, FilterAtCountsPairsAndRunsOnThroughTheList) {
    // The list is read as NUL-ended items taken two at a time. Pair 3 begins at the closing NUL
    // and is an empty item, a NUL and another empty item; pair 4 finds nothing left and starts
    // again with "Text". A text without any NUL has no pair, while a missing second NUL only means
    // that the pair runs to the end of the text.
    const std::string list = "Text\0*.txt\0All\0*.*\0\0"s;
    struct Case { const char* name; std::string f; int32_t n; std::string pair; };
    const std::vector<Case> cases{
        {"First", list, 1, "Text\0*.txt"s},
        {"Second", list, 2, "All\0*.*"s},
        {"PastTheLastPairTheEmptyItem", list, 3, "\0"s},
        {"StartsAgainAtTheBeginning", list, 4, "Text\0*.txt"s},
        {"Empty", "", 1, ""},
        {"NoNul", "Text", 1, ""},
        {"NoSecondNul", "Text\0*.txt"s, 1, "Text\0*.txt"s},
        {"NoSecondNulStartsAgain", "Text\0*.txt"s, 2, "Text\0*.txt"s},
        {"IndexBelowOneNamesNoPair", list, 0, ""},
        {"NegativeIndex", list, -1, ""},
    };
    for (const Case& c : cases) EXPECT_EQ(zkcommdlg::FilterAt(c.f, c.n), c.pair) << c.name;
}

TEST(CommDlgText, CutAtNull) {
    EXPECT_EQ(zkcommdlg::CutAtNull("name\0rest"s), "name");
    EXPECT_EQ(zkcommdlg::CutAtNull("name"), "name");
    EXPECT_EQ(zkcommdlg::CutAtNull("\0name"s), "");
}

TEST(CommDlgText, BytesTakeTheTextOrKeepTheirLength) {
    // An array without bounds takes the length of the text, so "Arial" gives exactly five bytes
    // with no NUL added.
    zkcommdlg::ByteArray unbounded;
    EXPECT_TRUE(zkcommdlg::ArrayHasNoBounds(unbounded));
    zkcommdlg::TextToBytes(unbounded, "Arial");
    EXPECT_FALSE(zkcommdlg::ArrayHasNoBounds(unbounded));
    EXPECT_EQ(zkcommdlg::TextFromBytes(unbounded), "Arial");

    // An array that already has bounds keeps its length: a shorter text is padded with NULs over
    // the old 'x' bytes, and a longer one is cut, with no room kept for a closing NUL.
    zkcommdlg::ByteArray four{'x', 'x', 'x', 'x'};
    zkcommdlg::TextToBytes(four, "ab");
    EXPECT_EQ(zkcommdlg::TextFromBytes(four), "ab\0\0"s);
    zkcommdlg::TextToBytes(four, "abcdef");
    EXPECT_EQ(zkcommdlg::TextFromBytes(four), "abcd");

    // A fixed array goes in as a span, which cannot be resized, so only the padding and cutting
    // rules apply: "Courier" takes 7 of the 32 bytes and the other 25 become NUL. Filling it with
    // 'x' first shows that the rest is overwritten.
    std::array<uint8_t, 32> face;
    face.fill('x');
    zkcommdlg::TextToBytes(std::span<uint8_t>(face), "Courier");
    EXPECT_EQ(zkcommdlg::TextFromBytes(face), "Courier" + std::string(25, '\0'));
}

}  // namespace
