// The playback page's views walked one after the other in one row, each
// view's controls dumped for the control-table check as the step that
// showed it (app_support/control_dump.h): the normal bottom bar, then the
// file, summary and multi-channel bars in turn, each reached by its mode's
// command as its button would send it (the simulated board never reports
// the summarising hardware that makes the summary button). Pictured at the
// last.
#include <gtest/gtest.h>

#include <memory>

#include "app/frame/all_window.h"
#include "app/playback/playback_btbar.h"
#include "app/playback/playback_btbar_file.h"
#include "app/playback/playback_btbar_summary.h"
#include "app/playback/playback_state.h"
#include "app_support/control_dump.h"
#include "app_support/control_sweep.h"
#include "app_support/sheet_walk.h"
#include "backend/device_ability.h"
#include "message.h"
#include "playback/playback_gui_support.h"
#include "support/backend_fixture.h"
#include "window.h"

namespace {

constexpr uint32_t kMultiButton = 0x80;

// The test back end with the multi-channel button.
struct EveryModeDevice {
    FixtureBackend backend;
    uint32_t flags = g_device_ability ? g_device_ability->play_flags : 0;
    EveryModeDevice() {
        if (g_device_ability) g_device_ability->play_flags |= kMultiButton;
    }
    ~EveryModeDevice() {
        if (g_device_ability) g_device_ability->play_flags = flags;
    }
};

HWND Bar(int id) { return gui_playback_bar(gui_playback_page_find(), id); }

// The mode button's click, as the bar's own command.
void Click(HWND bar, int id) {
    mg_SendMessage(bar, MSG_COMMAND, static_cast<WPARAM>(id), static_cast<LPARAM>(gui_sheet_ctrl(bar, id)));
}

void EveryMode(HWND sheet) {
    PlaybackPageSettled();
    DumpViewStep(sheet, "normal");
    Click(Bar(PLAYBACK_BTBAR), BTBAR_FILE);
    DumpViewStep(sheet, "file");
    Click(Bar(PLAYBACK_BTBAR_FILE), BTBAR_FILE_BACK);
    Click(Bar(PLAYBACK_BTBAR), BTBAR_SUMMARY);
    DumpViewStep(sheet, "summary");
    Click(Bar(PLAYBACK_BTBAR_SUMMARY), SUMMARY_BACK);
    Click(Bar(PLAYBACK_BTBAR), BTBAR_MULTI);
}

const SheetRow kSheets[] = {
    {"page_playback_every_mode", gui_allwin_open, EveryMode,
     [] { return std::shared_ptr<void>(std::make_shared<EveryModeDevice>()); }},
};

class PlaybackViewsWalk : public SheetWalkTest, public ::testing::WithParamInterface<SheetRow> {
protected:
    void SetUp() override {
        SheetWalkTest::SetUp();
        SkipLiveViewFullScreen();
    }
};

TEST_P(PlaybackViewsWalk, EachModeInTurnThenTheLast) { Walk(GetParam()); }

INSTANTIATE_TEST_SUITE_P(Sheets, PlaybackViewsWalk, ::testing::ValuesIn(kSheets), SheetRowName);

// Every control of these views used by pointer and keys (control_sweep.h).
class PlaybackViewsSweep : public SheetSweepTest {};

TEST_F(PlaybackViewsSweep, EveryControlAnswersItsGestures) {
    Sweep(kSheets);
}

}  // namespace
