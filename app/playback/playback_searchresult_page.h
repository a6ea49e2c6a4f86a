// The result page of the playback search window: a grid of thumbnails in
// groups, with the file-kind and grouping choices, the time preset, the
// conditions, check-all and export above it.
#pragma once

#include <cstdint>

#include "app/frame/app_messages.h"  // MSG_PICTURE_ARRIVED: wParam the item whose thumbnail was stored
#include "mg_types.h"

struct FileRecord;
struct PicRecvItem;

enum {
    RESULT_RECTIME = 8226,
    RESULT_ALL = 8227,
    RESULT_VIDEO = 8228,
    RESULT_PICTURE = 8229,
    RESULT_FILTRATE = 8230,
    RESULT_GROUPTYPE = 8231,
    RESULT_BY_CHANNEL = 8232,
    RESULT_BY_TIME = 8233,
    RESULT_FILEINFO = 8234,
    RESULT_CHKALL = 8235,
    RESULT_EXPORT = 8236,
    RESULT_GRID = 8237,
};

// The page procedure.
LRESULT gui_playback_searchresult_proc(HWND page, UINT message, WPARAM wParam, LPARAM lParam);
// Refills the page from the stashed request: the number of items found
// (0: nothing).
int gui_playback_searchresult_refill(HWND page);
// Plays the current result item: 0 when it plays.
int gui_playback_searchresult_play(void);
// The record of result item (1-based) taken from its 296-byte entry, where
// the entry's type word puts it; the entry's type.
int gui_playback_searchresult_get_file_record(int32_t item, FileRecord* out);
// The time preset box: every preset but the custom one whose caption exists.
void gui_playback_searchresult_fill_time_combo(HWND page);
// The picture receiver while the page is shown.
void gui_playback_searchresult_picture_callback(PicRecvItem* item);
// Hands every checked item to the export list in order (the export path
// chosen); the first refusal shows "export_addfail" and ends it. The checks
// are cleared, except while a disc export runs ("dvdadd").
void gui_playback_searchresult_export_checked(HWND page);
// Frees the check and group arrays (the search window closes).
void gui_playback_searchresult_release(void);
