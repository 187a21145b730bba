#include "host/testing/window_manager.h"

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>

#include <sstream>
#include <string>

#include "host/testing/process.h"
#include "host/testing/x_server.h"

extern char** environ;

namespace host::testing {

namespace {
std::string output(const std::vector<std::string>& argv) { return run(argv).out; }
}  // namespace

bool WindowManager::wanted() { return bool(onRealDisplay()); }

bool WindowManager::running() {
    const std::string root = output({"xprop", "-root", "_NET_SUPPORTING_WM_CHECK"});
    const auto hash = root.find('#');
    if (hash == std::string::npos) return false;
    std::string id;
    std::stringstream(root.substr(hash + 1)) >> id;
    return output({"xprop", "-id", id, "_NET_WM_NAME"}).find("Openbox") != std::string::npos;
}

void WindowManager::SetUp() {
    if (!wanted()) return;
    // The test main has made sure that this is the X server the test command started for the
    // tests (real_display.h): no other display gets here. A manager that an earlier test
    // program left behind on it would make openbox refuse to start, so it is replaced.
    const char* argv[] = {"openbox", "--sm-disable", "--replace", nullptr};
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
    if (posix_spawnp(&pid_, "openbox", &actions, nullptr, const_cast<char**>(argv), environ) != 0) pid_ = 0;
    posix_spawn_file_actions_destroy(&actions);
}

void WindowManager::TearDown() {
    if (pid_ <= 0) return;
    kill(pid_, SIGTERM);
    waitpid(pid_, nullptr, 0);
    pid_ = 0;
}

}  // namespace host::testing
