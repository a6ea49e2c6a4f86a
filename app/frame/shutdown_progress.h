// The shutdown progress window of section "shutdownhint": it takes both
// outputs over while the device shuts down or restarts.
#pragma once

#include <cstdint>

#include "backend/records_device.h"
#include "mg_types.h"

enum {
    SHUTDOWN_MODE_POWEROFF = 0,
    SHUTDOWN_MODE_REBOOT = 1,
    SHUTDOWN_MODE_UPGRADE = 2,  // any other value: restarting after an upgrade
    SHUTDOWN_TIMER = 8199,      // 5 s after opening
    SHUTDOWN_TEXT = 21264,
    SHUTDOWN_OUTPUT_MODE = 12,
};

// 0 shutting down, 1 restarting, any other value restarting after an upgrade.
extern int g_shutdownhint_mode;
// A display configuration the device comes up with: while flag is set the
// rectangles are aligned to its output sizes. The progress window clears it.
struct PendingVout {
    int32_t flag;
    VoutCfg cfg;
};
extern PendingVout g_pending_vout;

// Runs the progress window over owner in mode; returns when the desktop
// closes it (nothing else does: the device goes down).
int gui_shutdownhint_open(HWND owner, int mode);
LRESULT gui_shutdownhint_proc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);

// Its steps, run by the sheet kit: both outputs taken (display switching
// off, modal levels lowered, mode 12); 5 s later the pending display
// configuration cleared and, for a shutdown, the power-off text.
void gui_shutdownhint_on_init(HWND window);
void gui_shutdownhint_on_timer(HWND window, int timer = SHUTDOWN_TIMER);
