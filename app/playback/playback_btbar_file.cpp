// The file mode's bottom bar.
#include "app/playback/playback_btbar_file.h"

#include "app/kit/sheet.h"
#include "app/kit/sheet_verbs.h"
#include "app/playback/layout_keys.h"
#include "app/playback/playback_bar_steps.h"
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

using K = layout::playback_btbar_file;

// Picture numbers, used both as indices into g_file_bitmaps and as face numbers in kRows. Each
// button's highlighted picture must directly follow its normal one, because Faces() takes the
// hover picture as normal + 1. The divider has no such twin.
enum {
    kBack, kBackHi, kPlay, kPlayHi, kPause, kPauseHi, kStop, kStopHi, kSlow, kSlowHi, kFast, kFastHi, kDivider,
    kBitmapCount
};
// Same order as the enum above, entry for entry. An extra key would not compile, but a forgotten
// one would leave the last entry default-initialised without any complaint from the compiler, so
// change the enum and this table together.
const SheetPicture kPictureKeys[kBitmapCount] = {
    K::file_back_bmp,  K::file_back_hi_bmp,  K::file_play_bmp, K::file_play_hi_bmp, K::file_pause_bmp,
    K::file_pause_hi_bmp, K::file_stop_bmp, K::file_stop_hi_bmp, K::file_slow_bmp, K::file_slow_hi_bmp,
    K::file_fast_bmp,  K::file_fast_hi_bmp,  K::file_divider_bmp,
};
Bitmap g_file_bitmaps[kBitmapCount];

// Each button: normal and pressed its picture, hover its "_hi" picture.
constexpr SheetFaces Faces(int8_t normal) { return {normal, static_cast<int8_t>(normal + 1), normal}; }
// Play starts visible and pause hidden, the same pair of states that gui_playback_file_btbar_reset
// restores. As an example of the faces, Faces(kSlow) gives 8, 9, 8: slow.bmp at rest and pressed,
// its twin under the pointer.
const SheetCtrl kRows[] = {
    {K::file_back, BTBAR_FILE_BACK, "button", ST_SWITCH_BUTTON, EX_NONE, LOOK_PLAIN, Faces(kBack)},
    {K::file_play, BTBAR_FILE_PLAY, "button", ST_SWITCH_BUTTON, EX_NONE, LOOK_PLAIN, Faces(kPlay)},
    {K::file_pause, BTBAR_FILE_PAUSE, "button", ST_SWITCH_BUTTON_HIDDEN, EX_NONE, LOOK_PLAIN, Faces(kPause)},
    {K::file_stop, BTBAR_FILE_STOP, "button", ST_SWITCH_BUTTON, EX_NONE, LOOK_PLAIN, Faces(kStop)},
    {K::file_slow, BTBAR_FILE_SLOW, "button", ST_SWITCH_BUTTON, EX_NONE, LOOK_PLAIN, Faces(kSlow)},
    {K::file_fast, BTBAR_FILE_FAST, "button", ST_SWITCH_BUTTON, EX_NONE, LOOK_PLAIN, Faces(kFast)},
    {K::file_divider, BTBAR_FILE_DIVIDER, "static", ST_PICTURE_REAL, EX_TRANSPARENT, LOOK_PLAIN, {kDivider}, {}, -1,
     true},
    {K::file_speed, BTBAR_FILE_SPEED, "static", ST_TEXT_CENTRED_LINE, EX_TRANSPARENT, LOOK_BAR_SPEED},
    {K::file_progress, BTBAR_FILE_PROGRESS, "trackbar", ST_SLIDER_PLAIN, EX_TRANSPARENT, LOOK_PLAIN, {}, {0, 100}, -1,
     true},
};

// Seeking has no back-end call: the released position is read, nothing more.
void OnProgress(HWND bar, int id) { gui_ctrl_send(bar, id, TRACKBAR_GETPOS, 0, 0); }


// The first row covers the run of ids from BTBAR_FILE_BACK to BTBAR_FILE_FAST, 16384 to 16389, so
// a new button belongs inside that run or needs a row of its own. The slider, at 16447, lies
// outside it and answers to its release only.
const SheetCommand kCommands[] = {
    {BTBAR_FILE_BACK, BUTTON_N_CLICKED, gui_playback_btbar_file_on_command, BTBAR_FILE_FAST},
    {BTBAR_FILE_PROGRESS, TRACKBAR_N_RELEASED, OnProgress},
};

const SheetDef kSheet = SheetDef(layout::playbackwin::tab_btbar_file, SHEET_PAGE, SHEET_AT_LAYOUT)
                            .bitmaps(kPictureKeys, g_file_bitmaps)
                            .rows(kRows)
                            .rows_by_step()
                            .commands(kCommands)
                            .create_controls(gui_playback_btbar_file_create)
                            .painted_fill(COLOR_BAR)
                            .on_paint(gui_playback_btbar_plain_paint);

}  // namespace

void gui_playback_btbar_file_create(HWND bar) { gui_sheet_create_rows(bar); }

// The clicked control's id picks the step. The steps work on the page rather than the bar, so the
// page is looked up first.
void gui_playback_btbar_file_on_command(HWND bar, int id) {
    const HWND page = gui_playback_btbar_page_of(bar);
    switch (id) {
    case BTBAR_FILE_BACK: gui_playback_file_to_normal(page); break;
    case BTBAR_FILE_PLAY: gui_playback_file_start(page); break;
    case BTBAR_FILE_PAUSE: g_playback_state.speed_index = PLAY_SPEED_NONE; break;
    case BTBAR_FILE_STOP: gui_playback_file_stop(page); break;
    default: break;  // slower and faster have no back-end call
    }
}

// The order matters: both switches take g_play_mode as the mode being left, so it may change only
// after them, and it must change before the start, which goes by the current mode.
void gui_playback_file_to_normal(HWND page) {
    gui_playback_sidebar_switch(g_play_mode, PLAY_MODE_NORMAL, page);
    gui_playback_btbar_switch(g_play_mode, PLAY_MODE_NORMAL, page);
    gui_playback_file_stop(page);
    g_play_mode = PLAY_MODE_NORMAL;
    gui_playback_start_current_mode(page, 1);
}

// Touches only the play and pause pair and the slider. The speed text and g_playback_state stay as
// they are, so a caller that needs those reset must do it separately.
void gui_playback_file_btbar_reset(HWND bar) {
    gui_playback_btbar_show(bar, BTBAR_FILE_PLAY, true);
    gui_playback_btbar_show(bar, BTBAR_FILE_PAUSE, false);
    gui_ctrl_send(bar, BTBAR_FILE_PROGRESS, TRACKBAR_SETPOS, 0, 0);
}

LRESULT gui_playback_btbar_file_proc(HWND page, UINT message, WPARAM wParam, LPARAM lParam) {
    return gui_sheet_proc(kSheet, page, message, wParam, lParam);
}
