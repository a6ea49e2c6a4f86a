// The widgets and layout look-ups the kit builds sheets from: the common
// bitmaps, a caption or rectangle by (section, key), a keyed or labelled
// control, the template and modal level behind the kit's openers, push
// buttons, section titles and property-sheet paging.
//
// A sheet does not call these to make itself: it is a SheetDef (sheet.h)
// of table rows, bindings, commands and slots, run by gui_sheet_proc and
// opened by gui_sheet_open* (app/kit/README.md has the worked examples).
// They stay for the kit itself and for what a sheet's create step makes
// beyond its table.
//
// Every rectangle and caption comes from the layout by (section, key); a
// missing key gives a zero rectangle and "" and never fails a sheet. Channel
// pickers are in channel_lists.h, list columns in list_columns.h, message
// boxes and hints in message_hints.h and hint_box.h.
#pragma once

#include "app/kit/sheet_key.h"
#include "bitmap.h"
#include "dialog.h"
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
// The same icons as a selected row draws them: white on the accent, as its
// text ("listv_bmp_play_sel" first).
extern Bitmap g_listv_sel_bitmaps[LISTV_BITMAP_COUNT];
extern Bitmap g_listv_page_bitmaps[LISTV_PAGE_BITMAP_COUNT];
extern Bitmap g_pushbtn_bitmaps[PUSHBTN_BITMAP_COUNT];

// The y of the layout entry "btn_offset_height" of section "commons": dialogs
// put their button row at the client height less this value; 0 when missing.
int gui_btn_offset_height(void);
// The h of "btn_row_height" of "commons": the height of a push button in a
// dialog's button row (40, 34 on the small screen); 0 when missing.
int gui_btn_row_height(void);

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
// The selected row's form of a list icon: for one of g_listv_bitmaps its
// entry of g_listv_sel_bitmaps when that loaded, else null (the row keeps
// the icon).
Bitmap* gui_listv_selected_picture(const Bitmap* icon);
void gui_load_listv_page_bitmaps(void);
void gui_load_pushbtn_bitmaps(void);

// The tab heads' faces on the current output, the property sheet's own:
// normal (the panel grey), under the pointer and shown (white, the accent
// bar under the caption). Three slices each, as the push buttons' faces.
enum { TAB_FACE_NORMAL, TAB_FACE_HILITE, TAB_FACE_SHOWN, TAB_FACE_COUNT };
Bitmap* gui_tab_faces(void);

// The share of a labelled control's width that its caption takes, in
// tenths (3 at load). A sheet that changes it restores it after use.
extern int g_label_ratio;

// A control of the class at the rectangle of (section, key) with its
// caption; HWND_INVALID, and nothing made, when the key is missing.
HWND gui_create_keyed_ctrl(HWND parent, const char* section, const char* key, const char* className, DWORD style,
                           DWORD exStyle, int id, DWORD_PTR addData = 0);
// The text colour of a control (a pixel of the screen's format).
void gui_ctrl_text_color(HWND control, DWORD pixel);
// The bitmaps of a sheet, section by key; a missing one stays all zero.
void gui_load_sheet_bitmaps(const char* section, const char* const* keys, int count, Bitmap* out);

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

// ---- openers and the modal level --------------------------------------------
// Fills tmpl (no control templates) with the style, the extended style, the
// caption of (section, key) and the rectangle placed as asked (placed beside
// an anchor: at the key's rectangle, for the caller to move).
void gui_sheet_template(DialogTemplate* tmpl, DWORD style, DWORD exStyle, const char* section, const char* key,
                        SheetPlacement where);
// A modal sheet lowers the current output's modal level while it runs (the
// idle logout waits) and raises it again when it closes.
void gui_sheet_modal_enter(void);
void gui_sheet_modal_leave(void);

// ---- push buttons, titles, fixed comboboxes, paging ----------------------------
// A primary (blue, white text) or secondary (white, black text) push button
// with the common bitmaps; 0 for a null caption.
HWND gui_pushbtn_primary_create(const char* caption, int height, HWND parent, int id, int x, int y, int width);
HWND gui_pushbtn_secondary_create(const char* caption, int height, HWND parent, int id, int x, int y, int width);
// A section title at key's rectangle with titleKey's caption; then hides
// the dialog's first child of id 0. -1; nothing without a section or when
// titleKey is missing.
int gui_section_title_create(HWND dialog, const char* section, const char* key, const char* titleKey);
// The previous page of property sheet sheetId; on page 0 the focus goes to
// control of window instead. -1 while the soft keyboard is open, else 0.
int gui_propsheet_prev_page(HWND window, int sheetId, HWND dialog, int control);
// The next page unless the last is shown. -1 while the soft keyboard is
// open, else 0.
int gui_propsheet_next_page(HWND dialog, int sheetId);
