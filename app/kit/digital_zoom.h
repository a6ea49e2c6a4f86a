// The digital zoom's target, which the live view's camera bar and the
// playback tool bar set: the window (the live view's window value, or a
// playback window + 1) and 1 when the playback tool bar set it. Nothing here
// zooms, so nothing reads them.
#pragma once

#include <cstdint>

extern int32_t g_digitzoom_window;
extern int32_t g_digitzoom_from_playback;
