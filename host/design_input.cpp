// Design-mode input and selection marks over a form's window.
#include "host/design_input.h"

#include <QApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QPointer>

#include "host/detail/native.h"

namespace host {

namespace {

// Drawn above every child of the form window; the pointer passes through it.
class MarksOverlay : public QWidget {
public:
    // Qt deletes the overlay along with its parent, the form window. Setting the mouse attribute
    // keeps the overlay out of hit testing, so a press reaches the widget beneath and the event
    // filter still sees it.
    explicit MarksOverlay(QWidget* parent) : QWidget(parent) {
        setAttribute(Qt::WA_TransparentForMouseEvents);
        setAttribute(Qt::WA_NoSystemBackground);
        setFocusPolicy(Qt::NoFocus);
    }
    // Painted in vector order, so a later mark covers an earlier one where they overlap.
    std::vector<DesignMark> marks;

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter p(this);
        for (const DesignMark& m : marks) {
            // Right and Bottom are exclusive. An empty or inverted rectangle still gets one pixel:
            // Left 10 and Right 10 give width 1.
            const QRect r(m.rect.Left, m.rect.Top, std::max(1, m.rect.Right - m.rect.Left), std::max(1, m.rect.Bottom - m.rect.Top));
            if (m.band) {
                p.setPen(QPen(Qt::black, 1, Qt::DotLine));
                p.setBrush(Qt::NoBrush);
                // A one-pixel pen draws one pixel beyond the rectangle's width and height, so the
                // frame is shrunk to stay inside the mark: left 10 and width 20 cover pixels 10 to
                // 29.
                p.drawRect(r.adjusted(0, 0, -1, -1));
                continue;
            }
            if (m.icon) {
                // A button-face square with a raised edge, the icon in its middle.
                p.fillRect(r, QColor(192, 192, 192));
                p.setPen(Qt::white);
                p.drawLine(r.topLeft(), r.topRight());
                p.drawLine(r.topLeft(), r.bottomLeft());
                p.setPen(QColor(64, 64, 64));
                p.drawLine(r.bottomLeft(), r.bottomRight());
                p.drawLine(r.topRight(), r.bottomRight());
                const Pixels& px = m.icon->argb();
                // The image wraps the icon's pixels without copying them, so they must stay alive
                // until drawImage returns; the mark's icon reference sees to that. Rows are taken
                // as packed, four bytes to a pixel.
                const QImage img(reinterpret_cast<const uchar*>(px.data.data()), px.width, px.height,
                                 int(px.width * 4), QImage::Format_ARGB32);
                // An icon larger than the square gets a negative offset and overhangs it: 32
                // pixels in a width of 28 start at -2.
                p.drawImage(QPoint(r.left() + (r.width() - px.width) / 2, r.top() + (r.height() - px.height) / 2), img);
            } else if (!m.label.empty()) {
                p.fillRect(r, QColor(255, 255, 225));
                p.setPen(QColor(96, 96, 96));
                p.drawRect(r.adjusted(0, 0, -1, -1));
                p.setPen(Qt::black);
                p.drawText(r.adjusted(2, 2, -2, -2), Qt::AlignCenter | Qt::TextWrapAnywhere, QString::fromStdString(m.label));
            }
            // A mark with neither icon nor label draws nothing before this point, so an ordinary
            // control shows just its frame and handles.
            if (!m.selected) continue;
            p.setPen(QPen(QColor(0, 0, 128), 1, Qt::DotLine));
            p.setBrush(Qt::NoBrush);
            p.drawRect(r.adjusted(0, 0, -1, -1));
            const int s = 6;
            // The handles sit inside the edges. With left 10 and width 41, right() is 50, so they
            // start at 10, 27 and 45, and the last one covers 45 to 50.
            const int xs[3] = {r.left(), r.left() + r.width() / 2 - s / 2, r.right() - s + 1};
            const int ys[3] = {r.top(), r.top() + r.height() / 2 - s / 2, r.bottom() - s + 1};
            p.setPen(QPen(Qt::black, 1));
            for (int yi = 0; yi < 3; ++yi)
                for (int xi = 0; xi < 3; ++xi) {
                    // The middle of the three by three grid is skipped, which leaves eight
                    // handles.
                    if (xi == 1 && yi == 1) continue;
                    const QRect h(xs[xi], ys[yi], s, s);
                    p.fillRect(h, m.primary ? QColor(0, 0, 128) : Qt::white);
                    p.drawRect(h.adjusted(0, 0, -1, -1));
                }
        }
    }
};

}  // namespace

// Filters events for the whole application, because a filter on the form window alone would not
// see those sent to its child widgets. Being a QObject, it is dropped from the application's
// filter list when it is destroyed.
struct DesignInput::Impl : public QObject {
    Impl(Form& f, std::function<void(const DesignEvent&)> h) : form(f), handler(std::move(h)) {
        window = static_cast<QWidget*>(f.nativeWindow());
        // The overlay does not follow the window's size by itself; eventFilter resizes it whenever
        // the window is resized.
        overlay = new MarksOverlay(window);
        overlay->setGeometry(window->rect());
        overlay->show();
        overlay->raise();
        qApp->installEventFilter(this);
    }
    ~Impl() override {
        // The overlay is already null here if the form window was destroyed first and took its
        // child with it.
        if (overlay) overlay->deleteLater();
    }

    // Returning true swallows the event before its widget sees it; returning false lets it through
    // unchanged.
    bool eventFilter(QObject* watched, QEvent* e) override {
        if (!window) return false;
        if (watched == window && e->type() == QEvent::Resize && overlay) {
            overlay->setGeometry(window->rect());
            overlay->raise();
            return false;
        }
        auto* w = qobject_cast<QWidget*>(watched);
        // window() gives the top-level ancestor, so widgets nested at any depth in the form match,
        // while separate dialogs and popup menus keep their input.
        if (!w || w->window() != window.data()) return false;
        switch (e->type()) {
            case QEvent::MouseButtonPress:
            case QEvent::MouseButtonRelease:
            case QEvent::MouseMove:
            case QEvent::MouseButtonDblClick: {
                auto* m = static_cast<QMouseEvent*>(e);
                // The event's own position is relative to the widget under the pointer. Going
                // through screen coordinates makes it relative to the form: a press at (5, 5) in a
                // child placed at (40, 30) becomes (45, 35).
                const QPoint at = window->mapFromGlobal(m->globalPosition().toPoint());
                DesignEvent d;
                d.kind = e->type() == QEvent::MouseButtonPress     ? DesignEvent::Kind::Press
                         : e->type() == QEvent::MouseButtonRelease ? DesignEvent::Kind::Release
                         : e->type() == QEvent::MouseMove          ? DesignEvent::Kind::Move
                                                                   : DesignEvent::Kind::DoubleClick;
                d.x = at.x();
                d.y = at.y();
                d.screenX = m->globalPosition().toPoint().x();
                d.screenY = m->globalPosition().toPoint().y();
                // Qt reports no single button for a move, so the set of held buttons is used
                // there.
                d.button = d.kind == DesignEvent::Kind::Move ? detail::buttonsFromQt(m->buttons()) : detail::buttonFromQt(m->button());
                d.shift = detail::shiftFromQt(m->modifiers());
                if (d.kind == DesignEvent::Kind::Press) {
                    // Keys go to the designer from now on, whatever the control under the
                    // pointer would have taken the focus for.
                    window->activateWindow();
                    window->setFocus(Qt::MouseFocusReason);
                }
                deliver(d);
                return true;
            }
            case QEvent::KeyPress: {
                auto* k = static_cast<QKeyEvent*>(e);
                DesignEvent d{DesignEvent::Kind::Key};
                // Qt turns Shift+Tab into a key of its own. It is delivered as key code 9 with the
                // Shift bit set below, so the designer handles one key in two directions.
                d.keyCode = k->key() == Qt::Key_Backtab ? int16_t(9) : detail::keyCodeFromQt(k->key());
                d.shift = detail::shiftFromQt(k->modifiers());
                if (k->key() == Qt::Key_Backtab) d.shift |= shiftstate::Shift;
                // A key without a runtime code is not delivered, yet it is still kept from the
                // control.
                if (d.keyCode != 0) deliver(d);
                return true;
            }
            // Swallowed without telling the designer, so that the controls do not react to them
            // either.
            case QEvent::KeyRelease:
            case QEvent::Wheel:
            case QEvent::ContextMenu:
            case QEvent::ShortcutOverride:
                return true;
            // Painting, layout and the like go on as usual, so the controls still draw themselves.
            default:
                return false;
        }
    }

    void deliver(const DesignEvent& d) {
        QPointer<QObject> self(this);
        // An untrapped error in the designer's handler is reported by runHandler and ends there,
        // rather than unwinding through Qt's event dispatch.
        runHandler([&] { handler(d); });
    }

    Form& form;
    std::function<void(const DesignEvent&)> handler;
    // Both pointers become null when Qt destroys the widget, which may happen while this object
    // still exists; they are tested before use for that reason.
    QPointer<QWidget> window;
    QPointer<MarksOverlay> overlay;
};

DesignInput::DesignInput(Form& form, std::function<void(const DesignEvent&)> handler)
    : impl_(std::make_unique<Impl>(form, std::move(handler))) {}

DesignInput::~DesignInput() = default;

// Replaces the whole set, and does nothing once the form window is gone. Raising again puts the
// overlay above controls created since the last call; update() only schedules the repaint.
void DesignInput::setMarks(std::vector<DesignMark> marks) {
    if (!impl_->overlay) return;
    impl_->overlay->marks = std::move(marks);
    impl_->overlay->raise();
    impl_->overlay->update();
}

const std::vector<DesignMark>& DesignInput::marks() const {
    // The result is a reference, so an empty list that outlives the call stands in when there is
    // no overlay.
    static const std::vector<DesignMark> none;
    return impl_->overlay ? impl_->overlay->marks : none;
}

// Returns a default RECT for a control that is on no form or whose form has no window.
RECT DesignInput::rectOnForm(Control& c) {
    Form* f = c.form();
    auto* window = f ? static_cast<QWidget*>(f->nativeWindow()) : nullptr;
    RECT r;
    if (!window) return r;
    QPoint origin;
    int w = c.pixelWidth(), h = c.pixelHeight();
    // A control with its own window is measured from that window, whose actual size replaces the
    // one rounded from twips.
    if (QWidget* own = detail::nativeOf(c)) {
        origin = own->mapTo(window, QPoint(0, 0));
        w = own->width();
        h = own->height();
    } else if (c.container()) {
        auto* holder = static_cast<QWidget*>(c.container()->nativeWindow());
        int border = 0;
        // A windowless control's pixel position starts inside the container's border, while mapTo
        // starts at the outer corner. With the holder at 100, a border of 2 and pixelLeft 10, the
        // control is at 112.
        if (auto* sw = dynamic_cast<detail::SurfaceWidget*>(holder)) border = sw->border();
        origin = (holder == window ? QPoint(0, 0) : holder->mapTo(window, QPoint(0, 0))) +
                 QPoint(border + c.pixelLeft(), border + c.pixelTop());
    }
    r.Left = origin.x();
    r.Top = origin.y();
    r.Right = origin.x() + std::max(0, w);
    r.Bottom = origin.y() + std::max(0, h);
    return r;
}

}  // namespace host
