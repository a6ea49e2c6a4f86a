// The RAID array page.
#include "app/storage/raid_array_page.h"

#include <algorithm>
#include <cstdio>
#include <cstring>

#include "app/disks/disk_pages.h"
#include "app/kit/list_columns.h"
#include "app/kit/message_hints.h"
#include "app/kit/output_context.h"
#include "app/kit/sheet.h"
#include "app/kit/sheet_page.h"
#include "app/kit/sheet_verbs.h"
#include "app/kit/sheet_widgets.h"
#include "app/kit/value_formats.h"
#include "app/storage/layout_keys.h"
#include "app/storage/raid_ability.h"
#include "app/storage/raid_disk_page.h"
#include "app/storage/raid_tables.h"
#include "app/storage/storemanage_page.h"
#include "backend/sc_interface.h"
#include "listview.h"
#include "message.h"
#include "message_box.h"
#include "outputs.h"
#include "window_attributes.h"

namespace {

using K = layout::raidset;

constexpr int kCellSize = 128;
// Also the size of g_row_array, so the refresh stops adding rows here even if the controller
// allows more arrays.
constexpr int kMaxRows = 256;
// Cell icons of g_listv_bitmaps.
constexpr int kIconSet = 3, kIconDelete = 4, kIconNonsupport = 5, kIconMigrate = 10, kIconStop = 11;
constexpr uint8_t kStateOffline = 4;
enum { kKeyRebuild = 147, kKeyDelete = 153, kKeyStop = 154, kKeyMigrate = 184 };

// Positions in g_raidset_array_bitmaps, in the order of kPictureKeys. The two lists and the
// array's size of 8 have to change together.
enum { kAdd, kAddHover, kAddDisabled, kSetSel, kNonsupportSel, kMigrateSel, kStopSel, kDeleteSel };
const SheetPicture kPictureKeys[] = {K::add_bmp,           K::add_hov_bmp,           K::add_dis_bmp,
                                     K::listv_set_sel_bmp, K::listv_nonsupport_sel_bmp, K::listv_migrate_sel_bmp,
                                     K::listv_stop_sel_bmp, K::listv_delete_sel_bmp};
Bitmap g_raidset_array_bitmaps[8];

const SheetCtrl kRows[] = {
    gui_field(K::arraylist, RAIDSET_ARRAYLIST, "ListView", ST_LIST_VIEW_BORDERED, EX_NONE),
};
// Made by the create step: only on a controller whose arrays are made here.
const SheetCtrl kCreateRow = {K::create_vd, RAIDSET_CREATE_VD, "button", ST_PICTURE_TOOL, EX_FRAME_SIDES, LOOK_PLAIN,
                              {kAdd, kAddHover, kAddDisabled}, {}, -1, true};

// The array number of each row: rows hold the arrays that were read.
int g_row_array[kMaxRows];
int g_row_count;

// The ability as the last refresh copied it.
RaidAbility g_raidset_ability;

// Which action columns the controller offers.
struct Actions {
    bool rebuild, migrate, stop;
    // Runs from 0 to 3; the create step uses it as the index of the task column's key.
    int missing() const { return !rebuild + !migrate + !stop; }
};
Actions ActionsOf(const RaidAbility& a) { return {a.rebuild != 0, a.migrate != 0, a.stop != 0}; }

HWND List(HWND page) { return gui_sheet_ctrl(page, RAIDSET_ARRAYLIST); }

// The record is cleared and the number set before the call, since the number tells which array is
// wanted. On false, vd must not be shown.
bool ReadArray(int number, RaidVdInfo* vd) {
    *vd = RaidVdInfo{};
    vd->number = static_cast<uint16_t>(number);
    gui_output_ctx_select(g_MainOutput);
    return sc_raid_get_vd_info(vd) == 0;
}

void TextCell(HWND list, LRESULT row, int index, int column, const char* text) {
    gui_listview_fill_cell(list, row, index, column, text, nullptr);
}

// Fills the cells of row (list row index) from the array's record.
void FillRow(HWND list, LRESULT row, int index, const RaidVdInfo& vd) {
    const Actions actions = ActionsOf(g_raidset_ability);
    char text[kCellSize];
    std::snprintf(text, sizeof text, "%d", vd.number + 1);
    TextCell(list, row, index, RAIDSET_COL_VD_NO, text);
    std::snprintf(text, sizeof text, "%.*s", static_cast<int>(sizeof vd.name), vd.name);
    TextCell(list, row, index, RAIDSET_COL_VD_NAME, text);
    // Sizes are in megabytes and shown in whole gigabytes, rounded down: 1536 free of 4096 reads
    // "1/4G".
    std::snprintf(text, sizeof text, "%u/%uG", vd.freeMb >> 10, vd.totalMb >> 10);
    TextCell(list, row, index, RAIDSET_COL_VD_SPACE, text);
    // The count is held to the length of the member list, so that a larger number in the record
    // cannot lead past its end. The spares below follow the same rule.
    gui_numlist_to_text(std::min<int>(vd.memberCount, RAID_VD_MEMBERS), text, vd.member);
    TextCell(list, row, index, RAIDSET_COL_VD_MEMBERS, text);
    gui_numlist_to_text(std::min<int>(vd.spareCount, RAID_VD_SPARES), text, vd.spare);
    TextCell(list, row, index, RAIDSET_COL_VD_SPARES, text);
    gui_option_caption(g_raid_state_table, RAID_STATE_ROWS, K::SECTION, vd.state, text, sizeof text);
    TextCell(list, row, index, RAIDSET_COL_VD_STATE, text);
    gui_option_text(g_raid_level_table, RAID_LEVEL_ROWS, vd.level, text, sizeof text);
    TextCell(list, row, index, RAIDSET_COL_VD_LEVEL, text);
    // From here the number advances only for actions the controller offers, in the order in which
    // gui_raidset_array_create adds the columns. Without migrate, rebuild is 7, stop 8, delete 9
    // and the task 10.
    int column = RAIDSET_COL_VD_REBUILD;
    // The grey action pictures turn white on the selected row, as its text.
    Bitmap* sel = g_raidset_array_bitmaps;
    if (actions.rebuild) {
        // The rebuild cell depends on the array's state as well as on the controller: an offline
        // array gets the nonsupport picture, any other state the usual one.
        const bool offline = vd.state == kStateOffline;
        gui_listview_fill_cell(list, row, index, column++, nullptr, &g_listv_bitmaps[offline ? kIconNonsupport : kIconSet],
                               &sel[offline ? kNonsupportSel : kSetSel]);
    }
    if (actions.migrate)
        gui_listview_fill_cell(list, row, index, column++, nullptr, &g_listv_bitmaps[kIconMigrate], &sel[kMigrateSel]);
    if (actions.stop)
        gui_listview_fill_cell(list, row, index, column++, nullptr, &g_listv_bitmaps[kIconStop], &sel[kStopSel]);
    gui_listview_fill_cell(list, row, index, column++, nullptr, &g_listv_bitmaps[kIconDelete], &sel[kDeleteSel]);
    gui_task_status_text(text, vd.task);
    TextCell(list, row, index, column, text);
}

void AddRow(HWND list, int index, const RaidVdInfo& vd) {
    const LRESULT row = gui_listview_add_row(list, index);
    if (row) FillRow(list, row, index, vd);
}

void gui_raidset_array_refresh(HWND page) {
    // Rows, clicks and keys go by this copy and not by the live ability, so they agree with each
    // other until the next refresh.
    g_raidset_ability = gui_raid_ability();
    g_row_count = 0;
    const HWND list = List(page);
    if (gui_window_valid(list)) {
        mg_SendMessage(list, LISTVIEW_DELALLITEM, 0, 0);
        // Frozen while the rows go in, so that the list is not redrawn for each one; every path
        // from here must reach the thaw below.
        mg_SendMessage(list, LISTVIEW_FREEZE, 1, 0);
        for (int i = 0; i < g_raidset_ability.maxArrays && g_row_count < kMaxRows; i++) {
            RaidVdInfo vd;
            if (!ReadArray(i, &vd)) continue;
            // The array number and the list row share one index, which advances only for an array
            // that was read.
            g_row_array[g_row_count] = i;
            AddRow(list, g_row_count++, vd);
        }
        mg_SendMessage(list, LISTVIEW_THAW, 0, 0);
    }
    gui_ctrl_enable(page, RAIDSET_CREATE_VD, true);
}

void gui_raidset_array_on_show(HWND page) {
    g_disk_notify_page = page;
    gui_raidset_array_refresh(page);
}

// Hidden or gone, the page takes no more disk notifications.
void gui_raidset_array_on_hide(HWND page) {
    // If another page has already taken the notifications, clearing them without this test would
    // cut that page off. It also lets the same function serve both hide and release, as a second
    // call changes nothing.
    if (g_disk_notify_page == page) g_disk_notify_page = HWND_INVALID;
}

// The row of array n (1-based) is read again; a failed read leaves it.
LRESULT gui_raidset_array_on_disk_notify(HWND page, WPARAM wParam, LPARAM) {
    const int number = static_cast<int>(wParam);
    // wParam counts arrays from 1 and g_row_array from 0, so notice 3 looks for the entry 2. The
    // place of that entry, not the number itself, is the list row to fill again.
    if (number < 1 || number > g_raidset_ability.maxArrays) return 0;
    const HWND list = List(page);
    for (int index = 0; index < g_row_count; index++) {
        if (g_row_array[index] != number - 1) continue;
        const LRESULT row = mg_SendMessage(list, LISTVIEW_GETITEM, static_cast<WPARAM>(index), 0);
        RaidVdInfo vd;
        if (row && ReadArray(number - 1, &vd)) FillRow(list, row, index, vd);
        break;
    }
    return 0;
}

// Gives -1 for no list, no selection or a row beyond those of the last refresh, so a result of 0
// or more can be used as an index of g_row_array. row starts at -1 in case the list answers
// without writing it.
int SelectedRow(HWND page) {
    const HWND list = List(page);
    int row = -1;
    if (!gui_window_valid(list) || !mg_SendMessage(list, LISTVIEW_GETSELECTED, 0, reinterpret_cast<LPARAM>(&row)))
        return -1;
    return row >= 0 && row < g_row_count ? row : -1;
}

// Stop or delete the array of row, asked first; the result's box, then the
// list again.
void AskAndRun(HWND page, int row, const char* hint, int (*request)(uint32_t)) {
    if (mg_MessageBox(page, gui_res_caption(K::SECTION, hint), nullptr, BOX_QUESTION) != IDYES) return;
    gui_output_ctx_select(g_MainOutput);
    // The request takes the array's number, not its row. It has to be looked up before the refresh
    // below, which also runs after a refusal and writes g_row_array anew.
    const int result = request(static_cast<uint32_t>(g_row_array[row]));
    if (result != 0) gui_raid_err_msgbox(page, result);
    gui_raidset_array_refresh(page);
}

void Migrate(HWND page, int row) {
    g_raid_selection = row;
    gui_raidset_array_refresh(page);
}

// A click on action cell column of the selected row: the columns the
// controller lacks shift the later actions left.
void OnActionCell(HWND page, const SheetCmd& cmd) {
    const int row = SelectedRow(page);
    if (row < 0) return;
    const Actions actions = ActionsOf(g_raidset_ability);
    // t starts as the column clicked and rises by one for each missing action passed, which turns
    // it into that column's number in the full set. Without rebuild, a click on column 7 becomes 8
    // and means migrate; without rebuild and migrate it becomes 9 and means stop.
    int t = cmd.code - LISTVIEW_N_CELLCLICK;
    if (actions.rebuild) {
        if (t <= RAIDSET_COL_VD_REBUILD) return;
    } else {
        t++;
    }
    if (actions.migrate) {
        if (t <= RAIDSET_COL_VD_MIGRATE) return Migrate(page, row);
    } else {
        t++;
    }
    if (actions.stop) {
        if (t <= RAIDSET_COL_VD_STOP) return AskAndRun(page, row, K::stop_array_hint.name, sc_raid_stop_vd);
    } else {
        t++;
    }
    // The task column ends up above this bound and does nothing: without rebuild it is column 10,
    // which has become 11 by now.
    if (t <= RAIDSET_COL_VD_DELETE) AskAndRun(page, row, K::delete_array_hint.name, sc_raid_delete_vd);
}

LRESULT gui_raidset_array_on_cell(HWND page, const SheetCmd& cmd) {
    OnActionCell(page, cmd);
    return 0;
}

int gui_raidset_array_key_proc(HWND page, int key) {
    // Left and Right go to the storage management page wherever the focus is; the action keys
    // below count only while the list has it.
    if (key == PAGE_KEY_LEFT || key == PAGE_KEY_RIGHT) return gui_storemanage_page_key_proc(page, key);
    const HWND list = List(page);
    if (!gui_window_valid(list) || GetFocusChild(page) != list) return -1;
    const Actions actions = ActionsOf(g_raidset_ability);
    // Delete needs no ability, just as its column is made on every controller. The other keys are
    // ignored unless their column is there.
    const bool offered = key == kKeyDelete || (key == kKeyRebuild && actions.rebuild) ||
                         (key == kKeyStop && actions.stop) || (key == kKeyMigrate && actions.migrate);
    if (!offered) return -1;
    const int row = SelectedRow(page);
    if (row < 0) {
        gui_msgbox_key("itemselect", page, "commons", BOX_INFO);
        return -1;
    }
    // Rebuild has nothing more to do than find its array.
    if (key == kKeyDelete) AskAndRun(page, row, K::delete_array_hint.name, sc_raid_delete_vd);
    else if (key == kKeyStop) AskAndRun(page, row, K::stop_array_hint.name, sc_raid_stop_vd);
    else if (key == kKeyMigrate) Migrate(page, row);
    return -1;
}

// The columns: the action columns the controller lacks are left out, and
// the task column's key says how many are missing.
void gui_raidset_array_create(HWND page) {
    const RaidAbility ability = gui_raid_ability();
    if (ability.kind == 1) gui_sheet_create_row(page, kCreateRow, g_raidset_array_bitmaps);
    const Actions actions = ActionsOf(ability);
    // These seven match RAIDSET_COL_VD_NO to RAIDSET_COL_VD_LEVEL, so count goes on from 7. Three
    // actions, delete and the task bring it to 12, the size of the array; a further column needs
    // RAIDSET_VD_COLUMNS_MAX raised.
    ListColumnDef columns[RAIDSET_VD_COLUMNS_MAX] = {
        {"raid_list_no", 0, gui_listsort_number},    {"raid_list_name", 0, gui_listsort_text},
        {"raid_list_freespace", 0, gui_listsort_text}, {"raid_list_hdd", 0, gui_listsort_text},
        {"raid_list_backup", 0, gui_listsort_text},  {"raid_list_status", 0, gui_listsort_text},
        {"raid_list_type", 0, gui_listsort_text},
    };
    int count = RAIDSET_COL_VD_REBUILD;
    if (actions.rebuild) columns[count++] = {"raid_list_rebuild", 0, nullptr};
    if (actions.migrate) columns[count++] = {"raid_list_migrate", 0, nullptr};
    if (actions.stop) columns[count++] = {"raid_list_stop", 0, nullptr};
    columns[count++] = {"raid_list_delete", 0, nullptr};
    static const char* const kTaskKeys[] = {"raid_list_task", "raid_list_task1", "raid_list_task2", "raid_list_task3"};
    ListColumnDef& task = columns[count++];
    // With rebuild and stop missing, missing() is 2 and the key is "raid_list_task2".
    std::snprintf(task.key, sizeof task.key, "%s", kTaskKeys[actions.missing()]);
    task.compare = gui_listsort_text;
    if (gui_window_valid(List(page))) gui_listview_add_columns(columns, page, RAIDSET_ARRAYLIST, K::SECTION, count);
    // Set here as well, so that clicks and keys already match the columns just made before a
    // refresh copies the ability again.
    g_raidset_ability = ability;
}

// The codes cover the four action positions of the full set. They do not name an action, as the
// columns may have moved left; OnActionCell works out which one is meant.
const SheetCommand kCommands[] = {
    {RAIDSET_ARRAYLIST, LISTVIEW_N_CELLCLICK + RAIDSET_COL_VD_REBUILD, gui_raidset_array_on_cell},
    {RAIDSET_ARRAYLIST, LISTVIEW_N_CELLCLICK + RAIDSET_COL_VD_MIGRATE, gui_raidset_array_on_cell},
    {RAIDSET_ARRAYLIST, LISTVIEW_N_CELLCLICK + RAIDSET_COL_VD_STOP, gui_raidset_array_on_cell},
    {RAIDSET_ARRAYLIST, LISTVIEW_N_CELLCLICK + RAIDSET_COL_VD_DELETE, gui_raidset_array_on_cell},
};
const SheetKeyRow kKeys[] = {{SHEET_KEY_ANY, KEY_ASKS, nullptr, gui_raidset_array_key_proc}};
const SheetMessage kMessages[] = {{MSG_DISK_NOTIFY, gui_raidset_array_on_disk_notify}};

}  // namespace

// The create step makes the columns and showing the page fills them from the controller. Clicks
// and keys then find their array through SelectedRow and g_row_array, while a disk notification
// fills one row again. Hide and release share a function, so the page gives up its notifications
// either way.
const SheetDef g_raid_array_sheet = SheetDef(layout::storemanagewin::store_tab_array, SHEET_PAGE, SHEET_AT_LAYOUT)
                                        .painted(BACK_PAGE)
                                        .bitmaps(kPictureKeys, g_raidset_array_bitmaps)
                                        .rows(kRows)
                                        .commands(kCommands)
                                        .create_controls(gui_raidset_array_create)
                                        .on_show(gui_raidset_array_on_show)
                                        .on_hide(gui_raidset_array_on_hide)
                                        .on_release(gui_raidset_array_on_hide)
                                        .keys(kKeys)
                                        .messages(kMessages).showpage_answer(0);

LRESULT gui_sheet_raidset_array_proc(HWND page, UINT message, WPARAM wParam, LPARAM lParam) {
    return gui_sheet_proc(g_raid_array_sheet, page, message, wParam, lParam);
}
