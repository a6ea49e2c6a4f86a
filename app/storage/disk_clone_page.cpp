// The disk clone page.
#include "app/storage/disk_clone_page.h"

#include <cstdio>
#include <cstring>
#include <memory>

#include "app/disks/disk_pages.h"
#include "app/kit/list_columns.h"
#include "app/kit/message_hints.h"
#include "app/kit/output_context.h"
#include "app/kit/sheet_page.h"
#include "app/kit/sheet_verbs.h"
#include "app/kit/sheet_widgets.h"
#include "app/kit/value_formats.h"
#include "app/storage/layout_keys.h"
#include "backend/device_ability.h"
#include "backend/sc_interface.h"
#include "combobox.h"
#include "listview.h"
#include "outputs.h"
#include "page_proc.h"
#include "paint.h"
#include "window.h"
#include "window_attributes.h"

namespace {

using K = layout::systemmaintenance_hddclone;

// Lists the recorder's disks as clone sources, keeps their rows in step with disk notifications
// and starts a clone onto the chosen eSATA port. Showing the page registers it for notifications,
// then fills the list, the ports and the free space; hiding or releasing it withdraws the
// registration. Row n stands for disk n of the back end's list, and no copy of that list is kept:
// the clone and the notification handler read it again and work by index. The check marks live
// only in the list control, so a refill drops them.
constexpr int kAnswerYes = 6;
constexpr int kCellSize = 64;
enum { kKeyCheck = 154 };

// The order must match the CLONE_COL_ constants, because the cells are filled by those column
// numbers.
const ListColumnDef kColumns[CLONE_COLUMNS] = {
    {"listv_no", LVCF_CHECKBOX, nullptr}, {"listv_size", 0, nullptr}, {"listv_status", 0, nullptr},
    {"listv_attr", 0, nullptr},           {"listv_type", 0, nullptr}, {"listv_free", 0, nullptr},
    {"listv_group", 0, nullptr},
};

const SheetCtrl kRows[] = {
    gui_field(K::clonesourcelist, CLONE_LIST, "ListView", ST_LIST_VIEW_STRIPED_WIDE),
    {K::clonelisttip, CLONE_LIST_TIP, "static", ST_TEXT_VCENTER, EX_FRAMED},
    {K::esatatip, CLONE_TARGET_TIP, "static", ST_TEXT_VCENTER, EX_FRAMED},
    gui_field(K::esataname, CLONE_TARGET, "combobox", ST_COMBO_LIST),
    {K::spacetips, CLONE_SPACE_TIP, "static", ST_TEXT_VCENTER, EX_FRAMED},
    {K::space, CLONE_SPACE, "static", ST_FRAMED_TEXT, EX_FRAME},
    {K::btn_refresh, CLONE_REFRESH, "button", ST_PUSH, EX_PUSH, LOOK_PUSH_SECONDARY},
    {K::btn_clone, CLONE_START, "button", ST_PUSH, EX_PUSH, LOOK_PUSH_PRIMARY},
};

HWND List(HWND page) { return gui_sheet_ctrl(page, CLONE_LIST); }

// The back end's disks, read anew: their count (0 when the read fails).
int ReadDisks(DiskList* list) {
    gui_output_ctx_select(g_MainOutput);
    const int count = gui_disk_list_read(list);
    return count < 0 ? 0 : count;
}

// A disk that can be cloned: one of the recorder's own, there, and not
// already being formatted or cloned.
bool Cloneable(const DiskEntry& disk) {
    if (disk.type != DISK_TYPE_LOCAL && disk.type != DISK_TYPE_MINISAS) return false;
    switch (disk.state) {
        case DISK_STATE_FORMATTING:
        case DISK_STATE_WAITING_FORMAT:
        case DISK_STATE_UNLOADED:
        case 14:  // not there
        case DISK_STATE_WAITING_CLONE:
        case DISK_STATE_CLONING: return false;
        // States not listed above count as cloneable as long as the disk has a capacity, so a new
        // state that must block cloning needs its own case.
        default: return disk.capacity > 0;
    }
}

void TextCell(HWND list, LRESULT row, int index, int column, const char* text) {
    gui_listview_fill_cell(list, row, index, column, text, nullptr);
}

// The disk's state; the disk being cloned with how far the clone is.
void StateCell(HWND list, LRESULT row, int index, const DiskEntry& disk) {
    char text[kCellSize];
    gui_option_caption(g_disk_state_table, DISK_STATE_ROWS, "storedev", static_cast<int>(disk.state), text, sizeof text);
    int32_t percent = 0;
    // The percentage is added only when the progress call returns 0; otherwise the plain caption
    // is shown. The buffer's 16 extra bytes are enough: 63 characters of caption, a space, at most
    // 11 for the number, the percent sign and the terminator make 77 of 80.
    if (disk.state == DISK_STATE_CLONING && sc_get_clone_progress(&percent) == 0) {
        char withPercent[kCellSize + 16];
        std::snprintf(withPercent, sizeof withPercent, "%s %d%%", text, percent);
        TextCell(list, row, index, CLONE_COL_STATE, withPercent);
        return;
    }
    TextCell(list, row, index, CLONE_COL_STATE, text);
}

// What a disk's state changes in its row; its check mark goes first.
void gui_hddclone_update_row(HWND page, int index, LRESULT row, const DiskList& disks, int count) {
    // Writes only the cells that follow the disk's state: size, state, attribute and free space.
    // Number, type and group are written once, by AddRow.
    const HWND list = List(page);
    if (!row || index < 0 || !gui_window_valid(list)) return;
    mg_SendMessage(list, LISTVIEW_FREEZE, 1, 0);
    // An index past the disks just read leaves the row as it was.
    if (index < count) {
        const DiskEntry& disk = disks.disk[index];
        // The mark is dropped whatever the new state is, so a notification about a disk the user
        // had ticked unticks it.
        mg_SendMessage(list, LISTVIEW_UNCHECKITEM, 0, row);
        gui_disk_size_cell(list, row, index, CLONE_COL_SIZE, disk.capacity);
        StateCell(list, row, index, disk);
        gui_disk_caption_cell(list, row, index, CLONE_COL_ATTR, g_disk_attr_table, DISK_ATTR_ROWS, gui_disk_attr(disk),
                              OPTION_CAPTION_SECTION);
        gui_disk_size_cell(list, row, index, CLONE_COL_FREE, disk.free);
        // The row's flag is decided again at each update, so a disk that starts formatting loses
        // it and regains it with a later update that finds the disk cloneable.
        mg_SendMessage(list, Cloneable(disk) ? LISTVIEW_SETITEMFLAG : LISTVIEW_CLEARITEMFLAG, static_cast<WPARAM>(index), 0);
    }
    mg_SendMessage(list, LISTVIEW_THAW, 0, 0);
}

void AddRow(HWND page, int index, const DiskList& disks, int count) {
    const HWND list = List(page);
    const DiskEntry& disk = disks.disk[index];
    const LRESULT row = gui_listview_add_row(list, index, LVIF_CHECKBOX);
    if (!row) return;
    char text[kCellSize];
    // The number shown is the disk's own, not the row index; the clone request carries the same
    // number.
    std::snprintf(text, sizeof text, "%d", gui_disk_number(disk));
    ListViewSubItemInfo number{};
    number.nItem = index;
    number.subItem = CLONE_COL_NO;
    number.flags = LVFLAG_CHECKBOX;
    number.pszText = text;
    // Filled directly and not through TextCell, which has no way to pass the check box flag this
    // cell needs.
    mg_SendMessage(list, LISTVIEW_FILLSUBITEM, static_cast<WPARAM>(row), reinterpret_cast<LPARAM>(&number));
    gui_disk_caption_cell(list, row, index, CLONE_COL_TYPE, g_disk_type_table, DISK_TYPE_ROWS, static_cast<int>(disk.type),
                          OPTION_CAPTION_SECTION);
    std::snprintf(text, sizeof text, "%d", disk.group);
    TextCell(list, row, index, CLONE_COL_GROUP, text);
    // The changing cells are left to the update function, so the first fill and a later
    // notification write them in the same way.
    gui_hddclone_update_row(page, index, row, disks, count);
}

// No rows, the head box cleared.
void gui_hddclone_clear_list(HWND list) {
    mg_SendMessage(list, LISTVIEW_DELALLITEM, 0, 0);
    mg_SendMessage(list, LISTVIEW_SETHEADVALUE, 0, 0);
}

// Every disk of the back end's list has its row, in the list's order, so
// that row n stands for disk n of a notification's look-up.
void gui_hddclone_fill_list(HWND page) {
    const HWND list = List(page);
    if (!gui_window_valid(list)) return;
    gui_hddclone_clear_list(list);
    auto disks = std::make_unique<DiskList>();
    // A failed read counts as no disks, and the old rows are already gone, so the list then stays
    // empty.
    const int count = ReadDisks(disks.get());
    mg_SendMessage(list, LISTVIEW_FREEZE, 1, 0);
    for (int i = 0; i < count; i++) AddRow(page, i, *disks, count);
    mg_SendMessage(list, LISTVIEW_THAW, 0, 0);
}

void gui_hddclone_fill_ports(HWND page) {
    gui_ctrl_send(page, CLONE_TARGET, COMBOBOX_REMOVEALL, 0, 0);
    const char* name = gui_res_caption_found(K::SECTION, K::esataname.name);
    const int ports = g_device_ability ? g_device_ability->esata_count : 0;
    // One number serves as caption suffix and item value: two ports give a caption ending in 1
    // with value 1 and one ending in 2 with value 2. Without a caption or an ability record the
    // box stays empty.
    for (int i = 1; name && i <= ports; i++) {
        char text[64];
        std::snprintf(text, sizeof text, "%s%d", name, i);
        gui_ctrl_send(page, CLONE_TARGET, COMBOBOX_ADDITEM, static_cast<WPARAM>(i), reinterpret_cast<LPARAM>(text));
    }
    if (name && ports > 0) gui_ctrl_select(page, CLONE_TARGET, 1);
}

void gui_hddclone_show_space(HWND page) {
    gui_output_ctx_select(g_MainOutput);
    EsataInfo info{};
    sc_get_esata_info(&info);
    const int port = gui_ctrl_selected(page, CLONE_TARGET);
    // Ports count from 1 and the array from 0, so port 2 reads free_mb[1]. Any other selection
    // shows a free space of 0 instead of reading outside the two entries.
    const uint32_t free = port >= 1 && port <= 2 ? info.free_mb[port - 1] : 0;
    char text[64];
    gui_size_to_text(text, sizeof text, free, "MB");
    gui_ctrl_set_text(page, CLONE_SPACE, text);
}

void gui_hddclone_on_show(HWND page) {
    // Registered before the list is read, so that a state change reported during the fill is still
    // addressed to this page.
    g_disk_notify_page = page;
    gui_hddclone_fill_list(page);
    gui_hddclone_fill_ports(page);
    // Comes after the ports are filled, because the free space is that of the selected port.
    gui_hddclone_show_space(page);
}

// Hidden, or ended with its menu while shown: notifications go nowhere.
void gui_hddclone_on_hide(HWND page) {
    // The test keeps a page that is hidden late from wiping the registration of another page that
    // has set itself in the meantime.
    if (g_disk_notify_page == page) g_disk_notify_page = HWND_INVALID;
}

// The port box is not refilled, so the chosen target stays, while the ticks go with the old rows.
void gui_hddclone_refresh(HWND page, int) {
    gui_hddclone_show_space(page);
    gui_hddclone_fill_list(page);
}

void OnTarget(HWND page, int) { gui_hddclone_show_space(page); }

void gui_hddclone_clone(HWND page, int) {
    const HWND list = List(page);
    HdCloneRequest request{};
    auto disks = std::make_unique<DiskList>();
    // The disks are read anew and matched to the rows by position only, so the loop below stops at
    // the shorter of the two counts.
    const int count = ReadDisks(disks.get());
    const int rows = gui_window_valid(list) ? static_cast<int>(mg_SendMessage(list, LISTVIEW_GETITEMCOUNT, 0, 0)) : 0;
    for (int i = 0; i < rows && i < count; i++) {
        if (mg_SendMessage(list, LISTVIEW_GETCHECKBYINDEX, static_cast<WPARAM>(i), 0) != 1) continue;
        // The chosen disks are packed from the front: with rows 0 and 2 ticked, count becomes 2
        // and the entries hold the numbers of disks 0 and 2.
        request.disk[request.count++] = static_cast<uint32_t>(gui_disk_number(disks->disk[i]));
    }
    if (request.count == 0) {
        gui_msgbox_key(layout::disk_advance::cloneerr_selsrc.name, page, layout::disk_advance::SECTION, BOX_INFO);
        return;
    }
    const int port = gui_ctrl_selected(page, CLONE_TARGET);
    // Sources are checked first and the target second, so the question below is put only when the
    // request can be completed.
    if (port < 1) {
        gui_msgbox_key(K::cloneerr_seldst.name, page, K::SECTION, BOX_INFO);
        return;
    }
    if (gui_msgbox_ask_key(K::clone_ask.name, page, K::SECTION) != kAnswerYes) return;
    request.target_port = static_cast<uint32_t>(port);
    // The busy state spans only the start call and is ended before the list is refilled or a
    // message box opens.
    gui_disk_busy_begin(g_MainOutput);
    gui_output_ctx_select(g_MainOutput);
    const int result = sc_hd_clone_start(&request);
    gui_disk_busy_end(g_MainOutput);
    // The sources now show their clone states, without check boxes.
    gui_hddclone_fill_list(page);
    gui_hddclone_show_space(page);
    // The result is reported last, so the page behind the failure message already shows the disks
    // as they are now.
    if (result != 0) gui_msgbox_key(K::clone_failed.name, page, K::SECTION, BOX_INFO);
}

LRESULT gui_hddclone_on_disk_notify(HWND page, WPARAM wParam, LPARAM lParam) {
    // With an lParam of 1 the list is left alone and the message goes straight to the default
    // handling.
    if (lParam == 1) return DefaultPageProc(page, MSG_DISK_NOTIFY, wParam, lParam);
    auto disks = std::make_unique<DiskList>();
    const int count = ReadDisks(disks.get());
    // The message carries a disk number, which is turned into a position: if disk number 5 is the
    // third entry, the index is 2 and so is its row. A number that is not found gives a negative
    // index and changes no row.
    const int index = gui_disk_index_by_no(disks->disk, count, static_cast<int>(wParam));
    if (index >= 0) {
        const LRESULT row = gui_ctrl_send(page, CLONE_LIST, LISTVIEW_GETITEM, static_cast<WPARAM>(index), 0);
        if (row) gui_hddclone_update_row(page, index, row, *disks, count);
    }
    return DefaultPageProc(page, MSG_DISK_NOTIFY, wParam, lParam);
}

// A row checked by a click: the head shows that something is checked.
void gui_hddclone_list_notify(HWND list, int, int code, DWORD_PTR data) {
    if (code != LISTVIEW_N_ROWCHECKED) return;
    mg_SendMessage(list, LISTVIEW_SETHEADVALUE, 1, 0);
    mg_InvalidateRect(list, nullptr, TRUE);
    // The data is the clicked row's handle, passed on just as the row update passes its own to
    // LISTVIEW_UNCHECKITEM.
    mg_SendMessage(list, LISTVIEW_CHECKITEM, 0, static_cast<LPARAM>(data));
}

void gui_hddclone_toggle_check(HWND page) {
    const HWND list = List(page);
    // The key acts only while the list has the focus; pressed on another control it changes
    // nothing here.
    if (!gui_window_valid(list) || GetFocusChild(page) != list) return;
    int index = -1;
    // The index starts at -1, so an answer that leaves it unset counts as no selection and the
    // user is asked to choose a row.
    if (!mg_SendMessage(list, LISTVIEW_GETSELECTED, 0, reinterpret_cast<LPARAM>(&index)) || index < 0) {
        gui_msgbox_key("itemselect", page, "commons", BOX_INFO);
        return;
    }
    if (mg_SendMessage(list, LISTVIEW_GETCHECKBYINDEX, static_cast<WPARAM>(index), 0) == 1) {
        mg_SendMessage(list, LISTVIEW_SETHEADVALUE, 0, 0);
        mg_SendMessage(list, LISTVIEW_CLEARCHECKBYINDEX, static_cast<WPARAM>(index), 0);
    } else {
        mg_SendMessage(list, LISTVIEW_SETHEADVALUE, 1, 0);
        mg_InvalidateRect(list, nullptr, TRUE);
        mg_SendMessage(list, LISTVIEW_SETCHECKBYINDEX, static_cast<WPARAM>(index), 0);
    }
}

// The check key toggles the chosen row and goes on to the default handling.
int gui_hddclone_key_proc(HWND page, int key) {
    if (key == kKeyCheck) gui_hddclone_toggle_check(page);
    return -1;
}

void gui_hddclone_create(HWND page) {
    const HWND list = List(page);
    if (!gui_window_valid(list)) return;
    // Check mark clicks arrive through this callback; kCommands has no row for CLONE_LIST.
    SetNotificationCallback(list, gui_hddclone_list_notify);
    // The columns are added once, at creation; a refill deletes rows only and relies on them being
    // there.
    gui_listview_add_columns(kColumns, page, CLONE_LIST, K::SECTION, CLONE_COLUMNS);
}

const SheetCommand kCommands[] = {
    {CLONE_TARGET, COMBOBOX_N_SELECTED, OnTarget},
    {CLONE_REFRESH, NOTIFY_ANY, gui_hddclone_refresh},
    {CLONE_START, NOTIFY_ANY, gui_hddclone_clone},
};
const SheetKeyRow kKeys[] = {{SHEET_KEY_ANY, KEY_ASKS, nullptr, gui_hddclone_key_proc}};
const SheetMessage kMessages[] = {{MSG_DISK_NOTIFY, gui_hddclone_on_disk_notify}};

}  // namespace

// Hide and release share one function, and if both come the second finds the registration already
// withdrawn and does nothing.
const SheetDef g_hddclone_sheet = SheetDef(K::win_hddclone, SHEET_PAGE, SHEET_AT_LAYOUT)
                                      .painted(BACK_PAGE)
                                      .page_keys()
                                      .rows(kRows)
                                      .commands(kCommands)
                                      .create_controls(gui_hddclone_create)
                                      .on_show(gui_hddclone_on_show)
                                      .on_hide(gui_hddclone_on_hide)
                                      .on_release(gui_hddclone_on_hide)
                                      .keys(kKeys)
                                      .messages(kMessages).showpage_answer(0);

LRESULT gui_sheet_systemmaintenance_hddclone_proc(HWND page, UINT message, WPARAM wParam, LPARAM lParam) {
    return gui_sheet_proc(g_hddclone_sheet, page, message, wParam, lParam);
}
