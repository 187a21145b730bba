#include "fuzz_main.h"

#include <unistd.h>

#include <QDir>
#include <QtGlobal>

#include <memory>

#include "app/frmMain.h"
#include "host/application.h"
#include "host/testing/fake_os.h"

namespace fuzz {

namespace {
// Qt's own warnings about the damaged images and files it is fed are expected by the
// thousand; they would only slow the run down.
void quiet(QtMsgType type, const QMessageLogContext&, const QString& text) {
    if (type == QtFatalMsg) {
        std::fprintf(stderr, "qt: %s\n", qPrintable(text));
        std::abort();
    }
}
}  // namespace

void start() {
    static bool started = false;
    if (started) return;
    started = true;
    qputenv("QT_QPA_PLATFORM", "offscreen");
    qInstallMessageHandler(quiet);
    static int argc = 1;
    static char name[] = "fuzz";
    static char* argv[] = {name, nullptr};
    static host::Application app(argc, argv, true);
    // The settings store and every other service of the system, in a temporary folder.
    static host::testing::FakeOsScope os;
    registerDemoControls();
}

const std::string& scratchFolder() {
    static const std::string folder = [] {
        const QString path = QDir::temp().filePath(QStringLiteral("zkfuzz-%1").arg(getpid()));
        QDir().mkpath(path);
        return path.toStdString();
    }();
    return folder;
}

}  // namespace fuzz
