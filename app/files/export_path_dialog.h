// The export path chooser and the export file types shared by every export.
#pragma once

#include <cstdint>

#include "mg_types.h"

// The chosen export file type (a row of the file-type table).
extern int32_t g_export_filetype;
// Set while a DVD export runs: exports and deletions of download tasks are
// refused meanwhile.
extern int32_t g_dvd_export_busy;

// Runs the chooser over owner: 1 when the user cancelled, else 0.
int gui_exportpathset_open(HWND owner);
// Fills combobox id of page with the export file types and selects
// g_export_filetype.
void gui_export_fill_filetype_combo(int id, HWND page);
// The file-type combobox of dialog changed (notification 1 in the command's
// wParam): its selection becomes g_export_filetype.
void gui_export_filetype_select(WPARAM wParam, HWND dialog);
