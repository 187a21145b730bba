// The layout pass and scrolling, seen through the bars, the corner square and the pixels
// the frame shows.
//
// The frames here have no border and are 200 pixels square, so one frame unit is two
// pixels and the platform's 17-pixel bars are 8.5 units thick.

#include "picture_fixture.h"

namespace {

constexpr int kFrame = 200;   // pixels
constexpr int kBar = 17;      // the bars' thickness in pixels

struct LayoutCase {
    const char* name;
    int pictureW, pictureH;         // pixels
    bool hShown, vShown, cornerShown;
    PixelRect hRect, vRect;         // where the bars sit in the frame
    int16_t hMax, vMax;
};

// Maxima in frame units: the overflow, plus the other bar's thickness while that bar
// shows; halves go to the even neighbour (-16.5 -> -16, 58.5 -> 58).
const LayoutCase kLayoutCases[] = {
    {"Fits", 150, 150, false, false, false,
     {0, kFrame - kBar, kFrame, kBar}, {kFrame - kBar, 0, kBar, kFrame}, -25, -25},
    {"WiderOnly", 300, 150, true, false, false,
     {0, kFrame - kBar, kFrame, kBar}, {kFrame - kBar, 0, kBar, kFrame - kBar}, 50, -16},
    {"TallerOnly", 150, 300, false, true, false,
     {0, kFrame - kBar, kFrame - kBar, kBar}, {kFrame - kBar, 0, kBar, kFrame}, -16, 50},
    {"LargerBothWays", 300, 300, true, true, true,
     {0, kFrame - kBar, kFrame - kBar, kBar}, {kFrame - kBar, 0, kBar, kFrame - kBar}, 58, 58},
    {"ExactlyAsWide", kFrame, 150, false, false, false,
     {0, kFrame - kBar, kFrame, kBar}, {kFrame - kBar, 0, kBar, kFrame}, 0, -25},
};

class LayoutTable : public PictureTest, public ::testing::WithParamInterface<LayoutCase> {};

TEST_P(LayoutTable, BarsCornerAndMaximaFollowThePicture) {
    const LayoutCase& c = GetParam();
    ZkPicture& pic = placeBorderless(kFrame, kFrame);
    pic.setPicture(makePicture(c.pictureW, c.pictureH));

    EXPECT_EQ(hBar().Visible(), c.hShown);
    EXPECT_EQ(vBar().Visible(), c.vShown);
    EXPECT_EQ(corner().Visible(), c.cornerShown);
    EXPECT_EQ(pixelRect(hBar()), c.hRect);
    EXPECT_EQ(pixelRect(vBar()), c.vRect);
    EXPECT_EQ(hBar().Max(), c.hMax);
    EXPECT_EQ(vBar().Max(), c.vMax);
    if (c.cornerShown) {
        EXPECT_EQ(pixelRect(corner()), (PixelRect{kFrame - kBar, kFrame - kBar, kBar, kBar}));
    }
    EXPECT_EQ(pixelRect(image()), (PixelRect{0, 0, c.pictureW, c.pictureH}));
}

INSTANTIATE_TEST_SUITE_P(Pictures, LayoutTable, ::testing::ValuesIn(kLayoutCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(PictureTest, SmallPictureSitsInTheCornerOnTheSurfaceColour) {
    ZkPicture& pic = placeBorderless(kFrame, kFrame);
    pic.setPicture(makePicture(50, 40));
    // The frame takes the surface's colour over at the next pass.
    image().surface().setBackColor(host::RGB(200, 30, 90));
    pic.RefreshControl();

    host::Pixels shown = host::testing::grab(site());
    EXPECT_EQ(shown.at(0, 0), pixelAt(0, 0));
    EXPECT_EQ(shown.at(49, 39), pixelAt(49, 39));
    EXPECT_EQ(shown.at(120, 20), shownAs(host::RGB(200, 30, 90)));
    EXPECT_EQ(shown.at(kFrame - 1, kFrame - 1), shownAs(host::RGB(200, 30, 90)));
}

TEST_F(PictureTest, AFittingPictureStaysInTheCornerWithTheBarsAtRest) {
    // The maxima of a fitting picture are negative; the bars keep minimum and value 0, so
    // nothing scrolls the surface away from the corner.
    ZkPicture& pic = place(kFrame, kFrame);
    pic.setPicture(makePicture(50, 40));
    EXPECT_EQ(pixelRect(image()), (PixelRect{0, 0, 50, 40}));
    for (host::ScrollBar* bar : {&hBar(), &vBar()}) {
        EXPECT_LT(bar->Max(), 0) << bar->Name();
        EXPECT_EQ(bar->Min(), 0) << bar->Name();
        EXPECT_EQ(bar->Value(), 0) << bar->Name();
    }
}

TEST_F(PictureTest, ABarChangeScrollsTheSurfaceByFrameHundredths) {
    ZkPicture& pic = placeBorderless(kFrame, kFrame);
    pic.setPicture(makePicture(300, 300));

    hBar().setValue(30);
    vBar().setValue(20);
    host::Pixels shown = host::testing::grab(site());
    EXPECT_EQ(shown.at(0, 0), pixelAt(60, 40));
    EXPECT_EQ(shown.at(10, 5), pixelAt(70, 45));
}

TEST_F(PictureTest, OneArrowClickMovesThePictureByOneHundredth) {
    ZkPicture& pic = placeBorderless(kFrame, kFrame);
    pic.setPicture(makePicture(300, 300));
    ASSERT_EQ(hBar().SmallChange(), 1);

    // The right-hand arrow of the horizontal bar.
    host::testing::click(hBar(), hBar().pixelWidth() - kBar / 2, kBar / 2);
    ASSERT_EQ(hBar().Value(), 1);
    EXPECT_EQ(host::testing::grab(site()).at(0, 0), pixelAt(2, 0));

    // The lower arrow of the vertical bar.
    host::testing::click(vBar(), kBar / 2, vBar().pixelHeight() - kBar / 2);
    ASSERT_EQ(vBar().Value(), 1);
    EXPECT_EQ(host::testing::grab(site()).at(0, 0), pixelAt(2, 2));
}

TEST_F(PictureTest, ResizeWhileScrolledReturnsTheSurfaceToTheCorner) {
    ZkPicture& pic = placeBorderless(kFrame, kFrame);
    pic.setPicture(makePicture(300, 300));
    hBar().setValue(20);
    vBar().setValue(10);

    site().Move(0, 0, twipsX(250), twipsY(250));
    EXPECT_EQ(host::testing::grab(site()).at(0, 0), pixelAt(0, 0));
    EXPECT_EQ(hBar().Value(), 20);
    EXPECT_EQ(vBar().Value(), 10);
    // 300 pixels in a 250-pixel frame: 120 units across, plus the other bar's 6.8.
    EXPECT_EQ(hBar().Max(), 27);
    EXPECT_EQ(vBar().Max(), 27);

    // The next change moves the surface to match both bars, in the new units of 2.5 pixels.
    hBar().setValue(22);
    EXPECT_EQ(host::testing::grab(site()).at(0, 0), pixelAt(55, 25));
}

TEST_F(PictureTest, ThePictureMovesOnlyWhenTheDraggedThumbIsReleased) {
    ZkPicture& pic = placeBorderless(kFrame, kFrame);
    pic.setPicture(makePicture(600, 300));

    // The thumb starts just right of the left arrow.
    const int y = kBar / 2;
    host::testing::mousePress(hBar(), kBar + 3, y);
    host::testing::mouseMove(hBar(), kBar + 40, y, host::mousebutton::Left);
    EXPECT_EQ(host::testing::grab(site()).at(0, 0), pixelAt(0, 0));
    host::testing::mouseRelease(hBar(), kBar + 40, y);

    ASSERT_GT(hBar().Value(), 0);
    EXPECT_EQ(host::testing::grab(site()).at(0, 0), pixelAt(2 * hBar().Value(), 0));
}

TEST_F(PictureTest, BorderTakesEffectAtTheNextRead) {
    ZkPicture& pic = place(kFrame, kFrame);
    const int inner = frame().surface().pixelWidth();
    ASSERT_LT(inner, kFrame);
    pic.setPicture(makePicture(inner + 1, 50));
    ASSERT_TRUE(hBar().Visible());

    // Without the border the picture fits, but only once the layout runs again.
    pic.setBorderStyle(0);
    EXPECT_TRUE(hBar().Visible());
    EXPECT_EQ(pic.BorderStyle(), 0);
    EXPECT_FALSE(hBar().Visible());
}

}  // namespace
