// frmSplitter on a real X display, in this process: the bar is dragged with the pointer
// through the X server (xdotool) the way a hand drags it, in small steps with pauses in which
// the program runs, and what the screen then shows is read back from the X server.

#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <fstream>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "app/frmMain.h"
#include "app/frmSplitter.h"
#include "host/children.h"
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

// The pause of a hand between two small moves; the program keeps running meanwhile.
void pause() {
    const auto until = std::chrono::steady_clock::now() + std::chrono::milliseconds(50);
    while (std::chrono::steady_clock::now() < until) {
        host::testing::processEvents();
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
}

bool operator==(const host::RECT& a, const host::RECT& b) {
    return a.Left == b.Left && a.Top == b.Top && a.Right == b.Right && a.Bottom == b.Bottom;
}

void writePpm(const host::Pixels& px, const std::string& path) {
    std::ofstream f(path, std::ios::binary);
    f << "P6\n" << px.width << " " << px.height << "\n255\n";
    for (uint32_t c : px.data) {
        const char rgb[3] = {char((c >> 16) & 0xFF), char((c >> 8) & 0xFF), char(c & 0xFF)};
        f.write(rgb, 3);
    }
}

// Both directions, whatever the form drew at random: the direction is set again by code.
class FrmSplitterOnX11 : public ::testing::TestWithParam<int32_t> {
protected:
    void SetUp() override {
        ASSERT_TRUE(host::testing::onRealDisplay());
        ASSERT_TRUE(xdotool({"version"})) << "xdotool is needed to move the pointer";
        // The fake keeps the settings the position keeper writes out of the user's store;
        // window rectangles still come from the platform layer.
        fake = std::make_unique<host::testing::FakeOsScope>();
        host::App::setPath(ZK_PROGRAM_DIR);
        registerDemoControls();
        form = frmSplitter::create();
        form->Show();
        ASSERT_TRUE(eventually([&] {
            window = host::testing::findWindow(form->Caption()).value_or("");
            return !window.empty();
        })) << "the form's window never appeared";

        splitter = &form->control("zkSplitter");
        first = &form->ctl<host::TextBox>("Text1");
        second = &form->ctl<host::TextBox>("Text2");
        splitter->let("TileMode", GetParam());
        // A window manager may still be placing the window: wait until the X server and the
        // program agree where the client area is and it stays there, so that a pointer
        // position means the same to both.
        ASSERT_TRUE(eventually([&] {
            const auto x11 = host::testing::serverRect(window);
            if (!x11 || !host::os().GetWindowRect(splitter->hWnd(), client) || !(client == *x11)) return false;
            pause();
            const auto again = host::testing::serverRect(window);
            return again && *again == *x11;
        })) << "the X server and the program never agreed on the window's place";
    }

    void TearDown() override {
        if (form) form->Unload();
        form.reset();
        fake.reset();
    }

    bool across() const { return GetParam() == 1; }
    float extentTwips() const { return across() ? splitter->Width() : splitter->Height(); }
    int extentPixels() const { return across() ? client.Right - client.Left : client.Bottom - client.Top; }
    float firstExtent() const { return across() ? first->Width() : first->Height(); }
    int16_t share() const { return splitter->get("TilePercence").toInt(); }
    int16_t pointer() const { return dynamic_cast<host::UserControlSite&>(*splitter).MousePointer(); }
    // The first pixel of the bar, two pixels past the first box.
    int barPixel() const { return int(firstExtent() / host::Screen::TwipsPerPixelX()) + 2; }

    // The screen position of a point along the tiling direction, a third of the way across
    // the other axis.
    std::vector<std::string> at(int along) const {
        const int x = across() ? client.Left + along : client.Left + (client.Right - client.Left) / 3;
        const int y = across() ? client.Top + (client.Bottom - client.Top) / 3 : client.Top + along;
        return {std::to_string(x), std::to_string(y)};
    }
    bool moveTo(int along) const {
        std::vector<std::string> args{"mousemove", "--sync"};
        for (auto& a : at(along)) args.push_back(a);
        return xdotool(args);
    }

    // The share the splitter takes for the pointer at a pixel along its extent, as it rounds
    // it, or the last one when that share lies on or beyond the limits (5 and 98).
    int16_t shareFor(int along, int16_t last) const {
        const double position = along * double(host::Screen::TwipsPerPixelX());
        const double s = std::nearbyint(100 / double(extentTwips()) * position);
        return s > 5 && s < 98 ? int16_t(s) : last;
    }

    // Presses on the bar, moves through the positions one small step at a time with a hand's
    // pause after each, and releases. After every step the boundary has followed the pointer.
    void dragInSteps(const std::vector<int>& positions) {
        ASSERT_TRUE(moveTo(barPixel()));
        pause();
        ASSERT_TRUE(xdotool({"mousedown", "1"}));
        pause();
        int16_t expected = share();
        for (int along : positions) {
            SCOPED_TRACE("pointer at " + std::to_string(along) + " of " + std::to_string(extentPixels()));
            ASSERT_TRUE(moveTo(along));
            expected = shareFor(along, expected);
            EXPECT_TRUE(eventually([&] { return share() == expected; }))
                << "share " << share() << ", expected " << expected;
            expectTiledAt(expected);
            EXPECT_EQ(pointer(), across() ? 9 : 7);
            pause();
        }
        ASSERT_TRUE(xdotool({"mouseup", "1"}));
        EXPECT_TRUE(eventually([&] { return pointer() == 0; }));
        EXPECT_EQ(share(), expected);
    }

    void expectTiledAt(int16_t percent) const {
        const float a = std::nearbyint(extentTwips() * percent / 100);
        EXPECT_FLOAT_EQ(firstExtent(), a);
        EXPECT_FLOAT_EQ(across() ? second->Left() : second->Top(), a + 45);
        EXPECT_FLOAT_EQ(across() ? second->Left() + second->Width() : second->Top() + second->Height(),
                        extentTwips());
    }

    // Neither box took part in the drag: a box that got the moves would select its text.
    void expectBoxesUntouched() const {
        EXPECT_EQ(first->Text(), "Text1");
        EXPECT_EQ(second->Text(), "Text2");
        EXPECT_EQ(first->SelLength(), 0);
        EXPECT_EQ(second->SelLength(), 0);
    }

    // The screen shows what the form's windows draw now: the boxes where they lie, and nothing
    // left over from where they were. Read back a few times, as a blinking text cursor may
    // change between reading the screen and drawing the form.
    void expectScreenShowsTheForm() {
        host::Pixels screen, drawn;
        const bool same = eventually([&] {
            const auto shown = host::testing::serverPixels(window);
            if (!shown) return false;
            screen = *shown;
            drawn = host::testing::grab(*form);
            return drawn.width == screen.width && drawn.height == screen.height && drawn.data == screen.data;
        });
        if (!same) {
            const std::string dir = ::testing::TempDir();
            writePpm(screen, dir + "frm_splitter_screen.ppm");
            writePpm(drawn, dir + "frm_splitter_drawn.ppm");
            ADD_FAILURE() << "the screen differs from what the form draws; see " << dir
                          << "frm_splitter_screen.ppm and " << dir << "frm_splitter_drawn.ppm";
        }
    }

    std::unique_ptr<host::testing::FakeOsScope> fake;
    std::shared_ptr<frmSplitter> form;
    std::string window;   // the X window of the form's client area
    host::RECT client;   // the client area on the screen
    host::Control* splitter = nullptr;
    host::TextBox* first = nullptr;
    host::TextBox* second = nullptr;
};

// Six moves of ten pixels away from the first box, on past the far edge of the window (the
// boundary stops at the last share below 98 % while the drag goes on), back in, then the other
// way down to the near edge and past it.
TEST_P(FrmSplitterOnX11, TheBoundaryFollowsADragInSmallSteps) {
    ASSERT_EQ(share(), 30);
    std::vector<int> forward;
    for (int step = 1; step <= 6; ++step) forward.push_back(barPixel() + 10 * step);
    const int end = extentPixels();
    for (int along : {end - 12, end - 4, end + 15, end + 40, end - 25}) forward.push_back(along);
    dragInSteps(forward);
    expectBoxesUntouched();
    expectScreenShowsTheForm();

    std::vector<int> back;
    for (int step = 1; step <= 6; ++step) back.push_back(barPixel() - 10 * step);
    for (int along : {30, 12, 6, -20, 20}) back.push_back(along);
    dragInSteps(back);
    expectBoxesUntouched();
    expectScreenShowsTheForm();
}

// A press, one jump and the release, handled together: the boundary lands where the pointer
// was released.
TEST_P(FrmSplitterOnX11, AQuickJumpMovesTheBoundaryToo) {
    ASSERT_TRUE(moveTo(barPixel()));
    EXPECT_TRUE(eventually([&] { return pointer() != 0; }));
    EXPECT_EQ(pointer(), across() ? 9 : 7);
    const int target = int(extentPixels() * 0.6);
    std::vector<std::string> jump{"mousedown", "1", "mousemove", "--sync"};
    for (auto& a : at(target)) jump.push_back(a);
    jump.insert(jump.end(), {"mouseup", "1"});
    ASSERT_TRUE(xdotool(jump));
    const int16_t expected = shareFor(target, 30);
    EXPECT_TRUE(eventually([&] { return share() == expected; })) << "share " << share() << ", expected " << expected;
    EXPECT_TRUE(eventually([&] { return pointer() == 0; }));
    expectTiledAt(expected);
    expectBoxesUntouched();
    expectScreenShowsTheForm();
}

INSTANTIATE_TEST_SUITE_P(BothModes, FrmSplitterOnX11, ::testing::Values(1, 0),
                         [](const auto& info) { return info.param == 1 ? "SideBySide" : "AboveBelow"; });

}  // namespace
