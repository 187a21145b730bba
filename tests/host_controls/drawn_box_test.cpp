// A picture box without a border in a user control has no window of its own: the user
// control's window draws it and hands it its input. What a person sees and does must be as
// if it had one: its pixels, its clicks with the press's grab, the pointer moving over it,
// its tool tip and pointer shape, the keyboard focus and its keys, its place on the screen,
// and its window once it needs one (a border).
#include <gtest/gtest.h>

#include <QApplication>
#include <QCursor>
#include <QHelpEvent>
#include <QToolTip>
#include <QWidget>

#include <memory>
#include <string>
#include <vector>

#include "host/accessibility.h"
#include "host/children.h"
#include "host/color.h"
#include "host/detail/native.h"
#include "host/form.h"
#include "host/testing/fake_os.h"
#include "host/testing/input.h"
#include "host/user_control.h"

using namespace host;

namespace {

constexpr uint32_t kBlue = 0x0000FFu, kRed = 0xFF0000u, kWhite = 0xFFFFFFu, kBlack = 0x000000u;

std::vector<std::string> g_events;

std::string at(const char* what, const Event& e) {
    return std::string(what) + " " + std::to_string(int(e.args.at(2).toSingle())) + "," +
           std::to_string(int(e.args.at(3).toSingle()));
}

// A user control 100 x 50 pixels, white, with picFace (60 x 30, blue, measured in pixels) at
// (10, 5) on it.
class Tile : public UserControl {
public:
    PictureBox& picFace;
    Tile() : picFace(add<PictureBox>("picFace")) {
        surface().setAutoRedraw(true);
        surface().setBackColor(RGB(255, 255, 255));
        picFace.setBorderStyle(0);
        picFace.Move(150, 75, 900, 450);
        picFace.surface().setScaleMode(scalemode::Pixel);
        picFace.surface().setAutoRedraw(true);
        picFace.surface().setBackColor(RGB(0, 0, 255));
        picFace.surface().Cls();
        for (const char* name : {"MouseDown", "MouseMove", "MouseUp"})
            handle("picFace", name, [name](Event& e) { g_events.push_back(at(name, e)); });
        handle("picFace", "Click", [](Event&) { g_events.push_back("Click"); });
        handle("picFace", "DblClick", [](Event&) { g_events.push_back("DblClick"); });
        handle("picFace", "GotFocus", [](Event&) { g_events.push_back("GotFocus"); });
        handle("picFace", "LostFocus", [](Event&) { g_events.push_back("LostFocus"); });
        handle("picFace", "KeyDown", [](Event& e) { g_events.push_back("KeyDown " + std::to_string(e.args.at(0).toInt())); });
        handle("picFace", "KeyPress", [](Event& e) { g_events.push_back("KeyPress " + std::to_string(e.args.at(0).toInt())); });
    }
    const ClassInfo& classInfo() const override {
        static const ClassInfo info = ClassBuilder<Tile>("Tile", &UserControl::baseClassInfo()).take();
        return info;
    }
    void MouseDown(int16_t, int16_t, float, float) override { g_events.push_back("tile MouseDown"); }
    void MouseMove(int16_t, int16_t, float, float) override { g_events.push_back("tile MouseMove"); }
    void GotFocus() override { g_events.push_back("tile GotFocus"); }
};

class DrawnBox : public ::testing::Test {
protected:
    void SetUp() override {
        g_events.clear();
        registerControl<Tile>("Tile", 1500, 750);
        form->setClientSize(3000, 1500);
        site = &createUserControl(*form, "Tile", "til", -1, form.get(), 150, 150, 1500, 750, nullptr);
        tile = site->as<Tile>();
        other = &form->add<TextBox>("txtOther");
        other->Move(0, 1200, 1500, 300);
        form->Show();
        host::testing::processEvents();
        g_events.clear();
    }
    void TearDown() override {
        host::testing::forgetPointer();
        form->Unload();
    }
    PictureBox& face() { return tile->picFace; }

    host::testing::FakeOsScope fake;
    std::shared_ptr<Form> form = std::make_shared<Form>("frmTiles");
    UserControlSite* site = nullptr;
    Tile* tile = nullptr;
    TextBox* other = nullptr;
};

TEST_F(DrawnBox, IsDrawnInTheUserControlsWindowWithWhatIsDrawnOnItLater) {
    EXPECT_FALSE(face().hasWindow());
    Pixels px = host::testing::grab(*site);
    EXPECT_EQ(px.at(9, 4), kWhite);
    EXPECT_EQ(px.at(10, 5), kBlue);
    EXPECT_EQ(px.at(69, 34), kBlue);
    EXPECT_EQ(px.at(70, 35), kWhite);

    face().surface().Line(0, 0, 20, 10, RGB(255, 0, 0), LineForm::FilledBox);
    host::testing::processEvents();
    px = host::testing::grab(*form);
    EXPECT_EQ(px.at(10 + 10, 10 + 5), kRed);    // the form shows it, the tile at (10, 10)
    EXPECT_EQ(px.at(10 + 31, 10 + 16), kBlue);

    // Hidden, the tile shows under it; moved, it shows where it is now.
    face().setVisible(false);
    EXPECT_EQ(host::testing::grab(*site).at(12, 7), kWhite);
    face().setVisible(true);
    face().Move(0, 0);
    px = host::testing::grab(*site);
    EXPECT_EQ(px.at(0, 0), kRed);
    EXPECT_EQ(px.at(65, 32), kWhite);
    EXPECT_FALSE(face().hasWindow());
}

TEST_F(DrawnBox, ItsClicksKeepThePressAndGoToItFromItsOwnCorner) {
    using host::testing::mouseMove;
    using host::testing::mousePress;
    using host::testing::mouseRelease;
    // Pressed on the box, dragged off it and released outside: the box keeps the pointer
    // until the release and is not clicked.
    mousePress(face(), 5, 5);
    mouseMove(face(), 70, 40, mousebutton::Left);
    mouseRelease(face(), 70, 40);
    // Pressed and released on it: clicked.
    host::testing::click(face(), 20, 10);
    // Beside it, on the tile: the tile's.
    host::testing::click(*site, 2, 2);
    const std::vector<std::string> expected{"MouseMove 5,5", "MouseDown 5,5",  "MouseMove 70,40", "MouseUp 70,40",
                                            "MouseMove 20,10", "MouseDown 20,10", "MouseUp 20,10",  "Click",
                                            "tile MouseMove", "tile MouseDown"};
    EXPECT_EQ(g_events, expected);

    // Disabled, it passes the focus on and takes no input: the tile under it does.
    g_events.clear();
    face().setEnabled(false);
    host::testing::click(face(), 30, 15);
    EXPECT_EQ(g_events, (std::vector<std::string>{"LostFocus", "tile MouseMove", "tile MouseDown"}));
}

TEST_F(DrawnBox, ThePointerOverItShowsItsShapeAndItsToolTip) {
    face().setMousePointer(2);   // cross
    face().setToolTipText("The face");
    site->setToolTipText("The tile");
    auto* window = static_cast<QWidget*>(tile->nativeWindow());
    // Moved in steps from the tile onto the box and off it again.
    host::testing::mouseMove(*site, 3, 3);
    EXPECT_NE(window->cursor().shape(), Qt::CrossCursor);
    host::testing::mouseMove(*site, 8, 4);
    host::testing::mouseMove(*site, 12, 7);
    EXPECT_EQ(window->cursor().shape(), Qt::CrossCursor);
    EXPECT_TRUE(host::testing::pointerIsOver(face()));
    host::testing::mouseMove(*site, 80, 40);
    EXPECT_NE(window->cursor().shape(), Qt::CrossCursor);
    EXPECT_FALSE(host::testing::pointerIsOver(face()));
    EXPECT_EQ(g_events, (std::vector<std::string>{"tile MouseMove", "tile MouseMove", "MouseMove 2,2", "tile MouseMove"}));

    auto tipAt = [&](QPoint p) {
        QHelpEvent help(QEvent::ToolTip, p, window->mapToGlobal(p));
        QApplication::sendEvent(window, &help);
        return QToolTip::isVisible() ? QToolTip::text().toStdString() : std::string();
    };
    EXPECT_EQ(tipAt(QPoint(30, 20)), "The face");
    EXPECT_EQ(tipAt(QPoint(90, 45)), "The tile");
    QToolTip::hideText();
}

TEST_F(DrawnBox, TakesTheFocusAndItsKeysWithoutTheTileTakingThem) {
    EXPECT_FALSE(tile->CanGetFocus());
    other->SetFocus();
    g_events.clear();
    face().SetFocus();
    EXPECT_TRUE(face().hasFocus());
    EXPECT_FALSE(tile->hasFocus());
    host::testing::keyPress(face(), 65, 'a');
    other->SetFocus();
    EXPECT_FALSE(face().hasFocus());
    // A click on it gives it the focus back; hidden, it loses it.
    host::testing::click(face(), 5, 5);
    EXPECT_TRUE(face().hasFocus());
    face().setVisible(false);
    EXPECT_FALSE(face().hasFocus());
    const std::vector<std::string> expected{"GotFocus",      "KeyDown 65",    "KeyPress 97", "LostFocus",
                                            "MouseMove 5,5", "GotFocus",      "MouseDown 5,5", "MouseUp 5,5",
                                            "Click",         "LostFocus"};
    EXPECT_EQ(g_events, expected);
}

TEST_F(DrawnBox, ItsHandleTellsWhereItIsOnTheScreenWithoutAWindow) {
    RECT box, holder;
    ASSERT_TRUE(host::os().GetWindowRect(face().hWnd(), box));
    ASSERT_TRUE(host::os().GetWindowRect(site->hWnd(), holder));
    EXPECT_EQ(box.Left - holder.Left, 10);
    EXPECT_EQ(box.Top - holder.Top, 5);
    EXPECT_EQ(box.Right - box.Left, 60);
    EXPECT_EQ(box.Bottom - box.Top, 30);
    EXPECT_FALSE(face().hasWindow());
}

TEST_F(DrawnBox, GetsAWindowForABorderKeepingItsPixelsDescriptionAndFocus) {
    describeAccessibly(face(), [] {
        AccessibleDescription d;
        d.role = AccessibleDescription::Role::PushButton;
        d.name = "Go";
        return d;
    });
    EXPECT_EQ(accessibleNameOf(face()), "Go");
    EXPECT_TRUE(reportsButtonRole(face()));
    face().SetFocus();

    face().setAppearance(0);
    face().setBorderStyle(1);
    host::testing::processEvents();
    EXPECT_TRUE(face().hasWindow());
    const Pixels px = host::testing::grab(*site);
    EXPECT_EQ(px.at(10, 5), kBlack);   // its border
    EXPECT_EQ(px.at(11, 6), kBlue);    // what was drawn on it
    EXPECT_EQ(px.at(9, 4), kWhite);
    EXPECT_EQ(accessibleNameOf(face()), "Go");
    EXPECT_TRUE(reportsButtonRole(face()));
    EXPECT_TRUE(face().hasFocus());
    g_events.clear();
    host::testing::click(face(), 5, 5);
    EXPECT_EQ(g_events, (std::vector<std::string>{"MouseMove 4,4", "MouseDown 4,4", "MouseUp 4,4", "Click"}));
}

}  // namespace
