#pragma once
// The Tab order of a form: Tab visits the form's controls in the order of their TabIndex (as
// a form file stores it), all controls of the form in one sequence whichever container holds
// them, and Shift+Tab the other way round; controls of equal TabIndex go in the order they
// were made. A control with several windows that take the focus (a user control's
// constituents) keeps them in the order they were made. A newly shown form gives the focus
// to the first, unless a window of it has the focus already.
//
// The order is worked out when it is needed, from the controls' TabIndex and the windows
// there are then, so that a window made late or a TabIndex set at run time takes its place.

#include <vector>

class QWidget;

namespace host {
class Form;
}

namespace host::detail {

// The windows of the form that Tab gives the focus to now (shown, enabled, taking the focus
// by Tab), in Tab order.
std::vector<QWidget*> tabStops(Form& form);
// Gives the focus to the first of them when no window of the form has it (the form is about
// to be shown).
void focusFirstTabStop(Form& form);

}  // namespace host::detail
