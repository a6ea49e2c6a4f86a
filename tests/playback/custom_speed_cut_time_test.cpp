// The custom playback dialog (speeds by slider, the legend's tip switch) and
// the cut time input (the cut markers of the mode's time bar, typed).
#include <gtest/gtest.h>

#include "app/search/export_path_dialog.h"

#include <string>

#include "app/frame/all_window.h"
#include "app/kit/output_context.h"
#include "app/kit/sheet.h"
#include "app/playback/custom_speed_dialog.h"
#include "app/playback/cut_time_dialog.h"
#include "app/playback/playback_btbar.h"
#include "app/playback/playback_state.h"
#include "button.h"
#include "datetime_picker.h"
#include "dialog.h"
#include "message.h"
#include "message_numbers.h"
#include "playback/playback_gui_support.h"
#include "support/backend_fixture.h"
#include "trackbar.h"
#include "window.h"
#include "window_attributes.h"

namespace {

class CustomSpeedDialogTest : public PlaybackGuiSuite {
protected:
    void SetUp() override {
        PlaybackGuiSuite::SetUp();
        g_playback_custom[CUSTOM_TIP_ON] = 1;
        g_playback_custom[CUSTOM_NORMAL_POS] = 4;
        g_playback_custom[CUSTOM_EFFECT_POS] = 1;
    }
    static std::string Text(HWND dlg, int id) {
        const char* caption = GetWindowCaption(mg_GetDlgItem(dlg, id));
        return caption ? caption : "";
    }
    static int Pos(HWND dlg, int id) {
        return static_cast<int>(mg_SendMessage(mg_GetDlgItem(dlg, id), TRACKBAR_GETPOS, 0, 0));
    }
    // The slider dragged to position: the dialog hears of it as a change.
    static void Slide(HWND dlg, int id, int position, int code = TRACKBAR_N_CHANGED) {
        mg_SendMessage(mg_GetDlgItem(dlg, id), TRACKBAR_SETPOS, static_cast<WPARAM>(position), 0);
        mg_SendMessage(dlg, MSG_COMMAND, static_cast<WPARAM>(id | code << 16), 0);
    }
    static bool Checked(HWND dlg) {
        return (mg_SendMessage(mg_GetDlgItem(dlg, CUSTOM_TIP), BUTTON_GETCHECK, 0, 0) & BST_CHECKMASK) == BST_CHECKED;
    }
};

TEST_F(CustomSpeedDialogTest, OpensWithTheSettingsAndNamesEachSliderPosition) {
    int code = -1;
    Inside([&] {
        const HWND dlg = mg_GetActiveWindow();
        EXPECT_EQ(Pos(dlg, CUSTOM_NORMAL), 4);
        EXPECT_EQ(Text(dlg, CUSTOM_NORMAL_TIP), "8X");
        EXPECT_EQ(Pos(dlg, CUSTOM_EFFECT), 1);
        EXPECT_EQ(Text(dlg, CUSTOM_EFFECT_TIP), "1X");
        EXPECT_FALSE(Checked(dlg));
        EXPECT_EQ(Text(dlg, CUSTOM_NORMAL_TITLE), "Normal records");
        // Every position has its name; the drag's notice updates it too.
        const char* names[] = {"1X", "2X", "4X", "8X", "16X", "32X", "64X", "128X", "256X", "XMAX"};
        for (int p = 1; p <= 10; p++) {
            Slide(dlg, CUSTOM_NORMAL, p, p % 2 ? TRACKBAR_N_CHANGED : TRACKBAR_N_DRAGGED);
            EXPECT_EQ(Text(dlg, CUSTOM_NORMAL_TIP), names[p - 1]) << p;
        }
        Slide(dlg, CUSTOM_EFFECT, 7);
        EXPECT_EQ(Text(dlg, CUSTOM_EFFECT_TIP), "64X");
        // The buttons sit on the row above the dialog's bottom edge.
        Rect client{}, ok{};
        mg_GetClientRect(dlg, &client);
        mg_GetWindowRect(mg_GetDlgItem(dlg, CUSTOM_OK), &ok);
        EXPECT_GT(ok.top, client.bottom / 2);
        EXPECT_LE(ok.bottom, client.bottom);
        mg_SendMessage(mg_GetDlgItem(dlg, CUSTOM_TIP), BUTTON_SETCHECK, BST_CHECKED, 0);
        Command(dlg, CUSTOM_OK);
    });
    code = gui_playback_custom_open(Owner());
    EXPECT_EQ(code, 0);
    EXPECT_EQ(g_playback_custom[CUSTOM_NORMAL_POS], 10);
    EXPECT_EQ(g_playback_custom[CUSTOM_EFFECT_POS], 7);
    EXPECT_EQ(g_playback_custom[CUSTOM_TIP_ON], 0);  // checked: only the arrow opens it
    EXPECT_EQ(g_modal_level[0], 0);
}

TEST_F(CustomSpeedDialogTest, CancelAndEscKeepTheSettings) {
    g_playback_custom[CUSTOM_TIP_ON] = 0;
    Inside([&] {
        const HWND dlg = mg_GetActiveWindow();
        EXPECT_TRUE(Checked(dlg));
        Slide(dlg, CUSTOM_NORMAL, 9);
        mg_SendMessage(mg_GetDlgItem(dlg, CUSTOM_TIP), BUTTON_SETCHECK, BST_UNCHECKED, 0);
        Command(dlg, CUSTOM_CANCEL);
    });
    EXPECT_EQ(gui_playback_custom_open(Owner()), 0);  // Cancel ends it with 0 as OK does
    Inside([&] {
        const HWND dlg = mg_GetActiveWindow();
        Slide(dlg, CUSTOM_EFFECT, 3);
        mg_SendMessage(dlg, MSG_CLOSE, 0, 0);  // what Esc does
    });
    gui_playback_custom_open(Owner());
    EXPECT_EQ(g_playback_custom[CUSTOM_NORMAL_POS], 4);
    EXPECT_EQ(g_playback_custom[CUSTOM_EFFECT_POS], 1);
    EXPECT_EQ(g_playback_custom[CUSTOM_TIP_ON], 0);
    EXPECT_EQ(g_modal_level[0], 0);
}

class CutTimeInputTest : public PlaybackGuiSuite {
protected:
    static int64_t Shown(HWND input, int id) {
        int64_t t = 0;
        mg_SendMessage(mg_GetDlgItem(input, id), DATETIME_GETDATE, reinterpret_cast<WPARAM>(&t), 0);
        return t;
    }
    static void Type(HWND input, int id, uint32_t t) {
        mg_SendMessage(mg_GetDlgItem(input, id), DATETIME_SETDATE, t, 0);
    }
    static void Markers(HWND timebar, int64_t* start, int64_t* end) {
        mg_SendMessage(timebar, TRACKBAR_GETCUTRANGE, reinterpret_cast<WPARAM>(start), reinterpret_cast<LPARAM>(end));
    }
    // The input opened above bar's "l_cut_time" as the bar opens it.
    static HWND Open(HWND bar) {
        Rect r{};
        mg_GetWindowRect(bar, &r);
        int x = r.left + 200, y = r.top;
        mg_ClientToScreen(mg_GetParent(bar), &x, &y);
        const HWND input = gui_playback_cuttime_open(y, bar, x);
        Pump();
        return input;
    }
};

TEST_F(CutTimeInputTest, TheMarkersAreShownAndWrittenBackAsTyped) {
    OnPlaybackPage([&](HWND page) {
        Playing();
        const HWND bar = gui_playback_bar(page, PLAYBACK_BTBAR);
        const HWND timebar = gui_sheet_ctrl(bar, BTBAR_TIMEBAR);
        ASSERT_NE(timebar, HWND_INVALID);
        mg_SendMessage(timebar, TRACKBAR_SETTIME, 0, FIXTURE_NOW);
        mg_SendMessage(timebar, TRACKBAR_SETCUTRANGE, FIXTURE_NOW - 600, FIXTURE_NOW + 300);
        const HWND input = Open(bar);
        ASSERT_NE(input, HWND_INVALID);
        EXPECT_EQ(g_cuttime_hwnd, input);
        EXPECT_EQ(Shown(input, CUTTIME_START), FIXTURE_NOW - 600);
        EXPECT_EQ(Shown(input, CUTTIME_END), FIXTURE_NOW + 300);
        // It stands with its bottom edge at the point it was given.
        Rect r{};
        mg_GetWindowRect(input, &r);
        Rect barRect{};
        mg_GetWindowRect(bar, &barRect);
        int y = barRect.top, x = 0;
        mg_ClientToScreen(mg_GetParent(bar), &x, &y);
        EXPECT_EQ(r.bottom, y);
        // The end before the start goes to the time bar as typed; the bar
        // orders its markers itself.
        Type(input, CUTTIME_START, FIXTURE_NOW + 120);
        Type(input, CUTTIME_END, FIXTURE_NOW - 60);
        Command(input, CUTTIME_OK);
        EXPECT_FALSE(mg_IsWindow(input));
        EXPECT_EQ(g_cuttime_hwnd, HWND_INVALID);
        int64_t start = 0, end = 0;
        Markers(timebar, &start, &end);
        EXPECT_EQ(end, FIXTURE_NOW - 60);
        EXPECT_EQ(start, end);
        // Cancel writes nothing.
        const HWND again = Open(bar);
        Type(again, CUTTIME_START, FIXTURE_NOW - 3600);
        Command(again, CUTTIME_CANCEL);
        EXPECT_FALSE(mg_IsWindow(again));
        Markers(timebar, &start, &end);
        EXPECT_EQ(start, FIXTURE_NOW - 60);
    });
}

// The small screen lays out 704 pixels across an output drawn larger: the
// input opened at the bar's right end is moved back whole onto it.
TEST_F(CutTimeInputTest, OnTheSmallScreenItStaysWholeOnTheScreen) {
    UseScreenOf(g_AuxOutput);
    OnPlaybackPage([&](HWND page) {
        const HWND bar = gui_playback_bar(page, PLAYBACK_BTBAR);
        Rect barRect{};
        mg_GetWindowRect(bar, &barRect);
        int x = barRect.right, y = barRect.top;
        mg_ClientToScreen(mg_GetParent(bar), &x, &y);
        const HWND input = gui_playback_cuttime_open(y, bar, x);
        ASSERT_NE(input, HWND_INVALID);
        int uiW = 0, uiH = 0;
        GetCurResWandH(g_CurOutput, &uiW, &uiH);
        Rect r{};
        mg_GetWindowRect(input, &r);
        EXPECT_GE(r.left, 0);
        EXPECT_GE(r.top, 0);
        EXPECT_LE(r.right, uiW);
        EXPECT_LE(r.bottom, uiH);
        Command(input, CUTTIME_CANCEL);
    });
}

TEST_F(CutTimeInputTest, ExportWithoutAFolderKeepsTheInputOpenAndTheMarkers) {
    OnPlaybackPage([&](HWND page) {
        Playing();
        const HWND bar = gui_playback_bar(page, PLAYBACK_BTBAR);
        const HWND timebar = gui_sheet_ctrl(bar, BTBAR_TIMEBAR);
        mg_SendMessage(timebar, TRACKBAR_SETTIME, 0, FIXTURE_NOW);
        mg_SendMessage(timebar, TRACKBAR_SETCUTRANGE, FIXTURE_NOW - 600, FIXTURE_NOW + 300);
        const HWND input = Open(bar);
        Type(input, CUTTIME_START, FIXTURE_NOW - 100);
        // No export folder is set here: the folder choice opens and the
        // user gives up.
        bool chose = false;
        InsideWhen([] { return g_exportpath_hwnd != HWND_INVALID; },
                   [&] {
                       chose = true;
                       Command(g_exportpath_hwnd, EXPORTPATH_CLOSE);
                   });
        Command(input, CUTTIME_EXPORT);
        EXPECT_TRUE(chose);
        EXPECT_TRUE(mg_IsWindow(input));
        EXPECT_EQ(g_cuttime_hwnd, input);
        int64_t start = 0, end = 0;
        Markers(timebar, &start, &end);
        EXPECT_EQ(start, FIXTURE_NOW - 600);
        // A second opening replaces the first; a press in the full-screen
        // window closes the input.
        const HWND second = Open(bar);
        // The first is gone: one cut time input is open (its handle may be
        // used again by any window made since, so it is not asked about).
        HWND open[256];  // every page of the All Window is open too
        const int count = gui_sheet_list_open(open, 256);
        int inputs = 0;
        for (int i = 0; i < count; i++) inputs += gui_sheet_def_of(open[i]) == gui_sheet_def_of(second) ? 1 : 0;
        EXPECT_EQ(inputs, 1);
        EXPECT_EQ(g_cuttime_hwnd, second);
        EXPECT_EQ(Shown(second, CUTTIME_START), FIXTURE_NOW - 600);  // fresh from the bar, not the typed time
        mg_SendMessage(g_allwin_hwnd, MSG_LBUTTONDOWN, 0, static_cast<LPARAM>(500 << 16 | 900));
        Pump();
        EXPECT_FALSE(mg_IsWindow(second));
        EXPECT_EQ(g_cuttime_hwnd, HWND_INVALID);
    });
}

TEST_F(CutTimeInputTest, InTheMultiChannelModeTheMultiChannelBarsMarkersAreEdited) {
    OnPlaybackPage([&](HWND page) {
        Playing();
        const HWND multi = gui_playback_bar(page, PLAYBACK_BTBAR_MULTI);
        ASSERT_NE(multi, HWND_INVALID);
        // The multi-channel bar's time bar, as that bar makes it.
        HWND timebar = gui_sheet_ctrl(multi, BTBAR_TIMEBAR);
        const bool made = timebar == HWND_INVALID;
        if (made)
            timebar = mg_CreateWindowEx("trackbar", "", 0x08008001u, 0x220u, BTBAR_TIMEBAR, 0, 0, 800, 100, multi, 0);
        ASSERT_NE(timebar, HWND_INVALID);
        mg_SendMessage(timebar, TRACKBAR_SETTIME, 0, FIXTURE_NOW);
        mg_SendMessage(timebar, TRACKBAR_SETCUTRANGE, FIXTURE_NOW - 50, FIXTURE_NOW + 50);
        const HWND normal = gui_sheet_ctrl(gui_playback_bar(page, PLAYBACK_BTBAR), BTBAR_TIMEBAR);
        mg_SendMessage(normal, TRACKBAR_SETCUTRANGE, FIXTURE_NOW - 900, FIXTURE_NOW + 900);
        g_play_mode = PLAY_MODE_MULTI;
        const HWND input = Open(gui_playback_bar(page, PLAYBACK_BTBAR));
        EXPECT_EQ(Shown(input, CUTTIME_START), FIXTURE_NOW - 50);
        Type(input, CUTTIME_END, FIXTURE_NOW + 40);
        Command(input, CUTTIME_OK);
        int64_t start = 0, end = 0;
        Markers(timebar, &start, &end);
        EXPECT_EQ(end, FIXTURE_NOW + 40);
        Markers(normal, &start, &end);
        EXPECT_EQ(end, FIXTURE_NOW + 900);
        g_play_mode = PLAY_MODE_NORMAL;
        if (made) mg_DestroyWindow(timebar);
    });
}

}  // namespace
