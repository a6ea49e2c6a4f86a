// What the defaults-restore page of the maintenance sheets leaves for the
// toolkit: while a restore is confirmed, video areas are aligned to the
// output size of the saved display configuration.
#pragma once

#include "backend/records_device.h"

// Set when the user confirms restoring default or factory parameters.
extern int g_RestoreDefaultsFlag;
// The display configuration saved when the flag was set.
extern VoutCfg g_RestoreSavedVoutCfg;

// Sets the flag and keeps a copy of cfg.
void MarkDefaultsRestore(const VoutCfg& cfg);
void ClearDefaultsRestore(void);
// The toolkit's question: 1 while the flag is set (the saved copy goes to
// *saved when saved is not null), else 0.
int gui_defaults_restore_pending(VoutCfg* saved);
