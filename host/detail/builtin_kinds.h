#pragma once
// The built-in child kinds a form file can hold, with the properties stored for each. Internal
// to the form-file reader and writer.

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "host/control.h"

namespace host::detail {

struct BuiltinKind {
    std::string className;
    std::function<std::shared_ptr<Control>()> create;
    // Stored properties, in the order a form file assigns and writes them: an order in which
    // each assignment sees the ones it depends on (Max before Value, Stretch before Picture).
    std::vector<std::string> stored;
};

// Case-insensitive; nullptr for a name that is not a built-in kind.
const BuiltinKind* findBuiltinKind(std::string_view className);

// The values of the stored properties on a fresh control of this kind, in the order of
// kind.stored, and its size in twips: what a form file leaves out.
struct BuiltinDefaults {
    std::vector<Variant> values;
    double widthTwips = 0, heightTwips = 0;
};
const BuiltinDefaults& builtinDefaults(const BuiltinKind& kind);

// Position of name in kind.stored (case-insensitive), or -1.
int storedIndex(const BuiltinKind& kind, std::string_view name);

}  // namespace host::detail
