/*
 * Allocates both pixel buffers once at construction, so that each timed run does nothing but fill
 * one, copy it to the other and flip the colour.
 */
#include "fill_copy_floor.h"

#include <algorithm>
#include <cstddef>

namespace zkbench {

namespace {
size_t pixelsOf(int width, int height) { return size_t(std::max(width, 0)) * size_t(std::max(height, 0)); }
}  // namespace

FillCopyFloor::FillCopyFloor(int width, int height, uint32_t colour)
    : buffer_(pixelsOf(width, height)), shown_(pixelsOf(width, height)), colour_(colour) {}

void FillCopyFloor::run() {
    std::fill(buffer_.begin(), buffer_.end(), colour_);
    std::copy(buffer_.begin(), buffer_.end(), shown_.begin());
    // Without these two barriers the compiler could drop the stores, since nothing here reads
    // shown_.
    benchmark::DoNotOptimize(shown_.data());
    benchmark::ClobberMemory();
    colour_ ^= 1;
}

void fillAndCopyFloor(benchmark::State& state, int width, int height, uint32_t colour) {
    FillCopyFloor floor(width, height, colour);
    for (auto _ : state) floor.run();
}

}  // namespace zkbench
