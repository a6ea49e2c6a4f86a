// The steps the playback bar pages share.
#include "app/playback/playback_bar_steps.h"

#include "app/kit/sheet.h"
#include "app/kit/sheet_verbs.h"
#include "dc.h"
#include "message.h"
#include "paint.h"
#include "window.h"
#include "window_attributes.h"
#include "window_show_move.h"

// Gives the playback bars their common steps; a bar's page is found two parents up, bar to sheet
// to page, and an invalid bar yields HWND_INVALID.
HWND gui_playback_btbar_page_of(HWND bar) {
    return gui_window_valid(bar) ? mg_GetParent(mg_GetParent(bar)) : HWND_INVALID;
}

void gui_playback_btbar_show(HWND bar, int id, bool show) {
    gui_ctrl_show(bar, id, show);
}

void gui_playback_btbar_plain_paint(HWND, HDC) {}
