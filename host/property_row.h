#pragma once
// One property of a class, declared once (ClassBuilder::property in host/object.h).
//
// A row is what late binding, InitProperties, ReadProperties, WriteProperties, property pages
// and the designer's property list all read: the published name, the property-bag key, the
// typed default, the read and the write operation, the description, and how a stored value
// is restored. Rows are type-erased over Object so that host code can walk them.

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "host/variant.h"

namespace host {

class Object;

// One named value of an enumerated property, shown and chosen as "0 - Flat".
struct ListedValue {
    int32_t value;
    std::string name;
    std::string text() const { return std::to_string(value) + " - " + name; }
};
using ListedValues = std::vector<ListedValue>;

struct PropertyRow {
    // How ReadProperties applies a stored value: through the write operation (which redraws
    // and calls PropertyChanged, as a write does), or by storing it without either.
    enum class Restore { Setter, Store };
    // The C++ type of the property's value, so that a property browser or a standard page can
    // tell a colour from a 32-bit number and a font from another object.
    enum class Type { Other, Boolean, Integer, Long, Single, Double, String, Color, Font, Picture };

    std::string name;          // published name; empty for a stored setting no property exposes
    std::string key;           // property-bag key; empty when the property is not stored
    std::string description;   // shown by a property browser; may be empty
    std::string category;      // property category; may be empty
    // The default ReadProperty and WriteProperty pass. Its type is the type the bag expects,
    // which need not be the property's (a colour stored against the 16-bit 0).
    std::function<Variant(Object&)> defaultValue;
    // Set only where WriteProperty's default differs from ReadProperty's.
    std::function<Variant(Object&)> writeDefault;
    std::function<Variant(Object&)> get;                 // the read; empty when write-only
    std::function<void(Object&, const Variant&)> let;    // the write; empty when read-only
    // Stores a value without redrawing or notifying; empty when the only way in is let.
    std::function<void(Object&, const Variant&)> store;
    // The value WriteProperties stores, where it is not what get returns.
    std::function<Variant(Object&)> storedValue;
    // The named values of an enumerated property, in list order; empty for any other. The
    // property may still hold a value that has no name (it stores what it is given).
    ListedValues listed;
    Restore restore = Restore::Setter;
    Type type = Type::Other;
    bool init = false;           // InitProperties stores the default (through store)
    bool errorsIgnored = false;  // a restore that fails is skipped; the read goes on

    bool published() const { return !name.empty(); }
    bool stored() const { return !key.empty(); }
    // The entry naming value; nullptr when it has none.
    const ListedValue* listedEntry(int32_t value) const {
        for (const ListedValue& v : listed)
            if (v.value == value) return &v;
        return nullptr;
    }
};

}  // namespace host
