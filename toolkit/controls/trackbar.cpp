// The "trackbar" control: the class, the record all kinds share, position
// changes, and the mouse, wheel, keyboard, focus and enable handling. The
// painters are in trackbar_draw.cpp, the day bar and the time line in their
// own sources.
#include "trackbar.h"
#include "gal.h"

#include <cmath>
#include <cstdlib>
#include <cstring>
#include <initializer_list>

#include "control_helpers.h"
#include "cursor.h"
#include "dc.h"
#include "dialog.h"
#include "effect_window.h"
#include "element_colors.h"
#include "input_hook.h"
#include "outputs.h"
#include "paint.h"
#include "resource.h"
#include "text.h"
#include "toolkit/controls/spins_common.h"
#include "toolkit/controls/trackbar_internal.h"
#include "window.h"
#include "window_attributes.h"

// Runs every slider and time bar of the class from one window procedure, with a heap record per
// window that is attached at creation and freed at destruction. The time line and the day bar are
// offered each message first, and what they decline falls through to the common handlers. Presses,
// drags, wheel turns, arrow and page keys and set-position messages all end in
// TrackBarSetPosition, which clamps the value, notifies the parent and invalidates what moved.
// Layouts are computed afresh from the record, so positions on screen follow from its range and
// pos. The keyboard adjust mode and the stock bitmaps are shared by all trackbars, not kept per
// window.
int g_TrackBarAdjustMode = 1;
// The answer to MSG_GETDLGCODE for whichever trackbar is asked. It changes together with
// g_TrackBarAdjustMode, where 1 means normal and 0 means that adjusting is on.
int g_TrackBarDlgCode = 0x11;

namespace trackbar {

void EraseBackground(HWND hwnd, HDC hdc, const Rect* clip);
void PaintKind(HWND hwnd, HDC hdc, TrackBarData* d);

namespace {

constexpr int kDlgCodeNormal = 0x11;
constexpr int kDlgCodeAdjust = DLGCODE_ACTIVE | DLGCODE_TYPING | 0x11;

// The class's stock bitmaps: key, loaded for the main output only, colour-key
// pixel, and whether a missing one stops the loading of the later keys.
struct ClassBitmapKey {
    const char* key;
    bool mainOnly;
    int keyX, keyY;
    bool stops;
};
// Order matters: when an entry marked as stopping is missing, every entry after it is cleared. If
// trackbar_vbg is missing, for example, trackbar_vslider and all that follow stay null, while a
// missing timebar_bk lets the loading go on.
constexpr ClassBitmapKey kClassBitmaps[] = {
    {"trackbar_hslider", false, 0, 15, true},      {"trackbar_hslider_dis", false, 0, 15, true},
    {"trackbar_vbg", false, 0, 0, true},           {"trackbar_vslider", false, 0, 0, true},
    {"timebar_bk", false, 0, 0, false},            {"timebar_hour", false, 0, 0, true},
    {"timebar_min", false, 0, 0, true},            {"zoom_bk_normal", false, 0, 0, true},
    {"zoom_bk_hover", false, 0, 0, true},          {"zoomin_fg_normal", false, 0, 0, true},
    {"zoomin_fg_dis", false, 0, 0, true},          {"zoomout_fg_normal", false, 0, 0, true},
    {"zoomout_fg_dis", false, 0, 0, true},         {"trackbar_scales_hslider", false, 0, 15, false},
    {"trackbar_timeslider", true, 0, 15, false},   {"timebar_cut_start", true, 0, 15, false},
    {"timebar_cut_end", true, 0, 15, false},       {"trackbar_scales_hslider_dis", false, 0, 15, false},
};
constexpr int kClassBitmapCount = sizeof kClassBitmaps / sizeof kClassBitmaps[0];
// [key][0] main output copy, [key][1] auxiliary output copy.
const Bitmap* g_ClassBitmaps[kClassBitmapCount][2];

// Puts the mode flag, the dialog code and the input-busy state back together. Enter, Esc and loss
// of focus all leave through here, so the three cannot drift apart on those paths.
void LeaveAdjustMode() {
    g_TrackBarAdjustMode = 1;
    g_TrackBarDlgCode = kDlgCodeNormal;
    spins::SetInputBusy(0);
}

// Fills the record's slots once, at creation; TRACKBAR_SETBITMAPS can replace them later. The
// groove and the tick use one picture for both the enabled and the disabled state.
void TrackBarChooseBitmaps(HWND hwnd, TrackBarData* d) {
    const DWORD style = GetWindowStyle(hwnd);
    const bool vertical = (style & TBS_VERTICAL) != 0;
    auto load = [](const char* key) { return GetStockBitmap(key, -1, -1); };
    d->bitmaps[TBB_GROOVE] = d->bitmaps[TBB_GROOVE_DISABLED] = load(vertical ? "trackbar_v" : "trackbar");
    d->bitmaps[TBB_FILLED] = load(vertical ? "trackbar_vsel" : "trackbarsel");
    d->bitmaps[TBB_FILLED_DISABLED] = load(vertical ? "trackbar_vsel_dis" : "trackbarsel_dis");
    d->bitmaps[TBB_TICK] = d->bitmaps[TBB_TICK_DISABLED] = load("trackbar_scales");
    // The tick style is tested before the vertical one, so a vertical slider with ticks gets the
    // trackbar_scales_hslider thumb in its slot.
    if (style & TBS_TICKS) {
        d->bitmaps[TBB_THUMB] = ClassBitmap("trackbar_scales_hslider");
        d->bitmaps[TBB_THUMB_DISABLED] = ClassBitmap("trackbar_scales_hslider_dis");
    } else if (vertical) {
        d->bitmaps[TBB_THUMB] = d->bitmaps[TBB_THUMB_DISABLED] = ClassBitmap("trackbar_vslider");
    } else {
        d->bitmaps[TBB_THUMB] = ClassBitmap("trackbar_hslider");
        d->bitmaps[TBB_THUMB_DISABLED] = ClassBitmap("trackbar_hslider_dis");
    }
}

LRESULT Create(HWND hwnd) {
    // The zeroed block is what gives min, pos, zoom and the bitmap slots their starting values;
    // only fields that start otherwise are set below. The window owns the block until MSG_DESTROY
    // frees it.
    auto* d = static_cast<TrackBarData*>(calloc(1, sizeof(TrackBarData)));
    if (!d) return -1;
    LoadTrackBarBitmaps();
    d->max = 10;
    d->keyStep = 1;
    d->pageStep = 5;
    strcpy(d->startText, "0");
    strcpy(d->endText, "24");
    strcpy(d->cursorText, "00:00:00");
    g_TrackBarDlgCode = kDlgCodeNormal;
    SetWindowAdditionalData2(hwnd, reinterpret_cast<DWORD_PTR>(d));
    const DWORD style = GetWindowStyle(hwnd);
    if (IsTimeBar(style)) {
        // The cursor and its time are drawn on the bar's dark band: white
        // until the application sets its own colour.
        d->cursorColour = SysPixelIndex[15];
        Rect client;
        mg_GetClientRect(hwnd, &client);
        // The range of a time bar is its client area in pixels, so pos is itself an x coordinate.
        // A client 480 pixels wide gives a range of 0 to 480 in place of the default 0 to 10.
        d->min = client.left;
        d->max = client.right;
        if (IsDayBar(style)) DayBarCreate(hwnd, d);
    }
    const bool dayBarWithZoom = IsDayBar(style) && (style & (TBS_ZOOMLEFT | TBS_ZOOMRIGHT));
    // Time lines and day bars with a zoom button keep null slots here, so code reading d->bitmaps
    // must allow for null.
    if (!IsTimeLine(style) && !dayBarWithZoom) TrackBarChooseBitmaps(hwnd, d);
    return 0;
}

// The value under a point of the bar (x, or y for vertical sliders).
int TrackBarPointToValue(HWND hwnd, const TrackBarData* d, int x, int y) {
    const DWORD style = GetWindowStyle(hwnd);
    Rect client;
    mg_GetClientRect(hwnd, &client);
    const int range = d->max - d->min;
    if (style & TBS_CELLS) {
        const int c = x;
        if (range <= 0) return d->pos;  // no cells to hit
        // Whole pixels per cell, after two pixels are taken off the width: a client of 102 pixels
        // and a range of 5 give cells of 20. A client too narrow for one pixel per cell gives 0,
        // and the test below then keeps the old position instead of dividing by zero.
        const int p = (client.right - client.left - 2) / range;
        if (c < client.left) return d->min;
        if (c > client.right - 2) return d->max;
        if (p <= 0) return d->pos;
        const int q = (c - client.left) / p, r = (c - client.left) % p;
        if (r == 0) return q - 1;
        // Pressing a cell above the position fills up to it, and pressing one already filled drops
        // the position below it. With cells of 20 pixels, x = 45 gives q = 2: the result is 3 if
        // pos is 1, but 2 if pos is 3.
        return q + 1 > d->pos ? q + 1 : q;
    }
    if (style & TBS_VERTICAL) {
        // Distance is counted from the bottom, because the vertical maximum is at the top. With a
        // client of 120, a thumb of 20 and a range of 0 to 10, the travel is 100; y = 60 gives a =
        // 50 and the value 5. Points within half a thumb of an end snap to that end.
        const int h = BitmapHeight(ClassBitmap("trackbar_vslider"));
        const int e = client.bottom - h - client.top;
        int a;
        if (y > client.bottom - h / 2) a = 0;
        else if (y < h / 2) a = e;
        else a = client.bottom - client.top - h / 2 - y;
        // When the thumb is as tall as the client or taller there is no travel to divide by, so
        // the minimum is returned.
        if (e <= 0) return d->min;
        return d->min + static_cast<int>(std::trunc(static_cast<double>(range) * a / e + 0.5));
    }
    // A day bar's range is already in pixels, so the point needs clamping and no scaling. With
    // TBS_STRENGTH it is scaled like a slider instead.
    if (IsDayBar(style) && !(style & TBS_STRENGTH)) return x < d->min ? d->min : x > d->max ? d->max : x;
    const int w = BitmapWidth(ClassBitmap("trackbar_hslider"));
    const int e = client.right - w - client.left;
    int a;
    if (x < w / 2) a = 0;
    else if (x > client.right - w / 2) a = e;
    else a = x - w / 2;
    if (e <= 0) return d->min;
    // Adding 0.5 before truncating rounds to the nearest value, since a is never negative. With a
    // client of 220, a thumb of 20 and a range of 0 to 10, x = 60 gives a = 50 of 200, which is
    // 2.5 and becomes 3.
    return d->min + static_cast<int>(std::trunc(static_cast<double>(range) * a / e + 0.5));
}

bool SameRect(const Rect& a, const Rect& b) {
    return a.left == b.left && a.top == b.top && a.right == b.right && a.bottom == b.bottom;
}

// Empty rectangles are dropped, so callers may pass a label or strip that a layout left zeroed.
void Invalidate(HWND hwnd, const Rect& rc) {
    if (rc.right > rc.left && rc.bottom > rc.top) mg_InvalidateRect(hwnd, &rc, TRUE);
}

// Kinds for which gaining or losing focus does not trigger a repaint.
bool NoFocusRepaint(DWORD style) { return IsTimeBar(style) || (style & TBS_NOFOCUSREDRAW); }

// A press or a drag: day bars rewrite the cursor text of the pixel first.
void MoveToPoint(HWND hwnd, TrackBarData* d, int x, int y) {
    const int v = TrackBarPointToValue(hwnd, d, x, y);
    // The text needs its own clamp, because TrackBarSetPosition clamps only its local copy of the
    // value.
    if (IsDayBar(GetWindowStyle(hwnd))) DayBarWriteCursorText(d, v < d->min ? d->min : v > d->max ? d->max : v);
    TrackBarSetPosition(hwnd, d, v);
}

// Holding the mouse capture is the drag state: a press takes it, and moves and releases without it
// are ignored.
void Mouse(HWND hwnd, TrackBarData* d, UINT message, LPARAM lParam) {
    const DWORD style = GetWindowStyle(hwnd);
    switch (message) {
        case MSG_LBUTTONDOWN: {
            if (mg_GetCapture() == hwnd || spins::IsDisabled(hwnd) || (style & TBS_STRENGTH)) return;
            const int x = spins::PointX(lParam), y = spins::PointY(lParam);
            if (IsDayBar(style)) {
                // A press inside one of the zoom buttons must not move the cursor or start a drag.
                // Either button may be absent, hence the null test.
                for (HWND button : {d->zoomInButton, d->zoomOutButton}) {
                    Rect rc;
                    if (button && mg_GetWindowRect(button, &rc) && PtInRectXY(&rc, x, y)) return;
                }
            }
            mg_SetCapture(hwnd);
            // Sent even without TBS_NOTIFY, unlike the other notifications sent here.
            Notify(hwnd, TRACKBAR_N_PRESSED, true);
            MoveToPoint(hwnd, d, x, y);
            Notify(hwnd, TRACKBAR_N_DRAGGED);
            return;
        }
        case MSG_MOUSEMOVE: {
            if (mg_GetCapture() != hwnd) return;
            int x = spins::PointX(lParam), y = spins::PointY(lParam);
            // Points of captured moves arrive in screen coordinates, whereas the press is used as
            // it comes; without the conversion the drag would be offset by the window's place on
            // the screen.
            mg_ScreenToClient(hwnd, &x, &y);
            // Cell bars react to the press alone. Since a cell's value depends on the current
            // position, following a drag would make the position flip between two values.
            if (spins::IsDisabled(hwnd) || (style & TBS_CELLS)) return;
            MoveToPoint(hwnd, d, x, y);
            Notify(hwnd, TRACKBAR_N_DRAGGED);
            return;
        }
        // The disabled state is not tested here, so a control disabled in the middle of a drag
        // still gives the capture back.
        case MSG_LBUTTONUP:
            if (mg_GetCapture() != hwnd) return;
            mg_ReleaseCapture();
            Notify(hwnd, TRACKBAR_N_RELEASED);
            return;
        default:
            return;
    }
}

// Works only while the pointer is over the control, as recorded by TBS_HOVERED. Time bars turn the
// wheel into the zoom commands, sent to the window itself, and leave the position alone.
void Wheel(HWND hwnd, TrackBarData* d, UINT message) {
    const DWORD style = GetWindowStyle(hwnd);
    if (spins::IsDisabled(hwnd) || !(style & TBS_HOVERED)) return;
    if (IsTimeBar(style)) {
        if (message == MSG_WHEELBACK && d->zoom > 0) mg_SendMessage(hwnd, MSG_COMMAND, IDC_TRACKBAR_ZOOMOUT, 0);
        if (message == MSG_WHEELFORWARD && d->zoom < 4) mg_SendMessage(hwnd, MSG_COMMAND, IDC_TRACKBAR_ZOOMIN, 0);
        return;
    }
    // Wheel back raises the value of a horizontal slider and lowers that of a vertical one, whose
    // maximum is at the top.
    int step = message == MSG_WHEELBACK ? d->keyStep : -d->keyStep;
    if (style & TBS_VERTICAL) step = -step;
    TrackBarSetPosition(hwnd, d, d->pos + step);
    Notify(hwnd, TRACKBAR_N_STEPPED);
}

// An arrow or page key; day bars rewrite the cursor text for arrow keys.
void KeyStep(HWND hwnd, TrackBarData* d, int delta, bool rewriteText) {
    if (rewriteText && IsDayBar(GetWindowStyle(hwnd))) {
        int v = d->pos + delta;
        v = v < d->min ? d->min : v > d->max ? d->max : v;
        DayBarWriteCursorText(d, v);
    }
    TrackBarSetPosition(hwnd, d, d->pos + delta);
    Notify(hwnd, TRACKBAR_N_STEPPED);
}

// Enter and Esc are handled ahead of the disabled test, so adjust mode can be left even if the
// control has been disabled meanwhile.
void KeyDown(HWND hwnd, TrackBarData* d, int key) {
    switch (key) {
        case 28:  // Enter
            if (g_TrackBarAdjustMode) {
                g_TrackBarAdjustMode = 0;
                g_TrackBarDlgCode = kDlgCodeAdjust;
                spins::SetInputBusy(1);
            } else {
                LeaveAdjustMode();
            }
            return;
        case 1:  // Esc
            // Esc outside adjust mode does nothing, which leaves the input-busy state untouched.
            if (!g_TrackBarAdjustMode) LeaveAdjustMode();
            return;
        default:
            break;
    }
    if (spins::IsDisabled(hwnd)) return;
    switch (key) {
        case 102:  // Home
        case 107:  // End
            // The position is written directly, not through TrackBarSetPosition, which returns
            // early for an unchanged value. Pressing End at the maximum therefore still reports
            // the end through EndCheck. The whole control is redrawn because no before and after
            // layouts are compared.
            d->pos = key == 102 ? d->min : d->max;
            EndCheck(hwnd, d, d->pos);
            Notify(hwnd, TRACKBAR_N_STEPPED);
            mg_InvalidateRect(hwnd, nullptr, TRUE);
            return;
        case 103:  // up
        case 105:  // left
            KeyStep(hwnd, d, -d->keyStep, true);
            return;
        case 106:  // right
        case 108:  // down
            KeyStep(hwnd, d, d->keyStep, true);
            return;
        case 104:  // Page Up
            KeyStep(hwnd, d, d->pageStep, false);
            return;
        case 109:  // Page Down
            KeyStep(hwnd, d, -d->pageStep, false);
            return;
        default:
            return;
    }
}

void SetFocus(HWND hwnd) {
    Notify(hwnd, TRACKBAR_N_FOCUSIN);
    IncludeWindowStyle(hwnd, TBS_FOCUSED);
    if (!NoFocusRepaint(GetWindowStyle(hwnd))) mg_InvalidateRect(hwnd, nullptr, TRUE);
}

void KillFocus(HWND hwnd) {
    // Adjust mode is shared by all trackbars, so it has to end with the focus or the next control
    // would inherit it.
    LeaveAdjustMode();
    // Read before the flags are cleared: the old style tells whether the control had the focus, so
    // a second MSG_KILLFOCUS sends no further notification from here.
    const DWORD style = GetWindowStyle(hwnd);
    if ((style & TBS_NOTIFY) && (style & TBS_FOCUSED)) Notify(hwnd, TRACKBAR_N_FOCUSOUT);
    ExcludeWindowStyle(hwnd, TBS_FOCUSED | TBS_HOVERED);
    if (!NoFocusRepaint(style)) mg_InvalidateRect(hwnd, nullptr, TRUE);
}

// Hovering moves the focus. The sibling that holds it is told that it lost both focus and pointer
// before this control takes over, so that two controls are not highlighted together.
void MouseInOut(HWND hwnd, bool entered) {
    if (entered) {
        HWND parent = mg_GetParent(hwnd);
        HWND focus = parent && parent != HWND_INVALID ? GetFocusChild(parent) : HWND_INVALID;
        if (focus && focus != HWND_INVALID && focus != hwnd) {
            mg_SendMessage(focus, MSG_KILLFOCUS, 0, 0);
            mg_SendMessage(focus, MSG_MOUSELEAVE, 0, 0);
        }
        IncludeWindowStyle(hwnd, TBS_HOVERED);
        SetFocusChild(hwnd);
        mg_SendMessage(hwnd, MSG_SETFOCUS, 0, 0);
        Notify(hwnd, TRACKBAR_N_FOCUSIN);
    } else {
        // Clearing the hover flag also switches the wheel off.
        ExcludeWindowStyle(hwnd, TBS_HOVERED);
        mg_SendMessage(hwnd, MSG_KILLFOCUS, 0, 0);
        Notify(hwnd, TRACKBAR_N_FOCUSOUT);
    }
}

// The range and step messages shared by every kind; true when handled.
bool RangeMessage(HWND hwnd, TrackBarData* d, UINT message, WPARAM wParam, LRESULT* result) {
    const DWORD style = GetWindowStyle(hwnd);
    // Kept unsigned so that one comparison refuses both oversized and negative steps: a step of -1
    // becomes 4294967295, which is above the span of an ordinary range.
    const uint32_t span = static_cast<uint32_t>(d->max - d->min);
    *result = 0;
    switch (message) {
        case TRACKBAR_GETMIN: *result = d->min; return true;
        case TRACKBAR_GETMAX: *result = d->max; return true;
        case TRACKBAR_GETPOS: *result = d->pos; return true;
        case TRACKBAR_GETKEYSTEP: *result = d->keyStep; return true;
        case TRACKBAR_GETPAGESTEP: *result = d->pageStep; return true;
        case TRACKBAR_GETZOOM: *result = d->zoom; return true;
        case TRACKBAR_SETPOS:
            if (IsDayBar(style)) {
                int v = static_cast<int>(static_cast<intptr_t>(wParam));
                DayBarWriteCursorText(d, v < d->min ? d->min : v > d->max ? d->max : v);
            }
            TrackBarSetPosition(hwnd, d, static_cast<int>(static_cast<intptr_t>(wParam)));
            return true;
        case TRACKBAR_SETKEYSTEP:
        case TRACKBAR_SETPAGESTEP:
            if (static_cast<uint32_t>(wParam) > span) {
                *result = -1;
                return true;
            }
            (message == TRACKBAR_SETKEYSTEP ? d->keyStep : d->pageStep) = static_cast<int32_t>(wParam);
            return true;
        case TRACKBAR_SETZOOM:
            if (IsTimeBar(style)) {
                // Time bars keep a zoom of 0 to 3 from this message, and any other value resets it
                // to 0.
                d->zoom = static_cast<uint32_t>(wParam) < 4 ? static_cast<int32_t>(wParam) : 0;
            } else {
                uint32_t z = static_cast<uint32_t>(wParam);
                if (z > span) z = span;
                // The lower limit comes last, so the result is at least 1 even when the span is 0.
                if (z < 1) z = 1;
                d->zoom = static_cast<int32_t>(z);
            }
            mg_InvalidateRect(hwnd, nullptr, TRUE);
            return true;
        case TRACKBAR_SETMIN: {
            const uint32_t v = static_cast<uint32_t>(wParam);
            if (static_cast<int32_t>(v) == d->min || v >= static_cast<uint32_t>(d->max)) {
                *result = -1;
                return true;
            }
            d->min = static_cast<int32_t>(v);
            // The stored position is pulled in first, so the message that follows finds it
            // unchanged and sends no change notification. Using the message rather than a direct
            // call lets the time line and day bar handlers see it first.
            if (d->pos < d->min) d->pos = d->min;
            mg_SendMessage(hwnd, TRACKBAR_SETPOS, static_cast<WPARAM>(d->pos), 0);
            return true;
        }
        case TRACKBAR_SETMAX: {
            const int32_t v = static_cast<int32_t>(wParam);
            // Compared as signed numbers; a maximum that is unchanged or not above the minimum is
            // refused.
            if (v == d->max || v <= d->min) {
                *result = -1;
                return true;
            }
            d->max = v;
            if (d->pos > d->max) d->pos = d->max;
            mg_SendMessage(hwnd, TRACKBAR_SETPOS, static_cast<WPARAM>(d->pos), 0);
            return true;
        }
        case TRACKBAR_SETBITMAPS:
            // Expects an array of TBB_SLOTS pointers, where a null entry keeps the current
            // picture, so a caller can replace just one. The pointers alone are stored, so the
            // bitmaps must outlive their use by the control.
            if (const auto* slots = reinterpret_cast<const Bitmap* const*>(wParam)) {
                for (int i = 0; i < TBB_SLOTS; i++)
                    if (slots[i]) d->bitmaps[i] = slots[i];
            }
            return true;
        case TRACKBAR_SETCURSORCOLOR:
            // Other kinds ignore the colour, yet the message still counts as handled.
            if (IsTimeBar(style)) d->cursorColour = static_cast<uint32_t>(wParam);
            return true;
        default:
            return false;
    }
}

// The two ends may come in either order: 20 and 5 give a range of 5 to 20. Equal ends are refused
// with -1. A day bar works out its own range and does not use the values passed.
LRESULT SetRange(HWND hwnd, TrackBarData* d, WPARAM wParam, LPARAM lParam) {
    const int a = static_cast<int>(static_cast<intptr_t>(wParam)), b = static_cast<int>(lParam);
    if (a == b) return -1;
    if (IsDayBar(GetWindowStyle(hwnd))) {
        DayBarSetRange(hwnd, d);
    } else {
        d->min = a < b ? a : b;
        d->max = a < b ? b : a;
    }
    // The clamped position is not stored here, so a slider whose old position falls outside the
    // new range goes through a real change. Going from 30 to a range of 0 to 10 reports both the
    // change and the maximum reached.
    int pos = d->pos < d->min ? d->min : d->pos > d->max ? d->max : d->pos;
    mg_SendMessage(hwnd, TRACKBAR_SETPOS, static_cast<WPARAM>(pos), 0);
    return 0;
}

}  // namespace

TrackBarData* Data(HWND hwnd) { return reinterpret_cast<TrackBarData*>(GetWindowAdditionalData2(hwnd)); }

// Without the always flag, a control lacking TBS_NOTIFY stays silent.
void Notify(HWND hwnd, int code, bool always, DWORD_PTR data) {
    if (always || (GetWindowStyle(hwnd) & TBS_NOTIFY)) NotifyParentEx(hwnd, spins::ControlId(hwnd), code, data);
}

// Picks the copy for the output that is current at the time of the call. Null comes back for an
// unknown key, a picture that was not loaded, and a main-only key on the other output.
const Bitmap* ClassBitmap(const char* key) {
    const int copy = g_CurOutput == g_MainOutput ? 0 : 1;
    for (int i = 0; i < kClassBitmapCount; i++)
        if (strcmp(kClassBitmaps[i].key, key) == 0) return g_ClassBitmaps[i][copy];
    return nullptr;
}

// A missing bitmap measures 0, so layouts need no null tests of their own.
int BitmapWidth(const Bitmap* b) { return b ? static_cast<int>(b->bmWidth) : 0; }
int BitmapHeight(const Bitmap* b) { return b ? static_cast<int>(b->bmHeight) : 0; }

int FontHeight(HWND hwnd) {
    const LogFont* font = GetWindowFont(hwnd);
    if (!font) return 0;
    HDC hdc = HDC_SCREEN;
    LogFont* old = SelectFont(hdc, const_cast<LogFont*>(font));
    const int h = GetFontHeight(hdc);
    // The screen DC is shared, so the previous font has to be put back after measuring.
    SelectFont(hdc, old);
    return h;
}

int TextWidth(HWND hwnd, const char* text) {
    const LogFont* font = GetWindowFont(hwnd);
    HDC hdc = HDC_SCREEN;
    LogFont* old = font ? SelectFont(hdc, const_cast<LogFont*>(font)) : nullptr;
    Size size{};
    // A length of -1 measures up to the terminating null. Without a window font, the font already
    // selected in the screen DC is used.
    GetTextExtent(hdc, text, -1, &size);
    if (old) SelectFont(hdc, old);
    return size.cx;
}

// Derives everything from the client size, the thumb bitmap and the record, and changes no state.
// TrackBarSetPosition relies on that when it calls this before and after a move. Parts that a kind
// does not have stay zeroed.
void TrackBarLayout(HWND hwnd, const TrackBarData* d, Layout* l) {
    *l = Layout{};
    const DWORD style = GetWindowStyle(hwnd);
    if (IsTimeLine(style)) {
        TimeLineLayout(hwnd, d, l);
        return;
    }
    if (IsDayBar(style)) {
        DayBarLayout(hwnd, d, l);
        return;
    }
    Rect client;
    mg_GetClientRect(hwnd, &client);
    const int cw = client.right - client.left, chh = client.bottom - client.top;
    const Bitmap* thumb = d->bitmaps[TBB_THUMB];
    int w, h;
    if (style & TBS_VERTICAL) {
        w = BitmapWidth(thumb);
        h = BitmapHeight(thumb);
    } else if ((style & TBS_TICKS) && thumb) {
        w = BitmapWidth(thumb);
        h = BitmapHeight(thumb);
    } else {
        const Bitmap* hs = ClassBitmap("trackbar_hslider");
        w = BitmapWidth(hs);
        h = BitmapHeight(hs);
    }
    Rect& ch = l->channel;
    if (style & TBS_VERTICAL) {
        ch = {0, h / 2, cw, chh - h};
    } else {
        // The channel begins half a thumb plus two pixels in from the left and ends equally far
        // from the right. A client of 220 with a thumb of 20 gives 12 to 208.
        ch = {w / 2 + 2, 0, w / 2 + 2 + (cw - w - 4), chh};
    }
    if (style & TBS_FRAMED) {
        const int width = ch.right - ch.left;
        ch.left += 6;
        // The frame takes 6 pixels on the left and 4 on the right, so 12 to 208 becomes 18 to 204.
        // If less than one pixel would remain, only 8 are taken off the width.
        ch.right = ch.left + (width - 10 >= 1 ? width - 10 : width - 8);
    }
    const double range = d->max - d->min;
    if (style & TBS_VERTICAL) {
        // Measured down from the maximum, so the maximum sits at y = 0. An empty range puts the
        // thumb there too instead of dividing by zero.
        const int y = range > 0 ? static_cast<int>(std::trunc((chh - h) * (d->max - d->pos) / range)) : 0;
        const int x = (ch.right - ch.left - w) / 2;
        l->thumb = {x, y, x + w, y + h};
    } else {
        const int off = range > 0 ? static_cast<int>(std::trunc((ch.right - ch.left) * (d->pos - d->min) / range)) : 0;
        // The thumb is centred on its point of the channel. With a channel of 12 to 208, a thumb
        // of 20 and pos 5 of 0 to 10, the offset is 98 and the thumb covers 100 to 120.
        const int x = ch.left + off - w / 2, y = (chh - h) / 2;
        l->thumb = {x, y, x + w, y + h};
    }
}

// A change is reported in every case, then the day step if the bar's text shows a day boundary,
// then the end reached. When min equals max the value counts as the minimum.
void EndCheck(HWND hwnd, TrackBarData* d, int v) {
    if (v < d->max && v > d->min) {
        Notify(hwnd, TRACKBAR_N_CHANGED);
    } else if (v <= d->min) {
        Notify(hwnd, TRACKBAR_N_CHANGED);
        // Only the leading number of the text is compared. The texts set at creation, 0 and 24,
        // meet both day tests, so a plain slider sends these codes too until its texts change.
        if (atoi(d->startText) == 0) Notify(hwnd, TRACKBAR_N_PREVDAY);
        Notify(hwnd, TRACKBAR_N_REACHMIN);
        d->pos = d->min;
    } else {
        Notify(hwnd, TRACKBAR_N_CHANGED);
        if (atoi(d->endText) == 24) Notify(hwnd, TRACKBAR_N_NEXTDAY);
        Notify(hwnd, TRACKBAR_N_REACHMAX);
        d->pos = d->max;
    }
}

// The old layout must be taken before pos is written, since both the old and the new place of the
// thumb have to be repainted.
void TrackBarSetPosition(HWND hwnd, TrackBarData* d, int v) {
    const DWORD style = GetWindowStyle(hwnd);
    if (v < d->min) v = d->min;
    if (v > d->max) v = d->max;
    Layout before;
    TrackBarLayout(hwnd, d, &before);
    // An unchanged value sends no notification. A day bar still repaints its thumb.
    if (v == d->pos) {
        if (style & (TBS_CELLS | TBS_STRENGTH)) mg_InvalidateRect(hwnd, nullptr, TRUE);
        else if (IsDayBar(style)) Invalidate(hwnd, before.thumb);
        return;
    }
    d->pos = v;
    // Day bars skip EndCheck here, so this function sends no change or end notification for them.
    if (IsDayBar(style)) {
        if (d->pos < d->min) d->pos = d->min;
        if (d->pos > d->max) d->pos = d->max;
    } else {
        EndCheck(hwnd, d, v);
    }
    Layout after;
    TrackBarLayout(hwnd, d, &after);
    Rect strip{};
    if (!(style & TBS_VERTICAL)) {
        const Rect& left = before.thumb.left <= after.thumb.left ? before.thumb : after.thumb;
        const Rect& right = before.thumb.left <= after.thumb.left ? after.thumb : before.thumb;
        // The strip is the gap between the two thumb places, where the filled part of the groove
        // changes. A thumb moving from 100-120 to 160-180 leaves 120 to 160; overlapping places
        // leave the strip empty.
        if (left.right < right.left) strip = {left.right, after.channel.top, right.left, after.channel.bottom};
    } else {
        strip = after.channel;
    }
    // The full redraw is decided ahead of the comparison of thumbs, so such controls repaint even
    // when the new value moves the thumb by less than a pixel.
    if (style & TBS_REDRAWALL) {
        mg_InvalidateRect(hwnd, nullptr, TRUE);
    } else if (SameRect(before.thumb, after.thumb)) {
        // nothing moved on the screen
    } else if (style & (TBS_CELLS | TBS_STRENGTH)) {
        mg_InvalidateRect(hwnd, nullptr, TRUE);
    } else {
        Invalidate(hwnd, before.thumb);
        Invalidate(hwnd, after.thumb);
        if (IsDayBar(style)) {
            // The label moves and changes width with its text, so both its old and its new area
            // are repainted.
            Invalidate(hwnd, before.label);
            Invalidate(hwnd, after.label);
        } else {
            Invalidate(hwnd, strip);
        }
    }
}

}  // namespace trackbar

using namespace trackbar;

// Returns 1 after going through the whole table, or 0 when a required picture is missing. Runs at
// registration and again for each control created, refreshing the shared table each time.
int LoadTrackBarBitmaps(void) {
    for (int i = 0; i < kClassBitmapCount; i++) {
        const ClassBitmapKey& k = kClassBitmaps[i];
        g_ClassBitmaps[i][0] = GetStockBitmapOfOutput(k.key, g_MainOutput, k.keyX, k.keyY);
        g_ClassBitmaps[i][1] = k.mainOnly ? nullptr : GetStockBitmapOfOutput(k.key, g_AuxOutput, k.keyX, k.keyY);
        // For main-only keys the empty second copy is expected and does not count as missing.
        const bool missing = !g_ClassBitmaps[i][0] || (!k.mainOnly && !g_ClassBitmaps[i][1]);
        if (missing && k.stops) {
            // Clears what an earlier run may have left, so that no later key keeps a stale
            // pointer.
            for (int j = i + 1; j < kClassBitmapCount; j++) g_ClassBitmaps[j][0] = g_ClassBitmaps[j][1] = nullptr;
            return 0;
        }
    }
    return 1;
}

// Checks the window class first, because another class may keep something else in the same window
// data.
TrackBarData* GetTrackBarData(HWND hwnd) { return IsControlOfClass(hwnd, TRACKBAR_CLASS) ? Data(hwnd) : nullptr; }

LRESULT TrackBarCtrlProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == MSG_CREATE) {
        if (Create(hwnd) != 0) return -1;
        return DefaultWindowProc(hwnd, message, wParam, lParam);
    }
    TrackBarData* d = Data(hwnd);
    // Messages can arrive before the record is attached or after it is freed; they get the default
    // handling.
    if (!d) return DefaultWindowProc(hwnd, message, wParam, lParam);
    const DWORD style = GetWindowStyle(hwnd);
    LRESULT result = 0;
    // A kind's own handler can take over any message, including MSG_DESTROY and painting, by
    // returning true with its result.
    if (IsTimeLine(style) && TimeLineMessage(hwnd, d, message, wParam, lParam, &result)) return result;
    if (IsDayBar(style) && DayBarMessage(hwnd, d, message, wParam, lParam, &result)) return result;
    switch (message) {
        case MSG_LBUTTONDOWN:
        case MSG_LBUTTONUP:
        case MSG_MOUSEMOVE:
            Mouse(hwnd, d, message, lParam);
            break;
        case MSG_WHEELBACK:
        case MSG_WHEELFORWARD:
            Wheel(hwnd, d, message);
            break;
        case MSG_KEYDOWN:
            KeyDown(hwnd, d, static_cast<int>(wParam));
            break;
        case MSG_ADJUSTCLIENTRECT:
            return 0;
        case MSG_SETFOCUS:
            SetFocus(hwnd);
            break;
        case MSG_KILLFOCUS:
            KillFocus(hwnd);
            break;
        case MSG_MOUSELEAVE:
            // Despite its name, this message also reports the pointer entering, which a nonzero
            // wParam tells.
            MouseInOut(hwnd, wParam != 0);
            break;
        case MSG_DESTROY:
            // A control may be destroyed in adjust mode, so the input-busy state is cleared here
            // as well.
            spins::SetInputBusy(0);
            free(d);
            // Clearing the pointer after the free makes any later message take the null path
            // above.
            SetWindowAdditionalData2(hwnd, 0);
            break;
        case MSG_ERASEBKGND: {
            HDC hdc = static_cast<HDC>(wParam);
            // With no DC in wParam one is borrowed for the erase, and only a borrowed one is
            // released.
            const bool own = hdc == 0;
            if (own) hdc = GetClientDC(hwnd);
            EraseBackground(hwnd, hdc, reinterpret_cast<const Rect*>(lParam));
            if (own && hdc) mg_ReleaseDC(hdc);
            return 0;
        }
        case MSG_PAINT: {
            HDC hdc = mg_BeginPaint(hwnd);
            if (!hdc) return 0;
            LogFont* old = reinterpret_cast<LogFont*>(SelectCtrlFontByStyle(hwnd, hdc));
            PaintKind(hwnd, hdc, d);
            if (IsTimeLine(style)) ResetScreenDirtyRect();
            if (old) SelectFont(hdc, old);
            EndPaint(hwnd, hdc);
            return 0;
        }
        case MSG_NCPAINT:
            return 0;
        case MSG_GETDLGCODE:
            return g_TrackBarDlgCode;
        case MSG_FONTCHANGED:
            mg_InvalidateRect(hwnd, nullptr, TRUE);
            return 0;
        case MSG_GETTEXTLENGTH:
        case MSG_GETTEXT:
            return -1;
        case MSG_SETTEXT:
            // Only TBS_STRENGTH bars store the caption; for other kinds the text goes just to the
            // default handler.
            if (style & TBS_STRENGTH) {
                SetWindowCaption(hwnd, reinterpret_cast<const char*>(lParam));
                mg_InvalidateRect(hwnd, nullptr, FALSE);
            }
            break;
        case MSG_ENABLE: {
            const bool disabled = spins::IsDisabled(hwnd);
            // The style is touched only when the state really changes, but the repaint always
            // follows.
            if (wParam && disabled) ExcludeWindowStyle(hwnd, STYLE_DISABLED);
            if (!wParam && !disabled) IncludeWindowStyle(hwnd, STYLE_DISABLED);
            mg_InvalidateRect(hwnd, nullptr, TRUE);
            return 0;
        }
        case TRACKBAR_SETRANGE:
            return SetRange(hwnd, d, wParam, lParam);
        default:
            // Comes last, so the kinds and the window messages above have precedence; what is not
            // recognised here goes to the default procedure.
            if (RangeMessage(hwnd, d, message, wParam, &result)) return result;
            break;
    }
    return DefaultWindowProc(hwnd, message, wParam, lParam);
}

BOOL RegisterTrackBarControl(void) {
    LoadTrackBarBitmaps();
    WindowClassInfo info{};
    info.spClassName = TRACKBAR_CLASS;
    info.hCursor = GetSystemCursor(0);
    // The background colour is read once, at registration, so a later change of the element
    // colours does not reach the class by itself.
    info.iBkColor = WinElementColors[WEC_BKC_CONTROL_NORMAL];
    info.WinProc = TrackBarCtrlProc;
    // AddNewControlClass reports success as 0, which is turned into TRUE for the caller.
    return AddNewControlClass(&info) == 0;
}
