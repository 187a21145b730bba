#pragma once
// A form with one picture box on it, pictures in distinct colours, and ways to look at
// what the picture box shows.

#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "controls/picture/ZkPicture.h"
#include "host/children.h"
#include "host/color.h"
#include "host/form.h"
#include "host/globals.h"
#include "host/picture.h"
#include "host/property_bag.h"
#include "host/testing/fake_os.h"
#include "host/testing/input.h"
#include "host/user_control.h"

// A picture whose every pixel tells where it came from: red is the column, green the row
// (both modulo 256), blue a constant, so a shifted or altered picture shows at once.
inline uint32_t pixelAt(int x, int y) {
    return (uint32_t(x & 0xFF) << 16) | (uint32_t(y & 0xFF) << 8) | 0x5Au;
}
inline host::PictureRef makePicture(int w, int h) {
    host::Pixels px(w, h);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) px.at(x, y) = pixelAt(x, y);
    return host::makeBitmap(px);
}

inline float twipsX(int pixels) { return pixels * host::Screen::TwipsPerPixelX(); }
inline float twipsY(int pixels) { return pixels * host::Screen::TwipsPerPixelY(); }

class PictureTest : public ::testing::Test {
public:
    PictureTest() {
        registerZkPicture();
        form->setClientSize(twipsX(600), twipsY(500));
    }
    ~PictureTest() override {
        if (form->loaded()) form->Unload();
    }

    // A picture box at the form's top-left corner, sized in pixels; new when bag is null,
    // restored from bag otherwise. The form is shown.
    ZkPicture& place(int widthPx, int heightPx, host::PropertyBag* bag = nullptr) {
        site_ = &host::createUserControl(*form, "ZkPicture", "pic1", -1, form.get(), 0, 0,
                                          twipsX(widthPx), twipsY(heightPx), bag);
        form->load();
        form->Show();
        return *site_->as<ZkPicture>();
    }
    // The same without a border, so that the frame's inner size is the control's size and
    // one frame unit is exactly a hundredth of it.
    ZkPicture& placeBorderless(int widthPx, int heightPx) {
        ZkPicture& pic = place(widthPx, heightPx);
        pic.setBorderStyle(0);
        pic.RefreshControl();
        return pic;
    }

    host::UserControlSite& site() { return *site_; }
    ZkPicture& pic() { return *site_->as<ZkPicture>(); }
    host::PictureBox& image() { return pic().ctl<host::PictureBox>("picImage"); }
    host::PictureBox& frame() { return pic().ctl<host::PictureBox>("picContainer"); }
    host::PictureBox& corner() { return pic().ctl<host::PictureBox>("picResize"); }
    host::ScrollBar& hBar() { return pic().ctl<host::ScrollBar>("hHor"); }
    host::ScrollBar& vBar() { return pic().ctl<host::ScrollBar>("vVert"); }

    // Records the events the form receives from the picture box, by name.
    std::vector<std::string>& recordEvents() {
        for (const auto& ev : ZkPicture::kEvents) {
            std::string name = ev.name;
            form->handle("pic1", name, [this, name](host::Event&) { events.push_back(name); });
        }
        return events;
    }

    host::testing::FakeOsScope fake;
    std::shared_ptr<host::Form> form = std::make_shared<host::Form>("frmTest");
    std::vector<std::string> events;

private:
    host::UserControlSite* site_ = nullptr;
};

// The pixel value a colour shows as.
inline uint32_t shownAs(host::OLE_COLOR c) { return host::colorToPixel(host::resolveColor(c)); }

struct PixelRect {
    int left, top, width, height;
    bool operator==(const PixelRect&) const = default;
};
inline PixelRect pixelRect(const host::Control& c) {
    return {c.pixelLeft(), c.pixelTop(), c.pixelWidth(), c.pixelHeight()};
}
inline std::ostream& operator<<(std::ostream& os, const PixelRect& r) {
    return os << "(" << r.left << ", " << r.top << ", " << r.width << " x " << r.height << ")";
}
