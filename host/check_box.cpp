// CheckBox: a box ticked, cleared or greyed, with its caption.
#include <QCheckBox>

#include "host/children.h"
#include "host/detail/native.h"

namespace host {

// ---- CheckBox -------------------------------------------------------------------------------

CheckBox::CheckBox() {
    auto* w = new QCheckBox();
    w->setTristate(false);
    native_->widget = w;
    // Qt emits clicked when the user toggles the box but not when setCheckState runs, so setValue
    // has to raise Click itself.
    QObject::connect(w, &QCheckBox::clicked, w, [this](bool) { Args a; raise("Click", a); });
    createNative(3);
}
// The cast relies on the constructor having put a QCheckBox into native_->widget, as do the other
// accessors.
std::string CheckBox::Caption() const { return static_cast<QCheckBox*>(native_->widget.data())->text().toStdString(); }
void CheckBox::setCaption(const std::string& c) {
    static_cast<QCheckBox*>(native_->widget.data())->setText(QString::fromStdString(c));
}
int16_t CheckBox::Value() const {
    auto s = static_cast<QCheckBox*>(native_->widget.data())->checkState();
    return s == Qt::Checked ? 1 : s == Qt::PartiallyChecked ? 2 : 0;
}
void CheckBox::setValue(int16_t v) {
    if (v < 0 || v > 2) raiseError(err::InvalidPropertyValue);
    auto* w = static_cast<QCheckBox*>(native_->widget.data());
    // Compared before the new state is applied, since afterwards the two would match. Setting 1
    // over 1 raises nothing; setting 0 over 1 raises Click.
    bool changed = Value() != v;
    if (v == 2) w->setTristate(true);
    w->setCheckState(v == 1 ? Qt::Checked : v == 2 ? Qt::PartiallyChecked : Qt::Unchecked);
    if (changed) { Args a; raise("Click", a); }
}
const ClassInfo& CheckBox::classInfo() const {
    // Built on the first call and then shared by every check box, so the properties are registered
    // once.
    static ClassInfo info = [] {
        ClassBuilder<CheckBox> b("CheckBox", &Control::extenderClassInfo());
        b.prop("Caption", &CheckBox::Caption, &CheckBox::setCaption);
        b.prop("Value", &CheckBox::Value, &CheckBox::setValue);
        return b.take();
    }();
    return info;
}

}  // namespace host
