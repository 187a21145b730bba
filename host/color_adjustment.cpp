// Colour adjustments of the surfaces' device contexts.
//
// The adjustment is kept with the context and handed back unchanged; it would act only on
// halftone stretching copies, which these surfaces never make.

#include <unordered_map>
#include "host/detail/device_context.h"
#include "host/surface.h"

namespace host {

namespace {

constexpr uint16_t kRecordSize = 24;
constexpr uint16_t kNegative = 0x1, kLogFilter = 0x2;

ColorAdjustment defaultAdjustment() {
    ColorAdjustment ca;
    ca.caSize = kRecordSize;
    ca.caRedGamma = ca.caGreenGamma = ca.caBlueGamma = 10000;
    ca.caReferenceWhite = 10000;
    return ca;
}

std::unordered_map<HDC, ColorAdjustment>& contexts() {
    static std::unordered_map<HDC, ColorAdjustment> map;
    return map;
}

bool within(int v, int lo, int hi) { return v >= lo && v <= hi; }

// The documented ranges of every field.
bool validRecord(const ColorAdjustment& ca) {
    return ca.caSize == kRecordSize && (ca.caFlags & ~(kNegative | kLogFilter)) == 0 &&
           within(ca.caIlluminantIndex, 0, 8) && within(ca.caRedGamma, 2500, 65000) &&
           within(ca.caGreenGamma, 2500, 65000) && within(ca.caBlueGamma, 2500, 65000) &&
           within(ca.caReferenceBlack, 0, 4000) && within(ca.caReferenceWhite, 6000, 10000) &&
           within(ca.caContrast, -100, 100) && within(ca.caBrightness, -100, 100) &&
           within(ca.caColorfulness, -100, 100) && within(ca.caRedGreenTint, -100, 100);
}

}  // namespace

namespace detail {

HDC newDeviceContext() {
    // Handles start well away from 0 and from small integers that might be mistaken for
    // other kinds of handle.
    static HDC next = 0x10000;
    const HDC h = next++;
    contexts()[h] = defaultAdjustment();
    return h;
}

void releaseDeviceContext(HDC hdc) { contexts().erase(hdc); }

}  // namespace detail

bool SetColorAdjustment(HDC hdc, const ColorAdjustment& ca) {
    auto it = contexts().find(hdc);
    if (it == contexts().end() || !validRecord(ca)) return false;
    it->second = ca;
    return true;
}

bool GetColorAdjustment(HDC hdc, ColorAdjustment& ca) {
    auto it = contexts().find(hdc);
    if (it == contexts().end()) return false;
    ca = it->second;
    return true;
}

}  // namespace host
