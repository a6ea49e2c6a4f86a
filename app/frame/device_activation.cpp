// Device activation. The sheet is not built yet: it ends at once without
// activating, so start-up goes on with the wizard.
#include "app/frame/device_activation.h"

int32_t g_activation_mode;

int gui_activate_dev_open(HWND owner) {
    (void)owner;
    return 0;
}
