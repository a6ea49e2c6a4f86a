// The play mode: which player plays now. The playback page, the small player
// and the live view's instant playback set it; any page may read it.
#pragma once

#include <cstdint>

enum {
    PLAY_MODE_NORMAL = 0,
    PLAY_MODE_MULTI = 1,    // one channel cut into time segments, one per window
    PLAY_MODE_SUMMARY = 2,
    PLAY_MODE_FILE = 3,
    PLAY_MODE_SMALL = 4,    // the small player plays
    PLAY_MODE_INSTANT = 5,  // instant playback inside the live view
    PLAY_MODE_LOG = 24,     // a log result in the small player
};

extern int32_t g_play_mode;
