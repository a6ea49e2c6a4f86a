// The alarm output tab: one row an output, its number, name, hold delay
// and an edit cell; a row activated opens the edit dialog.
#include "app/events/alarmout_page.h"

#include <cstdio>
#include <cstring>

#include "app/events/alarm_io.h"
#include "app/events/layout_keys.h"
#include "app/kit/list_columns.h"
#include "app/kit/output_context.h"
#include "app/kit/sheet.h"
#include "app/kit/sheet_verbs.h"
#include "app/kit/sheet_widgets.h"
#include "app/kit/value_formats.h"
#include "backend/sc_interface.h"
#include "listview.h"
#include "message.h"
#include "message_numbers.h"
#include "outputs.h"
#include "window.h"
#include "window_attributes.h"

namespace {

using K = layout::alarmout;

constexpr int kTextSize = 128;
constexpr int kActivated = 23;  // the list view's code for a row's edit cell
constexpr int kEditColumn = 3;

const ListColumnDef kColumns[ALARMOUT_LIST_COLUMNS] = {
    {"list_alarmout", 0, nullptr},
    {"list_alarmname", 0, nullptr},
    {"list_alarmdelay", 0, nullptr},
    {"list_alarmedit", 0, nullptr},
};

const SheetCtrl kRows[] = {
    gui_field(K::outputlist, ALARMOUT_LIST, "ListView", ST_LIST_VIEW_BORDERED, EX_FRAME),
};

void gui_alarmout_list_notify(HWND list, int, int code, DWORD_PTR) {
    // A click on a row's edit cell, or the row's key.
    if (code != kActivated && code != LISTVIEW_N_CELLCLICK + kEditColumn && code != LISTVIEW_N_DBLCLK) return;
    const HWND page = mg_GetParent(list);
    int number = 0;
    const LRESULT selected =
        gui_ctrl_send(page, ALARMOUT_LIST, LISTVIEW_GETSELECTED, 0, reinterpret_cast<LPARAM>(&number));
    if (!selected || number < 1) return;
    gui_alarmoutedit_open(page, number - 1);
    gui_alarmout_list_fill(page);
}

void gui_alarmout_create_controls(HWND page) {
    gui_sheet_create_rows(page);
    const HWND list = gui_sheet_ctrl(page, ALARMOUT_LIST);
    if (!gui_window_valid(list)) return;
    SetNotificationCallback(list, gui_alarmout_list_notify);
    gui_listview_add_columns(kColumns, page, ALARMOUT_LIST, K::SECTION, ALARMOUT_LIST_COLUMNS);
}

void gui_alarmout_on_show(HWND page) { gui_alarmout_list_fill(page); }


const SheetDef kSheet = SheetDef(K::alarmout_, SHEET_PAGE, SHEET_AT_LAYOUT)
                            .answers_shown()
                            .painted(BACK_PAGE)
                            .rows(kRows)
                            .rows_by_step()
                            .create_controls(gui_alarmout_create_controls)
                            .on_show(gui_alarmout_on_show);

}  // namespace

LRESULT gui_sheet_alarmout_proc(HWND page, UINT message, WPARAM wParam, LPARAM lParam) {
    return gui_sheet_proc(kSheet, page, message, wParam, lParam);
}

// The back end lists no outputs: each row is the output's record as read
// for its number, so the list shows what the dialog edits.
void gui_alarmout_list_fill(HWND page) {
    const HWND list = gui_sheet_ctrl(page, ALARMOUT_LIST);
    if (!gui_window_valid(list)) return;
    mg_SendMessage(list, LISTVIEW_DELALLITEM, 0, 0);
    mg_SendMessage(list, LISTVIEW_FREEZE, 1, 0);
    const int count = gui_alarmio_count(ALARMIO_OUTPUTS);
    for (int number = 1; number <= count; number++) {
        gui_output_ctx_select(g_CurOutput);
        AlarmOutRecord r{};
        if (sc_if_get_alarmout_cfg_by_number(number, &r) != 0) r = AlarmOutRecord{};
        char texts[ALARMOUT_LIST_COLUMNS][kTextSize] = {};
        gui_alarmio_name(ALARMIO_OUTPUTS, number, texts[0], kTextSize);
        std::snprintf(texts[1], kTextSize, "%.*s", static_cast<int>(sizeof r.name), r.name);
        gui_alarmout_delay_text(r.delay, texts[2], kTextSize);
        std::snprintf(texts[3], kTextSize, "%s", gui_res_caption(K::SECTION, "list_alarmedit"));
        // Rows are numbered by output: the selection names the output.
        gui_listview_fill_rows(list, number, ALARMOUT_LIST_COLUMNS, texts[0]);
    }
    mg_SendMessage(list, LISTVIEW_THAW, 0, 0);
}
