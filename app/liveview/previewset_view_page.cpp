// The live-view layout settings page: the output, the layout buttons, the
// window cells laid out as the layout draws them, the channel list that
// fills the selected window, the per-output cache, and Apply (the device
// stores no layout record: it reads and reports).
#include "app/liveview/previewset_view_page.h"

#include <cctype>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <string>

#include "app/kit/draw_helpers.h"
#include "app/kit/layout_keys.h"
#include "app/kit/list_columns.h"
#include "app/kit/message_hints.h"
#include "app/kit/output_context.h"
#include "app/kit/sheet_page.h"
#include "app/kit/sheet_verbs.h"
#include "app/kit/sheet_widgets.h"
#include "app/kit/value_formats.h"
#include "app/liveview/layout_keys.h"
#include "app/liveview/previewset_base_page.h"
#include "backend/device_ability.h"
#include "backend/device_ability_query.h"
#include "backend/sc_interface.h"
#include "combine.h"
#include "combobox.h"
#include "dc.h"
#include "draw.h"
#include "edit.h"
#include "element_colors.h"
#include "gal.h"
#include "listview.h"
#include "message.h"
#include "message_box.h"
#include "outputs.h"
#include "window_attributes.h"
#include "window_show_move.h"

PreviewCfg g_viewset_cfg;
ViewCacheEntry g_viewset_cache[VIEW_OUTPUTS];
int32_t g_viewset_output = -1, g_viewset_layout = 1, g_viewset_page = 1, g_viewset_cell;
ViewChannel g_viewset_chans[VIEW_CHANNELS];
uint8_t g_viewset_maxipc;

namespace {

using K = layout::systemmanagewin_previewset_view;
using C = layout::commons;

int g_loading;  // loads whose notifications are still on their way
char g_empty_text[64];

// The layouts in button order: their index (button 20463 + index) and keys.
struct LayoutRow {
    SheetKey key;
    int index;
};
constexpr LayoutRow kLayouts[] = {{K::view_1x1, 1}, {K::view_1_1, 11}, {K::view_2x2, 2}, {K::view_1_5, 3},
                              {K::view_1_7, 4}, {K::view_3x3, 5},  {K::view_4x4, 6}, {K::view_5x5, 7},
                              {K::view_32, 8},  {K::view_6x6, 9},  {K::view_8x8, 10}};
constexpr int kLayoutCount = 11;
constexpr int kButtonGap = 13;
constexpr int kSearchText = 64;  // the channel search's buffer
constexpr uint32_t kMergedOutputs = 1u << 9;  // of the device's GUI flags

const SheetPicture kPictureKeys[] = {
    K::_1x1_bmp, K::_1x1_hov_bmp, K::_1x1_dis_bmp, K::_1_1_bmp, K::_1_1_hov_bmp, K::_1_1_dis_bmp,
    K::_2x2_bmp, K::_2x2_hov_bmp, K::_2x2_dis_bmp, K::_1_5_bmp, K::_1_5_hov_bmp, K::_1_5_dis_bmp,
    K::_1_7_bmp, K::_1_7_hov_bmp, K::_1_7_dis_bmp, K::_3x3_bmp, K::_3x3_hov_bmp, K::_3x3_dis_bmp,
    K::_4x4_bmp, K::_4x4_hov_bmp, K::_4x4_dis_bmp, K::_5x5_bmp, K::_5x5_hov_bmp, K::_5x5_dis_bmp,
    K::_32_bmp,  K::_32_hov_bmp,  K::_32_dis_bmp,  K::_6x6_bmp, K::_6x6_hov_bmp, K::_6x6_dis_bmp,
    K::_8x8_bmp, K::_8x8_hov_bmp, K::_8x8_dis_bmp,
    K::order_play_bmp, K::order_play_hov_bmp, K::order_play_dis_bmp,
    K::order_stop_bmp, K::order_stop_hov_bmp, K::order_stop_dis_bmp,
    K::order_prev_bmp, K::order_prev_hov_bmp, K::order_prev_dis_bmp,
    K::order_next_bmp, K::order_next_hov_bmp, K::order_next_dis_bmp,
    K::order_camplay_bmp, K::order_camstop_bmp,
};
Bitmap g_pictures[sizeof kPictureKeys / sizeof kPictureKeys[0]];
constexpr int8_t kOrderFaces = 33;

constexpr SheetFaces Faces(int first) {
    return SheetFaces{static_cast<int8_t>(first), static_cast<int8_t>(first + 1), static_cast<int8_t>(first + 2)};
}
// A picture button sized by its pictures (normal, highlighted, disabled).
constexpr SheetCtrl PictureButton(SheetKey key, int id, int faces) {
    return {key, id, "button", ST_PICTURE_BUTTON_NOTIFY, EX_NONE, LOOK_PLAIN, Faces(faces), {}, PLACE_FACE_SIZE};
}
// The layout button of row n of kLayouts, its pictures the row's three.
constexpr SheetCtrl LayoutButton(int n) {
    return PictureButton(kLayouts[n].key, VIEW_LAYOUT_FIRST - 1 + kLayouts[n].index, 3 * n);
}
const SheetCtrl kRows[] = {
    {K::view_apply, VIEW_APPLY, "button", ST_PUSH, EX_PUSH, LOOK_PUSH_PRIMARY},
    gui_limited({K::view_search, VIEW_SEARCH, "sledit", ST_EDIT_SEARCH, EX_FRAME}, kSearchText - 1),  // and a terminator
    gui_field(K::view_listv, VIEW_LIST, "ListView", ST_LIST_VIEW_CHANNELS, EX_FRAME),
    {K::order_text, VIEW_ORDER_TEXT, "static", ST_TEXT_VCENTER, EX_TRANSPARENT},
    LayoutButton(0), LayoutButton(1), LayoutButton(2), LayoutButton(3),
    LayoutButton(4), LayoutButton(5), LayoutButton(6), LayoutButton(7),
    LayoutButton(8),  LayoutButton(9), LayoutButton(10),
    PictureButton(K::order_play, VIEW_ORDER_PLAY, kOrderFaces),
    PictureButton(K::order_stop, VIEW_ORDER_STOP, kOrderFaces + 3),
    PictureButton(K::order_prev, VIEW_ORDER_PREV, kOrderFaces + 6),
    PictureButton(K::order_next, VIEW_ORDER_NEXT, kOrderFaces + 9),
    // The output list: its caption and combobox share the key's rectangle.
    gui_split_row({K::view_outport, VIEW_OUTPORT, "combobox", ST_COMBO_LIST, EX_FRAME}),
};
const SheetCtrl kCellRow = gui_field(K::rect_order, VIEW_CELL_FIRST, "combine", ST_CELL, EX_CELL);

const ListColumnDef kColumns[] = {{"view_listv_no", 0, gui_listsort_text}, {"view_listv_name", 0, gui_listsort_text}};

void Arm(HWND page) {
    if (g_loading == 0) gui_sheet_arm_apply(g_viewset_sheet, page, 1);
}
int g_cells = VIEW_CHANNELS;  // the cells the page was made with
int CellCount() { return g_cells; }

// The text a cell shows for a window's order byte.
void ShowCell(HWND page, int cell, int window) {
    const HWND combine = gui_sheet_ctrl(page, VIEW_CELL_FIRST + cell);
    if (!gui_window_valid(combine)) return;
    const uint8_t channel = gui_view_order(g_viewset_cfg, window);
    if (channel < VIEW_CHANNELS) {
        const ViewChannel& c = g_viewset_chans[channel];
        mg_SendMessage(combine, COMBINE_SETVALUETEXT, c.value, reinterpret_cast<LPARAM>(c.text));
        ExcludeWindowExStyle(combine, COMBINE_EX_NOCLOSE);
    } else {
        mg_SendMessage(combine, COMBINE_SETVALUETEXT, VIEW_CHANNELS, reinterpret_cast<LPARAM>(g_empty_text));
        IncludeWindowExStyle(combine, COMBINE_EX_NOCLOSE);
    }
}

void Highlight(HWND page, int cell) {
    gui_ctrl_send(page, VIEW_CELL_FIRST + g_viewset_cell, COMBINE_SELECT, 0, 0);
    g_viewset_cell = cell;
    gui_ctrl_send(page, VIEW_CELL_FIRST + cell, COMBINE_SELECT, 1, 0);
}

void gui_view_fill_list(HWND page) {
    const HWND list = gui_sheet_ctrl(page, VIEW_LIST);
    if (!gui_window_valid(list)) return;
    mg_SendMessage(list, LISTVIEW_DELALLITEM, 0, 0);
    if (g_viewset_output < 0 || g_viewset_output > 3) return;
    ChannelSet set{};
    sc_get_dev_chan_set(&set);
    int row = 0;
    for (int n = 1; n <= VIEW_CHANNELS; n++) {
        if (!big_bit_check(&set, static_cast<uint32_t>(n - 1))) continue;
        char texts[2][128];
        std::snprintf(texts[0], sizeof texts[0], "D%d", n);
        if (gui_chan_name_get(sizeof texts[1], texts[1], n) != 0) std::snprintf(texts[1], sizeof texts[1], "IPCamera %d", n);
        gui_listview_fill_rows(list, row++, 2, texts[0]);
    }
    mg_SendMessage(list, LISTVIEW_SELECTITEM, 0, 0);
}

// A channel's row shown again after its window changed: "D<n>" in the
// list's text colour.
void gui_view_refresh_row(HWND page, int channel) {
    const HWND list = gui_sheet_ctrl(page, VIEW_LIST);
    if (!gui_window_valid(list) || channel < 0 || channel >= VIEW_CHANNELS) return;
    const ViewChannel& entry = g_viewset_chans[channel];
    if (entry.value == 0xFFFF) return;
    char text[16];
    std::snprintf(text, sizeof text, "D%d", channel + 1);
    ListViewSubItemInfo cell{};
    cell.nItem = static_cast<int32_t>(entry.value);
    cell.subItem = 0;
    cell.pszText = text;
    cell.nTextColor = SysPixelIndex[15];
    mg_SendMessage(list, LISTVIEW_SETSUBITEMTEXT, 0, reinterpret_cast<LPARAM>(&cell));
    mg_SendMessage(list, LISTVIEW_SETSUBITEMCOLOR, 0, reinterpret_cast<LPARAM>(&cell));
}

// Every channel entry empty: no channel, the empty-window text.
void ResetEntries() {
    for (ViewChannel& c : g_viewset_chans) {
        std::snprintf(c.text, sizeof c.text, "%s", g_empty_text);
        c.value = 0xFFFF;
    }
}

// Channel entries from the device set: "D<n>" with the row it has in the list.
void FillEntries() {
    ChannelSet set{};
    sc_get_dev_chan_set(&set);
    uint32_t row = 0;
    for (int n = 0; n < VIEW_CHANNELS; n++) {
        ViewChannel& c = g_viewset_chans[n];
        if (big_bit_check(&set, static_cast<uint32_t>(n))) {
            std::snprintf(c.text, sizeof c.text, "D%d", n + 1);
            c.value = row++;
        } else {
            std::snprintf(c.text, sizeof c.text, "%s", g_empty_text);
            c.value = 0xFFFF;
        }
    }
}

void gui_view_order_text(HWND page) {
    const char* format = gui_res_caption(K::SECTION, K::ordertext_hint.name);
    const std::string text = gui_caption_format(format, {std::to_string(g_viewset_page), "1"}, 256);
    gui_ctrl_set_text(page, VIEW_ORDER_TEXT, text.c_str());
    gui_ctrl_enable(page, VIEW_ORDER_PREV, false);
    gui_ctrl_enable(page, VIEW_ORDER_NEXT, false);
}

// The layouts the output can show. The order has one page only, so "next
// page" is never enabled here (past the fourth output it is disabled).
void LayoutButtons(HWND page, int output) {
    for (const LayoutRow& row : kLayouts) {
        const bool on = output <= 3 && sc_check_split_mode_abi(gui_view_layout_windows(row.index), output);
        gui_ctrl_enable(page, VIEW_LAYOUT_FIRST - 1 + row.index, on);
    }
    if (output > 3) gui_ctrl_enable(page, VIEW_ORDER_NEXT, false);
}

// Every cell emptied of its highlight and showing its window of the order.
void gui_view_fill_cells(HWND page) {
    if (g_viewset_output >= 0 && g_viewset_output <= 3) FillEntries();
    for (int i = 0; i < CellCount(); i++) {
        gui_ctrl_send(page, VIEW_CELL_FIRST + i, COMBINE_SELECT, 0, 0);
        ShowCell(page, i, i);
    }
    g_viewset_cell = 0;
    Highlight(page, 0);
}

// The record shown: its layout, the cells, the layouts offered, the list.
void LoadRecord(HWND page) {
    g_viewset_layout = g_viewset_cfg.header[0] ? g_viewset_cfg.header[0] : 1;
    gui_view_fill_cells(page);
    gui_view_layout_cells(page);
    LayoutButtons(page, g_viewset_output);
    gui_view_fill_list(page);
}

// An 8 x 8 grid where the device shows 64 windows on an output other than
// output 1, else 4 x 4.
void gui_view_create_cells(HWND page, int output) {
    const bool more = output != 1 && g_device_ability && (g_device_ability->display_flags & 1u);
    g_cells = more ? VIEW_CELLS_MAX : VIEW_CHANNELS;
    int x = 0, y = 0, w = 0, h = 0;
    gui_res_rect(K::SECTION, K::rect_order.name, &x, &y, &w, &h);
    for (int i = 0; i < g_cells; i++) {
        SheetCtrl row = kCellRow;
        row.id = VIEW_CELL_FIRST + i;
        const HWND cell = gui_sheet_create_row(page, row, g_pictures);
        if (!gui_window_valid(cell)) continue;
        // A selected cell in the one selection colour, on which its white
        // text reads (the light highlight left it at 2:1).
        SetWindowElementColorEx(cell, WEC_BKC_CONTROL_HILITE, gui_look_pixel(COLOR_SELECTION));
        // The window's number in the cell's caption label: the cell keeps
        // the caption it was made with and reads no window text after.
        char text[16];
        std::snprintf(text, sizeof text, "%d", i + 1);
        mg_SendMessage(cell, COMBINE_SETCAPTION, 0, reinterpret_cast<LPARAM>(text));
        mg_MoveWindow(cell, x + (w / 8) * (i % 8), y + (h / 8) * (i / 8), w / 8, h / 8, FALSE);
    }
}

void gui_view_create(HWND page) {
    gui_listview_add_columns(kColumns, page, VIEW_LIST, K::SECTION, 2);
    gui_view_create_cells(page, g_MainOutput);
    // The layout buttons in a row: each 13 pixels right of the one before.
    int left = 0;
    gui_res_rect(K::SECTION, K::view_1x1.name, &left, nullptr, nullptr, nullptr);
    for (const LayoutRow& row : kLayouts) {
        const HWND button = gui_sheet_ctrl(page, VIEW_LAYOUT_FIRST - 1 + row.index);
        if (!gui_window_valid(button)) continue;
        Rect r{};
        mg_GetWindowRect(button, &r);
        mg_MoveWindow(button, left, r.top, r.right - r.left, r.bottom - r.top, FALSE);
        left += r.right - r.left + kButtonGap;
    }
}

// Collects the shown output's edits into the cache (keep), or, for Apply,
// reads the record again: the device stores none (-1).
int gui_view_collect(HWND page, int output, int keep) {
    if (g_device_ability && (g_device_ability->gui_flags & kMergedOutputs)) gui_output_ctx_select(output);
    if (keep) {
        if (g_viewset_output >= 0 && g_viewset_output < VIEW_OUTPUTS) g_viewset_cache[g_viewset_output] = {1, g_viewset_cfg};
        return 0;
    }
    const int shown = gui_ctrl_selected(page, VIEW_OUTPORT);
    gui_output_ctx_select(shown >= 0 && shown <= 3 ? shown : output);
    auto* scratch = new PreviewCfg{};
    sc_if_get_preview_cfg(scratch);
    delete scratch;
    return -1;
}

void OnApply(HWND page, int) { gui_view_apply(g_MainOutput, page); }

// Loads an output's record, from the cache or from the back end; a failed
// read is reported and loads nothing (-1).
int gui_view_load(HWND page, int output) {
    if (output < VIEW_OUTPUTS && g_viewset_cache[output].cached) {
        g_viewset_cfg = g_viewset_cache[output].cfg;
    } else {
        // Read aside: a failed read leaves the shown output's edits as they are.
        PreviewCfg read{};
        gui_output_ctx_select(output <= 3 ? output : g_MainOutput.load());
        if (sc_if_get_preview_cfg(&read) != 0) {
            gui_msgbox_key(C::getsettingshint.name, page, C::SECTION, MB_ICONSTOP);
            return -1;
        }
        g_viewset_cfg = read;
    }
    g_loading++;
    LoadRecord(page);
    mg_PostMessage(page, MSG_VIEW_LOADED, 0, 0);
    return 0;
}

void gui_view_on_outport(HWND page, int) {
    if (g_loading) return;
    const int chosen = static_cast<int>(gui_ctrl_selected(page, VIEW_OUTPORT));
    if (chosen < 0 || chosen == g_viewset_output) return;
    gui_view_collect(page, g_MainOutput, 1);
    const int previous = g_viewset_output;
    g_viewset_output = chosen;
    if (gui_view_load(page, chosen) != 0) {
        // The page still shows the output it showed: the list says so too.
        g_viewset_output = previous;
        gui_ctrl_select(page, VIEW_OUTPORT, previous);
        return;
    }
    gui_sheet_arm_apply(g_viewset_sheet, page, 1);
}

void gui_view_on_layout(HWND page, int id) {
    gui_view_collect(page, g_MainOutput, 1);
    const int layout = id - (VIEW_LAYOUT_FIRST - 1);
    if (layout != g_viewset_layout) {
        g_viewset_layout = layout;
        gui_view_layout_cells(page);
        Highlight(page, 0);
    }
    Arm(page);
}

void gui_view_show_order(HWND page, int) {
    for (int i = 0; i < CellCount(); i++) ShowCell(page, i, i + 1 - g_viewset_page);
    Highlight(page, 0);
    gui_view_fill_list(page);
    Arm(page);
}

// The cells are emptied on the screen only: the order bytes stay.
void gui_view_clear_cells(HWND page, int) {
    for (int i = 0; i < CellCount(); i++)
        gui_ctrl_send(page, VIEW_CELL_FIRST + i, COMBINE_SETVALUETEXT, VIEW_CHANNELS, reinterpret_cast<LPARAM>(g_empty_text));
    Highlight(page, 0);
    gui_view_fill_list(page);
    Arm(page);
}

LRESULT gui_view_on_cell(HWND page, const SheetCmd& cmd) {
    const int cell = cmd.id - VIEW_CELL_FIRST;
    if (cmd.code == COMBINE_N_CLICKED || cmd.code == COMBINE_N_CLOSE) Highlight(page, cell);
    if (cmd.code == COMBINE_N_CLOSE) {
        uint8_t& order = gui_view_order(g_viewset_cfg, (g_viewset_page - 1) * CellCount() + cell);
        const int held = order;
        order = VIEW_NO_CHANNEL;
        ShowCell(page, cell, (g_viewset_page - 1) * CellCount() + cell);
        if (held < VIEW_CHANNELS) gui_view_refresh_row(page, held);
        Arm(page);
    }
    return 0;
}

void OnShow(HWND page) { gui_view_refresh(page, g_MainOutput); }

// The typed text picks a channel: the list is filled again with every
// channel and the first row whose number ("D3") or name holds the text,
// case aside, is selected and scrolled into view. Rows are not filtered out:
// a row's number is its channel's place in the list, which the windows use.
void gui_view_search(HWND page, int) {
    gui_view_fill_list(page);
    const HWND list = gui_sheet_ctrl(page, VIEW_LIST);
    if (!gui_window_valid(list)) return;
    char typed[kSearchText] = "";
    gui_ctrl_get_text(page, VIEW_SEARCH, typed, sizeof typed);
    if (typed[0] == '\0') return;
    const auto lower = [](std::string text) {
        for (char& c : text) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
        return text;
    };
    const std::string wanted = lower(typed);
    const int rows = static_cast<int>(mg_SendMessage(list, LISTVIEW_GETITEMCOUNT, 0, 0));
    for (int r = 0; r < rows; r++) {
        for (int column = 0; column < 2; column++) {
            char text[128] = "";
            ListViewSubItemInfo cell{};
            cell.nItem = r;
            cell.subItem = column;
            cell.pszText = text;
            cell.nTextMax = sizeof text;
            const LRESULT length = mg_SendMessage(list, LISTVIEW_GETSUBITEMLEN, 0, reinterpret_cast<LPARAM>(&cell));
            if (length < 0 || length >= static_cast<LRESULT>(sizeof text)) continue;
            mg_SendMessage(list, LISTVIEW_GETSUBITEMTEXT, 0, reinterpret_cast<LPARAM>(&cell));
            if (lower(text).find(wanted) == std::string::npos) continue;
            mg_SendMessage(list, LISTVIEW_CHOOSEITEM, r, 0);
            return;
        }
    }
}

void gui_view_list_notify(HWND list, int, int code, DWORD_PTR) {
    if (code == LISTVIEW_N_DBLCLK || code == LISTVIEW_N_CELLCLICK) gui_view_assign_selected(mg_GetParent(list));
}

// Frames round the page's areas on its white.
void gui_view_erase_bk(HWND page, HDC hdc, const Rect* rect) {
    gui_sheet_page_paint_bk(hdc, rect, page);
    HDC dc = hdc ? hdc : GetClientDC(page);
    SetPenColor(dc, gui_look_pixel(COLOR_GRID_LINE));
    for (const SheetKey& key : {K::view_search, K::rect_orderbg, K::rect_listvbg, K::rect_control}) {
        int x = 0, y = 0, w = 0, h = 0;
        if (gui_res_rect(key.section, key.name, &x, &y, &w, &h)) mg_Rectangle(dc, x, y, x + w - 1, y + h - 1);
    }
    if (!hdc) mg_ReleaseDC(dc);
}

// The key back to the settings tree.
void gui_view_on_key(HWND page, int) { gui_sheet_page_key_proc(page, PAGE_KEY_LEFT); }
// The assign key while the list has the focus; the key still goes on to
// the list.
int gui_view_on_assign_key(HWND page, int) {
    if (GetFocusChild(page) == gui_sheet_ctrl(page, VIEW_LIST)) gui_view_assign_selected(page);
    return 1;
}
const SheetKeyRow kKeys[] = {{VIEW_KEY_ASSIGN, KEY_ASKS, nullptr, gui_view_on_assign_key},
                             {PAGE_KEY_LEFT, KEY_CALLS, gui_view_on_key}};

LRESULT OnLoaded(HWND, WPARAM, LPARAM) {
    if (g_loading > 0) g_loading--;
    return 0;
}
const SheetMessage kMessages[] = {{MSG_VIEW_LOADED, OnLoaded}};

const SheetCommand kCommands[] = {
    {VIEW_APPLY, NOTIFY_ANY, OnApply},
    {VIEW_OUTPORT, COMBOBOX_N_SELECTED, gui_view_on_outport},
    {VIEW_SEARCH, SLEDIT_N_CHANGE, gui_view_search},
    {VIEW_LAYOUT_FIRST, BUTTON_N_CLICKED, gui_view_on_layout, VIEW_LAYOUT_LAST},
    {VIEW_ORDER_PLAY, BUTTON_N_CLICKED, gui_view_show_order},
    {VIEW_ORDER_STOP, BUTTON_N_CLICKED, gui_view_clear_cells},
    {VIEW_CELL_FIRST, NOTIFY_ANY, gui_view_on_cell, VIEW_CELL_FIRST + VIEW_CELLS_MAX - 1},
};

}  // namespace

void gui_view_load_bitmaps(void) { gui_sheet_load_pictures(g_viewset_sheet); }

const SheetDef g_viewset_sheet = SheetDef(K::view_apply, SHEET_PAGE, SHEET_AT_LAYOUT)
                                     .apply_button(VIEW_APPLY)
                                     .bitmaps(kPictureKeys, g_pictures)
                                     .load_bitmaps(gui_view_load_bitmaps)
                                     .rows(kRows)
                                     .commands(kCommands)
                                     .create_controls(gui_view_create)
                                     .on_show(OnShow)
                                     .on_erase(gui_view_erase_bk)
                                     .keys(kKeys)
                                     .messages(kMessages);

LRESULT gui_sheet_systemmanage_previewset_view_proc(HWND page, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == MSG_INITPAGE) {
        const LRESULT result = gui_sheet_proc(g_viewset_sheet, page, message, wParam, lParam);
        const HWND list = gui_sheet_ctrl(page, VIEW_LIST);
        if (gui_window_valid(list)) SetNotificationCallback(list, gui_view_list_notify);
        return result;
    }
    return gui_sheet_proc(g_viewset_sheet, page, message, wParam, lParam);
}

int gui_view_layout_windows(int layout) {
    switch (layout) {
        case 1: return 1;
        case 2: return 4;
        case 3: return 6;
        case 4: return 8;
        case 5: return 9;
        case 7: return 25;
        case 8: return 32;
        case 9: return 36;
        case 10: return 64;
        case 11: return 2;
        default: return 16;
    }
}

uint8_t& gui_view_order(PreviewCfg& cfg, int window) {
    static uint8_t none;
    none = VIEW_NO_CHANNEL;
    if (window < 0 || window >= PREVIEW_LAYOUT_WINDOWS) return none;
    return cfg.layout[1][window];
}

namespace {

void LayCells(HWND page) {
    int X = 0, Y = 0, W = 0, H = 0;
    gui_res_rect(K::SECTION, K::rect_order.name, &X, &Y, &W, &H);
    for (int i = 0; i < CellCount(); i++) gui_ctrl_show(page, VIEW_CELL_FIRST + i, false);
    const int count = gui_view_layout_windows(g_viewset_layout);
    const int side = count == 2 ? 2 : count == 6 ? 3 : count == 8 ? 4 : count == 32 ? 7
                                                                    : static_cast<int>(std::sqrt(count));
    // Whole-pixel units: every window of a grid is the same size; the
    // rectangle's remainder stays empty at its right and bottom.
    const int cw = W / side, ch = H / side;
    auto place = [&](int i, double x0, double y0, double x1, double y1) {
        const HWND cell = gui_sheet_ctrl(page, VIEW_CELL_FIRST + i);
        if (!gui_window_valid(cell)) return;
        const int l = X + static_cast<int>(x0 * cw), t = Y + static_cast<int>(y0 * ch);
        mg_MoveWindow(cell, l, t, X + static_cast<int>(x1 * cw) - l, Y + static_cast<int>(y1 * ch) - t, TRUE);
        ShowCell(page, i, i);
        mg_ShowWindow(cell, MG_SW_SHOW);
    };
    auto grid = [&](int i, int p) { place(i, p % side, p / side, p % side + 1, p / side + 1); };
    if (g_viewset_layout == 1) {
        place(0, 0, 0, 1, 1);
        return;
    }
    if (count == 2) {
        place(0, 0, 0.5, 1, 1.5);
        place(1, 1, 0.5, 2, 1.5);
    } else if (count == 6) {
        place(0, 0, 0, 2, 2);
        const int at[] = {2, 5, 6, 7, 8};
        for (int i = 1; i < 6; i++) grid(i, at[i - 1]);
    } else if (count == 8) {
        place(0, 0, 0, 3, 3);
        const int at[] = {3, 7, 11, 12, 13, 14, 15};
        for (int i = 1; i < 8; i++) grid(i, at[i - 1]);
    } else if (count == 32) {
        place(0, 0, 0, 2, 2);
        place(1, 2, 0, 4, 2);
        place(8, 0, 2, 2, 4);
        place(9, 2, 2, 5, 5);
        for (int i = 2; i <= 4; i++) grid(i, 4 + i - 2);
        for (int i = 5; i <= 7; i++) grid(i, 11 + i - 5);
        grid(10, 19);
        grid(11, 20);
        for (int i = 12; i <= 15; i++) grid(i, 26 + i - 12);
        for (int i = 16; i <= 31; i++) grid(i, 33 + i - 16);
    } else {
        for (int i = 0; i < count; i++) grid(i, i);
    }
}

}  // namespace

void gui_view_layout_cells(HWND page) {
    LayCells(page);
    gui_ctrl_enable(page, VIEW_ORDER_PREV, false);
    gui_ctrl_enable(page, VIEW_ORDER_NEXT, true);
    gui_view_order_text(page);
}

void gui_view_refresh(HWND page, int output) {
    g_loading++;
    std::snprintf(g_empty_text, sizeof g_empty_text, "+ %s", gui_res_caption(K::SECTION, K::channel_def_name.name));
    std::memset(g_viewset_cache, 0, sizeof g_viewset_cache);
    ResetEntries();
    g_viewset_cell = 0;
    g_viewset_page = 1;
    g_viewset_layout = 0;
    gui_previewset_outport_fill(page, VIEW_OUTPORT);
    gui_ctrl_select(page, VIEW_OUTPORT, output);
    g_viewset_output = output;
    g_viewset_cfg = PreviewCfg{};
    if (output >= 0) {
        gui_output_ctx_select(output);
        sc_if_get_preview_cfg(&g_viewset_cfg);
    }
    g_viewset_layout = g_viewset_cfg.header[0] ? g_viewset_cfg.header[0] : 1;
    gui_view_fill_list(page);
    gui_view_fill_cells(page);
    LayoutButtons(page, output);
    gui_view_layout_cells(page);
    gui_sheet_arm_apply(g_viewset_sheet, page, 0);
    mg_PostMessage(page, MSG_VIEW_LOADED, 0, 0);
}

int gui_view_assign_selected(HWND page) {
    const HWND list = gui_sheet_ctrl(page, VIEW_LIST);
    int row = -1;
    if (!gui_window_valid(list) || !mg_SendMessage(list, LISTVIEW_GETSELECTED, 0, reinterpret_cast<LPARAM>(&row)) ||
        row < 0) {
        gui_msgbox_key(C::itemselect.name, page, C::SECTION, MB_ICONINFORMATION);
        return -1;
    }
    // The list's rows are the device's channels in order: row r is channel entry r.
    int channel = -1;
    for (int n = 0; n < VIEW_CHANNELS; n++)
        if (g_viewset_chans[n].value == static_cast<uint32_t>(row)) channel = n;
    if (channel < 0) return -1;
    const int window = (g_viewset_page - 1) * CellCount() + g_viewset_cell;
    uint8_t& order = gui_view_order(g_viewset_cfg, window);
    const int previous = order;
    order = order == channel ? static_cast<uint8_t>(VIEW_NO_CHANNEL) : static_cast<uint8_t>(channel);
    ShowCell(page, g_viewset_cell, window);
    gui_view_refresh_row(page, channel);
    if (previous != channel) gui_view_refresh_row(page, previous);
    Arm(page);
    return 0;
}

void gui_view_apply(int output, HWND page) { gui_view_show_err(gui_view_collect(page, output, 0), page); }

const ResultRow kErrors[] = {
    {0x200012, K::paramerror_hint, BOX_ERROR},
    {0x200113, K::ordersame_hint, BOX_INFO},
    {-1, C::savefailed, BOX_ERROR},
};

// Saved, Apply disarms; too many cameras names the most a view takes.
void gui_view_show_err(int code, HWND page) {
    if (code == 0)
        gui_sheet_arm_apply(g_viewset_sheet, page, 0);
    else if (code == 0x200114)
        gui_msgbox_fmt_int(K::SECTION, K::maxipc_hint.name, page, g_viewset_maxipc);
    else
        gui_result_tell(page, kErrors, code);
}
