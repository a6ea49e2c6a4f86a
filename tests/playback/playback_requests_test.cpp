// The request side of playback: start requests field by field, the time
// segments of the multi-channel mode, the play order over the windows, the
// time-bar maps and the small speed helpers. No window is needed.
#include <gtest/gtest.h>

#include <array>
#include <cstring>
#include <memory>
#include <vector>

#include "app/kit/output_context.h"
#include "app/playback/playback_requests.h"
#include "app/playback/playback_state.h"
#include "app/playback/playback_time_maps.h"
#include "app/playback/playback_window_layout.h"
#include "outputs.h"
#include "support/backend_fixture.h"

namespace {

using Chans = std::array<int32_t, 16>;

// The state under test is one global, so each test starts from a zeroed g_playback_state and seeds
// only what it needs. Channels in window_chans are counted from 1, and 0 marks an empty window.
class PlaybackRequestsTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Zeroing also drops whatever map buffer pointers the state holds, so this relies on the
        // previous test's TearDown having freed them.
        std::memset(static_cast<void*>(&g_playback_state), 0, sizeof g_playback_state);
        g_play_mode = PLAY_MODE_NORMAL;
        // An arbitrary number that the start tests look for in login_handle of the built request;
        // TearDown puts back -1 so that no later suite sees it.
        g_login_handle[0] = 77;
    }
    void TearDown() override {
        // The maps must be freed while the state still points at them; after the next SetUp their
        // addresses would be lost.
        gui_playback_timemaps_free();
        gui_playback_tags_free();
        g_login_handle[0] = -1;
    }
    static void SetWindows(const Chans& chans) {
        // The byte count is that of the state's array, so Chans must not be smaller than
        // window_chans, here and in Windows().
        std::memcpy(g_playback_state.window_chans, chans.data(), sizeof g_playback_state.window_chans);
    }
    static Chans Windows() {
        Chans out{};
        std::memcpy(out.data(), g_playback_state.window_chans, sizeof g_playback_state.window_chans);
        return out;
    }
};

// Channels already in the first count windows stay where they are, and each empty window there
// takes the lowest channel not yet shown. With 9 windows and {0, 9, 0, 2}, channels 9 and 2 stay,
// and the gaps take 1, 3, 4, 5, 6, 7, 8 in that order. Windows past the count become 0, as when
// six channels shrink to {1, 2}.
TEST_F(PlaybackRequestsTest, TheWindowCountKeepsChannelsInTheirWindows) {
    const struct {
        int count;
        Chans before, after;
    } cases[] = {
        {4, {3}, {3, 1, 2, 4}},
        {1, {5, 6, 7, 8}, {5}},
        {6, {1, 2, 3, 4}, {1, 2, 3, 4, 5, 6}},
        {2, {1, 2, 3, 4, 5, 6}, {1, 2}},
        {9, {0, 9, 0, 2}, {1, 9, 3, 2, 4, 5, 6, 7, 8}},
        {16, {16}, {16, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15}},
        // Beyond sixteen windows there are no more channel entries to fill.
        {64, {}, {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16}},
        {4, {1, 2, 3, 4}, {1, 2, 3, 4}},
    };
    // The call prints its windows to standard output. The capture spans the whole loop and is read
    // once after it.
    testing::internal::CaptureStdout();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.count);
        SetWindows(c.before);
        // Set before each call, so that the 0 expected below proves the call itself leaves the
        // single view.
        g_playback_state.single_view = 1;
        EXPECT_EQ(gui_playback_set_window_count(c.count), 0);
        EXPECT_EQ(Windows(), c.after);
        EXPECT_EQ(g_playback_state.window_count, c.count);
        EXPECT_EQ(g_playback_state.single_view, 0);
    }
    const std::string trace = testing::internal::GetCapturedStdout();
    // Among the cases only the first has channel 3 in window 0, so this entry comes from there.
    EXPECT_NE(trace.find(" [0]: 3; "), std::string::npos) << trace;
}

// Both lookups speak of channels counted from 0 while the state stores them from 1: the stored 4
// is answered as 3, and asking for channel 8 finds the stored 9 in window 2. A channel that is not
// shown gives 16, one past the last window, and -1 in the out value.
TEST_F(PlaybackRequestsTest, WindowsAndChannelsFindEachOther) {
    SetWindows({4, 0, 9});
    EXPECT_EQ(gui_playback_window_chan(7, 0, PLAY_MODE_NORMAL), 3);
    EXPECT_EQ(gui_playback_window_chan(7, 1, PLAY_MODE_NORMAL), -1);  // empty
    EXPECT_EQ(gui_playback_window_chan(7, 2, PLAY_MODE_MULTI), 3);    // one channel in every window
    // In the summary mode the first argument comes back as it is, whatever the windows hold.
    EXPECT_EQ(gui_playback_window_chan(7, 2, PLAY_MODE_SUMMARY), 7);
    EXPECT_EQ(gui_playback_window_chan(7, 16, PLAY_MODE_NORMAL), -1);
    int out = 0;
    EXPECT_EQ(gui_playback_chan_window(8, &out), 2);
    EXPECT_EQ(out, 2);
    EXPECT_EQ(gui_playback_chan_window(0, &out), 16);
    EXPECT_EQ(out, -1);
}

// The step is the span divided by the window count in whole seconds, and the last segment takes
// the remainder. For 0 to 100 over 3 windows the step is 33, so the last runs from 66 to 100. For
// 10 seconds over 16 windows the step is 0: fifteen segments are empty and the last holds all ten
// seconds.
TEST_F(PlaybackRequestsTest, ASpanIsCutIntoEqualSegmentsEndingAtItsEnd) {
    FixtureBackend backend;
    struct Segment {
        uint32_t start, end;
        bool operator==(const Segment& o) const { return start == o.start && end == o.end; }
    };
    const struct {
        const char* what;
        uint32_t begin, end;
        int windows;
        int result;
        std::vector<Segment> segments;
    } cases[] = {
        {"thirds", 0, 100, 3, 0, {{0, 33}, {33, 66}, {66, 100}}},
        {"a day in four", 86400, 2 * 86400, 4, 0, {{86400, 108000}, {108000, 129600}, {129600, 151200}, {151200, 172800}}},
        {"shorter than the windows", 0, 10, 16, 0, {{}, {}, {}, {}, {}, {}, {}, {}, {}, {}, {}, {}, {}, {}, {}, {0, 10}}},
        {"an empty span", 500, 500, 4, 0, {{}, {}, {}, {}}},
        {"a reversed span", 200, 100, 4, static_cast<int>(PLAYBACK_ERR_NOREC), {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        backend.records().play_begin = c.begin;
        backend.records().play_end = c.end;
        PlayParams params{};
        params.channels[0] = 5;
        params.window_count = c.windows;
        std::array<PlaybackSegment, PLAYBACK_SEGMENTS> segments;
        // Filled with a value no case expects, so a segment the call leaves untouched shows up as
        // 7 instead of passing for an empty one.
        segments.fill(PlaybackSegment{7, 7});
        EXPECT_EQ(gui_playback_split_segments(segments.data(), &params), c.result);
        for (size_t i = 0; i < c.segments.size(); i++)
            EXPECT_TRUE((Segment{segments[i].start, segments[i].end} == c.segments[i])) << "segment " << i;
        // After a refusal the contents of the segments are not part of what is checked, so the
        // test of the unused tail is skipped.
        if (c.result != 0) continue;
        for (size_t i = c.segments.size(); i < segments.size(); i++) EXPECT_EQ(segments[i].end, 0u);
    }
    // No recorded span at all, and what the caller must give.
    backend.SetResult(sc_play_get_time_range, -1);
    PlayParams params{};
    params.channels[0] = 5;
    params.window_count = 4;
    PlaybackSegment segments[PLAYBACK_SEGMENTS];
    EXPECT_EQ(gui_playback_split_segments(segments, &params), static_cast<int>(PLAYBACK_ERR_NOREC));
    // The two counts just outside the accepted range, which runs from 1 to 64.
    for (int windows : {0, 65}) {
        params.window_count = windows;
        EXPECT_EQ(gui_playback_split_segments(segments, &params), -1) << windows;
    }
    // The count is made valid again, so that the missing channel is what gets refused next.
    params.window_count = 4;
    params.channels[0] = 0;
    EXPECT_EQ(gui_playback_split_segments(segments, &params), -1);
    EXPECT_EQ(gui_playback_split_segments(nullptr, &params), -1);
}

TEST_F(PlaybackRequestsTest, ANormalStartBuildsItsRequestAndSearch) {
    // Seeded in the page's current search, to show at the end that the built search carries these
    // fields over while its channels come from the params.
    g_playback_state.search.record_type = 255;
    g_playback_state.search.rule_code[2] = 3;
    PlayParams params{};
    params.output = g_MainOutput;
    params.play_type = PLAY_TYPE_NORMAL;
    params.option = 1;
    params.record_type = PLAY_RECORD_NORMAL;
    params.channel_count = 2;
    params.channels[0] = 3;
    params.channels[1] = 5;
    params.start = 1715644800;
    // Given as left, top, right and bottom, but the request carries left, top, width and height:
    // 1920 - 320 gives 1600, and 822 - 0 stays 822.
    params.target[0] = 320, params.target[1] = 0, params.target[2] = 1920, params.target[3] = 822;
    // The back end offers no start for the normal mode: the request is built.
    EXPECT_EQ(gui_playback_start_request(&params), -1);
    const PlayStartRequest& r = *gui_playback_built_request();
    EXPECT_EQ(r.login_handle, 77u);
    EXPECT_EQ(r.output, g_MainOutput);
    EXPECT_EQ(r.main_output, 1);
    EXPECT_EQ(r.enabled, 1);
    EXPECT_EQ(r.play_type, PLAY_TYPE_NORMAL);
    EXPECT_EQ(r.given_count, 2);
    EXPECT_EQ(r.channel_count, 2);
    EXPECT_EQ(r.channels[0], 3);
    EXPECT_EQ(r.channels[1], 5);
    EXPECT_EQ(r.channels[2], 0);
    EXPECT_EQ((std::array<int32_t, 4>{r.target[0], r.target[1], r.target[2], r.target[3]}),
              (std::array<int32_t, 4>{320, 0, 1600, 822}));
    // The flags are indexed by channel counted from 0, so channels 3 and 5 set entries 2 and 4,
    // while r.channels keeps the numbers from 1.
    for (int i = 0; i < 16; i++) EXPECT_EQ(r.body.windows.channel_flags[i], i == 2 || i == 4 ? 1 : 0) << i;
    EXPECT_EQ(r.body.windows.times.normal.start, 1715644800);
    EXPECT_EQ(r.body.windows.times.normal.option, 1);
    EXPECT_EQ(r.body.windows.times.normal.record_type, PLAY_RECORD_NORMAL);
    // The record search: the page's, with the params' channels.
    const RecordSearchRequest& s = *gui_playback_built_search();
    // One bit per channel counted from 0: channels 3 and 5 give 4 + 16 = 20.
    EXPECT_EQ(s.channels.word[0], (1u << 2) | (1u << 4));
    EXPECT_EQ(s.record_type, 255);
    EXPECT_EQ(s.rule_code[2], 3);
}

TEST_F(PlaybackRequestsTest, AMultiChannelStartRepeatsItsChannelOverTheWindows) {
    FixtureBackend backend;
    // The recorded span is narrower than the 900 to 1500 asked for below, which tells the two
    // apart: the request carries the times asked for, while the segments cut the recorded 1000 to
    // 1400 into four of 100 seconds.
    backend.records().play_begin = 1000;
    backend.records().play_end = 1400;
    PlayParams params{};
    params.output = g_MainOutput;
    params.play_type = PLAY_TYPE_MULTI;
    params.option = 1;
    params.channels[0] = 7;
    params.window_count = 4;
    params.start = 900;
    params.end = 1500;
    EXPECT_EQ(gui_playback_start_request(&params), -1);
    const PlayStartRequest& r = *gui_playback_built_request();
    EXPECT_EQ(r.play_type, PLAY_TYPE_MULTI);
    EXPECT_EQ(r.channel_count, 4);
    // The fifth entry is read too, to show that the repeating stops at the window count.
    EXPECT_EQ((std::vector<int32_t>(r.channels, r.channels + 5)), (std::vector<int32_t>{7, 7, 7, 7, 0}));
    EXPECT_EQ(r.body.windows.channel_flags[6], 1);
    EXPECT_EQ(r.body.windows.times.multi.zero, 0u);
    EXPECT_EQ(r.body.windows.times.multi.start, 900u);
    EXPECT_EQ(r.body.windows.times.multi.end, 1500u);
    EXPECT_EQ(r.body.windows.times.multi.option, 1);
    EXPECT_EQ(g_playback_state.segments[0].start, 1000u);
    EXPECT_EQ(g_playback_state.segments[3].end, 1400u);
    // Without a recorded span the segments' answer comes back.
    backend.SetResult(sc_play_get_time_range, -1);
    EXPECT_EQ(gui_playback_start_request(&params), static_cast<int>(PLAYBACK_ERR_NOREC));
}

// Unlike the normal and multi-channel modes, this start does reach the back end, so the request is
// checked as it was received there.
TEST_F(PlaybackRequestsTest, ASummaryStartHandsItsRequestToTheBackEnd) {
    FixtureBackend backend;
    PlayParams params{};
    params.output = g_MainOutput;
    params.channels[0] = 6;
    params.channels[1] = 2;
    params.option = 1;
    params.start = 1715600000;
    params.end = 1715640000;
    params.target[0] = 320, params.target[1] = 0, params.target[2] = 1920, params.target[3] = 822;
    ASSERT_EQ(gui_playback_summary_request(&params), 0);
    ASSERT_EQ(backend.Calls(sc_play_start), 1u);
    // A copy of its own, so that r stays valid whatever the back end records afterwards.
    const auto sent = std::make_unique<PlayStartRequest>(*backend.LastInput<PlayStartRequest>(sc_play_start));
    const PlayStartRequest& r = *sent;
    EXPECT_EQ(r.login_handle, 77u);
    EXPECT_EQ(r.main_output, 1);
    EXPECT_EQ(r.enabled, 1);
    EXPECT_EQ(r.play_type, PLAY_TYPE_SUMMARY);
    // Two channels were given, but a summary plays only the first. The second still gets its
    // window, as the check of window_chans below shows.
    EXPECT_EQ(r.channel_count, 1);
    EXPECT_EQ(r.channels[0], 6);
    EXPECT_EQ(r.target[2], 1600);
    EXPECT_EQ(r.target[3], 822);
    EXPECT_EQ(r.body.summary.channel, 6);
    EXPECT_EQ(r.body.summary.start, 1715600000);
    EXPECT_EQ(r.body.summary.end, 1715640000);
    EXPECT_EQ(r.body.summary.search_type, 7);
    const RecordSearchRequest& s = r.body.summary.search;
    EXPECT_EQ(s.channels.word[0], 1u << 5);
    EXPECT_EQ(s.flags[0], 1u << 4);
    EXPECT_EQ(s.grouping, 1);
    EXPECT_EQ(s.by_channel, 1);
    EXPECT_EQ(s.start, 1715600000u);
    EXPECT_EQ(s.end, 1715640000u);
    EXPECT_EQ(s.record_type, 255);
    EXPECT_EQ(s.default_condition, 1);
    EXPECT_EQ(s.rule_code[5], 3);
    // The whole picture with a 1 % margin as a region of four vertices.
    const uint8_t* slot = s.rule_slot[5];
    int32_t count = 0;
    float first[2] = {};
    // Copied out byte by byte because the slot is a plain byte array: the vertex count lies at
    // offset 124 and the first vertex, two floats, at 128.
    std::memcpy(&count, slot + 124, 4);
    std::memcpy(first, slot + 128, 8);
    EXPECT_EQ(slot[26], 1);
    EXPECT_EQ(count, 4);
    EXPECT_FLOAT_EQ(first[0], 0.01f);
    // Started: the windows show the channels, the state plays.
    EXPECT_EQ(g_playback_state.window_chans[0], 6);
    EXPECT_EQ(g_playback_state.window_chans[1], 2);
    EXPECT_EQ(g_playback_state.play_state, PLAY_STATE_PLAYING);
    EXPECT_EQ(g_playback_state.day_boundary, 1);

    // Refused: the back end's answer, nothing started.
    std::memset(static_cast<void*>(&g_playback_state), 0, sizeof g_playback_state);
    // The back end's answer must come back unchanged. The state was zeroed just before, so the
    // zeros below show that a refused start writes neither channels nor play state.
    backend.SetResult(sc_play_start, 5);
    EXPECT_EQ(gui_playback_summary_request(&params), 5);
    EXPECT_EQ(g_playback_state.play_state, 0);
    EXPECT_EQ(g_playback_state.window_chans[0], 0);
    params.channels[0] = 17;
    EXPECT_EQ(gui_playback_summary_request(&params), -1);
    // The accepted start and the one refused with 5 make two calls; channel 17 is past the last
    // channel and is turned away before the back end is asked.
    EXPECT_EQ(backend.Calls(sc_play_start), 2u);
}

// The fields are first given values that differ from those a reset leaves, so each check shows a
// write. The day boundary needs no seed: SetUp left it 0 and the reset makes it 1.
TEST_F(PlaybackRequestsTest, ResetStopsAndForgetsTheWindows) {
    SetWindows({1, 2});
    g_playback_state.play_state = PLAY_STATE_PLAYING;
    g_playback_state.speed_index = PLAY_SPEED_NONE;
    g_playback_state.end_of_records[3] = 1;
    EXPECT_EQ(gui_playback_reset(), 0);
    EXPECT_EQ(Windows(), Chans{});
    EXPECT_EQ(g_playback_state.play_state, PLAY_STATE_STOPPED);
    EXPECT_EQ(g_playback_state.speed_index, PLAY_SPEED_1X);
    EXPECT_EQ(g_playback_state.day_boundary, 1);
    EXPECT_EQ(g_playback_state.end_of_records[3], 0);
}

TEST_F(PlaybackRequestsTest, SpeedsByIndexAndSliderPosition) {
    const struct {
        int index;
        int result;
        const char* name;
    } names[] = {{0, 0, "XMAX"}, {9, 0, "1X"}, {12, 0, "1/8X"}, {13, -1, ""}, {-1, -1, ""}};
    for (const auto& c : names) {
        // Starts empty, so the refused indexes 13 and -1 must leave no text in it.
        char name[8] = "";
        EXPECT_EQ(gui_playback_speed_name(c.index, name), c.result) << c.index;
        EXPECT_STREQ(name, c.name) << c.index;
    }
    // Positions 1 to 10 run against the index, as 10 minus the position: 2 gives 8 and 10 gives 0,
    // the fastest. A position past the end falls back to 9, normal speed.
    const int slider[][2] = {{1, 9}, {2, 8}, {6, 4}, {10, 0}, {11, 9}};
    for (const auto& c : slider) EXPECT_EQ(gui_playback_slider_to_speed(c[0]), c[1]) << c[0];
    // The period is 10 seconds at index 9 and doubles with each faster step, up to 2560 at index
    // 1, which index 0 shares. Slower steps halve it in whole numbers, so 10 / 8 gives 1 at index
    // 12. An index outside the table gives 0.
    const int periods[][2] = {{0, 2560}, {1, 2560}, {8, 20}, {9, 10}, {12, 1}, {13, 0}, {-1, 0}};
    for (const auto& c : periods) {
        g_playback_state.speed_index = c[0];
        EXPECT_EQ(gui_playback_speed_period(), c[1]) << c[0];
    }
}

TEST_F(PlaybackRequestsTest, TheMapsHoldTheRecordedSpanOfTheBackEnd) {
    FixtureBackend backend;
    backend.records().play_begin = 1000;
    backend.records().play_end = 2000;
    // With 300 bytes for a cached span of 3000 seconds, each byte stands for 10 seconds. Byte 150
    // is second 1500, inside the recording; bytes 50 and 250 are seconds 500 and 2500, outside it.
    gui_playback_timemaps_alloc(300);
    TimeBarRefresh record{};
    record.channels[0] = 1;
    record.start = 1000;
    record.end = 2000;
    record.map_a = 1;
    // Three visible spans: the margin on each side is one span.
    int ended = 5;
    ASSERT_EQ(gui_playback_timemap_refresh(&record, 1000, 0, &ended), 0);
    EXPECT_EQ(ended, 0);
    // A reference, not a copy: the checks after later refreshes read the live map through it. It
    // must not be used to reach the buffer once the maps are freed.
    const TimeBarMap& a = g_playback_state.map_a;
    EXPECT_EQ(a.span_start, 0);
    EXPECT_EQ(a.span_end, 3000);
    EXPECT_EQ(a.buffer[50], 0);
    EXPECT_EQ(a.buffer[150], 1);
    EXPECT_EQ(a.buffer[250], 0);
    // The visible slice: the middle third.
    int count = 0;
    uint8_t* bytes = nullptr;
    // The offset is (1000 - 0) / 10 = 100 bytes. The pointer given back points into the map's own
    // buffer, so it holds only as long as the maps do.
    gui_playback_timemap_span(1, 1000, 2000, &count, &bytes);
    EXPECT_EQ(count, 100);
    EXPECT_EQ(bytes, a.buffer + 100);
    // A span that starts before the cached one gives nothing.
    count = 0, bytes = nullptr;
    gui_playback_timemap_span(1, -1, 2000, &count, &bytes);
    EXPECT_EQ(count, 0);
    EXPECT_EQ(bytes, nullptr);
    // Inside the cached span nothing is asked again, unless forced.
    backend.ClearCalls();
    EXPECT_EQ(gui_playback_timemap_refresh(&record, 1000, 0, nullptr), 0);
    EXPECT_EQ(backend.Calls(sc_play_get_time_range), 0u);
    EXPECT_EQ(gui_playback_timemap_refresh(&record, 1000, 1, nullptr), 0);
    EXPECT_EQ(backend.Calls(sc_play_get_time_range), 1u);
    // No channel: the map is cleared.
    record.channels[0] = 0;
    EXPECT_EQ(gui_playback_timemap_refresh(&record, 1000, 1, nullptr), -1);
    EXPECT_EQ(a.span_start, 0);
    EXPECT_EQ(a.span_end, 0);
    EXPECT_EQ(a.buffer[150], 0);
    // Without maps a refresh does nothing.
    gui_playback_timemaps_free();
    // The channel is valid again, so the missing maps alone account for the -1.
    record.channels[0] = 1;
    EXPECT_EQ(gui_playback_timemap_refresh(&record, 1000, 1, nullptr), -1);
    EXPECT_EQ(gui_playback_timemap_refresh(nullptr, 1000, 1, nullptr), -1);
}

// A time past the last probe is the end at once. A time before it counts only if the window's end
// flag is set and the time lies no more than one period back: 4995 is 5 seconds back and passes,
// 4980 is 20 back and does not.
TEST_F(PlaybackRequestsTest, TheEndOfRecordsIsReachedAfterTheLastProbe) {
    g_playback_state.speed_index = PLAY_SPEED_1X;  // ten seconds
    g_playback_state.map_a.last_probe = 5000;
    EXPECT_EQ(gui_playback_end_reached(0, 5001), 1);
    EXPECT_EQ(gui_playback_end_reached(0, 4995), 0);
    g_playback_state.end_of_records[0] = 1;
    EXPECT_EQ(gui_playback_end_reached(0, 4980), 0);  // further back than the period
    EXPECT_EQ(gui_playback_end_reached(0, 4995), 1);
    // The flag is used up by the answer of 1. The refused 4980 before it left the flag set, or
    // 4995 could not have succeeded.
    EXPECT_EQ(g_playback_state.end_of_records[0], 0);
    EXPECT_EQ(gui_playback_end_reached(16, 4995), 0);
}

TEST_F(PlaybackRequestsTest, EveryWindowOfEveryScreenCountHasAnAreaOnBothScreens) {
    // The play area of each screen in its UI resolution: the video area
    // right of the side bar and above the bottom bar.
    const Rect areas[] = {{320, 90, 1920, 912}, {117, 40, 704, 405}, {117, 40, 704, 500}};
    for (const Rect& area : areas) {
        for (int count : {1, 2, 4, 6, 8, 9, 16, 32, 64}) {
            SCOPED_TRACE(std::to_string(area.right) + "x" + std::to_string(area.bottom) + ", " + std::to_string(count));
            // Windows that stay inside the area, do not overlap and add up to its size must tile
            // it without a gap. This matters where the division leaves a remainder: the second
            // area is 704 - 117 = 587 wide, which two columns cannot share equally, so the odd
            // pixel has to go to one of them.
            long covered = 0;
            std::vector<Rect> windows;
            for (int i = 0; i < count; i++) {
                Rect r{};
                ASSERT_EQ(gui_playback_layout_window(count, i, &area, &r), 1) << "window " << i;
                EXPECT_TRUE(r.left >= area.left && r.top >= area.top && r.right <= area.right && r.bottom <= area.bottom);
                // Right and bottom edges are exclusive, so neighbours that share an edge do not
                // count as overlapping.
                for (const Rect& o : windows)
                    EXPECT_FALSE(r.left < o.right && o.left < r.right && r.top < o.bottom && o.top < r.bottom)
                        << "window " << i << " overlaps";
                covered += static_cast<long>(r.right - r.left) * (r.bottom - r.top);
                windows.push_back(r);
            }
            EXPECT_EQ(covered, static_cast<long>(area.right - area.left) * (area.bottom - area.top));
            // Filled with ones, so that the 0 read back shows the rectangle is cleared for an
            // index one past the last window.
            Rect none{1, 1, 1, 1};
            EXPECT_EQ(gui_playback_layout_window(count, count, &area, &none), 0);
            EXPECT_EQ(none.right, 0);
        }
    }
}

}  // namespace
