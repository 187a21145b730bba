// Invert on the demo's picture surface (1860 x 2850 twips, 124 x 190 pixels) against one
// copy of that surface's pixels measured in the same run, the least a whole-surface pass
// has to move. The run ends with the ratio of the two.
//
//   bench_picture [--benchmark_...]      target: Invert at most 3 x the copy

#include <benchmark/benchmark.h>

#include <cstring>
#include <memory>

#include "controls/picture/ZkPicture.h"
#include "host/application.h"
#include "host/form.h"
#include "host/picture.h"
#include "ratio_reporter.h"

namespace {

constexpr int kPixelsX = 124, kPixelsY = 190;

ZkPicture* g_picture = nullptr;

void BM_CopySurfacePixels(benchmark::State& state) {
    host::Pixels from(kPixelsX, kPixelsY, 0x336699u), to(kPixelsX, kPixelsY);
    for (auto _ : state) {
        std::memcpy(to.data.data(), from.data.data(), from.data.size() * sizeof(uint32_t));
        benchmark::DoNotOptimize(to.data.data());
        benchmark::ClobberMemory();
    }
    state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(from.data.size() * 4));
}
BENCHMARK(BM_CopySurfacePixels);

void BM_Invert(benchmark::State& state) {
    const host::Surface& surface = g_picture->ctl<host::PictureBox>("picImage").surface();
    if (surface.pixelWidth() != kPixelsX || surface.pixelHeight() != kPixelsY) {
        state.SkipWithError("the surface does not have the picture's size");
        return;
    }
    for (auto _ : state) g_picture->Invert();
    state.SetBytesProcessed(int64_t(state.iterations()) * kPixelsX * kPixelsY * 4);
}
BENCHMARK(BM_Invert);

}  // namespace

int main(int argc, char** argv) {
    host::Application app(argc, argv, /*headless=*/true);
    registerZkPicture();
    auto form = std::make_shared<host::Form>("frmBench");
    form->setClientSize(6000, 4500);
    auto& site = host::createUserControl(*form, "ZkPicture", "ZkPicture1", -1, form.get(), 0, 0,
                                         4000, 3000, nullptr);
    form->load();
    form->Show();
    g_picture = site.as<ZkPicture>();
    host::Pixels art(kPixelsX, kPixelsY);
    for (int y = 0; y < kPixelsY; ++y)
        for (int x = 0; x < kPixelsX; ++x) art.at(x, y) = uint32_t(x * 2) << 16 | uint32_t(y) << 8;
    g_picture->setPicture(host::makeBitmap(art));

    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    zkbench::RatioReporter reporter("Invert against one copy of the surface's pixels:",
                                    {{"Invert", "BM_Invert", "BM_CopySurfacePixels", 3}});
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    form->Unload();
    return 0;
}
