// The result list model and the item geometry the result pages share.
#include "app/files/result_list_model.h"

#include "app/frame/sheet_widgets.h"

// Starts the shared grid model with no page and no pinned group, and reads the item sizes from the
// layout, with built-in sizes where it gives 0.
ResultListModel g_result_list = [] {
    ResultListModel m{};
    m.page = HWND_INVALID;
    m.pinned_group = -1;
    return m;
}();

int32_t g_result_item_gap;
int32_t g_result_item_width = 288;
int32_t g_result_pic_width = 268;
int32_t g_result_pic_height = 200;

void gui_result_geometry_load(void) {
    int x = 0, w = 0, h = 0;
    gui_res_rect("filemanagewin", "filemanage_frm_btn", &x, nullptr, &w, nullptr);
    g_result_item_gap = x;
    g_result_item_width = w ? w : 288;
    // Cleared so the button's width cannot pass for the picture's.
    w = h = 0;
    gui_res_rect("filemanagewin", "filemanage_frm_pic", nullptr, nullptr, &w, &h);
    g_result_pic_width = w ? w : 268;
    g_result_pic_height = h ? h : 200;
}
