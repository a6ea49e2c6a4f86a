// The search conditions window. Not built yet: it records the kind and does
// not open.
#include "app/files/search_conditions_window.h"

#include "app/files/search_records.h"
#include "message.h"

HWND g_searchwin = HWND_INVALID;

HWND gui_filemanage_searchwin_open(int kind, HWND owner) {
    (void)owner;
    g_search_kind = kind;
    return HWND_INVALID;
}
