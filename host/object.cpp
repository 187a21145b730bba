#include "host/object.h"

namespace host {

ClassInfo::ClassInfo(std::string className, const ClassInfo* base) : name_(std::move(className)), base_(base) {}

Member& ClassInfo::add(Member m) {
    // A second registration of a name replaces the first, so a class can redefine a member
    // it shares with its base without the lookup depending on declaration order.
    const std::string key = lowerCaseName(m.name);
    auto it = index_.find(key);
    if (it != index_.end()) {
        members_[it->second] = std::move(m);
        return members_[it->second];
    }
    index_.emplace(key, members_.size());
    members_.push_back(std::move(m));
    return members_.back();
}

const Member* ClassInfo::find(std::string_view name) const {
    const std::string key = lowerCaseName(name);
    for (const ClassInfo* c = this; c; c = c->base_) {
        auto it = c->index_.find(key);
        if (it != c->index_.end()) return &c->members_[it->second];
    }
    return nullptr;
}

void ClassInfo::setRows(std::vector<PropertyRow> rows, std::vector<size_t> readOrder,
                        std::vector<size_t> writeOrder) {
    rows_ = std::move(rows);
    // Taken on every read and write of an instance: made once, here.
    readOrder_.clear();
    writeOrder_.clear();
    for (size_t i : readOrder) readOrder_.push_back(&rows_[i]);
    for (size_t i : writeOrder) writeOrder_.push_back(&rows_[i]);
}

const PropertyRow* ClassInfo::findRow(std::string_view nameOrKey) const {
    for (const PropertyRow& r : rows_)
        if (r.stored() && namesEqual(r.key, nameOrKey)) return &r;
    for (const PropertyRow& r : rows_)
        if (namesEqual(r.name, nameOrKey)) return &r;
    return nullptr;
}

Object::~Object() = default;

bool Object::hasMember(std::string_view name) const { return classInfo().find(name) != nullptr; }

Variant Object::getMember(std::string_view name, Args& indices) {
    const Member* m = classInfo().find(name);
    if (!m) raiseError(err::NoSuchMember);
    if (m->get) return m->get(*this, indices);
    // Reading a method's value calls it, as late-bound code did for functions.
    if (m->call) return m->call(*this, indices);
    raiseError(err::NoSuchMember);
}

void Object::letMember(std::string_view name, Args& indices, const Variant& value) {
    const Member* m = classInfo().find(name);
    if (!m || !m->let) raiseError(err::NoSuchMember);
    m->let(*this, indices, value);
}

Variant Object::callMember(std::string_view name, Args& args) {
    const Member* m = classInfo().find(name);
    if (!m) raiseError(err::NoSuchMember);
    if (m->call) return m->call(*this, args);
    // Calling a property reads it, its arguments serving as the indices.
    if (m->get) return m->get(*this, args);
    raiseError(err::NoSuchMember);
}

bool argGiven(const Args& a, size_t i) { return i < a.size() && !a[i].isMissing(); }

Variant& argRef(Args& a, size_t i) {
    if (!argGiven(a, i)) raiseError(err::ArgumentNotOptional);
    return a[i];
}

}  // namespace host
