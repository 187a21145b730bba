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

// Restoring stores the fields directly. No row starts a new instance: a newly placed
// instance keeps the member initialisers, which differ from the stored defaults, and the
// designer saves them as they are.
const host::ClassInfo& ZkFormPos::classInfo() const {
    static const host::ClassInfo info = [] {
        using F = ZkFormPos;
        host::ClassBuilder<F> b("ZkFormPos", &host::UserControl::baseClassInfo());
        // Each minimum is checked as soon as it is read, so that a refusal names its key.
        b.property("MinHeight", &F::m_MinHeight, &F::setMinHeight)
            .stored(kDefaultMinHeight)
            .restoredBy([](F& f, const host::Variant& v) {
                f.m_MinHeight = v.toLong();
                CheckMinimum(0, f.m_MinHeight);
            });
        b.property("MinWidth", &F::m_MinWidth, &F::setMinWidth)
            .stored(kDefaultMinWidth)
            .restoredBy([](F& f, const host::Variant& v) {
                f.m_MinWidth = v.toLong();
                CheckMinimum(f.m_MinWidth, f.m_MinHeight);
            });
        b.property("CenterForm", &F::m_CenterForm, &F::setCenterForm).stored(kDefaultCenterForm);
        b.property("RememberFormPosition", &F::m_RememberFormPosition, &F::setRememberFormPosition)
            .stored(kDefaultRememberFormPosition);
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
    readRows(bag);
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
