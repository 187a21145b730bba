#pragma once
// Buttons and panels on a form open in a designer, a property page for them on a page form,
// and the page's controls as a person uses them.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "controls/button/ZkButton.h"
#include "controls/button/ZkButtonPage.h"
#include "controls/panel/ZkPanel.h"
#include "host/children.h"
#include "host/form.h"
#include "host/property_page.h"
#include "host/testing/fake_os.h"
#include "host/testing/input.h"
#include "host/user_control.h"

class PageTest : public ::testing::Test {
public:
    PageTest() {
        registerZkButton();
        registerZkPanel();
        form->setDesignMode(true);
        form->setClientSize(9000, 6000);
        form->Show();
        pageForm->setClientSize(6600, 4000);
        pageForm->Show();
    }
    ~PageTest() override {
        pageForm->Unload();
        form->Unload();
    }

    host::UserControlSite& place(const char* className, const std::string& name, int16_t index = -1) {
        return host::createUserControl(*form, className, name, index, form.get(), 120, 120 + 600 * float(count_++), 2400,
                                       500, nullptr);
    }
    // The page of this name on the page form, loaded from the selection as a frame loads it.
    host::PropertyPage& open(const char* pageName, std::vector<host::Control*> selection) {
        page = host::createPropertyPage(pageName);
        EXPECT_TRUE(page) << pageName;
        host::placePropertyPage(*pageForm, page, "page", nullptr, 0, 0, page->designWidth(), page->designHeight());
        load(selection);
        return *page;
    }
    void load(std::vector<host::Control*> selection) {
        page->setSelectedControls(std::move(selection));
        host::runHandler([&] { page->SelectionChanged(); });
        page->setChanged(false);
    }
    void apply() { host::runHandler([&] { page->ApplyChanges(); }); }

    template <class T> T& child(const char* name, int16_t index = -1) { return page->ctl<T>(name, index); }
    // Types text into a text box as keys, after selecting what it holds (so it is replaced).
    void type(const char* box, const std::string& text) {
        auto& t = child<host::TextBox>(box);
        t.SetFocus();
        t.setSelStart(0);
        t.setSelLength(int32_t(t.Text().size()));
        for (char ch : text) host::testing::keyPress(t, std::toupper(static_cast<unsigned char>(ch)), ch);
    }
    void tick(const char* box) {
        auto& c = child<host::CheckBox>(box);
        host::testing::click(c, 6, c.pixelHeight() / 2);
    }
    // Chooses a list entry with the arrow keys, as a person does with the list closed.
    void choose(const char* list, int32_t entry) {
        auto& l = child<host::ComboBox>(list);
        l.SetFocus();
        while (l.ListIndex() < entry) host::testing::keyPress(l, 40);   // down
        while (l.ListIndex() > entry) host::testing::keyPress(l, 38);   // up
    }

    host::testing::FakeOsScope fake;
    std::shared_ptr<host::Form> form = std::make_shared<host::Form>("frmDesign");
    std::shared_ptr<host::Form> pageForm = std::make_shared<host::Form>("frmPages");
    std::shared_ptr<host::PropertyPage> page;
    int count_ = 0;
};
