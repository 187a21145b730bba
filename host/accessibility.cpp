#include "host/accessibility.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QWidget>

#include "host/detail/native.h"

namespace host {

namespace {

// The property WindowedControl::setAccessibleRoleButton puts on the control's window.
constexpr const char* kRoleProperty = "zkAccessibleRole";

// A window that draws a button itself is a plain widget to the platform; this tells
// assistive technology what it is.
class ButtonWindow : public QAccessibleWidget {
public:
    explicit ButtonWindow(QWidget* w) : QAccessibleWidget(w, QAccessible::Button) {}
};

QAccessibleInterface* roleFactory(const QString&, QObject* object) {
    auto* w = qobject_cast<QWidget*>(object);
    if (!w) return nullptr;
    const QVariant role = w->property(kRoleProperty);
    if (role.isValid() && role.toInt() == int(QAccessible::Button)) return new ButtonWindow(w);
    return nullptr;
}

QAccessibleInterface* interfaceOf(const WindowedControl& c) {
    if (!c.native() || !c.native()->widget) return nullptr;
    return QAccessible::queryAccessibleInterface(c.native()->widget.data());
}

}  // namespace

void applyAccessibleRole(const WindowedControl& c) {
    static const bool installed = [] {
        QAccessible::installFactory(&roleFactory);
        return true;
    }();
    (void)installed;
    if (!c.native() || !c.native()->widget) return;
    // An interface made before the role was set describes a plain widget; drop it so the
    // next look goes through the factory.
    QObject* window = c.native()->widget.data();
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

}  // namespace host
