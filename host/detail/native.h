#pragma once
// Platform-side windows of the host (Qt). Only host/ implementation files include this.

#include <QCursor>
#include <QPointer>
#include <QRect>
#include <QWidget>
#include <functional>
#include <optional>
#include <vector>
#include "host/accessibility.h"
#include "host/control.h"
#include "host/font.h"
#include "host/surface.h"

namespace host {
class Form;
class UserControl;
class PictureBox;
}

namespace host::detail {

// Window handles: small non-zero numbers standing for native windows. A control may be
// given its handle before it has a window (reserveWindowHandle): asking for the handle's
// window then makes it (WindowedControl::ensureWindow).
HWND registerWindow(QWidget* w);
HWND reserveWindowHandle(WindowedControl* owner);
void bindWindow(HWND h, QWidget* w);
void unregisterWindow(HWND h);
QWidget* windowFor(HWND h);

// Where a control is seen: the window that shows it and its rectangle in that window. A
// picture box drawn in its container's window (PictureBox::drawnByContainer) is seen there;
// any other control in its own window, made now if it was deferred.
struct WindowPlace {
    QWidget* window = nullptr;
    QRect rect;
};
WindowPlace placeOf(const Control& c);
WindowPlace placeFor(HWND h);
// The same without making a window: null where none is made yet.
QWidget* existingWindowShowing(const Control& c);
// A picture box's rectangle in the window that draws it (inside that window's border).
QRect rectInHolder(const PictureBox& box);

// Makes the windows of the visible windowed controls in a container, and in the visible
// containers inside it, that have not made theirs yet: the container's window is about to be
// shown (or read back), and every visible child must be in it by then.
void makeShownWindows(Container& c);
// The window of a container if it has made it (a picture box makes its window late).
QWidget* existingWindowOf(Container& c);
// Makes the windows of a module's controls that are done being set up, in the order they
// were made (WindowedControl::makeWindowOnceSetUp).
void makeWindowsOnceSetUp(Module& m);

// Runs paint (the window system's paint of a whole top-level window) with the surface windows
// inside it painted over what lies under them rather than cut out of it (one_pass_paint.cpp).
void paintInOnePass(QWidget* topLevel, const std::function<void()>& paint);

// Set while Application::run's event loop runs; unloading the last form then ends it.
extern bool g_eventLoopRunning;

// What a surface window reports to the object that owns it.
class SurfaceClient {
public:
    virtual ~SurfaceClient();
    virtual Surface& clientSurface() = 0;
    virtual Container* clientContainer() = 0;
    // A repaint from the window system happened; with AutoRedraw off the owner redraws.
    virtual void repaintRequested() {}
    virtual void mouseEvent(const char* /*kind*/, int16_t /*button*/, int16_t /*shift*/, float /*x*/, float /*y*/) {}
    virtual void clickEvent(bool /*doubleClick*/) {}
    // Key events; return true to swallow the key.
    virtual bool keyEvent(const char* /*kind*/, int16_t& /*keyCode*/, int16_t /*shift*/) { return false; }
    virtual bool keyPressEvent(int16_t& /*keyAscii*/) { return false; }
    virtual void focusEvent(bool /*gained*/) {}
    virtual void windowResized() {}
    // The window has come on the screen: it and every window around it are visible now.
    virtual void windowShown() {}
    // The window went to a screen of another device pixel ratio. What was drawn shows
    // resampled until its owner draws it again. Called once every window of the move has
    // its new scale.
    virtual void deviceScaleChanged() {}
};

// A window that shows a Surface and paints its windowless children over it.
class SurfaceWidget : public QWidget {
public:
    SurfaceWidget(SurfaceClient* client, QWidget* parent = nullptr, Qt::WindowFlags f = {});
    ~SurfaceWidget() override;
    void detachClient() { client_ = nullptr; }
    SurfaceClient* client() const { return client_; }
    // Border drawn inside the window: 0 none, 1 flat single line, 2 sunken 3-D. The surface
    // takes the size inside it, unless the window is about to be resized anyway (sync false).
    void setBorder(int b, bool sync = true);
    int border() const { return border_; }
    // Something was drawn: it is shown once the current event is done, written straight into
    // the window's back buffer where that is simple (surface_direct_show.cpp), else by the
    // next paint, which then only shows it (raises no Paint). Drawing many pieces is shown
    // once.
    void showDrawn();
    // What showDrawn left for the end of the event (the pending showings call it), or
    // forget it (the application is going).
    void showPendingDrawing();
    void dropPendingDrawing() { directPending_ = boxPending_ = false; }
    void syncSurfaceSize();
    // Before it is shown, the window's visible children make their windows.
    void setVisible(bool visible) override;
    // The platform has made an accessible interface for the window (host/accessibility.cpp).
    bool accessibleInterfaceMade = false;
    // While a paint of the whole top-level window runs in one pass: the window's own opaque
    // windows cover it, so it has nothing to show (one_pass_paint.cpp).
    void setCoveredByChildren(bool covered) { coveredByChildren_ = covered; }

    // Picture boxes drawn in this window, having none of their own (PictureBox::
    // drawnByContainer). The window paints each in its stacking place among the windowless
    // children, routes the pointer over it (the press's grab, clicks, hover, its pointer
    // shape and tool tip) to it, and takes the keyboard focus on its behalf: then its keys
    // and focus changes go to the box.
    void addDrawnBox(PictureBox* box);
    void removeDrawnBox(PictureBox* box);
    bool drawsBox(const Control* c) const;
    bool hasDrawnBoxes() const { return !drawnBoxes_.empty(); }
    // A box drawn here drew on its surface, or moved: r (in this window) shows it again. Raises
    // no Paint, unless the window system asks for the window's whole picture meanwhile.
    // keepsDrawing: the box keeps what is drawn on it (AutoRedraw), so what it drew may be
    // written straight into the back buffer as the window's own drawing is (showDrawn).
    void showBoxDrawn(QRect r, bool keepsDrawing = false);
    // Whether the window's showing is queued already: what a box draws meanwhile is shown
    // with it, and needs no rectangle of its own.
    bool showingQueued() const { return directPending_; }
    // The focus the window takes for itself (a user control's CanGetFocus); a box drawn here
    // that is visible and enabled makes it take the focus by Tab and click as well.
    void setOwnFocusPolicy(Qt::FocusPolicy p);
    Qt::FocusPolicy ownFocusPolicy() const { return ownFocus_; }
    void updateFocusPolicy();
    bool boxHasFocus() const { return hasFocus() && focusedBox_; }
    void focusBox(PictureBox* box);

protected:
    bool event(QEvent*) override;
    void paintEvent(QPaintEvent*) override;
    void resizeEvent(QResizeEvent*) override;
    void showEvent(QShowEvent*) override;
    void mousePressEvent(QMouseEvent*) override;
    void mouseReleaseEvent(QMouseEvent*) override;
    void mouseMoveEvent(QMouseEvent*) override;
    void mouseDoubleClickEvent(QMouseEvent*) override;
    void keyPressEvent(QKeyEvent*) override;
    void keyReleaseEvent(QKeyEvent*) override;
    void focusInEvent(QFocusEvent*) override;
    void focusOutEvent(QFocusEvent*) override;

    SurfaceClient* client_;
    int border_ = 0;
    bool drawnOnly_ = false;
    bool coveredByChildren_ = false;
    bool pressedInside_ = false;
    Control* pressedChild_ = nullptr;
    bool directPending_ = false;   // drawn, to be written into the back buffer (showDrawn)
    bool boxPending_ = false;      // ... by a box that keeps its drawing (showBoxDrawn)

private:
    // What the window shows inside its border: the surface, with its windowless children
    // painted over a copy of it if it has any.
    const Pixels& composedFrame();
    // Whether what is drawn may be written into the back buffer now, and where (top-level
    // coordinates; empty: nothing of it is on the screen).
    bool mayShowDirectly() const;
    bool queueDirectShow();   // false: it asks for a paint instead
    std::optional<QRect> directShowRect() const;
    bool showDirectly();
    void forgetPendingDrawing();
    Control* windowlessAt(QPoint p);
    void routeMouse(const char* kind, QMouseEvent* e);
    PictureBox* drawnBox(const Control* c) const;
    PictureBox* focusTaker() const;
    SurfaceClient* keyClient() const;
    void showPointerOf(PictureBox* box);

    std::vector<PictureBox*> drawnBoxes_;
    PictureBox* focusedBox_ = nullptr;     // the box that has the window's focus
    bool focusPassedOn_ = false;           // that box is gone with the focus
    Qt::FocusPolicy ownFocus_ = Qt::NoFocus;
    QRect boxDrawn_;                       // shown again for boxes drawn here since the last paint
    bool exposed_ = false;                 // shown or resized since the last paint
    // The window's own pointer shape while a box's shape shows over the box.
    std::optional<QCursor> ownCursor_;
    bool pointerOverridden_ = false;
};

// Shows what was drawn on visible surfaces since the event loop last went round (the loop
// does this before it waits for events, or when asked to process them).
void showPendingDrawings();

// Held while a surface window paints: what is drawn meanwhile (a Paint handler's drawing)
// waits for the toolkit's paint instead of writing into the back buffer being painted.
struct SurfacePaintScope {
    SurfacePaintScope();
    ~SurfacePaintScope();
    SurfacePaintScope(const SurfacePaintScope&) = delete;
    SurfacePaintScope& operator=(const SurfacePaintScope&) = delete;
};

// The frame of a picture box: it paints the border and holds the box's surface window inside
// it, so that what lies on the surface (the surface itself, child windows) is clipped to the
// inner area and never covers the border.
class FrameWidget : public QWidget {
public:
    FrameWidget();
    void setContent(SurfaceWidget* content);
    SurfaceWidget* content() const { return content_; }
    // 0 none, 1 flat single line, 2 sunken 3-D.
    void setBorder(int b);
    int border() const { return border_; }
    void layoutContent();
    void setVisible(bool visible) override;
protected:
    void paintEvent(QPaintEvent*) override;
    void resizeEvent(QResizeEvent*) override;
private:
    QPointer<SurfaceWidget> content_;
    int border_ = 0;
};

// Key codes and shift state as the runtime numbers them.
int16_t keyCodeFromQt(int qtKey);
int qtKeyFromCode(int16_t code);
int16_t shiftFromQt(Qt::KeyboardModifiers m);
int16_t buttonFromQt(Qt::MouseButton b);
int16_t buttonsFromQt(Qt::MouseButtons b);

// Applies a pointer shape (0..15, 99 with the custom icon) to a window.
void applyPointer(QWidget* w, int16_t pointer, const Picture* icon);

// A colour value (system colours resolved) and a host font as the platform's: the face and
// size that surface text takes too (font_face.h), with the font's styles.
QColor qcolor(OLE_COLOR c);
QFont qfont(const Font& f);

// QImage view of a pixel block and back.
Pixels pixelsFromImage(const QImage& img);

// The window of a windowed control (or null), made now if the control has not made it yet.
QWidget* nativeOf(const Control& c);
// The same, only if the control has made it.
QWidget* existingNativeOf(const Control& c);

}  // namespace host::detail

#include "host/children.h"
#include "host/form.h"
#include "host/user_control.h"

namespace host {

struct WindowedControl::Native {
    QPointer<QWidget> widget;
    bool owned = true;                                  // false: the window belongs to a user control
    std::unique_ptr<detail::SurfaceClient> client;
    HWND hwnd = 0;
    int kind = 0;
    // A picture box's surface window: inside its frame, or the window itself without a border.
    QPointer<detail::SurfaceWidget> content;
    // A picture box drawn in its container's window instead (PictureBox::drawnByContainer),
    // and whether it drew since that window last painted.
    QPointer<detail::SurfaceWidget> holder;
    QRect holderRect;                                   // where the holder last showed it
    bool drawnSincePaint = false;
    bool exposed = false;                               // shown again since that paint
    // Made on demand (ensureWindow): what the window is to be given when it is made.
    bool lazy = false;
    bool making = false;
    bool roleButton = false;
    QString accessibleName;
    std::function<AccessibleDescription()> describer;
};

struct UserControl::Native {
    QPointer<detail::SurfaceWidget> widget;
    std::unique_ptr<detail::SurfaceClient> client;
    HWND hwnd = 0;
    bool initialized = false;                           // Resize is raised only after Initialize began
};

namespace detail { class FormWindow; }

struct Form::Native {
    QPointer<detail::FormWindow> window;
    std::unique_ptr<detail::SurfaceClient> client;
    HWND hwnd = 0;
    bool active = false;
    int16_t windowState = 0;
    bool shown = false;
    bool inResized = false;
    uint64_t resizesRaised = 0;   // how many times Resize reached the form's handlers
    bool closing = false;         // its controls are being destroyed
};

namespace detail {

// The top-level window of a form.
//
// Its outer rectangle is the client area grown by the frame the window system puts around
// it. Before the window system has framed the window, that frame is an estimate (asked of the
// window manager where it answers, otherwise the last frame seen in this program); an outer
// rectangle set meanwhile is set again with the real frame once the window is framed, so
// that the outer rectangle asked for is the one the window gets. (form_frame.cpp)
class FormWindow : public SurfaceWidget {
public:
    FormWindow(SurfaceClient* client, Form* form);
    void detachForm() { form_ = nullptr; }
    Form* form() const { return form_; }
    bool eventFilter(QObject* watched, QEvent* e) override;

    QRect outerGeometry();
    // Puts the outer top-left corner at topLeft and, where given, sets the outer width and
    // height (pixels). Returns whether the client size changed.
    bool setOuterGeometry(QPoint topLeft, std::optional<int> outerWidth, std::optional<int> outerHeight);
    // Sets the client size, which from then on stands whatever the frame turns out to be.
    // Returns whether it changed.
    bool setClientSize(int width, int height);
    // The window system reported the frame or took the window on (window_frame.h).
    void frameReported();

protected:
    void closeEvent(QCloseEvent* e) override;
    void changeEvent(QEvent* e) override;
    bool event(QEvent* e) override;
    bool focusNextPrevChild(bool next) override;   // tab_order.cpp
private:
    QMargins frame();
    void watchExposes();

    Form* form_;
    // The estimate of the frame, asked once, while the window system has not reported one.
    std::optional<QMargins> estimate_;
    // The outer rectangle last set before the window was framed, with the frame it was
    // reckoned with. Width and height are there only when they were set as outer sizes.
    struct Unframed {
        QPoint topLeft;
        std::optional<int> width, height;
        QMargins frame;
    };
    std::optional<Unframed> unframed_;
    bool framed_ = false;
};

}  // namespace detail
}  // namespace host
