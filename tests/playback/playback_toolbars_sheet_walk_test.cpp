// The sheet walk of the tool bars over a playing window, the smart-search
// drawing, the custom speed and cut time dialogs and the tag tips
// (support/sheet_walk.h). A running playback is a state the simulated
// device never reaches: it is set before the picture is taken.
#include <gtest/gtest.h>

#include <memory>

#include "app/frame/all_window.h"
#include "app/playback/custom_speed_dialog.h"
#include "app/playback/cut_time_dialog.h"
#include "app/playback/playback_btbar.h"
#include "app/playback/playback_state.h"
#include "app/playback/playback_toolbars.h"
#include "app/playback/playback_windows.h"
#include "app/playback/smart_search_areas.h"
#include "app/playback/tag_tip_window.h"
#include "app_support/control_sweep.h"
#include "app_support/sheet_walk.h"
#include "dialog.h"
#include "message.h"
#include "message_numbers.h"
#include "playback/playback_gui_support.h"
#include "support/backend_fixture.h"
#include "trackbar.h"
#include "window.h"
#include "window_attributes.h"

namespace {

// Brings the playback page or the custom speed dialog into one state per row of kSheets, for the
// gallery to walk and the sweep to work through. A row names an opener, a step that sets the
// state, and a back end where the state needs one. The page steps build on ToolBar, which puts
// four windows up and the pointer over window 1; the others then press buttons or send pointer
// messages at fractions of a window. The page is looked up anew for each message, so no handle is
// kept between rows.
HWND Page() { return gui_playback_page_find(); }
HWND Bar(int id) { return gui_playback_bar(Page(), id); }

// Packs the command with the id in the low 16 bits and the code in the high 16, and the control's
// handle as the other parameter. Code 0 is a press; code 6 gives id + 6 * 65536, the hover that
// opens the ex bar.
void Send(HWND bar, int id, int code = 0) {
    mg_SendMessage(bar, MSG_COMMAND, static_cast<WPARAM>(id | code << 16), static_cast<LPARAM>(gui_sheet_ctrl(bar, id)));
}

Rect WindowRect(int window) {
    Rect r{};
    gui_playback_window_rect(&r, window, Page());
    return r;
}

// x has to lie between 0 and 65535: a negative x would set the high bits as well and spoil y.
void Point(UINT message, int x, int y) { mg_SendMessage(Page(), message, 0, static_cast<LPARAM>(y << 16 | x)); }

// Takes the point as a share of the window, so the gestures fit whatever size the layout gives it.
// In a window from 100 to 500, fx 0.5 gives 100 + 200 = 300; fractions of a pixel are dropped.
void At(UINT message, int window, float fx, float fy) {
    const Rect r = WindowRect(window);
    Point(message, r.left + static_cast<int>(fx * static_cast<float>(r.right - r.left)),
          r.top + static_cast<int>(fy * static_cast<float>(r.bottom - r.top)));
}

// Four windows playing with the tool bar over window 1.
void ToolBar(HWND) {
    // The order matters: the state is set to playing before the pointer moves, because no bar
    // comes up over a stopped page, and the layout is chosen before window 1 is measured.
    PlaybackPageSettled();
    g_playback_state.play_state = PLAY_STATE_PLAYING;
    Send(Bar(PLAYBACK_BTBAR), BTBAR_SCREENS_ITEM + 4);
    At(MSG_MOUSEMOVE, 1, 0.5f, 0.5f);
}

void ExDrawing(HWND sheet) {
    ToolBar(sheet);
    Send(Bar(PLAYBACK_TOOLBAR), TOOLBAR_LINE, 6);
}

void ExVolume(HWND sheet) {
    ToolBar(sheet);
    Send(Bar(PLAYBACK_TOOLBAR), TOOLBAR_AUDIO_CLOSE, 6);
}

std::function<void(HWND)> Pressed(int id) {
    // Captures id by value, so the step still works when a row runs it long after Pressed has
    // returned.
    return [id](HWND sheet) {
        ToolBar(sheet);
        Send(Bar(PLAYBACK_TOOLBAR), id);
    };
}

void ZoomStopped(HWND sheet) {
    ToolBar(sheet);
    // Stopped only once the bar is up; with the state set earlier, the pointer would bring up no
    // bar to press.
    g_playback_state.play_state = PLAY_STATE_STOPPED;
    Send(Bar(PLAYBACK_TOOLBAR), TOOLBAR_DIGITZOOM);
}

void LineDrawn(HWND sheet) {
    ToolBar(sheet);
    Send(Bar(PLAYBACK_TOOLBAR), TOOLBAR_LINE);
    // The two ends of a rising diagonal, lower left and then upper right, followed by a right
    // press in the middle. RegionDrawing sends no right press after its points.
    At(MSG_LBUTTONDOWN, 1, 0.2f, 0.8f);
    At(MSG_LBUTTONDOWN, 1, 0.8f, 0.2f);
    At(MSG_RBUTTONDOWN, 1, 0.5f, 0.5f);
}

void RegionDrawing(HWND sheet) {
    ExDrawing(sheet);
    Send(Bar(PLAYBACK_TOOLBAR_EX), TOOLBAR_EX_REGION);
    At(MSG_LBUTTONDOWN, 1, 0.15f, 0.2f);
    At(MSG_LBUTTONDOWN, 1, 0.8f, 0.15f);
    At(MSG_LBUTTONDOWN, 1, 0.85f, 0.8f);
}

void MotionGrid(HWND sheet) {
    ExDrawing(sheet);
    Send(Bar(PLAYBACK_TOOLBAR_EX), TOOLBAR_EX_MOTION);
    // A drag given by its ends alone, with no move in between.
    At(MSG_LBUTTONDOWN, 1, 0.3f, 0.3f);
    At(MSG_LBUTTONUP, 1, 0.6f, 0.55f);
}

void CutTime(HWND sheet) {
    ToolBar(sheet);
    const HWND bar = Bar(PLAYBACK_BTBAR);
    // The time bar already stands at the fixture's time when the cut mode is entered and its time
    // input opened.
    mg_SendMessage(gui_sheet_ctrl(bar, BTBAR_TIMEBAR), TRACKBAR_SETTIME, 0, FIXTURE_NOW);
    Send(bar, BTBAR_CUT);
    Send(bar, BTBAR_CUT_TIME);
}

void TagTips(HWND sheet) {
    ToolBar(sheet);
    Rect r = WindowRect(0);
    // Draws the area in by 2 on each side, so a window 400 wide leaves 396. The three tips are
    // opened with this same rectangle.
    r.left += 2, r.top += 2, r.right -= 2, r.bottom -= 2;
    for (const char* name : {"Front door", "Delivery", "Garage opened"}) gui_playback_tagtipwin_open(Page(), &r, name);
}

void SlidersMoved(HWND dlg) {
    // The new position is followed by a notification sent by hand, so the dialog's handler runs.
    // 10 and 6 differ from the 4 and 1 that OpenCustom sets, so both sliders leave their start.
    mg_SendMessage(mg_GetDlgItem(dlg, CUSTOM_NORMAL), TRACKBAR_SETPOS, 10, 0);
    mg_SendMessage(dlg, MSG_COMMAND, static_cast<WPARAM>(CUSTOM_NORMAL | TRACKBAR_N_CHANGED << 16), 0);
    mg_SendMessage(mg_GetDlgItem(dlg, CUSTOM_EFFECT), TRACKBAR_SETPOS, 6, 0);
    mg_SendMessage(dlg, MSG_COMMAND, static_cast<WPARAM>(CUSTOM_EFFECT | TRACKBAR_N_CHANGED << 16), 0);
}

// A shared_ptr<void> still destroys the FixtureBackend properly, as its deleter is fixed at
// creation. The back end lives as long as the caller holds the pointer.
std::shared_ptr<void> TestBackEnd() { return std::make_shared<FixtureBackend>(); }

int OpenCustom(HWND owner) {
    // The array is global and outlives a dialog, so it is set before each opening to give both
    // custom rows the same start.
    g_playback_custom[CUSTOM_TIP_ON] = 1;
    g_playback_custom[CUSTOM_NORMAL_POS] = 4;
    g_playback_custom[CUSTOM_EFFECT_POS] = 1;
    return gui_playback_custom_open(owner);
}

// The capture press stands here twice, once without a back end and once with one, for the failed
// and the successful picture.
const SheetRow kSheets[] = {
    {"page_playback_toolbar", gui_allwin_open, ToolBar, nullptr},
    {"page_playback_toolbar_ex_drawing", gui_allwin_open, ExDrawing, nullptr},
    {"page_playback_toolbar_ex_volume", gui_allwin_open, ExVolume, nullptr},
    {"page_playback_capture_fail", gui_allwin_open, Pressed(TOOLBAR_CAPTURE), nullptr},
    {"page_playback_capture", gui_allwin_open, Pressed(TOOLBAR_CAPTURE), TestBackEnd},
    {"page_playback_lock_fail", gui_allwin_open, Pressed(TOOLBAR_LOCK), nullptr},
    {"page_playback_need_play", gui_allwin_open, ZoomStopped, nullptr},
    {"page_playback_line_drawn", gui_allwin_open, LineDrawn, nullptr},
    {"page_playback_region_drawing", gui_allwin_open, RegionDrawing, nullptr},
    {"page_playback_motion_grid", gui_allwin_open, MotionGrid, nullptr},
    {"page_playback_cuttime_input", gui_allwin_open, CutTime, nullptr},
    {"page_playback_tagtips", gui_allwin_open, TagTips, nullptr},
    {"dialog_playback_custom", OpenCustom, nullptr, nullptr},
    {"dialog_playback_custom_moved", OpenCustom, SlidersMoved, nullptr},
};

class PlaybackToolbarsSheetWalkGallery : public SheetWalkTest, public ::testing::WithParamInterface<SheetRow> {
protected:
    void SetUp() override {
        SheetWalkTest::SetUp();
        SkipLiveViewFullScreen();
    }
};

TEST_P(PlaybackToolbarsSheetWalkGallery, OpensWithEveryKeyAndClosesCleanly) { Walk(GetParam()); }

INSTANTIATE_TEST_SUITE_P(Sheets, PlaybackToolbarsSheetWalkGallery, ::testing::ValuesIn(kSheets), SheetRowName);

// Every control of these views used by pointer and keys (control_sweep.h).
class PlaybackToolbarsSweep : public SheetSweepTest {};

TEST_F(PlaybackToolbarsSweep, EveryControlAnswersItsGestures) {
    Sweep(kSheets);
}

}  // namespace
