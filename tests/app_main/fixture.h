/*
 * Each test gets a freshly created and shown main form, and can compare pictures of its status
 * strip with ones drawn on demand. A test acts on the form, takes shown(), and checks it with
 * samePixels against message() or progress(), which both go through reference() to a second strip
 * on a separate form.
 */
#pragma once
// The main form on the hand-driven host, with a reference strip to compare the status strip with.

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "app/frmMain.h"
#include "host/globals.h"
#include "host/testing/fake_os.h"
#include "host/testing/input.h"
#include "host/user_control.h"

class MainFormTest : public ::testing::Test {
protected:
    void SetUp() override {
        host::App::setPath(ZK_PROGRAM_DIR);
        registerDemoControls();
        form = frmMain::create();
        form->Show();
        host::testing::processEvents();
    }
    void TearDown() override {
        // A test may have unloaded the form itself, so only a form still loaded is unloaded here.
        if (form && form->loaded()) form->Unload();
    }

    host::UserControlSite& button(int16_t index) { return form->ctl<host::UserControlSite>("cmdAction", index); }
    host::UserControlSite& strip() { return form->ctl<host::UserControlSite>("zkProgress"); }
    std::string caption(const char* label) { return form->control(label).get("Caption").toString(); }

    // What the status strip would show for one call, drawn by a second strip of the same size.
    host::Pixels reference(const std::string& method, host::Args args) {
        // Built on first use and then kept: the size is the status strip's at that moment, and
        // later calls draw on the same strip.
        if (!refForm) {
            refForm = std::make_shared<host::Form>("frmReference");
            refForm->setClientSize(strip().Width(), strip().Height());
            host::PropertyBag bag;
            bag.WriteProperty("Font", host::Variant(host::Font::make()));
            host::createUserControl(*refForm, "zkProgress", "refStrip", -1, refForm.get(), 0, 0, strip().Width(),
                                    strip().Height(), &bag);
            refForm->Show();
        }
        auto& ref = refForm->ctl<host::UserControlSite>("refStrip");
        ref.call(method, args);
        host::testing::processEvents();
        return host::testing::grab(ref);
    }
    host::Pixels message(const std::string& text) { return reference("DisplayMessage", {host::Variant(text)}); }
    host::Pixels progress(int max, int current, const std::string& text) {
        return reference("DisplayProgress", {host::Variant(max), host::Variant(current), host::Variant(text)});
    }
    host::Pixels shown() {
        host::testing::processEvents();
        return host::testing::grab(strip());
    }

    // Declared first, so it is constructed before both forms and destroyed after them.
    host::testing::FakeOsScope fake;
    std::shared_ptr<frmMain> form;
    std::shared_ptr<host::Form> refForm;
};

// Sizes count too: blank 2x6 and 3x4 pictures both have 12 pixels, yet differ.
inline bool samePixels(const host::Pixels& a, const host::Pixels& b) {
    return a.width == b.width && a.height == b.height && a.data == b.data;
}
