/*
 * Keeps a table of the built-in control classes, each with a factory and the ordered names of its
 * stored properties. A caller looks a class up by name, then uses the entry it gets to create
 * controls, to find a property's position, or to read the values a fresh control starts with.
 * Those defaults are kept in the same order as the names, so one position serves both lists. They
 * are cached by the entry's address, so callers must pass the table's own entry and not a copy.
 */
#include "host/detail/builtin_kinds.h"

#include <map>

#include "host/children.h"
#include "host/grid.h"

namespace host::detail {

namespace {

// The factory yields a bare control with no name, owner or container; placing it is left to the
// caller.
template <class T>
BuiltinKind kind(std::string name, std::vector<std::string> stored) {
    return {std::move(name), [] { return std::static_pointer_cast<Control>(std::make_shared<T>()); }, std::move(stored)};
}

const std::vector<BuiltinKind>& kinds() {
    // Built on first use and not changed afterwards, so pointers to its entries stay valid as
    // lookup results and as cache keys.
    static const std::vector<BuiltinKind> all = [] {
        const std::vector<std::string> scrollBar = {"Enabled", "Min", "Max", "SmallChange", "LargeChange", "Value"};
        std::vector<BuiltinKind> k;
        k.push_back(kind<Line>("Line", {"X1", "Y1", "X2", "Y2", "BorderColor", "BorderWidth", "BorderStyle", "DrawMode"}));
        // AutoSize last: it fits the label to the caption, font and wrapping set before it.
        k.push_back(kind<Label>("Label", {"Enabled", "Caption", "Alignment", "BackStyle", "BackColor", "ForeColor",
                                          "Font", "WordWrap", "AutoSize"}));
        k.push_back(kind<Image>("Image", {"Enabled", "Stretch", "Picture"}));
        // The border comes before the scale, which maps onto the inner size; the scale's
        // dimensions are stored only for a user scale (ScaleMode 0).
        k.push_back(kind<PictureBox>("PictureBox",
                                     {"Enabled", "Appearance", "BorderStyle", "AutoRedraw", "BackColor", "ForeColor",
                                      "FillColor", "FillStyle", "DrawMode", "DrawStyle", "DrawWidth", "Font",
                                      "FontTransparent", "MousePointer", "MouseIcon", "ScaleMode", "ScaleLeft",
                                      "ScaleTop", "ScaleWidth", "ScaleHeight", "AutoSize", "Picture"}));
        k.push_back(kind<Timer>("Timer", {"Enabled", "Interval"}));
        k.push_back(kind<TextBox>("TextBox", {"Enabled", "MultiLine", "Font", "BackColor", "ForeColor", "Text"}));
        // The entries before their item data, which needs them.
        k.push_back(kind<ComboBox>("ComboBox", {"Enabled", "Style", "List", "ItemData"}));
        k.push_back(kind<CheckBox>("CheckBox", {"Enabled", "Caption", "Value"}));
        k.push_back(kind<CommandButton>("CommandButton", {"Enabled", "Caption", "Default", "Cancel"}));
        k.push_back(kind<Grid>("Grid", {"Enabled", "Font", "BackColor", "ForeColor", "SelBackColor", "SelForeColor",
                                        "Cols", "Rows"}));
        k.push_back(kind<HScrollBar>("HScrollBar", scrollBar));
        k.push_back(kind<VScrollBar>("VScrollBar", scrollBar));
        return k;
    }();
    return all;
}

}  // namespace

// Returns nullptr for a class that is not in the table.
const BuiltinKind* findBuiltinKind(std::string_view className) {
    for (const BuiltinKind& k : kinds())
        if (namesEqual(k.className, className)) return &k;
    return nullptr;
}

// The position also indexes BuiltinDefaults::values: for a CheckBox, "Value" gives 2. A name that
// is not stored gives -1, which must be checked before indexing.
int storedIndex(const BuiltinKind& kind, std::string_view name) {
    for (size_t i = 0; i < kind.stored.size(); ++i)
        if (namesEqual(kind.stored[i], name)) return int(i);
    return -1;
}

const BuiltinDefaults& builtinDefaults(const BuiltinKind& kind) {
    // Read once from a control that was never placed anywhere.
    static std::map<const BuiltinKind*, BuiltinDefaults> cache;
    auto it = cache.find(&kind);
    if (it != cache.end()) return it->second;
    BuiltinDefaults d;
    {
        const std::shared_ptr<Control> fresh = kind.create();
        // Values are appended in the order of the stored names, which keeps storedIndex valid for
        // both. If a read throws, nothing is cached and the next call starts again.
        for (const std::string& name : kind.stored) d.values.push_back(fresh->get(name));
        d.widthTwips = fresh->widthTwips();
        d.heightTwips = fresh->heightTwips();
    }
    // Map nodes do not move, so the returned reference stays good while defaults of other classes
    // are added.
    return cache.emplace(&kind, std::move(d)).first->second;
}

}  // namespace host::detail
