// The full-screen window. Its top bar and page container are not built
// yet: start-up ends on the main window itself.
#include "app/frame/all_window.h"

int gui_allwin_open(HWND owner) {
    (void)owner;
    return 0;
}
