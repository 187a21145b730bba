// ZkPicture's layout pass and scrolling.
//
// The frame's scale is a hundredth of its inner width and height, so every position and
// size inside it, and every scroll value, is a percentage of the visible part: a value of
// 30 on hHor shifts the surface left by 30 % of the frame's inner width, and one arrow click
// (small change 1) moves it by one hundredth.
//
// With a bar visible, its maximum is the part of the surface that does not fit into the
// visible part of the frame: the vertical maximum counts the height taken by the horizontal
// bar, the horizontal maximum the width taken by the vertical bar. The horizontal test
// itself ignores the vertical bar (and the vertical test the horizontal bar), so a picture
// only a little wider than the frame gets one bar that covers its bottom strip.
//
// The pass holds no state: each run recomputes everything from the children's current
// sizes, read afresh at every step. The bars keep their values across a pass, while the
// surface returns to the frame's top-left corner until the next change of a bar.

#include "controls/picture/ZkPicture.h"

#include "host/errors.h"
#include "host/variant.h"

void ZkPicture::RefreshControl() {
    // Every step runs on its own and a failing one is skipped; a test that fails counts as
    // true. The pass never reports an error to its caller.
    host::IgnoreErrors ie;
    host::PictureBox& frame = picContainer;
    host::Surface& units = frame.surface();
    const auto W = [&] { return units.ScaleWidth(); };
    const auto H = [&] { return units.ScaleHeight(); };
    const auto bw = [&] { return vVert.Width(); };
    const auto bh = [&] { return hHor.Height(); };

    ie([&] { units.setBackColor(picImage.surface().BackColor()); });
    ie([&] { frame.Move(0, 0, Width(), Height()); });
    ie([&] { units.setScaleHeight(100); });
    ie([&] { units.setScaleWidth(100); });
    ie([&] { picImage.Move(0, 0); });

    ie([&] { hHor.setVisible(picImage.Width() > W()); });
    ie([&] { vVert.setVisible(picImage.Height() > H()); });

    // A bar's maximum is set whether or not the bar shows.
    if (ie.test([&] { return hHor.Visible(); })) {
        ie([&] { vVert.Move(W() - bw(), 0, bw(), H() - bh()); });
        ie([&] { picResize.Move(W() - bw(), H() - bh(), bw(), bh()); });
        ie([&] { vVert.setMax(host::toInt16(picImage.Height() - H() + bh())); });
    } else {
        ie([&] { vVert.Move(W() - bw(), 0, bw(), H()); });
        ie([&] { vVert.setMax(host::toInt16(picImage.Height() - H())); });
    }

    if (ie.test([&] { return vVert.Visible(); })) {
        ie([&] { hHor.Move(0, H() - bh(), W() - bw()); });
        ie([&] { picResize.Move(W() - bw(), H() - bh(), bw(), bh()); });
        ie([&] { hHor.setMax(host::toInt16(picImage.Width() - W() + bw())); });
    } else {
        ie([&] { hHor.Move(0, H() - bh(), W()); });
        ie([&] { hHor.setMax(host::toInt16(picImage.Width() - W())); });
    }

    ie([&] { picResize.setVisible(hHor.Visible() && vVert.Visible()); });
}

void ZkPicture::PositionImage() {
    const int16_t left = hHor.Value();
    const int16_t top = vVert.Value();
    picImage.Move(-static_cast<float>(left), -static_cast<float>(top));
}
