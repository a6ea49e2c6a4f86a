// The control sweep's rules of a view (control_sweep.h), beside the class
// rules of control_sweep_rules.h:
//
// - Apply: on a view with an Apply (the sheet's apply button, shown), a
//   gesture that changes a control's value (a box turned over, a text or
//   an address typed, an item taken, a slider or a bar's divider moved, a
//   tile chosen, a list row's check box turned over) arms it. The driver
//   disarms it before each such gesture and reads it after. A control
//   whose change its page keeps from Apply on purpose is listed with why.
// - First focus: a view that names the control with the keys as it opens
//   has them there, before the hand does anything.
#pragma once

#include <string>

#include "app_support/control_sweep_rules.h"

namespace sweep {

// On the GUI's thread: the Apply of the nearest sheet around control that
// has one, shown; 0 when none.
HWND ApplyOf(HWND control);

// On the GUI's thread: whether the control's gestures change a value the
// Apply rule looks at: check boxes and radio buttons, edits, address
// fields, combo boxes, sliders, segment bars, image tiles, list views with
// check boxes.
bool ChangesArmApply(const Target& t);

// Whether a gesture changed the control's value (readings by its class rule).
bool ValueChanged(const Target& t, const Reading& before, const Reading& after);

// Why a change of the control in the view leaves Apply as it was, or null
// when it arms it.
const char* ApplyKeptOff(const std::string& view, const std::string& control);

// The control with the keys as a view of a sheet section opens, as that
// sheet has it; null when the sheet names none.
struct FirstFocus {
    const char* section;  // the section of the sheet open (the active window's)
    int id;               // the control's id (the shown one of that id)
    const char* what;     // in words, for a failure
};
const FirstFocus* FirstFocusOf(const std::string& section);

// On the GUI's thread: whether the control with the keys in active is the
// rule's, and what has them (for a failure).
bool FocusAsOpened(HWND active, const FirstFocus& rule, std::string* found);

}  // namespace sweep
