/*
 * Colours and positions six Line children that the struct holds by reference, so both methods are
 * const and still change the lines themselves.
 */
#include "host/etched_frame.h"

namespace host {

void EtchedFrame::colour(OLE_COLOR shadow, OLE_COLOR highlight) const {
    top.setBorderColor(shadow);
    middle.setBorderColor(highlight);
    bottom.setBorderColor(shadow);
    leftBorder.setBorderColor(shadow);
    middleBorder.setBorderColor(highlight);
    rightBorder.setBorderColor(shadow);
}

void EtchedFrame::place(float width, float height) const {
    top.setX1(0);
    top.setX2(width);
    top.setY1(0);
    top.setY2(0);

    middle.setX1(top.X1());
    middle.setX2(top.X2());
    middle.setY1(top.Y1() + kInset);
    middle.setY2(top.Y2() + kInset);

    bottom.setX1(top.X1());
    bottom.setX2(top.X2());
    // At a height of 500 the bottom line lies at 490, where the left and right edges also end,
    // while the light inner edge stops at 475.
    bottom.setY1(height - kInset);
    bottom.setY2(bottom.Y1());

    leftBorder.setX1(0);
    leftBorder.setX2(0);
    leftBorder.setY1(kInset);
    leftBorder.setY2(height - kInset);

    middleBorder.setX1(kInset);
    middleBorder.setX2(kInset);
    middleBorder.setY1(kInset);
    middleBorder.setY2(height - kMiddleBorderShortening);

    rightBorder.setX1(width - kRightInset);
    rightBorder.setX2(rightBorder.X1());
    rightBorder.setY1(kRightInset);
    rightBorder.setY2(height - kInset);
}

}  // namespace host
