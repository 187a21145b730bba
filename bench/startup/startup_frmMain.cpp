// zkdemo's start: the host, the control classes and frmMain from its form file, ended after
// the form's first frame (offscreen, or on the platform QT_QPA_PLATFORM names). With --phases it prints how long each step took.

#include <QApplication>
#include <QElapsedTimer>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>

#include "app/frmMain.h"
#include "first_frame.h"
#include "host/application.h"

int main(int argc, char** argv) {
    const bool phases = argc > 1 && std::strcmp(argv[1], "--phases") == 0;
    QElapsedTimer clock;
    clock.start();
    auto phase = [&](const char* name) {
        if (phases) std::fprintf(stderr, "%-28s %6.1f ms\n", name, double(clock.nsecsElapsed()) / 1e6);
    };

    // The platform comes from QT_QPA_PLATFORM (bench/run-all.sh runs offscreen and on X);
    // without one, offscreen.
    const char* platform = std::getenv("QT_QPA_PLATFORM");
    host::Application app(argc, argv, /*headless=*/!platform || !*platform);
    phase("platform started");
    QuitAfterFirstFrame quit(*qApp);
    registerDemoControls();
    auto form = frmMain::create();
    phase("form file loaded");
    form->Show();
    phase("form shown");
    const int rc = app.run();
    phase("first frame painted");
    return rc;
}
