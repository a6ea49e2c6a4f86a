// The two byte maps behind the time bar's record rows: map A for the
// current window's channel, map B for the channels chosen in the side bar.
// Each covers three widths of the time bar, so scrolling by less than a
// visible span needs no refresh.
#pragma once

#include <cstdint>

#include "app/playback/playback_state.h"
#include "mg_types.h"

// What a bar asks a map refresh for.
struct TimeBarRefresh {
    int32_t output;
    int32_t channels[PLAY_CHANNELS];  // 1-based, 0 none
    int64_t start;                    // the visible span
    int64_t end;
    int32_t map_a;                    // non-zero map A, else map B
    int32_t merge;                    // overlay the smart-search hits
};

// (Re)allocates both maps of size bytes, zeroed, with no cached span; stops
// when map A cannot be allocated.
void gui_playback_timemaps_alloc(int size);
// Both maps for three widths of the normal bottom bar's time bar.
void gui_playback_timemaps_alloc_for_bar(HWND page);
// Both lengths 0, both buffers freed.
void gui_playback_timemaps_free(void);
// The slice of map A (mapA) or B covering start..end into *count and *bytes;
// both untouched when the span is not inside the cached span.
void gui_playback_timemap_span(int mapA, int64_t start, int64_t end, int* count, uint8_t** bytes);
// Refreshes a map for record's span widened by margin on each side: 0 when
// done or already cached, -1 for no record, no map or no channel (the map
// then cleared). *endReached (may be null) 1 when the records ended.
int gui_playback_timemap_refresh(const TimeBarRefresh* record, int64_t margin, int force, int* endReached);
// Ten seconds of play time at the current speed.
int gui_playback_speed_period(void);
// 1 when playback of channel index has reached the end of the records.
int gui_playback_end_reached(int chanIndex, int64_t time);
