/*
 * Keeps named values in a list and finds them by scanning it from the front. A value equal to its
 * default is not written, and reading returns the reader's default when no entry matches, so
 * writer and reader must pass the same default for an omitted value to come back unchanged.
 */
#include "host/property_bag.h"

#include "host/object.h"

namespace host {

namespace {

// Empty and Nothing both stand for "no value" when a default is compared.
bool isNoValue(const Variant& v) { return v.isEmpty() || (v.isObject() && !v.toObject()); }

}  // namespace

Variant PropertyBag::ReadProperty(std::string_view name, const Variant& defaultValue) const {
    const Variant* stored = find(name, defaultValue);
    return stored ? *stored : defaultValue;
}

const Variant* PropertyBag::find(std::string_view name, const Variant& defaultValue) const {
    for (const auto& [key, value] : entries_) {
        if (!namesEqual(key, name)) continue;
        // Runs before the value is handed out, so a hook that throws stops the read.
        if (onRead) onRead(key, value, defaultValue);
        return &value;
    }
    return nullptr;
}

void PropertyBag::WriteProperty(std::string_view name, const Variant& value, const Variant& defaultValue) {
    if (equalsDefault(value, defaultValue)) return;
    entries_.emplace_back(std::string(name), value);
}

bool PropertyBag::has(std::string_view name) const {
    for (const auto& e : entries_)
        if (namesEqual(e.first, name)) return true;
    return false;
}

std::vector<std::string> PropertyBag::keys() const {
    std::vector<std::string> out;
    out.reserve(entries_.size());
    for (const auto& e : entries_) out.push_back(e.first);
    return out;
}

bool equalsDefault(const Variant& value, const Variant& defaultValue) {
    if (value.isNumeric() && defaultValue.isNumeric()) return value.rawNumber() == defaultValue.rawNumber();
    if (value.isString() && defaultValue.isString()) return value.toString() == defaultValue.toString();
    // Must come before the type comparison below, where Empty and Nothing would count as
    // different.
    if (isNoValue(value) && isNoValue(defaultValue)) return true;
    if (value.isObject() && defaultValue.isObject()) return value.toObject() == defaultValue.toObject();
    // Null matches Null and Missing matches Missing; whatever else gets this far is treated as
    // different and stored.
    return value.type() == defaultValue.type() && (value.isNull() || value.isMissing());
}

}  // namespace host
