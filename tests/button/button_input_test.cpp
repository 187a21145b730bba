// The button under real input on the hand-driven clock: the events its container sees, in
// order, and the face it shows after each step.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "button_harness.h"

using namespace zktest;
using host::testing::mouseMove;
using host::testing::mousePress;
using host::testing::mouseRelease;
using host::testing::placePointer;

namespace {

using Events = std::vector<std::string>;
constexpr host::OLE_COLOR kBack = host::RGB(200, 200, 200);
constexpr host::OLE_COLOR kPicture = host::RGB(255, 0, 255);
constexpr host::OLE_COLOR kSelected = host::RGB(0, 255, 255);

host::PropertyBag greyBag() {
    host::PropertyBag bag;
    bag.append("BackColor", host::Variant(kBack));
    bag.append("Caption", host::Variant("Go"));
    return bag;
}

class ButtonInput : public ::testing::Test {
protected:
    ButtonInput() : bag(greyBag()), h({&bag}) {}
    Look look() { return lookOf(h.face(), px(kBack)); }
    host::PictureBox& face() { return h.picButton(); }
    host::PropertyBag bag;
    ButtonHarness h;
};

TEST_F(ButtonInput, OrdinaryClickRaisesEnterEnterEnterClickEnterExit) {
    mouseMove(face(), 20, 10);
    EXPECT_EQ(h.events, (Events{"MouseEnter"}));
    EXPECT_EQ(look(), Look::Raised);

    mousePress(face(), 20, 10);
    EXPECT_EQ(h.events, (Events{"MouseEnter", "MouseEnter"}));
    EXPECT_EQ(look(), Look::Sunken);

    mouseRelease(face(), 20, 10);
    EXPECT_EQ(h.events, (Events{"MouseEnter", "MouseEnter", "MouseEnter", "Click"}));
    EXPECT_EQ(look(), Look::Sunken);   // the release does not redraw

    mouseMove(face(), 22, 10);
    EXPECT_EQ(h.events.size(), 5u);
    EXPECT_EQ(h.events.back(), "MouseEnter");
    EXPECT_EQ(look(), Look::Raised);

    // The pointer leaves without a move on the face: only the poll notices, one period later.
    placePointer(face(), 300, 10);
    h.fake->advance(99);
    EXPECT_EQ(h.events.size(), 5u);
    EXPECT_EQ(look(), Look::Raised);
    h.fake->advance(1);
    EXPECT_EQ(h.events, (Events{"MouseEnter", "MouseEnter", "MouseEnter", "Click", "MouseEnter", "MouseExit"}));
    EXPECT_EQ(look(), Look::Normal);

    h.fake->advance(1000);   // the poll stopped with the exit
    EXPECT_EQ(h.events.size(), 6u);
}

TEST_F(ButtonInput, DraggingOutAndBackWhileHolding) {
    mouseMove(face(), 20, 10);
    mousePress(face(), 20, 10);
    h.events.clear();

    mouseMove(face(), -10, 10, host::mousebutton::Left);   // Pressed -> Dragged out
    EXPECT_EQ(h.events, Events{});
    EXPECT_EQ(look(), Look::Normal);

    mouseMove(face(), -12, 10, host::mousebutton::Left);   // raised, then normal at once
    EXPECT_EQ(h.events, (Events{"MouseEnter"}));
    EXPECT_EQ(look(), Look::Normal);

    h.fake->advance(100);
    EXPECT_EQ(h.events, (Events{"MouseEnter", "MouseExit"}));
    EXPECT_EQ(look(), Look::Normal);

    mouseMove(face(), 20, 10, host::mousebutton::Left);   // back over the face: Hover
    EXPECT_EQ(h.events, (Events{"MouseEnter", "MouseExit", "MouseEnter"}));
    EXPECT_EQ(look(), Look::Raised);

    mouseRelease(face(), -10, 10);   // released outside: still a click
    EXPECT_EQ(h.events, (Events{"MouseEnter", "MouseExit", "MouseEnter", "MouseEnter", "Click"}));
}

// The poll counts the window rectangle's right and bottom as inside.
TEST_F(ButtonInput, PollCountsRightAndBottomAsInside) {
    struct Row { const char* name; int x, y; bool exits; };
    mouseMove(face(), 20, 10);
    const host::RECT r = host::testing::screenRect(face());
    const int midX = (r.Left + r.Right) / 2, midY = (r.Top + r.Bottom) / 2;
    for (const Row& row : {Row{"left", r.Left, midY, false}, Row{"top", midX, r.Top, false},
                           Row{"right", r.Right, midY, false}, Row{"bottom", midX, r.Bottom, false},
                           Row{"corner", r.Right, r.Bottom, false}, Row{"beyond left", r.Left - 1, midY, true},
                           Row{"beyond top", midX, r.Top - 1, true}, Row{"beyond right", r.Right + 1, midY, true},
                           Row{"beyond bottom", midX, r.Bottom + 1, true}}) {
        SCOPED_TRACE(row.name);
        h.events.clear();
        placePointer(face(), row.x - r.Left, row.y - r.Top);
        h.fake->advance(100);
        EXPECT_EQ(h.events, row.exits ? Events{"MouseExit"} : Events{});
        if (row.exits) mouseMove(face(), 20, 10);   // track again for the next row
    }
}

TEST_F(ButtonInput, EveryMouseButtonPressesAlike) {
    for (int16_t button : {host::mousebutton::Left, host::mousebutton::Right, host::mousebutton::Middle}) {
        SCOPED_TRACE(button);
        placePointer(face(), 20, 10);   // already over the face, no move
        h.events.clear();
        const bool value = h.button->Value();
        mousePress(face(), 20, 10, button);
        EXPECT_EQ(look(), Look::Sunken);
        EXPECT_NE(h.button->Value(), value);   // flips without Switch too
        mouseRelease(face(), 20, 10, button);
        EXPECT_EQ(h.events, (Events{"MouseEnter", "MouseEnter", "Click"}));
        EXPECT_EQ(look(), Look::Sunken);
    }
}

TEST_F(ButtonInput, KeysReachTheContainerAndNeverClick) {
    host::testing::keyPress(face(), 13, '\r');
    host::testing::keyPress(face(), 32, ' ');
    host::testing::keyPress(face(), 65, 'a');
    EXPECT_EQ(h.events, (Events{"KeyPress 13", "KeyPress 32", "KeyPress 97"}));
    EXPECT_FALSE(h.button->Value());
    EXPECT_EQ(look(), Look::Normal);
}

TEST_F(ButtonInput, AutoClickPressesForASleepAndClicksWithoutTouchingTheState) {
    mouseMove(face(), 20, 10);
    h.events.clear();
    Look during = Look::Other;
    size_t eventsDuring = 99;
    h.fake->onSleep = [&] {
        during = look();
        eventsDuring = h.events.size();
    };
    EXPECT_TRUE(h.button->AutoClick().isEmpty());
    EXPECT_EQ(h.fake->sleeps, std::vector<uint32_t>{125});
    EXPECT_EQ(during, Look::Sunken);
    EXPECT_EQ(eventsDuring, 0u);
    EXPECT_EQ(h.events, (Events{"Click"}));
    EXPECT_EQ(look(), Look::Normal);
    EXPECT_FALSE(h.button->Value());

    // Still tracking: a move raises nothing and draws nothing; the poll still runs.
    mouseMove(face(), 22, 10);
    EXPECT_EQ(h.events, (Events{"Click"}));
    EXPECT_EQ(look(), Look::Normal);
    placePointer(face(), 300, 10);
    h.fake->advance(100);
    EXPECT_EQ(h.events, (Events{"Click", "MouseExit"}));
}

TEST_F(ButtonInput, PaintShowsTheNormalFaceAndKeepsTracking) {
    mouseMove(face(), 20, 10);
    h.button->Paint();
    EXPECT_EQ(look(), Look::Normal);
    mouseMove(face(), 22, 10);
    EXPECT_EQ(h.events, (Events{"MouseEnter"}));
    placePointer(face(), 300, 10);
    h.fake->advance(100);
    EXPECT_EQ(h.events, (Events{"MouseEnter", "MouseExit"}));
}

TEST_F(ButtonInput, LosingFocusFlattensTheFaceOnlyWhenNotTracking) {
    mouseMove(face(), 20, 10);
    face().raise("LostFocus");
    EXPECT_EQ(look(), Look::Raised);   // Hover keeps its face

    mousePress(face(), 20, 10);
    mouseRelease(face(), 20, 10);
    face().raise("LostFocus");
    EXPECT_EQ(look(), Look::Normal);   // Released: the sunken face goes
}

// A container may unload its form from any event the button raises; the button then does
// nothing more (no face drawn, no further event).
TEST(ButtonUnload, HandlerThatUnloadsTheFormEndsTheButtonsWork) {
    for (const char* event : {"MouseEnter", "Click"}) {
        SCOPED_TRACE(event);
        host::PropertyBag bag = greyBag();
        ButtonHarness h({&bag});
        host::PictureBox& face = h.picButton();
        std::vector<std::string> seen;
        for (const char* name : {"MouseEnter", "Click"})
            h.form->handle("cmdTest", name, [&, name](host::Event&) {
                seen.push_back(name);
                if (std::string(name) == event) h.form->Unload();
            });
        if (std::string(event) == "MouseEnter") {
            mouseMove(face, 20, 10);
            EXPECT_EQ(seen, (Events{"MouseEnter"}));
        } else {
            placePointer(face, 20, 10);
            mousePress(face, 20, 10);
            mouseRelease(face, 20, 10);
            EXPECT_EQ(seen, (Events{"MouseEnter", "MouseEnter", "Click"}));
        }
        EXPECT_FALSE(h.form->loaded());
        h.fake->advance(500);   // no poll left behind
    }
}

// With Switch on, the press already shows the picture for the new Value, and every face
// keeps showing it until the next press.
TEST(ButtonToggle, PressesSwitchThePictureOfEveryFace) {
    host::PropertyBag bag = greyBag();
    bag.append("Picture", host::Variant(solidPicture(kPicture)));
    bag.append("SelectedPicture", host::Variant(solidPicture(kSelected)));
    bag.append("Switch", host::Variant(true));
    ButtonHarness h({&bag});
    auto& face = h.picButton();
    auto shows = [&](host::OLE_COLOR c) { return boxOf(h.face(), px(c)).has_value(); };

    mouseMove(face, 20, 10);
    mousePress(face, 20, 10);
    EXPECT_TRUE(h.button->Value());
    EXPECT_TRUE(shows(kSelected));
    mouseRelease(face, 20, 10);
    mouseMove(face, 22, 10);
    EXPECT_EQ(lookOf(h.face(), px(kBack)), Look::Raised);
    EXPECT_TRUE(shows(kSelected));
    placePointer(face, 300, 10);
    h.fake->advance(100);
    EXPECT_EQ(lookOf(h.face(), px(kBack)), Look::Normal);
    EXPECT_TRUE(shows(kSelected));

    mouseMove(face, 20, 10);
    mousePress(face, 20, 10);
    EXPECT_FALSE(h.button->Value());
    EXPECT_TRUE(shows(kPicture));
    EXPECT_FALSE(shows(kSelected));
}

}  // namespace
