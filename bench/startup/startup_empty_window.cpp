// The baseline: an empty Qt window of frmMain's client size, ended after its first frame.

#include <QApplication>
#include <QWidget>

#include "first_frame.h"

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    QuitAfterFirstFrame quit(app);
    QWidget window;
    window.setWindowTitle("Empty");
    window.resize(429, 238);
    window.show();
    return app.exec();
}
