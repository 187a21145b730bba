// frmMain's shell: the window's stored settings, its children and the layout on resize.

#include <gtest/gtest.h>

#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include "app/frmMain.h"
#include "host/children.h"
#include "host/globals.h"
#include "host/testing/fake_os.h"
#include "host/testing/input.h"

namespace {

struct Rect {
    float left, top, width, height;
};

Rect rectOf(const host::Control& c) { return {c.Left(), c.Top(), c.Width(), c.Height()}; }

void expectRect(const host::Control& c, Rect r) {
    SCOPED_TRACE(c.Name());
    EXPECT_FLOAT_EQ(c.Left(), r.left);
    EXPECT_FLOAT_EQ(c.Top(), r.top);
    EXPECT_FLOAT_EQ(c.Width(), r.width);
    EXPECT_FLOAT_EQ(c.Height(), r.height);
}

class FrmMainTest : public ::testing::Test {
protected:
    void SetUp() override {
        host::App::setPath(ZK_PROGRAM_DIR);
        registerDemoControls();
        form = frmMain::create();
    }
    void TearDown() override {
        if (form->loaded()) form->Unload();
    }

    void resizeClient(float width, float height) {
        form->setClientSize(width, height);
        host::testing::processEvents();
    }

    host::testing::FakeOsScope fakeOs;
    std::shared_ptr<frmMain> form;
};

TEST_F(FrmMainTest, WindowTakesItsStoredSettings) {
    EXPECT_EQ(form->Name(), "frmMain");
    EXPECT_EQ(form->Caption(), "This is demo program for Quorv's ActiveX controls");
    EXPECT_TRUE(form->KeyPreview());
    EXPECT_EQ(form->ScaleMode(), host::scalemode::Twip);
    form->Show();
    host::testing::processEvents();
    EXPECT_FLOAT_EQ(form->ScaleWidth(), 6435);
    EXPECT_FLOAT_EQ(form->ScaleHeight(), 3570);
}

TEST_F(FrmMainTest, LabelsAndTimerTakeTheirStoredValues) {
    struct Row {
        const char* name;
        Rect rect;
        int16_t tabIndex;
        const char* caption;
    };
    const Row rows[] = {
        {"lblOnTop", {2070, 1620, 1545, 1005}, 8, ""},
        {"lblInstructions", {2070, 720, 1500, 825}, 3,
         "Try to resize and move the form, then close it and open again (ZkFormPos)"},
        {"Label1", {0, 450, 2040, 240}, 2, "This is ZkPicture ActiveX:"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        auto& label = form->ctl<host::Label>(row.name);
        expectRect(label, row.rect);
        EXPECT_EQ(label.TabIndex(), row.tabIndex);
        EXPECT_EQ(label.Caption(), row.caption);
    }
    auto& timer = form->ctl<host::Timer>("timProgress");
    EXPECT_FALSE(timer.Enabled());
    EXPECT_EQ(timer.Interval(), 500);
}

// Stored switched off, the progress timer never ticks on its own; switched on, it ticks
// every 500 ms. (The form's own handler is replaced here so that the ticks can be counted.)
TEST_F(FrmMainTest, ProgressTimerTicksOnlyOnceSwitchedOn) {
    int ticks = 0;
    form->handle("timProgress", "Timer", [&](host::Event&) { ++ticks; });
    form->Show();
    fakeOs->advance(5000);
    EXPECT_EQ(ticks, 0);

    form->ctl<host::Timer>("timProgress").setEnabled(true);
    fakeOs->advance(499);
    EXPECT_EQ(ticks, 0);
    fakeOs->advance(1001);
    EXPECT_EQ(ticks, 3);
}

struct LayoutCase {
    const char* name;
    float clientWidth, clientHeight;
    float toolBarHeight;   // panMenu's height (420 as stored)
    Rect picture;
    float labelsLeft;
};

void PrintTo(const LayoutCase& c, std::ostream* os) { *os << c.name; }

class FrmMainLayoutTest : public FrmMainTest, public ::testing::WithParamInterface<LayoutCase> {};

// The picture box fills a quarter of the width between Label1 and the bottom band; both
// labels follow its right edge at 45 twips, keeping their own top and size. (ZkFormPos1 keeps
// the window at least 6000 x 3000 twips, so the bands are made taller to run short of room.)
TEST_P(FrmMainLayoutTest, PictureBoxAndLabelsFollowTheClientArea) {
    const LayoutCase& c = GetParam();
    form->Show();
    host::testing::processEvents();
    form->control("panMenu").setHeight(c.toolBarHeight);
    resizeClient(c.clientWidth, c.clientHeight);
    form->resized();
    ASSERT_FLOAT_EQ(form->ScaleWidth(), c.clientWidth);
    ASSERT_FLOAT_EQ(form->ScaleHeight(), c.clientHeight);
    ASSERT_FLOAT_EQ(form->control("panMenu").Height(), c.toolBarHeight);
    ASSERT_FLOAT_EQ(form->control("zkProgress").Height(), 285);

    expectRect(form->control("ZkPicture1"), c.picture);
    expectRect(form->control("lblInstructions"), {c.labelsLeft, 720, 1500, 825});
    expectRect(form->control("lblOnTop"), {c.labelsLeft, 1620, 1545, 1005});
    expectRect(form->control("Label1"), {0, 450, 2040, 240});
    // The docked bands keep to their edges: the status strip at the bottom, the button
    // panel at the right of the tool bar.
    EXPECT_FLOAT_EQ(form->control("zkProgress").Top(), c.clientHeight - 285);
    EXPECT_FLOAT_EQ(form->control("ZkPanel1").Left(), c.clientWidth - 2445);
}

INSTANTIATE_TEST_SUITE_P(
    Sizes, FrmMainLayoutTest,
    ::testing::Values(
        LayoutCase{"StartingSize", 6435, 3570, 420, {0, 690, 1608.75f, 2625}, 1653.75f},
        LayoutCase{"Narrower", 6000, 3570, 420, {0, 690, 1500, 2625}, 1545},
        LayoutCase{"Wider", 6600, 3570, 420, {0, 690, 1650, 2625}, 1695},
        LayoutCase{"WiderAndTaller", 9000, 4500, 420, {0, 690, 2250, 3555}, 2295},
        LayoutCase{"TallerToolBar", 6435, 3570, 1020, {0, 690, 1608.75f, 2025}, 1653.75f},
        // The three bands (3045 + 240 + 285) take the whole height: nothing is left.
        LayoutCase{"BandsFillTheHeight", 6435, 3570, 3045, {0, 690, 1608.75f, 0}, 1653.75f},
        // Taller than the client area: the height would be negative and is held at 0.
        LayoutCase{"BandsTallerThanTheHeight", 6435, 3570, 3300, {0, 690, 1608.75f, 0}, 1653.75f}),
    [](const ::testing::TestParamInfo<LayoutCase>& info) { return std::string(info.param.name); });

TEST_F(FrmMainTest, MinimisedWindowLeavesEveryChildWhereItWas) {
    form->Show();
    host::testing::processEvents();
    const Rect picture = rectOf(form->control("ZkPicture1"));
    const Rect instructions = rectOf(form->control("lblInstructions"));
    const Rect onTop = rectOf(form->control("lblOnTop"));
    ASSERT_FLOAT_EQ(picture.width, 1608.75f);

    form->setWindowState(host::windowstate::Minimized);
    host::testing::processEvents();
    resizeClient(9000, 4500);
    form->resized();   // a Resize while minimised
    expectRect(form->control("ZkPicture1"), picture);
    expectRect(form->control("lblInstructions"), instructions);
    expectRect(form->control("lblOnTop"), onTop);

    // Restoring runs the layout again for the new client area.
    form->setWindowState(host::windowstate::Normal);
    host::testing::processEvents();
    ASSERT_FLOAT_EQ(form->ScaleWidth(), 9000);
    expectRect(form->control("ZkPicture1"), {0, 690, 2250, 3555});
    EXPECT_FLOAT_EQ(form->control("lblInstructions").Left(), 2295);
    EXPECT_FLOAT_EQ(form->control("lblOnTop").Left(), 2295);
}

}  // namespace
