// zkCommDlg on a real X display with the platform's services: the open dialog appears as a
// window of its own over the form, and Esc pressed on the X server cancels it.

#include <gtest/gtest.h>

#include <QApplication>
#include <QDeadlineTimer>
#include <QFileDialog>
#include <QTimer>

#include <memory>
#include <string>
#include <unistd.h>

#include "controls/commdlg/zkCommDlg.h"
#include "host/form.h"
#include "host/testing/process.h"
#include "host/testing/x_server.h"
#include "host/user_control.h"

namespace {

bool fileDialogOpen() {
    for (QWidget* w : QApplication::topLevelWidgets())
        if (qobject_cast<QFileDialog*>(w) && w->isVisible()) return true;
    return false;
}

TEST(CommDlgRealWindow, OpenDialogAppearsAndEscCancelsIt) {
    ASSERT_TRUE(host::testing::onRealDisplay());
    registerZkCommDlg();
    auto form = std::make_shared<host::Form>("frmMain");
    form->setCaption("zkCommDlg owner");
    form->setClientSize(6000, 4000);
    auto& site = host::createUserControl(*form, "zkCommDlg", "dlgFile", -1, form.get(), 0, 0, 480, 480, nullptr);
    form->load();
    form->Show();

    const std::string title = "Open a file " + std::to_string(getpid());
    std::string windowId;
    bool escSent = false;
    // Inside the dialog's modal loop: wait for its window to be viewable on the X server (the
    // input focus can only go to a mapped window), press Esc there, then give the dialog a
    // bounded time to close before closing it for the failed test.
    QDeadlineTimer deadline(15000);
    QTimer poll;
    poll.setInterval(20);
    QObject::connect(&poll, &QTimer::timeout, [&] {
        if (!escSent) {
            windowId = host::testing::findWindow(title).value_or("");
            if (!windowId.empty()) {
                host::testing::run({"xdotool", "windowfocus", "--sync", windowId, "key", "Escape"});
                escSent = true;
                deadline.setRemainingTime(10000);
            }
        }
        if (deadline.hasExpired()) {
            poll.stop();
            for (QWidget* w : QApplication::topLevelWidgets())
                if (qobject_cast<QFileDialog*>(w)) w->close();
        }
    });
    poll.start();

    host::Args a{host::Variant("start.txt"), host::Variant("start"), host::Variant(true),  host::Variant(false),
                 host::Variant(false),       host::Variant(false),   host::Variant("All (*.*)| *.*"), host::Variant(1),
                 host::Variant(""),          host::Variant(title),   host::Variant("*.*"), host::Variant(form->hWnd()),
                 host::Variant(0)};
    const bool confirmed = site.call("VBGetOpenFileName", a).toBool();
    poll.stop();

    EXPECT_FALSE(windowId.empty()) << "no window titled \"" << title << "\" appeared on the X server";
    EXPECT_TRUE(escSent);
    EXPECT_FALSE(deadline.hasExpired()) << "Esc did not close the dialog";
    EXPECT_FALSE(fileDialogOpen());
    EXPECT_FALSE(confirmed);
    EXPECT_EQ(a[0].toString(), "");
    EXPECT_EQ(a[1].toString(), "");
    EXPECT_EQ(a[7].toLong(), -1);
    EXPECT_EQ(a[6].toString(), "");
    EXPECT_EQ(a[12].toLong(), 0);
    EXPECT_EQ(site.get("APIReturn").toLong(), 0);
    EXPECT_EQ(site.get("ExtendedError").toLong(), 0);
    form->Unload();
}

}  // namespace
