// A picture box drawn on while its form is on a real X display: what the X server shows of the
// form follows, without anything else asking for a paint, and is what the form draws.

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "host/children.h"
#include "host/color.h"
#include "host/form.h"
#include "host/testing/fake_os.h"
#include "host/testing/input.h"
#include "host/testing/window_manager.h"
#include "host/testing/x_server.h"

namespace {

using host::testing::eventually;

[[maybe_unused]] ::testing::Environment* const windowManager =
    ::testing::AddGlobalTestEnvironment(new host::testing::WindowManager);

constexpr uint32_t kBlue = 0x0000FFu, kRed = 0xFF0000u;

void fill(host::PictureBox& box, uint32_t c) {
    host::Surface& s = box.surface();
    s.Line(0, 0, s.ScaleWidth(), s.ScaleHeight(), host::RGB(c >> 16, (c >> 8) & 0xFF, c & 0xFF), host::LineForm::FilledBox);
}

TEST(SurfaceShowOnX11, TheScreenShowsEachDrawingOfAShownBox) {
    ASSERT_TRUE(host::testing::onRealDisplay());
    host::testing::FakeOsScope fake;
    auto form = std::make_shared<host::Form>("frmShowX11");
    form->setCaption("Drawn boxes on X");
    form->setClientSize(3000, 1500);
    auto& box = form->add<host::PictureBox>("picDrawn");
    box.Move(150, 150, 1500, 750);   // (10, 10), 100 x 50 pixels
    box.setBorderStyle(0);
    box.surface().setAutoRedraw(true);
    fill(box, kBlue);
    form->Show();
    std::string window;
    ASSERT_TRUE(eventually([&] {
        window = host::testing::findWindow(form->Caption()).value_or("");
        return !window.empty();
    })) << "the form's window never appeared";

    // The colour the server shows at (x, y) of the form's inside.
    auto shownAt = [&](int x, int y) -> uint32_t {
        const auto px = host::testing::serverPixels(window);
        return px && px->contains(x, y) ? px->at(x, y) : 0xFFFFFFFFu;
    };
    ASSERT_TRUE(eventually([&] { return shownAt(20, 20) == kBlue; })) << "the first paint never reached the screen";
    for (uint32_t colour : {kRed, kBlue, kRed}) {
        SCOPED_TRACE(colour);
        fill(box, colour);
        EXPECT_TRUE(eventually([&] { return shownAt(20, 20) == colour && shownAt(109, 59) == colour; }))
            << "the screen shows " << std::hex << shownAt(20, 20);
    }
    EXPECT_TRUE(eventually([&] {
        const auto px = host::testing::serverPixels(window);
        return px && px->data == host::testing::grab(*form).data;
    })) << "the screen differs from what the form draws";
    form->Unload();
}

}  // namespace
