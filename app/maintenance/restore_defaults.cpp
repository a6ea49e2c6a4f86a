#include "app/maintenance/restore_defaults.h"

int g_RestoreDefaultsFlag = 0;
VoutCfg g_RestoreSavedVoutCfg{};

void MarkDefaultsRestore(const VoutCfg& cfg) {
    g_RestoreSavedVoutCfg = cfg;
    g_RestoreDefaultsFlag = 1;
}

void ClearDefaultsRestore(void) { g_RestoreDefaultsFlag = 0; }

int gui_defaults_restore_pending(VoutCfg* saved) {
    if (!g_RestoreDefaultsFlag) return 0;
    if (saved) *saved = g_RestoreSavedVoutCfg;
    return 1;
}
