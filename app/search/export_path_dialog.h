// The export path chooser (the device and folder an export goes to) and the
// export file types that every export and import sheet shares.
#pragma once

#include <cstdint>

#include "app/kit/value_formats.h"
#include "mg_types.h"

enum {
    EXPORTPATH_LIST = 4128,
    EXPORTPATH_REFRESH = 4129,
    EXPORTPATH_DEVICE = 4130,
    EXPORTPATH_FILTER = 4131,
    EXPORTPATH_FREE = 4135,
    EXPORTPATH_OK = 4097,
    EXPORTPATH_CANCEL = 2,
    EXPORTPATH_CLOSE = 4103,
    EXPORTPATH_TITLE = 18448,
    EXPORTPATH_DEVICE_TITLE = 18450,
    EXPORTPATH_NEW = 18455,
    EXPORTPATH_ERASE = 18456,
    EXPORTPATH_FORMAT = 18457,
    EXPORTPATH_FREE_TITLE = 18458,
};

// The export file types: 14 rows, the key also the shown text.
enum {
    EXPORT_FILETYPE_COUNT = 14,
    EXPORT_FILETYPE_XLS = 3,
    EXPORT_FILETYPE_TXT = 4,
    EXPORT_FILETYPE_DAV_ZIP = 9,
    EXPORT_FILETYPE_JPG_XLS = 11,
    EXPORT_FILETYPE_ALL = 13,
    EXPORT_FILETYPE_JPG = 2,
};
extern const OptionRow ExportFileTypeTable[EXPORT_FILETYPE_COUNT];

// Why the chooser is open: with EXPORTPATH_FOR_COPY, OK copies the browsed
// path into the chosen one and the filter starts at "*.jpg;*.xls". The
// configuration pages set 17, the export window 18 in its camera list mode.
enum {
    EXPORTPATH_FOR_COPY = 16,
    EXPORTPATH_FOR_CONFIG = 17,
    EXPORTPATH_FOR_CAMERA_LIST = 18,
    EXPORTPATH_PATH_MAX = 128,
};

// The selected export file type (a value of the table), shared by every
// export and import combobox; pages set it before they fill one.
extern int32_t g_export_filetype;
// Set while a disc export runs: the chooser then offers "erase" only, and
// exports and deletions of download tasks are refused.
extern int32_t g_dvd_export_busy;
// What the chooser is opened for (EXPORTPATH_FOR_*); the configuration
// files page knows it as the export purpose.
extern int32_t g_exportpath_purpose;
inline int32_t& g_export_purpose = g_exportpath_purpose;
// The path shown in the chooser, the chosen target (the playback pages read
// it) and a disc device's path.
extern char g_exportpath_browse[EXPORTPATH_PATH_MAX + 1];
extern char g_exportpath_chosen[EXPORTPATH_PATH_MAX + 1];
extern char g_exportpath_disc[EXPORTPATH_PATH_MAX + 1];

// The open chooser, HWND_INVALID when none.
extern HWND g_exportpath_hwnd;

// Runs the chooser over owner: 0 after OK, 1 after Cancel or the close
// button.
int gui_exportpathset_open(HWND owner);
LRESULT gui_exportpathset_proc(HWND dlg, UINT message, WPARAM wParam, LPARAM lParam);
// The chooser's OK: the browsed path becomes the chosen one when the
// purpose asks for it; then the chooser closes with 0.
void gui_exportpathset_ok(HWND dlg);
// Erase and format: the device's format dialog with the chooser as owner.
void gui_exportpathset_format(HWND dlg);
// Fills combobox id of page with the export file types (each item's value
// its row's) and selects g_export_filetype.
void gui_export_fill_filetype_combo(HWND page, int id);
// The file-type combobox of dialog changed (notification 1 in the command's
// wParam): its selection becomes g_export_filetype.
void gui_export_filetype_select(WPARAM wParam, HWND dialog);
