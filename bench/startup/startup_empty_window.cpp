// The baseline: an empty Qt window of frmMain's client size, ended after its first frame, on
// the same platform as startup_frmMain (offscreen unless QT_QPA_PLATFORM names another).

#include <QApplication>
#include <QWidget>

#include "first_frame.h"

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    QuitAfterFirstFrame quit(app);
    QWidget window;
    window.setWindowTitle("Empty");
    window.resize(429, 238);
    window.show();
    return app.exec();
}
