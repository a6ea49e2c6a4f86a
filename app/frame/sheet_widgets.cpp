// Conventions the application's sheets share with the toolkit's dialogs.
#include "app/frame/sheet_widgets.h"

#include "resource.h"

int gui_btn_offset_height(void) {
    CtrlResInfo* info = nullptr;
    if (!GetCtrlResInfo("commons", "btn_offset_height", &info) || !info) return 0;
    return info->y;
}
