// The PTZ window. Not built yet: it ends at once.
#include "app/liveview/ptz_window.h"

int gui_ptzwin_open(HWND owner, int camera) {
    (void)owner;
    (void)camera;
    return 0;
}
