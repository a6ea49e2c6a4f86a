// The file mode's bottom bar.
#include "app/playback/playback_btbar_file.h"

#include "app/liveview/preview_btbar.h"
#include "app/frame/draw_helpers.h"
#include "app/frame/sheet_widgets.h"
#include "app/playback/playback_page.h"
#include "app/playback/playback_starts.h"
#include "app/playback/playback_state.h"
#include "bitmap.h"
#include "button.h"
#include "element_colors.h"
#include "message_numbers.h"
#include "page_proc.h"
#include "paint.h"
#include "rect.h"
#include "resource.h"
#include "trackbar.h"
#include "window.h"
#include "window_attributes.h"
#include "window_show_move.h"

namespace {

constexpr const char* kSection = "playback_btbar_file";
constexpr DWORD kButtonStyle = 0x4800407Au;
constexpr DWORD kHiddenButtonStyle = 0x4000407Au;
constexpr DWORD kDividerStyle = 0x48000A0Eu;
constexpr DWORD kSpeedStyle = 0x48000401u;
constexpr DWORD kProgressStyle = 0x48000001u;
constexpr DWORD kTransparent = 0x20u;

enum { kBitmapCount = 13, kDivider = 12 };
Bitmap g_file_bitmaps[kBitmapCount];

HWND PageOfBar(HWND bar) { return gui_playback_valid(bar) ? mg_GetParent(mg_GetParent(bar)) : HWND_INVALID; }

void Show(HWND bar, int id, bool show) {
    const HWND ctrl = gui_playback_ctrl(bar, id);
    if (gui_playback_valid(ctrl)) mg_ShowWindow(ctrl, show ? MG_SW_SHOW : MG_SW_HIDE);
}

void gui_playback_btbar_file_bitmaps_load() {
    static const char* const kKeys[kBitmapCount] = {
        "file_back_bmp",  "file_back_hi_bmp",  "file_play_bmp", "file_play_hi_bmp", "file_pause_bmp",
        "file_pause_hi_bmp", "file_stop_bmp", "file_stop_hi_bmp", "file_slow_bmp", "file_slow_hi_bmp",
        "file_fast_bmp",  "file_fast_hi_bmp",  "file_divider_bmp",
    };
    for (int i = 0; i < kBitmapCount; i++) {
        g_file_bitmaps[i] = Bitmap{};
        GetResBitmap(kSection, kKeys[i], &g_file_bitmaps[i]);
    }
}

}  // namespace

void gui_playback_btbar_file_create(HWND bar) {
    static const char* const kButtons[] = {"file_back", "file_play", "file_pause", "file_stop", "file_slow", "file_fast"};
    for (int i = 0; i < 6; i++) {
        CtrlResInfo* info = nullptr;
        if (!GetCtrlResInfo(kSection, kButtons[i], &info)) continue;
        const int id = BTBAR_FILE_BACK + i;
        Bitmap* normal = &g_file_bitmaps[2 * i];
        const HWND button =
            mg_CreateWindowEx("button", info->caption ? info->caption : "",
                              id == BTBAR_FILE_PAUSE ? kHiddenButtonStyle : kButtonStyle, 0, id, info->x, info->y,
                              info->w, info->h, bar, reinterpret_cast<DWORD_PTR>(normal));
        if (!gui_playback_valid(button)) continue;
        SetWindowStateBitmap(button, normal, 0, 1);
        SetWindowStateBitmap(button, normal + 1, 0, 2);
        SetWindowStateBitmap(button, normal, 0, 3);
    }
    int x, y, w, h;
    if (gui_res_rect(kSection, "file_divider", &x, &y, &w, &h))
        mg_CreateWindowEx("static", "", kDividerStyle, kTransparent, BTBAR_FILE_DIVIDER, x, y, w, h, bar,
                          reinterpret_cast<DWORD_PTR>(&g_file_bitmaps[kDivider]));
    if (gui_res_rect(kSection, "file_speed", &x, &y, &w, &h)) {
        const HWND speed = mg_CreateWindowEx("static", gui_res_caption(kSection, "file_speed"), kSpeedStyle,
                                             kTransparent, BTBAR_FILE_SPEED, x, y, w, h, bar, 0);
        if (gui_playback_valid(speed))
            SetWindowElementColorEx(speed, WEC_FC_CONTROL_NORMAL, gui_screen_pixel(143, 156, 178));
    }
    if (gui_res_rect(kSection, "file_progress", &x, &y, &w, &h)) {
        const HWND progress =
            mg_CreateWindowEx(TRACKBAR_CLASS, "", kProgressStyle, kTransparent, BTBAR_FILE_PROGRESS, x, y, w, h, bar, 0);
        if (gui_playback_valid(progress)) mg_SendMessage(progress, TRACKBAR_SETRANGE, 0, 100);
    }
}

void gui_playback_btbar_file_on_command(HWND bar, WPARAM wParam) {
    const int id = gui_cmd_id(wParam), code = gui_cmd_code(wParam);
    const HWND page = PageOfBar(bar);
    if (id == BTBAR_FILE_PROGRESS) {
        // Seeking has no back-end call: the position is read, nothing more.
        if (code == TRACKBAR_N_RELEASED) mg_SendMessage(gui_playback_ctrl(bar, id), TRACKBAR_GETPOS, 0, 0);
        return;
    }
    if (code != BUTTON_N_CLICKED) return;
    switch (id) {
    case BTBAR_FILE_BACK: gui_playback_file_to_normal(page); break;
    case BTBAR_FILE_PLAY: gui_playback_file_start(page); break;
    case BTBAR_FILE_PAUSE: g_playback_state.speed_index = PLAY_SPEED_NONE; break;
    case BTBAR_FILE_STOP: gui_playback_file_stop(page); break;
    default: break;  // slower and faster have no back-end call
    }
}

void gui_playback_file_to_normal(HWND page) {
    gui_playback_sidebar_switch(g_play_mode, PLAY_MODE_NORMAL, page);
    gui_playback_btbar_switch(g_play_mode, PLAY_MODE_NORMAL, page);
    gui_playback_file_stop(page);
    g_play_mode = PLAY_MODE_NORMAL;
    gui_playback_start_current_mode(page, 1);
}

void gui_playback_file_btbar_reset(HWND bar) {
    Show(bar, BTBAR_FILE_PLAY, true);
    Show(bar, BTBAR_FILE_PAUSE, false);
    const HWND progress = gui_playback_ctrl(bar, BTBAR_FILE_PROGRESS);
    if (gui_playback_valid(progress)) mg_SendMessage(progress, TRACKBAR_SETPOS, 0, 0);
}

LRESULT gui_playback_btbar_file_proc(HWND page, UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
    case MSG_INITPAGE:
        gui_playback_btbar_file_bitmaps_load();
        gui_playback_btbar_file_create(page);
        break;
    case MSG_ERASEBKGND:
        gui_preview_btbar_paint_bk(reinterpret_cast<HDC>(wParam), reinterpret_cast<const Rect*>(lParam), page);
        return 0;
    case MSG_PAINT: {
        HDC hdc = mg_BeginPaint(page);
        if (hdc) EndPaint(page, hdc);
        break;
    }
    case MSG_COMMAND:
        gui_playback_btbar_file_on_command(page, wParam);
        break;
    default:
        break;
    }
    return DefaultPageProc(page, message, wParam, lParam);
}
