// The control sweep: every visible, enabled control of every view the sheet
// walks reach, used by a user's hand through the program's event path (the
// host window's input, as hand_walk.h plays it) with the gestures its class
// answers, and the result checked against its class's rule: the value moved
// as the class says (the lit row, the slider's position, the spin's value,
// the check state, the text, the list opened and its pick taken), or
// nothing changed where the class says a gesture does nothing there. What
// is drawn is checked too: nothing covers the control a click is meant
// for, an open list, or the field the on-screen keyboard types into.
//
// One table of class rules (control_sweep_rules.h), the rules of a view
// (control_sweep_view_rules.h), those of the drawn editors that are no
// control (control_sweep_editors.h: a schedule, an area, a smart event rule)
// and one driver (here): an area sweeps the rows of its sheet walk, each at
// both screens,
//
//   class MySweep : public SheetSweepTest {};
//   TEST_F(MySweep, EveryControlAnswersItsGestures) { Sweep(kSheets); }
//
// A control met again in a later view of the same process (the same sheet's
// row at the same screen) is swept once. A gesture that leaves the view (a
// button that opens a dialog, ends the sheet or shows another page) is
// answered (Esc, then the dialog ended) and the row opened again for the
// controls still to sweep.
//
// The hand plays at the GUI's pace, not the clock's: each gesture's script
// is pushed at once ("pace 0") and followed by a key no window sees (a
// desktop key hook takes it); the gesture has had its effect once that key
// has reached the desktop and every GUI thread waits for its next message.
//
// A rule that fails where the fault is known and not yet mended is listed,
// with why, in tests/app_support/control_sweep_kept.txt: such a failure is
// reported but passes, and a listed one that no longer fails fails the
// sweep, so that the list only shrinks. The counts (views, controls,
// gestures, faults by class, controls left out and why) are printed at the
// end of each sweep.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "app_support/sheet_walk.h"

class SheetSweepTest : public SheetWalkTest {
public:
    // The on-screen keyboard, the bubble tip and the copy/paste box, as the
    // main window starts them, and the sweep's key hook.
    static void SetUpTestSuite();
    static void TearDownTestSuite();

protected:
    void SetUp() override;
    void TearDown() override;
    // Every row at the 1920x1080 screen, then at the 720x576 one; a row's
    // view is named as its walk names its picture (prefix + its name), and
    // eachRow (when given) puts back before each row what the area's walk
    // puts back before each of its tests.
    static void Sweep(const std::vector<SheetRow>& rows, const std::string& prefix = "",
                      const std::function<void()>& eachRow = nullptr);
    template <size_t N>
    static void Sweep(const SheetRow (&rows)[N], const std::string& prefix = "",
                      const std::function<void()>& eachRow = nullptr) {
        Sweep(std::vector<SheetRow>(rows, rows + N), prefix, eachRow);
    }
};
