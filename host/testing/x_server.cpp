// Helpers for tests on the real X server.
#include "host/testing/x_server.h"

#include <cstdlib>
#include <sstream>
#include <thread>

#include "host/testing/input.h"
#include "host/testing/process.h"

namespace host::testing {

::testing::AssertionResult onRealDisplay() {
    const char* real = std::getenv("ZK_REAL_DISPLAY");
    const char* display = std::getenv("DISPLAY");
    if (!real || std::string(real) != "1")
        return ::testing::AssertionFailure() << "needs the X server the test command starts (ZK_REAL_DISPLAY=1)";
    if (!display || !*display) return ::testing::AssertionFailure() << "ZK_REAL_DISPLAY=1 but no DISPLAY";
    return ::testing::AssertionSuccess();
}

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

std::string regexQuoted(const std::string& text) {
    std::string out = "^";
    for (char c : text) {
        if (std::string(".[]()*+?{}|^$\\").find(c) != std::string::npos) out += '\\';
        out += c;
    }
    return out + "$";
}

std::vector<std::string> findWindows(const std::string& title, WindowSearch search) {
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

}  // namespace host::testing
