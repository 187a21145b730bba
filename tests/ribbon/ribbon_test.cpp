// ZkRibbon under a real pointer and the hand-driven clock: rolling out, rolling back within
// one poll period, the Collapsed event, its frame, and what it stores.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "controls/ribbon/ZkRibbon.h"
#include "host/color.h"
#include "host/form.h"
#include "host/testing/fake_os.h"
#include "host/testing/input.h"

namespace {

constexpr float kLeft = 600, kTop = 450;

class RibbonTest : public ::testing::Test {
protected:
    RibbonTest() {
        form->setClientSize(6000, 5000);
        registerZkRibbon();
    }
    ~RibbonTest() override {
        if (form->loaded()) form->Unload();
    }

    // A ribbon placed larger than both of its sizes, as a designer might leave it.
    host::UserControlSite& place(host::PropertyBag* bag = nullptr, const std::string& name = "rib1") {
        site = &host::createUserControl(*form, "ZkRibbon", name, -1, form.get(), kLeft, kTop,
                                        3000, 2400, bag);
        form->handle(name, "Collapsed", [this](host::Event&) {
            widthsAtCollapsed.push_back(site->Width());
        });
        return *site;
    }
    void show() {
        form->load();
        form->Show();
    }
    void expectSize(float width, float height) {
        EXPECT_EQ(site->Width(), width);
        EXPECT_EQ(site->Height(), height);
        EXPECT_EQ(site->Left(), kLeft);
        EXPECT_EQ(site->Top(), kTop);
    }
    // Rolls the ribbon out with a pointer movement just inside its top-left corner (or to
    // another point of it, for a pointer already resting there).
    void rollOut(int px = 3, int py = 3) {
        host::testing::mouseMove(*site, px, py);
        ASSERT_EQ(site->Width(), 2000);
    }
    // Places the pointer at (fx * width + dx, fy * height + dy) pixels from the window's
    // top-left corner. The rectangle's right and bottom are one past the last pixel, so
    // fx = 1, dx = 0 lies on the right edge.
    void pointerAt(int fx, int dx, int fy, int dy) {
        const host::RECT r = host::testing::screenRect(*site);
        host::testing::placePointer(*site, fx * (r.Right - r.Left) + dx, fy * (r.Bottom - r.Top) + dy);
    }
    void leave() {
        pointerAt(1, 10, 1, 10);
        fake->advance(ZkRibbon::kCaptureInterval);
    }

    host::testing::FakeOsScope fake;
    std::shared_ptr<host::Form> form = std::make_shared<host::Form>("frmTest");
    host::UserControlSite* site = nullptr;
    std::vector<float> widthsAtCollapsed;
};

TEST_F(RibbonTest, ANewInstanceCollapsesAtRunTimeAndRollsOutOnTheFirstMove) {
    place();
    show();
    expectSize(320, 320);
    EXPECT_EQ(fake->activeTimers(), 0);
    EXPECT_TRUE(widthsAtCollapsed.empty()) << "collapsing at Show is not a pointer leaving";

    host::testing::mouseMove(*site, 5, 5);
    expectSize(2000, 2000);
    EXPECT_EQ(fake->activeTimers(), 1);

    host::testing::mouseMove(*site, 40, 60);
    expectSize(2000, 2000);
    EXPECT_EQ(fake->activeTimers(), 1);
}

// The collapsed ribbon is mostly covered by its icon; movements over the icon and over the
// bare surface beside it both roll it out.
TEST_F(RibbonTest, MovesOverTheIconAndOverTheSurfaceBothRollItOut) {
    struct Case { const char* name; int px, py; };
    const Case cases[] = {{"over the icon", 10, 10}, {"beside the icon", 80, 80}};
    place();
    site->let("MinWidth", host::Variant(1500));
    site->let("MinHeight", host::Variant(1500));
    show();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        expectSize(1500, 1500);
        host::testing::mouseMove(*site, c.px, c.py);
        expectSize(2000, 2000);
        leave();
    }
}

TEST_F(RibbonTest, LeavingTheWindowCollapsesItWithinOnePollPeriod) {
    // Pointer positions as in pointerAt: fractions of the window's size plus pixels.
    struct Case { const char* name; int fx, dx, fy, dy; bool collapses; };
    const Case cases[] = {
        {"across the right edge", 1, 4, 0, 20, true},
        {"one pixel past the right edge", 1, 1, 0, 20, true},
        {"across the bottom edge", 0, 20, 1, 4, true},
        {"across the top-left corner", 0, -3, 0, -3, true},
        {"on the right edge", 1, 0, 0, 20, false},
        {"on the bottom edge", 0, 20, 1, 0, false},
        {"still over it", 0, 50, 0, 50, false},
    };
    place();
    show();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        widthsAtCollapsed.clear();
        rollOut();
        fake->advance(55);   // polls with the pointer inside change nothing
        expectSize(2000, 2000);

        pointerAt(c.fx, c.dx, c.fy, c.dy);
        fake->advance(ZkRibbon::kCaptureInterval);
        if (c.collapses) {
            expectSize(320, 320);
            EXPECT_EQ(widthsAtCollapsed, std::vector<float>{320}) << "raised once, after collapsing";
            EXPECT_EQ(fake->activeTimers(), 0);
            fake->advance(200);
            EXPECT_EQ(widthsAtCollapsed.size(), 1u);
        } else {
            fake->advance(200);
            expectSize(2000, 2000);
            EXPECT_TRUE(widthsAtCollapsed.empty());
            leave();
            expectSize(320, 320);
        }
    }
}

TEST_F(RibbonTest, EveryRollOutAndBackRaisesCollapsedOnce) {
    place();
    show();
    for (int round = 1; round <= 3; ++round) {
        rollOut();
        leave();
        EXPECT_EQ(widthsAtCollapsed.size(), static_cast<size_t>(round));
    }
    // A Show while rolled out (the host raises it as the control is shown) starts collapsed
    // with the poll off, ready to roll out again.
    rollOut();
    site->control().Show();
    expectSize(320, 320);
    EXPECT_EQ(fake->activeTimers(), 0);
    rollOut(4, 4);   // the pointer rests at (3, 3): only a move of it rolls the ribbon out
    EXPECT_EQ(widthsAtCollapsed.size(), 3u);
}

TEST_F(RibbonTest, ChangedLimitsApplyAtTheNextRollOutOrBack) {
    place();
    show();
    site->let("MaxWidth", host::Variant(2400));
    site->let("MaxHeight", host::Variant(900));
    site->let("MinWidth", host::Variant(450));
    site->let("MinHeight", host::Variant(300));
    expectSize(320, 320);
    host::testing::mouseMove(*site, 3, 3);
    expectSize(2400, 900);
    leave();
    expectSize(450, 300);
}

TEST_F(RibbonTest, TheDesignerKeepsItsSize) {
    form->setDesignMode(true);
    place();
    show();
    expectSize(3000, 2400);
    host::testing::mouseMove(*site, 5, 5);
    fake->advance(100);
    expectSize(3000, 2400);
    EXPECT_EQ(fake->activeTimers(), 0);
}

// Light top and left edges, dark bottom and right edges on the last pixel row and column,
// in either size; BorderStyle changes nothing that shows.
TEST_F(RibbonTest, TheRaisedFrameFollowsEverySize) {
    place();
    site->let("BackColor", host::Variant(host::RGB(40, 40, 40)));
    show();
    const uint32_t light = host::colorToPixel(host::resolveColor(0x80000014u));
    const uint32_t dark = host::colorToPixel(host::resolveColor(0x80000010u));
    const uint32_t back = host::colorToPixel(host::RGB(40, 40, 40));
    for (bool out : {false, true}) {
        SCOPED_TRACE(out ? "rolled out" : "collapsed");
        if (out) rollOut();
        const host::Pixels p = host::testing::grab(*site);
        const int w = p.width, h = p.height;
        ASSERT_EQ(w, out ? 133 : 21);
        auto at = [&](int x, int y) { return p.at(x, y) & 0xFFFFFFu; };
        EXPECT_EQ(at(w / 2, 0), light);
        EXPECT_EQ(at(0, h / 2), light);
        EXPECT_EQ(at(w / 2, h - 1), dark);
        EXPECT_EQ(at(w - 1, h / 2), dark);
        EXPECT_EQ(at(w / 2, h / 2), back);
        EXPECT_EQ(at(w - 2, h - 2), back);

        site->let("BorderStyle", host::Variant(int16_t(1)));
        EXPECT_EQ(host::testing::grab(*site).data, p.data);
        site->let("BorderStyle", host::Variant(int16_t(0)));
    }
}

TEST_F(RibbonTest, StoresOnlyChangedValuesInOrderAndRestoresThem) {
    host::PropertyBag defaults;
    place(nullptr, "ribDefaults").as<ZkRibbon>()->WriteProperties(defaults);
    EXPECT_TRUE(defaults.entries().empty());

    host::Pixels icon(8, 8, 0xC00000u);
    host::PropertyBag bag;
    bag.append("BackColor", host::Variant(host::RGB(0, 0, 90)));
    bag.append("BorderStyle", host::Variant(int16_t(1)));
    bag.append("Picture", host::Variant(host::makeBitmap(icon)));
    bag.append("MaxWidth", host::Variant(1800));
    bag.append("MinWidth", host::Variant(600));
    bag.append("MaxHeight", host::Variant(1200));
    bag.append("MinHeight", host::Variant(450));
    place(&bag);
    show();
    expectSize(600, 450);
    const host::Pixels shown = host::testing::grab(*site);
    EXPECT_EQ(shown.at(4, 4) & 0xFFFFFFu, 0xC00000u) << "the icon shows at the top-left corner";
    EXPECT_EQ(shown.at(20, 20) & 0xFFFFFFu, host::colorToPixel(host::RGB(0, 0, 90)));
    host::testing::mouseMove(*site, 3, 3);
    expectSize(1800, 1200);

    host::PropertyBag saved;
    site->as<ZkRibbon>()->WriteProperties(saved);
    EXPECT_EQ(saved.keys(), (std::vector<std::string>{"BackColor", "BorderStyle", "Picture", "MaxWidth",
                                                      "MinWidth", "MaxHeight", "MinHeight"}));
    for (const auto& [key, value] : bag.entries()) {
        SCOPED_TRACE(key);
        EXPECT_TRUE(saved.ReadProperty(key).identical(value));
    }
}

}  // namespace
