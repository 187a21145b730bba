// Surface state: scales, resizing, AutoRedraw and repaints, Cls, Point, refused values.

#include <memory>
#include <vector>
#include "surface_fixture.h"
#include "host/globals.h"

using namespace host;
using namespace surfacetest;

namespace {

TEST(Scale, UserScaleMapsABoxOntoTheWholeSurface) {
    struct Case { const char* name; float left, top, width, height; };
    const Case cases[] = {
        {"0..100", 0, 0, 100, 100},
        {"offset origin", 10, -20, 100, 50},
        {"uneven units", 0, 0, 7.5f, 3.25f},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        Canvas c(37, 23);
        c.s.setScaleLeft(k.left);
        c.s.setScaleTop(k.top);
        c.s.setScaleWidth(k.width);
        c.s.setScaleHeight(k.height);
        EXPECT_EQ(c.s.ScaleMode(), scalemode::User);
        c.s.Line(k.left, k.top, k.left + k.width, k.top + k.height, ole(kRed), LineForm::FilledBox);
        EXPECT_EQ(c.ink(), 37 * 23);
    }
    // Half the scale is half the surface.
    Canvas c(40, 20);
    c.s.setScaleWidth(100);
    c.s.setScaleHeight(100);
    c.s.Line(0, 0, 47.5f, 100, ole(kRed), LineForm::FilledBox);   // pixel 19
    EXPECT_EQ(c.inkIn(0, 0, 20, 20), 20 * 20);
    EXPECT_EQ(c.inkIn(20, 0, 40, 20), 0);
}

TEST(Scale, UnitModesMeasureTheInnerSize) {
    const float tpp = Screen::TwipsPerPixelX();
    struct Case { int16_t mode; float unitsPerPixel; };
    const Case cases[] = {
        {scalemode::Twip, tpp},        {scalemode::Point, tpp / 20},
        {scalemode::Pixel, 1},         {scalemode::Character, tpp / 120},
        {scalemode::Inch, tpp / 1440}, {scalemode::Millimeter, tpp * 25.4f / 1440},
        {scalemode::Centimeter, tpp * 2.54f / 1440},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.mode);
        Canvas c(80, 40);
        c.s.setScaleWidth(5);   // a user scale first: the unit must reset all four values
        c.s.setScaleLeft(3);
        c.s.setScaleMode(k.mode);
        EXPECT_EQ(c.s.ScaleLeft(), 0.0f);
        EXPECT_EQ(c.s.ScaleTop(), 0.0f);
        EXPECT_NEAR(c.s.ScaleWidth(), 80 * k.unitsPerPixel, 1e-3f);
        EXPECT_NEAR(c.s.toPixelX(10 * k.unitsPerPixel), 10.0f, 1e-3f);
        // A unit scale follows a size change.
        c.s.setPixelSize(100, 40);
        EXPECT_NEAR(c.s.ScaleWidth(), 100 * k.unitsPerPixel, 1e-3f);
    }
    Canvas c(10, 10);
    c.s.setScaleMode(scalemode::Twip);
    EXPECT_NEAR(c.s.ScaleX(3, scalemode::Pixel, scalemode::Twip), 3 * tpp, 1e-4f);
    EXPECT_NEAR(c.s.ScaleY(480, scalemode::Twip, scalemode::Character), 2.0f, 1e-4f);
}

// A user scale keeps the size of its unit across a resize: the picture box's stored scale
// of 8979.31 units came from 4200 units across 58 pixels when it grew to 124.
TEST(Scale, UserScaleKeepsItsUnitSizeAcrossAResize) {
    Surface s;
    s.setPixelSize(58, 52);
    s.setScaleHeight(3120);
    s.setScaleLeft(0);
    s.setScaleMode(scalemode::Twip);
    s.setScaleTop(0);
    s.setScaleWidth(4200);
    EXPECT_EQ(s.ScaleMode(), scalemode::User);
    EXPECT_FLOAT_EQ(s.ScaleHeight(), 52 * Screen::TwipsPerPixelY());
    s.setPixelSize(124, 190);
    EXPECT_EQ(s.ScaleMode(), scalemode::User);
    EXPECT_FLOAT_EQ(s.ScaleWidth(), 8979.310546875f);
    EXPECT_FLOAT_EQ(s.ScaleHeight(), 190 * Screen::TwipsPerPixelY());
    EXPECT_FLOAT_EQ(s.toPixelX(4200), 58);
    EXPECT_FLOAT_EQ(s.fromPixelX(124), s.ScaleWidth());

    // The origin stays too, and a drawing in units lands where it did.
    Surface t;
    t.setPixelSize(40, 20);
    t.setScaleLeft(-10);
    t.setScaleWidth(100);
    const float before = t.toPixelX(30);
    t.setPixelSize(80, 20);
    EXPECT_FLOAT_EQ(t.ScaleLeft(), -10);
    EXPECT_FLOAT_EQ(t.ScaleWidth(), 200);
    EXPECT_FLOAT_EQ(t.toPixelX(30), before);
}

TEST(Resize, KeepsTheTopLeftContentAndShowsTheBackgroundInTheNewArea) {
    Canvas c(10, 10);
    c.s.PSet(2, 2, ole(kRed));
    c.s.PSet(8, 8, ole(kBlue));
    c.s.setBackColor(ole(kGreen));   // clears: a new back colour erases the image
    EXPECT_EQ(c.at(2, 2), kGreen);
    c.s.PSet(2, 2, ole(kRed));
    c.s.PSet(8, 8, ole(kBlue));
    c.s.setPixelSize(6, 20);
    EXPECT_EQ(c.at(2, 2), kRed);
    c.s.setPixelSize(12, 20);
    EXPECT_EQ(c.at(2, 2), kRed);
    EXPECT_EQ(c.at(8, 8), kGreen);    // cut off by the narrower size, back as background
    EXPECT_EQ(c.at(11, 19), kGreen);
    EXPECT_EQ(c.s.pixelWidth(), 12);

    // The background picture shows in the new area too.
    Canvas p(2, 2);
    p.s.setPicture(makeBitmap(Pixels(4, 4, kBlue)));
    p.s.PSet(0, 0, ole(kRed));
    p.s.setPixelSize(6, 6);
    EXPECT_EQ(p.at(0, 0), kRed);
    EXPECT_EQ(p.at(3, 3), kBlue);
    EXPECT_EQ(p.at(3, 0), kBlue);
    EXPECT_EQ(p.at(5, 5), kWhite);
}

TEST(AutoRedraw, OnKeepsDrawingAcrossARepaint) {
    Canvas c(10, 10);
    c.s.PSet(3, 3, ole(kRed));
    EXPECT_FALSE(c.s.beginRepaint());   // no Paint: the persistent image is the window
    EXPECT_EQ(c.at(3, 3), kRed);
    EXPECT_EQ(c.s.Image()->argb().at(3, 3) & 0xFFFFFF, kRed);
}

TEST(AutoRedraw, OffLosesDrawingAtTheNextRepaint) {
    Canvas c(10, 10);
    c.s.PSet(1, 1, ole(kBlue));   // persistent
    c.s.setAutoRedraw(false);
    c.s.PSet(3, 3, ole(kRed));
    EXPECT_EQ(c.at(3, 3), kRed);   // the window shows it now
    EXPECT_EQ(c.s.Image()->argb().at(3, 3) & 0xFFFFFF, kWhite);
    EXPECT_TRUE(c.s.beginRepaint());   // the owner receives Paint
    EXPECT_EQ(c.at(3, 3), kWhite);
    EXPECT_EQ(c.at(1, 1), kBlue);
    // Cls with AutoRedraw off clears the window only.
    c.s.PSet(4, 4, ole(kRed));
    c.s.Cls();
    EXPECT_EQ(c.at(1, 1), kWhite);
    EXPECT_EQ(c.at(4, 4), kWhite);
    c.s.beginRepaint();
    EXPECT_EQ(c.at(1, 1), kBlue);
}

TEST(AutoRedraw, DrawingNotifiesTheWindowWithoutARepaint) {
    Canvas c(10, 10);
    int shown = 0;
    c.s.setInvalidateCallback([&] { ++shown; });
    c.s.setAutoRedraw(false);
    c.s.Line(0, 0, 5, 5, ole(kRed));
    c.s.Print("x");
    EXPECT_EQ(shown, 2);
    EXPECT_EQ(c.at(0, 0), kRed);   // notifying is not a repaint
    c.s.Refresh();
    EXPECT_EQ(shown, 3);
}

TEST(Cls, ClearsToBackColorWithThePictureAndMovesThePenHome) {
    Canvas c(10, 10);
    Pixels tile(2, 2, 0xFF000000u | kBlue);
    c.s.setPicture(makeBitmap(tile));
    EXPECT_EQ(c.at(1, 1), kBlue);
    c.s.Line(0, 0, 9, 9, ole(kRed), LineForm::FilledBox);
    c.s.setCurrentX(5);
    c.s.setCurrentY(6);
    c.s.Cls();
    EXPECT_EQ(c.s.CurrentX(), 0.0f);
    EXPECT_EQ(c.s.CurrentY(), 0.0f);
    EXPECT_EQ(c.at(0, 0), kBlue);
    EXPECT_EQ(c.at(1, 1), kBlue);
    EXPECT_EQ(c.at(2, 2), kWhite);
    EXPECT_EQ(c.at(9, 9), kWhite);
}

TEST(Point, GivesTheColourInsideAndMinusOneOutside) {
    Canvas c(10, 10);
    c.s.PSet(9, 0, ole(0x102030));
    EXPECT_EQ(c.s.Point(9, 0), RGB(0x10, 0x20, 0x30));
    for (auto [x, y] : {std::pair{-1.0f, 0.0f}, {10.0f, 0.0f}, {0.0f, 10.0f}, {0.0f, -0.6f}})
        EXPECT_EQ(c.s.Point(x, y), 0xFFFFFFFFu) << x << "," << y;
    EXPECT_EQ(c.s.Point(-0.4f, 0), RGB(255, 255, 255));   // still lands on pixel 0
}

TEST(Image, IsMadeOnceForEachStateOfThePersistentImage) {
    Canvas c(6, 6);
    const PictureRef a = c.s.Image();
    EXPECT_EQ(c.s.Image(), a);
    c.s.PSet(1, 1, ole(kRed));
    const PictureRef b = c.s.Image();
    EXPECT_NE(b, a);
    EXPECT_EQ(b->argb().at(1, 1) & 0xFFFFFF, kRed);
    EXPECT_EQ(a->argb().at(1, 1) & 0xFFFFFF, kWhite);
    EXPECT_NE(b->Handle(), 0);
}

// An image nobody holds any more stays lent the surface's pixels, to be lent them again when
// next asked for. The surface growing meanwhile (its window resized, or moved to a screen of
// twice the density) and then going must not copy the grown pixels into the picture's
// smaller copy (the sanitizers of the test build see such a write).
TEST(Image, LetGoBeforeTheSurfaceGrowsGoesWithTheSurface) {
    for (const bool denser : {false, true}) {
        SCOPED_TRACE(denser ? "denser" : "larger");
        auto s = std::make_unique<Surface>();
        s->setPixelSize(6, 6);
        s->setAutoRedraw(true);
        s->PSet(1, 1, ole(kRed));
        EXPECT_EQ(s->Image()->pixelWidth(), 6);
        if (denser) s->setDeviceScale(2);
        else s->setPixelSize(40, 40);
        s.reset();
    }
}

// A picture of the image shows the image as it was when taken, an opaque bitmap, whatever
// happens to the surface afterwards, and whether it is read or drawn somewhere.
TEST(Image, KeepsWhatItShowedWhateverTheSurfaceDoesAfterwards) {
    struct Row {
        const char* name;
        std::function<void(Surface&)> change;
    };
    const Row rows[] = {
        {"Drawing", [](Surface& s) { s.PSet(1, 1, ole(kBlue)); }},
        {"Cls", [](Surface& s) { s.Cls(); }},
        {"BackColor", [](Surface& s) { s.setBackColor(ole(kBlue)); }},
        {"Picture", [](Surface& s) { s.setPicture(makeBitmap(Pixels(6, 6, kBlue))); }},
        {"Resizing", [](Surface& s) { s.setPixelSize(2, 2); }},
        {"PaintedOnItself", [](Surface& s) { s.PaintPicture(s.Image(), -1, -1); }},
    };
    for (const Row& row : rows) {
        for (const bool read : {false, true}) {
            SCOPED_TRACE(std::string(row.name) + (read ? ", read before" : ""));
            PictureRef taken;
            {
                Canvas c(6, 6);
                c.s.PSet(1, 1, ole(kRed));
                taken = c.s.Image();
                if (read) {
                    EXPECT_EQ(taken->argb().at(1, 1), 0xFF000000u | kRed);
                }
                row.change(c.s);
                EXPECT_EQ(taken->pixelWidth(), 6);
                Canvas other(6, 6);
                other.s.PaintPicture(taken, 0, 0);
                EXPECT_EQ(other.at(1, 1), kRed);
                EXPECT_EQ(other.at(2, 2), kWhite);
            }
            // The surface is gone; the picture is not.
            EXPECT_EQ(taken->argb().at(1, 1), 0xFF000000u | kRed);
            EXPECT_EQ(taken->argb().at(2, 2), 0xFF000000u | kWhite);
        }
    }
}

TEST(DeviceContext, EverySurfaceHasItsOwnNonZeroHandle) {
    Surface a, b;
    EXPECT_NE(a.hDC(), 0);
    EXPECT_NE(b.hDC(), 0);
    EXPECT_NE(a.hDC(), b.hDC());
}

// The surface holds the font object given: a later change to that object reaches what the
// surface measures and prints, and the surface's Font... writes change that object.
TEST(Fonts, TheSurfaceHoldsTheFontObjectGiven) {
    Surface s;
    s.setScaleMode(scalemode::Pixel);
    FontRef f = Font::make("Arial", 8);
    s.setFont(f);
    const float narrow = s.TextWidth("WWWW");
    f->setSize(24);
    EXPECT_EQ(s.Font(), f);
    EXPECT_EQ(s.FontSize(), 24.0f);
    EXPECT_GT(s.TextWidth("WWWW"), narrow * 2);
    s.setFontBold(true);
    s.setFontItalic(true);
    EXPECT_TRUE(f->Bold());
    EXPECT_TRUE(f->Italic());
}

// A refused value raises "Invalid property value" and leaves the property as it was.
TEST(Errors, InvalidValuesRaise380AndChangeNothing) {
    struct Case { const char* name; std::function<void(Surface&)> set; std::function<double(const Surface&)> get; };
    const std::vector<Case> cases = {
        {"DrawMode 0", [](Surface& s) { s.setDrawMode(0); }, [](const Surface& s) { return s.DrawMode(); }},
        {"DrawMode 17", [](Surface& s) { s.setDrawMode(17); }, [](const Surface& s) { return s.DrawMode(); }},
        {"DrawStyle 7", [](Surface& s) { s.setDrawStyle(7); }, [](const Surface& s) { return s.DrawStyle(); }},
        {"DrawStyle -1", [](Surface& s) { s.setDrawStyle(-1); }, [](const Surface& s) { return s.DrawStyle(); }},
        {"FillStyle 8", [](Surface& s) { s.setFillStyle(8); }, [](const Surface& s) { return s.FillStyle(); }},
        {"ScaleMode 8", [](Surface& s) { s.setScaleMode(8); }, [](const Surface& s) { return s.ScaleMode(); }},
        {"ScaleMode -1", [](Surface& s) { s.setScaleMode(-1); }, [](const Surface& s) { return s.ScaleMode(); }},
        {"DrawWidth 0", [](Surface& s) { s.setDrawWidth(0); }, [](const Surface& s) { return s.DrawWidth(); }},
        {"ScaleWidth 0", [](Surface& s) { s.setScaleWidth(0); }, [](const Surface& s) { return s.ScaleWidth(); }},
        {"ScaleHeight 0", [](Surface& s) { s.setScaleHeight(0); }, [](const Surface& s) { return s.ScaleHeight(); }},
        {"FontSize 0", [](Surface& s) { s.setFontSize(0); }, [](const Surface& s) { return s.FontSize(); }},
        {"ForeColor bad system colour", [](Surface& s) { s.setForeColor(0x80000040u); },
         [](const Surface& s) { return s.ForeColor(); }},
        {"BackColor bad system colour", [](Surface& s) { s.setBackColor(0x80000040u); },
         [](const Surface& s) { return s.BackColor(); }},
        {"Font none", [](Surface& s) { s.setFont(nullptr); }, [](const Surface& s) { return s.FontSize(); }},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        Canvas c(8, 8);
        c.s.PSet(2, 2, ole(kRed));
        const double before = k.get(c.s);
        const int16_t modeBefore = c.s.ScaleMode();
        EXPECT_EQ(errorNumber([&] { k.set(c.s); }), err::InvalidPropertyValue);
        EXPECT_EQ(k.get(c.s), before);
        EXPECT_EQ(c.s.ScaleMode(), modeBefore);
        EXPECT_EQ(c.at(2, 2), kRed);   // nothing cleared
    }
}

}  // namespace
