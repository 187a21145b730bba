// Every real-window test program, started on a live X server (this test's own) while the
// test command's marker is missing or names another display, as when a person runs the suite
// with the DISPLAY of their desktop: it must stop at once with a message that names the
// display, and start no window manager there.

#include <gtest/gtest.h>

#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <vector>

#include "host/testing/process.h"

namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;

const std::vector<std::string> kPrograms = {ZK_REAL_WINDOW_PROGRAMS};

struct Marker {
    const char* name;
    std::optional<std::string> value;   // ZK_TEST_DISPLAY; nullopt: not set
};

class RealDisplayGuard : public ::testing::TestWithParam<Marker> {
protected:
    void SetUp() override {
        const char* display = std::getenv("DISPLAY");
        ASSERT_TRUE(display && *display) << "needs the X server that scripts/test.sh starts";
        display_ = display;
        // An openbox of our own first on PATH, which only writes down that it was started.
        bin_ = fs::temp_directory_path() / ("zk-guard-" + std::to_string(::getpid()));
        fs::create_directories(bin_);
        started_ = bin_ / "openbox-started";
        {
            std::ofstream script(bin_ / "openbox");
            script << "#!/bin/sh\necho \"$@\" >> '" << started_.string() << "'\n";
        }
        fs::permissions(bin_ / "openbox", fs::perms::owner_all);
    }
    void TearDown() override { fs::remove_all(bin_); }

    std::string display_;
    fs::path bin_, started_;
};

TEST_P(RealDisplayGuard, EveryRealWindowProgramRefusesADisplayTheTestCommandDidNotName) {
    const char* path = std::getenv("PATH");
    for (const std::string& program : kPrograms) {
        SCOPED_TRACE(program);
        host::testing::ChildProcess child({program},
                                      host::testing::environmentWith({{"ZK_TEST_DISPLAY", GetParam().value},
                                                                  {"PATH", bin_.string() + ":" + (path ? path : "")}}));
        const auto ended = child.waitFor(60s);
        if (!ended) child.terminate();
        const std::string said = child.stderrText();
        ASSERT_TRUE(ended) << "it ran on a display it was not given:\n" << said;
        EXPECT_TRUE(ended->exited && ended->code == 1) << said;
        const std::string name = fs::path(program).filename().string();
        EXPECT_NE(said.find(name + ": refusing to run on display " + display_ + " ("), std::string::npos) << said;
        EXPECT_NE(said.find("scripts/test.sh"), std::string::npos) << said;
        EXPECT_FALSE(fs::exists(started_)) << "it started a window manager there";
    }
}

INSTANTIATE_TEST_SUITE_P(Marker, RealDisplayGuard,
                         ::testing::Values(Marker{"NotSet", std::nullopt}, Marker{"OtherDisplay", ":4242"}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
