// The cost of drawing a raised face against the least any double-buffered face costs: one
// fill of a buffer the face's size and one copy of its image to the visible surface. The face
// is the demo's captioned button: 1725 x 420 twips, a 16 x 16 picture, a caption, its
// surfaces keeping a persistent image as the demo stores them. Nothing is cached between
// draws, so every iteration redraws the whole face.

#include <benchmark/benchmark.h>

#include <memory>

#include "controls/button/ZkButton.h"
#include "host/application.h"
#include "host/children.h"
#include "host/color.h"
#include "host/form.h"
#include "host/picture.h"
#include "host/property_bag.h"
#include "host/user_control.h"

namespace {

constexpr float kWidth = 1725, kHeight = 420;

struct Scene {
    std::shared_ptr<host::Form> form = std::make_shared<host::Form>("frmBench");
    ZkButton* button = nullptr;
    host::PictureBox* buffer = nullptr;
    host::PictureBox* target = nullptr;

    Scene() {
        form->setClientSize(4000, 2000);
        registerZkButton();
        host::PropertyBag bag;
        bag.append("AutoRedraw", host::Variant(true));
        bag.append("Caption", host::Variant("Display Progress"));
        bag.append("Picture", host::Variant(host::makeBitmap(host::Pixels(16, 16, 0x00FF00FF))));
        auto& site = host::createUserControl(*form, "ZkButton", "cmdBench", -1, form.get(), 0, 0, kWidth, kHeight, &bag);
        button = site.as<ZkButton>();

        buffer = &form->add<host::PictureBox>("picFloorBuffer");
        buffer->setVisible(false);
        buffer->setBorderStyle(0);
        buffer->Move(0, 600, kWidth, kHeight);
        buffer->surface().setAutoRedraw(true);
        target = &form->add<host::PictureBox>("picFloorTarget");
        target->setBorderStyle(0);
        target->Move(0, 1200, kWidth, kHeight);
        target->surface().setAutoRedraw(true);

        form->load();
        form->Show();
        host::Application::processEvents();
    }
};

Scene& scene() {
    static Scene s;
    return s;
}

void DrawSelected(benchmark::State& state) {
    ZkButton& b = *scene().button;
    for (auto _ : state) b.DrawSelected();
}
BENCHMARK(DrawSelected);

void FillAndCopyFloor(benchmark::State& state) {
    host::Surface& buffer = scene().buffer->surface();
    host::PictureBox& target = *scene().target;
    for (auto _ : state) {
        buffer.Cls();
        target.surface().PaintPicture(buffer.Image(), 0, 0);
        target.Refresh();
    }
}
BENCHMARK(FillAndCopyFloor);

}  // namespace

int main(int argc, char** argv) {
    host::Application app(argc, argv, /*headless=*/true);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
