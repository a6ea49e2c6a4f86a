// Conventions the application's sheets share: layout look-ups that never
// fail a sheet, and the common bitmaps.
#include "app/frame/sheet_widgets.h"

#include <strings.h>

#include <cstring>
#include <initializer_list>

#include "dialog.h"
#include "message.h"
#include "message_numbers.h"
#include "outputs.h"
#include "resource.h"
#include "window.h"
#include "window_show_move.h"

// Looks up captions, rectangles and bitmaps in the layout resources and builds controls that carry
// a label on their left. The look-ups go through Find, which turns a missing section, key or entry
// into null, and the public functions turn that into zeros, an empty text or a null the caller can
// test. A labelled control is two windows whose ids differ by 256; creating, enabling and showing
// all rely on that distance, so id + 256 must stay free in the dialog.
Bitmap g_listv_bitmaps[LISTV_BITMAP_COUNT];
Bitmap g_listv_page_bitmaps[LISTV_PAGE_BITMAP_COUNT];
Bitmap g_pushbtn_bitmaps[PUSHBTN_BITMAP_COUNT];
// Tenths of the total width that go to the label.
int g_label_ratio = 3;

namespace {

// A name's position is its bitmap's index in g_listv_bitmaps, so reordering the names changes
// which picture users of an index get.
constexpr const char* kListvNames[LISTV_BITMAP_COUNT] = {
    "listv_bmp_play",      "listv_bmp_lock",        "listv_bmp_unlock",  "listv_bmp_set",
    "listv_bmp_delete",    "listv_bmp_nonsupport",  "listv_bmp_right",   "listv_bmp_file",
    "listv_bmp_folder",    "listv_bmp_folderback",  "listv_bmp_migrate", "listv_bmp_stop",
    "listv_bmp_ptzplay",   "listv_bmp_ptzstop",     "listv_bmp_advset",  "listv_bmp_diagnose",
    "listv_bmp_connect",   "listv_bmp_disconnect",  "listv_bmp_add",     "listv_bmp_preview",
    "listv_bmp_warning",   "listv_bmp_wrong",       "listv_bmp_update",  "listv_bmp_up",
    "listv_bmp_down",      "listv_bmp_details",
};
// Three names for each button, so button b in state s is at 3 * b + s: the "prev" button's "hi"
// picture is at 3 * 1 + 1 = 4.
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

// N is deduced from both arrays, so a name table and a bitmap array of different sizes do not
// compile.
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

// The height is stored in the entry's y field.
int gui_btn_offset_height(void) {
    const CtrlResInfo* info = Find("commons", "btn_offset_height");
    return info ? info->y : 0;
}

const char* gui_res_caption(const char* section, const char* key) {
    const char* text = gui_res_caption_found(section, key);
    return text ? text : "";
}

// Null means there is no such entry, while an entry without a caption gives an empty text;
// gui_res_caption merges the two cases.
const char* gui_res_caption_found(const char* section, const char* key) {
    const CtrlResInfo* info = Find(section, key);
    if (!info) return nullptr;
    return info->caption ? info->caption : "";
}

// Each output pointer may be null. A missing entry writes zeros to the others and returns 0, so no
// caller is left with unset values.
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

HWND gui_create_labeled_ctrl(int width, DWORD exStyle, const char* className, const char* caption,
                             DWORD style, int id, int x, int y, int height, HWND parent) {
    int ratio = g_label_ratio;
    // Such an address field keeps the 3 in 10 split on a CVBS output, whatever g_label_ratio says.
    if (className && strcasecmp(className, "ipedit") == 0 && IsCvbsOutput(g_MainOutput) && (style & 4))
        ratio = 3;
    // Rounded down; the control takes the rest, so the pair fills the width exactly: 405 at ratio
    // 3 gives 121 and 284.
    const int labelWidth = width * ratio / 10;

    // These two style bits are copied from the control, so label and control start out alike in
    // them.
    DWORD labelStyle = (style & 0x08000000u) ? 0x48000100u : 0x40000100u;
    labelStyle |= style & 0x04000000u;
    // The frame painters round the outer corners: the caption takes the
    // left ones, the control keeps the right ones.
    DWORD labelEx = 0;
    const bool top = exStyle & 0x10000u, bottom = exStyle & 0x80000u;
    if (top && bottom)
        labelEx = 0x11;
    else if (top)
        labelEx = 0x1;
    else if (bottom)
        labelEx = 0x10;
    labelEx |= exStyle & (0x1u | 0x10u | 0xf00020u);
    // The left-corner bits go to the label alone: exStyle 0x10001 gives the label 0x1 and the
    // control 0x10000.
    const DWORD controlEx = exStyle & ~(0x1u | 0x10u);

    mg_CreateWindowEx("static", caption ? caption : "", labelStyle, labelEx, id + 256, x, y, labelWidth,
                      height, parent, 0);
    // Only the control's handle is returned; the label is reached through its id.
    return mg_CreateWindowEx(className, "", style, controlEx, id, x + labelWidth, y, width - labelWidth,
                             height, parent, 0);
}

void gui_enable_labeled_ctrl(HWND dialog, int enable, int id) {
    mg_SendDlgItemMessage(dialog, id + 256, MSG_ENABLE, static_cast<WPARAM>(enable), 0);
    mg_SendDlgItemMessage(dialog, id, MSG_ENABLE, static_cast<WPARAM>(enable), 0);
}

// show is a command for mg_ShowWindow, such as MG_SW_HIDE, and not a yes or no. A missing label or
// control is skipped and the other still handled.
void gui_show_labeled_ctrl(int show, HWND dialog, int id) {
    for (int child : {id + 256, id}) {
        const HWND hwnd = mg_GetDlgItem(dialog, child);
        if (hwnd && hwnd != HWND_INVALID) mg_ShowWindow(hwnd, show);
    }
}
