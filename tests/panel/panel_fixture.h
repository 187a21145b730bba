#pragma once
// A form with panels on it, and ways to look at what a panel shows.

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>

#include "controls/panel/ZkPanel.h"
#include "host/children.h"
#include "host/color.h"
#include "host/form.h"
#include "host/property_bag.h"
#include "host/testing/fake_os.h"
#include "host/testing/input.h"
#include "host/user_control.h"

class PanelTest : public ::testing::Test {
protected:
    PanelTest() {
        registerZkPanel();
        // Whole pixels both ways at 15 twips a pixel, so docked positions come out exact.
        form->setClientSize(6000, 4500);
    }
    ~PanelTest() override {
        if (form->loaded()) form->Unload();
    }

    // A panel straight on the form: new when bag is null, restored from bag otherwise.
    host::UserControlSite& place(const std::string& name, float left, float top, float width, float height,
                                 host::PropertyBag* bag = nullptr) {
        return host::createUserControl(*form, "ZkPanel", name, -1, form.get(), left, top, width, height, bag);
    }
    void show() {
        form->load();
        form->Show();
    }

    static ZkPanel& panelOf(host::UserControlSite& site) { return *site.as<ZkPanel>(); }
    static host::Line& line(ZkPanel& panel, const char* name) { return panel.ctl<host::Line>(name); }
    static host::Label& caption(ZkPanel& panel) { return panel.ctl<host::Label>("lblCaption"); }

    host::testing::FakeOsScope fake;
    std::shared_ptr<host::Form> form = std::make_shared<host::Form>("frmTest");
};

// The pixel value a colour shows as.
inline uint32_t shownAs(host::OLE_COLOR c) { return host::colorToPixel(host::resolveColor(c)); }

// The pixel column or row a coordinate of a surface lands on, by the host's rounding.
inline int pixelColumn(const host::Surface& s, float x) { return int(std::floor(s.toPixelX(x) + 0.5f)); }
inline int pixelRow(const host::Surface& s, float y) { return int(std::floor(s.toPixelY(y) + 0.5f)); }

// Distinct plain colours, so that every frame line can be told from the background.
constexpr host::OLE_COLOR kShadow = host::RGB(160, 0, 0);
constexpr host::OLE_COLOR kHighlight = host::RGB(0, 160, 0);
constexpr host::OLE_COLOR kBack = host::RGB(0, 0, 160);
