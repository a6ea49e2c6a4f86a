// The key point dialog.
#include "app/liveview/ptz_keypoint.h"

#include <string>

#include "app/kit/op_result.h"
#include "app/kit/output_context.h"
#include "app/kit/sheet.h"
#include "app/kit/sheet_verbs.h"
#include "app/kit/sheet_widgets.h"
#include "app/liveview/layout_keys.h"
#include "app/liveview/patrol_store.h"
#include "app/liveview/ptz_patrolset.h"
#include "app/liveview/ptz_window.h"
#include "app/liveview/ptz_shared.h"
#include "combobox.h"
#include "dialog.h"
#include "message.h"
#include "paint.h"
#include "window_attributes.h"

namespace {

using K = layout::patrolkeypoint;

// Asks for the preset, speed and duration of one key point and writes them straight into the
// patrol table. The opener sets the mode, the patrol and the row or count in globals before
// gui_keypoint_open. gui_keypoint_on_init fills the lists and picks the starting values from them;
// apply writes the point and closes, while cancel sets its flag and closes. The lists carry the
// numbers themselves as item values, so a selection can be stored without a lookup.
constexpr int kPresetListMax = 255;  // a key point keeps its preset in a byte
constexpr int kSpeeds = 7;
// Apply stores the chosen number itself in a byte, so no entry may exceed 255.
constexpr int kDurations[] = {5, 10, 15, 20, 30, 45, 60};  // seconds at the preset

const SheetCtrl kRows[] = {
    {K::apply, KEYPOINT_APPLY, "button", ST_PUSH, EX_PUSH, LOOK_PUSH_PRIMARY},
    {K::cancel, KEYPOINT_CANCEL, "button", ST_PUSH, EX_PUSH, LOOK_PUSH_SECONDARY},
    // Labelled lists: each caption takes the label share of its key's width.
    gui_split_row({K::preset, KEYPOINT_PRESET, "combobox", ST_COMBO_LIST, EX_FRAME}),
    gui_split_row({K::patrol_speed, KEYPOINT_SPEED, "combobox", ST_COMBO_LIST, EX_FRAME}),
    gui_split_row({K::duration, KEYPOINT_DURATION, "combobox", ST_COMBO_LIST, EX_FRAME}),
};

// The number serves as both the item's value and its text, so gui_ctrl_selected gives back the
// number and not the row. The temporary string lives until the send returns.
void Add(HWND list, int value) {
    mg_SendMessage(list, COMBOBOX_ADDITEM, static_cast<WPARAM>(value), reinterpret_cast<LPARAM>(std::to_string(value).c_str()));
}

}  // namespace

void gui_keypoint_on_init(HWND dialog) {
    g_op_result = -1;
    g_keypoint_cancelled = 0;
    // Taken once at the opening, so that init and apply address the same camera's table.
    g_keypoint_camera = g_ptz_camera;
    const HWND preset = gui_sheet_ctrl(dialog, KEYPOINT_PRESET);
    const HWND speed = gui_sheet_ctrl(dialog, KEYPOINT_SPEED);
    const HWND duration = gui_sheet_ctrl(dialog, KEYPOINT_DURATION);
    if (gui_window_valid(preset)) {
        mg_SendMessage(preset, COMBOBOX_REMOVEALL, 0, 0);
        // The smaller of the two limits counts: a camera reporting 300 presets gets a list of 1 to
        // 255.
        const int presets = g_ptz_ability.preset_max < kPresetListMax ? g_ptz_ability.preset_max : kPresetListMax;
        for (int n = 1; n <= presets; n++) Add(preset, n);
    }
    if (gui_window_valid(speed)) {
        for (int s = 1; s <= kSpeeds; s++) Add(speed, s);
        // The speed and duration lists are disabled for the user, but the selections made in code
        // below still reach apply.
        mg_SendMessage(speed, MSG_ENABLE, 0, 0);
    }
    if (gui_window_valid(duration)) {
        for (int d : kDurations) Add(duration, d);
        mg_SendMessage(duration, MSG_ENABLE, 0, 0);
    }
    // For a camera outside 1 to 16 nothing is picked in the lists.
    if (g_keypoint_camera >= 1 && g_keypoint_camera <= 16) {
        if (g_keypoint_mode == KEYPOINT_MODE_EDIT) {
            // Editing picks the point's preset; speed and duration stay as the lists are.
            const PatrolKeyPoint* k = gui_patrol_keypoint_get(g_patrolset_patrol, g_keypoint_camera, g_keypoint_row);
            // Without a point the value is 0, which matches no item, as the presets start at 1.
            gui_ctrl_select(dialog, KEYPOINT_PRESET, k ? k->preset : 0);
        } else {
            // The first item of each list (selected by value).
            gui_ctrl_select(dialog, KEYPOINT_PRESET, 1);
            gui_ctrl_select(dialog, KEYPOINT_SPEED, 1);
            gui_ctrl_select(dialog, KEYPOINT_DURATION, kDurations[0]);
        }
    }
    gui_ctrl_focus(dialog, KEYPOINT_CANCEL);
}

void gui_keypoint_on_apply(HWND dialog, int) {
    const int p = gui_ctrl_selected(dialog, KEYPOINT_PRESET);
    // Points count from 0, so the current count is the index of the place right behind the last
    // point, where an added one goes.
    const int point = g_keypoint_mode == KEYPOINT_MODE_EDIT ? g_keypoint_row : g_keypoint_count;
    // The hint leaves the dialog open and the point untouched, so the user can choose again.
    if (p < 1 || p > g_ptz_ability.preset_max) {
        gui_ptz_preset_range_hint(dialog, K::SECTION, K::preset.name);
        return;
    }
    // The pointer leads into the table itself, so the assignments below are the store. When there
    // is no such point, nothing is written, the count stays, and the dialog closes all the same.
    PatrolKeyPoint* k = gui_patrol_keypoint_get(g_patrolset_patrol, g_keypoint_camera, point);
    if (k) {
        const int duration = gui_ctrl_selected(dialog, KEYPOINT_DURATION), speed = gui_ctrl_selected(dialog, KEYPOINT_SPEED);
        k->preset = static_cast<uint8_t>(p);
        // A list with nothing chosen (an edited point's) keeps what the point has.
        if (duration >= 0) k->duration = static_cast<uint8_t>(duration);
        if (speed >= 0) k->speed = static_cast<uint8_t>(speed);
        // Also brings an emptied point back into use when its row is edited.
        k->in_use = 1;
        // An edit leaves the count alone, because its row is already counted.
        if (g_keypoint_mode == KEYPOINT_MODE_ADD) g_keypoint_count += 1;
    }
    g_keypoint_cancelled = 0;
    mg_SendMessage(dialog, MSG_CLOSE, 0, 0);
}

void gui_keypoint_on_cancel(HWND dialog, int) {
    // Nothing has been written to the table before this, so a cancelled dialog has nothing to
    // undo.
    g_keypoint_cancelled = 1;
    mg_SendMessage(dialog, MSG_CLOSE, 0, 0);
}

namespace {

// The dialog paints nothing of its own; it ends with 0 however it closes.
void PaintNothing(HWND, HDC) {}

const SheetCommand kCommands[] = {
    {KEYPOINT_CANCEL, NOTIFY_ANY, gui_keypoint_on_cancel},
    {KEYPOINT_APPLY, NOTIFY_ANY, gui_keypoint_on_apply},
};

const SheetDef kSheet = SheetDef(K::win_patrolkeypoint, SHEET_MODAL, SHEET_CENTRED)
                            .styled(ST_DIALOG, EX_DIALOG_FRAMED)
                            .painted(BACK_DIALOG)
                            .rows(kRows)
                            .commands(kCommands)
                            .on_init(gui_keypoint_on_init)
                            .on_paint(PaintNothing);

}  // namespace

// The dialog is modal: the call returns after it has closed, and callers can then redraw from the
// table at once.
int gui_keypoint_open(HWND owner) { return gui_sheet_open(kSheet, gui_keypoint_proc, owner); }

LRESULT gui_keypoint_proc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam) {
    return gui_sheet_proc(kSheet, dialog, message, wParam, lParam);
}
