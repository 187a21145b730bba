#pragma once
// Late binding: every host object and control publishes its members by name.
//
// Names compare without regard to case. Arguments travel in a vector of Variants that the
// callee may change (by-reference arguments); the caller reads them back afterwards.
// An unknown member raises error 438; a read of a write-only member or a write of a
// read-only one raises 438 as well (the runtime did the same for late-bound access).

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "host/errors.h"
#include "host/variant.h"

namespace host {

using Args = std::vector<Variant>;

// Member, control, property and class names compare without regard to (ASCII) case.
bool namesEqual(std::string_view a, std::string_view b);
std::string lowerCaseName(std::string_view name);   // the spelling lookups are keyed by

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
    bool isProperty() const { return bool(get) || bool(let); }
};

// The members of one class, in declaration order, looked up without regard to case.
class ClassInfo {
public:
    explicit ClassInfo(std::string className, const ClassInfo* base = nullptr);
    const std::string& className() const { return name_; }
    Member& add(Member m);
    const Member* find(std::string_view name) const;   // searches the base too
    const std::vector<Member>& members() const { return members_; }
private:
    std::string name_;
    const ClassInfo* base_;
    std::vector<Member> members_;
    std::map<std::string, size_t> index_;   // lower-case name -> position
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
//   static ClassInfo info = [] {
//       ClassBuilder<ZkButton> b("ZkButton", &UserControl::baseClassInfo());
//       b.prop("Caption", &ZkButton::Caption, &ZkButton::setCaption);
//       b.method("AutoClick", &ZkButton::AutoClick);
//       return b.take();
//   }();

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

template <class Cls>
class ClassBuilder {
public:
    ClassBuilder(std::string name, const ClassInfo* base = nullptr) : info_(std::move(name), base) {}

    // Read/write property with typed getter and setter (setter parameter by value or const&).
    // Getters and setters may be members of a base class of Cls.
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
    // Method taking the argument vector by reference (by-reference arguments).
    Member& method(std::string name, Variant (Cls::*fn)(Args&)) {
        Member m;
        m.name = std::move(name);
        m.call = [fn](Object& o, Args& a) { return (static_cast<Cls&>(o).*fn)(a); };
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
    ClassInfo take() { return std::move(info_); }

private:
    ClassInfo info_;
};

// Argument helpers for methods taking Args&: position i, or a default when absent/missing.
bool argGiven(const Args& a, size_t i);
Variant& argRef(Args& a, size_t i);   // error 449 when not given

}  // namespace host
