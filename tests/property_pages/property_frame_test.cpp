// The property-page frame: its tabs, Apply following Changed, OK and Cancel, and a changed
// page asked about when the selection moves on.
#include "page_fixture.h"

#include "designer/PropertyFrame.h"

namespace {

using host::TextBox;

// Opens a PropertyFrame on placed controls and works it as a user would, with key presses in the
// shown page's caption box and clicks on the frame's tabs and buttons. The results are read from
// the control, from the state of the Apply button and from whether the frame is still loaded. One
// frame is held at a time: a test that opens another has first unloaded or closed the one before.
class PropertyFrameTest : public PageTest {
protected:
    // A frame may still be open here, after a normal end or a failed ASSERT; it is null if the
    // test never opened one. This body runs before the base fixture is torn down.
    ~PropertyFrameTest() override {
        if (frame && frame->loaded()) frame->Unload();
    }
    // ASSERT_TRUE needs a function that returns void, so the new frame is handed over through the
    // member.
    void openFrame(std::vector<host::Control*> selection) {
        frame = PropertyFrame::create(selection);
        ASSERT_TRUE(frame);
        frame->Show();
    }
    std::vector<std::string> tabs() {
        std::vector<std::string> t;
        auto& strip = frame->ctl<host::TabStrip>("tabPages");
        for (int32_t i = 0; i < strip.TabCount(); ++i) t.push_back(strip.TabCaption(i));
        return t;
    }
    // Looked up anew on each call, so it follows a change of tab or selection.
    host::PropertyPage& shown() { return frame->page(frame->currentPage()); }
    TextBox& caption() { return shown().ctl<TextBox>("txtCaption"); }
    void typeInto(TextBox& t, const std::string& text) {
        // The key code is the upper-case letter and the character is the one typed: 'o' goes out
        // as code 79 with 'o'. The cast keeps std::toupper within the range it is defined for.
        for (char ch : text) host::testing::keyPress(t, std::toupper(static_cast<unsigned char>(ch)), ch);
    }

    std::shared_ptr<PropertyFrame> frame;
    // The index 3 is what the frame's title shows in brackets; the panel has none and appears by
    // name alone.
    host::UserControlSite& button = place("ZkButton", "cmdAction", 3);
    host::UserControlSite& panel = place("ZkPanel", "ZkPanel1");
};

TEST_F(PropertyFrameTest, OneTabPerPageInTheControlsOrder) {
    openFrame({&button});
    EXPECT_EQ(frame->Caption(), "cmdAction(3) Properties");
    EXPECT_EQ(tabs(), (std::vector<std::string>{"Font", "Picture", "Color", "Button"}));
    // The frame opens on the button's own page, the last of four tabs counted from 0, so caption()
    // finds its text box without a tab being chosen.
    EXPECT_EQ(frame->currentPage(), 3);
    frame->Unload();
    openFrame({&panel});
    EXPECT_EQ(frame->Caption(), "ZkPanel1 Properties");
    EXPECT_EQ(tabs(), (std::vector<std::string>{"Color", "Font", "Panel"}));
    // Choosing a tab shows its page alone.
    host::testing::click(frame->ctl<host::TabStrip>("tabPages"), 10, 8);
    EXPECT_EQ(frame->currentPage(), 0);
    EXPECT_TRUE(host::testing::shownOnScreen(frame->control("page0")));
    EXPECT_FALSE(host::testing::shownOnScreen(frame->control("page2")));
}

TEST_F(PropertyFrameTest, ApplyFollowsChangedAndAppliesTheChangedPage) {
    openFrame({&button});
    EXPECT_FALSE(frame->applyButton().Enabled());
    typeInto(caption(), "Go");
    EXPECT_TRUE(frame->applyButton().Enabled());
    host::testing::click(frame->applyButton(), 10, 10);
    // The caption was "ZkButton" before, so the typed text replaces it and is not added to it.
    EXPECT_EQ(button.as<ZkButton>()->Caption(), "Go");
    EXPECT_FALSE(frame->applyButton().Enabled());
    EXPECT_TRUE(frame->loaded());
}

TEST_F(PropertyFrameTest, EnterPressesOkAndEscCancels) {
    openFrame({&button});
    typeInto(caption(), "Typed");
    // Enter goes to the text box, not to a button, so the frame itself has to turn it into OK.
    host::testing::keyPress(caption(), 13, '\r');
    EXPECT_FALSE(frame->loaded());
    EXPECT_EQ(button.as<ZkButton>()->Caption(), "Typed");

    openFrame({&button});
    typeInto(caption(), "Dropped");
    host::testing::keyPress(caption(), 27, 27);
    EXPECT_FALSE(frame->loaded());
    EXPECT_EQ(button.as<ZkButton>()->Caption(), "Typed");
}

// OK keeps the frame open when an apply fails, so that what the page holds is not lost.
TEST_F(PropertyFrameTest, AFailingApplyKeepsTheFrameOpenAndThePageChanged) {
    openFrame({&button});
    auto& delta = shown().ctl<TextBox>("txtDelta");
    delta.setText("many");
    host::testing::click(frame->okButton(), 10, 10);
    EXPECT_TRUE(frame->loaded());
    EXPECT_TRUE(shown().Changed());
    EXPECT_TRUE(frame->applyButton().Enabled());
    ASSERT_EQ(fake->errorsShown.size(), 1u);
}

TEST_F(PropertyFrameTest, MovingTheSelectionAsksAboutAChangedPage) {
    auto& other = place("ZkButton", "cmdAction", 4);
    struct Case {
        int32_t answer;
        const char* firstCaption;
    };
    for (const Case& c : {Case{host::msgbox::Yes, "Kept"}, Case{host::msgbox::No, "ZkButton"}}) {
        // The Yes round leaves "Kept" on the button; without this reset the No round would start
        // from it and could not find "ZkButton".
        button.as<ZkButton>()->setCaption("ZkButton");
        openFrame({&button});
        typeInto(caption(), "Kept");
        fake->questionsAsked.clear();
        fake->onQuestion = [&](const std::string&, int32_t) { return c.answer; };
        frame->setSelection({&other});
        ASSERT_EQ(fake->questionsAsked.size(), 1u);
        EXPECT_NE(fake->questionsAsked[0].find("'Button'"), std::string::npos) << fake->questionsAsked[0];
        EXPECT_EQ(button.as<ZkButton>()->Caption(), c.firstCaption);
        EXPECT_EQ(frame->Caption(), "cmdAction(4) Properties");
        // caption() now reads the page of the other button, which still has its first caption in
        // both rounds.
        EXPECT_EQ(caption().Text(), "ZkButton");
        EXPECT_FALSE(frame->applyButton().Enabled());
        frame->Unload();
    }
    // Nothing changed: nothing asked.
    openFrame({&button});
    fake->questionsAsked.clear();
    frame->setSelection({&other});
    EXPECT_TRUE(fake->questionsAsked.empty());
}

}  // namespace
