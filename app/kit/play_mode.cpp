// The play mode.
#include "app/kit/play_mode.h"

int32_t g_play_mode;
