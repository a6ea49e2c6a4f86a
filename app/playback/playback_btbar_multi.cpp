// The multi-channel bottom bar. Not built yet: an empty bar whose window
// count follows its (absent) buttons' rule.
#include "app/playback/playback_btbar_multi.h"

#include "app/frame/draw_helpers.h"
#include "app/playback/playback_btbar.h"
#include "app/playback/playback_state.h"
#include "app/playback/playback_timebar_rows.h"
#include "dc.h"
#include "message_numbers.h"
#include "page_proc.h"
#include "window.h"
#include "window_attributes.h"
#include "paint.h"

namespace {

bool Enabled(HWND bar, int id) {
    const HWND button = gui_playback_ctrl(bar, id);
    return gui_playback_valid(button) && mg_IsWindowEnabled(button);
}

}  // namespace

LRESULT gui_playback_btbar_multi_proc(HWND page, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == MSG_ERASEBKGND) {
        gui_playback_bar_fill(reinterpret_cast<HDC>(wParam), reinterpret_cast<const Rect*>(lParam), page);
        return 0;
    }
    return DefaultPageProc(page, message, wParam, lParam);
}

int gui_playback_multi_count(HWND bar, int* count) {
    int n = 9;
    if (!Enabled(bar, BTBAR_MULTI_16)) n = 16;
    else if (Enabled(bar, BTBAR_MULTI_9)) n = 4;
    if (count) *count = n;
    return n;
}

void gui_playback_multi_refresh_map(HWND bar, int output, int force) {}

void gui_playback_multi_invalidate_rows(HWND bar, int rowB) {
    if (!gui_playback_valid(bar)) return;
    mg_InvalidateRect(bar, &g_playback_rows[0], FALSE);
    if (rowB) mg_InvalidateRect(bar, &g_playback_rows[1], FALSE);
}
