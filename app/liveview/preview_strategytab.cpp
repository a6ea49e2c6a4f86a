// The stream strategy tab. The strategy is not a request this device
// takes: a choice only moves the check and selects the output's context.
#include "app/liveview/preview_strategytab.h"

#include "app/kit/output_context.h"
#include "app/kit/sheet.h"
#include "app/kit/sheet_verbs.h"
#include "app/kit/sheet_widgets.h"
#include "app/liveview/layout_keys.h"
#include "app/liveview/preview_page.h"
#include "app/liveview/preview_tab_background.h"
#include "button.h"
#include "message.h"
#include "outputs.h"
#include "window_attributes.h"
#include "window_show_move.h"

namespace {

using K = layout::preview_strategytab;

const SheetPicture kPictureKeys[] = {K::prevstrategytab_bk_bmp};
Bitmap g_pictures[1];

const SheetCtrl kRows[] = {
    {K::prevstrategytab_realtime, STRATEGYTAB_REALTIME, "button", ST_RADIO_TEXT, EX_NONE, LOOK_TEXT_LIGHT},
    {K::prevstrategytab_balanced, STRATEGYTAB_BALANCED, "button", ST_RADIO_TEXT, EX_NONE, LOOK_TEXT_LIGHT},
    {K::prevstrategytab_fluency, STRATEGYTAB_FLUENCY, "button", ST_RADIO_TEXT, EX_NONE, LOOK_TEXT_LIGHT},
};

bool ForChannel() { return g_cambar_window >= 1 && g_cambar_window <= 16; }

}  // namespace

// The choices stand in rows over the skin on the tab's bottom edge, from
// the skin bar's x.
void gui_preview_strategytab_create_controls(HWND tab) {
    int barX = 0;
    gui_res_rect(K::SECTION, K::prevstrategytab_bkbar.name, &barX, nullptr, nullptr, nullptr);
    Rect client{};
    mg_GetClientRect(tab, &client);
    const int top = client.bottom - static_cast<int>(g_pictures[0].bmHeight) + 2;
    for (int row = 0; row < 3; row++) {
        const HWND button = gui_sheet_ctrl(tab, STRATEGYTAB_REALTIME + row);
        int x = 0, w = 0, h = 0;
        if (!gui_window_valid(button) || !gui_res_rect(K::SECTION, kRows[row].key.name, &x, nullptr, &w, &h)) continue;
        mg_MoveWindow(button, barX + x, top + row * h, w, h, FALSE);
    }
}

// Exactly one choice stays checked: the one clicked.
void gui_preview_strategytab_on_choice(HWND tab, int id) {
    if (!gui_window_valid(gui_sheet_ctrl(tab, id))) return;
    if (gui_ctrl_checked(tab, id))
        for (int other = STRATEGYTAB_REALTIME; other <= STRATEGYTAB_FLUENCY; other++) gui_ctrl_set_check(tab, other, false);
    gui_ctrl_set_check(tab, id, true);
    // Where the channel's strategy request belongs.
    if (ForChannel() && g_CurOutput >= 0 && g_CurOutput <= 3) gui_output_ctx_select(g_CurOutput);
}

namespace {

void OnErase(HWND tab, HDC hdc, const Rect* rect) {
    gui_preview_tab_paint_bk(tab, hdc, rect, K::SECTION, K::prevstrategytab_bkbar.name, &g_pictures[0]);
}

// Shown for a channel: no choice is checked yet.
void OnShow(HWND tab) {
    if (!ForChannel()) return;
    gui_output_ctx_select(g_CurOutput);
    for (int id = STRATEGYTAB_REALTIME; id <= STRATEGYTAB_FLUENCY; id++) gui_ctrl_set_check(tab, id, false);
}

const SheetCommand kCommands[] = {
    {STRATEGYTAB_REALTIME, NOTIFY_ANY, gui_preview_strategytab_on_choice, STRATEGYTAB_FLUENCY},
};

const SheetDef kSheet = SheetDef(layout::previewwin::prevwin_tab_strategy, SHEET_PAGE, SHEET_AT_LAYOUT)
                            .bitmaps(kPictureKeys, g_pictures)
                            .rows(kRows)
                            .commands(kCommands)
                            .create_controls(gui_preview_strategytab_create_controls)
                            .on_erase(OnErase)
                            .on_show(OnShow);

}  // namespace

LRESULT gui_preview_strategytab_proc(HWND page, UINT message, WPARAM wParam, LPARAM lParam) {
    return gui_sheet_proc(kSheet, page, message, wParam, lParam);
}
