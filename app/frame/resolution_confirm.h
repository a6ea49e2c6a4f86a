// The confirmation of a changed main-output resolution.
#pragma once

#include "mg_types.h"

// 1 when the new resolution stays, 0 when the previous one came back.
int gui_resolution_open(HWND owner);
