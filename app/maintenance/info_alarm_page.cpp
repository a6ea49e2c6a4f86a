// The alarm information page.
#include "app/maintenance/info_alarm_page.h"

#include <cstdio>
#include <iterator>

#include "app/kit/list_columns.h"
#include "app/kit/sheet_verbs.h"
#include "app/kit/sheet_widgets.h"
#include "app/kit/value_formats.h"
#include "app/maintenance/info_channel_page.h"
#include "app/maintenance/layout_keys.h"
#include "backend/device_ability.h"
#include "backend/sc_interface.h"

namespace {

using K = layout::systemmaintenance_sysinfo_alarm;

// Shows alarm inputs and then alarm outputs in one five-column list. The sheet makes the columns
// when its controls are created, and each show empties the list and fills it anew through
// gui_sysinfo_alarm_fill. The counts come from g_device_ability, and each alarm's state is asked
// from the backend by its number, which starts at 1. Both loops format a row into the same block
// of texts before handing it to the list.
constexpr int kTextStride = 128;  // gui_listview_fill_rows' texts
constexpr int kCoaxAlarmMax = 32;  // Coaxitron alarms listed beyond the local ones

const SheetCtrl kRows[] = {
    gui_field(K::alarm_status, SYSINFO_LIST, "ListView", ST_LIST_VIEW_BORDERED, EX_FRAME),
};
const ListColumnDef kColumns[] = {
    {"list_alarmno", 0, nullptr},     {"list_alarmname", 0, nullptr}, {"list_alarmtype", 0, nullptr},
    {"list_alarmstatus", 0, nullptr}, {"list_trigchan", 0, nullptr},
};
const OptionRow kContactTypes[] = {{"normallyopen", 0}, {"normallyclose", 1}};

void CreateColumns(HWND page) {
    gui_listview_add_columns(kColumns, page, SYSINFO_LIST, K::SECTION, static_cast<int>(std::size(kColumns)));
}

void Fill(HWND page) { gui_sysinfo_alarm_fill(page); }

// With Coaxitron alarms, those past the local contacts are listed up to 32.
bool Listed(int number, int count, int coax, bool coaxSupported) {
    // With count 56 and coax 40 there are 16 local contacts: 1 to 16 pass the first test, 17 to 48
    // pass the second (48 - 16 = 32), and 49 to 56 are left out. Without Coaxitron support every
    // number is listed.
    return !coaxSupported || number <= count - coax || number - (count - coax) <= kCoaxAlarmMax;
}

void Caption(char* out, const char* key) { std::snprintf(out, kTextStride, "%s", gui_res_caption(K::SECTION, key)); }

}  // namespace

const SheetDef g_sysinfo_alarm_sheet =
    SheetDef(layout::systemmaintenancewin::tab_systeminfo_alarm, SHEET_PAGE, SHEET_AT_LAYOUT)
        .painted(BACK_PAGE)
        .page_keys()
        .rows(kRows)
        .create_controls(CreateColumns)
        .on_show(Fill)
        .showpage_answer(0);

LRESULT gui_sysinfo_alarm_proc(HWND page, UINT message, WPARAM wParam, LPARAM lParam) {
    return gui_sheet_proc(g_sysinfo_alarm_sheet, page, message, wParam, lParam);
}

void gui_sysinfo_alarm_fill(HWND page) {
    const HWND list = gui_sheet_ctrl(page, SYSINFO_LIST);
    if (!gui_window_valid(list)) return;
    mg_SendMessage(list, LISTVIEW_DELALLITEM, 0, 0);
    // The counts live in the ability record, so without one the list stays empty; the old rows are
    // already gone by here.
    if (!g_device_ability) return;
    const int inputs = g_device_ability->alarm_in_count, outputs = g_device_ability->alarm_out_count;
    const int coax = g_device_ability->coax_alarm_count;
    const bool coaxSupported = (g_device_ability->coax_alarm_flags & 1u) != 0;
    // One contiguous block: gui_listview_fill_rows gets only the first address, so each column's
    // text must start kTextStride bytes after the one before.
    char texts[5][kTextStride];
    for (int i = 1; i <= inputs; i++) {
        if (!Listed(i, inputs, coax, coaxSupported)) continue;
        AlarmInStateInfo info{};
        sc_get_alarmin_state(i, &info);
        gui_alarmio_name(0, i, texts[0], kTextStride);
        // The precision stops the copy at the field's size, so a name that fills the field without
        // a terminating zero is not read past its end.
        std::snprintf(texts[1], kTextStride, "%.*s", static_cast<int>(sizeof info.name), info.name);
        gui_option_caption(kContactTypes, 2, K::SECTION, info.contact_type, texts[2], kTextStride);
        // Being disabled wins over the alarm flag: an input with enabled 0 and alarm_on 1 shows as
        // off.
        Caption(texts[3], !info.enabled ? K::chanstatus_off.name
                          : info.alarm_on ? K::chanstatus_happen.name
                                          : K::chanstatus_on.name);
        gui_chanset_to_ranges(texts[4], info.channels);
        gui_listview_fill_rows(list, i - 1, 5, &texts[0][0]);
    }
    for (int i = 1; i <= outputs; i++) {
        if (!Listed(i, outputs, coax, coaxSupported)) continue;
        AlarmOutStateInfo info{};
        sc_get_alarmout_state(i, &info);
        gui_alarmio_name(1, i, texts[0], kTextStride);
        std::snprintf(texts[1], kTextStride, "%.*s", static_cast<int>(sizeof info.name), info.name);
        Caption(texts[2], K::chanstatus_nonsupport.name);
        Caption(texts[3], info.active ? K::chanstatus_happen.name : K::chanstatus_on.name);
        // The block still holds the text of the row before, so without this an output would show
        // the last input's channels.
        texts[4][0] = '\0';
        // Outputs are numbered on from the inputs: with 16 inputs, output 1 gets index 16.
        gui_listview_fill_rows(list, inputs + i - 1, 5, &texts[0][0]);
    }
}
