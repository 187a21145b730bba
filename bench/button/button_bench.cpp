// ZkButton's raised face, drawn by the real control, against the least any double-buffered
// face of its size costs: one fill of a buffer of its pixels and one copy of them to where
// they are shown. The button is the demo's tool-bar button: 1725 x 420 twips (115 x 28
// pixels), a 16 x 16 picture, a 12-character caption, surfaces keeping a persistent image as
// the demo stores them. Nothing is cached between draws: every iteration draws the whole face.
//
//   Floor                 fill + copy of 115 x 28 pixels
//   DrawSelected          the face, up to its copy on the visible surface
//   DrawSelectedPainted   the same, and the window painting it into the toolkit's back
//                         buffer, as the screen shows it
//
//   bench_button [--benchmark_...]     targets: DrawSelected at most 3 x the floor,
//                                      DrawSelectedPainted at most 5 x

#include <benchmark/benchmark.h>

#include <QWidget>

#include <algorithm>
#include <cstdio>
#include <map>
#include <set>
#include <memory>
#include <string>
#include <vector>

#include "controls/button/ZkButton.h"
#include "host/application.h"
#include "host/children.h"
#include "host/detail/native.h"
#include "host/form.h"
#include "host/picture.h"
#include "host/property_bag.h"
#include "host/user_control.h"

namespace {

constexpr float kWidth = 1725, kHeight = 420;
constexpr int kPixelsX = 115, kPixelsY = 28;

struct Scene {
    std::shared_ptr<host::Form> form = std::make_shared<host::Form>("frmBench");
    ZkButton* button = nullptr;
    QWidget* window = nullptr;   // what shows picButton

    Scene() {
        form->setClientSize(4000, 2000);
        registerZkButton();
        host::PropertyBag bag;
        bag.append("AutoRedraw", host::Variant(true));
        bag.append("Caption", host::Variant("Open File..."));
        bag.append("Picture", host::Variant(host::makeBitmap(host::Pixels(16, 16, 0x00FF00FF))));
        auto& site = host::createUserControl(*form, "ZkButton", "cmdBench", -1, form.get(), 0, 0, kWidth, kHeight, &bag);
        button = site.as<ZkButton>();
        form->load();
        form->Show();
        host::Application::processEvents();
        window = host::detail::windowFor(button->ctl<host::PictureBox>("picButton").hWnd());
    }
};

// Made in main, while the application is there: the form goes before the application does.
Scene* g_scene = nullptr;
Scene& scene() { return *g_scene; }

void BM_Floor(benchmark::State& state) {
    host::Pixels buffer(kPixelsX, kPixelsY), shown(kPixelsX, kPixelsY);
    uint32_t colour = 0xD4D0C8u;
    for (auto _ : state) {
        std::fill(buffer.data.begin(), buffer.data.end(), colour);
        std::copy(buffer.data.begin(), buffer.data.end(), shown.data.begin());
        benchmark::DoNotOptimize(shown.data.data());
        benchmark::ClobberMemory();
        colour ^= 1;
    }
}
BENCHMARK(BM_Floor);

void BM_DrawSelected(benchmark::State& state) {
    ZkButton& b = *scene().button;
    for (auto _ : state) b.DrawSelected();
}
BENCHMARK(BM_DrawSelected);

void BM_DrawSelectedPainted(benchmark::State& state) {
    ZkButton& b = *scene().button;
    QWidget* w = scene().window;
    if (!w) state.SkipWithError("picButton has no window");
    for (auto _ : state) {
        b.DrawSelected();
        if (w) w->repaint();
    }
}
BENCHMARK(BM_DrawSelectedPainted);

// Prints the usual table, then each face's time as a multiple of the floor.
class RatioReporter : public benchmark::ConsoleReporter {
public:
    void ReportRuns(const std::vector<Run>& runs) override {
        ConsoleReporter::ReportRuns(runs);
        // Processor time, which another program taking turns on the processor does not
        // stretch; with repetitions, the median of each benchmark.
        for (const Run& run : runs) {
            if (run.error_occurred) continue;
            if (run.run_type == Run::RT_Iteration && !medians_.count(run.run_name.str()))
                times_[run.run_name.str()] = run.GetAdjustedCPUTime();
            else if (run.run_type == Run::RT_Aggregate && run.aggregate_name == "median") {
                times_[run.run_name.str()] = run.GetAdjustedCPUTime();
                medians_.insert(run.run_name.str());
            }
        }
    }
    void Finalize() override {
        ConsoleReporter::Finalize();
        const double floor = times_["BM_Floor"];
        if (floor <= 0) return;
        std::printf("\nZkButton's raised face (115 x 28, caption, picture, border) against a fill and a copy:\n");
        for (const char* name : {"BM_DrawSelected", "BM_DrawSelectedPainted"})
            if (times_.count(name)) std::printf("  %-24s %8.2f x floor\n", name, times_[name] / floor);
    }
private:
    std::map<std::string, double> times_;
    std::set<std::string> medians_;
};

}  // namespace

int main(int argc, char** argv) {
    host::Application app(argc, argv, /*headless=*/true);
    Scene scene;
    g_scene = &scene;
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    return 0;
}
