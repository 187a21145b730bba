// The "Panel" page: what it loads, what it applies, and the pixels that follow.
#include "page_fixture.h"

#include "host/color.h"

namespace {

using host::CheckBox;
using host::ComboBox;
using host::TextBox;

// Checks the Panel page against ZkPanel controls that the page fixture places. A test sets values
// on a panel, opens the page on a selection, edits the page's lists, boxes and ticks by name, and
// calls apply(). The outcome is then read back from the panel itself, as property values or as a
// count of frame-coloured pixels in a grabbed image.
constexpr host::OLE_COLOR kShadow = host::RGB(160, 0, 0);
constexpr host::OLE_COLOR kHighlight = host::RGB(0, 160, 0);

class PanelPageTest : public PageTest {
protected:
    PanelPageTest() {
        model().setShadowColor(kShadow);
        model().setHighlightColor(kHighlight);
        model().setBackColor(host::RGB(0, 0, 160));
    }
    // This initializer runs before the constructor body, which is why that body can already reach
    // the panel through model().
    host::UserControlSite& panel = place("ZkPanel", "panOne");
    ZkPanel& model() { return *panel.as<ZkPanel>(); }
    // How many pixels of the panel show a frame colour.
    int framePixels() {
        host::Pixels shown = host::testing::grab(model());
        int n = 0;
        for (uint32_t p : shown.data) {
            // The top byte is dropped so that only the 24 colour bits are compared.
            p &= 0xFFFFFF;
            if (p == host::colorToPixel(kShadow) || p == host::colorToPixel(kHighlight)) ++n;
        }
        return n;
    }
};

TEST_F(PanelPageTest, ChoosingRightMiddleAloneEnablesApplyAndMovesTheCaption) {
    open("Panel", {&panel});
    EXPECT_EQ(child<ComboBox>("cboAlignment").Text(), "0 - Left-Top");
    EXPECT_EQ(child<ComboBox>("cboDocking").Text(), "0 - None ");
    EXPECT_EQ(child<TextBox>("txtCaption").Text(), "ZkPanel");
    EXPECT_FALSE(page->Changed());
    // List positions double as property values: the sixth entry, position 5, must come back as
    // Alignment 5.
    choose("cboAlignment", 5);
    EXPECT_TRUE(page->Changed());
    apply();
    EXPECT_EQ(model().Alignment(), 5);
    auto& caption = model().ctl<host::Label>("lblCaption");
    // Right-middle: the label ends near the right edge and sits about the middle.
    EXPECT_GT(caption.Left() + caption.Width(), panel.Width() - 200);
    // Sizes are in twips, 15 to a pixel, so the two centres may be at most 4 pixels apart.
    EXPECT_NEAR(caption.Top() + caption.Height() / 2, panel.Height() / 2, 60);
}

TEST_F(PanelPageTest, UntickingBorderHidesTheFrameLines) {
    model().setPanel(true);
    model().setBorderStyle(1);
    panel.Move(panel.Left(), panel.Top(), 2400, 600);
    host::testing::processEvents();
    // There must be frame pixels to lose, or the zero at the end would prove nothing.
    ASSERT_GT(framePixels(), 0);
    open("Panel", {&panel});
    EXPECT_EQ(child<CheckBox>("chkPanel").Value(), 1);
    EXPECT_EQ(child<CheckBox>("chkBorder").Value(), 1);
    tick("chkBorder");
    EXPECT_TRUE(page->Changed());
    apply();
    EXPECT_EQ(model().BorderStyle(), 0);
    host::testing::processEvents();
    EXPECT_EQ(framePixels(), 0);
}

TEST_F(PanelPageTest, WithTwoPanelsSelectedOnlyTheFirstChanges) {
    auto& second = place("ZkPanel", "panTwo");
    open("Panel", {&panel, &second});
    type("txtCaption", "Tools");
    choose("cboDocking", 2);
    apply();
    EXPECT_EQ(model().Caption(), "Tools");
    EXPECT_EQ(model().Docking(), 2);
    // "Tools" and 2 differ from what a new panel starts with, so a write to the second one would
    // show here.
    EXPECT_EQ(second.as<ZkPanel>()->Caption(), "ZkPanel");
    EXPECT_EQ(second.as<ZkPanel>()->Docking(), 0);
}

// A value a list or a check box refuses ends the load with 380; what comes after it stays
// unloaded. A list without a selection writes -1.
TEST_F(PanelPageTest, RefusedValuesEndTheLoadAndAnEmptyListWritesMinusOne) {
    struct Case {
        const char* what;
        std::function<void(ZkPanel&)> set;
        // Tells how far the load got: empty when Alignment is refused before the caption is read,
        // "Held" when BorderStyle is refused after it.
        const char* captionShown;
    };
    for (const Case& c : {Case{"Alignment 12", [](ZkPanel& p) { p.setAlignment(12); }, ""},
                          Case{"BorderStyle 5", [](ZkPanel& p) { p.setBorderStyle(5); }, "Held"}}) {
        auto& odd = place("ZkPanel", std::string("panOdd") + std::to_string(count_));
        odd.as<ZkPanel>()->setCaption("Held");
        c.set(*odd.as<ZkPanel>());
        fake->errorsShown.clear();
        open("Panel", {&odd});
        ASSERT_EQ(fake->errorsShown.size(), 1u) << c.what;
        EXPECT_NE(fake->errorsShown[0].find("380"), std::string::npos) << fake->errorsShown[0];
        EXPECT_EQ(child<TextBox>("txtCaption").Text(), c.captionShown) << c.what;
    }
    open("Panel", {&panel});
    // Docking is 0 on a new panel, so the -1 found below can only come from this apply.
    child<ComboBox>("cboDocking").setListIndex(-1);
    apply();
    EXPECT_EQ(model().Docking(), -1);
}

}  // namespace
