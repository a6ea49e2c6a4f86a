// Device activation at start-up: the administrator's first password.
#pragma once

#include <cstdint>

#include "mg_types.h"

// 0 while activation runs at start-up.
extern int32_t g_activation_mode;

// Runs the activation sheet over owner: 1 when the device was activated.
int gui_activate_dev_open(HWND owner);
