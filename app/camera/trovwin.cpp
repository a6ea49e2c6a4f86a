// The LAN discovery window.
#include "app/camera/trovwin.h"

#include <cstdio>
#include <cstring>
#include <string>

#include "app/camera/ipc_list_page.h"
#include "app/camera/ipctrovset_dialog.h"
#include "app/camera/layout_keys.h"
#include "app/frame/main_window.h"
#include "app/kit/app_messages.h"
#include "app/kit/draw_helpers.h"
#include "app/kit/lan_discovery_handle.h"
#include "app/kit/layout_keys.h"
#include "app/kit/list_columns.h"
#include "app/kit/message_hints.h"
#include "app/kit/output_context.h"
#include "app/kit/sheet.h"
#include "app/kit/sheet_verbs.h"
#include "app/kit/sheet_widgets.h"
#include "app/kit/value_formats.h"
#include "backend/sc_interface.h"
#include "cursor.h"
#include "dc.h"
#include "draw.h"
#include "font.h"
#include "message.h"
#include "message_box.h"
#include "outputs.h"
#include "scrollbar.h"
#include "window.h"
#include "window_attributes.h"
#include "window_show_move.h"

HWND g_trov_owner_main = HWND_INVALID;
HWND g_trov_opener = HWND_INVALID;
int32_t g_trov_device_count;
int32_t g_trov_row_count;
int32_t g_trov_search_done;
Bitmap g_trov_back_bmp;
HWND g_trov_notify_page = HWND_INVALID;
TrovDeviceInfo g_trov_devices[TROV_DEVICE_MAX];
uint8_t g_trov_ticked[TROV_DEVICE_MAX];

namespace {

using K = layout::trovwin;
using C = layout::commons;

constexpr DWORD kPinnedOwner = 0x4000000u;  // on the opener's main window while pinned
constexpr int kBusyCursor = 12;
// Icons of the common list bitmaps.
enum { LISTV_SET = 3, LISTV_NONSUPPORT = 5, LISTV_RIGHT = 6, LISTV_WARNING = 20, LISTV_WRONG = 21 };

enum { BMP_ADD, BMP_ADD_HI, BMP_REFRESH, BMP_REFRESH_HI, BMP_ACTIVE, BMP_ACTIVE_HI, BMP_LOCK, BMP_LOCK_HI,
       BMP_UNLOCK, BMP_UNLOCK_HI, BMP_ONLINE, BMP_NONSUPPORT_SEL, BMP_SET_SEL, BMP_COUNT };
const SheetPicture kPictureKeys[] = {K::ipc_add_bmp,    K::ipc_add_hi_bmp,    K::ipc_refresh_bmp, K::ipc_refresh_hi_bmp,
                                     K::ipc_active_bmp, K::ipc_active_hi_bmp, K::ipc_lock_bmp,    K::ipc_lock_hi_bmp,
                                     K::ipc_unlock_bmp, K::ipc_unlock_hi_bmp, K::ipc_online_bmp,
                                     K::listv_nonsupport_sel_bmp, K::listv_set_sel_bmp};
Bitmap g_pictures[BMP_COUNT];

constexpr SheetFaces Faces(int normal, int hilite) {
    return SheetFaces{static_cast<int8_t>(normal), static_cast<int8_t>(hilite), static_cast<int8_t>(normal), -1};
}

const SheetCtrl kRows[] = {
    {K::ipc_online, TROV_ONLINE, "button", ST_FACE_BUTTON, EX_NONE, LOOK_PLAIN, Faces(BMP_ONLINE, BMP_ONLINE)},
    {K::ipc_lock, TROV_LOCK, "button", ST_PICTURE_BUTTON_HIDDEN, EX_NONE, LOOK_PLAIN, Faces(BMP_LOCK, BMP_LOCK_HI), {},
     -1, true},
    {K::ipc_unlock, TROV_UNLOCK, "button", ST_PICTURE_BUTTON, EX_NONE, LOOK_PLAIN, Faces(BMP_UNLOCK, BMP_UNLOCK_HI),
     {}, -1, true},
    {K::ipc_add, TROV_ADD, "button", ST_PICTURE_TOOL, EX_NONE, LOOK_PLAIN, Faces(BMP_ADD, BMP_ADD_HI), {}, -1, true},
    {K::ipc_refresh, TROV_REFRESH, "button", ST_PICTURE_TOOL, EX_NONE, LOOK_PLAIN, Faces(BMP_REFRESH, BMP_REFRESH_HI),
     {}, -1, true},
    {K::ipc_active, TROV_ACTIVE, "button", ST_PICTURE_TOOL, EX_NONE, LOOK_PLAIN, Faces(BMP_ACTIVE, BMP_ACTIVE_HI), {},
     -1, true},
    gui_limited(gui_field(K::ipc_search, TROV_SEARCH, "sledit", ST_FILTER_EDIT, EX_NONE), 127),
    {K::ipclist, TROV_LIST, "ListView", ST_LIST_VIEW_STRIPED_SCROLLING, EX_FRAME_SIDES},
};

const ListColumnDef kColumns[TROV_COLUMNS] = {
    {"list_ipccheck", LVCF_CHECKBOX, nullptr},       {"list_ipcno", 0, gui_listsort_number},
    {"list_ipcstatus", 0, nullptr},                  {"list_safety", 0, nullptr},
    {"list_ipcaddr", 0, gui_listsort_text},          {"list_ipcmdf", 0, nullptr},
    {"list_ipctype", 0, gui_listsort_text},          {"list_ipcfactory", 0, nullptr},
    {"list_ipcmgport", 0, gui_listsort_number},      {"list_ipcserial", 0, gui_listsort_text},
    {"list_ipcfirmware", 0, gui_listsort_text},      {"list_ipcmac", 0, gui_listsort_text},
};

const OptionRow kActivationStates[] = {
    {"dev_not_activated", 0},
    {"dev_activate_timeout", 4},
    {"dev_activate_duplicate", 7},
    {"dev_activating", 3},
};

std::string Text(const char* field, size_t size) { return std::string(field, strnlen(field, size)); }

std::string NameText(const TrovDeviceInfo& d) {
    if (d.name[0]) return Text(d.name, sizeof d.name);
    char type[DEV_TYPE_NAME_SIZE + 1] = {};
    if (sc_get_dev_type_name(type, static_cast<int>(d.type_code)) == 0 && type[0]) return type;
    return Text(d.type_name, sizeof d.type_name);
}

void SetOnlineCaption(HWND hwnd, size_t limit) {
    const std::string caption =
        gui_caption_format(gui_res_caption(K::SECTION, K::ipc_online.name), {std::to_string(g_trov_device_count)}, limit);
    gui_ctrl_set_text(hwnd, TROV_ONLINE, caption.c_str());
}

void FillCell(HWND list, LRESULT row, int number, int column, const char* text, Bitmap* icon, DWORD flags,
              int colourIndex) {
    ListViewSubItemInfo cell{};
    cell.nItem = number;
    cell.subItem = column;
    cell.flags = flags | (icon ? LVFLAG_BITMAP : 0);
    cell.image = icon;
    cell.hilightImage = gui_listv_selected_picture(icon);
    cell.pszText = const_cast<char*>(text ? text : "");
    cell.nTextColor = SysPixelIndex[colourIndex];
    cell.nSelTextColor = SysPixelIndex[colourIndex];
    mg_SendMessage(list, LISTVIEW_FILLSUBITEM, static_cast<WPARAM>(row), reinterpret_cast<LPARAM>(&cell));
}

// The found device of list row number (rows are numbered 0..): the device
// the row was made from.
const TrovDeviceInfo* DeviceOfRow(HWND list, int number) {
    const LRESULT row = mg_SendMessage(list, LISTVIEW_FINDITEM, static_cast<WPARAM>(number), 0);
    if (!row) return nullptr;
    const auto data = mg_SendMessage(list, LISTVIEW_GETITEMADDDATA, 0, row);
    const auto* device = reinterpret_cast<const TrovDeviceInfo*>(data);
    if (device < g_trov_devices || device >= g_trov_devices + TROV_DEVICE_MAX) return nullptr;
    return device;
}

// Ticks of the list copied to the found devices; the number ticked.
int CollectTicked(HWND hwnd) {
    const HWND list = gui_sheet_ctrl(hwnd, TROV_LIST);
    if (!gui_window_valid(list)) return 0;
    std::memset(g_trov_ticked, 0, sizeof g_trov_ticked);
    int ticked = 0;
    for (int row = 0; row < g_trov_device_count && row < g_trov_row_count; row++) {
        if (mg_SendMessage(list, LISTVIEW_GETCHECKBYINDEX, static_cast<WPARAM>(row), 0) != 1) continue;
        const TrovDeviceInfo* device = DeviceOfRow(list, row);
        if (!device) continue;
        g_trov_ticked[device - g_trov_devices] = 1;
        ticked++;
    }
    return ticked;
}

// The selected row's device, or null.
const TrovDeviceInfo* SelectedDevice(HWND list) {
    int number = -1;
    if (!mg_SendMessage(list, LISTVIEW_GETSELECTED, 0, reinterpret_cast<LPARAM>(&number)) || number < 0) return nullptr;
    return DeviceOfRow(list, number);
}

bool Matches(const TrovDeviceInfo& d, const char* text) {
    if (!text || !text[0]) return true;
    const std::string fields[] = {gui_trov_address_text(d), NameText(d), Text(d.serial, sizeof d.serial),
                                  Text(d.firmware, sizeof d.firmware)};
    for (const std::string& f : fields)
        if (f.find(text) != std::string::npos) return true;
    return false;
}

void EnableGridBars(BOOL enable) {
    const HWND grid = gui_window_valid(g_trov_opener) ? gui_sheet_ctrl(g_trov_opener, IPCLIST_GRID) : HWND_INVALID;
    if (!gui_window_valid(grid)) return;
    mg_EnableScrollBar(grid, SB_HORZ, enable);
    mg_EnableScrollBar(grid, SB_VERT, enable);
}

void OnCloseButton(HWND hwnd, int) { mg_SendMessage(hwnd, MSG_CLOSE, 0, 0); }
void OnAddButton(HWND hwnd, int) { gui_trovwin_on_add(g_CurOutput, hwnd); }

void OnInit(HWND hwnd) {
    gui_trovwin_create(hwnd);
    gui_ctrl_set_text(hwnd, TROV_SEARCH, "");
    gui_trovwin_refresh(hwnd);
}

// The search reports each device it finds (0), or that the list changed (1).
LRESULT OnDevice(HWND hwnd, WPARAM wParam, LPARAM lParam) {
    if (wParam == 1)
        gui_trovwin_refresh(hwnd);
    else if (wParam == 0)
        gui_trovwin_on_device(reinterpret_cast<const TrovDeviceInfo*>(lParam), hwnd);
    return 0;
}
const SheetMessage kMessages[] = {{MSG_TROV_DEVICE, OnDevice}};

const SheetCommand kCommands[] = {
    {TROV_ONLINE, BUTTON_N_CLICKED, OnCloseButton},
    {TROV_LOCK, BUTTON_N_CLICKED, gui_trovwin_unpin},
    {TROV_UNLOCK, BUTTON_N_CLICKED, gui_trovwin_pin},
    {TROV_ADD, NOTIFY_ANY, OnAddButton},
    {TROV_REFRESH, NOTIFY_ANY, gui_trovwin_on_refresh},
    {TROV_ACTIVE, NOTIFY_ANY, gui_trovwin_on_activate},
    {TROV_SEARCH, SLEDIT_N_UPDATE, gui_trovwin_on_search},
};

// Period 10: the search is looked at every second.
const SheetTimer kTimers[] = {{TROV_TIMER, 10, gui_trovwin_on_timer, false}};

const SheetDef kSheet = SheetDef(K::win_trovwin, SHEET_MODELESS, SHEET_AT_LAYOUT)
                            .styled(ST_SHEET_PLAIN, EX_SHEET_HOSTED)
                            .bitmaps(kPictureKeys, g_pictures)
                            .rows(kRows)
                            .rows_by_step()
                            .commands(kCommands)
                            .timers(kTimers)
                            .slot(&g_trov_hwnd)
                            .on_init(OnInit)
                            .on_release(gui_trovwin_destroy)
                            .messages(kMessages)
                            .on_erase(gui_trovwin_paint_bk);

}  // namespace

HWND gui_trovwin_open(const Bitmap* behind, HWND page) {
    if (gui_window_valid(g_trov_hwnd)) return g_trov_hwnd;
    g_trov_opener = page;
    g_trov_owner_main = gui_window_valid(page) ? GetMainWindowHandle(page) : HWND_INVALID;
    UnloadBitmap(&g_trov_back_bmp);
    g_trov_back_bmp = Bitmap{};
    if (behind && behind->bmBits && !CopyBitmap(&g_trov_back_bmp, behind)) g_trov_back_bmp = Bitmap{};
    return gui_sheet_open_modeless(kSheet, gui_trovwin_proc, page);
}

LRESULT gui_trovwin_proc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    return gui_sheet_proc(kSheet, hwnd, message, wParam, lParam);
}

// However the window ends (the kit destroys it): unpinned, the camera
// grid's scroll bars back.
void gui_trovwin_destroy(HWND) {
    g_trov_hwnd = HWND_INVALID;
    if (gui_window_valid(g_trov_owner_main)) ExcludeWindowExStyle(g_trov_owner_main, kPinnedOwner);
    EnableGridBars(TRUE);
    UnloadBitmap(&g_trov_back_bmp);
    g_trov_back_bmp = Bitmap{};
    SetCursor(GetSystemCursor(0));
}

void gui_trovwin_close(void) {
    if (gui_window_valid(g_trov_hwnd)) mg_SendMessage(g_trov_hwnd, MSG_CLOSE, 0, 0);
}

HWND gui_trovwin_owner_or(HWND owner) { return gui_window_valid(g_trov_hwnd) ? g_trov_hwnd : owner; }

void gui_trovwin_pin(HWND hwnd, int) {
    gui_ctrl_show(hwnd, TROV_LOCK, true);
    gui_ctrl_show(hwnd, TROV_UNLOCK, false);
    gui_ctrl_enable(hwnd, TROV_ONLINE, false);
    if (gui_window_valid(g_trov_owner_main)) IncludeWindowExStyle(g_trov_owner_main, kPinnedOwner);
    EnableGridBars(FALSE);
}

void gui_trovwin_unpin(HWND hwnd, int) {
    gui_ctrl_show(hwnd, TROV_LOCK, false);
    gui_ctrl_show(hwnd, TROV_UNLOCK, true);
    gui_ctrl_enable(hwnd, TROV_ONLINE, true);
    if (gui_window_valid(g_trov_owner_main)) ExcludeWindowExStyle(g_trov_owner_main, kPinnedOwner);
    EnableGridBars(TRUE);
}

void gui_trovwin_create(HWND hwnd) {
    for (const SheetCtrl& row : kRows) {
        const HWND w = gui_sheet_create_row(hwnd, row, g_pictures);
        if (!gui_window_valid(w)) continue;
        // The pin buttons stand right of the found-devices button.
        if (row.id == TROV_LOCK || row.id == TROV_UNLOCK) {
            int x = 0, y = 0;
            gui_res_rect(K::SECTION, K::ipc_online.name, &x, &y, nullptr, nullptr);
            const Bitmap& face = g_pictures[row.id == TROV_LOCK ? BMP_LOCK : BMP_UNLOCK];
            gui_res_rect(K::SECTION, row.key.name, nullptr, &y, nullptr, nullptr);
            mg_MoveWindow(w, x + static_cast<int>(g_pictures[BMP_ONLINE].bmWidth), y, static_cast<int>(face.bmWidth),
                          static_cast<int>(face.bmHeight), FALSE);
        }
    }
    gui_ctrl_send(hwnd, TROV_ONLINE, BUTTON_SETVALUE, SysPixelIndex[16], 0);
    const HWND search = gui_sheet_ctrl(hwnd, TROV_SEARCH);
    if (gui_window_valid(search)) {
        const char* tip = gui_res_caption(K::SECTION, K::ipc_search.name);
        mg_SendMessage(search, SLEDIT_SETTIP, std::strlen(tip), reinterpret_cast<LPARAM>(tip));
    }
    const HWND list = gui_sheet_ctrl(hwnd, TROV_LIST);
    if (gui_window_valid(list)) {
        SetNotificationCallback(list, gui_trovwin_list_notify);
        gui_listview_add_columns(kColumns, hwnd, TROV_LIST, K::SECTION, TROV_COLUMNS);
    }
}

void gui_trovwin_refresh(HWND hwnd) {
    gui_trovwin_on_search(hwnd, TROV_SEARCH);
    SetOnlineCaption(hwnd, 128);
}

void gui_trovwin_on_search(HWND hwnd, int) {
    if (g_trov_device_count == 0) return;
    char text[128] = "";
    gui_ctrl_get_text(hwnd, TROV_SEARCH, text, sizeof text);
    const HWND list = gui_sheet_ctrl(hwnd, TROV_LIST);
    if (!gui_window_valid(list)) return;
    mg_SendMessage(list, LISTVIEW_DELALLITEM, 0, 0);
    mg_SendMessage(list, LISTVIEW_FREEZE, 1, 0);
    mg_SendMessage(list, LISTVIEW_THAW, 0, 0);
    mg_SendMessage(list, LISTVIEW_SETHEADVALUE, TROV_HEAD_VALUE, 0);
    mg_SendMessage(list, LISTVIEW_SELECTITEM, 0, 0);
    // The searching component delivers the matching devices again.
    g_trov_row_count = 0;
    for (int i = 0; i < g_trov_device_count && i < TROV_DEVICE_MAX; i++)
        if (Matches(g_trov_devices[i], text)) gui_trovwin_on_device(&g_trov_devices[i], hwnd);
}

void gui_trovwin_on_device(const TrovDeviceInfo* device, HWND hwnd) {
    gui_trovwin_add_row(device, hwnd);
    SetOnlineCaption(hwnd, 256);
}

void gui_trovwin_add_row(const TrovDeviceInfo* device, HWND hwnd) {
    const HWND list = gui_sheet_ctrl(hwnd, TROV_LIST);
    if (!device || !gui_window_valid(list)) return;
    const TrovDeviceInfo& d = *device;
    mg_SendMessage(list, LISTVIEW_FREEZE, 1, 0);
    const LRESULT row = gui_listview_add_row(list, g_trov_row_count, 0, reinterpret_cast<DWORD_PTR>(device));
    if (row != 0 && row != -1) {
        const int n = g_trov_row_count;
        char number[16];
        std::snprintf(number, sizeof number, "00%d", n + 1);
        char state[64] = "";
        Bitmap* stateIcon = &g_listv_bitmaps[d.activated == 1 ? LISTV_RIGHT : LISTV_WRONG];
        if (d.activated == 1)
            std::snprintf(state, sizeof state, "%s", gui_res_caption(C::SECTION, "dev_activated"));
        else
            gui_option_caption(kActivationStates, 4, C::SECTION, d.activated, state, sizeof state);
        char protocol[256] = "";
        if (d.custom_protocol == 1)
            std::snprintf(protocol, sizeof protocol, "%s", Text(d.protocol_name, sizeof d.protocol_name).c_str());
        else
            gui_ipc_protocol_name(d.protocol, protocol, sizeof protocol);
        char port[16];
        std::snprintf(port, sizeof port, "%d", d.port);
        char mac[32] = "";
        gui_mac_to_text(mac, d.mac, sizeof mac);
        FillCell(list, row, n, TROV_COL_CHECK, "", nullptr, LVFLAG_CHECKBOX, 15);
        FillCell(list, row, n, TROV_COL_NO, number, nullptr, 0, 15);
        // The grey pictures turn white on the selected row; the amber warning reads there as it is.
        if (d.status)
            FillCell(list, row, n, TROV_COL_STATUS, "", &g_listv_bitmaps[LISTV_WARNING], 0, 15);
        else
            gui_listview_fill_cell(list, row, n, TROV_COL_STATUS, nullptr, &g_listv_bitmaps[LISTV_NONSUPPORT],
                                   &g_pictures[BMP_NONSUPPORT_SEL]);
        FillCell(list, row, n, TROV_COL_SAFETY, state, stateIcon, 0, 14);
        FillCell(list, row, n, TROV_COL_ADDRESS, gui_trov_address_text(d).c_str(), nullptr, 0, 15);
        gui_listview_fill_cell(list, row, n, TROV_COL_EDIT, nullptr, &g_listv_bitmaps[LISTV_SET], &g_pictures[BMP_SET_SEL]);
        FillCell(list, row, n, TROV_COL_TYPE, NameText(d).c_str(), nullptr, 0, 15);
        FillCell(list, row, n, TROV_COL_PROTOCOL, protocol, nullptr, 0, 14);
        FillCell(list, row, n, TROV_COL_PORT, port, nullptr, 0, 15);
        FillCell(list, row, n, TROV_COL_SERIAL, Text(d.serial, sizeof d.serial).c_str(), nullptr, 0, 15);
        FillCell(list, row, n, TROV_COL_FIRMWARE, Text(d.firmware, sizeof d.firmware).c_str(), nullptr, 0, 15);
        FillCell(list, row, n, TROV_COL_MAC, mac, nullptr, 0, 15);
    }
    mg_SendMessage(list, LISTVIEW_THAW, 0, 0);
    mg_SendMessage(list, LISTVIEW_SETHEADVALUE, TROV_HEAD_VALUE, 0);
    g_trov_row_count++;
}

void gui_trovwin_list_notify(HWND list, int, int code, DWORD_PTR) {
    const HWND hwnd = mg_GetParent(list);
    if (code == LISTVIEW_N_DBLCLK) {
        const TrovDeviceInfo* device = SelectedDevice(list);
        if (!device) return;
        // A double click adds the device under the pointer.
        std::memset(g_trov_ticked, 0, sizeof g_trov_ticked);
        g_trov_ticked[device - g_trov_devices] = 1;
        const int answer = gui_trovwin_add_ipc(g_CurOutput);
        if (answer != 0)
            gui_trovwin_show_add_error(answer, hwnd);
        else
            gui_trovwin_clear_list(hwnd);
    } else if (code == LISTVIEW_N_CELLCLICK + TROV_COL_EDIT) {
        const TrovDeviceInfo* device = SelectedDevice(list);
        if (!device) return;
        if (gui_window_valid(g_trov_owner_main)) mg_EnableWindow(g_trov_owner_main, FALSE);
        gui_ipctrovset_open(static_cast<int>(device - g_trov_devices), hwnd);
        if (gui_window_valid(g_trov_owner_main)) mg_EnableWindow(g_trov_owner_main, TRUE);
        gui_trovwin_refresh(hwnd);
    }
}

void gui_trovwin_on_add(int output, HWND hwnd) {
    if (CollectTicked(hwnd) == 0) {
        gui_msgbox_key(K::noipcselected.name, hwnd, K::SECTION, MB_ICONINFORMATION);
        return;
    }
    const int answer = gui_trovwin_add_ipc(output);
    if (answer != 0)
        gui_trovwin_show_add_error(answer, hwnd);
    else
        gui_trovwin_clear_list(hwnd);
}

int gui_trovwin_add_ipc(int output) {
    gui_output_ctx_select(output);
    if (sc_if_get_user_cfg(&g_user_table) != 0) {
        // The table in hand stays as it was read last.
    }
    TrovDeviceInfo ticked[TROV_DEVICE_MAX];
    int count = 0;
    for (int i = 0; i < g_trov_device_count && i < TROV_DEVICE_MAX; i++)
        if (g_trov_ticked[i]) ticked[count++] = g_trov_devices[i];
    if (count == 0) return -1;
    return sc_add_trov_ipc(ticked, count);
}

int gui_trovwin_show_add_error(int code, HWND owner) {
    switch (code) {
    case IPC_ERR_DEVID: gui_msgbox_key("sip_serverid_err", owner, C::SECTION, MB_ICONSTOP); break;
    case -15:
    case -2: gui_msgbox_key("used_hint", owner, C::SECTION, MB_ICONINFORMATION); break;
    case -14: gui_msgbox_key("lanmismatch_hint", owner, C::SECTION, MB_ICONINFORMATION); break;
    case -9: gui_msgbox_key("netband_hint", owner, C::SECTION, MB_ICONINFORMATION); break;
    case IPC_ERR_PORT: gui_msgbox_key("port_hint", owner, C::SECTION, MB_ICONINFORMATION); break;
    case IPC_ERR_ADDRESS: gui_msgbox_valid_wanted(K::SECTION, K::list_ipcaddr.name, owner); break;
    case -4: gui_msgbox_key("ipcadd_conflict", owner, C::SECTION, MB_ICONINFORMATION); break;
    case -3: gui_msgbox_key("addmax_hint", owner, C::SECTION, MB_ICONINFORMATION); break;
    default: gui_msgbox_fmt_int(C::SECTION, "savefailed_code", owner, code); break;
    }
    return 0;
}

void gui_trovwin_clear_list(HWND) {
    if (!gui_window_valid(g_trov_hwnd)) return;
    gui_ctrl_send(g_trov_hwnd, TROV_LIST, LISTVIEW_DELALLITEM, 0, 0);
    gui_ctrl_set_text(g_trov_hwnd, TROV_SEARCH, "");
    g_trov_device_count = 0;
    g_trov_row_count = 0;
    std::memset(g_trov_ticked, 0, sizeof g_trov_ticked);
}

void gui_trovwin_on_refresh(HWND hwnd, int) {
    gui_trovwin_clear_list(hwnd);
    gui_sheet_timer_start(kSheet, hwnd, TROV_TIMER);
    g_trov_search_done = 0;
    SetCursor(GetSystemCursor(kBusyCursor));
    gui_trov_search_run();
}

void gui_trovwin_on_timer(HWND hwnd, int id) {
    if (!g_trov_search_done) return;
    SetCursor(GetSystemCursor(0));
    gui_sheet_timer_stop(hwnd, id);
}

void gui_trovwin_on_activate(HWND hwnd, int) {
    if (g_trov_device_count < 1) return;
    CollectTicked(hwnd);
    // This recorder cannot activate found devices: it says so.
    gui_msgbox_key(K::noipcactive.name, hwnd, K::SECTION, MB_ICONINFORMATION);
}

void gui_trovwin_paint_bk(HWND hwnd, HDC given, const Rect* area) {
    const EraseDC erase(hwnd, given, area);
    const HDC hdc = erase.hdc();
    if (!hdc) return;
    const Rect& client = erase.client();
    int strip = 0, dx = 0, dw = 0, dh = 0;
    gui_res_rect(K::SECTION, K::divline.name, &dx, &strip, &dw, &dh);
    // The top strip holds the found-devices chip and the pin: it stays a
    // band of the page's own colour, as the list page's row under its
    // tiles, rather than the copy of the screen behind it, which put the
    // chip over the tiles the window cuts across.
    gui_look_fill(hdc, area, hwnd, COLOR_PAGE);
    SetPenColor(hdc, gui_look_pixel(COLOR_DISCOVERY_RULE));
    MoveTo(hdc, 0, strip);
    mg_LineTo(hdc, 0, client.bottom);
    SetBrushColor(hdc, gui_look_pixel(COLOR_DISCOVERY_RULE));
    FillBox(hdc, dx, strip, dw, dh);
}

void gui_trov_search_run(void) {
    int32_t found = 0;
    gui_output_ctx_select(g_CurOutput);
    if (sc_lan_search(g_trov_devices, TROV_DEVICE_MAX, &found) != 0 || found < 0) found = 0;
    if (found > TROV_DEVICE_MAX) found = TROV_DEVICE_MAX;
    std::memset(g_trov_ticked, 0, sizeof g_trov_ticked);
    g_trov_device_count = found;
    for (int i = 0; i < found; i++) {
        const auto device = reinterpret_cast<LPARAM>(&g_trov_devices[i]);
        if (gui_window_valid(g_trov_hwnd)) mg_PostMessage(g_trov_hwnd, MSG_TROV_DEVICE, 0, device);
        if (gui_window_valid(g_trov_notify_page)) mg_PostMessage(g_trov_notify_page, MSG_TROV_DEVICE, 0, device);
    }
    g_trov_search_done = 1;
}
