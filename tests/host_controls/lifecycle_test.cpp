// The lifecycle the host drives, seen through a control that records every notification,
// and late binding through a control's extender.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "host/children.h"
#include "host/form.h"
#include "host/testing/fake_os.h"
#include "host/user_control.h"

using namespace host;

namespace {

// One list for the controls and the form, so that the order between them can be checked. It is
// global because the host creates the controls from a class name, which leaves no place to hand
// them a list.
std::vector<std::string> g_log;

// Hears its own lifecycle as a user control and the form's as a listener; entries of the second
// kind start with "link.".
class Recorder : public UserControl, public FormListener {
public:
    Recorder() { declareEvents({"Poked", "Changed"}); }
    const ClassInfo& classInfo() const override {
        // Built once and shared by all instances. The names given here are those that get, let and
        // call find through the extender.
        static ClassInfo info = [] {
            ClassBuilder<Recorder> b("Recorder", &UserControl::baseClassInfo());
            b.prop("Value", &Recorder::Value, &Recorder::setValue);
            b.method0("Poke", &Recorder::Poke);
            return b.take();
        }();
        return info;
    }
    void Initialize() override { g_log.push_back(Extender().Name() + ".Initialize"); }
    void InitProperties() override { g_log.push_back(Extender().Name() + ".InitProperties"); }
    // Runs only for a control created with a bag, so only such a control links itself to the form
    // and logs the "link." entries. A value missing from the bag reads as 7.
    void ReadProperties(PropertyBag& bag) override {
        g_log.push_back(Extender().Name() + ".ReadProperties");
        value_ = bag.ReadProperty("Value", int16_t(7)).toInt();
        linkParentForm(this);
    }
    // The default has to match the one in ReadProperties, since a bag may leave out a value equal
    // to it.
    void WriteProperties(PropertyBag& bag) override { bag.WriteProperty("Value", value_, int16_t(7)); }
    void Resize() override { g_log.push_back(Extender().Name() + ".Resize"); }
    void Show() override { g_log.push_back(Extender().Name() + ".Show"); }
    // Logged without a name, so the test does not tell which of two controls ended first.
    void Terminate() override { g_log.push_back("Terminate"); }
    void formLoad() override { g_log.push_back("link.Load"); }
    void formActivate() override { g_log.push_back("link.Activate"); }
    void formUnload(int16_t&) override { g_log.push_back("link.Unload"); }

    int16_t Value() const { return value_; }
    void setValue(int16_t v) {
        value_ = v;
        PropertyChanged("Value");
    }
    void Poke() { RaiseEvent("Poked"); }

private:
    // InitProperties leaves this alone, so a new control starts at 0, not at the 7 used when
    // reading.
    int16_t value_ = 0;
};

class LoggingForm : public Form {
public:
    LoggingForm() : Form("frmLog") {}
    void Form_Load() override { g_log.push_back("Form_Load"); }
    void Form_Activate() override { g_log.push_back("Form_Activate"); }
    void Form_Unload(int16_t&) override { g_log.push_back("Form_Unload"); }
};

class Lifecycle : public ::testing::Test {
protected:
    void SetUp() override {
        g_log.clear();
        registerControl<Recorder>("Recorder", 1000, 500);
    }
    // As a member it outlives the forms, which are local to the test bodies.
    host::testing::FakeOsScope fake;
};

// rec1 gets a bag and so reads its properties; rec2 gets none and initialises them instead.
TEST_F(Lifecycle, RestoredControlsReadTheirValuesBeforeTheFormLoads) {
    auto form = std::make_shared<LoggingForm>();
    PropertyBag bag;
    bag.WriteProperty("Value", int16_t(3), int16_t(7));
    createUserControl(*form, "Recorder", "rec1", -1, form.get(), 0, 0, 900, 450, &bag);
    createUserControl(*form, "Recorder", "rec2", -1, form.get(), 0, 600, 900, 450, nullptr);
    form->Show();
    form->Unload();
    // Each control is finished, Resize included, before the next is created, and both before
    // Form_Load. The form's own handler runs ahead of the listener's for load, activation and
    // unload. "link." entries appear once each, as rec2 never linked.
    std::vector<std::string> expected = {
        "rec1.Initialize", "rec1.ReadProperties", "rec1.Resize",  //
        "rec2.Initialize", "rec2.InitProperties", "rec2.Resize",  //
        "Form_Load", "link.Load", "rec1.Show", "rec2.Show", "Form_Activate", "link.Activate",
        "Form_Unload", "link.Unload", "Terminate", "Terminate"};
    EXPECT_EQ(g_log, expected);
}

// "left" is answered by the extender with the position given at creation, "VALUE" and "poke" by
// the Recorder's own members; all are found in any case.
TEST_F(Lifecycle, ExtenderMembersComeFirstThenTheControlsOwn) {
    auto form = std::make_shared<Form>("frmBind");
    auto& site = createUserControl(*form, "Recorder", "rec", -1, form.get(), 150, 300, 900, 450, nullptr);
    std::vector<std::string> events;
    form->handle("REC", "poked", [&](Event& e) { events.push_back(std::string(e.name) + "#" + std::to_string(e.number)); });

    EXPECT_FLOAT_EQ(site.get("left").toSingle(), 150.f);
    site.let("VALUE", int16_t(42));
    EXPECT_EQ(site.get("Value").toInt(), 42);
    site.call("poke");
    // The handler was bound as "poked", but the event carries its name as declared.
    EXPECT_EQ(events, std::vector<std::string>{"Poked#1"});

    try {
        site.get("NoSuchThing");
        FAIL() << "an unknown member must raise";
    } catch (const HostError& e) {
        // 438 is the error number for a member the object does not have.
        EXPECT_EQ(e.number(), 438);
    }
    // A text that is not a number cannot go into a 16-bit property.
    try {
        site.let("Value", "twelve");
        FAIL();
    } catch (const HostError& e) {
        EXPECT_EQ(e.number(), 13);
    }
    // The refused assignment must leave the earlier value in place.
    EXPECT_EQ(site.get("Value").toInt(), 42);
}

// The unload happens inside the handler, while Poke and RaiseEvent are still running on the
// control.
TEST_F(Lifecycle, AHandlerMayUnloadTheFormThatRaisedTheEvent) {
    auto form = std::make_shared<Form>("frmExit");
    createUserControl(*form, "Recorder", "cmdExit", -1, form.get(), 0, 0, 900, 450, nullptr);
    form->handle("cmdExit", "Poked", [&](Event&) { form->Unload(); });
    form->Show();
    auto& rec = form->ctl<UserControlSite>("cmdExit");
    // Keeps the control alive until the test ends, though the unload empties the form's list in
    // the middle of the call.
    auto keep = rec.control().shared_from_this();
    rec.call("Poke");
    EXPECT_FALSE(form->loaded());
    EXPECT_TRUE(form->ownedControls().empty());
}

}  // namespace
