// Loading a form file and creating its controls: frmMain as the demo ships it, and generated
// forms of growing size to show that the cost per control stays flat.

#include <benchmark/benchmark.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <string>

#include "app/frmMain.h"
#include "host/application.h"
#include "host/form.h"
#include "host/form_file.h"
#include "host/globals.h"
#include "host/user_control.h"

namespace {

namespace fs = std::filesystem;

void BM_LoadFrmMain(benchmark::State& state) {
    for (auto _ : state) {
        auto form = frmMain::create();
        benchmark::DoNotOptimize(form.get());
        state.PauseTiming();
        form.reset();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_LoadFrmMain)->Unit(benchmark::kMicrosecond);

// A form file of n controls laid out in a grid. With the button registered the controls are
// ZkButtons (the demo's most numerous control); before that, the host's Labels and
// PictureBoxes in turn.
std::string generatedForm(int n) {
    static std::map<int, std::string> files;
    auto& path = files[n];
    if (!path.empty()) return path;
    const bool buttons = host::findControlClass("ZkButton") != nullptr;
    path = (fs::temp_directory_path() / ("zkdemo-bench-form-" + std::to_string(n) + ".json")).string();
    std::ofstream out(path);
    out << "{\n  \"format\": \"zkdemo-form\", \"version\": 1,\n"
        << "  \"form\": {\"Name\": \"frmGenerated\", \"Caption\": \"Generated\", \"ClientWidth\": 12000,"
        << " \"ClientHeight\": 9000, \"ScaleMode\": 1},\n  \"controls\": [\n";
    for (int i = 0; i < n; ++i) {
        const int left = (i % 40) * 300, top = (i / 40) * 360;
        out << "    {\"class\": \"";
        std::string caption;
        if (buttons) {
            out << "ZkButton\", \"name\": \"cmdItem\", \"index\": " << i;
            caption = "Caption";
        } else if (i % 2 == 0) {
            out << "Label\", \"name\": \"lblItem" << i << "\"";
            caption = "Caption";
        } else {
            out << "PictureBox\", \"name\": \"picItem" << i << "\"";
        }
        out << ", \"container\": \"frmGenerated\", \"rect\": [" << left << ", " << top << ", 285, 330],"
            << " \"tabIndex\": " << i;
        if (!caption.empty())
            out << ", \"properties\": [[\"" << caption << "\", {\"string\": \"Item " << i << "\"}]]";
        out << "}" << (i + 1 < n ? "," : "") << "\n";
    }
    out << "  ]\n}\n";
    return path;
}

void BM_LoadGeneratedForm(benchmark::State& state) {
    const int n = int(state.range(0));
    const std::string path = generatedForm(n);
    for (auto _ : state) {
        auto form = std::make_shared<host::Form>("frmGenerated");
        host::loadFormFile(*form, path);
        benchmark::DoNotOptimize(form.get());
        state.PauseTiming();
        form.reset();
        state.ResumeTiming();
    }
    state.SetComplexityN(n);
    state.SetLabel(host::findControlClass("ZkButton") ? "ZkButton" : "Label+PictureBox");
    // Time per control: the figure that should not grow with the form.
    state.counters["per_control"] =
        benchmark::Counter(double(n), benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_LoadGeneratedForm)->RangeMultiplier(10)->Range(10, 1000)->Unit(benchmark::kMillisecond)->Complexity(benchmark::oN);

}  // namespace

int main(int argc, char** argv) {
    host::Application app(argc, argv, /*headless=*/true);
    // App.Path is the program's folder, where the build puts forms/.
    registerDemoControls();
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
