#pragma once
// A form holding splitters and text boxes created the way a form file creates them, with the
// splitter's Resized events recorded in order.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "controls/splitter/zkSplitter.h"
#include "host/children.h"
#include "host/form.h"
#include "host/property_bag.h"
#include "host/testing/fake_os.h"
#include "host/testing/input.h"
#include "host/user_control.h"

struct Rect {
    float left, top, width, height;
    bool operator==(const Rect&) const = default;
};

inline Rect rectOf(const host::Control& c) { return {c.Left(), c.Top(), c.Width(), c.Height()}; }

inline void PrintTo(const Rect& r, std::ostream* os) {
    *os << "{" << r.left << ", " << r.top << ", " << r.width << ", " << r.height << "}";
}

class SplitterFixture : public ::testing::Test {
protected:
    static void SetUpTestSuite() { registerZkSplitter(); }

    void SetUp() override {
        form = std::make_shared<host::Form>("frmTest");
        form->setClientSize(6000, 4500);
    }
    void TearDown() override {
        if (form->loaded()) form->Unload();
    }

    // A splitter as a form file would create it: with a property bag, so through
    // ReadProperties; Resized events are counted from then on under the splitter's name.
    host::UserControlSite& addSplitter(const std::string& name, Rect r, host::PropertyBag* stored = nullptr) {
        host::PropertyBag empty;
        form->handle(name, "Resized", [this, name](host::Event&) { events.push_back(name + ".Resized"); });
        return host::createUserControl(*form, "zkSplitter", name, -1, form.get(), r.left, r.top, r.width, r.height,
                                       stored ? stored : &empty);
    }
    host::TextBox& addBox(const std::string& name, Rect r = {0, 0, 500, 500}) {
        auto& box = form->add<host::TextBox>(name);
        box.Move(r.left, r.top, r.width, r.height);
        return box;
    }
    // Attaching as a form's code does it: by name, through the extender.
    static void attach(host::Control& splitter, host::Control& first, host::Control& second) {
        host::Args args{host::Variant(first.shared_from_this()), host::Variant(second.shared_from_this())};
        splitter.call("AttachObjects", args);
    }
    static ZkSplitter& control(host::UserControlSite& site) { return *site.as<ZkSplitter>(); }

    void show() {
        form->Show();
        host::testing::processEvents();
    }

    host::testing::FakeOsScope fake;
    std::shared_ptr<host::Form> form;
    std::vector<std::string> events;
};

// A square splitter of 3660 twips (244 pixels) tiling Text1 and Text2 in one direction,
// shown, with the events of setting it up cleared and PropertyChanged recorded from then on.
inline constexpr float kSide = 3660;

class TiledPairFixture : public SplitterFixture {
protected:
    void setUpPair(int32_t tileMode) {
        tileMode_ = tileMode;
        site = &addSplitter("zkSplitter", {0, 0, kSide, kSide});
        first = &addBox("Text1");
        second = &addBox("Text2");
        site->let("TileMode", tileMode);
        attach(*site, *first, *second);
        show();
        control(*site).onPropertyChanged = [this](std::string_view n) { changed.emplace_back(n); };
        events.clear();
    }

    bool across() const { return tileMode_ == 1; }
    int16_t share() const { return site->get("TilePercence").toInt(); }
    float firstExtent() const { return across() ? first->Width() : first->Height(); }
    float secondStart() const { return across() ? second->Left() : second->Top(); }

    host::UserControlSite* site = nullptr;
    host::TextBox* first = nullptr;
    host::TextBox* second = nullptr;
    std::vector<std::string> changed;

private:
    int32_t tileMode_ = 0;
};
