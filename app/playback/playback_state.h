// The playback state every playback sheet shares: the one PlaybackState
// record, the playback page's window and the ids of the bar sheets around
// its video area (and the kit's play mode). The page clears the record when it is
// created; the bars read and change it on the main thread only.
#pragma once

#include <cstdint>

#include "app/kit/play_mode.h"
#include "app/kit/sheet.h"
#include "backend/records_play.h"
#include "message.h"
#include "mg_types.h"

// PlaybackState::play_state.
enum {
    PLAY_STATE_STOPPED = 6,
    PLAY_STATE_PLAYING = 7,
    PLAY_STATE_OTHER = 8,  // tested by the bars; nothing sets it
};

// PlaybackState::speed_index: a row of the speed table, or none.
enum {
    PLAY_SPEED_NONE = -1,
    PLAY_SPEED_1X = 9,
    PLAY_SPEED_ROWS = 13,
};

// PlaybackState::record_type, the legend of the normal bottom bar.
enum {
    PLAY_RECORD_NORMAL = 1,
    PLAY_RECORD_EFFECT = 2,
    PLAY_RECORD_CUSTOM = 3,  // one channel only
};

// The sheets of the playback page, each a one-page property sheet.
enum {
    PLAYBACK_SIDEBAR = 4097,
    PLAYBACK_SIDEBAR_MULTI = 4098,
    PLAYBACK_BTBAR = 4099,
    PLAYBACK_BTBAR_MULTI = 4100,
    PLAYBACK_BTBAR_SUMMARY = 4101,
    PLAYBACK_SIDEBAR_FILE = 4102,
    PLAYBACK_BTBAR_FILE = 4103,
    PLAYBACK_THUMBBAR = 4104,
    PLAYBACK_TOOLBAR = 4105,
    PLAYBACK_TOOLBAR_EX = 4106,
    PLAYBACK_TOOLBAR_MOTION = 4107,
    PLAYBACK_CAPTURE_STATIC = 4108,  // shows a captured picture
};

enum {
    PLAYBACK_WINDOWS = 16,         // windows with a channel entry
    PLAYBACK_MAX_WINDOWS = 64,     // the largest screen count
    PLAYBACK_SEGMENTS = 64,
    PLAYBACK_RULES = 96,
    PLAYBACK_TIMER_FULLSCR = 4352, // a second right click within it leaves full screen
    PLAYBACK_RESULT_PLACEMENT = 0x10001E,  // the whole video area, 30 ticks
};

// Show-effect bits cleared when the bars come back from full screen, and the
// hide effects of the thumbnail bar cleared before a stop hides it.
constexpr DWORD PLAYBACK_BTBAR_FULLSCR_EFFECTS = 0x80004u;
constexpr DWORD PLAYBACK_HIDE_EFFECTS = 0xFFFF0000u;

// A byte map of recorded time behind a record row of the time bar: byte i
// is time slot i of the cached span: 0 nothing, 1 normal, 2 effect record.
struct TimeBarMap {
    int64_t span_start;  // 0: nothing cached
    int64_t span_end;
    int64_t first_probe, last_probe;  // first and last recorded time reported
    int32_t length;                   // three widths of the time bar
    uint8_t* buffer;
};

struct PlaybackSegment {
    uint32_t start, end;  // both 0: an empty segment
};

// One channel's smart-search rule (kind 4, the whole picture, by default).
struct SmartSearchRule {
    int32_t kind;  // 1 line, 2 region, 3 motion grid, 4 whole picture
    int32_t count;
    float vertices[10][2];  // 0..1 from the window's left and top edge
    uint8_t grid[768];      // 64 rows of 12 bytes
};

struct PlaybackTag;

struct PlaybackState {
    int32_t play_state;        // PLAY_STATE_*
    int32_t saved_play_state;  // taken when a cut starts or the search opens
    int32_t speed_index;       // PLAY_SPEED_*
    int32_t record_type;       // PLAY_RECORD_*
    int32_t day_boundary;      // 1: a chosen day starts at 00:00:00, else 23:59:59
    int32_t tags_shown;
    int32_t cut_mode;
    int32_t single_view;       // one window enlarged over the video area
    int32_t single_channel;    // 0-based channel of that window
    int32_t pressed_channel;   // 0-based channel under the last press, -1 none
    int32_t current_window;    // 0..15
    int32_t toolbar_window;
    int32_t space_source;
    int32_t space_mode;
    int32_t window_count;      // screens of the normal mode
    int32_t window_chans[PLAYBACK_WINDOWS];  // 1-based, 0 empty
    int32_t cut_marks[PLAYBACK_WINDOWS];     // the window's channel when marked
    int64_t cut_span[2];
    PlaybackSegment segments[PLAYBACK_SEGMENTS];
    int32_t drawing_mode;      // 0 none, 1 line, 2 region, 3 motion grid
    SmartSearchRule rules[PLAYBACK_RULES];
    int32_t rules_reset;
    RecordSearchRequest search;
    TimeBarMap map_a;          // the current window's records
    TimeBarMap map_b;          // the chosen channels' records
    int32_t end_of_records[PLAYBACK_RULES];
    int32_t tag_count;
    PlaybackTag* tags;         // heap array owned by the state
    int32_t window_marks[PLAYBACK_MAX_WINDOWS];
};

extern PlaybackState g_playback_state;
// The playback page while it is shown, HWND_INVALID while hidden.
extern HWND g_playback_page_hwnd;

// Frees the tag list (count 0).
void gui_playback_tags_free(void);

// ---- finding the page and its bars ------------------------------------------
// The playback page: page 1 of the full-screen window's page container;
// HWND_INVALID when the window is not open.
HWND gui_playback_page_find(void);
// Sheet id of the page; HWND_INVALID when the page or the sheet is missing.
HWND gui_playback_sheet(HWND page, int id);
// The page of sheet id (its page 0); HWND_INVALID when missing.
HWND gui_playback_bar(HWND page, int id);
