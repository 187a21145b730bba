#include "controls/ontop/ZkOnTop.h"

#include <cstdio>
#include <string>

#include "host/errors.h"
#include "host/os.h"

namespace {

constexpr bool kDefaultOnTop = true;
constexpr bool kDefaultFormCloseButton = true;

// Restack only: keep the position and size, do not take the focus, leave the window shown.
constexpr uint32_t kStackingFlags =
    host::swp::NoSize | host::swp::NoMove | host::swp::NoActivate | host::swp::ShowWindow;
static_assert(kStackingFlags == 0x53);

// Close sits at this position of the standard window menu, counted from 0.
constexpr uint32_t kCloseMenuPosition = 6;

constexpr const char* kFormCloseButtonDescription = "Disable/Enable form close button (x)";

}  // namespace

ZkOnTop::ZkOnTop() { setInvisibleAtRuntime(true); }

// The bag holds FormCloseButton before OnTop. Each stored value is restored on its own into
// its field (ReadProperties, below, says why).
const host::ClassInfo& ZkOnTop::classInfo() const {
    static const host::ClassInfo info = [] {
        using O = ZkOnTop;
        host::ClassBuilder<O> b("ZkOnTop", &host::UserControl::baseClassInfo());
        b.property("OnTop", &O::m_OnTop, &O::setOnTop).stored(kDefaultOnTop).init().storedAfter("FormCloseButton");
        b.property("FormCloseButton", &O::m_FormCloseButton, &O::setFormCloseButton)
            .describe(kFormCloseButtonDescription)
            .stored(kDefaultFormCloseButton)
            .init();
        return b.take();
    }();
    return info;
}

void ZkOnTop::setOnTop(bool New_OnTop) {
    m_OnTop = New_OnTop;
    PropertyChanged("OnTop");
    if (UserMode()) Apply();
}

// Unlike OnTop, the change is announced only after it took effect, so an apply that fails
// (no parent form) announces nothing.
void ZkOnTop::setFormCloseButton(bool New_FormCloseButton) {
    m_FormCloseButton = New_FormCloseButton;
    if (UserMode()) Apply();
    PropertyChanged("FormCloseButton");
}

// Every step stands on its own: a control that is not placed directly on a form keeps its
// stored values, and a stored value that is not a Boolean leaves only that property at its
// default. The latter is said on standard error, as it means the form's design data is damaged.
void ZkOnTop::ReadProperties(host::PropertyBag& bag) {
    host::IgnoreErrors ie;
    ie([&] { LinkParentForm(); });
    for (const host::PropertyRow* row : classInfo().readOrder()) {
        ie([&] {
            try {
                readRow(bag, row->key);
            } catch (const host::HostError& e) {
                const std::string line = Extender().Name() + ": the stored " + row->key +
                                         " is not a Boolean (" + e.what() + "); it stays " +
                                         (row->get(*this).toBool() ? "true" : "false");
                std::fprintf(stderr, "%s\n", line.c_str());
                throw;
            }
        });
    }
}

// Setting the size raises one more Resize, which finds the size held and ends the chain.
void ZkOnTop::Resize() {
    if (Width() != kSize) setWidth(kSize);
    if (Height() != kSize) setHeight(kSize);
}

void ZkOnTop::Terminate() {
    if (!m_ParentForm) return;
    unlinkParentForm(this);
    m_ParentForm = nullptr;
}

// A form open in a designer is not running: it is never restacked.
void ZkOnTop::formActivate() {
    if (UserMode()) Apply();
}

// The link exists only when the control sits directly on a form; inside another container
// (a panel) the container is not a form and the link stays empty.
void ZkOnTop::LinkParentForm() {
    auto* form = dynamic_cast<host::Form*>(Parent());
    if (!form) host::raiseError(host::err::TypeMismatch, Extender().Name() + " is not placed directly on a form");
    m_ParentForm = form;
    linkParentForm(this);
}

// Stacking first, then the Close command. Removing Close again once it is gone finds no item
// at its position and changes nothing, so the removal simply runs on every apply.
void ZkOnTop::Apply() {
    if (!m_ParentForm) host::raiseError(host::err::ObjectNotSet);
    const host::HWND hWnd = m_ParentForm->hWnd();
    host::os().SetWindowPos(hWnd, m_OnTop ? host::HWND_TOPMOST : host::HWND_NOTOPMOST, 0, 0, 0, 0,
                            kStackingFlags);
    if (!m_FormCloseButton) {
        const int32_t menu = host::os().GetSystemMenu(hWnd, false);
        host::os().RemoveMenu(menu, kCloseMenuPosition, host::MF_BYPOSITION);
    }
}

void registerZkOnTop() { host::registerControl<ZkOnTop>("ZkOnTop", ZkOnTop::kSize, ZkOnTop::kSize); }
