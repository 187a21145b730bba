// Surface windows: painting a surface and its windowless children, and turning the window
// system's input into the runtime's events.
#include "host/detail/native.h"

#include <QApplication>
#include <QBackingStore>
#include <QCursor>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QPixmap>
#include <QToolTip>
#include <algorithm>
#include <cmath>
#include <map>
#include <string_view>
#include <utility>
#include <unordered_map>

#include "host/color.h"
#include "host/detail/accessible_registry.h"
#include "host/detail/font_face.h"
#include "host/errors.h"
#include "host/globals.h"

namespace host::detail {

bool g_eventLoopRunning = false;

// ---- Window handles -------------------------------------------------------------------------

namespace {
// A handle's window, or the control that makes it when it is first asked for.
struct HandleEntry {
    QPointer<QWidget> window;
    WindowedControl* maker = nullptr;
};
std::unordered_map<HWND, HandleEntry>& registry() {
    static std::unordered_map<HWND, HandleEntry> r;
    return r;
}
HWND g_nextHandle = 0x100;
}  // namespace

HWND registerWindow(QWidget* w) {
    HWND h = g_nextHandle++;
    registry()[h].window = w;
    return h;
}
HWND reserveWindowHandle(WindowedControl* owner) {
    HWND h = g_nextHandle++;
    registry()[h].maker = owner;
    return h;
}
void bindWindow(HWND h, QWidget* w) {
    auto it = registry().find(h);
    if (it == registry().end()) return;
    it->second.window = w;
    it->second.maker = nullptr;
}
void unregisterWindow(HWND h) { registry().erase(h); }
QWidget* windowFor(HWND h) {
    auto it = registry().find(h);
    if (it == registry().end()) return nullptr;
    if (!it->second.window && it->second.maker) {
        WindowedControl* maker = it->second.maker;
        maker->ensureWindow();
        it = registry().find(h);
        if (it == registry().end()) return nullptr;
    }
    return it->second.window.data();
}

QRect rectInHolder(const PictureBox& box) {
    const int b = box.native()->holder ? box.native()->holder->border() : 0;
    return QRect(b + box.pixelLeft(), b + box.pixelTop(), std::max(0, box.pixelWidth()), std::max(0, box.pixelHeight()));
}

WindowPlace placeOf(const Control& c) {
    if (auto* box = dynamic_cast<const PictureBox*>(&c); box && box->drawnByContainer())
        return {box->native()->holder.data(), rectInHolder(*box)};
    QWidget* w = nativeOf(c);
    return {w, w ? w->rect() : QRect()};
}

WindowPlace placeFor(HWND h) {
    auto it = registry().find(h);
    if (it != registry().end() && !it->second.window && it->second.maker)
        if (auto* box = dynamic_cast<PictureBox*>(it->second.maker); box && box->drawnByContainer()) return placeOf(*box);
    QWidget* w = windowFor(h);
    return {w, w ? w->rect() : QRect()};
}

QWidget* existingWindowShowing(const Control& c) {
    if (auto* box = dynamic_cast<const PictureBox*>(&c); box && box->drawnByContainer()) return box->native()->holder.data();
    return existingNativeOf(c);
}

QWidget* existingWindowOf(Container& c) { return static_cast<QWidget*>(c.existingNativeWindow()); }

void makeWindowsOnceSetUp(Module& m) {
    for (const auto& c : m.ownedControls())
        if (c->windowed())
            if (auto* wc = dynamic_cast<WindowedControl*>(c.get())) wc->makeWindowOnceSetUp();
}

void makeShownWindows(Container& c) {
    for (Control* child : c.children()) {
        if (!child->Visible() || !child->windowed()) continue;
        if (auto* wc = dynamic_cast<WindowedControl*>(child); wc && !wc->showWithoutWindow()) wc->ensureWindow();
        if (auto* box = dynamic_cast<PictureBox*>(child)) makeShownWindows(*box);
        else if (auto* site = dynamic_cast<UserControlSite*>(child)) makeShownWindows(site->control());
    }
}

SurfaceClient::~SurfaceClient() = default;

// ---- Key and button codes -------------------------------------------------------------------

int16_t keyCodeFromQt(int k) {
    if (k >= Qt::Key_A && k <= Qt::Key_Z) return int16_t(65 + (k - Qt::Key_A));
    if (k >= Qt::Key_0 && k <= Qt::Key_9) return int16_t(48 + (k - Qt::Key_0));
    if (k >= Qt::Key_F1 && k <= Qt::Key_F24) return int16_t(112 + (k - Qt::Key_F1));
    switch (k) {
    case Qt::Key_Backspace: return 8;
    case Qt::Key_Tab: return 9;
    case Qt::Key_Return: case Qt::Key_Enter: return 13;
    case Qt::Key_Shift: return 16;
    case Qt::Key_Control: return 17;
    case Qt::Key_Alt: return 18;
    case Qt::Key_Pause: return 19;
    case Qt::Key_CapsLock: return 20;
    case Qt::Key_Escape: return 27;
    case Qt::Key_Space: return 32;
    case Qt::Key_PageUp: return 33;
    case Qt::Key_PageDown: return 34;
    case Qt::Key_End: return 35;
    case Qt::Key_Home: return 36;
    case Qt::Key_Left: return 37;
    case Qt::Key_Up: return 38;
    case Qt::Key_Right: return 39;
    case Qt::Key_Down: return 40;
    case Qt::Key_Insert: return 45;
    case Qt::Key_Delete: return 46;
    default: return 0;
    }
}

int qtKeyFromCode(int16_t c) {
    if (c >= 65 && c <= 90) return Qt::Key_A + (c - 65);
    if (c >= 48 && c <= 57) return Qt::Key_0 + (c - 48);
    if (c >= 112 && c <= 135) return Qt::Key_F1 + (c - 112);
    switch (c) {
    case 8: return Qt::Key_Backspace;
    case 9: return Qt::Key_Tab;
    case 13: return Qt::Key_Return;
    case 16: return Qt::Key_Shift;
    case 17: return Qt::Key_Control;
    case 18: return Qt::Key_Alt;
    case 27: return Qt::Key_Escape;
    case 32: return Qt::Key_Space;
    case 33: return Qt::Key_PageUp;
    case 34: return Qt::Key_PageDown;
    case 35: return Qt::Key_End;
    case 36: return Qt::Key_Home;
    case 37: return Qt::Key_Left;
    case 38: return Qt::Key_Up;
    case 39: return Qt::Key_Right;
    case 40: return Qt::Key_Down;
    case 45: return Qt::Key_Insert;
    case 46: return Qt::Key_Delete;
    default: return Qt::Key_unknown;
    }
}

int16_t shiftFromQt(Qt::KeyboardModifiers m) {
    int16_t s = 0;
    if (m & Qt::ShiftModifier) s |= shiftstate::Shift;
    if (m & Qt::ControlModifier) s |= shiftstate::Ctrl;
    if (m & Qt::AltModifier) s |= shiftstate::Alt;
    return s;
}

int16_t buttonFromQt(Qt::MouseButton b) {
    switch (b) {
    case Qt::LeftButton: return mousebutton::Left;
    case Qt::RightButton: return mousebutton::Right;
    case Qt::MiddleButton: return mousebutton::Middle;
    default: return 0;
    }
}

int16_t buttonsFromQt(Qt::MouseButtons b) {
    int16_t r = 0;
    if (b & Qt::LeftButton) r |= mousebutton::Left;
    if (b & Qt::RightButton) r |= mousebutton::Right;
    if (b & Qt::MiddleButton) r |= mousebutton::Middle;
    return r;
}

void applyPointer(QWidget* w, int16_t pointer, const Picture* icon) {
    if (!w) return;
    static const Qt::CursorShape shapes[16] = {
        Qt::ArrowCursor,       // 0: default (unset below)
        Qt::ArrowCursor,       // 1: arrow
        Qt::CrossCursor,       // 2: cross
        Qt::IBeamCursor,       // 3: I-beam
        Qt::ArrowCursor,       // 4: icon
        Qt::SizeAllCursor,     // 5: size
        Qt::SizeBDiagCursor,   // 6: size NE SW
        Qt::SizeVerCursor,     // 7: size N S
        Qt::SizeFDiagCursor,   // 8: size NW SE
        Qt::SizeHorCursor,     // 9: size W E
        Qt::UpArrowCursor,     // 10: up arrow
        Qt::WaitCursor,        // 11: hourglass
        Qt::ForbiddenCursor,   // 12: no drop
        Qt::BusyCursor,        // 13: arrow and hourglass
        Qt::WhatsThisCursor,   // 14: arrow and question
        Qt::SizeAllCursor,     // 15: size all
    };
    if (pointer == 0) {
        w->unsetCursor();
    } else if (pointer == 99) {
        if (icon && icon->Handle() != 0) {
            const Pixels& px = icon->argb();
            QImage img(reinterpret_cast<const uchar*>(px.data.data()), px.width, px.height, px.width * 4,
                       QImage::Format_ARGB32);
            w->setCursor(QCursor(QPixmap::fromImage(img.copy()), 0, 0));
        } else {
            w->unsetCursor();
        }
    } else if (pointer > 0 && pointer < 16) {
        w->setCursor(QCursor(shapes[pointer]));
    }
}

Pixels pixelsFromImage(const QImage& src) {
    QImage img = src.convertToFormat(QImage::Format_RGB32);
    Pixels p(img.width(), img.height());
    for (int y = 0; y < img.height(); ++y) {
        const uint32_t* row = reinterpret_cast<const uint32_t*>(img.constScanLine(y));
        for (int x = 0; x < img.width(); ++x) p.at(x, y) = row[x] & 0x00FFFFFFu;
    }
    // A window's picture at a device pixel ratio above 1 keeps its logical size.
    const int k = int(std::lround(img.devicePixelRatio()));
    if (k > 1 && img.width() % k == 0 && img.height() % k == 0) p.scale = k;
    return p;
}

QColor qcolor(OLE_COLOR c) {
    OLE_COLOR r = resolveColor(c);
    return QColor(r & 0xFF, (r >> 8) & 0xFF, (r >> 16) & 0xFF);
}

QFont qfont(const Font& f) {
    QFont q = chooseFace(f, pixelSizeFor(f.Size()), QFont::PreferDefault).font;
    q.setBold(f.Bold());
    q.setItalic(f.Italic());
    q.setUnderline(f.Underline());
    q.setStrikeOut(f.Strikethrough());
    return q;
}

QWidget* nativeOf(const Control& c) {
    auto* w = dynamic_cast<const WindowedControl*>(&c);
    if (!w || !w->native()) return nullptr;
    const_cast<WindowedControl*>(w)->ensureWindow();
    return w->native()->widget.data();
}

QWidget* existingNativeOf(const Control& c) {
    if (auto* w = dynamic_cast<const WindowedControl*>(&c); w && w->native()) return w->native()->widget.data();
    return nullptr;
}

namespace {
// A window's border: 1 a flat black line, 2 the sunken 3-D edge in system colours. Drawn as
// rectangles of whole logical pixels, so that at any device pixel ratio each line covers whole
// device pixels (a pen's line would straddle them).
void paintBorder(QPainter& p, int border, int width, int height) {
    auto hline = [&](int x1, int x2, int y, const QColor& c) { p.fillRect(x1, y, x2 - x1 + 1, 1, c); };
    auto vline = [&](int x, int y1, int y2, const QColor& c) { p.fillRect(x, y1, 1, y2 - y1 + 1, c); };
    int w = width - 1, h = height - 1;
    if (border == 1) {
        const QColor black(0, 0, 0);
        hline(0, w, 0, black);
        hline(0, w, h, black);
        vline(0, 0, h, black);
        vline(w, 0, h, black);
        return;
    }
    if (border != 2) return;
    auto col = [](int idx) {
        OLE_COLOR c = resolveColor(systemColor(idx));
        return QColor(c & 0xFF, (c >> 8) & 0xFF, (c >> 16) & 0xFF);
    };
    hline(0, w - 1, 0, col(syscolor::ButtonShadow));
    vline(0, 0, h - 1, col(syscolor::ButtonShadow));
    hline(1, w - 2, 1, col(syscolor::WindowFrame));
    vline(1, 1, h - 2, col(syscolor::WindowFrame));
    hline(0, w, h, col(syscolor::ButtonHighlight));
    vline(w, 0, h, col(syscolor::ButtonHighlight));
    hline(1, w - 1, h - 1, col(syscolor::ButtonFace));
    vline(w - 1, 1, h - 1, col(syscolor::ButtonFace));
}
}  // namespace

// ---- SurfaceWidget --------------------------------------------------------------------------

SurfaceWidget::SurfaceWidget(SurfaceClient* client, QWidget* parent, Qt::WindowFlags f)
    : QWidget(parent, f), client_(client) {
    installAccessibleFactory();
    setAttribute(Qt::WA_OpaquePaintEvent);
    setMouseTracking(true);
}

SurfaceWidget::~SurfaceWidget() { forgetPendingDrawing(); }

void SurfaceWidget::setBorder(int b, bool sync) {
    border_ = b;
    if (sync) syncSurfaceSize();
    update();
}

void SurfaceWidget::addDrawnBox(PictureBox* box) {
    if (!drawsBox(box)) drawnBoxes_.push_back(box);
    updateFocusPolicy();
}

void SurfaceWidget::removeDrawnBox(PictureBox* box) {
    drawnBoxes_.erase(std::remove(drawnBoxes_.begin(), drawnBoxes_.end(), box), drawnBoxes_.end());
    if (pressedChild_ == box) pressedChild_ = nullptr;
    // The focus the window holds for the box goes with it (to its own window, if it has one
    // now), without telling anyone the window lost it.
    if (focusedBox_ == box) {
        focusedBox_ = nullptr;
        focusPassedOn_ = true;
    }
    if (pointerOverridden_) showPointerOf(nullptr);
    updateFocusPolicy();
}

bool SurfaceWidget::drawsBox(const Control* c) const {
    return std::find(drawnBoxes_.begin(), drawnBoxes_.end(), c) != drawnBoxes_.end();
}

PictureBox* SurfaceWidget::drawnBox(const Control* c) const {
    for (PictureBox* box : drawnBoxes_)
        if (box == c) return box;
    return nullptr;
}

void SurfaceWidget::showBoxDrawn(QRect r, bool keepsDrawing) {
    if (r.isEmpty()) return;
    if (directPending_) return;   // shown with the window's own drawing
    if (keepsDrawing && !exposed_ && !drawnOnly_ && boxDrawn_.isEmpty()) {
        boxPending_ = true;
        if (queueDirectShow()) return;
        boxPending_ = false;
    }
    boxDrawn_ |= r;
    update(r);
}

// The box that takes the window's focus: the one drawn here, while it is visible and enabled.
PictureBox* SurfaceWidget::focusTaker() const {
    for (PictureBox* box : drawnBoxes_)
        if (box->Visible() && box->Enabled()) return box;
    return nullptr;
}

void SurfaceWidget::setOwnFocusPolicy(Qt::FocusPolicy p) {
    ownFocus_ = p;
    updateFocusPolicy();
}

void SurfaceWidget::updateFocusPolicy() {
    PictureBox* taker = focusTaker();
    const Qt::FocusPolicy p = taker ? Qt::StrongFocus : ownFocus_;
    if (focusPolicy() != p) setFocusPolicy(p);
    // A box hidden or disabled while it has the focus passes it on to the next window that
    // takes it, as its window would (where there is none, it keeps it).
    if (focusedBox_ && focusedBox_ != taker && hasFocus()) focusNextPrevChild(true);
}

void SurfaceWidget::focusBox(PictureBox* box) {
    if (focusTaker() != box) return;
    if (hasFocus()) {
        focusedBox_ = box;
        return;
    }
    setFocus(Qt::OtherFocusReason);
}

SurfaceClient* SurfaceWidget::keyClient() const {
    if (focusedBox_) return focusedBox_->native()->client.get();
    return client_;
}

// The pointer shows the shape of the box under it, where the box asks for one, and the
// window's own elsewhere.
void SurfaceWidget::showPointerOf(PictureBox* box) {
    const bool own = !box || box->MousePointer() == 0;
    if (own) {
        if (!pointerOverridden_) return;
        pointerOverridden_ = false;
        if (ownCursor_) setCursor(*ownCursor_);
        else unsetCursor();
        ownCursor_.reset();
        return;
    }
    if (!pointerOverridden_) {
        pointerOverridden_ = true;
        if (testAttribute(Qt::WA_SetCursor)) ownCursor_ = cursor();
        else ownCursor_.reset();
    }
    applyPointer(this, box->MousePointer(), box->MouseIcon().get());
}

namespace {
// Only a window that comes on the screen with this (a top-level one, or one in a shown
// window): one shown inside a hidden window is prepared when that window is shown.
bool comesOnScreen(const QWidget* w) { return w->isWindow() || (w->parentWidget() && w->parentWidget()->isVisible()); }
}  // namespace

void SurfaceWidget::setVisible(bool visible) {
    if (visible && client_ && comesOnScreen(this))
        if (Container* c = client_->clientContainer()) makeShownWindows(*c);
    QWidget::setVisible(visible);
}

void SurfaceWidget::syncSurfaceSize() {
    if (!client_) return;
    int w = std::max(0, width() - 2 * border_), h = std::max(0, height() - 2 * border_);
    Surface& s = client_->clientSurface();
    // The surface draws at the window's device pixel ratio, rounded to a whole number (a
    // ratio of 1.5 draws at 2 and is shown scaled down).
    const int scale = std::max(1, int(std::lround(devicePixelRatioF())));
    if (s.deviceScale() != scale) {
        s.setDeviceScale(scale);
        // Picture boxes in this window that have no window of their own draw at its scale.
        if (Container* c = client_->clientContainer())
            for (Control* child : c->children())
                if (auto* box = dynamic_cast<PictureBox*>(child)) box->followContainerScale();
    }
    if (s.pixelWidth() != w || s.pixelHeight() != h) s.setPixelSize(w, h);
}

bool SurfaceWidget::event(QEvent* e) {
    // The window went to a screen of another device pixel ratio. Its owner is told after the
    // event has reached every window of the move, so that a control drawing again then
    // finds all of its child surfaces at the new scale.
    if (e->type() == QEvent::ScreenChangeInternal && client_) {
        const int before = client_->clientSurface().deviceScale();
        syncSurfaceSize();
        if (client_->clientSurface().deviceScale() != before)
            QMetaObject::invokeMethod(this, [this] { if (client_) client_->deviceScaleChanged(); }, Qt::QueuedConnection);
    }
    // Over a box drawn here, the box's tool tip shows (where it has none, the window's), also
    // while the box is disabled, as a disabled window's would.
    if (e->type() == QEvent::ToolTip && !drawnBoxes_.empty()) {
        auto* help = static_cast<QHelpEvent*>(e);
        for (PictureBox* box : drawnBoxes_) {
            if (!box->Visible() || box->ToolTipText().empty() || !rectInHolder(*box).contains(help->pos())) continue;
            QToolTip::showText(help->globalPos(), QString::fromStdString(box->ToolTipText()), this, rectInHolder(*box));
            return true;
        }
    }
    return QWidget::event(e);
}

namespace {
// The frame windowless children are painted on: one for every window, as they paint one
// at a time.
Pixels& sharedFrame() {
    static Pixels frame;
    return frame;
}
}  // namespace

const Pixels& SurfaceWidget::composedFrame() {
    // The windowless children are painted over a copy of what the surface shows; without
    // any, the surface's own pixels are shown as they are, and so are a box's that covers the
    // whole window.
    const Pixels* shown = &client_->clientSurface().displayed();
    Container* c = client_->clientContainer();
    if (!c) return *shown;
    // The topmost box that covers the whole window hides everything under it: composing
    // starts there, and nothing under it is copied only to be covered.
    std::span<Control* const> children = c->children();
    size_t first = 0;
    if (!drawnBoxes_.empty())
        for (size_t i = children.size(); i-- > 0;) {
            PictureBox* box = drawnBox(children[i]);
            if (!box || !box->Visible()) continue;
            if (const Pixels* whole = box->wholeFrame(*shown)) {
                shown = whole;
                first = i + 1;
                break;
            }
        }
    Pixels& frame = sharedFrame();
    for (size_t i = first; i < children.size(); ++i) {
        Control* ch = children[i];
        if (ch->windowed()) {
            PictureBox* box = drawnBoxes_.empty() ? nullptr : drawnBox(ch);
            if (!box || !box->Visible()) continue;
            if (const Pixels* whole = box->wholeFrame(*shown)) {
                shown = whole;
                continue;
            }
        }
        if (shown != &frame) { frame = *shown; shown = &frame; }
        ch->paintWindowless(frame);
    }
    return *shown;
}

void SurfaceWidget::paintEvent(QPaintEvent* e) {
    if (!client_ || coveredByChildren_) return;
    SurfacePaintScope painting;
    Surface& s = client_->clientSurface();
    // Only a paint into the window's own backing store is a repaint from the window system
    // (which may raise Paint); a read-back (grab, render) paints into another device and only
    // composes what is there. A paint only of what boxes drawn here drew is none either,
    // unless the window was shown or resized meanwhile.
    QBackingStore* store = backingStore();
    const bool intoBackingStore = store && redirected(nullptr) == store->paintDevice();
    const bool onlyBoxesDrawn = !exposed_ && !boxDrawn_.isEmpty() && boxDrawn_.contains(e->rect());
    bool fromWindowSystem = !drawnOnly_ && intoBackingStore && !onlyBoxesDrawn;
    drawnOnly_ = false;
    if (intoBackingStore) {
        exposed_ = false;
        boxDrawn_ = QRect();
    }
    if (fromWindowSystem && s.beginRepaint()) client_->repaintRequested();
    if (!client_) return;   // the Paint handler may have unloaded the form
    // The boxes drawn here repaint as their own windows would: with the window, or when shown
    // again themselves, unless they drew since.
    if (intoBackingStore && !drawnBoxes_.empty()) {
        const std::vector<PictureBox*> boxes = drawnBoxes_;
        for (PictureBox* box : boxes) {
            if (!drawsBox(box)) continue;   // gone meanwhile
            auto& n = *box->native();
            const bool drew = std::exchange(n.drawnSincePaint, false);
            const bool exposed = std::exchange(n.exposed, false) || fromWindowSystem;
            if (exposed && !drew && box->Visible() && box->surface().beginRepaint()) n.client->repaintRequested();
            if (!client_) return;
        }
    }
    const Pixels* shown = &composedFrame();
    QPainter p(this);
    if (!shown->empty()) {
        QImage img(reinterpret_cast<const uchar*>(shown->data.data()), shown->width, shown->height,
                   shown->width * 4, QImage::Format_RGB32);
        // Device pixels onto device pixels: nothing is stretched.
        img.setDevicePixelRatio(shown->scale);
        p.drawImage(border_, border_, img);
    }
    paintBorder(p, border_, width(), height());
}

// ---- FrameWidget ----------------------------------------------------------------------------

FrameWidget::FrameWidget() { setAttribute(Qt::WA_OpaquePaintEvent); }

void FrameWidget::setContent(SurfaceWidget* content) {
    content_ = content;
    content->setParent(this);
    setFocusProxy(content);
    layoutContent();
    content->show();
}

void FrameWidget::setBorder(int b) {
    border_ = b;
    layoutContent();
    update();
}

void FrameWidget::layoutContent() {
    if (!content_) return;
    content_->setGeometry(border_, border_, std::max(0, width() - 2 * border_), std::max(0, height() - 2 * border_));
    content_->syncSurfaceSize();
}

void FrameWidget::resizeEvent(QResizeEvent*) { layoutContent(); }

void FrameWidget::setVisible(bool visible) {
    if (visible && content_ && content_->client() && comesOnScreen(this))
        if (Container* c = content_->client()->clientContainer()) makeShownWindows(*c);
    QWidget::setVisible(visible);
}

void FrameWidget::paintEvent(QPaintEvent*) {
    if (border_ == 0) return;
    QPainter p(this);
    paintBorder(p, border_, width(), height());
}

void SurfaceWidget::resizeEvent(QResizeEvent*) {
    exposed_ = true;
    syncSurfaceSize();
    if (client_) client_->windowResized();
}

void SurfaceWidget::showEvent(QShowEvent*) {
    exposed_ = true;
    // The window is on its screen now: its device pixel ratio is that screen's.
    syncSurfaceSize();
    if (client_) client_->windowShown();
}

// The windowless child under a point: a label, an image or a box drawn here. A disabled box
// takes no input; as a disabled window would, it leaves it to this window.
Control* SurfaceWidget::windowlessAt(QPoint p) {
    if (!client_) return nullptr;
    Container* c = client_->clientContainer();
    if (!c) return nullptr;
    QPoint inner = p - QPoint(border_, border_);
    const auto kids = c->children();
    for (auto it = kids.rbegin(); it != kids.rend(); ++it) {
        Control* ch = *it;
        if (!ch->Visible()) continue;
        if (ch->windowed()) {
            PictureBox* box = drawnBoxes_.empty() ? nullptr : drawnBox(ch);
            if (box && rectInHolder(*box).contains(p)) return box->Enabled() ? box : nullptr;
            continue;
        }
        if (ch->typeName() != "Label" && ch->typeName() != "Image") continue;
        QRect r(ch->pixelLeft(), ch->pixelTop(), ch->pixelWidth(), ch->pixelHeight());
        if (r.contains(inner)) return ch;
    }
    return nullptr;
}

// The pointer over a child goes to it; a press goes to the child under it, and while a button
// is held every move and the release go to that child too, wherever the pointer is.
void SurfaceWidget::routeMouse(const char* kind, QMouseEvent* e) {
    if (!client_) return;
    QPoint local = e->position().toPoint();
    const std::string_view k(kind);
    int16_t button = k == "MouseMove" ? buttonsFromQt(e->buttons()) : buttonFromQt(e->button());
    int16_t shift = shiftFromQt(e->modifiers());
    Surface& s = client_->clientSurface();
    Control* child = nullptr;
    if (k == "MouseDown") pressedChild_ = child = windowlessAt(local);
    else if (e->buttons() != Qt::NoButton || k == "MouseUp") child = pressedChild_;
    else child = windowlessAt(local);
    if (k == "MouseUp") pressedChild_ = nullptr;
    PictureBox* box = drawnBoxes_.empty() ? nullptr : drawnBox(child);
    if (k == "MouseMove" && e->buttons() == Qt::NoButton && !drawnBoxes_.empty()) showPointerOf(box);
    if (box) {
        // In the box's own scale, from its own top-left corner, as its window would tell it.
        const QRect r = rectInHolder(*box);
        const Surface& bs = box->surface();
        box->native()->client->mouseEvent(kind, button, shift, bs.fromPixelX(float(local.x() - r.x())),
                                          bs.fromPixelY(float(local.y() - r.y())));
        return;
    }
    float x = s.fromPixelX(float(local.x() - border_));
    float y = s.fromPixelY(float(local.y() - border_));
    if (child) {
        // Coordinates of a windowless child are relative to the child, in its container's scale.
        Args a{Variant(button), Variant(shift), Variant(float(x - child->Left())), Variant(float(y - child->Top()))};
        child->raise(kind, a);
        return;
    }
    client_->mouseEvent(kind, button, shift, x, y);
}

void SurfaceWidget::mousePressEvent(QMouseEvent* e) {
    QPointer<SurfaceWidget> self(this);
    pressedInside_ = true;
    if (focusPolicy() != Qt::NoFocus) setFocus(Qt::MouseFocusReason);
    routeMouse("MouseDown", e);
}

void SurfaceWidget::mouseReleaseEvent(QMouseEvent* e) {
    QPointer<SurfaceWidget> self(this);
    Control* child = pressedChild_;
    PictureBox* box = drawnBoxes_.empty() ? nullptr : drawnBox(child);
    // The release clicks where the press was: inside the box that took the press, or the window.
    bool inside = (box ? rectInHolder(*box) : rect()).contains(e->position().toPoint());
    routeMouse("MouseUp", e);
    if (!self || !client_) return;
    if (pressedInside_ && inside && e->buttons() == Qt::NoButton) {
        pressedInside_ = false;
        if (box) {
            if (drawsBox(box)) box->native()->client->clickEvent(false);
        } else if (child) {
            Args a;
            child->raise("Click", a);
        } else {
            client_->clickEvent(false);
        }
    }
}

void SurfaceWidget::mouseMoveEvent(QMouseEvent* e) { routeMouse("MouseMove", e); }

void SurfaceWidget::mouseDoubleClickEvent(QMouseEvent* e) {
    QPointer<SurfaceWidget> self(this);
    routeMouse("MouseDown", e);
    if (!self || !client_) return;
    if (PictureBox* box = drawnBoxes_.empty() ? nullptr : drawnBox(pressedChild_)) box->native()->client->clickEvent(true);
    else client_->clickEvent(true);
}

void SurfaceWidget::keyPressEvent(QKeyEvent* e) {
    if (!client_) return QWidget::keyPressEvent(e);
    QPointer<SurfaceWidget> self(this);
    SurfaceClient* to = keyClient();
    int16_t code = keyCodeFromQt(e->key());
    int16_t shift = shiftFromQt(e->modifiers());
    if (code != 0 && to->keyEvent("KeyDown", code, shift)) return;
    if (!self || !client_) return;
    to = keyClient();
    QString t = e->text();
    int16_t ascii = 0;
    if (!t.isEmpty()) ascii = int16_t(t.at(0).unicode() < 256 ? t.at(0).unicode() : '?');
    else if (code == 13 || code == 27 || code == 8) ascii = code;
    if (ascii != 0) to->keyPressEvent(ascii);
}

void SurfaceWidget::keyReleaseEvent(QKeyEvent* e) {
    if (!client_) return QWidget::keyReleaseEvent(e);
    int16_t code = keyCodeFromQt(e->key());
    int16_t shift = shiftFromQt(e->modifiers());
    if (code != 0) keyClient()->keyEvent("KeyUp", code, shift);
}

// The focus this window takes for a box drawn here is the box's.
void SurfaceWidget::focusInEvent(QFocusEvent*) {
    focusPassedOn_ = false;
    if (!client_) return;
    focusedBox_ = focusTaker();
    if (focusedBox_) focusedBox_->native()->client->focusEvent(true);
    else client_->focusEvent(true);
}
void SurfaceWidget::focusOutEvent(QFocusEvent*) {
    if (std::exchange(focusPassedOn_, false) || !client_) return;
    PictureBox* box = std::exchange(focusedBox_, nullptr);
    if (box && drawsBox(box)) box->native()->client->focusEvent(false);
    else if (!box) client_->focusEvent(false);
}

}  // namespace host::detail
