// ZkFormPos on two monitors of 64 dots per inch (22.5 twips a pixel, so window positions
// have fractions): the saved text in a locale with a decimal comma, and restored windows on
// a monitor that is there or gone.

#include <gtest/gtest.h>

#include <string>

#include "host/globals.h"
#include "host/monitors.h"
#include "host/variant.h"
#include "tests/formpos/formpos_fixture.h"

namespace {

class TwoScreens : public FormPosFixture {
protected:
    void SetUp() override {
        ASSERT_EQ(host::monitorRects().size(), 2u) << "run with the two-screen offscreen configuration";
        ASSERT_FLOAT_EQ(host::Screen::TwipsPerPixelX(), 22.5f);
        separator = host::localeDecimalSeparator();
    }
    void TearDown() override { host::setLocaleDecimalSeparator(separator); }

    char separator = '.';
};

TEST_F(TwoScreens, DecimalCommaLocaleWritesAndReadsCommaNumbers) {
    host::setLocaleDecimalSeparator(',');
    auto first = open(frmMainDesign());
    first->Move(1237.5, 1147.5, 7492.5, 4500);   // 55, 51, 333 and 200 pixels
    ASSERT_TRUE(first->Unload());
    EXPECT_EQ(saved("frmMain", "Left"), "1237,5");
    EXPECT_EQ(saved("frmMain", "Top"), "1147,5");
    EXPECT_EQ(saved("frmMain", "Width"), "7492,5");
    EXPECT_EQ(saved("frmMain", "Height"), "4500");

    auto second = open(frmMainDesign());
    EXPECT_FLOAT_EQ(second->Left(), 1237.5);
    EXPECT_FLOAT_EQ(second->Top(), 1147.5);
    EXPECT_FLOAT_EQ(second->Width(), 7492.5);
    EXPECT_FLOAT_EQ(second->Height(), 4500);
}

struct MonitorCase {
    const char* name;
    int leftPixel, topPixel;
    bool kept;
};

class RestoredOnMonitors : public TwoScreens, public ::testing::WithParamInterface<MonitorCase> {};

// Every attached monitor counts, not only the primary one; a place on none of them (a
// monitor removed since) is replaced by the centre of the primary monitor.
TEST_P(RestoredOnMonitors, KeepsAPlaceOnAnyMonitorAndCentresOtherwise) {
    const MonitorCase& c = GetParam();
    const float px = host::Screen::TwipsPerPixelX();
    const std::string left = host::numberToText(c.leftPixel * px, true);
    const std::string top = host::numberToText(c.topPixel * px, true);
    store("frmMain", {{"WindowState", "0"}, {"Left", left}, {"Top", top}, {"Width", "9000"}, {"Height", "4500"}});
    auto form = open(frmMainDesign());
    if (c.kept) {
        EXPECT_FLOAT_EQ(form->Left(), c.leftPixel * px);
        EXPECT_FLOAT_EQ(form->Top(), c.topPixel * px);
    } else {
        EXPECT_NEAR(form->Left(), (1024 * px - form->Width()) / 2, px);
        EXPECT_NEAR(form->Top(), (768 * px - form->Height()) / 2, px);
    }
}

INSTANTIATE_TEST_SUITE_P(Places, RestoredOnMonitors,
                         ::testing::Values(MonitorCase{"OnThePrimary", 100, 100, true},
                                           MonitorCase{"OnTheRightMonitor", 1200, 100, true},
                                           MonitorCase{"AcrossBothMonitors", 900, 300, true},
                                           MonitorCase{"BelowTheRightMonitor", 1200, 650, false},
                                           MonitorCase{"BeyondTheRightMonitor", 1900, 100, false}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
