// PaintPicture: natural size, stretching, source rectangles, masks and opcodes.

#include <vector>
#include "surface_fixture.h"

using namespace host;
using namespace surfacetest;

namespace {

// A 4 x 3 picture whose every pixel differs.
PictureRef testPicture() {
    // Grey levels run from 0x101010 at (0, 0) to 0xC0C0C0 at (3, 2). None is white, so ink()
    // counts each copied pixel.
    Pixels px(4, 3);
    for (int y = 0; y < 3; ++y)
        for (int x = 0; x < 4; ++x) px.at(x, y) = uint32_t(0x101010 * (y * 4 + x + 1));
    return makeBitmap(px);
}
// Drops the alpha byte, because canvas pixels are compared as 0x00RRGGBB.
uint32_t picAt(const PictureRef& p, int x, int y) { return p->argb().at(x, y) & 0xFFFFFF; }

TEST(PaintPicture, NaturalSizeAtThePoint) {
    Canvas c(12, 10);
    const PictureRef pic = testPicture();
    c.s.PaintPicture(pic, 5, 4);
    for (int y = 0; y < 3; ++y)
        for (int x = 0; x < 4; ++x) EXPECT_EQ(c.at(5 + x, 4 + y), picAt(pic, x, y));
    // 4 x 3 pixels and no more: nothing was painted outside the picture's own size.
    EXPECT_EQ(c.ink(), 12);
    // In twips the same call lands on the same pixels.
    Canvas t(12, 10);
    t.s.setScaleMode(scalemode::Twip);
    t.s.PaintPicture(pic, t.s.ScaleX(5, scalemode::Pixel, scalemode::Twip), t.s.ScaleY(4, scalemode::Pixel, scalemode::Twip));
    EXPECT_EQ(t.s.displayed().data, c.s.displayed().data);
}

TEST(PaintPicture, StretchedSourceRectanglesAndMirroring) {
    const PictureRef pic = testPicture();
    Canvas c(20, 20);
    c.s.PaintPicture(pic, 0, 0, 8.0f, 6.0f);   // twice the size
    // Integer division maps each source pixel to a 2 x 2 block: columns 4 and 5 both show source
    // column 2, with no blending between neighbours.
    for (int y = 0; y < 6; ++y)
        for (int x = 0; x < 8; ++x) ASSERT_EQ(c.at(x, y), picAt(pic, x / 2, y / 2)) << x << "," << y;
    EXPECT_EQ(c.ink(), 48);

    Canvas part(20, 20);   // the middle 2 x 2 of the picture, natural size
    // The empty arguments are the target width and height; with them left out, the size comes from
    // the source rectangle, hence 4 inked pixels rather than 12.
    part.s.PaintPicture(pic, 10, 10, {}, {}, 1.0f, 1.0f, 2.0f, 2.0f);
    EXPECT_EQ(part.at(10, 10), picAt(pic, 1, 1));
    EXPECT_EQ(part.at(11, 11), picAt(pic, 2, 2));
    EXPECT_EQ(part.ink(), 4);

    Canvas flip(20, 20);   // a negative width mirrors, running left from x
    // Covers columns 4 to 7, since 8 - 4 = 4. Source column 0 lands at the right end, column 7,
    // and source column 3 at column 4.
    flip.s.PaintPicture(pic, 8, 0, -4.0f, 3.0f);
    EXPECT_EQ(flip.at(4, 0), picAt(pic, 3, 0));
    EXPECT_EQ(flip.at(7, 0), picAt(pic, 0, 0));
    EXPECT_EQ(flip.ink(), 12);
}

TEST(PaintPicture, TransparentPixelsOfAnIconLeaveTheBackground) {
    Pixels argb(3, 1);
    argb.at(0, 0) = 0xFF000000u | kRed;
    argb.at(1, 0) = 0x00000000u;           // transparent (black under the mask)
    argb.at(2, 0) = 0x80000000u | kBlue;   // half covered: blended when copying
    auto icon = std::make_shared<Picture>(argb, PictureType::Icon, true);
    Canvas c(5, 2);
    c.s.PaintPicture(icon, 1, 0);
    EXPECT_EQ(c.at(1, 0), kRed);
    EXPECT_EQ(c.at(2, 0), kWhite);
    // Alpha 0x80 is 128 of 255, so blue over white keeps blue at 255 and leaves red at about 255 -
    // 128 = 127. The tolerance of 2 allows for rounding.
    const uint32_t half = c.at(3, 0);
    EXPECT_EQ(half & 0xFF, 0xFFu);
    EXPECT_NEAR(int((half >> 16) & 0xFF), 127, 2);

    // A mask with no partly covered pixel (as icons have), over a coloured background.
    Pixels bits(5, 2, 0);
    bits.at(0, 0) = 0xFF000000u | kRed;
    bits.at(4, 1) = 0xFF000000u | kBlue;
    Canvas g(7, 3);
    // The box includes both corners, so it fills all 7 x 3 = 21 pixels; after the icon's two
    // opaque pixels, 19 must still be green.
    g.s.Line(0, 0, 6, 2, ole(kGreen), LineForm::FilledBox);
    g.s.PaintPicture(std::make_shared<Picture>(bits, PictureType::Icon, true), 1, 1);
    EXPECT_EQ(g.at(1, 1), kRed);
    EXPECT_EQ(g.at(5, 2), kBlue);
    EXPECT_EQ(g.count(0, 0, 7, 3, [](uint32_t p) { return p == kGreen; }), 7 * 3 - 2);
}

TEST(PaintPicture, OpcodesCombineSourceAndDestination) {
    // The two values share some bits and differ in others, so the operations give different
    // results: per byte, F0 xor CC is 3C, and gives C0, or gives FC. Only the unknown opcode is
    // expected to match plain copy.
    constexpr uint32_t src = 0xF0F0F0, dst = 0xCCCCCC;
    struct Case { const char* name; int32_t opcode; uint32_t expected; };
    const Case cases[] = {
        {"copy", 0xCC0020, 0xF0F0F0},     {"xor", 0x660046, 0x3C3C3C},
        {"and", 0x8800C6, 0xC0C0C0},      {"or", 0xEE0086, 0xFCFCFC},
        {"not source", 0x330008, 0x0F0F0F}, {"destination invert", 0x550009, 0x333333},
        {"unknown: copy", 0x5A0049, 0xF0F0F0},
    };
    const PictureRef pic = makeBitmap(Pixels(1, 1, src));
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        Canvas c(3, 3);
        // The destination colour has to be in place before painting, as most of these opcodes read
        // it.
        c.s.PSet(1, 1, ole(dst));
        // Six optional arguments, target size and source rectangle, are left empty to reach the
        // opcode.
        c.s.PaintPicture(pic, 1, 1, {}, {}, {}, {}, {}, {}, k.opcode);
        EXPECT_EQ(c.at(1, 1), k.expected);
        EXPECT_EQ(c.at(0, 0), kWhite);
    }
}

TEST(PaintPicture, CopiesOneSurfaceOntoAnotherAndRefusesNoPicture) {
    // Equal sizes let the whole pixel buffers be compared at once.
    Canvas buffer(30, 10), face(30, 10);
    buffer.s.Line(0, 0, 29, 0, ole(kRed));
    buffer.s.Print("Ok");
    face.s.PaintPicture(buffer.s.Image(), 0, 0);
    EXPECT_EQ(face.s.displayed().data, buffer.s.displayed().data);
    // errorNumber gives 0 when nothing is thrown, so silently ignoring the null picture would fail
    // here as well.
    EXPECT_EQ(errorNumber([&] { face.s.PaintPicture(nullptr, 0, 0); }), err::InvalidPicture);
}

}  // namespace
