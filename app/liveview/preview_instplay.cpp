// The instant playback pane. Skipping, play/pause and the playback's length
// and progress are the back end's, which this device does not report: the
// pane shows a position only once a length is known.
#include "app/liveview/preview_instplay.h"

#include <cstdio>

#include "app/kit/app_messages.h"
#include "app/kit/sheet.h"
#include "app/liveview/layout_keys.h"
#include "app/playback/playback_state.h"
#include "cursor.h"
#include "dialog.h"
#include "message.h"
#include "trackbar.h"

int32_t g_instplay_total;

namespace {

using K = layout::preview_instplay;

enum { kPause, kPauseHi, kPlay, kPlayHi, kClose, kCloseHi, kPictureCount };
const SheetPicture kPictureKeys[kPictureCount] = {K::previnstplay_pause, K::previnstplay_pause_hi,
                                                  K::previnstplay_play,  K::previnstplay_play_hi,
                                                  K::previnstplay_close, K::previnstplay_close_hi};
Bitmap g_pictures[kPictureCount];

const SheetCtrl kRows[] = {
    {K::previnstplay_trackbar, INSTPLAY_TRACKBAR, "trackbar", ST_SLIDER_PLAIN, EX_TRANSPARENT, LOOK_PLAIN, {}, {0, 100}},
    {K::previnstplay_playpause, INSTPLAY_PLAYPAUSE, "button", ST_PICTURE_TEXT_BUTTON, EX_NONE, LOOK_PLAIN,
     {kPause, kPauseHi}, {}, -1, true},
    {K::previnstplay_exit, INSTPLAY_EXIT, "button", ST_PICTURE_TEXT_BUTTON, EX_NONE, LOOK_PLAIN, {kClose, kCloseHi}, {}, -1,
     true},
};

void ShowPosition(HWND pane, int position) {
    if (position > g_instplay_total) return;
    const int percent = position < g_instplay_total ? position * 100 / g_instplay_total : 100;
    const HWND track = gui_sheet_ctrl(pane, INSTPLAY_TRACKBAR);
    if (gui_window_valid(track)) mg_SendMessage(track, TRACKBAR_SETPOS, static_cast<WPARAM>(percent), 0);
}

// The wheel does nothing here; a position counts once a length is known.
LRESULT OnMessage(HWND pane, UINT message, WPARAM wParam, LPARAM, bool* handled) {
    switch (message) {
    case MSG_WHEELBACK:
    case MSG_WHEELFORWARD:
        *handled = true;
        return 0;
    case MSG_PLAY_PROGRESS:
        *handled = true;
        if (g_instplay_total > 0) ShowPosition(pane, static_cast<int>(wParam));
        return 0;
    default:
        return 0;
    }
}

void OnInit(HWND) {
    g_play_mode = PLAY_MODE_INSTANT;
    g_instplay_total = -1;
}

void OnClose(HWND) {
    g_instplay_total = 0;
    SetCursorEx(GetSystemCursor(0), FALSE);
}

// The skip by percent is the back end's: it reports what it would skip to.
void OnSkip(HWND pane, int) {
    const HWND track = gui_sheet_ctrl(pane, INSTPLAY_TRACKBAR);
    const int percent = gui_window_valid(track) ? static_cast<int>(mg_SendMessage(track, TRACKBAR_GETPOS, 0, 0)) : 0;
    std::printf("---PLAY_SKIP_BY_PERCENT_E sc_play_skip error!!!\n");
    std::printf("---percent = %d\n", percent);
}

const SheetCommand kCommands[] = {
    {INSTPLAY_TRACKBAR, TRACKBAR_N_RELEASED, OnSkip},
    {INSTPLAY_TRACKBAR, TRACKBAR_N_STEPPED, OnSkip},
    {INSTPLAY_EXIT, BUTTON_N_CLICKED, gui_sheet_close},
};


// The pane takes the camera tool bar's place: its key, at the rectangle its
// opener gives.
const SheetDef kSheet = SheetDef(layout::previewwin::prevwin_tab_cambar, SHEET_MODAL, SHEET_AT_LAYOUT)
                            .styled(ST_SHEET, EX_NONE)
                            .painted_fill(COLOR_PANE_DARK)
                            .bitmaps(kPictureKeys, g_pictures)
                            .rows(kRows)
                            .commands(kCommands)
                            .on_init(OnInit)
                            .on_close(OnClose)
                            .on_message(OnMessage);

}  // namespace

int gui_instplay_open(HWND owner, int x, int y, int width, int height) {
    DialogTemplate tmpl;
    gui_sheet_template_of(kSheet, &tmpl, owner);
    tmpl.caption = "";
    tmpl.x = x;
    tmpl.y = y;
    tmpl.w = width;
    tmpl.h = height;
    return static_cast<int>(mg_DialogBoxIndirectParam(&tmpl, owner, gui_instplay_proc, 0));
}

LRESULT gui_instplay_proc(HWND pane, UINT message, WPARAM wParam, LPARAM lParam) {
    return gui_sheet_proc(kSheet, pane, message, wParam, lParam);
}
