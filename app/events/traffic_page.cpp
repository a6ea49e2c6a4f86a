// The people counting page.
#include "app/events/traffic_page.h"

#include <algorithm>
#include <cinttypes>
#include <cstdio>
#include <cstring>
#include <ctime>

#include "app/events/layout_keys.h"
#include "app/events/smartanalysis_page.h"
#include "app/kit/channel_lists.h"
#include "app/kit/draw_helpers.h"
#include "app/kit/message_hints.h"
#include "app/kit/output_context.h"
#include "app/kit/sheet.h"
#include "app/kit/sheet_backgrounds.h"
#include "app/kit/sheet_looks.h"
#include "app/kit/sheet_page.h"
#include "app/kit/sheet_verbs.h"
#include "app/kit/sheet_widgets.h"
#include "app/kit/value_formats.h"
#include "backend/sc_interface.h"
#include "button.h"
#include "combobox.h"
#include "draw.h"
#include "message_box.h"
#include "message_numbers.h"
#include "outputs.h"
#include "paint.h"
#include "window.h"
#include "window_attributes.h"
#include "window_show_move.h"

// Draws a chart of people entering and leaving, per hour, weekday, day of the month or month of
// the year. Showing the page, or changing the channel, type or date, leads to gui_traffic_refresh,
// which reads the entries, works out the scale, places the axis labels and asks for a repaint. The
// paint step only draws from the results the refresh left in these globals. Refresh must therefore
// set the entries, count, mask, scale and period number together, as the painter combines them.
int32_t g_traffic_report_type = TRAFFIC_MONTH;
int32_t g_traffic_channel;
// Filled from the front without gaps: index i is the i-th entry returned, not period i. The mask
// below tells which period each one belongs to.
TrafficEntry g_traffic_entries[TRAFFIC_PERIODS_MAX];
int32_t g_traffic_count;
// Bit k is set when period k has an entry: bit 0 is the first hour, Monday, the 1st or January,
// depending on the report type.
uint32_t g_traffic_present_mask;
// The count that would fill the chart's full height; 0 means there is nothing to draw.
uint32_t g_traffic_scale_max;

namespace {

using K = layout::smartanalysis_traffic;

// Eleven labels for ten steps, as both the zero line and the top line carry a number.
constexpr int kValueLabels = 11;

// The chart's colours: the title band (its title in light text), the
// entering and leaving bars (and their legend swatches), the axes and grid.
constexpr LookColor kBandColor = COLOR_CHART_BAND;
constexpr LookColor kEnterColor = TRAFFIC_ENTER_COLOUR;
constexpr LookColor kExitColor = TRAFFIC_EXIT_COLOUR;
constexpr LookColor kGridColor = COLOR_GRID_LINE;

enum { BMP_TYPE, BMP_EXPORT, BMP_EXPORT_HI, BMP_COUNT };
const SheetPicture kPictureKeys[] = {K::report_type_bmp, K::report_export_bmp, K::report_export_hi_bmp};
Bitmap g_pictures[BMP_COUNT];

const SheetCtrl kRows[] = {
    {K::chan_sel_title, TRAFFIC_CHAN_TITLE, "static", ST_TEXT_VCENTER, EX_FRAMED},
    {K::export_, TRAFFIC_EXPORT, "button", ST_IMAGE_PUSH_FIT, EX_NONE, LOOK_PLAIN, {BMP_EXPORT, BMP_EXPORT_HI}, {}, -1,
     true},
    {K::chan_sel, TRAFFIC_CHAN, "combobox", ST_COMBO_LIST, EX_FRAME | EX_COMBO_EDITABLE},
    {K::chart_title, TRAFFIC_CHART_TITLE, "static", ST_TEXT_VCENTER, EX_FRAME, LOOK_TEXT_BLACK},
    // The report types: a row of tab heads, the one the chart shows chosen.
    {K::type_day, TRAFFIC_TYPE_DAY, "button", ST_PICTURE_TOOL, EX_FRAMED, LOOK_TAB, {BMP_TYPE}},
    {K::type_weak, TRAFFIC_TYPE_WEEK, "button", ST_PICTURE_TOOL, EX_FRAMED, LOOK_TAB, {BMP_TYPE}},
    {K::type_month, TRAFFIC_TYPE_MONTH, "button", ST_PICTURE_TOOL, EX_FRAMED, LOOK_TAB, {BMP_TYPE}},
    {K::type_year, TRAFFIC_TYPE_YEAR, "button", ST_PICTURE_TOOL, EX_FRAMED, LOOK_TAB, {BMP_TYPE}},
    {K::date_title, TRAFFIC_DATE_TITLE, "static", ST_TEXT_RIGHT_LINE, EX_FRAMED},
    gui_field(K::date, TRAFFIC_DATE, "combobox", ST_COMBO_DATE, EX_FRAME),
    gui_field(K::enter_color, TRAFFIC_ENTER_COLOR, "static", ST_TEXT_VCENTER, EX_FRAME),
    {K::enter_title, TRAFFIC_ENTER_TITLE, "static", ST_TEXT_VCENTER, EX_FRAMED},
    gui_field(K::exit_color, TRAFFIC_EXIT_COLOR, "static", ST_TEXT_VCENTER, EX_FRAME),
    {K::exit_title, TRAFFIC_EXIT_TITLE, "static", ST_TEXT_VCENTER, EX_FRAMED},
};
// The axes' labels, made and placed by the create step (their texts come at each refresh).
const SheetCtrl kValueLabel = {K::chart_axisy, TRAFFIC_VALUE_LABEL, "static", ST_TEXT_RIGHT, EX_FRAMED,
                               LOOK_PLAIN, {}, {}, -1, true};
// Created hidden, because the number of periods and their widths are known only at a refresh.
const SheetCtrl kPeriodLabel = {K::chart_axisx, TRAFFIC_PERIOD_LABEL, "static", ST_TEXT_CENTRED_HIDDEN, EX_FRAMED,
                                LOOK_PLAIN, {}, {}, -1, true};

struct TypeButton {
    int id, type;
};
const TypeButton kTypes[] = {{TRAFFIC_TYPE_DAY, TRAFFIC_DAY},
                             {TRAFFIC_TYPE_WEEK, TRAFFIC_WEEK},
                             {TRAFFIC_TYPE_MONTH, TRAFFIC_MONTH},
                             {TRAFFIC_TYPE_YEAR, TRAFFIC_YEAR}};

struct ChartRect {
    int x = 0, y = 0, w = 0, h = 0;
    int bottom() const { return y + h; }
};
// A missing layout key gives an empty rectangle, which the painter tests for before it draws the
// axes.
ChartRect Chart() {
    ChartRect r;
    if (!gui_res_rect(K::chart_rect.section, K::chart_rect.name, &r.x, &r.y, &r.w, &r.h)) r = ChartRect{};
    return r;
}

// Periods of the last refresh; each spans its label's width under the chart.
int g_periods;
struct Span {
    int left, width;
};
// Shares the leftover pixels among the first periods so that the spans fill the width exactly. For
// a width of 500 and 31 periods, base is 16 and rest is 4: periods 0 to 3 are 17 wide, period 4
// starts at offset 68 and the others are 16 wide, 500 in all. n must not be 0.
Span PeriodSpan(const ChartRect& chart, int k, int n) {
    const int base = chart.w / n, rest = chart.w % n;
    return Span{chart.x + k * base + std::min(k, rest), k < rest ? base + 1 : base};
}

int DateValue(HWND page, UINT message) { return static_cast<int>(gui_ctrl_send(page, TRAFFIC_DATE, message, 0, 0)); }

void gui_traffic_create(HWND page) {
    gui_sheet_create_rows(page);
    // The legend swatches take the same colour constants as the bars, so a change of colour stays
    // matched in both places.
    SetWindowBkColor(gui_sheet_ctrl(page, TRAFFIC_CHART_TITLE), gui_look_pixel(kBandColor));
    SetWindowBkColor(gui_sheet_ctrl(page, TRAFFIC_ENTER_COLOR), gui_look_pixel(kEnterColor));
    SetWindowBkColor(gui_sheet_ctrl(page, TRAFFIC_EXIT_COLOR), gui_look_pixel(kExitColor));
    const ChartRect chart = Chart();
    int x, y, w, h;
    if (gui_res_rect(K::chart_axisy.section, K::chart_axisy.name, &x, &y, &w, &h)) {
        for (int k = 0; k < kValueLabels; k++) {
            SheetCtrl row = kValueLabel;
            row.id = TRAFFIC_VALUE_LABEL + k;
            const HWND label = gui_sheet_create_row(page, row, g_pictures);
            // Centres label k on its value line. With the chart's bottom at 400, its height 300
            // and a label height of 20, label 0 starts at 390 and label 10 at 90, centred on 400
            // and 100. The step of a tenth of the height must stay the same as in the painter's
            // grid.
            if (gui_window_valid(label)) mg_MoveWindow(label, x, chart.bottom() - h / 2 - k * (chart.h / 10), w, h, FALSE);
        }
    }
    if (gui_res_rect(K::chart_axisx.section, K::chart_axisx.name, &x, &y, &w, &h)) {
        for (int k = 0; k < TRAFFIC_PERIODS_MAX; k++) {
            SheetCtrl row = kPeriodLabel;
            row.id = TRAFFIC_PERIOD_LABEL + k;
            const HWND label = gui_sheet_create_row(page, row, g_pictures);
            if (!gui_window_valid(label)) continue;
            // Only a placeholder position and width; the refresh moves each label it uses under
            // its period.
            mg_MoveWindow(label, 0, y, 1, h, FALSE);
        }
    }
}

// The report type the chart shows is the chosen tab (disabled while it is
// the current choice).
void ChooseType(HWND page) {
    for (const TypeButton& b : kTypes) gui_ctrl_choose(page, b.id, b.type == g_traffic_report_type);
}

// The channel and the chosen tab are settled before the refresh, because its query uses
// g_traffic_channel.
void gui_traffic_on_show(HWND page) {
    g_traffic_channel = gui_chan_combo_fill(page, TRAFFIC_CHAN, 34);
    gui_ctrl_send(page, TRAFFIC_CHAN, COMBOBOX_SETSELECTED, static_cast<WPARAM>(g_traffic_channel), 0);
    ChooseType(page);
    gui_traffic_refresh(page, g_traffic_report_type);
}

void OnChannel(HWND page, int) {
    const auto channel = static_cast<int32_t>(gui_ctrl_send(page, TRAFFIC_CHAN, COMBOBOX_GETSELECTED, 0, 0));
    // The refresh follows even when the channel is unchanged, so choosing the same one again
    // rereads its figures.
    if (channel != g_traffic_channel) g_traffic_channel = channel;
    gui_traffic_refresh(page, g_traffic_report_type);
}

void OnType(HWND page, int id) {
    // The type is stored before the refresh, which needs it both as its argument and in the
    // global.
    for (const TypeButton& b : kTypes)
        if (b.id == id) g_traffic_report_type = b.type;
    ChooseType(page);
    gui_traffic_refresh(page, g_traffic_report_type);
}

void OnDate(HWND page, int) { gui_traffic_refresh(page, g_traffic_report_type); }

// The statistics are not exported from here: the page says an export is on.
void OnExport(HWND page, int) { gui_msgbox_key("local_exporting_hint", page, "commons", MB_ICONINFORMATION); }

int OnKey(HWND page, int key) { return gui_sheet_page_key_proc(page, key, SMARTANALYSIS_TREE); }

// The side bars' white: the title's band is the title's own colour.
void gui_traffic_on_erase(HWND page, HDC hdc, const Rect* rect) { gui_ptz_sidebar_paint_bk(page, hdc, rect); }

// The box, the axes, ten dotted value lines, a dotted line after every
// period, then two bars a period: entering at a seventh of its width,
// leaving at four sevenths, each two sevenths wide.
void gui_traffic_paint_chart(HWND, HDC hdc) {
    SetPenColor(hdc, gui_look_dc_pixel(hdc, kGridColor));
    int bx, by, bw, bh;
    if (gui_res_rect(K::chart_box.section, K::chart_box.name, &bx, &by, &bw, &bh))
        mg_Rectangle(hdc, bx, by, bx + bw - 1, by + bh - 1);
    const ChartRect c = Chart();
    if (c.w <= 0 || c.h <= 0) return;
    const int bottom = c.bottom();
    MoveTo(hdc, c.x, c.y);
    mg_LineTo(hdc, c.x, bottom);
    MoveTo(hdc, c.x, bottom);
    mg_LineTo(hdc, c.x + c.w, bottom);
    // Uses the same rounded-down tenth of the height as the value labels, so each number sits on
    // its line.
    for (int k = 1; k <= 10; k++) DrawHVDotLine(hdc, c.x, bottom - k * (c.h / 10), c.w, 1, 6);
    for (int k = 0; k < g_periods; k++) {
        const Span s = PeriodSpan(c, k, g_periods);
        DrawHVDotLine(hdc, s.left + s.width, c.y, c.h, 0, 6);
    }
    // No counts means no bars, and it also keeps the height calculation below from dividing by
    // zero.
    if (g_traffic_scale_max == 0) return;
    int next = 0;
    for (int k = 0; k < g_periods; k++) {
        uint32_t enter = 0, exit = 0;
        // Matches the gapless entries to their periods: the index moves on only at a set bit. With
        // entries for hours 8 and 10, k = 8 takes entry 0, k = 9 stays at zero and k = 10 takes
        // entry 1. This relies on the entries arriving in period order, one for each period.
        if ((g_traffic_present_mask >> k & 1u) && next < g_traffic_count) {
            enter = g_traffic_entries[next].enter, exit = g_traffic_entries[next].exit;
            next++;
        }
        const Span span = PeriodSpan(c, k, g_periods);
        // Rounded down, so a span of 16 gives 2: the entering bar starts at 2 and the leaving bar
        // at 8, each 4 wide.
        const int s = span.width / 7;
        const auto height = [&](uint32_t count) {
            // Multiplied in 64 bits, since a large count times the chart's height could pass 32
            // bits. A count of 47 on a scale of 50 in a chart 300 high gives 282.
            return static_cast<int>(static_cast<uint64_t>(count) * static_cast<uint64_t>(c.h) / g_traffic_scale_max);
        };
        SetBrushColor(hdc, gui_look_dc_pixel(hdc, kEnterColor));
        // Bars stand on the bottom axis and grow upwards; one that rounds to a height of 0 is
        // skipped.
        if (height(enter) > 0) FillBox(hdc, span.left + s, bottom - height(enter), 2 * s, height(enter));
        SetBrushColor(hdc, gui_look_dc_pixel(hdc, kExitColor));
        if (height(exit) > 0) FillBox(hdc, span.left + 4 * s, bottom - height(exit), 2 * s, height(exit));
    }
}

const SheetCommand kCommands[] = {
    {TRAFFIC_CHAN, COMBOBOX_N_SELECTED, OnChannel},
    {TRAFFIC_TYPE_DAY, BUTTON_N_CLICKED, OnType},
    {TRAFFIC_TYPE_WEEK, BUTTON_N_CLICKED, OnType},
    {TRAFFIC_TYPE_MONTH, BUTTON_N_CLICKED, OnType},
    {TRAFFIC_TYPE_YEAR, BUTTON_N_CLICKED, OnType},
    {TRAFFIC_DATE, COMBOBOX_N_SELECTED, OnDate},
    {TRAFFIC_EXPORT, BUTTON_N_CLICKED, OnExport},
};
const SheetKeyRow kKeys[] = {{SHEET_KEY_ANY, KEY_ASKS, nullptr, OnKey}};

const SheetDef kSheet = SheetDef(K::win_smartanalysis_traffic, SHEET_PAGE, SHEET_AT_LAYOUT)
                            .bitmaps(kPictureKeys, g_pictures)
                            .rows(kRows)
                            .rows_by_step()
                            .create_controls(gui_traffic_create)
                            .commands(kCommands)
                            .on_show(gui_traffic_on_show)
                            .on_erase(gui_traffic_on_erase)
                            .on_paint(gui_traffic_paint_chart)
                            .keys(kKeys).showpage_answer(0);

}  // namespace

const SheetDef& gui_traffic_page_def(void) { return kSheet; }

LRESULT gui_sheet_smartanalysis_traffic_proc(HWND page, UINT message, WPARAM wParam, LPARAM lParam) {
    return gui_sheet_proc(kSheet, page, message, wParam, lParam);
}

// The number of periods depends on the date box only for a month report, where the month's length
// counts.
int gui_traffic_bar_count(int type, HWND page) {
    switch (type) {
    case TRAFFIC_YEAR: return 12;
    case TRAFFIC_MONTH: {
        const int days = gui_days_in_month(DateValue(page, COMBOBOX_GETMONTH), DateValue(page, COMBOBOX_GETYEAR));
        // Falls back to 31 when the date gives no usable month length, so the caller can divide by
        // the result.
        return days > 0 ? days : 31;
    }
    case TRAFFIC_WEEK: return 7;
    // The day report lands here with its 24 hours, and so does any unknown type.
    default: return 24;
    }
}

// The type argument sets the query and the number of periods, while the mask is built from
// g_traffic_report_type. The two must be equal, as they are in the calls from this page.
void gui_traffic_refresh(HWND page, int type) {
    const int year = DateValue(page, COMBOBOX_GETYEAR), month = DateValue(page, COMBOBOX_GETMONTH),
              day = DateValue(page, COMBOBOX_GETDAY);
    // Cleared first, so that a failed or short read leaves no figures from the previous report.
    std::memset(g_traffic_entries, 0, sizeof g_traffic_entries);
    // Capped at the size of the entry table, which is also the number of period labels created.
    const int n = std::min(gui_traffic_bar_count(type, page), TRAFFIC_PERIODS_MAX);
    // The year counts from 1900 and the month from 0, while the date box gives plain numbers: 17
    // May 2024 goes out as 124, 4 and 17.
    const TrafficQuery query{{0, static_cast<uint32_t>(g_traffic_channel), static_cast<uint32_t>(type),
                              static_cast<uint32_t>(year - 1900), static_cast<uint32_t>(month - 1),
                              static_cast<uint32_t>(day)}};
    gui_output_ctx_select(g_CurOutput);
    int32_t bytes = 0;
    // The last argument is the room offered in bytes, and the answer's size comes back in bytes
    // too. It is divided by the entry size below, so a partial entry at the end is dropped.
    const int answer = sc_gui_storage_read_traffic_info(&query, g_traffic_entries, &bytes,
                                                        n * static_cast<int32_t>(sizeof(TrafficEntry)));
    // A count past what was asked is not trusted beyond the buffer.
    g_traffic_count = answer == 0 ? std::clamp(bytes / static_cast<int32_t>(sizeof(TrafficEntry)), 0, n) : 0;

    g_traffic_scale_max = 0, g_traffic_present_mask = 0;
    uint32_t maximum = 0;
    for (int i = 0; i < g_traffic_count; i++) {
        const TrafficEntry& e = g_traffic_entries[i];
        const time_t when = static_cast<time_t>(e.time);
        std::tm t{};
        // The entry times are split up as UTC, with no local time zone applied.
        if (gmtime_r(&when, &t)) {
            int bit = -1;
            switch (g_traffic_report_type) {
            case TRAFFIC_YEAR: bit = t.tm_mon; break;
            case TRAFFIC_MONTH: bit = t.tm_mday - 1; break;
            // tm_wday starts at 0 for Sunday, but the chart's week starts on Monday: Monday's 1
            // becomes 0 and Sunday's 0 becomes 6.
            case TRAFFIC_WEEK: bit = (t.tm_wday + 6) % 7; break;
            case TRAFFIC_DAY: bit = t.tm_hour; break;
            default: break;
            }
            if (bit >= 0 && bit < 32) g_traffic_present_mask |= 1u << bit;
        }
        // One maximum for both directions, so entering and leaving bars share a scale and can be
        // compared.
        maximum = std::max({maximum, e.enter, e.exit});
    }

    // Kept for the painter, so that its bars and dividers use the same division of the width as
    // the labels placed here.
    g_periods = n;
    const ChartRect chart = Chart();
    int ax = 0, ay = 0, aw = 0, ah = 0;
    gui_res_rect(K::chart_axisx.section, K::chart_axisx.name, &ax, &ay, &aw, &ah);
    // All are hidden first, because the previous report may have had more periods: going from a
    // month of 31 days to a week would leave 24 old labels standing.
    for (int k = 0; k < TRAFFIC_PERIODS_MAX; k++) gui_ctrl_show(page, TRAFFIC_PERIOD_LABEL + k, false);
    for (int k = 0; k < n; k++) {
        const HWND label = gui_sheet_ctrl(page, TRAFFIC_PERIOD_LABEL + k);
        if (!gui_window_valid(label)) continue;
        char text[16];
        std::snprintf(text, sizeof text, "%d", k + 1);
        gui_ctrl_set_text(page, TRAFFIC_PERIOD_LABEL + k, text);
        const Span s = PeriodSpan(chart, k, n);
        mg_MoveWindow(label, s.left, ay, s.width, ah, TRUE);
        // Periods too narrow for their numbers (a month on the small screen):
        // each number takes two periods' width, every other one a line lower.
        if (gui_window_text_width(label) > s.width) {
            gui_use_small_screen_font(label);
            const int base = chart.w / n;
            // Centres the wider label on its period. For a span starting at 100 and 16 wide, with
            // base 16, it starts at 93 and is 30 wide, so its middle is 108, the same as the
            // span's. The next label on that line starts about 32 further on, which leaves a small
            // gap.
            mg_MoveWindow(label, s.left + s.width / 2 - base + 1, ay + (k % 2) * ah, 2 * base - 2, ah, TRUE);
        }
        gui_ctrl_show(page, TRAFFIC_PERIOD_LABEL + k, true);
    }

    // A tenth of the maximum, rounded up. A maximum of 47 gives a step of 5, labels from 0 to 50
    // and a scale of 50, so the tallest bar fits; a maximum of 40 gives exactly 4.
    const uint32_t step = maximum / 10 + (maximum % 10 ? 1 : 0);
    for (int k = 0; k < kValueLabels; k++) {
        char text[24];
        std::snprintf(text, sizeof text, "%" PRIu64, static_cast<uint64_t>(k) * step);
        gui_ctrl_set_text(page, TRAFFIC_VALUE_LABEL + k, text);
    }
    g_traffic_scale_max = 10 * step;
    // A page just shown waits for its whole paint, the chart with it: erased
    // again here, the chart's area would be filled twice in one click.
    if (IsWholeClientWaitingForPaint(page)) return;
    // The right and bottom edges of a rectangle are not part of it, while the axes are drawn on
    // chart.x + chart.w and on the bottom line. The extra pixel includes them in the repaint.
    const Rect area{chart.x, chart.y, chart.x + chart.w + 1, chart.y + chart.h + 1};
    mg_InvalidateRect(page, &area, TRUE);
}
