// The export path chooser. Not built yet: it ends at once, as if the user
// cancelled.
#include "app/files/export_path_dialog.h"

#include "message.h"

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
