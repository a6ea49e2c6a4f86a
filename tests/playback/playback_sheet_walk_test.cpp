// The sheet walk of the playback page and its dialogs (support/sheet_walk.h):
// the page reached through the top bar, the windows of each screen count,
// full screen, the cut mode, the recorded spans on the time bar, and the tag
// dialog. States a device without a playback engine never reaches (a
// running playback) are set before the picture is taken.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "app/frame/all_window.h"
#include "app/playback/playback_btbar.h"
#include "app/playback/playback_sidebar.h"
#include "app/playback/playback_state.h"
#include "app/playback/tag_add_dialog.h"
#include "dialog.h"
#include "message.h"
#include "message_numbers.h"
#include "support/backend_fixture.h"
#include "app_support/control_sweep.h"
#include "app_support/sheet_walk.h"
#include "playback/playback_gui_support.h"
#include "trackbar.h"
#include "window.h"
#include "window_attributes.h"

namespace {

HWND Bar() { return gui_playback_bar(gui_playback_page_find(), PLAYBACK_BTBAR); }

void Command(HWND bar, int id) {
    mg_SendMessage(bar, MSG_COMMAND, static_cast<WPARAM>(id), static_cast<LPARAM>(gui_sheet_ctrl(bar, id)));
}

// The playback page as a playing playback of n windows leaves it.
std::function<void(HWND)> Screens(int n) {
    return [n](HWND sheet) {
        PlaybackPageSettled();
        g_playback_state.play_state = PLAY_STATE_PLAYING;
        Command(Bar(), BTBAR_SCREENS_ITEM + n);
    };
}

void FullScreen(HWND sheet) {
    Screens(4)(sheet);
    Command(Bar(), BTBAR_FULLSCR);
    // The pointer at the bottom edge, in the middle of this screen's page,
    // brings the bottom bar up.
    Rect client{};
    const HWND page = gui_playback_page_find();
    mg_GetClientRect(page, &client);
    mg_SendMessage(page, MSG_MOUSEMOVE, 0, static_cast<LPARAM>((client.bottom - 2) << 16 | client.right / 2));
}

void CutMode(HWND sheet) {
    Screens(4)(sheet);
    Command(Bar(), BTBAR_CUT);
}

void RecordedSpans(HWND sheet) {
    Screens(4)(sheet);
    const int32_t checked[16] = {1, 2, 3, 4};
    gui_playback_sidebar_chan_set_checks(gui_playback_bar(gui_playback_page_find(), PLAYBACK_SIDEBAR), checked);
    mg_SendMessage(gui_sheet_ctrl(Bar(), BTBAR_TIMEBAR), TRACKBAR_SETTIME, 0, FIXTURE_NOW);
}

std::shared_ptr<void> TestBackEnd() { return std::make_shared<FixtureBackend>(); }

const SheetRow kSheets[] = {
    {"page_playback", gui_allwin_open, TopBarPage(1), nullptr},
    {"page_playback_zh", gui_allwin_open, TopBarPage(1), nullptr},
    {"page_playback_screens1", gui_allwin_open, Screens(1), nullptr},
    {"page_playback_screens2", gui_allwin_open, Screens(2), nullptr},
    {"page_playback_screens4", gui_allwin_open, Screens(4), nullptr},
    {"page_playback_screens6", gui_allwin_open, Screens(6), nullptr},
    {"page_playback_screens8", gui_allwin_open, Screens(8), nullptr},
    {"page_playback_screens9", gui_allwin_open, Screens(9), nullptr},
    {"page_playback_screens16", gui_allwin_open, Screens(16), nullptr},
    {"page_playback_screens32", gui_allwin_open, Screens(32), nullptr},
    {"page_playback_screens64", gui_allwin_open, Screens(64), nullptr},
    {"page_playback_fullscreen", gui_allwin_open, FullScreen, nullptr},
    {"page_playback_cut", gui_allwin_open, CutMode, nullptr},
    {"page_playback_recorded_spans", gui_allwin_open, RecordedSpans, TestBackEnd},
    {"dialog_playback_tagadd", [](HWND o) { return gui_playback_tagadd_open(TAGADD_MODE_ADD, -1, o); }, nullptr,
     nullptr},
    {"dialog_playback_tagadd_empty", [](HWND o) { return gui_playback_tagadd_open(TAGADD_MODE_ADD, -1, o); },
     [](HWND dlg) { Command(dlg, TAGADD_OK); }, nullptr},
    {"dialog_playback_tagedit", [](HWND o) { return gui_playback_tagadd_open(TAGADD_MODE_EDIT, 0, o); }, nullptr,
     nullptr},
};

class PlaybackSheetWalkGallery : public SheetWalkTest, public ::testing::WithParamInterface<SheetRow> {
protected:
    void SetUp() override {
        SheetWalkTest::SetUp();
        SkipLiveViewFullScreen();
    }
};

TEST_P(PlaybackSheetWalkGallery, OpensWithEveryKeyAndClosesCleanly) { Walk(GetParam()); }

INSTANTIATE_TEST_SUITE_P(Sheets, PlaybackSheetWalkGallery, ::testing::ValuesIn(kSheets), SheetRowName);

// Every control of these views used by pointer and keys (control_sweep.h).
class PlaybackSweep : public SheetSweepTest {};

TEST_F(PlaybackSweep, EveryControlAnswersItsGestures) {
    Sweep(kSheets);
}

}  // namespace
