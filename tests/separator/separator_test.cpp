// ZkSeparator as a tool bar shows it: the width it keeps, the two lines it draws, the
// colours it stores.

#include <gtest/gtest.h>

#include <iterator>
#include <memory>
#include <string>
#include <vector>

#include "controls/separator/ZkSeparator.h"
#include "host/color.h"
#include "host/form.h"
#include "host/testing/fake_os.h"
#include "host/testing/input.h"

namespace {

// Puts ZkSeparator controls on a form and compares their size and grabbed pixels with what is
// expected: column 0 dark, column 1 light, column 2 background. Tests place their controls first
// and then call show(), and only after that read sizes or pixels. Stored colours are checked
// through a property bag, which WriteProperties fills and a second control is created from.
// pixelOf() resolves a system colour before converting it, so plain and system colours can be
// compared with the screen in the same way.
uint32_t pixelOf(host::OLE_COLOR c) { return host::colorToPixel(host::resolveColor(c)); }

class SeparatorTest : public ::testing::Test {
protected:
    SeparatorTest() {
        form->setClientSize(6000, 4000);
        // Registered here so that place() can create the control by its type name.
        registerZkSeparator();
    }
    ~SeparatorTest() override {
        // The form is not loaded in a test that never calls show(), such as the one on default
        // colours.
        if (form->loaded()) form->Unload();
    }

    // With a bag the control starts from the values stored in it; with null it starts from its
    // defaults.
    host::UserControlSite& place(const std::string& name, float width, float height,
                                 host::PropertyBag* bag = nullptr) {
        return host::createUserControl(*form, "ZkSeparator", name, -1, form.get(), 150, 150,
                                       width, height, bag);
    }
    void show() {
        form->load();
        form->Show();
    }
    static ZkSeparator& separator(host::UserControlSite& site) { return *site.as<ZkSeparator>(); }

    // Every row of column x shows the colour.
    static void expectColumn(const host::Pixels& p, int x, uint32_t expected, const char* what) {
        // Checked before any pixel is read, so an image that is too narrow fails here and not in
        // at().
        ASSERT_LT(x, p.width);
        for (int y = 0; y < p.height; ++y)
            ASSERT_EQ(p.at(x, y) & 0xFFFFFFu, expected) << what << " at row " << y << " of " << p.height;
    }

    // Declared before the form, so it is created first and destroyed last, and the form never
    // outlives it.
    host::testing::FakeOsScope fake;
    std::shared_ptr<host::Form> form = std::make_shared<host::Form>("frmTest");
};

TEST_F(SeparatorTest, AnyWidthIsReplacedBy45TwipsAndTheHeightIsKept) {
    struct Case { const char* name; float width; float height; };
    const Case cases[] = {
        {"narrower than the groove", 15, 300},
        {"exactly the groove", 45, 420},
        {"as wide as a button", 375, 375},
        {"very wide", 4000, 1200},
    };
    int n = 0;
    std::vector<host::UserControlSite*> sites;
    for (const Case& c : cases) sites.push_back(&place("sep" + std::to_string(++n), c.width, c.height));
    show();
    for (size_t i = 0; i < sites.size(); ++i) {
        SCOPED_TRACE(cases[i].name);
        EXPECT_EQ(sites[i]->Width(), 45);
        EXPECT_EQ(sites[i]->Height(), cases[i].height);
        // 45 twips at 15 to a pixel make 3 pixels.
        EXPECT_EQ(host::testing::grab(*sites[i]).width, 3);

        // A later width from the container settles back in one extra Resize.
        sites[i]->setWidth(cases[i].width + 600);
        EXPECT_EQ(sites[i]->Width(), 45);
        sites[i]->Move(300, 300, 90, cases[i].height);
        EXPECT_EQ(sites[i]->Width(), 45);
    }
}

TEST_F(SeparatorTest, BothLinesSpanTheFullHeightThroughEveryResize) {
    auto& site = place("sep1", 45, 420);
    show();
    auto& sep = separator(site);
    const uint32_t dark = pixelOf(ZkSeparator::kDefaultDarkColor);
    const uint32_t light = pixelOf(ZkSeparator::kDefaultLightColor);
    const uint32_t back = pixelOf(sep.BackColor());
    // Lines of equal colour could not be told apart by the column checks, so the defaults must
    // differ, and the light line must differ from the background.
    ASSERT_NE(dark, light);
    ASSERT_NE(light, back);

    // The first height is the one already set; the rest grow, shrink and grow again. In pixels
    // they are 28, 100, 6 and 200.
    for (float height : {420.0f, 1500.0f, 90.0f, 3000.0f}) {
        SCOPED_TRACE("height " + std::to_string(height));
        site.setHeight(height);
        const host::Pixels p = host::testing::grab(site);
        ASSERT_EQ(p.height, static_cast<int>(height / 15));
        expectColumn(p, 0, dark, "dark line");
        expectColumn(p, 1, light, "light line");
        expectColumn(p, 2, back, "background");
    }
}

TEST_F(SeparatorTest, DefaultColoursStoreNothing) {
    auto& site = place("ZkSeparator1", 45, 420);
    host::PropertyBag bag;
    separator(site).WriteProperties(bag);
    EXPECT_TRUE(bag.entries().empty());
}

// Plain and system colours alike are shown, stored under their own names and restored.
TEST_F(SeparatorTest, RgbAndSystemColoursAreShownStoredAndRestored) {
    struct Case { const char* name; host::OLE_COLOR dark; host::OLE_COLOR light; };
    const Case cases[] = {
        {"plain colours", host::RGB(128, 0, 0), host::RGB(255, 255, 0)},
        {"system colours", host::systemColor(host::syscolor::WindowText),
         host::systemColor(host::syscolor::Highlight)},
        {"one of each", host::systemColor(host::syscolor::ActiveCaption), host::RGB(0, 160, 0)},
    };
    struct Placed {
        host::UserControlSite* set = nullptr;
        host::UserControlSite* restored = nullptr;
        std::vector<std::string> changed;
        host::PropertyBag bag;
    };
    // Sized once and never grown, because the callbacks hold references to its elements and
    // place() is given the address of a bag inside them.
    std::vector<Placed> placed(std::size(cases));
    for (size_t i = 0; i < placed.size(); ++i) {
        Placed& p = placed[i];
        p.set = &place("sep" + std::to_string(i), 45, 420);
        // Set after the control is created, so it records just the two assignments that follow.
        separator(*p.set).onPropertyChanged = [&p](std::string_view name) { p.changed.emplace_back(name); };
        p.set->let("DarkColor", host::Variant(cases[i].dark));
        p.set->let("LightColor", host::Variant(cases[i].light));
        separator(*p.set).WriteProperties(p.bag);
        // Created only once the bag is filled, since the colours it starts with come from there.
        p.restored = &place("restored" + std::to_string(i), 45, 420, &p.bag);
    }
    show();

    for (size_t i = 0; i < placed.size(); ++i) {
        const Case& c = cases[i];
        const Placed& p = placed[i];
        SCOPED_TRACE(c.name);
        EXPECT_EQ(p.changed, (std::vector<std::string>{"DarkColor", "LightColor"}));
        ASSERT_EQ(p.bag.keys(), (std::vector<std::string>{"DarkColor", "LightColor"}));
        // The bag must hold the colour as it was given: a system colour stays a system colour and
        // is not stored as the RGB value it resolves to.
        EXPECT_EQ(p.bag.ReadProperty("DarkColor").toColor(), c.dark);
        EXPECT_EQ(p.bag.ReadProperty("LightColor").toColor(), c.light);
        EXPECT_EQ(p.restored->get("DarkColor").toColor(), c.dark);
        EXPECT_EQ(p.restored->get("LightColor").toColor(), c.light);
        // The restored control must draw the same lines as the one it was stored from.
        for (host::UserControlSite* site : {p.set, p.restored}) {
            const host::Pixels shown = host::testing::grab(*site);
            expectColumn(shown, 0, pixelOf(c.dark), "dark line");
            expectColumn(shown, 1, pixelOf(c.light), "light line");
        }
    }
}

}  // namespace
