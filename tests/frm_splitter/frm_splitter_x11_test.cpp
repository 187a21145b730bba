// frmSplitter on a real X display, in this process: the bar is dragged with the pointer
// through the X server (xdotool), and both text boxes take their new sizes.

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "app/frmMain.h"
#include "app/frmSplitter.h"
#include "host/form.h"
#include "host/globals.h"
#include "host/os.h"
#include "host/testing/fake_os.h"
#include "host/testing/input.h"
#include "host/testing/process.h"
#include "host/testing/x_server.h"
#include "host/user_control.h"

namespace {

using host::testing::eventually;

// Runs xdotool with these arguments; true when it succeeded.
bool xdotool(std::vector<std::string> args) {
    args.insert(args.begin(), "xdotool");
    const auto done = host::testing::run(args);
    return done.status.exited && done.status.code == 0;
}

float extentAlong(const host::Control& c, bool across) { return across ? c.Width() : c.Height(); }

// Both directions, whatever the form drew at random: the direction is set again by code.
class FrmSplitterOnX11 : public ::testing::TestWithParam<int32_t> {};

TEST_P(FrmSplitterOnX11, DraggingTheBarWithThePointerResizesBothBoxes) {
    ASSERT_TRUE(host::testing::onRealDisplay());
    ASSERT_TRUE(xdotool({"version"})) << "xdotool is needed to move the pointer";

    // The fake keeps the settings the position keeper writes out of the user's store; window
    // rectangles still come from the X server.
    host::testing::FakeOsScope fake;
    host::App::setPath(ZK_PROGRAM_DIR);
    registerDemoControls();
    auto form = frmSplitter::create();
    form->Show();
    ASSERT_TRUE(eventually([&] { return host::testing::findWindow(form->Caption()).has_value(); }))
        << "the form's window never appeared";

    host::Control& splitter = form->control("zkSplitter");
    auto& site = dynamic_cast<host::UserControlSite&>(splitter);
    host::Control& first = form->control("Text1");
    host::Control& second = form->control("Text2");
    splitter.let("TileMode", GetParam());
    const bool across = GetParam() == 1;
    const float pixel = host::Screen::TwipsPerPixelX();
    const float extent = extentAlong(splitter, across);
    const float firstBefore = extentAlong(first, across);
    const float secondBefore = extentAlong(second, across);
    ASSERT_FLOAT_EQ(firstBefore, std::nearbyint(extent * 30 / 100));

    host::RECT r;
    ASSERT_TRUE(host::os().GetWindowRect(splitter.hWnd(), r));
    // Two pixels past the first box lie on the 45-twip bar; the other axis at the middle.
    const int barPixel = int(firstBefore / pixel) + 2;
    const int targetPixel = int(extent * 0.6f / pixel);
    auto screen = [&](int along) -> std::vector<std::string> {
        const int middleX = (r.Left + r.Right) / 2, middleY = (r.Top + r.Bottom) / 2;
        return across ? std::vector<std::string>{std::to_string(r.Left + along), std::to_string(middleY)}
                      : std::vector<std::string>{std::to_string(middleX), std::to_string(r.Top + along)};
    };
    auto moveTo = [&](int along) {
        std::vector<std::string> args{"mousemove", "--sync"};
        for (auto& a : screen(along)) args.push_back(a);
        return args;
    };
    ASSERT_TRUE(xdotool(moveTo(barPixel)));
    eventually([&] { return site.MousePointer() != 0; });
    EXPECT_EQ(site.MousePointer(), across ? 9 : 7);
    std::vector<std::string> drag{"mousedown", "1"};
    for (auto& a : moveTo(targetPixel)) drag.push_back(a);
    drag.insert(drag.end(), {"mouseup", "1"});
    ASSERT_TRUE(xdotool(drag));

    const int16_t expectedShare = int16_t(std::nearbyint(100 / extent * float(targetPixel) * pixel));
    EXPECT_TRUE(eventually([&] { return splitter.get("TilePercence").toInt() == expectedShare; }))
        << "share " << splitter.get("TilePercence").toInt() << ", expected " << expectedShare;
    EXPECT_TRUE(eventually([&] { return site.MousePointer() == 0; }));

    const float firstAfter = extentAlong(first, across);
    EXPECT_FLOAT_EQ(firstAfter, std::nearbyint(extent * expectedShare / 100));
    EXPECT_FLOAT_EQ(extentAlong(second, across), extent - (firstAfter + 45));
    EXPECT_GT(firstAfter, firstBefore);
    EXPECT_LT(extentAlong(second, across), secondBefore);
    form->Unload();
}

INSTANTIATE_TEST_SUITE_P(BothModes, FrmSplitterOnX11, ::testing::Values(1, 0),
                         [](const auto& info) { return info.param == 1 ? "SideBySide" : "AboveBelow"; });

}  // namespace
