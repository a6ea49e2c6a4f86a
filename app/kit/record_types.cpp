// The record types and the segment type list.
#include "app/kit/record_types.h"

#include "app/kit/sheet_widgets.h"
#include "combobox.h"
#include "window.h"

const OptionRow g_record_type_table[RECORD_TYPE_ROWS] = {
    {"recordtype_time", 0},    {"recordtype_motion", 1},       {"recordtype_alarm", 2},
    {"recordtype_motionalarm", 3}, {"recordtype_motion_alarm", 4}, {"recordtype_command", 5},
    {"recordtype_manual", 6},  {"recordtype_event", 9},        {"recordall", 255},
};

namespace {
// Types a schedule segment never carries: started by command, by hand, or all.
bool OfferedInSchedules(int value) { return value != 5 && value != 6 && value != 255; }
}  // namespace

void gui_schedulewin_fill_rectype_combo(int id, HWND window) {
    mg_SendDlgItemMessage(window, id, COMBOBOX_REMOVEALL, 0, 0);
    for (const OptionRow& row : g_record_type_table) {
        if (!OfferedInSchedules(row.value)) continue;
        const char* caption = gui_res_caption_found("typecfg", row.key);
        if (!caption) continue;
        mg_SendDlgItemMessage(window, id, COMBOBOX_ADDITEM, static_cast<WPARAM>(row.value),
                              reinterpret_cast<LPARAM>(caption));
    }
}
