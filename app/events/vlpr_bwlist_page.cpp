// The plate black and white list page: the plates of the device's list
// with their list type, and the buttons that import and export the list
// file through the export window.
#include <cstdio>
#include <cstring>
#include <memory>

#include "app/events/layout_keys.h"
#include "app/events/vlpr_pages.h"
#include "app/kit/list_columns.h"
#include "app/kit/output_context.h"
#include "app/kit/sheet_verbs.h"
#include "app/kit/value_formats.h"
#include "app/search/export_window.h"
#include "backend/sc_interface.h"
#include "message.h"
#include "outputs.h"

namespace {

using K = layout::ruleset;

// Shows the device's plate list in a list view of three columns and leaves import and export to
// the shared export window. Showing the page and coming back from that window both end in
// gui_vlpr_bwlist_fill, which queries the list for the current output and builds the rows anew.
// The page keeps no plates of its own between two fills, so it has nothing to store at apply.
const SheetCtrl kRows[] = {
    {K::vlpr_bw_list_title, VLPR_BW_LIST_TITLE, "static", ST_TEXT_VCENTER, EX_FRAME},
    gui_field(K::vlpr_bw_list, VLPR_BW_LIST, "ListView", ST_LIST_VIEW_BORDERED, EX_FRAME_SIDES),
    {K::vlpr_bw_im, VLPR_BW_IMPORT, "button", ST_PUSH, EX_NONE},
    {K::vlpr_bw_ex, VLPR_BW_EXPORT, "button", ST_PUSH, EX_NONE},
};

// The order here is the order of the texts in gui_vlpr_bwlist_fill. The column count is passed as
// a plain 3 there and at creation, so a new column has to change in all these places.
const ListColumnDef kColumns[] = {
    {"list_bw_no", 0, nullptr},
    {"list_bw_plateno", 0, nullptr},
    {"list_bw_platetype", 0, nullptr},
};

// Looked up by the value, not by the place in the table: type 0 gives the caption plate_black
// although it stands second.
const OptionRow kListTypes[] = {{"plate_other", 2}, {"plate_black", 0}, {"plate_white", 1}};

// The export window in the list's import (4) or export (5) mode, then the
// list read again.
void OpenExport(HWND page, int mode) {
    // The mode travels in a global because the open call has no parameter for it, so it is set
    // first.
    g_export_win_mode = mode;
    gui_export_win_open(page, nullptr);
    gui_vlpr_bwlist_fill(g_CurOutput, page);
}
void OnImport(HWND page, int) { OpenExport(page, EXPORTWIN_MODE_LIST_IMPORT); }
void OnExport(HWND page, int) { OpenExport(page, EXPORTWIN_MODE_LIST_EXPORT); }

const SheetCommand kCommands[] = {
    {VLPR_BW_IMPORT, NOTIFY_ANY, OnImport},
    {VLPR_BW_EXPORT, NOTIFY_ANY, OnExport},
};

void OnShow(HWND page) { gui_vlpr_bwlist_fill(g_CurOutput, page); }

}  // namespace

const SheetDef g_vlpr_bwlist_sheet = SheetDef(K::vlpr_bw_list_page, SHEET_PAGE, SHEET_AT_LAYOUT)
                                          .answers_shown()
                                         .painted(BACK_PAGE)
                                         .page_keys()
                                         .rows(kRows)
                                         .commands(kCommands)
                                         .create_controls(gui_vlpr_bwlist_create)
                                         .on_show(OnShow);

void gui_vlpr_bwlist_create(HWND page) {
    gui_listview_add_columns(kColumns, page, VLPR_BW_LIST, "ruleset", 3);
}

LRESULT gui_vlpr_bwlist_proc(HWND page, UINT message, WPARAM wParam, LPARAM lParam) {
    return gui_sheet_proc(g_vlpr_bwlist_sheet, page, message, wParam, lParam);
}

void gui_vlpr_bwlist_fill(int output, HWND page) {
    const HWND list = gui_sheet_ctrl(page, VLPR_BW_LIST);
    if (!gui_window_valid(list)) return;
    gui_output_ctx_select(output);
    VlprQuery query{};
    auto plates = std::make_unique<VlprList>();
    int32_t count = 0;
    // The old rows are deleted below this return, which is what keeps them on the page when the
    // query fails.
    if (sc_vlpr_query_list(&query, plates.get(), &count) != 0) return;
    if (count < 0) count = 0;
    // The count bounds the index into entries, so it is held to the array's size; a negative one
    // was made an empty list above.
    if (count > VLPR_LIST_ENTRIES) count = VLPR_LIST_ENTRIES;
    mg_SendMessage(list, LISTVIEW_DELALLITEM, 0, 0);
    // No return may come between this freeze and the thaw after the loop, or the list would stay
    // frozen.
    mg_SendMessage(list, LISTVIEW_FREEZE, 1, 0);
    char texts[3][128];
    for (int i = 0; i < count; ++i) {
        const VlprListEntry& entry = plates->entries[i];
        std::snprintf(texts[0], sizeof texts[0], "%d", i + 1);
        // The precision stops the copy at the field's size, so a plate that fills the field
        // without a closing zero is still read within it.
        std::snprintf(texts[1], sizeof texts[1], "%.*s", static_cast<int>(sizeof entry.plate), entry.plate);
        gui_option_caption(kListTypes, 3, "typecfg", entry.type, texts[2], sizeof texts[2]);
        gui_listview_fill_rows(list, i, 3, texts[0]);
    }
    mg_SendMessage(list, LISTVIEW_THAW, 0, 0);
}
