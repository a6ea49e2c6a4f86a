// The RAID physical disk page.
#include "app/storage/raid_disk_page.h"

#include <cstdio>

#include "app/kit/list_columns.h"
#include "app/kit/message_hints.h"
#include "app/kit/output_context.h"
#include "app/kit/sheet.h"
#include "app/kit/sheet_page.h"
#include "app/kit/sheet_verbs.h"
#include "app/kit/sheet_widgets.h"
#include "app/kit/value_formats.h"
#include "app/search/format_dialog.h"
#include "app/storage/layout_keys.h"
#include "app/storage/raid_ability.h"
#include "app/storage/raid_create_dialog.h"
#include "app/storage/raid_onetouch_dialog.h"
#include "app/storage/raid_tables.h"
#include "app/storage/storemanage_page.h"
#include "backend/sc_interface.h"
#include "cursor.h"
#include "listview.h"
#include "message.h"
#include "outputs.h"
#include "window.h"
#include "window_attributes.h"
#include "window_show_move.h"

// Lists the controller's disks and lets the user take a spare role away, ask for one, or build an
// array from the free disks. Refresh drives it all: RefreshList reads the disks one by one, fills
// the rows and works out g_raid_pd_ready, and RefreshButtons then enables the two creation buttons
// from that flag, so the order matters. It runs when the page is shown and again after a creation
// dialog or a spare removal. Clicks in the spare column and the confirm and remove keys meet in
// SpareAction, which turns the selected row back into a disk by reading the controller again.
int32_t g_raid_pd_ready;
// A row index of the list, counted from 0, and not a disk number; -1 stands for no row.
int32_t g_raid_selection = -1;

namespace {

using K = layout::raidset;

constexpr int kBusyCursor = 12;
constexpr int kCellSize = 128;
// The array value of a disk that belongs to no array. It has to be tested before the number is
// shown, as AddRow adds 1 and would otherwise print 65536.
constexpr uint16_t kNoArray = 0xffff;
// Cell icons of g_listv_bitmaps.
constexpr int kIconSet = 3, kIconDelete = 4;
enum { kKeyConfirm = 147, kKeyRemove = 153 };

// The buttons' pictures, then the spare column's pictures on the selected
// row: white, as its text (the grey ones hardly read on the accent).
enum { kAdd, kAddHover, kAddDisabled, kRefresh, kRefreshHover, kRefreshDisabled, kSetSel = RAIDSET_BITMAPS, kDeleteSel };
// The order must follow the enum above, since the button rows and AddRow pick pictures from
// g_raidset_bitmaps by those indices.
const SheetPicture kPictureKeys[] = {K::add_bmp,     K::add_hov_bmp,     K::add_dis_bmp,       K::refresh_bmp,
                                     K::refresh_hov_bmp, K::refresh_dis_bmp, K::listv_set_sel_bmp, K::listv_delete_sel_bmp};
// The first RAIDSET_BITMAPS (6) entries are the button pictures; the two extra ones, at 6 and 7,
// are the selected-row pictures kSetSel and kDeleteSel.
Bitmap g_raidset_bitmaps[RAIDSET_BITMAPS + 2];

// The list is needed whatever the controller can do, so it is a fixed row; the buttons are left to
// gui_raidset_hdd_create, which decides on them at run time.
const SheetCtrl kRows[] = {
    gui_field(K::hddlist, RAIDSET_HDDLIST, "ListView", ST_LIST_VIEW_BORDERED),
};
// Made by the create step: rescan only when the controller can.
const SheetCtrl kRescanRow = {K::rescan, RAIDSET_RESCAN, "button", ST_PICTURE_TOOL, EX_PUSH, LOOK_PLAIN,
                              {kAdd, kAddHover, kAddDisabled}, {}, -1, true};
const SheetCtrl kOnetouchRow = {K::onetouchcfg_create, RAIDSET_ONETOUCH, "button", ST_PICTURE_TOOL, EX_PUSH, LOOK_PLAIN,
                                {kAdd, kAddHover, kAddDisabled}, {}, -1, true};
const SheetCtrl kCreateRow = {K::create_raid, RAIDSET_CREATE, "button", ST_PICTURE_TOOL, EX_PUSH, LOOK_PLAIN,
                              {kRefresh, kRefreshHover, kRefreshDisabled}, {}, -1, true};

// The entries must stay in the order of the RAIDSET_COL_ values, because AddRow and the cell click
// command address the columns by those numbers.
const ListColumnDef kColumns[RAIDSET_PD_COLUMNS] = {
    {"physicalhdd_list_hddno", 0x10, nullptr},
    {"physicalhdd_list_capacity", 5, gui_listsort_text},
    {"physicalhdd_list_raidno", 0, gui_listsort_text},
    {"physicalhdd_list_hddtype", 0, gui_listsort_text},
    {"physicalhdd_list_status", 0, gui_listsort_text},
    {"physicalhdd_list_model", 0, gui_listsort_text},
    {"physicalhdd_list_hotspare", 0, nullptr},
    {"physicalhdd_list_task", 0, nullptr},
};

HWND List(HWND page) { return gui_sheet_ctrl(page, RAIDSET_HDDLIST); }

void Busy(bool busy) { SetCursorEx(GetSystemCursor(busy ? kBusyCursor : 0), FALSE); }

// Reads physical disk number into pd; false when the controller refuses.
bool ReadDisk(int number, RaidPdInfo* pd) {
    *pd = RaidPdInfo{};
    // The number is set after the record is cleared and before the call, as it tells the
    // controller which disk is asked for. When the call fails, pd must not be used as a disk.
    pd->number = static_cast<uint16_t>(number);
    return sc_raid_get_pd_info(pd) == 0;
}

void TextCell(HWND list, LRESULT row, int index, int column, const char* text) {
    gui_listview_fill_cell(list, row, index, column, text, nullptr);
}

// Adds one disk as row index of the list. The index is the row's place and can be lower than
// pd.number once a disk before it could not be read. If the list gives no row, nothing is filled
// in.
void AddRow(HWND list, int index, const RaidPdInfo& pd) {
    const LRESULT row = gui_listview_add_row(list, index);
    if (!row) return;
    char text[kCellSize];
    // Disks and arrays count from 0 in the records and from 1 on screen: disk 0 is shown as 1.
    std::snprintf(text, sizeof text, "%d", pd.number + 1);
    TextCell(list, row, index, RAIDSET_COL_NO, text);
    gui_size_to_text(text, sizeof text, pd.capacity, "MB");
    TextCell(list, row, index, RAIDSET_COL_CAPACITY, text);
    if (pd.array == kNoArray) std::snprintf(text, sizeof text, "-");
    else std::snprintf(text, sizeof text, "%d", pd.array + 1);
    TextCell(list, row, index, RAIDSET_COL_ARRAY, text);
    TextCell(list, row, index, RAIDSET_COL_TYPE, gui_res_caption(K::SECTION, pd.type ? "hddtype_sas" : "hddtype_sata"));
    gui_option_caption(g_raid_state_table, RAID_STATE_ROWS, K::SECTION, pd.state, text, sizeof text);
    TextCell(list, row, index, RAIDSET_COL_STATE, text);
    // The precision limits the read to the size of the model field, so a model that fills the
    // field without an ending zero is not read past its end.
    std::snprintf(text, sizeof text, "%.*s", static_cast<int>(sizeof pd.model), pd.model);
    TextCell(list, row, index, RAIDSET_COL_MODEL, text);
    // A spare's icon takes its role away; a free disk's gives it one.
    gui_listview_fill_cell(list, row, index, RAIDSET_COL_SPARE, nullptr,
                           &g_listv_bitmaps[pd.hotspare ? kIconDelete : kIconSet],
                           &g_raidset_bitmaps[pd.hotspare ? kDeleteSel : kSetSel]);
    gui_task_status_text(text, pd.task);
    TextCell(list, row, index, RAIDSET_COL_TASK, text);
}

void RefreshList(HWND page) {
    Busy(true);
    // Cleared before the scan, so the flag goes back to 0 when the last free disk has been used or
    // no disk can be read.
    g_raid_pd_ready = 0;
    const HWND list = List(page);
    if (gui_window_valid(list)) mg_SendMessage(list, LISTVIEW_DELALLITEM, 0, 0);
    const int count = gui_raid_ability().maxDisks;
    std::printf("[GUI-DEBUG]*******nMaxPdCount=%d********\n", count);
    gui_output_ctx_select(g_MainOutput);
    int rows = 0;
    // i counts disks while rows counts the rows added. With four disks of which disk 1 is refused,
    // disks 0, 2 and 3 become rows 0, 1 and 2, with no gap. DiskOfRow relies on this numbering.
    for (int i = 0; i < count; i++) {
        RaidPdInfo pd;
        if (!ReadDisk(i, &pd)) {
            std::printf("[GUI-DEBUG]*******[%d]sc_raid_get_pd_info-error********\n", i);
            continue;
        }
        // A disk in no array and no spare is what a new array is made of.
        if (pd.array == kNoArray && !pd.hotspare) g_raid_pd_ready = 1;
        // The disks are read even when there is no list window, because g_raid_pd_ready is still
        // needed for the buttons.
        if (gui_window_valid(list)) AddRow(list, rows++, pd);
    }
    if (gui_window_valid(list)) mg_SendMessage(list, LISTVIEW_SETHEADVALUE, 0, 0);
    Busy(false);
}

// Uses the flag as the last scan left it and asks the controller nothing, so it must follow
// RefreshList.
void RefreshButtons(HWND page) {
    gui_ctrl_enable(page, RAIDSET_ONETOUCH, g_raid_pd_ready != 0);
    gui_ctrl_enable(page, RAIDSET_CREATE, g_raid_pd_ready != 0);
}

void Refresh(HWND page) {
    RefreshList(page);
    RefreshButtons(page);
}

// Gives the selected row, or -1 when the list is gone or reports no selection. Callers must check
// for a negative row before using it.
int SelectedRow(HWND page) {
    const HWND list = List(page);
    int row = -1;
    if (!gui_window_valid(list) || !mg_SendMessage(list, LISTVIEW_GETSELECTED, 0, reinterpret_cast<LPARAM>(&row)))
        return -1;
    return row;
}

// The disk of a row: the rows hold the disks that were read, in order.
bool DiskOfRow(int row, RaidPdInfo* pd) {
    const int count = gui_raid_ability().maxDisks;
    gui_output_ctx_select(g_MainOutput);
    // Repeats the walk of RefreshList, skipping disks that are refused, until row readable disks
    // have been passed. If disk 1 of four is refused, row 1 gives disk 2. When the row lies past
    // the last readable disk the answer is false, and pd then holds whatever was read last.
    for (int i = 0, seen = 0; i < count; i++) {
        if (!ReadDisk(i, pd)) continue;
        if (seen++ == row) return true;
    }
    return false;
}

void RemoveSpare(HWND page, const RaidPdInfo& pd) {
    Busy(true);
    gui_output_ctx_select(g_MainOutput);
    const int result = sc_raid_remove_hotspare(pd.number);
    // The normal cursor comes back before a possible error box. The list is read again whether the
    // removal worked or not, so it shows the controller's real state.
    Busy(false);
    if (result != 0) gui_raid_err_msgbox(page, result);
    Refresh(page);
}

void SetSpare(HWND page, int row, const RaidPdInfo& pd) {
    gui_output_ctx_select(g_MainOutput);
    // A permit of 0 ends the action silently, with neither a message nor a refresh.
    if (sc_raid_get_hotspare_permit(pd.number) == 0) return;
    Busy(true);
    const RaidAbility ability = gui_raid_ability();
    // The ability is fetched afresh for each attempt. Without the RAID_DISK_ARRAYS flag the user
    // is told that there is no array, and the list stays as it is.
    if (!(ability.diskFlags & RAID_DISK_ARRAYS)) {
        Busy(false);
        gui_msgbox_key("err_no_array", page, K::SECTION, BOX_INFO);
        return;
    }
    Busy(false);
    // The row is kept here, not pd.number; the two differ once an earlier disk was skipped.
    if (ability.diskFlags & RAID_DISK_SPARE_AS_SELECTION) g_raid_selection = row;
    else gui_raid_err_msgbox(page, -1);
    Refresh(page);
    Busy(false);
}

// wantSet / wantRemove: which of the two actions the caller offers.
void SpareAction(HWND page, bool wantSet, bool wantRemove) {
    const int row = SelectedRow(page);
    RaidPdInfo pd;
    if (row < 0 || !DiskOfRow(row, &pd)) return;
    // Both 1 and 2 count as a spare and lead to removal, and 0 leads to setting one. A disk with
    // another value is left alone, as is one whose action the caller does not offer.
    if (pd.hotspare == 1 || pd.hotspare == 2) {
        if (wantRemove) RemoveSpare(page, pd);
    } else if (pd.hotspare == 0 && wantSet) {
        SetSpare(page, row, pd);
    }
}

// A click offers both actions, so the disk's present role decides which one runs: the same cell
// removes a spare or asks for one.
void OnSpareCell(HWND page, int) { SpareAction(page, true, true); }

void OnOnetouch(HWND page, int) {
    gui_array_onecfg_open(page);
    Refresh(page);
}

// The creation dialog starts with no disk chosen.
void OnCreate(HWND page, int) {
    g_format_disklist = FormatDiskList{};
    gui_array_create_open(page);
    // The refresh does not depend on how the dialog ended, so a cancelled creation reads the disks
    // again too.
    Refresh(page);
}

// Left and right go to the storage management page, whose answer is passed on. The confirm key can
// only set a spare and the remove key only take one away, unlike a click in the cell. Both need a
// selected row, or a hint is shown.
int gui_raidset_hdd_key_proc(HWND page, int key) {
    if (key == PAGE_KEY_LEFT || key == PAGE_KEY_RIGHT) return gui_storemanage_page_key_proc(page, key);
    if (key != kKeyConfirm && key != kKeyRemove) return -1;
    if (SelectedRow(page) < 0) {
        gui_msgbox_key("itemselect", page, "commons", BOX_INFO);
        return -1;
    }
    SpareAction(page, key == kKeyConfirm, key == kKeyRemove);
    return -1;
}

// Puts button at the place of key (its y and size stay the layout's).
void MoveLeft(HWND button, const char* key) {
    int x, y, w, h;
    // The whole rectangle comes from the layout entry of key. If the entry is not found, the
    // button stays where it was created.
    if (!gui_window_valid(button) || !gui_res_rect(K::SECTION, key, &x, &y, &w, &h)) return;
    mg_MoveWindow(button, x, y, w, h, FALSE);
}

void gui_raidset_hdd_create(HWND page) {
    const RaidAbility ability = gui_raid_ability();
    if (ability.rescan) gui_sheet_create_row(page, kRescanRow, g_raidset_bitmaps);
    const HWND onetouch = gui_sheet_create_row(page, kOnetouchRow, g_raidset_bitmaps);
    const HWND create = gui_sheet_create_row(page, kCreateRow, g_raidset_bitmaps);
    if (!ability.rescan) {
        // No rescan: the other two move left by one button's pitch.
        MoveLeft(onetouch, "rescan");
        // This takes the layout place of the one-touch button, not its current one, so it is not
        // affected by the move just before.
        MoveLeft(create, "onetouchcfg_create");
    }
    if (gui_window_valid(List(page))) gui_listview_add_columns(kColumns, page, RAIDSET_HDDLIST, K::SECTION, RAIDSET_PD_COLUMNS);
    // No disk has been read yet, so both creation buttons start disabled; the first Refresh, when
    // the page is shown, enables them if a free disk is found.
    g_raid_pd_ready = 0;
    RefreshButtons(page);
}

// The list's click code carries the column, so adding RAIDSET_COL_SPARE (6) ties the handler to
// the spare column and clicks in other columns do not reach it.
const SheetCommand kCommands[] = {
    {RAIDSET_ONETOUCH, NOTIFY_ANY, OnOnetouch},
    {RAIDSET_CREATE, NOTIFY_ANY, OnCreate},
    {RAIDSET_HDDLIST, LISTVIEW_N_CELLCLICK + RAIDSET_COL_SPARE, OnSpareCell},
};
const SheetKeyRow kKeys[] = {{SHEET_KEY_ANY, KEY_ASKS, nullptr, gui_raidset_hdd_key_proc}};

}  // namespace

const SheetDef g_raid_disk_sheet = SheetDef(layout::storemanagewin::store_tab_hdd, SHEET_PAGE, SHEET_AT_LAYOUT)
                                       .painted(BACK_PAGE)
                                       .bitmaps(kPictureKeys, g_raidset_bitmaps)
                                       .rows(kRows)
                                       .commands(kCommands)
                                       .create_controls(gui_raidset_hdd_create)
                                       .on_show(Refresh)
                                       .keys(kKeys).showpage_answer(0);

LRESULT gui_sheet_raidset_hdd_proc(HWND page, UINT message, WPARAM wParam, LPARAM lParam) {
    return gui_sheet_proc(g_raid_disk_sheet, page, message, wParam, lParam);
}
