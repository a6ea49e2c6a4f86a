// The device brought back after a shutdown or restart: see device_back_up.h.
#include "app_support/device_back_up.h"

#include "app/frame/resolution_confirm.h"
#include "app/kit/output_context.h"
#include "app/maintenance/restore_defaults.h"
#include "app_services.h"
#include "gui.h"
#include "outputs.h"
#include "video_layer.h"

void BringTheDeviceBackUp() {
    g_modal_level[0] = g_modal_level[1] = 0;
    gui_output_mode_set(g_MainOutput, 0);
    gui_output_mode_set(g_AuxOutput, 0);
    SetPowerKeyDownFlag(0);
    g_disp_switch_ok = 1;
    EnableSwitchDispDev(1);
    ClearDefaultsRestore();
}
