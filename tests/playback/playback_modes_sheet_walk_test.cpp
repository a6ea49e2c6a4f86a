// The sheet walk of the playback modes (support/sheet_walk.h): each mode
// reached from the normal bottom bar with its side and bottom bars, the
// multi-channel side bar with its channel section closed, the thumbnail
// bar with the tag list, and the side bar's more-conditions page. The
// multi-channel button needs an ability the simulated device lacks and the
// summary button hardware of class 2: the rows give the first and send the
// second's command as its button would.
#include <gtest/gtest.h>

#include <memory>

#include "app/frame/all_window.h"
#include "app/playback/playback_btbar.h"
#include "app/playback/playback_sidebar.h"
#include "app/playback/playback_sidebar_more.h"
#include "app/playback/playback_sidebar_multi.h"
#include "app/playback/playback_state.h"
#include "app/playback/playback_timebar_rows.h"
#include "app/playback/tag_add_dialog.h"
#include "app/playback/thumbnail_bar.h"
#include "app_support/control_sweep.h"
#include "app_support/sheet_walk.h"
#include "backend/device_ability.h"
#include "combobox.h"
#include "cursor.h"
#include "message.h"
#include "message_numbers.h"
#include "playback/playback_gui_support.h"
#include "support/backend_fixture.h"
#include "trackbar.h"
#include "window.h"

namespace {

constexpr uint32_t kMultiButton = 0x80;

HWND Page() { return gui_playback_page_find(); }
HWND Bar(int id) { return gui_playback_bar(Page(), id); }

void Command(HWND bar, int id, int code = 0) {
    mg_SendMessage(bar, MSG_COMMAND, static_cast<WPARAM>(id | code << 16), static_cast<LPARAM>(gui_sheet_ctrl(bar, id)));
}

// A device with the multi-channel button, answering as the fixture does.
struct MultiDevice {
    FixtureBackend backend;
    uint32_t flags = g_device_ability ? g_device_ability->play_flags : 0;
    MultiDevice() {
        if (g_device_ability) g_device_ability->play_flags |= kMultiButton;
    }
    ~MultiDevice() {
        if (g_device_ability) g_device_ability->play_flags = flags;
    }
};

std::shared_ptr<void> Given() { return std::make_shared<MultiDevice>(); }

std::function<void(HWND)> Mode(int id) {
    return [id](HWND) {
        PlaybackPageSettled();
        Command(Bar(PLAYBACK_BTBAR), id);
    };
}

void MultiChannelClosed(HWND sheet) {
    Mode(BTBAR_MULTI)(sheet);
    Command(Bar(PLAYBACK_SIDEBAR_MULTI), SIDEBAR_TITLE_CHANNEL);
}

// Two tags near the middle of the time bar, the pointer resting there: the
// thumbnail bar pops up with the tag list over its big place.
void Thumbnails(HWND sheet) {
    PlaybackPageSettled();
    PlaybackState& s = g_playback_state;
    s.play_state = PLAY_STATE_PLAYING;
    const HWND bar = Bar(PLAYBACK_BTBAR);
    int64_t start = 0, end = 0;
    mg_SendMessage(gui_sheet_ctrl(bar, BTBAR_TIMEBAR), TRACKBAR_GETVIEWRANGE, reinterpret_cast<WPARAM>(&start),
                   reinterpret_cast<LPARAM>(&end));
    gui_playback_tags_free();
    s.tags = new PlaybackTag[2]{{(start + end) / 2, "Gate opened"}, {(start + end) / 2 + 30, "Delivery van"}};
    s.tag_count = 2;
    s.tags_shown = 1;
    const Rect& a = g_playback_rows[0];
    Point cursor{};
    mg_GetCursorPos(&cursor);
    g_playback_hover_pt = cursor;
    mg_SendMessage(g_thumbbar_page, MSG_TIMER, THUMBBAR_TIMER_POPUP, 0);
    // The list lies where the pointer's x puts it: at the tags.
    gui_thumbbar_tags_at(g_thumbbar_page, start, end, a.right - a.left, (a.right - a.left) / 2);
}

std::function<void(HWND)> MorePage(int type) {
    return [type](HWND) {
        PlaybackPageSettled();
        const HWND sidebar = Bar(PLAYBACK_SIDEBAR);
        Command(sidebar, SIDEBAR_TITLE_MORE);
        const HWND more = gui_playback_bar(sidebar, SIDEBAR_TAB_MORE);
        mg_SendMessage(gui_sheet_ctrl(more, MORE_MAIN_TYPE), COMBOBOX_SETSELECTED, static_cast<WPARAM>(type), 0);
        Command(more, MORE_MAIN_TYPE, COMBOBOX_N_SELECTED);
    };
}

const SheetRow kSheets[] = {
    {"page_playback_mode_normal", gui_allwin_open, TopBarPage(1), Given},
    {"page_playback_mode_multi", gui_allwin_open, Mode(BTBAR_MULTI), Given},
    {"page_playback_mode_multi_closed", gui_allwin_open, MultiChannelClosed, Given},
    {"page_playback_mode_summary", gui_allwin_open, Mode(BTBAR_SUMMARY), Given},
    {"page_playback_mode_file", gui_allwin_open, Mode(BTBAR_FILE), Given},
    {"page_playback_thumbnails", gui_allwin_open, Thumbnails, Given},
    {"page_playback_more", gui_allwin_open, MorePage(MORE_TYPE_NONE), Given},
    {"page_playback_more_face", gui_allwin_open, MorePage(MORE_TYPE_FACE), Given},
    {"page_playback_more_space", gui_allwin_open, MorePage(MORE_TYPE_SPACE), Given},
    {"page_playback_more_file", gui_allwin_open, MorePage(MORE_TYPE_FILE), Given},
};

class PlaybackModesGallery : public SheetWalkTest, public ::testing::WithParamInterface<SheetRow> {
protected:
    void SetUp() override {
        SheetWalkTest::SetUp();
        SkipLiveViewFullScreen();
    }
};

TEST_P(PlaybackModesGallery, OpensWithEveryKeyAndClosesCleanly) { Walk(GetParam()); }

INSTANTIATE_TEST_SUITE_P(Sheets, PlaybackModesGallery, ::testing::ValuesIn(kSheets), SheetRowName);

// Every control of these views used by pointer and keys (control_sweep.h).
class PlaybackModesSweep : public SheetSweepTest {};

TEST_F(PlaybackModesSweep, EveryControlAnswersItsGestures) {
    Sweep(kSheets);
}

}  // namespace
