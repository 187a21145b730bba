// ZkButton's raised face, drawn by the real control, against the least any double-buffered
// face of its size costs: one fill of a buffer of its pixels and one copy of them to where
// they are shown. The button is the demo's tool-bar button: 1725 x 420 twips (115 x 28
// pixels), a 16 x 16 picture, a 12-character caption, surfaces keeping a persistent image as
// the demo stores them. Nothing is cached between draws: every iteration draws the whole face.
//
//   Floor                 fill + copy of 115 x 28 pixels
//   DrawSelected          the face, up to its copy on the visible surface
//   DrawSelectedPainted   the same, and shown as the screen shows it: what the event loop
//                         calls before it waits (the face's pixels written into the window's
//                         back buffer and flushed); the benchmark refuses to run when the face
//                         does not arrive there
//
//   bench_button [--benchmark_...]     targets: DrawSelected at most 3 x the floor,
//                                      DrawSelectedPainted at most 5 x

#include <benchmark/benchmark.h>

#include <QBackingStore>
#include <QImage>
#include <QWidget>

#include <memory>

#include "controls/button/ZkButton.h"
#include "host/application.h"
#include "host/children.h"
#include "host/detail/native.h"
#include "host/form.h"
#include "host/picture.h"
#include "host/property_bag.h"
#include "host/user_control.h"
#include "fill_copy_floor.h"
#include "ratio_reporter.h"

namespace {

constexpr float kWidth = 1725, kHeight = 420;
constexpr int kPixelsX = 115, kPixelsY = 28;

struct Scene {
    std::shared_ptr<host::Form> form = std::make_shared<host::Form>("frmBench");
    ZkButton* button = nullptr;
    QWidget* window = nullptr;   // what shows the button (picButton is drawn into it)

    Scene() {
        form->setClientSize(4000, 2000);
        registerZkButton();
        host::PropertyBag bag;
        bag.append("AutoRedraw", host::Variant(true));
        bag.append("Caption", host::Variant("Open File..."));
        bag.append("Picture", host::Variant(host::makeBitmap(host::Pixels(16, 16, 0x00FF00FF))));
        auto& site = host::createUserControl(*form, "ZkButton", "cmdBench", -1, form.get(), 0, 0, kWidth, kHeight, &bag);
        button = site.as<ZkButton>();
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

void BM_Floor(benchmark::State& state) { zkbench::fillAndCopyFloor(state, kPixelsX, kPixelsY, 0xD4D0C8u); }
BENCHMARK(BM_Floor);

void BM_DrawSelected(benchmark::State& state) {
    ZkButton& b = *scene().button;
    for (auto _ : state) b.DrawSelected();
}
BENCHMARK(BM_DrawSelected);

// The face as the program shows it: drawn in an event, then shown by what the event loop
// calls before it waits for the next event (the surface's pixels written into the window's
// back buffer and flushed, or a paint asked for where that is not simple).
void BM_DrawSelectedPainted(benchmark::State& state) {
    ZkButton& b = *scene().button;
    if (!scene().faceReachesBackBuffer()) state.SkipWithError("the face does not reach the window's back buffer");
    for (auto _ : state) {
        b.DrawSelected();
        host::detail::showPendingDrawings();
    }
}
BENCHMARK(BM_DrawSelectedPainted);

// The same with a whole round of the event loop (looking for events included).
void BM_DrawSelectedEventLoop(benchmark::State& state) {
    ZkButton& b = *scene().button;
    for (auto _ : state) {
        b.DrawSelected();
        host::Application::processEvents();
    }
}
BENCHMARK(BM_DrawSelectedEventLoop);

}  // namespace

int main(int argc, char** argv) {
    host::Application app(argc, argv, /*headless=*/true);
    Scene scene;
    g_scene = &scene;
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    // Processor time: another program taking turns on the processor does not stretch it.
    zkbench::RatioReporter reporter("ZkButton's raised face (115 x 28, caption, picture, border) against a fill and a copy:",
                                    {{"DrawSelected", "BM_DrawSelected", "BM_Floor", 3},
                                     {"DrawSelectedPainted", "BM_DrawSelectedPainted", "BM_Floor", 5},
                                     {"DrawSelected, event loop round", "BM_DrawSelectedEventLoop", "BM_Floor", 0}},
                                    zkbench::RatioReporter::Clock::Processor);
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    return 0;
}
