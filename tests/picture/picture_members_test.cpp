// The picture box as a PictureBox stand-in: its members reach the right child, drawing
// lands on the surface, and the surface's events reach the form with their arguments.

#include "picture_fixture.h"
#include "host/errors.h"

namespace {

// Three different channel values, so a swap of red and blue cannot pass. Point gives back this
// form of the colour, while grabbed pixels have to be compared with shownAs(kInk).
constexpr host::OLE_COLOR kInk = host::RGB(220, 20, 40);
constexpr host::OLE_COLOR kPaper = host::RGB(255, 255, 255);

// A white surface of 200 x 200 pixels measured in pixels, so drawing coordinates are the
// pixels checked.
ZkPicture& pixelSurface(ZkPicture& pic) {
    // The white fill is the same colour as kPaper, so any pixel that no longer matches kPaper has
    // been drawn on.
    pic.setPicture(host::makeBitmap(host::Pixels(200, 200, 0xFFFFFFu)));
    pic.setScaleMode(host::scalemode::Pixel);
    return pic;
}

// The lists are compared whole, so adding, removing or reordering a member or event means changing
// the expected list as well.
TEST_F(PictureTest, PublishesItsMembersAndEventsInInterfaceOrder) {
    place(200, 200);
    std::vector<std::string> names;
    for (const auto& m : pic().classInfo().members()) names.push_back(m.name);
    EXPECT_EQ(names, (std::vector<std::string>{
                         "AdjustColors", "GetColorInfo", "ChangeColor", "Invert", "RefreshControl",
                         "AutoRedraw", "DrawCircle", "Cls", "CurrentX", "CurrentY", "DrawMode",
                         "DrawStyle", "DrawWidth", "FillColor", "FillStyle", "Font", "FontBold",
                         "FontItalic", "FontName", "FontSize", "FontStrikethru", "FontTransparent",
                         "FontUnderline", "ForeColor", "DrawLine", "MouseIcon", "MousePointer",
                         "PaintPicture", "Picture", "Point", "PSet_", "ScaleHeight", "ScaleLeft",
                         "ScaleMode", "ScaleTop", "ScaleWidth", "TextHeight", "TextWidth",
                         "ToolTipText", "Appearance", "BorderStyle", "BackColor", "Image"}));
    EXPECT_EQ(pic().classInfo().find("Point")->description,
              "Returns, as an integer of type Long, the RGB color of the specified point on a "
              "Form or PictureBox object.");
    EXPECT_EQ(pic().classInfo().find("Image")->description,
              "Returns a handle, provided by Microsoft Windows, to a persistent bitmap.");
    EXPECT_EQ(pic().declaredEvents(),
              (std::vector<std::string>{"Click", "DblClick", "KeyDown", "KeyPress", "KeyUp",
                                        "MouseDown", "MouseMove", "MouseUp", "Paint"}));
}

// A property and the child whose same-named member holds it.
struct PassThrough {
    // Used three times: as the key written on the control, as the member read from the child, and
    // as the test's name. A second row for the same property would therefore clash.
    const char* name;
    host::Variant value;
    bool onFrame;  // picContainer rather than picImage
};

class PassThroughTable : public PictureTest, public ::testing::WithParamInterface<PassThrough> {};

const PassThrough kPassThrough[] = {
    {"AutoRedraw", false, false},
    {"CurrentY", 12.5f, false},
    {"DrawMode", int16_t(7), false},
    {"FillColor", host::RGB(1, 2, 3), false},
    {"FontName", "Courier", false},
    {"ForeColor", host::RGB(4, 5, 6), false},
    {"MousePointer", int16_t(2), false},
    {"ScaleWidth", 1000.0f, false},
    {"ToolTipText", "Tip", false},
    {"Appearance", int16_t(0), true},
    {"BorderStyle", int16_t(0), true},
};

TEST_P(PassThroughTable, AWriteReachesItsChildAndNotifiesUnderItsKey) {
    const PassThrough& c = GetParam();
    place(200, 200);
    std::vector<std::string> changed;
    // Attached after place(), so nothing reported while the control is created gets into the list.
    pic().onPropertyChanged = [&](std::string_view n) { changed.emplace_back(n); };

    pic().let(c.name, c.value);
    // The value is read from the child itself, so a control that merely remembered it would fail.
    // Comparing as text lets the child hold it in another numeric type.
    host::PictureBox& child = c.onFrame ? frame() : image();
    EXPECT_EQ(child.get(c.name).toString(), c.value.toString());
    // Exactly one notification, under the property's own name; a second one or another key fails.
    EXPECT_EQ(changed, std::vector<std::string>{c.name});
}

INSTANTIATE_TEST_SUITE_P(Properties, PassThroughTable, ::testing::ValuesIn(kPassThrough),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(PictureTest, ARefusedValueFailsTheWriteWithoutNotifying) {
    place(200, 200);
    int changes = 0;
    pic().onPropertyChanged = [&](std::string_view) { ++changes; };
    try {
        // Draw modes run from 1 to 16, so 0 is just below the range.
        pic().setDrawMode(0);
        FAIL() << "DrawMode 0 was accepted";
    } catch (const host::HostError& e) {
        EXPECT_EQ(e.number(), host::err::InvalidPropertyValue);
    }
    // A count of zero shows that the refusal comes before the notification, so the order of write
    // and notify in the setter matters.
    EXPECT_EQ(changes, 0);
}

TEST_F(PictureTest, BackColourColoursFrameAndSurfaceUntilTheNextPass) {
    ZkPicture& pic = placeBorderless(200, 200);
    pic.setBackColor(host::RGB(10, 200, 10));
    EXPECT_EQ(frame().surface().BackColor(), host::RGB(10, 200, 10));
    EXPECT_EQ(image().surface().BackColor(), host::RGB(10, 200, 10));

    // Appearance hands the frame's colour to the surface, then lays out.
    frame().surface().setBackColor(host::RGB(30, 30, 220));
    // The frame's colour was set on the child directly, so up to this call the two differ: the
    // frame is (30, 30, 220) and the surface still (10, 200, 10).
    pic.setAppearance(0);
    EXPECT_EQ(image().surface().BackColor(), host::RGB(30, 30, 220));
    EXPECT_EQ(host::testing::grab(site()).at(150, 150), shownAs(host::RGB(30, 30, 220)));
}

struct LineCase {
    const char* name;
    bool rectangle, fill;
    // What three probes should find after drawing from (10, 10) to (30, 30): (20, 20) lies on the
    // line and also inside the box, (25, 15) inside the box but off the line, and (10, 20) on the
    // box's left edge only. Together they tell a line, an outline and a filled box apart.
    bool onDiagonal, inside, onEdge;
};
// Fill counts only together with rectangle; alone it still gives a plain line.
const LineCase kLineCases[] = {
    {"PlainLine", false, false, true, false, false},
    {"LineEvenWithFill", false, true, true, false, false},
    {"BoxOutline", true, false, false, false, true},
    {"FilledBox", true, true, true, true, true},
};
class DrawLineTable : public PictureTest, public ::testing::WithParamInterface<LineCase> {};

TEST_P(DrawLineTable, DrawsTheFormItsFlagsAskFor) {
    const LineCase& c = GetParam();
    ZkPicture& pic = pixelSurface(place(200, 200));
    pic.DrawLine(10, 10, 30, 30, kInk, c.rectangle, c.fill);

    host::Pixels shown = host::testing::grab(image());
    auto inked = [&](int x, int y) { return shown.at(x, y) == shownAs(kInk); };
    EXPECT_EQ(inked(20, 20), c.onDiagonal);
    EXPECT_EQ(inked(25, 15), c.inside);
    EXPECT_EQ(inked(10, 20), c.onEdge);
    // Beyond the right edge at 30, so no form may reach it.
    EXPECT_FALSE(inked(40, 20));
}

INSTANTIATE_TEST_SUITE_P(Forms, DrawLineTable, ::testing::ValuesIn(kLineCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(PictureTest, DrawingMethodsLandOnTheSurface) {
    ZkPicture& pic = pixelSurface(place(200, 200));
    pic.PSet_(5, 6, kInk);
    EXPECT_EQ(pic.Point(5, 6), kInk);
    EXPECT_EQ(pic.Point(6, 6), kPaper);

    // The upper right quarter of a circle of radius 20 around (50, 50): angles run
    // counter-clockwise from three o'clock.
    pic.DrawCircle(50, 50, 20, kInk, 0, 1.5707964f, 1);
    // The y axis points down, so (50, 30) is the top of the circle. The arc's two ends are inked,
    // while the left and bottom points stay paper. The centre stays paper too, which shows that no
    // radii are drawn to the arc's ends.
    host::Pixels shown = host::testing::grab(image());
    EXPECT_EQ(shown.at(70, 50), shownAs(kInk));
    EXPECT_EQ(shown.at(50, 30), shownAs(kInk));
    EXPECT_EQ(shown.at(30, 50), shownAs(kPaper));
    EXPECT_EQ(shown.at(50, 70), shownAs(kPaper));
    EXPECT_EQ(shown.at(50, 50), shownAs(kPaper));

    // Clearing has to wipe the dot set at (5, 6) and also take the drawing position back to 0.
    pic.Cls();
    EXPECT_EQ(pic.Point(5, 6), kPaper);
    EXPECT_EQ(pic.CurrentX(), 0);

    // Text is measured in the surface's scale, not the control's own twips.
    host::Args text{host::Variant("Hello")};
    const float width = pic.call("TextWidth", text).toSingle();
    EXPECT_FLOAT_EQ(width, image().surface().TextWidth("Hello"));
    // Guards against an answer in twips: at 15 twips a pixel, 200 twips would be only about 13
    // pixels, too narrow for the word.
    EXPECT_LT(width, 200.0f);
    EXPECT_GT(pic.call("TextHeight", text).toSingle(), 0.0f);
}

TEST_F(PictureTest, PaintPictureLeavesAbsentArgumentsAbsent) {
    ZkPicture& pic = pixelSurface(place(200, 200));
    const host::PictureRef small = makePicture(20, 10);

    // Only the picture and its place: natural size.
    host::Args natural{host::Variant(small), 0.0f, 0.0f};
    // Called by name with three arguments, so the control has to tell the missing ones from zeros;
    // a width of 0 taken literally would not give the natural size.
    pic.call("PaintPicture", natural);
    host::Pixels shown = host::testing::grab(image());
    EXPECT_EQ(shown.at(19, 9), pixelAt(19, 9));
    // The first column right of the 20-pixel picture, which shows that it was not stretched.
    EXPECT_EQ(shown.at(20, 0), shownAs(kPaper));

    // Width and height given: stretched to them.
    pic.PaintPicture(small, 0, 50, 40.0f, 20.0f);
    shown = host::testing::grab(image());
    // Doubled both ways, so the target's last pixel, 39 across and 19 down from (0, 50), comes
    // from source pixel (19, 9).
    EXPECT_EQ(shown.at(39, 69), pixelAt(19, 9));

    // Sizes skipped, a raster operation given: natural size, inverted source.
    const host::Variant skip = host::Variant::missing();
    // The six skipped places are width, height and the four values of the source area; the raster
    // operation is the tenth argument, so leaving out a skip would shift it into another role.
    host::Args inverted{host::Variant(small), 100.0f, 0.0f, skip, skip, skip, skip, skip, skip,
                        int32_t(0x330008)};
    pic.call("PaintPicture", inverted);
    shown = host::testing::grab(image());
    // The source corner 0x13095A becomes 0xECF6A5. The picture starts at column 100, so its last
    // column is 119 and column 120 is still paper.
    EXPECT_EQ(shown.at(119, 9), ~pixelAt(19, 9) & 0xFFFFFFu);
    EXPECT_EQ(shown.at(120, 9), shownAs(kPaper));
}

// ---- Events -----------------------------------------------------------------------------------

TEST_F(PictureTest, SurfaceInputReachesTheFormInOrder) {
    ZkPicture& pic = place(200, 200);
    pic.setPicture(makePicture(100, 100));
    // Recording starts after the picture is set, so events raised during the set-up cannot disturb
    // the exact sequence below.
    recordEvents();

    // The pointer comes onto the picture before it presses there.
    host::testing::click(image(), 10, 10);
    host::testing::keyPress(image(), 65, 'a');
    EXPECT_EQ(events, (std::vector<std::string>{"MouseMove", "MouseDown", "MouseUp", "Click", "KeyDown",
                                                 "KeyPress", "KeyUp"}));
}

TEST_F(PictureTest, MouseCoordinatesAreInTheSurfaceScale) {
    ZkPicture& pic = place(200, 200);
    pic.setPicture(makePicture(100, 100));
    pic.setScaleMode(host::scalemode::Pixel);
    host::Args seen;
    // The arguments are copied out of the event to be checked after the handler has returned.
    form->handle("pic1", "MouseMove", [&](host::Event& e) { seen = e.args; });

    host::testing::mouseMove(image(), 12, 34);
    // Stops the test before the indexing below if arguments are missing; x and y are the third and
    // fourth, after button and shift.
    ASSERT_EQ(seen.size(), 4u);
    EXPECT_FLOAT_EQ(seen[2].toSingle(), 12.0f);
    EXPECT_FLOAT_EQ(seen[3].toSingle(), 34.0f);
}

TEST_F(PictureTest, AKeyAsciiOfZeroReachesTheSurface) {
    place(200, 200);
    std::vector<int> received;
    form->handle("pic1", "KeyPress", [&](host::Event& e) {
        received.push_back(e.args[0].toInt());
        // The answer is given by overwriting the argument, so the control has to pass the form's
        // change back to the list the surface raised the event with, not just hand over a copy.
        e.args[0] = host::Variant(int16_t(0));
    });

    // The surface raises KeyPress and reads KeyAscii back afterwards to decide on the key:
    // the form sees the surface's value, and the surface sees the form's answer.
    host::Args args{host::Variant(int16_t('a'))};
    image().raise("KeyPress", args);
    EXPECT_EQ(received, std::vector<int>{'a'});
    EXPECT_EQ(args[0].toInt(), 0);
}

TEST_F(PictureTest, FrameBarsAndCornerRaiseNothing) {
    ZkPicture& pic = placeBorderless(200, 200);
    // Larger than the frame both ways, so both bars and the corner square show and can be clicked.
    pic.setPicture(makePicture(300, 300));
    recordEvents();

    host::testing::click(corner(), 3, 3);
    host::testing::click(hBar(), 40, 5);
    host::testing::click(vBar(), 5, 40);
    // With the large picture, (150, 150) would be covered by the surface, whose clicks do reach
    // the form. The small one leaves the frame itself bare at that point.
    pic.setPicture(makePicture(50, 50));
    host::testing::click(frame(), 150, 150);
    // The message is built only when the check fails, so front() is not called on an empty list.
    EXPECT_TRUE(events.empty()) << events.front();
}

}  // namespace
