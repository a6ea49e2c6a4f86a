// The restore defaults page: page 12 of the maintenance page. Three buttons,
// each beside its explanation: restore the default parameters, restore the
// factory settings, go back to the not yet activated state. Each asks, asks
// the back end for the restore and restarts the device through the rebooting
// window. It also keeps the display configuration the toolkit aligns to
// while the restart is under way.
#pragma once

#include "app/frame/shutdown_progress.h"
#include "app/kit/sheet.h"
#include "backend/records_device.h"
#include "mg_types.h"

enum {
    SYSDEFAULT_PARAMS = 21760,
    SYSDEFAULT_FACTORY = 21761,
    SYSDEFAULT_INACTIVE = 21762,
    SYSDEFAULT_PARAMS_NOTE = 21763,
    SYSDEFAULT_FACTORY_NOTE = 21764,
    SYSDEFAULT_INACTIVE_NOTE = 21765,
};

// The display configuration a restart comes up with: set by the two
// parameter restores, cleared by the rebooting window. The same object the
// shutdown window clears.
extern PendingVout& g_reboot_vout;

// Sets the flag and keeps a copy of cfg.
void MarkDefaultsRestore(const VoutCfg& cfg);
// Clears the flag and the copy.
void ClearDefaultsRestore(void);
// The toolkit's question: 1 while the flag is set (the saved copy goes to
// *saved when saved is not null), else 0.
int gui_defaults_restore_pending(VoutCfg* saved);

extern const SheetDef g_sysdefault_sheet;
LRESULT gui_sysdefault_proc(HWND page, UINT message, WPARAM wParam, LPARAM lParam);
// The three operations on output (the page passes the main output): each
// asks first; Yes asks the back end for the restore and opens the rebooting
// window. The inactive state is offered only when the user table reads.
void gui_sysdefault_restore_params(int output, HWND page);
void gui_sysdefault_restore_factory(int output, HWND page);
void gui_sysdefault_to_inactive(int output, HWND page);
