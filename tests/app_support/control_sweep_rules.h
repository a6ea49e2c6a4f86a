// The control sweep's table of class rules (control_sweep.h): for each
// control class (and kind, by its style), the gestures a user's hand plays
// on it and what the class says each does. The driver reads the control
// before a gesture, plays the gesture's script through the host window's
// input and reads it again once the GUI has settled; the rule compares the
// two readings.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "app_support/hand_walk.h"
#include "mg_types.h"
#include "rect.h"

namespace sweep {

using namespace hand;

// A line of a gesture's script: what comes before it is taken by the GUI
// before what comes after is played (a press before the moves of a drag).
constexpr const char* kSettle = "# settle";

// A control the sweep meets: its class (lower case) and creation words.
struct Target {
    HWND hwnd = 0;
    std::string cls;
    DWORD style = 0, exStyle = 0;
    Rect shown{};  // the part of it its parents show, on the screen
};

// Where the hand aims at the control: the part of it shown (a control half
// scrolled out of its scroll window is clicked on its shown half).
Rect Box(const Target& t);

// What is read of a control and around it, on the GUI's thread. The class
// reading fills value, top, count, min, max, step, items and open; the
// driver the rest.
struct Reading {
    bool alive = false, visible = false, enabled = false;
    std::string text;            // its window text (a combo box's: its edit's)
    long value = 0;              // the class's value: check state, lit row, position, spin value, shown page...
    long top = 0;                // the first row shown, or how far its content is scrolled
    long count = 0;              // its rows, items or pages
    long min = 0, max = 0;       // a slider's or a spin's range
    long step = 0, page = 0;     // a slider's or a spin's key (line) and page steps
    bool wraps = false;          // a spin that wraps at its ends
    std::vector<std::string> items;  // the texts of its rows or items, where a rule needs them
    std::vector<bool> itemOn;        // which of them may be chosen (not disabled)
    std::vector<bool> itemChecked;   // which of them are ticked (a check-mark list, a list view's check boxes)
    std::vector<bool> itemBoxed;     // which of them have a check box a click turns over (a list view's)
    std::vector<long> marks;         // a segment bar's divider positions, in percent
    long caret = -1, anchor = -1;    // an address field's caret and selection anchor in its current part
    bool open = false;           // its pop-up (drop-down list, calendar, time spin) shown
    Rect popup{};                // where that pop-up is on the screen
    bool keyboard = false;       // the on-screen keyboard shown
    Rect keyboardRect{};
    bool wantsKeyboard = false;  // a click into it opens the on-screen keyboard (its answer to MSG_WANTIME)
    bool focused = false;        // the keys go to it, or to a part of it
    std::string keys;            // what has the keys when it does not
    HWND active = 0;             // the active main window
    std::string under;           // what the window under the pointer is, when it is not this control
    bool keysReach = true;       // its keys reach it (no window on its way keeps them: a scroll window does)
    bool heard = false;          // after a gesture: it told its parent the rule's notification
    std::string textBefore;      // its text before the gesture played before this one
};

// Where a gesture aims and what it leads to, kept from its hand to its rule.
struct Plan {
    long want = 0;
    std::string wantText;
    Spot at{-1, -1};
};

struct Gesture {
    const char* name;  // what the hand does: "click", "wheel back", "Down"...
    // The script (hand_walk's words) from what is read now and where things
    // lie; empty when the control's state gives the gesture nothing to
    // check (an empty list, a slider without range, a list not open).
    std::function<std::string(const Target&, const Reading&, Plan*)> hand;
    // Whether the reading after is what the class's rule says.
    std::function<bool(const Target&, const Reading& before, const Reading& after, const Plan&)> holds;
    const char* expects;  // the rule in words, for a failure
};

struct ClassRule {
    const char* cls;   // the window class, lower case
    const char* kind;  // the kind in words ("check box", "drop-down list")
    std::function<bool(const Target&)> is;
    // The class's reading: value, top, count, range, items, pop-up.
    std::function<void(const Target&, Reading*)> read;
    std::vector<Gesture> gestures;
    // The notification code the control's gestures make it send its parent
    // (a push button's clicked); the driver listens for it (Reading::heard).
    int notifies = -1;
    // Its gestures need rows: where it has none, a later view that shows
    // it with rows sweeps it.
    bool needsRows = false;
};

// The table: the first rule whose class and kind match a control is its.
const std::vector<ClassRule>& ClassRules();

// Why a class is left out of the sweep (it has no gesture of its own: a
// label, a bar that only shows), or null when it is swept.
const char* LeftOutClass(const std::string& cls);

// The window classes whose children are parts of the control (a combo box's
// edit and list, an IP edit's fields): the sweep plays the control, not
// its parts.
bool Composite(const std::string& cls);

// Whether window is control or inside it.
bool Within(HWND window, HWND control);

}  // namespace sweep
