// The Tab order of a form read from its file: Tab, as the window system delivers it, visits the
// controls in the order of their stored tabIndex across the whole form, whichever container
// holds them, equal ones in stored order; Shift+Tab goes back the same way, and a newly shown
// form gives the focus to the first of them. A form being unloaded moves the focus to none of
// its controls.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "host/children.h"
#include "host/form.h"
#include "host/form_file.h"
#include "host/testing/fake_os.h"
#include "host/testing/input.h"

namespace {

constexpr int kTab = 9;
constexpr int16_t kShift = host::shiftstate::Shift;

// Stored in an order unlike the Tab order: txtLast is made first, and txtInner sits in the
// picture box, between two controls of the form itself. txtTie has no tabIndex (0, as
// txtFirst), and is made after it.
constexpr const char* kForm = R"({
  "format": "zkdemo-form", "version": 1,
  "form": {"Name": "frmTabs", "ClientWidth": 6000, "ClientHeight": 4000},
  "controls": [
    {"class": "TextBox", "name": "txtLast", "container": "frmTabs", "rect": [120, 120, 1500, 300], "tabIndex": 5},
    {"class": "PictureBox", "name": "picBox", "container": "frmTabs", "rect": [120, 600, 3000, 1500], "tabIndex": 2},
    {"class": "TextBox", "name": "txtInner", "container": "picBox", "rect": [120, 120, 1500, 300], "tabIndex": 4},
    {"class": "TextBox", "name": "txtFirst", "container": "frmTabs", "rect": [1800, 120, 1500, 300]},
    {"class": "TextBox", "name": "txtMiddle", "container": "frmTabs", "rect": [3600, 120, 1500, 300], "tabIndex": 3},
    {"class": "TextBox", "name": "txtTie", "container": "frmTabs", "rect": [3600, 600, 1500, 300]},
    {"class": "Label", "name": "lblNote", "container": "frmTabs", "rect": [3600, 1200, 1500, 300], "tabIndex": 1}
  ]
})";

const std::vector<std::string> kTabOrder{"txtFirst", "txtTie", "picBox", "txtMiddle", "txtInner", "txtLast"};

class TabOrder : public ::testing::Test {
protected:
    void SetUp() override {
        host::loadFormFileText(*form, kForm, "/nowhere/frmTabs.json");
        form->load();
        form->Show();
        host::testing::processEvents();
    }
    void TearDown() override { form->Unload(); }

    host::WindowedControl& control(const std::string& name) { return dynamic_cast<host::WindowedControl&>(*form->find(name)); }
    // The control whose window has the focus now, or "" when none of them has.
    std::string focused() {
        for (const std::string& name : kTabOrder)
            if (control(name).hasFocus()) return name;
        return "";
    }
    void press(int16_t shift = 0) {
        host::testing::keyPress(*form, kTab, '\t', shift);
        host::testing::processEvents();
    }

    host::testing::FakeOsScope fake;
    std::shared_ptr<host::Form> form = std::make_shared<host::Form>("frmTabs");
};

TEST_F(TabOrder, TabVisitsTheControlsInStoredTabIndexOrderAndGoesRound) {
    ASSERT_EQ(focused(), kTabOrder.front()) << "the form opens with the focus on the first in Tab order";
    std::vector<std::string> visited{focused()};
    for (size_t i = 0; i < kTabOrder.size(); ++i) {
        press();
        visited.push_back(focused());
    }
    std::vector<std::string> expected = kTabOrder;
    expected.push_back(kTabOrder.front());
    EXPECT_EQ(visited, expected);
}

TEST_F(TabOrder, ShiftTabGoesBackTheSameWay) {
    std::vector<std::string> visited;
    for (size_t i = 0; i < kTabOrder.size(); ++i) {
        press(kShift);
        visited.push_back(focused());
    }
    const std::vector<std::string> expected{"txtLast", "txtInner", "txtMiddle", "picBox", "txtTie", "txtFirst"};
    EXPECT_EQ(visited, expected);
}

// Each control hidden with the focus while the form is unloaded would hand it to the next
// stop, which is going too: the control that has it loses it, and no other gets it. txtLast,
// made first, goes first; txtFirst, after it in Tab order, is still there then.
TEST_F(TabOrder, UnloadingTheFormHandsTheFocusToNoneOfItsControls) {
    press(kShift);
    ASSERT_EQ(focused(), "txtLast");
    std::vector<std::string> seen;
    for (const std::string& name : kTabOrder)
        for (const char* event : {"GotFocus", "LostFocus"})
            form->handle(name, event, [&seen, name, event](host::Event&) { seen.push_back(name + "." + event); });
    ASSERT_TRUE(form->Unload());
    host::testing::processEvents();
    EXPECT_EQ(seen, std::vector<std::string>{"txtLast.LostFocus"});
    EXPECT_TRUE(form->ownedControls().empty());
}

}  // namespace
