// Property rows: one declaration per property gives late binding, the new instance's values,
// the order and defaults of the property bag, and how each stored value is restored.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "host/children.h"
#include "host/errors.h"
#include "host/form.h"
#include "host/testing/fake_os.h"
#include "host/user_control.h"

using namespace host;

namespace {

// Places a Sample control on a form, with or without a property bag, and checks what its ClassInfo
// rows did to it. The Sample setters assign a field, append a name here and then notify, so a
// field that changed while this list stayed empty was stored without its setter. The fixture
// clears the list before each test because it outlives the control. The tests cover restoring,
// saving with WriteProperties, late-bound access through the extender, and restores that fail.
std::vector<std::string> g_writes;   // the write operations that ran, in order

class Sample : public UserControl {
public:
    // The child has to exist from construction on: picFace is a reference, and the DrawWidth row
    // reads and writes through it.
    Sample() : picFace(add<PictureBox>("picFace")) {}

    // Declared: Caption, Margin ("Gap"), Font, DrawWidth (forwarded), Tint, Ratio. Tint is
    // stored right after Caption; Ratio is read (only) right after Caption.
    const ClassInfo& classInfo() const override {
        // Built once, on the first call, and shared by the instances, so rows hold member pointers
        // and take the instance as an argument.
        static const ClassInfo info = [] {
            using S = Sample;
            ClassBuilder<S> b("Sample", &UserControl::baseClassInfo());
            auto face = [](S& s) -> Surface& { return s.picFace.surface(); };
            // stored() gives the default that is left out of a bag; init() also puts it into a new
            // instance, turning "design" into "Sample".
            b.property("Caption", &S::m_Caption, &S::setCaption).stored("Sample").init();
            b.method0("Poke", &S::Poke);
            // Late binding uses the name Margin, while the bag and the notification use Gap. A
            // restore calls setMargin, but init() stores 45 without it.
            b.property("Margin", &S::m_Margin, &S::setMargin).storedAs("Gap", int16_t(45)).init().readThroughSetter();
            b.property("Font", &S::m_Font, &S::setFont).stored(ambientFontDefault).init();
            // Without init() the child keeps its own starting width, which must equal the default
            // 1 for a new instance to store nothing.
            b.property("DrawWidth", face, &Surface::DrawWidth, &Surface::setDrawWidth)
                .stored(int16_t(1))
                .describe("Line width.");
            // storedAfter() moves the row for reading as well as writing; declaration order, as
            // late binding sees it, stays the same.
            b.property("Tint", &S::m_Tint, &S::setTint).stored(int16_t(0)).init().errorsIgnored().storedAfter("Caption");
            // readAfter() changes reading only: Ratio is read ahead of Tint but still written
            // last.
            b.property("Ratio", &S::m_Ratio, &S::setRatio).stored(1.5f).readAfter("Caption");
            return b.take();
        }();
        return info;
    }

    void setCaption(const std::string& v) { m_Caption = v; g_writes.push_back("Caption"); PropertyChanged("Caption"); }
    void setMargin(int16_t v) { m_Margin = v; g_writes.push_back("Margin"); PropertyChanged("Gap"); }
    void setFont(const FontRef& v) { m_Font = v; g_writes.push_back("Font"); PropertyChanged("Font"); }
    void setTint(int16_t v) { m_Tint = v; g_writes.push_back("Tint"); PropertyChanged("Tint"); }
    void setRatio(float v) { m_Ratio = v; g_writes.push_back("Ratio"); PropertyChanged("Ratio"); }
    void Poke() {}

    PictureBox& picFace;
    // These starting values differ from the row defaults, so a test can tell whether init() ran.
    std::string m_Caption = "design";
    int16_t m_Margin = -1, m_Tint = -1;
    FontRef m_Font;
    float m_Ratio = -1;
};

class PropertyRows : public ::testing::Test {
protected:
    void SetUp() override {
        g_writes.clear();
        // createUserControl finds the class by this name, so registration must come before
        // place().
        registerControl<Sample>("Sample", 1000, 500);
    }
    // A null bag makes a new instance with the init() defaults; otherwise the rows are restored
    // from the bag.
    Sample& place(PropertyBag* bag) {
        auto& site = createUserControl(*form, "Sample", "Sample1", -1, form.get(), 0, 0, 900, 450, bag);
        return *site.as<Sample>();
    }
    // Declared before form, so the form is destroyed first, while the fake system still exists.
    host::testing::FakeOsScope fake;
    std::shared_ptr<Form> form = std::make_shared<Form>("frmRows");
};

// Every row, stored with a value that differs from its default.
PropertyBag fullBag() {
    // Appended in an order that matches neither the read order nor the write order, so neither can
    // come from the bag by accident.
    PropertyBag bag;
    bag.append("Ratio", 2.5f);
    bag.append("Font", Variant(Font::make("Courier", 12)));
    bag.append("DrawWidth", int16_t(4));
    bag.append("Caption", "stored");
    bag.append("Gap", int16_t(90));
    bag.append("Tint", int16_t(7));
    return bag;
}

TEST_F(PropertyRows, ReadAndWriteTakeTheRowsInTheirOrderWithTheirKeys) {
    PropertyBag bag = fullBag();
    bag.append("CAPTION", "stored again");   // a key stored twice: the first is read
    std::vector<std::string> reads;
    // Must be set before place(), which does the reading.
    bag.onRead = [&](std::string_view key, const Variant&, const Variant&) { reads.emplace_back(key); };
    Sample& s = place(&bag);

    EXPECT_EQ(reads, (std::vector<std::string>{"Caption", "Ratio", "Tint", "Gap", "Font", "DrawWidth"}));
    // A field or a forwarded child is restored quietly, unless the row says otherwise.
    EXPECT_EQ(g_writes, (std::vector<std::string>{"Margin"}));
    EXPECT_EQ(s.m_Caption, "stored");
    EXPECT_EQ(s.m_Margin, 90);
    EXPECT_EQ(s.m_Font->Name(), "Courier");
    EXPECT_EQ(s.picFace.surface().DrawWidth(), 4);
    EXPECT_EQ(s.m_Tint, 7);
    EXPECT_FLOAT_EQ(s.m_Ratio, 2.5f);

    PropertyBag saved;
    s.WriteProperties(saved);
    EXPECT_EQ(saved.keys(), (std::vector<std::string>{"Caption", "Tint", "Gap", "Font", "DrawWidth", "Ratio"}));
    // identical() compares the type too, so the value must come back as an Integer 90, not a Long.
    EXPECT_TRUE(saved.ReadProperty("Gap").identical(Variant(int16_t(90))));
    EXPECT_TRUE(saved.ReadProperty("Font").identical(Variant(s.m_Font)));
}

TEST_F(PropertyRows, ANewInstanceStartsAtTheDefaultsQuietlyAndStoresNothing) {
    Sample& s = place(nullptr);
    EXPECT_TRUE(g_writes.empty());
    EXPECT_EQ(s.m_Caption, "Sample");
    EXPECT_EQ(s.m_Margin, 45);
    EXPECT_EQ(s.m_Font, s.AmbientFont()) << "the ambient font object itself";
    EXPECT_EQ(s.m_Tint, 0);
    EXPECT_FLOAT_EQ(s.m_Ratio, -1) << "a row without init() keeps its design value";

    // The design value -1 differs from the default 1.5 and would be stored, so it is set to the
    // default first.
    s.m_Ratio = 1.5f;
    PropertyBag saved;
    s.WriteProperties(saved);
    EXPECT_TRUE(saved.entries().empty());
}

TEST_F(PropertyRows, LateBindingReachesTheRowsInDeclarationOrder) {
    Sample& s = place(nullptr);
    std::vector<std::string> names, changed;
    for (const Member& m : s.classInfo().members()) names.push_back(m.name);
    EXPECT_EQ(names, (std::vector<std::string>{"Caption", "Poke", "Margin", "Font", "DrawWidth", "Tint", "Ratio"}));
    EXPECT_EQ(s.classInfo().find("drawwidth")->description, "Line width.");

    s.onPropertyChanged = [&](std::string_view key) { changed.emplace_back(key); };
    Control& site = s.Extender();
    site.let("DrawWidth", int16_t(3));
    site.let("Margin", 12.0);
    EXPECT_EQ(s.picFace.surface().DrawWidth(), 3) << "a forwarded write reaches the child";
    EXPECT_EQ(site.get("DrawWidth").toInt(), 3);
    EXPECT_EQ(s.m_Margin, 12);
    // Surface knows nothing of Sample's notifications, so the row raises DrawWidth itself; for
    // Margin the setter's own Gap is the only one.
    EXPECT_EQ(changed, (std::vector<std::string>{"DrawWidth", "Gap"}));

    // Restoring a forwarded row goes straight into the child, without a notification.
    changed.clear();
    PropertyBag bag;
    bag.append("DrawWidth", int16_t(5));
    s.readRow(bag, "DrawWidth");
    EXPECT_EQ(s.picFace.surface().DrawWidth(), 5);
    EXPECT_TRUE(changed.empty());
}

TEST_F(PropertyRows, AFailingRestoreEndsTheReadUnlessTheRowIgnoresErrors) {
    Sample& s = place(nullptr);

    PropertyBag badTint;
    // Tint is read before Gap, so a restored Gap shows that the read went past the failure.
    badTint.append("Tint", "not a number");
    badTint.append("Gap", int16_t(60));
    s.ReadProperties(badTint);
    EXPECT_EQ(s.m_Tint, 0) << "the refused value is skipped";
    EXPECT_EQ(s.m_Margin, 60) << "and the read goes on";

    PropertyBag badRatio;
    badRatio.append("Ratio", "not a number");
    // Ratio is read before Tint although both follow Caption, so the failure must leave Tint at 0
    // instead of 9.
    badRatio.append("Tint", int16_t(9));
    try {
        s.ReadProperties(badRatio);
        ADD_FAILURE() << "the refused Ratio was not reported";
    } catch (const HostError& e) {
        EXPECT_EQ(e.number(), err::TypeMismatch);
    }
    EXPECT_EQ(s.m_Tint, 0) << "nothing after the refused value is read";
}

}  // namespace
