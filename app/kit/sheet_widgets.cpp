// Conventions the application's sheets share: layout look-ups that never
// fail a sheet, and the common bitmaps.
#include "app/kit/sheet_widgets.h"

#include <strings.h>

#include <cstring>
#include <initializer_list>

#include "app/kit/output_context.h"
#include "app/kit/sheet.h"
#include "app/kit/value_formats.h"
#include "button.h"
#include "combobox.h"
#include "dialog.h"
#include "element_colors.h"
#include "gal.h"
#include "message.h"
#include "property_sheet.h"
#include "window_attributes.h"
#include "message_numbers.h"
#include "outputs.h"
#include "resource.h"
#include "window.h"
#include "window_show_move.h"

// Turns (section, key) pairs of the layout resources into captions, rectangles, bitmaps and
// ready-made controls for dialogs. Caption and rectangle look-ups go through one helper that
// answers null for a missing entry, and its callers turn that into zeros, an empty string, null or
// HWND_INVALID. The bitmap arrays are shared state: the load functions fill them by name, and the
// push buttons and the selected-row look-up then point into them, so loading comes first. The
// output in use decides tab faces, template sizes and one caption width. The modal-level calls
// work as a pair, and the paging helpers drive a property sheet through messages.
Bitmap g_listv_bitmaps[LISTV_BITMAP_COUNT];
Bitmap g_listv_sel_bitmaps[LISTV_BITMAP_COUNT];
Bitmap g_listv_page_bitmaps[LISTV_PAGE_BITMAP_COUNT];
Bitmap g_pushbtn_bitmaps[PUSHBTN_BITMAP_COUNT];
// Read each time a labelled control is created, so a changed value affects every later pair until
// it is put back.
int g_label_ratio = 3;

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
// Must keep the order of kListvNames entry for entry, because gui_listv_selected_picture pairs the
// two sets by index alone. A new icon needs a name at the same place in both tables and a higher
// LISTV_BITMAP_COUNT.
constexpr const char* kListvSelNames[LISTV_BITMAP_COUNT] = {
    "listv_bmp_play_sel",      "listv_bmp_lock_sel",        "listv_bmp_unlock_sel",  "listv_bmp_set_sel",
    "listv_bmp_delete_sel",    "listv_bmp_nonsupport_sel",  "listv_bmp_right_sel",   "listv_bmp_file_sel",
    "listv_bmp_folder_sel",    "listv_bmp_folderback_sel",  "listv_bmp_migrate_sel", "listv_bmp_stop_sel",
    "listv_bmp_ptzplay_sel",   "listv_bmp_ptzstop_sel",     "listv_bmp_advset_sel",  "listv_bmp_diagnose_sel",
    "listv_bmp_connect_sel",   "listv_bmp_disconnect_sel",  "listv_bmp_add_sel",     "listv_bmp_preview_sel",
    "listv_bmp_warning_sel",   "listv_bmp_wrong_sel",       "listv_bmp_update_sel",  "listv_bmp_up_sel",
    "listv_bmp_down_sel",      "listv_bmp_details_sel",
};
constexpr const char* kListvPageNames[LISTV_PAGE_BITMAP_COUNT] = {
    "listv_page_fst_bmp",  "listv_page_fst_hi_bmp",  "listv_page_fst_dis_bmp",
    "listv_page_prev_bmp", "listv_page_prev_hi_bmp", "listv_page_prev_dis_bmp",
    "listv_page_next_bmp", "listv_page_next_hi_bmp", "listv_page_next_dis_bmp",
    "listv_page_lst_bmp",  "listv_page_lst_hi_bmp",  "listv_page_lst_dis_bmp",
};
// The order is fixed by the code that indexes it: the primary button takes entries 0 to 2, the
// secondary one 3 to 5, and gui_ctrl_choose uses the same offsets.
constexpr const char* kPushbtnNames[PUSHBTN_BITMAP_COUNT] = {
    "pushbtn_primary_bmp",   "pushbtn_primary_hi_bmp",   "pushbtn_primary_dis_bmp",
    "pushbtn_secondary_bmp", "pushbtn_secondary_hi_bmp", "pushbtn_secondary_dis_bmp",
};

// N is deduced from both arrays, so a bitmap array and a name table of different sizes do not
// compile together. A table with too few names still compiles, its last entries being null.
template <int N>
void LoadCommonBitmaps(Bitmap (&bitmaps)[N], const char* const (&names)[N]) {
    // The result is not looked at, so one picture that fails to load does not stop the rest.
    for (int i = 0; i < N; i++) GetResBitmap("commons", names[i], &bitmaps[i]);
}

// The entry is borrowed: callers read its fields and never free it. A null section or key counts
// as missing and is caught before the layout is asked.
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

int gui_btn_row_height(void) {
    const CtrlResInfo* info = Find("commons", "btn_row_height");
    return info ? info->h : 0;
}

const char* gui_res_caption(const char* section, const char* key) {
    const char* text = gui_res_caption_found(section, key);
    return text ? text : "";
}

// Keeps two cases apart that gui_res_caption merges: null means there is no such key, "" means the
// key exists without a caption. The text is the layout entry's own pointer, not a copy.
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

void gui_load_listv_bitmaps(void) {
    LoadCommonBitmaps(g_listv_bitmaps, kListvNames);
    LoadCommonBitmaps(g_listv_sel_bitmaps, kListvSelNames);
}

// The icon is recognised by its address, not its content: it must point into g_listv_bitmaps, and
// a copy of an entry gives null. The distance from the array's start is the index, so
// &g_listv_bitmaps[4] ("listv_bmp_delete") leads to g_listv_sel_bitmaps[4]
// ("listv_bmp_delete_sel").
Bitmap* gui_listv_selected_picture(const Bitmap* icon) {
    if (icon < g_listv_bitmaps || icon >= g_listv_bitmaps + LISTV_BITMAP_COUNT) return nullptr;
    Bitmap* selected = &g_listv_sel_bitmaps[icon - g_listv_bitmaps];
    return gui_sheet_picture_found(selected) ? selected : nullptr;
}

void gui_load_listv_page_bitmaps(void) { LoadCommonBitmaps(g_listv_page_bitmaps, kListvPageNames); }

void gui_load_pushbtn_bitmaps(void) { LoadCommonBitmaps(g_pushbtn_bitmaps, kPushbtnNames); }

// The result points at static storage: the caller does not free it, and the next call on the same
// kind of output rewrites it in place.
Bitmap* gui_tab_faces(void) {
    // One set per output, filled again at each call: the stock pictures
    // reload with the resources, and the tab look reads them as it paints.
    static Bitmap faces[2][TAB_FACE_COUNT];
    Bitmap* set = faces[IsCvbsOutput(g_CurOutput) ? 1 : 0];
    // Keyed by their top-left pixel, as the property sheet draws them.
    const Bitmap* dark = GetStockBitmapOfOutput("propsheet_h_dark", g_CurOutput, 0, 0);
    const Bitmap* light = GetStockBitmapOfOutput("propsheet_h_light", g_CurOutput, 0, 0);
    // A stock picture that is not there leaves a zeroed face, which also clears what an earlier
    // call had put in the slot.
    set[TAB_FACE_NORMAL] = dark ? *dark : Bitmap{};
    set[TAB_FACE_HILITE] = set[TAB_FACE_SHOWN] = light ? *light : Bitmap{};
    return set;
}

HWND gui_create_keyed_ctrl(HWND parent, const char* section, const char* key, const char* className, DWORD style,
                           DWORD exStyle, int id, DWORD_PTR addData) {
    const CtrlResInfo* info = Find(section, key);
    if (!info) return HWND_INVALID;
    return mg_CreateWindowEx(className, info->caption ? info->caption : "", style, exStyle, id, info->x, info->y,
                             info->w, info->h, parent, addData);
}

// Accepts 0 and HWND_INVALID, so the result of a create call can be passed on unchecked.
void gui_ctrl_text_color(HWND control, DWORD pixel) {
    if (control && control != HWND_INVALID) SetWindowElementColorEx(control, WEC_FC_CONTROL_NORMAL, pixel);
}

void gui_load_sheet_bitmaps(const char* section, const char* const* keys, int count, Bitmap* out) {
    for (int i = 0; i < count; i++) {
        // Cleared first, so an array used again does not keep an earlier picture where a key is
        // missing.
        out[i] = Bitmap{};
        GetResBitmap(section, keys[i], &out[i]);
    }
}

HWND gui_create_labeled_ctrl(int width, DWORD exStyle, const char* className, const char* caption,
                             DWORD style, int id, int x, int y, int height, HWND parent) {
    int ratio = g_label_ratio;
    // On a CVBS main output an "ipedit" with this style bit takes 3 tenths for its caption,
    // whatever g_label_ratio says.
    if (className && strcasecmp(className, "ipedit") == 0 && IsCvbsOutput(g_MainOutput) && (style & 4))
        ratio = 3;
    // Integer division rounds down, and the control gets the remainder, so the pair fills the
    // width exactly: width 405 at ratio 3 gives a caption of 121 and a control of 284.
    const int labelWidth = width * ratio / 10;

    // The two style bits tested here pass from the control to its caption; the caption's other
    // bits are fixed.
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
    // Bits 0x1 and 0x10 move to the caption and are taken off the control, while those in 0xf00020
    // go to both. An exStyle of 0x10010 gives the caption 0x11 and leaves the control 0x10000.
    labelEx |= exStyle & (0x1u | 0x10u | 0xf00020u);
    const DWORD controlEx = exStyle & ~(0x1u | 0x10u);

    // The caption's handle is not kept: the enable and show functions find it again as id + 256,
    // so that id must stay free in the parent.
    mg_CreateWindowEx("static", caption ? caption : "", labelStyle, labelEx, id + 256, x, y, labelWidth,
                      height, parent, 0);
    return mg_CreateWindowEx(className, "", style, controlEx, id, x + labelWidth, y, width - labelWidth,
                             height, parent, 0);
}

void gui_enable_labeled_ctrl(HWND dialog, int enable, int id) {
    mg_SendDlgItemMessage(dialog, id + 256, MSG_ENABLE, static_cast<WPARAM>(enable), 0);
    mg_SendDlgItemMessage(dialog, id, MSG_ENABLE, static_cast<WPARAM>(enable), 0);
}

void gui_show_labeled_ctrl(int show, HWND dialog, int id) {
    for (int child : {id + 256, id}) {
        const HWND hwnd = mg_GetDlgItem(dialog, child);
        if (hwnd && hwnd != HWND_INVALID) mg_ShowWindow(hwnd, show);
    }
}

// The caption is stored as a pointer into the layout's text, or to "", so the template does not
// own it.
void gui_sheet_template(DialogTemplate* tmpl, DWORD style, DWORD exStyle, const char* section, const char* key,
                        SheetPlacement where) {
    if (!tmpl) return;
    *tmpl = DialogTemplate{};
    tmpl->dwStyle = style;
    tmpl->dwExStyle = exStyle;
    tmpl->caption = gui_res_caption(section, key);
    int x = 0, y = 0, w = 0, h = 0;
    const bool found = gui_res_rect(section, key, &x, &y, &w, &h);
    switch (where) {
    case SHEET_FULL_SCREEN: {
        ScreenSize screen{};
        GetScreenExtentEx(g_CurOutput, &screen);
        tmpl->w = screen.cx;
        tmpl->h = screen.cy;
        break;
    }
    // A missing key leaves the zero rectangle from gui_res_rect here.
    case SHEET_AT_LAYOUT:
    case SHEET_BESIDE_ANCHOR:
    case SHEET_AT_POINT:  // the opener moves it to its point
        tmpl->x = x, tmpl->y = y, tmpl->w = w, tmpl->h = h;
        break;
    case SHEET_CENTRED: {
        // Without this a missing key would put an empty sheet at the middle of the screen, at 960,
        // 540 on a 1920 by 1080 one; leaving early keeps the rectangle all 0.
        if (!found) break;
        const bool cvbs = IsCvbsOutput(g_CurOutput);
        // Centres on a fixed size for each kind of output, not the measured extent: an 800 by 600
        // sheet goes to 560, 240 on 1920 by 1080. SHEET_CENTRED_ON_OUTPUT asks for the real extent
        // instead.
        const int screenW = cvbs ? 704 : 1920, screenH = cvbs ? 480 : 1080;
        tmpl->x = (screenW - w) / 2, tmpl->y = (screenH - h) / 2, tmpl->w = w, tmpl->h = h;
        break;
    }
    case SHEET_CENTRED_ON_OUTPUT: {
        if (!found) break;
        ScreenSize screen{};
        GetScreenExtentEx(g_CurOutput, &screen);
        tmpl->x = (screen.cx - w) / 2, tmpl->y = (screen.cy - h) / 2, tmpl->w = w, tmpl->h = h;
        break;
    }
    }
}

// Each enter needs one leave. The slot is looked up anew in both, so the current output must be
// the same at the two calls, or one slot stays lowered and another ends up raised.
void gui_sheet_modal_enter(void) { g_modal_level[gui_output_cur_slot()]--; }

void gui_sheet_modal_leave(void) { g_modal_level[gui_output_cur_slot()]++; }

namespace {

constexpr DWORD kPushStyle = 0x48000000u;
constexpr DWORD kPushExStyle = 0x20u;

// The faces of a push button: normal, under the pointer, disabled. Push
// buttons draw their face from the second word of each state, so it names
// the same bitmap.
HWND PushButton(const char* caption, int height, HWND parent, int id, int x, int y, int width, Bitmap* faces) {
    // A null caption answers 0 and a failed creation HWND_INVALID, so callers have to test for
    // both.
    if (!caption) return 0;
    const HWND button = mg_CreateWindowEx("button", caption, kPushStyle, kPushExStyle, id, x, y, width, height, parent,
                                          reinterpret_cast<DWORD_PTR>(&faces[0]));
    if (button == HWND_INVALID) return button;
    // States count from 1 and faces from 0, so faces must start a run of three bitmaps: from
    // &g_pushbtn_bitmaps[3], states 1, 2 and 3 get entries 3, 4 and 5.
    for (int state = 1; state <= 3; state++)
        SetWindowStateBitmap(button, &faces[state - 1], reinterpret_cast<uintptr_t>(&faces[state - 1]), state);
    return button;
}

bool SoftKeyboardOpen() { return GetIMEStatus(1) > 0; }

// The handle, or HWND_INVALID for one that names nothing.
HWND OrInvalid(HWND hwnd) { return gui_window_valid(hwnd) ? hwnd : HWND_INVALID; }

}  // namespace

HWND gui_pushbtn_primary_create(const char* caption, int height, HWND parent, int id, int x, int y, int width) {
    const HWND button = PushButton(caption, height, parent, id, x, y, width, &g_pushbtn_bitmaps[0]);
    if (!button || button == HWND_INVALID) return button;
    // All three elements get one pixel value, so the text keeps its colour whichever face is
    // showing.
    for (int element : {WEC_FC_CONTROL_NORMAL, WEC_FC_CONTROL_HILITE, WEC_FC_CONTROL_DISABLED})
        SetWindowElementColorEx(button, element, SysPixelIndex[15]);
    return button;
}

HWND gui_pushbtn_secondary_create(const char* caption, int height, HWND parent, int id, int x, int y, int width) {
    const HWND button = PushButton(caption, height, parent, id, x, y, width, &g_pushbtn_bitmaps[3]);
    if (!button || button == HWND_INVALID) return button;
    mg_SendMessage(button, BUTTON_SETVALUE, SysPixelIndex[16], 0);
    return button;
}

int gui_section_title_create(HWND dialog, const char* section, const char* key, const char* titleKey) {
    if (!section) return -1;
    const char* title = gui_res_caption_found(section, titleKey);
    // Only titleKey decides whether a title is made; a missing key merely gives it a zero
    // rectangle.
    if (!title) return -1;
    int x, y, w, h;
    gui_res_rect(section, key, &x, &y, &w, &h);
    mg_CreateWindowEx("static", title, 0x4800C500u, 0xf00000u, 0, x, y, w, h, dialog, 0);
    for (HWND child = GetNextChild(dialog, 0); gui_window_valid(child); child = GetNextChild(dialog, child)) {
        if (mg_GetDlgCtrlID(child) == 0) {
            mg_ShowWindow(child, MG_SW_HIDE);
            break;
        }
    }
    return -1;
}

int gui_propsheet_prev_page(HWND window, int sheetId, HWND dialog, int control) {
    if (SoftKeyboardOpen()) return -1;
    // A negative index matches neither branch below: nothing changes and the result is still 0.
    const int index = static_cast<int>(mg_SendDlgItemMessage(dialog, sheetId, PROPSHEET_GETACTIVEINDEX, 0, 0));
    if (index > 0) {
        mg_SendDlgItemMessage(dialog, sheetId, PROPSHEET_SETACTIVEINDEX, static_cast<WPARAM>(index - 1), 0);
    } else if (index == 0) {
        // The window is made active before the focus goes to its control, as the focus is leaving
        // the dialog for another window.
        mg_SetActiveWindow(window);
        const HWND target = OrInvalid(mg_GetDlgItem(window, control));
        if (target != HWND_INVALID) SetFocusChild(target);
    }
    return 0;
}

int gui_propsheet_next_page(HWND dialog, int sheetId) {
    if (SoftKeyboardOpen()) return -1;
    const int index = static_cast<int>(mg_SendDlgItemMessage(dialog, sheetId, PROPSHEET_GETACTIVEINDEX, 0, 0));
    const int count = static_cast<int>(mg_SendDlgItemMessage(dialog, sheetId, PROPSHEET_GETPAGECOUNT, 0, 0));
    // With 5 pages, index 4 fails because 4 + 1 is not below 5, so paging stops at the end and
    // does not wrap. A negative index or a count of 0 sends nothing either.
    if (index >= 0 && index + 1 < count)
        mg_SendDlgItemMessage(dialog, sheetId, PROPSHEET_SETACTIVEINDEX, static_cast<WPARAM>(index + 1), 0);
    return 0;
}
