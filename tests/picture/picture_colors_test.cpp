// The colour operations, checked on every pixel of the surface and under several scales.

#include <functional>

#include "picture_fixture.h"

namespace {

// The sides differ, so swapped axes would show in the size checks. Both stay below 256, so column
// and row never wrap in makePicture and no two pixels share a value.
constexpr int kPicW = 60, kPicH = 45;

struct ColourCase {
    const char* name;
    std::function<void(ZkPicture&)> run;
    // A plain function pointer is enough because the lambdas in the table capture nothing. It
    // works on 24-bit values with red in the top byte, the layout of pixelAt.
    uint32_t (*expected)(uint32_t before);   // what each pixel becomes
};
// ChangeColor is expected to clear, channel by channel, the bits set in its arguments. With (0,
// 255, 0x0F) the last corner, column 59 and row 44, goes from 0x3B2C5A to 0x3B0050: green is gone
// and blue loses its low four bits. Invert turns the first pixel from 0x00005A to 0xFFFFA5.
const ColourCase kColourCases[] = {
    {"Invert", [](ZkPicture& p) { p.Invert(); }, [](uint32_t px) { return ~px & 0xFFFFFFu; }},
    {"InvertTwice", [](ZkPicture& p) { p.Invert(); p.Invert(); }, [](uint32_t px) { return px; }},
    {"RemoveRed", [](ZkPicture& p) { p.ChangeColor(255, 0, 0); },
     [](uint32_t px) { return px & 0x00FFFFu; }},
    {"RemoveGreenAndSomeBlue", [](ZkPicture& p) { p.ChangeColor(0, 255, 0x0F); },
     [](uint32_t px) { return px & 0xFF00F0u; }},
    {"RemoveNothing", [](ZkPicture& p) { p.ChangeColor(0, 0, 0); }, [](uint32_t px) { return px; }},
};

struct ScaleCase {
    const char* name;
    std::function<void(ZkPicture&)> apply;
};
const ScaleCase kScales[] = {
    {"Twips", [](ZkPicture&) {}},
    {"Pixels", [](ZkPicture& p) { p.setScaleMode(host::scalemode::Pixel); }},
    {"ShiftedUserScale",
     [](ZkPicture& p) {
         // A shifted origin, a tiny width and a negative height: an operation that took its area
         // from pixel or twip coordinates would miss part of the surface here.
         p.setScaleLeft(-500);
         p.setScaleTop(250);
         p.setScaleWidth(3);
         p.setScaleHeight(-7);
     }},
};

class ColourTable : public PictureTest,
                    public ::testing::WithParamInterface<std::tuple<ColourCase, ScaleCase>> {};

TEST_P(ColourTable, ChangesEveryPixelAndKeepsTheDrawMode) {
    const auto& [op, scale] = GetParam();
    ZkPicture& pic = place(200, 200);
    pic.setPicture(makePicture(kPicW, kPicH));
    scale.apply(pic);
    // Set before the operation runs, so one that switches the draw mode for its own work has to
    // put this one back.
    pic.setDrawMode(host::drawmode::XorPen);

    const host::Pixels before = host::testing::grab(image());
    ASSERT_EQ(before.width, kPicW);
    ASSERT_EQ(before.height, kPicH);
    op.run(pic);
    const host::Pixels after = host::testing::grab(image());

    // Counting first gives one failure message instead of up to 2700, one for each pixel.
    int wrong = 0;
    for (int y = 0; y < kPicH; ++y)
        for (int x = 0; x < kPicW; ++x)
            if (after.at(x, y) != op.expected(before.at(x, y))) ++wrong;
    EXPECT_EQ(wrong, 0) << "pixels not as expected, e.g. the last corner: " << std::hex
                        << after.at(kPicW - 1, kPicH - 1);
    EXPECT_EQ(pic.DrawMode(), host::drawmode::XorPen);
    // The change goes into the persistent image; the picture itself stays as it was.
    EXPECT_EQ(pic.Picture()->argb().at(kPicW - 1, 0) & 0xFFFFFFu, pixelAt(kPicW - 1, 0));
}

INSTANTIATE_TEST_SUITE_P(
    Operations, ColourTable,
    ::testing::Combine(::testing::ValuesIn(kColourCases), ::testing::ValuesIn(kScales)),
    [](const auto& info) {
        // The suffix, such as Invert_Pixels, must be unique among the 15 combinations, so names
        // within each table must differ.
        return std::string(std::get<0>(info.param).name) + "_" + std::get<1>(info.param).name;
    });

TEST_F(PictureTest, ColourAdjustmentIsKeptByTheSurface) {
    ZkPicture& pic = place(200, 200);
    pic.AdjustColors(-40, 25, 90);
    int16_t contrast = 0, brightness = 0, colorfulness = 0;
    pic.GetColorInfo(contrast, brightness, colorfulness);
    EXPECT_EQ(contrast, -40);
    EXPECT_EQ(brightness, 25);
    EXPECT_EQ(colorfulness, 90);

    // A value outside -100..100 makes the context refuse the record: nothing changes.
    pic.AdjustColors(101, 0, 0);
    // The same read through the by-name call, which has to write its results back into the
    // argument list. The zeros make sure the values checked come from the call.
    host::Args got{int16_t(0), int16_t(0), int16_t(0)};
    pic.call("GetColorInfo", got);
    EXPECT_EQ(got[0].toInt(), -40);
    EXPECT_EQ(got[1].toInt(), 25);
    EXPECT_EQ(got[2].toInt(), 90);
}

TEST_F(PictureTest, ColourAdjustmentChangesNothingDrawn) {
    ZkPicture& pic = place(200, 200);
    pic.setPicture(makePicture(kPicW, kPicH));
    const host::Pixels before = host::testing::grab(image());
    // The upper limit of the range is still accepted, so this is a stored adjustment that leaves
    // the pixels alone, not a refused one.
    pic.AdjustColors(100, 100, 100);
    EXPECT_EQ(host::testing::grab(image()).data, before.data);
}

}  // namespace
