// ZkPanel: finding the panel's own entry on its form, and docking it there.

#include "controls/panel/ZkPanel.h"

#include "host/errors.h"
#include "host/globals.h"
#include "host/object.h"
#include "host/user_control.h"
#include "host/variant.h"

namespace {

constexpr double kIdRange = 1e9;

// Whether reading the control's ID can succeed: false for the many controls without one,
// which are then passed over without raising (and ignoring) an error for each. A user
// control's extender answers for the control's own members too.
bool mayAnswerId(host::Control& control) {
    if (control.hasMember("ID")) return true;
    const auto* site = dynamic_cast<const host::UserControlSite*>(&control);
    return site && site->control().hasMember("ID");
}

}  // namespace

// Runs once, at the first run-time Show: links the parent form, draws a fresh ID and takes
// as the panel's own entry the control of the form whose ID equals it. Controls without an
// ID (labels, timers, other kinds of control) fail the read and are passed over; when several
// match, the last one is kept.
void ZkPanel::FindSelf() {
    auto* form = dynamic_cast<host::Form*>(Parent());
    if (!form) host::raiseError(host::err::TypeMismatch, "The ZkPanel's container is not a form");
    m_ParentForm = form;
    linkParentForm(this);

    host::Randomize();
    m_ID = host::toInt32(double(host::Rnd()) * kIdRange);

    const auto controls = form->Controls();
    for (host::Control* control : controls->items()) {
        if (!mayAnswerId(*control)) continue;
        host::IgnoreErrors ignoreErrors;
        bool matches = false;
        ignoreErrors([&] {
            const host::Variant id = control->get("ID");
            matches = id.isNumeric() && id.toDouble() == double(m_ID);
        });
        if (!matches) continue;
        // The first docking belongs to the lookup, so its errors are ignored like the rest.
        ignoreErrors([&] {
            m_Self = std::static_pointer_cast<host::Control>(control->shared_from_this());
            DockPanel();
        });
    }
}

// Moves the panel's own entry to the place Docking names on the nine-position grid (1-9 row
// by row: top, middle, bottom, each left, centre, right), keeping its size. Any other value
// leaves the panel where it is, as does a panel whose own entry was never found. Docking
// does not depend on where the caption sits. Errors are not trapped here: they reach the
// Show or form Resize that ran the step.
void ZkPanel::DockPanel() {
    const auto self = m_Self.lock();
    if (!m_ParentForm || !self) return;
    if (m_Docking < 1 || m_Docking > 9) return;
    const host::Form& form = *m_ParentForm;
    const int cell = m_Docking - 1;

    const float sl = form.ScaleLeft(), st = form.ScaleTop();
    const float sw = form.ScaleWidth(), sh = form.ScaleHeight();
    const double w = self->get("Width").toDouble();
    const double h = self->get("Height").toDouble();
    // Sums of two scale values are single precision; the rest is the variant arithmetic of
    // the late-bound size, with floating-point division.
    const double left[] = {sl, sl + (sw - w) / 2, double(sl + sw) - w};
    const double top[] = {st, st + (sh - h) / 2, double(st + sh) - h};

    host::Args moveArgs{host::Variant(left[cell % 3]), host::Variant(top[cell / 3])};
    self->call("Move", moveArgs);
}
