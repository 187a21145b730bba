// The operating-system services over the platform layer (Qt).
#include <QAction>
#include <QApplication>
#include <QCursor>
#include <QElapsedTimer>
#include <QKeySequence>
#include <QMenu>
#include <QMessageBox>
#include <QPalette>
#include <QPointer>
#include <QStandardPaths>
#include <QThread>
#include <QTime>
#include <QTimer>
#include <array>
#include <map>

#include "host/detail/file_dialogs.h"
#include "host/detail/native.h"
#include "host/detail/window_stacking.h"
#include "host/detail/x11.h"
#include "host/form.h"
#include "host/os.h"

namespace host {

OsServices::~OsServices() = default;

namespace {

Form* formOf(HWND hwnd) {
    for (Form* f : loadedForms())
        if (f->hWnd() == hwnd) return f;
    return nullptr;
}

// A program that draws and then sleeps expects the drawing on the screen for the length of
// the sleep (a button's pressed face), but drawing is shown when the event loop goes round.
// So before the thread blocks, what was drawn is shown now: the surfaces waiting to be written
// into their windows' back buffers, then the paints asked for (only those: no input, timer or
// other posted event is delivered), and what went to the window system is sent off. With
// nothing drawn this is two empty look-ups and an empty flush.
void showDrawnBeforeBlocking() {
    if (!qApp) return;
    detail::showPendingDrawings();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::UpdateRequest);
#if defined(ZK_HAVE_XCB)
    if (xcb_connection_t* c = detail::x11::connection()) xcb_flush(c);
#endif
}

class PlatformOs : public OsServices {
public:
    PlatformOs() { clock_.start(); }
    ~PlatformOs() override { delete paletteWatch_.data(); }

    bool GetCursorPos(POINTAPI& p) override {
        QPoint q = QCursor::pos();
        p = {q.x(), q.y()};
        return true;
    }

    // A picture box drawn by its container's window is the rectangle it covers there.
    bool GetWindowRect(HWND hwnd, RECT& r) override {
        const detail::WindowPlace place = detail::placeFor(hwnd);
        QWidget* w = place.window;
        if (!w) return false;
        QRect g;
        if (auto* form = dynamic_cast<detail::FormWindow*>(w)) {
            g = form->outerGeometry();
        } else if (w->isWindow()) {
            g = w->frameGeometry();
        } else {
            QPoint tl = w->mapToGlobal(place.rect.topLeft());
            g = QRect(tl, place.rect.size());
        }
        r = {g.left(), g.top(), g.left() + g.width(), g.top() + g.height()};
        return true;
    }

    bool SetWindowPos(HWND hwnd, HWND after, int32_t x, int32_t y, int32_t cx, int32_t cy, uint32_t flags) override {
        QWidget* w = detail::windowFor(hwnd);
        if (!w) return false;
        bool ok = true;
        if (after == HWND_TOPMOST || after == HWND_NOTOPMOST)
            ok = detail::setWindowTopmost(w->window(), after == HWND_TOPMOST);
        if (!(flags & swp::NoMove)) w->move(x, y);
        if (!(flags & swp::NoSize)) w->resize(cx, cy);
        return ok;
    }

    int32_t GetSystemMenu(HWND hwnd, bool) override { return formOf(hwnd) ? hwnd : 0; }

    bool RemoveMenu(int32_t menu, uint32_t position, uint32_t flags) override {
        Form* f = formOf(menu);
        if (!f || position != 6 || !(flags & MF_BYPOSITION)) return false;
        if (f->closeRefused()) return false;   // Close is gone already: no item at that position
        f->setCloseRefused(true);
        detail::removeCloseCommand(static_cast<QWidget*>(f->nativeWindow()));
        return true;
    }

    OLE_COLOR GetSysColor(int32_t index) override {
        if (index < 0 || index >= 25) return 0;
        // Every drawing call resolves its colours here, so the table is read from the
        // palette once and again only when the desktop's palette changes.
        if (!paletteWatch_ && qApp) {
            paletteWatch_ = new PaletteWatch(qApp, &colorsValid_);
            qApp->installEventFilter(paletteWatch_);
        }
        if (!colorsValid_) {
            for (int i = 0; i < 25; ++i) colors_[size_t(i)] = paletteColor(i);
            colorsValid_ = true;
        }
        return colors_[size_t(index)];
    }

    static OLE_COLOR paletteColor(int32_t index) {
        QPalette p = QApplication::palette();
        QColor c;
        switch (index) {
        case 0: c = p.color(QPalette::Button); break;                           // scroll bar
        case 1: c = p.color(QPalette::Dark); break;                             // desktop
        case 2: c = p.color(QPalette::Highlight); break;                        // active caption
        case 3: c = p.color(QPalette::Mid); break;                              // inactive caption
        case 4: c = p.color(QPalette::Window); break;                           // menu
        case 5: c = p.color(QPalette::Base); break;                             // window
        case 6: c = p.color(QPalette::Shadow); break;                           // window frame
        case 7: c = p.color(QPalette::WindowText); break;                       // menu text
        case 8: c = p.color(QPalette::Text); break;                             // window text
        case 9: c = p.color(QPalette::HighlightedText); break;                  // caption text
        case 10: c = p.color(QPalette::Button); break;                          // active border
        case 11: c = p.color(QPalette::Button); break;                          // inactive border
        case 12: c = p.color(QPalette::Dark); break;                            // application workspace
        case 13: c = p.color(QPalette::Highlight); break;                       // selection
        case 14: c = p.color(QPalette::HighlightedText); break;                 // selected text
        case 15: c = p.color(QPalette::Button); break;                          // button face
        case 16: c = p.color(QPalette::Dark); break;                            // button shadow
        case 17: c = p.color(QPalette::Disabled, QPalette::Text); break;        // grey text
        case 18: c = p.color(QPalette::ButtonText); break;                      // button text
        case 19: c = p.color(QPalette::Disabled, QPalette::WindowText); break;  // inactive caption text
        case 20: c = p.color(QPalette::Light); break;                           // 3-D highlight
        case 21: c = p.color(QPalette::Shadow); break;                          // 3-D dark shadow
        case 22: c = p.color(QPalette::Midlight); break;                        // 3-D light
        case 23: c = p.color(QPalette::ToolTipText); break;                     // tool tip text
        case 24: c = p.color(QPalette::ToolTipBase); break;                     // tool tip back
        default: return 0;
        }
        return OLE_COLOR(c.red()) | (OLE_COLOR(c.green()) << 8) | (OLE_COLOR(c.blue()) << 16);
    }

    void Sleep(uint32_t ms) override {
        showDrawnBeforeBlocking();
        QThread::msleep(ms);
    }

    int64_t nowMs() override { return clock_.elapsed(); }
    double secondsSinceMidnight() override { return QTime::currentTime().msecsSinceStartOfDay() / 1000.0; }

    int32_t startTimer(int32_t intervalMs, std::function<void()> tick) override {
        int32_t id = next_++;
        auto* t = new QTimer(qApp);
        t->setInterval(intervalMs);
        QObject::connect(t, &QTimer::timeout, t, [tick = std::move(tick)] { tick(); });
        t->start();
        timers_[id] = t;
        return id;
    }

    void stopTimer(int32_t id) override {
        auto it = timers_.find(id);
        if (it == timers_.end()) return;
        if (it->second) {
            it->second->stop();
            it->second->deleteLater();
        }
        timers_.erase(it);
    }

    void runModal(Form& form) override {
        auto keep = form.weak_from_this().lock();
        while (form.loaded() && form.Visible()) QApplication::processEvents(QEventLoop::WaitForMoreEvents);
    }

    int32_t GetOpenFileNameA(OpenFileNameRecord& r) override { return detail::runFileDialog(r, false, ext_); }
    int32_t GetSaveFileNameA(OpenFileNameRecord& r) override { return detail::runFileDialog(r, true, ext_); }
    int16_t GetFileTitleA(const std::string& path, std::string& buffer, int16_t size) override {
        return detail::fileTitle(path, buffer, size);
    }
    int32_t CommDlgExtendedError() override { return ext_; }
    int32_t ChooseColorA(ChooseColorRecord& r) override { return detail::runColorDialog(r, ext_); }
    int32_t ChooseFontA(ChooseFontRecord& r) override { return detail::runFontDialog(r, ext_); }
    int32_t PrintDlgA(PrintDlgRecord& r) override { return detail::runPrintDialog(r, ext_); }
    int32_t PageSetupDlgA(PageSetupRecord& r) override { return detail::runPageSetupDialog(r, ext_); }

    void showError(const std::string& title, const std::string& text) override {
        // Standard error already has the text; a message box shows it to the person too.
        QString platform = QGuiApplication::platformName();
        if (qApp && platform != "offscreen" && platform != "minimal")
            QMessageBox::critical(nullptr, QString::fromStdString(title), QString::fromStdString(text));
    }

    int32_t askQuestion(const std::string& title, const std::string& text, int32_t buttons) override {
        const bool cancel = buttons == msgbox::YesNoCancel;
        QMessageBox::StandardButtons offered = QMessageBox::Yes | QMessageBox::No;
        if (cancel) offered |= QMessageBox::Cancel;
        const auto answer = QMessageBox::question(nullptr, QString::fromStdString(title), QString::fromStdString(text),
                                                  offered, QMessageBox::Yes);
        if (answer == QMessageBox::Yes) return msgbox::Yes;
        if (answer == QMessageBox::No) return msgbox::No;
        return cancel ? msgbox::Cancel : msgbox::No;
    }

    int32_t popupMenu(const std::vector<MenuEntry>& entries, int32_t screenX, int32_t screenY) override {
        QMenu menu;
        std::vector<QAction*> actions;
        for (const MenuEntry& e : entries) {
            if (e.caption.empty()) {
                actions.push_back(menu.addSeparator());
                continue;
            }
            QAction* a = menu.addAction(QString::fromStdString(e.caption));
            a->setEnabled(e.enabled);
            if (!e.shortcut.empty()) a->setShortcut(QKeySequence(QString::fromStdString(e.shortcut)));
            actions.push_back(a);
        }
        QAction* chosen = menu.exec(QPoint(screenX, screenY));
        for (size_t i = 0; i < actions.size(); ++i)
            if (actions[i] == chosen && chosen) return int32_t(i);
        return -1;
    }

    std::string settingsFolder() override {
        return QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation).toStdString();
    }

private:
    // Marks the colour table stale when the application's palette changes.
    class PaletteWatch : public QObject {
    public:
        PaletteWatch(QObject* parent, bool* valid) : QObject(parent), valid_(valid) {}
        bool eventFilter(QObject* o, QEvent* e) override {
            if (o == qApp && e->type() == QEvent::ApplicationPaletteChange) *valid_ = false;
            return false;
        }
    private:
        bool* valid_;
    };

    QElapsedTimer clock_;
    std::array<OLE_COLOR, 25> colors_{};
    bool colorsValid_ = false;
    QPointer<PaletteWatch> paletteWatch_;
    std::map<int32_t, QPointer<QTimer>> timers_;
    int32_t next_ = 1;
    int32_t ext_ = 0;
};

std::unique_ptr<OsServices>& current() {
    static std::unique_ptr<OsServices> s;
    return s;
}

}  // namespace

std::unique_ptr<OsServices> makePlatformOs() { return std::make_unique<PlatformOs>(); }

OsServices& os() {
    auto& s = current();
    if (!s) s = makePlatformOs();
    return *s;
}

std::unique_ptr<OsServices> setOs(std::unique_ptr<OsServices> services) {
    auto prev = std::move(current());
    current() = std::move(services);
    return prev;
}

}  // namespace host
