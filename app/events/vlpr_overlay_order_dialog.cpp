// The overlay order dialog of the plate picture page: the overlaid items in
// their order, each moved up or down by the arrows of its row; OK keeps the
// order in the plate record.
#include <cstring>
#include <utility>

#include "app/events/layout_keys.h"
#include "app/events/vca_storage.h"
#include "app/events/vlpr_pages.h"
#include "app/kit/list_columns.h"
#include "app/kit/sheet_verbs.h"
#include "app/kit/sheet_widgets.h"
#include "app/kit/value_formats.h"
#include "listview.h"
#include "message.h"
#include "outputs.h"
#include "window.h"
#include "window_attributes.h"

uint8_t g_overlayorder_work[VLPR_ORDER_ITEMS];

namespace {

using K = layout::overlayorder;

// The arrows, then as the selected row shows them: white, as its text.
enum { kUp, kDown, kUpSel, kDownSel, kPictureCount };
const SheetPicture kPictureKeys[kPictureCount] = {K::listv_up_bmp, K::listv_down_bmp, K::listv_up_sel_bmp,
                                                  K::listv_down_sel_bmp};
Bitmap g_overlayorder_bitmaps[kPictureCount];

const SheetCtrl kRows[] = {
    gui_field(K::orderlist, VLPR_ORDER_LIST, "ListView", ST_LIST_VIEW_STRIPED_SCROLLING, EX_FRAME),
    {K::ok, VLPR_ORDER_OK, "button", ST_PUSH, EX_PUSH, LOOK_PUSH_PRIMARY},
    {K::cancel, VLPR_ORDER_CANCEL, "button", ST_PUSH, EX_PUSH, LOOK_PUSH_SECONDARY},
};

const ListColumnDef kColumns[] = {
    {"listv_type", 0, nullptr},
    {"listv_up", 0, nullptr},
    {"listv_down", 0, nullptr},
};

// The row's cells: the item's caption and the two arrows.
void gui_overlayorder_set_row(HWND list, LRESULT row, int number, int entry) {
    char caption[128] = "";
    gui_option_caption(g_vlpr_overlay_items, VLPR_OVERLAY_ITEMS, "ruleset", g_overlayorder_work[entry], caption,
                       sizeof caption);
    gui_listview_fill_cell(list, row, number, 0, caption, nullptr);
    Bitmap* arrows = g_overlayorder_bitmaps;
    gui_listview_fill_cell(list, row, number, 1, nullptr, &arrows[kUp], &arrows[kUpSel]);
    gui_listview_fill_cell(list, row, number, 2, nullptr, &arrows[kDown], &arrows[kDownSel]);
    mg_SendMessage(list, LISTVIEW_SETITEMADDDATA, static_cast<WPARAM>(row), entry);
}

void gui_overlayorder_fill(HWND dialog) {
    const HWND list = gui_sheet_ctrl(dialog, VLPR_ORDER_LIST);
    if (!gui_window_valid(list)) return;
    mg_SendMessage(list, LISTVIEW_DELALLITEM, 0, 0);
    // Rows numbered from 1, as high as the list's rows on this output.
    int number = 0;
    for (int i = 0; i < VLPR_ORDER_ITEMS; ++i) {
        if (!g_overlayorder_work[i]) continue;
        char texts[3][128] = {};
        ListViewRow* row = gui_listview_fill_rows(list, number + 1, 3, texts[0]);
        if (!row) continue;
        gui_overlayorder_set_row(list, reinterpret_cast<LRESULT>(row), number + 1, i);
        ++number;
    }
}

// An arrow of the selected row swaps its entry with the nearest used one
// above or below; the selection stays where it was.
void gui_overlayorder_on_list(HWND list, int id, int code, DWORD_PTR) {
    if (code != LISTVIEW_N_CELLCLICK + 1 && code != LISTVIEW_N_CELLCLICK + 2) return;
    int number = 0;
    const LRESULT row = mg_SendMessage(list, LISTVIEW_GETSELECTED, 0, reinterpret_cast<LPARAM>(&number));
    if (!row) return;
    const int a = static_cast<int>(mg_SendMessage(list, LISTVIEW_GETITEMADDDATA, 0, row));
    if (a < 0 || a >= VLPR_ORDER_ITEMS) return;
    int other = -1;
    if (code == LISTVIEW_N_CELLCLICK + 1) {
        for (int i = a - 1; i >= 0 && other < 0; --i)
            if (g_overlayorder_work[i]) other = i;
    } else {
        for (int i = a + 1; i < VLPR_ORDER_ITEMS && other < 0; ++i)
            if (g_overlayorder_work[i]) other = i;
    }
    if (other < 0) return;
    std::swap(g_overlayorder_work[a], g_overlayorder_work[other]);
    // Both rows written again; the selection stays on its row.
    gui_overlayorder_set_row(list, row, number, a);
    const int rows = static_cast<int>(mg_SendMessage(list, LISTVIEW_GETITEMCOUNT, 0, 0));
    for (int k = 0; k < rows; ++k) {
        const LRESULT r = mg_SendMessage(list, LISTVIEW_GETITEM, static_cast<WPARAM>(k), 0);
        if (r && mg_SendMessage(list, LISTVIEW_GETITEMADDDATA, 0, r) == other)
            gui_overlayorder_set_row(list, r, k + 1, other);
    }
    (void)id;
}

void OnInit(HWND dialog) {
    const HWND list = gui_sheet_ctrl(dialog, VLPR_ORDER_LIST);
    if (gui_window_valid(list)) {
        SetNotificationCallback(list, gui_overlayorder_on_list);
        gui_listview_add_columns(kColumns, dialog, VLPR_ORDER_LIST, "overlayorder", 3);
    }
    std::memcpy(g_overlayorder_work, g_vca_vlpr_cfg.order, sizeof g_overlayorder_work);
    gui_overlayorder_fill(dialog);
    gui_ctrl_focus(dialog, VLPR_ORDER_CANCEL);
}

void OnOk(HWND dialog, int id) {
    std::memcpy(g_vca_vlpr_cfg.order, g_overlayorder_work, sizeof g_vca_vlpr_cfg.order);
    gui_sheet_close(dialog, id);
}

const SheetCommand kCommands[] = {
    {VLPR_ORDER_OK, NOTIFY_ANY, OnOk},
    {VLPR_ORDER_CANCEL, NOTIFY_ANY, gui_sheet_close},
};

}  // namespace

const SheetDef g_overlayorder_sheet = SheetDef(K::win_overlayorder, SHEET_MODAL, SHEET_CENTRED)
                                          .styled(ST_DIALOG, EX_DIALOG_FRAMED)
                                          .painted(BACK_DIALOG)
                                          .bitmaps(kPictureKeys, g_overlayorder_bitmaps)
                                          .rows(kRows)
                                          .commands(kCommands)
                                          .on_init(OnInit);

LRESULT gui_overlayorder_proc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam) {
    return gui_sheet_proc(g_overlayorder_sheet, dialog, message, wParam, lParam);
}

int gui_overlayorder_open(HWND owner) { return gui_sheet_open(g_overlayorder_sheet, gui_overlayorder_proc, owner); }
