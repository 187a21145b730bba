// ComboBox: a list with an edit field, and the numbers kept beside its entries.
#include <QComboBox>

#include "host/children.h"
#include "host/detail/native.h"

namespace host {

// ---- ComboBox -------------------------------------------------------------------------------

ComboBox::ComboBox() {
    auto* w = new QComboBox();
    w->setEditable(true);
    // The other methods fetch the widget from here and cast it to QComboBox without a check, so it
    // has to stay one.
    native_->widget = w;
    // Qt emits activated when the user picks an entry, not when the program changes the index;
    // that is why setListIndex raises Click itself.
    QObject::connect(w, QOverload<int>::of(&QComboBox::activated), w, [this](int) { Args a; raise("Click", a); });
    createNative(2);
}

// The texts live in the widget and the numbers in itemData_, matched by position, so every
// insertion or removal must touch both. An index equal to the count appends, as does a missing
// one.
void ComboBox::AddItem(const std::string& item, std::optional<int32_t> index) {
    auto* w = static_cast<QComboBox*>(native_->widget.data());
    int at = index ? *index : w->count();
    if (at < 0 || at > w->count()) raiseError(err::InvalidProcedureCall);
    w->blockSignals(true);
    int keep = w->currentIndex();
    w->insertItem(at, QString::fromStdString(item));
    // Qt makes the first entry of an empty list current. This puts "nothing selected" back, and
    // the blocked signals hide the detour.
    if (keep < 0) w->setCurrentIndex(-1);
    w->blockSignals(false);
    // The new number goes in at the same position: {5, 7} with an entry added at 1 becomes {5, 0,
    // 7}.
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
    // Reading past the list gives an empty string, whereas ItemData and setEntry raise an error.
    if (i < 0 || i >= w->count()) return std::string();
    return w->itemText(i).toStdString();
}
int32_t ComboBox::ListIndex() const { return static_cast<QComboBox*>(native_->widget.data())->currentIndex(); }
// -1 means no selection. Choosing an entry raises Click even if it is already current; choosing -1
// raises it only when something was selected before.
void ComboBox::setListIndex(int32_t i) {
    auto* w = static_cast<QComboBox*>(native_->widget.data());
    if (i < -1 || i >= w->count()) raiseError(err::InvalidPropertyValue);
    bool changed = w->currentIndex() != i;
    w->setCurrentIndex(i);
    // Text typed into the field can stand there while the index is already -1, and setting the
    // index again would not remove it.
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
// Replaces the whole list, one entry a line, and with it all numbers, which start again at 0. An
// empty string leaves the list empty, while "a\n" gives "a" and an empty second entry.
void ComboBox::setEntries(const std::string& lines) {
    Clear();
    if (lines.empty()) return;
    size_t from = 0;
    while (true) {
        const size_t end = lines.find('\n', from);
        AddItem(lines.substr(from, end == std::string::npos ? std::string::npos : end - from));
        if (end == std::string::npos) break;
        from = end + 1;
    }
}
void ComboBox::setEntry(int32_t index, const std::string& text) {
    auto* w = static_cast<QComboBox*>(native_->widget.data());
    if (index < 0 || index >= w->count()) raiseError(err::InvalidPropertyValue);
    w->setItemText(index, QString::fromStdString(text));
}
// The numbers are collected in a local vector and swapped in only after all have been read and
// counted, so a bad value leaves the old ones untouched.
void ComboBox::setAllItemData(const std::string& values) {
    std::vector<int32_t> data;
    size_t from = 0;
    // Without the second test an empty string would be read as one empty number; the <= lets the
    // part after a trailing comma be looked at too.
    while (from <= values.size() && !values.empty()) {
        const size_t end = values.find(',', from);
        const std::string part = values.substr(from, end == std::string::npos ? std::string::npos : end - from);
        double n = 0;
        if (!textToNumber(part, n)) raiseError(err::TypeMismatch, "'" + part + "' is not a number");
        data.push_back(toInt32(n));
        if (end == std::string::npos) break;
        from = end + 1;
    }
    // The count must match the list, so the entries have to be set before their numbers: "1,2,3"
    // needs exactly three.
    if (data.size() != itemData_.size()) raiseError(err::InvalidPropertyValue, "the list has " + std::to_string(itemData_.size()) + " entries, not " + std::to_string(data.size()));
    itemData_ = std::move(data);
}
std::string ComboBox::Text() const { return static_cast<QComboBox*>(native_->widget.data())->currentText().toStdString(); }
void ComboBox::setStyle(int16_t s) {
    if (s < 0 || s > 2) raiseError(err::InvalidPropertyValue);
    style_ = s;
    // Only style 2 takes the edit field away.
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
            // The position is optional; without it the entry goes to the end.
            if (argGiven(a, 1)) at = a[1].toLong();
            static_cast<ComboBox&>(o).AddItem(argRef(a, 0).toString(), at);
            return Variant();
        }});
        // Without an index, List and ItemData stand for every entry at once (one entry a
        // line; item data separated by commas): the way a form file stores a list's design.
        b.raw(Member{"List", "", "",
                     [](Object& o, Args& a) -> Variant {
                         auto& c = static_cast<ComboBox&>(o);
                         if (!a.empty()) return Variant(c.List(argRef(a, 0).toLong()));
                         std::string all;
                         // The newline goes before every entry but the first, so no empty entry
                         // appears at the end when setEntries splits the text again.
                         for (int32_t i = 0; i < c.ListCount(); ++i) all += (i ? "\n" : "") + c.List(i);
                         return Variant(all);
                     },
                     [](Object& o, Args& a, const Variant& v) {
                         auto& c = static_cast<ComboBox&>(o);
                         if (a.empty()) {
                             c.setEntries(v.toString());
                             return;
                         }
                         c.setEntry(argRef(a, 0).toLong(), v.toString());
                     },
                     {}});
        b.raw(Member{"ItemData", "", "",
                     [](Object& o, Args& a) -> Variant {
                         auto& c = static_cast<ComboBox&>(o);
                         if (!a.empty()) return Variant(int(c.ItemData(argRef(a, 0).toLong())));
                         std::string all;
                         // Notes whether some number differs from 0. A list with only zeros reads
                         // as an empty string, but {0, 5} reads in full as "0,5".
                         bool any = false;
                         for (int32_t i = 0; i < c.ListCount(); ++i) {
                             all += (i ? "," : "") + std::to_string(c.ItemData(i));
                             any = any || c.ItemData(i) != 0;
                         }
                         return Variant(any ? all : std::string());
                     },
                     [](Object& o, Args& a, const Variant& v) {
                         auto& c = static_cast<ComboBox&>(o);
                         if (a.empty()) {
                             c.setAllItemData(v.toString());
                             return;
                         }
                         c.setItemData(argRef(a, 0).toLong(), v.toLong());
                     },
                     {}});
        b.method0("Clear", &ComboBox::Clear);
        return b.take();
    }();
    return info;
}

}  // namespace host
