// What a panel stores and what it reads back.

#include "PanelFixture.h"

#include <vector>

#include "host/errors.h"
#include "host/font.h"

namespace {

// Saves and restores panels through a PropertyBag and compares the two directions key by key. A
// bag handed to place() is read while the panel is created, and save() collects what the panel
// writes back into a fresh bag. Key lists are compared as vectors, so the order of the keys counts
// as much as their presence, and a key holding a default value must be absent. The later tests
// check the change notification of a write by name, the error for a value of the wrong type and
// the published class information.
std::vector<std::string> keysOf(const host::PropertyBag& bag) {
    std::vector<std::string> keys;
    for (const auto& [key, value] : bag.entries()) keys.push_back(key);
    return keys;
}

class PanelPersistence : public PanelTest {
protected:
    // The base constructor has already created the form, and no test body has placed a panel yet,
    // so every panel in these tests is created on a form in design mode.
    PanelPersistence() { form->setDesignMode(true); }
    host::PropertyBag save(ZkPanel& p) {
        host::PropertyBag out;
        p.WriteProperties(out);
        return out;
    }
};

// One stored panel and the frame it should show. Rows must start with Caption and then Alignment,
// because the test reads stored[0] and stored[1] by position.
struct StoredPanel {
    const char* name;
    std::vector<std::pair<std::string, host::Variant>> stored;
    // Expected visibility of linTop. It is false where BorderStyle 0 is stored; panMenu stores no
    // BorderStyle, so the default 1 applies and the line shows.
    bool framed;
};

// The two panels of the demo's main form, as its form file holds them.
const StoredPanel kStoredPanels[] = {
    {"ZkPanel1",
     {{"Caption", "These are ZkButtons"},
      {"Alignment", int16_t(1)},
      {"Font", host::Font::make("MS Sans Serif", 8.25f)},
      {"BorderStyle", int16_t(0)}},
     false},
    {"panMenu",
     {{"Caption", "This tollbar consists of ZkButton controls"},
      {"Alignment", int16_t(5)},
      {"Font", host::Font::make("MS Sans Serif", 8.25f)}},
     true},
};

// GoogleTest finds this overload through the argument's namespace and prints the row's name in
// failure messages instead of its raw bytes.
void PrintTo(const StoredPanel& sp, std::ostream* os) { *os << sp.name; }

class StoredPanelCase : public PanelPersistence, public ::testing::WithParamInterface<StoredPanel> {};

TEST_P(StoredPanelCase, ReadsItsValuesAndWritesBackExactlyThem) {
    const StoredPanel& sp = GetParam();
    host::PropertyBag bag;
    for (const auto& [key, value] : sp.stored) bag.append(key, value);
    auto& site = place(sp.name, 120, 120, 4000, 900, &bag);
    ZkPanel& p = panelOf(site);

    EXPECT_EQ(p.Caption(), sp.stored[0].second.toString());
    // The text must reach the label as well as the property, since the label is what gets painted.
    EXPECT_EQ(caption(p).Caption(), sp.stored[0].second.toString());
    EXPECT_EQ(p.Alignment(), sp.stored[1].second.toInt());
    EXPECT_EQ(line(p, "linTop").Visible(), sp.framed);
    EXPECT_EQ(caption(p).Font()->Name(), "MS Sans Serif");

    const host::PropertyBag out = save(p);
    std::vector<std::string> want;
    for (const auto& [key, value] : sp.stored) want.push_back(key);
    // A fatal check, because the loop below reads each key from out. It also shows that defaults
    // stay unwritten: panMenu gives back three keys, without BorderStyle or ID.
    ASSERT_EQ(keysOf(out), want);
    for (const auto& [key, value] : sp.stored) {
        const host::Variant got = out.ReadProperty(key);
        // Fonts are objects and the panel may hold another instance, so they are compared by
        // value. The fatal check on gotFont stops the test before a null pointer is dereferenced.
        if (value.isObject()) {
            auto font = value.as<host::Font>();
            auto gotFont = got.as<host::Font>();
            ASSERT_TRUE(gotFont) << key;
            EXPECT_TRUE(gotFont->sameValue(*font)) << key;
        } else {
            EXPECT_TRUE(got.identical(value)) << key << ": " << got.toString();
        }
    }
}

// The name becomes part of the test name, so it must be unique in the table and made of letters
// and digits.
INSTANTIATE_TEST_SUITE_P(DemoForm, StoredPanelCase, ::testing::ValuesIn(kStoredPanels),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(PanelPersistence, WritesEveryChangedValueInItsFixedOrder) {
    auto& site = place("pan1", 0, 0, 3000, 900);
    ZkPanel& p = panelOf(site);
    // Set in an order unlike the stored one.
    p.setID(4711);
    // The default is 1, so 0 is a changed value here and has to be written.
    p.setBorderStyle(0);
    p.setDocking(9);
    p.setForeColor(host::RGB(1, 2, 3));
    p.setFont(host::Font::make("Arial", 12));
    p.setAlignment(7);
    p.setCaption("Tools");
    p.setPanel(true);
    p.setBackColor(kBack);
    p.setHighlightColor(kHighlight);
    p.setShadowColor(kShadow);

    const host::PropertyBag out = save(p);
    // Each of the eleven properties was moved off its default, so this is the complete key list in
    // its stored order.
    EXPECT_EQ(keysOf(out), (std::vector<std::string>{"ShadowColor", "HighlightColor", "BackColor", "Panel", "Caption",
                                                      "Alignment", "Font", "ForeColor", "Docking", "BorderStyle", "ID"}));

    // Another panel restored from that bag shows the same and saves the same.
    host::PropertyBag in = out;
    // Restoring takes a non-const bag, so it works on the copy and leaves out untouched for the
    // comparison below.
    ZkPanel& q = panelOf(place("pan2", 0, 1000, 3000, 900, &in));
    EXPECT_EQ(q.ShadowColor(), kShadow);
    EXPECT_EQ(q.BackColor(), kBack);
    EXPECT_TRUE(q.Panel());
    EXPECT_EQ(q.Font()->Name(), "Arial");
    EXPECT_EQ(q.Docking(), 9);
    EXPECT_EQ(q.ID(), 4711);
    EXPECT_FALSE(line(q, "linLeftBorder").Visible());   // BorderStyle 0 wins over Panel
    const host::PropertyBag again = save(q);
    ASSERT_EQ(keysOf(again), keysOf(out));
    // Font is the one object in the bag and is skipped here; its name was checked on q above.
    for (const auto& [key, value] : out.entries())
        if (!value.isObject()) { EXPECT_TRUE(again.ReadProperty(key).identical(value)) << key; }
}

TEST_F(PanelPersistence, KeysLeftOutReadBackAsDefaultsAndOnlyTheFontIsStored) {
    // An empty bag is not the same as none: place() restores from it, so every value has to come
    // from the default of its read.
    host::PropertyBag empty;
    ZkPanel& p = panelOf(place("pan1", 0, 0, 3000, 900, &empty));

    // The high bit of an OLE_COLOR marks a system colour, with its index in the low byte, so these
    // defaults follow the system's settings.
    EXPECT_EQ(p.ShadowColor(), 0x80000010u);
    EXPECT_EQ(p.HighlightColor(), 0x80000014u);
    EXPECT_EQ(p.BackColor(), 0x8000000Fu);
    EXPECT_FALSE(p.Panel());
    EXPECT_EQ(p.Caption(), "ZkPanel");
    EXPECT_EQ(p.Alignment(), 0);
    EXPECT_EQ(p.ForeColor(), 0x80000012u);
    EXPECT_EQ(p.Docking(), 0);
    EXPECT_EQ(p.BorderStyle(), 1);
    EXPECT_EQ(p.ID(), 0);
    // BorderStyle 1 shows the top line, while Panel false keeps the side lines hidden.
    EXPECT_TRUE(line(p, "linTop").Visible());
    EXPECT_FALSE(line(p, "linRightBorder").Visible());

    // The caption holds its own copy of the ambient font: equal in value, still stored.
    const host::PropertyBag out = save(p);
    ASSERT_EQ(keysOf(out), std::vector<std::string>{"Font"});
    auto font = out.ReadProperty("Font").as<host::Font>();
    ASSERT_TRUE(font);
    ASSERT_TRUE(p.AmbientFont());
    EXPECT_TRUE(font->sameValue(*p.AmbientFont()));
}

// Without a bag the panel takes the path of a new instance instead of a restore, and must arrive
// at the same defaults.
TEST_F(PanelPersistence, NewInstanceStartsFramedAtItsDefaults) {
    ZkPanel& p = panelOf(place("pan1", 0, 0, 3000, 900));
    EXPECT_EQ(p.BorderStyle(), 1);
    EXPECT_EQ(p.ShadowColor(), 0x80000010u);
    EXPECT_EQ(p.Caption(), "ZkPanel");
    EXPECT_EQ(keysOf(save(p)), std::vector<std::string>{"Font"});
}

TEST_F(PanelPersistence, EveryWriteByNameNotifiesUnderThatName) {
    ZkPanel& p = panelOf(place("pan1", 0, 0, 3000, 900));
    std::vector<std::string> changed;
    // The name arrives as a view, so it is copied into a string that stays valid after the
    // callback returns.
    p.onPropertyChanged = [&](std::string_view name) { changed.emplace_back(name); };
    const std::pair<const char*, host::Variant> writes[] = {
        {"ShadowColor", kShadow},   {"HighlightColor", kHighlight},
        {"BackColor", kBack},       {"Panel", true},
        {"Caption", "Tools"},       {"Alignment", int16_t(4)},
        {"Font", host::Font::make("Arial", 12)}, {"ForeColor", host::RGB(1, 2, 3)},
        {"Docking", int16_t(3)},    {"BorderStyle", int16_t(0)},
        {"ID", 4711},
    };
    for (const auto& [name, value] : writes) {
        // Emptying the list before each write lets the comparison prove exactly one notification,
        // neither a missing nor a second one.
        changed.clear();
        p.let(name, value);
        EXPECT_EQ(changed, std::vector<std::string>{name});
    }
}

TEST_F(PanelPersistence, ValueOfTheWrongTypeFailsTheRead) {
    ZkPanel& p = panelOf(place("pan1", 0, 0, 3000, 900));
    host::PropertyBag bag;
    bag.append("Alignment", "centre");
    try {
        // Called directly on a placed panel, so the error reaches this test as an exception. FAIL
        // returns from the test rather than throwing, so the handler below cannot swallow it.
        p.ReadProperties(bag);
        FAIL() << "the read of a text Alignment succeeded";
    } catch (const host::HostError& e) {
        EXPECT_EQ(e.number(), host::err::TypeMismatch);
    }
}

TEST_F(PanelPersistence, PublishesItsDescriptionsAndCategory) {
    ZkPanel& p = panelOf(place("pan1", 0, 0, 3000, 900));
    const host::ClassInfo& info = p.classInfo();
    // An empty string is an expectation too: Alignment must publish no description, and
    // BorderStyle no category.
    struct { const char* name; const char* description; const char* category; } want[] = {
        {"Panel", "If true, control looks like 3D panel, else - as menu placeholder", "Panel"},
        {"Caption", "Returns/sets the text displayed in an object's title bar or below an object's icon.", "Panel"},
        {"Alignment", "", "Panel"},
        {"BorderStyle", "Returns/sets the border style for an object.", ""},
    };
    for (const auto& w : want) {
        const host::Member* m = info.find(w.name);
        ASSERT_NE(m, nullptr) << w.name;
        EXPECT_EQ(m->description, w.description) << w.name;
        EXPECT_EQ(m->category, w.category) << w.name;
    }
}

}  // namespace
