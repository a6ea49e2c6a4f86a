// The alarm input tab: one row an input, its number, name, contact type,
// arming and an edit cell; a row activated opens the edit dialog.
#include "app/events/alarmin_page.h"

#include <cstdio>
#include <cstring>
#include <memory>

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

using K = layout::alarmin;

constexpr int kTextSize = 128;
constexpr int kActivated = 24;  // the list view's code for a row's edit cell
constexpr int kEditColumn = 4;

const ListColumnDef kColumns[ALARMIN_LIST_COLUMNS] = {
    {"list_alarmin", 0, nullptr},     {"list_alarmname", 0, nullptr}, {"list_alarmtype", 0, nullptr},
    {"list_alarmhandle", 0, nullptr}, {"list_alarmedit", 0, nullptr},
};
const OptionRow kTypes[] = {{"normallyopen", 0}, {"normallyclose", 1}};

const SheetCtrl kRows[] = {
    gui_field(K::inputlist, ALARMIN_LIST, "ListView", ST_LIST_VIEW_BORDERED, EX_FRAME),
};

void gui_alarmin_list_notify(HWND list, int, int code, DWORD_PTR) {
    // A click on a row's edit cell, or the row's key.
    if (code != kActivated && code != LISTVIEW_N_CELLCLICK + kEditColumn && code != LISTVIEW_N_DBLCLK) return;
    const HWND page = mg_GetParent(list);
    int number = 0;
    const LRESULT selected = gui_ctrl_send(page, ALARMIN_LIST, LISTVIEW_GETSELECTED, 0, reinterpret_cast<LPARAM>(&number));
    if (!selected || number < 1) return;
    gui_alarminedit_open(page, number - 1);
    gui_alarmin_list_fill(page);
}

void gui_alarmin_create_controls(HWND page) {
    gui_sheet_create_rows(page);
    const HWND list = gui_sheet_ctrl(page, ALARMIN_LIST);
    if (!gui_window_valid(list)) return;
    SetNotificationCallback(list, gui_alarmin_list_notify);
    gui_listview_add_columns(kColumns, page, ALARMIN_LIST, K::SECTION, ALARMIN_LIST_COLUMNS);
}

void gui_alarmin_on_show(HWND page) { gui_alarmin_list_fill(page); }


const SheetDef kSheet = SheetDef(K::alarmin_, SHEET_PAGE, SHEET_AT_LAYOUT)
                            .answers_shown()
                            .painted(BACK_PAGE)
                            .rows(kRows)
                            .rows_by_step()
                            .create_controls(gui_alarmin_create_controls)
                            .on_show(gui_alarmin_on_show);

}  // namespace

LRESULT gui_sheet_alarmin_proc(HWND page, UINT message, WPARAM wParam, LPARAM lParam) {
    return gui_sheet_proc(kSheet, page, message, wParam, lParam);
}

int gui_alarmin_count(void) { return gui_alarmio_count(ALARMIO_INPUTS); }

bool gui_alarmin_is_analog(int number) { return gui_alarmio_is_analog(ALARMIO_INPUTS, number); }

// The back end lists no inputs: each row is the input's record as read
// for its number, so the list shows what the dialog edits.
void gui_alarmin_list_fill(HWND page) {
    const HWND list = gui_sheet_ctrl(page, ALARMIN_LIST);
    if (!gui_window_valid(list)) return;
    mg_SendMessage(list, LISTVIEW_DELALLITEM, 0, 0);
    mg_SendMessage(list, LISTVIEW_FREEZE, 1, 0);
    auto reply = std::make_unique<AlarmInReply>();
    const int count = gui_alarmin_count();
    for (int number = 1; number <= count; number++) {
        gui_output_ctx_select(g_CurOutput);
        std::memset(static_cast<void*>(reply.get()), 0, sizeof *reply);
        sc_if_get_alarmin_cfg(number, reply.get());
        const AlarmInRecord& r = reply->record;
        char texts[ALARMIN_LIST_COLUMNS][kTextSize] = {};
        gui_alarmio_name(0, number, texts[0], kTextSize);
        std::snprintf(texts[1], kTextSize, "%.*s", static_cast<int>(sizeof r.name), r.name);
        gui_option_caption(kTypes, 2, K::SECTION, gui_alarmin_is_analog(number) ? 0 : r.type, texts[2], kTextSize);
        std::snprintf(texts[3], kTextSize, "%s", gui_res_caption(K::SECTION, r.armed ? "armed_yes" : "armed_no"));
        std::snprintf(texts[4], kTextSize, "%s", gui_res_caption(K::SECTION, "list_alarmedit"));
        // Rows are numbered by input: the selection names the input.
        gui_listview_fill_rows(list, number, ALARMIN_LIST_COLUMNS, texts[0]);
    }
    mg_SendMessage(list, LISTVIEW_THAW, 0, 0);
}
