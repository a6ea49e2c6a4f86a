// The camera tool bar: its buttons' states for the window it stands over,
// what each click hands the back end for that channel, its three tabs, and
// the stream information the information tab shows.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "app/kit/digital_zoom.h"
#include "app/kit/hint_box.h"
#include "app/kit/output_context.h"
#include "app/kit/sheet_widgets.h"
#include "app/liveview/preview_cambar.h"
#include "app/liveview/preview_caminfostab.h"
#include "app/liveview/preview_instplay.h"
#include "app/liveview/preview_strategytab.h"
#include "app/liveview/preview_volumntab.h"
#include "app/liveview/ptz_window.h"
#include "app/playback/playback_requests.h"
#include "app_services.h"
#include "app_support/hand_walk.h"
#include "button.h"
#include "crt_time.h"
#include "dialog.h"
#include "host_tools.h"
#include "liveview/live_view_support.h"
#include "liveview/preview_bars_support.h"
#include "message_box.h"
#include "support/backend_fixture.h"
#include "trackbar.h"

namespace {

class CameraBarTest : public LiveViewSuite {
protected:
    static HWND CamBar() { return gui_preview_sheet_page(Live(), PREVIEW_CAMBAR_SHEET); }
    static HWND Button(int id) { return mg_GetDlgItem(CamBar(), id); }
    // The pointer rests over window 1 and brings its bar, as a hand does.
    static void BarOverWindowOne() {
        const Point w0 = Centre(0);
        ASSERT_TRUE(HostPlayInputScriptText(hand::Rest({w0.x, w0.y}).c_str(), "over window 1"));
        ASSERT_TRUE(PumpUntil([] { return !HostInputScriptPlaying() && Shown(Sheet(PREVIEW_CAMBAR_SHEET)); }))
            << "no tool bar over window 1";
    }
    static HWND Tab(int id) { return Sheet(id); }
    static std::string Hint() {
        if (g_hintbox_hwnd == HWND_INVALID) return "";
        const char* text = GetWindowCaption(mg_GetDlgItem(g_hintbox_hwnd, HINTBOX_TEXT_ID));
        return text ? text : "";
    }
    static void CloseHint() {
        if (g_hintbox_hwnd != HWND_INVALID) mg_SendMessage(g_hintbox_hwnd, MSG_CLOSE, 0, 0);
    }
    static std::string Caption(const char* key) { return gui_res_caption("preview_cambar", key); }
};

// PTZ for the sixteen channels only; the audio look for "no window"; the
// record look from the channels that record.
TEST_F(CameraBarTest, ButtonStatesFollowTheWindowValue) {
    FixtureBackend backend;
    backend.records().rec_channels = ChannelSet{};
    backend.records().rec_channels.word[0] = 1u << 4;  // channel 5 records
    InAllWindow([] {
        const struct {
            int v;
            bool ptz;
            const char* audio;
            const char* record;
        } rows[] = {
            {-1, false, "prevcambar_audiooff", "prevcambar_startrec"},
            {0, false, "prevcambar_audio", "prevcambar_startrec"},
            {1, true, "prevcambar_audio", "prevcambar_startrec"},
            {5, true, "prevcambar_audio", "prevcambar_stoprec"},
            {16, true, "prevcambar_audio", "prevcambar_startrec"},
            {17, false, "prevcambar_audio", "prevcambar_startrec"},
        };
        for (const auto& row : rows) {
            SCOPED_TRACE(row.v);
            ShowCambarOver(Live(), row.v, 0);
            EXPECT_EQ(g_cambar_window, row.v);
            EXPECT_EQ(mg_IsWindowEnabled(Button(CAMBAR_PTZ)) != 0, row.ptz);
            EXPECT_EQ(Text(Button(CAMBAR_AUDIO)), Caption(row.audio));
            EXPECT_EQ(Text(Button(CAMBAR_STARTREC)), Caption(row.record));
        }
        // Placed on the bottom edge of the window, centred.
        const Rect bar = RectOf(Sheet(PREVIEW_CAMBAR_SHEET)), w0 = Window(0);
        int left = w0.left, bottom = w0.bottom;
        mg_ScreenToClient(Live(), &left, &bottom);
        EXPECT_EQ(bar.bottom, bottom);
        EXPECT_EQ(bar.left - left, (w0.right - w0.left - (bar.right - bar.left)) / 2);
    });
}

TEST_F(CameraBarTest, InstantPlaybackHandsTheLastFiveMinutesOfTheChannelAndOpensThePane) {
    FixtureBackend backend;
    InAllWindow([&] {
        ShowCambarOver(Live(), 3, 2);
        const Rect bar = RectOf(Sheet(PREVIEW_CAMBAR_SHEET));
        int paneMode = -1;
        Rect pane{};
        Inside([&] {
            const HWND dlg = mg_GetActiveWindow();
            paneMode = gui_output_mode_get(g_CurOutput);
            mg_GetWindowRect(dlg, &pane);
            EXPECT_EQ(g_instplay_total, -1);
            Command(dlg, INSTPLAY_EXIT);
        });
        const int64_t before = _time64(nullptr);
        Command(CamBar(), CAMBAR_INSTPLAY);
        const int64_t after = _time64(nullptr);
        EXPECT_EQ(paneMode, OUTPUT_MODE_INSTPLAY);
        EXPECT_EQ(gui_output_mode_get(g_CurOutput), 0);
        EXPECT_EQ(g_instplay_total, 0);
        // The pane took the bar's place; the bar went, its window kept.
        EXPECT_EQ(pane.right - pane.left, bar.right - bar.left);
        EXPECT_EQ(pane.bottom - pane.top, bar.bottom - bar.top);
        EXPECT_FALSE(Shown(Sheet(PREVIEW_CAMBAR_SHEET)));
        EXPECT_EQ(g_cambar_window, 3);
        const auto request = backend.LastInput<PlayStartRequest>(sc_play_start_instant);
        ASSERT_TRUE(request);
        EXPECT_EQ(request->play_type, PLAY_TYPE_INSTANT);
        EXPECT_EQ(request->enabled, 1);
        EXPECT_EQ(request->output, g_CurOutput);
        EXPECT_EQ(request->channel_count, 1);
        EXPECT_EQ(request->channels[0], 3);
        EXPECT_EQ(request->channels[1], 0);
        EXPECT_EQ(request->body.span.end - request->body.span.start, CAMBAR_INSTPLAY_SECONDS);
        EXPECT_GE(request->body.span.end, before);
        EXPECT_LE(request->body.span.end, after);
        // The output's stored request: play kind 0 and both further values 0xFF.
        const PlaybackOutputRequest& stored = g_playback_req[gui_output_slot(g_CurOutput)];
        EXPECT_EQ(stored.play_kind, 0);
        EXPECT_EQ(stored.further_values[0], 0xFF);
        EXPECT_EQ(stored.further_values[1], 0xFF);
        EXPECT_EQ(stored.end - stored.start, CAMBAR_INSTPLAY_SECONDS);
        // The target is window 0 of the four-window layout.
        const Rect w0 = Window(0);
        EXPECT_EQ(request->target[2], w0.right - w0.left);
        EXPECT_EQ(request->target[3], w0.bottom - w0.top);
    });
}

// The shipped device, by the user's hand: the pointer over a window brings
// the bar, a click on its instant playback button says that nothing was
// recorded, where it can be read (the device's layouts cannot be read, so
// the hint has no window to stand over: the live view's area instead), and
// opens no pane.
TEST_F(CameraBarTest, InstantPlaybackWithoutARecordingSaysSo) {
    InAllWindow([] {
        BarOverWindowOne();
        if (HasFatalFailure()) return;
        ASSERT_TRUE(
            HostPlayInputScriptText(hand::Click(hand::Middle(Button(CAMBAR_INSTPLAY))).c_str(), "instant playback"));
        EXPECT_TRUE(PumpUntil([] { return !HostInputScriptPlaying() && Shown(g_hintbox_hwnd); }));
        EXPECT_EQ(Hint(), Caption("prevcambar_instplay_nofile"));
        if (Shown(g_hintbox_hwnd)) {
            const Rect hint = RectOf(g_hintbox_hwnd), text = RectOf(mg_GetDlgItem(g_hintbox_hwnd, HINTBOX_TEXT_ID));
            EXPECT_GT(text.bottom - text.top, 8) << "a line of text";
            EXPECT_GE(hint.bottom - hint.top, text.bottom - text.top + 8);
            EXPECT_TRUE(hint.left >= 0 && hint.top >= 0 && hint.right <= 1920 && hint.bottom <= 1080)
                << "on the screen: " << hint.left << "," << hint.top << " - " << hint.right << "," << hint.bottom;
        }
        EXPECT_EQ(g_instplay_total, 0) << "no pane";
        EXPECT_TRUE(Shown(Sheet(PREVIEW_CAMBAR_SHEET)));
        EXPECT_EQ(gui_output_mode_get(g_CurOutput), 0);
        CloseHint();
    });
}

// The shipped device, by the user's hand: the bar's record button over
// window 1 says that there is no space to record, in an "Information" box;
// OK leaves the bar as it was, nothing recording.
TEST_F(CameraBarTest, RecordWithoutSpaceSaysSo) {
    InAllWindow([] {
        BarOverWindowOne();
        if (HasFatalFailure()) return;
        // The box's caption, then its texts (held by the step, which may
        // outlast this body when no box comes).
        auto said = std::make_shared<std::vector<std::string>>();
        InsideWhen([] { return GetMsgBoxState() != 0; },
                   [said] {
                       char text[64] = "";
                       mg_GetWindowText(mg_GetActiveWindow(), text, sizeof text);
                       said->push_back(text);
                       for (const std::string& t : AnswerActiveBox(IDOK)) said->push_back(t);
                   },
                   60);
        ASSERT_TRUE(
            HostPlayInputScriptText(hand::Click(hand::Middle(Button(CAMBAR_STARTREC))).c_str(), "record"));
        EXPECT_TRUE(PumpUntil(
            [&] { return !HostInputScriptPlaying() && !said->empty() && GetMsgBoxState() == 0; }, 60));
        ASSERT_FALSE(said->empty()) << "no box";
        EXPECT_EQ(said->front(), "Information");
        EXPECT_NE(std::find(said->begin() + 1, said->end(), Caption("prevcambar_cap_nospace")), said->end());
        EXPECT_TRUE(Shown(Sheet(PREVIEW_CAMBAR_SHEET)));
        EXPECT_EQ(Text(Button(CAMBAR_STARTREC)), Caption("prevcambar_startrec"));
    });
}

TEST_F(CameraBarTest, ClicksActForTheChannelOnly) {
    FixtureBackend backend;
    InAllWindow([&] {
        ShowCambarOver(Live(), 4, 3);
        Command(CamBar(), CAMBAR_CAPTURE);
        EXPECT_EQ(Hint(), Caption("prevcambar_capfail"));
        CloseHint();
        const size_t reads = backend.Calls(sc_if_get_preview_cfg);
        Command(CamBar(), CAMBAR_AUDIO);
        EXPECT_GT(backend.Calls(sc_if_get_preview_cfg), reads);
        EXPECT_EQ(Hint(), Caption("prevcambar_audio_fail"));
        CloseHint();
        g_digitzoom_from_playback = 1;
        Command(CamBar(), CAMBAR_DIGITZOOM);
        EXPECT_EQ(g_digitzoom_window, 4);
        EXPECT_EQ(g_digitzoom_from_playback, 0);
        Seen seen;
        AnswerNext(&seen, IDOK);
        Command(CamBar(), CAMBAR_STARTREC);
        EXPECT_TRUE(seen.shown);
        EXPECT_TRUE(seen.Has(Caption("prevcambar_cap_nospace")));
        // The PTZ window runs with the output in PTZ mode, then the mode is back.
        int ptzMode = -1;
        Inside([&ptzMode] {
            ptzMode = gui_output_mode_get(g_CurOutput);
            mg_SendMessage(g_ptzwin_hwnd, MSG_CLOSE, 0, 0);
        });
        Command(CamBar(), CAMBAR_PTZ);
        EXPECT_EQ(ptzMode, OUTPUT_MODE_PTZ);
        EXPECT_EQ(gui_output_mode_get(g_CurOutput), 0);

        // Over no channel nothing happens.
        ShowCambarOver(Live(), 0, 0);
        g_digitzoom_window = 0;
        backend.ClearCalls();
        for (int id : {CAMBAR_CAPTURE, CAMBAR_INSTPLAY, CAMBAR_DIGITZOOM, CAMBAR_AUDIO, CAMBAR_STARTREC})
            Command(CamBar(), id);
        EXPECT_EQ(g_hintbox_hwnd, HWND_INVALID);
        EXPECT_EQ(g_digitzoom_window, 0);
        EXPECT_EQ(backend.Calls(sc_play_start_instant), 0u);
    });
}

TEST_F(CameraBarTest, TabsOpenAboveTheirButtonsAndClose) {
    InAllWindow([] {
        ShowCambarOver(Live(), 1, 0);
        const struct {
            int button, tab;
        } rows[] = {
            {CAMBAR_AUDIO, PREVIEW_VOLUME_TAB},
            {CAMBAR_STRATEGY, PREVIEW_STRATEGY_TAB},
            {CAMBAR_CAMINFO, PREVIEW_CAMINFO_TAB},
        };
        for (const auto& row : rows) {
            SCOPED_TRACE(row.tab);
            Command(CamBar(), row.button, BUTTON_N_FOCUSIN);
            for (int tab : {PREVIEW_VOLUME_TAB, PREVIEW_STRATEGY_TAB, PREVIEW_CAMINFO_TAB})
                EXPECT_EQ(Shown(Tab(tab)), tab == row.tab) << tab;
            // Its bottom on the bar's top, its left on the button's; one that
            // would pass the bar's right end ends 32 pixels into the button.
            const Rect tab = RectOf(Tab(row.tab)), bar = RectOf(Sheet(PREVIEW_CAMBAR_SHEET));
            const int x = bar.left + RectOf(Button(row.button)).left, width = tab.right - tab.left;
            EXPECT_EQ(tab.bottom, bar.top);
            EXPECT_EQ(tab.left, x + width > bar.right ? x + 32 - width : x);
            // A click on the strategy or information button opens nothing more.
            Command(CamBar(), row.button);
            EXPECT_TRUE(Shown(Tab(row.tab)));
        }
        Command(CamBar(), CAMBAR_CAPTURE, BUTTON_N_FOCUSIN);
        for (int tab : {PREVIEW_VOLUME_TAB, PREVIEW_STRATEGY_TAB, PREVIEW_CAMINFO_TAB}) EXPECT_FALSE(Shown(Tab(tab)));
        Command(CamBar(), CAMBAR_STRATEGY, BUTTON_N_FOCUSIN);
        gui_preview_cambar_show(Live(), 0, 0, 0, 0, 0, 0);
        EXPECT_FALSE(Shown(Tab(PREVIEW_STRATEGY_TAB)));
        // The volume tab only for a channel.
        ShowCambarOver(Live(), 0, 0);
        Command(CamBar(), CAMBAR_AUDIO, BUTTON_N_FOCUSIN);
        EXPECT_FALSE(Shown(Tab(PREVIEW_VOLUME_TAB)));
        const HWND track = mg_GetDlgItem(gui_preview_sheet_page(Live(), PREVIEW_VOLUME_TAB), VOLUMNTAB_TRACKBAR);
        EXPECT_EQ(mg_SendMessage(track, TRACKBAR_GETMIN, 0, 0), VOLUMNTAB_MIN);
        EXPECT_EQ(mg_SendMessage(track, TRACKBAR_GETMAX, 0, 0), VOLUMNTAB_MAX);
    });
}

// A click checks the clicked choice and only it, also when it was checked.
TEST_F(CameraBarTest, StrategyKeepsExactlyTheClickedChoice) {
    InAllWindow([] {
        ShowCambarOver(Live(), 1, 0);
        Command(CamBar(), CAMBAR_STRATEGY, BUTTON_N_FOCUSIN);
        const HWND tab = gui_preview_sheet_page(Live(), PREVIEW_STRATEGY_TAB);
        auto checked = [tab](int id) { return mg_SendMessage(mg_GetDlgItem(tab, id), BUTTON_GETCHECK, 0, 0) == 1; };
        for (int id = STRATEGYTAB_REALTIME; id <= STRATEGYTAB_FLUENCY; id++) EXPECT_FALSE(checked(id));
        auto click = [tab](int id, int stateAfterPress) {
            mg_SendMessage(mg_GetDlgItem(tab, id), BUTTON_SETCHECK, static_cast<WPARAM>(stateAfterPress), 0);
            Command(tab, id);
        };
        click(STRATEGYTAB_BALANCED, 1);
        click(STRATEGYTAB_FLUENCY, 1);
        EXPECT_FALSE(checked(STRATEGYTAB_BALANCED));
        EXPECT_TRUE(checked(STRATEGYTAB_FLUENCY));
        click(STRATEGYTAB_FLUENCY, 0);  // the checked one clicked again
        EXPECT_TRUE(checked(STRATEGYTAB_FLUENCY));
        EXPECT_FALSE(checked(STRATEGYTAB_REALTIME));
        EXPECT_FALSE(checked(STRATEGYTAB_BALANCED));
    });
}

TEST_F(CameraBarTest, InformationShowsTheStreamOfTheChannel) {
    FixtureBackend backend;
    const int32_t language = g_vout_cfg.language;
    InAllWindow([&] {
        g_cambar_window = 2;
        const HWND tab = g_caminfo_tab_page;
        ASSERT_NE(tab, HWND_INVALID);
        auto put = [&](size_t at, auto value) {
            backend.Edit([&](FixtureRecords& r) { std::memcpy(r.stream.data + at, &value, sizeof value); });
        };
        auto texts = [tab] {
            std::string all;
            for (int id : {CAMINFOTAB_FRAMERATE, CAMINFOTAB_BITRATE, CAMINFOTAB_RESOLUTION, CAMINFOTAB_ENCODETYPE})
                all += Text(mg_GetDlgItem(tab, id)) + "|";
            return all;
        };
        put(64, uint32_t{25});
        put(68, int32_t{1280});
        put(72, int32_t{720});
        put(76, int32_t{10});
        put(88, uint64_t{1000000});
        g_caminfo_last_bytes = 0;
        gui_preview_caminfo_refresh(tab);
        EXPECT_EQ(texts(), "25fps|0Kbps|1280x720|H.265|");
        put(64, uint32_t{16u << 16 | 1u});
        put(88, uint64_t{1128000});
        gui_preview_caminfo_refresh(tab);
        EXPECT_EQ(texts(), "1/16fps|1000Kbps|1280x720|H.265|");
        put(88, uint64_t{5});  // the count went back: no rate
        gui_preview_caminfo_refresh(tab);
        EXPECT_EQ(Text(mg_GetDlgItem(tab, CAMINFOTAB_BITRATE)), "0Kbps");
        const struct {
            int language, codec;
            const char* name;
        } codecs[] = {{2, 11, "Pliso264"}, {2, 12, "Pliso265"}, {1, 11, "H.264+"}, {1, 12, "H.265+"},
                      {2, 2, "H.264"},     {1, 9, "SVAC"},      {1, 99, "N/A"}};
        for (const auto& row : codecs) {
            g_vout_cfg.language = row.language;
            put(76, int32_t{row.codec});
            gui_preview_caminfo_refresh(tab);
            EXPECT_EQ(Text(mg_GetDlgItem(tab, CAMINFOTAB_ENCODETYPE)), row.name) << row.codec;
        }
        backend.SetResult(sc_get_stream_info, -1);
        gui_preview_caminfo_refresh(tab);
        EXPECT_EQ(texts(), "N/A|N/A|N/A|N/A|");
        EXPECT_EQ(g_caminfo_last_bytes, 0);
        backend.Restore(sc_get_stream_info);
        g_cambar_window = 0;
        gui_preview_caminfo_refresh(tab);
        EXPECT_EQ(texts(), "N/A|N/A|N/A|N/A|");
    });
    g_vout_cfg.language = language;
}

}  // namespace
