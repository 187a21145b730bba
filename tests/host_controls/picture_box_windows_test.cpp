// Picture boxes whose windows are made late: a box hidden while it was set up, a box that
// loses or gains its border, a box described before its window was there.
#include <gtest/gtest.h>

#include "host/accessibility.h"
#include "host/children.h"
#include "host/color.h"
#include "host/form.h"
#include "host/testing/fake_os.h"
#include "host/testing/input.h"

using namespace host;

namespace {

constexpr uint32_t kBlue = 0x0000FFu, kGreen = 0x00FF00u, kBlack = 0x000000u, kWhite = 0xFFFFFFu;

// A box at pixel (10, 10), 100 x 50, with a flat border or none, white, filled blue on its
// persistent image.
PictureBox& blueBox(Form& form, std::string name, int16_t border) {
    auto& box = form.add<PictureBox>(std::move(name));
    box.Move(150, 150, 1500, 750);
    box.setAppearance(0);
    box.setBorderStyle(border);
    box.surface().setAutoRedraw(true);
    box.surface().setBackColor(RGB(255, 255, 255));
    box.surface().Line(0, 0, 1500, 750, RGB(0, 0, 255), LineForm::FilledBox);
    return box;
}

TEST(PictureBoxWindows, ABoxShownLateShowsWhatWasDrawnAndSetWhileItWasHidden) {
    struct Case { int16_t border; uint32_t corner; };
    for (Case c : {Case{0, kBlue}, Case{1, kBlack}}) {
        SCOPED_TRACE(c.border);
        host::testing::FakeOsScope fake;
        auto form = std::make_shared<Form>("frmLate");
        form->setClientSize(3000, 1500);
        auto& box = blueBox(*form, "picLate", c.border);
        box.setVisible(false);
        box.setEnabled(false);
        std::vector<std::string> events;
        form->handle("picLate", "MouseDown", [&](Event&) { events.push_back("MouseDown"); });
        form->Show();

        box.setVisible(true);
        Pixels px = host::testing::grab(*form);
        EXPECT_EQ(px.at(10, 10), c.corner);
        EXPECT_EQ(px.at(12, 12), kBlue);
        EXPECT_EQ(px.at(109, 59), c.border ? kBlack : kBlue);
        EXPECT_EQ(px.at(110, 60), host::colorToPixel(host::resolveColor(form->surface().BackColor())));

        // Disabled while it had no window: the window takes no input until enabled.
        host::testing::click(box, 20, 20);
        EXPECT_TRUE(events.empty());
        box.setEnabled(true);
        host::testing::click(box, 20, 20);
        EXPECT_EQ(events, std::vector<std::string>{"MouseDown"});
        form->Unload();
    }
}

TEST(PictureBoxWindows, ABorderGivenWhileShownFramesTheChildWindowsInside) {
    host::testing::FakeOsScope fake;
    auto form = std::make_shared<Form>("frmBorder");
    form->setClientSize(3000, 1500);
    auto& box = blueBox(*form, "picOuter", 0);
    auto& inner = form->add<PictureBox>("picInner", &box);
    inner.setBorderStyle(0);
    inner.Move(0, 0, 750, 750);
    inner.surface().setAutoRedraw(true);
    inner.surface().setBackColor(RGB(0, 255, 0));
    inner.surface().Cls();
    form->Show();
    EXPECT_EQ(host::testing::grab(*form).at(10, 10), kGreen);

    box.setBorderStyle(1);
    Pixels px = host::testing::grab(*form);
    EXPECT_EQ(px.at(10, 10), kBlack);    // the border, not the child window over it
    EXPECT_EQ(px.at(11, 11), kGreen);    // the child inside it
    EXPECT_EQ(px.at(109, 30), kBlack);
    EXPECT_EQ(px.at(100, 30), kBlue);

    // And gone again: the child lies where the border was, the surface grows by it.
    box.setBorderStyle(0);
    px = host::testing::grab(*form);
    EXPECT_EQ(px.at(10, 10), kGreen);
    EXPECT_EQ(px.at(100, 30), kBlue);
    EXPECT_EQ(px.at(109, 30), kWhite);
}

TEST(PictureBoxWindows, ADescriptionGivenBeforeTheWindowWasMadeIsTheOneReported) {
    host::testing::FakeOsScope fake;
    auto form = std::make_shared<Form>("frmTold");
    auto& box = blueBox(*form, "picTold", 1);
    box.setVisible(false);
    describeAccessibly(box, [] {
        AccessibleDescription d;
        d.role = AccessibleDescription::Role::PushButton;
        d.name = "Go";
        return d;
    });
    form->Show();
    box.setVisible(true);
    EXPECT_EQ(accessibleNameOf(box), "Go");
    EXPECT_TRUE(reportsButtonRole(box));
}

}  // namespace
