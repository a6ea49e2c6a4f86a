// The control sweep's rules of a view: see control_sweep_view_rules.h.
#include "app_support/control_sweep_view_rules.h"

#include <fnmatch.h>

#include <algorithm>
#include <string>
#include <vector>

#include "app/kit/sheet.h"
#include "combobox.h"
#include "edit.h"
#include "ip_edit.h"
#include "listview.h"
#include "toolkit/controls/listview_internal.h"
#include "window.h"
#include "window_attributes.h"

namespace sweep {

namespace {

// Climbs from w to the top of its parent chain, since a visible control inside a hidden page is
// not on screen. A handle that is no window skips the loop and counts as shown, so callers test
// the handle first.
bool ShownUp(HWND w) {
    for (; mg_IsWindow(w); w = mg_GetParent(w))
        if (!mg_IsWindowVisible(w)) return false;
    return true;
}

// The kind is the low four bits of the style; the higher bits are masked off so that they don't
// disturb the comparisons.
int ButtonKind(const Target& t) { return static_cast<int>(t.style & 0xF); }

// Only meaningful for a combo box: the same bits mean something else in another class's style, so
// ask after testing the class.
bool SpinBox(const Target& t) { return (t.style & CBS_KINDMASK) == CBS_SPINNUMBER; }

// Whether the list has a check-all box or rows with check boxes (of its
// first rows: the ones the sweep reads).
bool ListHasCheckBoxes(HWND list) {
    // The toolkit's own record hangs on the window as an integer, so it is cast back and tested
    // for null before use.
    const auto* rec = reinterpret_cast<const ListViewRecord*>(GetWindowAdditionalData2(list));
    // The first column's flag settles it without reading a row, so an empty list can still count.
    if (rec && rec->columnsFirst && (rec->columnsFirst->flags & LVCF_CHECKBOX)) return true;
    // With 2000 rows only 0 to 511 are read; a check box first met at row 600 goes unseen.
    const long rows = std::min(static_cast<long>(mg_SendMessage(list, LISTVIEW_GETITEMCOUNT, 0, 0)), 512L);
    for (long i = 0; i < rows; i++) {
        const auto* row = reinterpret_cast<const ListViewRow*>(mg_SendMessage(list, LISTVIEW_GETITEM, static_cast<WPARAM>(i), 0));
        if (row && (row->flags & LVIF_CHECKBOX)) return true;
    }
    return false;
}

// Changes that their page keeps from Apply, each as its page says: the
// view ("*" any run of characters), the control as the sweep names it
// (a part of its name: its row key, or "#id"), and why.
struct KeptOff {
    // An fnmatch pattern, matched against the whole view name.
    const char* view;
    // Plain text found anywhere in the control's name, with no wildcards: "vcadetectionset/"
    // covers every control whose name contains it.
    const char* control;
    const char* why;
};
// Searched from the top, and the first row that fits gives the reason, so a broad row placed early
// hides later ones.
const std::vector<KeptOff> kKeptOff = {
    {"*", "displayset/encmode#",
     "the display page: a change of the encode mode does not turn Apply on (the page arms it for every other field)"},
    {"*", "exceptionset/type#",
     "the exception page's \"type\" (notification 1) stores the controls into the shown type's record and makes "
     "the new value the type shown: it chooses what is edited and leaves Apply as it was"},
    {"*", "systemmanagewin_previewset_view/view_search#",
     "the view page's search field looks for a channel: it is no setting, and the page leaves Apply as it was"},
    {"*", "vcadetectionset/",
     "the smart event page enables apply as it shows a camera and as a type is chosen, and the "
     "\"chan_not_sup\" handler \"disables apply again\" while the camera does not support the type; its "
     "options and sub-pages leave it as it is"},
    {"*", "ruleset/audio_",
     "the smart event page's audio exception sub-page: as every sub-page, it leaves the page's apply as the "
     "page set it (disabled while the camera does not support the type)"},
    {"*", "scheduleset/rec_type#",
     "the record plan's type list chooses the record type of the segments drawn next: it changes nothing the "
     "plan stores, and the page leaves Apply as it was"},
    {"*", "scheduleset/pic_type#",
     "the capture plan's type list chooses the record type of the segments drawn next: it changes nothing the "
     "plan stores, and the page leaves Apply as it was"},
    {"*storemode*", "/20484/0/20134",
     "the disk mode page's frame-extraction rate: a change of it only updates the frame-extraction estimate, "
     "and apply stores nothing of it"},
};

// The views that name the control with the keys as they open.
const FirstFocus kFirstFocus[] = {
    {"resolution", 2, "the output resolution question opens on its Cancel"},
    {"download", 18193, "the download window opens with the keys on its setting button"},
    {"patrolkeypoint", 2, "the key point dialog opens on its Cancel"},
    {"exportpathset", 2, "the export path chooser opens on its Cancel"},
    {"newfolder", 2, "the new folder dialog opens on its Cancel"},
    {"ipctrovset", 2, "the found camera's network dialog opens on its Cancel"},
    {"scheduleedit", 2, "the schedule segment dialog opens on its Cancel"},
    {"copyweek", 2, "the copy-week dialog opens on its Cancel"},
    {"copychan", 2, "the copy-to-cameras dialog opens on its Cancel"},
    {"disk_localhdset", 2, "the local disk dialog opens on its Cancel"},
    {"array_create", 19925, "the array creation dialog opens on its Cancel"},
    {"format", 2, "the disk format dialog opens on its Cancel"},
    {"holidayedit", 2, "the holiday dialog opens on its Cancel"},
    {"userright", 2, "the user rights dialog opens on its first tab's Cancel"},
    {"upnpportset", 2, "the port mapping dialog opens on its Cancel"},
};

}  // namespace

// Starts at the parent and passes over windows that have no sheet definition or whose definition
// names no apply control.
HWND ApplyOf(HWND control) {
    for (HWND w = mg_GetParent(control); mg_IsWindow(w); w = mg_GetParent(w)) {
        const SheetDef* def = gui_sheet_def_of(w);
        if (!def || !def->apply) continue;
        const HWND apply = gui_sheet_ctrl(w, def->apply);
        // The first sheet that names an apply control decides: if that one is hidden, or is the
        // control itself, the answer is 0 and no outer sheet is tried.
        return gui_window_valid(apply) && ShownUp(apply) && apply != control ? apply : 0;
    }
    return 0;
}

bool ChangesArmApply(const Target& t) {
    if (t.cls == "button") {
        const int k = ButtonKind(t);
        return k == 2 || k == 3 || k == 4 || k == 6 || k == 9 || k == 11 || k == 12;
    }
    // A read-only field can't be typed into, so no change of it is expected to arm Apply.
    if (t.cls == "sledit") return (t.style & ES_READONLY) == 0;
    if (t.cls == "ipedit") return (t.style & IPS_READONLY) == 0;
    // The image tile keeps a selection; the other kinds are push buttons.
    if (t.cls == "containerbts") return ButtonKind(t) == 1;
    if (t.cls == "listview") return ListHasCheckBoxes(t.hwnd);
    return t.cls == "combobox" || t.cls == "trackbar" || t.cls == "segrate";
}

bool ValueChanged(const Target& t, const Reading& b, const Reading& a) {
    // A control gone after the gesture has no later value to compare, so it counts as unchanged.
    if (!a.alive) return false;
    if (t.cls == "sledit" || t.cls == "ipedit") return a.text != b.text;
    if (t.cls == "listview") return a.itemChecked != b.itemChecked;
    if (t.cls == "segrate") return a.marks != b.marks;
    if (t.cls == "combobox") {
        // A spin box is compared by its number and skips the open-list handling below.
        if (SpinBox(t)) return a.value != b.value;
        // A list opened shows no choice yet: the value is the text the box
        // shows closed, before the gesture that opened it and after this one.
        if (a.open) return false;
        // Closed on "A", the box is opened: no change yet. Taking "B" compares it with textBefore,
        // "A", and counts; taking "A" again doesn't.
        return a.text != (b.open ? b.textBefore : b.text);
    }
    // Buttons, sliders and image tiles end here.
    return a.value != b.value;
}

const char* ApplyKeptOff(const std::string& view, const std::string& control) {
    for (const KeptOff& k : kKeptOff) {
        // Both parts must fit. With no flags, the pattern's * also runs across slashes.
        if (fnmatch(k.view, view.c_str(), 0) == 0 && control.find(k.control) != std::string::npos) return k.why;
    }
    return nullptr;
}

// The section must match exactly, and the result points into the static table, so callers don't
// free it.
const FirstFocus* FirstFocusOf(const std::string& section) {
    for (const FirstFocus& f : kFirstFocus)
        if (section == f.section) return &f;
    return nullptr;
}

bool FocusAsOpened(HWND active, const FirstFocus& rule, std::string* found) {
    HWND at = active;
    // Goes down the focus children to the innermost one, so a control whose own child has the keys
    // is judged by that child's id.
    for (HWND next = GetFocusChild(at); mg_IsWindow(next); next = GetFocusChild(at)) at = next;
    // If at is still active, no child has the keys, and the rule fails even when the window's own
    // id matches.
    const bool ok = at != active && mg_GetDlgCtrlID(at) == rule.id && ShownUp(at);
    // found is written only on failure and may be null; a wrong button could read: button #1 "OK".
    if (!ok && found) {
        const char* cls = mg_IsWindow(at) ? mg_GetClassName(at) : "nothing";
        const char* text = mg_IsWindow(at) ? GetWindowCaption(at) : nullptr;
        *found = std::string(cls ? cls : "?") + " #" + std::to_string(mg_GetDlgCtrlID(at)) +
                 (text && *text ? " \"" + std::string(text) + "\"" : std::string());
    }
    return ok;
}

}  // namespace sweep
