// The set-up wizard's disk page.
#include "app/maintenance/wizard_disk_page.h"

#include <cstdio>
#include <cstring>

#include "app/disks/disk_pages.h"
#include "app/kit/list_columns.h"
#include "app/kit/message_hints.h"
#include "app/kit/output_context.h"
#include "app/kit/sheet_verbs.h"
#include "app/kit/value_formats.h"
#include "app/maintenance/layout_keys.h"
#include "app/maintenance/setup_wizard.h"
#include "backend/device_ability.h"
#include "backend/device_ability_query.h"
#include "backend/sc_interface.h"
#include "listview.h"
#include "message.h"
#include "message_box.h"
#include "message_numbers.h"
#include "outputs.h"
#include "window.h"
#include "window_attributes.h"

// Lists the disks in the wizard and lets the user remove network disks or load and unload others.
// The list and count here are one shared copy that ReadDisks overwrites, and a row's position is
// its disk's index in that copy, so changes at the back end are followed by a rebuild. Showing the
// page registers it for disk notices, which either rebuild everything or renew a single row. The
// delete button walks the ticked rows and hands each to the removal or to the load step, both of
// which ask first. A storage flag settles whether check boxes and the initialise button exist.
DiskList g_wizard_disklist;
// Below zero until the first read, so loops and index tests find no disk.
int g_wizard_disk_count = -1;

namespace {

using K = layout::wizard_disk;

// The order is shared with kPictureKeys and g_bitmaps, and the last entry gives their length.
enum : int { kAdd, kAddHilite, kDelete, kDeleteHilite, kGuide, kGuideHilite, kGuideDisabled, kPictureCount };
const SheetPicture kPictureKeys[kPictureCount] = {K::disk_add_bmp,   K::disk_add_hi_bmp,   K::disk_del_bmp,
                                                  K::disk_del_hi_bmp, K::guide_main_bmp, K::guide_main_bmp_hi,
                                                  K::guide_main_bmp_dis};
Bitmap g_bitmaps[kPictureCount];

constexpr uint32_t kNoCheckBoxesBit = 0x8;      // storage flags: no check boxes, no initialising
constexpr int kCellSize = 64;
enum { kKeyCheck = 154, kKeyCheckAll = 155 };

constexpr SheetFaces kGuideFaces{kGuide, kGuideHilite, kGuideDisabled};
const SheetCtrl kRows[] = {
    {K::disk_title, WIZARD_DISK_TITLE, "static", ST_FIELD_TITLE, EX_TITLE_TEXT, LOOK_TEXT},
    gui_field(K::disklist, WIZARD_DISK_LIST, "ListView", ST_LIST_VIEW_STRIPED_SCROLLING, EX_FRAME),
    {K::add, WIZARD_DISK_ADD, "button", ST_PICTURE_TOOL_HIDDEN, EX_NONE, LOOK_PLAIN, {kAdd, kAddHilite}},
    {K::delete_, WIZARD_DISK_DELETE, "button", ST_PICTURE_TOOL_HIDDEN, EX_NONE, LOOK_PLAIN, {kDelete, kDeleteHilite}},
    {K::previous, WIZARD_PREVIOUS, "containerbts", ST_TILE_TWO_IMAGES, EX_NONE, LOOK_PLAIN, kGuideFaces},
    {K::next, WIZARD_NEXT, "containerbts", ST_TILE_TWO_IMAGES, EX_NONE, LOOK_PLAIN, kGuideFaces},
    {K::close, WIZARD_CLOSE, "containerbts", ST_TILE_TWO_IMAGES, EX_NONE, LOOK_PLAIN, kGuideFaces},
};
// Only where the device initialises disks.
const SheetCtrl kInitRow{K::init, WIZARD_DISK_INIT, "button", ST_PUSH, EX_FRAME, LOOK_PUSH_SECONDARY};

const ListColumnDef kColumns[WIZARD_DISK_COLUMNS] = {
    {"listv_check", LVCF_CHECKBOX, nullptr}, {"listv_no", 0, nullptr},   {"listv_size", 0, nullptr},
    {"listv_status", 0, nullptr},            {"listv_attr", 0, nullptr}, {"listv_type", 0, nullptr},
    {"listv_free", 0, nullptr},
};

// Without an ability record no flag is set, so the page then has its check boxes and its
// initialise button.
uint32_t StorageFlags() { return g_device_ability ? g_device_ability->storage_flags : 0; }
bool NoCheckBoxes() { return (StorageFlags() & kNoCheckBoxesBit) != 0; }
HWND List(HWND page) { return gui_sheet_ctrl(page, WIZARD_DISK_LIST); }

// The read replaces the entries in place. A DiskEntry reference taken earlier stays usable but may
// then describe another disk or a newer state, so take what is needed from it first.
void ReadDisks() {
    gui_output_ctx_select(g_CurOutput);
    g_wizard_disk_count = gui_disk_list_read(&g_wizard_disklist);
}

void TextCell(HWND list, LRESULT row, int index, int column, const char* text) {
    gui_listview_fill_cell(list, row, index, column, text, nullptr);
}

// A disk being formatted or cloned, or waiting for either, cannot be ticked. Any state not named
// here can, including one added later.
bool Checkable(const DiskEntry& disk) {
    switch (disk.state) {
        case DISK_STATE_FORMATTING:
        case DISK_STATE_WAITING_FORMAT:
        case DISK_STATE_WAITING_CLONE:
        case DISK_STATE_CLONING: return false;
        default: return true;
    }
}

// The device's one rule (a local disk loads on some boards, or with the
// storage flag), as the storage device page asks it.
bool Loadable(const DiskEntry& disk) { return sc_get_hd_load_abi(static_cast<int>(disk.type)) != 0; }

// The cells a disk's state changes: size, status, attribute, free space,
// and whether the row can be ticked.
void gui_wizard_disk_update_row(HWND page, int index, LRESULT row) {
    // Catches a missing row and an index past the last read. A negative index is not caught here:
    // callers pass 0 or more.
    if (index >= g_wizard_disk_count || !row) return;
    const HWND list = List(page);
    const DiskEntry& disk = g_wizard_disklist.disk[index];
    // The tick goes whenever the cells are renewed, so a choice made for the old state does not
    // carry over to the new one.
    mg_SendMessage(list, LISTVIEW_CLEARCHECKBYINDEX, static_cast<WPARAM>(index), 0);
    gui_disk_size_cell(list, row, index, WIZARD_DISK_COL_SIZE, disk.capacity);
    gui_disk_caption_cell(list, row, index, WIZARD_DISK_COL_STATUS, g_disk_state_table, DISK_STATE_ROWS, static_cast<int>(disk.state));
    gui_disk_caption_cell(list, row, index, WIZARD_DISK_COL_ATTR, g_disk_attr_table, DISK_ATTR_ROWS, gui_disk_attr(disk),
                          OPTION_CAPTION_SECTION);
    gui_disk_size_cell(list, row, index, WIZARD_DISK_COL_FREE, disk.free);
    mg_SendMessage(list, Checkable(disk) ? LISTVIEW_SETITEMFLAG : LISTVIEW_CLEARITEMFLAG, static_cast<WPARAM>(index), 0);
    // The row has just lost its tick, so the head box can no longer claim that all are ticked.
    mg_SendMessage(list, LISTVIEW_SETHEADVALUE, 0, 0);
}

// Fills the cells that stay fixed for a disk, its number and type, and leaves the changing ones to
// gui_wizard_disk_update_row, which the notices use too. Where check boxes are off, the first cell
// is still filled but without the flag.
void AddRow(HWND page, int index) {
    const HWND list = List(page);
    const DiskEntry& disk = g_wizard_disklist.disk[index];
    const LRESULT row = gui_listview_add_row(list, index, NoCheckBoxes() ? 0 : LVIF_CHECKBOX);
    if (!row) return;
    ListViewSubItemInfo check{};
    check.nItem = index;
    check.subItem = WIZARD_DISK_COL_CHECK;
    check.flags = NoCheckBoxes() ? 0 : LVFLAG_CHECKBOX;
    check.pszText = const_cast<char*>("");
    mg_SendMessage(list, LISTVIEW_FILLSUBITEM, static_cast<WPARAM>(row), reinterpret_cast<LPARAM>(&check));
    char text[kCellSize];
    // The longest 32-bit number, -2147483648, takes 11 characters and the closing zero, well
    // within kCellSize.
    std::snprintf(text, sizeof text, "%d", gui_disk_number(disk));
    TextCell(list, row, index, WIZARD_DISK_COL_NO, text);
    gui_disk_caption_cell(list, row, index, WIZARD_DISK_COL_TYPE, g_disk_type_table, DISK_TYPE_ROWS, static_cast<int>(disk.type));
    gui_wizard_disk_update_row(page, index, row);
}

// The list emptied and made again, one row per disk of the back end's list.
void gui_wizard_disk_rebuild(HWND page) {
    const HWND list = List(page);
    if (!gui_window_valid(list)) return;
    mg_SendMessage(list, LISTVIEW_FREEZE, 1, 0);
    mg_SendMessage(list, LISTVIEW_DELALLITEM, 0, 0);
    mg_SendMessage(list, LISTVIEW_SETHEADVALUE, 0, 0);
    ReadDisks();
    // A count of 0 or below adds no row, and the list stays empty.
    for (int i = 0; i < g_wizard_disk_count; i++) AddRow(page, i);
    mg_SendMessage(list, LISTVIEW_THAW, 0, 0);
}

void gui_wizard_disk_create(HWND page) {
    if (!NoCheckBoxes()) gui_sheet_create_row(page, kInitRow, g_bitmaps);
    ListColumnDef columns[WIZARD_DISK_COLUMNS];
    // The table is constant, so a local copy takes the change below. Only the check box bit of the
    // first column is cleared; its other flags stay.
    std::memcpy(columns, kColumns, sizeof columns);
    if (NoCheckBoxes()) columns[WIZARD_DISK_COL_CHECK].flags &= ~LVCF_CHECKBOX;
    if (gui_window_valid(List(page))) gui_listview_add_columns(columns, page, WIZARD_DISK_LIST, K::SECTION, WIZARD_DISK_COLUMNS);
    const int buttons[] = {WIZARD_PREVIOUS, WIZARD_NEXT, WIZARD_CLOSE};
    gui_wizard_guide_text(page, buttons, 3, WIZARD_NEXT);
}

// The list is filled before the page registers, so a notice that names one disk finds rows to
// renew. Clearing the focus means that the tick key does nothing until the user enters the list.
void gui_wizard_disk_show(HWND page) {
    gui_wizard_disk_rebuild(page);
    g_disk_notify_page = page;
    SetNullFocus(page);
}

// An lParam of 1 means that the set of disks changed, and wParam is ignored. Otherwise wParam is a
// disk's number, not its row: if disk 17 is entry 2 of the fresh list, row 2 is renewed. A number
// no longer in the list changes nothing.
LRESULT gui_wizard_disk_on_disk_notify(HWND page, WPARAM wParam, LPARAM lParam) {
    if (lParam == 1) {
        gui_wizard_disk_rebuild(page);
        return 0;
    }
    // Read before the lookup, so that both the index and the state shown come from the same,
    // current list.
    ReadDisks();
    const int index = gui_disk_index_by_no(g_wizard_disklist.disk, g_wizard_disk_count, static_cast<int>(wParam));
    if (index < 0) return 0;
    const LRESULT row = mg_SendMessage(List(page), LISTVIEW_GETITEM, static_cast<WPARAM>(index), 0);
    if (row) gui_wizard_disk_update_row(page, index, row);
    return 0;
}

void ItemSelect(HWND page) { gui_msgbox_key("itemselect", page, "commons", 0x40); }

// Only while the list has the focus: a ticked row loses its tick (and the
// head box its tick), an unticked one is ticked; no row chosen, the user
// is asked to choose.
void gui_wizard_disk_toggle_check(HWND page) {
    const HWND list = List(page);
    if (!gui_window_valid(list) || GetFocusChild(page) != list) return;
    int index = -1;
    if (!mg_SendMessage(list, LISTVIEW_GETSELECTED, 0, reinterpret_cast<LPARAM>(&index))) index = -1;
    if (index < 0) {
        ItemSelect(page);
    } else if (mg_SendMessage(list, LISTVIEW_GETCHECKBYINDEX, static_cast<WPARAM>(index), 0) == 1) {
        mg_SendMessage(list, LISTVIEW_SETHEADVALUE, 0, 0);
        mg_SendMessage(list, LISTVIEW_CLEARCHECKBYINDEX, static_cast<WPARAM>(index), 0);
    } else {
        mg_SendMessage(list, LISTVIEW_SETCHECKBYINDEX, static_cast<WPARAM>(index), 0);
    }
}

// Answers -1 for each key, used or not.
int gui_wizard_disk_key(HWND page, int key) {
    if (key == kKeyCheck) {
        gui_wizard_disk_toggle_check(page);
        return -1;
    }
    const HWND list = List(page);
    if (key == kKeyCheckAll && gui_window_valid(list) && GetFocusChild(page) == list)
        mg_SendMessage(list, LISTVIEW_REDRAWHEAD, 0, 0);
    return -1;
}

// A network disk numbered among the local ones is asked about but kept:
// the device removes only what lies in its network range.
int gui_wizard_disk_remove(int output, HWND page, int index) {
    // The answer is 1 once the user has agreed, even if the disk is then kept, and 0 when the
    // index is out of range, the disk is not a network one or the user declines.
    if (index < 0 || index >= DISK_LIST_MAX) return 0;
    const DiskEntry& disk = g_wizard_disklist.disk[index];
    if (!gui_disk_is_network(disk)) return 0;
    if (gui_msgbox_ask_key(K::remove_hint.name, page, K::SECTION) != IDYES) return 0;
    // The question comes before the busy state begins. After this line nothing returns early, and
    // it must stay so, or gui_disk_busy_end would be missed.
    gui_disk_busy_begin(output);
    const int firstNet = g_device_ability ? g_device_ability->first_net_disk : 0;
    // If the first network number were 17, disk 17 would pass and disk 5 would not. Without an
    // ability record the limit is 0, so the number holds back no disk from 0 up.
    if (gui_disk_number(disk) >= firstNet) {
        gui_output_ctx_select(output);
        NetHdRemoveReply reply{};
        sc_remove_net_hd(&reply);
        gui_wizard_disk_rebuild(page);
    }
    gui_disk_busy_end(output);
    return 1;
}

// A load of 0 unloads and anything else loads; the same value picks the question's wording. A disk
// the device cannot load is left without a question.
void gui_wizard_disk_load_unload(int index, HWND page, int output, int load) {
    if (index < 0 || index >= DISK_LIST_MAX) return;
    const DiskEntry& disk = g_wizard_disklist.disk[index];
    if (!Loadable(disk)) return;
    const char* key = load ? K::load_hint.name : K::unload_hint.name;
    if (gui_msgbox_ask_key(key, page, K::SECTION) != IDYES) return;
    gui_disk_busy_begin(output);
    gui_output_ctx_select(output);
    // The number has to be read before the rebuild below, because disk refers to the shared list
    // which that overwrites.
    sc_hd_load(static_cast<uint32_t>(gui_disk_number(disk)), load);
    gui_wizard_disk_rebuild(page);
    gui_disk_busy_end(output);
}

// Gone with the wizard: its handle must not stay registered.
void Released(HWND page) {
    // Another page may have registered since; only this page's own entry is cleared.
    if (g_disk_notify_page == page) g_disk_notify_page = HWND_INVALID;
}

void Next(HWND, int) {
    // Cleared before the step changes, so disk notices do not reach this page once the camera step
    // is up.
    g_disk_notify_page = HWND_INVALID;
    gui_wizard_step(WIZARD_STEP_CAMERA);
}
void Previous(HWND, int) { gui_wizard_step(WIZARD_STEP_NETWORK); }
void OnInit(HWND page, int) { ItemSelect(page); }

void gui_wizard_disk_paint_bk(HWND page, HDC hdc, const Rect* rect) {
    gui_wizard_page_paint_bk(page, hdc, rect, K::SECTION, COLOR_GRID_LINE);
}

const SheetCommand kCommands[] = {
    {WIZARD_CLOSE, NOTIFY_ANY, gui_wizard_on_page_close},
    {WIZARD_NEXT, NOTIFY_ANY, Next},
    {WIZARD_PREVIOUS, NOTIFY_ANY, Previous},
    {WIZARD_DISK_DELETE, NOTIFY_ANY, gui_wizard_disk_on_delete},
    {WIZARD_DISK_INIT, NOTIFY_ANY, OnInit},
};
const SheetKeyRow kKeys[] = {{SHEET_KEY_ANY, KEY_ASKS, nullptr, gui_wizard_disk_key}};
const SheetMessage kMessages[] = {
    {MSG_DISK_NOTIFY, gui_wizard_disk_on_disk_notify},
};

}  // namespace

const SheetDef g_wizard_disk_sheet = SheetDef(K::disk_title, SHEET_PAGE, SHEET_AT_LAYOUT)
                                         .bitmaps(kPictureKeys, g_bitmaps)
                                         .rows(kRows)
                                         .commands(kCommands)
                                         .create_controls(gui_wizard_disk_create)
                                         .on_show(gui_wizard_disk_show)
                                         .on_release(Released)
                                         .on_erase(gui_wizard_disk_paint_bk)
                                         .keys(kKeys)
                                         .messages(kMessages)
                                         .ignores(IGNORE_CAPTION_DOUBLE_CLICK);

LRESULT gui_wizard_disk_proc(HWND page, UINT message, WPARAM wParam, LPARAM lParam) {
    return gui_sheet_proc(g_wizard_disk_sheet, page, message, wParam, lParam);
}

void gui_wizard_disk_on_delete(HWND page, int) {
    const HWND list = List(page);
    // There is no fixed end, because removing or loading a disk rebuilds the list in the middle of
    // the walk. The count is read again each turn: if it falls from 4 to 3, the loop ends at i =
    // 3.
    for (int i = 0;; i++) {
        ReadDisks();
        if (i >= g_wizard_disk_count) break;
        if (mg_SendMessage(list, LISTVIEW_GETCHECKBYINDEX, static_cast<WPARAM>(i), 0) != 1) continue;
        const DiskEntry& disk = g_wizard_disklist.disk[i];
        // The network test comes first, so a network disk never reaches the load step. Of the
        // rest, an unloaded disk is loaded and one in any other state is unloaded; a ticked disk
        // that cannot be loaded is passed over without a message.
        if (gui_disk_is_network(disk))
            gui_wizard_disk_remove(g_CurOutput, page, i);
        else if (Loadable(disk))
            gui_wizard_disk_load_unload(i, page, g_CurOutput, disk.state == DISK_STATE_UNLOADED ? 1 : 0);
    }
}
