// The patrol set dialog.
//
// The patrols live only here: the device takes none, and a dialog starts
// each time from empty patrols of its camera. A patrol's key points are
// kept packed from point 0 on, in the order the camera visits them.
#include "app/liveview/ptz_patrolset.h"

#include <cstdio>
#include <cstring>
#include <string>
#include <utility>

#include "app/kit/list_columns.h"
#include "app/kit/message_hints.h"
#include "app/kit/sheet.h"
#include "app/kit/sheet_verbs.h"
#include "app/kit/sheet_widgets.h"
#include "app/liveview/layout_keys.h"
#include "app/liveview/ptz_keypoint.h"
#include "app/liveview/ptz_window.h"
#include "message_box.h"
#include "cursor.h"
#include "dialog.h"
#include "listview.h"
#include "message.h"
#include "message_numbers.h"
#include "outputs.h"
#include "resource.h"
#include "window.h"
#include "window_attributes.h"

// Edits the key points of one patrol in memory and shows them as the rows of a list.
// gui_patrolset_open sets the patrol number and runs the dialog, whose init takes the current
// camera and clears its table. The tools and the clicks in the list change points through
// gui_patrol_keypoint_get, and gui_patrolset_refresh then rebuilds the whole list. Row k stands
// for point k, so a selected row can be used directly as a point index. The globals below also
// hand the mode and row to the key point dialog and must be set before it opens.
int32_t g_patrolset_camera;
int32_t g_patrolset_patrol = 1;
int32_t g_keypoint_mode = KEYPOINT_MODE_ADD;
int32_t g_keypoint_row;
int32_t g_keypoint_camera;
// One more than the index of the last point kept, not the number of points in use: an emptied
// point between others still counts.
int32_t g_keypoint_count;
int32_t g_keypoint_cancelled;

namespace {

using K = layout::patrolset;

constexpr int kCursorNone = 12, kCursorNormal = 0;
constexpr int kRowTexts = 128;

int Bound(int value, int limit) { return value < limit ? value : limit; }

const ListColumnDef kColumns[] = {
    {"patrolno", 0, nullptr}, {"patrolname", 0, nullptr}, {"patrolspeed", 0, nullptr},
    {"patroltime", 0, nullptr}, {"patroledit", 0, nullptr},
};
// gui_patrolset_refresh writes five cells for a row and the list callback tests for column 4, so a
// change to the columns must reach both.
constexpr int kColumnCount = static_cast<int>(sizeof kColumns / sizeof kColumns[0]);

// The order must match kPictureKeys, since kRows picks each tool's picture by these numbers.
enum { kAdd, kDelete, kFront, kBehind, kPictureCount };
const SheetPicture kPictureKeys[kPictureCount] = {K::patrol_add_bmp, K::patrol_del_bmp, K::patrol_front_bmp,
                                                  K::patrol_behind_bmp};
Bitmap g_pictures[kPictureCount];

// The tools are their pictures (a caption beside one would have no room);
// the list keeps the caption it is made with ("List View", its key's).
const SheetCtrl kRows[] = {
    {K::add, PATROLSET_ADD, "button", ST_PICTURE_TOOL, EX_NONE, LOOK_PLAIN, {kAdd}, {}, -1, true},
    {K::delete_, PATROLSET_DELETE, "button", ST_PICTURE_TOOL, EX_NONE, LOOK_PLAIN, {kDelete}, {}, -1, true},
    {K::sortfront, PATROLSET_SORTFRONT, "button", ST_PICTURE_TOOL, EX_NONE, LOOK_PLAIN, {kFront}, {}, -1, true},
    {K::sortbehind, PATROLSET_SORTBEHIND, "button", ST_PICTURE_TOOL, EX_NONE, LOOK_PLAIN, {kBehind}, {}, -1, true},
    {K::patrolinfo, PATROLSET_LIST, "ListView", ST_LIST_VIEW_BORDERED, EX_FRAME},
    {K::apply, PATROLSET_APPLY, "button", ST_PUSH, EX_PUSH, LOOK_PUSH_PRIMARY},
    {K::cancel, PATROLSET_CANCEL, "button", ST_PUSH, EX_PUSH, LOOK_PUSH_SECONDARY},
};

// Null outside the patrol's limits or without a table, so callers test the result before using it.
PatrolKeyPoint* KeyPoint(int k) { return gui_patrol_keypoint_get(g_patrolset_patrol, g_patrolset_camera, k); }

HWND List(HWND dialog) { return gui_sheet_ctrl(dialog, PATROLSET_LIST); }

// The selected row, -1 when none.
int Selected(HWND dialog) {
    const HWND list = List(dialog);
    if (!gui_window_valid(list)) return -1;
    int row = -1;
    // A reply of 0 is taken as no selection, whatever row then holds.
    if (!mg_SendMessage(list, LISTVIEW_GETSELECTED, 0, reinterpret_cast<LPARAM>(&row))) return -1;
    return row;
}

void Select(HWND dialog, int row) {
    const HWND list = List(dialog);
    // A negative row is ignored, which lets the delete handler pass -1 when no points are left.
    if (gui_window_valid(list) && row >= 0) mg_SendMessage(list, LISTVIEW_SELECTITEM, static_cast<WPARAM>(row), 0);
}

void ClearCamera(int camera) {
    if (camera < 1 || camera > PATROL_CAMERAS || !g_patrol_tables[camera - 1]) return;
    // This empties all patrols of the camera, not just the one being opened.
    std::memset(g_patrol_tables[camera - 1], 0, sizeof(PatrolTable));
}

void Swap(HWND dialog, int a, int b, int select) {
    PatrolKeyPoint* pa = KeyPoint(a);
    PatrolKeyPoint* pb = KeyPoint(b);
    if (!pa || !pb) return;
    // Whole points change places, their in_use mark included, so an emptied point can be moved
    // like the others.
    std::swap(*pa, *pb);
    gui_patrolset_refresh(dialog);
    // The refresh rebuilt the rows, so the selection is set again, on the point that was moved.
    Select(dialog, select);
}

}  // namespace

void gui_patrolset_create_controls(HWND dialog) {
    const HWND list = List(dialog);
    if (!gui_window_valid(list)) return;
    // Clicks in the list come through this callback; kCommands has no entry for them.
    SetNotificationCallback(list, gui_patrol_list_callback);
    gui_listview_add_columns(kColumns, dialog, PATROLSET_LIST, K::SECTION, kColumnCount);
}

// Each opening starts from empty patrols of the camera.
void gui_patrolset_on_init(HWND dialog) {
    g_patrolset_camera = g_ptz_camera;
    ClearCamera(g_patrolset_camera);
    // The count has to drop together with the cleared table, or the refresh would list empty
    // points.
    g_keypoint_count = 0;
    gui_patrolset_refresh(dialog);
    gui_ctrl_focus(dialog, PATROLSET_APPLY);
}

void gui_patrolset_on_add(HWND dialog, int) {
    const int camera = g_patrolset_camera;
    if (camera < 1 || camera > PATROL_CAMERAS || !g_patrol_tables[camera - 1]) return;
    // The place behind the last point must exist. With a limit of 8 the points are 0 to 7, so a
    // count of 8 gives null and the hint. The camera and its table are tested first so that their
    // absence does not show up as a full patrol.
    if (!KeyPoint(g_keypoint_count)) {
        gui_msgbox_key(K::keypoint_limit.name, dialog, K::SECTION, MB_ICONINFORMATION);
        return;
    }
    g_keypoint_mode = KEYPOINT_MODE_ADD;
    gui_keypoint_open(dialog);
    // Runs after a cancel too, and then draws the same rows again.
    gui_patrolset_refresh(dialog);
}

void gui_patrolset_on_delete(HWND dialog, int) {
    const int r = Selected(dialog);
    if (r < 0) {
        gui_msgbox_key("itemselect", dialog, "commons", MB_ICONINFORMATION);
        return;
    }
    PatrolKeyPoint* point = KeyPoint(r);
    if (!point) return;
    // Key point r is emptied where it stands: the later points keep their
    // places (and rows). Empty points at the end leave the patrol, so that
    // an add comes right after the last point kept.
    *point = PatrolKeyPoint{};
    // With points 0, 1 and 2, deleting 1 leaves the count at 3 and an empty row in the middle.
    // Deleting 2 afterwards drops both trailing empties, and the count becomes 1.
    while (g_keypoint_count > 0 && KeyPoint(g_keypoint_count - 1) && !KeyPoint(g_keypoint_count - 1)->in_use)
        g_keypoint_count -= 1;
    gui_patrolset_refresh(dialog);
    // The selection stays on the row, or goes to the last one left when the row is gone. An
    // emptied patrol gives -1, which Select ignores.
    Select(dialog, r < g_keypoint_count ? r : g_keypoint_count - 1);
}

void gui_patrolset_on_sortfront(HWND dialog, int) {
    const int r = Selected(dialog);
    // Row 0 has nothing before it, and no selection is -1, so the one test covers both.
    if (r > 0 && r < g_keypoint_count) Swap(dialog, r - 1, r, r - 1);
}

void gui_patrolset_on_sortbehind(HWND dialog, int) {
    const int r = Selected(dialog);
    // The last row has nothing behind it; r + 1 must still be below the count.
    if (r >= 0 && r + 1 < g_keypoint_count) Swap(dialog, r, r + 1, r + 1);
}

// Nothing to store: the device keeps no patrols.
void gui_patrolset_on_apply(HWND, int) {
    // Just the cursor changes here; the points stay as they are in the table and the dialog stays
    // open.
    SetCursorEx(GetSystemCursor(kCursorNone), FALSE);
    SetCursorEx(GetSystemCursor(kCursorNormal), FALSE);
}

namespace {

const SheetCommand kCommands[] = {
    {PATROLSET_CANCEL, NOTIFY_ANY, gui_sheet_close},
    {PATROLSET_APPLY, NOTIFY_ANY, gui_patrolset_on_apply},
    {PATROLSET_ADD, NOTIFY_ANY, gui_patrolset_on_add},
    {PATROLSET_DELETE, NOTIFY_ANY, gui_patrolset_on_delete},
    {PATROLSET_SORTFRONT, NOTIFY_ANY, gui_patrolset_on_sortfront},
    {PATROLSET_SORTBEHIND, NOTIFY_ANY, gui_patrolset_on_sortbehind},
};

// Closed from outside, it ends with the code the close carries second.
// Its caption names the patrol.
void NameCaption(HWND dialog, LPARAM) {
    const std::string caption = gui_caption_format(
        "%s %d", {gui_res_caption(K::SECTION, K::win_patrolset.name), std::to_string(g_patrolset_patrol)}, 256);
    // The patrol number is read here, so it has to be set before the sheet is opened.
    mg_SetWindowText(dialog, caption.c_str());
}

const SheetDef kSheet = SheetDef(K::win_patrolset, SHEET_MODAL, SHEET_CENTRED_ON_OUTPUT)
                            .close_code_in_data()
                            .styled(ST_DIALOG, EX_NONE)
                            .painted(BACK_DIALOG)
                            .bitmaps(kPictureKeys, g_pictures)
                            .rows(kRows)
                            .commands(kCommands)
                            .before_rows(NameCaption)
                            .create_controls(gui_patrolset_create_controls)
                            .on_init(gui_patrolset_on_init);

}  // namespace

// Finds a point by patrol and camera, both counted from 1, and by point, counted from 0. The
// result points into the camera's table, so writing through it changes the patrol itself.
PatrolKeyPoint* gui_patrol_keypoint_get(int patrol, int camera, int point) {
    // The camera's reported limits may exceed what the table holds, so the smaller of each pair
    // applies.
    const int patrols = Bound(g_ptz_ability.patrol_max, PATROL_COUNT);
    const int points = Bound(g_ptz_ability.keypoint_max, PATROL_KEY_POINTS);
    if (camera < 1 || camera > PATROL_CAMERAS || patrol < 1 || patrol > patrols || point < 0 || point >= points)
        return nullptr;
    PatrolTable* table = g_patrol_tables[camera - 1];
    // Patrols are spaced by the table's own constant, not by the camera's limit: point 3 of patrol
    // 2 is at PATROL_KEY_POINTS + 3. A lower limit therefore does not shift the later patrols.
    return table ? &table->point[(patrol - 1) * PATROL_KEY_POINTS + point] : nullptr;
}

void gui_patrolset_refresh(HWND dialog) {
    const HWND list = List(dialog);
    if (!gui_window_valid(list)) return;
    // Deleting the items loses the selection too, so callers that want one set it again
    // afterwards.
    mg_SendMessage(list, LISTVIEW_DELALLITEM, 0, 0);
    for (int k = 0; k < g_keypoint_count; k++) {
        const PatrolKeyPoint* p = KeyPoint(k);
        if (!p) break;
        // Zeroed for each row, so the cells of an emptied point are empty strings. The five texts
        // lie in one block and are passed by its start.
        char texts[5][kRowTexts] = {};
        // Shown from 1, while points are counted from 0: point 0 is row number 1.
        std::snprintf(texts[0], kRowTexts, "%d", k + 1);
        // An emptied point keeps its row, with its number only.
        if (!p->in_use) {
            gui_listview_fill_rows(list, k, 5, &texts[0][0]);
            continue;
        }
        std::snprintf(texts[1], kRowTexts, "Camera%dPreset%d", g_patrolset_camera, p->preset);
        std::snprintf(texts[2], kRowTexts, "%d", p->speed);
        std::snprintf(texts[3], kRowTexts, "%d", p->duration);
        // The cell a press on which edits the row.
        std::snprintf(texts[4], kRowTexts, "%s", gui_res_caption(K::SECTION, K::patroledit.name));
        gui_listview_fill_rows(list, k, 5, &texts[0][0]);
    }
}

void gui_patrol_list_callback(HWND list, int id, int code, DWORD_PTR addData) {
    (void)id;
    (void)addData;
    // The code of a cell click carries the column as an offset, and 4 is the patroledit column of
    // kColumns. A double click edits whichever column it hits.
    if (code != LISTVIEW_N_DBLCLK && code != LISTVIEW_N_CELLCLICK + 4) return;
    const HWND dialog = mg_GetParent(list);
    const int r = Selected(dialog);
    // A click that leaves no row selected opens nothing.
    if (r < 0) return;
    g_keypoint_mode = KEYPOINT_MODE_EDIT;
    // The row is also the point's index. Both globals must be set before the dialog opens, since
    // its init reads them to pick the preset.
    g_keypoint_row = r;
    gui_keypoint_open(dialog);
    gui_patrolset_refresh(dialog);
    // The refresh dropped the selection, so the edited row is chosen again.
    Select(dialog, r);
}

int gui_patrolset_open(int patrol, HWND owner) {
    // Set before the sheet opens, because the caption and each access to a point depend on it.
    g_patrolset_patrol = patrol;
    return gui_sheet_open(kSheet, gui_patrolset_proc, owner);
}

LRESULT gui_patrolset_proc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam) {
    return gui_sheet_proc(kSheet, dialog, message, wParam, lParam);
}
