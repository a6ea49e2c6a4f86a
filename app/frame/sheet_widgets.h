// Conventions the application's sheets share with each other and with the
// toolkit's dialogs: captions and rectangles by (section, key), and the
// common bitmaps of section "commons".
#pragma once

#include "bitmap.h"
#include "mg_types.h"

enum {
    LISTV_BITMAP_COUNT = 26,
    LISTV_PAGE_BITMAP_COUNT = 12,
    PUSHBTN_BITMAP_COUNT = 6,
};

// List-view cell icons ("listv_bmp_play" first), list pager bitmaps (first,
// previous, next, last; each normal, hilite, disabled) and push-button
// bitmaps (primary then secondary; each normal, hilite, disabled). A bitmap
// missing from the resources stays all zero.
extern Bitmap g_listv_bitmaps[LISTV_BITMAP_COUNT];
extern Bitmap g_listv_page_bitmaps[LISTV_PAGE_BITMAP_COUNT];
extern Bitmap g_pushbtn_bitmaps[PUSHBTN_BITMAP_COUNT];

// The y of the layout entry "btn_offset_height" of section "commons": dialogs
// put their button row at the client height less this value; 0 when missing.
int gui_btn_offset_height(void);

// The caption of (section, key) in the current language; "" when the key or
// its caption is missing. Never null.
const char* gui_res_caption(const char* section, const char* key);
// As gui_res_caption, but null when the key is missing.
const char* gui_res_caption_found(const char* section, const char* key);
// The rectangle of (section, key) into x, y, w, h (any may be null); all 0
// and a result of 0 when the key is missing, else 1.
int gui_res_rect(const char* section, const char* key, int* x, int* y, int* w, int* h);

// Load the common bitmaps from section "commons" (start-up and language
// switch).
void gui_load_listv_bitmaps(void);
void gui_load_listv_page_bitmaps(void);
void gui_load_pushbtn_bitmaps(void);

// The share of a labelled control's width that its caption takes, in
// tenths (3 at load). A sheet that changes it restores it after use.
extern int g_label_ratio;

// A caption "static" (id + 256) and the control (id) side by side in the
// rectangle x, y, width, height: the caption takes width * ratio / 10. The
// frame corner bits of exStyle are shared out between the two. Returns the
// control, or HWND_INVALID.
HWND gui_create_labeled_ctrl(int width, DWORD exStyle, const char* className, const char* caption,
                             DWORD style, int id, int x, int y, int height, HWND parent);
// MSG_ENABLE with enable to the caption (id + 256), then to the control.
void gui_enable_labeled_ctrl(HWND dialog, int enable, int id);
// mg_ShowWindow on the caption, then on the control; missing ones skipped.
void gui_show_labeled_ctrl(int show, HWND dialog, int id);
