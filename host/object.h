#pragma once
// Late binding: every host object and control publishes its members by name.
//
// Names compare without regard to case. Arguments travel in a vector of Variants that the
// callee may change (by-reference arguments); the caller reads them back afterwards.
// An unknown member raises error 438; a read of a write-only member or a write of a
// read-only one raises 438 as well (the runtime did the same for late-bound access).

#include <functional>
#include <stdexcept>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "host/errors.h"
#include "host/property_row.h"
#include "host/variant.h"

namespace host {

using Args = std::vector<Variant>;

// Member, control, property and class names compare without regard to (ASCII) case. Both
// are on the path of every lookup by name, so they fold the letters inline.
constexpr char asciiLower(char c) { return c >= 'A' && c <= 'Z' ? char(c - 'A' + 'a') : c; }
inline bool namesEqual(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (size_t i = 0; i < a.size(); ++i)
        if (a[i] != b[i] && asciiLower(a[i]) != asciiLower(b[i])) return false;
    return true;
}
// The spelling lookups are keyed by.
inline std::string lowerCaseName(std::string_view name) {
    std::string out(name);
    for (char& c : out) c = asciiLower(c);
    return out;
}

// One argument of a published method, as a reference lists it. Only the class tables and
// tools that describe a class read it; calls go through Member::call alone.
struct Argument {
    std::string name;                 // as the method's interface spells it (oLeft, asMessage)
    std::string type;                 // what the value is taken as: Integer, Long, String, Object, ...
    bool optional = false;            // a caller may leave it out
    std::string byDefault;            // what a left-out argument stands for; empty: it stays absent
    bool receivesResult = false;      // the method writes a result back into the caller's variable
};
inline Argument arg(std::string name, std::string type) {
    Argument a;
    a.name = std::move(name);
    a.type = std::move(type);
    return a;
}
inline Argument optionalArg(std::string name, std::string type, std::string byDefault = {}) {
    Argument a = arg(std::move(name), std::move(type));
    a.optional = true;
    a.byDefault = std::move(byDefault);
    return a;
}
// The method hands a result back through the argument (it is passed by reference for that).
inline Argument receives(Argument a) {
    a.receivesResult = true;
    return a;
}

struct Member {
    std::string name;                 // as published (mixed case)
    std::string description;          // shown by a property browser; may be empty
    std::string category;             // property category; may be empty
    // Property read; args hold the indices of an indexed property.
    std::function<Variant(Object&, Args&)> get;
    // Property write; args hold the indices, value is the new value.
    std::function<void(Object&, Args&, const Variant&)> let;
    // Method call.
    std::function<Variant(Object&, Args&)> call;
    // A method's arguments in order (empty for one without any, or not described).
    std::vector<Argument> arguments{};
    bool isProperty() const { return bool(get) || bool(let); }
};

// The members of one class, in declaration order, looked up without regard to case.
class ClassInfo {
public:
    explicit ClassInfo(std::string className, const ClassInfo* base = nullptr);
    // The orders point into the rows: a class table is moved into its place, never copied.
    ClassInfo(ClassInfo&&) = default;
    ClassInfo& operator=(ClassInfo&&) = default;
    ClassInfo(const ClassInfo&) = delete;
    ClassInfo& operator=(const ClassInfo&) = delete;
    const std::string& className() const { return name_; }
    Member& add(Member m);
    const Member* find(std::string_view name) const;   // searches the base too
    const std::vector<Member>& members() const { return members_; }

    // The class's property rows in declaration order (property pages, the designer), and the
    // stored ones in the order ReadProperties and WriteProperties take them. The base class's
    // rows are not included: each control class declares all of its own.
    const std::vector<PropertyRow>& rows() const { return rows_; }
    const std::vector<const PropertyRow*>& readOrder() const { return readOrder_; }
    const std::vector<const PropertyRow*>& writeOrder() const { return writeOrder_; }
    const PropertyRow* findRow(std::string_view nameOrKey) const;   // by key, then by name
    void setRows(std::vector<PropertyRow> rows, std::vector<size_t> readOrder,
                 std::vector<size_t> writeOrder);
private:
    std::string name_;
    const ClassInfo* base_;
    std::vector<Member> members_;
    std::map<std::string, size_t> index_;   // lower-case name -> position
    std::vector<PropertyRow> rows_;
    std::vector<const PropertyRow*> readOrder_, writeOrder_;   // into rows_
};

class Object : public std::enable_shared_from_this<Object> {
public:
    virtual ~Object();
    virtual const ClassInfo& classInfo() const = 0;
    const std::string& className() const { return classInfo().className(); }

    // Late-bound access. Subclasses that forward unknown names elsewhere (an extender
    // forwarding to its control) override the *Member functions.
    Variant get(std::string_view name) { Args a; return getMember(name, a); }
    Variant get(std::string_view name, Args& indices) { return getMember(name, indices); }
    void let(std::string_view name, const Variant& value) { Args a; letMember(name, a, value); }
    void let(std::string_view name, Args& indices, const Variant& value) { letMember(name, indices, value); }
    Variant call(std::string_view name) { Args a; return callMember(name, a); }
    Variant call(std::string_view name, Args& args) { return callMember(name, args); }
    bool hasMember(std::string_view name) const;

protected:
    virtual Variant getMember(std::string_view name, Args& indices);
    virtual void letMember(std::string_view name, Args& indices, const Variant& value);
    virtual Variant callMember(std::string_view name, Args& args);
};

// ---- Typed registration helpers -------------------------------------------------------
//
// A control declares each property once, as a row of its class builder, in the order of its
// interface. A stored row names its bag key and typed default; the rows are read and written
// in declaration order unless a row moves itself (storedAfter, readAfter).
//
//   const host::ClassInfo& ZkThing::classInfo() const {
//       static const host::ClassInfo info = [] {
//           using T = ZkThing;
//           host::ClassBuilder<T> b("ZkThing", &host::UserControl::baseClassInfo());
//           // Stored under "Caption" against "ZkThing". A field as the read means that
//           // restoring stores into the field without redrawing or notifying; init() makes
//           // InitProperties start a new instance at the default.
//           b.property("Caption", &T::m_Caption, &T::setCaption).stored("ZkThing").init();
//           // No quiet way in: ReadProperties goes through the write operation, with its
//           // redraw and PropertyChanged.
//           b.property("Picture", &T::Picture, &T::setPicture).stored(host::Variant::nothing());
//           // The key differs from the name; the default is the container's font.
//           b.property("DELTA", &T::m_Delta, &T::setDELTA).storedAs("Delta", int16_t(45));
//           b.property("Font", &T::Font, &T::setFont).stored(host::ambientFontDefault);
//           // Forwarded to a child: the read, a write that ends with PropertyChanged, and a
//           // quiet restore straight into the child, in one line.
//           b.property("DrawWidth", image, &host::Surface::DrawWidth, &host::Surface::setDrawWidth)
//               .stored(int16_t(1));
//           b.method0("Refresh", &T::Refresh);
//           return b.take();
//       }();
//       return info;
//   }
//
// UserControl's InitProperties, ReadProperties and WriteProperties run the rows (initRows,
// readRows, writeRows). A control overrides them only for the steps that really differ, and
// can run single rows by key among its own steps (readRow, writeRow).

template <class T> struct FromVariant;
template <> struct FromVariant<bool> { static bool get(const Variant& v) { return v.toBool(); } };
template <> struct FromVariant<int16_t> { static int16_t get(const Variant& v) { return v.toInt(); } };
template <> struct FromVariant<int32_t> { static int32_t get(const Variant& v) { return v.toLong(); } };
template <> struct FromVariant<uint32_t> { static uint32_t get(const Variant& v) { return v.toColor(); } };
template <> struct FromVariant<float> { static float get(const Variant& v) { return v.toSingle(); } };
template <> struct FromVariant<double> { static double get(const Variant& v) { return v.toDouble(); } };
template <> struct FromVariant<std::string> { static std::string get(const Variant& v) { return v.toString(); } };
template <> struct FromVariant<Variant> { static Variant get(const Variant& v) { return v; } };
template <class U> struct FromVariant<std::shared_ptr<U>> {
    static std::shared_ptr<U> get(const Variant& v) {
        auto o = v.toObject();
        if (!o) return nullptr;
        auto t = std::dynamic_pointer_cast<U>(o);
        if (!t) raiseError(err::TypeMismatch);
        return t;
    }
};

template <class T> inline Variant toVariant(const T& v) { return Variant(v); }

// The default of a property whose stored default is the container's font (Ambient.Font),
// asked for afresh at every read and write.
struct AmbientFontDefault {};
inline constexpr AmbientFontDefault ambientFontDefault{};

namespace detail {
template <class F> struct SetterArg;
template <class X, class P> struct SetterArg<void (X::*)(P)> { using type = std::decay_t<P>; };
}  // namespace detail

template <class Cls> class ClassBuilder;

class Font;
class Picture;
// The row type standing for a property's C++ value type.
template <class T>
constexpr PropertyRow::Type rowTypeOf() {
    using U = std::decay_t<T>;
    using K = PropertyRow::Type;
    if constexpr (std::is_same_v<U, bool>) return K::Boolean;
    else if constexpr (std::is_same_v<U, int16_t>) return K::Integer;
    else if constexpr (std::is_same_v<U, int32_t>) return K::Long;
    else if constexpr (std::is_same_v<U, uint32_t>) return K::Color;
    else if constexpr (std::is_same_v<U, float>) return K::Single;
    else if constexpr (std::is_same_v<U, double>) return K::Double;
    else if constexpr (std::is_same_v<U, std::string>) return K::String;
    else if constexpr (std::is_same_v<U, std::shared_ptr<Font>>) return K::Font;
    else if constexpr (std::is_same_v<U, std::shared_ptr<Picture>>) return K::Picture;
    else return K::Other;
}

// Refines the row ClassBuilder::property or ClassBuilder::setting just declared.
template <class Cls>
class RowBuilder {
public:
    RowBuilder(ClassBuilder<Cls>& b, size_t i) : b_(b), i_(i) {}

    // Stored under the property's name, against this default (a value of the stored type, or
    // ambientFontDefault, or a function of the instance).
    RowBuilder& stored(const Variant& defaultValue) {
        if (row().key.empty()) row().key = row().name;
        row().defaultValue = [defaultValue](Object&) { return defaultValue; };
        return *this;
    }
    RowBuilder& stored(AmbientFontDefault) {
        if (row().key.empty()) row().key = row().name;
        row().defaultValue = [](Object& o) { return Variant(static_cast<Cls&>(o).AmbientFont()); };
        return *this;
    }
    template <class F>
        requires std::is_invocable_r_v<Variant, F, Cls&>
    RowBuilder& stored(F defaultOf) {
        if (row().key.empty()) row().key = row().name;
        row().defaultValue = [defaultOf](Object& o) { return Variant(defaultOf(static_cast<Cls&>(o))); };
        return *this;
    }
    template <class D>
    RowBuilder& storedAs(std::string key, D defaultValue) {
        row().key = std::move(key);
        return stored(defaultValue);
    }
    // WriteProperty's default, where it is not ReadProperty's.
    RowBuilder& writtenAgainst(const Variant& defaultValue) {
        row().writeDefault = [defaultValue](Object&) { return defaultValue; };
        return *this;
    }
    // What WriteProperties stores, where it is not what the property reads.
    template <class G>
    RowBuilder& storedFrom(G getter) {
        row().storedValue = ClassBuilder<Cls>::reader(getter);
        return *this;
    }
    // How ReadProperties stores a value quietly: a member taking the value, or a function
    // (Cls&, const Variant&).
    template <class F>
    RowBuilder& restoredBy(F fn) {
        if constexpr (std::is_member_function_pointer_v<F>) {
            using P = typename detail::SetterArg<F>::type;
            row().store = [fn](Object& o, const Variant& v) {
                std::invoke(fn, static_cast<Cls&>(o), FromVariant<P>::get(v));
            };
        } else {
            row().store = [fn](Object& o, const Variant& v) { fn(static_cast<Cls&>(o), v); };
        }
        row().restore = PropertyRow::Restore::Store;
        return *this;
    }
    // ReadProperties goes through the write operation even though a quiet store exists
    // (the store then serves InitProperties alone).
    RowBuilder& readThroughSetter() {
        row().restore = PropertyRow::Restore::Setter;
        return *this;
    }
    // InitProperties stores the default into a new instance.
    RowBuilder& init() {
        row().init = true;
        return *this;
    }
    // A restore that fails is skipped and the read goes on.
    RowBuilder& errorsIgnored() {
        row().errorsIgnored = true;
        return *this;
    }
    RowBuilder& describe(std::string text) {
        row().description = std::move(text);
        return *this;
    }
    RowBuilder& category(std::string text) {
        row().category = std::move(text);
        return *this;
    }
    // An enumerated property: its named values, in the order a list offers them.
    RowBuilder& listed(ListedValues values) {
        row().listed = std::move(values);
        return *this;
    }
    // The bag holds this row right after the stored row with key (read and written there).
    RowBuilder& storedAfter(std::string key) {
        b_.pending_[i_].storedAfter = std::move(key);
        return *this;
    }
    // ReadProperties alone takes this row right after the stored row with key.
    RowBuilder& readAfter(std::string key) {
        b_.pending_[i_].readAfter = std::move(key);
        return *this;
    }

private:
    PropertyRow& row() { return b_.pending_[i_].row; }
    ClassBuilder<Cls>& b_;
    size_t i_;
};

template <class Cls>
class ClassBuilder {
public:
    ClassBuilder(std::string name, const ClassInfo* base = nullptr) : info_(std::move(name), base) {}

    // A property row: the read is a const or non-const member function or a field (a field
    // also gives the quiet store that ReadProperties and InitProperties use); the write is a
    // member taking the value by value or const&. Members of a base class of Cls will do.
    template <class G, class S>
    RowBuilder<Cls> property(std::string name, G getter, S setter) {
        PropertyRow& r = declare(std::move(name));
        r.get = reader(getter);
        r.let = writer(setter);
        r.type = rowTypeOf<typename detail::SetterArg<S>::type>();
        if constexpr (std::is_member_object_pointer_v<G>) {
            using T = std::decay_t<std::invoke_result_t<G, Cls&>>;
            r.store = [getter](Object& o, const Variant& v) {
                std::invoke(getter, static_cast<Cls&>(o)) = FromVariant<T>::get(v);
            };
            r.restore = PropertyRow::Restore::Store;
        }
        return RowBuilder<Cls>(*this, pending_.size() - 1);
    }
    // A read-only property row.
    template <class G>
    RowBuilder<Cls> property(std::string name, G getter) {
        PropertyRow& r = declare(std::move(name));
        r.get = reader(getter);
        if constexpr (std::is_invocable_v<G, Cls&>) r.type = rowTypeOf<std::invoke_result_t<G, Cls&>>();
        return RowBuilder<Cls>(*this, pending_.size() - 1);
    }
    // A property forwarded to a child (child(instance) gives it): reads and writes reach the
    // child's same-named member, a write ends with PropertyChanged(key), and restoring goes
    // straight into the child.
    template <class C, class G, class S>
    RowBuilder<Cls> property(std::string name, C child, G getter, S setter) {
        using P = typename detail::SetterArg<S>::type;
        PropertyRow& r = declare(std::move(name));
        r.type = rowTypeOf<P>();
        r.get = [child, getter](Object& o) -> Variant {
            return toVariant(std::invoke(getter, child(static_cast<Cls&>(o))));
        };
        r.store = [child, setter](Object& o, const Variant& v) {
            std::invoke(setter, child(static_cast<Cls&>(o)), FromVariant<P>::get(v));
        };
        r.restore = PropertyRow::Restore::Store;
        pending_.back().notifyingStore = true;
        return RowBuilder<Cls>(*this, pending_.size() - 1);
    }
    // A stored setting that no property exposes: read for saving, store for restoring.
    template <class G, class F>
    RowBuilder<Cls> setting(std::string key, G getter, F store) {
        pending_.push_back({});
        PropertyRow& r = pending_.back().row;
        r.key = std::move(key);
        r.get = reader(getter);
        RowBuilder<Cls> rb(*this, pending_.size() - 1);
        rb.restoredBy(store);
        return rb;
    }

    // Read/write property with typed getter and setter (setter parameter by value or const&),
    // published for late binding only: no row, nothing stored.
    template <class R, class P, class G, class S>
    Member& prop(std::string name, R (G::*getter)() const, void (S::*setter)(P)) {
        using PT = std::decay_t<P>;
        Member m;
        m.name = std::move(name);
        m.get = [getter](Object& o, Args&) { return toVariant((static_cast<Cls&>(o).*getter)()); };
        m.let = [setter](Object& o, Args&, const Variant& v) {
            (static_cast<Cls&>(o).*setter)(FromVariant<PT>::get(v));
        };
        return info_.add(std::move(m));
    }
    // Read-only property.
    template <class R, class G>
    Member& get(std::string name, R (G::*getter)() const) {
        Member m;
        m.name = std::move(name);
        m.get = [getter](Object& o, Args&) { return toVariant((static_cast<Cls&>(o).*getter)()); };
        return info_.add(std::move(m));
    }
    // Anything else: raw access with the argument vector.
    Member& raw(Member m) { return info_.add(std::move(m)); }
    // Method taking the argument vector by reference (by-reference arguments), declared with
    // the arguments it takes.
    Member& method(std::string name, Variant (Cls::*fn)(Args&), std::vector<Argument> arguments = {}) {
        Member m;
        m.name = std::move(name);
        m.call = [fn](Object& o, Args& a) { return (static_cast<Cls&>(o).*fn)(a); };
        m.arguments = std::move(arguments);
        return info_.add(std::move(m));
    }
    // Method without arguments.
    template <class R, class G>
    Member& method0(std::string name, R (G::*fn)()) {
        Member m;
        m.name = std::move(name);
        m.call = [fn](Object& o, Args&) -> Variant {
            if constexpr (std::is_void_v<R>) { (static_cast<Cls&>(o).*fn)(); return Variant(); }
            else return toVariant((static_cast<Cls&>(o).*fn)());
        };
        return info_.add(std::move(m));
    }

    ClassInfo take() {
        std::vector<PropertyRow> rows;
        std::vector<size_t> order;
        for (Pending& p : pending_) {
            PropertyRow& r = p.row;
            if (p.notifyingStore) {
                // Host objects that are not controls have no PropertyChanged to call.
                if constexpr (requires(Cls& c) { c.PropertyChanged(std::string_view()); }) {
                    const std::string notified = r.stored() ? r.key : r.name;
                    r.let = [store = r.store, notified](Object& o, const Variant& v) {
                        store(o, v);
                        static_cast<Cls&>(o).PropertyChanged(notified);
                    };
                } else {
                    r.let = r.store;
                }
            }
            if (r.published()) publish(r);   // replaces the placeholder, keeping its position
            if (r.stored()) order.push_back(rows.size());
            rows.push_back(std::move(r));
        }
        std::vector<size_t> readOrder = order, writeOrder = order;
        // Rows moved in both orders first, so that a row read after another that moves
        // finds it in its new place.
        for (size_t i = 0; i < pending_.size(); ++i) {
            if (pending_[i].storedAfter.empty()) continue;
            moveAfter(rows, readOrder, i, pending_[i].storedAfter);
            moveAfter(rows, writeOrder, i, pending_[i].storedAfter);
        }
        for (size_t i = 0; i < pending_.size(); ++i)
            if (!pending_[i].readAfter.empty()) moveAfter(rows, readOrder, i, pending_[i].readAfter);
        info_.setRows(std::move(rows), std::move(readOrder), std::move(writeOrder));
        pending_.clear();
        return std::move(info_);
    }

private:
    friend class RowBuilder<Cls>;
    struct Pending {
        PropertyRow row;
        bool notifyingStore = false;   // let is the store followed by PropertyChanged
        std::string storedAfter, readAfter;
    };

    template <class G>
    static std::function<Variant(Object&)> reader(G getter) {
        return [getter](Object& o) -> Variant { return toVariant(std::invoke(getter, static_cast<Cls&>(o))); };
    }
    template <class S>
    static std::function<void(Object&, const Variant&)> writer(S setter) {
        using P = typename detail::SetterArg<S>::type;
        return [setter](Object& o, const Variant& v) {
            std::invoke(setter, static_cast<Cls&>(o), FromVariant<P>::get(v));
        };
    }
    PropertyRow& declare(std::string name) {
        Member placeholder;
        placeholder.name = name;
        info_.add(std::move(placeholder));
        pending_.push_back({});
        pending_.back().row.name = std::move(name);
        return pending_.back().row;
    }
    void publish(const PropertyRow& r) {
        Member m;
        m.name = r.name;
        m.description = r.description;
        m.category = r.category;
        if (r.get) m.get = [get = r.get](Object& o, Args&) { return get(o); };
        if (r.let) m.let = [let = r.let](Object& o, Args&, const Variant& v) { let(o, v); };
        info_.add(std::move(m));
    }
    static void moveAfter(const std::vector<PropertyRow>& rows, std::vector<size_t>& order, size_t row,
                          const std::string& key) {
        std::erase(order, row);
        for (auto it = order.begin(); it != order.end(); ++it) {
            if (namesEqual(rows[*it].key, key)) {
                order.insert(it + 1, row);
                return;
            }
        }
        throw std::logic_error(rowLabel(rows, row) + " is placed after " + key + ", which is not stored");
    }
    static std::string rowLabel(const std::vector<PropertyRow>& rows, size_t row) {
        return rows[row].name.empty() ? rows[row].key : rows[row].name;
    }

    ClassInfo info_;
    std::vector<Pending> pending_;
};

// Argument helpers for methods taking Args&: position i, or a default when absent/missing.
bool argGiven(const Args& a, size_t i);
Variant& argRef(Args& a, size_t i);   // error 449 when not given

}  // namespace host
