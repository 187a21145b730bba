// zkdemo's start: the host, the control classes and frmMain from its form file, ended after
// the form's first frame.

#include <QApplication>

#include <memory>

#include "app/frmMain.h"
#include "first_frame.h"
#include "host/application.h"

int main(int argc, char** argv) {
    host::Application app(argc, argv, /*headless=*/true);
    QuitAfterFirstFrame quit(*qApp);
    registerDemoControls();
    auto form = frmMain::create();
    form->Show();
    return app.run();
}
