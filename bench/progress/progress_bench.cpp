// DisplayProgress on the demo's status strip (6435 x 285 twips, 429 x 19 pixels) against a
// floor measured in the same run: one fill and one copy of an image of the strip's size,
// the least any redraw of the strip has to do. The run ends with the ratio of the two.
//
//   bench_progress [--benchmark_...]      target: DisplayProgress at most 4 x the floor

#include <benchmark/benchmark.h>

#include <cstdio>
#include <memory>

#include "controls/progress/zkProgress.h"
#include "host/application.h"
#include "host/form.h"
#include "host/picture.h"
#include "fill_copy_floor.h"
#include "ratio_reporter.h"

namespace {

constexpr float kStripWidth = 6435, kStripHeight = 285;
constexpr int kStripPixelsX = 429, kStripPixelsY = 19;

zkProgress* g_strip = nullptr;

void BM_FillAndCopyFloor(benchmark::State& state) {
    zkbench::fillAndCopyFloor(state, kStripPixelsX, kStripPixelsY, 0xD4D0C8u);
}
BENCHMARK(BM_FillAndCopyFloor);

// The demo's progress run: ten steps of ten with the demo's message.
void BM_DisplayProgress(benchmark::State& state) {
    int32_t current = 0;
    for (auto _ : state) {
        current = current % 10 + 1;
        g_strip->DisplayProgress(10, current, "This is how ZkProgress works...");
    }
}
BENCHMARK(BM_DisplayProgress);

}  // namespace

int main(int argc, char** argv) {
    host::Application app(argc, argv, /*headless=*/true);
    registerzkProgress();
    auto form = std::make_shared<host::Form>("frmBench");
    form->setClientSize(kStripWidth + 600, kStripHeight + 600);
    auto& site = host::createUserControl(*form, "zkProgress", "zkProgress1", -1, form.get(), 0, 0,
                                         kStripWidth, kStripHeight, nullptr);
    form->load();
    form->Show();
    g_strip = site.as<zkProgress>();
    const host::Surface& display = g_strip->ctl<host::PictureBox>("picDisplay").surface();
    if (display.pixelWidth() != kStripPixelsX || display.pixelHeight() != kStripPixelsY) {
        std::fprintf(stderr, "the strip is %d x %d pixels, not %d x %d: the floor would not match it\n",
                     display.pixelWidth(), display.pixelHeight(), kStripPixelsX, kStripPixelsY);
        return 1;
    }

    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    zkbench::RatioReporter reporter("The status strip against a fill and a copy of its pixels:",
                                    {{"DisplayProgress", "BM_DisplayProgress", "BM_FillAndCopyFloor", 4}});
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    form->Unload();
    return 0;
}
