// The "monthcalendar" control: state, messages, mouse and keys.
#include "month_calendar.h"

#include <cstdlib>
#include <cstring>
#include <ctime>

#include "app_services.h"
#include "control_helpers.h"
#include "cursor.h"
#include "dialog.h"
#include "element_colors.h"
#include "input_hook.h"
#include "paint.h"
#include "resource.h"
#include "toolkit/controls/month_calendar_internal.h"
#include "toolkit/controls/spins_common.h"
#include "window.h"
#include "window_attributes.h"
#include "crt_time.h"

// Keeps one calendar's state, turns mouse, key and MONTHCAL_ messages into date changes, and tells
// the parent about those the user makes. MonthCalendarCtrlProc fetches the record that Create
// attached to the window and dispatches to the handlers. A handler changes year, month or day,
// then calls Recompute, then ChooseShown, then invalidates the cells or the window; that order
// matters, because the later steps read what the earlier ones derived. Geometry is computed afresh
// for each hit test and invalidation, so it follows the current window size. The dialog code below
// is one variable shared by all calendars, not a part of the record.
int g_MonthCalDlgCode = 19;

namespace {

using monthcal::Geometry;

constexpr int kDlgCodeIdle = 19;
// Enter switches the shared dialog code between these two values, and the typing bit in it tells
// the other keys which state is on.
constexpr int kDlgCodeKeys = 23;  // with DLGCODE_TYPING: the arrow keys are the calendar's
constexpr int kTypingBit = DLGCODE_TYPING;
// Applied once, when the window first gets its size, and reported by MONTHCAL_GETMINWIDTH and
// MONTHCAL_GETMINHEIGHT.
constexpr int kMinWidth = 200;
constexpr int kMinHeight = 120;

// The element colours of the colour record, in its order.
constexpr int kColourKeys[MONTHCAL_COLORS] = {
    WEC_BKC_MCCLR_DF_TITLE,    WEC_FC_MCCLR_DF_TITLE, WEC_BKC_MCCLR_DF_ARROW,   WEC_BKC_MCCLR_DF_ARROWHI,
    WEC_BKC_MCCLR_DF_WEEKCAPT, WEC_FC_MCCLR_DF_WEEKCAPT, WEC_BKC_MCCLR_DF_DAY, WEC_BKC_MCCLR_DF_DAYHI,
    WEC_FC_MCCLR_DF_DAY,       WEC_FC_MCCLR_DF_TRAILING, WEC_FC_MCCLR_DF_DAYHI,
};

// Null before Create has stored the record and again after MSG_DESTROY has cleared it.
MonthCalData* Data(HWND hwnd) { return reinterpret_cast<MonthCalData*>(GetWindowAdditionalData2(hwnd)); }

// The service takes the month first, the reverse of this helper's order; calling it directly with
// year first would compile and give wrong lengths.
int DaysIn(int year, int month) { return gui_app_services().gui_days_in_month(month, year); }

// MCN_DAYCHOSEN reaches the parent whatever the style; the other codes need MCS_NOTIFY.
void Notify(HWND hwnd, int code) {
    if (code == MCN_DAYCHOSEN || (GetWindowStyle(hwnd) & MCS_NOTIFY)) NotifyParentEx(hwnd, spins::ControlId(hwnd), code, 0);
}

// Month, year and day moved: the derived fields and the chosen date follow.
void Recompute(MonthCalData* d) {
    // The month length has to come first, since it limits the day: the 31st carried into a 30-day
    // month becomes the 30th.
    d->monthDays = DaysIn(d->year, d->month);
    if (d->day > d->monthDays) d->day = d->monthDays;
    if (d->day < 1) d->day = 1;
    d->firstWeekday = MonthCalFirstWeekday(d->year, d->month);
    // Zero-based cell of the day in the 7-column grid. With the 1st on a Friday (5), day 15 gives
    // 15 + 5 - 1 = 19, so row 2, column 5. An unknown weekday of -1 counts as 0, as in DayCell, so
    // both agree on the cell.
    const int k = d->day + (d->firstWeekday > 0 ? d->firstWeekday : 0) - 1;
    d->row = k / 7;
    d->column = k % 7;
}

// Painting draws the focus picture only where the shown date equals this one, so a handler that
// skips this call leaves the grid without it.
void ChooseShown(MonthCalData* d) {
    d->selYear = d->year;
    d->selMonth = d->month;
    d->selDay = d->day;
}

// The cell is placed with the current firstWeekday, so this fits an old day only while the month
// is unchanged; after a month change the whole window has to be repainted.
void InvalidateDay(HWND hwnd, MonthCalData* d, int day) {
    Geometry g;
    monthcal::ComputeGeometry(hwnd, d, &g);
    Rect cell = monthcal::DayCell(d, g, day);
    mg_InvalidateRect(hwnd, &cell, TRUE);
}

void InvalidateTitle(HWND hwnd, MonthCalData* d) {
    Geometry g;
    monthcal::ComputeGeometry(hwnd, d, &g);
    Rect client;
    mg_GetClientRect(hwnd, &client);
    // Reaches down to the top of the day grid and so covers the week-day captions as well as the
    // title.
    Rect rc = {client.left, client.top, client.right, g.grid.top};
    mg_InvalidateRect(hwnd, &rc, TRUE);
}

void InvalidateAll(HWND hwnd) { mg_InvalidateRect(hwnd, nullptr, TRUE); }

// A month step; false when the year range stops it.
bool StepMonth(MonthCalData* d, int dir) {
    if (dir > 0) {
        if (d->month == 12) {
            if (d->year >= d->lastYear) return false;
            d->month = 1;
            d->year++;
        } else {
            d->month++;
        }
    } else {
        if (d->month == 1) {
            if (d->year <= d->firstYear) return false;
            d->month = 12;
            d->year--;
        } else {
            d->month--;
        }
    }
    return true;
}

// Unlike a month step this has no carry; 29 February moved to a common year is cut to the 28th by
// Recompute.
bool StepYear(MonthCalData* d, int dir) {
    const int y = d->year + dir;
    if (y < d->firstYear || y > d->lastYear) return false;
    d->year = y;
    return true;
}

// A month or year step of the arrows and keys: everything follows, the
// parent hears 1 and the calendar is repainted.
void MonthOrYearStep(HWND hwnd, MonthCalData* d, bool year, int dir) {
    // At the end of the year range nothing is recomputed, sent or repainted.
    if (!(year ? StepYear(d, dir) : StepMonth(d, dir))) return;
    Recompute(d);
    ChooseShown(d);
    // Sent after the date is complete, so a parent that answers by asking for the date reads the
    // new one.
    Notify(hwnd, MCN_DATECHANGE);
    InvalidateAll(hwnd);
}

// A day move of the arrow keys that may leave the month.
void MoveDay(HWND hwnd, MonthCalData* d, int delta) {
    const int oldDay = d->day, oldMonth = d->month, oldYear = d->year;
    int day = d->day + delta;
    if (day < 1) {
        if (!StepMonth(d, -1)) return;
        // The length wanted is that of the month just entered, so this follows the step. From 3
        // January, seven days back gives -4, and -4 + 31 is 27 December.
        day += DaysIn(d->year, d->month);
    } else if (day > d->monthDays) {
        // Here the length of the month being left is wanted, and monthDays still holds it until
        // Recompute. From 31 January, one day on gives 32 - 31 = 1 February.
        day -= d->monthDays;
        if (!StepMonth(d, +1)) return;
    }
    d->day = day;
    Recompute(d);
    ChooseShown(d);
    // Within one month two cells suffice, the one losing the focus picture and the one gaining it;
    // a new month moves every number.
    if (d->month != oldMonth || d->year != oldYear) {
        InvalidateAll(hwnd);
    } else {
        InvalidateDay(hwnd, d, oldDay);
        InvalidateDay(hwnd, d, d->day);
    }
    Notify(hwnd, MCN_KEYDAYMOVED);
}

bool HitArrow(const Rect& rc, int x, int y) {
    // ComputeGeometry leaves arrows it does not place as empty rectangles. Without this test the
    // margin below would turn such a rectangle into a small live square at the origin.
    if (rc.right <= rc.left) return false;
    const Rect wide = {rc.left - 2, rc.top - 2, rc.right + 2, rc.bottom + 2};
    return PtInRectXY(&wide, x, y) != 0;
}

// A click before the 1st or after the last day: the month before or after.
void ClickOutsideMonth(HWND hwnd, MonthCalData* d, int dir) {
    const int oldYear = d->year;
    if (!StepMonth(d, dir)) return;
    Recompute(d);
    ChooseShown(d);
    // Crossing from December to January or back reports a year move in place of a month move; the
    // date change follows in both cases.
    Notify(hwnd, d->year != oldYear ? MCN_YEARMOVED : MCN_MONTHMOVED);
    Notify(hwnd, MCN_DATECHANGE);
    InvalidateAll(hwnd);
}

void LButtonDown(HWND hwnd, MonthCalData* d, int x, int y) {
    const DWORD style = GetWindowStyle(hwnd);
    // With MCS_NONECELL a click on a day or an arrow leaves keyMode as it is, because there the
    // mode also records that the "none" cell was picked.
    const bool keepMode = (style & MCS_NONECELL) != 0;
    d->prevDay = d->day;
    if (!keepMode) d->keyMode = MCKEY_DAY;
    Geometry g;
    monthcal::ComputeGeometry(hwnd, d, &g);
    struct ArrowHit {
        const Rect& rc;
        bool year;
        int dir;
    };
    // The entries refer to rectangles inside g, which therefore has to outlive the array. The
    // first arrow hit wins, which settles clicks where two widened arrows meet.
    const ArrowHit arrows[] = {{g.nextMonth, false, 1}, {g.prevMonth, false, -1}, {g.nextYear, true, 1}, {g.prevYear, true, -1}};
    for (const ArrowHit& a : arrows) {
        // The year arrows are not drawn in compact style or when the range is a single year, so
        // they must not react either.
        if (a.year && ((style & MCS_COMPACT) || d->firstYear == d->lastYear)) continue;
        if (!HitArrow(a.rc, x, y)) continue;
        if (!keepMode) d->keyMode = a.year ? MCKEY_YEAR : MCKEY_MONTH;
        MonthOrYearStep(hwnd, d, a.year, a.dir);
        Notify(hwnd, a.year ? MCN_YEARMOVED : MCN_MONTHMOVED);
        return;
    }
    // A very small window can give cells of zero size, which would divide by zero in the next
    // step.
    if (!PtInRectXY(&g.grid, x, y) || g.cellWidth <= 0 || g.cellHeight <= 0) return;
    const int column = (x - g.grid.left) / g.cellWidth, row = (y - g.grid.top) / g.cellHeight;
    // The grid can be a few pixels larger than its cells. Without a week bitmap, a width of 202
    // gives cells of 28, and the last 6 pixels would count as column 7.
    if (column > 6 || row > 5) return;
    // Cells are counted from 1 here. With the 1st on a Friday, first is 5: cells 1 to 5 lie before
    // the month, cell 6 is day 1, and in a 31-day month cells from 37 on lie after it.
    const int u = column + 7 * row + 1;
    const int first = d->firstWeekday > 0 ? d->firstWeekday : 0;
    if (u <= first) {
        ClickOutsideMonth(hwnd, d, -1);
    } else if (u > first + d->monthDays) {
        int noneFirst, noneCells;
        monthcal::NoneCell(d, &noneFirst, &noneCells);
        // NoneCell counts cells from 0, hence u - 1. Picking "none" leaves the date alone; the
        // parent can tell it from a day by reading MCKEY_YEAR through MONTHCAL_GETFOCUSPART.
        if ((style & MCS_NONECELL) && u - 1 >= first + d->monthDays && u - 1 < noneFirst + noneCells) {
            d->keyMode = MCKEY_YEAR;
            Notify(hwnd, MCN_DATECHANGE);
        } else {
            ClickOutsideMonth(hwnd, d, +1);
        }
    } else if (u - first != d->day) {
        const int old = d->day;
        d->day = u - first;
        Recompute(d);
        ChooseShown(d);
        InvalidateDay(hwnd, d, old);
        InvalidateDay(hwnd, d, d->day);
        Notify(hwnd, MCN_DATECHANGE);
        Notify(hwnd, MCN_DAYCHANGED);
    } else {
        // The day was already chosen, so nothing is repainted and the parent gets a code of its
        // own for it.
        Notify(hwnd, MCN_DAYRECLICKED);
    }
}

void KeyDown(HWND hwnd, MonthCalData* d, int key) {
    const DWORD style = GetWindowStyle(hwnd);
    // Stored before any key acts, so it holds the day as it was before this key, even when the key
    // moves nothing.
    d->prevDay = d->day;
    switch (key) {
        case 103:  // up
        case 105:  // left
            // keyMode decides what an arrow key steps: years, months or, in the day and none
            // modes, days. Up and left are equal for years and months; only days tell them apart,
            // by a week or a single day.
            if (d->keyMode == MCKEY_YEAR) MonthOrYearStep(hwnd, d, true, -1);
            else if (d->keyMode == MCKEY_MONTH) MonthOrYearStep(hwnd, d, false, -1);
            else MoveDay(hwnd, d, key == 103 ? -7 : -1);
            break;
        case 106:  // right
        case 108:  // down
            if (d->keyMode == MCKEY_YEAR) MonthOrYearStep(hwnd, d, true, 1);
            else if (d->keyMode == MCKEY_MONTH) MonthOrYearStep(hwnd, d, false, 1);
            else MoveDay(hwnd, d, key == 108 ? 7 : 1);
            break;
        case 28:  // Enter
            // The dialog code and the input-busy flag are switched together here and in Esc; a
            // change to one needs the other.
            if (!(g_MonthCalDlgCode & kTypingBit)) {
                g_MonthCalDlgCode = kDlgCodeKeys;
                spins::SetInputBusy(1);
            } else {
                g_MonthCalDlgCode = kDlgCodeIdle;
                spins::SetInputBusy(0);
            }
            break;
        case 1:  // Esc
            if (g_MonthCalDlgCode & kTypingBit) {
                g_MonthCalDlgCode = kDlgCodeIdle;
                spins::SetInputBusy(0);
            }
            break;
        case 147:
            if (style & MCS_NONECELL) break;
            // Cycles day, month, none and back to day; the year mode also returns to day. The
            // title is repainted because its focus band depends on this mode.
            d->keyMode = d->keyMode == MCKEY_DAY ? MCKEY_MONTH : d->keyMode == MCKEY_MONTH ? MCKEY_NONE : MCKEY_DAY;
            InvalidateTitle(hwnd, d);
            break;
        case 127:
            // Choosing by key works only after Enter has switched the typing state on.
            if (g_MonthCalDlgCode & kTypingBit) Notify(hwnd, MCN_DAYCHOSEN);
            break;
        default:
            break;
    }
}

void SetToday(MonthCalData* d) {
    const time_t now = static_cast<time_t>(_time64(nullptr));
    struct tm local {};
    localtime_r(&now, &local);
    // struct tm counts years from 1900 and months from 0, while the record uses full years and
    // months 1 to 12. tm_wday has Sunday as 0, which matches the grid's columns.
    d->todayYear = local.tm_year + 1900;
    d->todayMonth = local.tm_mon + 1;
    d->todayDay = local.tm_mday;
    d->todayColumn = local.tm_wday;
}

// The year a date message may show: within the calendar's range, so that
// every month it shows has a week day for its 1st.
int ClampYear(const MonthCalData* d, int year) {
    if (year < d->firstYear) return d->firstYear;
    if (year > d->lastYear) return d->lastYear;
    return year;
}

LRESULT Create(HWND hwnd) {
    // A small calendar is widened by the size step that follows creation.
    auto* d = static_cast<MonthCalData*>(calloc(1, sizeof(MonthCalData)));
    // The zeroed record matters: sized starts at 0, and marks and day colours start empty.
    if (!d) return -1;
    d->colours = static_cast<int32_t*>(calloc(MONTHCAL_COLORS, sizeof(int32_t)));
    const DWORD style = GetWindowStyle(hwnd);
    d->focusBitmap = GetStockBitmap("calendar_focus", 0, 0);
    d->planBitmap = GetStockBitmap("calendar_plan", 0, 0);
    d->alarmBitmap = GetStockBitmap("calendar_alarm", 0, 0);
    d->recordBitmap = GetStockBitmap("calendar_record", 0, 0);
    d->lilyNormalBitmap = GetStockBitmap("calendar_lily_normal", 0, 0);
    d->lilyFilterBitmap = GetStockBitmap("calendar_lily_filter", 0, 0);
    // The two lily bitmaps are not required: with one of them null, days with that mark are drawn
    // as unmarked. The record is not yet attached to the window, so freeing it here leaves no
    // stale pointer behind.
    if (!d->colours || !d->focusBitmap || !d->planBitmap || !d->alarmBitmap || !d->recordBitmap ||
        !monthcal::TitleBitmap(style) || !monthcal::WeekBitmap(style) || !monthcal::DayBitmap(style)) {
        free(d->colours);
        free(d);
        return -1;
    }
    for (int i = 0; i < MONTHCAL_COLORS; i++) d->colours[i] = static_cast<int32_t>(GetWindowElementColorEx(hwnd, kColourKeys[i]));
    // The range has to be set before ClampYear, which would otherwise limit the year to the zeroed
    // range.
    d->firstYear = MONTHCAL_FIRST_YEAR;
    d->lastYear = MONTHCAL_LAST_YEAR;
    SetToday(d);
    d->year = ClampYear(d, d->todayYear);
    d->month = d->todayMonth;
    d->day = d->todayDay;
    // A starting width for the "none" cell; painting with MCS_NONECELL sets it again from the
    // language.
    d->noneCells = 2;
    Recompute(d);
    ChooseShown(d);
    d->prevDay = d->day;
    // Attached last, once the record is complete, since the message procedure uses any non-null
    // record it finds.
    SetWindowAdditionalData2(hwnd, reinterpret_cast<DWORD_PTR>(d));
    return 0;
}

// Mark messages pack the month in the high word and the day in the low word: 0x3000F is month 3,
// day 15.
int MarkMonth(WPARAM wParam) { return static_cast<int>((wParam >> 16) & 0xFFFF); }
int MarkDay(WPARAM wParam) {
    // Read as signed, so 0xFFFF is -1 and becomes day 1 instead of 31.
    const int day = static_cast<int16_t>(wParam & 0xFFFF);
    return day < 1 ? 1 : day > 31 ? 31 : day;
}

// Whether MONTHCAL_SETMONTH and MONTHCAL_SETYEAR may act: they need the
// title bitmap and a title row.
bool TitleUsable(HWND hwnd) {
    const DWORD style = GetWindowStyle(hwnd);
    Rect client;
    mg_GetClientRect(hwnd, &client);
    // The same title row height as in ComputeGeometry. A client height of 120 gives 14, while one
    // from 8 to 15 gives 0 and counts as no row.
    const int r = style & MCS_NOTITLEROW ? 0 : (client.bottom - client.top) / 8 - 1;
    return monthcal::TitleBitmap(style) && r != 0;
}

}  // namespace

// Returns 0 for Sunday to 6 for Saturday, or -1 outside the supported years and months.
int MonthCalFirstWeekday(int year, int month) {
    if (year < MONTHCAL_FIRST_YEAR || year > MONTHCAL_LAST_YEAR || month < 1 || month > 12) return -1;
    // Days from 1970-01-01 (a Thursday) to the 1st of the month.
    static constexpr int kBefore[12] = {0, 31, 59, 90, 120, 151, 181, 212, 243, 273, 304, 334};
    long days = 0;
    for (int y = 1970; y < year; y++) days += gui_app_services().gui_is_leap_year(y) ? 366 : 365;
    // The table is for common years, so a leap day is added from March on. March 2024 has 19723
    // days up to the new year, plus 59 and 1, which makes 19783.
    days += kBefore[month - 1] + (month > 2 && gui_app_services().gui_is_leap_year(year) ? 1 : 0);
    // The 4 is the Thursday on which the count starts: 19783 + 4 leaves 5 when divided by 7, a
    // Friday.
    return static_cast<int>((days + 4) % 7);
}

LRESULT MonthCalendarCtrlProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    // Handled ahead of the lookup because no record exists yet; -1 reports that creation failed.
    if (message == MSG_CREATE) {
        if (Create(hwnd) != 0) return -1;
        return DefaultWindowProc(hwnd, message, wParam, lParam);
    }
    MonthCalData* d = Data(hwnd);
    // Covers messages that arrive before creation is finished or after the record has been freed.
    if (!d) return DefaultWindowProc(hwnd, message, wParam, lParam);
    switch (message) {
        case MSG_DESTROY:
            spins::SetInputBusy(0);
            free(d->colours);
            free(d);
            // Cleared so that a later message finds no record instead of freed memory.
            SetWindowAdditionalData2(hwnd, 0);
            break;
        case MSG_PAINT:
            monthcal::Paint(hwnd, d);
            return 0;
        case MSG_SIZECHANGING:
        case MSG_ADJUSTCLIENTRECT: {
            const auto* proposal = reinterpret_cast<const Rect*>(wParam);
            auto* result = reinterpret_cast<Rect*>(lParam);
            if (proposal && result) {
                *result = *proposal;
                // Creation sizes the window once, after MSG_CREATE: only
                // then is a small calendar widened; later moves keep their size.
                if (message == MSG_SIZECHANGING && !d->sized) {
                    // Set on the first pass even when nothing needs widening, so a later
                    // deliberate shrink is respected.
                    d->sized = 1;
                    if (result->right - result->left < kMinWidth) result->right = result->left + kMinWidth;
                    if (result->bottom - result->top < kMinHeight) result->bottom = result->top + kMinHeight;
                }
                // With all three bitmaps the height is fixed by them and replaces the proposed or
                // minimum one, so that the title, captions and six day rows fit exactly. Bitmaps
                // 30, 20 and 25 high give 30 + 20 + 150 = 200.
                const DWORD style = GetWindowStyle(hwnd);
                const Bitmap* t = monthcal::TitleBitmap(style);
                const Bitmap* w = monthcal::WeekBitmap(style);
                const Bitmap* c = monthcal::DayBitmap(style);
                if (t && w && c)
                    result->bottom = result->top + static_cast<int>(t->bmHeight + w->bmHeight + 6 * c->bmHeight);
            }
            return 0;
        }
        case MSG_SETFOCUS:
            d->keyMode = MCKEY_DAY;
            InvalidateTitle(hwnd, d);
            break;
        case MSG_KILLFOCUS:
            d->keyMode = MCKEY_NONE;
            spins::SetInputBusy(0);
            InvalidateTitle(hwnd, d);
            break;
        case MSG_LBUTTONDOWN:
            LButtonDown(hwnd, d, spins::PointX(lParam), spins::PointY(lParam));
            break;
        case MSG_LBUTTONDBLCLK: {
            Geometry g;
            monthcal::ComputeGeometry(hwnd, d, &g);
            // Reports the choice without moving the date; double clicks on the title or captions
            // are not reported.
            if (PtInRectXY(&g.grid, spins::PointX(lParam), spins::PointY(lParam))) Notify(hwnd, MCN_DAYCHOSEN);
            break;
        }
        case MSG_KEYDOWN:
            KeyDown(hwnd, d, static_cast<int>(wParam));
            break;
        case MSG_GETDLGCODE:
            return g_MonthCalDlgCode;

        case MONTHCAL_GETDAYMARK: {
            const int month = MarkMonth(wParam);
            // A month out of range reads January's marks here, whereas MONTHCAL_SETDAYMARK ignores
            // such a month.
            return d->marks[month >= 1 && month <= 12 ? month - 1 : 0][MarkDay(wParam) - 1];
        }
        case MONTHCAL_SETDAYMARK: {
            const int month = MarkMonth(wParam);
            if (month < 1 || month > 12) return 0;
            const int day = MarkDay(wParam);
            // Marks are kept by month and day without a year, so they show in every year. A day
            // the month lacks is stored too but has no cell to repaint.
            d->marks[month - 1][day - 1] = static_cast<int32_t>(lParam);
            if (month == d->month && day <= d->monthDays) InvalidateDay(hwnd, d, day);
            return 0;
        }
        case MONTHCAL_GETDAY: return d->day;
        case MONTHCAL_GETMONTH: return d->month;
        case MONTHCAL_GETYEAR: return d->year;
        // Columns start on Sunday, so the column is also the weekday number.
        case MONTHCAL_GETWEEKDAY: return d->column;
        case MONTHCAL_GETMONTHDAYS: return d->monthDays;
        case MONTHCAL_SETDAY: {
            const long v = static_cast<long>(static_cast<intptr_t>(wParam));
            const int old = d->day;
            // Like the other messages that set the date, this sends the parent no notification;
            // those come from mouse and keys.
            d->day = v <= 0 ? 1 : v > d->monthDays ? d->monthDays : static_cast<int>(v);
            Recompute(d);
            ChooseShown(d);
            InvalidateDay(hwnd, d, old);
            InvalidateDay(hwnd, d, d->day);
            return 0;
        }
        case MONTHCAL_SETMONTH: {
            // Without a usable title the message is not handled here and goes on to the default
            // procedure.
            if (!TitleUsable(hwnd)) break;
            const long v = static_cast<long>(static_cast<intptr_t>(wParam));
            d->month = v < 1 ? 1 : v > 12 ? 12 : static_cast<int>(v);
            // Also cuts the day to the new month: the 31st becomes the 30th in April.
            Recompute(d);
            ChooseShown(d);
            InvalidateAll(hwnd);
            return 0;
        }
        case MONTHCAL_SETYEAR: {
            if (!TitleUsable(hwnd)) break;
            d->year = ClampYear(d, static_cast<int>(static_cast<intptr_t>(wParam)));
            Recompute(d);
            ChooseShown(d);
            InvalidateAll(hwnd);
            return 0;
        }
        case MONTHCAL_SETTODAY:
            d->month = d->todayMonth;
            d->year = ClampYear(d, d->todayYear);
            d->day = d->todayDay;
            Recompute(d);
            ChooseShown(d);
            InvalidateAll(hwnd);
            return 0;
        case MONTHCAL_GETFIRSTWEEKDAY: return d->firstWeekday;
        case MONTHCAL_SETMONTHMARKS: {
            const auto* marks = reinterpret_cast<const int8_t*>(lParam);
            // The month counts from 0 here, unlike in the single-mark messages. The array must
            // hold 31 signed bytes even for a shorter month.
            const unsigned index = static_cast<unsigned>(wParam & 0xFF);
            if (!marks || index > 11) return 0;
            for (int i = 0; i < 31; i++) d->marks[index][i] = marks[i];
            InvalidateAll(hwnd);
            return 0;
        }
        case MONTHCAL_GETCURDATE:
            if (auto* date = reinterpret_cast<MonthCalDate*>(lParam)) *date = {d->year, d->month, d->day, d->column};
            return 0;
        case MONTHCAL_GETTODAY:
            if (auto* date = reinterpret_cast<MonthCalDate*>(lParam))
                *date = {d->todayYear, d->todayMonth, d->todayDay, d->todayColumn};
            return 0;
        case MONTHCAL_GETMINWIDTH: return kMinWidth;
        case MONTHCAL_GETMINHEIGHT: return kMinHeight;
        case MONTHCAL_SETDATE: {
            const auto* date = reinterpret_cast<const MonthCalDate*>(lParam);
            if (!date) return 0;
            d->year = ClampYear(d, date->year);
            d->month = date->month < 1 ? 1 : date->month > 12 ? 12 : date->month;
            // Only the lower bound is checked here, as the month's length is not known until
            // Recompute, which cuts the upper end.
            d->day = date->day <= 0 ? 1 : date->day;
            Recompute(d);
            ChooseShown(d);
            d->prevDay = d->day;
            InvalidateAll(hwnd);
            return 0;
        }
        case MONTHCAL_SETCOLORS:
            if (const auto* colours = reinterpret_cast<const int32_t*>(lParam)) {
                for (int i = 0; i < MONTHCAL_COLORS; i++)
                    if (colours[i] >= 0) d->colours[i] = colours[i];
                InvalidateAll(hwnd);
            }
            return 0;
        case MONTHCAL_GETCOLORS:
            if (auto* colours = reinterpret_cast<int32_t*>(lParam))
                memcpy(colours, d->colours, MONTHCAL_COLORS * sizeof(int32_t));
            return 0;
        case MONTHCAL_SETDAYCOLOR:
            if (wParam >= 1 && wParam <= 31) {
                // The bit number is the day itself, so bit 0 stays unused and day 31 takes the top
                // bit, which is why the 1 is unsigned. No month is stored: the colour applies to
                // that day in whichever month is shown.
                d->colouredDays |= 1u << wParam;
                d->dayColours[wParam - 1] = static_cast<int32_t>(lParam);
                if (static_cast<int>(wParam) <= d->monthDays) InvalidateDay(hwnd, d, static_cast<int>(wParam));
            }
            return 0;
        case MONTHCAL_CLEARDAYCOLORS:
            // The stored colours remain, but painting reads them only for days whose bit is set.
            d->colouredDays = 0;
            InvalidateAll(hwnd);
            return 0;
        case MONTHCAL_GETDAYSINMONTH:
            return DaysIn(static_cast<int>(static_cast<intptr_t>(wParam)), static_cast<int>(lParam));
        case MONTHCAL_SETYEARRANGE: {
            const int first = static_cast<int>(static_cast<intptr_t>(wParam)), last = static_cast<int>(lParam);
            if (last < first) return 0;
            // Each end is checked by itself, so one outside the supported years keeps its former
            // value while the other is still applied.
            if (first >= MONTHCAL_FIRST_YEAR && first <= MONTHCAL_LAST_YEAR) d->firstYear = first;
            if (last >= MONTHCAL_FIRST_YEAR && last <= MONTHCAL_LAST_YEAR) d->lastYear = last;
            return 0;
        }
        case MONTHCAL_GETYEARRANGE:
            if (auto* first = reinterpret_cast<int*>(wParam)) *first = d->firstYear;
            if (auto* last = reinterpret_cast<int*>(lParam)) *last = d->lastYear;
            return 0;
        case MONTHCAL_GETFOCUSPART: return d->keyMode;
        case MONTHCAL_SETFOCUSPART:
            d->keyMode = static_cast<int32_t>(wParam);
            return 0;
        default:
            break;
    }
    return DefaultWindowProc(hwnd, message, wParam, lParam);
}

// Has to run before a window of this class is created. AddNewControlClass reports success as 0,
// which is turned into TRUE here.
BOOL RegisterMonthCalendarControl(void) {
    WindowClassInfo info{};
    info.spClassName = MONTHCAL_CLASS;
    info.hCursor = GetSystemCursor(0);
    info.iBkColor = WinElementColors[WEC_BKC_CONTROL_NORMAL];
    info.WinProc = MonthCalendarCtrlProc;
    return AddNewControlClass(&info) == 0;
}
