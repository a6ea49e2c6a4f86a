// The instant playback pane. Skipping, play/pause and the playback's length
// and progress are the back end's, which this device does not report: the
// pane shows a position only once a length is known.
#include "app/liveview/preview_instplay.h"

#include <cstdio>

#include "app/frame/app_messages.h"
#include "app/frame/draw_helpers.h"
#include "app/playback/playback_state.h"
#include "bitmap.h"
#include "cursor.h"
#include "dialog.h"
#include "gal.h"
#include "message.h"
#include "paint.h"
#include "message_numbers.h"
#include "resource.h"
#include "trackbar.h"
#include "window.h"
#include "window_attributes.h"

int32_t g_instplay_total;

namespace {

constexpr const char* kSection = "preview_instplay";
constexpr DWORD kTrackStyle = 0x48000001u;
constexpr DWORD kTrackExStyle = 0x20u;
constexpr DWORD kButtonStyle = 0x4800400Au;

enum { kPause, kPauseHi, kPlay, kPlayHi, kClose, kCloseHi, kBitmaps };
constexpr const char* kBitmapKeys[kBitmaps] = {"previnstplay_pause", "previnstplay_pause_hi", "previnstplay_play",
                                               "previnstplay_play_hi", "previnstplay_close", "previnstplay_close_hi"};
Bitmap g_bitmaps[kBitmaps];

bool Valid(HWND hwnd) { return hwnd && hwnd != HWND_INVALID; }

void Button(HWND pane, const char* key, int id, int look) {
    CtrlResInfo* info = nullptr;
    if (!GetCtrlResInfo(kSection, key, &info)) return;
    const HWND button = mg_CreateWindowEx("button", "", kButtonStyle, 0, id, info->x, info->y, info->w, info->h, pane,
                                          reinterpret_cast<DWORD_PTR>(&g_bitmaps[look]));
    if (!Valid(button)) return;
    if (g_bitmaps[look].bmBits) SetWindowStateBitmap(button, &g_bitmaps[look], 0, 1);
    SetWindowStateBitmap(button, &g_bitmaps[look + 1], 0, 2);
}

void OnCreate(HWND pane) {
    for (int i = 0; i < kBitmaps; i++) GetResBitmap(kSection, kBitmapKeys[i], &g_bitmaps[i]);
    CtrlResInfo* info = nullptr;
    if (GetCtrlResInfo(kSection, "previnstplay_trackbar", &info)) {
        const HWND track = mg_CreateWindowEx("trackbar", "", kTrackStyle, kTrackExStyle, INSTPLAY_TRACKBAR, info->x,
                                             info->y, info->w, info->h, pane, 0);
        if (Valid(track)) mg_SendMessage(track, TRACKBAR_SETRANGE, 0, 100);
    }
    Button(pane, "previnstplay_playpause", INSTPLAY_PLAYPAUSE, kPause);
    Button(pane, "previnstplay_exit", INSTPLAY_EXIT, kClose);
    g_play_mode = PLAY_MODE_INSTANT;
    g_instplay_total = -1;
}

// The pane is a main window: the rectangle comes on the screen and the
// fill takes it to client coordinates.
void OnErase(HWND pane, HDC hdc, const Rect* rect) { gui_fill_client(hdc, rect, pane, SysPixelIndex[16]); }

void OnProgress(HWND pane, int position) {
    if (position > g_instplay_total) return;
    const int percent = position < g_instplay_total ? position * 100 / g_instplay_total : 100;
    const HWND track = mg_GetDlgItem(pane, INSTPLAY_TRACKBAR);
    if (Valid(track)) mg_SendMessage(track, TRACKBAR_SETPOS, static_cast<WPARAM>(percent), 0);
}

void OnSkip(HWND pane) {
    const HWND track = mg_GetDlgItem(pane, INSTPLAY_TRACKBAR);
    const int percent = Valid(track) ? static_cast<int>(mg_SendMessage(track, TRACKBAR_GETPOS, 0, 0)) : 0;
    std::printf("---PLAY_SKIP_BY_PERCENT_E sc_play_skip error!!!\n");
    std::printf("---percent = %d\n", percent);
}

}  // namespace

int gui_instplay_open(HWND owner, int x, int y, int width, int height) {
    DialogTemplate tmpl{};
    tmpl.dwStyle = 0x08000000u;
    tmpl.x = x;
    tmpl.y = y;
    tmpl.w = width;
    tmpl.h = height;
    tmpl.caption = "";
    return static_cast<int>(mg_DialogBoxIndirectParam(&tmpl, owner, gui_instplay_proc, 0));
}

LRESULT gui_instplay_proc(HWND pane, UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
    case MSG_WHEELBACK:
    case MSG_WHEELFORWARD:
        return 0;
    case MSG_DESTROY:
        DestroyAllControls(pane);
        return 0;
    case MSG_CLOSE:
        mg_EndDialog(pane, 0);
        g_instplay_total = 0;
        SetCursorEx(GetSystemCursor(0), FALSE);
        return 0;
    case MSG_ERASEBKGND:
        OnErase(pane, reinterpret_cast<HDC>(wParam), reinterpret_cast<const Rect*>(lParam));
        return 0;
    case MSG_COMMAND: {
        const int id = static_cast<int>(wParam & 0xFFFF), code = static_cast<int>((wParam >> 16) & 0xFFFF);
        if (id == INSTPLAY_TRACKBAR && (code == TRACKBAR_N_RELEASED || code == TRACKBAR_N_STEPPED)) OnSkip(pane);
        if (id == INSTPLAY_EXIT && code == 0) mg_SendMessage(pane, MSG_CLOSE, 0, 0);
        break;
    }
    case MSG_INITDIALOG:
        OnCreate(pane);
        break;
    case MSG_PLAY_PROGRESS:
        if (g_instplay_total > 0) OnProgress(pane, static_cast<int>(wParam));
        return 0;
    default:
        break;
    }
    return DefaultDialogProc(pane, message, wParam, lParam);
}
