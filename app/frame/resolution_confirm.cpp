// The resolution confirmation. Not built yet: the new resolution stays.
#include "app/frame/resolution_confirm.h"

int gui_resolution_open(HWND owner) {
    (void)owner;
    return 1;
}
