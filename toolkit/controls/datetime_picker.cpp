// The "datetime" control: a calendar, a time spin and an "OK" button on one
// pop-up panel; the children draw themselves.
#include "datetime_picker.h"

#include <cstdint>
#include <initializer_list>
#include <cstdio>
#include <cstdlib>
#include <ctime>

#include "control_helpers.h"
#include "cursor.h"
#include "element_colors.h"
#include "input_hook.h"
#include "month_calendar.h"
#include "outputs.h"
#include "paint.h"
#include "resource.h"
#include "time_spin.h"
#include "toolkit/controls/spins_common.h"
#include "window.h"
#include "window_attributes.h"
#include "window_show_move.h"

namespace {

// Lays out three child windows on a panel and converts between seconds since 1970 and the fields
// those children hold. Creation attaches a record with the three handles; a handle that is zero
// means the child is absent, and the later steps skip it. Setting a time breaks it down in UTC and
// spreads it over calendar and spin, and reading one puts it together again from both, so the
// children are the only place where the time is kept. The OK button notifies the parent and then
// hides the panel without destroying it.
DateTimeData* Data(HWND hwnd) { return reinterpret_cast<DateTimeData*>(GetWindowAdditionalData2(hwnd)); }

// Turns a failed creation into 0, so that one null test covers both a child that failed and one
// that was not wanted.
HWND Made(HWND hwnd) { return hwnd == HWND_INVALID ? 0 : hwnd; }

LRESULT Create(HWND hwnd) {
    auto* d = static_cast<DateTimeData*>(calloc(1, sizeof(DateTimeData)));
    if (!d) return -1;
    SetWindowAdditionalData2(hwnd, reinterpret_cast<DWORD_PTR>(d));
    Rect rc;
    mg_GetWindowRect(hwnd, &rc);
    const int W = rc.right - rc.left, H = rc.bottom - rc.top;
    const bool noOk = (GetWindowStyle(hwnd) & DTS_NOOKBUTTON) != 0;
    // The spin takes two thirds of the width beside the button, or all of it without one. On a
    // panel of 368 by 463 the calendar is 360 by 411, the spin starts at y 419 and is 241 wide,
    // and the button is 115 wide from x 249.
    const int spinRight = noOk ? W - 4 : 2 * W / 3;
    d->calendar = Made(mg_CreateWindowEx("MonthCalendar", "", 0x48000088, EXSTYLE_TRANSPARENT, IDC_DATETIME_CALENDAR, 4,
                                         4, W - 8, H - 52, hwnd, 0));
    d->timeSpin = Made(mg_CreateWindowEx(SPINTIME_CLASS, "", 0x48000008, EXSTYLE_TRANSPARENT, IDC_DATETIME_SPIN, 4,
                                         H - 44, spinRight - 4, 40, hwnd, 0));
    if (!noOk)
        d->okButton = Made(mg_CreateWindowEx("button", "OK", 0x48008000, 0, IDC_DATETIME_OK, 2 * W / 3 + 4, H - 44,
                                             W - 4 - (2 * W / 3 + 4), 40, hwnd, 0));
    if (SpinTimeData* spin = GetSpinTimeData(d->timeSpin)) {
        spin->fieldCount = 3;
        // Upper limits of hours, minutes and seconds, in the order of the fields that SetDate and
        // GetDate use.
        static constexpr int kMax[3] = {23, 59, 59};
        for (int i = 0; i < 3; i++) {
            spin->fields[i].min = 0;
            spin->fields[i].max = kMax[i];
        }
        mg_SendMessage(d->timeSpin, MSG_ADJUSTCLIENTRECT, 0, 0);
        mg_InvalidateRect(d->timeSpin, nullptr, TRUE);
    }
    return 0;
}

void SetDate(DateTimeData* d, uint32_t seconds) {
    const time_t t = static_cast<time_t>(seconds);
    struct tm utc {};
    if (!gmtime_r(&t, &utc)) return;
    if (d->calendar) {
        // struct tm counts years from 1900 and months from 0, the calendar uses plain numbers;
        // GetDate takes the same offsets off again. For example 86399 seconds give 1970, 1, 1 and
        // 23:59:59.
        MonthCalDate date = {utc.tm_year + 1900, utc.tm_mon + 1, utc.tm_mday, utc.tm_wday};
        mg_SendMessage(d->calendar, MONTHCAL_SETDATE, 0, reinterpret_cast<LPARAM>(&date));
    }
    if (SpinTimeData* spin = GetSpinTimeData(d->timeSpin)) {
        const int parts[3] = {utc.tm_hour, utc.tm_min, utc.tm_sec};
        for (int i = 0; i < 3; i++) SpinTimeSetFieldValue(&spin->fields[i], parts[i]);
    }
}

// Composed as UTC, the way DATETIME_SETDATE broke the time down, so that a
// time read back unchanged is the time that was set.
void GetDate(DateTimeData* d, int64_t* out) {
    MonthCalDate date{};
    if (d->calendar) mg_SendMessage(d->calendar, MONTHCAL_GETCURDATE, 0, reinterpret_cast<LPARAM>(&date));
    struct tm parts {};
    parts.tm_year = date.year - 1900;
    parts.tm_mon = date.month - 1;
    parts.tm_mday = date.day;
    // Without the spin the time of day stays 00:00:00.
    if (const SpinTimeData* spin = GetSpinTimeData(d->timeSpin)) {
        parts.tm_hour = SpinTimeFieldValue(&spin->fields[0]);
        parts.tm_min = SpinTimeFieldValue(&spin->fields[1]);
        parts.tm_sec = SpinTimeFieldValue(&spin->fields[2]);
    }
    *out = static_cast<int64_t>(timegm(&parts));
}

}  // namespace

// The 8 and 52 added to the resource size are the margins Create takes off again: a resource of
// 300 by 342 gives a panel of 308 by 394 and a calendar of exactly 300 by 342. Either pointer may
// be null.
void GetDateTimePopupSize(int* width, int* height) {
    CtrlResInfo* info = nullptr;
    int w, h;
    if (GetCtrlResInfo("commons", "dateandtime", &info) && info) {
        w = info->w + 8;
        h = info->h + 52;
    } else if (IsCvbsOutput(g_CurOutput)) {
        w = 308;
        h = 394;
    } else {
        w = 368;
        h = 463;
    }
    if (width) *width = w;
    if (height) *height = h;
}

LRESULT DateTimeCtrlProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == MSG_CREATE) {
        // There is no record yet at this point, so creation is handled before Data is read; -1
        // reports that it could not be allocated.
        if (Create(hwnd) != 0) return -1;
        return DefaultWindowProc(hwnd, message, wParam, lParam);
    }
    DateTimeData* d = Data(hwnd);
    if (!d) return DefaultWindowProc(hwnd, message, wParam, lParam);
    switch (message) {
        case MSG_DESTROY:
            for (HWND child : {d->calendar, d->timeSpin, d->okButton})
                if (child) mg_DestroyWindow(child);
            free(d);
            SetWindowAdditionalData2(hwnd, 0);
            break;
        case MSG_COMMAND:
            // The low word holds the child's id, the high word its notification code; only code 0
            // of the OK button counts.
            if ((wParam & 0xFFFF) == IDC_DATETIME_OK && ((wParam >> 16) & 0xFFFF) == 0) {
                // Sent before the panel is hidden. The children live on, so the chosen time can
                // still be read with DATETIME_GETDATE.
                NotifyParentEx(hwnd, spins::ControlId(hwnd), DTN_OK, 0);
                mg_ShowWindow(hwnd, MG_SW_HIDE);
            }
            break;
        case MSG_ENABLE:
            // The panel draws nothing of its own: its children show the
            // state, each with its own disabled look.
            for (HWND child : {d->calendar, d->timeSpin, d->okButton})
                if (child) mg_EnableWindow(child, static_cast<BOOL>(wParam));
            break;
        case DATETIME_SETDATE:
            SetDate(d, static_cast<uint32_t>(wParam));
            return 0;
        case DATETIME_GETDATE:
            if (auto* out = reinterpret_cast<int64_t*>(wParam)) GetDate(d, out);
            return 0;
        default:
            break;
    }
    return DefaultWindowProc(hwnd, message, wParam, lParam);
}

BOOL RegisterDateTimeControl(void) {
    WindowClassInfo info{};
    info.spClassName = DATETIME_CLASS;
    info.hCursor = GetSystemCursor(0);
    info.iBkColor = szExtraColors[EXC_LISTBOX_BKGND_FILL];
    info.WinProc = DateTimeCtrlProc;
    return AddNewControlClass(&info) == 0;
}
