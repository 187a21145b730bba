// The first frame of a form: what reaches the screen when the window system first paints it,
// which controls are asked to paint, and that a control painted later repaints alone.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "host/children.h"
#include "host/color.h"
#include "host/form.h"
#include "host/testing/fake_os.h"
#include "host/testing/input.h"
#include "host/user_control.h"

using namespace host;

namespace {

std::vector<std::string> g_painted;

// A control that draws nothing it keeps: the window system's paint raises its Paint.
class Sketch : public UserControl {
public:
    const ClassInfo& classInfo() const override {
        static const ClassInfo info = ClassBuilder<Sketch>("Sketch", &UserControl::baseClassInfo()).take();
        return info;
    }
    void Paint() override { g_painted.push_back(Extender().Name()); }
};

// The same, wholly covered by a picture box of its own, with a window of its own (it has a
// border): nothing of the control itself is ever seen.
class CoveredSketch : public Sketch {
public:
    CoveredSketch() : face(add<PictureBox>("picFace")) {
        face.setBorderStyle(1);
        face.surface().setAutoRedraw(true);
        face.surface().setBackColor(RGB(0, 0, 255));
        face.surface().Cls();
    }
    void Resize() override { face.Move(0, 0, Width(), Height()); }
    PictureBox& face;
};

uint32_t pixel(uint32_t rgb) { return colorToPixel(rgb); }

// A form of 200 x 100 pixels holding a grid of picture boxes, 19 x 19 pixels at a pitch of
// 20 (a one-pixel gap of the form between them), each filled with a colour of its own, and
// two sketches at the right; the first box of the second row is moved over the sketch
// "skOpen" (pixels 165 to 183 across, 20 to 38 down).
class FormFirstPaint : public ::testing::Test {
protected:
    static constexpr int kColumns = 8, kRows = 4, kPitch = 20, kSide = 19;
    static uint32_t colourOf(int i) { return RGB(40 + 5 * i, 255 - 6 * i, (i * 37) % 256); }

    void SetUp() override {
        g_painted.clear();
        registerControl<Sketch>("Sketch", 600, 600);
        registerControl<CoveredSketch>("CoveredSketch", 600, 600);
        form->setClientSize(3000, 1500);
        form->surface().setBackColor(RGB(255, 255, 255));
        createUserControl(*form, "Sketch", "skOpen", -1, form.get(), 2400, 0, 600, 600, nullptr);
        createUserControl(*form, "CoveredSketch", "skCovered", -1, form.get(), 2400, 750, 600, 600, nullptr);
        for (int i = 0; i < kColumns * kRows; ++i) {
            auto& box = form->add<PictureBox>("picCell" + std::to_string(i));
            const int x = (i % kColumns) * kPitch + (i / kColumns == 1 && i % kColumns == 0 ? 165 : 0);
            box.Move(float(x * 15), float((i / kColumns) * kPitch * 15), kSide * 15, kSide * 15);
            box.setBorderStyle(0);
            box.surface().setAutoRedraw(true);
            box.surface().setBackColor(colourOf(i));
            box.surface().Cls();
            boxes.push_back(&box);
        }
    }
    void TearDown() override { form->Unload(); }

    host::testing::FakeOsScope fake;
    std::shared_ptr<Form> form = std::make_shared<Form>("frmGrid");
    std::vector<PictureBox*> boxes;
};

TEST_F(FormFirstPaint, ShowsEveryControlOverItsForm) {
    form->Show();
    host::testing::processEvents();
    const Pixels px = host::testing::shownPixels(*form);
    const uint32_t white = pixel(RGB(255, 255, 255));
    for (int i = 0; i < kColumns * kRows; ++i) {
        if (i == kColumns) continue;   // the one moved over the sketch, below
        SCOPED_TRACE(i);
        const int x = (i % kColumns) * kPitch, y = (i / kColumns) * kPitch;
        EXPECT_EQ(px.at(x, y), pixel(colourOf(i)));
        EXPECT_EQ(px.at(x + kSide - 1, y + kSide - 1), pixel(colourOf(i)));
        EXPECT_EQ(px.at(x + kSide, y + kSide), white);   // the form in the gap
    }
    EXPECT_EQ(px.at(165, kPitch), pixel(colourOf(kColumns)));
    EXPECT_EQ(px.at(165 + kSide - 1, kPitch + kSide - 1), pixel(colourOf(kColumns)));   // over the sketch
    EXPECT_EQ(px.at(165, 55), pixel(RGB(0, 0, 255)));   // the covered sketch's own box
}

TEST_F(FormFirstPaint, AControlItsOwnWindowsCoverIsNotAskedToPaint) {
    form->Show();
    host::testing::processEvents();
    EXPECT_EQ(g_painted, std::vector<std::string>{"skOpen"});
    // Shown again, the whole window is painted again, and so is only what can be seen.
    form->Hide();
    host::testing::processEvents();
    g_painted.clear();
    form->Show();
    host::testing::processEvents();
    EXPECT_EQ(g_painted, std::vector<std::string>{"skOpen"});
}

TEST_F(FormFirstPaint, AControlDrawnAfterwardsRepaintsAloneOverWhatLiesUnderIt) {
    form->Show();
    host::testing::processEvents();
    g_painted.clear();
    // The box lying over the open sketch draws again: only the box repaints, the sketch under
    // it is not asked to paint.
    PictureBox& over = *boxes[kColumns];
    over.surface().Line(0, 0, 100, 100, RGB(0, 0, 0), LineForm::FilledBox);
    host::testing::processEvents();
    EXPECT_TRUE(g_painted.empty());
    const Pixels px = host::testing::shownPixels(*form);
    EXPECT_EQ(px.at(165, kPitch), pixel(RGB(0, 0, 0)));
    EXPECT_EQ(px.at(165 + kSide - 1, kPitch + kSide - 1), pixel(colourOf(kColumns)));
}

}  // namespace
