#pragma once
// Opening a form with a position keeper the way its form file would, with the settings store
// in the fake's temporary folder.

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <optional>
#include <string>

#include "controls/formpos/ZkFormPos.h"
#include "host/form.h"
#include "host/globals.h"
#include "host/property_bag.h"
#include "host/testing/fake_os.h"
#include "host/testing/input.h"

// A form's design: its name, client area (twips) and the values stored with ZkFormPos1.
struct DemoForm {
    std::string name;
    float clientWidth, clientHeight;
    std::map<std::string, host::Variant> stored;
};

inline DemoForm frmMainDesign() { return {"frmMain", 6435, 3570, {{"MinWidth", 6000}, {"CenterForm", false}}}; }
inline DemoForm frmSplitterDesign() {
    return {"frmSplitter", 4680, 3195, {{"MinHeight", 0}, {"MinWidth", 0}, {"RememberFormPosition", false}}};
}

class FormPosFixture : public ::testing::Test {
protected:
    static void SetUpTestSuite() { registerZkFormPos(); }

    // Creates, loads and shows a fresh instance of the form.
    std::shared_ptr<host::Form> open(const DemoForm& design) {
        auto form = std::make_shared<host::Form>(design.name);
        form->setClientSize(design.clientWidth, design.clientHeight);
        host::PropertyBag bag;
        for (const auto& [key, value] : design.stored) bag.WriteProperty(key, value);
        host::createUserControl(*form, "ZkFormPos", "ZkFormPos1", -1, form.get(), 0, 0, 240, 230, &bag);
        form->load();
        form->Show();
        host::testing::processEvents();
        return form;
    }

    static void store(const std::string& section, const std::map<std::string, std::string>& values) {
        for (const auto& [key, text] : values) host::SaveSetting("ZkDemo", section, key, text);
    }
    static std::optional<std::string> saved(const std::string& section, const std::string& key) {
        return host::GetSettingIfPresent("ZkDemo", section, key);
    }
    static float onePixel() { return host::Screen::TwipsPerPixelX(); }

    host::testing::FakeOsScope fake;
};
