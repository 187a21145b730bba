#pragma once
// The least any redraw of a double-buffered picture of width x height pixels costs: one fill
// of a buffer of its pixels and one copy of them to where they are shown. A benchmark runs it
// as its floor and reports its control's time as a multiple of it (ratio_reporter.h):
//
//   void BM_Floor(benchmark::State& state) { zkbench::fillAndCopyFloor(state, 115, 28, 0xD4D0C8u); }
//   BENCHMARK(BM_Floor);
//
// or, where the floor is to be measured in the same loop as the work (see interleaved.h),
// one FillCopyFloor's run() at a time.

#include <benchmark/benchmark.h>

#include <cstdint>
#include <vector>

namespace zkbench {

// One redraw of the floor per run(); the colour changes from one to the next, so no fill is
// skipped as a repeat of the last.
class FillCopyFloor {
public:
    FillCopyFloor(int width, int height, uint32_t colour);
    void run();

private:
    std::vector<uint32_t> buffer_, shown_;
    uint32_t colour_;
};

// Runs the state's iterations of the floor.
void fillAndCopyFloor(benchmark::State& state, int width, int height, uint32_t colour);

}  // namespace zkbench
