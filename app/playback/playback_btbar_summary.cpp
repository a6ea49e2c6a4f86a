// The summary mode's bottom bar.
#include "app/playback/playback_btbar_summary.h"

#include "app/kit/sheet.h"
#include "app/playback/layout_keys.h"
#include "app/playback/playback_bar_steps.h"
#include "app/playback/playback_page.h"
#include "app/playback/playback_starts.h"
#include "app/playback/playback_state.h"
#include "bitmap.h"
#include "button.h"
#include "message_numbers.h"
#include "paint.h"
#include "window.h"
#include "window_attributes.h"
#include "window_show_move.h"

namespace {

using K = layout::playback_btbar_summary;

// Runs the row of four buttons that steers summary playback. gui_playback_btbar_summary_proc hands
// the sheet's messages to gui_sheet_proc with kSheet, which names the pictures, the rows and the
// command handler. Button clicks arrive in gui_playback_btbar_summary_on_command, which reads and
// changes the shared g_playback_state and g_play_mode. The picture indexes declared here must keep
// the order of kPictureKeys, because the rows pick their pictures by index.
enum { kBack, kBackHi, kPlay, kPlayHi, kPause, kPauseHi, kStop, kStopHi };
const SheetPicture kPictureKeys[] = {
    K::summary_back_bmp,  K::summary_back_hi_bmp,  K::summary_play_bmp, K::summary_play_hi_bmp,
    K::summary_pause_bmp, K::summary_pause_hi_bmp, K::summary_stop_bmp, K::summary_stop_hi_bmp,
};
// One bitmap per entry of kPictureKeys, so a new picture needs a larger array as well as a new
// index and key.
Bitmap g_summary_bitmaps[8];

// Each button: normal and pressed its picture, hover its "_hi" picture.
// "summary_progress" follows in the layout; this bar shows no progress.
const SheetCtrl kRows[] = {
    {K::summary_back, SUMMARY_BACK, "button", ST_SWITCH_BUTTON, EX_NONE, LOOK_PLAIN, {kBack, kBackHi, kBack}},
    {K::summary_play, SUMMARY_PLAY, "button", ST_SWITCH_BUTTON, EX_NONE, LOOK_PLAIN, {kPlay, kPlayHi, kPlay}},
    {K::summary_pause, SUMMARY_PAUSE, "button", ST_SWITCH_BUTTON_HIDDEN, EX_NONE, LOOK_PLAIN, {kPause, kPauseHi, kPause}},
    {K::summary_stop, SUMMARY_STOP, "button", ST_SWITCH_BUTTON, EX_NONE, LOOK_PLAIN, {kStop, kStopHi, kStop}},
};

const SheetCommand kCommands[] = {
    {SUMMARY_BACK, BUTTON_N_CLICKED, gui_playback_btbar_summary_on_command, SUMMARY_STOP},
};

const SheetDef kSheet = SheetDef(layout::playbackwin::tab_btbar_summary, SHEET_PAGE, SHEET_AT_LAYOUT)
                            .bitmaps(kPictureKeys, g_summary_bitmaps)
                            .rows(kRows)
                            .rows_by_step()
                            .commands(kCommands)
                            .create_controls(gui_playback_btbar_summary_create)
                            .painted_fill(COLOR_BAR)
                            .on_paint(gui_playback_btbar_plain_paint);

}  // namespace

void gui_playback_btbar_summary_create(HWND bar) { gui_sheet_create_rows(bar); }

void gui_playback_btbar_summary_on_command(HWND bar, int id) {
    PlaybackState& s = g_playback_state;
    const HWND page = gui_playback_btbar_page_of(bar);
    switch (id) {
    case SUMMARY_BACK:
        // Both switches take the old mode from g_play_mode, so it is overwritten after them. With
        // PLAY_MODE_NORMAL as old and new mode they would show and hide nothing, and the summary
        // bars would stay up.
        gui_playback_sidebar_switch(g_play_mode, PLAY_MODE_NORMAL, page);
        gui_playback_btbar_switch(g_play_mode, PLAY_MODE_NORMAL, page);
        gui_playback_summary_stop(page);
        g_play_mode = PLAY_MODE_NORMAL;
        gui_playback_start_current_mode(page, 1);
        break;
    case SUMMARY_PLAY:
        // Play starts from the stopped state alone, so a press during a running summary does not
        // start it a second time.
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
    gui_look_fill(hdc, rect, bar, COLOR_BAR);
}

void gui_playback_summary_show_playing(HWND bar) {
    gui_playback_btbar_show(bar, SUMMARY_PAUSE, true);
    gui_playback_btbar_show(bar, SUMMARY_PLAY, false);
}

// Gives the same picture as a newly created bar, since kRows creates the pause button hidden and
// the play button visible.
void gui_playback_summary_show_stopped(HWND bar) {
    gui_playback_btbar_show(bar, SUMMARY_PLAY, true);
    gui_playback_btbar_show(bar, SUMMARY_PAUSE, false);
}

LRESULT gui_playback_btbar_summary_proc(HWND page, UINT message, WPARAM wParam, LPARAM lParam) {
    return gui_sheet_proc(kSheet, page, message, wParam, lParam);
}
