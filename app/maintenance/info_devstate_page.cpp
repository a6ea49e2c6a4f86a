// The device state page.
#include "app/maintenance/info_devstate_page.h"

#include <cstdio>
#include <iterator>

#include "app/kit/list_columns.h"
#include "app/kit/sheet_page.h"
#include "app/kit/sheet_verbs.h"
#include "app/kit/sheet_widgets.h"
#include "app/kit/value_formats.h"
#include "app/maintenance/info_lists.h"
#include "app/maintenance/layout_keys.h"
#include "app_services.h"
#include "backend/sc_interface.h"

namespace {

using K = layout::systemmaintenance_sysinfo_dev_state;

// Shows the device's load, fans and temperatures as a single list row. The row is built while the
// page's controls are created, and the timer then rewrites its cells in place through the same
// gui_sysinfo_devstate_fill, told apart by its refresh argument. Each call reads a new state from
// the backend. Keys go to the page's own handler, which passes on just the left arrow.
enum { kColCpu, kColMemory, kColFans, kColCpuTemp, kColDevTemp };
// Listed in the order of the enum above, whose values are the column indexes used when the cells
// are filled.
const ListColumnDef kColumns[] = {
    {"cpu_usage", 0, nullptr}, {"memory_usage", 0, nullptr}, {"fan_speed", 0, nullptr},
    {"cpu_temp", 0, nullptr},  {"dev_temp", 0, nullptr},
};
const OptionRow kFanSpeeds[] = {{"fanspeed_low", 1}, {"fanspeed_medium", 2}, {"fanspeed_high", 3}, {"fanspeed_unknow", 4}};
// Languages that write degrees Celsius with the sign.
const int kCelsiusSignLanguages[] = {1, 10, 20, 21};

const SheetCtrl kRows[] = {
    gui_field(K::dev_list, SYSINFO_DEVSTATE_LIST, "ListView", ST_LIST_VIEW_BORDERED_TREE, EX_FRAME),
};

void CreateRow(HWND page) {
    gui_listview_add_columns(kColumns, page, SYSINFO_DEVSTATE_LIST, K::SECTION, static_cast<int>(std::size(kColumns)));
    // Must follow the columns, as it adds the row and fills a cell in each of them.
    gui_sysinfo_devstate_fill(0, page);
}

void OnTimer(HWND page, int) { gui_sysinfo_devstate_fill(1, page); }
const SheetTimer kTimers[] = {{SYSINFO_DEVSTATE_TIMER, 10, OnTimer}};

int AskKey(HWND page, int key) { return gui_sysinfo_devstate_key(page, key); }
const SheetKeyRow kKeys[] = {{SHEET_KEY_ANY, KEY_ASKS, nullptr, AskKey}};

// "52(°C)", or with the unit's caption in other languages; empty without one.
void Temperature(char* out, int size, int degrees) {
    const int language = g_vout_cfg.language;
    bool sign = false;
    for (int l : kCelsiusSignLanguages) sign = sign || l == language;
    // The literal is the UTF-8 degree sign followed by C. It is split in two because C is also a
    // hexadecimal digit and would otherwise be read as part of the \xB0 escape.
    const char* unit = sign ? "\xC2\xB0""C" : gui_res_caption_found("commons", "temp_unit");
    if (!unit) {
        out[0] = '\0';
        return;
    }
    std::snprintf(out, static_cast<size_t>(size), "%d(%s)", degrees, unit);
}

}  // namespace

const SheetDef g_sysinfo_devstate_sheet =
    SheetDef(layout::systemmaintenancewin::tab_systeminfo_dev_state, SHEET_PAGE, SHEET_AT_LAYOUT)
        .painted(BACK_PAGE)
        .keys(kKeys)
        .rows(kRows)
        .timers(kTimers)
        .create_controls(CreateRow);

LRESULT gui_sysinfo_devstate_proc(HWND page, UINT message, WPARAM wParam, LPARAM lParam) {
    return gui_sheet_proc(g_sysinfo_devstate_sheet, page, message, wParam, lParam);
}

int gui_sysinfo_devstate_key(HWND page, int key) {
    // The handler's own answer is dropped, so the left arrow too ends with 0.
    if (key == PAGE_KEY_LEFT) gui_sheet_page_key_proc(page, key);
    return 0;
}

void gui_sysinfo_devstate_fill(int refresh, HWND page) {
    const HWND list = gui_sheet_ctrl(page, SYSINFO_DEVSTATE_LIST);
    if (!gui_window_valid(list)) return;
    // A refresh keeps the row, since it is about to be fetched and overwritten.
    if (!refresh) mg_SendMessage(list, LISTVIEW_DELALLITEM, 0, 0);
    DeviceStateInfo state{};
    sc_get_device_state(&state);
    // Holds the list still while the cells change. The thaw below stands outside the row test, so
    // it is reached even when there is no row.
    mg_SendMessage(list, LISTVIEW_FREEZE, 1, 0);
    // A refresh of an empty list gets no row and writes nothing; it does not add one.
    const LRESULT row = refresh ? mg_SendMessage(list, LISTVIEW_GETITEM, 0, 0) : gui_listview_add_row(list, 0);
    if (row) {
        char text[256];
        std::snprintf(text, sizeof text, "%d%s", state.cpu_usage, "%");
        gui_sysinfo_cell(list, row, 0, kColCpu, text);
        std::snprintf(text, sizeof text, "%d%s", state.memory_usage, "%");
        gui_sysinfo_cell(list, row, 0, kColMemory, text);
        // The buffer still holds the memory usage, and the fans are appended to what is in it.
        text[0] = '\0';
        for (int fan = 0; fan < DEVICE_FANS; fan++) {
            // An absent fan is left out but the others keep their numbers: with fan 2 absent, fans
            // 1 and 3 are still written as "1:" and "3:".
            if (state.fan[fan] == FAN_ABSENT) continue;
            char speed[64];
            gui_option_caption(kFanSpeeds, 4, K::SECTION, state.fan[fan], speed, sizeof speed);
            char next[256];
            // The longer text is made in a second buffer and copied back, because snprintf must
            // not read from the buffer it is writing to.
            std::snprintf(next, sizeof next, "%s%d:%s  ", text, fan + 1, speed);
            std::snprintf(text, sizeof text, "%s", next);
        }
        gui_sysinfo_cell(list, row, 0, kColFans, text);
        Temperature(text, sizeof text, state.cpu_temp);
        gui_sysinfo_cell(list, row, 0, kColCpuTemp, text);
        Temperature(text, sizeof text, state.dev_temp);
        gui_sysinfo_cell(list, row, 0, kColDevTemp, text);
    }
    mg_SendMessage(list, LISTVIEW_THAW, 0, 0);
    mg_SendMessage(list, LISTVIEW_SELECTITEM, 0, 0);
}
