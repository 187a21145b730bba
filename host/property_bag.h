#pragma once
// The property bag handed to ReadProperties and WriteProperties.
//
// Keys compare without regard to case and keep the order in which they were written;
// a key may appear more than once (the first one is read). Values keep their type.
// WriteProperty stores only a value that differs from the default: numbers and text by
// type-independent value, objects (fonts, pictures) by identity, so a font equal to the
// default font but not the same object is stored.

#include <functional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>
#include "host/variant.h"

namespace host {

class PropertyBag {
public:
    Variant ReadProperty(std::string_view name, const Variant& defaultValue = Variant()) const;
    // The same read without a copy: the stored value (onRead is called as for ReadProperty),
    // or nullptr when the bag holds none, so that the default stands.
    const Variant* find(std::string_view name, const Variant& defaultValue) const;
    void WriteProperty(std::string_view name, const Variant& value, const Variant& defaultValue = Variant());

    bool has(std::string_view name) const;
    // The stored entries in order, for form files and tests.
    const std::vector<std::pair<std::string, Variant>>& entries() const { return entries_; }
    void append(std::string name, Variant value) { entries_.emplace_back(std::move(name), std::move(value)); }
    std::vector<std::string> keys() const;
    void clear() { entries_.clear(); }

    // Called by ReadProperty whenever a stored entry answers, with the default the reader
    // passed (which tells the type it expects). Whoever fills a bag from stored data can check
    // the stored value here and throw to refuse it; form files name the key this way.
    std::function<void(std::string_view name, const Variant& stored, const Variant& defaultValue)> onRead;

private:
    std::vector<std::pair<std::string, Variant>> entries_;
};

// Whether WriteProperty would leave out value for this default.
bool equalsDefault(const Variant& value, const Variant& defaultValue);

}  // namespace host
