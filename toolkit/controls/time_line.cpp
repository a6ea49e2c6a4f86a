// The playback time line: the "trackbar" kind whose cursor stays at the
// middle while a ruler of times scrolls under it, with the cursor's time and
// date beside it, two record rows for the application's segments and two
// optional cut markers. Times are seconds since 1970 in 64 bits, broken down
// as UTC.
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <vector>

#include "app_services.h"
#include "bitmap.h"
#include "control_helpers.h"
#include "cursor.h"
#include "dc.h"
#include "element_colors.h"
#include "gal.h"
#include "input_hook.h"
#include "memdc.h"
#include "paint.h"
#include "resource.h"
#include "text.h"
#include "toolkit/controls/spins_common.h"
#include "toolkit/controls/trackbar_internal.h"
#include "window.h"
#include "window_attributes.h"

namespace trackbar {

namespace {

// One zoom level of the ruler. The span holds divisions * ticksPerDivision ticks, of which every
// ticksPerDivision-th is a major one: {300, 5, 6} gives 30 ticks of 10 seconds with a major tick
// each 60.
struct Scale {
    int64_t span;  // seconds across the nominal bar
    int divisions;
    int ticksPerDivision;
};
// Sorted by rising span, which SetCutRange relies on when it walks up to the first scale that
// fits. In each entry the tick comes to a whole number of seconds that divides a day;
// TimeLinePaint needs that to find ticks from the time of day alone.
constexpr Scale kScales[16] = {
    {300, 5, 6},      {600, 10, 6},     {1200, 10, 4},    {3600, 12, 5},     {7200, 12, 5},     {14400, 8, 6},
    {28800, 8, 6},    {43200, 12, 4},   {57600, 16, 4},   {72000, 10, 4},    {86400, 12, 4},    {172800, 12, 4},
    {345600, 12, 4},  {604800, 14, 3},  {1209600, 14, 4}, {2419200, 14, 4},
};
// The highest index into kScales; it must follow the table when entries are added.
constexpr int kLastScale = 15;

// The drag of the ruler, shared by all time lines: one capture at a time.
int g_DragAnchorX;
// Captured moves counted since the ruler last stepped; Move puts it back to 0 at each step.
int g_DragMoves;

// The table's span for the current zoom, without the leftover pixels that viewSpan adds. A zoom
// outside the table falls back to the first scale, so the index stays valid.
int64_t NominalSpan(const TrackBarData* d) { return kScales[d->zoom >= 0 && d->zoom <= kLastScale ? d->zoom : 0].span; }

// In this kind min and max are the bar's left and right edges in client pixels. The width can be
// 0, so code that divides by it tests it first.
int Width(const TrackBarData* d) { return d->max - d->min; }

// Places in client coordinates, worked out afresh by ComputeParts at each use and not kept in the
// control's data.
struct Parts {
    Rect timeLabel, dateLabel, row1, row2;
    int middle;
    // The top of the tick bitmaps; both record rows are placed upwards from it.
    int y0;
};

// The label boxes are measured from the cursorText and dateText of the moment, so a change of
// either text moves the result. Compute the parts again after changing them.
void ComputeParts(HWND hwnd, const TrackBarData* d, Parts* p) {
    Rect client;
    mg_GetClientRect(hwnd, &client);
    const int w = Width(d);
    p->middle = d->min + w / 2;
    const int sliderHalf = BitmapWidth(ClassBitmap("trackbar_timeslider")) / 2;
    const int fh = FontHeight(hwnd);
    const int tw = TextWidth(hwnd, d->cursorText), dw = TextWidth(hwnd, d->dateText);
    // Each box 2 pixels wider than its text: a right-aligned line ends 2
    // pixels short of its box's right edge, and would lose its first 2.
    const int tl = p->middle + 12 + sliderHalf;
    p->timeLabel = {tl, client.top, tl + tw + 2, client.top + fh};
    // The date grows leftwards from a fixed right edge beside the slider, while the time grows
    // rightwards from its left edge.
    const int dr = p->middle - 1 - sliderHalf;
    p->dateLabel = {dr - dw - 2, client.top, dr, p->timeLabel.bottom};
    // Leaves one line of text under the ticks for their labels. With a client bottom of 80, a font
    // height of 16 and a bitmap height of 10, y0 is 54 and the rows are 36 to 43 and 45 to 52.
    p->y0 = GetWindowFont(hwnd) ? client.bottom - fh - BitmapHeight(ClassBitmap("timebar_hour")) : 0;
    p->row1 = {d->min, p->y0 - 18, d->max, p->y0 - 11};
    p->row2 = {d->min, p->y0 - 9, d->max, p->y0 - 2};
}

// False when the C library can't express the time, for example because the year overflows; the
// caller must then not use the fields.
bool BreakDown(int64_t t, struct tm* out) {
    const time_t tt = static_cast<time_t>(t);
    return gmtime_r(&tt, out) != nullptr;
}

// Derives the tick spacing and the visible span from the scale and the present width. The index
// goes into the table unchecked, so the caller has to keep it within 0 to kLastScale, as the
// TRACKBAR_SETSCALE case does.
void SetScale(HWND hwnd, TrackBarData* d, int index) {
    d->zoom = index;
    const Scale& s = kScales[index];
    const int n = s.divisions * s.ticksPerDivision;
    const int w = Width(d);
    d->tickSeconds = static_cast<int32_t>(s.span / n);
    d->tickPixels = w > 0 ? w / n : 0;
    if (d->tickPixels > 0) {
        // Whole pixels per tick rarely fill the bar, so the rest shows extra time. At 1000 pixels
        // and scale 0: 30 ticks of 33 pixels, 10 * 1000 / 33 = 303 ms a pixel, 10 pixels left
        // over, and a view of 300 + 3 = 303 seconds.
        d->pixelMillis = d->tickSeconds * 1000 / d->tickPixels;
        d->viewSpan = s.span + static_cast<int64_t>(d->pixelMillis) * (w - n * d->tickPixels) / 1000;
    } else {
        // Narrower than one pixel per tick: no ticks, the nominal span across the bar.
        d->pixelMillis = w > 0 ? static_cast<int32_t>(s.span * 1000 / w) : 0;
        d->viewSpan = s.span;
    }
    mg_InvalidateRect(hwnd, nullptr, TRUE);
    Notify(hwnd, TRACKBAR_N_ZOOMED, true, 0);
}

void InvalidateLabels(HWND hwnd, const Parts& p) {
    mg_InvalidateRect(hwnd, &p.timeLabel, TRUE);
    mg_InvalidateRect(hwnd, &p.dateLabel, TRUE);
}

// Changes the cursor's time and repaints as little as will do: the whole bar once the ruler has to
// shift by a pixel, else just the two labels. Setting the time it already has neither repaints nor
// notifies.
void SetTime(HWND hwnd, TrackBarData* d, uint32_t t) {
    if (d->cursorTime == static_cast<int64_t>(t)) return;
    // Taken before the texts are rewritten, since the boxes depend on them and the old ones have
    // to be erased too.
    Parts before;
    ComputeParts(hwnd, d, &before);
    struct tm utc {};
    if (BreakDown(t, &utc)) {
        snprintf(d->cursorText, sizeof d->cursorText, "%02d:%02d:%02d", utc.tm_hour, utc.tm_min, utc.tm_sec);
        snprintf(d->dateText, sizeof d->dateText, "%04d-%02d-%02d", utc.tm_year + 1900, utc.tm_mon + 1, utc.tm_mday);
    }
    // Stored ahead of the notification, so that an owner who asks for the time in its handler gets
    // the new one.
    d->cursorTime = t;
    Notify(hwnd, TRACKBAR_N_CHANGED);
    const int w = Width(d);
    // Whole seconds per pixel. The 86400 scale on 1000 pixels has a view of 90000 seconds, so 90;
    // the 300 scale gives 303 / 1000 = 0, and then any change repaints everything.
    const int64_t pixel = w > 0 ? d->viewSpan / w : 0;
    // Measured from the time last painted in full and not from the previous cursor time, so that
    // small steps add up: at 90 seconds a pixel, the third step of 30 seconds shifts the ruler.
    const int64_t moved = d->cursorTime - d->paintedTime;
    if ((moved < 0 ? -moved : moved) >= pixel) {
        d->paintedTime = d->cursorTime;
        mg_InvalidateRect(hwnd, nullptr, TRUE);
        Notify(hwnd, TRACKBAR_N_VIEWMOVED);
    } else {
        Parts after;
        ComputeParts(hwnd, d, &after);
        // Both sets are needed: the old boxes clear a longer previous text, the new ones show a
        // text that has grown.
        InvalidateLabels(hwnd, before);
        InvalidateLabels(hwnd, after);
    }
}

// Goes through the window's own message, so a change made by dragging takes the same path as one
// made by the owner. The message carries 32 unsigned bits; the upper half of t is dropped.
void SendTime(HWND hwnd, int64_t t) {
    mg_SendMessage(hwnd, TRACKBAR_SETTIME, 0, static_cast<LPARAM>(static_cast<uint32_t>(t)));
}

// Sets the cut and zooms out if the view can't show all of it. A zero parameter leaves that end as
// it was, and a start later than the end is pulled back to the end.
void SetCutRange(HWND hwnd, TrackBarData* d, WPARAM wParam, LPARAM lParam) {
    if (wParam) d->cutStart = static_cast<uint32_t>(wParam);
    if (lParam) d->cutEnd = static_cast<uint32_t>(lParam);
    if (d->cutStart > d->cutEnd) d->cutStart = d->cutEnd;
    const int64_t T = d->cursorTime;
    // Both ends lie in the present view, which is centred on the cursor, so the scale stays and a
    // repaint is enough.
    if (d->cutEnd <= T + d->viewSpan / 2 && d->cutStart >= T - d->viewSpan / 2) {
        mg_InvalidateRect(hwnd, nullptr, TRUE);
        return;
    }
    // Searches from the present scale upwards, so it may widen the view but doesn't narrow it.
    // With ends at T - 100 and T + 1000 from scale 0, the half spans 150, 300 and 600 are too
    // short and 1800 fits: scale 3.
    for (int i = d->zoom; i <= kLastScale; i++) {
        if (d->cutEnd <= T + kScales[i].span / 2 && d->cutStart >= T - kScales[i].span / 2) {
            mg_SendMessage(hwnd, TRACKBAR_SETSCALE, static_cast<WPARAM>(i), 0);
            return;
        }
    }
    // No scale holds both ends around this cursor time, so the widest is used and a marker may lie
    // outside the view.
    mg_SendMessage(hwnd, TRACKBAR_SETSCALE, kLastScale, 0);
}

// Seconds a marker dragged outside the bar scrolls the view by: at least
// four pixels of time.
int64_t ScrollStep(const TrackBarData* d) {
    const int w = Width(d);
    if (w <= 0 || d->viewSpan <= 0) return 0;
    // One more than the whole pixels in a second, so that the result is at least 1 second and the
    // view does move. For 1000 pixels, a view of 303 seconds gives k = 4 and a step of 1 second; a
    // view of 90000 gives 360.
    int64_t k = w / d->viewSpan + 1;
    if (k < 4) k = 4;
    return k * d->viewSpan / w;
}

// The strip spans the whole bar, because a moved marker also changes the shading beside it and the
// place of its time. Only the top and bottom of the box are used.
void RepaintRows(HWND hwnd, const TrackBarData* d, const Rect& box) {
    Rect strip = {d->min, box.top, d->max, box.bottom};
    mg_InvalidateRect(hwnd, &strip, TRUE);
}

// Moves the start of the cut to the client position x. Inside the bar the view stands still and x
// becomes a time; outside it the view scrolls by ScrollStep and the marker stays at the edge it
// was dragged over.
void MoveStartMarker(HWND hwnd, TrackBarData* d, int x) {
    const int64_t T = d->cursorTime, V = d->viewSpan, f = ScrollStep(d);
    const int w = Width(d);
    if (x < 0) {
        d->cutStart = (T - f) - V / 2;
        SendTime(hwnd, T - f);
    } else if (x > d->max) {
        // Scrolling forwards could carry the start past the end. It then stops on the end, and the
        // cursor is set half a view earlier so that the end lies at the right edge.
        d->cutStart = (T + f) + V / 2;
        if (d->cutStart > d->cutEnd) {
            d->cutStart = d->cutEnd;
            SendTime(hwnd, d->cutEnd - V / 2);
        } else {
            SendTime(hwnd, T + f);
        }
    } else if (w > 0) {
        // Pixels from the middle turned into seconds from the cursor: with T = 10000, a view of
        // 303 seconds, 1000 pixels and x = 200, 300 * 303 / 1000 = 90, so the cut starts at 9910.
        d->cutStart = T - (w / 2 - x) * V / w;
        if (d->cutStart > d->cutEnd) d->cutStart = d->cutEnd;
        // The cursor's time is unchanged in this branch, so SetTime isn't there to repaint the
        // bar.
        RepaintRows(hwnd, d, d->cutStartBox);
    }
}

// The mirror of MoveStartMarker: here it is scrolling backwards that can run into the other
// marker, so the check against cutStart stands in the left-hand branch.
void MoveEndMarker(HWND hwnd, TrackBarData* d, int x) {
    const int64_t T = d->cursorTime, V = d->viewSpan, f = ScrollStep(d);
    const int w = Width(d);
    if (x < 0) {
        d->cutEnd = (T - f) - V / 2;
        if (d->cutEnd < d->cutStart) {
            d->cutEnd = d->cutStart;
            // Puts the start, where both markers now meet, at the left edge of the view.
            SendTime(hwnd, d->cutStart + V / 2);
        } else {
            SendTime(hwnd, T - f);
        }
    } else if (x > d->max) {
        d->cutEnd = (T + f) + V / 2;
        SendTime(hwnd, T + f);
    } else if (w > 0) {
        d->cutEnd = T + (x - w / 2) * V / w;
        if (d->cutEnd < d->cutStart) d->cutEnd = d->cutStart;
        RepaintRows(hwnd, d, d->cutEndBox);
    }
}

// Begins a drag of a marker or of the ruler. The capture taken here is what Move and Release test
// to know that a drag is on, and it keeps the moves coming when the mouse leaves the window.
void Press(HWND hwnd, TrackBarData* d, int x, int y) {
    if (mg_GetCapture() == hwnd || spins::IsDisabled(hwnd)) return;
    mg_SetCapture(hwnd);
    // The boxes are those DrawCutMarkers stored at the last paint. The start is tried first and so
    // wins where a short cut makes the two overlap.
    if (d->cutMode && PtInRectXY(&d->cutStartBox, x, y)) {
        d->draggingStart = 1;
        d->draggingEnd = 0;
        Notify(hwnd, TRACKBAR_N_CUTSTARTPRESSED);
    } else if (d->cutMode && PtInRectXY(&d->cutEndBox, x, y)) {
        d->draggingEnd = 1;
        d->draggingStart = 0;
        Notify(hwnd, TRACKBAR_N_CUTENDPRESSED);
    } else {
        g_DragAnchorX = x;
        SetCursorEx(GetSystemCursor(10), FALSE);
        Notify(hwnd, TRACKBAR_N_PRESSED);
    }
}

// Without the capture this only sets the cursor shape over a cut marker; with it, the move drags
// the marker chosen in Press or else the ruler.
void Move(HWND hwnd, TrackBarData* d, LPARAM lParam) {
    int x = spins::PointX(lParam), y = spins::PointY(lParam);
    if (mg_GetCapture() != hwnd) {
        if (d->cutMode && !d->draggingStart && !d->draggingEnd &&
            (PtInRectXY(&d->cutStartBox, x, y) || PtInRectXY(&d->cutEndBox, x, y)))
            SetCursorEx(GetSystemCursor(11), FALSE);
        return;
    }
    // While the mouse is captured the position is in screen coordinates; the hover test above
    // takes it as client coordinates.
    mg_ScreenToClient(hwnd, &x, &y);
    if (d->draggingStart || d->draggingEnd) {
        // Held outside the bar, the move repeats so that the view keeps scrolling.
        if (x < 0 || x > d->max) SetAutoRepeatMessage(hwnd, MSG_MOUSEMOVE, 0, lParam);
        else SetAutoRepeatMessage(0, 0, 0, 0);
        if (d->draggingStart) {
            // The marker moves before the notification, so a handler that reads the cut range gets
            // its new place.
            MoveStartMarker(hwnd, d, x);
            Notify(hwnd, TRACKBAR_N_CUTSTARTMOVED);
        } else {
            MoveEndMarker(hwnd, d, x);
            Notify(hwnd, TRACKBAR_N_CUTENDMOVED);
        }
        return;
    }
    // Only every 8th move acts: the ruler follows the mouse in steps.
    if (++g_DragMoves % 8 != 0) return;
    g_DragMoves = 0;
    const int w = Width(d);
    if (w <= 0) return;
    // Dragging to the left goes to later times. On the 86400 scale with 1000 pixels, a move from
    // 500 to 490 adds 10 * 86400 / 1000 = 864 seconds.
    const int64_t t = d->cursorTime + static_cast<int64_t>(g_DragAnchorX - x) * NominalSpan(d) / w;
    SendTime(hwnd, t);
    // The next step counts from here. Moves that were skipped leave the anchor alone, so their
    // distance is included in the step that follows.
    g_DragAnchorX = x;
    Notify(hwnd, TRACKBAR_N_DRAGGED);
}

// Ends the drag that Press began; a button release without the capture is ignored.
void Release(HWND hwnd, TrackBarData* d) {
    if (mg_GetCapture() != hwnd) return;
    mg_ReleaseCapture();
    if (d->draggingStart || d->draggingEnd) {
        if (d->draggingStart) d->draggingStart = 0;
        else d->draggingEnd = 0;
        Notify(hwnd, TRACKBAR_N_CUTRELEASED);
    } else {
        Notify(hwnd, TRACKBAR_N_RELEASED);
    }
    // Move may have left a repeating mouse move running for a marker held outside the bar; it
    // would go on scrolling the view after the release.
    SetAutoRepeatMessage(0, 0, 0, 0);
    SetCursorEx(GetSystemCursor(0), FALSE);
}

// Gives an empty string when the resource or its caption is missing, so that the result can go
// straight to a %s.
const char* Caption(const char* key) {
    CtrlResInfo* info = nullptr;
    if (GetCtrlResInfo("commons", key, &info) && info && info->caption) return info->caption;
    return "";
}

// A time at midnight is labelled with its date, any other with hours and minutes: 3600 gives
// "01:00", and 0 gives "1-1" in the languages without captions. A time that can't be broken down
// gives an empty label.
void TickLabel(int64_t t, int lang, char* out, size_t size) {
    struct tm utc {};
    if (!BreakDown(t, &utc)) {
        out[0] = '\0';
        return;
    }
    if (utc.tm_hour || utc.tm_min || utc.tm_sec) {
        snprintf(out, size, "%02d:%02d", utc.tm_hour, utc.tm_min);
    } else if (lang == 1 || lang == 23) {
        snprintf(out, size, "%d%s%d%s", utc.tm_mon + 1, Caption("month"), utc.tm_mday, Caption("day"));
    } else {
        snprintf(out, size, "%d-%d", utc.tm_mon + 1, utc.tm_mday);
    }
}

// Midnight in UTC, like the labels; false when the time can't be broken down.
bool Midnight(int64_t t) {
    struct tm utc {};
    return BreakDown(t, &utc) && !utc.tm_hour && !utc.tm_min && !utc.tm_sec;
}

// A major tick whose label may be drawn: its place and time.
struct MajorTick {
    int x;
    int64_t t;
};

// Draws a tick's bitmap; a major tick is kept for its label.
void DrawTick(HDC hdc, const TrackBarData* d, int x, int64_t t, int y0, std::vector<MajorTick>* majors) {
    const Scale& s = kScales[d->zoom >= 0 && d->zoom <= kLastScale ? d->zoom : 0];
    const Bitmap* hour = ClassBitmap("timebar_hour");
    const int64_t major = s.span / s.divisions;
    // Major ticks are whole multiples counted from 1970, not from the edge of the view, so they
    // stay on round times while the ruler scrolls.
    if (major > 0 && t % major == 0) {
        if (hour) FillBoxWithBitmapEx(hdc, x, y0, 0, 0, hour, 0);
        majors->push_back({x, t});
    } else {
        // Matters for the widest scale, whose major ticks are two days apart: the midnights
        // between them get the major bitmap but aren't kept for a label.
        const Bitmap* tick = Midnight(t) ? hour : ClassBitmap("timebar_min");
        if (tick) FillBoxWithBitmapEx(hdc, x, y0, 0, 0, tick, 0);
    }
}

// How many major ticks apart labels stand: the fewest that keeps the widest
// label (a time, or the date a midnight tick shows) clear of the next one.
// The step divides a day's major ticks, so that midnight keeps its date
// label and the labels stay on the same ticks while the ruler scrolls.
int64_t LabelStep(HWND hwnd, const TrackBarData* d, int lang, int64_t major, int majorPixels) {
    char date[16];
    // The midnight of the cursor's own day serves as the sample for the width of a date.
    TickLabel(d->cursorTime - d->cursorTime % 86400, lang, date, sizeof date);
    const int widest = std::max(TextWidth(hwnd, "00:00"), TextWidth(hwnd, date));
    const int need = widest + std::max(FontHeight(hwnd) / 2, 4);
    if (majorPixels <= 0) return 0;
    int64_t step = 1;
    while (step * majorPixels < need) step++;
    // Raises the step to the next divisor of the day's tick count: hourly major ticks with a step
    // of 5 go to 6, giving labels at 00, 06, 12 and 18 hours. A step longer than a day is rounded
    // up to whole days, as with 2 ticks a day, where 3 becomes 4.
    if (major < 86400 && 86400 % major == 0) {
        const int64_t perDay = 86400 / major;
        int64_t k = step;
        while (k <= perDay && perDay % k != 0) k++;
        step = k <= perDay ? k : (step + perDay - 1) / perDay * perDay;
    }
    return step;
}

// Rounds towards minus infinity for a positive b, where plain division would round towards zero:
// -1 by 60 is -1, not 0. Ticks before 1970 thus keep evenly spaced numbers.
int64_t FloorDiv(int64_t a, int64_t b) { return a / b - ((a % b != 0) && ((a < 0) != (b < 0)) ? 1 : 0); }

// The major ticks' labels, centred under their ticks: every step-th major
// tick, never one over another. A label that would pass an end of the bar is
// moved inside it (against its tick), and is left out when it would then
// meet its neighbour.
void DrawTickLabels(HWND hwnd, HDC hdc, const TrackBarData* d, const std::vector<MajorTick>& majors, int y,
                    int lang) {
    const Scale& s = kScales[d->zoom >= 0 && d->zoom <= kLastScale ? d->zoom : 0];
    const int64_t major = s.span / s.divisions;
    const int64_t step = LabelStep(hwnd, d, lang, major, d->tickPixels * s.ticksPerDivision);
    if (major <= 0 || step <= 0) return;
    Rect client;
    mg_GetClientRect(hwnd, &client);
    const int left = std::max(client.left, d->min), right = std::min(client.right, d->max);
    const int gap = std::max(FontHeight(hwnd) / 4, 2);
    struct Placed {
        int x, width;
        bool moved;
        char text[16];
    };
    std::vector<Placed> labels;
    for (const MajorTick& m : majors) {
        // Numbers the major ticks from 1970 and takes each step-th. The second remainder brings a
        // negative one into 0 to step - 1.
        if (m.x < left || m.x >= right || (FloorDiv(m.t, major) % step + step) % step != 0) continue;
        Placed p{};
        TickLabel(m.t, lang, p.text, sizeof p.text);
        p.width = TextWidth(hwnd, p.text);
        p.x = m.x - p.width / 2;
        if (p.x < left) p.x = m.x + 2, p.moved = true;
        if (p.x + p.width > right) p.x = m.x - p.width, p.moved = true;
        // A bar too narrow for the label on either side of its tick leaves it out.
        if (p.x < left || p.x + p.width > right) continue;
        labels.push_back(p);
    }
    // The ticks were collected in pairs from the middle outwards, so they must be put in order
    // before index i - 1 and i + 1 mean the neighbours on screen.
    std::sort(labels.begin(), labels.end(), [](const Placed& a, const Placed& b) { return a.x < b.x; });
    for (size_t i = 0; i < labels.size(); i++) {
        const Placed& p = labels[i];
        const bool meetsLeft = i > 0 && labels[i - 1].x + labels[i - 1].width + gap > p.x;
        const bool meetsRight = i + 1 < labels.size() && p.x + p.width + gap > labels[i + 1].x;
        // Labels still centred are kept, as LabelStep already spaced them; only one shifted at an
        // end of the bar gives way.
        if (p.moved && (meetsLeft || meetsRight)) continue;
        TextOutLen(hdc, p.x, y, p.text, -1);
    }
}

// A translucent dark box over the rows outside the cut range, within the bar.
void ShadeBox(HDC hdc, const TrackBarData* d, int left, int top, int right, int bottom) {
    if (left < d->min) left = d->min;
    if (right > d->max) right = d->max;
    if (right <= left || bottom <= top) return;
    Bitmap shade{};
    // One pixel is enough, because the fill below stretches it over the whole box; its alpha of
    // 199 out of 255 lets some of the rows show through.
    if (!InitBitmap(hdc, 1, 1, 0, nullptr, &shade)) return;
    SetPixelInBitmap(&shade, 0, 0, RGB2Pixel(hdc, 40, 41, 50));
    shade.bmType |= BMP_TYPE_ALPHACHANNEL;
    shade.bmAlpha = 199;
    FillBoxWithBitmapEx(hdc, left, top, right - left, bottom - top, &shade, 0);
    UnloadBitmap(&shade);
}

// A marker far outside the view is kept a bar's width beyond its edge, so
// that its box stays a small, valid rectangle.
int MarkerX(int64_t x, int w) {
    // Compared in 64 bits before the cast, since a cut far from the cursor can give a pixel
    // position that an int can't hold. With 1000 pixels the result stays within -1000 to 2000.
    if (x < -w) return -w;
    if (x > 2 * w) return 2 * w;
    return static_cast<int>(x);
}

// Draws the markers, the shading and their times, and stores the marker boxes that Press and Move
// use for hit testing. These are therefore only as fresh as the last paint.
void DrawCutMarkers(HWND hwnd, HDC hdc, TrackBarData* d, const Parts& p) {
    const Bitmap* startBmp = ClassBitmap("timebar_cut_start");
    const Bitmap* endBmp = ClassBitmap("timebar_cut_end");
    const int w = Width(d);
    if (!startBmp || w <= 0 || d->viewSpan <= 0) return;
    const int64_t T = d->cursorTime, V = d->viewSpan;
    const int sh = BitmapHeight(startBmp);
    // Centres the marker on the two rows, which are 16 pixels high together: a bitmap of 24 starts
    // 4 pixels above the first row.
    const int sy = p.row1.top - (sh + p.row1.top - p.row2.bottom) / 2;
    // The start marker has its left edge on its time and the end marker its right edge, so both
    // stand inside the cut and the shading begins right outside them.
    const int sx = MarkerX(w / 2 - (T - d->cutStart) * w / V, w);
    d->cutStartBox = {sx, sy, sx + BitmapWidth(startBmp), sy + sh};
    FillBoxWithBitmapEx(hdc, sx, sy, 0, 0, startBmp, 0);
    if (endBmp) {
        const int eh = BitmapHeight(endBmp);
        const int ey = p.row1.top - (eh + p.row1.top - p.row2.bottom) / 2;
        const int ex = MarkerX(w / 2 + (d->cutEnd - T) * w / V - BitmapWidth(endBmp), w);
        d->cutEndBox = {ex, ey, ex + BitmapWidth(endBmp), ey + eh};
        FillBoxWithBitmapEx(hdc, ex, ey, 0, 0, endBmp, 0);
    }
    const Rect& sb = d->cutStartBox;
    const Rect& eb = d->cutEndBox;
    ShadeBox(hdc, d, d->min, sb.top, sb.left, sb.bottom);
    ShadeBox(hdc, d, eb.right, eb.top, d->max, eb.bottom);

    char startText[16], endText[16];
    struct tm utc {};
    // Stands in when a time can't be broken down, so the text is valid either way.
    snprintf(startText, sizeof startText, "--:--:--");
    snprintf(endText, sizeof endText, "--:--:--");
    if (BreakDown(d->cutStart, &utc)) snprintf(startText, sizeof startText, "%02d:%02d:%02d", utc.tm_hour, utc.tm_min, utc.tm_sec);
    if (BreakDown(d->cutEnd, &utc)) snprintf(endText, sizeof endText, "%02d:%02d:%02d", utc.tm_hour, utc.tm_min, utc.tm_sec);
    const int tw = TextWidth(hwnd, startText);
    SetTextColor(hdc, SysPixelIndex[15]);
    SetBkColor(hdc, WinElementColors[WEC_BKC_MENUITEM_NORMAL]);
    SetBkMode(hdc, BM_OPAQUE);
    if (sb.right > 0 && sb.left < d->max) {
        // The times go between the markers if both fit there, else outside. With a text width of
        // 60 and the start box ending at 100, an end box from 220 on leaves room. The test for the
        // end time is the same one turned round, so both choose alike.
        const int x = sb.right + tw <= eb.left - tw ? sb.right : sb.left - tw;
        TextOutLen(hdc, x, sb.top, startText, -1);
    }
    if (eb.left <= d->max && eb.right > 0) {
        if (eb.left - tw >= sb.right + tw) TextOutLen(hdc, eb.left - tw, sb.top, endText, -1);
        else TextOutLen(hdc, eb.right, eb.top, endText, -1);
    }
    SetBkMode(hdc, BM_TRANSPARENT);
}

}  // namespace

// The cursor stays in the middle, so the thumb follows from the bar's edges and not from the time;
// only the label depends on the cursor's text.
void TimeLineLayout(HWND hwnd, const TrackBarData* d, Layout* l) {
    Rect client;
    mg_GetClientRect(hwnd, &client);
    l->channel = {d->min, client.top, d->max, client.bottom};
    const int m = d->min + Width(d) / 2;
    l->thumb = {m - 1, 2, m, 2 + client.bottom - client.top - 4};
    Parts p;
    ComputeParts(hwnd, d, &p);
    l->label = p.timeLabel;
}

// Paints from back to front: ruler and labels, cut markers with their shading, the cursor line and
// slider, then the cursor's time and date. Changing the order changes what covers what.
void TimeLinePaint(HWND hwnd, HDC hdc, TrackBarData* d) {
    Parts p;
    ComputeParts(hwnd, d, &p);
    const int lang = LanguageCodeToId(VoutCfgLanguage());
    SetBkMode(hdc, BM_TRANSPARENT);
    SetBkColor(hdc, WinElementColors[WEC_BKC_MENUITEM_NORMAL]);
    SetTextColor(hdc, GetWindowElementColorEx(hwnd, WEC_FGC_TIMETAGTRACK_NORMAL));
    const Scale& s = kScales[d->zoom >= 0 && d->zoom <= kLastScale ? d->zoom : 0];
    const int n = s.divisions * s.ticksPerDivision;
    const int64_t q = d->tickSeconds;
    const int px = d->tickPixels;
    // Without a tick spacing from SetScale, or with less than a pixel per tick, the ruler is left
    // out and the rest is still painted.
    if (q > 0 && px > 0 && d->pixelMillis > 0) {
        struct tm utc {};
        BreakDown(d->cursorTime, &utc);
        const int64_t g = utc.tm_hour * 3600 + utc.tm_min * 60 + utc.tm_sec;
        const int64_t r = g % q;
        // How far the last tick lies to the left of the middle. At 10 seconds, 33 pixels a tick
        // and 303 ms a pixel, a cursor at 12:00:07 gives r = 7 and o = 23: that tick stands 23
        // pixels to the left and the next one 33 - 23 = 10 to the right.
        const int o = static_cast<int>(r * 1000 / d->pixelMillis);
        std::vector<MajorTick> majors;
        for (int i = 0; i <= n - 2; i++) {
            int64_t left = d->cursorTime - i * q - r;
            if (left <= -45000) left = -43200;
            DrawTick(hdc, d, p.middle - i * px - o, left, p.y0, &majors);
            DrawTick(hdc, d, p.middle + i * px + (px - o), d->cursorTime + i * q + (q - r), p.y0, &majors);
        }
        // Labels wait until all ticks are known, because whether one fits depends on its
        // neighbours.
        DrawTickLabels(hwnd, hdc, d, majors, p.y0 + BitmapHeight(ClassBitmap("timebar_hour")), lang);
    }
    if (d->cutMode) DrawCutMarkers(hwnd, hdc, d, p);
    Rect client;
    mg_GetClientRect(hwnd, &client);
    SetBrushColor(hdc, RGB2Pixel(hdc, 213, 223, 237));
    FillBox(hdc, p.middle, 2, 1, client.bottom - client.top - 4);
    if (const Bitmap* slider = ClassBitmap("trackbar_timeslider"))
        FillBoxWithBitmapEx(hdc, p.middle - BitmapWidth(slider) / 2, 2, 0, 0, slider, 0);
    SetBkMode(hdc, BM_TRANSPARENT);
    SetTextColor(hdc, d->cursorColour);
    Rect rc = p.timeLabel;
    DrawTextOmitted(hdc, d->cursorText, -1, &rc, DT_SINGLELINE | DT_VCENTER, rc.right - rc.left);
    rc = p.dateLabel;
    DrawTextOmitted(hdc, d->dateText, -1, &rc, DT_SINGLELINE | DT_VCENTER | DT_RIGHT, rc.right - rc.left);
}

// Returns true for a message dealt with here, its answer in *result, and false to leave the
// message to the caller.
bool TimeLineMessage(HWND hwnd, TrackBarData* d, UINT message, WPARAM wParam, LPARAM lParam, LRESULT* result) {
    *result = 0;
    switch (message) {
        case TRACKBAR_SETSCALE:
            // Compared as unsigned, so a negative index is refused as well; the scale then stays
            // as it was.
            if (static_cast<uint32_t>(wParam) <= kLastScale) SetScale(hwnd, d, static_cast<int>(wParam));
            *result = DefaultWindowProc(hwnd, message, wParam, lParam);
            return true;
        case TRACKBAR_GETZOOM:
            *result = d->zoom;
            return true;
        case TRACKBAR_SETTIME:
            SetTime(hwnd, d, static_cast<uint32_t>(lParam));
            return true;
        case TRACKBAR_GETTIME:
            if (auto* out = reinterpret_cast<int64_t*>(lParam)) *out = d->cursorTime;
            *result = 0;
            return true;
        case TRACKBAR_GETVIEWRANGE:
            // Either pointer may be null to skip that end. Each one given must point to 64 bits.
            if (auto* from = reinterpret_cast<int64_t*>(wParam)) *from = d->cursorTime - d->viewSpan / 2;
            if (auto* to = reinterpret_cast<int64_t*>(lParam)) *to = d->cursorTime + d->viewSpan / 2;
            return true;
        case TRACKBAR_POSTOTIME: {
            Rect client;
            mg_GetClientRect(hwnd, &client);
            const int cw = client.right - client.left;
            if (cw <= 0) return true;
            const int x = static_cast<int>(static_cast<intptr_t>(wParam));
            // Maps a client x to a time with the nominal span: on the 86400 scale, x = 250 of 1000
            // is 250 * 86400 / 1000 = 21600 seconds before the cursor.
            const int64_t t = d->cursorTime - static_cast<int64_t>(cw / 2 - x) * NominalSpan(d) / cw;
            *result = static_cast<LRESULT>(static_cast<uint32_t>(t));
            return true;
        }
        case TRACKBAR_SETCUTMODE:
            // Only a change of mode resets the cut, to a quarter of the nominal span on each side
            // of the cursor: T - 75 to T + 75 on the 300 scale. Sending the present mode again
            // keeps the user's markers.
            if (static_cast<int32_t>(lParam) != d->cutMode) {
                d->cutMode = static_cast<int32_t>(lParam);
                d->cutStart = d->cursorTime - NominalSpan(d) / 4;
                d->cutEnd = d->cursorTime + NominalSpan(d) / 4;
                mg_InvalidateRect(hwnd, nullptr, TRUE);
            }
            return true;
        case TRACKBAR_GETCUTMODE:
            if (auto* out = reinterpret_cast<int*>(lParam)) *out = d->cutMode;
            return true;
        case TRACKBAR_GETTRACKROWS: {
            Parts p;
            ComputeParts(hwnd, d, &p);
            if (auto* row1 = reinterpret_cast<Rect*>(wParam)) *row1 = p.row1;
            if (auto* row2 = reinterpret_cast<Rect*>(lParam)) *row2 = p.row2;
            return true;
        }
        case TRACKBAR_SETCUTRANGE:
            SetCutRange(hwnd, d, wParam, lParam);
            return true;
        case TRACKBAR_GETCUTRANGE:
            if (auto* from = reinterpret_cast<int64_t*>(wParam)) *from = d->cutStart;
            if (auto* to = reinterpret_cast<int64_t*>(lParam)) *to = d->cutEnd;
            return true;
        // Takes over just the bar's edges. SetScale reads them for the tick spacing and the
        // visible span, so they have to be in place before TRACKBAR_SETSCALE is sent.
        case MSG_ADJUSTCLIENTRECT: {
            Rect client;
            mg_GetClientRect(hwnd, &client);
            d->min = client.left;
            d->max = client.right;
            return true;
        }
        case MSG_LBUTTONDOWN:
            Press(hwnd, d, spins::PointX(lParam), spins::PointY(lParam));
            *result = DefaultWindowProc(hwnd, message, wParam, lParam);
            return true;
        case MSG_MOUSEMOVE:
            Move(hwnd, d, lParam);
            *result = DefaultWindowProc(hwnd, message, wParam, lParam);
            return true;
        case MSG_LBUTTONUP:
            Release(hwnd, d);
            *result = DefaultWindowProc(hwnd, message, wParam, lParam);
            return true;
        default:
            return false;
    }
}

}  // namespace trackbar
