// What is drawn on a shown picture box reaches the form's back buffer (what the screen is
// sent) once the event loop goes round, and only where the box is not covered: a box above
// it and a box inside it keep their own pixels there.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "host/children.h"
#include "host/color.h"
#include "host/form.h"
#include "host/testing/fake_os.h"
#include "host/testing/input.h"

using namespace host;

namespace {

constexpr uint32_t kBlue = 0x0000FFu, kGreen = 0x00FF00u, kRed = 0xFF0000u;

// A box keeping what is drawn on it, at (x, y) pixels, w x h, without a border, filled.
PictureBox& filledBox(Form& form, std::string name, int x, int y, int w, int h, uint32_t fill, Container* in = nullptr) {
    auto& box = form.add<PictureBox>(std::move(name), in);
    box.Move(x * 15.0f, y * 15.0f, w * 15.0f, h * 15.0f);
    box.setBorderStyle(0);
    box.surface().setAutoRedraw(true);
    box.surface().Line(0, 0, w * 15.0f, h * 15.0f, RGB(fill >> 16, (fill >> 8) & 0xFF, fill & 0xFF), LineForm::FilledBox);
    return box;
}

void fill(PictureBox& box, uint32_t colour) {
    Surface& s = box.surface();
    s.Line(0, 0, s.ScaleWidth(), s.ScaleHeight(), RGB(colour >> 16, (colour >> 8) & 0xFF, colour & 0xFF), LineForm::FilledBox);
}

TEST(SurfaceShow, ABoxDrawnWhileShownReachesTheBackBufferWhereNothingCoversIt) {
    // The box drawn on is 100 x 50 at (10, 10); something may lie over (60, 20)-(100, 40).
    enum class Over { Nothing, BoxAbove, BoxInside, BoxBelow };
    struct Case {
        const char* name;
        Over over;
        uint32_t atOverlap;   // the back buffer at (70, 30) once the box is drawn red
    };
    const Case cases[] = {
        {"nothing over it", Over::Nothing, kRed},
        {"a box above it", Over::BoxAbove, kGreen},
        {"a box inside it", Over::BoxInside, kGreen},
        {"a box below it", Over::BoxBelow, kRed},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        host::testing::FakeOsScope fake;
        auto form = std::make_shared<Form>("frmShow");
        form->setClientSize(3000, 1500);
        if (c.over == Over::BoxBelow) filledBox(*form, "picOther", 60, 20, 40, 20, kGreen);
        auto& box = filledBox(*form, "picDrawn", 10, 10, 100, 50, kBlue);
        if (c.over == Over::BoxAbove) filledBox(*form, "picOther", 60, 20, 40, 20, kGreen);
        if (c.over == Over::BoxInside) filledBox(*form, "picOther", 50, 10, 40, 20, kGreen, &box);
        form->Show();
        host::testing::processEvents();
        ASSERT_EQ(host::testing::backBuffer(*form).at(20, 20), kBlue);

        fill(box, kRed);
        host::testing::processEvents();
        const Pixels shown = host::testing::backBuffer(*form);
        ASSERT_FALSE(shown.empty());
        EXPECT_EQ(shown.at(10, 10), kRed);
        EXPECT_EQ(shown.at(109, 59), kRed);
        EXPECT_EQ(shown.at(70, 30), c.atOverlap);
        EXPECT_EQ(shown.at(110, 60), host::colorToPixel(host::resolveColor(form->surface().BackColor())));
        // All of it as the form draws itself from scratch.
        EXPECT_TRUE(shown.data == host::testing::grab(*form).data);
        form->Unload();
    }
}

// A box drawn in pieces while hidden, or while its form is hidden, shows the last of them
// once shown, and a box hidden after it was drawn leaves the form's own pixels.
TEST(SurfaceShow, WhatIsDrawnWhileHiddenShowsOnceShown) {
    host::testing::FakeOsScope fake;
    auto form = std::make_shared<Form>("frmHidden");
    form->setClientSize(3000, 1500);
    auto& box = filledBox(*form, "picDrawn", 10, 10, 100, 50, kBlue);
    fill(box, kGreen);
    form->Show();
    host::testing::processEvents();
    EXPECT_EQ(host::testing::backBuffer(*form).at(20, 20), kGreen);

    box.setVisible(false);
    fill(box, kRed);
    host::testing::processEvents();
    const uint32_t back = host::colorToPixel(host::resolveColor(form->surface().BackColor()));
    EXPECT_EQ(host::testing::backBuffer(*form).at(20, 20), back);
    box.setVisible(true);
    host::testing::processEvents();
    EXPECT_EQ(host::testing::backBuffer(*form).at(20, 20), kRed);

    // Drawn, then hidden before the event loop went round: nothing of it is left.
    fill(box, kBlue);
    box.setVisible(false);
    host::testing::processEvents();
    EXPECT_EQ(host::testing::backBuffer(*form).at(20, 20), back);
    form->Unload();
}

}  // namespace
