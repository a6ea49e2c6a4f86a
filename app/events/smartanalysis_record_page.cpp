// The analysis records page.
#include "app/events/smartanalysis_record_page.h"

#include "app/events/layout_keys.h"
#include "app/events/smartanalysis_page.h"
#include "app/kit/list_columns.h"
#include "app/kit/sheet.h"
#include "app/kit/sheet_page.h"
#include "listview.h"
#include "message_numbers.h"
#include "property_sheet.h"
#include "window_attributes.h"

// Lays out the task buttons and the task list, and opens the two task dialogs. The add button
// leads straight to the add dialog. A click in the list's edit column goes through OnEdit, which
// finds the selected task in g_smartanalysis_record_tasks and opens the modify dialog only if that
// task allows it. The page's window handle is published while the page is shown and withdrawn when
// it hides. Keys are passed to the shared page handler together with the tree's id.
HWND g_smartanalysis_record_page = HWND_INVALID;
// An entry may be null, so readers must test it before use; both OnEdit and the modify dialog do.
SmartRecordTask* g_smartanalysis_record_tasks[SMARTRECORD_TASKS];

namespace {

using K = layout::smartanalysis_record;

// Pictures come in pairs, the normal one followed by its _HI partner. The key table below must
// keep this order, since the button rows name their pictures by these indexes.
enum {
    BMP_ADD, BMP_ADD_HI, BMP_DELETE, BMP_DELETE_HI, BMP_RUN, BMP_RUN_HI, BMP_PAUSE, BMP_PAUSE_HI, BMP_SETTING,
    BMP_SETTING_HI, BMP_COUNT
};
const SheetPicture kPictureKeys[] = {K::record_task_add_bmp,     K::record_task_add_hi_bmp,
                                     K::record_task_delete_bmp,  K::record_task_delete_hi_bmp,
                                     K::record_task_run_bmp,     K::record_task_run_hi_bmp,
                                     K::record_task_pause_bmp,   K::record_task_pause_hi_bmp,
                                     K::record_task_setting_bmp, K::record_task_setting_hi_bmp};
Bitmap g_pictures[BMP_COUNT];

const SheetCtrl kRows[] = {
    {K::task_add, SMARTRECORD_ADD, "button", ST_PICTURE_TOOL, EX_NONE, LOOK_PLAIN, {BMP_ADD, BMP_ADD_HI}, {}, -1, true},
    {K::task_delete, SMARTRECORD_DELETE, "button", ST_PICTURE_TOOL, EX_NONE, LOOK_PLAIN, {BMP_DELETE, BMP_DELETE_HI},
     {}, -1, true},
    {K::task_run, SMARTRECORD_RUN, "button", ST_PICTURE_TOOL, EX_NONE, LOOK_PLAIN, {BMP_RUN, BMP_RUN_HI}, {}, -1, true},
    {K::task_pause, SMARTRECORD_PAUSE, "button", ST_PICTURE_TOOL, EX_NONE, LOOK_PLAIN, {BMP_PAUSE, BMP_PAUSE_HI}, {},
     -1, true},
    {K::task_setting, SMARTRECORD_SETTING, "button", ST_PICTURE_TOOL, EX_NONE, LOOK_PLAIN,
     {BMP_SETTING, BMP_SETTING_HI}, {}, -1, true},
    gui_field(K::task_listv, SMARTRECORD_LIST, "ListView", ST_LIST_VIEW_BORDERED, EX_FRAME),
};

// The order sets the column numbers that cell clicks report: list_edit is the seventh entry, so
// column 6. Putting a column before it means changing kEditColumn as well.
const ListColumnDef kColumns[] = {
    {"list_chkbox", 24, nullptr},  {"list_chan_no", 0, nullptr}, {"list_chan_name", 0, nullptr},
    {"list_level", 0, nullptr},    {"list_starttime", 0, nullptr}, {"list_endtime", 0, nullptr},
    {"list_edit", 0, nullptr},     {"list_trig_type", 0, nullptr}, {"list_status", 0, nullptr},
    {"list_progress", 0, nullptr}, {"list_time", 0, nullptr},
};

// The rows come first because the list must exist before columns can be added to it.
void gui_smartanalysis_record_create(HWND page) {
    gui_sheet_create_rows(page);
    gui_listview_add_columns(kColumns, page, SMARTRECORD_LIST, K::SECTION,
                             static_cast<int>(sizeof kColumns / sizeof kColumns[0]));
}

void OnShow(HWND page) { g_smartanalysis_record_page = page; }
// Reset on hiding, so that a holder of the handle can tell that the page is not on screen.
void OnHide(HWND) { g_smartanalysis_record_page = HWND_INVALID; }

void OnAdd(HWND page, int) { gui_smartanalysis_record_add_open(page); }

// A click in the edit column of a task that may be modified.
constexpr int kEditColumn = 6;
// Bound to the cell-click code plus the column number, so clicks in other columns don't arrive
// here.
void OnEdit(HWND page, int) {
    // Starts at -1 so that an index the list didn't fill in is turned away by the range check
    // below.
    int index = -1;
    const HWND list = gui_sheet_ctrl(page, SMARTRECORD_LIST);
    if (!gui_window_valid(list) || !mg_SendMessage(list, LISTVIEW_GETSELECTED, 0, reinterpret_cast<LPARAM>(&index)))
        return;
    if (index < 0 || index >= SMARTRECORD_TASKS) return;
    const SmartRecordTask* task = g_smartanalysis_record_tasks[index];
    // The dialog counts rows from 1 and takes the 1 off again: list index 4 goes out as row 5 and
    // is read back from entry 4. A task whose flag isn't 1 ignores the click without a message.
    if (task && task->modifiable == 1) gui_smartanalysis_record_modify_open(GetMainWindowOf(list), index + 1);
}

// Delete, run, pause and settings: the device keeps no tasks to act on.
const SheetCommand kCommands[] = {
    {SMARTRECORD_ADD, NOTIFY_ANY, OnAdd},
    {SMARTRECORD_LIST, LISTVIEW_N_CELLCLICK + kEditColumn, OnEdit},
};
// The tree belongs to the parent page; its id is handed on so that the shared handler can find it.
int OnKey(HWND page, int key) { return gui_sheet_page_key_proc(page, key, SMARTANALYSIS_TREE); }
const SheetKeyRow kKeys[] = {{SHEET_KEY_ANY, KEY_ASKS, nullptr, OnKey}};

const SheetDef kSheet = SheetDef(K::win_smartanalysis_record, SHEET_PAGE, SHEET_AT_LAYOUT)
                            .painted(BACK_PAGE)
                            .bitmaps(kPictureKeys, g_pictures)
                            .rows(kRows)
                            .rows_by_step()
                            .commands(kCommands)
                            .create_controls(gui_smartanalysis_record_create)
                            .on_show(OnShow)
                            .on_hide(OnHide)
                            .keys(kKeys).showpage_answer(0);

}  // namespace

// The definition is static, so the reference stays valid; the smart analysis page uses it to add
// this page to its property sheet.
const SheetDef& gui_smartanalysis_record_page_def(void) { return kSheet; }

LRESULT gui_sheet_smartanalysis_record_proc(HWND page, UINT message, WPARAM wParam, LPARAM lParam) {
    return gui_sheet_proc(kSheet, page, message, wParam, lParam);
}
