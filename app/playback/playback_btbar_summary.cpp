// The summary mode's bottom bar.
#include "app/playback/playback_btbar_summary.h"

#include "app/frame/draw_helpers.h"
#include "app/playback/playback_page.h"
#include "app/playback/playback_starts.h"
#include "app/playback/playback_state.h"
#include "bitmap.h"
#include "button.h"
#include "message_numbers.h"
#include "page_proc.h"
#include "paint.h"
#include "resource.h"
#include "window.h"
#include "window_attributes.h"
#include "window_show_move.h"

namespace {

constexpr const char* kSection = "playback_btbar_summary";
constexpr DWORD kButtonStyle = 0x4800407Au;
constexpr DWORD kHiddenButtonStyle = 0x4000407Au;

enum { kBitmapCount = 8 };
Bitmap g_summary_bitmaps[kBitmapCount];

HWND PageOfBar(HWND bar) { return gui_playback_valid(bar) ? mg_GetParent(mg_GetParent(bar)) : HWND_INVALID; }

void Show(HWND bar, int id, bool show) {
    const HWND ctrl = gui_playback_ctrl(bar, id);
    if (gui_playback_valid(ctrl)) mg_ShowWindow(ctrl, show ? MG_SW_SHOW : MG_SW_HIDE);
}

void gui_playback_btbar_summary_bitmaps_load() {
    static const char* const kKeys[kBitmapCount] = {
        "summary_back_bmp",  "summary_back_hi_bmp",  "summary_play_bmp", "summary_play_hi_bmp",
        "summary_pause_bmp", "summary_pause_hi_bmp", "summary_stop_bmp", "summary_stop_hi_bmp",
    };
    for (int i = 0; i < kBitmapCount; i++) {
        g_summary_bitmaps[i] = Bitmap{};
        GetResBitmap(kSection, kKeys[i], &g_summary_bitmaps[i]);
    }
}

}  // namespace

void gui_playback_btbar_summary_create(HWND bar) {
    // "summary_progress" follows in the layout; this bar shows no progress.
    static const struct {
        const char* key;
        int id;
    } kButtons[] = {{"summary_back", SUMMARY_BACK}, {"summary_play", SUMMARY_PLAY},
                    {"summary_pause", SUMMARY_PAUSE}, {"summary_stop", SUMMARY_STOP}};
    for (int i = 0; i < 4; i++) {
        CtrlResInfo* info = nullptr;
        if (!GetCtrlResInfo(kSection, kButtons[i].key, &info)) continue;
        Bitmap* normal = &g_summary_bitmaps[2 * i];
        const DWORD style = kButtons[i].id == SUMMARY_PAUSE ? kHiddenButtonStyle : kButtonStyle;
        const HWND button = mg_CreateWindowEx("button", info->caption ? info->caption : "", style, 0, kButtons[i].id,
                                              info->x, info->y, info->w, info->h, bar,
                                              reinterpret_cast<DWORD_PTR>(normal));
        if (!gui_playback_valid(button)) continue;
        SetWindowStateBitmap(button, normal, 0, 1);
        SetWindowStateBitmap(button, normal + 1, 0, 2);
        SetWindowStateBitmap(button, normal, 0, 3);
    }
}

void gui_playback_btbar_summary_on_command(HWND bar, WPARAM wParam) {
    if (gui_cmd_code(wParam) != BUTTON_N_CLICKED) return;
    PlaybackState& s = g_playback_state;
    const HWND page = PageOfBar(bar);
    switch (gui_cmd_id(wParam)) {
    case SUMMARY_BACK:
        gui_playback_sidebar_switch(g_play_mode, PLAY_MODE_NORMAL, page);
        gui_playback_btbar_switch(g_play_mode, PLAY_MODE_NORMAL, page);
        gui_playback_summary_stop(page);
        g_play_mode = PLAY_MODE_NORMAL;
        gui_playback_start_current_mode(page, 1);
        break;
    case SUMMARY_PLAY:
        if (s.play_state == PLAY_STATE_STOPPED) gui_playback_summary_start(page);
        break;
    case SUMMARY_PAUSE:
        s.speed_index = PLAY_SPEED_NONE;
        break;
    case SUMMARY_STOP:
        if (s.play_state != PLAY_STATE_STOPPED) gui_playback_summary_stop(page);
        break;
    default:
        break;
    }
}

void gui_playback_btbar_summary_erase_bk(HDC hdc, HWND bar, const Rect* rect) {
    gui_fill_client(hdc, rect, bar, gui_screen_pixel(58, 59, 67));
}

void gui_playback_summary_show_playing(HWND bar) {
    Show(bar, SUMMARY_PAUSE, true);
    Show(bar, SUMMARY_PLAY, false);
}

void gui_playback_summary_show_stopped(HWND bar) {
    Show(bar, SUMMARY_PLAY, true);
    Show(bar, SUMMARY_PAUSE, false);
}

LRESULT gui_playback_btbar_summary_proc(HWND page, UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
    case MSG_INITPAGE:
        gui_playback_btbar_summary_bitmaps_load();
        gui_playback_btbar_summary_create(page);
        break;
    case MSG_ERASEBKGND:
        gui_playback_btbar_summary_erase_bk(reinterpret_cast<HDC>(wParam), page, reinterpret_cast<const Rect*>(lParam));
        return 0;
    case MSG_PAINT: {
        HDC hdc = mg_BeginPaint(page);
        if (hdc) EndPaint(page, hdc);
        break;
    }
    case MSG_COMMAND:
        gui_playback_btbar_summary_on_command(page, wParam);
        break;
    default:
        break;
    }
    return DefaultPageProc(page, message, wParam, lParam);
}
