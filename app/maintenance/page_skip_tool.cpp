// The page skip tool.
#include "app/maintenance/page_skip_tool.h"

#include <cstdio>
#include <initializer_list>

#include "app/kit/output_context.h"
#include "app/kit/sheet.h"
#include "app/kit/sheet_looks.h"
#include "app/kit/sheet_verbs.h"
#include "app/kit/sheet_widgets.h"
#include "app/maintenance/layout_keys.h"
#include "app/maintenance/log_result_dialog.h"
#include "edit.h"
#include "element_colors.h"
#include "window.h"
#include "window_attributes.h"
#include "window_show_move.h"

// Builds a paging bar beneath a list and keeps its text, enabled controls and focus in step with
// the log result's page counters. Creation loads the pictures before anything else, because their
// sizes decide where the controls go. The two update functions look the controls up by id in the
// dialog, so they have something to act on only once the bar has been created. The counters are
// only read here; turning the page is left to the code that handles the clicks. The table of
// indices per slot plays no part in the layout or the paging.
Bitmap g_pageskip_bitmaps[PAGESKIP_BITMAPS];
int32_t g_pageskip_index[PAGESKIP_SLOTS];

namespace {

using K = layout::pageskiptool;

// These values index g_pageskip_bitmaps, which is filled from kPictureKeys by position, so the
// enum and the key table must keep the same order.
enum { kFirst, kFirstHover, kFirstOff, kPrev, kPrevHover, kPrevOff, kNext, kNextHover, kNextOff, kLast, kLastHover, kLastOff };
const char* const kPictureKeys[PAGESKIP_BITMAPS] = {
    K::page_fst_bmp.name,  K::page_fst_hover_bmp.name,  K::page_fst_disable_bmp.name,
    K::page_prev_bmp.name, K::page_prev_hover_bmp.name, K::page_prev_disable_bmp.name,
    K::page_next_bmp.name, K::page_next_hover_bmp.name, K::page_next_disable_bmp.name,
    K::page_lst_bmp.name,  K::page_lst_hover_bmp.name,  K::page_lst_disable_bmp.name,
};

constexpr int kGap = 6, kDefaultField = 60, kCloseId = 2;

// Kept apart from kButtons because this row is created only when the layout has a caption for it.
const SheetCtrl kResult = {K::result, PAGESKIP_RESULT, "static", ST_TEXT, EX_TRANSPARENT};
// Listed from left to right: gui_pageskip_create walks the table in this order and sets the
// buttons edge to edge. The first of the three faces also gives each button its size.
const SheetCtrl kButtons[] = {
    {K::page_fst, PAGESKIP_FIRST, "button", ST_PICTURE_BUTTON_NOTIFY, EX_NONE, LOOK_PLAIN, {kFirst, kFirstHover, kFirstOff}},
    {K::page_prev, PAGESKIP_PREV, "button", ST_PICTURE_BUTTON_NOTIFY, EX_NONE, LOOK_PLAIN, {kPrev, kPrevHover, kPrevOff}},
    {K::page_next, PAGESKIP_NEXT, "button", ST_PICTURE_BUTTON_NOTIFY, EX_NONE, LOOK_PLAIN, {kNext, kNextHover, kNextOff}},
    {K::page_lst, PAGESKIP_LAST, "button", ST_PICTURE_BUTTON_NOTIFY, EX_NONE, LOOK_PLAIN, {kLast, kLastHover, kLastOff}},
};
const SheetCtrl kPage = gui_limited(gui_field(K::page_no, PAGESKIP_PAGE, "sledit", ST_EDIT | ES_DIGITSONLY), PAGESKIP_PAGE_DIGITS);
// A plain push button whose caption is grey, blue when selected; disabled,
// the disabled grey every control's caption takes, readable on the pale face.
const SheetCtrl kGo = {K::btn_go, PAGESKIP_GO, "button", ST_PUSH_LAYOUT_F, EX_PUSH};

void GoColours(HWND go) {
    if (!gui_window_valid(go)) return;
    SetWindowElementColorEx(go, WEC_FC_CONTROL_NORMAL, gui_look_pixel(COLOR_TEXT_GREY));
    SetWindowElementColorEx(go, WEC_FC_CONTROL_SELECTED, gui_look_pixel(COLOR_TEXT_SELECTED_BLUE));
}

int Width(int picture) { return static_cast<int>(g_pageskip_bitmaps[picture].bmWidth); }
int Height(int picture) { return static_cast<int>(g_pageskip_bitmaps[picture].bmHeight); }

// Moves a control without asking for a repaint; one that could not be created is skipped.
void Place(HWND control, int x, int y, int w, int h) {
    if (gui_window_valid(control)) mg_MoveWindow(control, x, y, w, h, FALSE);
}

void gui_pageskip_load_bitmaps() {
    gui_load_sheet_bitmaps(K::SECTION, kPictureKeys, PAGESKIP_BITMAPS, g_pageskip_bitmaps);
}

}  // namespace

// The 14 is the gap before the field (6), the gap before Go (2) and a margin at the list's right
// end (6); 74 adds the default field of 60. With wb 160 and wgo 80, a list 400 wide keeps the
// field at 60, while one 300 wide cuts it to 300 - 160 - 80 - 14 = 46.
int gui_pageskip_field_width(int listWidth, int wb, int wgo) {
    return wb + wgo + 74 > listWidth ? listWidth - wb - wgo - 14 : kDefaultField;
}

void gui_pageskip_create(int x, HWND dialog, int y, int width, int height) {
    gui_pageskip_load_bitmaps();
    int wgo = 0, hgo = 0;
    gui_res_rect(K::SECTION, "btn_go", nullptr, nullptr, &wgo, &hgo);
    const int wb = Width(kFirst) + Width(kPrev) + Width(kNext) + Width(kLast);
    const int field = gui_pageskip_field_width(width, wb, wgo);
    const int top = y + height + kGap;
    // The bar is aligned to the right. With x 0, width 400, wb 160, wgo 80 and field 60, the
    // buttons start at 86, the field at 252 and Go at 314, so Go ends at 394, 6 short of the
    // list's edge.
    const int xb = x + width - wb - wgo - field - 14;
    if (gui_res_caption_found(K::SECTION, "result")) {
        Place(gui_sheet_create_row(dialog, kResult, g_pageskip_bitmaps), x + kGap, top, xb - x - 2 * kGap, Height(kFirst));
    }
    int left = xb;
    for (int i = 0; i < 4; i++) {
        const int face = kButtons[i].faces.first;
        Place(gui_sheet_create_row(dialog, kButtons[i], g_pageskip_bitmaps), left, top, Width(face), Height(face));
        left += Width(face);
    }
    const HWND page = gui_sheet_create_row(dialog, kPage, g_pageskip_bitmaps);
    Place(page, left + kGap, top, field, Height(kLast));
    if (gui_res_caption_found(K::SECTION, "btn_go")) {
        const HWND go = gui_sheet_create_row(dialog, kGo, g_pageskip_bitmaps);
        Place(go, left + kGap + field + 2, top, wgo, hgo);
        GoColours(go);
    }
}

void gui_pageskip_update_caption(HWND dialog) {
    const char* format = gui_res_caption_found(K::SECTION, "result");
    if (!format) return;
    char text[256];
    // The arguments are passed by position, so a right-to-left language gets them in reverse. A
    // translated format must take its numbers in the order of its own branch.
    if (gui_lang_is_rtl())
        std::snprintf(text, sizeof text, format, g_log_page_count, g_log_page, g_log_total);
    else
        std::snprintf(text, sizeof text, format, g_log_total, g_log_page, g_log_page_count);
    gui_ctrl_set_text(dialog, PAGESKIP_RESULT, text);
}

void gui_pageskip_update_buttons(HWND dialog) {
    const int count = g_log_page_count, page = g_log_page;
    auto enable = [dialog](std::initializer_list<int> ids, bool on) {
        for (int id : ids) gui_ctrl_enable(dialog, id, on);
    };
    // With a single page or none there is nowhere to go, so the whole bar is disabled and the
    // focus goes to the control with id 2.
    if (count <= 1) {
        enable({PAGESKIP_PAGE, PAGESKIP_GO, PAGESKIP_FIRST, PAGESKIP_PREV, PAGESKIP_LAST, PAGESKIP_NEXT}, false);
        gui_ctrl_focus(dialog, kCloseId);
        return;
    }
    enable({PAGESKIP_PAGE, PAGESKIP_GO}, true);
    enable({PAGESKIP_FIRST, PAGESKIP_PREV}, page > 1);
    enable({PAGESKIP_LAST, PAGESKIP_NEXT}, page < count);
    // The focus moves only at the two ends, where a pair of buttons has just been disabled: on
    // page 1 of 3 it goes to Next, on page 3 to Previous. On page 2 it stays where it was.
    if (page <= 1)
        gui_ctrl_focus(dialog, page < count ? PAGESKIP_NEXT : kCloseId);
    else if (page >= count)
        gui_ctrl_focus(dialog, PAGESKIP_PREV);
}

int gui_pageskip_set_index(int value, int slot) {
    // A slot outside 0 to 16 hands the value back as it came, even a negative one.
    if (slot < 0 || slot >= PAGESKIP_SLOTS) return value;
    g_pageskip_index[slot] = value < 0 ? 0 : value;
    return g_pageskip_index[slot];
}
