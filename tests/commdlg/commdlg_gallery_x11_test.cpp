// The gallery's colour dialog on a real X display under openbox: pressed with the X server's
// pointer, it opens as a modal window over the gallery (a click on the gallery does not reach
// it) and Esc cancels it.

#include <gtest/gtest.h>

#include <QApplication>
#include <QColorDialog>
#include <QDeadlineTimer>
#include <QFontDialog>
#include <QTimer>

#include <memory>
#include <string>

#include "app/frmGallery.h"
#include "app/frmMain.h"
#include "host/os.h"
#include "host/testing/input.h"
#include "host/testing/process.h"
#include "host/testing/window_manager.h"
#include "host/testing/x_server.h"

namespace {

using host::testing::run;

bool open(const char* kind) {
    for (QWidget* w : QApplication::topLevelWidgets())
        if (w->inherits(kind) && w->isVisible()) return true;
    return false;
}

// The pointer goes to a point in steps, as a hand moves it, and clicks there.
void clickAt(int x, int y) {
    for (int step = 1; step <= 5; ++step)
        run({"xdotool", "mousemove", std::to_string(x - 40 + 8 * step), std::to_string(y - 20 + 4 * step)});
    run({"xdotool", "click", "1"});
}

std::string transientFor(const std::string& window) {
    const std::string out = run({"xprop", "-id", window, "WM_TRANSIENT_FOR"}).out;
    const size_t hash = out.find("# ");
    return hash == std::string::npos ? std::string() : out.substr(hash + 2, out.find_first_of(" \n", hash + 2) - hash - 2);
}

std::string hexId(const std::string& decimal) {
    char text[32];
    std::snprintf(text, sizeof text, "0x%lx", std::stoul(decimal));
    return text;
}

[[maybe_unused]] ::testing::Environment* const windowManager =
    ::testing::AddGlobalTestEnvironment(new host::testing::WindowManager);

TEST(GalleryColourDialog, ModalOverTheGalleryAndEscCancelsIt) {
    ASSERT_TRUE(host::testing::onRealDisplay());
    ASSERT_TRUE(host::testing::eventually(host::testing::WindowManager::running)) << "openbox did not start";
    registerDemoControls();
    auto form = frmGallery::create();
    form->Show();
    const std::string caption = form->Caption();
    std::optional<std::string> gallery;
    ASSERT_TRUE(host::testing::eventually([&] { return bool(gallery = host::testing::findWindow(caption)); }));
    // The window manager frames and places the window after it is mapped: the buttons are
    // where they stay once two readings a moment apart agree.
    host::RECT before{};
    host::testing::eventually([&] {
        const host::RECT now = host::testing::screenRect(form->control("cmdDialog", 0));
        const bool settled = now.Left == before.Left && now.Top == before.Top;
        before = now;
        host::testing::eventually([] { return false; }, std::chrono::milliseconds(200));
        return settled;
    });

    const host::RECT colour = host::testing::screenRect(form->control("cmdDialog", 0));
    const host::RECT font = host::testing::screenRect(form->control("cmdDialog", 1));
    std::string dialogId, owner, state;
    bool fontOpened = false, escSent = false;
    QDeadlineTimer deadline(20000);
    QTimer poll;
    poll.setInterval(50);
    // Inside the dialog's modal loop: find its window, read what the X server says of it, try
    // the gallery's font button, then press Esc in the dialog.
    QObject::connect(&poll, &QTimer::timeout, [&] {
        if (escSent && open("QColorDialog") && deadline.remainingTime() < 8000 && !dialogId.empty()) {
            // A key sent before the dialog had the input focus is lost: press Esc again.
            run({"xdotool", "windowactivate", "--sync", dialogId, "key", "Escape"});
        }
        if (!escSent) {
            const auto id = host::testing::findWindow("Select Color");
            if (!id) return;
            dialogId = *id;
            owner = transientFor(dialogId);
            state = run({"xprop", "-id", dialogId, "_NET_WM_STATE"}).out;
            clickAt((font.Left + font.Right) / 2, (font.Top + font.Bottom) / 2);
            host::testing::eventually([] { return false; }, std::chrono::milliseconds(300));
            run({"xdotool", "windowactivate", "--sync", dialogId, "key", "Escape"});
            escSent = true;
            deadline.setRemainingTime(10000);
        }
        if (deadline.hasExpired()) {
            poll.stop();
            for (QWidget* w : QApplication::topLevelWidgets())
                if (w->inherits("QColorDialog") || w->inherits("QFontDialog")) w->close();
        }
    });
    poll.start();
    // A font dialog opened by the click on the gallery would wait for a person: it is noted
    // and closed.
    QTimer watch;
    watch.setInterval(50);
    QObject::connect(&watch, &QTimer::timeout, [&] {
        for (QWidget* w : QApplication::topLevelWidgets()) {
            if (w->inherits("QFontDialog") && w->isVisible()) {
                fontOpened = true;
                w->close();
            }
        }
    });
    watch.start();
    clickAt((colour.Left + colour.Right) / 2, (colour.Top + colour.Bottom) / 2);
    const bool closed = host::testing::eventually(
        [&] { return escSent && !open("QColorDialog") && form->control("lblDialogs").get("Caption").toString() ==
                                                             "Colour: the dialog was cancelled"; },
        std::chrono::seconds(20));
    poll.stop();
    watch.stop();

    EXPECT_FALSE(dialogId.empty()) << "no colour dialog appeared on the X server";
    EXPECT_EQ(owner, hexId(*gallery)) << "the dialog does not belong to the gallery";
    EXPECT_NE(state.find("_NET_WM_STATE_MODAL"), std::string::npos) << state;
    EXPECT_FALSE(fontOpened) << "a click on the gallery reached it while the dialog was open";
    EXPECT_TRUE(closed) << "Esc did not cancel the dialog";
    EXPECT_FALSE(open("QFontDialog"));
    form->Unload();
}

}  // namespace
