// The export path chooser.
#pragma once

#include <cstdint>

#include "mg_types.h"

// Set while a DVD export runs: exports and deletions of download tasks are
// refused meanwhile.
extern int32_t g_dvd_export_busy;

// Runs the chooser over owner: 1 when the user cancelled, else 0.
int gui_exportpathset_open(HWND owner);
