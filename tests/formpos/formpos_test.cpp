// ZkFormPos on a hand-driven form: what it restores on load, how it holds the minimum size,
// and what it leaves in the settings store when the form unloads.

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <optional>
#include <string>

#include "controls/formpos/ZkFormPos.h"
#include "host/children.h"
#include "host/errors.h"
#include "host/form.h"
#include "host/globals.h"
#include "host/property_bag.h"
#include "host/testing/fake_os.h"
#include "host/testing/input.h"
#include "host/user_control.h"
#include "host/variant.h"
#include "tests/formpos/formpos_fixture.h"

namespace {

using host::windowstate::Maximized;
using host::windowstate::Minimized;
using host::windowstate::Normal;

class FormPosTest : public FormPosFixture {};

// ---- First run --------------------------------------------------------------------------

struct FirstRunCase {
    const char* name;
    DemoForm form;
};

class FirstRun : public FormPosFixture, public ::testing::WithParamInterface<FirstRunCase> {};

// frmMain is centred by the defaults of "Left" and "Top", frmSplitter by CenterForm; both
// keep the client area they were designed with.
TEST_P(FirstRun, CentresTheFormAndKeepsItsSize) {
    const DemoForm& demo = GetParam().form;
    auto form = open(demo);
    EXPECT_NEAR(form->Left(), (host::Screen::Width() - form->Width()) / 2, onePixel());
    EXPECT_NEAR(form->Top(), (host::Screen::Height() - form->Height()) / 2, onePixel());
    EXPECT_NEAR(form->ScaleWidth(), demo.clientWidth, onePixel());
    EXPECT_NEAR(form->ScaleHeight(), demo.clientHeight, onePixel());
    EXPECT_EQ(form->WindowState(), Normal);
}

INSTANTIATE_TEST_SUITE_P(DemoForms, FirstRun,
                         ::testing::Values(FirstRunCase{"frmMain", frmMainDesign()},
                                           FirstRunCase{"frmSplitter", frmSplitterDesign()}),
                         [](const auto& info) { return std::string(info.param.name); });

// ---- Saving and restoring ---------------------------------------------------------------

TEST_F(FormPosTest, NormalWindowIsSavedAndReopensWhereItWas) {
    auto first = open(frmMainDesign());
    first->Move(1500, 1200, 7500, 4500);
    ASSERT_TRUE(first->Unload());
    EXPECT_EQ(saved("frmMain", "WindowState"), "0");
    EXPECT_EQ(saved("frmMain", "Left"), "1500");
    EXPECT_EQ(saved("frmMain", "Top"), "1200");
    EXPECT_EQ(saved("frmMain", "Width"), "7500");
    EXPECT_EQ(saved("frmMain", "Height"), "4500");

    auto second = open(frmMainDesign());
    EXPECT_EQ(second->WindowState(), Normal);
    EXPECT_FLOAT_EQ(second->Left(), 1500);
    EXPECT_FLOAT_EQ(second->Top(), 1200);
    EXPECT_FLOAT_EQ(second->Width(), 7500);
    EXPECT_FLOAT_EQ(second->Height(), 4500);
}

struct ClosedStateCase {
    const char* name;
    int16_t state;
    const char* savedText;
};

class ClosedInState : public FormPosFixture, public ::testing::WithParamInterface<ClosedStateCase> {};

// Closing minimised or maximised saves only the state; the last normal rectangle stays
// stored, and the next opening takes the state back.
TEST_P(ClosedInState, SavesTheStateKeepsTheNormalRectangleAndReopensInIt) {
    auto first = open(frmMainDesign());
    first->Move(1500, 1200, 7500, 4500);
    ASSERT_TRUE(first->Unload());

    auto second = open(frmMainDesign());
    second->setWindowState(GetParam().state);
    second->Move(3000, 2400);   // a move while not normal must not reach the store
    ASSERT_TRUE(second->Unload());
    EXPECT_EQ(saved("frmMain", "WindowState"), GetParam().savedText);
    EXPECT_EQ(saved("frmMain", "Left"), "1500");
    EXPECT_EQ(saved("frmMain", "Top"), "1200");
    EXPECT_EQ(saved("frmMain", "Width"), "7500");
    EXPECT_EQ(saved("frmMain", "Height"), "4500");

    auto third = open(frmMainDesign());
    EXPECT_EQ(third->WindowState(), GetParam().state);
}

INSTANTIATE_TEST_SUITE_P(States, ClosedInState,
                         ::testing::Values(ClosedStateCase{"Minimised", Minimized, "1"},
                                           ClosedStateCase{"Maximised", Maximized, "2"}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(FormPosTest, FormThatDoesNotRememberWritesOnlyItsWindowState) {
    auto form = open(frmSplitterDesign());
    form->Move(1500, 1200, 7500, 4500);
    ASSERT_TRUE(form->Unload());
    EXPECT_EQ(saved("frmSplitter", "WindowState"), "0");
    for (const char* key : {"Left", "Top", "Width", "Height"}) EXPECT_EQ(saved("frmSplitter", key), std::nullopt) << key;
}

// CenterForm overrides a restored position but keeps the restored size.
TEST_F(FormPosTest, CentringKeepsTheRestoredSize) {
    store("frmCentred", {{"WindowState", "0"}, {"Left", "150"}, {"Top", "150"}, {"Width", "7500"}, {"Height", "4500"}});
    DemoForm centred{"frmCentred", 4680, 3195, {{"CenterForm", true}}};
    auto form = open(centred);
    EXPECT_FLOAT_EQ(form->Width(), 7500);
    EXPECT_FLOAT_EQ(form->Height(), 4500);
    EXPECT_NEAR(form->Left(), (host::Screen::Width() - 7500) / 2, onePixel());
    EXPECT_NEAR(form->Top(), (host::Screen::Height() - 4500) / 2, onePixel());
}

// ---- Damaged or stale settings ----------------------------------------------------------

struct BadValueCase {
    const char* name;
    const char* key;
    const char* text;
};

class BadSavedValue : public FormPosFixture, public ::testing::WithParamInterface<BadValueCase> {};

// A value that is not a number (or a window state that does not exist) counts as absent:
// its default is used, the key is named on standard error, and the other keys are restored.
TEST_P(BadSavedValue, IsTreatedAsAbsentAndNamed) {
    const BadValueCase& bad = GetParam();
    std::map<std::string, std::string> values{
        {"WindowState", "0"}, {"Left", "1500"}, {"Top", "1200"}, {"Width", "7500"}, {"Height", "4500"}};
    values[bad.key] = bad.text;
    store("frmMain", values);

    ::testing::internal::CaptureStderr();
    auto form = open(frmMainDesign());
    const std::string err = ::testing::internal::GetCapturedStderr();
    EXPECT_NE(err.find(bad.key), std::string::npos) << err;
    EXPECT_NE(err.find(bad.text), std::string::npos) << err;

    const std::string key = bad.key;
    EXPECT_EQ(form->WindowState(), Normal);
    if (key != "Width") {
        EXPECT_FLOAT_EQ(form->Width(), 7500);
    }
    if (key != "Height") {
        EXPECT_FLOAT_EQ(form->Height(), 4500);
    }
    if (key != "Left") {
        EXPECT_FLOAT_EQ(form->Left(), 1500);
    }
    if (key != "Top") {
        EXPECT_FLOAT_EQ(form->Top(), 1200);
    }
    if (key == "Left") {
        EXPECT_NEAR(form->Left(), (host::Screen::Width() - 7500) / 2, onePixel());
    }
    if (key == "Width") {
        EXPECT_NEAR(form->ScaleWidth(), frmMainDesign().clientWidth, onePixel());
    }

    // The next unload replaces the damaged value with a good one.
    ASSERT_TRUE(form->Unload());
    double number = 0;
    ASSERT_TRUE(saved("frmMain", bad.key).has_value());
    EXPECT_TRUE(host::textToNumber(*saved("frmMain", bad.key), number)) << *saved("frmMain", bad.key);
}

INSTANTIATE_TEST_SUITE_P(Keys, BadSavedValue,
                         ::testing::Values(BadValueCase{"WindowStateText", "WindowState", "max"},
                                           BadValueCase{"WindowStateOutOfRange", "WindowState", "7"},
                                           BadValueCase{"WidthText", "Width", "wide"},
                                           BadValueCase{"HeightEmpty", "Height", ""},
                                           BadValueCase{"LeftText", "Left", "12x"},
                                           BadValueCase{"WidthBeyondAWindow", "Width", "15000000"},
                                           BadValueCase{"HeightBeyondAWindow", "Height", "15000000"},
                                           BadValueCase{"WidthBeyondASingle", "Width", "1E+300"}),
                         [](const auto& info) { return std::string(info.param.name); });

struct OffScreenCase {
    const char* name;
    int visiblePixels;     // how much of the window lies on the screen, both ways
    bool centred;
};

class RestoredRectangle : public FormPosFixture, public ::testing::WithParamInterface<OffScreenCase> {};

// A window restored with too little of it on any monitor is centred on the primary one;
// one that a person can still grab stays where it was.
TEST_P(RestoredRectangle, IsCentredOnlyWhenOutOfSight) {
    const OffScreenCase& c = GetParam();
    const float px = onePixel();
    const float left = host::Screen::Width() - float(c.visiblePixels) * px;
    const float top = host::Screen::Height() - float(c.visiblePixels) * px;
    store("frmMain", {{"WindowState", "0"}, {"Left", host::numberToText(left, true)},
                      {"Top", host::numberToText(top, true)}, {"Width", "7500"}, {"Height", "4500"}});
    auto form = open(frmMainDesign());
    EXPECT_FLOAT_EQ(form->Width(), 7500);
    EXPECT_FLOAT_EQ(form->Height(), 4500);
    if (c.centred) {
        EXPECT_NEAR(form->Left(), (host::Screen::Width() - 7500) / 2, px);
        EXPECT_NEAR(form->Top(), (host::Screen::Height() - 4500) / 2, px);
    } else {
        EXPECT_FLOAT_EQ(form->Left(), left);
        EXPECT_FLOAT_EQ(form->Top(), top);
    }
}

INSTANTIATE_TEST_SUITE_P(Visibility, RestoredRectangle,
                         ::testing::Values(OffScreenCase{"FarOutside", -20000, true},
                                           OffScreenCase{"CornerOf40Pixels", 40, true},
                                           OffScreenCase{"CornerOf60Pixels", 60, false}),
                         [](const auto& info) { return std::string(info.param.name); });

// ---- Minimum size -----------------------------------------------------------------------

TEST_F(FormPosTest, NarrowingOrShorteningBelowTheMinimumSnapsBack) {
    auto form = open(frmMainDesign());   // MinWidth 6000, MinHeight 3000
    form->setWidth(4500);
    EXPECT_FLOAT_EQ(form->Width(), 6000);
    form->setHeight(1500);
    EXPECT_FLOAT_EQ(form->Height(), 3000);
    form->setWidth(9000);
    form->setHeight(6000);
    EXPECT_FLOAT_EQ(form->Width(), 9000);
    EXPECT_FLOAT_EQ(form->Height(), 6000);
}

// A minimum no window can have would make every Resize ask for an impossible window: it is
// refused where it is read or set, and the minimum in force stays.
TEST_F(FormPosTest, AMinimumNoWindowCanHaveIsRefused) {
    const struct {
        const char* name;
        int32_t minWidth, minHeight;
    } cases[] = {{"WidthAtTheLimitOfI32", 2147483647, 3000},
                 {"HeightAtTheLimitOfI32", 6000, 2147483647},
                 {"BothWithinASideButNotAWindow", 450000, 450000}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        DemoForm design = frmMainDesign();
        design.stored = {{"MinWidth", c.minWidth}, {"MinHeight", c.minHeight}};
        try {
            open(design);
            ADD_FAILURE() << "created";
        } catch (const host::HostError& e) {
            EXPECT_EQ(e.number(), host::err::InvalidPropertyValue);
        }
    }
    auto form = open(frmMainDesign());
    host::Object& keeper = form->control("ZkFormPos1");
    EXPECT_THROW(keeper.let("MinWidth", 2147483647), host::HostError);
    EXPECT_EQ(keeper.get("MinWidth").toLong(), 6000);
    form->setWidth(4500);
    EXPECT_FLOAT_EQ(form->Width(), 6000);
}

TEST_F(FormPosTest, MinimisedFormIsLeftAloneUntilRestored) {
    auto form = open(frmMainDesign());
    form->setWindowState(Minimized);
    form->setWidth(4500);
    form->setHeight(1500);
    EXPECT_FLOAT_EQ(form->Width(), 4500);
    EXPECT_FLOAT_EQ(form->Height(), 1500);
    form->setWindowState(Normal);
    EXPECT_FLOAT_EQ(form->Width(), 6000);
    EXPECT_FLOAT_EQ(form->Height(), 3000);
}

// ---- The control itself -----------------------------------------------------------------

TEST_F(FormPosTest, KeepsItsFixedSize) {
    auto form = std::make_shared<host::Form>("frmMain");
    host::PropertyBag bag;
    auto& site = host::createUserControl(*form, "ZkFormPos", "ZkFormPos1", -1, form.get(), 0, 0, 1000, 1000, &bag);
    EXPECT_FLOAT_EQ(site.Width(), 240);
    EXPECT_FLOAT_EQ(site.Height(), 230);
    site.Move(0, 0, 2000, 50);
    EXPECT_FLOAT_EQ(site.Width(), 240);
    EXPECT_FLOAT_EQ(site.Height(), 230);
}

struct StoredValuesCase {
    const char* name;
    bool placedNew;               // InitProperties rather than ReadProperties
    std::map<std::string, host::Variant> stored;
    std::vector<std::string> written;
};

class WrittenProperties : public FormPosFixture, public ::testing::WithParamInterface<StoredValuesCase> {};

// A newly placed instance starts from values that differ from the defaults, so the designer
// stores all four; an instance read back stores only what differs from the defaults.
TEST_P(WrittenProperties, AreThoseThatDifferFromTheDefaults) {
    const StoredValuesCase& c = GetParam();
    auto form = std::make_shared<host::Form>("frmMain");
    form->setDesignMode(true);
    host::PropertyBag in;
    for (const auto& [k, v] : c.stored) in.WriteProperty(k, v);
    auto& site = host::createUserControl(*form, "ZkFormPos", "ZkFormPos1", -1, form.get(), 0, 0, 240, 230,
                                         c.placedNew ? nullptr : &in);
    host::PropertyBag out;
    site.control().WriteProperties(out);
    EXPECT_EQ(out.keys(), c.written);
}

INSTANTIATE_TEST_SUITE_P(
    Instances, WrittenProperties,
    ::testing::Values(
        StoredValuesCase{"NewlyPlaced", true, {}, {"MinHeight", "MinWidth", "CenterForm", "RememberFormPosition"}},
        StoredValuesCase{"AllDefaults", false, {}, {}},
        StoredValuesCase{"FrmMain", false, {{"MinWidth", 6000}, {"CenterForm", false}}, {"MinWidth", "CenterForm"}}),
    [](const auto& info) { return std::string(info.param.name); });

// The control acts on the form it sits on; placed inside another container it cannot, and
// restoring it at run time fails with an error that names it.
TEST_F(FormPosTest, InstanceInsideAnotherContainerFailsNamingItself) {
    auto form = std::make_shared<host::Form>("frmMain");
    auto& holder = form->add<host::PictureBox>("picHolder");
    host::PropertyBag bag;
    try {
        host::createUserControl(*form, "ZkFormPos", "ZkFormPos1", -1, &holder, 0, 0, 240, 230, &bag);
        ADD_FAILURE() << "restored inside a picture box without an error";
    } catch (const host::HostError& e) {
        EXPECT_EQ(e.number(), host::err::TypeMismatch);
        EXPECT_NE(e.description().find("ZkFormPos1"), std::string::npos) << e.description();
    }
}

// In a designer the control is not linked to its form: nothing moves and nothing is saved.
TEST_F(FormPosTest, FormInADesignerIsNeitherMovedNorSaved) {
    store("frmMain", {{"WindowState", "0"}, {"Left", "1500"}, {"Top", "1200"}, {"Width", "7500"}, {"Height", "4500"}});
    auto form = std::make_shared<host::Form>("frmMain");
    form->setDesignMode(true);
    form->setClientSize(6435, 3570);
    form->Move(300, 450);
    host::PropertyBag bag;
    host::createUserControl(*form, "ZkFormPos", "ZkFormPos1", -1, form.get(), 0, 0, 240, 230, &bag);
    form->load();
    form->Show();
    host::testing::processEvents();
    EXPECT_FLOAT_EQ(form->Left(), 300);
    EXPECT_FLOAT_EQ(form->Top(), 450);
    form->setWidth(1500);
    EXPECT_FLOAT_EQ(form->Width(), 1500);
    form->Move(600, 600);
    ASSERT_TRUE(form->Unload());
    EXPECT_EQ(saved("frmMain", "Left"), "1500");
}

}  // namespace
