// ZkButton's raised face, drawn by the real control, against the least any double-buffered
// face of its size costs: one fill of a buffer of its pixels and one copy of them to where
// they are shown. The button is the demo's tool-bar button: 1725 x 420 twips (115 x 28
// pixels), a 16 x 16 picture, a 12-character caption, surfaces keeping a persistent image as
// the demo stores them. Nothing is cached between draws: every iteration draws the whole face.
//
//   Floor                 fill + copy of 115 x 28 pixels
//   DrawSelected          the face, up to its copy on the visible surface
//   DrawSelectedPainted   the same, and the window painting it into the toolkit's back
//                         buffer, as the screen shows it
//
//   bench_button [--benchmark_...]     targets: DrawSelected at most 3 x the floor,
//                                      DrawSelectedPainted at most 5 x

#include <benchmark/benchmark.h>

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
    QWidget* window = nullptr;   // what shows picButton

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
        window = host::detail::windowFor(button->ctl<host::PictureBox>("picButton").hWnd());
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

void BM_DrawSelectedPainted(benchmark::State& state) {
    ZkButton& b = *scene().button;
    QWidget* w = scene().window;
    if (!w) state.SkipWithError("picButton has no window");
    for (auto _ : state) {
        b.DrawSelected();
        if (w) w->repaint();
    }
}
BENCHMARK(BM_DrawSelectedPainted);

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
                                     {"DrawSelectedPainted", "BM_DrawSelectedPainted", "BM_Floor", 5}},
                                    zkbench::RatioReporter::Clock::Processor);
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    return 0;
}
