// The main form's actions, driven end to end through the host: pointer, keys, the clock,
// the scripted dialog and the settings store.
#include <algorithm>
#include <string>
#include <utility>
#include <vector>

#include "fixture.h"
#include "host/color.h"
#include "host/os.h"

namespace {

TEST_F(MainFormTest, TheTypicalEventFromPointerToProgressRun) {
    auto& cmd = button(3);
    // The pointer moves onto "Display Progress": raised face, and the strip names button #4.
    host::testing::mouseMove(cmd, 20, 10);
    EXPECT_TRUE(samePixels(shown(), message("You're moving mouse on top of ZkButton #4")));
    host::Pixels face = host::testing::grab(cmd);
    EXPECT_EQ(face.at(5, 0), 0xFFFFFFu) << "the raised face has its light top edge";

    host::testing::mousePress(cmd, 20, 10);
    host::testing::mouseRelease(cmd, 20, 10);
    for (int tick = 1; tick <= 10; ++tick) {
        fake->advance(500);
        ASSERT_TRUE(samePixels(shown(), progress(10, tick, "This is how ZkProgress works..."))) << "tick " << tick;
    }
    fake->advance(500);
    EXPECT_TRUE(samePixels(shown(), message("")));
    EXPECT_FALSE(form->control("timProgress").get("Enabled").toBool());

    // The pointer leaves: the next poll of the button restores the strip's message.
    host::testing::placePointer(cmd, -40, -40);
    fake->advance(100);
    EXPECT_TRUE(samePixels(shown(), message("This is ZkProgress")));
}

TEST_F(MainFormTest, ClickingTheProgressButtonAgainRestartsTheCount) {
    host::testing::click(button(3), 20, 10);
    fake->advance(1500);   // 1, 2 and 3 of 10
    host::testing::click(button(3), 20, 10);
    fake->advance(500);
    EXPECT_TRUE(samePixels(shown(), progress(10, 1, "This is how ZkProgress works...")));
}

TEST_F(MainFormTest, ThePKeyPressesTheKeyButtonAndSaysSo) {
    // The form's own Click handler does nothing for this button; a recording one shows the
    // click arrive, and what the label said at that moment shows the order of the two steps.
    std::vector<std::pair<int16_t, std::string>> clicks;
    form->handle("cmdAction", "Click", [&](host::Event& e) { clicks.emplace_back(e.index(), caption("lblOnTop")); });
    host::testing::keyPress(*form, 80, 'p');
    EXPECT_EQ(clicks, (std::vector<std::pair<int16_t, std::string>>{{4, ""}}))
        << "one Click of cmdAction(4), raised before the caption is set";
    EXPECT_EQ(caption("lblOnTop"), "This was autoclick method of ZkButton!");
    EXPECT_NE(std::find(fake->sleeps.begin(), fake->sleeps.end(), 125u), fake->sleeps.end())
        << "the automatic click holds the sunken face for 125 ms";
    // Other keys do nothing here.
    form->control("lblOnTop").let("Caption", "");
    host::testing::keyPress(*form, 81, 'q');
    EXPECT_EQ(caption("lblOnTop"), "");
    EXPECT_EQ(clicks.size(), 1u);
}

// The sleep of the automatic click blocks the thread, yet the sunken face is on the screen
// for all of it (not only in the button's own pixels), and the normal face is back after.
TEST_F(MainFormTest, ThePKeyShowsTheSunkenFaceOnTheScreenDuringTheSleep) {
    constexpr uint32_t kSunkenEdge = 0x808080u;
    const host::Pixels before = host::testing::onScreen(button(4));
    ASSERT_FALSE(before.empty());
    ASSERT_NE(before.at(0, 0), kSunkenEdge);
    host::Pixels during;
    fake->whileAsleep = [&] { during = host::testing::onScreen(button(4)); };
    host::testing::keyPress(*form, 80, 'p');
    ASSERT_FALSE(during.empty());
    EXPECT_EQ(during.at(0, 0), kSunkenEdge) << "the sunken face's dark top-left edge";
    host::testing::processEvents();
    EXPECT_TRUE(samePixels(host::testing::onScreen(button(4)), before));
}

TEST_F(MainFormTest, OnTopTwiceReturnsToNormalStacking) {
    const std::string topmost =
        "Now form is topmost. Try to click on other window. This is done by hidden ZAViRaz control.";
    const std::string normal =
        "Now form is non-topmost. Try to click on other window. This is done by hidden ZAViRaz control.";
    EXPECT_EQ(caption("lblOnTop"), "");
    host::testing::click(button(2), 20, 10);
    EXPECT_EQ(caption("lblOnTop"), topmost);
    ASSERT_FALSE(fake->setWindowPosCalls.empty());
    EXPECT_EQ(fake->setWindowPosCalls.back().insertAfter, host::HWND_TOPMOST);
    EXPECT_EQ(fake->setWindowPosCalls.back().hwnd, form->hWnd());

    host::testing::click(button(2), 20, 10);
    EXPECT_EQ(caption("lblOnTop"), normal);
    EXPECT_EQ(fake->setWindowPosCalls.back().insertAfter, host::HWND_NOTOPMOST);
}

TEST_F(MainFormTest, TheOpenButtonShowsTheDialogWithItsTwelveArguments) {
    host::testing::click(button(0), 10, 10);
    ASSERT_EQ(fake->openCalls.size(), 1u);
    const host::OpenFileNameRecord& r = fake->openCalls[0];
    EXPECT_EQ(r.lpstrFilter, std::string("All (*.*)\0 *.*\0\0", 16));
    EXPECT_EQ(r.nFilterIndex, 1);
    EXPECT_EQ(r.Flags, 0x1000) << "file must exist; no multiple selection, read-only box shown and unticked";
    EXPECT_EQ(r.lpstrInitialDir, std::optional<std::string>(host::App::Path()));
    EXPECT_EQ(r.lpstrTitle, std::optional<std::string>("This is ZkCommGlg control!"));
    EXPECT_EQ(r.lpstrDefExt, std::optional<std::string>("*.*"));
    EXPECT_EQ(r.hwndOwner, form->hWnd());
    EXPECT_EQ(r.lpstrFile, std::string(260, '\0'));
    // The scripted dialog was cancelled: nothing on the form changed.
    EXPECT_EQ(caption("lblOnTop"), "");
    EXPECT_TRUE(form->loaded());
}

TEST_F(MainFormTest, ExitUnloadsTheFormAndSavesItsPosition) {
    host::testing::click(button(1), 10, 10);
    EXPECT_FALSE(form->loaded());
    EXPECT_EQ(host::GetSetting("ZkDemo", "frmMain", "WindowState"), "0");
    EXPECT_FALSE(host::GetSetting("ZkDemo", "frmMain", "Width").empty());
}

TEST_F(MainFormTest, TheSplitterFormOpensFreshEveryTime) {
    std::vector<host::HWND> shownForms;
    fake->onModal = [&](host::Form& f) {
        EXPECT_EQ(f.Name(), "frmSplitter");
        EXPECT_EQ(f.Caption(), "ZkSplitter (hidden) and two text boxes");
        shownForms.push_back(f.hWnd());
        f.Unload();
    };
    host::testing::click(button(5), 20, 10);
    host::testing::click(button(5), 20, 10);
    ASSERT_EQ(shownForms.size(), 2u);
    EXPECT_NE(shownForms[0], shownForms[1]);
    EXPECT_TRUE(form->loaded());
}

TEST_F(MainFormTest, InvisibleControlsAreHiddenAtRunTime) {
    for (const char* name : {"dlgFile", "ZkOnTop1", "ZkFormPos1"})
        EXPECT_FALSE(host::testing::shownOnScreen(form->control(name))) << name;
    // The same question answered for a control that is shown, so that the answer above means something.
    EXPECT_TRUE(host::testing::shownOnScreen(button(0)));
}

}  // namespace
