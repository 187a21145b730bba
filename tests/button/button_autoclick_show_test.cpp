// AutoClick on the screen: the pressed face is in the form's window for the whole of the
// sleep, though the thread is blocked and the event loop does not go round, and nothing
// queued for the event loop runs meanwhile.

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QMetaObject>

#include <string>
#include <vector>

#include "button_harness.h"

using namespace zktest;

namespace {

using Events = std::vector<std::string>;
constexpr host::OLE_COLOR kBack = host::RGB(200, 200, 200);

// The button as the window system shows it: what its form's window was last given.
host::Pixels buttonOnScreen(const ButtonHarness& h) { return host::testing::onScreen(*h.site); }

TEST(ButtonAutoClickShow, TheSunkenFaceIsOnTheScreenWhileTheSleepBlocksAndNothingElseRuns) {
    host::PropertyBag bag;
    bag.append("BackColor", host::Variant(kBack));
    bag.append("Caption", host::Variant("Go"));
    ButtonHarness h({&bag});
    ASSERT_EQ(lookOf(buttonOnScreen(h), px(kBack)), Look::Normal);
    const host::Pixels normal = h.face();

    // Work waiting for the event loop: it must wait for the end of AutoClick.
    QMetaObject::invokeMethod(qApp, [&h] { h.events.push_back("queued"); }, Qt::QueuedConnection);
    host::Pixels during;
    Events eventsDuring{"none yet"};
    h.fake->whileAsleep = [&] {
        during = buttonOnScreen(h);
        eventsDuring = h.events;
    };
    h.button->AutoClick();

    EXPECT_EQ(h.fake->sleeps, std::vector<uint32_t>{125});
    ASSERT_FALSE(during.empty());
    EXPECT_EQ(lookOf(during, px(kBack)), Look::Sunken);
    EXPECT_GT(interiorDifferences(during, normal), 0);   // the caption moved in, not only the edge
    EXPECT_EQ(eventsDuring, Events{});
    EXPECT_EQ(h.events, Events{"Click"});

    host::testing::processEvents();
    EXPECT_EQ(h.events, (Events{"Click", "queued"}));
    const host::Pixels after = buttonOnScreen(h);
    EXPECT_EQ(lookOf(after, px(kBack)), Look::Normal);
    EXPECT_TRUE(after.data == normal.data);
}

}  // namespace
