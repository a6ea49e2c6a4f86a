// The storage device page.
#include "app/storage/storedev_page.h"

#include <cstdio>
#include <cstring>

#include "app/disks/disk_pages.h"
#include "app/kit/list_columns.h"
#include "app/kit/message_hints.h"
#include "app/kit/output_context.h"
#include "app/kit/sheet.h"
#include "app/kit/sheet_verbs.h"
#include "app/kit/sheet_widgets.h"
#include "app/kit/value_formats.h"
#include "app/search/format_dialog.h"
#include "app/storage/layout_keys.h"
#include "app/storage/local_disk_dialog.h"
#include "app/storage/storemanage_page.h"
#include "backend/device_ability.h"
#include "backend/device_ability_query.h"
#include "backend/sc_interface.h"
#include "listview.h"
#include "message.h"
#include "outputs.h"
#include "window.h"
#include "window_attributes.h"

// The page's copy of the disks, which its rows, totals and actions all work from. ReadDisks
// replaces the list and its count together, and row i of the list view stands for disk[i], so a
// change in the disks' order needs gui_storedev_fill_list and not just new data. A disk number is
// a separate thing from this index.
DiskList g_storedev_disklist;
// Negative until the first read. Loops over the disks then run zero times and DiskAt refuses every
// index, so no caller needs a separate test for it.
int32_t g_storedev_disk_count = -1;

namespace {

using K = layout::storedev;

// The question box's answer for No. The callers stop on this value alone, so any other answer goes
// ahead.
constexpr int kAnswerNo = 7;
constexpr int kCellSize = 64;
constexpr uint32_t kNoInitBit = 1u << 3;  // storage flags: no init button, no check boxes
// Cell icons of g_listv_bitmaps.
constexpr int kIconSet = 3, kIconDelete = 4, kIconNonsupport = 5, kIconRight = 6;
enum { kKeyLeft = 105, kKeyRight = 106, kKeyConfirm = 147, kKeyRemove = 153, kKeyCheck = 154, kKeyCheckAll = 155 };

// The refresh button's pictures (the configuration also names an add
// button's, which the page does not make), then the cell pictures as the
// selected row shows them: white, as its text (the grey ones and the green
// Load tick hardly read on the accent).
enum { kRefresh, kRefreshHover, kRefreshDisabled, kSetSel, kDeleteSel, kNonsupportSel, kRightSel, kPictureCount };
// The entries must stay in the order of the enum above, whose values index both this table and the
// loaded bitmaps.
const SheetPicture kPictureKeys[kPictureCount] = {K::refresh_bmp,       K::refresh_hov_bmp,   K::refresh_dis_bmp,
                                                  K::listv_set_sel_bmp, K::listv_delete_sel_bmp,
                                                  K::listv_nonsupport_sel_bmp, K::listv_right_sel_bmp};
// Loaded through the sheet's bitmaps entry. The init button's row and the selected look of the
// cell icons both take their pictures from here.
Bitmap g_storedev_bitmaps[kPictureCount];

const SheetCtrl kRows[] = {
    gui_labelled_row(K::total_title, STOREDEV_TOTAL_TITLE, {K::total, STOREDEV_TOTAL, "static", ST_TEXT, EX_FRAMED}),
    gui_labelled_row(K::free_title, STOREDEV_FREE_TITLE, {K::free, STOREDEV_FREE, "static", ST_TEXT, EX_FRAMED}),
    gui_field(K::disklist, STOREDEV_LIST, "ListView", ST_LIST_VIEW_STRIPED_WIDE),
};
// Made by the create step: not on a device without check boxes.
const SheetCtrl kInitRow = {K::init, STOREDEV_INIT, "button", ST_PICTURE_TOOL, EX_PUSH, LOOK_PLAIN,
                            {kRefresh, kRefreshHover, kRefreshDisabled}, {}, -1, true};

// Columns are addressed by the STOREDEV_COL_ numbers, so the order here must agree with them. The
// check box flag is only the default: gui_storedev_create drops it from a copy when the device has
// no check boxes.
const ListColumnDef kColumns[STOREDEV_COLUMNS] = {
    {"listv_checkbox", LVCF_CHECKBOX, nullptr}, {"listv_no", 0, nullptr},     {"listv_size", 0, nullptr},
    {"listv_status", 0, nullptr},               {"listv_attr", 0, nullptr},   {"listv_type", 0, nullptr},
    {"listv_free", 0, nullptr},                 {"listv_group", 0, nullptr},  {"listv_config", 0, nullptr},
    {"listv_del", 0, nullptr},
};

HWND List(HWND page) { return gui_sheet_ctrl(page, STOREDEV_LIST); }

// Without an ability record the answer is false and the check boxes stay. Storage flags of 0x0A
// have bit 3 set and give true; 0x07 does not.
bool NoCheckBoxes() { return g_device_ability && (g_device_ability->storage_flags & kNoInitBit); }

// The bounds check for row actions: an index of -1, as SelectedIndex gives for no selection, comes
// back as null. The pointer leads into the shared list, so a reload overwrites what it points to;
// take any value needed later before reloading.
const DiskEntry* DiskAt(int index) {
    if (index < 0 || index >= g_storedev_disk_count) return nullptr;
    return &g_storedev_disklist.disk[index];
}

void Box(HWND page, const char* key, const char* section = K::SECTION) { gui_msgbox_key(key, page, section, BOX_INFO); }

void TextCell(HWND list, LRESULT row, int index, int column, const char* text) {
    gui_listview_fill_cell(list, row, index, column, text, nullptr);
}
void IconCell(HWND list, LRESULT row, int index, int column, int icon) {
    // Finds the white counterpart for the selected row. An icon without one gets -1, and a null
    // picture is passed instead of indexing the bitmaps with it.
    const int sel = icon == kIconSet          ? kSetSel
                    : icon == kIconDelete     ? kDeleteSel
                    : icon == kIconNonsupport ? kNonsupportSel
                    : icon == kIconRight      ? kRightSel
                                              : -1;
    gui_listview_fill_cell(list, row, index, column, nullptr, &g_listv_bitmaps[icon],
                           sel < 0 ? nullptr : &g_storedev_bitmaps[sel]);
}



// Depends on the disk's type alone, not its state. It is asked of the back end at each call,
// including once for every local row filled.
bool Loadable(const DiskEntry& disk) { return sc_get_hd_load_abi(static_cast<int>(disk.type)) != 0; }

// The rows of a disk being formatted or cloned have no check box.
bool Checkable(const DiskEntry& disk) {
    switch (disk.state) {
        case DISK_STATE_FORMATTING:
        case DISK_STATE_WAITING_FORMAT:
        case DISK_STATE_WAITING_CLONE:
        case DISK_STATE_CLONING: return false;
        default: return true;
    }
}

// Cells 2, 3, 4, 6 and 8: what a disk's state changes.
void FillStateCells(HWND list, LRESULT row, int index, const DiskEntry& disk) {
    gui_disk_size_cell(list, row, index, STOREDEV_COL_SIZE, disk.capacity);
    gui_disk_caption_cell(list, row, index, STOREDEV_COL_STATE, g_disk_state_table, DISK_STATE_ROWS, static_cast<int>(disk.state));
    gui_disk_caption_cell(list, row, index, STOREDEV_COL_ATTR, g_disk_attr_table, DISK_ATTR_ROWS, gui_disk_attr(disk));
    gui_disk_size_cell(list, row, index, STOREDEV_COL_FREE, disk.free);
    IconCell(list, row, index, STOREDEV_COL_EDIT, gui_storedev_disk_editable(disk) ? kIconSet : kIconNonsupport);
    // The flag is set as well as cleared, so a row gets its check box back once formatting or
    // cloning has ended.
    mg_SendMessage(list, Checkable(disk) ? LISTVIEW_SETITEMFLAG : LISTVIEW_CLEARITEMFLAG, static_cast<WPARAM>(index), 0);
}

// Adds one disk's row: first the cells that stay fixed, then the state cells through
// FillStateCells. The index must be the disk's position in the shared list, as later clicks are
// traced back through it.
void FillRow(HWND list, int index, const DiskEntry& disk) {
    const LRESULT row = gui_listview_add_row(list, index, NoCheckBoxes() ? 0 : LVIF_CHECKBOX);
    if (!row) return;
    ListViewSubItemInfo check{};
    check.nItem = index;
    check.subItem = STOREDEV_COL_CHECK;
    // The row and its first cell must agree on having a check box, so both depend on the same
    // device test.
    check.flags = NoCheckBoxes() ? 0 : LVFLAG_CHECKBOX;
    check.pszText = const_cast<char*>("");
    mg_SendMessage(list, LISTVIEW_FILLSUBITEM, static_cast<WPARAM>(row), reinterpret_cast<LPARAM>(&check));
    mg_SendMessage(list, LISTVIEW_CLEARCHECKBYINDEX, static_cast<WPARAM>(index), 0);
    char text[kCellSize];
    std::snprintf(text, sizeof text, "%d", gui_disk_number(disk));
    TextCell(list, row, index, STOREDEV_COL_NO, text);
    gui_disk_caption_cell(list, row, index, STOREDEV_COL_TYPE, g_disk_type_table, DISK_TYPE_ROWS, static_cast<int>(disk.type));
    std::snprintf(text, sizeof text, "%d", disk.group);
    TextCell(list, row, index, STOREDEV_COL_GROUP, text);
    // The same choice, in the same order, as RemoveOrLoad makes on a click: a network disk can be
    // removed, a loadable one shows the tick when unloaded and the delete icon otherwise, and any
    // other gets the unsupported icon. Change both places together.
    int remove = kIconNonsupport;
    if (gui_disk_is_network(disk)) remove = kIconDelete;
    else if (Loadable(disk)) remove = disk.state == DISK_STATE_UNLOADED ? kIconRight : kIconDelete;
    IconCell(list, row, index, STOREDEV_COL_REMOVE, remove);
    FillStateCells(list, row, index, disk);
}

// Adds up every disk in the list, network disks included, in 64 bits. With no disks, or before the
// first read, both totals come out as 0.
void ShowTotals(HWND page) {
    uint64_t total = 0, free = 0;
    for (int i = 0; i < g_storedev_disk_count; i++) {
        total += g_storedev_disklist.disk[i].capacity;
        free += g_storedev_disklist.disk[i].free;
    }
    char text[16];
    gui_size_to_text(text, sizeof text, total, "MB");
    gui_ctrl_set_text(page, STOREDEV_TOTAL, text);
    gui_size_to_text(text, sizeof text, free, "MB");
    gui_ctrl_set_text(page, STOREDEV_FREE, text);
}

void ReadDisks() {
    // The main output's context is selected before the disk list is read; the remove and load
    // actions likewise select their output before calling the back end.
    gui_output_ctx_select(g_MainOutput);
    g_storedev_disk_count = gui_disk_list_read(&g_storedev_disklist);
}

// Rebuilds all rows from the shared list without reading it anew; gui_storedev_reload does both.
// The totals are written even when the list window is not there.
void gui_storedev_fill_list(HWND page) {
    const HWND list = List(page);
    if (gui_window_valid(list)) {
        mg_SendMessage(list, LISTVIEW_DELALLITEM, 0, 0);
        mg_SendMessage(list, LISTVIEW_FREEZE, 1, 0);
        for (int i = 0; i < g_storedev_disk_count; i++) FillRow(list, i, g_storedev_disklist.disk[i]);
        mg_SendMessage(list, LISTVIEW_THAW, 0, 0);
        // New rows start unchecked, so the header's check mark is cleared to match them.
        mg_SendMessage(list, LISTVIEW_SETHEADVALUE, 0, 0);
    }
    ShowTotals(page);
}

int SelectedIndex(HWND page) {
    const HWND list = List(page);
    // Stays -1 unless the list reports a selection, which it writes through the pointer. The
    // callers rely on -1 as the sign for no row.
    int number = -1;
    if (!gui_window_valid(list) || !mg_SendMessage(list, LISTVIEW_GETSELECTED, 0, reinterpret_cast<LPARAM>(&number)))
        return -1;
    return number;
}

void gui_storedev_remove_netdisk(int output, HWND page, int index) {
    const DiskEntry* disk = DiskAt(index);
    if (!disk || !gui_disk_is_network(*disk)) return;
    if (gui_msgbox_ask_key("remove_hint", page, K::SECTION) == kAnswerNo) return;
    // Begun only once the user has agreed, so a refusal needs no clean-up. From here on there is
    // no early return, and the matching end is reached on both paths.
    gui_disk_busy_begin(output);
    // Disks below the first network disk's number are not the back end's to remove.
    const int first = g_device_ability ? g_device_ability->first_net_disk : 0;
    if (gui_disk_number(*disk) >= first) {
        gui_output_ctx_select(output);
        NetHdRemoveReply reply{};
        sc_remove_net_hd(&reply);
        gui_storedev_reload(page);
    }
    gui_disk_busy_end(output);
}

void gui_storedev_load_unload(int index, HWND page, int output) {
    const DiskEntry* disk = DiskAt(index);
    if (!disk || !Loadable(*disk)) return;
    // One value drives the whole action: an unloaded disk gives 1, which picks the load question
    // and is passed on as the load order. Any other state gives 0, to unload.
    const int load = disk->state == DISK_STATE_UNLOADED ? 1 : 0;
    if (gui_msgbox_ask_key(load ? "load_hint" : "unload_hint", page, K::SECTION) == kAnswerNo) return;
    // Copied out as a number while the entry is still current, since the reload below refills the
    // list that disk points into. The back end is given the shown number here, not one counted
    // from 0.
    const uint32_t number = static_cast<uint32_t>(gui_disk_number(*disk));
    gui_disk_busy_begin(output);
    gui_output_ctx_select(output);
    sc_hd_load(number, load);
    // Reloaded before the busy state ends, so the row already shows the disk's new state and icon
    // when the page is free again.
    gui_storedev_reload(page);
    gui_disk_busy_end(output);
}

// Remove a network disk, or load or unload a removable one.
void RemoveOrLoad(HWND page, int index) {
    const DiskEntry* disk = DiskAt(index);
    if (!disk) return;
    // Network disks are tested first, so one is never loaded or unloaded even if its type were
    // loadable. A disk that is neither gets no action, matching its unsupported icon.
    if (gui_disk_is_network(*disk)) gui_storedev_remove_netdisk(g_MainOutput, page, index);
    else if (Loadable(*disk)) gui_storedev_load_unload(index, page, g_MainOutput);
}

// A double click or the settings icon edits the selected row; the last
// icon removes, loads or unloads its disk.
void gui_storedev_list_notify(HWND list, int, int code, DWORD_PTR) {
    const HWND page = mg_GetParent(list);
    const int index = SelectedIndex(page);
    if (code == LISTVIEW_N_DBLCLK || code == LISTVIEW_N_CELLCLICK + STOREDEV_COL_EDIT)
        gui_storedev_edit(page, index);
    else if (code == LISTVIEW_N_CELLCLICK + STOREDEV_COL_REMOVE && index >= 0)
        RemoveOrLoad(page, index);
}
void OnAddNetdisk(HWND page, int) { Box(page, "NethdfullErr"); }
// Initialising has no disks to hand over (the format dialog's initialise
// does nothing on OK): the user is asked to choose.
void OnInit(HWND page, int) { Box(page, "itemselect", "commons"); }

int gui_storedev_key_proc(HWND page, int key) {
    // Left and right are passed to the storage management page before the focus is looked at, so
    // they work wherever the focus is. The other keys act only while the list has it.
    if (key == kKeyLeft || key == kKeyRight) return gui_storemanage_page_key_proc(page, key);
    const HWND list = List(page);
    if (!gui_window_valid(list) || GetFocusChild(page) != list) return -1;
    const int index = SelectedIndex(page);
    switch (key) {
        case kKeyConfirm: gui_storedev_edit(page, index); break;
        case kKeyRemove:
            if (index < 0) Box(page, "itemselect", "commons");
            else RemoveOrLoad(page, index);
            break;
        case kKeyCheck:
            if (index < 0) {
                Box(page, "itemselect", "commons");
            } else if (mg_SendMessage(list, LISTVIEW_GETCHECKBYINDEX, static_cast<WPARAM>(index), 0) == 1) {
                // Once one row is unchecked the header can no longer stand for all rows, so its
                // mark is cleared together with the row's.
                mg_SendMessage(list, LISTVIEW_SETHEADVALUE, 0, 0);
                mg_SendMessage(list, LISTVIEW_CLEARCHECKBYINDEX, static_cast<WPARAM>(index), 0);
            } else {
                mg_SendMessage(list, LISTVIEW_SETCHECKBYINDEX, static_cast<WPARAM>(index), 0);
            }
            break;
        case kKeyCheckAll: mg_SendMessage(list, LISTVIEW_REDRAWHEAD, 0, 0); break;
        default: break;
    }
    return -1;
}

// Refreshes one row in place instead of rebuilding the list. The index must be valid in the list
// just read, and row must be the handle of that same row, as neither is checked here.
void gui_storedev_update_row(HWND page, int index, LRESULT row) {
    const HWND list = List(page);
    const DiskEntry& disk = g_storedev_disklist.disk[index];
    mg_SendMessage(list, LISTVIEW_UNCHECKITEM, 0, row);
    FillStateCells(list, row, index, disk);
    mg_SendMessage(list, LISTVIEW_SETHEADVALUE, 0, 0);
    // A disk being formatted keeps the totals it had.
    if (disk.state != DISK_STATE_FORMATTING) ShowTotals(page);
}

// An lParam of 1 asks for a full reload. Otherwise wParam is a disk number, and only that disk's
// row is updated.
LRESULT gui_storedev_on_disk_notify(HWND page, WPARAM wParam, LPARAM lParam) {
    if (lParam == 1) {
        gui_storedev_reload(page);
        return 0;
    }
    ReadDisks();
    // Turns the number into a position: with disks 1 and 3 present, number 3 gives index 1. A disk
    // that is not in the list is ignored.
    const int index =
        gui_disk_index_by_no(g_storedev_disklist.disk, g_storedev_disk_count, static_cast<int>(wParam));
    if (index < 0) return 0;
    const LRESULT row = mg_SendMessage(List(page), LISTVIEW_GETITEM, static_cast<WPARAM>(index), 0);
    if (row) gui_storedev_update_row(page, index, row);
    return 0;
}

void gui_storedev_create(HWND page) {
    if (!NoCheckBoxes()) gui_sheet_create_row(page, kInitRow, g_storedev_bitmaps);
    // The shared column table is constant, so the check box flag is taken out of a local copy.
    ListColumnDef columns[STOREDEV_COLUMNS];
    std::memcpy(columns, kColumns, sizeof columns);
    if (NoCheckBoxes()) columns[STOREDEV_COL_CHECK].flags &= ~LVCF_CHECKBOX;
    const HWND list = List(page);
    if (!gui_window_valid(list)) return;
    SetNotificationCallback(list, gui_storedev_list_notify);
    gui_listview_add_columns(columns, page, STOREDEV_LIST, K::SECTION, STOREDEV_COLUMNS);
}

void gui_storedev_on_show(HWND page) {
    // Registers this page for disk notices before the first load. The page that was shown last is
    // the one notified.
    g_disk_notify_page = page;
    gui_storedev_reload(page);
}

// The page stays the notified one while hidden, but not once it is gone.
void gui_storedev_on_release(HWND page) {
    // Cleared only while it still names this page; another page may have registered itself since,
    // and must keep its notices.
    if (g_disk_notify_page == page) g_disk_notify_page = HWND_INVALID;
}

const SheetCommand kCommands[] = {
    {STOREDEV_EXPAND, NOTIFY_ANY, gui_storedev_expand},
    {STOREDEV_ADD_NETDISK, NOTIFY_ANY, OnAddNetdisk},
    {STOREDEV_INIT, NOTIFY_ANY, OnInit},
};
// A single row hands any key to gui_storedev_key_proc, which sorts them out itself.
const SheetKeyRow kKeys[] = {{SHEET_KEY_ANY, KEY_ASKS, nullptr, gui_storedev_key_proc}};
const SheetMessage kMessages[] = {{MSG_DISK_NOTIFY, gui_storedev_on_disk_notify}};

}  // namespace

// The page's own place comes from the storage management layout, while its controls come from this
// page's section. Pictures are listed here because the create step needs them for the init button.
const SheetDef g_storedev_sheet = SheetDef(layout::storemanagewin::store_device, SHEET_PAGE, SHEET_AT_LAYOUT)
                                      .painted(BACK_PAGE)
                                      .bitmaps(kPictureKeys, g_storedev_bitmaps)
                                      .rows(kRows)
                                      .commands(kCommands)
                                      .create_controls(gui_storedev_create)
                                      .on_show(gui_storedev_on_show)
                                      .on_release(gui_storedev_on_release)
                                      .keys(kKeys)
                                      .messages(kMessages).showpage_answer(0);

LRESULT gui_sheet_storedev_proc(HWND page, UINT message, WPARAM wParam, LPARAM lParam) {
    return gui_sheet_proc(g_storedev_sheet, page, message, wParam, lParam);
}

// The way to bring the page up to date after a change in the back end. The disks are read even
// when the window is gone, so the shared list is current either way; only the drawing is skipped.
void gui_storedev_reload(HWND page) {
    ReadDisks();
    if (gui_window_valid(page)) gui_storedev_fill_list(page);
}

// A network disk is accepted outright. A local one needs the low byte of the RAID setting to be 1
// and one of four states: 0x0201 passes the first test, 0x0100 does not. The row's icon and
// gui_storedev_edit both ask here, so they agree.
bool gui_storedev_disk_editable(const DiskEntry& disk) {
    if (gui_disk_is_network(disk)) return true;
    // Starts at 0 so that a call which leaves it unwritten makes local disks not editable.
    uint32_t raid = 0;
    sc_get_raid_cfg(&raid);
    if ((raid & 0xFFu) != 1) return false;
    return disk.state == 0 || disk.state == 3 || disk.state == 5 || disk.state == 7;
}

void gui_storedev_edit(HWND page, int index) {
    const DiskEntry* disk = DiskAt(index);
    // Covers a double click or key press with no row selected, where the index is -1; nothing
    // happens and no message appears.
    if (!disk) return;
    if (!gui_storedev_disk_editable(*disk)) {
        Box(page, "disk_disable_edit");
        return;
    }
    // The dialog is given the position in the list, not the disk number.
    if (!gui_disk_is_network(*disk)) gui_localhdset_open(page, index);
}

void gui_storedev_expand(HWND page, int) {
    FormatDiskList chosen{};
    const HWND list = List(page);
    for (int i = 0; i < g_storedev_disk_count && gui_window_valid(list); i++) {
        if (mg_SendMessage(list, LISTVIEW_GETCHECKBYINDEX, static_cast<WPARAM>(i), 0) != 1) continue;
        // Checked disks are packed without gaps and kept by number: with rows 0 and 2 checked,
        // entries 0 and 1 are filled and the count is 2.
        chosen.disk[chosen.count] = static_cast<uint32_t>(gui_disk_number(g_storedev_disklist.disk[i]));
        chosen.flag[chosen.count] = 1;
        chosen.count++;
    }
    if (chosen.count == 0) {
        Box(page, "itemselect", "commons");
        return;
    }
    // The dialog's opening call takes only the page, so the disks, the owner and the mode are
    // handed over through these globals and must be set before it. The list is assigned whole, so
    // nothing is left from an earlier choice.
    g_format_disklist = chosen;
    g_format_owner = page;
    g_format_mode = FORMAT_MODE_EXPAND;
    gui_format_open(page);
    // Rebuilds the rows after the opening call returns, which also clears the check marks used for
    // this choice.
    gui_storedev_reload(page);
}
