// Helpers for tests on the real X server.
#include "host/testing/x_server.h"

#include <cstdlib>
#include <iterator>
#include <sstream>
#include <thread>

#include "host/testing/input.h"
#include "host/testing/process.h"

namespace host::testing {

::testing::AssertionResult onRealDisplay() {
    const char* real = std::getenv("ZK_REAL_DISPLAY");
    const char* display = std::getenv("DISPLAY");
    // The result carries its reason, so an assertion on it prints why the display is missing,
    // while WindowManager::wanted uses it as a plain bool.
    if (!real || std::string(real) != "1")
        return ::testing::AssertionFailure() << "needs the X server the test command starts (ZK_REAL_DISPLAY=1)";
    if (!display || !*display) return ::testing::AssertionFailure() << "ZK_REAL_DISPLAY=1 but no DISPLAY";
    return ::testing::AssertionSuccess();
}

// Events are processed before each check, because the condition may depend on Qt handling what the
// X server sent. The check after the loop gives a last chance at the deadline, so done runs at
// least once even with a limit of zero.
bool eventually(const std::function<bool()>& done, std::chrono::milliseconds limit) {
    const auto deadline = std::chrono::steady_clock::now() + limit;
    while (std::chrono::steady_clock::now() < deadline) {
        processEvents();
        if (done()) return true;
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    processEvents();
    return done();
}

// Anchors and escapes the title so that it matches only as a whole: "Save (1)" becomes "^Save
// \(1\)$".
std::string regexQuoted(const std::string& text) {
    std::string out = "^";
    for (char c : text) {
        if (std::string(".[]()*+?{}|^$\\").find(c) != std::string::npos) out += '\\';
        out += c;
    }
    return out + "$";
}

std::vector<std::string> findWindows(const std::string& title, WindowSearch search) {
    // With --all a window must meet every condition given; xdotool otherwise accepts a window that
    // meets any one of them.
    std::vector<std::string> argv{"xdotool", "search", "--all"};
    if (!search.includeUnmapped) argv.push_back("--onlyvisible");
    if (search.pid > 0) argv.insert(argv.end(), {"--pid", std::to_string(search.pid)});
    argv.insert(argv.end(), {"--name", regexQuoted(title)});
    std::istringstream lines(run(argv).out);
    std::vector<std::string> ids;
    for (std::string id; std::getline(lines, id);)
        if (!id.empty()) ids.push_back(id);
    return ids;
}

std::optional<std::string> findWindow(const std::string& title, WindowSearch search) {
    auto ids = findWindows(title, search);
    if (ids.empty()) return std::nullopt;
    return ids.front();
}

std::optional<RECT> serverRect(const std::string& window) {
    const std::string info = run({"xwininfo", "-id", window}).out;
    // Lines such as "  Absolute upper-left X:  485".
    auto field = [&](const std::string& name) -> std::optional<int> {
        // The newline and two spaces tie the label to the start of a line. Together with the colon
        // they are the 4 characters added to the name's length below, which puts the reading just
        // after the colon.
        const size_t at = info.find("\n  " + name + ":");
        if (at == std::string::npos) return std::nullopt;
        std::istringstream value(info.substr(at + name.size() + 4));
        int v = 0;
        if (!(value >> v)) return std::nullopt;
        return v;
    };
    const auto left = field("Absolute upper-left X"), top = field("Absolute upper-left Y");
    const auto width = field("Width"), height = field("Height");
    if (!left || !top || !width || !height) return std::nullopt;
    // Right and bottom lie one past the last pixel: left 485 and width 100 give right 585.
    return RECT{*left, *top, *left + *width, *top + *height};
}

std::optional<Pixels> serverPixels(const std::string& window) {
    std::istringstream in(run({"import", "-window", window, "-depth", "8", "ppm:-"}).out);
    std::string magic;
    int width = 0, height = 0, maxValue = 0;
    if (!(in >> magic >> width >> height >> maxValue) || magic != "P6" || maxValue != 255) return std::nullopt;
    // Exactly one whitespace byte separates the header from the pixels. Skipping more could
    // swallow pixel bytes that happen to have the value of a space or newline.
    in.get();
    const std::string rgb(std::istreambuf_iterator<char>(in), {});
    // Truncated output is rejected here, so the loop below can index three bytes for each pixel.
    if (rgb.size() < size_t(width) * size_t(height) * 3) return std::nullopt;
    Pixels px(width, height);
    // Packs each pixel as 0xRRGGBB: the bytes 255, 128, 0 become 0xFF8000. The uint8_t casts
    // matter where char is signed, since a byte above 127 would otherwise spread ones over the
    // higher colours.
    for (size_t i = 0; i < px.data.size(); ++i)
        px.data[i] = uint32_t(uint8_t(rgb[3 * i])) << 16 | uint32_t(uint8_t(rgb[3 * i + 1])) << 8 | uint8_t(rgb[3 * i + 2]);
    return px;
}

}  // namespace host::testing
