// The control sweep's editor rules (control_sweep.h): the drawn editors of
// a view that are no control (a week's schedule, the mask and detection
// areas on the live picture, the smart event rules and plate lanes) used
// by a hand through the host window's input, each gesture with the view's
// Apply disarmed before and read after. A gesture that changed what the
// editor shows (the week's segments, the grid's cells or the zones, the
// rules' points, the lanes) arms the Apply of the nearest sheet around the
// editor that has one, unless its page keeps that change from Apply
// (control_sweep_view_rules.h, kKeptOff).
//
//   schedule: a segment drawn in an empty stretch of a day, moved, its end
//     dragged, its start changed in its dialog, a day copied to the week,
//     a segment deleted in its dialog, one deleted by the tab's delete
//     button and one by its host's (where the host shows its own), and
//     every segment by each delete-all button;
//   area: a drag over the grid's cells; a zone drawn (its button adds it
//     where the camera's steps leave drawing to the buttons), moved by its
//     body, resized by its right edge;
//   smart event rule: the current rule cleared by its button (the question
//     answered yes), a line or region drawn point by point (the draw
//     button first where drawing is off);
//   plate lanes: the first lane's line dragged.
//
// A button or field a gesture needs that its page does not show (it lies
// outside the page) is a fault of its own: the user cannot make that change.
//
// Each editor kind of a sheet (the keys of the sheets from the editor up
// to the view) is played once a screen, in the first view that shows it;
// the driver puts Apply back as it was before the editor's gestures, so
// that the controls' Apply rule still finds it as the view opened it.
#pragma once

#include <functional>
#include <map>
#include <set>
#include <string>

#include "mg_types.h"

namespace sweep {

// Counted over a sweep, printed with its other counts.
struct EditorTally {
    std::set<std::string> views;           // views whose editors were played
    std::map<std::string, int> editors;    // editors played, by kind
    std::map<std::string, int> gestures;   // gestures played, by "kind: gesture"
    std::map<std::string, int> changes;    // of them, those that changed what the editor shows
    std::map<std::string, int> notPlayed;  // gestures not played, by why
    std::map<std::string, int> noApply;    // editors met in a view without an Apply, by kind
    int again = 0;                         // editors met again (same sheets, same screen)
    int armedAtStart = 0;                  // editors whose Apply was armed before their gestures
    int faults = 0, keptOff = 0;
    double seconds = 0;                    // wall time of the editors' gestures
};

// A gesture's change that left Apply off.
struct EditorFault {
    std::string control, gesture, expects, found;
};

// What the driver lends the editor rules for one view.
struct EditorRun {
    HWND sheet = 0;                        // the view's active sheet
    std::string view, screen;
    std::set<std::string>* met = nullptr;  // identities already swept (the controls' too)
    EditorTally* tally = nullptr;
    std::function<bool(const std::string&)> play;  // a script at the GUI's pace; false: never settled
    std::function<bool()> tidy;  // what a gesture left open answered; false: the view is gone
    std::function<void(const EditorFault&)> fault;
};

// Plays the view's editors not met before; false when their gestures left
// the view (the driver opens its row again).
bool SweepEditors(const EditorRun& run);

// The counts, after the sweep's others.
void PrintEditorTally(const EditorTally& tally);

}  // namespace sweep
