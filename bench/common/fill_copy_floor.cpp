#include "fill_copy_floor.h"

#include <algorithm>
#include <cstddef>
#include <vector>

namespace zkbench {

void fillAndCopyFloor(benchmark::State& state, int width, int height, uint32_t colour) {
    const size_t pixels = size_t(std::max(width, 0)) * size_t(std::max(height, 0));
    std::vector<uint32_t> buffer(pixels), shown(pixels);
    for (auto _ : state) {
        std::fill(buffer.begin(), buffer.end(), colour);
        std::copy(buffer.begin(), buffer.end(), shown.begin());
        benchmark::DoNotOptimize(shown.data());
        benchmark::ClobberMemory();
        colour ^= 1;
    }
}

}  // namespace zkbench
