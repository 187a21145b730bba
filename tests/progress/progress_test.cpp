// zkProgress as its owner drives it (late-bound DisplayMessage and DisplayProgress), checked
// on the pixels of its display surface and its frame.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "controls/progress/zkProgress.h"
#include "host/color.h"
#include "host/errors.h"
#include "host/form.h"
#include "host/testing/fake_os.h"
#include "host/testing/input.h"

namespace {

// The colour is resolved before conversion because an OLE_COLOR may name a system colour instead
// of holding RGB. Results are compared directly with rgbAt.
uint32_t pixelOf(host::OLE_COLOR c) { return host::colorToPixel(host::resolveColor(c)); }
// The top byte is masked off so that only red, green and blue take part in a comparison.
uint32_t rgbAt(const host::Pixels& p, int x, int y) { return p.at(x, y) & 0xFFFFFFu; }

// The pixels that differ from the background.
struct Ink {
    // The edges start outside any surface used here, so the first differing pixel sets all four.
    // With a count of 0 they still hold these start values, so check count before using them.
    int left = 1 << 20, top = 1 << 20, right = -1, bottom = -1, count = 0;
    // Both edges are inclusive, hence the + 1: ink in rows 4 to 12 is 9 high.
    int height() const { return count ? bottom - top + 1 : 0; }
};
// background must be a plain RGB value as pixelOf gives it, since it is compared with masked
// pixels.
Ink inkOf(const host::Pixels& p, uint32_t background) {
    Ink ink;
    for (int y = 0; y < p.height; ++y)
        for (int x = 0; x < p.width; ++x)
            if (rgbAt(p, x, y) != background) {
                ink.left = std::min(ink.left, x);
                ink.right = std::max(ink.right, x);
                ink.top = std::min(ink.top, y);
                ink.bottom = std::max(ink.bottom, y);
                ++ink.count;
            }
    return ink;
}

// A test calls place() first, then show(), and only then sends messages or reads pixels. The
// helpers work on whatever site points to, which is the control placed last unless a test
// redirects it.
class ProgressTest : public ::testing::Test {
protected:
    ProgressTest() {
        form->setClientSize(7500, 1500);
        registerzkProgress();
    }
    // A test that ends before show() leaves the form unloaded, so Unload is called only when there
    // is something to unload.
    ~ProgressTest() override {
        if (form->loaded()) form->Unload();
    }

    // The demo's status strip: 6435 x 285 twips, 429 x 19 pixels.
    host::UserControlSite& place(host::PropertyBag* bag = nullptr, const std::string& name = "zkProgress1",
                                 float height = 285) {
        // At 15 twips to the pixel, 6435 / 15 = 429 and 285 / 15 = 19. Each call moves site to the
        // new control, also when several share the form.
        site = &host::createUserControl(*form, "zkProgress", name, -1, form.get(), 0, 0, 6435, height, bag);
        return *site;
    }
    void show() {
        form->load();
        form->Show();
    }
    // Dereferences site, so place() must have run.
    zkProgress& strip() const { return *site->as<zkProgress>(); }
    // What the display surface shows, under the frame lines.
    host::Pixels display() const { return strip().ctl<host::PictureBox>("picDisplay").surface().displayed(); }
    uint32_t background() const { return pixelOf(strip().BackColor()); }

    void message(const std::string& text) {
        // The call goes by name with Variant arguments, the way a late-bound owner makes it, and
        // not through the C++ class.
        host::Args args{host::Variant(text)};
        site->call("DisplayMessage", args);
    }
    // The number of the error DisplayProgress raised, 0 when none.
    int progress(int32_t max, int32_t current, const std::string& text) {
        host::Args args{host::Variant(max), host::Variant(current), host::Variant(text)};
        try {
            // Only a HostError becomes a number; any other exception leaves the helper and fails
            // the test.
            site->call("DisplayProgress", args);
        } catch (const host::HostError& e) {
            return e.number();
        }
        return 0;
    }

    // Declared before form so that the fake system exists when the form is built and outlives it
    // on destruction, which runs in reverse order.
    host::testing::FakeOsScope fake;
    std::shared_ptr<host::Form> form = std::make_shared<host::Form>("frmTest");
    host::UserControlSite* site = nullptr;
};

// Each case is checked against the same text shown by DisplayMessage: the progress display
// must be exactly that text with the columns of the bar inverted, so the text under the bar
// is readable in inverted colours and the percentage is the one expected.
TEST_F(ProgressTest, ShowsMessageAndPercentageWithTheBarInverted) {
    // shown is the complete expected text, message plus percentage; percent is the same number
    // again, used to work out where the bar ends.
    struct Case { const char* name; int32_t max, current; const char* message; const char* shown; int percent; };
    const Case cases[] = {
        {"3 of 8 rounds 37.5 up to the even 38", 8, 3, "Loading", "Loading 38%", 38},
        {"1 of 8 rounds 12.5 down to the even 12", 8, 1, "Loading", "Loading 12%", 12},
        {"a third", 3, 1, "Copying files", "Copying files 33%", 33},
        {"10 of 10 inverts the whole width", 10, 10, "Done", "Done 100%", 100},
        {"15 of 10 with no message runs past the right edge", 10, 15, "", " 150%", 150},
        {"a negative count touches the first column at most", 10, -3, "Back", "Back -30%", -30},
        {"the demo's run", 10, 4, "This is how ZkProgress works...", "This is how ZkProgress works... 40%", 40},
    };
    place();
    show();
    const int width = display().width;
    ASSERT_EQ(width, 429);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The reference image: the same text without a bar, taken before the progress call
        // replaces it.
        message(c.shown);
        const host::Pixels text = display();
        // A blank reference would leave no text to check under the bar.
        ASSERT_GT(inkOf(text, background()).count, 0);

        // A longer text goes in between, so anything the progress display fails to clear shows up
        // as wrong pixels.
        message("Whatever was shown before must be cleared away");
        ASSERT_EQ(progress(c.max, c.current, c.message), 0);
        const host::Pixels shown = display();
        ASSERT_EQ(shown.width, width);
        // A filled box covers both corners; its right end lands on the pixel nearest to P %.
        const int lastColumn = c.percent < 0 ? 0 : std::min(width - 1, int(std::floor(c.percent * width / 100.0 + 0.5)));
        int wrong = 0;
        std::string first;
        for (int y = 0; y < shown.height; ++y)
            for (int x = 0; x < width; ++x) {
                // With 38 %, 38 * 429 / 100 = 163.02, so columns 0 to 163 are inverted. 150 %
                // gives 644, capped at column 428, and -30 % leaves only column 0. The mask
                // removes the top byte that ~ sets.
                const uint32_t expected = x <= lastColumn ? ~rgbAt(text, x, y) & 0xFFFFFFu : rgbAt(text, x, y);
                // Every wrong pixel is counted, but wrong++ is 0 only once, so just the first
                // position is recorded. One failure per case then reports it instead of one per
                // pixel.
                if (rgbAt(shown, x, y) != expected && wrong++ == 0)
                    first = "first at (" + std::to_string(x) + ", " + std::to_string(y) + ")";
            }
        EXPECT_EQ(wrong, 0) << first << "; bar should end at column " << lastColumn;
    }
}

TEST_F(ProgressTest, NoProgressClearsTheStrip) {
    place();
    show();
    message("Hello");
    // Proves there was something to clear; without it an empty strip would pass the next check.
    ASSERT_GT(inkOf(display(), background()).count, 0);
    ASSERT_EQ(progress(10, 0, "Anything"), 0);
    EXPECT_EQ(inkOf(display(), background()).count, 0);
    // Zero of zero is no progress either, not a division.
    message("Hello");
    // The maximum of 0 raises an error only with a count other than 0, as the error cases further
    // down show with 0 and 5.
    ASSERT_EQ(progress(0, 0, "Anything"), 0);
    EXPECT_EQ(inkOf(display(), background()).count, 0);
}

TEST_F(ProgressTest, AMessageIsCentred) {
    place();
    show();
    message("Centred in the strip");
    const host::Pixels p = display();
    const Ink ink = inkOf(p, background());
    ASSERT_GT(ink.count, 0);
    // Compares the middle of the ink's box with the middle of the surface: columns 0 to 428 have
    // their middle at 214. The tolerances allow for glyphs that do not fill their cells, more so
    // vertically.
    EXPECT_NEAR((ink.left + ink.right) / 2.0, (p.width - 1) / 2.0, 2.0);
    EXPECT_NEAR((ink.top + ink.bottom) / 2.0, (p.height - 1) / 2.0, 3.0);
    EXPECT_EQ(rgbAt(p, ink.left + (ink.right - ink.left) / 2, 0), background()) << "text stays one line";
}

// Each failure is raised before the strip is cleared: what was shown stays.
TEST_F(ProgressTest, ErrorsLeaveTheStripAsItWas) {
    struct Case { const char* name; int32_t max, current; int error; };
    // 30,000,000 x 100 is 3,000,000,000, above 2,147,483,647. 21,474,837 x 100 is 2,147,483,700,
    // only 53 above it, and the negative twin is 52 below the lower limit. 400 of 1 is 40000 %,
    // which fits 32 bits but not 16.
    const Case cases[] = {
        {"current x 100 leaves the 32-bit range", 10, 30'000'000, host::err::Overflow},
        // Wrapped around, these products would give a small percentage that fits.
        {"current x 100 just past the 32-bit range", INT32_MAX, 21'474'837, host::err::Overflow},
        {"current x 100 just below the 32-bit range", INT32_MAX, -21'474'837, host::err::Overflow},
        {"a maximum of 0", 0, 5, host::err::DivisionByZero},
        {"the percentage above 32767", 1, 400, host::err::Overflow},
        {"the percentage below -32768", 1, -400, host::err::Overflow},
    };
    place();
    show();
    ASSERT_EQ(progress(10, 4, "Half way"), 0);
    // One image serves all cases, because no failing call may change the strip. It shows "Half way
    // 40%" with its bar.
    const host::Pixels before = display();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(progress(c.max, c.current, "Broken"), c.error);
        EXPECT_EQ(display().data, before.data);
    }
    // The largest percentage that fits is still shown.
    EXPECT_EQ(progress(1, 327, "Far"), 0);
    EXPECT_NE(display().data, before.data);
}

TEST_F(ProgressTest, BorderStyleChoosesBetweenTopLinesAndTheWholeFrame) {
    struct Case { const char* name; int16_t borderStyle; bool framed; };
    // The cases run on one control in this order, so the last one also proves that going back to 0
    // removes the frame lines drawn for 1 and 2.
    const Case cases[] = {{"0: the two top lines", 0, false}, {"1: the etched frame", 1, true},
                          {"2: the same frame", 2, true}, {"back to 0", 0, false}};
    place();
    show();
    const uint32_t dark = pixelOf(zkProgress::kDefaultShadowColor);
    const uint32_t light = pixelOf(zkProgress::kDefaultHighlightColor);
    const uint32_t back = background();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        site->let("BorderStyle", host::Variant(c.borderStyle));
        // The whole control is grabbed, not just the display surface, because the frame lines are
        // not part of that surface.
        const host::Pixels p = host::testing::grab(*site);
        const int w = p.width, h = p.height, midX = w / 2, midY = h / 2;
        ASSERT_EQ(h, 19);
        EXPECT_EQ(rgbAt(p, midX, 0), dark) << "top line";
        EXPECT_EQ(rgbAt(p, midX, 1), light) << "light line 10 twips below";
        EXPECT_EQ(rgbAt(p, midX, h - 1), c.framed ? dark : back) << "bottom line";
        EXPECT_EQ(rgbAt(p, 0, midY), c.framed ? dark : back) << "left edge";
        EXPECT_EQ(rgbAt(p, 1, midY), c.framed ? light : back) << "inner left edge";
        EXPECT_EQ(rgbAt(p, w - 1, midY), c.framed ? dark : back) << "right line";
        // No message has been sent, so a quarter of the way across there is only background,
        // whatever the style.
        EXPECT_EQ(rgbAt(p, w / 4, midY), back) << "inside";
    }
}

// The frame lines lie above what the strip draws: a full bar leaves them uninverted.
TEST_F(ProgressTest, TheFrameStaysAboveTheBar) {
    place();
    site->let("BorderStyle", host::Variant(int16_t(1)));
    show();
    ASSERT_EQ(progress(10, 10, ""), 0);
    const host::Pixels p = host::testing::grab(*site);
    const int h = p.height;
    EXPECT_EQ(rgbAt(p, 200, 0), pixelOf(zkProgress::kDefaultShadowColor));
    EXPECT_EQ(rgbAt(p, 200, 1), pixelOf(zkProgress::kDefaultHighlightColor));
    EXPECT_EQ(rgbAt(p, 200, h - 1), pixelOf(zkProgress::kDefaultShadowColor));
    EXPECT_EQ(rgbAt(p, 0, h / 2), pixelOf(zkProgress::kDefaultShadowColor));
    // The text is " 100%" in the middle of the strip, so column 20 is clear of it and shows plain
    // inverted background.
    EXPECT_EQ(rgbAt(p, 20, h / 2), ~background() & 0xFFFFFFu) << "inside the frame the bar shows";
}

// A layout pass shows the last message again, which replaces a progress display; an empty
// message is forgotten, so the pass then shows nothing.
TEST_F(ProgressTest, AResizeReplacesProgressByTheLastMessage) {
    struct Case { const char* name; const char* last; float newWidth; };
    // The widths come to 360, 400 and 466 pixels. Each differs from the one before, starting at
    // 429, so every case is a real resize.
    const Case cases[] = {{"the last message comes back", "Ready", 5400},
                          {"an empty message is forgotten", "", 6000},
                          {"wider again", "Ready", 6990}};
    place();
    show();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        message(c.last);
        ASSERT_EQ(progress(10, 5, "Working"), 0);
        // Column 3 lies inside the 50 % bar and left of the centred text, so it must be inverted
        // background.
        ASSERT_EQ(rgbAt(display(), 3, 10), ~background() & 0xFFFFFFu) << "the bar shows before";

        site->setWidth(c.newWidth);
        const host::Pixels afterResize = display();
        EXPECT_EQ(afterResize.width, int(c.newWidth / 15));
        // Sending the message again draws the reference at the new width. The image after the
        // resize was taken first, so this call cannot influence it.
        message(c.last);
        EXPECT_EQ(afterResize.data, display().data);
        EXPECT_EQ(inkOf(afterResize, background()).count > 0, *c.last != '\0');
    }
}

// Refreshing the display surface repaints it alone: the event loop running on does not
// hand the control a Paint that would lay the strip out and drop the bar.
TEST_F(ProgressTest, AProgressDisplayStaysWhileTheEventLoopRuns) {
    place();
    show();
    message("Ready");
    // Handles what showing the form and the message left queued, so the loop below starts from a
    // settled strip.
    host::testing::processEvents();
    for (int step = 1; step <= 3; ++step) {
        ASSERT_EQ(progress(10, step, "Working"), 0);
        const host::Pixels shown = display();
        // Several rounds, because handling one event may queue another.
        for (int round = 0; round < 5; ++round) host::testing::processEvents();
        EXPECT_EQ(display().data, shown.data) << "step " << step;
        // Even the 10 % bar reaches column 43, so column 2 is inverted at every step.
        EXPECT_EQ(rgbAt(host::testing::grab(*site), 2, 10), ~background() & 0xFFFFFFu);
    }
}

// Decision: the Font property is applied to the display surface, so the strip prints in it.
TEST_F(ProgressTest, TheStripPrintsInItsFontAndForeColor) {
    // Both strips are 600 twips, 40 pixels, high to leave room for the larger font. The plain one
    // keeps its defaults and is the measure for the other.
    auto& plain = place(nullptr, "plain", 600);
    auto& large = place(nullptr, "large", 600);
    large.let("Font", host::Variant(host::Font::make("Arial", 16)));
    large.let("ForeColor", host::Variant(host::RGB(0, 0, 160)));
    show();
    // message() and display() follow site, so it is pointed at each strip in turn.
    for (auto* s : {&plain, &large}) {
        site = s;
        message("Hello");
    }
    site = &plain;
    const Ink small = inkOf(display(), background());
    site = &large;
    const host::Pixels big = display();
    const Ink bigInk = inkOf(big, background());
    EXPECT_GT(bigInk.height(), small.height() + 3);
    EXPECT_GT(bigInk.right - bigInk.left, small.right - small.left);
    // One pixel of the exact colour is enough; blended pixels at glyph edges would not match.
    EXPECT_NE(std::find(big.data.begin(), big.data.end(), host::colorToPixel(host::RGB(0, 0, 160))),
              big.data.end());
}

TEST_F(ProgressTest, SavesTwoFontEntriesAndRestoresEveryValue) {
    host::PropertyBag defaults;
    place(nullptr, "fresh").as<zkProgress>()->WriteProperties(defaults);
    EXPECT_TRUE(defaults.entries().empty()) << "the ambient font is the default";

    auto& changed = place(nullptr, "changed");
    const host::FontRef font = host::Font::make("Arial", 12);
    changed.let("Font", host::Variant(font));
    changed.let("ShadowColor", host::Variant(host::RGB(90, 0, 0)));
    changed.let("ForeColor", host::Variant(host::RGB(0, 90, 0)));
    changed.let("BorderStyle", host::Variant(int16_t(1)));
    host::PropertyBag bag;
    changed.as<zkProgress>()->WriteProperties(bag);
    // "Font" is written twice, so the two values are checked by position, entries 1 and 3, because
    // a lookup by name could not tell them apart.
    ASSERT_EQ(bag.keys(), (std::vector<std::string>{"ShadowColor", "Font", "ForeColor", "Font", "BorderStyle"}));
    EXPECT_TRUE(bag.entries()[1].second.identical(host::Variant(font)));
    EXPECT_TRUE(bag.entries()[3].second.identical(host::Variant(font)));

    // The bag is handed over at creation, before the form is shown, so the first display already
    // uses the restored values.
    auto& restored = place(&bag, "restored");
    show();
    EXPECT_EQ(restored.get("Font").as<host::Font>()->Name(), "Arial");
    EXPECT_EQ(restored.get("ShadowColor").toColor(), host::RGB(90, 0, 0));
    EXPECT_EQ(restored.get("ForeColor").toColor(), host::RGB(0, 90, 0));
    const host::Pixels p = host::testing::grab(restored);
    EXPECT_EQ(rgbAt(p, 100, 0), host::colorToPixel(host::RGB(90, 0, 0))) << "restored shadow colour";
    // The bottom line is drawn only with a frame, so this pixel also shows that BorderStyle 1 came
    // back.
    EXPECT_EQ(rgbAt(p, 100, p.height - 1), host::colorToPixel(host::RGB(90, 0, 0))) << "restored frame";

    host::PropertyBag again;
    restored.as<zkProgress>()->WriteProperties(again);
    EXPECT_EQ(again.keys(), bag.keys());
}

}  // namespace
