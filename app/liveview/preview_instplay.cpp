// The instant playback pane. Skipping, play/pause and the playback's length
// and progress are the back end's, which this device does not report: the
// pane shows a position only once a length is known.
#include "app/liveview/preview_instplay.h"

#include <cstdio>

#include "app/kit/app_messages.h"
#include "app/kit/play_mode.h"
#include "app/kit/sheet.h"
#include "app/kit/sheet_verbs.h"
#include "app/liveview/layout_keys.h"
#include "cursor.h"
#include "dialog.h"
#include "message.h"
#include "trackbar.h"
#include "window_attributes.h"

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
    gui_ctrl_send(pane, INSTPLAY_TRACKBAR, TRACKBAR_SETPOS, static_cast<WPARAM>(percent), 0);
}

// The wheel does nothing on the pane, but the slider under the pointer
// takes its turn as every slider does (the pane's own answer would keep it
// from the control the window system hands it to).
template <UINT kWheel>
LRESULT OnWheel(HWND pane, WPARAM wParam, LPARAM lParam) {
    const HWND slider = gui_sheet_ctrl(pane, INSTPLAY_TRACKBAR);
    if (!gui_window_valid(slider) || !mg_IsWindowVisible(slider) || !mg_IsWindowEnabled(slider)) return 0;
    int x = static_cast<int16_t>(lParam & 0xFFFF), y = static_cast<int16_t>((lParam >> 16) & 0xFFFF);
    Rect at{};
    mg_GetWindowRect(slider, &at);
    if (x < at.left || x >= at.right || y < at.top || y >= at.bottom) return 0;
    mg_SendMessage(slider, kWheel, wParam, static_cast<LPARAM>(((y - at.top) & 0xFFFF) << 16 | ((x - at.left) & 0xFFFF)));
    return 0;
}

// A position counts once a length is known.
LRESULT OnProgress(HWND pane, WPARAM wParam, LPARAM) {
    if (g_instplay_total > 0) ShowPosition(pane, static_cast<int>(wParam));
    return 0;
}

const SheetMessage kMessages[] = {
    {MSG_WHEELBACK, OnWheel<MSG_WHEELBACK>},
    {MSG_WHEELFORWARD, OnWheel<MSG_WHEELFORWARD>},
    {MSG_PLAY_PROGRESS, OnProgress},
};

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
    const int percent = static_cast<int>(gui_ctrl_send(pane, INSTPLAY_TRACKBAR, TRACKBAR_GETPOS, 0, 0));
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
                            .messages(kMessages);

}  // namespace

int gui_instplay_open(HWND owner, int x, int y, int width, int height) {
    const Rect where{x, y, x + width, y + height};
    return gui_sheet_open_in(kSheet, gui_instplay_proc, owner, where);
}

LRESULT gui_instplay_proc(HWND pane, UINT message, WPARAM wParam, LPARAM lParam) {
    return gui_sheet_proc(kSheet, pane, message, wParam, lParam);
}
