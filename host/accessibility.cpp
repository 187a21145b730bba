#include "host/accessibility.h"

#include <QAccessible>
#include <QAccessibleValueInterface>
#include <QAccessibleWidget>
#include <QPointer>
#include <QWidget>
#include <map>
#include <optional>
#include <set>

#include "host/detail/accessible_registry.h"
#include "host/detail/native.h"
#include "host/user_control.h"

namespace host {

namespace {

// The described windows and their describers. An entry goes with its control (or, failing
// that, with its window). Never destroyed: windows may be deleted during static destruction.
std::map<const QObject*, AccessibleDescriber>& describers() {
    static auto* m = new std::map<const QObject*, AccessibleDescriber>;
    return *m;
}

// The windows marked as buttons (markButtonRole); an entry goes with its control.
std::set<const QObject*>& buttonWindows() {
    static auto* s = new std::set<const QObject*>;
    return *s;
}

QAccessible::Role platformRole(AccessibleDescription::Role r) {
    using R = AccessibleDescription::Role;
    switch (r) {
    case R::PushButton: return QAccessible::Button;
    // The platform's toggle button: a button that can be checked.
    case R::ToggleButton: return QAccessible::Button;
    case R::Grouping: return QAccessible::Grouping;
    case R::StatusBar: return QAccessible::StatusBar;
    case R::Separator: return QAccessible::Separator;
    case R::Table: return QAccessible::Table;
    }
    return QAccessible::Client;
}

// A self-drawn window as its control describes it. The describer is looked up on every
// question, so that once the control is gone (forgetAccessibleDescription) the window reads
// as a plain one instead of reaching the dead control.
class DescribedWindow : public QAccessibleWidget, public QAccessibleValueInterface {
public:
    explicit DescribedWindow(QWidget* w) : QAccessibleWidget(w, QAccessible::Client) {}

    QAccessible::Role role() const override {
        const auto d = current();
        return d ? platformRole(d->role) : QAccessibleWidget::role();
    }
    QString text(QAccessible::Text t) const override {
        const auto d = current();
        if (d && t == QAccessible::Name) return QString::fromStdString(d->name);
        return QAccessibleWidget::text(t);
    }
    QAccessible::State state() const override {
        QAccessible::State s = QAccessibleWidget::state();
        const auto d = current();
        if (!d) return s;
        if (d->role == AccessibleDescription::Role::ToggleButton) {
            s.checkable = true;
            s.checked = d->checked;
        }
        s.pressed = d->pressed;
        s.focusable = s.focusable || d->focusable;
        return s;
    }
    void* interface_cast(QAccessible::InterfaceType t) override {
        if (t == QAccessible::ValueInterface) {
            const auto d = current();
            if (d && d->hasValue) return static_cast<QAccessibleValueInterface*>(this);
        }
        return QAccessibleWidget::interface_cast(t);
    }
    QVariant currentValue() const override {
        const auto d = current();
        return d ? d->value : 0.0;
    }
    void setCurrentValue(const QVariant&) override {}   // read-only to assistive technology
    QVariant maximumValue() const override { return 100.0; }
    QVariant minimumValue() const override { return 0.0; }
    QVariant minimumStepSize() const override { return 1.0; }

private:
    std::optional<AccessibleDescription> current() const {
        auto it = describers().find(object());
        if (it == describers().end()) return std::nullopt;
        return it->second();
    }
};

// A window that draws a button itself (setAccessibleRoleButton).
class ButtonWindow : public QAccessibleWidget {
public:
    explicit ButtonWindow(QWidget* w) : QAccessibleWidget(w, QAccessible::Button) {}
};

// Asked first, before the platform's own factories, for every object the platform describes.
// A surface window notes that it has been described, so that a description given to it
// later drops the interface made meanwhile (and only then: a window nobody asked about has
// none to drop).
QAccessibleInterface* roleFactory(const QString&, QObject* object) {
    auto* w = qobject_cast<QWidget*>(object);
    if (!w) return nullptr;
    if (auto* sw = dynamic_cast<detail::SurfaceWidget*>(w)) sw->accessibleInterfaceMade = true;
    if (describers().count(w)) return new DescribedWindow(w);
    if (buttonWindows().count(w)) return new ButtonWindow(w);
    return nullptr;
}

void installFactory() {
    static const bool installed = [] {
        QAccessible::installFactory(&roleFactory);
        return true;
    }();
    (void)installed;
}

// An interface the platform made before the window was described tells of a plain window;
// it is dropped, so that the next look goes through the factory.
void forgetInterface(QObject* window) {
    if (auto* sw = dynamic_cast<detail::SurfaceWidget*>(window); sw && !sw->accessibleInterfaceMade) return;
    if (QAccessibleInterface* old = QAccessible::queryAccessibleInterface(window))
        QAccessible::deleteAccessibleInterface(QAccessible::uniqueId(old));
}

void describe(QWidget* w, AccessibleDescriber d, bool fresh = false) {
    if (!w) return;
    installFactory();
    const bool known = describers().count(w) != 0;
    describers()[w] = std::move(d);
    if (!known) QObject::connect(w, &QObject::destroyed, [w] { describers().erase(w); });
    if (!fresh) forgetInterface(w);
}

void announce(QWidget* w) {
    if (!w || !QAccessible::isActive()) return;
    QAccessibleEvent name(w, QAccessible::NameChanged);
    QAccessible::updateAccessibility(&name);
    QAccessible::State changed;
    changed.checked = changed.pressed = true;
    QAccessibleStateChangeEvent state(w, changed);
    QAccessible::updateAccessibility(&state);
    auto it = describers().find(w);
    if (it != describers().end() && it->second().hasValue) {
        QAccessibleValueChangeEvent value(w, it->second().value);
        QAccessible::updateAccessibility(&value);
    }
}

// The window that shows a windowed control, made now if it is deferred (for reading it
// back): a picture box drawn by its container's window is described by that window.
QWidget* windowOf(const WindowedControl& c) { return detail::placeOf(c).window; }
QWidget* windowOf(const UserControl& c) { return c.native() ? c.native()->widget.data() : nullptr; }

QAccessibleInterface* interfaceOf(const WindowedControl& c) {
    QWidget* w = windowOf(c);
    return w ? QAccessible::queryAccessibleInterface(w) : nullptr;
}

}  // namespace

void detail::forgetAccessibleDescription(const QObject* window) {
    describers().erase(window);
    buttonWindows().erase(window);
}

void detail::installAccessibleFactory() { installFactory(); }

bool detail::hasAccessibleDescription(const QObject* window) {
    return describers().count(window) != 0 || buttonWindows().count(window) != 0;
}

void detail::markButtonRole(const QObject* window) {
    installFactory();
    buttonWindows().insert(window);
}

void detail::describeNewWindow(QWidget* window, AccessibleDescriber d) { describe(window, std::move(d), true); }
void detail::describeWindow(QWidget* window, AccessibleDescriber d) { describe(window, std::move(d)); }

void detail::moveAccessibleDescription(QWidget* from, QWidget* to) {
    if (buttonWindows().erase(from)) {
        buttonWindows().insert(to);
        forgetInterface(from);
    }
    auto it = describers().find(from);
    if (it == describers().end()) return;
    AccessibleDescriber d = std::move(it->second);
    describers().erase(it);
    forgetInterface(from);
    describe(to, std::move(d));
}

// A window not made yet takes its description when it is made.
void describeAccessibly(const WindowedControl& window, AccessibleDescriber d) {
    if (WindowedControl::Native* n = window.native(); n && !n->widget && n->lazy) {
        // A box drawn by its container's window is described by that window.
        if (n->holder) describe(n->holder.data(), d);
        n->describer = std::move(d);
        return;
    }
    describe(windowOf(window), std::move(d));
}
void describeAccessibly(const UserControl& control, AccessibleDescriber d) { describe(windowOf(control), std::move(d)); }
void announceAccessibleChange(const WindowedControl& window) { announce(detail::existingWindowShowing(window)); }
void announceAccessibleChange(const UserControl& control) { announce(windowOf(control)); }

void applyAccessibleRole(const WindowedControl& c) {
    installFactory();
    QWidget* window = detail::existingNativeOf(c);
    if (!window) return;
    if (QAccessibleInterface* old = QAccessible::queryAccessibleInterface(window);
        old && old->role() != QAccessible::Button)
        QAccessible::deleteAccessibleInterface(QAccessible::uniqueId(old));
}

std::string accessibleNameOf(const WindowedControl& c) {
    QAccessibleInterface* i = interfaceOf(c);
    return i ? i->text(QAccessible::Name).toStdString() : std::string();
}

bool reportsButtonRole(const WindowedControl& c) {
    QAccessibleInterface* i = interfaceOf(c);
    return i && i->role() == QAccessible::Button;
}

std::vector<std::vector<std::string>> accessibleTableCells(const WindowedControl& c) {
    std::vector<std::vector<std::string>> rows;
    QAccessibleInterface* i = interfaceOf(c);
    QAccessibleTableInterface* table = i && i->role() == QAccessible::Table ? i->tableInterface() : nullptr;
    if (!table) return rows;
    for (int r = 0; r < table->rowCount(); ++r) {
        std::vector<std::string>& row = rows.emplace_back();
        for (int col = 0; col < table->columnCount(); ++col) {
            QAccessibleInterface* cell = table->cellAt(r, col);
            row.push_back(cell ? cell->text(QAccessible::Name).toStdString() : std::string());
        }
    }
    return rows;
}

}  // namespace host
