// The people counting page reached through the smart analysis page: the
// query it sends, the periods it labels and charts per report type, the
// axis that fits the largest count, the periods without counts, and a reply
// that fills the buffer.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

#include "app/events/layout_keys.h"
#include "app/events/traffic_page.h"
#include "app/kit/draw_helpers.h"
#include "app/kit/sheet.h"
#include "app/kit/sheet_looks.h"
#include "app/kit/sheet_widgets.h"
#include "app/kit/tab_head.h"
#include "bitmap.h"
#include "combobox.h"
#include "dc.h"
#include "events/smartanalysis_suite.h"
#include "memdc.h"
#include "support/backend_fixture.h"
#include "window_attributes.h"
#include "window_show_move.h"

namespace {

using K = layout::smartanalysis_traffic;

struct Chart {
    int x = 0, y = 0, w = 0, h = 0;
    int bottom() const { return y + h; }
};
Chart ChartRect() {
    Chart c;
    gui_res_rect(K::chart_rect.section, K::chart_rect.name, &c.x, &c.y, &c.w, &c.h);
    return c;
}

class TrafficPageTest : public SmartAnalysisSuite {
protected:
    static HWND Traffic(HWND frame) { return Page(frame, SMARTANALYSIS_PAGE_TRAFFIC); }
    static void SetDate(HWND page, int year, int month, int day) {
        char text[16];
        ComboFormatDate(text, year, month, day, FALSE);
        mg_SetWindowText(mg_GetDlgItem(page, TRAFFIC_DATE), text);
    }
    // Whether the page shows colour at client point (x, y).
    static bool Drawn(HWND page, int x, int y, LookColor colour) {
        const HDC dc = GetClientDC(page);
        const bool same = mg_GetPixel(dc, x, y) == gui_look_dc_pixel(dc, colour);
        mg_ReleaseDC(dc);
        return same;
    }
    // The left and width of period k's label.
    static std::pair<int, int> Period(HWND page, int k) {
        Rect r{};
        mg_GetWindowRect(mg_GetDlgItem(page, TRAFFIC_PERIOD_LABEL + k), &r);
        return {r.left, r.right - r.left};
    }
    static int Visible(HWND page) {
        int n = 0;
        for (int k = 0; k < TRAFFIC_PERIODS_MAX; k++) n += mg_IsWindowVisible(mg_GetDlgItem(page, TRAFFIC_PERIOD_LABEL + k));
        return n;
    }
};

// Every period answered (the test back end counts enter 5 + 7k mod 40 and
// exit 3 + 11k mod 30 in period k): labels 1..n spread over the chart, the
// first (width mod n) a pixel wider, the value axis in steps of a tenth of
// the largest count rounded up, and period k's bars as high as its counts.
TEST_F(TrafficPageTest, CountsAreChartedPerYearMonthWeekAndDay) {
    const struct {
        int button, type, year, month, day, periods;
        uint32_t scale;
    } cases[] = {
        {TRAFFIC_TYPE_YEAR, TRAFFIC_YEAR, 2026, 5, 10, 12, 50},   // largest 42
        {TRAFFIC_TYPE_MONTH, TRAFFIC_MONTH, 2024, 2, 10, 29, 50},  // a leap February; largest 44
        {TRAFFIC_TYPE_WEEK, TRAFFIC_WEEK, 2026, 12, 16, 7, 40},   // largest 40: steps of 4
        {TRAFFIC_TYPE_DAY, TRAFFIC_DAY, 2026, 12, 14, 24, 50},
    };
    FixtureBackend backend;
    OnPage([&](HWND frame) {
        const HWND page = Traffic(frame);
        ASSERT_TRUE(gui_window_valid(page));
        ASSERT_EQ(Shown(frame), SMARTANALYSIS_PAGE_TRAFFIC);
        EXPECT_EQ(g_traffic_channel, 1) << "the first camera";
        const Chart c = ChartRect();
        for (const auto& t : cases) {
            SCOPED_TRACE(t.type);
            SetDate(page, t.year, t.month, t.day);
            Command(page, t.button, 0);
            const auto query = backend.LastInput<TrafficQuery>(sc_gui_storage_read_traffic_info, 0);
            ASSERT_TRUE(query);
            EXPECT_EQ(query->word[0], 0u);
            EXPECT_EQ(query->word[1], 1u);
            EXPECT_EQ(query->word[2], static_cast<uint32_t>(t.type));
            EXPECT_EQ(query->word[3], static_cast<uint32_t>(t.year - 1900));
            EXPECT_EQ(query->word[4], static_cast<uint32_t>(t.month - 1));
            EXPECT_EQ(query->word[5], static_cast<uint32_t>(t.day));
            EXPECT_EQ(backend.LastArg(sc_gui_storage_read_traffic_info, 3)->number, t.periods * 16);
            EXPECT_EQ(g_traffic_count, t.periods);
            EXPECT_EQ(g_traffic_present_mask, (1u << t.periods) - 1) << "each entry in its own period";

            EXPECT_EQ(Visible(page), t.periods);
            const int base = c.w / t.periods, rest = c.w % t.periods;
            for (int k : {0, rest - 1, rest, t.periods - 1}) {
                if (k < 0) continue;
                EXPECT_EQ(Text(page, TRAFFIC_PERIOD_LABEL + k), std::to_string(k + 1));
                EXPECT_EQ(Period(page, k), std::make_pair(c.x + k * base + std::min(k, rest), k < rest ? base + 1 : base))
                    << "period " << k;
            }
            EXPECT_EQ(g_traffic_scale_max, t.scale);
            EXPECT_EQ(Text(page, TRAFFIC_VALUE_LABEL), "0");
            EXPECT_EQ(Text(page, TRAFFIC_VALUE_LABEL + 1), std::to_string(t.scale / 10));
            EXPECT_EQ(Text(page, TRAFFIC_VALUE_LABEL + 10), std::to_string(t.scale));

            // Each period's entering bar reaches its count and no further.
            for (int k = 0; k < t.periods; k++) {
                const auto [left, width] = Period(page, k);
                const int s = width / 7;
                const int top = c.bottom() - static_cast<int>((5 + 7 * k % 40) * c.h / t.scale);
                EXPECT_TRUE(Drawn(page, left + 2 * s - 1, top + 1, TRAFFIC_ENTER_COLOUR)) << "period " << k;
                EXPECT_FALSE(Drawn(page, left + 2 * s - 1, top - 2, TRAFFIC_ENTER_COLOUR)) << "period " << k;
                EXPECT_TRUE(Drawn(page, left + 5 * s, c.bottom() - 1, TRAFFIC_EXIT_COLOUR)) << "period " << k;
            }
        }
        // Another camera is asked for its own counts.
        mg_SendDlgItemMessage(page, TRAFFIC_CHAN, COMBOBOX_SETSELECTED, 5, 0);
        Command(page, TRAFFIC_CHAN, COMBOBOX_N_SELECTED);
        EXPECT_EQ(g_traffic_channel, 5);
        EXPECT_EQ(backend.LastInput<TrafficQuery>(sc_gui_storage_read_traffic_info, 0)->word[1], 5u);
    });
}

// No counts (the device's own answer, an empty reply): an empty chart with
// its value labels at 0. A week with counts on Tuesday and Friday only:
// the other periods stay empty and take no entry.
// The chart's colours: its title band, the entering and leaving swatches
// (their bars are drawn in the same colours, above).
TEST_F(TrafficPageTest, TheChartWearsItsOwnColours) {
    OnPage([&](HWND frame) {
        const HWND page = Traffic(frame);
        ASSERT_TRUE(gui_window_valid(page));
        const struct {
            int id;
            uint8_t r, g, b;
        } swatches[] = {{TRAFFIC_CHART_TITLE, 98, 148, 227}, {TRAFFIC_ENTER_COLOR, 255, 170, 108},
                        {TRAFFIC_EXIT_COLOR, 131, 193, 245}};
        for (const auto& w : swatches)
            EXPECT_EQ(GetWindowBkColor(mg_GetDlgItem(page, w.id)), gui_screen_pixel(w.r, w.g, w.b)) << w.id;
        EXPECT_EQ(gui_look_pixel(TRAFFIC_ENTER_COLOUR), gui_screen_pixel(255, 170, 108));
        EXPECT_EQ(gui_look_pixel(TRAFFIC_EXIT_COLOUR), gui_screen_pixel(131, 193, 245));
    });
}

TEST_F(TrafficPageTest, EmptyPeriodsDrawNoBarsAndTakeNoEntry) {
    FixtureBackend backend;
    OnPage([&](HWND frame) {
        const HWND page = Traffic(frame);
        ASSERT_TRUE(gui_window_valid(page));
        const Chart c = ChartRect();
        SetDate(page, 2026, 12, 16);
        for (int answer : {-1, 0}) {
            SCOPED_TRACE(answer);
            backend.Override(sc_gui_storage_read_traffic_info,
                             [answer](const TrafficQuery*, void*, int32_t* count, int32_t) {
                                 *count = 0;
                                 return answer;
                             });
            Command(page, TRAFFIC_TYPE_WEEK, 0);
            EXPECT_EQ(g_traffic_count, 0);
            EXPECT_EQ(g_traffic_scale_max, 0u);
            for (int k = 0; k <= 10; k++) EXPECT_EQ(Text(page, TRAFFIC_VALUE_LABEL + k), "0");
            EXPECT_EQ(Visible(page), 7) << "the periods stay labelled";
            for (int k = 0; k < 7; k++) {
                const auto [left, width] = Period(page, k);
                EXPECT_FALSE(Drawn(page, left + width / 7 + 1, c.bottom() - 1, TRAFFIC_ENTER_COLOUR)) << k;
            }
            Command(page, TRAFFIC_TYPE_DAY, 0);
        }
        // Tuesday 15 in, 20 out; Friday 30 in, 5 out (UTC).
        backend.Override(sc_gui_storage_read_traffic_info, [](const TrafficQuery*, void* dest, int32_t* count, int32_t) {
            const TrafficEntry entries[] = {{1797292800u, 0, 15, 20}, {1797552000u, 0, 30, 5}};
            std::memcpy(dest, entries, sizeof entries);
            *count = sizeof entries;
            return 0;
        });
        Command(page, TRAFFIC_TYPE_WEEK, 0);
        // The report types are the table's picture buttons worn as a row
        // of tabs: the week the chart now shows is the chosen one, disabled
        // while it is the current choice.
        for (int id : {TRAFFIC_TYPE_DAY, TRAFFIC_TYPE_WEEK, TRAFFIC_TYPE_MONTH, TRAFFIC_TYPE_YEAR}) {
            const HWND button = gui_sheet_ctrl(page, id);
            EXPECT_EQ(mg_IsWindowEnabled(button), id != TRAFFIC_TYPE_WEEK) << id;
            EXPECT_EQ(GetWindowStyle(button) & ~STYLE_DISABLED, 0x4800006Au) << id;
            EXPECT_TRUE(gui_tab_head_is(button)) << id;
            const auto* picture = reinterpret_cast<const Bitmap*>(GetWindowAdditionalData(button));
            ASSERT_NE(picture, nullptr) << id;
            EXPECT_GT(picture->bmWidth, 0u) << id;
        }
        EXPECT_EQ(g_traffic_present_mask, 0x12u);
        EXPECT_EQ(g_traffic_scale_max, 30u);
        for (int k = 0; k < 7; k++) {
            const auto [left, width] = Period(page, k);
            const int s = width / 7;
            const bool counted = k == 1 || k == 4;
            EXPECT_EQ(Drawn(page, left + 2 * s - 1, c.bottom() - 1, TRAFFIC_ENTER_COLOUR), counted) << k;
            // Friday's 30 fills the chart; Tuesday's 15 half of it.
            EXPECT_EQ(Drawn(page, left + 2 * s - 1, c.y + c.h / 4, TRAFFIC_ENTER_COLOUR), k == 4) << k;
            EXPECT_EQ(Drawn(page, left + 5 * s, c.bottom() - c.h / 2 - 4, TRAFFIC_EXIT_COLOUR), k == 1) << k;
        }
    });
}

// A month of 31 days asks the whole buffer and charts every entry; a reply
// that says it wrote more than it was given is charted to the buffer's end.
TEST_F(TrafficPageTest, AReplyAtTheBuffersLimitIsChartedWhole) {
    FixtureBackend backend;
    OnPage([&](HWND frame) {
        const HWND page = Traffic(frame);
        ASSERT_TRUE(gui_window_valid(page));
        SetDate(page, 2026, 1, 20);
        Command(page, TRAFFIC_TYPE_MONTH, 0);
        EXPECT_EQ(backend.LastArg(sc_gui_storage_read_traffic_info, 3)->number, TRAFFIC_INFO_MAX);
        EXPECT_EQ(g_traffic_count, 31);
        EXPECT_EQ(g_traffic_present_mask, 0x7FFFFFFFu);
        EXPECT_EQ(Text(page, TRAFFIC_PERIOD_LABEL + 30), "31");
        EXPECT_EQ(g_traffic_entries[30].enter, 5u + 7u * 30 % 40);

        backend.Override(sc_gui_storage_read_traffic_info, [](const TrafficQuery*, void*, int32_t* count, int32_t) {
            *count = 4 * TRAFFIC_INFO_MAX;
            return 0;
        });
        Command(page, TRAFFIC_TYPE_WEEK, 0);
        EXPECT_EQ(g_traffic_count, 7) << "no more entries than the periods asked";
    });
}

}  // namespace
