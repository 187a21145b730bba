#include "controls/separator/ZkSeparator.h"

namespace {
constexpr const char* kColorDescription = "Returns/sets the color of an object's border.";
}

ZkSeparator::ZkSeparator()
    : linDark(add<host::Line>("linDark")), linLight(add<host::Line>("linLight")) {
    linDark.setBorderColor(kDefaultDarkColor);
    linLight.setBorderColor(kDefaultLightColor);
}

// Restoring assigns the lines directly: loading a form is not a change of its properties.
const host::ClassInfo& ZkSeparator::classInfo() const {
    static const host::ClassInfo info = [] {
        using S = ZkSeparator;
        using V = host::Variant;
        host::ClassBuilder<S> b("ZkSeparator", &host::UserControl::baseClassInfo());
        b.property("DarkColor", &S::DarkColor, &S::setDarkColor)
            .describe(kColorDescription)
            .stored(kDefaultDarkColor)
            .restoredBy([](S& s, const V& v) { s.linDark.setBorderColor(v.toColor()); });
        b.property("LightColor", &S::LightColor, &S::setLightColor)
            .describe(kColorDescription)
            .stored(kDefaultLightColor)
            .restoredBy([](S& s, const V& v) { s.linLight.setBorderColor(v.toColor()); });
        return b.take();
    }();
    return info;
}

host::OLE_COLOR ZkSeparator::DarkColor() const { return linDark.BorderColor(); }

void ZkSeparator::setDarkColor(host::OLE_COLOR New_DarkColor) {
    linDark.setBorderColor(New_DarkColor);
    PropertyChanged("DarkColor");
}

host::OLE_COLOR ZkSeparator::LightColor() const { return linLight.BorderColor(); }

void ZkSeparator::setLightColor(host::OLE_COLOR New_LightColor) {
    linLight.setBorderColor(New_LightColor);
    PropertyChanged("LightColor");
}

void ZkSeparator::Initialize() {
    PlaceLines();
    HoldWidth();
}

void ZkSeparator::Resize() {
    PlaceLines();
    HoldWidth();
}

// Both lines run from the top to the control's full height; a plain line leaves out its end
// point, so the last pixel row above Height is the last one drawn.
void ZkSeparator::PlaceLines() {
    const float height = Height();
    linDark.setX1(0);
    linDark.setX2(0);
    linDark.setY1(0);
    linDark.setY2(height);
    linLight.setX1(15);
    linLight.setX2(15);
    linLight.setY1(0);
    linLight.setY2(height);
}

// Setting the width raises one more Resize, which comes back here with the width already
// held; writing only a differing width is what lets that nested Resize end the chain.
void ZkSeparator::HoldWidth() {
    if (Width() != kWidth) setWidth(kWidth);
}

void registerZkSeparator() { host::registerControl<ZkSeparator>("ZkSeparator", ZkSeparator::kWidth, 420); }
