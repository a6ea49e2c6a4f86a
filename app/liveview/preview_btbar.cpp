// The live view's bottom tool bar. Not built yet: the live view has no bar
// to lay out.
#include "app/liveview/preview_btbar.h"

void gui_preview_btbar_exit_fullscreen(HWND live, HWND bar) {
    (void)live;
    (void)bar;
}
