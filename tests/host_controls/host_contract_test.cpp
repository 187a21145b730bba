// Promises of the host: a handler bound to a name that does not exist stops the form when it
// loads; the first showing of a form raises Resize once per size change; fonts pass by
// reference.
#include <gtest/gtest.h>

#include <QWidget>
#include <memory>
#include <string>
#include <vector>

#include "host/children.h"
#include "host/color.h"
#include "host/font.h"
#include "host/form.h"
#include "host/testing/fake_os.h"
#include "host/testing/input.h"
#include "host/user_control.h"

using namespace host;

namespace {

std::vector<std::string> g_log;

class Beeper : public UserControl {
public:
    Beeper() { declareEvents({"Beep"}); }
    const ClassInfo& classInfo() const override {
        static const ClassInfo info = ClassBuilder<Beeper>("Beeper", &UserControl::baseClassInfo()).take();
        return info;
    }
    void Show() override { g_log.push_back(Extender().Name() + ".Show"); }
};

// A control class whose own code binds a handler to a child event that does not exist.
class Misbound : public UserControl {
public:
    Misbound() {
        add<PictureBox>("picFace");
        handle("picFace", "MouseEnter", [](Event&) {});
    }
    const ClassInfo& classInfo() const override {
        static const ClassInfo info = ClassBuilder<Misbound>("Misbound", &UserControl::baseClassInfo()).take();
        return info;
    }
};

// A control class that notes, as its constructor runs, which window its own window lies in.
QWidget* g_windowParentAtConstruction = nullptr;
bool g_topLevelAtConstruction = false;
class WindowWatcher : public UserControl {
public:
    WindowWatcher() {
        auto* w = static_cast<QWidget*>(nativeWindow());
        g_windowParentAtConstruction = w->parentWidget();
        g_topLevelAtConstruction = w->isWindow();
    }
    const ClassInfo& classInfo() const override {
        static const ClassInfo info = ClassBuilder<WindowWatcher>("WindowWatcher", &UserControl::baseClassInfo()).take();
        return info;
    }
};

class LoggingForm : public Form {
public:
    LoggingForm() : Form("frmBind") {}
    void Form_Load() override { g_log.push_back("Form_Load"); }
    void Form_Resize() override { g_log.push_back("Form_Resize"); }
};

class HostContract : public ::testing::Test {
protected:
    void SetUp() override {
        g_log.clear();
        registerControl<Beeper>("Beeper", 600, 600);
        registerControl<Misbound>("Misbound", 600, 600);
        form->setClientSize(3000, 2000);
        form->add<Timer>("timTick");
        createUserControl(*form, "Beeper", "bpr", 0, form.get(), 0, 0, 600, 600, nullptr);
        createUserControl(*form, "Beeper", "bpr", 1, form.get(), 600, 0, 600, 600, nullptr);
    }
    host::testing::FakeOsScope fake;
    std::shared_ptr<LoggingForm> form = std::make_shared<LoggingForm>();
};

struct Binding {
    const char* control;
    const char* event;
    const char* error;   // empty: the form loads
};

TEST_F(HostContract, AHandlerForANameTheFormLacksStopsTheLoadNamingIt) {
    const Binding rows[] = {
        {"BPR", "beep", ""},
        {"timTick", "Timer", ""},
        {"bprr", "Beep", "frmBind: a handler is bound to bprr.Beep, but there is no control named bprr"},
        {"bpr", "Bep", "frmBind: a handler is bound to bpr.Bep, but bpr (Beeper) raises no event Bep"},
        {"timTick", "Tick", "frmBind: a handler is bound to timTick.Tick, but timTick (Timer) raises no event Tick"},
    };
    for (const Binding& row : rows) {
        SCOPED_TRACE(std::string(row.control) + "." + row.event);
        auto f = std::make_shared<LoggingForm>();
        f->add<Timer>("timTick");
        createUserControl(*f, "Beeper", "bpr", 0, f.get(), 0, 0, 600, 600, nullptr);
        f->handle(row.control, row.event, [](Event&) {});
        g_log.clear();
        if (*row.error == 0) {
            EXPECT_NO_THROW(f->load());
            EXPECT_EQ(g_log, std::vector<std::string>{"Form_Load"});
            continue;
        }
        try {
            f->load();
            ADD_FAILURE() << "the form loaded";
        } catch (const UnboundHandlerError& e) {
            EXPECT_EQ(std::string(e.what()), row.error);
        }
        EXPECT_FALSE(f->loaded());
        EXPECT_TRUE(g_log.empty()) << "Load must not run";
    }
}

// Handlers are found by control and event name in any case; binding the same pair again
// (in another spelling) replaces the first handler instead of running both, and the module
// still loads.
TEST_F(HostContract, AHandlerIsFoundInAnyCaseAndABindingAgainReplacesIt) {
    auto f = std::make_shared<LoggingForm>();
    Timer& tick = f->add<Timer>("timTick");
    createUserControl(*f, "Beeper", "bpr", 0, f.get(), 0, 0, 600, 600, nullptr);
    createUserControl(*f, "Beeper", "bpr", 1, f.get(), 600, 0, 600, 600, nullptr);
    f->handle("BPR", "beep", [](Event& e) { g_log.push_back("first " + std::to_string(e.index())); });
    f->handle("timtick", "TIMER", [](Event&) { g_log.push_back("tick"); });
    f->handle("bpr", "BEEP", [](Event& e) { g_log.push_back("second " + std::to_string(e.index())); });
    EXPECT_TRUE(f->handles("Bpr", "Beep"));
    EXPECT_TRUE(f->handles("TIMTICK", "timer"));
    EXPECT_FALSE(f->handles("bpr", "Timer"));
    EXPECT_FALSE(f->handles("timTick", "Beep"));
    ASSERT_NO_THROW(f->load());
    g_log.clear();

    const auto beeper = [&](int16_t index) { return dynamic_cast<UserControlSite&>(f->control("bpr", index)).as<Beeper>(); };
    beeper(1)->RaiseEvent("Beep");
    tick.setInterval(50);
    tick.setEnabled(true);
    fake->advance(50);
    tick.setEnabled(false);
    beeper(0)->RaiseEvent("beep");
    EXPECT_EQ(g_log, (std::vector<std::string>{"second 1", "tick", "second 0"}));
}

TEST_F(HostContract, AControlClassThatBindsAMissingChildEventIsNotCreated) {
    try {
        createUserControl(*form, "Misbound", "mis", -1, form.get(), 0, 0, 600, 600, nullptr);
        ADD_FAILURE() << "the control was created";
    } catch (const UnboundHandlerError& e) {
        EXPECT_EQ(std::string(e.what()),
                  "Misbound: a handler is bound to picFace.MouseEnter, but picFace (PictureBox) raises no event "
                  "MouseEnter");
    }
    EXPECT_EQ(form->find("mis"), nullptr);
}

// A class's handlers are checked until they have passed once, and again for a class
// registered anew under the same name.
TEST_F(HostContract, AClassIsCheckedUntilItPassesAndAgainWhenRegisteredAgain) {
    for (int16_t i = 0; i < 2; ++i)
        EXPECT_THROW(createUserControl(*form, "Misbound", "mis", i, form.get(), 0, 0, 600, 600, nullptr),
                     UnboundHandlerError);
    registerControl<Beeper>("Swapped", 600, 600);
    createUserControl(*form, "Swapped", "swp", 0, form.get(), 0, 0, 600, 600, nullptr);
    registerControl<Misbound>("Swapped", 600, 600);
    EXPECT_THROW(createUserControl(*form, "Swapped", "swp", 1, form.get(), 600, 0, 600, 600, nullptr),
                 UnboundHandlerError);
    EXPECT_EQ(form->find("swp", 1), nullptr);
}

// A user control's window is made inside its container's window, never as a window of its
// own on the desktop, not even while its constructor runs; so are those of the user
// controls inside it.
TEST_F(HostContract, AUserControlsWindowLiesInItsContainersWindowFromTheStart) {
    registerControl<WindowWatcher>("WindowWatcher", 600, 600);
    g_topLevelAtConstruction = true;
    auto& site = createUserControl(*form, "WindowWatcher", "ww", -1, form.get(), 0, 0, 600, 600, nullptr);
    EXPECT_FALSE(g_topLevelAtConstruction);
    EXPECT_EQ(g_windowParentAtConstruction, form->nativeWindow());
    auto& inner = createUserControl(site.control(), "WindowWatcher", "wwInner", -1, &site.control(), 0, 0, 300, 300,
                                    nullptr);
    EXPECT_FALSE(g_topLevelAtConstruction);
    EXPECT_EQ(g_windowParentAtConstruction, site.control().nativeWindow());
    EXPECT_EQ(static_cast<QWidget*>(inner.control().nativeWindow())->parentWidget(), site.control().nativeWindow());
}

TEST_F(HostContract, TheFirstShowingRaisesResizeOncePerSizeChange) {
    form->Show();
    EXPECT_EQ(g_log, (std::vector<std::string>{"Form_Load", "Form_Resize", "bpr.Show", "bpr.Show"}));

    g_log.clear();
    form->setClientSize(4500, 2000);
    form->setClientSize(4500, 2000);
    EXPECT_EQ(g_log, std::vector<std::string>{"Form_Resize"});
}

// The label holds the font object it was given: a later change to that object (as a font
// page makes) shows the next time the label is drawn.
TEST_F(HostContract, ALabelDrawsInItsFontObjectAsThatObjectIsNow) {
    constexpr OLE_COLOR kWhite = 0xFFFFFF, kBlack = 0x000000;
    form->surface().setBackColor(kWhite);
    auto& label = form->add<Label>("lblText");
    label.setBackStyle(0);
    label.setForeColor(kBlack);
    label.setCaption("WWWW");
    label.Move(0, 750, 2900, 1200);   // below the two controls of the fixture
    const FontRef font = Font::make("DejaVu Sans", 8);
    label.setFont(font);
    form->Show();
    host::testing::processEvents();
    // The columns the caption's ink spans, left to right.
    auto inkWidth = [&] {
        const Pixels shown = host::testing::grab(*form);
        int first = -1, last = -1;
        for (int x = 0; x < shown.width; ++x)
            for (int y = 50; y < shown.height; ++y)
                if (shown.at(x, y) != colorToPixel(kWhite)) {
                    if (first < 0) first = x;
                    last = x;
                    break;
                }
        return first < 0 ? 0 : last - first + 1;
    };
    const int small = inkWidth();
    ASSERT_GT(small, 0);

    font->setSize(24);   // the form is drawn again as it is read back
    EXPECT_GT(inkWidth(), small * 2) << "the label still draws in the font as it was";
}

}  // namespace
