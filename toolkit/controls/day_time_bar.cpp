// The day time bar: the "trackbar" kind that shows a window of one day as a
// ruler of 120 ticks, with a cursor at a time of day and five zoom levels
// (24 h, 6 h, 2 h, 1 h, 30 min). Positions are pixels; times convert to and
// from pixels through the start text and the zoom level's span.
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>

#include "bitmap.h"
#include "control_helpers.h"
#include "dc.h"
#include "element_colors.h"
#include "input_hook.h"
#include "paint.h"
#include "text.h"
#include "toolkit/controls/trackbar_internal.h"
#include "window.h"
#include "window_attributes.h"
#include "window_show_move.h"

namespace trackbar {

namespace {

// Two texts, the start and the end of the visible window, and an index into kSpans define the
// scale; the pixel range from min to max is what it is drawn on. DayBarTimeToPixel and
// DayBarPixelToSeconds convert through these values, so whoever changes the texts or the zoom has
// to do so before computing a pixel. Setting a time beyond the window moves the window along, and
// zooming starts it at the cursor. DayBarMessage takes the bar's messages and leads to the
// functions for each, while layout and painting only read the state.
constexpr int kTicks = 120;
constexpr int kSpans[5] = {1440, 360, 120, 60, 30};  // minutes shown per zoom level
constexpr int kDayMinutes = 1440;
constexpr int kDaySeconds = 86400;

// An index out of range counts as the whole day, so the divisions by the span below have no zero
// to fear.
int Span(int zoom) { return zoom >= 0 && zoom < 5 && kSpans[zoom] > 0 ? kSpans[zoom] : kSpans[0]; }

// Only an exact match counts: 360 gives 1, 300 gives -1.
int SpanIndex(int minutes) {
    for (int i = 0; i < 5; i++)
        if (kSpans[i] == minutes) return i;
    return -1;
}

// "H" or "HH:MM" in minutes: the hours before the colon, the minutes after it.
int TextMinutes(const char* text) {
    // "06:30" gives 390, and "24" without a colon gives 1440.
    const int hours = atoi(text);
    const char* colon = strchr(text, ':');
    return hours * 60 + (colon ? atoi(colon + 1) : 0);
}

// "HH:MM:SS" in seconds: two characters of hours, then the numbers after the
// first and the second colon.
int CursorSeconds(const char* text) {
    // The second character is read only if the first is not the end of the text. One digit of
    // hours works too, since atoi stops at the colon: "7:05:00" gives 25500.
    char hours[3] = {text[0], text[0] ? text[1] : '\0', '\0'};
    const char* c1 = strchr(text, ':');
    const char* c2 = c1 ? strchr(c1 + 1, ':') : nullptr;
    return atoi(hours) * 3600 + (c1 ? atoi(c1 + 1) : 0) * 60 + (c2 ? atoi(c2 + 1) : 0);
}

void CopyText(char (&dst)[TRACKBAR_TEXT_LEN], const char* src) {
    strncpy(dst, src, TRACKBAR_TEXT_LEN - 1);
    // strncpy writes no terminator when the source fills the buffer, so the last byte is set here.
    dst[TRACKBAR_TEXT_LEN - 1] = '\0';
}

bool HasZoomButtons(DWORD style) { return (style & (TBS_ZOOMLEFT | TBS_ZOOMRIGHT)) != 0; }

void ZoomAreas(DWORD style, int* left, int* right) {
    // Two buttons and the gap of 2 that PlaceZoomButtons leaves between them on the left. With
    // both styles set, the left side wins and nothing is reserved on the right.
    const int zw = 2 * BitmapWidth(ClassBitmap("zoom_bk_normal")) + 2;
    *left = style & TBS_ZOOMLEFT ? zw : 0;
    *right = (style & TBS_ZOOMRIGHT) && !(style & TBS_ZOOMLEFT) ? zw : 0;
}

// Geometry steps 1-3: the ruler is a whole multiple of 120 pixels.
void ComputeRange(HWND hwnd, TrackBarData* d, bool creating) {
    Rect client;
    mg_GetClientRect(hwnd, &client);
    const DWORD style = GetWindowStyle(hwnd);
    int left, right;
    ZoomAreas(style, &left, &right);
    const int hw = BitmapWidth(ClassBitmap("timebar_hour"));
    d->min = client.left;
    d->max = client.right;
    const unsigned width = static_cast<unsigned>(client.right - hw - client.left - right - left);
    const int half = static_cast<int>((width % kTicks) / 2);
    // At creation the left margin is applied only if it is at least as wide as an hour mark;
    // otherwise the ruler starts at the client's edge.
    if (!creating || left + half >= hw) d->min = client.left + left + half;
    const int r = client.right - hw - half - right;
    // Cuts off the remainder that is left if the start was not moved, so that DayBarPaint can
    // divide the range by 120 without a rest.
    d->max = r - ((r - d->min) % kTicks);
}

// The buttons are told at once, so that their state matches the zoom level
// before the next message.
void EnableButton(HWND button, bool enable) {
    if (button) mg_SendMessage(button, MSG_ENABLE, enable ? 1 : 0, 0);
}

void EnableZoomButtons(TrackBarData* d) {
    EnableButton(d->zoomInButton, d->zoom < 4);
    EnableButton(d->zoomOutButton, d->zoom > 0);
}

HWND MakeZoomButton(HWND hwnd, const char* caption, int id, DWORD style, const char* face, const char* faceDisabled) {
    const Bitmap* fg = ClassBitmap(face);
    const Bitmap* fgDis = ClassBitmap(faceDisabled);
    const Bitmap* bk = ClassBitmap("zoom_bk_normal");
    const Bitmap* bkHover = ClassBitmap("zoom_bk_hover");
    // Position and size are provisional; PlaceZoomButtons gives the real ones when the client
    // rectangle is adjusted.
    HWND button = mg_CreateWindowEx("button", caption, style, 0, id, 0, 0, 10, 10, hwnd, reinterpret_cast<DWORD_PTR>(fg));
    if (button == HWND_INVALID) return 0;
    if (fg) SetWindowStateBitmap(button, const_cast<Bitmap*>(fg), reinterpret_cast<uintptr_t>(bk), 1);
    SetWindowStateBitmap(button, const_cast<Bitmap*>(fg), reinterpret_cast<uintptr_t>(bkHover), 2);
    SetWindowStateBitmap(button, const_cast<Bitmap*>(fgDis), reinterpret_cast<uintptr_t>(bk), 3);
    return button;
}

// Start and end texts for a window starting at start minutes.
void SetWindowTexts(TrackBarData* d, int start) {
    const int span = Span(d->zoom);
    // The start is rounded down, to the half hour from zoom level 2 on and to the full hour at
    // levels 0 and 1. Starting from 13:45, the one-hour window becomes 13:30 to 14:30 and the
    // six-hour one 13:00 to 19:00.
    const int mm = start % 60 >= 30 && d->zoom > 1 ? 30 : 0;
    snprintf(d->startText, sizeof d->startText, "%02d:%02d", start / 60, mm);
    const int end = (start / 60) * 60 + mm + span;
    snprintf(d->endText, sizeof d->endText, "%02d:%02d", end / 60, end % 60);
}

int CursorPixel(const TrackBarData* d) {
    const int s = CursorSeconds(d->cursorText);
    return DayBarTimeToPixel(d, s / 3600, s / 60 % 60, s % 60);
}

// The zoom command's steps 2-5: the window starts at the cursor.
void MoveWindowToCursor(HWND hwnd, TrackBarData* d) {
    const int span = Span(d->zoom);
    const int s = CursorSeconds(d->cursorText);
    int start = s / 3600 * 60 + s / 60 % 60;
    // Keeps the window inside the day: at 23:10 with a two-hour span, 1390 + 120 is over 1440, so
    // it shows 22:00 to 24:00.
    if (start + span > kDayMinutes) start = kDayMinutes - span;
    SetWindowTexts(d, start);
    const int end = TextMinutes(d->endText);
    // Only after the texts are written, because the pixel depends on the new start and zoom level.
    TrackBarSetPosition(hwnd, d, CursorPixel(d));
    mg_InvalidateRect(hwnd, nullptr, TRUE);
    // Both ends travel in one value as minutes of the day, the end in the high word and the start
    // in the low one. For 22:00 to 24:00 these are 1440 and 1320.
    Notify(hwnd, TRACKBAR_N_ZOOMED, true,
           (static_cast<DWORD_PTR>(end & 0xFFFF) << 16) | static_cast<DWORD_PTR>(start & 0xFFFF));
}

void ZoomCommand(HWND hwnd, TrackBarData* d, int id) {
    if (id == IDC_TRACKBAR_ZOOMIN) {
        // At either limit the command ends here, with no move of the window and no notification.
        if (d->zoom >= 4) return;  // already the shortest window
        d->zoom++;
        if (d->zoom == 4) EnableButton(d->zoomInButton, false);
        EnableButton(d->zoomOutButton, true);
    } else if (id == IDC_TRACKBAR_ZOOMOUT) {
        if (d->zoom <= 0) return;  // already the whole day
        d->zoom--;
        if (d->zoom == 0) EnableButton(d->zoomOutButton, false);
        EnableButton(d->zoomInButton, true);
    }
    MoveWindowToCursor(hwnd, d);
}

void PlaceZoomButtons(HWND hwnd, TrackBarData* d, const Rect* r) {
    if (!r) return;
    const DWORD style = GetWindowStyle(hwnd);
    const Bitmap* bk = ClassBitmap("zoom_bk_normal");
    const int bw = BitmapWidth(bk), bh = BitmapHeight(bk);
    // Puts the buttons at the bottom edge, or at the top if the bar is lower than they are.
    int y = r->bottom - bh - r->top;
    if (y < 0) y = 0;
    if (style & TBS_ZOOMLEFT) {
        if (d->zoomInButton) mg_MoveWindow(d->zoomInButton, 0, y, bw, bh, TRUE);
        if (d->zoomOutButton) mg_MoveWindow(d->zoomOutButton, bw + 2, y, bw, bh, TRUE);
        return;
    }
    Layout l;
    DayBarLayout(hwnd, d, &l);
    // Undoes the inset that DayBarLayout gives a framed channel: the sum is max + 12 without a
    // frame and max + 2 with one. The next line pulls the pair back if it would not fit.
    int x = l.channel.right + d->min - l.channel.left + 12;
    if (x > r->right - 2 * bw) x = r->right - 2 * bw;
    if (d->zoomInButton) mg_MoveWindow(d->zoomInButton, x, y, bw, bh, TRUE);
    // The second button keeps a gap of 4 if there is room, else it sits at the right edge. With
    // buttons 20 wide and an edge at 500, a first button at 440 puts the second at 464, one at 460
    // puts it at 480.
    const int out = static_cast<unsigned>(x + bw + 4 + bw) < static_cast<unsigned>(r->right) ? x + bw + 4 : r->right - bw;
    if (d->zoomOutButton) mg_MoveWindow(d->zoomOutButton, out, y, bw, bh, TRUE);
}

// Either text may be null and then keeps its old value. The distance between the two picks the
// zoom level: "08:00" and "14:00" are 360 minutes apart and give level 1. A distance that is no
// known span returns -1.
LRESULT SetText(HWND hwnd, TrackBarData* d, const char* start, const char* end) {
    if (start) CopyText(d->startText, start);
    if (end) CopyText(d->endText, end);
    const int s = TextMinutes(d->startText), e = TextMinutes(d->endText);
    const int index = s >= 0 && e >= s ? SpanIndex(e - s) : -1;
    if (index < 0) return -1;
    d->zoom = index;
    EnableZoomButtons(d);
    // The cursor keeps its pixel, so its time is read anew from the changed scale.
    DayBarWriteCursorText(d, d->pos);
    mg_InvalidateRect(hwnd, nullptr, TRUE);
    return 0;
}

void SetTime(HWND hwnd, TrackBarData* d, const char* text, LPARAM seconds) {
    // Read before the text is overwritten, since the change of day below compares the old time
    // with the new one.
    const int old = CursorSeconds(d->cursorText);
    if (text) {
        CopyText(d->cursorText, text);
    } else {
        const long v = static_cast<long>(seconds);
        // Without a text the time comes as seconds of the day: 3661 is written as "01:01:01".
        snprintf(d->cursorText, sizeof d->cursorText, "%02ld:%02ld:%02ld", v / 3600, v % 3600 / 60, v % 60);
    }
    Layout before;
    // Computed while d->pos still holds the old pixel, so that the label's former place can be
    // repainted below.
    DayBarLayout(hwnd, d, &before);
    const int now = CursorSeconds(d->cursorText);
    const int h = now / 3600, m = now / 60 % 60;
    const int span = Span(d->zoom);
    const int startSec = TextMinutes(d->startText) * 60, endSec = TextMinutes(d->endText) * 60;
    bool moved = false;
    if (now >= endSec) {
        // Past the end the window jumps forward to the half hour the time lies in. With 08:00 to
        // 14:00 shown, 14:10 moves it to 14:00 to 20:00.
        int start = h * 60 + (m >= 30 ? 30 : 0);
        if (start + span > kDayMinutes) start = kDayMinutes - span;
        SetWindowTexts(d, start);
        moved = true;
        Notify(hwnd, TRACKBAR_N_CHANGED);
        Notify(hwnd, TRACKBAR_N_REACHMAX);
    } else if (now < startSec) {
        // Before the start it jumps back, counted from the next half or full hour. With the
        // one-hour window 08:00 to 09:00 shown, 07:10 gives 450 - 60 = 390, so 06:30 to 07:30.
        int start = h * 60 + (m < 30 ? 30 : 60) - span;
        if (start < 0) start = 0;
        SetWindowTexts(d, start);
        moved = true;
        Notify(hwnd, TRACKBAR_N_CHANGED);
        Notify(hwnd, TRACKBAR_N_REACHMIN);
    }
    // A step from 23:59:59 to 00:00:00 counts as passing into the next day, the reverse step as
    // going back a day. Other jumps across midnight are not reported.
    if (now == 0 && old == kDaySeconds - 1) Notify(hwnd, TRACKBAR_N_NEXTDAY, true);
    if (now == kDaySeconds - 1 && old == 0) Notify(hwnd, TRACKBAR_N_PREVDAY, true);
    TrackBarSetPosition(hwnd, d, DayBarTimeToPixel(d, h, m, now % 60));
    if (moved) {
        mg_InvalidateRect(hwnd, nullptr, TRUE);
    } else {
        Layout after;
        DayBarLayout(hwnd, d, &after);
        mg_InvalidateRect(hwnd, &before.label, TRUE);
        mg_InvalidateRect(hwnd, &after.label, TRUE);
    }
}

// A missing or empty bitmap, or one whose pixels are not 1 to 4 bytes wide, gives 0 instead of
// being read.
uint32_t FirstPixel(const Bitmap* b) {
    if (!b || !b->bmBits || b->bmWidth == 0 || b->bmHeight == 0) return 0;
    if (b->bmBytesPerPixel < 1 || b->bmBytesPerPixel > 4) return 0;
    return GetPixelInBitmap(b, 0, 0);
}

}  // namespace

void DayBarCreate(HWND hwnd, TrackBarData* d) {
    ComputeRange(hwnd, d, true);
    // The range has to be known first, as the cursor starts at its left end.
    d->pos = d->min;
    const DWORD style = GetWindowStyle(hwnd);
    if (!HasZoomButtons(style)) return;
    d->zoomInButton = MakeZoomButton(hwnd, "ZoomIn", IDC_TRACKBAR_ZOOMIN, 0x48000D0A, "zoomin_fg_normal", "zoomin_fg_dis");
    d->zoomOutButton =
        MakeZoomButton(hwnd, "ZoomOut", IDC_TRACKBAR_ZOOMOUT, 0x4C000D0A, "zoomout_fg_normal", "zoomout_fg_dis");
}

void DayBarSetRange(HWND hwnd, TrackBarData* d) { ComputeRange(hwnd, d, false); }

void DayBarLayout(HWND hwnd, const TrackBarData* d, Layout* l) {
    Rect client;
    mg_GetClientRect(hwnd, &client);
    const DWORD style = GetWindowStyle(hwnd);
    l->channel = {d->min, client.top, d->max, client.bottom};
    if (style & TBS_FRAMED) {
        l->channel.left += 6;
        l->channel.right -= 4;
    }
    l->thumb = {d->pos, 2, d->pos + 2, 2 + (client.bottom - client.top - 4)};
    const int fh = FontHeight(hwnd);
    const int tw = TextWidth(hwnd, d->cursorText);
    int x = d->pos + 4;
    // Near the right edge the label goes to the left of the cursor: with the cursor at 480, a text
    // 50 wide and an edge at 500, it starts at 428.
    if (x + tw > client.right) x = d->pos - tw - 2;
    const int hourH = BitmapHeight(ClassBitmap("timebar_hour"));
    int top;
    if (style & TBS_DAYBAR_TOP) {
        top = 2 + hourH + fh;
        if (top + fh > client.bottom) top = client.bottom - fh;
    } else {
        top = client.bottom - (2 * fh + 2) - hourH;
        if (top < 0) top = 0;
    }
    l->label = {x, top, x + tw, top + fh};
}

// Times outside the visible window land on its nearest end. On a ruler from 19 to 979 that shows
// 08:00 to 14:00, 11:00 gives 960 * 10800 / 21600 = 480, so pixel 499.
int DayBarTimeToPixel(const TrackBarData* d, int hours, int minutes, int seconds) {
    const long t = 3600L * hours + 60L * minutes + seconds;
    const long S = TextMinutes(d->startText), span = Span(d->zoom);
    if (t <= 60 * S) return d->min;
    if (t >= 60 * S + 60 * span) return d->max;
    // Multiplied before it is divided, as the whole-number division would otherwise lose the
    // fraction.
    const unsigned long off = static_cast<unsigned long>(d->max - d->min) * static_cast<unsigned long>(t - 60 * S) /
                              static_cast<unsigned long>(60 * span);
    return d->min + static_cast<int>(off);
}

// The way back from DayBarTimeToPixel: on the same ruler pixel 499 gives 10800 seconds past 08:00,
// which is 39600 or 11:00. A pixel outside the ruler is moved to its end first, and an empty ruler
// reads as the start time.
int DayBarPixelToSeconds(const TrackBarData* d, int pixel) {
    const int x = pixel < d->min ? d->min : pixel > d->max ? d->max : pixel;
    const long span = Span(d->zoom);
    long o = d->max > d->min ? static_cast<long>(x - d->min) * 60 * span / (d->max - d->min) : 0;
    // Thus the right end of the whole day reads 23:59:59 and not 24:00:00.
    if (x == d->max && o >= 1) o--;  // the right end reads one second before the end
    return static_cast<int>(60L * TextMinutes(d->startText) + o);
}

void DayBarWriteCursorText(TrackBarData* d, int pixel) {
    const int s = DayBarPixelToSeconds(d, pixel);
    snprintf(d->cursorText, sizeof d->cursorText, "%02d:%02d:%02d", s / 3600, s / 60 % 60, s % 60);
}

void DayBarPaint(HWND hwnd, HDC hdc, TrackBarData* d) {
    Rect client;
    mg_GetClientRect(hwnd, &client);
    const DWORD style = GetWindowStyle(hwnd);
    const Bitmap* hour = ClassBitmap("timebar_hour");
    const Bitmap* minute = ClassBitmap("timebar_min");
    const int hourH = BitmapHeight(hour), minH = BitmapHeight(minute);
    const int fh = FontHeight(hwnd);
    int majorY, minorY, labelY, baseY;
    const int cursorY = 2;
    if (style & TBS_DAYBAR_TOP) {
        majorY = minorY = baseY = 2;
        labelY = hourH + 2;
    } else {
        majorY = client.bottom - hourH - 2;
        minorY = client.bottom - minH - 2;
        labelY = client.bottom - hourH - fh - 2;
        baseY = client.bottom - 2;
    }
    // Exact, since ComputeRange made the range a multiple of 120.
    const int p = (d->max - d->min) / kTicks;
    const int zoom = d->zoom >= 0 && d->zoom < 5 ? d->zoom : 0;
    const int span = Span(zoom);
    const int startMinutes = TextMinutes(d->startText);
    const int startHours = atoi(d->startText);
    int zoomLeft, zoomRight;
    ZoomAreas(style, &zoomLeft, &zoomRight);
    SetBkMode(hdc, BM_TRANSPARENT);
    SetTextColor(hdc, GetWindowElementColorEx(hwnd, WEC_FGC_TIMETAGTRACK_NORMAL));
    int count = 0;
    for (int i = 0; i <= kTicks; i++) {
        const int x = d->min + i * p;
        if (i % 5 != 0) {
            if (minute) FillBoxWithBitmapEx(hdc, x, minorY, 0, 0, minute, 0);
            continue;
        }
        if (hour) FillBoxWithBitmapEx(hdc, x, majorY, 0, 0, hour, 0);
        char text[16];
        if (zoom <= 1) {
            // The whole day gets a label at each large tick, 0 to 24; the six-hour window gets one
            // at every fourth, which is seven labels an hour apart.
            if ((i / 5) % (kDayMinutes / span) != 0) continue;
            snprintf(text, sizeof text, "%d", startHours + count);
        } else {
            // The number of parts the window is divided into by its labels. Two hours from 08:00
            // show 08:00, 08:30, 09:00, 09:30 and 10:00; the half-hour window shows only three, 15
            // minutes apart.
            const int q = zoom == 4 ? 2 : 4;
            if ((i / 5) % (24 / q) != 0) continue;
            const int minutes = startMinutes + count * span / q;
            snprintf(text, sizeof text, "%02d:%02d", minutes / 60, minutes % 60);
        }
        count++;
        const int tw = TextWidth(hwnd, text);
        int lx = x - tw / 2;
        // Labels are centred on their tick, but the first must not run into the zoom buttons nor
        // the last over the right edge.
        if (i == 0 && lx < zoomLeft) lx = x + 2;
        if (i == kTicks && lx + tw > client.right) lx = x - tw;
        TextOutLen(hdc, lx, labelY, text, -1);
    }
    Layout l;
    // The cursor and its label are drawn after the ruler so that they lie on top of it.
    DayBarLayout(hwnd, d, &l);
    SetBrushColor(hdc, d->cursorColour);
    FillBox(hdc, l.thumb.left, cursorY, l.thumb.right - l.thumb.left, l.thumb.bottom - l.thumb.top);
    SetTextColor(hdc, d->cursorColour);
    TextOutLen(hdc, l.label.left, l.label.top, d->cursorText, -1);
    SetBrushColor(hdc, FirstPixel(hour));
    // Longer than the range by one hour mark, so that the line also runs under the last tick.
    FillBox(hdc, d->min, baseY, (d->max - d->min) + BitmapWidth(hour), 2);
}

// True means the message is dealt with and *result is the answer, 0 unless a case sets another;
// false leaves it to the caller.
bool DayBarMessage(HWND hwnd, TrackBarData* d, UINT message, WPARAM wParam, LPARAM lParam, LRESULT* result) {
    const DWORD style = GetWindowStyle(hwnd);
    *result = 0;
    switch (message) {
        case TRACKBAR_SETTEXT:
            *result = SetText(hwnd, d, reinterpret_cast<const char*>(wParam), reinterpret_cast<const char*>(lParam));
            return true;
        case TRACKBAR_SETTIME:
            SetTime(hwnd, d, reinterpret_cast<const char*>(wParam), lParam);
            return true;
        case TRACKBAR_GETVIEWRANGE:
            if (auto* start = reinterpret_cast<int*>(wParam)) *start = TextMinutes(d->startText);
            if (auto* end = reinterpret_cast<int*>(lParam)) *end = TextMinutes(d->endText);
            return true;
        case TRACKBAR_GETTIME:
            if (auto* text = reinterpret_cast<char*>(wParam)) {
                memcpy(text, d->cursorText, TRACKBAR_TEXT_LEN);
                // The terminator goes behind the copied bytes, so the caller's buffer needs room
                // for TRACKBAR_TEXT_LEN + 1 characters.
                text[TRACKBAR_TEXT_LEN] = '\0';
            }
            if (auto* seconds = reinterpret_cast<int*>(lParam)) *seconds = CursorSeconds(d->cursorText);
            *result = TRACKBAR_TEXT_LEN;
            return true;
        case TRACKBAR_SETZOOMTEXT:
            if (wParam && lParam) {
                if (d->zoomInButton) mg_SendMessage(d->zoomInButton, MSG_SETTEXT, 0, static_cast<LPARAM>(wParam));
                if (d->zoomOutButton) mg_SendMessage(d->zoomOutButton, MSG_SETTEXT, 0, lParam);
            }
            return true;
        case TRACKBAR_TIMETOPOS: {
            // A 64-bit time arrives in two halves, the low one in wParam and the high one in
            // lParam. Only its UTC time of day is used, so the date has no effect on the pixel.
            const int64_t t = static_cast<int64_t>(static_cast<uint64_t>(static_cast<uint32_t>(wParam)) |
                                                   static_cast<uint64_t>(static_cast<uint32_t>(lParam)) << 32);
            const time_t tt = static_cast<time_t>(t);
            struct tm utc {};
            if (!gmtime_r(&tt, &utc)) return true;
            *result = DayBarTimeToPixel(d, utc.tm_hour, utc.tm_min, utc.tm_sec);
            return true;
        }
        case TRACKBAR_POSTOTIME:
            *result = DayBarPixelToSeconds(d, static_cast<int>(static_cast<intptr_t>(wParam)));
            return true;
        case TRACKBAR_SETSCALE: {
            const int index = SpanIndex(static_cast<int>(static_cast<intptr_t>(wParam)));
            // Minutes that match no zoom level change nothing.
            if (index < 0) return true;
            d->zoom = index;
            MoveWindowToCursor(hwnd, d);
            return true;
        }
        case MSG_COMMAND:
            if (HasZoomButtons(style)) ZoomCommand(hwnd, d, static_cast<int>(wParam & 0xFFFF));
            *result = DefaultWindowProc(hwnd, message, wParam, lParam);
            return true;
        case MSG_ADJUSTCLIENTRECT:
            if (HasZoomButtons(style)) PlaceZoomButtons(hwnd, d, reinterpret_cast<const Rect*>(lParam));
            return true;
        default:
            return false;
    }
}

}  // namespace trackbar
