#pragma once
// A piece of work and its floor measured in one loop, turn about, so that whatever else the
// machine does at the moment weighs on both alike. Each is timed in batches of a few runs
// and the fastest batch of each is kept: the one least disturbed by other programs. On a
// loaded machine the floor alone moves by a factor of two from one run to the next; the
// ratio of the two fastest batches, taken side by side, does not.
//
//   void BM_Face(benchmark::State& state) {
//       zkbench::FillCopyFloor floor(115, 28, 0xD4D0C8u);
//       zkbench::interleaved(state, [&] { floor.run(); }, [&] { face.draw(); });
//   }
//
// sets the counters floor_s and work_s (seconds per run), which RatioReporter finds as
// "BM_Face:floor" and "BM_Face:work".

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <limits>

namespace zkbench {

template <class Floor, class Work>
void interleaved(benchmark::State& state, Floor&& floor, Work&& work, int batch = 8) {
    using Clock = std::chrono::steady_clock;
    double fastestFloor = std::numeric_limits<double>::infinity(), fastestWork = fastestFloor;
    for (auto _ : state) {
        const auto t0 = Clock::now();
        for (int i = 0; i < batch; ++i) floor();
        const auto t1 = Clock::now();
        for (int i = 0; i < batch; ++i) work();
        const auto t2 = Clock::now();
        fastestFloor = std::min(fastestFloor, std::chrono::duration<double>(t1 - t0).count() / batch);
        fastestWork = std::min(fastestWork, std::chrono::duration<double>(t2 - t1).count() / batch);
    }
    state.counters["floor_s"] = fastestFloor;
    state.counters["work_s"] = fastestWork;
}

}  // namespace zkbench
