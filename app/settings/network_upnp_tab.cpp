// The UPnP tab: the switch and the mapping type bound to a small form over
// the tab's copy of the configuration; the list rebuilt from that copy
// whenever either changes, after the port mapping dialog and on refresh.
#include "app/settings/network_upnp_tab.h"

#include <cstdio>
#include <cstring>
#include <initializer_list>

#include "app/kit/list_columns.h"
#include "app/kit/message_hints.h"
#include "app/kit/sheet.h"
#include "app/kit/sheet_looks.h"
#include "app/kit/sheet_verbs.h"
#include "app/kit/sheet_widgets.h"
#include "app/kit/value_formats.h"
#include "app/kit/layout_keys.h"
#include "app/settings/layout_keys.h"
#include "app/settings/network_frames.h"
#include "app/settings/network_portmap_dialog.h"
#include "backend/sc_interface.h"
#include "button.h"
#include "combobox.h"
#include "dc.h"
#include "element_colors.h"
#include "draw.h"
#include "listview.h"
#include "message.h"
#include "window.h"
#include "window_attributes.h"

UpnpCfg g_upnp_cfg;

namespace {

using K = layout::systemmanagewin_netset_upnp;

constexpr int kConfirmKey = 147;    // the front panel's confirm key
constexpr int kIconSet = 3;         // "listv_bmp_set" of g_listv_bitmaps
constexpr uint16_t kAutomatic = 2;  // the mapping word's automatic bit
constexpr int kColumns = 6;
constexpr size_t kCell = 128;       // the list fill's text stride

// The refresh button's faces, then the Edit gear as the selected row shows
// it: white, as its text (the grey one hardly reads on the accent).
enum { kRefresh, kRefreshHover, kRefreshDisabled, kSetSel, kPictureCount };
const SheetPicture kPictureKeys[kPictureCount] = {K::refresh_normal, K::refresh_hover, K::refresh_dis,
                                                  K::listv_set_sel_bmp};
Bitmap g_pictures[kPictureCount];

const OptionRow kMapTypes[] = {{"maptype_manual", 0}, {"maptype_auto", 1}};
const OptionRow kStatus[] = {{"upnp_status_inactive", UPNP_STATUS_INACTIVE},
                             {"upnp_status_samevalue", UPNP_STATUS_SAMEVALUE},
                             {"upnp_status_conflict", UPNP_STATUS_CONFLICT},
                             {"upnp_status_active", UPNP_STATUS_ACTIVE}};
const ListColumnDef kListColumns[kColumns] = {
    {"listv_porttype", 0, nullptr},   {"listv_modify", 0, nullptr}, {"listv_mapportno", 0, nullptr},
    {"listv_mapportaddr", 0, nullptr}, {"listv_portno", 0, nullptr}, {"listv_status", 0, nullptr},
};

const SheetCtrl kRows[] = {
    {K::upnp_apply, UPNP_APPLY, "button", ST_PUSH, EX_PUSH, LOOK_PUSH_PRIMARY},
    gui_labelled_row(K::enable_upnp_title, UPNP_ENABLE_TITLE,
                     gui_field(K::enable_upnp, UPNP_ENABLE, "button", ST_CHECK, EX_NONE)),
    gui_split_row(gui_field(K::upnp_maptype, UPNP_MAPTYPE, "combobox", ST_COMBO_LIST), 5),
    {K::upnp_maptype_title, UPNP_MAPTYPE_TITLE, "static", ST_FIELD_TITLE, EX_FRAMED},
    {K::refresh, UPNP_REFRESH, "button", ST_PICTURE_BUTTON, EX_NONE, LOOK_PLAIN,
     SheetFaces{kRefresh, kRefreshHover, kRefreshDisabled}, {}, -1, true},
    // Striped as every list of the product: its rows draw their texts
    // dark on the stripes, whatever colour the cells carry.
    gui_field(K::listv, UPNP_LIST, "ListView", ST_LIST_VIEW_WIDE | LVSTYLE_STRIPED, EX_NONE),
};

// The form the boxes show: the switch and the mapping type (the mapping
// word's bit 1).
struct UpnpForm {
    uint16_t enable;
    uint16_t automatic;
};
UpnpForm g_upnp_form;

const SheetBinding kFields[] = {
    {UPNP_ENABLE, SHEET_FIELD(UpnpForm, enable), SHOW_CHECK},
    {UPNP_MAPTYPE, SHEET_FIELD(UpnpForm, automatic), SHOW_ITEM_VALUE, {}, {},
     SheetOptions(kMapTypes, layout::commons::SECTION)},
};

int ReadCfg(UpnpForm* form) {
    g_upnp_cfg = UpnpCfg{};
    const int rc = gui_netset_main_read<sc_if_get_upnp_cfg>(&g_upnp_cfg);
    *form = UpnpForm{g_upnp_cfg.enable ? uint16_t{1} : uint16_t{0},
                     static_cast<uint16_t>((g_upnp_cfg.mapping & kAutomatic) ? 1 : 0)};
    return rc;
}

// The copy with the boxes' choice; the copy's switch follows only a store
// the device took.
int WriteCfg(const UpnpForm* form) {
    UpnpCfg cfg = g_upnp_cfg;
    cfg.enable = form->enable;
    cfg.mapping = static_cast<uint16_t>(form->enable | (form->automatic ? kAutomatic : 0));
    std::printf("\n ==== sc_if_set_upnp_cfg start  === \n");
    const int rc = gui_netset_main_write<sc_if_set_upnp_cfg>(&cfg);
    std::printf("\n ==== sc_if_set_upnp_cfg end  === \n");
    if (rc == 0) g_upnp_cfg = cfg;
    return rc;
}

const ResultRow kResults[] = {
    {UPNP_PORT_CONFLICT, K::upnp_err_port_conflict},
    gui_result_quiet(UPNP_QUIET),
    {UPNP_NO_ROUTE, K::upnp_err_route},
};
void StoreFailed(HWND page, int code) {
    if (!gui_result_told(page, kResults, code)) gui_msgbox_key(K::upnp_err.name, page, K::SECTION, BOX_ERROR);
}

HWND List(HWND page) { return gui_sheet_ctrl(page, UPNP_LIST); }
void FillList(HWND page) { gui_systemmanagewin_netset_upnp_fill_list(page, List(page)); }

void FollowEnable(HWND page) {
    const bool on = gui_ctrl_checked(page, UPNP_ENABLE);
    for (int id : {static_cast<int>(UPNP_MAPTYPE) + 256, static_cast<int>(UPNP_MAPTYPE), static_cast<int>(UPNP_REFRESH)}) gui_ctrl_enable(page, id, on);
}

void OnListNotify(HWND list, int id, int code, DWORD_PTR data);

void MakeControls(HWND page) {
    const HWND list = List(page);
    if (!gui_window_valid(list)) return;
    // The rows whose flag is cleared (UPnP off, automatic mapping) are drawn
    // on the page's white with the dimmed text, not in the menus' selection
    // colour a striped list would give every other one.
    SetWindowElementAttr(list, WEA_KIND_COLOR, WEC_BKC_MENUITEM_SELECTED, gui_look_pixel(COLOR_PAGE), nullptr);
    SetNotificationCallback(list, OnListNotify);
    gui_listview_add_columns(kListColumns, page, UPNP_LIST, K::SECTION, kColumns);
}

void ShowValues(HWND page) {
    FollowEnable(page);
    FillList(page);
}

void OnEnable(HWND page, int) {
    FollowEnable(page);
    FillList(page);
    if (!gui_sheet_loading(page)) gui_sheet_arm_apply(g_netset_upnp_sheet, page, 1);
}

void OnMapType(HWND page, int) {
    if (gui_sheet_loading(page)) return;
    const bool automatic = gui_ctrl_selected(page, UPNP_MAPTYPE) == 1;
    g_upnp_cfg.mapping = static_cast<uint16_t>((g_upnp_cfg.enable ? 1 : 0) | (automatic ? kAutomatic : 0));
    FillList(page);
    gui_sheet_arm_apply(g_netset_upnp_sheet, page, 1);
}

void OnRefresh(HWND page, int) { FillList(page); }

// The selected row's kind in the dialog; the list shows what it left.
void EditSelected(HWND page) {
    int kind = -1;
    if (!gui_ctrl_send(page, UPNP_LIST, LISTVIEW_GETSELECTED, 0, reinterpret_cast<LPARAM>(&kind)) || kind < 0) return;
    gui_upnpportset_open(page, kind);
    FillList(page);
    gui_sheet_arm_apply(g_netset_upnp_sheet, page, 1);
}

void OnListNotify(HWND list, int, int code, DWORD_PTR) {
    if (code == LISTVIEW_N_DBLCLK || code == LISTVIEW_N_CELLCLICK + UPNP_COL_MODIFY) EditSelected(mg_GetParent(list));
}

// The panel's confirm key opens the selected row while the list has the focus.
int AskKey(HWND page, int key) {
    if (key != kConfirmKey || GetFocusChild(page) != List(page)) return -1;
    EditSelected(page);
    return 0;
}
const SheetKeyRow kKeys[] = {{SHEET_KEY_ANY, KEY_ASKS, nullptr, AskKey}};

void PaintListFrame(HWND, HDC hdc) {
    int x = 0, y = 0, w = 0, h = 0;
    if (!gui_res_rect(K::SECTION, K::listv_bg.name, &x, &y, &w, &h) || w <= 0 || h <= 0) return;
    SetPenColor(hdc, gui_look_pixel(COLOR_GRID_LINE));
    mg_Rectangle(hdc, x, y, x + w - 1, y + h - 1);
}

const SheetCommand kCommands[] = {
    {UPNP_APPLY, NOTIFY_ANY, gui_sheet_apply},
    {UPNP_ENABLE, NOTIFY_ANY, OnEnable},
    {UPNP_MAPTYPE, COMBOBOX_N_SELECTED, OnMapType},
    {UPNP_REFRESH, BUTTON_N_CLICKED, OnRefresh},
};

}  // namespace

const SheetDef g_netset_upnp_sheet =
    SheetDef(layout::systemmanagewin_netset::systemmanage_tab_netset_upnp, SHEET_PAGE, SHEET_AT_LAYOUT)
        .painted(BACK_PAGE)
        .apply_button(UPNP_APPLY)
        .bitmaps(kPictureKeys, g_pictures)
        .rows(kRows)
        .commands(kCommands)
        .bindings(kFields)
        .form_record<ReadCfg, WriteCfg>(&g_upnp_form)
        .store_failed(StoreFailed)
        .create_controls(MakeControls)
        .on_show(ShowValues)
        .keys(kKeys)
        .on_paint(PaintListFrame)
        .answers_showpage();

LRESULT gui_systemmanagewin_netset_upnp_proc(HWND page, UINT message, WPARAM wParam, LPARAM lParam) {
    return gui_sheet_proc(g_netset_upnp_sheet, page, message, wParam, lParam);
}

void gui_systemmanagewin_netset_upnp_fill_list(HWND page, HWND list) {
    if (!gui_window_valid(list)) return;
    const bool automatic = (g_upnp_cfg.mapping & kAutomatic) != 0;
    const bool editable = gui_ctrl_checked(page, UPNP_ENABLE) && !automatic;
    mg_SendMessage(list, LISTVIEW_DELALLITEM, 0, 0);
    for (const OptionRow& kind : g_upnp_port_kinds) {
        char texts[kColumns][kCell] = {};
        gui_option_caption(g_upnp_port_kinds, UPNP_PORT_KINDS, layout::commons::SECTION, kind.value,
                           texts[UPNP_COL_KIND], kCell);
        const int external = automatic ? 0 : g_upnp_cfg.port[kind.value - 1].external_port;
        std::snprintf(texts[UPNP_COL_EXTERNAL], kCell, "%d", external);
        std::snprintf(texts[UPNP_COL_INTERNAL], kCell, "%d", 0);  // the internal port is not known here
        gui_option_caption(kStatus, 4, K::SECTION, sc_get_upnp_map_status(kind.value), texts[UPNP_COL_STATUS], kCell);
        // Every cell in the lists' cell colour; the edit cell holds the gear.
        const ListViewRow* row = gui_listview_fill_rows(list, kind.value, kColumns, texts[0]);
        if (!row) continue;
        gui_listview_fill_cell(list, reinterpret_cast<LRESULT>(row), kind.value, UPNP_COL_MODIFY, "",
                               &g_listv_bitmaps[kIconSet], &g_pictures[kSetSel]);
        mg_SendMessage(list, editable ? LISTVIEW_SETITEMFLAG : LISTVIEW_CLEARITEMFLAG, static_cast<WPARAM>(kind.value), 0);
    }
}
