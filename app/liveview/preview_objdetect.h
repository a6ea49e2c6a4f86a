// The object-detection pane: page 1 of the live view's side bar sheet 4096.
// While shown it takes the pictures the back end decodes for the channels
// of the shown windows: the newest 20 in a scrolling column (newest on top),
// the last 64 in a history that the lock switch shows instead. A click on a
// picture plays the moment around it in the small player.
//
// The receiver fills the slots under g_objdetect_mutex; the pane's own
// handlers run on the GUI thread.
#pragma once

#include <cstdint>

#include "bitmap.h"
#include "mg_types.h"

struct PicRecvItem;

enum {
    OBJDETECT_TAG = 4096,
    OBJDETECT_EXIT = 4097,
    OBJDETECT_ALLSTATIC = 4098,
    OBJDETECT_ALLBOX = 4099,
    OBJDETECT_HUMANSTATIC = 4100,
    OBJDETECT_HUMANBOX = 4101,
    OBJDETECT_VIECLESTATIC = 4102,
    OBJDETECT_VIECLEBOX = 4103,
    OBJDETECT_FACESTATIC = 4104,
    OBJDETECT_FACEBOX = 4105,
    OBJDETECT_LOCK = 4106,
    OBJDETECT_LIVE_COLUMN = 4107,
    OBJDETECT_HISTORY = 4122,
    OBJDETECT_SLOTS = 20,
    OBJDETECT_HISTORY_SIZE = 64,
    OBJDETECT_SLOT_BUTTON = 8192,     // + live slot
    OBJDETECT_HISTORY_BUTTON = 8448,  // + history button
    OBJDETECT_FILTER_HUMAN = 1,
    OBJDETECT_FILTER_VEHICLE = 2,
    OBJDETECT_FILTER_FACE = 4,
    OBJDETECT_PLAY_SECONDS = 5,       // the moment: this many seconds either side
};

// One picture and when and where it was taken.
struct ObjPicSlot {
    int32_t used;
    int32_t channel;   // 1-based
    uint16_t time[8];  // year, month, day of week, day, hour, minute, second, millisecond
    Bitmap picture;    // the slot's own copy
};

extern ObjPicSlot g_objdetect_slots[OBJDETECT_SLOTS];
extern ObjPicSlot g_objdetect_history[OBJDETECT_HISTORY_SIZE];
// The pane while shown, else HWND_INVALID (the receiver then does nothing).
extern HWND g_objdetect_page;
extern int32_t g_objdetect_active;
extern int32_t g_objdetect_locked;
extern int32_t g_objdetect_history_count;
extern int32_t g_objdetect_history_newest;
extern int32_t g_objdetect_row_height;  // a picture button's height
extern int32_t g_objdetect_step;        // pixels per slide step
extern int32_t g_objdetect_rows;        // whole rows the column shows

LRESULT gui_preview_objdetect_proc(HWND page, UINT message, WPARAM wParam, LPARAM lParam);
// The receiver the pane registers while it is shown.
void gui_preview_objdetect_on_picture(PicRecvItem* item);
// The lock switch: the history in place of the live column, or back.
void gui_preview_objdetect_lock(HWND page);
// Enters (on 1) or leaves (0) the locked view of the history.
void gui_preview_objdetect_show_history(HWND page, int on);
// Bits OBJDETECT_FILTER_* of the checked boxes.
int gui_preview_objdetect_filters(HWND page);
// Builds (on) or drops (off) the table of the shown windows' channels that
// the detection request would carry; the device takes no such request.
void gui_preview_objdetect_enable(int on);
// Stores the output's request for the moment t +- 5 s of channel and starts
// it: 0 started; -1 when the request side has no start of its own (the
// small player's start then decides); another answer refuses.
int gui_preview_objdetect_play_start(int output, int channel, int64_t t);
