// Docking: the panel finds its own entry on the form at the first run-time Show and keeps it at
// one of nine places whenever the form is resized.

#include "panel_fixture.h"

#include "host/errors.h"

namespace {

// Places panels with a Docking value on a form, shows it, resizes it and compares the panel's
// position with hand-computed ones. The panel takes its place at the first run-time Show and again
// at each later resize of the form, while a write to Docking alone moves nothing. Other tests
// cover what switches docking off: values outside 1 to 9, design mode, Terminate and a container
// that is not a form. The ID drawn at that first Show is checked here too.
struct DockCase {
    const char* name;
    int16_t docking;
    // Docked positions are offset by this origin. With -3000, -2000 the bottom right place is
    // -3000 + 4000 = 1000 and -2000 + 3500 = 1500.
    float scaleLeft, scaleTop;   // the form's scale origin
    float left, top;             // where a 2000 x 500 panel goes on a 6000 x 4000 form
};

// Values run along the rows from 1, so column is (docking - 1) % 3 and row is (docking - 1) / 3.
// Docking 6 gives column 2 and row 1: left 6000 - 2000 = 4000, top (4000 - 500) / 2 = 1750.
const DockCase kDockCases[] = {
    {"LeftTop", 1, 0, 0, 0, 0},          {"CenterTop", 2, 0, 0, 2000, 0},
    {"RightTop", 3, 0, 0, 4000, 0},      {"LeftMiddle", 4, 0, 0, 0, 1750},
    {"CenterMiddle", 5, 0, 0, 2000, 1750}, {"RightMiddle", 6, 0, 0, 4000, 1750},
    {"LeftBottom", 7, 0, 0, 0, 3500},    {"CenterBottom", 8, 0, 0, 2000, 3500},
    {"RightBottom", 9, 0, 0, 4000, 3500},
    {"LeftTopOfCentredOrigin", 1, -3000, -2000, -3000, -2000},
    {"RightBottomOfCentredOrigin", 9, -3000, -2000, 1000, 1500},
};

host::PropertyBag docked(int16_t docking, int16_t alignment = 0) {
    host::PropertyBag bag;
    bag.append("Alignment", alignment);
    bag.append("Docking", docking);
    return bag;
}

void PrintTo(const DockCase& c, std::ostream* os) { *os << c.name; }

class PanelDocking : public PanelTest, public ::testing::WithParamInterface<DockCase> {};

TEST_P(PanelDocking, MovesToItsPlaceWhenShownKeepingItsSize) {
    const DockCase& c = GetParam();
    // 4000 twips is no whole number of pixels, so the form's interior is given as a scale of
    // exactly 6000 x 4000 units laid over its client area.
    form->setClientSize(6000, 4000);
    form->surface().setScaleWidth(6000);
    form->surface().setScaleHeight(4000);
    form->surface().setScaleLeft(c.scaleLeft);
    form->surface().setScaleTop(c.scaleTop);
    host::PropertyBag bag = docked(c.docking);
    // The starting point 700, 900 matches no expected place, so a panel that failed to move cannot
    // pass.
    auto& site = place("pan1", 700, 900, 2000, 500, &bag);
    show();
    EXPECT_FLOAT_EQ(site.Left(), c.left);
    EXPECT_FLOAT_EQ(site.Top(), c.top);
    EXPECT_FLOAT_EQ(site.Width(), 2000);
    EXPECT_FLOAT_EQ(site.Height(), 500);
}

INSTANTIATE_TEST_SUITE_P(NinePositions, PanelDocking, ::testing::ValuesIn(kDockCases),
                         [](const auto& info) { return std::string(info.param.name); });

// Caption alignment 5 and docking 9 differ on purpose of the check: a mix-up of the two would put
// the panel at the wrong place. On the 6000 x 4500 form the corner is 6000 - 2000 and 4500 - 500.
TEST_F(PanelTest, FollowsEveryResizeOfTheFormWhateverItsCaptionPosition) {
    host::PropertyBag bag = docked(9, /*alignment=*/5);
    auto& site = place("pan1", 0, 0, 2000, 500, &bag);
    show();
    EXPECT_FLOAT_EQ(site.Left(), 4000);
    EXPECT_FLOAT_EQ(site.Top(), 4000);

    form->setClientSize(7500, 6000);
    EXPECT_FLOAT_EQ(site.Left(), 5500);
    EXPECT_FLOAT_EQ(site.Top(), 5500);
}

class PanelNotDocked : public PanelTest, public ::testing::WithParamInterface<int16_t> {};

// Runs with 0, the default, and 10, one past the last place.
TEST_P(PanelNotDocked, StaysWhereItIsWhenTheFormResizes) {
    host::PropertyBag bag = docked(GetParam());
    auto& site = place("pan1", 700, 900, 2000, 500, &bag);
    show();
    form->setClientSize(7500, 6000);
    EXPECT_FLOAT_EQ(site.Left(), 700);
    EXPECT_FLOAT_EQ(site.Top(), 900);
}

INSTANTIATE_TEST_SUITE_P(Docking, PanelNotDocked, ::testing::Values(int16_t(0), int16_t(10)),
                         [](const auto& info) { return "Docking" + std::to_string(info.param); });

// Centring is not clamped: (6000 - 8000) / 2 = -1000 and (4500 - 5000) / 2 = -250.
TEST_F(PanelTest, PanelLargerThanItsFormGoesToNegativePositions) {
    host::PropertyBag bag = docked(5);
    auto& site = place("pan1", 0, 0, 8000, 5000, &bag);
    show();
    EXPECT_FLOAT_EQ(site.Left(), -1000);
    EXPECT_FLOAT_EQ(site.Top(), -250);
}

// The panel is shown with the default Docking 0 and still reacts to the later resize, so following
// the form does not depend on being docked at Show.
TEST_F(PanelTest, DockingWriteWaitsForTheNextResizeOfTheForm) {
    auto& site = place("pan1", 700, 900, 2000, 500);
    show();
    ZkPanel& p = panelOf(site);

    p.setDocking(9);
    EXPECT_FLOAT_EQ(site.Left(), 700);
    EXPECT_FLOAT_EQ(site.Top(), 900);

    form->setClientSize(6000, 3000);
    EXPECT_FLOAT_EQ(site.Left(), 4000);
    EXPECT_FLOAT_EQ(site.Top(), 2500);
}

// The panels differ in size and place, so moving the wrong one, or using the other's size, gives
// wrong numbers. For panB the top is 4500 - 600 = 3900.
TEST_F(PanelTest, EachPanelFindsAndMovesItsOwnEntry) {
    host::PropertyBag right = docked(3), bottom = docked(7);
    auto& a = place("panA", 700, 900, 2000, 500, &right);
    auto& b = place("panB", 700, 1500, 1500, 600, &bottom);
    show();
    EXPECT_FLOAT_EQ(a.Left(), 4000);
    EXPECT_FLOAT_EQ(a.Top(), 0);
    EXPECT_FLOAT_EQ(b.Left(), 0);
    EXPECT_FLOAT_EQ(b.Top(), 3900);
    // Neither bag holds an ID, so both panels start from the default 0 and differ only through the
    // draw at Show.
    EXPECT_NE(panelOf(a).ID(), panelOf(b).ID());
}

TEST_F(PanelTest, DockedPanelCarriesTheControlsPlacedOnIt) {
    host::PropertyBag bag = docked(9);
    auto& site = place("pan1", 0, 0, 2000, 600, &bag);
    // The panel's own control is the container, so the child's coordinates count from the panel's
    // corner.
    auto& child = form->add<host::Label>("lblOnPanel", &site.control());
    constexpr host::OLE_COLOR mark = host::RGB(255, 0, 255);
    // An opaque back style is needed for the label to paint its back colour.
    child.setBackStyle(1);
    child.setBackColor(mark);
    child.Move(300, 150, 300, 300);
    show();
    const host::Pixels px = host::testing::grab(*form);
    // Child centre on the form: the docked panel's corner (4000, 3900) + offset + half size.
    EXPECT_EQ(px.at(pixelColumn(form->surface(), 4000 + 300 + 150), pixelRow(form->surface(), 3900 + 150 + 150)),
              shownAs(mark));
}

TEST_F(PanelTest, FirstRunTimeShowDrawsAFreshIdThatIsSavedAndKept) {
    host::PropertyBag bag;
    bag.append("ID", 12345);
    auto& site = place("pan1", 0, 0, 2000, 500, &bag);
    ZkPanel& p = panelOf(site);
    show();
    const int32_t id = p.ID();
    // A stored ID does not survive the first run-time Show.
    EXPECT_NE(id, 12345);
    EXPECT_GE(id, 0);
    EXPECT_LE(id, 1000000000);
    EXPECT_EQ(site.get("ID").toLong(), id);

    // A later Show notification, as when the window is shown anew, repeats nothing.
    form->Hide();
    form->Show();
    // The direct call makes sure the panel gets a second Show, whatever hiding and showing the
    // form passes on to it.
    p.Show();
    EXPECT_EQ(p.ID(), id);

    host::PropertyBag out;
    p.WriteProperties(out);
    EXPECT_EQ(out.ReadProperty("ID").toLong(), id);
}

TEST_F(PanelTest, InTheDesignerItNeitherDocksNorChangesItsId) {
    // Must precede place() and show(), so that the panel is already in the designer at its first
    // Show.
    form->setDesignMode(true);
    host::PropertyBag bag = docked(9);
    bag.append("ID", 12345);
    auto& site = place("pan1", 700, 900, 2000, 500, &bag);
    show();
    // At run time Docking 9 would now put the panel at 5500, 4000.
    form->setClientSize(7500, 4500);
    EXPECT_EQ(panelOf(site).ID(), 12345);
    EXPECT_FLOAT_EQ(site.Left(), 700);
    EXPECT_FLOAT_EQ(site.Top(), 900);
}

TEST_F(PanelTest, TerminateEndsDocking) {
    host::PropertyBag bag = docked(9);
    auto& site = place("pan1", 0, 0, 2000, 500, &bag);
    show();
    // The panel has already docked at 4000, 4000. If it still followed the form, the resize below
    // would take it to 5500, 5500.
    panelOf(site).Terminate();
    form->setClientSize(7500, 6000);
    EXPECT_FLOAT_EQ(site.Left(), 4000);
    EXPECT_FLOAT_EQ(site.Top(), 4000);
}

TEST_F(PanelTest, PanelWhoseContainerIsNoFormReportsTheErrorAndNeverDocks) {
    auto& box = form->add<host::PictureBox>("picHolder");
    box.Move(0, 0, 4500, 3000);
    host::PropertyBag bag = docked(9);
    // place() always uses the form as container, so the panel is created directly with the picture
    // box in that role.
    auto& site = host::createUserControl(*form, "ZkPanel", "pan1", -1, &box, 300, 300, 2000, 500, &bag);
    show();
    // Fatal, because the next line indexes the first message.
    ASSERT_EQ(fake->errorsShown.size(), 1u);
    // The quotes are part of the search, so a number such as 130 would not match.
    EXPECT_NE(fake->errorsShown[0].find("'13'"), std::string::npos) << fake->errorsShown[0];
    form->setClientSize(7500, 6000);
    EXPECT_FLOAT_EQ(site.Left(), 300);
    EXPECT_FLOAT_EQ(site.Top(), 300);
}

}  // namespace
