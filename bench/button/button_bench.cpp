// ZkButton's raised face, drawn by the real control, against the least any double-buffered
// face of its size costs: one fill of a buffer of its pixels and one copy of them to where
// they are shown. The button is the demo's tool-bar button: 1725 x 420 twips (115 x 28
// pixels), a 16 x 16 picture, a 12-character caption, surfaces keeping a persistent image as
// the demo stores them.
//
//   DrawSelected          the face, up to its copy on the visible surface (a button raised
//                         again with nothing changed since: the face drawn then is copied)
//   DrawSelectedPainted   the same, and shown as the screen shows it: what the event loop
//                         calls before it waits (the face's pixels written into the window's
//                         back buffer and flushed); the benchmark refuses to run when the face
//                         does not arrive there
//   DrawSelected, drawn afresh    a row of more buttons than the drawn faces kept, raised in
//                         turn, so that every face is drawn whole from Cls
//   DrawSelected, event loop round   the painted case with a whole round of the event loop
//
// Each is measured turn about with its floor (a fill + a copy of 115 x 28 pixels) in one loop,
// the fastest batch of each kept (bench/common/interleaved.h), so the ratio holds on a loaded
// machine. Instruction counts, which hold better still: bench/button/callgrind.sh.
//
//   bench_button [--benchmark_...]     targets: DrawSelected at most 3 x the floor,
//                                      DrawSelectedPainted at most 5 x
//   bench_button --count=floor|draw|painted|afresh [runs]
//                                      runs one of them alone, for callgrind (no output)

#include <benchmark/benchmark.h>

#include <QBackingStore>
#include <QImage>
#include <QWidget>

#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "controls/button/ZkButton.h"
#include "host/application.h"
#include "host/children.h"
#include "host/detail/native.h"
#include "host/form.h"
#include "host/picture.h"
#include "host/property_bag.h"
#include "host/user_control.h"
#include "fill_copy_floor.h"
#include "interleaved.h"
#include "ratio_reporter.h"

namespace {

constexpr float kWidth = 1725, kHeight = 420;
constexpr int kPixelsX = 115, kPixelsY = 28;

// More buttons than the faces kept for drawing again, so that raising them in turn draws
// every face afresh.
constexpr int kRowOfButtons = 12;

struct Scene {
    std::shared_ptr<host::Form> form = std::make_shared<host::Form>("frmBench");
    ZkButton* button = nullptr;
    std::vector<ZkButton*> row;   // a tool bar of captioned buttons
    QWidget* window = nullptr;    // what shows the button (picButton is drawn into it)

    Scene() {
        form->setClientSize(kWidth * (kRowOfButtons + 1), 2000);
        registerZkButton();
        auto add = [&](const std::string& name, const std::string& caption, float left) {
            host::PropertyBag bag;
            bag.append("AutoRedraw", host::Variant(true));
            bag.append("Caption", host::Variant(caption));
            bag.append("Picture", host::Variant(host::makeBitmap(host::Pixels(16, 16, 0x00FF00FF))));
            return host::createUserControl(*form, "ZkButton", name, -1, form.get(), left, 0, kWidth, kHeight, &bag)
                .as<ZkButton>();
        };
        button = add("cmdBench", "Open File...", 0);
        for (int i = 0; i < kRowOfButtons; ++i) {
            // Twelve characters each, as the demo's.
            const std::string caption = "Open File " + std::string(1, char('A' + i)) + ".";
            row.push_back(add("cmdRow" + std::to_string(i), caption, kWidth * float(i + 1)));
        }
        form->load();
        form->Show();
        host::Application::processEvents();
        window = static_cast<QWidget*>(button->nativeWindow());   // the button's own window shows picButton
    }

    // Whether a face drawn now arrives in the window's back buffer: the pixels there are
    // marked first, and must be the surface's afterwards.
    bool faceReachesBackBuffer() {
        if (!window) return false;
        QWidget* top = window->window();
        QBackingStore* store = top->backingStore();
        auto* image = store ? dynamic_cast<QImage*>(store->paintDevice()) : nullptr;
        const host::Pixels& face = button->ctl<host::PictureBox>("picButton").surface().displayed();
        const QPoint at = window->mapTo(top, QPoint(0, 0)) * face.scale;
        if (!image || face.empty() || !image->rect().contains(QRect(at, QSize(face.width, face.height)))) return false;
        for (int y = 0; y < face.height; ++y)
            for (int x = 0; x < face.width; ++x) image->setPixel(at.x() + x, at.y() + y, 0x123456);
        button->DrawSelected();
        host::detail::showPendingDrawings();
        for (int y = 0; y < face.height; ++y)
            for (int x = 0; x < face.width; ++x)
                if ((image->pixel(at.x() + x, at.y() + y) ^ face.at(x, y)) & 0xFFFFFFu) return false;
        return true;
    }
};

// Made in main, while the application is there: the form goes before the application does.
Scene* g_scene = nullptr;
Scene& scene() { return *g_scene; }

// What each benchmark measures, one run at a time.
void drawSelected() { scene().button->DrawSelected(); }
void drawSelectedPainted() {
    scene().button->DrawSelected();
    host::detail::showPendingDrawings();
}
void drawSelectedAfresh() {
    static size_t next = 0;
    scene().row[next]->DrawSelected();
    next = (next + 1) % scene().row.size();
}
void drawSelectedEventLoop() {
    scene().button->DrawSelected();
    host::Application::processEvents();
}

zkbench::FillCopyFloor& floorBuffers() {
    static zkbench::FillCopyFloor f(kPixelsX, kPixelsY, 0xD4D0C8u);
    return f;
}
void floorRun() { floorBuffers().run(); }

void BM_DrawSelected(benchmark::State& state) { zkbench::interleaved(state, floorRun, drawSelected); }
BENCHMARK(BM_DrawSelected);

// The face as the program shows it: drawn in an event, then shown by what the event loop
// calls before it waits for the next event (the surface's pixels written into the window's
// back buffer and flushed, or a paint asked for where that is not simple).
void BM_DrawSelectedPainted(benchmark::State& state) {
    if (!scene().faceReachesBackBuffer()) state.SkipWithError("the face does not reach the window's back buffer");
    zkbench::interleaved(state, floorRun, drawSelectedPainted);
}
BENCHMARK(BM_DrawSelectedPainted);

void BM_DrawSelectedAfresh(benchmark::State& state) { zkbench::interleaved(state, floorRun, drawSelectedAfresh); }
BENCHMARK(BM_DrawSelectedAfresh);

// The same with a whole round of the event loop (looking for events included).
void BM_DrawSelectedEventLoop(benchmark::State& state) { zkbench::interleaved(state, floorRun, drawSelectedEventLoop); }
BENCHMARK(BM_DrawSelectedEventLoop);

// For callgrind (bench/button/callgrind.sh, which collects this function alone): `runs`
// runs of one benchmark's work, after a few not counted.
[[gnu::noinline]] void countedRuns(void (*work)(), int runs) {
    for (int i = 0; i < runs; ++i) work();
}

int countAlone(const char* what, int runs) {
    void (*work)() = nullptr;
    if (!std::strcmp(what, "floor")) work = floorRun;
    else if (!std::strcmp(what, "draw")) work = drawSelected;
    else if (!std::strcmp(what, "painted")) work = drawSelectedPainted;
    else if (!std::strcmp(what, "afresh")) work = drawSelectedAfresh;
    if (!work || runs <= 0) return 2;
    for (int i = 0; i < 2 * kRowOfButtons; ++i) work();
    countedRuns(work, runs);
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    host::Application app(argc, argv, /*headless=*/true);
    Scene scene;
    g_scene = &scene;
    if (argc >= 2 && !std::strncmp(argv[1], "--count=", 8))
        return countAlone(argv[1] + 8, argc >= 3 ? std::atoi(argv[2]) : 1000);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    zkbench::RatioReporter reporter(
        "ZkButton's raised face (115 x 28, caption, picture, border) against a fill and a copy, measured turn about:",
        {{"DrawSelected", "BM_DrawSelected:work", "BM_DrawSelected:floor", 3},
         {"DrawSelectedPainted", "BM_DrawSelectedPainted:work", "BM_DrawSelectedPainted:floor", 5},
         {"DrawSelected, drawn afresh", "BM_DrawSelectedAfresh:work", "BM_DrawSelectedAfresh:floor", 0},
         {"DrawSelected, event loop round", "BM_DrawSelectedEventLoop:work", "BM_DrawSelectedEventLoop:floor", 0}});
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    return 0;
}
