// The "segrate" control. The divider hit boxes follow from the positions and
// the client size; they are laid out again before every use, so a press or
// an invalidation before the first paint finds them where painting puts them.
#include "segrate.h"

#include <cmath>

#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "bitmap.h"
#include "control_class.h"
#include "control_helpers.h"
#include "cursor.h"
#include "dc.h"
#include "element_colors.h"
#include "font.h"
#include "gal.h"
#include "outputs.h"
#include "paint.h"
#include "resource.h"
#include "text.h"
#include "toolkit/controls/plain_control.h"
#include "toolkit/window/window_internal.h"
#include "window.h"
#include "window_attributes.h"

namespace {

// Set over a divider and for as long as one is dragged; cursor 0 is set elsewhere.
constexpr int kDragCursor = 11;

SegRateData* DataOf(HWND hwnd) { return reinterpret_cast<SegRateData*>(GetWindowAdditionalData2(hwnd)); }

using plain_control::ClientOf;

bool Disabled(HWND hwnd) { return GetWindowStyle(hwnd) & STYLE_DISABLED; }

// The bar's rows and each segment's left edge and width.
struct Layout {
    // The bar ends 6 pixels above the client's bottom, which leaves a strip for the arrows. With a
    // client height of 60, height is (120 - 24) / 3 = 32 and top is 60 - 32 - 6 = 22.
    int top, height;
    int left[SEGRATE_MAX_SEGMENTS];
    int width[SEGRATE_MAX_SEGMENTS];
};

// Turns the divider percentages into pixels and, as a side effect, rewrites every active divider's
// hit box. SegmentBox and DividerAt read those boxes, so this must run after a position, the count
// or the client size changes and before they are used. It relies on a count of at least 2, since
// the last share reads dividers[count - 2].
Layout LayOut(HWND hwnd, SegRateData* d) {
    const Rect c = ClientOf(hwnd);
    const int W = c.right - c.left, H = c.bottom - c.top;
    Layout l{};
    l.height = (2 * H - 24) / 3;
    l.top = H - l.height - 6;
    // Two pixels stay free at each side. With a width of 204 and dividers at 20 and 70, the shares
    // 20, 50 and 30 of 200 pixels give widths 40, 100 and 60 at left edges 2, 42 and 142. Each
    // width is rounded down, so the bar may end a few pixels short of the right margin.
    const int usable = W - 4;
    int x = 2;
    for (int i = 0; i < d->count; i++) {
        int share;
        if (i == 0)
            share = d->dividers[0].pos;
        else if (i < d->count - 1)
            share = d->dividers[i].pos - d->dividers[i - 1].pos;
        else
            share = 100 - d->dividers[d->count - 2].pos;
        l.left[i] = x;
        l.width[i] = share * usable / 100;
        x += l.width[i];
        // The box is the four pixels just left of the segment that follows the divider: with that
        // segment at 42 it runs from 38 to 42.
        if (i >= 1) d->dividers[i - 1].hitBox = Rect{l.left[i] - 4, l.top, l.left[i], l.top + l.height};
    }
    return l;
}

// Segment i's box for invalidation.
Rect SegmentBox(HWND hwnd, const SegRateData* d, int i) {
    const Rect& rows = d->dividers[0].hitBox;
    const int left = i == 0 ? 0 : d->dividers[i - 1].hitBox.left;
    const int right = i == d->count - 1 ? ClientOf(hwnd).right : d->dividers[i].hitBox.left;
    return Rect{left, rows.top, right, rows.bottom};
}

void SetShareText(SegRateSegment* s, int percent) {
    memset(s->text, 0, sizeof s->text);
    snprintf(s->text, sizeof s->text, "%d%s", percent, "%");
}

// Clamps v to the divider's own limits and does nothing more if the position stays the same, which
// spares a repaint. The neighbouring dividers are not consulted, so it is the limits that keep the
// dividers in order.
void MoveDivider(HWND hwnd, SegRateData* d, int i, int v) {
    if (i < 0 || i > d->count - 2) return;
    SegRateDivider& div = d->dividers[i];
    if (v < div.lower) v = div.lower;
    if (v > div.upper) v = div.upper;
    if (v == div.pos) return;
    div.pos = v;
    // Only the two segments that meet at this divider change their share. With dividers at 20 and
    // 70, moving the first to 15 writes "15%" and "55%".
    SetShareText(&d->segments[i], i == 0 ? v : v - d->dividers[i - 1].pos);
    SetShareText(&d->segments[i + 1], i == d->count - 2 ? 100 - v : d->dividers[i + 1].pos - v);
    // The hit boxes still hold the old position, and SegmentBox reads them.
    LayOut(hwnd, d);
    const Rect a = SegmentBox(hwnd, d, i), b = SegmentBox(hwnd, d, i + 1);
    Rect area;
    GetBoundRect(&area, &a, &b);
    // The two segment boxes cover only the bar's rows. The area is stretched up over the text
    // drawn above the bar and down into the arrows' strip, as both move with the divider.
    area.top = 2;
    area.bottom += 4;
    mg_InvalidateRect(hwnd, &area, TRUE);
}

// Maps a client x to 0..100 over the full width, rounding down: x = 42 in a width of 204 gives 20.
// Points outside are pinned to the ends, and the test for an empty width keeps the division from
// dividing by zero.
int PercentOf(HWND hwnd, int x) {
    const Rect c = ClientOf(hwnd);
    const int W = c.right - c.left;
    if (x < 0) return 0;
    if (x > W || W <= 0) return 100;
    return x * 100 / W;
}

// Returns the index of the divider under a client point, or -1. Where a very narrow segment makes
// two hit boxes overlap, the lower index wins.
int DividerAt(HWND hwnd, SegRateData* d, int x, int y) {
    LayOut(hwnd, d);
    for (int i = 0; i <= d->count - 2; i++)
        if (PtInRectXY(&d->dividers[i].hitBox, x, y)) return i;
    return -1;
}

// The cast to 16 bits keeps the sign: 0xFFFB becomes -5, not 65531. A drag can leave the window to
// the left or top, and PercentOf counts on seeing a negative x there.
int PointX(LPARAM p) { return static_cast<int16_t>(p & 0xFFFF); }
int PointY(LPARAM p) { return static_cast<int16_t>((static_cast<uintptr_t>(p) >> 16) & 0xFFFF); }

void Notify(HWND hwnd, int code) { NotifyParentEx(hwnd, WinRecord(hwnd)->id, code, 0); }

// Works with or without a DC from the caller. One fetched here is also released here, while a
// given one stays the caller's. A transparent control is left unerased.
void OnErase(HWND hwnd, HDC given, const Rect* clip) {
    if (GetWindowExStyle(hwnd) & EXSTYLE_TRANSPARENT) return;
    HDC hdc = given ? given : GetClientDC(hwnd);
    if (!hdc) return;
    if (clip) ClipRectIntersect(hdc, clip);
    const DWORD color = WinElementColors[Disabled(hwnd) ? WEC_BKC_CONTROL_DISABLED : WEC_BKC_CONTROL_NORMAL];
    const Rect c = ClientOf(hwnd);
    if (GetWindowStyle(hwnd) & SRS_FRAMED) {
        DrawCtrlRoundFrame(color, &c, hdc, GetWindowStyle(hwnd), GetWindowExStyle(hwnd), TRUE);
    } else {
        SetBrushColor(hdc, color);
        FillBox(hdc, c.left, c.top, c.right - c.left, c.bottom - c.top);
    }
    if (!given) mg_ReleaseDC(hdc);
}

// Relative luminance (sRGB) of a pixel of the screen's format.
double Luminance(uint32_t pixel) {
    uint8_t rgb[3];
    GalPixel2RGB(g_ScreenSurface->format, pixel, &rgb[0], &rgb[1], &rgb[2]);
    double l[3];
    for (int i = 0; i < 3; ++i) {
        const double c = rgb[i] / 255.0;
        l[i] = c <= 0.03928 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
    }
    return 0.2126 * l[0] + 0.7152 * l[1] + 0.0722 * l[2];
}

// A segment's text sits on the segment's own colour, which the application
// chooses: white or black, whichever reads better on it.
uint32_t TextOn(uint32_t fill) {
    // Compares the contrast ratios of white and black on the fill. For l = 0.1 white has 1.05 /
    // 0.15 = 7 against 3 for black, so white is taken; for l = 0.5 it is about 1.9 against 11, so
    // black is taken. The change comes near l = 0.18.
    const double l = Luminance(fill);
    return 1.05 / (l + 0.05) >= (l + 0.05) / 0.05 ? SysPixelIndex[15] : SysPixelIndex[16];
}

void OnPaint(HWND hwnd, SegRateData* d) {
    HDC hdc = mg_BeginPaint(hwnd);
    if (!hdc) return;
    const Bitmap* arrow = GetStockBitmapOfOutput("segrate_arrow", g_CurOutput, 0, 0);
    // The paint has already begun, so even this early way out must end it.
    if (!arrow || !d) {
        EndPaint(hwnd, hdc);
        return;
    }
    LogFont* font = g_SysLogFont[13] ? g_SysLogFont[13] : g_SysLogFont[1] ? g_SysLogFont[1] : g_SysLogFont[0];
    SelectFont(hdc, font);
    SetBkMode(hdc, BM_TRANSPARENT);
    SetBkColor(hdc, WinElementColors[WEC_BKC_CONTROL_NORMAL]);
    SetTextColor(hdc, GetWindowElementColorEx(hwnd, WEC_FC_CONTROL_NORMAL));
    const Layout l = LayOut(hwnd, d);
    const int aw = static_cast<int>(arrow->bmWidth);
    for (int i = 0; i < d->count; i++) {
        const int x = l.left[i], w = l.width[i];
        if (i >= 1) {
            SetBrushColor(hdc, WinElementColors[WEC_BKC_CONTROL_HILITE]);
            // The line covers the last two pixels of the previous segment. It shows because
            // segments are painted from left to right and that one is already filled. The arrow
            // below is centred on the same line, at x - 1.
            FillBox(hdc, x - 2, l.top, 2, l.height);
            FillBoxWithBitmapEx(hdc, x - aw / 2 - 1, l.top + l.height, 0, 0, arrow, 0);
        }
        SetBrushColor(hdc, d->segments[i].color);
        FillBox(hdc, x, l.top, w, l.height);
        const char* text = d->segments[i].text;
        if (!*text) continue;
        Size size{0, 0};
        GetTextExtent(hdc, text, -1, &size);
        // Text too wide for its segment goes above the bar, ending at the
        // segment's right edge.
        const bool above = size.cx > w;
        // For a segment from 42 to 62 and text 30 pixels wide, the box runs from 32 to 62 above
        // the bar.
        Rect box = above ? Rect{x + w - size.cx, 0, x + w, l.top} : Rect{x, l.top, x + w, l.top + l.height};
        SetTextColor(hdc, above ? GetWindowElementColorEx(hwnd, WEC_FC_CONTROL_NORMAL) : TextOn(d->segments[i].color));
        DrawTextEx2(hdc, text, -1, &box, 0, DT_CENTER | DT_VCENTER | DT_WORDBREAK, nullptr);
    }
    EndPaint(hwnd, hdc);
}

// Makes the zeroed record that the other handlers find through DataOf; -1 reports that memory ran
// out.
LRESULT OnCreate(HWND hwnd) {
    auto* d = static_cast<SegRateData*>(calloc(1, sizeof(SegRateData)));
    if (!d) return -1;
    d->count = 3;
    const struct {
        int colorIndex;
        const char* text;
    } defaults[] = {{12, "20%"}, {10, "50%"}, {9, "30%"}};
    for (int i = 0; i < 3; i++) {
        d->segments[i].color = SysPixelIndex[defaults[i].colorIndex];
        snprintf(d->segments[i].text, sizeof d->segments[i].text, "%s", defaults[i].text);
    }
    // The positions match the default texts: 20, then 70 - 20 = 50, then 100 - 70 = 30. The limits
    // let the first divider move only within 0..20 and the second within 70..100, so the middle
    // segment starts out unable to shrink below 50.
    d->dividers[0] = SegRateDivider{20, 0, 20, Rect{0, 0, 0, 0}};
    d->dividers[1] = SegRateDivider{70, 70, 100, Rect{0, 0, 0, 0}};
    SetWindowAdditionalData2(hwnd, reinterpret_cast<DWORD_PTR>(d));
    return 0;
}

// Starts a drag if the press hits a divider. The capture marks the drag as running: OnMove trusts
// the dragged index only while this window holds it.
void OnPress(HWND hwnd, SegRateData* d, LPARAM lParam) {
    if (mg_GetCapture() == hwnd || Disabled(hwnd)) return;
    const int i = DividerAt(hwnd, d, PointX(lParam), PointY(lParam));
    if (i < 0) {
        SetCursorEx(GetSystemCursor(0), FALSE);
        return;
    }
    d->dragged = i;
    SetCursorEx(GetSystemCursor(kDragCursor), FALSE);
    mg_SetCapture(hwnd);
}

void OnMove(HWND hwnd, SegRateData* d, LPARAM lParam) {
    if (Disabled(hwnd)) return;
    int x = PointX(lParam), y = PointY(lParam);
    if (mg_GetCapture() == hwnd) {
        SetCursorEx(GetSystemCursor(kDragCursor), FALSE);
        // During capture the point is taken as screen coordinates and must be converted; without
        // capture it is used as client coordinates directly.
        mg_ScreenToClient(hwnd, &x, &y);
        MoveDivider(hwnd, d, d->dragged, PercentOf(hwnd, x));
        // Sent for each move during a drag, even when clamping left the divider where it was.
        Notify(hwnd, SEGRATE_N_MOVED);
        return;
    }
    SetCursorEx(GetSystemCursor(DividerAt(hwnd, d, x, y) >= 0 ? kDragCursor : 0), FALSE);
}

void Paint(HWND hwnd) { OnPaint(hwnd, DataOf(hwnd)); }

// The segment and divider messages and the dragging of a divider.
bool OwnMessage(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam, LRESULT* result) {
    SegRateData* d = DataOf(hwnd);
    switch (message) {
        case SEGRATE_SETCOUNT:
            // Fewer than two segments would leave no divider, and the layout indexes
            // dividers[count - 2].
            if (d && wParam >= 2 && wParam <= SEGRATE_MAX_SEGMENTS) d->count = static_cast<int32_t>(wParam);
            return true;
        case SEGRATE_SETLIMITS: {
            const auto i = static_cast<intptr_t>(lParam);
            const int lower = static_cast<int>(wParam & 0xFFFF), upper = static_cast<int>((wParam >> 16) & 0xFFFF);
            // The lower limit is in the low 16 bits and the upper in the high 16: 0x00460014 means
            // 20..70. As 0x64 is 100, the comparison with 0x64FFFF keeps the upper limit at 100 or
            // less. New limits take effect at the next move; the current position is not clamped
            // here.
            if (d && i >= 0 && i <= d->count - 2 && lower <= 100 && wParam <= 0x64FFFF && upper >= lower) {
                d->dividers[i].lower = lower;
                d->dividers[i].upper = upper;
            }
            return true;
        }
        case SEGRATE_SETPOS:
            if (d) {
                const auto i = static_cast<intptr_t>(lParam);
                // The index is checked at full width before it is narrowed to int, so a huge value
                // cannot wrap into the valid range.
                if (i >= 0 && i <= d->count - 2) MoveDivider(hwnd, d, static_cast<int>(i), static_cast<int>(wParam));
            }
            return true;
        case SEGRATE_SETCOLOR: {
            const auto i = static_cast<intptr_t>(lParam);
            if (d && i >= 0 && i <= d->count - 1) {
                d->segments[i].color = static_cast<uint32_t>(wParam);
                // SegmentBox needs current hit boxes, which may not exist before the first paint.
                LayOut(hwnd, d);
                const Rect box = SegmentBox(hwnd, d, static_cast<int>(i));
                mg_InvalidateRect(hwnd, &box, FALSE);
            }
            return true;
        }
        case SEGRATE_GETPOS: {
            // Here the index comes in wParam, unlike in the set messages. A missing record or an
            // index without a divider gives -1.
            const auto i = static_cast<intptr_t>(wParam);
            *result = !d || i < 0 || i > d->count - 2 ? -1 : d->dividers[i].pos;
            return true;
        }
        case MSG_LBUTTONDOWN:
            if (d) OnPress(hwnd, d, lParam);
            return false;
        case MSG_MOUSEMOVE:
            if (d) OnMove(hwnd, d, lParam);
            return false;
        case MSG_LBUTTONUP:
            // OnPress takes the capture only on a divider, so a plain click elsewhere sends no
            // release notice.
            if (mg_GetCapture() == hwnd) {
                mg_ReleaseCapture();
                Notify(hwnd, SEGRATE_N_RELEASED);
            }
            return false;
        default:
            return false;
    }
}

const plain_control::PlainClass kSegRate{
    OnCreate, true, OnErase, Paint,
    0x11,   // dialog code
    false,  // the font change ends here
    OwnMessage,
};

}  // namespace

LRESULT SegRateCtrlProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    return plain_control::PlainControlProc(kSegRate, hwnd, message, wParam, lParam);
}

BOOL RegisterSegRateControl(void) {
    return plain_control::RegisterPlainControl("segrate", SegRateCtrlProc);
}
