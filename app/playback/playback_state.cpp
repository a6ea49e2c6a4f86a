// The playback state and the look-ups that lead from any playback sheet to
// the page and its bars.
#include "app/playback/playback_state.h"

#include "app/frame/all_window.h"
#include "app/frame/top_bar.h"
#include "app/playback/tag_add_dialog.h"
#include "property_sheet.h"
#include "window.h"
#include "dialog.h"
#include "message.h"

PlaybackState g_playback_state;
HWND g_playback_page_hwnd = HWND_INVALID;

namespace {

constexpr int kPlaybackSlot = 1;  // of the page container

HWND PageOf(HWND sheet, int index) {
    if (!gui_window_valid(sheet)) return HWND_INVALID;
    const auto page = static_cast<HWND>(mg_SendMessage(sheet, PROPSHEET_GETPAGE, static_cast<WPARAM>(index), 0));
    return gui_window_valid(page) ? page : HWND_INVALID;
}

}  // namespace

void gui_playback_tags_free(void) {
    delete[] g_playback_state.tags;
    g_playback_state.tags = nullptr;
    g_playback_state.tag_count = 0;
}

HWND gui_playback_page_find(void) {
    if (!gui_window_valid(g_allwin_hwnd)) return HWND_INVALID;
    return PageOf(gui_sheet_ctrl(g_allwin_hwnd, PAGE_CONTAINER_ID), kPlaybackSlot);
}

HWND gui_playback_sheet(HWND page, int id) { return gui_sheet_ctrl(page, id); }

HWND gui_playback_bar(HWND page, int id) { return PageOf(gui_playback_sheet(page, id), 0); }
