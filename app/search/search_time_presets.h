// The time presets of the search windows (keys of section
// "playback_search") and the days each one spans.
#pragma once

#include <cstdint>

#include "app/kit/value_formats.h"

enum {
    SEARCH_PRESET_ROWS = 12,
};

// The time presets in the order of the preset box (keys of section
// "playback_search"); the last row is the custom time.
extern const OptionRow kSearchTimePresets[SEARCH_PRESET_ROWS];

// The bounds of a preset relative to now (seconds since 1970): the start
// day from 00:00:00, the end day to 23:59:59; either pointer may be null.
void gui_search_time_preset_range(int64_t* start, int64_t* end, int preset);
void gui_search_time_preset_range_at(int64_t now, int64_t* start, int64_t* end, int preset);
