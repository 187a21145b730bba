/*
 * Puts a ZkButton on a shown form under a replaced set of OS services, and turns the pixels of its
 * face into values a test can compare. The OS scope must be in place before the form is built and
 * outlive it, which the member order in ButtonHarness ensures. Handlers then append to the
 * harness's event lists, while the free functions work on grabbed pixels alone.
 */
#include "button_harness.h"

#include <ostream>

#include "host/os.h"
#include "host/user_control.h"

namespace zktest {

WatchingOsScope::WatchingOsScope() {
    auto os = std::make_unique<WatchingOs>();
    // Keeps a raw pointer because the next line gives ownership to the host.
    os_ = os.get();
    previous_ = host::setOs(std::move(os));
}

WatchingOsScope::~WatchingOsScope() { host::setOs(std::move(previous_)); }

host::PictureRef solidPicture(host::OLE_COLOR c, int w, int h) {
    return host::makeBitmap(host::Pixels(w, h, px(c)));
}

ButtonHarness::ButtonHarness(ButtonOptions options) : form(std::make_shared<host::Form>("frmTest")) {
    fake->setCursorPos(-1000, -1000);
    form->setClientSize(4000, 3000);
    form->setDesignMode(options.designMode);
    registerZkButton();
    site = &host::createUserControl(*form, "ZkButton", "cmdTest", -1, form.get(), 300, 300, options.width,
                                    options.height, options.bag);
    button = site->as<ZkButton>();
    for (const char* name : {"MouseEnter", "MouseExit", "Click"})
        form->handle("cmdTest", name, [this, name](host::Event&) { events.push_back(name); });
    form->handle("cmdTest", "KeyPress", [this](host::Event& e) {
        events.push_back("KeyPress " + std::to_string(e.args.at(0).toInt()));
    });
    // Hooked up after creation, so changes notified while the control is being created are not
    // recorded.
    button->onPropertyChanged = [this](std::string_view name) { propertyChanges.emplace_back(name); };
    form->load();
    form->Show();
    host::testing::processEvents();
}

ButtonHarness::~ButtonHarness() {
    // Unloads while the event lists the handlers write to still exist; a test may already have
    // unloaded the form.
    if (form->loaded()) form->Unload();
}

host::PictureBox& ButtonHarness::picButton() const { return button->ctl<host::PictureBox>("picButton"); }
host::PictureBox& ButtonHarness::picBuffer() const { return button->ctl<host::PictureBox>("picBuffer"); }

Look lookOf(const host::Pixels& face, uint32_t back) {
    const uint32_t corner = face.at(0, 0);
    // Tested first, so a white back colour gives Normal, not Raised.
    if (corner == back) return Look::Normal;
    if (corner == px(0xFFFFFF)) return Look::Raised;
    if (corner == px(0x808080)) return Look::Sunken;
    return Look::Other;
}

std::optional<Box> boxOf(const host::Pixels& p, uint32_t colour) {
    std::optional<Box> b;
    for (int y = 0; y < p.height; ++y)
        for (int x = 0; x < p.width; ++x) {
            if (p.at(x, y) != colour) continue;
            // The first match seeds all four sides: (3,1) then (1,2) gives (1,1)-(3,2).
            if (!b) b = Box{x, y, x, y};
            b->left = std::min(b->left, x);
            b->top = std::min(b->top, y);
            b->right = std::max(b->right, x);
            b->bottom = std::max(b->bottom, y);
        }
    return b;
}

bool operator==(const Box& a, const Box& b) {
    return a.left == b.left && a.top == b.top && a.right == b.right && a.bottom == b.bottom;
}

std::ostream& operator<<(std::ostream& os, const Box& b) {
    return os << "(" << b.left << "," << b.top << ")-(" << b.right << "," << b.bottom << ")";
}

int interiorDifferences(const host::Pixels& a, const host::Pixels& b) {
    // Exceeds any real count: 16x16 gives 257, against at most 196 interior pixels.
    if (a.width != b.width || a.height != b.height) return a.width * a.height + 1;
    int n = 0;
    for (int y = 1; y + 1 < a.height; ++y)
        for (int x = 1; x + 1 < a.width; ++x) n += a.at(x, y) != b.at(x, y);
    return n;
}

}  // namespace zktest
