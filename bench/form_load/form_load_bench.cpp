// Opening a form: loading its file, creating its controls, showing it and its first frame
// reaching the window system, for generated forms of 10 to 10,000 controls; and closing it
// again: unloading the form until its windows are deleted and the server has seen them go.
// Each is measured beside its floor in the same run: a plain window holding as many plain
// child windows of the same sizes, each filling itself, shown and painted once (and then
// hidden and deleted), the least any form of that many painted controls costs the toolkit.
// Tab at the end measures one move of the focus on a shown form of that many buttons.
//
// Runs on whatever platform Qt is given: offscreen by default, the X server of DISPLAY with
// QT_QPA_PLATFORM=xcb (bench/run-all.sh does both). On X it also counts the requests the
// program sent to the server per control (from the connection's request sequence numbers).
// Every iteration after the first is a warm open: the forms before it are gone, their
// windows deleted.
//
//   bench_form_load [--benchmark_...]
//   targets: 1,000 buttons within 16 ms offscreen, within 100 ms on X, flat per control;
//   closing flat per control

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QElapsedTimer>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QPaintEvent>
#include <QPainter>
#include <QPointer>
#include <QWidget>

#if defined(ZK_HAVE_XCB)
#include <xcb/xcb.h>
#endif

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "app/frmMain.h"
#include "host/application.h"
#include "host/form.h"
#include "host/form_file.h"
#include "host/globals.h"
#include "host/user_control.h"
#include "ratio_reporter.h"

namespace {

namespace fs = std::filesystem;

constexpr int kColumns = 40, kCellWidth = 300, kCellHeight = 360, kControlWidth = 285, kControlHeight = 330;

enum class Kind { Builtins, Buttons };

// A form file of n controls laid out in a grid: the host's Labels and PictureBoxes in turn,
// or ZkButtons (the demo's most numerous control) in one control array.
std::string generatedForm(int n, Kind kind) {
    static std::map<std::pair<int, Kind>, std::string> files;
    auto& path = files[{n, kind}];
    if (!path.empty()) return path;
    const bool buttons = kind == Kind::Buttons;
    path = (fs::temp_directory_path() /
            ("zkdemo-bench-form-" + std::string(buttons ? "buttons-" : "builtins-") + std::to_string(n) + ".json"))
               .string();
    std::ofstream out(path);
    out << "{\n  \"format\": \"zkdemo-form\", \"version\": 1,\n"
        << "  \"form\": {\"Name\": \"frmGenerated\", \"Caption\": \"Generated\", \"ClientWidth\": 12000,"
        << " \"ClientHeight\": 9000, \"ScaleMode\": 1},\n  \"controls\": [\n";
    for (int i = 0; i < n; ++i) {
        const int left = (i % kColumns) * kCellWidth, top = (i / kColumns) * kCellHeight;
        bool captioned = true;
        out << "    {\"class\": ";
        if (buttons) {
            out << "\"ZkButton\", \"name\": \"cmdItem\", \"index\": " << i;
        } else if (i % 2 == 0) {
            out << "\"Label\", \"name\": \"lblItem" << i << "\"";
        } else {
            out << "\"PictureBox\", \"name\": \"picItem" << i << "\"";
            captioned = false;
        }
        out << ", \"container\": \"frmGenerated\", \"rect\": [" << left << ", " << top << ", " << kControlWidth
            << ", " << kControlHeight << "]," << " \"tabIndex\": " << i;
        if (captioned) out << ", \"properties\": [[\"Caption\", {\"string\": \"Item " << i << "\"}]]";
        out << "}" << (i + 1 < n ? "," : "") << "\n";
    }
    out << "  ]\n}\n";
    return path;
}

// ---- The window system's side ------------------------------------------------------------

bool onX() { return QGuiApplication::platformName() == QLatin1String("xcb"); }

#if defined(ZK_HAVE_XCB)
xcb_connection_t* xConnection() {
    auto* x11 = qApp->nativeInterface<QNativeInterface::QX11Application>();
    return x11 ? x11->connection() : nullptr;
}
#endif

// The sequence number the connection gives its next request (0 off X).
uint32_t nextRequest() {
#if defined(ZK_HAVE_XCB)
    if (xcb_connection_t* c = xConnection()) return xcb_no_operation(c).sequence + 1;
#endif
    return 0;
}

// Waits until the server has handled everything sent so far (a round trip), so that what
// the program drew has reached the screen.
void syncWithServer() {
#if defined(ZK_HAVE_XCB)
    if (xcb_connection_t* c = xConnection()) std::free(xcb_get_input_focus_reply(c, xcb_get_input_focus(c), nullptr));
#endif
}

// Notes the first paint of a top-level window. It watches that window alone: a filter on the
// whole application would be handed every event of every control, and counted as their cost.
class FirstFrame : public QObject {
public:
    void expect(QWidget* window) {
        if (window_) window_->removeEventFilter(this);
        window_ = window;
        painted_ = false;
        if (window_) window_->installEventFilter(this);
    }
    // Runs the event loop until the window has painted, then until the server has it. Kept a
    // function of its own so that a profiler can collect this phase alone.
    [[gnu::noinline]] void wait() {
        QElapsedTimer t;
        t.start();
        while (!painted_ && t.elapsed() < 30000) QApplication::processEvents(QEventLoop::AllEvents, 5);
        QApplication::processEvents();
        syncWithServer();
    }
    bool painted() const { return painted_; }

protected:
    bool eventFilter(QObject* watched, QEvent* e) override {
        if (e->type() == QEvent::Paint && watched == window_) painted_ = true;
        return false;
    }

private:
    QPointer<QWidget> window_;
    bool painted_ = false;
};

// Made in main, while the application is there: it goes before the application does.
FirstFrame* g_firstFrame = nullptr;
FirstFrame& firstFrame() { return *g_firstFrame; }

// What the event loop does between two forms: what was posted is delivered in turn, and the
// windows of the last form are deleted.
void settle() {
    QApplication::sendPostedEvents();
    QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QApplication::processEvents();
    syncWithServer();
}

// Windows of this program that have a window of the window system behind them.
int nativeWindows() {
    int n = 0;
    for (QWidget* w : QApplication::allWidgets())
        if (w->internalWinId()) ++n;
    return n;
}

void countPerControl(benchmark::State& state, int n, uint64_t requests, int64_t opened, int natives) {
    state.counters["native_windows"] = natives;
    state.SetComplexityN(n);
    // Time per control: the figure that should stay flat as the form grows.
    state.counters["per_control"] =
        benchmark::Counter(double(n), benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
    if (onX() && opened > 0) state.counters["x_requests_per_control"] = double(requests) / double(opened) / n;
}

// ---- The control's work ------------------------------------------------------------------

// Loads, shows and waits for the first frame of a generated form. This and closeForm are
// functions of their own so that a profiler can collect each phase alone.
[[gnu::noinline]] std::shared_ptr<host::Form> openForm(const std::string& path) {
    auto form = std::make_shared<host::Form>("frmGenerated");
    host::loadFormFile(*form, path);
    firstFrame().expect(static_cast<QWidget*>(form->nativeWindow()));
    form->Show();
    firstFrame().wait();
    return form;
}

// Unloads it, then runs the event loop until its windows are deleted and the server has
// handled what that sent.
[[gnu::noinline]] void closeForm(std::shared_ptr<host::Form>& form) {
    form->Unload();
    form.reset();
    settle();
}

void openGeneratedForm(benchmark::State& state, Kind kind) {
    const int n = int(state.range(0));
    const std::string path = generatedForm(n, kind);
    uint64_t requests = 0;
    int64_t opened = 0;
    int natives = 0;
    settle();
    for (auto _ : state) {
        const uint32_t before = nextRequest();
        auto form = openForm(path);
        requests += nextRequest() - before - 1;
        ++opened;
        state.PauseTiming();
        natives = nativeWindows();
        if (!firstFrame().painted()) state.SkipWithError("the form never painted");
        closeForm(form);
        state.ResumeTiming();
    }
    countPerControl(state, n, requests, opened, natives);
}

void closeGeneratedForm(benchmark::State& state, Kind kind) {
    const int n = int(state.range(0));
    const std::string path = generatedForm(n, kind);
    uint64_t requests = 0;
    int64_t closed = 0;
    int natives = 0;
    settle();
    for (auto _ : state) {
        state.PauseTiming();
        auto form = openForm(path);
        if (!firstFrame().painted()) state.SkipWithError("the form never painted");
        natives = nativeWindows();
        state.ResumeTiming();
        const uint32_t before = nextRequest();
        closeForm(form);
        requests += nextRequest() - before - 1;
        ++closed;
    }
    countPerControl(state, n, requests, closed, natives);
}

void BM_OpenForm_Buttons(benchmark::State& state) { openGeneratedForm(state, Kind::Buttons); }
void BM_OpenForm_Builtins(benchmark::State& state) { openGeneratedForm(state, Kind::Builtins); }
void BM_CloseForm_Buttons(benchmark::State& state) { closeGeneratedForm(state, Kind::Buttons); }

// One Tab on a shown form: the focus moves to the next control by TabIndex.
void BM_Tab_Buttons(benchmark::State& state) {
    const int n = int(state.range(0));
    auto form = openForm(generatedForm(n, Kind::Buttons));
    auto* window = static_cast<QWidget*>(form->nativeWindow());
    const auto tab = [window] {
        QWidget* focused = window->focusWidget();
        QKeyEvent key(QEvent::KeyPress, Qt::Key_Tab, Qt::NoModifier);
        QApplication::sendEvent(focused ? focused : window, &key);
    };
    QWidget* first = window->focusWidget();
    tab();
    if (!first || window->focusWidget() == first) state.SkipWithError("Tab did not move the focus");
    for (auto _ : state) tab();
    state.SetComplexityN(n);
    closeForm(form);
}

// ---- The floor -------------------------------------------------------------------------

class FilledChild : public QWidget {
public:
    using QWidget::QWidget;
protected:
    void paintEvent(QPaintEvent*) override { QPainter(this).fillRect(rect(), QColor(0xD4, 0xD0, 0xC8)); }
};

// As many plain filled child windows in a plain window, shown and painted once.
QWidget* openFloor(int n) {
    auto* window = new QWidget();
    window->setWindowTitle("Generated");
    window->resize(800, 600);
    for (int i = 0; i < n; ++i) {
        auto* child = new FilledChild(window);
        child->setGeometry((i % kColumns) * kCellWidth / 15, (i / kColumns) * kCellHeight / 15, kControlWidth / 15,
                           kControlHeight / 15);
    }
    firstFrame().expect(window);
    window->show();
    firstFrame().wait();
    return window;
}

void closeFloor(QWidget* window) {
    window->hide();
    window->deleteLater();
    settle();
}

void BM_OpenForm_Floor(benchmark::State& state) {
    const int n = int(state.range(0));
    uint64_t requests = 0;
    int64_t opened = 0;
    int natives = 0;
    settle();
    for (auto _ : state) {
        const uint32_t before = nextRequest();
        QWidget* window = openFloor(n);
        requests += nextRequest() - before - 1;
        ++opened;
        state.PauseTiming();
        natives = nativeWindows();
        closeFloor(window);
        state.ResumeTiming();
    }
    countPerControl(state, n, requests, opened, natives);
}

void BM_CloseForm_Floor(benchmark::State& state) {
    const int n = int(state.range(0));
    uint64_t requests = 0;
    int64_t closed = 0;
    int natives = 0;
    settle();
    for (auto _ : state) {
        state.PauseTiming();
        QWidget* window = openFloor(n);
        natives = nativeWindows();
        state.ResumeTiming();
        const uint32_t before = nextRequest();
        closeFloor(window);
        requests += nextRequest() - before - 1;
        ++closed;
    }
    countPerControl(state, n, requests, closed, natives);
}

void BM_OpenFrmMain(benchmark::State& state) {
    settle();
    for (auto _ : state) {
        auto form = frmMain::create();
        firstFrame().expect(static_cast<QWidget*>(form->nativeWindow()));
        form->Show();
        firstFrame().wait();
        state.PauseTiming();
        form->Unload();
        form.reset();
        settle();
        state.ResumeTiming();
    }
}

}  // namespace

int main(int argc, char** argv) {
    // The platform comes from QT_QPA_PLATFORM; without one, offscreen.
    const char* platform = std::getenv("QT_QPA_PLATFORM");
    host::Application app(argc, argv, /*headless=*/!platform || !*platform);
    // App.Path is the program's folder, where the build puts forms/.
    registerDemoControls();
    FirstFrame firstFrame;
    g_firstFrame = &firstFrame;
    const auto sizes = [](benchmark::internal::Benchmark* b) {
        b->RangeMultiplier(10)->Range(10, 10000)->Unit(benchmark::kMillisecond)->Complexity(benchmark::oN);
    };
    sizes(benchmark::RegisterBenchmark("BM_OpenForm_Floor", BM_OpenForm_Floor));
    sizes(benchmark::RegisterBenchmark("BM_OpenForm_Buttons", BM_OpenForm_Buttons));
    sizes(benchmark::RegisterBenchmark("BM_OpenForm_Builtins", BM_OpenForm_Builtins));
    sizes(benchmark::RegisterBenchmark("BM_CloseForm_Floor", BM_CloseForm_Floor));
    sizes(benchmark::RegisterBenchmark("BM_CloseForm_Buttons", BM_CloseForm_Buttons));
    benchmark::RegisterBenchmark("BM_Tab_Buttons", BM_Tab_Buttons)
        ->RangeMultiplier(10)
        ->Range(10, 10000)
        ->Unit(benchmark::kMicrosecond)
        ->Complexity(benchmark::oN);
    benchmark::RegisterBenchmark("BM_OpenFrmMain", BM_OpenFrmMain)->Unit(benchmark::kMillisecond);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    // Each form against its floor of the same size.
    std::vector<zkbench::Ratio> ratios;
    for (const char* kind : {"Buttons", "Builtins"})
        for (const char* size : {"/10", "/100", "/1000", "/10000"})
            ratios.push_back({std::string("BM_OpenForm_") + kind + size, std::string("BM_OpenForm_") + kind + size,
                              std::string("BM_OpenForm_Floor") + size});
    for (const char* size : {"/10", "/100", "/1000", "/10000"})
        ratios.push_back({std::string("BM_CloseForm_Buttons") + size, std::string("BM_CloseForm_Buttons") + size,
                          std::string("BM_CloseForm_Floor") + size});
    zkbench::RatioReporter reporter("A form on " + QGuiApplication::platformName().toStdString() +
                                        ", opened (load + show + first frame) and closed (unload until deleted),"
                                        " against its floor:",
                                    ratios);
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    return 0;
}
