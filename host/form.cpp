// Forms: top-level windows, their lifecycle, docking of aligned controls, key preview.
#include "host/form.h"

#include <QApplication>
#include <QCloseEvent>
#include <QKeyEvent>
#include <QScreen>
#include <QWindow>
#include <algorithm>
#include <cmath>

#include "host/detail/native.h"
#include "host/detail/surface_members.h"
#include "host/detail/window_frame.h"
#include "host/detail/tab_order.h"
#include "host/detail/window_stacking.h"
#include "host/globals.h"
#include "host/limits.h"
#include "host/os.h"

namespace host {

namespace {
std::vector<Form*>& forms() {
    static std::vector<Form*> f;
    return f;
}
// The form whose window was activated last, while it stays loaded.
Form*& lastActivated() {
    static Form* f = nullptr;
    return f;
}
// A modal form is shown above the form that was active when it opened, and above every
// form of the program that is kept on top: it blocks them all, so none of them may cover it.
void stackModal(Form& modal) {
    Form* owner = nullptr;
    if (auto* active = dynamic_cast<detail::FormWindow*>(QApplication::activeWindow())) owner = active->form();
    if (!owner || owner == &modal) owner = lastActivated();
    if (owner == &modal) owner = nullptr;
    bool keepOnTop = false;
    for (Form* f : loadedForms())
        if (f != &modal && f->Visible() && detail::windowTopmostRequested(f->nativeWindow())) keepOnTop = true;
    detail::stackModalAbove(modal.nativeWindow(), owner ? owner->nativeWindow() : nullptr, keepOnTop);
}
// Every length a form is given becomes a pixel within the window system's limits, or is
// refused with the overflow error.
int toPx(double twips, double tpp) { return limits::checkedPixels(twips, tpp); }

class FormClient : public detail::SurfaceClient {
public:
    explicit FormClient(Form* f) : f_(f) {}
    Surface& clientSurface() override { return f_->surface(); }
    Container* clientContainer() override { return f_; }
    void windowResized() override { f_->resized(); }
private:
    Form* f_;
};
}  // namespace

std::vector<Form*> loadedForms() { return forms(); }

namespace detail {

FormWindow::FormWindow(SurfaceClient* client, Form* form)
    : SurfaceWidget(client, nullptr, Qt::Window), form_(form) {
    qApp->installEventFilter(this);
    // Made before anything places the window, so that every position set is a client position
    // (form_frame.cpp).
    winId();
    watchExposes();
    static const bool watching = [] {
        watchFrameReports([](QWidget* w) {
            if (auto* fw = dynamic_cast<FormWindow*>(w)) fw->frameReported();
        });
        return true;
    }();
    (void)watching;
}

// The window system's paints of the window (its first one, an expose) go through its platform
// window; each runs as one pass (one_pass_paint.cpp).
void FormWindow::watchExposes() {
    if (QWindow* window = windowHandle()) window->installEventFilter(this);
}

bool FormWindow::eventFilter(QObject* watched, QEvent* e) {
    if (e->type() == QEvent::Expose && watched == windowHandle()) {
        paintInOnePass(this, [&] { watched->event(e); });
        return true;
    }
    // Key preview: the form sees a key before the focused control does.
    if (!form_ || !form_->KeyPreview()) return false;
    if (e->type() != QEvent::KeyPress && e->type() != QEvent::KeyRelease) return false;
    auto* w = qobject_cast<QWidget*>(watched);
    if (!w || w->window() != this) return false;
    auto* k = static_cast<QKeyEvent*>(e);
    // A key event passes the application's filters once for every widget it propagates to;
    // the form previews it only the first time.
    static const QEvent* lastEvent = nullptr;
    static quint64 lastStamp = 0;
    if (e == lastEvent && k->timestamp() == lastStamp) return false;
    lastEvent = e;
    lastStamp = k->timestamp();
    int16_t code = keyCodeFromQt(k->key());
    int16_t shift = shiftFromQt(k->modifiers());
    if (code == 0) return false;
    QPointer<FormWindow> self(this);
    Form* f = form_;
    runHandler([&] {
        if (e->type() == QEvent::KeyPress) f->Form_KeyDown(code, shift);
        else f->Form_KeyUp(code, shift);
    });
    if (!self) return true;
    if (code == 0) return true;   // the handler swallowed the key
    if (e->type() == QEvent::KeyPress && !k->text().isEmpty()) {
        int16_t ascii = int16_t(k->text().at(0).unicode() < 256 ? k->text().at(0).unicode() : '?');
        runHandler([&] { f->Form_KeyPress(ascii); });
        if (!self) return true;
        if (ascii == 0) return true;
    }
    return false;
}

void FormWindow::closeEvent(QCloseEvent* e) {
    if (!form_) return e->accept();
    e->ignore();
    form_->closeRequested();
}

void FormWindow::changeEvent(QEvent* e) {
    SurfaceWidget::changeEvent(e);
    if (e->type() == QEvent::WindowStateChange && form_ && form_->native()) {
        int16_t s = isMinimized() ? windowstate::Minimized : isMaximized() ? windowstate::Maximized : windowstate::Normal;
        if (s != form_->native()->windowState) {
            form_->native()->windowState = s;
            form_->resized();
        }
    }
}

bool FormWindow::event(QEvent* e) {
    // A platform window made again (a native window re-created) is watched as the first was.
    if (e->type() == QEvent::WinIdChange) watchExposes();
    if (form_) {
        if (e->type() == QEvent::WindowActivate) {
            if (!form_->native()->active) form_->activated();
        } else if (e->type() == QEvent::WindowDeactivate) {
            form_->native()->active = false;
        } else if (e->type() == QEvent::Show) {
            // Before the window system shows the window: the first focus goes by Tab order.
            focusFirstTabStop(*form_);
        }
    }
    return SurfaceWidget::event(e);
}

}  // namespace detail

// ---- Form -----------------------------------------------------------------------------------

Form::Form(std::string name) : name_(std::move(name)), font_(Font::make()), native_(std::make_unique<Native>()) {
    native_->client = std::make_unique<FormClient>(this);
    auto* w = new detail::FormWindow(native_->client.get(), this);
    w->setAttribute(Qt::WA_DeleteOnClose, false);
    native_->window = w;
    native_->hwnd = detail::registerWindow(w);
    surface_.setInvalidateCallback([w = QPointer<detail::FormWindow>(w)] {
        if (w) w->showDrawn();
    });
    w->resize(320, 240);
    surface_.setPixelSize(320, 240);
}

Form::~Form() {
    if (lastActivated() == this) lastActivated() = nullptr;
    auto& f = forms();
    f.erase(std::remove(f.begin(), f.end(), this), f.end());
    native_->closing = true;
    for (auto& c : std::vector<std::shared_ptr<Control>>(ownedControls())) c->destroy();
    if (native_->hwnd) detail::unregisterWindow(native_->hwnd);
    if (native_->window) {
        native_->window->detachForm();
        native_->window->detachClient();
        native_->window->hide();
        native_->window->deleteLater();
    }
}

// The window system is handed at most the limit of a title; the form keeps the whole text.
void Form::setCaption(const std::string& c) {
    caption_ = c;
    if (native_->window)
        native_->window->setWindowTitle(QString::fromStdString(c.size() > limits::kMaxTextLength ? c.substr(0, limits::kMaxTextLength) : c));
}

float Form::Left() const { return float(native_->window->outerGeometry().left() * Screen::TwipsPerPixelX()); }
float Form::Top() const { return float(native_->window->outerGeometry().top() * Screen::TwipsPerPixelY()); }
float Form::Width() const { return float(native_->window->outerGeometry().width() * Screen::TwipsPerPixelX()); }
float Form::Height() const { return float(native_->window->outerGeometry().height() * Screen::TwipsPerPixelY()); }

void Form::setLeft(float v) { Move(v); }
void Form::setTop(float v) { Move(Left(), v); }
void Form::setWidth(float v) { Move(Left(), Top(), v); }
void Form::setHeight(float v) { Move(Left(), Top(), Width(), v); }

void Form::Move(float left, std::optional<float> top, std::optional<float> width, std::optional<float> height) {
    detail::FormWindow* w = native_->window;
    const double tx = Screen::TwipsPerPixelX(), ty = Screen::TwipsPerPixelY();
    const QPoint topLeft(toPx(left, tx), top ? toPx(*top, ty) : w->outerGeometry().top());
    auto px = [](std::optional<float> v, double tpp) { return v ? std::optional<int>(toPx(*v, tpp)) : std::nullopt; };
    const std::optional<int> outerWidth = px(width, tx), outerHeight = px(height, ty);
    // The outer size bounds the client area, so a window within the limit holds a client area within it.
    limits::checkWindow(outerWidth.value_or(w->outerGeometry().width()), outerHeight.value_or(w->outerGeometry().height()));
    // A shown window reports its new size itself, and that raised Resize already.
    const uint64_t before = native_->resizesRaised;
    if (w->setOuterGeometry(topLeft, outerWidth, outerHeight) && native_->resizesRaised == before) resized();
}

void Form::setClientSize(float wt, float ht) {
    const int cw = std::max(1, toPx(wt, Screen::TwipsPerPixelX()));
    const int ch = std::max(1, toPx(ht, Screen::TwipsPerPixelY()));
    limits::checkWindow(cw, ch);
    const uint64_t before = native_->resizesRaised;
    const bool changed = native_->window->setClientSize(cw, ch);
    if ((changed || surface_.pixelWidth() != cw) && native_->resizesRaised == before) resized();
}

int16_t Form::WindowState() const { return native_->windowState; }

void Form::setWindowState(int16_t s) {
    if (s < 0 || s > 2) raiseError(err::InvalidPropertyValue);
    if (s == native_->windowState) return;
    native_->windowState = s;
    QWidget* w = native_->window;
    Qt::WindowStates qs = s == windowstate::Minimized ? Qt::WindowMinimized
                          : s == windowstate::Maximized ? Qt::WindowMaximized : Qt::WindowNoState;
    w->setWindowState(qs);
    resized();
}

HWND Form::hWnd() const { return native_->hwnd; }
bool Form::Visible() const { return native_->window && native_->window->isVisible(); }

std::shared_ptr<ControlList> Form::Controls() const {
    std::vector<Control*> items;
    for (auto& c : ownedControls()) items.push_back(c.get());
    return std::make_shared<ControlList>(std::move(items));
}

void Form::load() {
    if (loaded_) return;
    checkHandlers(name_);
    loaded_ = true;
    forms().push_back(this);
    auto keep = weak_from_this().lock();   // null while the form is still being constructed
    runHandler([&] { Form_Load(); });
    for (auto* l : std::vector<FormListener*>(listeners_)) runHandler([&] { l->formLoad(); });
}

void Form::Show(int16_t modal) {
    auto keep = weak_from_this().lock();   // null while the form is still being constructed
    if (!loaded_) load();
    if (!loaded_) return;
    QWidget* w = native_->window;
    if (modal) {
        w->setWindowModality(Qt::ApplicationModal);
        stackModal(*this);
    }
    bool first = !native_->shown;
    native_->shown = true;
    const uint64_t resizesBefore = native_->resizesRaised;
    if (native_->windowState == windowstate::Minimized) w->showMinimized();
    else if (native_->windowState == windowstate::Maximized) w->showMaximized();
    else w->show();
    if (first) {
        // Every user control on the form learns that it is shown, in creation order.
        for (auto& c : std::vector<std::shared_ptr<Control>>(ownedControls())) {
            if (auto* site = dynamic_cast<UserControlSite*>(c.get())) {
                site->visibilityChanged();
                runHandler([&] { site->control().Show(); });
            }
        }
    }
    // Showing gives the window its size, and that raised Resize already (before the
    // controls' Show); a window already at its size gets its one Resize here.
    if (native_->resizesRaised == resizesBefore) resized();
    activated();
    if (modal) {
        os().runModal(*this);
        detail::endModalStacking(native_->window);
    }
}

void Form::Hide() {
    if (native_->window) native_->window->hide();
}

bool Form::Unload() {
    if (!loaded_) return true;
    auto keep = weak_from_this().lock();   // null while the form is still being constructed
    int16_t cancel = 0;
    for (auto* l : std::vector<FormListener*>(listeners_)) runHandler([&] { l->formQueryUnload(); });
    runHandler([&] { Form_Unload(cancel); });
    if (cancel) return false;
    for (auto* l : std::vector<FormListener*>(listeners_)) {
        runHandler([&] { l->formUnload(cancel); });
        if (cancel) return false;
    }
    loaded_ = false;
    if (lastActivated() == this) lastActivated() = nullptr;
    auto& f = forms();
    f.erase(std::remove(f.begin(), f.end(), this), f.end());
    auto owned = ownedControls();
    native_->closing = true;
    for (auto& c : owned) c->destroy();
    native_->closing = false;
    removeOwned(owned);
    listeners_.clear();
    if (native_->window) native_->window->hide();
    if (forms().empty() && detail::g_eventLoopRunning) QCoreApplication::exit(0);
    return true;
}

void Form::addListener(FormListener* l) {
    if (std::find(listeners_.begin(), listeners_.end(), l) == listeners_.end()) listeners_.push_back(l);
}
void Form::removeListener(FormListener* l) {
    listeners_.erase(std::remove(listeners_.begin(), listeners_.end(), l), listeners_.end());
}

void Form::setCloseRefused(bool refused) { closeRefused_ = refused; }

void* Form::nativeWindow() { return native_->window.data(); }

void Form::childrenChanged() {
    if (native_ && native_->window) {
        native_->window->showDrawn();
    }
}

void Form::resized() {
    if (native_->inResized) return;   // a handler that resizes the form again gets no nested Resize
    QWidget* w = native_->window;
    auto keep = weak_from_this().lock();   // null while the form is still being constructed
    native_->inResized = true;
    // A handler that changes the size (a position keeper snapping the window back to its
    // minimum) gets one more round, so that the layout ends up that of the size the window
    // really has. Two more rounds at most: handlers that keep changing it do not loop.
    for (int round = 0; round < 3; ++round) {
        const QSize before = w->size();
        resizeRound();
        if (w->size() == before || !loaded_) break;
    }
    native_->inResized = false;
}

void Form::resizeRound() {
    QWidget* w = native_->window;
    if (surface_.pixelWidth() != w->width() || surface_.pixelHeight() != w->height())
        surface_.setPixelSize(w->width(), w->height());
    // Aligned controls first: those along the top and bottom edges take the full width, in
    // stacking order; those along the left and right edges then share the height between.
    if (native_->windowState != windowstate::Minimized) {
        double tx = Screen::TwipsPerPixelX(), ty = Screen::TwipsPerPixelY();
        double left = 0, top = 0, right = w->width() * tx, bottom = w->height() * ty;
        for (Control* c : children()) {
            if (c->Align() == align::Top) {
                c->setRectTwips(left, top, right - left, c->heightTwips());
                top += c->heightTwips();
            } else if (c->Align() == align::Bottom) {
                c->setRectTwips(left, bottom - c->heightTwips(), right - left, c->heightTwips());
                bottom -= c->heightTwips();
            }
        }
        for (Control* c : children()) {
            if (c->Align() == align::Left) {
                c->setRectTwips(left, top, c->widthTwips(), std::max(0.0, bottom - top));
                left += c->widthTwips();
            } else if (c->Align() == align::Right) {
                c->setRectTwips(right - c->widthTwips(), top, c->widthTwips(), std::max(0.0, bottom - top));
                right -= c->widthTwips();
            }
        }
    }
    auto keep = weak_from_this().lock();   // null while the form is still being constructed
    if (loaded_) {
        ++native_->resizesRaised;
        runHandler([&] { Form_Resize(); });
        for (auto* l : std::vector<FormListener*>(listeners_)) runHandler([&] { l->formResize(); });
    }
}

void Form::activated() {
    native_->active = true;
    lastActivated() = this;
    if (!loaded_) return;
    auto keep = weak_from_this().lock();   // null while the form is still being constructed
    runHandler([&] { Form_Activate(); });
    for (auto* l : std::vector<FormListener*>(listeners_)) runHandler([&] { l->formActivate(); });
}

void Form::closeRequested() {
    if (closeRefused_) return;
    Unload();
}

const ClassInfo& Form::formClassInfo() {
    static ClassInfo info = [] {
        ClassBuilder<Form> b("Form");
        b.get("Name", &Form::Name);
        b.prop("Caption", &Form::Caption, &Form::setCaption);
        b.prop("Left", &Form::Left, &Form::setLeft);
        b.prop("Top", &Form::Top, &Form::setTop);
        b.prop("Width", &Form::Width, &Form::setWidth);
        b.prop("Height", &Form::Height, &Form::setHeight);
        b.prop("KeyPreview", &Form::KeyPreview, &Form::setKeyPreview);
        b.prop("WindowState", &Form::WindowState, &Form::setWindowState);
        b.get("hWnd", &Form::hWnd);
        b.get("Visible", &Form::Visible);
        b.raw(Member{"Controls", "", "", [](Object& o, Args&) -> Variant {
            return Variant(static_cast<Form&>(o).Controls());
        }, {}, {}});
        b.raw(Member{"Move", "", "", {}, {}, [](Object& o, Args& a) -> Variant {
            auto opt = [&](size_t i) -> std::optional<float> {
                if (!argGiven(a, i)) return std::nullopt;
                return a[i].toSingle();
            };
            static_cast<Form&>(o).Move(argRef(a, 0).toSingle(), opt(1), opt(2), opt(3));
            return Variant();
        }});
        b.raw(Member{"Show", "", "", {}, {}, [](Object& o, Args& a) -> Variant {
            static_cast<Form&>(o).Show(argGiven(a, 0) ? a[0].toInt() : int16_t(0));
            return Variant();
        }});
        b.method0("Hide", &Form::Hide);
        detail::addSurfaceMembers([&](Member m) { b.raw(std::move(m)); },
                                  [](Object& o) -> Surface& { return static_cast<Form&>(o).surface(); }, true);
        return b.take();
    }();
    return info;
}

const ClassInfo& Form::classInfo() const { return formClassInfo(); }

}  // namespace host
