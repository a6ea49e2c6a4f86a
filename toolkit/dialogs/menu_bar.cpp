// Menu bars: measuring, drawing, hit testing and hiliting the items of a
// main window's bar, and opening a bar item's popup.
#include "toolkit/dialogs/menu_internal.h"

int mg_DrawMenuBar(HWND hwnd) {
    (void)hwnd;
    return 0;
}
