// The set-up wizard's camera page: while shown it takes the LAN search's
// found devices; "add" hands the ticked ones to the camera management.
#include "app/maintenance/wizard_camera_page.h"

#include <cstdio>
#include <cstring>
#include <string>

#include "app/camera/trovwin.h"
#include "app/frame/activation_dialog.h"
#include "app/kit/app_messages.h"
#include "app/kit/list_columns.h"
#include "app/kit/message_hints.h"
#include "app/kit/output_context.h"
#include "app/kit/sheet_verbs.h"
#include "app/kit/sheet_widgets.h"
#include "app/kit/value_formats.h"
#include "app/maintenance/layout_keys.h"
#include "app/maintenance/setup_wizard.h"
#include "backend/device_ability.h"
#include "backend/sc_interface.h"
#include "cursor.h"
#include "listview.h"
#include "font.h"
#include "message.h"
#include "message_numbers.h"
#include "outputs.h"
#include "window_attributes.h"

// Runs the wizard's camera step: showing the page registers it in g_trov_notify_page, runs a
// search and makes a row for each device in g_trov_devices, up to TROV_DEVICE_MAX. Devices
// reported later arrive as MSG_TROV_DEVICE and go through the same gui_wizard_camera_add_row. This
// counter is the number of the next row and also a bound when the ticks are read, so whatever
// empties the list must set it to 0. The add button turns ticked rows into marks in g_trov_ticked,
// while the add key and the list's own notification hand over the one selected row. Hiding or
// closing the page ends its registration.
int32_t g_wizard_ipc_row_count;

namespace {

using K = layout::wizard_cameraset;

// One order serves the names, the keys in kPictureKeys and the loaded g_bitmaps. kPictureCount
// stays last because it sizes both arrays.
enum : int {
    kActive, kActiveHilite, kAdd, kAddHilite, kSearch, kSearchHilite, kGuide, kGuideHilite, kGuideDisabled, kPictureCount
};
// Reordering needs the enum changed with it: kAdd is 2, so the third key has to be the plain add
// picture.
const SheetPicture kPictureKeys[kPictureCount] = {
    K::cameraset_active_bmp, K::cameraset_active_hi_bmp, K::cameraset_add_bmp, K::cameraset_add_hi_bmp,
    K::cameraset_search_bmp, K::cameraset_search_hi_bmp, K::guide_main_bmp,    K::guide_main_bmp_hi,
    K::guide_main_bmp_dis};
Bitmap g_bitmaps[kPictureCount];

enum { kListRight = 6, kListWrong = 21 };  // pictures of g_listv_bitmaps
enum { kKeyCheck = 154, kKeyCheckAll = 155, kKeyAdd = 184 };
constexpr uint32_t kAutoSwitchBit = 1u << 25;  // extended GUI flags: the automatic switch is offered

constexpr SheetFaces kGuideFaces{kGuide, kGuideHilite, kGuideDisabled};
const SheetCtrl kRows[] = {
    {K::cameraset_title, WIZARD_CAMERA_TITLE, "static", ST_FIELD_TITLE, EX_TITLE_TEXT, LOOK_TEXT},
    gui_field(K::ipclist, WIZARD_CAMERA_LIST, "ListView", ST_LIST_VIEW_STRIPED_SCROLLING, EX_FRAME),
    {K::active_all, WIZARD_CAMERA_ACTIVE_ALL, "button", ST_PICTURE_TOOL, EX_NONE, LOOK_PLAIN, {kActive, kActiveHilite}},
    {K::search, WIZARD_CAMERA_SEARCH, "button", ST_PICTURE_TOOL, EX_NONE, LOOK_PLAIN, {kSearch, kSearchHilite}},
    {K::add, WIZARD_CAMERA_ADD, "button", ST_PICTURE_TOOL, EX_NONE, LOOK_PLAIN, {kAdd, kAddHilite}},
    {K::ipc_autoswitch, WIZARD_CAMERA_AUTOSWITCH, "button", ST_CHECK_HIDDEN, EX_FRAME},
    {K::previous, WIZARD_PREVIOUS, "containerbts", ST_TILE_TWO_IMAGES, EX_NONE, LOOK_PLAIN, kGuideFaces},
    {K::next, WIZARD_NEXT, "containerbts", ST_TILE_TWO_IMAGES, EX_NONE, LOOK_PLAIN, kGuideFaces},
    {K::close, WIZARD_CLOSE, "containerbts", ST_TILE_TWO_IMAGES, EX_NONE, LOOK_PLAIN, kGuideFaces},
};

// The order is that of WizardCameraColumn, by which the cells are filled:
// WIZARD_CAMERA_COL_CHANNELS is 3 and "list_ipcchan" is entry 3. Channels and ports compare as
// numbers, since as text port 10000 would come before 8000.
const ListColumnDef kColumns[WIZARD_CAMERA_COLUMNS] = {
    {"list_ipcno", LVCF_CHECKBOX, nullptr},      {"list_ipcaddr", 0, gui_listsort_address},
    {"list_safety", 0, gui_listsort_text},       {"list_ipcchan", 0, gui_listsort_number},
    {"list_ipctype", 0, gui_listsort_text},      {"list_ipcfactory", 0, gui_listsort_text},
    {"list_ipcmgport", 0, gui_listsort_number},  {"list_ipcsub", 0, gui_listsort_text},
    {"list_ipcserial", 0, gui_listsort_text},    {"list_ipcmac", 0, gui_listsort_text},
    {"list_ipcfirmware", 0, gui_listsort_text},
};

HWND List(HWND page) { return gui_sheet_ctrl(page, WIZARD_CAMERA_LIST); }

// A record's field may fill its array with no closing zero, so the length is capped at size: 8
// characters in an 8-byte field give all 8 and nothing beyond.
std::string Text(const char* field, size_t size) { return std::string(field, strnlen(field, size)); }

// The row is named twice: row is the handle the list gave, number its position. Callers pass
// temporaries as text; they live until Cell returns, which covers the send. Without an icon the
// bitmap flag stays off and the cell is text alone.
void Cell(HWND list, LRESULT row, int number, int column, const std::string& text, Bitmap* icon = nullptr) {
    ListViewSubItemInfo cell{};
    cell.nItem = number;
    cell.subItem = column;
    cell.pszText = const_cast<char*>(text.c_str());
    cell.image = icon;
    cell.hilightImage = gui_listv_selected_picture(icon);
    if (icon) cell.flags = LVFLAG_BITMAP;
    cell.nTextColor = gui_look_pixel(COLOR_TEXT);
    cell.nSelTextColor = gui_look_pixel(COLOR_TEXT_LIGHT);
    mg_SendMessage(list, LISTVIEW_FILLSUBITEM, static_cast<WPARAM>(row), reinterpret_cast<LPARAM>(&cell));
}

// The count of found devices goes to 0 along with the rows, so adding and activating return at
// their first test until a search finds something again.
void gui_wizard_camera_reset(HWND page) {
    g_trov_device_count = 0;
    g_wizard_ipc_row_count = 0;
    gui_ctrl_send(page, WIZARD_CAMERA_LIST, LISTVIEW_DELALLITEM, 0, 0);
}

// A new search: the list emptied, then a row for every device found. The
// search's own notices would queue a message a device; the page takes its
// answer whole instead, and the notices again after it.
void Search(HWND page) {
    SetCursorEx(GetSystemCursor(12), FALSE);
    gui_wizard_camera_reset(page);
    const HWND notified = g_trov_notify_page;
    g_trov_notify_page = HWND_INVALID;
    gui_trov_search_run();
    // What was registered before is put back, not simply this page, so a search leaves the
    // registration as it found it.
    g_trov_notify_page = notified;
    // The second limit keeps the index below TROV_DEVICE_MAX even if the count is larger.
    for (int i = 0; i < g_trov_device_count && i < TROV_DEVICE_MAX; i++) gui_wizard_camera_add_row(page, &g_trov_devices[i]);
    SetCursorEx(GetSystemCursor(0), FALSE);
}

// Unlike gui_wizard_camera_reset this leaves g_trov_device_count alone: the rows go, the found
// devices remain. With none found the list is not touched.
void gui_wizard_camera_clear_rows(HWND page) {
    if (g_trov_device_count == 0) return;
    const HWND list = List(page);
    mg_SendMessage(list, LISTVIEW_DELALLITEM, 0, 0);
    mg_SendMessage(list, LISTVIEW_FREEZE, 1, 0);
    mg_SendMessage(list, LISTVIEW_THAW, 0, 0);
    mg_SendMessage(list, LISTVIEW_SETHEADVALUE, TROV_HEAD_VALUE, 0);
    g_wizard_ipc_row_count = 0;
}

// The row under the list's selection (-1 none).
int SelectedOf(HWND list) {
    int number = -1;
    // When the list answers 0 there is no selection, and whatever number holds is not used.
    if (!gui_window_valid(list) || !mg_SendMessage(list, LISTVIEW_GETSELECTED, 0, reinterpret_cast<LPARAM>(&number)))
        return -1;
    return number;
}
int Selected(HWND page) { return SelectedOf(List(page)); }

void ItemSelect(HWND page) { gui_msgbox_key("itemselect", page, "commons", 0x40); }

void AddSelected(HWND page) {
    const int index = Selected(page);
    if (index < 0) {
        ItemSelect(page);
        return;
    }
    // The negative index has to be turned away before this cast: -1 would become 4294967295 and be
    // sent as a row.
    uint32_t word = static_cast<uint32_t>(index);
    gui_output_ctx_select(g_CurOutput);
    sc_add_list_ipc(&word);  // its answer is not shown
}

// Keys count only while the list has the focus. The answer is -1 on each path, so the caller
// cannot tell a key that was used from one that was not.
int gui_wizard_camera_key(HWND page, int key) {
    const HWND list = List(page);
    if (!gui_window_valid(list) || GetFocusChild(page) != list) return -1;
    if (key == kKeyCheckAll) {
        mg_SendMessage(list, LISTVIEW_TOGGLECHECKALL, 0, 0);
    } else if (key == kKeyAdd) {
        AddSelected(page);
    } else if (key == kKeyCheck) {
        const int index = Selected(page);
        if (index < 0) {
            ItemSelect(page);
        } else if (mg_SendMessage(list, LISTVIEW_GETCHECKBYINDEX, static_cast<WPARAM>(index), 0) == 1) {
            // The head box stands for all rows being ticked, which ends as soon as one row loses
            // its tick, so it is cleared along with the row.
            mg_SendMessage(list, LISTVIEW_SETHEADVALUE, 0, 0);
            mg_SendMessage(list, LISTVIEW_UNCHECKBYINDEX, static_cast<WPARAM>(index), 0);
        } else {
            mg_SendMessage(list, LISTVIEW_CHECKBYINDEX, static_cast<WPARAM>(index), 0);
        }
    }
    return -1;
}

void ListNotify(HWND list, int, int code, DWORD_PTR) {
    // Every other notification of the list is dropped here.
    if (code != 22) return;
    const int index = SelectedOf(list);
    // With no row selected this ends silently, where AddSelected asks the user to choose one.
    if (index < 0) return;
    uint32_t word = static_cast<uint32_t>(index);
    sc_add_list_ipc(&word);
}

void gui_wizard_camera_create(HWND page) {
    const HWND list = List(page);
    if (gui_window_valid(list)) {
        // The callback receives the list's notifications directly, which is why the list has no
        // row in kCommands.
        SetNotificationCallback(list, ListNotify);
        gui_listview_add_columns(kColumns, page, WIZARD_CAMERA_LIST, K::SECTION, WIZARD_CAMERA_COLUMNS);
    }
    const int buttons[] = {WIZARD_PREVIOUS, WIZARD_NEXT, WIZARD_CLOSE};
    // The 3 is the length of buttons and must follow it. The call stands outside the test of the
    // list, so the guide buttons get their texts even if the list was not made.
    gui_wizard_guide_text(page, buttons, 3, WIZARD_NEXT);
}

void gui_wizard_camera_show(HWND page) {
    // Registered ahead of the search because Search puts back the page it found registered; it
    // would otherwise end with the previous value.
    g_trov_notify_page = page;
    // A missing ability record counts as the switch not being offered, and the box is then
    // unticked.
    if (!g_device_ability || !(g_device_ability->gui_flags & kAutoSwitchBit))
        gui_ctrl_set_check(page, WIZARD_CAMERA_AUTOSWITCH, false);
    Search(page);
    // With the focus on the next button, the list's keys do nothing until the user moves to the
    // list.
    gui_ctrl_focus(page, WIZARD_NEXT);
}

// Hidden, or gone with the wizard: no more devices for it.
void Hidden(HWND page) {
    // The comparison protects another page that has registered since: its entry must survive this
    // one's going. As the handler serves both hide and release, the second call finds nothing left
    // to do.
    if (g_trov_notify_page == page) g_trov_notify_page = HWND_INVALID;
}

// A wParam of 1 asks for an empty list and lParam is not looked at. Any other value makes lParam
// the address of a device record, which must still be valid when the message is handled; a null
// one is turned away by gui_wizard_camera_add_row.
LRESULT OnDevice(HWND page, WPARAM wParam, LPARAM lParam) {
    if (wParam == 1)
        gui_wizard_camera_clear_rows(page);
    else
        gui_wizard_camera_add_row(page, reinterpret_cast<const TrovDeviceRecord*>(lParam));
    return 0;
}

// Activation of the found devices is the camera page's: the wizard brings
// the list of those waiting for it up to date and says so, whatever is
// ticked.
void gui_wizard_camera_active_all(HWND page, int) {
    if (g_trov_device_count == 0) return;
    gui_output_ctx_select(g_MainOutput);
    // A failed read leaves an empty list instead of old or half-written entries. The message that
    // follows is the same either way.
    if (sc_get_ipc_activate_list(&g_activation_ipc_list) != 0) g_activation_ipc_list = IpcActivateList{};
    gui_msgbox_key(K::noipcactive.name, page, K::SECTION, 0x40);
}

void OnSearch(HWND page, int) { Search(page); }
void OnAdd(HWND page, int) { gui_wizard_camera_add(g_MainOutput, page); }
// The step after this one is worked out at the click, whereas Previous has a fixed target.
void Next(HWND, int) { gui_wizard_step(gui_wizard_step_after_camera()); }
void Previous(HWND, int) { gui_wizard_step(WIZARD_STEP_DISK); }

// The page stops taking the search's devices before it asks.
LRESULT gui_wizard_camera_exit(HWND page, const SheetCmd& cmd) {
    g_wizard_ipc_row_count = 0;
    g_trov_notify_page = HWND_INVALID;
    return gui_wizard_on_page_close(page, cmd);
}

void gui_wizard_camera_paint_bk(HWND page, HDC hdc, const Rect* rect) {
    gui_wizard_page_paint_bk(page, hdc, rect, K::SECTION, COLOR_GRID_LINE);
}

const SheetCommand kCommands[] = {
    {WIZARD_CLOSE, NOTIFY_ANY, gui_wizard_camera_exit},
    {WIZARD_NEXT, NOTIFY_ANY, Next},
    {WIZARD_PREVIOUS, NOTIFY_ANY, Previous},
    {WIZARD_CAMERA_ACTIVE_ALL, NOTIFY_ANY, gui_wizard_camera_active_all},
    {WIZARD_CAMERA_SEARCH, NOTIFY_ANY, OnSearch},
    {WIZARD_CAMERA_ADD, NOTIFY_ANY, OnAdd},
};
// The single row passes every key on, and the choice of keys and the test of the focus are left to
// gui_wizard_camera_key.
const SheetKeyRow kKeys[] = {{SHEET_KEY_ANY, KEY_ASKS, nullptr, gui_wizard_camera_key}};
const SheetMessage kMessages[] = {{MSG_TROV_DEVICE, OnDevice}};

}  // namespace

const SheetDef g_wizard_camera_sheet = SheetDef(K::cameraset_title, SHEET_PAGE, SHEET_AT_LAYOUT)
                                           .bitmaps(kPictureKeys, g_bitmaps)
                                           .rows(kRows)
                                           .commands(kCommands)
                                           .create_controls(gui_wizard_camera_create)
                                           .on_show(gui_wizard_camera_show)
                                           .on_hide(Hidden)
                                           .on_release(Hidden)
                                           .on_erase(gui_wizard_camera_paint_bk)
                                           .keys(kKeys)
                                           .messages(kMessages);

LRESULT gui_wizard_camera_proc(HWND page, UINT message, WPARAM wParam, LPARAM lParam) {
    return gui_sheet_proc(g_wizard_camera_sheet, page, message, wParam, lParam);
}

// Serves both the search and MSG_TROV_DEVICE. A null record or a missing list ends it before the
// row counter moves.
void gui_wizard_camera_add_row(HWND page, const TrovDeviceRecord* device) {
    const HWND list = List(page);
    if (!device || !gui_window_valid(list)) return;
    const TrovDeviceRecord& d = *device;
    mg_SendMessage(list, LISTVIEW_FREEZE, 1, 0);
    // The record's address is stored as the row's additional data, and gui_wizard_camera_add uses
    // it to get from a ticked row back to its device. It must therefore point into storage that
    // outlives the row.
    const LRESULT row = gui_listview_add_row(list, g_wizard_ipc_row_count, LVIF_CHECKBOX, reinterpret_cast<DWORD_PTR>(device));
    // Both 0 and -1 mean that no row was made. Only the cells are skipped then; the thaw below
    // still runs, so a refused row cannot leave the list frozen.
    if (row != 0 && row != -1) {
        const int n = g_wizard_ipc_row_count;
        ListViewSubItemInfo check{};
        check.nItem = n;
        check.subItem = WIZARD_CAMERA_COL_CHECK;
        check.flags = LVFLAG_CHECKBOX;
        check.pszText = const_cast<char*>("");
        mg_SendMessage(list, LISTVIEW_FILLSUBITEM, static_cast<WPARAM>(row), reinterpret_cast<LPARAM>(&check));
        const bool activated = d.activated != 0;
        // The caption may be missing; the cell then shows its picture with no text.
        const char* state = gui_res_caption_found("commons", activated ? "dev_activated" : "dev_not_activated");
        char text[256] = "";
        Cell(list, row, n, WIZARD_CAMERA_COL_ADDRESS,
             gui_trov_address_text(d));
        Cell(list, row, n, WIZARD_CAMERA_COL_SAFETY, state ? state : "",
             &g_listv_bitmaps[activated ? kListRight : kListWrong]);
        Cell(list, row, n, WIZARD_CAMERA_COL_CHANNELS, std::to_string(d.channel_count));
        std::string type = Text(d.type_name, sizeof d.type_name);
        // The name in the record comes first. Only an empty one is looked up by type code, and
        // text is taken only when that call answers 0; if both fail the cell stays blank.
        if (type.empty() && sc_get_dev_type_name(text, static_cast<int>(d.type_code)) == 0) type = text;
        Cell(list, row, n, WIZARD_CAMERA_COL_TYPE, type);
        // The type lookup may have written to this buffer. Cleared, it cannot show a type name in
        // the protocol column should the protocol lookup write nothing.
        text[0] = '\0';
        // A custom protocol carries its name in the record, and any other is looked up by number.
        // Both writes are limited to the buffer's 256 bytes.
        if (d.custom_protocol == 1)
            std::snprintf(text, sizeof text, "%s", Text(d.protocol_name, sizeof d.protocol_name).c_str());
        else
            gui_ipc_protocol_name(d.protocol, text, sizeof text);
        Cell(list, row, n, WIZARD_CAMERA_COL_PROTOCOL, text);
        Cell(list, row, n, WIZARD_CAMERA_COL_PORT, std::to_string(d.port));
        Cell(list, row, n, WIZARD_CAMERA_COL_MASK, gui_ipv4_text(d.mask));
        Cell(list, row, n, WIZARD_CAMERA_COL_SERIAL, Text(d.serial, sizeof d.serial));
        char mac[32] = "";
        gui_mac_to_text(mac, d.mac, sizeof mac);
        Cell(list, row, n, WIZARD_CAMERA_COL_MAC, mac);
        Cell(list, row, n, WIZARD_CAMERA_COL_FIRMWARE, Text(d.firmware, sizeof d.firmware));
    }
    mg_SendMessage(list, LISTVIEW_THAW, 0, 0);
    mg_SendMessage(list, LISTVIEW_SETHEADVALUE, TROV_HEAD_VALUE, 0);
    g_wizard_ipc_row_count++;
}

// The ticked rows become the discovery's ticked devices, added in one call:
// each call adds every ticked device.
void gui_wizard_camera_add(int output, HWND page) {
    if (g_trov_device_count <= 0) return;
    const HWND list = List(page);
    // gui_trovwin_add_ipc is given only the output and takes the devices from these marks, so
    // marks left from an earlier round must go first or they would be added again.
    std::memset(g_trov_ticked, 0, sizeof g_trov_ticked);
    int ticked = 0;
    // The smallest of the three limits ends the scan: with 12 devices found but 10 rows counted, i
    // stops at 9.
    for (int i = 0; i < g_trov_device_count && i < TROV_DEVICE_MAX && i < g_wizard_ipc_row_count; i++) {
        if (mg_SendMessage(list, LISTVIEW_GETCHECKBYINDEX, static_cast<WPARAM>(i), 0) != 1) continue;
        const LRESULT row = mg_SendMessage(list, LISTVIEW_FINDITEM, static_cast<WPARAM>(i), 0);
        const auto* device = reinterpret_cast<const TrovDeviceRecord*>(
            row ? mg_SendMessage(list, LISTVIEW_GETITEMADDDATA, 0, row) : 0);
        // Subtracting record pointers counts records, not bytes: if row 0 holds
        // &g_trov_devices[5], the result is 5 and that device is marked, not device 0. A row
        // without a record falls back to its own number.
        const int at = device ? static_cast<int>(device - g_trov_devices) : i;
        // An index outside the array is passed over before the write and does not count as ticked.
        if (at < 0 || at >= TROV_DEVICE_MAX) continue;
        g_trov_ticked[at] = 1;
        ticked++;
    }
    if (ticked == 0) {
        gui_msgbox_key("noipcselected", page, "trovwin", 0x40);
        return;
    }
    // Only -1 adds nothing: any other answer has added, and the list
    // starts again before a refusal of the rest is shown.
    const int result = gui_trovwin_add_ipc(output);
    // A result of 0 empties the list and shows no error; -1 keeps rows and ticks and shows one;
    // any other result does both.
    if (result != -1) gui_wizard_camera_reset(page);
    if (result != 0) gui_trovwin_show_add_error(result, page);
}
