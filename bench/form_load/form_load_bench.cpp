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
        // What the event loop would have done meanwhile: without it, posted events pile up
        // and every later widget pays for scanning them.
        host::Application::processEvents();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_LoadFrmMain)->Unit(benchmark::kMicrosecond);

enum class Kind { Builtins, Buttons };

// A form file of n controls laid out in a grid: the host's Labels and PictureBoxes in turn,
// or ZkButtons (the demo's most numerous control) in one control array.
std::string generatedForm(int n, Kind kind) {
    static std::map<std::pair<int, Kind>, std::string> files;
    auto& path = files[{n, kind}];
    if (!path.empty()) return path;
    const bool buttons = kind == Kind::Buttons;
    path = (fs::temp_directory_path() /
            ("zkdemo-bench-form-" + std::string(buttons ? "buttons-" : "builtins-") + std::to_string(n) + ".json"))
               .string();
    std::ofstream out(path);
    out << "{\n  \"format\": \"zkdemo-form\", \"version\": 1,\n"
        << "  \"form\": {\"Name\": \"frmGenerated\", \"Caption\": \"Generated\", \"ClientWidth\": 12000,"
        << " \"ClientHeight\": 9000, \"ScaleMode\": 1},\n  \"controls\": [\n";
    for (int i = 0; i < n; ++i) {
        const int left = (i % 40) * 300, top = (i / 40) * 360;
        bool captioned = true;
        out << "    {\"class\": ";
        if (buttons) {
            out << "\"ZkButton\", \"name\": \"cmdItem\", \"index\": " << i;
        } else if (i % 2 == 0) {
            out << "\"Label\", \"name\": \"lblItem" << i << "\"";
        } else {
            out << "\"PictureBox\", \"name\": \"picItem" << i << "\"";
            captioned = false;
        }
        out << ", \"container\": \"frmGenerated\", \"rect\": [" << left << ", " << top << ", 285, 330],"
            << " \"tabIndex\": " << i;
        if (captioned) out << ", \"properties\": [[\"Caption\", {\"string\": \"Item " << i << "\"}]]";
        out << "}" << (i + 1 < n ? "," : "") << "\n";
    }
    out << "  ]\n}\n";
    return path;
}

void loadGeneratedForm(benchmark::State& state, Kind kind) {
    const int n = int(state.range(0));
    const std::string path = generatedForm(n, kind);
    for (auto _ : state) {
        auto form = std::make_shared<host::Form>("frmGenerated");
        host::loadFormFile(*form, path);
        benchmark::DoNotOptimize(form.get());
        state.PauseTiming();
        form.reset();
        // What the event loop would have done meanwhile: without it, posted events pile up
        // and every later widget pays for scanning them.
        host::Application::processEvents();
        state.ResumeTiming();
    }
    state.SetComplexityN(n);
    // Time per control: the figure that should stay flat as the form grows.
    state.counters["per_control"] =
        benchmark::Counter(double(n), benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}

void BM_LoadGeneratedForm_Builtins(benchmark::State& state) { loadGeneratedForm(state, Kind::Builtins); }
BENCHMARK(BM_LoadGeneratedForm_Builtins)->RangeMultiplier(10)->Range(10, 1000)->Unit(benchmark::kMillisecond)->Complexity(benchmark::oN);

void BM_LoadGeneratedForm_Buttons(benchmark::State& state) { loadGeneratedForm(state, Kind::Buttons); }

}  // namespace

int main(int argc, char** argv) {
    host::Application app(argc, argv, /*headless=*/true);
    // App.Path is the program's folder, where the build puts forms/.
    registerDemoControls();
    // The button form joins in once the button is a registered class.
    if (host::findControlClass("ZkButton"))
        benchmark::RegisterBenchmark("BM_LoadGeneratedForm_Buttons", BM_LoadGeneratedForm_Buttons)
            ->RangeMultiplier(10)->Range(10, 1000)->Unit(benchmark::kMillisecond)->Complexity(benchmark::oN);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
