// The program's first step, before InitGUI.
#include "app/frame/device_start.h"

#include "backend/device_ability.h"

#include <cstdio>

// Builds the ability record and prints its start-up line; a zero result without a record still
// fails, as -1.
int gui_start_device_ability(void) {
    const int result = xelto_get_dev_ability();
    if (result != 0 || !g_device_ability) {
        std::printf("abilit error\n");
        return result ? result : -1;
    }
    std::printf(":%d\n", g_device_ability->main_vout_count);
    return 0;
}
