// zkdemo's start, as its main() does it (the program's start: platform layer, data folder,
// identity, icon, the demo's controls) and frmMain from its form file, ended after the form's
// first frame (offscreen, or on the platform QT_QPA_PLATFORM names). With --phases it prints
// how long each step took.

#include <QApplication>
#include <QElapsedTimer>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>

#include "app/frmMain.h"
#include "app/programFiles.h"
#include "first_frame.h"

namespace {
void printHelp() { std::printf("Usage: bench_startup_frmMain [--phases]\n"); }
}  // namespace

int main(int argc, char** argv) {
    const bool phases = argc > 1 && std::strcmp(argv[1], "--phases") == 0;
    if (phases) argc = 1;   // the program's start takes no options of its own
    QElapsedTimer clock;
    clock.start();
    auto phase = [&](const char* name) {
        if (phases) std::fprintf(stderr, "%-28s %6.1f ms\n", name, double(clock.nsecsElapsed()) / 1e6);
    };

    // The platform comes from QT_QPA_PLATFORM (bench/run-all.sh runs offscreen and on X);
    // without one, offscreen.
    const char* platform = std::getenv("QT_QPA_PLATFORM");
    if (!platform || !*platform) setenv("QT_QPA_PLATFORM", "offscreen", 1);
    // zkdemo's own start, with its name, desktop entry and icon.
    static const ProgramText text{"zkdemo", "bench", "org.zkcontrols.zkdemo", "bench_startup_frmMain [--phases]",
                                  printHelp};
    ProgramStart start(text, argc, argv);
    if (start.ended()) return start.status();
    phase("program started");
    QuitAfterFirstFrame quit(*qApp);
    auto form = frmMain::create();
    phase("form file loaded");
    form->Show();
    phase("form shown");
    const int rc = start.run();
    phase("first frame painted");
    return rc;
}
