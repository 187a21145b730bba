// frmSplitter: its stored design, the tiling each opening starts with, the random direction,
// minimising and restoring, dragging the boundary and what closing saves.

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "app/frmMain.h"
#include "app/frmSplitter.h"
#include "host/children.h"
#include "host/form.h"
#include "host/globals.h"
#include "host/testing/fake_os.h"
#include "host/testing/input.h"

namespace {

struct Rect {
    float left, top, width, height;
    bool operator==(const Rect&) const = default;
};
Rect rectOf(const host::Control& c) { return {c.Left(), c.Top(), c.Width(), c.Height()}; }
void PrintTo(const Rect& r, std::ostream* os) {
    *os << "{" << r.left << ", " << r.top << ", " << r.width << ", " << r.height << "}";
}

// The two boxes at 30 % of a client area, for the form's tiling direction.
struct Tiling {
    Rect first, second;
};
Tiling tilingAt30(int32_t tileMode, float width, float height) {
    if (tileMode == 1) {
        const float a = std::nearbyint(width * 30 / 100);
        return {{0, 0, a, height}, {a + 45, 0, width - (a + 45), height}};
    }
    const float a = std::nearbyint(height * 30 / 100);   // the process rounds halves to even
    return {{0, 0, width, a}, {0, a + 45, width, height - (a + 45)}};
}

class FrmSplitterTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        host::App::setPath(ZK_PROGRAM_DIR);
        registerDemoControls();
    }

    std::shared_ptr<frmSplitter> open() {
        auto form = frmSplitter::create();
        form->Show();
        host::testing::processEvents();
        return form;
    }
    static host::Control& splitterOf(host::Form& f) { return f.control("zkSplitter"); }
    static int32_t tileModeOf(host::Form& f) { return splitterOf(f).get("TileMode").toLong(); }
    static void expectTiledAt30(host::Form& f, float width, float height) {
        const Tiling t = tilingAt30(tileModeOf(f), width, height);
        EXPECT_EQ(rectOf(splitterOf(f)), (Rect{0, 0, width, height}));
        EXPECT_EQ(splitterOf(f).get("TilePercence").toInt(), 30);
        EXPECT_EQ(rectOf(f.control("Text1")), t.first);
        EXPECT_EQ(rectOf(f.control("Text2")), t.second);
    }

    host::testing::FakeOsScope fake;
};

TEST_F(FrmSplitterTest, FormFileHoldsTheDesign) {
    auto form = frmSplitter::create();
    EXPECT_EQ(form->Name(), "frmSplitter");
    EXPECT_EQ(form->Caption(), "ZkSplitter (hidden) and two text boxes");

    std::vector<std::string> names;
    for (const auto& c : form->ownedControls()) names.push_back(c->Name());
    EXPECT_EQ(names, (std::vector<std::string>{"ZkFormPos1", "Text2", "Text1", "zkSplitter"}));

    struct Row {
        const char* name;
        Rect rect;
        int16_t tabIndex;
    };
    const Row rows[] = {{"Text2", {1980, 225, 2355, 2715}, 2},
                        {"Text1", {405, 495, 2310, 2535}, 1},
                        {"zkSplitter", {225, 180, 3660, 2580}, 0}};
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        EXPECT_EQ(rectOf(form->control(row.name)), row.rect);
        EXPECT_EQ(form->control(row.name).TabIndex(), row.tabIndex);
    }
    EXPECT_EQ(form->ctl<host::TextBox>("Text1").Text(), "Text1");
    EXPECT_EQ(form->ctl<host::TextBox>("Text2").Text(), "Text2");
    EXPECT_EQ(form->control("zkSplitter").get("TilePercence").toInt(), 0);

    host::Control& keeper = form->control("ZkFormPos1");
    // A minimum where both boxes still show: a modal window dragged to a sliver is lost.
    EXPECT_EQ(keeper.get("MinHeight").toLong(), 1800);
    EXPECT_EQ(keeper.get("MinWidth").toLong(), 2400);
    EXPECT_FALSE(keeper.get("RememberFormPosition").toBool());
    EXPECT_TRUE(keeper.get("CenterForm").toBool());
}

// Opened, the splitter fills the client area and tiles the boxes at 30 %, lying behind them:
// the boxes show where they are and the splitter shows only through the bar.
TEST_F(FrmSplitterTest, OpensCentredWithTheBoxesTiledAboveTheSplitter) {
    auto form = open();
    EXPECT_FLOAT_EQ(form->ScaleWidth(), 4680);
    EXPECT_FLOAT_EQ(form->ScaleHeight(), 3195);
    expectTiledAt30(*form, 4680, 3195);
    const float px = host::Screen::TwipsPerPixelX();
    EXPECT_NEAR(form->Left(), (host::Screen::Width() - form->Width()) / 2, px);
    EXPECT_NEAR(form->Top(), (host::Screen::Height() - form->Height()) / 2, px);

    const host::Pixels window = host::testing::grab(*form);
    for (const char* name : {"Text1", "Text2"}) {
        SCOPED_TRACE(name);
        host::Control& box = form->control(name);
        const host::Pixels own = host::testing::grab(box);
        const int x = box.pixelWidth() - 3, y = box.pixelHeight() - 3;   // clear of the text
        EXPECT_EQ(window.at(box.pixelLeft() + x, box.pixelTop() + y), own.at(x, y));
    }
    form->Unload();
}

// Every opening is a fresh form: it starts at 30 % whatever the last one was left at, and
// draws its direction anew from the clock. Shown modally, as the main form shows it.
TEST_F(FrmSplitterTest, EachOpeningStartsAtThirtyPercentInARandomDirection) {
    std::set<int32_t> modes;
    for (int opening = 0; opening < 40; ++opening) {
        SCOPED_TRACE(opening);
        fake->advance(1000 + 7919 * opening);
        auto form = frmSplitter::create();
        fake->onModal = [&](host::Form& shown) {
            host::testing::processEvents();
            modes.insert(tileModeOf(shown));
            expectTiledAt30(shown, 4680, 3195);
            splitterOf(shown).let("TilePercence", 70);
            shown.Unload();
        };
        form->Show(1);
        EXPECT_FALSE(form->loaded());
    }
    EXPECT_EQ(modes, (std::set<int32_t>{0, 1}));
}

// Minimised, the form leaves the splitter alone; restored, the splitter fills the client area
// again and the boxes keep their direction and share.
TEST_F(FrmSplitterTest, MinimisingAndRestoringKeepsTheTiling) {
    auto form = open();
    const int32_t mode = tileModeOf(*form);

    form->setWindowState(host::windowstate::Minimized);
    form->setClientSize(6000, 4500);
    host::testing::processEvents();
    EXPECT_EQ(rectOf(splitterOf(*form)), (Rect{0, 0, 4680, 3195}));

    form->setWindowState(host::windowstate::Normal);
    host::testing::processEvents();
    EXPECT_EQ(tileModeOf(*form), mode);
    expectTiledAt30(*form, 6000, 4500);
    form->Unload();
}

// The boundary drags with the pointer between 6 % and 97 %.
TEST_F(FrmSplitterTest, BoundaryDragsWithinSixAndNinetySevenPercent) {
    auto form = open();
    host::Control& splitter = splitterOf(*form);
    const bool across = tileModeOf(*form) == 1;
    const float extent = across ? 4680 : 3195;
    const float pixel = host::Screen::TwipsPerPixelX();
    auto at = [&](float along) {
        const int p = int(std::lround(along / pixel));
        return across ? std::pair{p, 100} : std::pair{100, p};
    };
    const float firstEnd = across ? form->control("Text1").Width() : form->control("Text1").Height();
    auto [px, py] = at(firstEnd + 20);
    host::testing::mousePress(splitter, px, py);
    struct Step {
        float percent;   // where the pointer goes
        int16_t share;   // what the splitter keeps
    };
    for (const Step step : {Step{6.2f, 6}, Step{4.5f, 6}, Step{97.2f, 97}, Step{98.5f, 97}}) {
        SCOPED_TRACE(step.percent);
        auto [x, y] = at(extent * step.percent / 100);
        host::testing::mouseMove(splitter, x, y, host::mousebutton::Left);
        EXPECT_EQ(splitter.get("TilePercence").toInt(), step.share);
        const host::Control& second = form->control("Text2");
        EXPECT_FLOAT_EQ(across ? second.Left() + second.Width() : second.Top() + second.Height(), extent);
    }
    host::testing::mouseRelease(splitter, px, py);
    form->Unload();
}

// Closing saves the window state and nothing else under the form's name.
TEST_F(FrmSplitterTest, DraggedToASliverItSnapsBackToItsMinimum) {
    auto form = open();
    form->Move(form->Left(), form->Top(), 3 * 15, 27 * 15);
    host::testing::processEvents();
    EXPECT_FLOAT_EQ(form->Width(), 2400);
    EXPECT_FLOAT_EQ(form->Height(), 1800);
    EXPECT_EQ(rectOf(splitterOf(*form)), (Rect{0, 0, form->ScaleWidth(), form->ScaleHeight()}));
}

// Esc reaches the form before the focused text box and closes the modal window; other keys
// go on to the box.
TEST_F(FrmSplitterTest, EscClosesTheForm) {
    auto form = open();
    host::testing::keyPress(form->control("Text1"), 'A', 'a');
    EXPECT_TRUE(form->loaded());
    host::testing::keyPress(form->control("Text1"), 27, 27);
    host::testing::processEvents();
    EXPECT_FALSE(form->loaded());
    EXPECT_FALSE(form->Visible());
}

TEST_F(FrmSplitterTest, ClosingSavesOnlyTheWindowState) {
    auto form = open();
    form->Unload();
    EXPECT_EQ(host::GetSettingIfPresent("ZkDemo", "frmSplitter", "WindowState"), "0");
    for (const char* key : {"Left", "Top", "Width", "Height"})
        EXPECT_EQ(host::GetSettingIfPresent("ZkDemo", "frmSplitter", key), std::nullopt) << key;
}

}  // namespace
