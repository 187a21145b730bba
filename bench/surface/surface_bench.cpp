// A button face's worth of drawing on a surface the size of a tool-bar button (115 x 28
// pixels), beside the floor: one fill and one copy of an image that size.
//
//   Floor                 fill + copy of 115 x 28 pixels
//   Face                  Cls, four one-pixel edge lines, a 16 x 16 icon, a 12-character
//                         caption, and the finished buffer painted onto the visible surface
//                         (PaintPicture of its Image, as the button does)
//   FacePerCharacter      the same with the caption printed one character at a time
//   FaceCopyingPixels     the same as Face, ending with a plain copy of displayed() (what the
//                         window does when it shows a surface)
//   FacePerCharacterCopyingPixels   both of the above
//
// The goal is at most five times the floor for each face; each face reports its ratio to the
// floor as the counter xFloor.

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <string>
#include <vector>
#include "host/application.h"
#include "host/color.h"
#include "host/surface.h"

namespace {

// With --benchmark_repetitions, the fastest run is the one least disturbed by other work on
// the machine.
double fastest(const std::vector<double>& v) { return *std::min_element(v.begin(), v.end()); }

constexpr int kW = 115, kH = 28;
const std::string kCaption = "Open File...";   // 12 characters

host::PictureRef icon() {
    host::Pixels px(16, 16, 0);
    for (int y = 0; y < 16; ++y)
        for (int x = 0; x < 16; ++x)
            if ((x - 8) * (x - 8) + (y - 8) * (y - 8) < 40) px.at(x, y) = 0xFF000000u | uint32_t(0x1020 * (x + y));
    return std::make_shared<host::Picture>(px, host::PictureType::Icon, true);
}

struct Face {
    host::Surface buffer, visible;
    host::PictureRef picture = icon();
    float W = 0, H = 0, px = 0, py = 0;
    Face() {
        for (host::Surface* s : {&buffer, &visible}) {
            s->setPixelSize(kW, kH);
            s->setAutoRedraw(true);
        }
        W = buffer.ScaleWidth();
        H = buffer.ScaleHeight();
        px = buffer.ScaleX(1, host::scalemode::Pixel, host::scalemode::Twip);
        py = buffer.ScaleY(1, host::scalemode::Pixel, host::scalemode::Twip);
    }
    // The raised face: edges, picture left of the caption.
    void draw(bool perCharacter) {
        buffer.Cls();
        buffer.Line(0, 0, W, 0, 0x80000014u);
        buffer.Line(0, 0, 0, H, 0x80000014u);
        buffer.Line(W - px, 0, W - px, H - py, 0x80000010u);
        buffer.Line(0, H - py, W - px, H - py, 0x80000010u);
        const float tw = buffer.TextWidth(kCaption), th = buffer.TextHeight(kCaption);
        buffer.PaintPicture(picture, 45, (H - 240) / 2);
        buffer.setCurrentX(240 + (W - 240 - tw) / 2);
        buffer.setCurrentY((H - th) / 2);
        if (perCharacter) {
            for (char c : kCaption) buffer.Print(std::string_view(&c, 1));
        } else {
            buffer.Print(kCaption);
        }
    }
};

// One fill and one copy of an image the size of the face.
struct FloorWork {
    host::Pixels a{kW, kH}, b{kW, kH};
    uint32_t colour = 0xC0C0C0;
    void run() {
        std::fill(a.data.begin(), a.data.end(), colour++);
        std::copy(a.data.begin(), a.data.end(), b.data.begin());
        benchmark::DoNotOptimize(b.data.data());
        benchmark::ClobberMemory();
    }
};

void Floor(benchmark::State& state) {
    FloorWork floor;
    for (auto _ : state) floor.run();
}
BENCHMARK(Floor)->ComputeStatistics("min", fastest);

// The face's time per drawing, with the floor measured alongside it in the same iterations
// (batches of each in turn), so that the ratio "xFloor" holds even while other work slows
// the machine down.
template <class Draw>
void againstFloor(benchmark::State& state, Draw draw) {
    using Clock = std::chrono::steady_clock;
    constexpr int kBatch = 8;
    FloorWork floor;
    Face face;
    double floorTime = 0, faceTime = 0;
    for (auto _ : state) {
        const auto t0 = Clock::now();
        for (int i = 0; i < kBatch; ++i) floor.run();
        const auto t1 = Clock::now();
        for (int i = 0; i < kBatch; ++i) draw(face);
        const auto t2 = Clock::now();
        const double f = std::chrono::duration<double>(t1 - t0).count(), d = std::chrono::duration<double>(t2 - t1).count();
        floorTime += f;
        faceTime += d;
        state.SetIterationTime(d / kBatch);
    }
    state.counters["floor_ns"] = benchmark::Counter(floorTime * 1e9 / kBatch / double(state.iterations()));
    state.counters["xFloor"] = benchmark::Counter(faceTime / floorTime);
}

void FaceBench(benchmark::State& state) {
    againstFloor(state, [](Face& f) {
        f.draw(false);
        f.visible.PaintPicture(f.buffer.Image(), 0, 0);
        benchmark::DoNotOptimize(f.visible.displayed().data.data());
    });
}
BENCHMARK(FaceBench)->Name("Face")->UseManualTime()->MinTime(0.2)->ComputeStatistics("min", fastest);

void FacePerCharacter(benchmark::State& state) {
    againstFloor(state, [](Face& f) {
        f.draw(true);
        f.visible.PaintPicture(f.buffer.Image(), 0, 0);
        benchmark::DoNotOptimize(f.visible.displayed().data.data());
    });
}
BENCHMARK(FacePerCharacter)->UseManualTime()->MinTime(0.2)->ComputeStatistics("min", fastest);

void FaceCopyingPixels(benchmark::State& state) {
    host::Pixels frame;
    againstFloor(state, [&](Face& f) {
        f.draw(false);
        frame = f.buffer.displayed();
        benchmark::DoNotOptimize(frame.data.data());
    });
}
BENCHMARK(FaceCopyingPixels)->UseManualTime()->MinTime(0.2)->ComputeStatistics("min", fastest);

void FacePerCharacterCopyingPixels(benchmark::State& state) {
    host::Pixels frame;
    againstFloor(state, [&](Face& f) {
        f.draw(true);
        frame = f.buffer.displayed();
        benchmark::DoNotOptimize(frame.data.data());
    });
}
BENCHMARK(FacePerCharacterCopyingPixels)->UseManualTime()->MinTime(0.2)->ComputeStatistics("min", fastest);

}  // namespace

int main(int argc, char** argv) {
    host::Application app(argc, argv, true);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
