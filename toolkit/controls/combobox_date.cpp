// The date, time and date-time kinds of the combo box: date texts in the
// application's date order with their month calendar, time texts with
// their time spin, typing and stepping field by field at the caret, and
// the date-time picker's pop-up.
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>

#include "app_services.h"
#include "caret.h"
#include "combobox.h"
#include "datetime_picker.h"
#include "edit.h"
#include "input_hook.h"
#include "paint.h"
#include "message.h"
#include "message_numbers.h"
#include "month_calendar.h"
#include "time_spin.h"
#include "window.h"
#include "window_attributes.h"
#include "window_show_move.h"
#include "toolkit/controls/combobox_internal.h"
#include "crt_time.h"

// Holds the date text an edit showed when typing began. DateKeyDown fills it on Enter; MakeValid,
// DateButtonDown and COMBOBOX_GETYEAR fall back on it when the edit's text does not parse, and on
// the calendar's own date when this does not parse either. It is one global for all combo boxes,
// not a field of ComboBoxData, and holds ten characters of date plus the terminator.
char g_ComboSavedDate[12];

using namespace combo;

namespace {

// These two years bound what ValidDate accepts and also serve as the stepping range when a combo
// box has no calendar.
constexpr int kFirstYear = 1970;
constexpr int kLastYear = 2037;

// Only 0, 1 and 2 are produced; anything else reads as year-month-day.
int DateFormat() { return g_date_format <= 2 ? g_date_format : 0; }

// One part of a date: 1 to 4 digits.
bool ParsePart(const char* s, size_t len, int* out) {
    // The four-digit limit also keeps v at 9999 or below, so the sum cannot overflow. An empty
    // part, as in "2024--05", fails here.
    if (len < 1 || len > 4) return false;
    int v = 0;
    for (size_t i = 0; i < len; i++) {
        if (s[i] < '0' || s[i] > '9') return false;
        v = v * 10 + (s[i] - '0');
    }
    *out = v;
    return true;
}

// Month and year are checked before the month's length is asked for, so that service only sees a
// month from 1 to 12. 2023-02-29 fails because 29 is above 28.
bool ValidDate(int y, int m, int d) {
    if (y < kFirstYear || y > kLastYear || m < 1 || m > 12 || d < 1) return false;
    return d <= gui_app_services().gui_days_in_month(m, y);
}

// The years the calendar offers, both ends included. A pair left at 0 and 0 does not count as a
// single year, hence the test on first.
struct CalRange {
    int first, last;
    bool single() const { return first == last && first > 0; }
};

CalRange Range(const ComboBoxData* d) {
    CalRange r{kFirstYear, kLastYear};
    // The calendar writes through the two pointers during the call, so the locals only need to
    // live until mg_SendMessage returns.
    if (d->calendar) {
        int first = 0, last = 0;
        mg_SendMessage(d->calendar, MONTHCAL_GETYEARRANGE, reinterpret_cast<WPARAM>(&first),
                       reinterpret_cast<LPARAM>(&last));
        r = {first, last};
    }
    return r;
}

// A date text of this combo box: the full text, or the short one of a
// single-year calendar, read with that year.
bool ParseFor(const ComboBoxData* d, const char* text, int* y, int* m, int* day) {
    // The full form is tried first, even for a single-year calendar. Its year is checked only
    // against kFirstYear and kLastYear, not against the calendar's own range.
    if (ComboParseDate(text, y, m, day)) return true;
    const CalRange range = Range(d);
    if (!range.single()) return false;
    const char* dash = strchr(text, '-');
    // The short form has exactly one dash; a text with two has already failed as a full date and
    // must not be read as a short one.
    if (!dash || strchr(dash + 1, '-')) return false;
    int a, b;
    if (!ParsePart(text, static_cast<size_t>(dash - text), &a) || !ParsePart(dash + 1, strlen(dash + 1), &b))
        return false;
    // Day comes first only in format 2: "05-03" is 5 March there and May 3 in the other formats.
    const int mm = DateFormat() == 2 ? b : a, dd = DateFormat() == 2 ? a : b;
    if (!ValidDate(range.first, mm, dd)) return false;
    *y = range.first;
    *m = mm;
    *day = dd;
    return true;
}

void EditText(const ComboBoxData* d, char* out, int size) {
    // Emptied first, so that without an edit the caller gets an empty string, which the date
    // parsers reject, rather than an uninitialised buffer.
    out[0] = '\0';
    if (d->edit) mg_SendMessage(d->edit, MSG_GETTEXT, static_cast<WPARAM>(size), reinterpret_cast<LPARAM>(out));
}

void SetEdit(const ComboBoxData* d, const char* text) {
    if (d->edit) mg_SendMessage(d->edit, MSG_SETTEXT, 0, reinterpret_cast<LPARAM>(text));
}

// Without a calendar the result is all zeros, which is not a valid date.
MonthCalDate CalDate(const ComboBoxData* d) {
    MonthCalDate date{};
    if (d->calendar) mg_SendMessage(d->calendar, MONTHCAL_GETCURDATE, 0, reinterpret_cast<LPARAM>(&date));
    return date;
}

void SetCal(const ComboBoxData* d, int y, int m, int day) {
    MonthCalDate date{y, m, day, 0};
    if (d->calendar) mg_SendMessage(d->calendar, MONTHCAL_SETDATE, 0, reinterpret_cast<LPARAM>(&date));
}

// The edit shows the calendar's date (short text for a single-year calendar).
void ShowCalDate(const ComboBoxData* d) {
    // The date is read back from the calendar instead of being passed in, so the edit shows what
    // the calendar really holds after a change.
    const MonthCalDate date = CalDate(d);
    char text[12];
    ComboFormatDate(text, date.year, date.month, date.day, Range(d).single());
    SetEdit(d, text);
}

// An invalid text is replaced by the saved one when valid, else by the
// calendar's date.
void MakeValid(const ComboBoxData* d) {
    char text[12];
    EditText(d, text, sizeof text);
    int y, m, day;
    // A valid text is left exactly as typed: "2024-3-5" passes and is not padded to two digits.
    if (ParseFor(d, text, &y, &m, &day)) return;
    if (ParseFor(d, g_ComboSavedDate, &y, &m, &day)) SetEdit(d, g_ComboSavedDate);
    else ShowCalDate(d);
}

// The edit's read-only style is itself the typing flag: StartTyping clears it and EndTyping sets
// it again, so no separate state has to be kept in step.
bool Typing(const ComboBoxData* d) { return d->edit && !(GetWindowStyle(d->edit) & kEditReadOnly); }

int TextLength(const ComboBoxData* d) {
    char text[64];
    EditText(d, text, sizeof text);
    return static_cast<int>(strlen(text));
}

void CaretToEnd(const ComboBoxData* d) {
    if (!d->edit) return;
    mg_ShowCaret(d->edit);
    mg_SendMessage(d->edit, SLEDIT_SETCARETPOS, 0, TextLength(d));
}

// Stays 0 without an edit. The line number is fetched only because the message delivers both
// values.
int CaretIndex(const ComboBoxData* d) {
    int line = 0, index = 0;
    if (d->edit)
        mg_SendMessage(d->edit, SLEDIT_GETCARETPOS, reinterpret_cast<WPARAM>(&line), reinterpret_cast<LPARAM>(&index));
    return index;
}

// Opens the edit for typing; the callers have already made sure that d->edit exists. Each call
// needs a later EndTyping, which undoes the read-only style, the dialog code and the input method
// target. The caret is placed last, after the edit has handled the Enter key sent to it.
void StartTyping(const ComboBoxData* d, int maxLen) {
    ExcludeWindowStyle(d->edit, kEditReadOnly);
    IncludeWindowStyle(d->edit, kEditDigits);
    mg_SendMessage(d->edit, SLEDIT_SETMAXLEN, static_cast<WPARAM>(maxLen), 0);
    mg_SendMessage(d->edit, MSG_KEYDOWN, kKeyEnter, 0);
    g_ComboDlgCode = kDlgTyping;
    HideImeWindowKeepTarget();
    CaretToEnd(d);
}

// Callers that check or normalise the text do so separately: DateKeyDown runs MakeValid before
// this, TimeKeyDown reads the fields after it.
void EndTyping(const ComboBoxData* d) {
    ResetImeTarget();
    IncludeWindowStyle(d->edit, kEditReadOnly);
    g_ComboDlgCode = kDlgNormal;
}

// One step of the date field under caret position p.
void StepDate(int p, bool up, int* y, int* m, int* day, const CalRange& range) {
    int field;  // 0 year, 1 month, 2 day
    // A caret just behind a field's digits still belongs to that field. In "2024-03-05" positions
    // 0 to 4 mean the year, 5 to 7 the month and 8 onwards the day; in "03-05-2024" the limits are
    // 2 and 5.
    switch (DateFormat()) {
        case 1: field = p < 3 ? 1 : p <= 5 ? 2 : 0; break;
        case 2: field = p < 3 ? 2 : p <= 5 ? 1 : 0; break;
        default: field = p < 5 ? 0 : p <= 7 ? 1 : 2; break;
    }
    if (field == 0) {
        // The year stops at the ends of the range; it does not wrap round.
        if (up && *y < range.last) ++*y;
        if (!up && *y > range.first) --*y;
    } else if (field == 1) {
        if (up) {
            // December steps on to January of the next year. In the last year of the range it
            // stays at December, since wrapping would jump back in time.
            if (*m < 12) ++*m;
            else if (*y < range.last) *m = 1, ++*y;
        } else {
            if (*m > 1) --*m;
            else if (*y > range.first) *m = 12, --*y;
        }
    } else if (up) {
        // Past the month's end the day carries into the month and then the year: 2024-02-29
        // becomes 2024-03-01. 31 December of the last year stays put.
        if (*day < gui_app_services().gui_days_in_month(*m, *y)) {
            ++*day;
        } else if (*m < 12) {
            *day = 1, ++*m;
        } else if (*y < range.last) {
            *day = 1, *m = 1, ++*y;
        }
    } else {
        if (*day > 1) {
            --*day;
        } else if (*m > 1) {
            // The month must go down first, because the length asked for is that of the new month:
            // 2024-03-01 steps back to 2024-02-29.
            --*m, *day = gui_app_services().gui_days_in_month(*m, *y);
        } else if (*y > range.first) {
            // December has 31 days in every year, so no lookup is needed.
            --*y, *m = 12, *day = 31;
        }
    }
}

// ---- time ---------------------------------------------------------------------

SpinTimeData* Spin(const ComboBoxData* d) { return d->timeSpin ? GetSpinTimeData(d->timeSpin) : nullptr; }

// Whatever is not a digit separates fields, blanks and minus signs included. The terminator does
// not count, so loops over the text must test for it themselves.
bool IsSeparator(char c) { return c && (c < '0' || c > '9'); }

// Hour 24 is allowed only as the exact end of the day, so the field after it may then hold nothing
// but 0. The hours field must already hold its new value when this runs.
void SetMinutesMax(SpinTimeField* hours, SpinTimeField* minutes) {
    minutes->max = SpinTimeFieldValue(hours) == 24 ? 0 : 59;
}

void UpdateEdit(const ComboBoxData* d) {
    if (d->timeSpin) mg_SendMessage(d->timeSpin, SPINTIME_UPDATEEDIT, 0, 0);
}

// The longest result, 15, fits the 16-byte buffers the time functions read into. A count of 0,
// used when there is no spin data, takes the default of 5.
int TimeMaxLen(int fields) {
    switch (fields) {
        case 1:
        case 2: return 7;
        case 3: return 11;
        case 4: return 15;
        default: return 5;
    }
}

}  // namespace

// ---- date texts -----------------------------------------------------------------

int ComboParseDate(const char* text, int* year, int* month, int* day) {
    if (!text) return 0;
    // Exactly two dashes are required; a missing or a third one fails before any part is read.
    const char* d1 = strchr(text, '-');
    const char* d2 = d1 ? strchr(d1 + 1, '-') : nullptr;
    if (!d2 || strchr(d2 + 1, '-')) return 0;
    int p[3];
    if (!ParsePart(text, static_cast<size_t>(d1 - text), &p[0]) ||
        !ParsePart(d1 + 1, static_cast<size_t>(d2 - d1 - 1), &p[1]) || !ParsePart(d2 + 1, strlen(d2 + 1), &p[2]))
        return 0;
    int y, m, dd;
    // "05-03-2024" is May 3 in format 1 and 5 March in format 2. In the default order the same
    // text gives year 5 and is rejected by ValidDate.
    switch (DateFormat()) {
        case 1: m = p[0], dd = p[1], y = p[2]; break;
        case 2: dd = p[0], m = p[1], y = p[2]; break;
        default: y = p[0], m = p[1], dd = p[2]; break;
    }
    if (!ValidDate(y, m, dd)) return 0;
    // Results are written only after every check has passed, and each pointer may be null.
    // ParseFor relies on a failed call leaving its outputs alone.
    if (year) *year = y;
    if (month) *month = m;
    if (day) *day = dd;
    return 1;
}

// The buffer must hold 12 bytes. The remainders cap the year at four digits and month and day at
// two, so the longest text is ten characters plus the terminator. The short text puts the month
// first except in format 2.
void ComboFormatDate(char* out, int year, int month, int day, BOOL shortText) {
    const int f = DateFormat();
    const unsigned y = static_cast<unsigned>(year) % 10000u;
    const unsigned m = static_cast<unsigned>(month) % 100u, d = static_cast<unsigned>(day) % 100u;
    if (shortText) snprintf(out, 12, "%02u-%02u", f == 2 ? d : m, f == 2 ? m : d);
    else if (f == 0) snprintf(out, 12, "%4u-%02u-%02u", y, m, d);
    else snprintf(out, 12, "%02u-%02u-%4u", f == 2 ? d : m, f == 2 ? m : d, y);
}

namespace combo {

// Uses the local time zone, unlike ShowDateTime, and always gives the full text, even for a
// single-year calendar. The buffer needs 12 bytes, as for ComboFormatDate.
void TodayText(char* out) {
    const time_t now = static_cast<time_t>(_time64(nullptr));
    struct tm local {};
    localtime_r(&now, &local);
    ComboFormatDate(out, local.tm_year + 1900, local.tm_mon + 1, local.tm_mday, FALSE);
}

void DateButtonDown(HWND hwnd, ComboBoxData* d) {
    if (!d->calendar) return;
    if (d->state & CBST_POPUP) {
        d->state &= ~CBST_POPUP;
        return;
    }
    mg_ShowWindow(d->calendar, MG_SW_SHOW);
    char text[12];
    EditText(d, text, sizeof text);
    int y, m, day;
    // The calendar has to open on the date the edit shows. If that text is unusable the saved date
    // goes into both, so the two still agree.
    if (ParseFor(d, text, &y, &m, &day)) {
        SetCal(d, y, m, day);
    } else if (ParseFor(d, g_ComboSavedDate, &y, &m, &day)) {
        SetEdit(d, g_ComboSavedDate);
        SetCal(d, y, m, day);
    } else {
        ShowCalDate(d);
        return;
    }
    d->state |= CBST_POPUP;
    Notify(hwnd, COMBOBOX_N_LISTSHOWN, true);
}

// Handles what the calendar reports. Any change of day is copied to the edit first, so the owner
// already finds the new text when the notifications arrive.
void DateCommand(HWND hwnd, ComboBoxData* d, int code) {
    switch (code) {
        case MCN_DATECHANGE:
        case MCN_DAYCHANGED:
        case MCN_DAYRECLICKED:
        case MCN_KEYDAYMOVED:
            ShowCalDate(d);
            // Only a picked day closes the popup; moving by key leaves it open so that the user
            // can go on moving.
            if ((code == MCN_DAYCHANGED || code == MCN_DAYRECLICKED) && (d->state & CBST_POPUP))
                ClosePopup(hwnd, d, COMBOBOX_N_SELENDOK, true);
            break;
        case MCN_MONTHMOVED:
        case MCN_YEARMOVED: Notify(hwnd, COMBOBOX_N_CALMOVED, false); break;
        default: break;
    }
    // Sent for every code, including month and year moves, which have already sent
    // COMBOBOX_N_CALMOVED.
    Notify(hwnd, COMBOBOX_N_SELECTED, true);
}

LRESULT DateKeyDown(HWND hwnd, ComboBoxData* d, int key, bool* handled) {
    *handled = false;
    // Any key puts an open calendar away first, and the same key is then still handled below.
    if (d->state & CBST_POPUP) {
        if (d->calendar) mg_ShowWindow(d->calendar, MG_SW_HIDE);
        d->state &= ~CBST_POPUP;
    }
    if (!d->edit) return 0;
    if (!Typing(d)) {
        // Outside typing only the two Enter keys are taken; for others handled stays false.
        if (key != kKeyEnter && key != kKeyEnter2) return 0;
        *handled = true;
        Notify(hwnd, COMBOBOX_N_SELECTED, false);
        char text[11];
        // The text is fetched before StartTyping opens the edit, so that what gets saved is the
        // date as it stood before typing.
        EditText(d, text, sizeof text);
        StartTyping(d, 10);
        // Clearing all 12 bytes first leaves the copy terminated, since at most ten characters are
        // copied from the 11-byte buffer.
        memset(g_ComboSavedDate, 0, sizeof g_ComboSavedDate);
        memcpy(g_ComboSavedDate, text, strlen(text));
        return 0;
    }
    *handled = true;
    // Esc and Enter end typing alike: a valid typed date stays, and the saved one returns only if
    // the text is invalid.
    if (key == kKeyEsc || key == kKeyEnter) {
        MakeValid(d);
        EndTyping(d);
        Notify(hwnd, COMBOBOX_N_SELENDOK, true);
        Notify(hwnd, COMBOBOX_N_LISTHIDDEN, true);
        mg_HideCaret(d->edit);
        SetFocusChild(d->edit);
        return 0;
    }
    if (key == kKeyUp || key == kKeyDown) {
        char text[12];
        EditText(d, text, sizeof text);
        int y, m, day;
        if (ParseFor(d, text, &y, &m, &day)) {
            // The caret is read before the text is replaced and put back afterwards, so repeated
            // presses keep stepping the same field.
            const int p = CaretIndex(d);
            const CalRange range = Range(d);
            StepDate(p, key == kKeyUp, &y, &m, &day, range);
            ComboFormatDate(text, y, m, day, range.single());
            SetEdit(d, text);
            mg_SendMessage(d->edit, SLEDIT_SETCARETPOS, 0, p);
            Notify(hwnd, COMBOBOX_N_SELECTED, true);
        } else {
            SetEdit(d, text);
        }
    } else if (key == kKeyHideIme) {
        HideImeWindowKeepTarget();
        CaretToEnd(d);
    }
    // Keys that do not end typing are also passed to the edit, the arrow keys after their step
    // included.
    mg_SendMessage(d->edit, MSG_KEYDOWN, static_cast<WPARAM>(key), 0);
    return 0;
}

// An open popup counts as cancelled; otherwise the typed text is repaired, so that focus does not
// leave an invalid date behind.
void DateKillFocus(HWND hwnd, ComboBoxData* d) {
    if (d->state & CBST_POPUP) ClosePopup(hwnd, d, COMBOBOX_N_SELENDCANCEL, true);
    else MakeValid(d);
}

// ---- time ---------------------------------------------------------------------

void TimeTextToFields(ComboBoxData* d) {
    SpinTimeData* t = Spin(d);
    if (!t) return;
    char text[16];
    EditText(d, text, sizeof text);
    const char* p = text;
    for (int i = 0; i < t->fieldCount && i < SPINTIME_MAXFIELDS; i++) {
        SpinTimeField* f = &t->fields[i];
        // The upper limit depends on the hours, which an earlier pass of this loop has stored.
        // Three fields hang on field 0; four fields form two pairs, 0 with 1 and 2 with 3. With
        // hours at 24, "24:30:15" has its 30 and 15 replaced by 0.
        if (t->fieldCount == 3 && i >= 1) SetMinutesMax(&t->fields[0], f);
        if (t->fieldCount == 4 && (i == 1 || i == 3)) SetMinutesMax(&t->fields[i - 1], f);
        size_t len = 0;
        while (p[len] && !IsSeparator(p[len])) len++;
        char part[12] = "";
        memcpy(part, p, len < 11 ? len : 11);
        const int v = atoi(part);
        // An empty or out-of-range part becomes the field's maximum, not its minimum: 75 in a
        // field that ends at 59 gives 59.
        if (!part[0] || v > f->max || v < f->min) {
            SpinTimeSetFieldValue(f, f->max);
        } else {
            memset(f->text, 0, sizeof f->text);
            memcpy(f->text, part, sizeof part - 1);
        }
        p += len;
        // At the end of the text p stays on the terminator, so any fields left over read as empty
        // and take their maximum.
        if (*p) p++;
    }
    if (d->timeSpin) mg_InvalidateRect(d->timeSpin, nullptr, TRUE);
}

void TimeButtonDown(HWND hwnd, ComboBoxData* d) {
    (void)hwnd;
    if (!d->timeSpin) return;
    if (!(d->state & CBST_POPUP)) {
        // The fields are loaded from the edit before the spin is shown, so it opens on the time on
        // display.
        TimeTextToFields(d);
        d->state |= CBST_POPUP;
        mg_ShowWindow(d->timeSpin, MG_SW_SHOW);
    } else {
        d->state &= ~CBST_POPUP;
        UpdateEdit(d);
    }
}

// Steps the time field under caret position p and rewrites the text.
void StepTime(ComboBoxData* d, int p, bool up) {
    SpinTimeData* t = Spin(d);
    if (!t || t->fieldCount < 1) return;
    char text[16];
    EditText(d, text, sizeof text);
    // A separator that is not found keeps -1, which lies before every real caret position.
    int seps[3] = {-1, -1, -1}, ns = 0;
    int values[SPINTIME_MAXFIELDS] = {0, 0, 0, 0};
    const char* start = text;
    for (int i = 0; text[i] && ns < 3; i++) {
        if (IsSeparator(text[i])) seps[ns++] = i;
    }
    for (int i = 0; i < t->fieldCount; i++) {
        values[i] = atoi(start);
        while (*start && !IsSeparator(*start)) start++;
        if (*start) start++;
    }
    int field = 0;
    // A caret directly before a separator belongs to the field on its left: in "12:34" position 2
    // steps the hours and position 3 the minutes.
    switch (t->fieldCount) {
        case 2: field = (p > seps[0] || p < 0) ? 1 : 0; break;
        case 3: field = p <= seps[0] ? 0 : p <= seps[1] ? 1 : 2; break;
        case 4: field = p <= seps[0] ? 0 : p <= seps[1] ? 1 : p > seps[2] ? 3 : 2; break;
        default: field = 0; break;
    }
    const SpinTimeField& f = t->fields[field];
    int& v = values[field];
    // Time fields wrap within their own limits and carry nothing over: a field at 59 with that
    // maximum goes to its minimum, and the field before it is unchanged.
    if (up) v = v >= f.max ? f.min : v + 1;
    else v = v <= f.min ? f.max : v - 1;
    // Stepping the hours up to 24 clears what follows, so "23:45:10" becomes "24:00:00".
    if (t->fieldCount == 3 && values[0] == 24) values[1] = values[2] = 0;
    if (t->fieldCount == 4) {
        if (values[0] == 24) values[1] = 0;
        if (values[2] == 24) values[3] = 0;
    }
    char out[32] = "";
    for (int i = 0; i < t->fieldCount; i++) {
        char part[8];
        // The remainder keeps each part to three digits and a sign at most, so part and out are
        // large enough for four fields with separators.
        snprintf(part, sizeof part, "%02d", values[i] % 1000);
        strcat(out, part);
        if (i + 1 < t->fieldCount) {
            const char sep[2] = {t->separators[i] ? t->separators[i] : ':', 0};
            strcat(out, sep);
        }
    }
    SetEdit(d, out);
}

LRESULT TimeKeyDown(HWND hwnd, ComboBoxData* d, int key, bool* handled) {
    *handled = false;
    if (!d->edit) return 0;
    SpinTimeData* t = Spin(d);
    if (!Typing(d)) {
        if (key == kKeyEnter || key == kKeyEnter2) {
            *handled = true;
            Notify(hwnd, COMBOBOX_N_SELECTED, true);
            StartTyping(d, TimeMaxLen(t ? t->fieldCount : 0));
            return 0;
        }
        // Esc with the spin open reloads its fields from the edit, so the text decides. handled
        // stays false although the popup is closed here.
        if (key == kKeyEsc && (d->state & CBST_POPUP)) {
            g_ComboDlgCode = kDlgNormal;
            if (d->timeSpin) mg_ShowWindow(d->timeSpin, MG_SW_HIDE);
            d->state &= ~CBST_POPUP;
            mg_HideCaret(d->edit);
            SetFocusChild(d->edit);
            TimeTextToFields(d);
        }
        return 0;
    }
    *handled = true;
    if (key == kKeyEsc || key == kKeyEnter) {
        // The typed text goes through the fields and back: TimeTextToFields brings each part into
        // range, and only then is the edit asked to update.
        EndTyping(d);
        TimeTextToFields(d);
        UpdateEdit(d);
        mg_HideCaret(d->edit);
        SetFocusChild(d->edit);
        return 0;
    }
    if (key == kKeyUp || key == kKeyDown) {
        const int p = CaretIndex(d);
        StepTime(d, p, key == kKeyUp);
        // The stepped text is read into the fields again, which also refreshes the limits tied to
        // the hours. The caret is restored last, as the text has been rewritten by then.
        TimeTextToFields(d);
        UpdateEdit(d);
        mg_SendMessage(d->edit, SLEDIT_SETCARETPOS, 0, p);
        Notify(hwnd, COMBOBOX_N_SELECTED, true);
    } else if (key == kKeyHideIme) {
        HideImeWindowKeepTarget();
        CaretToEnd(d);
    }
    mg_SendMessage(d->edit, MSG_KEYDOWN, static_cast<WPARAM>(key), 0);
    return 0;
}

void TimeKillFocus(HWND hwnd, ComboBoxData* d) {
    (void)hwnd;
    if (d->state & CBST_POPUP) {
        if (d->timeSpin) mg_ShowWindow(d->timeSpin, MG_SW_HIDE);
        d->state &= ~(CBST_POPUP | CBST_FOCUS);
        // With the spin open its fields win and the text is not read; when closed, the text is
        // read first because it may have been typed.
        UpdateEdit(d);
    } else {
        TimeTextToFields(d);
        UpdateEdit(d);
    }
}

// ---- date-time ----------------------------------------------------------------

void ShowDateTime(HWND hwnd, ComboBoxData* d, int64_t seconds) {
    (void)hwnd;
    // The seconds are kept alongside the text, since DateTimeButtonDown hands the picker this
    // number and does not parse the edit.
    d->time = seconds;
    const time_t t = static_cast<time_t>(seconds);
    struct tm utc {};
    // Broken down as UTC, in a fixed year-month-day order that ignores DateFormat: 86400 shows as
    // "1970-01-02 00:00:00".
    gmtime_r(&t, &utc);
    char text[32];
    snprintf(text, sizeof text, "%04d-%02d-%02d %02d:%02d:%02d", (utc.tm_year + 1900) % 10000, utc.tm_mon + 1,
             utc.tm_mday, utc.tm_hour, utc.tm_min, utc.tm_sec);
    SetEdit(d, text);
}

void DateTimeButtonDown(HWND hwnd, ComboBoxData* d) {
    if (!d->dateTime) return;
    mg_SendMessage(d->dateTime, DATETIME_SETDATE, static_cast<WPARAM>(static_cast<uint32_t>(d->time)), 0);
    Rect own, pick, screen;
    mg_GetClientRect(hwnd, &own);
    mg_GetWindowRect(d->dateTime, &pick);
    mg_GetClientRect(__mg_hwnd_desktop, &screen);
    const int pw = pick.right - pick.left, ph = pick.bottom - pick.top;
    const int H = own.bottom - own.top;
    int sx = 0, sy = 0;
    mg_ClientToScreen(hwnd, &sx, &sy);
    int x = 0, y = H + 2;
    // x and y are relative to the combo box, so sx and sy are added to compare with the screen.
    // With sy 700, H 24, ph 200 and a screen bottom of 768, y is 26 and 926 is too low; y becomes
    // -202, which puts the picker's top at 498. If there is no room above either, it starts at the
    // screen's top.
    if (sy + y + ph > screen.bottom) {
        y = -2 - ph;
        if (sy + y < screen.top) y = screen.top - sy;
    }
    // Shifted left until the right edges meet: sx 900, pw 200 and a screen right of 1024 give x =
    // -76.
    if (sx + x + pw > screen.right) x = screen.right - pw - sx;
    // Moved while the new place is known but before it is shown, so a hidden picker appears
    // directly where it belongs.
    mg_MoveWindow(d->dateTime, x, y, pw, ph, FALSE);
    mg_ShowWindow(d->dateTime, MG_SW_SHOW);
}

LRESULT DateTimeKeyDown(HWND hwnd, ComboBoxData* d, int key, bool* handled) {
    *handled = false;
    if (key != kKeyEsc || !d->dateTime || !mg_IsWindowVisible(d->dateTime)) return 0;
    *handled = true;
    mg_ShowWindow(d->dateTime, MG_SW_HIDE);
    Notify(hwnd, COMBOBOX_N_SELENDCANCEL, true);
    Notify(hwnd, COMBOBOX_N_LISTHIDDEN, true);
    if (d->edit) SetFocusChild(d->edit);
    return 0;
}

bool PopupShown(HWND hwnd, const ComboBoxData* d) {
    // A simple or fixed list (kinds 0 and 5) always shows its list: it drops
    // nothing down.
    HWND popup = HWND_INVALID;
    switch (Kind(hwnd)) {
        case 3: popup = d->list; break;
        case 4: popup = d->calendar; break;
        case 6: popup = d->timeSpin; break;
        case 7: popup = d->dateTime; break;
        default: return false;
    }
    // Asks the window itself and not CBST_POPUP, because DateTimeButtonDown shows its picker
    // without setting that flag.
    return popup && popup != HWND_INVALID && mg_IsWindowVisible(popup);
}

void DateTimeCommand(HWND hwnd, ComboBoxData* d, int code) {
    if (code != DTN_OK || !d->dateTime) return;
    int64_t t = 0;
    mg_SendMessage(d->dateTime, DATETIME_GETDATE, reinterpret_cast<WPARAM>(&t), 0);
    // Goes through the combo box's own message, so a picked time takes the same path as one set by
    // the program.
    mg_SendMessage(hwnd, COMBOBOX_SETTIME, static_cast<WPARAM>(static_cast<uint32_t>(t)), 0);
}

}  // namespace combo

// Answers the messages of the date kind by passing them to the edit and the calendar and keeping
// the two in step. Cases that break, like messages not listed, go on to DefaultWindowProc.
LRESULT ComboBoxDateProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    ComboBoxData* d = GetComboBoxData(hwnd);
    if (!d) return DefaultWindowProc(hwnd, message, wParam, lParam);
    const bool noFocusPart = d->calendar && mg_SendMessage(d->calendar, MONTHCAL_GETFOCUSPART, 0, 0) == 3;
    switch (message) {
        case MSG_GETTEXT: return d->edit ? mg_SendMessage(d->edit, message, wParam, lParam) : 0;
        case MSG_SETTEXT: {
            const char* text = reinterpret_cast<const char*>(lParam);
            if (text) {
                int y = 0, m = 0, day = 0;
                // A text that is no date sends 0, 0, 0 to the calendar, yet the edit still
                // receives the text as given. A null text leaves the calendar alone.
                if (!ParseFor(d, text, &y, &m, &day)) y = m = day = 0;
                SetCal(d, y, m, day);
            }
            return d->edit ? mg_SendMessage(d->edit, message, wParam, lParam) : 0;
        }
        case COMBOBOX_GETYEAR: {
            char text[12];
            EditText(d, text, sizeof text);
            int y, m, day;
            if (ParseFor(d, text, &y, &m, &day)) return y;
            // Asking for the year can change the edit: an invalid text is replaced on the way. The
            // month and day queries below only return 0 and repair nothing.
            if (ParseFor(d, g_ComboSavedDate, &y, &m, &day)) {
                SetEdit(d, g_ComboSavedDate);
                return y;
            }
            ShowCalDate(d);
            return noFocusPart ? -1 : CalDate(d).year;
        }
        case COMBOBOX_GETMONTH:
        case COMBOBOX_GETDAY: {
            if (noFocusPart) return -1;
            char text[12];
            EditText(d, text, sizeof text);
            int y, m, day;
            if (!ParseFor(d, text, &y, &m, &day)) return 0;
            return message == COMBOBOX_GETMONTH ? m : day;
        }
        case COMBOBOX_SETYEAR:
        case COMBOBOX_SETMONTH:
        case COMBOBOX_SETDAY:
            // -1 is what the queries above return for no date, so passing it back changes nothing.
            // The second test also catches a 32-bit -1 that was widened without its sign.
            if (static_cast<intptr_t>(wParam) == -1 || static_cast<int>(wParam) == -1 || !d->calendar) return 0;
            mg_SendMessage(d->calendar, MONTHCAL_SETFOCUSPART, 0, 0);
            mg_SendMessage(d->calendar,
                           message == COMBOBOX_SETYEAR    ? MONTHCAL_SETYEAR
                           : message == COMBOBOX_SETMONTH ? MONTHCAL_SETMONTH
                                                          : MONTHCAL_SETDAY,
                           wParam, 0);
            break;
        case COMBOBOX_SETDAYMARK: return d->calendar ? mg_SendMessage(d->calendar, MONTHCAL_SETDAYMARK, wParam, lParam) : 0;
        case COMBOBOX_SETYEARRANGE:
            if (d->calendar) {
                mg_SendMessage(d->calendar, MONTHCAL_SETYEARRANGE, wParam, lParam);
                // Once the range is a single year the edit has to switch to the short text, so it
                // is rewritten from the calendar.
                if (Range(d).single()) ShowCalDate(d);
            }
            break;
        case COMBOBOX_SETMONTHMARKS:
            return d->calendar ? mg_SendMessage(d->calendar, MONTHCAL_SETMONTHMARKS, wParam, lParam) : 0;
        case COMBOBOX_SETTODAY: {
            char text[12];
            TodayText(text);
            int y, m, day;
            // Fails only if the clock lies outside the accepted years; the calendar then keeps its
            // date while the edit still gets today's text.
            if (ComboParseDate(text, &y, &m, &day)) SetCal(d, y, m, day);
            return d->edit ? mg_SendMessage(d->edit, MSG_SETTEXT, 0, reinterpret_cast<LPARAM>(text)) : 0;
        }
        default: break;
    }
    return DefaultWindowProc(hwnd, message, wParam, lParam);
}
