// The starts and stops of the four play modes.
#include "app/playback/playback_starts.h"

#include <cstring>
#include <ctime>

#include "app/kit/app_messages.h"
#include "app/kit/draw_helpers.h"
#include "app/liveview/preview_page.h"
#include "app/playback/playback_btbar.h"
#include "app/playback/playback_btbar_file.h"
#include "app/playback/playback_btbar_multi.h"
#include "app/playback/playback_btbar_summary.h"
#include "app/playback/playback_page.h"
#include "app/playback/playback_requests.h"
#include "app/playback/playback_sidebar.h"
#include "app/playback/playback_sidebar_multi.h"
#include "app/playback/playback_state.h"
#include "app/playback/playback_timebar_rows.h"
#include "app/playback/playback_windows.h"
#include "app/playback/smart_search_areas.h"
#include "app/playback/thumbnail_bar.h"
#include "crt_time.h"
#include "message.h"
#include "message_numbers.h"
#include "outputs.h"
#include "trackbar.h"
#include "window.h"
#include "paint.h"
#include "window_attributes.h"
#include "month_calendar.h"

namespace {

// In seconds. gui_playback_summary_start refuses only a longer span, so an ordinary day as set by
// PrepareMultiSidebar, 00:00:00 to 23:59:59 or 86399 seconds, passes.
constexpr int64_t kSummaryMaxSpan = 86400;
constexpr int kMultiZoom = 11;  // two days

HWND Bar(HWND page, int id) { return gui_playback_bar(page, id); }

HWND TimeBar(HWND bar) { return gui_sheet_ctrl(bar, BTBAR_TIMEBAR); }

// The cast through uint32_t keeps a negative result from being sign-extended into a wider WPARAM:
// -1 travels as 0xFFFFFFFF, and the receiver has to read it back as a 32-bit int.
void PostResult(HWND page, int result) {
    mg_SendNotifyMessage(page, MSG_PLAYBACK_RESULT, static_cast<WPARAM>(static_cast<uint32_t>(result)),
                         PLAYBACK_RESULT_PLACEMENT);
}

// The time travels as unsigned 32-bit seconds. Without a time bar window nothing is sent, so
// callers need no check of their own.
void SetTime(HWND bar, int64_t time) {
    const HWND timebar = TimeBar(bar);
    if (gui_window_valid(timebar))
        mg_SendMessage(timebar, TRACKBAR_SETTIME, 0, static_cast<LPARAM>(static_cast<uint32_t>(time)));
}

// The video area on the screen, in the output's UI resolution.
void Target(HWND page, int32_t target[4]) {
    Rect area{};
    gui_playback_video_area_rect(page, &area);
    // Both corners go to screen coordinates before the size is taken, because the scaling works on
    // position and size while target holds edges. The right and bottom edges are then rebuilt from
    // the scaled values.
    mg_ClientToScreen(page, &area.left, &area.top);
    mg_ClientToScreen(page, &area.right, &area.bottom);
    int x = area.left, y = area.top, w = area.right - area.left, h = area.bottom - area.top;
    gui_scale_to_output(&x, &y, &w, &h);
    target[0] = x, target[1] = y, target[2] = x + w, target[3] = y + h;
}

void InvalidateVideo(HWND page, BOOL erase) {
    Rect area{};
    gui_playback_video_area_rect(page, &area);
    if (gui_window_valid(page)) mg_InvalidateRect(page, &area, erase);
}

// The day of the normal time bar's current time at h:m:s, local time.
int64_t DayAt(HWND bar, int h, int m, int s) {
    // Stays 0 when the time bar is missing, so the day is then the epoch's. The message fills this
    // local through its address, which needs a synchronous send, not a posted message.
    int64_t now = 0;
    const HWND timebar = TimeBar(bar);
    if (gui_window_valid(timebar)) mg_SendMessage(timebar, TRACKBAR_GETTIME, 0, reinterpret_cast<LPARAM>(&now));
    struct tm* day = _gmtime64(&now);
    if (!day) return 0;
    // Copied before it is changed, since the returned tm belongs to the C runtime.
    struct tm t = *day;
    t.tm_hour = h, t.tm_min = m, t.tm_sec = s;
    // Lets _mktime64 decide whether daylight saving applies on that day.
    t.tm_isdst = -1;
    return _mktime64(&t);
}

// Both inputs come from the normal mode's bars, so those must still hold the channel and time to
// carry over. With the time bar at 14:20 the range becomes 00:00:00 to 23:59:59 of the same day.
void PrepareMultiSidebar(HWND page) {
    const HWND multi = Bar(page, PLAYBACK_SIDEBAR_MULTI);
    gui_playback_sidebar_multi_chan_select(multi, gui_playback_sidebar_chan_selected(Bar(page, PLAYBACK_SIDEBAR)));
    const HWND bar = Bar(page, PLAYBACK_BTBAR);
    gui_playback_sidebar_multi_set_time(multi, DayAt(bar, 0, 0, 0), DayAt(bar, 23, 59, 59));
}

}  // namespace

int gui_playback_start_current_mode(HWND page, int first) {
    // Set before the dispatch, so gui_playback_summary_start finds a stopped state and skips its
    // own stop.
    g_playback_state.play_state = PLAY_STATE_STOPPED;
    int result;
    switch (g_play_mode) {
    case PLAY_MODE_NORMAL:
        result = gui_playback_normal_start(page, first);
        break;
    case PLAY_MODE_MULTI:
        result = gui_playback_multi_start(page);
        break;
    case PLAY_MODE_SUMMARY:
        // The summary start posts its own failures; returning here keeps them from being posted
        // twice.
        gui_playback_summary_start(page);
        return 0;
    default:
        // File mode ends up here too, and -1 is posted for it.
        result = -1;
        break;
    }
    if (result != 0) PostResult(page, result);
    return 0;
}

// Returns the failure instead of posting it; gui_playback_start_current_mode does the posting.
int gui_playback_normal_start(HWND page, int first) {
    PlaybackState& s = g_playback_state;
    const HWND sidebar = Bar(page, PLAYBACK_SIDEBAR);
    const HWND bar = Bar(page, PLAYBACK_BTBAR);
    PlayParams params{};
    params.output = g_CurOutput;
    params.play_type = PLAY_TYPE_NORMAL;
    params.option = 1;
    params.record_type = s.record_type;
    Target(page, params.target);
    // On the first start the channels come from the preview and are written into the side bar's
    // checks; later starts read those checks back, so the user's choice counts from then on.
    if (first) {
        params.channel_count = gui_preview_get_quad_chans(params.channels);
        gui_playback_sidebar_chan_set_checks(sidebar, params.channels);
    } else {
        params.channel_count = gui_playback_sidebar_chan_get_checked(sidebar, params.channels);
    }
    // Leaves before the request and before any bar is touched, so the page keeps its look.
    if (params.channel_count == 0) return static_cast<int>(PLAYBACK_ERR_NOCHAN);
    // Custom records play one channel only. With two or more checked, the shared state, this
    // request and the legend all fall back to normal records together, so the bar shows what is
    // being played.
    if (s.record_type == PLAY_RECORD_CUSTOM && params.channel_count > 1) {
        s.record_type = params.record_type = PLAY_RECORD_NORMAL;
        gui_playback_legend_select(PLAY_RECORD_CUSTOM, bar, PLAY_RECORD_NORMAL);
    }
    // Only the start is set; params.end stays 0 in this mode.
    gui_playback_sidebar_day_start(page, &params.start);
    SetTime(bar, params.start);
    const int result = gui_playback_start_request(&params);
    if (result == 0) {
        gui_playback_transport_show_playing(bar, 1);
        gui_playback_screens_btn_update(bar);
    }
    // From here on the steps run after a failed request as well, so the selection, calendar and
    // record rows match the chosen channels and day either way.
    s.current_window = 0;
    // window_chans is 1-based with 0 for an empty window, while the side bar takes a 0-based
    // index: channel 3 becomes 2, an empty window -1.
    gui_playback_sidebar_chan_hilight(sidebar, s.window_chans[0] - 1);
    InvalidateVideo(page, FALSE);
    gui_playback_sidebar_calendar_refresh(sidebar);
    gui_playback_timebar_refresh(bar, g_CurOutput, 1, 1);
    return result;
}

// Plays one channel over a time range in several windows, their number taken from the bottom bar.
// The record type is fixed to normal, whatever the normal mode's legend says.
int gui_playback_multi_start(HWND page) {
    PlaybackState& s = g_playback_state;
    const HWND sidebar = Bar(page, PLAYBACK_SIDEBAR_MULTI);
    const HWND bar = Bar(page, PLAYBACK_BTBAR_MULTI);
    PlayParams params{};
    params.output = g_CurOutput;
    params.play_type = PLAY_TYPE_MULTI;
    params.option = 1;
    params.record_type = PLAY_RECORD_NORMAL;
    Target(page, params.target);
    // Gives channel 1 when no row is selected, so the request still names a channel.
    gui_playback_sidebar_multi_chan_get(sidebar, &params.channels[0]);
    gui_playback_sidebar_multi_get_time(sidebar, &params.start, &params.end);
    params.window_count = gui_playback_multi_count(bar, nullptr);
    const int result = gui_playback_start_request(&params);
    // Only a failed start moves the time bar to the range's start here; a successful one just
    // switches the transport buttons.
    if (result != 0)
        SetTime(bar, params.start);
    else
        gui_playback_transport_show_playing(bar, 1);
    s.current_window = 0;
    InvalidateVideo(page, FALSE);
    gui_playback_multi_refresh_map(bar, g_CurOutput, 1);
    if (s.tags_shown) gui_playback_tags_reload(bar);
    gui_playback_multi_invalidate_rows(bar, 1);
    return result;
}

void gui_playback_summary_start(HWND page) {
    // A running summary is ended first, so if the new range is then refused the bar already shows
    // the stopped look.
    if (g_playback_state.play_state != PLAY_STATE_STOPPED) gui_playback_summary_stop(page);
    const HWND sidebar = Bar(page, PLAYBACK_SIDEBAR_MULTI);
    PlayParams params{};
    params.output = g_CurOutput;
    gui_playback_sidebar_multi_chan_get(sidebar, &params.channels[0]);
    gui_playback_sidebar_multi_get_time(sidebar, &params.start, &params.end);
    Target(page, params.target);
    int result;
    // Checked before the request, so a range over one day never reaches the back end and the page
    // receives the interval code instead.
    if (params.end - params.start > kSummaryMaxSpan) {
        result = PLAYBACK_CODE_TIMEINTERVAL;
    } else {
        result = gui_playback_summary_request(&params);
        if (result == 0) gui_playback_summary_show_playing(Bar(page, PLAYBACK_BTBAR_SUMMARY));
    }
    if (result != 0) PostResult(page, result);
}

void gui_playback_file_start(HWND page) {
    if (g_playback_state.play_state != PLAY_STATE_STOPPED) gui_playback_file_stop(page);
    // A file playback has no back-end start.
    PostResult(page, -1);
}

// The shared state is reset before the bars are redrawn, so they repaint from the stopped state.
// TRUE also erases the video area's background, where the starts pass FALSE.
void gui_playback_normal_stop(HWND page) {
    const HWND bar = Bar(page, PLAYBACK_BTBAR);
    gui_playback_reset();
    gui_playback_transport_reset(bar);
    gui_playback_timebar_invalidate_rows(bar, 1, 1);
    gui_playback_sidebar_calendar_refresh(Bar(page, PLAYBACK_SIDEBAR));
    InvalidateVideo(page, TRUE);
}

void gui_playback_multi_stop(HWND page) {
    const HWND bar = Bar(page, PLAYBACK_BTBAR_MULTI);
    gui_playback_reset();
    gui_playback_transport_reset(bar);
    gui_playback_multi_invalidate_rows(bar, 1);
    InvalidateVideo(page, TRUE);
}

// Changes only the play state and the bar's look; gui_playback_reset is not called, so the other
// fields of the state keep their values.
void gui_playback_summary_stop(HWND page) {
    g_playback_state.play_state = PLAY_STATE_STOPPED;
    gui_playback_summary_show_stopped(Bar(page, PLAYBACK_BTBAR_SUMMARY));
}

void gui_playback_file_stop(HWND page) {
    g_playback_state.play_state = PLAY_STATE_STOPPED;
    // Set before gui_playback_speed_show, which is handed the control and the bar but no speed.
    g_playback_state.speed_index = PLAY_SPEED_1X;
    const HWND bar = Bar(page, PLAYBACK_BTBAR_FILE);
    gui_playback_file_btbar_reset(bar);
    gui_playback_speed_show(BTBAR_FILE_SPEED, bar);
}

void gui_playback_stop_all(HWND page) {
    PlaybackState& s = g_playback_state;
    // Cleared ahead of the mode checks, so the marks go in every mode, including the two that
    // return early below.
    std::memset(s.window_marks, 0, sizeof s.window_marks);
    if (g_play_mode == PLAY_MODE_FILE) {
        gui_playback_file_stop(page);
        return;
    }
    if (g_play_mode == PLAY_MODE_SUMMARY) {
        gui_playback_summary_stop(page);
        return;
    }
    // Drawing and cutting end before the mode's stop resets the playback state. Values 1 to 3 are
    // line, region and motion grid; 0 means no drawing.
    if (s.drawing_mode >= 1 && s.drawing_mode <= 3) gui_playback_draw_end(page);
    if (s.cut_mode) gui_playback_cut_end(Bar(page, g_play_mode == PLAY_MODE_MULTI ? PLAYBACK_BTBAR_MULTI : PLAYBACK_BTBAR));
    // The thumbnail bar goes at once, without its hide effect.
    const HWND thumbs = gui_playback_sheet(page, PLAYBACK_THUMBBAR);
    // This works on the sheet itself, not on its page as Bar returns it, and the flags must go
    // before the hide call.
    ExcludeWindowEffectFlags(thumbs, PLAYBACK_HIDE_EFFECTS);
    gui_thumbbar_hide(thumbs);
    if (g_play_mode == PLAY_MODE_NORMAL) gui_playback_normal_stop(page);
    else if (g_play_mode == PLAY_MODE_MULTI) gui_playback_multi_stop(page);
}

void gui_playback_multi_prepare(HWND page) {
    PrepareMultiSidebar(page);
    const HWND bar = Bar(page, PLAYBACK_BTBAR_MULTI);
    // MSG_ENABLE takes the new state in wParam: the button for 4 is disabled, those for 9 and 16
    // are enabled.
    mg_SendMessage(gui_sheet_ctrl(bar, BTBAR_MULTI_4), MSG_ENABLE, 0, 0);
    mg_SendMessage(gui_sheet_ctrl(bar, BTBAR_MULTI_9), MSG_ENABLE, 1, 0);
    mg_SendMessage(gui_sheet_ctrl(bar, BTBAR_MULTI_16), MSG_ENABLE, 1, 0);
    const HWND timebar = TimeBar(bar);
    if (gui_window_valid(timebar)) mg_SendMessage(timebar, TRACKBAR_SETSCALE, kMultiZoom, 0);
}

void gui_playback_summary_prepare(HWND page) { PrepareMultiSidebar(page); }

void gui_playback_sidebar_day_start(HWND page, int64_t* out) {
    if (!out) return;
    MonthCalDate date{};
    gui_playback_sidebar_get_date(Bar(page, PLAYBACK_SIDEBAR), &date);
    // Hours, minutes and seconds stay zero, which gives midnight. tm counts years from 1900 and
    // months from 0, so 5 March 2024 becomes 124, 2, 5.
    struct tm t {};
    t.tm_year = date.year - 1900;
    t.tm_mon = date.month - 1;
    t.tm_mday = date.day;
    t.tm_isdst = -1;
    *out = _mktime64(&t);
}

void gui_playback_summary_dblclick(HWND page) {
    if (g_playback_state.play_state == PLAY_STATE_STOPPED) return;
    PlayParams params{};
    gui_playback_sidebar_multi_chan_get(Bar(page, PLAYBACK_SIDEBAR_MULTI), &params.channels[0]);
}
