// The alarm and exception list: a modal dialog over the top bar's alarm
// button and the live view's alarm button.
#pragma once

#include "mg_types.h"

// One alarm or exception as the list shows it.
struct AlarmEventRecord;

// Runs the list modally over owner; returns when it closes.
int gui_warnlistwin_open(HWND owner);
// The latest alarm reported, null while there is none.
const AlarmEventRecord* gui_warnlist_latest(void);
// The one-line text of a record for the top bar into out (256 bytes);
// nothing for a null record or buffer.
void gui_warnlist_format_event(const AlarmEventRecord* record, char* out);
