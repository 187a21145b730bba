// zkdesigner on the test command's X server with openbox, driven by real X input as a person
// would: a click on a panel button, F4, a caption typed, Enter on OK, Ctrl+S; then the
// button's context menu.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "host/testing/process.h"
#include "host/testing/window_manager.h"
#include "host/testing/x_server.h"

namespace {

using namespace std::chrono_literals;
using host::testing::ChildProcess;
using host::testing::eventually;
using host::testing::run;

// Initialising this variable is what registers the window manager environment, before any test
// starts; nothing reads the pointer afterwards, and googletest owns the object and deletes it.
[[maybe_unused]] ::testing::Environment* const windowManager =
    ::testing::AddGlobalTestEnvironment(new host::testing::WindowManager);

// Binary mode keeps the bytes as stored for the exact comparisons below. A file that can't be
// opened reads as an empty string.
std::string readFile(const std::filesystem::path& p) {
    std::ifstream in(p, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// The designer is a separate process, so each step polls for its visible effect (a window, the
// focus, the file's text) before the next input is sent.
TEST(DesignerOnX, APanelButtonsCaptionTypedOnItsPageIsSaved) {
    ASSERT_TRUE(host::testing::onRealDisplay());
    namespace fs = std::filesystem;
    // The process id keeps parallel runs apart. The test saves over its form, so it works on a
    // copy in here.
    const fs::path dir = fs::temp_directory_path() / ("zkdesigner-x11-" + std::to_string(::getpid()));
    fs::remove_all(dir);
    fs::create_directories(dir);
    fs::copy(fs::path(ZK_PROGRAM_DIR) / "forms" / "pictures", dir / "pictures", fs::copy_options::recursive);
    const fs::path form = dir / "frmMain.json";
    fs::copy_file(fs::path(ZK_PROGRAM_DIR) / "forms" / "frmMain.json", form);
    const std::string original = readFile(form);

    // The xcb platform makes Qt open real X windows, which xdotool can find and drive, whatever
    // platform the environment names.
    ChildProcess designer({ZKDESIGNER_PATH, form.string()}, host::testing::environmentWith({{"QT_QPA_PLATFORM", "xcb"}}));
    const std::string caption = "This is demo program for Quorv's ActiveX controls";
    std::optional<std::string> window;
    // The assignment inside the condition keeps the id of the window found for the steps that
    // follow.
    ASSERT_TRUE(eventually([&] { return (window = host::testing::findWindow(caption, {.pid = designer.pid()})).has_value(); }, 20s))
        << designer.stderrText();
    std::optional<host::RECT> inside;
    ASSERT_TRUE(eventually([&] { return (inside = host::testing::serverRect(*window)).has_value(); }));

    // "Display Progress", cmdAction(3), lies on ZkPanel1 at (3990 + 405, 420 + 990) twips.
    const int x = inside->Left + (3990 + 405) / 15 + 40, y = inside->Top + (420 + 990) / 15 + 12;
    // At 15 twips to a pixel, the target is 293 + 40 = 333 pixels right of the window's inner left
    // edge and 94 + 12 = 106 below its top. The pointer starts 30 left and 20 above and arrives in
    // ten steps, the last exactly on (x, y), where the click falls.
    run({"xdotool", "mousemove", std::to_string(x - 30), std::to_string(y - 20)});
    for (int i = 1; i <= 10; ++i)
        run({"xdotool", "mousemove", std::to_string(x - 30 + 3 * i), std::to_string(y - 20 + 2 * i)});
    run({"xdotool", "click", "1"});
    run({"xdotool", "key", "F4"});
    ASSERT_TRUE(eventually([&] { return host::testing::findWindow("cmdAction(3) Properties", {.pid = designer.pid()}).has_value(); }, 10s))
        << "F4 opened no property pages";
    const std::string pages = *host::testing::findWindow("cmdAction(3) Properties", {.pid = designer.pid()});
    // Typed keys go to the window with the focus, so typing must wait until the pages are active.
    ASSERT_TRUE(eventually([&] {
        const auto active = run({"xdotool", "getactivewindow"});
        return active.out.find(pages) != std::string::npos;
    }, 10s));
    run({"xdotool", "type", "--delay", "40", "Start"});
    run({"xdotool", "key", "Return"});
    ASSERT_TRUE(eventually([&] { return !host::testing::findWindow("cmdAction(3) Properties", {.pid = designer.pid()}); }, 10s))
        << "Enter did not close the pages";
    // Activation is requested again on each try, since Ctrl+S must reach the main window.
    ASSERT_TRUE(eventually([&] {
        run({"xdotool", "windowactivate", "--sync", *window});
        return run({"xdotool", "getactivewindow"}).out.find(*window) != std::string::npos;
    }, 10s));
    run({"xdotool", "key", "ctrl+s"});
    ASSERT_TRUE(eventually([&] { return readFile(form) != original; }, 10s)) << "Ctrl+S saved nothing";

    std::string expected = original;
    const std::string from = "\"string\": \"Display Progress\"";
    // Only this one string may differ in the saved file; everything else must match byte for byte.
    expected.replace(expected.find(from), from.size(), "\"string\": \"Start\"");
    EXPECT_EQ(readFile(form), expected);

    // The context menu of a right-click: its Delete (access key D) removes the button. The
    // menu is a window of the program's own, mapped while it is open.
    const auto windowsShown = [&] {
        const std::string out =
            run({"xdotool", "search", "--onlyvisible", "--pid", std::to_string(designer.pid()), "--name", ""}).out;
        // xdotool prints one window id per line, so newlines count windows.
        return std::count(out.begin(), out.end(), '\n');
    };
    const auto before = windowsShown();
    run({"xdotool", "mousemove", std::to_string(x), std::to_string(y)});
    run({"xdotool", "click", "3"});
    ASSERT_TRUE(eventually([&] { return windowsShown() > before; }, 10s)) << "a right-click opened no menu";
    run({"xdotool", "key", "d"});
    run({"xdotool", "key", "ctrl+s"});
    // The first save put "Start" in the file, so its absence shows that a second save ran without
    // the button.
    ASSERT_TRUE(eventually([&] { return readFile(form).find("\"Start\"") == std::string::npos; }, 10s))
        << "the context menu's Delete removed nothing";
    EXPECT_EQ(readFile(form).find("\"index\": 3"), std::string::npos);
    designer.terminate();
    fs::remove_all(dir);
}

}  // namespace
