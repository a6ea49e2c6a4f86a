// Conventions the application's sheets share: layout look-ups that never
// fail a sheet, and the common bitmaps.
#include "app/frame/sheet_widgets.h"

#include <cstring>

#include "resource.h"

Bitmap g_listv_bitmaps[LISTV_BITMAP_COUNT];
Bitmap g_listv_page_bitmaps[LISTV_PAGE_BITMAP_COUNT];
Bitmap g_pushbtn_bitmaps[PUSHBTN_BITMAP_COUNT];

namespace {

constexpr const char* kListvNames[LISTV_BITMAP_COUNT] = {
    "listv_bmp_play",      "listv_bmp_lock",        "listv_bmp_unlock",  "listv_bmp_set",
    "listv_bmp_delete",    "listv_bmp_nonsupport",  "listv_bmp_right",   "listv_bmp_file",
    "listv_bmp_folder",    "listv_bmp_folderback",  "listv_bmp_migrate", "listv_bmp_stop",
    "listv_bmp_ptzplay",   "listv_bmp_ptzstop",     "listv_bmp_advset",  "listv_bmp_diagnose",
    "listv_bmp_connect",   "listv_bmp_disconnect",  "listv_bmp_add",     "listv_bmp_preview",
    "listv_bmp_warning",   "listv_bmp_wrong",       "listv_bmp_update",  "listv_bmp_up",
    "listv_bmp_down",      "listv_bmp_details",
};
constexpr const char* kListvPageNames[LISTV_PAGE_BITMAP_COUNT] = {
    "listv_page_fst_bmp",  "listv_page_fst_hi_bmp",  "listv_page_fst_dis_bmp",
    "listv_page_prev_bmp", "listv_page_prev_hi_bmp", "listv_page_prev_dis_bmp",
    "listv_page_next_bmp", "listv_page_next_hi_bmp", "listv_page_next_dis_bmp",
    "listv_page_lst_bmp",  "listv_page_lst_hi_bmp",  "listv_page_lst_dis_bmp",
};
constexpr const char* kPushbtnNames[PUSHBTN_BITMAP_COUNT] = {
    "pushbtn_primary_bmp",   "pushbtn_primary_hi_bmp",   "pushbtn_primary_dis_bmp",
    "pushbtn_secondary_bmp", "pushbtn_secondary_hi_bmp", "pushbtn_secondary_dis_bmp",
};

template <int N>
void LoadCommonBitmaps(Bitmap (&bitmaps)[N], const char* const (&names)[N]) {
    for (int i = 0; i < N; i++) GetResBitmap("commons", names[i], &bitmaps[i]);
}

const CtrlResInfo* Find(const char* section, const char* key) {
    CtrlResInfo* info = nullptr;
    if (!section || !key || !GetCtrlResInfo(section, key, &info)) return nullptr;
    return info;
}

}  // namespace

int gui_btn_offset_height(void) {
    const CtrlResInfo* info = Find("commons", "btn_offset_height");
    return info ? info->y : 0;
}

const char* gui_res_caption(const char* section, const char* key) {
    const char* text = gui_res_caption_found(section, key);
    return text ? text : "";
}

const char* gui_res_caption_found(const char* section, const char* key) {
    const CtrlResInfo* info = Find(section, key);
    if (!info) return nullptr;
    return info->caption ? info->caption : "";
}

int gui_res_rect(const char* section, const char* key, int* x, int* y, int* w, int* h) {
    const CtrlResInfo* info = Find(section, key);
    if (x) *x = info ? info->x : 0;
    if (y) *y = info ? info->y : 0;
    if (w) *w = info ? info->w : 0;
    if (h) *h = info ? info->h : 0;
    return info ? 1 : 0;
}

void gui_load_listv_bitmaps(void) { LoadCommonBitmaps(g_listv_bitmaps, kListvNames); }

void gui_load_listv_page_bitmaps(void) { LoadCommonBitmaps(g_listv_page_bitmaps, kListvPageNames); }

void gui_load_pushbtn_bitmaps(void) { LoadCommonBitmaps(g_pushbtn_bitmaps, kPushbtnNames); }
