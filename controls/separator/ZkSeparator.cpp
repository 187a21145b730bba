#include "controls/separator/ZkSeparator.h"

namespace {
constexpr const char* kColorDescription = "Returns/sets the color of an object's border.";
}

ZkSeparator::ZkSeparator()
    : linDark_(add<host::Line>("linDark")), linLight_(add<host::Line>("linLight")) {
    linDark_.setBorderColor(kDefaultDarkColor);
    linLight_.setBorderColor(kDefaultLightColor);
}

const host::ClassInfo& ZkSeparator::classInfo() const {
    static const host::ClassInfo info = [] {
        host::ClassBuilder<ZkSeparator> b("ZkSeparator", &host::UserControl::baseClassInfo());
        b.prop("DarkColor", &ZkSeparator::DarkColor, &ZkSeparator::setDarkColor).description =
            kColorDescription;
        b.prop("LightColor", &ZkSeparator::LightColor, &ZkSeparator::setLightColor).description =
            kColorDescription;
        return b.take();
    }();
    return info;
}

host::OLE_COLOR ZkSeparator::DarkColor() const { return linDark_.BorderColor(); }

void ZkSeparator::setDarkColor(host::OLE_COLOR New_DarkColor) {
    linDark_.setBorderColor(New_DarkColor);
    PropertyChanged("DarkColor");
}

host::OLE_COLOR ZkSeparator::LightColor() const { return linLight_.BorderColor(); }

void ZkSeparator::setLightColor(host::OLE_COLOR New_LightColor) {
    linLight_.setBorderColor(New_LightColor);
    PropertyChanged("LightColor");
}

void ZkSeparator::Initialize() {
    PlaceLines();
    HoldWidth();
}

// Restoring assigns the lines directly: loading a form is not a change of its properties.
void ZkSeparator::ReadProperties(host::PropertyBag& bag) {
    linDark_.setBorderColor(bag.ReadProperty("DarkColor", kDefaultDarkColor).toColor());
    linLight_.setBorderColor(bag.ReadProperty("LightColor", kDefaultLightColor).toColor());
}

void ZkSeparator::WriteProperties(host::PropertyBag& bag) {
    bag.WriteProperty("DarkColor", linDark_.BorderColor(), kDefaultDarkColor);
    bag.WriteProperty("LightColor", linLight_.BorderColor(), kDefaultLightColor);
}

void ZkSeparator::Resize() {
    PlaceLines();
    HoldWidth();
}

// Both lines run from the top to the control's full height; a plain line leaves out its end
// point, so the last pixel row above Height is the last one drawn.
void ZkSeparator::PlaceLines() {
    const float height = Height();
    linDark_.setX1(0);
    linDark_.setX2(0);
    linDark_.setY1(0);
    linDark_.setY2(height);
    linLight_.setX1(15);
    linLight_.setX2(15);
    linLight_.setY1(0);
    linLight_.setY2(height);
}

// Setting the width raises one more Resize, which comes back here with the width already
// held; writing only a differing width is what lets that nested Resize end the chain.
void ZkSeparator::HoldWidth() {
    if (Width() != kWidth) setWidth(kWidth);
}

void registerZkSeparator() { host::registerControl<ZkSeparator>("ZkSeparator", ZkSeparator::kWidth, 420); }
