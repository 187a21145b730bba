// zkdemo FORM on the offscreen platform: a demo form's name or a form file's path opens and
// runs; a name that is neither, or a file that cannot be loaded, is one line and a failure.
// And what zkdemo and zkdesigner answer on their command line before they open a window:
// --help and --version on standard output, without a display; an unknown option, more than
// one argument and a missing display each in one line of standard error, with its status.

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <fstream>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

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

// ---- Both programs' command lines --------------------------------------------------------

struct Program {
    const char* name;
    const char* path;
    const char* usage;   // --help's first line and the usage line both name it
};
const Program kPrograms[] = {
    {"zkdemo", ZKDEMO_PATH, "zkdemo [FORM]"},
    {"zkdesigner", ZKDESIGNER_PATH, "zkdesigner [FORMFILE]"},
};

std::vector<std::string> withoutDisplay() {
    return host::testing::environmentWith(
        {{"DISPLAY", std::nullopt}, {"WAYLAND_DISPLAY", std::nullopt}, {"QT_QPA_PLATFORM", std::nullopt}});
}

struct Ended {
    int code = -1;
    std::string err;
};
Ended runToEnd(const std::vector<std::string>& argv, const std::vector<std::string>& env) {
    host::testing::ChildProcess p(argv, env);
    const auto ended = p.waitFor(std::chrono::seconds(60));
    EXPECT_TRUE(ended && ended->exited) << argv[0] << " did not end by itself";
    return {ended && ended->exited ? ended->code : -1, withoutPlatformNotes(p.stderrText())};
}

// Standard output of the program started without a display (through env, which removes it).
host::testing::Output outputWithoutDisplay(const Program& p, const char* option) {
    return host::testing::run({"env", "-u", "DISPLAY", "-u", "WAYLAND_DISPLAY", "-u", "QT_QPA_PLATFORM", p.path, option});
}

TEST(ProgramOptions, HelpAndVersionAnswerOnStandardOutputWithoutADisplay) {
    for (const Program& p : kPrograms) {
        SCOPED_TRACE(p.name);
        const host::testing::Output help = outputWithoutDisplay(p, "--help");
        EXPECT_TRUE(help.status.exited);
        EXPECT_EQ(help.status.code, 0);
        EXPECT_EQ(help.out.substr(0, help.out.find('\n')), std::string("Usage: ") + p.usage);
        EXPECT_NE(help.out.find("  --version  show the version and exit\n"), std::string::npos) << help.out;
        const host::testing::Output version = outputWithoutDisplay(p, "--version");
        EXPECT_EQ(version.status.code, 0);
        EXPECT_EQ(version.out, std::string(p.name) + " " + ZK_VERSION + "\n");
        EXPECT_EQ(runToEnd({p.path, "--help"}, withoutDisplay()).err, "");
    }
}

TEST(ProgramOptions, WhatTheyCannotStartWithIsOneLineAndItsStatus) {
    for (const Program& p : kPrograms) {
        const std::string name = p.name;
        struct Case {
            const char* what;
            std::vector<std::string> argv;
            std::vector<std::string> env;
            int code;
            std::string err;
        };
        const std::string usage = name == "zkdemo" ? "usage: zkdemo [FORM]   (a demo form's name or a form file's path)\n"
                                                   : "usage: zkdesigner [FORMFILE]\n";
        const Case cases[] = {
            {"UnknownOption", {p.path, "--frobnicate"}, withoutDisplay(), 2,
             name + ": unknown option '--frobnicate' (try " + name + " --help)\n"},
            {"NoDisplay", {p.path}, withoutDisplay(), 1,
             name + ": no display found (DISPLAY is not set); run it from a desktop session\n"},
            {"TwoArguments", {p.path, "frmMain", "frmSplitter"}, offscreen(), 2, usage},
        };
        for (const Case& c : cases) {
            SCOPED_TRACE(name + " " + c.what);
            const Ended ended = runToEnd(c.argv, c.env);
            EXPECT_EQ(ended.code, c.code);
            EXPECT_EQ(ended.err, c.err);
        }
    }
}


}  // namespace
