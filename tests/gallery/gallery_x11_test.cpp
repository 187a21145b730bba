// frmGallery on a real X display, in this process: a cell of the table is clicked with the
// pointer and typed into with the keyboard through the X server (xdotool). The typed text is
// read back through the table, and independently from the screen: the edited cell's pixels
// on the X screen equal those of another cell of its column given the same text by code.

#include <gtest/gtest.h>

#include <QImage>   // reads the screenshot taken by ImageMagick's import

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <vector>
#include <string>
#include <thread>

#include "app/demoForms.h"
#include "app/frmMain.h"
#include "controls/table/ZkTable.h"
#include "host/form.h"
#include "host/globals.h"
#include "host/grid.h"
#include "host/os.h"
#include "host/testing/fake_os.h"
#include "host/testing/input.h"
#include "host/testing/process.h"
#include "host/testing/x_server.h"
#include "host/testing/window_manager.h"

namespace {

using host::testing::eventually;

// Runs a tool with these arguments; true when it succeeded.
bool tool(const std::vector<std::string>& args) {
    const auto done = host::testing::run(args);
    return done.status.exited && done.status.code == 0;
}
bool xdotool(std::vector<std::string> args) {
    args.insert(args.begin(), "xdotool");
    return tool(args);
}

// Lets the program run for a moment, so that what the X server was sent is handled.
void settle() {
    const auto until = std::chrono::steady_clock::now() + std::chrono::milliseconds(300);
    while (std::chrono::steady_clock::now() < until) {
        host::testing::processEvents();
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
}

// Keyboard focus follows clicks, as on a desktop.
[[maybe_unused]] ::testing::Environment* const windowManager =
    ::testing::AddGlobalTestEnvironment(new host::testing::WindowManager);

struct ScreenCell {
    int left, top, width, height;
};

TEST(GalleryOnX11, ACellTypedIntoWithThePointerAndKeyboardHoldsAndShowsTheText) {
    ASSERT_TRUE(host::testing::onRealDisplay());
    ASSERT_TRUE(xdotool({"version"})) << "xdotool is needed to move the pointer and type";

    ASSERT_TRUE(eventually(host::testing::WindowManager::running)) << "openbox did not start";

    host::testing::FakeOsScope fake;
    host::App::setPath(ZK_PROGRAM_DIR);
    registerDemoControls();
    auto form = createDemoForm("frmGallery");
    ASSERT_TRUE(form);
    form->Show();
    ASSERT_TRUE(eventually([&] { return host::testing::findWindow(form->Caption()).has_value(); }))
        << "the gallery's window never appeared";
    settle();

    host::Control& site = form->control("ZkTable1");
    ZkTable& table = *dynamic_cast<host::UserControlSite&>(site).as<ZkTable>();
    host::Grid& grid = table.ctl<host::Grid>("tblTable");
    host::RECT g;
    ASSERT_TRUE(host::os().GetWindowRect(grid.hWnd(), g));
    const float px = host::Screen::TwipsPerPixelX(), py = host::Screen::TwipsPerPixelY();
    const int rowPixels = int(grid.RowHeight() / py);
    // Column 5 ("Note"): row 4 is edited, row 8 gets the same text by code.
    auto cellOnScreen = [&](int32_t row, int32_t col) {
        int x = g.Left + 2;
        for (int32_t c = 0; c < col; ++c) x += int(grid.ColWidth(c) / px);
        return ScreenCell{x, g.Top + 2 + rowPixels * row, int(grid.ColWidth(col) / px), rowPixels};
    };
    const ScreenCell edited = cellOnScreen(4, 5), reference = cellOnScreen(8, 5);

    // Into the cell in small steps, as a hand moves, then a click and the keys.
    const int cx = edited.left + edited.width / 2, cy = edited.top + edited.height / 2;
    for (int step = 4; step >= 0; --step)
        ASSERT_TRUE(xdotool({"mousemove", "--sync", std::to_string(cx - 12 * step), std::to_string(cy + 6 * step)}));
    ASSERT_TRUE(xdotool({"click", "1"}));
    ASSERT_TRUE(eventually([&] { return table.ctl<host::TextBox>("txtEdit").Visible(); })) << "the editor did not open";
    EXPECT_EQ(grid.Row(), 4);
    EXPECT_EQ(grid.Col(), 5);
    ASSERT_TRUE(xdotool({"type", "--delay", "40", "Kiwi 7"}));
    ASSERT_TRUE(xdotool({"key", "Return"}));
    ASSERT_TRUE(eventually([&] { return table.TextRC(4, 5) == "Kiwi 7"; })) << "the cell holds '" << table.TextRC(4, 5) << "'";
    EXPECT_EQ(grid.Row(), 5) << "Enter moves the editor down";

    // The screen: the edited cell against a cell of the same column given the text by code.
    table.setTextRC(8, 5, "Kiwi 7");
    settle();
    const std::string shot = ::testing::TempDir() + "gallery_x11_screen.png";
    ASSERT_TRUE(tool({"import", "-window", "root", shot})) << "ImageMagick's import is needed to read the screen";
    const QImage screen(QString::fromStdString(shot));
    ASSERT_FALSE(screen.isNull());
    auto crop = [&](const ScreenCell& c) { return screen.copy(c.left, c.top, c.width - 1, c.height - 1); };
    EXPECT_TRUE(crop(edited) == crop(reference)) << "the edited cell does not show 'Kiwi 7' as a rendered cell does";
    EXPECT_FALSE(crop(edited) == crop(cellOnScreen(3, 5))) << "the comparison tells different texts apart";
    if (const char* keep = std::getenv("ZK_SAVE_SCREENSHOT")) screen.save(QString::fromUtf8(keep));
    std::remove(shot.c_str());
    form->Unload();
}

}  // namespace
