// Starting the platform layer and running the event loop.
#include "host/application.h"

#include <QApplication>
#include <QFont>
#include <QStyleFactory>
#include <cstdlib>
#include <memory>

#include "host/detail/face_file.h"
#include "host/detail/font_config.h"
#include "host/detail/native.h"
#include "host/form.h"

namespace host {

namespace {
std::unique_ptr<QApplication>& app() {
    static std::unique_ptr<QApplication> a;
    return a;
}
}  // namespace

Application::Application(int& argc, char** argv, bool headless) {
    // Headless runs are offscreen; options given to it (a test's configuration of screens) stay.
    if (headless && !qgetenv("QT_QPA_PLATFORM").startsWith("offscreen")) qputenv("QT_QPA_PLATFORM", "offscreen");
    if (!QApplication::instance()) app() = std::make_unique<QApplication>(argc, argv);
    QApplication::setQuitOnLastWindowClosed(false);
    // One look on every desktop, so that system colours and metrics do not vary by theme.
    if (auto* style = QStyleFactory::create("Fusion")) QApplication::setStyle(style);
    // The stored forms name the classic small dialog face, which this desktop lacks; a
    // condensed sans-serif face keeps captions about as wide as the forms were laid out for.
    QFont::insertSubstitutions("MS Sans Serif", {"DejaVu Sans Condensed", "Liberation Sans Narrow",
                                                 "Nimbus Sans Narrow", "DejaVu Sans"});
}

Application::~Application() {
    // What was drawn in this run's faces is kept for the next start (while the font
    // configuration can still be asked what it read).
    detail::saveFaces();
    // The platform layer goes before static destruction begins: windows deleted later than
    // that would reach into a half-torn-down library.
    QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    if (app()) detail::retireFontConfiguration();
    app().reset();
}

bool Application::displayAvailable() {
    auto set = [](const char* name) {
        const char* v = std::getenv(name);
        return v && *v;
    };
    if (set("DISPLAY") || set("WAYLAND_DISPLAY")) return true;
    const char* platform = std::getenv("QT_QPA_PLATFORM");
    return platform && (std::string(platform) == "offscreen" || std::string(platform) == "minimal");
}

int Application::run() {
    if (loadedForms().empty()) return 0;
    detail::g_eventLoopRunning = true;
    int rc = QApplication::exec();
    detail::g_eventLoopRunning = false;
    return rc;
}

void Application::processEvents() { QApplication::processEvents(); }

void Application::quit(int code) { QApplication::exit(code); }

}  // namespace host
