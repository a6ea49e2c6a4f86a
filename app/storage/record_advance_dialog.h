// The advanced record settings of the channel being edited on the record
// schedule page: pre- and post-record time, the recorded stream, the expiry
// of recordings in days and audio recording. It edits the page's cached
// record; nothing reaches the back end before the page is saved.
#pragma once

#include <cstdint>

#include "backend/records_storage.h"
#include "mg_types.h"

enum {
    SECHADV_AUDIO_TITLE = 18432,
    SECHADV_AUDIO = 18433,
    SECHADV_PRE_TITLE = 18434,
    SECHADV_PRE = 18435,
    SECHADV_POST_TITLE = 18436,
    SECHADV_POST = 18437,
    SECHADV_STREAM_TITLE = 18438,
    SECHADV_STREAM = 18439,
    SECHADV_DAYS_TITLE = 18440,
    SECHADV_DAYS = 18441,
    SECHADV_OK = 18443,
    SECHADV_CANCEL = 18444,
    SECHADV_DAYS_MAX = 750,
    SECHADV_DAYS_DIGITS = 4,
};

// One dialog at a time: the channel's record, the caller's result flag, the
// channel, and the working copy the controls edit.
extern RecordScheduleConfig* g_sechduleadvance_record;
extern int32_t* g_sechduleadvance_result;
extern int32_t g_sechduleadvance_chan;
extern RecordScheduleConfig g_sechduleadvance_work;

// Runs the dialog over owner for the record of the record page's current
// channel; always 0. *result becomes 1 when "ok" changed the record.
int gui_sechduleadvance_open(int32_t* result, RecordScheduleConfig* record, HWND owner);
LRESULT gui_sechduleadvance_proc(HWND dlg, UINT message, WPARAM wParam, LPARAM lParam);
