// The colour adjustment kept with a surface's device context.

#include <functional>
#include <vector>
#include "surface_fixture.h"

using namespace host;

namespace {

// Checks that a device context hands back the colour adjustment it was given, and that a refused
// record leaves the stored one alone. Both tests start from the record built here, which must
// equal what a new surface's context reports, since the first test compares the two directly. One
// test then moves fields to accepted values and reads them back; the other breaks one field at a
// time and expects refusal. Fields not set here keep the values ColorAdjustment itself gives them.
ColorAdjustment valid() {
    ColorAdjustment ca;
    ca.caSize = 24;
    ca.caRedGamma = ca.caGreenGamma = ca.caBlueGamma = 10000;
    ca.caReferenceWhite = 10000;
    return ca;
}

// Compares field by field, so a field added to the record must be added here too, or its loss in a
// round trip would go unnoticed.
bool same(const ColorAdjustment& a, const ColorAdjustment& b) {
    return a.caSize == b.caSize && a.caFlags == b.caFlags && a.caIlluminantIndex == b.caIlluminantIndex &&
           a.caRedGamma == b.caRedGamma && a.caGreenGamma == b.caGreenGamma && a.caBlueGamma == b.caBlueGamma &&
           a.caReferenceBlack == b.caReferenceBlack && a.caReferenceWhite == b.caReferenceWhite &&
           a.caContrast == b.caContrast && a.caBrightness == b.caBrightness &&
           a.caColorfulness == b.caColorfulness && a.caRedGreenTint == b.caRedGreenTint;
}

TEST(ColorAdjustment, StartsAtTheDefaultAndRoundTrips) {
    Surface s;
    ColorAdjustment got;
    ASSERT_TRUE(GetColorAdjustment(s.hDC(), got));
    EXPECT_TRUE(same(got, valid()));

    // Several values sit exactly on a limit that the refusal test oversteps by one: red gamma 2500
    // against 2499, reference black 4000 against 4001.
    ColorAdjustment ca = valid();
    ca.caContrast = -100;
    ca.caBrightness = 55;
    ca.caColorfulness = 100;
    ca.caRedGreenTint = -3;
    ca.caFlags = 0x3;
    ca.caIlluminantIndex = 8;
    ca.caRedGamma = 2500;
    ca.caBlueGamma = 65000;
    ca.caReferenceBlack = 4000;
    ca.caReferenceWhite = 6000;
    ASSERT_TRUE(SetColorAdjustment(s.hDC(), ca));
    ASSERT_TRUE(GetColorAdjustment(s.hDC(), got));
    EXPECT_TRUE(same(got, ca));

    Surface other;   // each context keeps its own
    ASSERT_TRUE(GetColorAdjustment(other.hDC(), got));
    EXPECT_EQ(got.caBrightness, 0);
}

TEST(ColorAdjustment, RefusesOutOfRangeRecordsAndUnknownContexts) {
    struct Case { const char* name; std::function<void(ColorAdjustment&)> spoil; };
    const std::vector<Case> cases = {
        {"size 0", [](ColorAdjustment& c) { c.caSize = 0; }},
        {"unknown flag", [](ColorAdjustment& c) { c.caFlags = 0x4; }},
        {"illuminant 9", [](ColorAdjustment& c) { c.caIlluminantIndex = 9; }},
        {"red gamma low", [](ColorAdjustment& c) { c.caRedGamma = 2499; }},
        {"green gamma high", [](ColorAdjustment& c) { c.caGreenGamma = 65001; }},
        {"reference black", [](ColorAdjustment& c) { c.caReferenceBlack = 4001; }},
        {"reference white", [](ColorAdjustment& c) { c.caReferenceWhite = 5999; }},
        {"contrast", [](ColorAdjustment& c) { c.caContrast = 101; }},
        {"brightness", [](ColorAdjustment& c) { c.caBrightness = -101; }},
        {"colorfulness", [](ColorAdjustment& c) { c.caColorfulness = 200; }},
        {"tint", [](ColorAdjustment& c) { c.caRedGreenTint = -150; }},
    };
    Surface s;
    // Contrast 20 differs from both the default and the 50 in each bad record, so a reset or a
    // partial write would show.
    ColorAdjustment kept = valid();
    kept.caContrast = 20;
    ASSERT_TRUE(SetColorAdjustment(s.hDC(), kept));
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        ColorAdjustment bad = valid();
        bad.caContrast = 50;
        k.spoil(bad);
        EXPECT_FALSE(SetColorAdjustment(s.hDC(), bad));
        ColorAdjustment got;
        ASSERT_TRUE(GetColorAdjustment(s.hDC(), got));
        EXPECT_TRUE(same(got, kept));
    }
    // The handle value is copied out and outlives its surface, giving a context that once existed.
    HDC gone;
    {
        Surface t;
        gone = t.hDC();
    }
    ColorAdjustment got;
    EXPECT_FALSE(GetColorAdjustment(gone, got));
    EXPECT_FALSE(SetColorAdjustment(gone, valid()));
    EXPECT_FALSE(GetColorAdjustment(0, got));
}

}  // namespace
