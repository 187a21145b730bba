/*
 * Runs the X command line tools as child processes and turns their printed text into rectangles,
 * ids and lists. Every query starts a new process and keeps nothing, so two answers may belong to
 * different moments, and callers poll until the values they need appear. Window ids from xprop are
 * brought to decimal so that they compare as plain strings with those found elsewhere. An empty
 * result means that the tool's output did not hold the expected value. The window manager is also
 * a child process, started and ended with its object.
 */
#include "desktop.h"

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <sstream>
#include <thread>

#include "host/testing/process.h"
#include "host/testing/x_server.h"

extern char** environ;

namespace desktop_test {

using namespace std::chrono_literals;
using host::testing::eventually;
using host::testing::run;

namespace {

// Starts a program found on PATH with its output discarded, and returns its process id or -1. The
// caller must hand the id to end(), which also reaps the child. The list is taken by value because
// the closing null pointer is added to it.
pid_t spawnQuietly(std::vector<const char*> argv) {
    argv.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
    pid_t pid = -1;
    if (posix_spawnp(&pid, argv[0], &actions, nullptr, const_cast<char**>(argv.data()), environ) != 0) pid = -1;
    posix_spawn_file_actions_destroy(&actions);
    return pid;
}

void end(pid_t pid) {
    // The guard matters: kill() with 0 or -1 would signal a whole process group or every process
    // it may reach.
    if (pid <= 0) return;
    kill(pid, SIGTERM);
    // Waits until the process is really gone, which also leaves no zombie.
    waitpid(pid, nullptr, 0);
}

// The text after "=" (or after "# " for window ids) of what xprop prints for one property.
std::string propertyValue(const WindowId& w, const std::string& property) {
    // "_NET_FRAME_EXTENTS(CARDINAL) = 1, 1, 20, 5" gives "1, 1, 20, 5", and "window id #
    // 0x1e00007" gives the id. A property that is not set prints neither mark and gives an empty
    // string.
    const std::string out = run({"xprop", "-id", w, property}).out;
    const auto eq = out.find(" = ");
    if (eq != std::string::npos) return out.substr(eq + 3);
    const auto hash = out.find("# ");
    return hash == std::string::npos ? std::string() : out.substr(hash + 2);
}

std::vector<std::string> splitList(const std::string& text) {
    std::vector<std::string> items;
    std::stringstream in(text);
    std::string item;
    while (std::getline(in, item, ',')) {
        item.erase(0, item.find_first_not_of(" \n"));
        item.erase(item.find_last_not_of(" \n") + 1);
        if (!item.empty()) items.push_back(item);
    }
    return items;
}

// Base 0 lets the prefix choose the base: "0x1e00007" becomes "31457287". Text that is no number
// throws.
std::string decimal(const std::string& id) { return std::to_string(std::stoul(id, nullptr, 0)); }

}  // namespace

WindowManager::WindowManager() {
    // A manager left behind by an earlier test would make openbox refuse to start.
    pid_ = spawnQuietly({"openbox", "--sm-disable", "--replace"});
    if (pid_ <= 0) return;
    // openbox announces itself before it handles requests to show windows and may drop one
    // made in between: it is ready once it has taken a probe window on.
    for (int attempt = 0; attempt < 10 && !ready_; ++attempt) {
        // A fresh title for each attempt keeps a window of an earlier probe from being taken for
        // this one.
        const std::string title = "zkdemo test probe " + std::to_string(getpid()) + "-" + std::to_string(attempt);
        const pid_t probe = spawnQuietly({"xmessage", "-title", title.c_str(), "probe"});
        ready_ = eventually([&] {
            const auto id = host::testing::findWindow(title);   // xmessage does not say its process id
            return id && managed(*id);
        }, 2s);
        end(probe);
    }
}

WindowManager::~WindowManager() { end(pid_); }

std::string describe(const Rect& r) {
    return std::to_string(r.width) + "x" + std::to_string(r.height) + "+" + std::to_string(r.x) + "+" +
           std::to_string(r.y);
}

bool managed(const WindowId& w) {
    return run({"xprop", "-id", w, "WM_STATE"}).out.find("window state: Normal") != std::string::npos;
}

std::optional<Rect> clientRect(const WindowId& w) {
    std::stringstream in(run(w == "root" ? std::vector<std::string>{"xwininfo", "-root"}
                                         : std::vector<std::string>{"xwininfo", "-id", w}).out);
    Rect r;
    int found = 0;
    for (std::string line; std::getline(in, line);) {
        // Keys are matched with their full wording because xwininfo also prints relative corners.
        // Counting the matches lets partial output be refused instead of returning zeros as if
        // measured.
        auto value = [&](const char* key, int& into) {
            const auto at = line.find(key);
            if (at == std::string::npos) return;
            into = std::stoi(line.substr(at + std::string(key).size()));
            ++found;
        };
        value("Absolute upper-left X:", r.x);
        value("Absolute upper-left Y:", r.y);
        value("  Width:", r.width);
        value("  Height:", r.height);
    }
    if (found != 4) return std::nullopt;
    return r;
}

std::optional<std::vector<int>> frameExtents(const WindowId& w) {
    std::vector<int> e;
    for (const auto& item : splitList(propertyValue(w, "_NET_FRAME_EXTENTS"))) e.push_back(std::stoi(item));
    if (e.size() != 4) return std::nullopt;
    return e;
}

std::optional<Rect> outerRect(const WindowId& w) {
    const auto client = clientRect(w);
    const auto e = frameExtents(w);
    if (!client || !e) return std::nullopt;
    const int left = (*e)[0], right = (*e)[1], top = (*e)[2], bottom = (*e)[3];
    // A client at 100,120 of 429x238 with extents 1, 1, 20, 5 gives 99,100 and 431x263.
    return Rect{client->x - left, client->y - top, client->width + left + right, client->height + top + bottom};
}

std::vector<std::string> atoms(const WindowId& w, const std::string& property) {
    return splitList(propertyValue(w, property));
}

std::optional<WindowId> transientFor(const WindowId& w) {
    const std::string value = propertyValue(w, "WM_TRANSIENT_FOR");
    if (value.empty()) return std::nullopt;
    return decimal(value.substr(0, value.find_first_of(" \n")));
}

std::vector<WindowId> stackingOrder() {
    const std::string out = run({"xprop", "-root", "_NET_CLIENT_LIST_STACKING"}).out;
    const auto hash = out.find("# ");
    std::vector<WindowId> ids;
    if (hash == std::string::npos) return ids;
    for (const auto& item : splitList(out.substr(hash + 2))) ids.push_back(decimal(item));
    return ids;
}

std::optional<host::Pixels> screenshot() { return host::testing::serverPixels("root"); }

void drag(int x, int y, int dx, int dy, int steps) {
    run({"xdotool", "mousemove", std::to_string(x), std::to_string(y)});
    std::this_thread::sleep_for(100ms);
    run({"xdotool", "mousedown", "1"});
    for (int i = 1; i <= steps; ++i) {
        std::this_thread::sleep_for(30ms);
        // Multiplying before dividing makes the last step land exactly on the target: 50 in 6
        // steps goes 8, 16, 25, 33, 41, 50, while adding 50 / 6 six times would stop at 48.
        run({"xdotool", "mousemove", std::to_string(x + dx * i / steps), std::to_string(y + dy * i / steps)});
    }
    std::this_thread::sleep_for(100ms);
    run({"xdotool", "mouseup", "1"});
}

}  // namespace desktop_test
