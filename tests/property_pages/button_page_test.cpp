// The "Button" page: what it loads, what it applies and in which order, what marks it changed.
#include "page_fixture.h"

namespace {

using host::CheckBox;
using host::ComboBox;
using host::TextBox;

// The PageTest constructor registers the controls and shows the designer form before button is
// initialised, so place() can be used in a member initialiser. Every test therefore starts with
// one fresh ZkButton.
class ButtonPageTest : public PageTest {
protected:
    host::UserControlSite& button = place("ZkButton", "cmdOne");
    ZkButton& model() { return *button.as<ZkButton>(); }
};

TEST_F(ButtonPageTest, ADefaultButtonLoadsAsPlaced) {
    open("Button", {&button});
    EXPECT_EQ(page->Caption(), "Button");
    EXPECT_EQ(child<CheckBox>("chkValue").Value(), 0);
    EXPECT_EQ(child<CheckBox>("chkSwitch").Value(), 0);
    EXPECT_EQ(child<TextBox>("txtAlignment").Text(), "0");
    EXPECT_EQ(child<TextBox>("txtDelta").Text(), "45");
    EXPECT_EQ(child<TextBox>("txtCaption").Text(), "ZkButton");
    EXPECT_EQ(child<TextBox>("txtToolTopText").Text(), "this is the test");
    EXPECT_EQ(child<ComboBox>("cboMouse").Text(), "0 - Default");
    // The pointers 0 to 15 and then 99 make 17 entries.
    EXPECT_EQ(child<ComboBox>("cboMouse").ListCount(), 17);
    EXPECT_EQ(child<host::Label>("lblMousePointer", 1).Caption(), "Tool tip text:");
    // The fixture's load() resets the flag after SelectionChanged, so a page always starts
    // unchanged here and only later edits can set it.
    EXPECT_FALSE(page->Changed());
}

TEST_F(ButtonPageTest, ACaretBecomesACarriageReturnAndReloadsAsOne) {
    open("Button", {&button});
    // The caret stays in the box while typing; the carriage return appears in the button's caption
    // when the page is applied.
    type("txtCaption", "Open^File");
    apply();
    EXPECT_EQ(model().Caption(), "Open\rFile");
    load({&button});
    // Loading does not turn the return back into a caret, so applying the page again keeps the
    // caption.
    EXPECT_EQ(child<TextBox>("txtCaption").Text(), "Open\rFile");
    // Each caret is replaced on its own, also at both ends and where two stand together: four
    // carets give four returns.
    EXPECT_EQ(ButtonPage::CaretsToReturns("^a^^b^"), "\ra\r\rb\r");
}

TEST_F(ButtonPageTest, PointerValuesPickTheirEntry) {
    struct Case {
        int16_t pointer;
        int32_t entry;
        const char* text;
    };
    // For 0 to 15 the list index equals the pointer value. 99 breaks that rule and sits at index
    // 16, right after 15.
    for (const Case& c : {Case{0, 0, "0 - Default"}, Case{7, 7, "7 - Size N S"}, Case{15, 15, "15 - Size All"},
                          Case{99, 16, "99 - Custom"}}) {
        model().setMousePointer(c.pointer);
        open("Button", {&button});
        EXPECT_EQ(child<ComboBox>("cboMouse").ListIndex(), c.entry) << c.pointer;
        EXPECT_EQ(child<ComboBox>("cboMouse").Text(), c.text) << c.pointer;
    }
    // The button still has pointer 99 from the last case, so the list starts at entry 16 and
    // choose() steps up to 7.
    open("Button", {&button});
    choose("cboMouse", 7);
    EXPECT_TRUE(page->Changed());
    apply();
    EXPECT_EQ(model().MousePointer(), 7);
}

// A stand-in with the seven properties the page reads, as plain values: a button's own
// window refuses a pointer from 17 to 98, so only another control can hand the page one.
class PointerHolder : public host::UserControl {
public:
    const host::ClassInfo& classInfo() const override {
        static const host::ClassInfo info = [] {
            using T = PointerHolder;
            host::ClassBuilder<T> b("PointerHolder", &host::UserControl::baseClassInfo());
            // Seven property names share three fields: Value and Switch use value, Caption and
            // ToolTipText use caption, and the other three use pointer. Setting one of them
            // changes its partners too.
            b.property("Value", &T::value, &T::setValue);
            b.property("Switch", &T::value, &T::setValue);
            b.property("Alignment", &T::pointer, &T::setPointer);
            b.property("DELTA", &T::pointer, &T::setPointer);
            b.property("Caption", &T::caption, &T::setCaption);
            b.property("ToolTipText", &T::caption, &T::setCaption);
            b.property("MousePointer", &T::pointer, &T::setPointer);
            return b.take();
        }();
        return info;
    }
    void setValue(bool v) { value = v; }
    void setPointer(int16_t p) { pointer = p; }
    void setCaption(const std::string& c) { caption = c; }
    bool value = false;
    // 40 lies in the gap between 15 and 99, so no list entry matches it.
    int16_t pointer = 40;
    std::string caption = "Held";
};

// A pointer from 17 to 98 names no entry: the load fails there with 380, after every other
// control has been loaded.
TEST_F(ButtonPageTest, APointerWithoutAnEntryEndsTheLoadAfterTheOtherControls) {
    host::registerControl<PointerHolder>("PointerHolder");
    auto& holder = place("PointerHolder", "odd");
    open("Button", {&holder});
    // The load runs inside host::runHandler, so the error is found in the fake system's list of
    // shown errors and is not thrown into the test.
    ASSERT_EQ(fake->errorsShown.size(), 1u);
    EXPECT_NE(fake->errorsShown[0].find("380"), std::string::npos) << fake->errorsShown[0];
    EXPECT_EQ(child<TextBox>("txtCaption").Text(), "Held");
    EXPECT_EQ(child<TextBox>("txtToolTopText").Text(), "Held");
    // No entry was selected before the failure, so the list has no current entry.
    EXPECT_EQ(child<ComboBox>("cboMouse").ListIndex(), -1);
}

TEST_F(ButtonPageTest, ATextThatIsNotANumberStopsTheApplyAtThatProperty) {
    open("Button", {&button});
    tick("chkValue");
    tick("chkSwitch");
    type("txtAlignment", "2");
    type("txtDelta", "lots");
    type("txtCaption", "Never");
    apply();
    ASSERT_EQ(fake->errorsShown.size(), 1u);
    // 13 is the type mismatch error: "lots" cannot be converted to a number.
    EXPECT_NE(fake->errorsShown[0].find("13"), std::string::npos) << fake->errorsShown[0];
    // Value, Switch and Alignment are written before DELTA and keep their new values; nothing is
    // rolled back. Caption comes after DELTA and is never reached.
    EXPECT_TRUE(model().Value());
    EXPECT_TRUE(model().Switch());
    EXPECT_EQ(model().Alignment(), 2);
    EXPECT_EQ(model().DELTA(), 45);
    EXPECT_EQ(model().Caption(), "ZkButton");

    // Cleared so that the count of 1 below refers to the second apply alone.
    fake->errorsShown.clear();
    type("txtDelta", "40000");
    apply();
    ASSERT_EQ(fake->errorsShown.size(), 1u);
    // 40000 is a number but exceeds the 16-bit limit of 32767, so this time the error is 6,
    // overflow.
    EXPECT_NE(fake->errorsShown[0].find("6"), std::string::npos) << fake->errorsShown[0];
    EXPECT_EQ(model().DELTA(), 45);
}

TEST_F(ButtonPageTest, WithTwoButtonsSelectedOnlyTheFirstIsReadAndChanged) {
    auto& second = place("ZkButton", "cmdTwo");
    // A caption of its own makes it visible which button the page was loaded from; the order in
    // the selection decides which is first.
    second.as<ZkButton>()->setCaption("Second");
    open("Button", {&button, &second});
    EXPECT_EQ(child<TextBox>("txtCaption").Text(), "ZkButton");
    type("txtCaption", "First");
    type("txtDelta", "90");
    apply();
    EXPECT_EQ(model().Caption(), "First");
    EXPECT_EQ(model().DELTA(), 90);
    EXPECT_EQ(second.as<ZkButton>()->Caption(), "Second");
    EXPECT_EQ(second.as<ZkButton>()->DELTA(), 45);
}

// Every editor marks the page changed, "Value" and the tool tip included (they have no change
// notification of their own in the page's design; a person expects Apply to light up).
TEST_F(ButtonPageTest, EveryEditorMarksThePageChanged) {
    struct Edit {
        const char* what;
        // The fixture is passed in, so the actions need no captures and can call its helpers.
        std::function<void(ButtonPageTest&)> act;
    };
    const std::vector<Edit> edits = {
        {"Switch", [](ButtonPageTest& t) { t.tick("chkSwitch"); }},
        {"Value", [](ButtonPageTest& t) { t.tick("chkValue"); }},
        {"pointer", [](ButtonPageTest& t) { t.choose("cboMouse", 3); }},
        {"alignment", [](ButtonPageTest& t) { t.type("txtAlignment", "1"); }},
        {"delta", [](ButtonPageTest& t) { t.type("txtDelta", "60"); }},
        {"caption", [](ButtonPageTest& t) { t.type("txtCaption", "X"); }},
        {"tool tip", [](ButtonPageTest& t) { t.type("txtToolTopText", "tip"); }},
    };
    for (const Edit& e : edits) {
        // A new page for each edit, so a flag set by the previous one cannot carry over. Nothing
        // is applied in the loop, so the button keeps its defaults and every edit is a real
        // change.
        open("Button", {&button});
        ASSERT_FALSE(page->Changed()) << e.what;
        e.act(*this);
        EXPECT_TRUE(page->Changed()) << e.what;
    }
    // Ticking "Value" and applying writes it with the other six.
    open("Button", {&button});
    // Value is still false here, so one click turns it on.
    tick("chkValue");
    type("txtToolTopText", "tip");
    apply();
    EXPECT_TRUE(model().Value());
    EXPECT_EQ(model().ToolTipText(), "tip");
}

}  // namespace
