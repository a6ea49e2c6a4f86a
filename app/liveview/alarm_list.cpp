// The alarm and exception list. Its dialog is not built yet: opening it
// returns at once, and no alarm is ever reported.
#include "app/liveview/alarm_list.h"

int gui_warnlistwin_open(HWND owner) {
    (void)owner;
    return 0;
}

const AlarmEventRecord* gui_warnlist_latest(void) { return nullptr; }

void gui_warnlist_format_event(const AlarmEventRecord* record, char* out) {
    (void)record;
    (void)out;
}
