#pragma once
// The least any redraw of a double-buffered picture of width x height pixels costs: one fill
// of a buffer of its pixels and one copy of them to where they are shown. A benchmark runs it
// as its floor and reports its control's time as a multiple of it (ratio_reporter.h):
//
//   void BM_Floor(benchmark::State& state) { zkbench::fillAndCopyFloor(state, 115, 28, 0xD4D0C8u); }
//   BENCHMARK(BM_Floor);

#include <benchmark/benchmark.h>

#include <cstdint>

namespace zkbench {

// Runs the state's iterations; the colour changes from one to the next, so no fill is skipped
// as a repeat of the last.
void fillAndCopyFloor(benchmark::State& state, int width, int height, uint32_t colour);

}  // namespace zkbench
