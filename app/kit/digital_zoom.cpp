// The digital zoom's target.
#include "app/kit/digital_zoom.h"

int32_t g_digitzoom_window;
int32_t g_digitzoom_from_playback;
