// The thumbnail bar. Not built yet: it never shows, so it has no thumbnail
// to hit and nothing to hide or lay out. The tag list's store is in place.
#include "app/frame/draw_helpers.h"
#include "app/playback/thumbnail_bar.h"

#include "app/playback/playback_state.h"
#include "app/playback/playback_toolbars.h"
#include "app/playback/tag_add_dialog.h"
#include "message_numbers.h"
#include "page_proc.h"
#include "rect.h"
#include "timer.h"

LRESULT gui_thumbbar_proc(HWND page, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == MSG_ERASEBKGND) {
        gui_playback_fill_transparent(reinterpret_cast<HDC>(wParam), reinterpret_cast<const Rect*>(lParam), page);
        return 0;
    }
    // Until the bar exists its timers, set by the time bar's hover, end at once.
    if (message == MSG_TIMER) mg_KillTimer(page, static_cast<int>(wParam));
    return DefaultPageProc(page, message, wParam, lParam);
}

int gui_thumbbar_hit_test(HWND sheet, int x, int y) { return 0; }

void gui_thumbbar_hide(HWND sheet) {}

void gui_thumbbar_layout_full(HWND btbar, HWND page, HWND sheet) {}

void gui_thumbbar_layout_normal(HWND btbar, HWND page, HWND sidebar, HWND sheet) {}

void gui_thumbbar_hover(HWND page, int x, int y) {}

void gui_thumbbar_tags_at(HWND page, int64_t start, int64_t end, int width, int x) {}

void gui_playback_tag_store(const PlaybackTag* tag) {
    PlaybackState& s = g_playback_state;
    if (!tag || !s.tags || g_tagadd_index < 0 || g_tagadd_index >= s.tag_count) return;
    s.tags[g_tagadd_index] = *tag;
}
