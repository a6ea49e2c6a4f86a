// The plate class choice the plate schedule and linkage pages share: three
// radio buttons, one class at a time loaded into the working copy.
#include <cstring>

#include "app/events/vca_storage.h"
#include "app/events/vlpr_pages.h"
#include "app/kit/sheet_verbs.h"

void (*g_vlpr_schedule_loader)(void) = nullptr;

void gui_vlpr_class_show(HWND page, int firstRadio) {
    for (int c = 0; c < 3; ++c) gui_ctrl_set_check(page, firstRadio + c, c == g_vlpr_list_class);
    std::memset(&g_vca_work, 0, sizeof g_vca_work);
    gui_ruleset_load_type(1, g_vlpr_list_class);
}

bool gui_vlpr_class_choose(HWND page, int firstRadio, int id) {
    const int plateClass = id - firstRadio;
    if (plateClass < 0 || plateClass > 2) return false;
    g_vlpr_list_class = plateClass;
    gui_vlpr_class_show(page, firstRadio);
    return true;
}
