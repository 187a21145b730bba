// zkCommDlg's colour, font, print and page-setup methods with scripted dialogs: the records the
// dialogs receive, what comes back through the arguments, the font object and the printer
// object, APIReturn and ExtendedError, and bad arguments refused before any dialog opens.

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <type_traits>
#include <vector>

#include "controls/commdlg/zkCommDlg.h"
#include "host/errors.h"
#include "host/font.h"
#include "host/form.h"
#include "host/globals.h"
#include "host/os.h"
#include "host/testing/fake_os.h"
#include "host/user_control.h"

namespace {

using host::Args;
using host::Variant;

// Positions of the methods' arguments, in parameter order. The last name in each enum is the
// count, used to size a full argument list, so a new parameter goes before it, at its proper
// place.
enum ColorArg { cColor, cAnyColor, cFullOpen, cDisableFullOpen, cOwner, cFlags, kColorArgs };
enum FontArg { fCurFont, fPrinterDC, fOwner, fColor, fMinSize, fMaxSize, fFlags, kFontArgs };
// Some print tests fill the first five arguments by position, from pHdc to pToPage, so reordering
// these names would silently change what those tests pass.
enum PrintArg { pHdc, pPrintRange, pDisablePageNumbers, pFromPage, pToPage, pDisableSelection, pCopies,
                pShowPrintToFile, pDisablePrintToFile, pPrintToFile, pCollate, pPreventWarning, pOwner, pPrinter,
                pFlags, kPrintArgs };
// The eight margins stand side by side, each followed by its minimum; the cancel test loops from
// sLeftMargin to sMinBottomMargin and relies on nothing else lying between them.
enum PageArg { sOwner, sDisableMargins, sDisableOrientation, sDisablePaper, sDisablePrinter, sLeftMargin,
               sMinLeftMargin, sRightMargin, sMinRightMargin, sTopMargin, sMinTopMargin, sBottomMargin,
               sMinBottomMargin, sPaperSize, sOrientation, sPrintQuality, sUnits, sPrinter, sFlags, kPageArgs };

// Hosts the control on a shown form with the system's dialogs replaced by a fake. A test scripts a
// dialog by setting a handler on the fake, calls a method by name through the site, then reads the
// changed arguments and the two result properties.
class ChooseTest : public ::testing::Test {
protected:
    // Registration comes once, before the first SetUp, because SetUp creates the control by its
    // class name.
    static void SetUpTestSuite() { registerZkCommDlg(); }

    void SetUp() override {
        form = std::make_shared<host::Form>("frmTest");
        site = &host::createUserControl(*form, "zkCommDlg", "dlgChoose", -1, form.get(), 0, 0, 480, 480, nullptr);
        form->load();
        form->Show();
    }

    // The arguments go by reference: what the method hands back to its caller is found in the same
    // list afterwards.
    bool call(const char* method, Args& a) { return site->call(method, a).toBool(); }
    // The record the method's dialog receives when it is called with a and the user cancels
    // the dialog (the method then gives false); nullopt when no dialog opened. also sees the
    // record while the dialog is open, for what it points to.
    template <class Record>
    std::optional<Record> sentTo(std::function<int32_t(Record&)> host::testing::FakeOs::*dialog, const char* method,
                                 Args& a, const std::function<void(std::type_identity_t<Record>&)>& also = {}) {
        // The copy outlives the call, but pointers inside it, such as the font record or the
        // custom colours, are to be followed only while the dialog is open; that is the purpose of
        // also. Its parameter type is kept out of deduction, so a plain lambda can be passed.
        std::optional<Record> seen;
        fake.os().*dialog = [&](Record& r) {
            seen = r;
            if (also) also(r);
            return 0;
        };
        EXPECT_FALSE(call(method, a)) << method << " cancelled";
        // The handler refers to locals of this function, so it must not remain installed after the
        // return.
        fake.os().*dialog = nullptr;
        return seen;
    }
    int32_t apiReturn() { return site->get("APIReturn").toLong(); }
    int32_t extendedError() { return site->get("ExtendedError").toLong(); }
    // A dialog that fails with an extended error, to see what a later call leaves of it.
    void failOnce(int32_t error) {
        // Goes through the print dialog to leave an error in the control, then sets the fake back
        // to 0. An error code seen later can thus only be one the control has kept.
        fake->onPrint = [](host::PrintDlgRecord&) { return 0; };
        fake->extendedError = error;
        Args a{Variant(0)};
        call("VBPrintDlg", a);
        fake->onPrint = nullptr;
        fake->extendedError = 0;
        ASSERT_EQ(extendedError(), error);
    }

    // Declared first, so it is built before the form and the control and destroyed after them;
    // they never run without the fake.
    host::testing::FakeOsScope fake;
    std::shared_ptr<host::Form> form;
    host::UserControlSite* site = nullptr;
};

// Expects the call to fail with a host error of that number before any dialog opened.
template <class Call>
void expectRefused(Call call, int number, const std::string& naming, int& dialogsShown) {
    // The counter is taken by reference because the caller's dialog handler raises it during the
    // call; comparing it with this earlier value shows whether a dialog opened. Exceptions other
    // than HostError pass through and fail the test.
    const int before = dialogsShown;
    try {
        call();
        ADD_FAILURE() << "no error raised";
    } catch (const host::HostError& e) {
        EXPECT_EQ(e.number(), number);
        EXPECT_NE(e.description().find(naming), std::string::npos) << e.description();
    }
    EXPECT_EQ(dialogsShown, before) << "a dialog was shown";
}

// ---- Colour -----------------------------------------------------------------------------------

struct ColorFlagCase {
    const char* name;
    // An empty value leaves the argument missing, which is different from giving false: a missing
    // AnyColor yields 0x101, an explicit false 0x81.
    std::optional<bool> anyColor, fullOpen, disableFullOpen;
    std::optional<int32_t> owner;
    int32_t flags;
    host::HWND hwndOwner;
};

TEST_F(ChooseTest, ColorDialogReceivesFlagsOwnerColourAndTheCustomTable) {
    // Bit 0x1 is present throughout. 0x100 or 0x80 depends on AnyColor, 0x2 opens the full form
    // and 0x4 disables its button. An owner of -1 reaches the dialog as 0, other handles
    // unchanged.
    const std::vector<ColorFlagCase> cases{
        {"Defaults", {}, {}, {}, {}, 0x101, 0},
        {"SolidOnly", false, {}, {}, {}, 0x81, 0},
        {"FullOpen", true, true, {}, {}, 0x103, 0},
        {"NoCustomButton", true, false, true, {}, 0x105, 0},
        {"OwnerMinusOne", {}, {}, {}, -1, 0x101, 0},
        {"Owner", {}, {}, {}, 4242, 0x101, 4242},
    };
    for (const ColorFlagCase& c : cases) {
        SCOPED_TRACE(c.name);
        std::array<host::OLE_COLOR, 16> table{};
        Args a(kColorArgs, Variant::missing());
        a[cColor] = 0x123456;
        if (c.anyColor) a[cAnyColor] = *c.anyColor;
        if (c.fullOpen) a[cFullOpen] = *c.fullOpen;
        if (c.disableFullOpen) a[cDisableFullOpen] = *c.disableFullOpen;
        if (c.owner) a[cOwner] = *c.owner;
        a[cFlags] = 0x10 | 0x20;   // accepted and not used: no hook, no template reaches the dialog
        const auto seen = sentTo(&host::testing::FakeOs::onChooseColor, "VBChooseColor", a, [&](host::ChooseColorRecord& r) {
            // The table is copied during the call, as the pointer in the returned record is not to
            // be used after it.
            if (r.lpCustColors) table = *r.lpCustColors;
        });
        ASSERT_TRUE(seen);
        EXPECT_EQ(seen->lStructSize, 36);
        EXPECT_EQ(seen->Flags, c.flags);
        EXPECT_EQ(seen->hwndOwner, c.hwndOwner);
        EXPECT_EQ(seen->rgbResult, 0x123456u);
        // Before the user has changed anything, the sixteen custom colours are the system colours
        // 0 to 15; the two ends are checked.
        EXPECT_EQ(table[0], host::os().GetSysColor(0));
        EXPECT_EQ(table[15], host::os().GetSysColor(15));
    }
}

TEST_F(ChooseTest, ColorConfirmedGivesTheColourAndKeepsTheCustomColours) {
    // Stands for a user who edits one custom colour and confirms another: the handler writes
    // through the record's pointer, as the real dialog does.
    fake->onChooseColor = [](host::ChooseColorRecord& r) {
        r.rgbResult = 0x00FF8040;
        (*r.lpCustColors)[3] = 0x00010203;
        return 1;
    };
    Args a{Variant(0)};
    EXPECT_TRUE(call("VBChooseColor", a));
    EXPECT_EQ(a[cColor].toLong(), 0x00FF8040);
    EXPECT_EQ(apiReturn(), 1);
    EXPECT_EQ(extendedError(), 0);
    Args i{Variant(int16_t(3))};
    EXPECT_EQ(site->get("CustomColor", i).toLong(), 0x00010203);
    // The next dialog starts from the table as the user left it.
    std::optional<host::OLE_COLOR> third;
    // Holding the value in an optional makes the comparison fail also when the second dialog never
    // opens.
    fake->onChooseColor = [&](host::ChooseColorRecord& r) {
        third = (*r.lpCustColors)[3];
        return 0;
    };
    call("VBChooseColor", a);
    EXPECT_EQ(third, 0x00010203u);
}

TEST_F(ChooseTest, ColorNotConfirmedGivesMinusOne) {
    struct Case { const char* name; int32_t error; };
    // Colour and APIReturn are the same for a cancel and a failure; the caller can tell them apart
    // by ExtendedError alone.
    for (const Case& c : {Case{"Cancelled", 0}, Case{"Failed", 0xFFFF}}) {
        SCOPED_TRACE(c.name);
        fake->onChooseColor = [](host::ChooseColorRecord&) { return 0; };
        fake->extendedError = c.error;
        Args a{Variant(0x445566)};
        EXPECT_FALSE(call("VBChooseColor", a));
        EXPECT_EQ(a[cColor].toLong(), -1);
        EXPECT_EQ(apiReturn(), 0);
        EXPECT_EQ(extendedError(), c.error);
    }
}

// The colour dialog does not reset the extended error at entry, so a confirmed colour keeps
// what an earlier failed dialog left.
TEST_F(ChooseTest, ConfirmedColourKeepsAnEarlierExtendedError) {
    failOnce(0xFFFF);
    // The fake's own error is 0 by now, so the 0xFFFF expected below is the value left by failOnce
    // and not one fetched for this dialog.
    fake->onChooseColor = [](host::ChooseColorRecord&) { return 1; };
    Args a{Variant(0x10)};
    EXPECT_TRUE(call("VBChooseColor", a));
    EXPECT_EQ(apiReturn(), 1);
    EXPECT_EQ(extendedError(), 0xFFFF);
}

// ---- Font -------------------------------------------------------------------------------------

struct FontFlagCase {
    const char* name;
    std::optional<int32_t> printerDC, color, minSize, maxSize, flags;
    int32_t expectFlags;
    // Names the device context expected: none (0), the one passed in, or that of the global
    // printer object, whose handle is looked up when the case runs.
    enum { None, Given, PrinterObject } dc;
};

// The flags and device context as the dialog receives them, and as they come back even when
// the dialog is cancelled.
TEST_F(ChooseTest, FontFlagsAndDeviceContext) {
    const int32_t given = 0x7777;
    // The starting point is 0x41, that is 0x1 for screen fonts with 0x40. A device context or flag
    // 0x2 turns 0x1 into 0x2, a colour other than 0 adds 0x100, and either size limit adds 0x2000.
    // The bits 0x8, 0x10 and 0x200 are removed.
    const std::vector<FontFlagCase> cases{
        {"ScreenFontsByDefault", {}, {}, {}, {}, {}, 0x41, FontFlagCase::None},
        {"DeviceContextGivenListsPrinterFonts", given, {}, {}, {}, {}, 0x42, FontFlagCase::Given},
        {"PrinterFontsUseThePrinterObject", {}, {}, {}, {}, 0x2, 0x42, FontFlagCase::PrinterObject},
        {"ColourAsksForEffects", {}, 0x0000FF, {}, {}, {}, 0x141, FontFlagCase::None},
        {"BlackAsksForNoEffects", {}, 0, {}, {}, {}, 0x41, FontFlagCase::None},
        {"EffectsByFlag", {}, 0, {}, {}, 0x100, 0x141, FontFlagCase::None},
        {"MinSizeLimits", {}, {}, 8, {}, {}, 0x2041, FontFlagCase::None},
        {"MaxSizeLimits", {}, {}, {}, 24, {}, 0x2041, FontFlagCase::None},
        {"HookTemplateApplyCleared", {}, {}, {}, {}, 0x8 | 0x10 | 0x200, 0x41, FontFlagCase::None},
    };
    for (const FontFlagCase& c : cases) {
        SCOPED_TRACE(c.name);
        Args a(kFontArgs, Variant::missing());
        a[fCurFont] = Variant(host::Font::make());
        // Given as -1, not left missing, because the method writes the device context it used back
        // into this argument and the test reads it. The flags are given as 0 for the same reason.
        a[fPrinterDC] = c.printerDC ? Variant(*c.printerDC) : Variant(-1);
        if (c.color) a[fColor] = *c.color;
        if (c.minSize) a[fMinSize] = *c.minSize;
        if (c.maxSize) a[fMaxSize] = *c.maxSize;
        a[fFlags] = c.flags.value_or(0);
        const auto seen = sentTo(&host::testing::FakeOs::onChooseFont, "VBChooseFont", a);
        ASSERT_TRUE(seen);
        const int32_t dc = c.dc == FontFlagCase::Given ? given
                           : c.dc == FontFlagCase::PrinterObject ? host::printer()->hDC() : 0;
        EXPECT_EQ(seen->Flags, c.expectFlags);
        EXPECT_EQ(seen->hDC, dc);
        EXPECT_EQ(a[fFlags].toLong(), c.expectFlags);
        EXPECT_EQ(a[fPrinterDC].toLong(), dc);
        EXPECT_EQ(seen->nSizeMin, c.minSize.value_or(0));
        EXPECT_EQ(seen->nSizeMax, c.maxSize.value_or(0));
    }
    // If the printer's handle were 0, the printer object case could not be told from the cases
    // without a device context.
    EXPECT_NE(host::printer()->hDC(), 0);
}

struct LogFontCase {
    const char* name;
    float size;
    int32_t lfHeight, iPointSize;
};

// Heights at 15 twips per pixel, the size taken with four decimal places and rounded with
// halves to even.
TEST_F(ChooseTest, FontRecordFromTheFontObject) {
    // The expected heights hold at this scale only, so the test stops here when it differs.
    ASSERT_EQ(host::Screen::TwipsPerPixelY(), 15.0f);
    // A height is points * 20 / 15, negated: 8.25 gives 11, 10 gives 13.33 and so 13, 9.375 gives
    // 12.5 and so 12. Tenths of a point round likewise: 82.5 to 82, 93.75 to 94. For 8.15 the four
    // places remove the float's inexact tail, leaving 81.5, which goes to the even 82.
    const std::vector<LogFontCase> cases{
        {"EightQuarter", 8.25f, -11, 82},
        {"Ten", 10.0f, -13, 100},
        {"FourPlacesThenHalfToEven", 8.15f, -11, 82},
        {"HalfPixelToEven", 9.375f, -12, 94},
    };
    for (const LogFontCase& c : cases) {
        SCOPED_TRACE(c.name);
        auto font = std::make_shared<host::Font>("Courier New", c.size, 700, true, true, false);
        std::optional<host::LogFontRecord> lf;
        // Passing the font alone shows that the remaining arguments may be left off the end of the
        // list.
        Args a{Variant(font)};
        const auto seen = sentTo(&host::testing::FakeOs::onChooseFont, "VBChooseFont", a,
                                 [&](host::ChooseFontRecord& r) { lf = *r.lpLogFont; });
        ASSERT_TRUE(seen && lf);
        EXPECT_EQ(seen->lStructSize, 60);
        EXPECT_EQ(seen->iPointSize, c.iPointSize);
        EXPECT_EQ(lf->lfHeight, c.lfHeight);
        EXPECT_EQ(lf->lfWidth, 0);
        EXPECT_EQ(lf->lfWeight, 700);
        EXPECT_EQ(lf->lfItalic, 0xFF);
        EXPECT_EQ(lf->lfUnderline, 0xFF);
        EXPECT_EQ(lf->lfStrikeOut, 0);
        EXPECT_EQ(lf->lfCharSet, 0);
        // The whole field is compared, so the bytes after the name must be zero too.
        std::array<uint8_t, 32> face{};
        const std::string name = "Courier New";
        std::copy(name.begin(), name.end(), face.begin());
        EXPECT_EQ(lf->lfFaceName, face);
        EXPECT_EQ(seen->rgbColors, 0u);
    }
}

TEST_F(ChooseTest, FontConfirmedUpdatesTheFontInPlace) {
    auto font = host::Font::make();
    fake->onChooseFont = [](host::ChooseFontRecord& r) {
        host::LogFontRecord& lf = *r.lpLogFont;
        // The height and the point size disagree on purpose for this test: -16 would mean 12
        // points, while 125 tenths mean 12.5. The font must end up with 12.5, so the size is taken
        // from iPointSize.
        lf.lfHeight = -16;
        lf.lfWeight = 700;
        lf.lfItalic = 0xFF;
        lf.lfUnderline = 0;
        lf.lfStrikeOut = 0xFF;
        lf.lfFaceName.fill(0);
        const std::string face = "DejaVu Serif";
        std::copy(face.begin(), face.end(), lf.lfFaceName.begin());
        r.iPointSize = 125;
        r.nFontType = host::fonttype::Bold | host::fonttype::Italic;
        r.rgbColors = 0x0000FF;
        r.Flags |= 0x4000;
        return 1;
    };
    Args a{Variant(font), Variant(-1), Variant(-1), Variant(0x00FF00)};
    // The list starts with four values and is filled up with missing ones; the flags are then
    // given as 0, so that there is an argument to receive the result.
    a.resize(kFontArgs, Variant::missing());
    a[fFlags] = 0;
    EXPECT_TRUE(call("VBChooseFont", a));
    EXPECT_EQ(font->Name(), "DejaVu Serif");
    EXPECT_FLOAT_EQ(font->Size(), 12.5f);
    EXPECT_TRUE(font->Bold());
    EXPECT_EQ(font->Weight(), 700);
    EXPECT_TRUE(font->Italic());
    EXPECT_TRUE(font->Strikethrough());
    EXPECT_FALSE(font->Underline());
    EXPECT_EQ(a[fColor].toLong(), 0x0000FF);
    // 0x4141 is the 0x41 for screen fonts, 0x100 because a colour other than 0 was passed, and the
    // 0x4000 added by the dialog: the flags come back as the dialog left them.
    EXPECT_EQ(a[fFlags].toLong(), 0x4141);
    EXPECT_EQ(apiReturn(), 1);
    EXPECT_EQ(extendedError(), 0);
}

TEST_F(ChooseTest, FontCancelledLeavesTheFont) {
    auto font = std::make_shared<host::Font>("Tahoma", 9.0f);
    fake->onChooseFont = [](host::ChooseFontRecord& r) {
        // The record is changed before the dialog reports a cancel, so a method that copied it
        // without looking at the result would alter the font.
        r.lpLogFont->lfWeight = 900;
        r.iPointSize = 300;
        return 0;
    };
    fake->extendedError = 0x2002;
    Args a{Variant(font)};
    EXPECT_FALSE(call("VBChooseFont", a));
    EXPECT_TRUE(font->sameValue(host::Font("Tahoma", 9.0f)));
    EXPECT_EQ(apiReturn(), 0);
    EXPECT_EQ(extendedError(), 0x2002);
}

TEST_F(ChooseTest, FontRefusesWhatIsNotAFont) {
    int shown = 0;
    // Counts the opening and answers with a cancel; the comma expression gives 0 whatever the
    // count is.
    fake->onChooseFont = [&](host::ChooseFontRecord&) { return ++shown, 0; };
    struct Case { const char* name; Variant curFont; int number; const char* naming; };
    // A number and an empty reference are not objects at all, and the message names the argument.
    // A printer is an object of the wrong kind, which gives another error, with the message naming
    // what was passed.
    const std::vector<Case> cases{
        {"Number", Variant(12), host::err::ObjectRequired, "CurFont"},
        {"Nothing", Variant(host::ObjectRef()), host::err::ObjectRequired, "CurFont"},
        {"AnotherObject", Variant(std::static_pointer_cast<host::Object>(host::printer())), host::err::TypeMismatch,
         "Printer"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // -1 and 0x8 are values that an accepted call would rewrite, to a device context and to
        // flags without the 0x8. Finding them unchanged shows that the refusal comes before any
        // argument is touched.
        Args a{c.curFont, Variant(-1), Variant(-1), Variant(0), Variant(0), Variant(0), Variant(0x8)};
        expectRefused([&] { call("VBChooseFont", a); }, c.number, c.naming, shown);
        EXPECT_EQ(a[fPrinterDC].toLong(), -1);
        EXPECT_EQ(a[fFlags].toLong(), 0x8);
    }
}

// ---- Print ------------------------------------------------------------------------------------

struct PrintFlagCase {
    const char* name;
    std::function<void(Args&)> set;
    int32_t flags;
};

TEST_F(ChooseTest, PrintDialogReceivesTheFlagsAndPages) {
    // These two bits are present in all the cases. The defaults add 0x80000 and 0x100000, which
    // disable and hide the print-to-file box.
    constexpr int32_t base = 0x100 | 0x40000;
    const std::vector<PrintFlagCase> cases{
        {"Defaults", [](Args&) {}, base | 0x80000 | 0x100000},
        {"PageRange", [](Args& a) { a[pPrintRange] = 1; }, base | 0x80000 | 0x100000 | 0x2},
        {"Selection", [](Args& a) { a[pPrintRange] = 2; }, base | 0x80000 | 0x100000 | 0x1},
        {"NoPageNumbers", [](Args& a) { a[pDisablePageNumbers] = true; }, base | 0x80000 | 0x100000 | 0x8},
        {"NoSelection", [](Args& a) { a[pDisableSelection] = true; }, base | 0x80000 | 0x100000 | 0x4},
        {"PrintToFileShownEnabledTicked",
         [](Args& a) {
             // Showing the box and not disabling it are separate arguments; with both given,
             // 0x80000 and 0x100000 are gone, and the tick itself adds 0x20.
             a[pShowPrintToFile] = true;
             a[pDisablePrintToFile] = false;
             a[pPrintToFile] = true;
         },
         base | 0x20},
        {"CollateAndNoWarning",
         [](Args& a) {
             a[pCollate] = true;
             a[pPreventWarning] = true;
         },
         base | 0x80000 | 0x100000 | 0x10 | 0x80},
        {"UnusedFlagsArgument", [](Args& a) { a[pFlags] = 0x7FFF; }, base | 0x80000 | 0x100000},
    };
    for (const PrintFlagCase& c : cases) {
        SCOPED_TRACE(c.name);
        Args a(kPrintArgs, Variant::missing());
        a[pHdc] = 0;
        c.set(a);
        const auto seen = sentTo(&host::testing::FakeOs::onPrint, "VBPrintDlg", a);
        ASSERT_TRUE(seen);
        EXPECT_EQ(seen->lStructSize, 66);
        EXPECT_EQ(seen->Flags, c.flags);
        EXPECT_EQ(seen->hwndOwner, 0);
        EXPECT_EQ(seen->nFromPage, 1);
        // The field is a signed 16-bit number, so the default last page of -1 is compared as
        // 0xFFFF, the same bits read without a sign.
        EXPECT_EQ(uint16_t(seen->nToPage), 0xFFFF);
        EXPECT_EQ(seen->nMinPage, 1);
        EXPECT_EQ(seen->nMaxPage, 0xFFFF);
        EXPECT_FALSE(seen->hDevMode);
        EXPECT_EQ(seen->hDC, 0);
    }
}

// The owner goes to the dialog as given, -1 included; pages go as 16 bits.
TEST_F(ChooseTest, PrintOwnerAndPagesPassedAsTheyAre) {
    Args a(kPrintArgs, Variant::missing());
    a[pHdc] = 0;
    a[pPrintRange] = 1;
    a[pFromPage] = 2;
    a[pToPage] = 5;
    // Unlike VBChooseColor, which turns an owner of -1 into 0, the print method hands it on.
    a[pOwner] = -1;
    const auto seen = sentTo(&host::testing::FakeOs::onPrint, "VBPrintDlg", a);
    ASSERT_TRUE(seen);
    EXPECT_EQ(seen->hwndOwner, -1);
    EXPECT_EQ(seen->nFromPage, 2);
    EXPECT_EQ(seen->nToPage, 5);
}

// The flags and the two pages are what the dialog returns; the remaining fields are what the
// caller's arguments must then hold.
struct RangeBackCase {
    const char* name;
    int32_t flags;
    int16_t from, to;
    int32_t range, fromPage, toPage;
    bool toFile;
};

TEST_F(ChooseTest, PrintConfirmedHandsBackRangeDeviceContextAndSettings) {
    // Flag 0x2 comes back as range 1, 0x1 as range 2 and neither as 0, while 0x20 sets the
    // print-to-file argument. Page 65535 does not fit a signed 16-bit field and reads as -1.
    const std::vector<RangeBackCase> cases{
        {"All", 0x100, 1, -1, 0, 1, -1, false},
        {"PageRange", 0x100 | 0x2, 3, 7, 1, 3, 7, false},
        {"Selection", 0x100 | 0x1, 1, -1, 2, 1, -1, false},
        {"ToFile", 0x100 | 0x20, 1, -1, 0, 1, -1, true},
        {"LastPageAsSigned", 0x100 | 0x2, 2, int16_t(uint16_t(65535)), 1, 2, -1, false},
    };
    for (const RangeBackCase& c : cases) {
        SCOPED_TRACE(c.name);
        fake->onPrint = [&](host::PrintDlgRecord& r) {
            // Replaces the flags that were sent, so the range handed back can only come from the
            // dialog's answer.
            r.Flags = c.flags;
            r.nFromPage = c.from;
            r.nToPage = c.to;
            r.hDC = 0x5150;
            host::DevModeRecord dm;
            dm.dmCopies = 2;
            dm.dmCollate = 1;
            dm.dmOrientation = 2;
            dm.dmPaperSize = 5;
            dm.dmPrintQuality = -3;
            r.hDevMode = dm;
            return 1;
        };
        // A printer object of the test's own, passed as an argument, so the settings checked below
        // are those of the object given to the method.
        auto target = std::make_shared<host::Printer>();
        Args a(kPrintArgs, Variant::missing());
        a[pHdc] = 0;
        a[pPrintRange] = 0;
        a[pFromPage] = 1;
        a[pToPage] = -1;
        // The copies and the collate value start out different from what the dialog returns, so
        // they must really have been written.
        a[pCopies] = int16_t(1);
        a[pPrintToFile] = false;
        a[pCollate] = false;
        a[pPrinter] = Variant(std::static_pointer_cast<host::Object>(target));
        EXPECT_TRUE(call("VBPrintDlg", a));
        EXPECT_EQ(a[pHdc].toLong(), 0x5150);
        EXPECT_EQ(a[pPrintRange].toLong(), c.range);
        EXPECT_EQ(a[pFromPage].toLong(), c.fromPage);
        EXPECT_EQ(a[pToPage].toLong(), c.toPage);
        EXPECT_EQ(a[pPrintToFile].toBool(), c.toFile);
        EXPECT_EQ(a[pCopies].toLong(), 2);
        EXPECT_TRUE(a[pCollate].toBool());
        EXPECT_EQ(target->Copies(), 2);
        EXPECT_EQ(target->Orientation(), 2);
        EXPECT_EQ(target->PaperSize(), 5);
        EXPECT_EQ(target->PrintQuality(), -3);
        EXPECT_EQ(apiReturn(), 1);
    }
}

// The printer object's updates ignore errors: one refusing a value or lacking the members
// does not fail the method, and the values it takes are still set.
TEST_F(ChooseTest, PrinterObjectThatRefusesDoesNotFailTheDialog) {
    fake->onPrint = [](host::PrintDlgRecord& r) {
        host::DevModeRecord dm;
        dm.dmCopies = 3;
        dm.dmOrientation = 7;     // the printer object takes 1 or 2 only
        dm.dmPaperSize = 1;
        r.hDevMode = dm;
        return 1;
    };
    auto target = std::make_shared<host::Printer>();
    Args a(kPrintArgs, Variant::missing());
    a[pHdc] = 0;
    a[pPrinter] = Variant(std::static_pointer_cast<host::Object>(target));
    EXPECT_TRUE(call("VBPrintDlg", a));
    EXPECT_EQ(target->Copies(), 3);
    EXPECT_EQ(target->Orientation(), 1);
    EXPECT_EQ(target->PaperSize(), 1);
    // A font has none of the printer's members, so this covers an object on which the settings
    // cannot be made at all; the method still reports success.
    a[pPrinter] = Variant(std::static_pointer_cast<host::Object>(host::Font::make()));
    EXPECT_TRUE(call("VBPrintDlg", a));
}

TEST_F(ChooseTest, PrintCancelledLeavesTheArguments) {
    fake->onPrint = [](host::PrintDlgRecord& r) {
        // A handle and a page range are left in the record before the cancel; neither may reach
        // the arguments.
        r.hDC = 99;
        r.Flags |= 0x2;
        return 0;
    };
    fake->extendedError = 0x1008;
    Args a{Variant(7), Variant(0), Variant(false), Variant(4), Variant(9)};
    EXPECT_FALSE(call("VBPrintDlg", a));
    EXPECT_EQ(a[pHdc].toLong(), 7);
    EXPECT_EQ(a[pPrintRange].toLong(), 0);
    EXPECT_EQ(a[pFromPage].toLong(), 4);
    EXPECT_EQ(a[pToPage].toLong(), 9);
    EXPECT_EQ(apiReturn(), 0);
    EXPECT_EQ(extendedError(), 0x1008);
}

TEST_F(ChooseTest, PrintRefusesPagesOutsideSixteenBits) {
    int shown = 0;
    fake->onPrint = [&](host::PrintDlgRecord&) { return ++shown, 0; };
    struct Case { const char* name; int32_t from, to; const char* naming; };
    // A signed 16-bit page runs from -32768 to 32767, so 40000 and -40000 each miss on one side.
    // The message must give both the argument's name and the value.
    for (const Case& c : {Case{"FromPage", 40000, 5, "FromPage 40000"}, Case{"ToPage", 1, -40000, "ToPage -40000"}}) {
        SCOPED_TRACE(c.name);
        Args a{Variant(3), Variant(1), Variant(false), Variant(c.from), Variant(c.to)};
        expectRefused([&] { call("VBPrintDlg", a); }, host::err::Overflow, c.naming, shown);
        EXPECT_EQ(a[pHdc].toLong(), 3);
        EXPECT_EQ(a[pFromPage].toLong(), c.from);
        EXPECT_EQ(a[pToPage].toLong(), c.to);
    }
    // The outermost values that still fit are accepted. The count of 1 after this call also
    // confirms that the two refused calls opened nothing.
    Args edge{Variant(3), Variant(1), Variant(false), Variant(-32768), Variant(32767)};
    call("VBPrintDlg", edge);
    EXPECT_EQ(shown, 1);
}

// ---- Page setup -------------------------------------------------------------------------------

struct PageSetupCase {
    const char* name;
    std::function<void(Args&)> set;
    int32_t flags;
    // The order here is left, top, right, bottom and then the minimums, which is not the order of
    // the arguments in PageArg.
    int32_t left, top, right, bottom, minLeft, minTop, minRight, minBottom;
};

TEST_F(ChooseTest, PageSetupReceivesScaledMarginsAndFlags) {
    // Inches are sent as thousandths with 0x4 set, millimetres as hundredths with 0x8 set, so 25.4
    // mm becomes 2540. Halves go to the even number: 0.1875 inch is 187.5 and becomes 188, 0.0625
    // inch is 62.5 and becomes 62. Such fractions are exact in a float, so the halves are true
    // halves.
    const std::vector<PageSetupCase> cases{
        {"InchesByDefault", [](Args& a) { a[sLeftMargin] = 1.0f; }, 0x7, 1000, 0, 0, 0, 0, 0, 0, 0},
        {"Millimetres",
         [](Args& a) {
             a[sUnits] = 1;
             a[sLeftMargin] = 25.4f;
         },
         0xB, 2540, 0, 0, 0, 0, 0, 0, 0},
        {"AnyOtherUnitIsMillimetres",
         [](Args& a) {
             // The method treats a unit other than 0 as millimetres and does not refuse it, so 10
             // is sent as 1000.
             a[sUnits] = 7;
             a[sTopMargin] = 10.0f;
         },
         0xB, 0, 1000, 0, 0, 0, 0, 0, 0},
        {"EveryMarginHalfToEven",
         [](Args& a) {
             a[sLeftMargin] = 0.75f;
             a[sTopMargin] = 0.1875f;
             a[sRightMargin] = 1.25f;
             a[sBottomMargin] = 0.0625f;
             a[sMinLeftMargin] = 0.25f;
             a[sMinTopMargin] = 0.125f;
             a[sMinRightMargin] = 0.5f;
             a[sMinBottomMargin] = 0.0625f;
         },
         0x7, 750, 188, 1250, 62, 250, 125, 500, 62},
        {"DisableFlags",
         [](Args& a) {
             a[sDisableMargins] = true;
             a[sDisableOrientation] = true;
             a[sDisablePaper] = true;
             a[sDisablePrinter] = true;
         },
         0x7 | 0x10 | 0x100 | 0x200 | 0x20, 0, 0, 0, 0, 0, 0, 0, 0},
    };
    for (const PageSetupCase& c : cases) {
        SCOPED_TRACE(c.name);
        Args a(kPageArgs, Variant::missing());
        c.set(a);
        const auto seen = sentTo(&host::testing::FakeOs::onPageSetup, "VBPageSetupDlg", a);
        ASSERT_TRUE(seen);
        EXPECT_EQ(seen->lStructSize, 84);
        EXPECT_EQ(seen->hwndOwner, 0);
        EXPECT_EQ(seen->Flags, c.flags);
        EXPECT_EQ(seen->rtMarginLeft, c.left);
        EXPECT_EQ(seen->rtMarginTop, c.top);
        EXPECT_EQ(seen->rtMarginRight, c.right);
        EXPECT_EQ(seen->rtMarginBottom, c.bottom);
        EXPECT_EQ(seen->rtMinMarginLeft, c.minLeft);
        EXPECT_EQ(seen->rtMinMarginTop, c.minTop);
        EXPECT_EQ(seen->rtMinMarginRight, c.minRight);
        EXPECT_EQ(seen->rtMinMarginBottom, c.minBottom);
        EXPECT_EQ(seen->ptPaperSizeX, 0);
        EXPECT_FALSE(seen->hDevMode);
    }
}

TEST_F(ChooseTest, PageSetupConfirmedGivesValuesInTheSameUnit) {
    struct Case { const char* name; int32_t units; float left, expectLeft, top; };
    for (const Case& c : {Case{"Inches", 0, 1.0f, 1.25f, 0.5f}, Case{"Millimetres", 1, 25.4f, 31.75f, 12.7f}}) {
        SCOPED_TRACE(c.name);
        // The scale the method uses for the unit, needed to write the dialog's answer: 1250 / 1000
        // = 1.25 inches and 3175 / 100 = 31.75 mm. The bottom minimum of 5 * factor reads as 5 in
        // both units.
        const int32_t factor = c.units == 0 ? 1000 : 100;
        fake->onPageSetup = [&](host::PageSetupRecord& r) {
            r.rtMarginLeft = factor == 1000 ? 1250 : 3175;
            r.rtMinMarginBottom = 5 * factor;
            host::DevModeRecord dm;
            dm.dmPaperSize = 1;
            dm.dmOrientation = 2;
            dm.dmPrintQuality = -2;
            // The method has no argument for copies, so this value can be seen on the printer
            // object alone.
            dm.dmCopies = 4;
            r.hDevMode = dm;
            return 1;
        };
        auto target = std::make_shared<host::Printer>();
        Args a(kPageArgs, Variant::missing());
        a[sLeftMargin] = c.left;
        // The dialog leaves the top margin alone, so it has to survive scaling both ways: 0.5 inch
        // to 500 and back, 12.7 mm to 1270 and back.
        a[sTopMargin] = c.top;
        a[sMinBottomMargin] = 0.0f;
        // The three settings start with values other than those the dialog returns, so that each
        // must have been replaced.
        a[sPaperSize] = 9;
        a[sOrientation] = 1;
        a[sPrintQuality] = -1;
        a[sUnits] = c.units;
        a[sPrinter] = Variant(std::static_pointer_cast<host::Object>(target));
        EXPECT_TRUE(call("VBPageSetupDlg", a));
        EXPECT_FLOAT_EQ(a[sLeftMargin].toSingle(), c.expectLeft);
        EXPECT_FLOAT_EQ(a[sTopMargin].toSingle(), c.top);
        EXPECT_FLOAT_EQ(a[sMinBottomMargin].toSingle(), 5.0f);
        EXPECT_EQ(a[sPaperSize].toLong(), 1);
        EXPECT_EQ(a[sOrientation].toLong(), 2);
        EXPECT_EQ(a[sPrintQuality].toLong(), -2);
        EXPECT_EQ(target->Copies(), 4);
        EXPECT_EQ(target->PaperSize(), 1);
        EXPECT_EQ(target->Orientation(), 2);
        EXPECT_EQ(target->PrintQuality(), -2);
        // A confirmed page setup leaves APIReturn at 0, where the colour, font and print methods
        // give 1; success is told by the method's own result.
        EXPECT_EQ(apiReturn(), 0);
        EXPECT_EQ(extendedError(), 0);
    }
}

// Cancelled: false, every argument as it came, APIReturn and ExtendedError as the reset at
// entry left them (the dialog's extended error is not asked for).
TEST_F(ChooseTest, PageSetupCancelledChangesNothing) {
    // Leaves a non-zero error in the control first, as the reset at entry could not be seen
    // otherwise.
    failOnce(0xFFFF);
    fake->onPageSetup = [](host::PageSetupRecord& r) {
        r.rtMarginLeft = 99999;
        host::DevModeRecord dm;
        r.hDevMode = dm;
        return 0;
    };
    // Would turn up in ExtendedError if the method asked for it after the cancel; the 0 expected
    // at the end shows that it does not.
    fake->extendedError = 0x1009;
    auto target = std::make_shared<host::Printer>();
    target->setCopies(2);
    Args a(kPageArgs, Variant::missing());
    // Gives the eight margins different values, from 0.5 to 1.2, so a mix-up between two of them
    // would be noticed as well.
    for (int i = sLeftMargin; i <= sMinBottomMargin; ++i) a[size_t(i)] = float(i) / 10.0f;
    a[sPaperSize] = 70;
    a[sOrientation] = 3;
    a[sPrintQuality] = 600;
    a[sPrinter] = Variant(std::static_pointer_cast<host::Object>(target));
    const Args before = a;
    EXPECT_FALSE(call("VBPageSetupDlg", a));
    for (size_t i = 0; i < a.size(); ++i) {
        SCOPED_TRACE(i);
        // The type is compared too, because a value rewritten as another numeric type could still
        // be equal as a number. Missing arguments and the printer object have no number to
        // compare; the printer is checked through its copies below.
        EXPECT_EQ(a[i].type(), before[i].type());
        if (!a[i].isMissing() && !a[i].isObject()) {
            EXPECT_EQ(a[i].toDouble(), before[i].toDouble());
        }
    }
    EXPECT_EQ(target->Copies(), 2);
    EXPECT_EQ(apiReturn(), 0);
    EXPECT_EQ(extendedError(), 0);
}

TEST_F(ChooseTest, PageSetupRefusesAMarginThatOverflows) {
    int shown = 0;
    fake->onPageSetup = [&](host::PageSetupRecord&) { return ++shown, 0; };
    struct Case { const char* name; int arg; float margin; int32_t units; const char* naming; };
    // The scaled margin must fit a signed 32-bit number, which ends at 2147483647: 3e6 inches
    // would be 3e9, and -3e7 mm would be -3e9.
    const std::vector<Case> cases{
        {"Inches", sBottomMargin, 3e6f, 0, "BottomMargin"},
        {"MinimumInMillimetres", sMinRightMargin, -3e7f, 1, "MinRightMargin"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Args a(kPageArgs, Variant::missing());
        a[size_t(c.arg)] = c.margin;
        a[sUnits] = c.units;
        expectRefused([&] { call("VBPageSetupDlg", a); }, host::err::Overflow, c.naming, shown);
        EXPECT_EQ(a[size_t(c.arg)].toSingle(), c.margin);
    }
    Args fits(kPageArgs, Variant::missing());
    // 2e6 inches scale to 2e9, which is still in range, so this call opens the dialog and brings
    // the count to 1.
    fits[sLeftMargin] = 2e6f;
    call("VBPageSetupDlg", fits);
    EXPECT_EQ(shown, 1);
}

}  // namespace
