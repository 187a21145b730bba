// ZkTable at 10,000 x 100 data cells, against floors measured in the same run:
//   loading: Rows and Cols set, then TextRC writes of every cell (header cells included),
//     against writing the same texts into a plain vector of rows of strings, the least any
//     table that keeps its cells' texts has to do;
//   scrolling one page: the grid's top row moved by one screenful and the grid repainted,
//     against one fill and one copy of an image of the grid's size, the least any redraw of
//     it has to do.
// The run ends with each ratio.
//
//   bench_table [--benchmark_...]      targets: loading at most 3 x its floor, scrolling at
//                                      most 40 x its floor

#include <benchmark/benchmark.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "controls/table/ZkTable.h"
#include "host/application.h"
#include "host/form.h"
#include "host/globals.h"
#include "host/grid.h"
#include "fill_copy_floor.h"
#include "ratio_reporter.h"

namespace {

constexpr int32_t kRows = 10001, kCols = 101;   // one header row and column more than the data
constexpr float kWidth = ZkTable::kDesignWidth, kHeight = ZkTable::kDesignHeight;

host::Form* g_form = nullptr;
int g_number = 0;

std::vector<std::string> cellTexts() {
    // Short texts, as a table of numbers and words holds.
    std::vector<std::string> texts;
    for (int i = 0; i < 1000; ++i) texts.push_back("cell " + std::to_string(i * 7919 % 100000));
    return texts;
}

void BM_LoadFloor(benchmark::State& state) {
    const std::vector<std::string> texts = cellTexts();
    for (auto _ : state) {
        std::vector<std::vector<std::string>> cells(size_t(kRows), std::vector<std::string>(size_t{kCols}));
        size_t n = 0;
        for (auto& row : cells)
            for (auto& cell : row) cell = texts[n++ % texts.size()];
        benchmark::DoNotOptimize(cells.data());
        benchmark::ClobberMemory();
    }
}
BENCHMARK(BM_LoadFloor)->Unit(benchmark::kMillisecond)->Iterations(3);

ZkTable& newTable() {
    auto& site = host::createUserControl(*g_form, "ZkTable", "tbl" + std::to_string(++g_number), -1, g_form, 0, 0,
                                         kWidth, kHeight, nullptr);
    site.visibilityChanged();
    return *site.as<ZkTable>();
}

void BM_LoadTable(benchmark::State& state) {
    const std::vector<std::string> texts = cellTexts();
    for (auto _ : state) {
        state.PauseTiming();
        ZkTable& table = newTable();
        state.ResumeTiming();
        table.setRows(kRows);
        table.setCols(kCols);
        size_t n = 0;
        for (int32_t r = 0; r < kRows; ++r)
            for (int32_t c = 0; c < kCols; ++c) table.setTextRC(r, c, texts[n++ % texts.size()]);
        host::Application::processEvents();
        state.PauseTiming();
        if (table.TextRC(kRows - 1, kCols - 1).empty()) state.SkipWithError("the last cell was not written");
        host::Control& site = table.Extender();
        site.destroy();
        g_form->removeOwned(site);
        state.ResumeTiming();
    }
}
BENCHMARK(BM_LoadTable)->Unit(benchmark::kMillisecond)->Iterations(3);

ZkTable* g_loaded = nullptr;

host::Grid& loadedGrid() {
    if (!g_loaded) {
        g_loaded = &newTable();
        g_loaded->setRows(kRows);
        g_loaded->setCols(kCols);
        const std::vector<std::string> texts = cellTexts();
        size_t n = 0;
        for (int32_t r = 0; r < kRows; ++r)
            for (int32_t c = 0; c < kCols; ++c) g_loaded->setTextRC(r, c, texts[n++ % texts.size()]);
    }
    return g_loaded->ctl<host::Grid>("tblTable");
}

void BM_ScrollFloor(benchmark::State& state) {
    host::Grid& grid = loadedGrid();
    zkbench::fillAndCopyFloor(state, grid.pixelWidth(), grid.pixelHeight(), 0xFFFFFFu);
}
BENCHMARK(BM_ScrollFloor);

// One screenful further down each time, back to the top at the end.
void BM_ScrollOnePage(benchmark::State& state) {
    host::Grid& grid = loadedGrid();
    const int32_t page = std::max(1, int32_t((grid.Height() - grid.RowHeight()) / grid.RowHeight()) - 1);
    for (auto _ : state) {
        int32_t next = grid.TopRow() + page;
        if (next >= kRows - page) next = 1;
        grid.setTopRow(next);
        grid.Refresh();
    }
}
BENCHMARK(BM_ScrollOnePage);

}  // namespace

int main(int argc, char** argv) {
    host::Application app(argc, argv, /*headless=*/true);
    registerZkTable();
    auto form = std::make_shared<host::Form>("frmBench");
    form->setClientSize(kWidth + 600, kHeight + 600);
    g_form = form.get();
    form->load();
    form->Show();

    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    zkbench::RatioReporter reporter("The table against its floors:",
                                    {{"loading 10,000 x 100 cells", "BM_LoadTable", "BM_LoadFloor", 3},
                                     {"scrolling one page", "BM_ScrollOnePage", "BM_ScrollFloor", 40}});
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    form->Unload();
    return 0;
}
