// ZkFormPos: properties, persistence and the control's own lifecycle. The steps run on the
// parent form's Load, Resize and Unload are in ZkFormPosWindow.cpp.
#include "controls/formpos/ZkFormPos.h"

#include <algorithm>

#include "host/errors.h"
#include "host/globals.h"
#include "host/limits.h"

namespace {
// The defaults passed to ReadProperty and WriteProperty.
constexpr int32_t kDefaultMinHeight = 3000;
constexpr int32_t kDefaultMinWidth = 3000;
constexpr bool kDefaultCenterForm = true;
constexpr bool kDefaultRememberFormPosition = true;
// A minimum size is one a window can have: each side within the window system's limit and
// both together a window it can hold. A larger one would make every Resize ask the form for
// a window that cannot exist.
void CheckMinimum(int32_t minWidth, int32_t minHeight) {
    const auto pixels = [](int32_t twips, float tpp) { return std::max<int64_t>(0, int64_t(twips / tpp)); };
    if (!host::limits::fitsWindow(pixels(minWidth, host::Screen::TwipsPerPixelX()), pixels(minHeight, host::Screen::TwipsPerPixelY())))
        host::raiseError(host::err::InvalidPropertyValue);
}
}  // namespace

ZkFormPos::ZkFormPos() { setInvisibleAtRuntime(true); }

const host::ClassInfo& ZkFormPos::classInfo() const {
    static const host::ClassInfo info = [] {
        host::ClassBuilder<ZkFormPos> b("ZkFormPos", &host::UserControl::baseClassInfo());
        b.prop("MinHeight", &ZkFormPos::MinHeight, &ZkFormPos::setMinHeight);
        b.prop("MinWidth", &ZkFormPos::MinWidth, &ZkFormPos::setMinWidth);
        b.prop("CenterForm", &ZkFormPos::CenterForm, &ZkFormPos::setCenterForm);
        b.prop("RememberFormPosition", &ZkFormPos::RememberFormPosition, &ZkFormPos::setRememberFormPosition);
        return b.take();
    }();
    return info;
}

void ZkFormPos::setMinHeight(int32_t New_MinHeight) {
    CheckMinimum(m_MinWidth, New_MinHeight);
    m_MinHeight = New_MinHeight;
    PropertyChanged("MinHeight");
}

void ZkFormPos::setMinWidth(int32_t New_MinWidth) {
    CheckMinimum(New_MinWidth, m_MinHeight);
    m_MinWidth = New_MinWidth;
    PropertyChanged("MinWidth");
}

void ZkFormPos::setCenterForm(bool New_CenterForm) {
    m_CenterForm = New_CenterForm;
    PropertyChanged("CenterForm");
}

void ZkFormPos::setRememberFormPosition(bool New_RememberFormPosition) {
    m_RememberFormPosition = New_RememberFormPosition;
    PropertyChanged("RememberFormPosition");
}

// The form is linked only while the program runs; a form open in a designer is never moved.
void ZkFormPos::ReadProperties(host::PropertyBag& bag) {
    if (UserMode()) LinkParentForm();
    // Each value is checked as soon as it is read, so that a refusal names its key.
    m_MinHeight = bag.ReadProperty("MinHeight", kDefaultMinHeight).toLong();
    CheckMinimum(0, m_MinHeight);
    m_MinWidth = bag.ReadProperty("MinWidth", kDefaultMinWidth).toLong();
    CheckMinimum(m_MinWidth, m_MinHeight);
    m_CenterForm = bag.ReadProperty("CenterForm", kDefaultCenterForm).toBool();
    m_RememberFormPosition = bag.ReadProperty("RememberFormPosition", kDefaultRememberFormPosition).toBool();
}

void ZkFormPos::WriteProperties(host::PropertyBag& bag) {
    bag.WriteProperty("MinHeight", m_MinHeight, kDefaultMinHeight);
    bag.WriteProperty("MinWidth", m_MinWidth, kDefaultMinWidth);
    bag.WriteProperty("CenterForm", m_CenterForm, kDefaultCenterForm);
    bag.WriteProperty("RememberFormPosition", m_RememberFormPosition, kDefaultRememberFormPosition);
}

// Setting the size raises one more Resize, which finds the size held and ends the chain.
void ZkFormPos::Resize() {
    if (Width() != kWidth) setWidth(kWidth);
    if (Height() != kHeight) setHeight(kHeight);
}

void ZkFormPos::Terminate() {
    if (!m_ParentForm) return;
    unlinkParentForm(this);
    m_ParentForm = nullptr;
}

// The container must be the form itself: the control acts on a form, not on a panel.
void ZkFormPos::LinkParentForm() {
    auto* form = dynamic_cast<host::Form*>(Parent());
    if (!form) host::raiseError(host::err::TypeMismatch, Extender().Name() + " is not placed directly on a form");
    m_ParentForm = form;
    linkParentForm(this);
}

void registerZkFormPos() { host::registerControl<ZkFormPos>("ZkFormPos", ZkFormPos::kWidth, ZkFormPos::kHeight); }
