// The built-in scroll bars: state, thumb arithmetic, part hit test, mouse
// tracking and drawing.
#include "scrollbar.h"

#include <atomic>
#include <cstdint>
#include <initializer_list>
#include <vector>

#include "cursor.h"
#include "dc.h"
#include "element_colors.h"
#include "input_hook.h"
#include "paint.h"
#include "resource.h"
#include "toolkit/window/window_frame_internal.h"
#include "window_attributes.h"

namespace {

int M(int index) { return GetMainWinMetric(index); }

// Points are packed y << 16 | x, signed 16 bits each.
int PointX(LPARAM p) { return static_cast<int16_t>(p & 0xFFFF); }
int PointY(LPARAM p) { return static_cast<int16_t>((p >> 16) & 0xFFFF); }

// The desktop window is turned away along with null, invalid and dead handles, so callers may go
// straight on to WinRecord(hwnd).
bool Usable(HWND hwnd) { return hwnd && hwnd != HWND_INVALID && hwnd != __mg_hwnd_desktop && IsValidHandle(hwnd); }

DWORD StyleBit(int bar) { return bar == SB_HORZ ? STYLE_HSCROLL : STYLE_VSCROLL; }

// The bar when the handle and bar are usable, else null.
ScrollBarInfo* Bar(HWND hwnd, int bar) {
    if (!Usable(hwnd) || (bar != SB_HORZ && bar != SB_VERT)) return nullptr;
    // The style bit decides whether the window has this bar at all. SBS_HIDE is not looked at, so
    // the range, page and position of a hidden bar can still be read and set.
    if (!(WinRecord(hwnd)->style & StyleBit(bar))) return nullptr;
    return ScrollBarOf(hwnd, bar);
}

int ArrowLen(int bar) { return bar == SB_HORZ ? M(WMM_CXHSCROLL) : M(WMM_CYVSCROLL); }

// The length the thumb can travel in, in pixels. It can be zero or negative in a very small
// window; ComputeThumbMetrics and ThumbPixelToPos both handle that.
int TrackLen(HWND hwnd, int bar) {
    Rect rc;
    GetScrollBarRect(hwnd, bar, &rc);
    const int len = bar == SB_HORZ ? rc.right - rc.left : rc.bottom - rc.top;
    return len - 2 * ArrowLen(bar);
}

// max - min + 1 without overflow.
int64_t Span(int32_t min, int32_t max) { return static_cast<int64_t>(max) - min + 1; }

// Brings pageStep into 0..span. The cast fits, because span is stored only when it is smaller than
// the 32-bit pageStep.
void FixPage(ScrollBarInfo* sb) {
    if (sb->pageStep <= 0) sb->pageStep = 0;
    const int64_t span = Span(sb->minPos, sb->maxPos);
    if (sb->pageStep > span) sb->pageStep = static_cast<int32_t>(span);
}

// Keeps the last page inside the range: for 0..99 with a page of 10 the highest position is 99 - 9
// = 90. A page of 0 or 1 lets the position reach maxPos. Callers that change the range or page run
// FixPage first, which keeps hi at or above minPos, so the cast back to 32 bits fits.
void ClampPos(ScrollBarInfo* sb) {
    int64_t hi = sb->maxPos;
    if (sb->pageStep >= 2) hi = static_cast<int64_t>(sb->maxPos) - (sb->pageStep - 1);
    if (sb->curPos > hi) sb->curPos = static_cast<int32_t>(hi);
    if (sb->curPos < sb->minPos) sb->curPos = sb->minPos;
}

// The picture look needs all four bitmaps. DrawBitmapBar uses them without a null check, so it may
// run only after this returned true; otherwise DrawScrollBars takes DrawPlainBar.
bool BitmapLook() {
    return GetStockBitmap("slider_h", -1, -1) && GetStockBitmap("slider_v", -1, -1) &&
           GetStockBitmap("slider_h_bk", -1, -1) && GetStockBitmap("slider_v_bk", -1, -1);
}

// Window-rectangle space to window-relative (what a window DC draws in).
void ToWindowRelative(HWND hwnd, Rect* rc) {
    const Rect& w = WinRecord(hwnd)->rcWindow;
    rc->left -= w.left;
    rc->right -= w.left;
    rc->top -= w.top;
    rc->bottom -= w.top;
}

// Draws the bars through a window DC cut to clip (window-relative).
void RedrawBars(HWND hwnd, const Rect& clip) {
    if (!mg_IsWindowVisible(hwnd)) return;  // its DC would draw nothing
    HDC hdc = mg_GetDC(hwnd);
    if (!hdc) return;
    // DrawScrollBars paints both bars in full. The clip is what limits the work to the part that
    // changed.
    ClipRectIntersect(hdc, &clip);
    DrawScrollBars(hwnd, hdc);
    mg_ReleaseDC(hdc);
}

// The bar without its arrows, window-relative.
Rect TrackRect(HWND hwnd, int bar) {
    Rect rc;
    GetScrollBarRect(hwnd, bar, &rc);
    ToWindowRelative(hwnd, &rc);
    if (bar == SB_HORZ) {
        rc.left += ArrowLen(bar);
        rc.right -= ArrowLen(bar);
    } else {
        rc.top += ArrowLen(bar);
        rc.bottom -= ArrowLen(bar);
    }
    return rc;
}

// The message carries a pointer to the caller's local rectangle, so it has to be sent and not
// posted: the rectangle is gone once the caller returns.
void RepaintFrame(HWND hwnd, const Rect* rc) {
    mg_SendMessage(hwnd, MSG_NCPAINT, 0, reinterpret_cast<LPARAM>(rc));
}

}  // namespace

// ---- geometry ------------------------------------------------------------------

ScrollBarInfo* ScrollBarOf(HWND hwnd, int bar) {
    if (bar == SB_HORZ) return &WinRecord(hwnd)->hscroll;
    if (bar == SB_VERT) return &WinRecord(hwnd)->vscroll;
    return nullptr;
}

// Shown needs both the style bit and a clear SBS_HIDE. A disabled bar still counts as shown.
bool ScrollBarShown(HWND hwnd, int bar) {
    ScrollBarInfo* sb = ScrollBarOf(hwnd, bar);
    return sb && (WinRecord(hwnd)->style & StyleBit(bar)) && !(sb->status & SBS_HIDE);
}

// Gives the bar in the same space as rcWindow, arrows included; drawing code passes the result
// through ToWindowRelative. The bar need not be shown itself.
void GetScrollBarRect(HWND hwnd, int bar, Rect* rc) {
    WindowRecord* w = WinRecord(hwnd);
    const int bw = FrameWidthOf(w->style);
    const Rect& W = w->rcWindow;
    if (bar == SB_VERT) {
        *rc = Rect{W.right - bw - M(WMM_CXVSCROLL), w->rcClient.top, W.right - bw, W.bottom - bw};
        // When the other bar is shown too, each gives up its end so that they don't overlap in the
        // bottom right corner. DrawScrollBars fills that corner.
        if (ScrollBarShown(hwnd, SB_HORZ)) rc->bottom -= M(WMM_CYHSCROLL);
    } else {
        *rc = Rect{w->rcClient.left, W.bottom - bw - M(WMM_CYHSCROLL), W.right - bw, W.bottom - bw};
        if (ScrollBarShown(hwnd, SB_VERT)) rc->right -= M(WMM_CXVSCROLL);
    }
}

void ComputeThumbMetrics(int32_t min, int32_t max, int32_t pos, int32_t page, int trackLen, int minBarLen,
                         int defBarLen, int32_t* thumbPos, int32_t* thumbLen) {
    const int64_t span = Span(min, max);
    // No room or no range gives an empty thumb, and it keeps the divisions by span below from
    // meeting zero.
    if (trackLen <= 0 || span <= 0) {
        *thumbPos = 0;
        *thumbLen = 0;
        return;
    }
    int64_t len;
    // Without a page size there is no proportion to show, so the thumb gets the default length, or
    // the minimum length when the track is shorter than the default.
    if (page == 0)
        len = defBarLen > trackLen ? minBarLen : defBarLen;
    else {
        // The thumb is to the track as the page is to the range, rounded to the nearest pixel:
        // page 10 of 0..99 on a track of 200 gives 10 * 200 / 100 = 20. The product is taken in 64
        // bits so that large ranges don't overflow.
        len = static_cast<int64_t>(static_cast<double>(static_cast<int64_t>(page) * trackLen) / span + 0.5);
        if (len < minBarLen) len = minBarLen;
    }
    // The start is scaled the same way and counted from the end of the first arrow: position 45 of
    // 0..99 on 200 pixels gives 90.
    int64_t p = static_cast<int64_t>(static_cast<double>((static_cast<int64_t>(pos) - min) * trackLen) / span + 0.5);
    // A thumb raised to minBarLen can run past the end. Position 99 with a length of 16 would
    // start at 198 and is pulled back to 184.
    if (p + len > trackLen) p = trackLen - len;
    // A thumb longer than the track makes the line above go negative; it then starts at 0.
    if (p < 0) p = 0;
    *thumbPos = static_cast<int32_t>(p);
    *thumbLen = static_cast<int32_t>(len);
}

// The way back from ComputeThumbMetrics, rounding towards the start: pixel 90 on a track of 200
// for 0..99 gives 45. Drags beyond either end stop at min or max. The page is not considered here;
// ClampPos does that when a position is stored.
int32_t ThumbPixelToPos(int32_t min, int32_t max, int thumbPixel, int trackLen) {
    if (trackLen <= 0) return min;
    int64_t pos = min + static_cast<int64_t>(thumbPixel) * Span(min, max) / trackLen;
    if (pos < min) pos = min;
    if (pos > max) pos = max;
    return static_cast<int32_t>(pos);
}

void ComputeThumb(HWND hwnd, int bar) {
    ScrollBarInfo* sb = ScrollBarOf(hwnd, bar);
    if (!sb) return;
    // A range of a single value has nothing to scroll, so the bar is hidden and barStart and
    // barLen keep their old values. A wider range set later does not clear SBS_HIDE here;
    // mg_ShowScrollBar does.
    if (sb->minPos == sb->maxPos) {
        sb->status |= SBS_HIDE;
        return;
    }
    ComputeThumbMetrics(sb->minPos, sb->maxPos, sb->curPos, sb->pageStep, TrackLen(hwnd, bar), M(WMM_MINBARLEN),
                        M(WMM_DEFBARLEN), &sb->barStart, &sb->barLen);
}

// ---- the exported functions --------------------------------------------------

int mg_GetScrollPos(HWND hwnd, int bar, int* pos) {
    ScrollBarInfo* sb = Bar(hwnd, bar);
    if (!sb || !pos) return 0;
    *pos = sb->curPos;
    return 1;
}

int mg_GetScrollRange(HWND hwnd, int bar, int* min, int* max) {
    ScrollBarInfo* sb = Bar(hwnd, bar);
    if (!sb || !min || !max) return 0;
    *min = sb->minPos;
    *max = sb->maxPos;
    return 1;
}

// Fills in just the fields named in fMask and leaves the others as the caller had them.
int mg_GetScrollInfo(HWND hwnd, int bar, ScrollInfo* info) {
    ScrollBarInfo* sb = Bar(hwnd, bar);
    if (!sb || !info) return 0;
    if (info->fMask & SIF_RANGE) {
        info->nMin = sb->minPos;
        info->nMax = sb->maxPos;
    }
    if (info->fMask & SIF_PAGE) info->nPage = sb->pageStep;
    if (info->fMask & SIF_POS) info->nPos = sb->curPos;
    return 1;
}

int mg_SetScrollPos(HWND hwnd, int bar, int pos) {
    ScrollBarInfo* sb = Bar(hwnd, bar);
    if (!sb) return 0;
    if (sb->curPos == pos) return 1;
    sb->curPos = pos;
    ClampPos(sb);
    const int oldStart = sb->barStart;
    ComputeThumb(hwnd, bar);
    // In a long range many positions share one pixel: with 10000 values on 200 pixels the thumb
    // moves once every 50. Nothing is drawn while it stays put.
    if (sb->barStart == oldStart) return 1;
    Rect band = TrackRect(hwnd, bar);
    const int lo = oldStart < sb->barStart ? oldStart : sb->barStart;
    // The band covers the old and the new thumb, so the old one is wiped and the new one drawn in
    // one go. From 10 to 30 with a length of 20 it runs from 10 to 50, counted from the start of
    // the track.
    const int hi = (oldStart < sb->barStart ? sb->barStart : oldStart) + sb->barLen;
    if (bar == SB_HORZ) {
        const int start = band.left;
        band.left = start + lo;
        band.right = start + hi;
    } else {
        const int start = band.top;
        band.top = start + lo;
        band.bottom = start + hi;
    }
    RedrawBars(hwnd, band);
    return 1;
}

int mg_SetScrollRange(HWND hwnd, int bar, int min, int max) {
    ScrollBarInfo* sb = Bar(hwnd, bar);
    if (!sb) return 0;
    if (sb->minPos == min && sb->maxPos == max) return 1;
    // The ends may come in either order; the smaller one is stored as minPos.
    sb->minPos = min < max ? min : max;
    sb->maxPos = min < max ? max : min;
    if (sb->curPos < sb->minPos) sb->curPos = sb->minPos;
    FixPage(sb);
    ClampPos(sb);
    ComputeThumb(hwnd, bar);
    // The thumb's length may have changed as well as its place, so the whole track is redrawn.
    RedrawBars(hwnd, TrackRect(hwnd, bar));
    return 1;
}

int mg_SetScrollInfo(HWND hwnd, int bar, const ScrollInfo* info, BOOL redraw) {
    ScrollBarInfo* sb = Bar(hwnd, bar);
    if (!sb || !info) return 0;
    const int mask = info->fMask;
    const bool range = (mask & SIF_RANGE) && (info->nMin != sb->minPos || info->nMax != sb->maxPos);
    const bool page = (mask & SIF_PAGE) && info->nPage != sb->pageStep;
    const bool pos = (mask & SIF_POS) && info->nPos != sb->curPos;
    if (!range && !page && !pos) return 1;
    // When only the position differs, mg_SetScrollPos does the smaller redraw. This path does not
    // look at redraw.
    if (pos && !range && !page) return mg_SetScrollPos(hwnd, bar, info->nPos);
    // All requested fields are stored before FixPage and ClampPos run, so the new position is held
    // against the new range and page, not the old ones.
    if (mask & SIF_RANGE) {
        sb->minPos = info->nMin < info->nMax ? info->nMin : info->nMax;
        sb->maxPos = info->nMin < info->nMax ? info->nMax : info->nMin;
    }
    if (mask & SIF_POS) sb->curPos = info->nPos;
    if (mask & SIF_PAGE) sb->pageStep = info->nPage;
    if (sb->curPos < sb->minPos) sb->curPos = sb->minPos;
    FixPage(sb);
    ClampPos(sb);
    // Without redraw, barStart and barLen stay as they were until something calls ComputeThumb
    // again.
    if (redraw) {
        ComputeThumb(hwnd, bar);
        RedrawBars(hwnd, TrackRect(hwnd, bar));
    }
    return 1;
}

int mg_EnableScrollBar(HWND hwnd, int bar, BOOL enable) {
    ScrollBarInfo* sb = Bar(hwnd, bar);
    if (!sb) return 0;
    const bool disabled = sb->status & SBS_DISABLED;
    // !enable turns any nonzero value into plain true or false before the comparison. A bar
    // already in the wanted state returns 0, the same as an unusable one.
    if (disabled == !enable) return 0;
    if (enable)
        sb->status &= ~SBS_DISABLED;
    else
        sb->status |= SBS_DISABLED;
    Rect rc;
    GetScrollBarRect(hwnd, bar, &rc);
    ToWindowRelative(hwnd, &rc);
    RepaintFrame(hwnd, &rc);
    return 1;
}

int mg_ShowScrollBar(HWND hwnd, int bar, BOOL show) {
    ScrollBarInfo* sb = Bar(hwnd, bar);
    if (!sb) return 0;
    const bool hidden = sb->status & SBS_HIDE;
    if (hidden == !show) return 0;
    if (show)
        sb->status &= ~SBS_HIDE;
    else
        sb->status |= SBS_HIDE;
    // This goes out before the rectangle is read, because GetScrollBarRect depends on rcClient and
    // has to see whatever the handler leaves there.
    mg_SendMessage(hwnd, MSG_SIZECHANGED, 0, 0);
    Rect rc;
    GetScrollBarRect(hwnd, bar, &rc);
    rc.left--;
    rc.top--;
    rc.right++;
    rc.bottom++;
    RepaintFrame(hwnd, nullptr);
    // A hidden bar leaves its strip to the client area. The rectangle, one pixel larger on each
    // side, is moved to client coordinates and invalidated so that the window paints over the old
    // bar.
    if (!show) {
        const Rect& c = WinRecord(hwnd)->rcClient;
        Rect inClient{rc.left - c.left, rc.top - c.top, rc.right - c.left, rc.bottom - c.top};
        mg_InvalidateRect(hwnd, &inClient, TRUE);
    }
    return 1;
}

int GetVscrollBarRealWidth(HWND hwnd) {
    ScrollBarInfo* sb = Bar(hwnd, SB_VERT);
    return sb && sb->status == 0 ? M(WMM_CXVSCROLL) : 0;
}

// ---- part hit test and tracking ---------------------------------------------

#define SBP_OUT 128
#define SBP_LEFTARROW 129
#define SBP_RIGHTARROW 130
#define SBP_LEFTSPACE 131
#define SBP_RIGHTSPACE 132
#define SBP_UPARROW 133
#define SBP_DOWNARROW 134
#define SBP_UPSPACE 135
#define SBP_DOWNSPACE 136
#define SBP_THUMB 137

namespace {

// Process-wide, one per direction; only the thread owning the tracked
// window touches it.
struct TrackState {
    // The part the button went down on. SBP_OUT also means that no tracking is going on, which
    // TrackScrollBar uses to decide whether this bar keeps receiving the messages.
    int pressed = SBP_OUT;
    int current = SBP_OUT;
    int repeatCode = 0;
    // pressThumb and pressPointer are the thumb's start and the pointer at the press. A drag is
    // worked out from these two and not from the last move, so rounding errors don't add up.
    int32_t pressThumb = 0, pressPos = 0, pressPointer = 0;
    // The last position reported, so that moves which end on the same position send nothing.
    int32_t lastSent = 0;
    bool moved = false;
};
TrackState g_Track[2];

TrackState& TrackOf(int bar) { return g_Track[bar == SB_HORZ ? 0 : 1]; }

void SetHilite(HWND hwnd, int bar, bool on) {
    ScrollBarInfo* sb = ScrollBarOf(hwnd, bar);
    const bool was = sb->status & SBS_HILITE;
    // Mouse moves call this over and over; the frame is repainted only when the highlight really
    // changes.
    if (was == on) return;
    if (on)
        sb->status |= SBS_HILITE;
    else
        sb->status &= ~SBS_HILITE;
    Rect rc;
    GetScrollBarRect(hwnd, bar, &rc);
    ToWindowRelative(hwnd, &rc);
    RepaintFrame(hwnd, &rc);
}

}  // namespace

// Not a pure query: it also turns the highlight on or off, which is why TrackScrollBar calls it
// even for a bar the pointer is not over. x and y are in the space of rcWindow.
int ScrollBarPartAt(HWND hwnd, int bar, int x, int y, UINT message) {
    ScrollBarInfo* sb = ScrollBarOf(hwnd, bar);
    if (!sb || !ScrollBarShown(hwnd, bar)) return SBP_OUT;
    if (sb->status & SBS_DISABLED) {
        SetHilite(hwnd, bar, false);
        return SBP_OUT;
    }
    Rect rc;
    GetScrollBarRect(hwnd, bar, &rc);
    if (!(x >= rc.left && x < rc.right && y >= rc.top && y < rc.bottom)) {
        // While the thumb is dragged the highlight stays on though the pointer has left the bar.
        // The button release ends that.
        if (!(TrackOf(bar).pressed == SBP_THUMB && message != MSG_NCLBUTTONUP)) SetHilite(hwnd, bar, false);
        return SBP_OUT;
    }
    SetHilite(hwnd, bar, true);
    const int arrow = ArrowLen(bar);
    const bool h = bar == SB_HORZ;
    const int v = h ? x : y, start = h ? rc.left : rc.top, end = h ? rc.right : rc.bottom;
    // The tests run from both ends inwards, then along the track. With start 0, arrows of 16,
    // barStart 90 and barLen 20, the first space runs from 16 to 105 and the thumb begins at 106.
    if (v < start + arrow) return h ? SBP_LEFTARROW : SBP_UPARROW;
    if (v >= end - arrow) return h ? SBP_RIGHTARROW : SBP_DOWNARROW;
    if (v < start + arrow + sb->barStart) return h ? SBP_LEFTSPACE : SBP_UPSPACE;
    if (v <= start + arrow + sb->barStart + sb->barLen) return SBP_THUMB;
    return h ? SBP_RIGHTSPACE : SBP_DOWNSPACE;
}

namespace {

// Returns 0 when the message is not for this bar, 1 when it was used, and 2 when a button release
// ended the tracking. Scrolling is only reported to the window here; curPos changes when the
// window sets a new position.
int TrackBar(HWND hwnd, int bar, UINT message, int x, int y) {
    ScrollBarInfo* sb = ScrollBarOf(hwnd, bar);
    TrackState& t = TrackOf(bar);
    const bool h = bar == SB_HORZ;
    const UINT notify = h ? MSG_HSCROLL : MSG_VSCROLL;
    const int part = ScrollBarPartAt(hwnd, bar, x, y, message);
    if (part == SBP_OUT && t.pressed == SBP_OUT) return 0;
    const int pointer = h ? x : y;
    // Ends a press on an arrow or a space. The auto-repeat has to be switched off here, or the
    // scroll messages would go on after the release.
    auto end = [&]() {
        mg_SendNotifyMessage(hwnd, notify, SB_ENDSCROLL, 0);
        SetAutoRepeatMessage(0, 0, 0, 0);
        t.pressed = t.current = SBP_OUT;
        return 2;
    };
    // Moves the pressed thumb by as much as the pointer has moved. Pressed at 100 with the thumb
    // at 90, a pointer at 120 puts the thumb at 110, which is position 55 for 0..99 on a track of
    // 200.
    auto dragPos = [&]() {
        return ThumbPixelToPos(sb->minPos, sb->maxPos, t.pressThumb - t.pressPointer + pointer, TrackLen(hwnd, bar));
    };
    switch (message) {
        case MSG_NCLBUTTONDOWN: {
            t.pressThumb = sb->barStart;
            t.pressPos = sb->curPos;
            t.pressPointer = pointer;
            t.lastSent = sb->curPos;
            t.moved = false;
            t.pressed = t.current = part;
            g_PressCursorFlag = 1;
            // Stays 0 when the bar is already at the end in question; then neither a message nor
            // an auto-repeat starts.
            int code = 0;
            switch (part) {
                case SBP_LEFTARROW:
                case SBP_UPARROW:
                    if (sb->curPos != sb->minPos) code = h ? SB_LINELEFT : SB_LINEUP;
                    break;
                case SBP_RIGHTARROW:
                    if (static_cast<int64_t>(sb->curPos) + sb->pageStep < sb->maxPos) code = SB_LINERIGHT;
                    break;
                case SBP_DOWNARROW:
                    // The last visible line is curPos + pageStep - 1. For 0..99 with a page of 10,
                    // position 89 still sends a step and 90 does not, matching the limit in
                    // ClampPos.
                    if (static_cast<int64_t>(sb->curPos) + sb->pageStep - 1 < sb->maxPos) code = SB_LINEDOWN;
                    break;
                case SBP_LEFTSPACE:
                case SBP_UPSPACE:
                    if (sb->curPos != sb->minPos) code = h ? SB_PAGELEFT : SB_PAGEUP;
                    break;
                case SBP_RIGHTSPACE:
                    if (sb->curPos != sb->maxPos) code = SB_PAGERIGHT;
                    break;
                case SBP_DOWNSPACE:
                    if (sb->curPos < sb->maxPos) code = SB_PAGEDOWN;
                    break;
                // Pressing the thumb sends nothing yet; messages start when the pointer moves it.
                case SBP_THUMB:
                    t.repeatCode = SB_THUMBTRACK;
                    return 1;
                default:
                    break;
            }
            t.repeatCode = code;
            if (code) {
                mg_SendNotifyMessage(hwnd, notify, static_cast<WPARAM>(code), pointer);
                // The same message is repeated while the button is held, until end() clears it.
                SetAutoRepeatMessage(hwnd, notify, static_cast<WPARAM>(code), pointer);
            }
            return 1;
        }
        case MSG_NCMOUSEMOVE: {
            // Moves during a press on an arrow or space don't stop the repeat, even when the
            // pointer slides off that part. Plain hovering comes through here too.
            if (t.pressed != SBP_THUMB) {
                t.current = part;
                return 1;
            }
            const int32_t pos = dragPos();
            if (pos == t.lastSent) return 1;
            t.moved = true;
            mg_SendNotifyMessage(hwnd, notify, SB_THUMBTRACK, pos);
            t.lastSent = pos;
            return 1;
        }
        case MSG_NCLBUTTONUP: {
            g_PressCursorFlag = 0;
            if (t.pressed == SBP_THUMB) {
                // The final position is sent only if the pointer is not where it was pressed, so a
                // simple click on the thumb scrolls nothing. A thumb drag ends without
                // SB_ENDSCROLL, and it has no auto-repeat to stop.
                if (pointer != t.pressPointer) mg_SendNotifyMessage(hwnd, notify, SB_THUMBPOSITION, dragPos());
                t.pressed = t.current = SBP_OUT;
                return 2;
            }
            if (t.pressed == SBP_OUT) {
                t.current = SBP_OUT;
                return 2;
            }
            return end();
        }
        default:
            return 1;
    }
}

}  // namespace

int TrackScrollBar(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    (void)wParam;
    if (!Usable(hwnd)) return 0;
    const int x = PointX(lParam), y = PointY(lParam);
    // The horizontal bar is asked first; when it returns 0 the vertical one gets its turn.
    for (int bar : {SB_HORZ, SB_VERT}) {
        if (!(WinRecord(hwnd)->style & StyleBit(bar))) continue;
        // A bar being tracked keeps the messages; otherwise the bar under the pointer.
        if (TrackOf(bar).pressed == SBP_OUT) {
            if (!ScrollBarShown(hwnd, bar)) continue;
            Rect rc;
            GetScrollBarRect(hwnd, bar, &rc);
            if (!(x >= rc.left && x < rc.right && y >= rc.top && y < rc.bottom)) {
                ScrollBarPartAt(hwnd, bar, x, y, message);  // clears the highlight
                continue;
            }
        }
        int r = TrackBar(hwnd, bar, message, x, y);
        if (r) return r;
    }
    return 0;
}

// ---- drawing -------------------------------------------------------------------

namespace {

void Fill(HDC hdc, uint32_t color, const Rect& rc) {
    SetDCAttr(hdc, DC_ATTR_BRUSH_COLOR, color);
    FillBox(hdc, rc.left, rc.top, rc.right - rc.left, rc.bottom - rc.top);
}

// Nearest-pixel stretch of a bitmap over a rectangle. A bar's pictures
// are a few pixels stretched over many: each run of one colour along a row
// is one box, as tall as the rows that show the same pixels (a bar's track
// and thumb are the same from row to row, so mostly one band).
void Stretch(HDC hdc, const Bitmap* bmp, const Rect& rc, int sx, int sy, int sw, int sh) {
    const int w = rc.right - rc.left, h = rc.bottom - rc.top;
    // This has to come before the buffers are made and the divisions below: a negative width would
    // turn into a huge size, and w and h are divisors.
    if (!bmp || !bmp->bmBits || w <= 0 || h <= 0 || sw <= 0 || sh <= 0) return;
    const bool keyed = bmp->bmType & BMP_TYPE_COLORKEY;
    std::vector<uint32_t> band(static_cast<size_t>(w)), next(static_cast<size_t>(w));
    // Narrow pictures stretched wide read each of their columns once a row.
    const bool byColumn = sw < w;
    std::vector<uint32_t> columns(byColumn ? static_cast<size_t>(sw) : 0);
    // The pixels one destination row shows, and how many rows after j show
    // the same bitmap row.
    auto sample = [&](int j, std::vector<uint32_t>& out) {
        // Picks the source row for a destination row. With 4 source rows over 20, rows 0 to 4 show
        // the first and row 5 begins the second.
        const int row = sy + j * sh / h;
        if (byColumn) {
            for (int c = 0; c < sw; c++) columns[static_cast<size_t>(c)] = GetPixelInBitmap(bmp, sx + c, row);
            for (int i = 0; i < w; i++) out[static_cast<size_t>(i)] = columns[static_cast<size_t>(i * sw / w)];
        } else {
            for (int i = 0; i < w; i++) out[static_cast<size_t>(i)] = GetPixelInBitmap(bmp, sx + i * sw / w, row);
        }
        int rows = 1;
        while (j + rows < h && sy + (j + rows) * sh / h == row) rows++;
        return rows;
    };
    for (int j = 0; j < h;) {
        int rows = sample(j, band);
        // Neighbouring source rows that give the same pixels join the band. The first one that
        // differs ends it and is sampled again as the start of the next band.
        while (j + rows < h) {
            const int more = sample(j + rows, next);
            if (next != band) break;
            rows += more;
        }
        for (int i = 0; i < w;) {
            const uint32_t p = band[static_cast<size_t>(i)];
            int run = 1;
            while (i + run < w && band[static_cast<size_t>(i + run)] == p) run++;
            // In a colour-keyed bitmap, runs of the key colour are left out, so what was drawn
            // below shows through.
            if (!keyed || p != bmp->bmColorKey) {
                SetDCAttr(hdc, DC_ATTR_BRUSH_COLOR, p);
                FillBox(hdc, rc.left + i, rc.top + j, run, rows);
            }
            i += run;
        }
        j += rows;
    }
}

// rc is the whole bar with its arrows, while barStart counts from the end of the first arrow. A
// thumb that would pass the far edge of the bar is shifted back without being shortened.
Rect ThumbRect(HWND hwnd, int bar, const Rect& rc) {
    ScrollBarInfo* sb = ScrollBarOf(hwnd, bar);
    const int arrow = ArrowLen(bar);
    if (bar == SB_HORZ) {
        int left = rc.left + arrow + sb->barStart;
        if (left + sb->barLen > rc.right) left = rc.right - sb->barLen;
        return Rect{left, rc.top, left + sb->barLen, rc.bottom};
    }
    int top = rc.top + arrow + sb->barStart;
    if (top + sb->barLen > rc.bottom) top = rc.bottom - sb->barLen;
    return Rect{rc.left, top, rc.right, top + sb->barLen};
}

void DrawBitmapBar(HWND hwnd, HDC hdc, int bar) {
    Rect rc;
    GetScrollBarRect(hwnd, bar, &rc);
    ToWindowRelative(hwnd, &rc);
    if (!mg_RectVisible(hdc, &rc)) return;
    const bool h = bar == SB_HORZ;
    ScrollBarInfo* sb = ScrollBarOf(hwnd, bar);
    if (h && (rc.bottom & 1)) rc.bottom++;
    const Bitmap* bk = GetStockBitmap(h ? "slider_h_bk" : "slider_v_bk", -1, -1);
    Stretch(hdc, bk, rc, 0, 0, static_cast<int>(bk->bmWidth), static_cast<int>(bk->bmHeight));
    const Bitmap& strip = SystemBitmap[1];
    // The strip holds four arrows side by side in the order up, down, left, right, and two rows:
    // normal above, disabled below.
    const int cw = static_cast<int>(strip.bmWidth) / 4, chh = static_cast<int>(strip.bmHeight) / 2;
    const int row = (sb->status & SBS_DISABLED) ? 1 : 0;
    const int arrow = ArrowLen(bar);
    if (arrow > 0 && cw > 0) {
        if (h) {
            Stretch(hdc, &strip, Rect{rc.left, rc.top, rc.left + cw, rc.top + chh}, 2 * cw, row * chh, cw, chh);
            Stretch(hdc, &strip, Rect{rc.right - arrow, rc.top, rc.right - arrow + cw, rc.top + chh}, 3 * cw,
                    row * chh, cw, chh);
        } else {
            Stretch(hdc, &strip, Rect{rc.left, rc.top, rc.left + cw, rc.top + chh}, 0, row * chh, cw, chh);
            Stretch(hdc, &strip, Rect{rc.left, rc.bottom - arrow, rc.left + cw, rc.bottom - arrow + chh}, cw,
                    row * chh, cw, chh);
        }
    }
    const Bitmap* thumb = GetStockBitmap(h ? "slider_h" : "slider_v", -1, -1);
    Rect tr = ThumbRect(hwnd, bar, rc);
    const int tw = static_cast<int>(thumb->bmWidth), th = static_cast<int>(thumb->bmHeight);
    if (h) {
        // The thumb keeps its picture's own thickness and is centred across the bar; only its
        // length along the bar is stretched.
        tr.top = rc.top + (rc.bottom - rc.top - th) / 2;
        tr.bottom = tr.top + th;
    } else {
        tr.left = rc.left + (rc.right - rc.left - tw) / 2;
        tr.right = tr.left + tw;
        if (tr.right > rc.right - 1) tr.right = rc.right - 1;
    }
    Stretch(hdc, thumb, tr, 0, 0, tw, th);
    // The thumb is taken out of the clip once drawn, so later drawing through this DC leaves it
    // alone. It must come last, after the track and the arrows.
    mg_ExcludeClipRect(hdc, &tr);
}

void DrawPlainBar(HWND hwnd, HDC hdc, int bar) {
    Rect rc;
    GetScrollBarRect(hwnd, bar, &rc);
    ToWindowRelative(hwnd, &rc);
    if (!mg_RectVisible(hdc, &rc)) return;
    const bool h = bar == SB_HORZ;
    ScrollBarInfo* sb = ScrollBarOf(hwnd, bar);
    Rect track = rc;
    if (h) {
        track.left += ArrowLen(bar);
        track.right -= ArrowLen(bar);
    } else {
        track.top += ArrowLen(bar);
        track.bottom -= ArrowLen(bar);
    }
    // Only the track between the arrow areas is filled, with the window's background colour; this
    // look draws no arrows.
    Fill(hdc, WinRecord(hwnd)->bkColor, track);
    const char* name = (sb->status & SBS_HILITE) ? (h ? "slider_h_hi" : "slider_v_hi") : (h ? "slider_h" : "slider_v");
    const Bitmap* thumb = GetStockBitmap(name, -1, -1);
    if (thumb) Stretch(hdc, thumb, ThumbRect(hwnd, bar, rc), 0, 0, static_cast<int>(thumb->bmWidth),
                       static_cast<int>(thumb->bmHeight));
}

}  // namespace

void DrawScrollBars(HWND hwnd, HDC hdc) {
    const DWORD style = WinRecord(hwnd)->style;
    const bool hs = ScrollBarShown(hwnd, SB_HORZ), vs = ScrollBarShown(hwnd, SB_VERT);
    if (!hs && !vs) return;  // most frames: nothing to draw, no look to find
    if (BitmapLook()) {
        // Both style bits are enough for the corner, even if one bar is hidden. The fill comes
        // before the bars, so a single bar that reaches into the corner paints over it.
        if ((style & STYLE_HSCROLL) && (style & STYLE_VSCROLL) && (hs || vs)) {
            Rect v, hr;
            GetScrollBarRect(hwnd, SB_VERT, &v);
            GetScrollBarRect(hwnd, SB_HORZ, &hr);
            Rect corner{v.left, hr.top, v.right, hr.bottom};
            ToWindowRelative(hwnd, &corner);
            uint32_t c;
            // The window's own colour is used if it has one, otherwise the shared table entry.
            if (GetWindowElementAttr(hwnd, WEA_KIND_COLOR, 40, &c) != 0) c = WinElementColors[40];
            Fill(hdc, c, corner);
        }
        if (hs) DrawBitmapBar(hwnd, hdc, SB_HORZ);
        if (vs) DrawBitmapBar(hwnd, hdc, SB_VERT);
    } else {
        if (hs) DrawPlainBar(hwnd, hdc, SB_HORZ);
        if (vs) DrawPlainBar(hwnd, hdc, SB_VERT);
    }
}
