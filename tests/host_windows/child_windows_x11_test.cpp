// The windows the X server is given when a form opens: only the form's own top-level window.
// A control inside the form, and every window a control is made of, lives inside the form's
// window without a top-level window of its own, not even for a moment while it is created
// (a top-level window made and then reparented costs the server a window, a title and
// properties per control, and was how thousands of buttons took seconds to open).
//
// A second connection to the server watches the root window for windows created
// below it; those of this program are told apart by the connection's resource ids.

#include <gtest/gtest.h>

#include <QGuiApplication>
#include <xcb/xcb.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "app/demoForms.h"
#include "app/frmMain.h"
#include "host/form.h"
#include "host/form_file.h"
#include "host/globals.h"
#include "host/testing/fake_os.h"
#include "host/testing/input.h"
#include "host/testing/window_manager.h"
#include "host/testing/x_server.h"

namespace {

using host::testing::eventually;

[[maybe_unused]] ::testing::Environment* const windowManager =
    ::testing::AddGlobalTestEnvironment(new host::testing::WindowManager);

xcb_connection_t* programConnection() {
    auto* x11 = qApp->nativeInterface<QNativeInterface::QX11Application>();
    return x11 ? x11->connection() : nullptr;
}

void roundTrip(xcb_connection_t* c) { std::free(xcb_get_input_focus_reply(c, xcb_get_input_focus(c), nullptr)); }

// What happened below the root window, as a second client sees it.
struct TopLevels {
    std::vector<xcb_window_t> created;
};

class RootWatcher {
public:
    RootWatcher() : c_(xcb_connect(nullptr, nullptr)) {
        if (xcb_connection_has_error(c_)) return;
        root_ = xcb_setup_roots_iterator(xcb_get_setup(c_)).data->root;
        const uint32_t mask = XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY;
        xcb_change_window_attributes(c_, root_, XCB_CW_EVENT_MASK, &mask);
        roundTrip(c_);
        const xcb_setup_t* program = xcb_get_setup(programConnection());
        base_ = program->resource_id_base;
        idMask_ = program->resource_id_mask;
    }
    ~RootWatcher() { xcb_disconnect(c_); }
    bool ok() const { return !xcb_connection_has_error(c_) && programConnection(); }

    // Everything of this program's that reached the server so far, since the last take.
    TopLevels take() {
        roundTrip(programConnection());
        roundTrip(c_);
        TopLevels t;
        while (xcb_generic_event_t* e = xcb_poll_for_event(c_)) {
            const uint8_t type = e->response_type & 0x7F;
            if (type == XCB_CREATE_NOTIFY) {
                auto* n = reinterpret_cast<xcb_create_notify_event_t*>(e);
                if (n->parent == root_ && ours(n->window)) t.created.push_back(n->window);
            }
            std::free(e);
        }
        return t;
    }

private:
    bool ours(xcb_window_t w) const { return (w & ~idMask_) == base_; }
    xcb_connection_t* c_;
    xcb_window_t root_ = 0;
    uint32_t base_ = 0, idMask_ = 0;
};

// A form of many buttons in one control array, as a generated form file.
std::string buttonForm(int n) {
    const auto path = std::filesystem::temp_directory_path() / ("zkdemo-windows-test-" + std::to_string(::getpid()) + ".json");
    std::ofstream out(path);
    out << R"({"format": "zkdemo-form", "version": 1, "form": {"Name": "frmButtons", "Caption": "Buttons",)"
        << R"( "ClientWidth": 6000, "ClientHeight": 4500, "ScaleMode": 1}, "controls": [)";
    for (int i = 0; i < n; ++i)
        out << (i ? "," : "") << R"({"class": "ZkButton", "name": "cmdItem", "index": )" << i
            << R"(, "container": "frmButtons", "rect": [)" << (i % 10) * 600 << ", " << (i / 10) * 400
            << R"(, 570, 360], "properties": [["Caption", {"string": "Item )" << i << R"("}]]})";
    out << "]}\n";
    return path.string();
}

struct FormCase {
    const char* name;
    std::shared_ptr<host::Form> (*open)();
};

class ChildWindowsOnX11 : public ::testing::TestWithParam<FormCase> {};

TEST_P(ChildWindowsOnX11, OpeningTheFormGivesTheServerOneTopLevelWindowOnly) {
    ASSERT_TRUE(host::testing::onRealDisplay());
    ASSERT_TRUE(eventually(host::testing::WindowManager::running)) << "openbox did not start";
    host::testing::FakeOsScope fake;
    host::App::setPath(ZK_PROGRAM_DIR);
    registerDemoControls();

    // The toolkit makes a window of its own with the program's first top-level window.
    static const auto firstWindow = std::make_shared<host::Form>("frmFirst");
    RootWatcher watcher;
    ASSERT_TRUE(watcher.ok()) << "no second connection to the X server";
    host::testing::processEvents();
    watcher.take();

    std::shared_ptr<host::Form> form = GetParam().open();
    ASSERT_TRUE(form);
    const TopLevels loaded = watcher.take();

    form->Show();
    ASSERT_TRUE(eventually([&] { return host::testing::findWindow(form->Caption()).has_value(); }))
        << "the form's window never appeared";
    const TopLevels shown = watcher.take();
    const size_t created = loaded.created.size() + shown.created.size();
    EXPECT_EQ(created, 1u) << created << " top-level windows created for one form of "
                           << form->ownedControls().size() << " controls";
    form->Unload();
}

INSTANTIATE_TEST_SUITE_P(
    Forms, ChildWindowsOnX11,
    ::testing::Values(FormCase{"frmMain", [] { return createDemoForm("frmMain"); }},
                      FormCase{"frmSplitter", [] { return createDemoForm("frmSplitter"); }},
                      FormCase{"frmGallery", [] { return createDemoForm("frmGallery"); }},
                      FormCase{"FiftyButtons",
                               [] {
                                   auto form = std::make_shared<host::Form>("frmButtons");
                                   const std::string path = buttonForm(50);
                                   host::loadFormFile(*form, path);
                                   std::filesystem::remove(path);
                                   return form;
                               }}),
    [](const ::testing::TestParamInfo<FormCase>& info) { return std::string(info.param.name); });

}  // namespace
