// frmMain under a storm of real input: 20,000 pointer moves, clicks, drags, key presses and
// window resizes (below the minimum too) from a fixed seed, sent through the X server by
// xdotool while the program runs, with modal forms closed by Esc as they appear. Afterwards
// the program still answers, every button that the pointer entered was left again, and with
// the pointer outside every button shows the face it showed at the start. A sanitizer report
// ends the test program itself.

#include <gtest/gtest.h>

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <functional>
#include <map>
#include <random>
#include <sstream>
#include <string>
#include <thread>

#include "app/frmMain.h"
#include "host/form.h"
#include "host/globals.h"
#include "host/os.h"
#include "host/testing/event_trace.h"
#include "host/testing/input.h"
#include "host/testing/x_server.h"
#include "host/user_control.h"

extern char** environ;

namespace {

using Clock = std::chrono::steady_clock;
using host::testing::eventually;

std::string run(const std::string& command) {
    std::string out;
    if (FILE* p = popen((command + " 2>/dev/null").c_str(), "r")) {
        char buffer[512];
        while (fgets(buffer, sizeof buffer, p)) out += buffer;
        pclose(p);
    }
    return out;
}

pid_t spawn(const std::vector<std::string>& args) {
    std::vector<char*> argv;
    for (const auto& a : args) argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
    pid_t pid = 0;
    if (posix_spawnp(&pid, argv[0], &actions, nullptr, argv.data(), environ) != 0) pid = 0;
    posix_spawn_file_actions_destroy(&actions);
    return pid;
}

bool openboxRunning() {
    const std::string root = run("xprop -root _NET_SUPPORTING_WM_CHECK");
    const auto hash = root.find('#');
    return hash != std::string::npos && run("xprop -id " + root.substr(hash + 1) + " _NET_WM_NAME").find("Openbox") != std::string::npos;
}

// The storm, as an xdotool script: pointer moves in the form's client area (as a hand makes
// them, in steps), clicks and drags anywhere but on the Open File and Exit buttons (the one
// opens a dialog of the system's, the other ends the program), key presses, and resizes of
// the window, some below its minimum. Every few actions a short pause lets the program catch
// up, as a person's pace would.
std::string stormScript(const std::string& window, int actions, unsigned seed) {
    std::mt19937 rng(seed);
    auto pick = [&](int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(rng); };
    std::ostringstream s;
    int x = 200, y = 120;
    auto moveTo = [&](int tx, int ty, int steps) {
        for (int i = 1; i <= steps; ++i)
            s << "mousemove --window " << window << " " << x + (tx - x) * i / steps << " " << y + (ty - y) * i / steps << "\n";
        x = tx, y = ty;
    };
    auto safeSpot = [&] {
        do {
            x = pick(0, 520), y = pick(0, 260);
        } while (x < 70 && y < 32);   // the Open File and Exit buttons
    };
    for (int n = 0; n < actions;) {
        const int kind = pick(0, 99);
        if (kind < 55) {
            const int tx = pick(0, 520), ty = pick(0, 260);
            const int steps = pick(1, 4);
            moveTo(tx, ty, steps);
            n += steps;
        } else if (kind < 75) {
            safeSpot();
            s << "mousemove --window " << window << " " << x << " " << y << "\nclick 1\n";
            n += 2;
        } else if (kind < 83) {
            safeSpot();
            s << "mousemove --window " << window << " " << x << " " << y << "\nmousedown 1\n";
            int tx = pick(0, 520), ty = pick(0, 260);
            moveTo(tx, ty, 5);
            s << "mouseup 1\n";
            n += 7;
        } else if (kind < 95) {
            static const char* const keys[] = {"Escape", "p", "a", "Tab", "Left", "Right", "Escape"};
            s << "key " << keys[pick(0, 6)] << "\n";
            n += 1;
        } else {
            s << "windowsize " << window << " " << pick(80, 900) << " " << pick(40, 600) << "\n";
            n += 1;
        }
        if (n % 40 < 2) s << "sleep 0.02\n";
    }
    for (int i = 0; i < 3; ++i) s << "key Escape\nsleep 0.2\n";   // a modal form still open at the end
    return s.str();
}

TEST(InputStorm, FrmMainSurvivesAndEveryButtonEndsAtRest) {
    ASSERT_TRUE(host::testing::onRealDisplay());
    ASSERT_FALSE(run("command -v xdotool").empty()) << "xdotool is needed";
    const pid_t openbox = spawn({"openbox", "--sm-disable", "--replace"});
    ASSERT_GT(openbox, 0);
    ASSERT_TRUE(eventually(openboxRunning)) << "openbox did not take over the display";

    host::App::setPath(ZK_PROGRAM_DIR);
    registerDemoControls();
    auto form = frmMain::create();
    form->Show();
    std::string window;
    ASSERT_TRUE(eventually([&] {
        window = host::testing::findWindow(form->Caption(), {getpid()}).value_or("");
        return !window.empty();
    })) << "frmMain's window is not on the display";
    run("xdotool mousemove 1279 1023");   // a screen corner, away from the window
    std::map<int, host::Pixels> atRest;
    eventually([] { return false; }, std::chrono::milliseconds(500));   // every poll has seen it leave
    for (int16_t i = 0; i < 6; ++i) atRest[i] = host::testing::grab(form->ctl<host::UserControlSite>("cmdAction", i));

    host::testing::EventTrace trace;
    const std::string script = ::testing::TempDir() + "zk_storm_" + std::to_string(getpid()) + ".xdo";
    std::ofstream(script) << stormScript(window, 20000, 20261218u);
    const auto started = Clock::now();
    const pid_t storm = spawn({"xdotool", script});
    ASSERT_GT(storm, 0);
    int status = 0;
    const bool ended = eventually([&] { return waitpid(storm, &status, WNOHANG) == storm; }, std::chrono::minutes(8));
    if (!ended) {
        kill(storm, SIGKILL);
        waitpid(storm, &status, 0);
    }
    ASSERT_TRUE(ended) << "the storm did not end within 8 minutes";
    std::printf("storm of 20000 actions took %.1f s\n", std::chrono::duration<double>(Clock::now() - started).count());
    std::remove(script.c_str());

    // The program answers: still loaded, and the pointer on a button makes it raise MouseEnter.
    ASSERT_TRUE(form->loaded());
    run("xdotool windowsize " + window + " 640 360");
    ASSERT_TRUE(eventually([&] { return form->Width() >= 6000; }));
    host::RECT r{};
    ASSERT_TRUE(host::os().GetWindowRect(form->control("cmdAction", 3).hWnd(), r));
    const size_t before = trace.events().size();
    run("xdotool mousemove " + std::to_string((r.Left + r.Right) / 2) + " " + std::to_string((r.Top + r.Bottom) / 2));
    EXPECT_TRUE(eventually([&] {
        for (size_t i = before; i < trace.events().size(); ++i)
            if (trace.events()[i].event == "MouseEnter" && trace.events()[i].index == 3) return true;
        return false;
    })) << "the program no longer answers the pointer";

    // The pointer leaves: every button that was entered is left again, within the poll's
    // period of the pointer leaving (with room for a loaded machine's scheduling).
    const auto left = Clock::now();
    run("xdotool mousemove 1279 1023");
    std::map<int16_t, int> open;   // index -> 1 while entered and not left
    auto openButtons = [&] {
        open.clear();
        for (const auto& e : trace.events()) {
            if (e.control != "cmdAction") continue;
            if (e.event == "MouseEnter") open[e.index] = 1;
            if (e.event == "MouseExit") open.erase(e.index);
        }
        return open.empty();
    };
    EXPECT_TRUE(eventually(openButtons, std::chrono::seconds(2))) << open.size() << " buttons were never left";
    for (const auto& e : trace.events()) {
        if (e.control == "cmdAction" && e.event == "MouseExit" && e.at >= left) {
            EXPECT_LE(std::chrono::duration_cast<std::chrono::milliseconds>(e.at - left).count(), 250) << "cmdAction(" << e.index << ")";
        }
    }

    // With the pointer outside, each button shows the face it had at the start (the switch
    // shows its pressed face while its Value is true, as the storm may have left it).
    eventually([] { return false; }, std::chrono::milliseconds(300));
    for (int16_t i = 0; i < 6; ++i) {
        auto& b = form->ctl<host::UserControlSite>("cmdAction", i);
        if (i == 2 && b.get("Value").toBool()) continue;
        const host::Pixels now = host::testing::grab(b);
        EXPECT_TRUE(now.width == atRest[i].width && now.height == atRest[i].height && now.data == atRest[i].data)
            << "cmdAction(" << i << ") is not at rest";
    }

    form->Unload();
    host::testing::processEvents();
    kill(openbox, SIGTERM);
    waitpid(openbox, nullptr, 0);
}

}  // namespace
