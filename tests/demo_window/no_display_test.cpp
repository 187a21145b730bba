// zkdemo started where there is no window system: one line saying so, and a failure status.

#include <gtest/gtest.h>

#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "host/testing/process.h"

namespace {

TEST(DemoWithoutDisplay, SaysSoInOneLineAndFails) {
    host::testing::ChildProcess demo({ZKDEMO_PATH}, host::testing::environmentWith({{"DISPLAY", std::nullopt},
                                                                            {"WAYLAND_DISPLAY", std::nullopt},
                                                                            {"QT_QPA_PLATFORM", std::nullopt}}));
    const auto ended = demo.waitFor(std::chrono::seconds(60));
    ASSERT_TRUE(ended) << "zkdemo kept running without a display";
    EXPECT_TRUE(ended->exited) << "ended by signal " << ended->signal;
    EXPECT_NE(ended->code, 0);
    EXPECT_EQ(demo.stderrText(), "zkdemo: no display found (DISPLAY is not set); run it from a desktop session\n");
}

// A damaged form file at start-up: the message names file and place on one line of standard
// error, where a person without a desktop (or a log) sees it, and the program fails.
TEST(DemoWithABrokenFormFile, SaysWhatAndWhereOnStandardErrorAndFails) {
    namespace fs = std::filesystem;
    const fs::path folder = fs::temp_directory_path() / ("zkdemo-broken-" + std::to_string(::getpid()));
    fs::create_directories(folder / "forms");
    fs::copy_file(ZKDEMO_PATH, folder / "zkdemo", fs::copy_options::overwrite_existing);
    std::ofstream(folder / "forms" / "frmMain.json") << "{\n  \"format\": \"zkdemo-form\",,\n}\n";
    host::testing::ChildProcess demo({(folder / "zkdemo").string()},
                                 host::testing::environmentWith({{"QT_QPA_PLATFORM", std::string("offscreen")}}));
    const auto ended = demo.waitFor(std::chrono::seconds(60));
    ASSERT_TRUE(ended) << "zkdemo kept running";
    EXPECT_TRUE(ended->exited) << "ended by signal " << ended->signal;
    EXPECT_EQ(ended->code, 1);
    std::istringstream lines(demo.stderrText());
    std::vector<std::string> reports;
    for (std::string line; std::getline(lines, line);)
        if (line.rfind("zkdemo: ", 0) == 0) reports.push_back(line);
    EXPECT_EQ(reports, (std::vector<std::string>{
                           "zkdemo: frmMain.json: not valid JSON at line 2, column 28: unterminated object"}))
        << demo.stderrText();
    fs::remove_all(folder);
}

}  // namespace
