// zkdemo FORM on the offscreen platform: a demo form's name or a form file's path opens and
// runs; a name that is neither, or a file that cannot be loaded, is one line and a failure.

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <fstream>
#include <optional>
#include <sstream>
#include <string>

#include "host/testing/process.h"

namespace {

std::vector<std::string> offscreen() {
    return host::testing::environmentWith({{"QT_QPA_PLATFORM", std::string("offscreen")}});
}

// Standard error less the notes Qt itself prints outside a desktop session.
std::string withoutPlatformNotes(const std::string& text) {
    std::istringstream in(text);
    std::string line, kept;
    while (std::getline(in, line))
        if (line.rfind("QStandardPaths:", 0) != 0) kept += line + "\n";
    return kept;
}

// The program still runs a while after starting: the form opened.
void expectRuns(const std::string& argument) {
    SCOPED_TRACE(argument);
    host::testing::ChildProcess demo({ZKDEMO_PATH, argument}, offscreen());
    EXPECT_FALSE(demo.waitFor(std::chrono::seconds(3))) << demo.stderrText();
    demo.terminate();
}

TEST(DemoArguments, ADemoFormsNameOrAFormFilesPathOpensIt) {
    expectRuns("frmGallery");
    expectRuns("frmsplitter");
    expectRuns(std::string(ZK_PROGRAM_DIR) + "/forms/frmGallery.json");
}

TEST(DemoArguments, AnythingElseIsOneLineAndAFailure) {
    const std::string broken = ::testing::TempDir() + "zkdemo_broken_form.json";
    std::ofstream(broken) << "{ \"format\": ";
    struct Case {
        std::string argument, stderrStart;
    };
    const Case cases[] = {
        {"frmNowhere", "zkdemo: 'frmNowhere' is neither a demo form (frmMain, frmSplitter, frmGallery) nor a form file\n"},
        {broken, "zkdemo: zkdemo_broken_form.json: not valid JSON"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.argument);
        host::testing::ChildProcess demo({ZKDEMO_PATH, c.argument}, offscreen());
        const auto ended = demo.waitFor(std::chrono::seconds(60));
        ASSERT_TRUE(ended) << "zkdemo kept running";
        EXPECT_TRUE(ended->exited);
        EXPECT_EQ(ended->code, 1);
        const std::string text = withoutPlatformNotes(demo.stderrText());
        EXPECT_EQ(text.rfind(c.stderrStart, 0), 0u) << text;
        EXPECT_EQ(std::count(text.begin(), text.end(), '\n'), 1) << text;
    }
    std::remove(broken.c_str());
}

}  // namespace
