// The plan calendar.
#include "app/maintenance/planstate_calendar.h"

#include <algorithm>

#include "app/kit/list_columns.h"
#include "app/kit/sheet_looks.h"
#include "app/kit/sheet_verbs.h"
#include "app/kit/sheet_widgets.h"
#include "app/kit/value_formats.h"
#include "app/maintenance/info_lists.h"
#include "app/maintenance/layout_keys.h"
#include "backend/sc_interface.h"
#include "crt_time.h"
#include "month_calendar.h"
#include "outputs.h"
#include "window.h"
#include "window_attributes.h"
#include "window_show_move.h"

// Shows one channel's plan states as marks in a modal month calendar. gui_plancal_open stores the
// channel in g_plancal_chan, works out the window's rectangle and opens the sheet; the channel has
// to be set before that, since gui_plancal_refresh reads it whenever it fetches states. The
// sheet's hooks lay out the legend, attach the notification callback, set the calendar to today
// and mark the first month. From then on each month change reaches gui_plancal_notify, which runs
// the same refresh, and the refresh asks the control itself which month is shown.
int g_plancal_chan;
Bitmap g_plancal_bitmaps[2];

namespace {

using K = layout::systemmaintenance_sysinfo_plan_calendar;

// Positions in both kPictureKeys and g_plancal_bitmaps; the legend rows pick their picture by
// them.
enum { kReleased, kUnreleased };
const SheetPicture kPictureKeys[2] = {K::planstate_released_bmp, K::planstate_unreleased_bmp};

// The four legend rows get their final x and width from gui_plancal_create, once the captions and
// pictures can be measured.
const SheetCtrl kRows[] = {
    gui_field(K::calendar, PLANCAL_CALENDAR, "monthcalendar", ST_CALENDAR, EX_TRANSPARENT),
    {K::state_released_pic, PLANCAL_RELEASED_PIC, "static", ST_PICTURE_REAL, EX_TRANSPARENT, LOOK_PLAIN, {kReleased}, {}, -1, true},
    {K::state_released_tip, PLANCAL_RELEASED_TIP, "static", ST_TEXT, EX_TRANSPARENT},
    {K::state_unreleased_pic, PLANCAL_UNRELEASED_PIC, "static", ST_PICTURE_REAL, EX_TRANSPARENT, LOOK_PLAIN, {kUnreleased}, {}, -1, true},
    {K::state_unreleased_tip, PLANCAL_UNRELEASED_TIP, "static", ST_TEXT, EX_TRANSPARENT},
    {K::calendar_line, PLANCAL_LINE, "static", ST_TEXT, EX_NONE, LOOK_SPLIT_LINE, {}, {}, -1, true},
};

struct Today {
    int year, month, day;
};
// The C library counts tm_year from 1900 and tm_mon from 0, so 125 and 0 become January 2025.
// Should the conversion fail, today is taken as 1 January 1970, and any later month then counts as
// the future and gets no marks. The day changes at midnight UTC, not local time.
Today TodayUtc() {
    const int64_t now = _time64(nullptr);
    const struct tm* t = _gmtime64(&now);
    if (!t) return {1970, 1, 1};
    return {t->tm_year + 1900, t->tm_mon + 1, t->tm_mday};
}

// Takes only y and height from the layout key; x and width come from the caller, and the key's own
// are read but not used.
void Place(HWND dialog, int id, int x, const SheetKey& key, int width) {
    int kx = 0, ky = 0, kw = 0, kh = 0;
    gui_res_rect(key.section, key.name, &kx, &ky, &kw, &kh);
    const HWND control = gui_sheet_ctrl(dialog, id);
    if (gui_window_valid(control)) mg_MoveWindow(control, x, ky, width, kh, TRUE);
}

// The legend centred under the calendar: picture, caption, picture,
// caption, as wide as the wider caption and the wider picture. The keys'
// x of the tips are the gaps, not places.
void gui_plancal_create(HWND dialog) {
    const HWND calendar = gui_sheet_ctrl(dialog, PLANCAL_CALENDAR);
    if (gui_window_valid(calendar)) SetNotificationCallback(calendar, gui_plancal_notify);
    int calX = 0, calW = 0, gap1 = 0, gap2 = 0;
    gui_res_rect(K::SECTION, K::calendar.name, &calX, nullptr, &calW, nullptr);
    // gap1 separates a picture from its caption in both pairs, and gap2 separates the first pair
    // from the second.
    gui_res_rect(K::SECTION, K::state_unreleased_tip.name, &gap1, nullptr, nullptr, nullptr);
    gui_res_rect(K::SECTION, K::state_unreleased_pic.name, &gap2, nullptr, nullptr, nullptr);
    // Both captions get the wider one's width, so the two pairs are equally wide and the sum below
    // can simply double one pair.
    const int text = std::max(gui_window_text_width(gui_sheet_ctrl(dialog, PLANCAL_RELEASED_TIP)),
                              gui_window_text_width(gui_sheet_ctrl(dialog, PLANCAL_UNRELEASED_TIP)));
    const int picture = static_cast<int>(std::max(g_plancal_bitmaps[0].bmWidth, g_plancal_bitmaps[1].bmWidth));
    // With calX 10, calW 400, gap1 5, gap2 20, picture 20 and text 100, the legend is 2 * 125 + 20
    // = 270 wide and starts at 10 + 130 / 2 = 75. The pictures then stand at 75 and 220 and the
    // captions at 100 and 245, leaving 65 free on either side.
    int x = calX + (calW - 2 * (gap1 + picture + text) - gap2) / 2;
    Place(dialog, PLANCAL_RELEASED_PIC, x, K::state_released_pic, picture);
    x += picture + gap1;
    Place(dialog, PLANCAL_RELEASED_TIP, x, K::state_released_tip, text);
    x += text + gap2;
    Place(dialog, PLANCAL_UNRELEASED_PIC, x, K::state_unreleased_pic, picture);
    x += picture + gap1;
    Place(dialog, PLANCAL_UNRELEASED_TIP, x, K::state_unreleased_tip, text);
}

// The calendar starts on today (UTC).
void gui_plancal_init(HWND dialog) {
    // The date has to be set before the refresh, which reads the month back from the control.
    const Today today = TodayUtc();
    MonthCalDate date{today.year, today.month, today.day, 0};
    gui_ctrl_send(dialog, PLANCAL_CALENDAR, MONTHCAL_SETCURDATE, 0, reinterpret_cast<LPARAM>(&date));
    gui_plancal_refresh(dialog);
}

// No button of its own: the caption's close box (its window word asks for
// one) is the way out.
const SheetDef kSheet = SheetDef(K::win_plan_state, SHEET_MODAL, SHEET_CENTRED)
                            .styled(ST_DIALOG, EX_NONE)
                            .painted_fill(COLOR_PAGE_PANEL)
                            .bitmaps(kPictureKeys, g_plancal_bitmaps)
                            .rows(kRows)
                            .create_controls(gui_plancal_create)
                            .on_init(gui_plancal_init);

}  // namespace

int gui_plancal_mark(int state) {
    switch (state) {
        case PLAN_RELEASED: return 1;
        case PLAN_UNRELEASED: return 2;
        default: return 0;  // no plan, or a state that has no mark
    }
}

int gui_plancal_open(int row, HWND owner, int x, int y, int listTop, int listHeight) {
    g_plancal_chan = row + 1;
    const bool cvbs = IsCvbsOutput(g_CurOutput) != 0;
    const int screenW = cvbs ? 704 : 1920, screenH = cvbs ? 480 : 1080;
    int w = 0, h = 0;
    gui_res_rect(K::SECTION, K::win_plan_state.name, nullptr, nullptr, &w, &h);
    Rect where{};
    if (x < 0 || y < 0) {
        where.left = (screenW - w) / 2;
        where.top = (screenH - h) / 2;
    } else {
        // listTop is already in screen coordinates, so the row's point is converted before the two
        // are compared.
        mg_ClientToScreen(owner, &x, &y);
        const int rowHeight = gui_list_row_height();
        where.left = x - w;
        // y is the row's top edge. On a 1080 high screen with h 400 and rows of 40, a row at 300
        // leaves 340 to spare, so the window opens below it at 340; a row at 800 leaves -160, so
        // it opens above, at 400. A remainder of exactly 0 also goes above.
        if (screenH - h - rowHeight - y > 0) {
            // Below the row, its bottom no lower than the list's.
            where.top = y + rowHeight;
            if (where.top > listTop + listHeight) where.top = listTop + listHeight - h;
        } else {
            // Above the row, no higher than one row below the list's top.
            where.top = y - h;
            if (where.top < listTop + rowHeight) where.top = listTop + rowHeight;
        }
    }
    where.right = where.left + w;
    where.bottom = where.top + h;
    return gui_sheet_open_in(kSheet, gui_plancal_proc, owner, where);
}

LRESULT gui_plancal_proc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam) {
    return gui_sheet_proc(kSheet, dialog, message, wParam, lParam);
}

void gui_plancal_refresh(HWND dialog) {
    const HWND calendar = gui_sheet_ctrl(dialog, PLANCAL_CALENDAR);
    if (!gui_window_valid(calendar)) return;
    const Today today = TodayUtc();
    MonthCalDate shown{};
    mg_SendMessage(calendar, MONTHCAL_GETCURDATE, 0, reinterpret_cast<LPARAM>(&shown));
    // Nothing is known of days to come.
    const bool thisMonth = shown.year == today.year && shown.month == today.month;
    // The last day to mark: with today 10 March 2025, February 2025 gives 28, March gives 10 and
    // April gives 0, so that the loop below does not run at all.
    int lastDay = gui_days_in_month(shown.month, shown.year);
    if (shown.year > today.year || (shown.year == today.year && shown.month > today.month)) lastDay = 0;
    else if (thisMonth) lastDay = today.day;
    PlanDayStates states{};
    sc_get_plan_day_states(g_plancal_chan, shown.year, shown.month, &states);
    // A day colour is set by day number alone, without a month, so the one given to today has to
    // be cleared before another month is marked.
    mg_SendMessage(calendar, MONTHCAL_CLEARDAYCOLORS, 0, 0);
    for (int d = 1; d <= lastDay && d <= 31; d++) {
        // The month goes in the high word and the day in the low one: 10 March is 3 * 65536 + 10 =
        // 196618. The year is not part of it.
        const auto day = static_cast<WPARAM>(shown.month << 16 | d);
        const int mark = gui_plancal_mark(states.day[d - 1]);
        // A day is sent a new state only when its mark differs. This includes 0, which takes away
        // a mark that no longer applies.
        if (mg_SendMessage(calendar, MONTHCAL_GETDAYSTATE, day, 0) != mark)
            mg_SendMessage(calendar, MONTHCAL_SETDAYSTATE, day, mark);
        // Today's light ring covers its mark: its number in the text colour.
        if (mark && thisMonth && d == today.day)
            mg_SendMessage(calendar, MONTHCAL_SETDAYCOLOR, static_cast<WPARAM>(d), gui_look_pixel(COLOR_TEXT));
    }
}

void gui_plancal_notify(HWND calendar, int, int code, DWORD_PTR) {
    // Other notification codes are ignored. The callback is handed the calendar, while the refresh
    // looks its controls up from the dialog, hence the parent.
    if (code == MCN_MONTHMOVED) gui_plancal_refresh(mg_GetParent(calendar));
}
