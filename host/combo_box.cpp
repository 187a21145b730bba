// ComboBox: a list with an edit field, and the numbers kept beside its entries.
#include <QComboBox>

#include "host/children.h"
#include "host/detail/native.h"

namespace host {

// ---- ComboBox -------------------------------------------------------------------------------

ComboBox::ComboBox() {
    auto* w = new QComboBox();
    w->setEditable(true);
    native_->widget = w;
    QObject::connect(w, QOverload<int>::of(&QComboBox::activated), w, [this](int) { Args a; raise("Click", a); });
    createNative(2);
}

void ComboBox::AddItem(const std::string& item, std::optional<int32_t> index) {
    auto* w = static_cast<QComboBox*>(native_->widget.data());
    int at = index ? *index : w->count();
    if (at < 0 || at > w->count()) raiseError(err::InvalidProcedureCall);
    w->blockSignals(true);
    int keep = w->currentIndex();
    w->insertItem(at, QString::fromStdString(item));
    if (keep < 0) w->setCurrentIndex(-1);
    w->blockSignals(false);
    itemData_.insert(itemData_.begin() + at, 0);
}
void ComboBox::RemoveItem(int32_t index) {
    auto* w = static_cast<QComboBox*>(native_->widget.data());
    if (index < 0 || index >= w->count()) raiseError(err::InvalidProcedureCall);
    w->removeItem(index);
    itemData_.erase(itemData_.begin() + index);
}
void ComboBox::Clear() {
    static_cast<QComboBox*>(native_->widget.data())->clear();
    itemData_.clear();
}
int32_t ComboBox::ListCount() const { return static_cast<QComboBox*>(native_->widget.data())->count(); }
std::string ComboBox::List(int32_t i) const {
    auto* w = static_cast<QComboBox*>(native_->widget.data());
    if (i < 0 || i >= w->count()) return std::string();
    return w->itemText(i).toStdString();
}
int32_t ComboBox::ListIndex() const { return static_cast<QComboBox*>(native_->widget.data())->currentIndex(); }
void ComboBox::setListIndex(int32_t i) {
    auto* w = static_cast<QComboBox*>(native_->widget.data());
    if (i < -1 || i >= w->count()) raiseError(err::InvalidPropertyValue);
    bool changed = w->currentIndex() != i;
    w->setCurrentIndex(i);
    if (i == -1) w->setEditText(QString());
    if (changed || i >= 0) { Args a; raise("Click", a); }
}
int32_t ComboBox::ItemData(int32_t i) const {
    if (i < 0 || i >= int32_t(itemData_.size())) raiseError(err::InvalidPropertyValue);
    return itemData_[size_t(i)];
}
void ComboBox::setItemData(int32_t i, int32_t v) {
    if (i < 0 || i >= int32_t(itemData_.size())) raiseError(err::InvalidPropertyValue);
    itemData_[size_t(i)] = v;
}
std::string ComboBox::Text() const { return static_cast<QComboBox*>(native_->widget.data())->currentText().toStdString(); }
void ComboBox::setStyle(int16_t s) {
    if (s < 0 || s > 2) raiseError(err::InvalidPropertyValue);
    style_ = s;
    static_cast<QComboBox*>(native_->widget.data())->setEditable(s != 2);
}

const ClassInfo& ComboBox::classInfo() const {
    static ClassInfo info = [] {
        ClassBuilder<ComboBox> b("ComboBox", &Control::extenderClassInfo());
        b.get("ListCount", &ComboBox::ListCount);
        b.prop("ListIndex", &ComboBox::ListIndex, &ComboBox::setListIndex);
        b.get("Text", &ComboBox::Text);
        b.prop("Style", &ComboBox::Style, &ComboBox::setStyle);
        b.raw(Member{"AddItem", "", "", {}, {}, [](Object& o, Args& a) -> Variant {
            std::optional<int32_t> at;
            if (argGiven(a, 1)) at = a[1].toLong();
            static_cast<ComboBox&>(o).AddItem(argRef(a, 0).toString(), at);
            return Variant();
        }});
        b.raw(Member{"List", "", "", [](Object& o, Args& a) -> Variant {
            return Variant(static_cast<ComboBox&>(o).List(argRef(a, 0).toLong()));
        }, {}, {}});
        b.raw(Member{"ItemData", "", "",
                     [](Object& o, Args& a) -> Variant { return Variant(int(static_cast<ComboBox&>(o).ItemData(argRef(a, 0).toLong()))); },
                     [](Object& o, Args& a, const Variant& v) { static_cast<ComboBox&>(o).setItemData(argRef(a, 0).toLong(), v.toLong()); },
                     {}});
        b.method0("Clear", &ComboBox::Clear);
        return b.take();
    }();
    return info;
}

}  // namespace host
