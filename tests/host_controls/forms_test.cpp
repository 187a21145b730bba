// Forms: docking of aligned controls, what a surface window shows, key preview, pointer input
// as the window system delivers it.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "host/children.h"
#include "host/color.h"
#include "host/form.h"
#include "host/testing/fake_os.h"
#include "host/testing/input.h"

using namespace host;

namespace {

// Both boxes start at sizes and places that differ from the docked ones (width 2000, the bottom
// one at 500, 500), so the checks pass only if docking overrides what Move set. Docking changes
// the position and the width; the heights 420 and 285 stay.
TEST(Forms, AlignedControlsStayAlongTheirEdgesOnEveryResize) {
    host::testing::FakeOsScope fake;
    auto form = std::make_shared<Form>("frmAlign");
    form->setClientSize(6435, 3570);
    auto& top = form->add<PictureBox>("picTop");
    top.Move(0, 0, 2000, 420);
    top.setAlign(align::Top);
    auto& bottom = form->add<PictureBox>("picBottom");
    bottom.Move(500, 500, 2000, 285);
    bottom.setAlign(align::Bottom);
    form->Show();

    struct Case { float width, height; };
    // The first case sets the size the form already has, the second makes it smaller both ways.
    // The bottom box must then sit at 3570 - 285 = 3285 and at 3000 - 285 = 2715.
    for (Case c : {Case{6435, 3570}, Case{4005, 3000}}) {
        form->setClientSize(c.width, c.height);
        EXPECT_FLOAT_EQ(top.Left(), 0);
        EXPECT_FLOAT_EQ(top.Top(), 0);
        EXPECT_FLOAT_EQ(top.Width(), c.width);
        EXPECT_FLOAT_EQ(top.Height(), 420);
        EXPECT_FLOAT_EQ(bottom.Top(), c.height - 285);
        EXPECT_FLOAT_EQ(bottom.Width(), c.width);
        // Boxes docked at the top and bottom take nothing from the width the form reports.
        EXPECT_FLOAT_EQ(form->ScaleWidth(), c.width);
    }
}

// At 15 units to the pixel the box is 100 x 50 pixels, the line runs along pixel row 10 and the
// inner box covers columns 50 to 69. All three layers therefore meet at (55, 10), and leaving out
// one or two of them gives the other two probes.
TEST(Forms, ALineChildShowsAbovePrintedTextAndWindowedChildrenAboveBoth) {
    host::testing::FakeOsScope fake;
    auto form = std::make_shared<Form>("frmPaint");
    form->setClientSize(3000, 1500);
    auto& box = form->add<PictureBox>("picBox");
    box.Move(0, 0, 1500, 750);
    box.setBorderStyle(0);
    box.surface().setAutoRedraw(true);
    box.surface().setBackColor(RGB(255, 255, 255));
    box.surface().Line(0, 0, 1500, 750, RGB(0, 0, 255), LineForm::FilledBox);
    auto& line = form->add<Line>("linOver", &box);
    line.setX1(0);
    line.setY1(150);
    line.setX2(1500);
    line.setY2(150);
    line.setBorderColor(RGB(255, 0, 0));
    auto& inner = form->add<PictureBox>("picInner", &box);
    inner.setBorderStyle(0);
    inner.Move(750, 0, 300, 750);
    inner.surface().setAutoRedraw(true);
    inner.surface().setBackColor(RGB(0, 255, 0));
    inner.surface().Cls();
    form->Show();

    // The pixels are counted from the box's own corner and read as 0xRRGGBB, so RGB(255, 0, 0)
    // comes back as 0xFF0000.
    Pixels px = host::testing::grab(box);
    EXPECT_EQ(px.at(5, 5), 0x0000FFu);     // the filled box
    EXPECT_EQ(px.at(5, 10), 0xFF0000u);    // the line child over it
    EXPECT_EQ(px.at(55, 10), 0x00FF00u);   // the windowed child over the line
}

// Logs each key it is shown into `seen`, the list the box's handler also writes to, so that one
// sequence tells who got a key first.
class KeyForm : public Form {
public:
    KeyForm() : Form("frmKeys") { setKeyPreview(true); }
    // The code comes by reference, so setting it to 0 here is what keeps the key from the box. It
    // is logged before that, which is why the list has "form:27" and not "form:0".
    void Form_KeyDown(int16_t& code, int16_t) override {
        seen.push_back("form:" + std::to_string(code));
        if (code == 27) code = 0;   // the form keeps Esc to itself
    }
    std::vector<std::string> seen;
};

TEST(Forms, KeyPreviewShowsTheFormEachKeyFirstAndMaySwallowIt) {
    host::testing::FakeOsScope fake;
    auto form = std::make_shared<KeyForm>();
    auto& box = form->add<PictureBox>("picFocus");
    box.Move(0, 0, 1500, 750);
    // The form is captured by reference: a copy of the shared pointer inside a handler the form
    // keeps would make the form hold itself alive.
    form->handle("picFocus", "KeyDown", [&](Event& e) { form->seen.push_back("box:" + std::to_string(e.args[0].toInt())); });
    form->Show();
    host::testing::keyPress(box, 80, 'p');
    host::testing::keyPress(box, 27);
    // Key 80 passes through the form to the box; 27 ends at the form, so there is no "box:27".
    std::vector<std::string> expected = {"form:80", "box:80", "form:27"};
    EXPECT_EQ(form->seen, expected);
}

// The pointer's events go to the window under it; the window that got a press keeps them
// until the release, wherever the pointer goes; a move to where the pointer already is, is no
// move; and two clicks of a test, however close, are two clicks, not a double click.
TEST(Forms, PointerInputGoesWhereARealPointersWould) {
    host::testing::FakeOsScope fake;
    auto form = std::make_shared<Form>("frmPointer");
    form->setClientSize(3000, 1500);
    std::vector<std::string> seen;
    for (const char* name : {"picLeft", "picRight"}) {
        auto& box = form->add<PictureBox>(name);
        box.setBorderStyle(0);
        // With the scale in pixels, the X a handler receives is the same number the test passes to
        // the input helpers.
        box.surface().setScaleMode(scalemode::Pixel);
        // The handlers outlive this loop, so they copy `name` and `event`; both point to string
        // literals, which stay valid.
        for (const char* event : {"MouseMove", "MouseDown", "MouseUp", "Click", "DblClick"})
            form->handle(name, event, [&seen, name, event](Event& e) {
                std::string line = std::string(name) + "." + event;
                // The mouse events carry four arguments, the third being X. Click and DblClick are
                // logged by name alone.
                if (e.args.size() == 4) line += " " + std::to_string(e.args[2].toInt());
                seen.push_back(line);
            });
    }
    auto& left = form->control("picLeft");
    auto& right = form->control("picRight");
    // Each box is 100 pixels wide, so X 150 counted from the left box is 50 pixels into the right
    // one.
    left.Move(0, 0, 1500, 1500);
    right.Move(1500, 0, 1500, 1500);
    form->Show();

    using host::testing::mouseMove;
    mouseMove(left, 10, 10);
    // The same place again: the expected list has a single "MouseMove 10" for the two calls.
    mouseMove(left, 10, 10);
    host::testing::mousePress(left, 10, 10);
    mouseMove(left, 150, 10, mousebutton::Left);   // over the right box, still the left's
    // The release goes to the left box, still in its own coordinates, and raises no Click there
    // because the pointer has left that box.
    host::testing::mouseRelease(left, 150, 10);
    mouseMove(right, 60, 10);
    // The pointer is already at 60, so each click logs just MouseDown, MouseUp and Click, with no
    // move before it and no DblClick after the second.
    host::testing::click(right, 60, 10);
    host::testing::click(right, 60, 10);
    EXPECT_EQ(seen, (std::vector<std::string>{"picLeft.MouseMove 10", "picLeft.MouseDown 10", "picLeft.MouseMove 150",
                                              "picLeft.MouseUp 150", "picRight.MouseMove 60", "picRight.MouseDown 60",
                                              "picRight.MouseUp 60", "picRight.Click", "picRight.MouseDown 60",
                                              "picRight.MouseUp 60", "picRight.Click"}));
}

// The form's controls in stacking order, bottom first, as controls come and go and change
// places: what shows where they overlap is the topmost's.
TEST(Forms, StackingOrderHoldsAsControlsLeaveAndChangePlaces) {
    host::testing::FakeOsScope fake;
    auto form = std::make_shared<Form>("frmStack");
    form->setClientSize(3000, 1500);
    const std::vector<std::pair<std::string, OLE_COLOR>> made{
        {"lblA", RGB(255, 0, 0)}, {"lblB", RGB(0, 255, 0)}, {"lblC", RGB(0, 0, 255)}, {"lblD", RGB(255, 255, 0)}};
    // The labels are opaque and cover the same area, so one pixel, (5, 5), shows which is topmost.
    // They stack in the order they are added, which puts lblD on top at the start.
    for (const auto& [name, color] : made) {
        auto& label = form->add<Label>(name);
        label.Move(0, 0, 1500, 750);
        label.setBackStyle(1);
        label.setBackColor(color);
    }
    form->Show();
    // Looks the label up by name at each use, since earlier steps may have removed or reordered
    // controls.
    auto label = [&](const char* name) -> Control& { return *form->find(name); };
    auto gone = [&](const char* name) {
        Control& c = *form->find(name);
        auto keep = c.shared_from_this();   // the form's list holds the last reference
        c.destroy();
        form->removeOwned(c);
    };
    // One change, then the names expected bottom first and the colour expected at (5, 5).
    struct Step {
        std::function<void()> act;
        std::vector<std::string> order;
        uint32_t shown;
    };
    // The steps build on each other, so their order matters. ZOrder(1) sends a control to the
    // bottom and ZOrder(0) brings it to the top: with lblB, lblC, lblD left, sending lblD down
    // uncovers the blue lblC, and later raising lblB shows green. Each removal takes the bottom
    // label, so the colour shown must not change.
    const std::vector<Step> steps{
        {[&] { gone("lblA"); }, {"lblB", "lblC", "lblD"}, 0xFFFF00u},
        {[&] { label("lblD").ZOrder(1); }, {"lblD", "lblB", "lblC"}, 0x0000FFu},
        {[&] { gone("lblD"); }, {"lblB", "lblC"}, 0x0000FFu},
        {[&] { label("lblB").ZOrder(0); }, {"lblC", "lblB"}, 0x00FF00u},
        {[&] { gone("lblC"); }, {"lblB"}, 0x00FF00u},
    };
    // The list and the drawn pixel are both checked after each step, so the two cannot drift apart
    // unnoticed.
    for (size_t i = 0; i < steps.size(); ++i) {
        steps[i].act();
        std::vector<std::string> order;
        for (Control* c : form->children()) order.push_back(c->Name());
        EXPECT_EQ(order, steps[i].order) << "after step " << i;
        EXPECT_EQ(host::testing::grab(*form).at(5, 5), steps[i].shown) << "after step " << i;
    }
}

}  // namespace
