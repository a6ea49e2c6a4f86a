// The export path chooser. Not built yet: it ends at once, as if the user
// cancelled.
#include "app/files/export_path_dialog.h"

#include "combobox.h"
#include "dialog.h"
#include "message.h"
#include "window.h"

int32_t g_export_filetype;
int32_t g_dvd_export_busy;

int gui_exportpathset_open(HWND owner) {
    (void)owner;
    return 1;
}

void gui_export_fill_filetype_combo(int id, HWND page) {
    (void)id;
    (void)page;
}

void gui_export_filetype_select(WPARAM wParam, HWND dialog) {
    if (((wParam >> 16) & 0xFFFF) != COMBOBOX_N_SELECTED) return;
    const HWND combo = mg_GetDlgItem(dialog, static_cast<int>(wParam & 0xFFFF));
    if (!combo || combo == HWND_INVALID) return;
    const LRESULT selected = mg_SendMessage(combo, COMBOBOX_GETSELECTED, 0, 0);
    if (selected >= 0) g_export_filetype = static_cast<int32_t>(selected);
}
