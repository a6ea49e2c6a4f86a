// The "progressbar" control. Ends are ordered as unsigned numbers while the
// position is clamped as a signed one; differences are taken with 32-bit
// wrap-around and products in 64 bits, so no range overflows.
#include "progressbar.h"

#include <cstdio>
#include <cstdlib>

#include "control_class.h"
#include "control_helpers.h"
#include "cursor.h"
#include "dc.h"
#include "dialog.h"
#include "draw.h"
#include "element_colors.h"
#include "memdc.h"
#include "paint.h"
#include "text.h"
#include "toolkit/controls/plain_control.h"
#include "toolkit/window/window_internal.h"
#include "window.h"
#include "window_attributes.h"

namespace {

// Keeps a range, a position and a step in a record in additional data 2 and draws them as a flat
// bar, a row of blocks or a solid bar. ProgressBarCtrlProc hands each message to PlainControlProc,
// which calls back through kProgressBar. Position messages end in SetPosition, which clamps,
// notifies the parent and draws at once on the client DC; a new range is stored by OnSetRange and
// waits for the next paint. Both drawing paths lay the ground first and then call DrawBar.
ProgressBarData* DataOf(HWND hwnd) { return reinterpret_cast<ProgressBarData*>(GetWindowAdditionalData2(hwnd)); }

// Unsigned subtraction wraps where signed overflow would be undefined. Ends of -20 and -5 give 15.
int32_t Span(const ProgressBarData* d) {
    return static_cast<int32_t>(static_cast<uint32_t>(d->nMax) - static_cast<uint32_t>(d->nMin));
}
// Distance of the position from the low end: 0 at nMin and Span at nMax.
int32_t Offset(const ProgressBarData* d) {
    return static_cast<int32_t>(static_cast<uint32_t>(d->nPos) - static_cast<uint32_t>(d->nMin));
}

using plain_control::ClientOf;

const uint8_t kFlatGrey[3] = {178, 179, 188};
const uint8_t kFlatBar[3] = {130, 54, 233};

bool Disabled(HWND hwnd) { return (GetWindowStyle(hwnd) & STYLE_DISABLED) != 0; }

// A disabled bar keeps its position, dimmed: the filled part and the frame
// in the control frame grey, the percentage in the disabled text colour.
DWORD FillColour(HWND hwnd) {
    return GetWindowElementColorEx(hwnd, Disabled(hwnd) ? WEC_WEC_FRAME_CONTROL_NORMAL : WEC_BKC_CONTROL_HILITE);
}

// The caller has filled the grey ground and made sure the span is not 0. The percentage is written
// twice at the same origin, clipped to either side of the fill's edge, so a digit that the edge
// crosses changes colour inside its shape.
void DrawFlatBar(HWND hwnd, HDC hdc, const ProgressBarData* d, const Rect& client) {
    SetBrushColor(hdc, Disabled(hwnd) ? static_cast<DWORD>(GetWindowElementColorEx(hwnd, WEC_FC_CONTROL_DISABLED))
                                      : RGB2Pixel(hdc, kFlatBar[0], kFlatBar[1], kFlatBar[2]));
    if (GetWindowStyle(hwnd) & PBS_VERTICAL) return;
    const int w = client.right - client.left, h = client.bottom - client.top;
    const int64_t span = Span(d), offset = Offset(d);
    // Multiplied in 64 bits before dividing, which keeps precision and avoids overflow. Position
    // 45 of 0..100 in a width of 200 gives 45 * 200 / 100 = 90 pixels.
    const int a = static_cast<int>(offset * w / span);
    FillBox(hdc, client.left, client.top, a, h);
    char text[24];
    snprintf(text, sizeof text, "%d%%", static_cast<int>(offset * 100 / span));
    Size size{0, 0};
    GetTextExtent(hdc, text, -1, &size);
    const int tx = (w - size.cx) >> 1, ty = (h - size.cy) >> 1;
    SetBkMode(hdc, BM_TRANSPARENT);
    // Light over the filled part, dark over the grey beside it: white on
    // the grey reads at about 2:1 ("0%", the right half of "45%").
    // (An empty clip rectangle would be no clip: a part with no width is skipped.)
    if (a > 0) {
        const Rect filled{client.left, client.top, client.left + a, client.bottom};
        SelectClipRect(hdc, &filled);
        SetTextColor(hdc, GetWindowElementColorEx(hwnd, WEC_FC_CONTROL_SELECTED));
        TextOutLen(hdc, tx, ty, text, -1);
    }
    if (a < w) {
        const Rect empty{client.left + a, client.top, client.right, client.bottom};
        SelectClipRect(hdc, &empty);
        SetTextColor(hdc, GetWindowElementColorEx(hwnd, Disabled(hwnd) ? WEC_FC_CONTROL_DISABLED : WEC_FC_CONTROL_NORMAL));
        TextOutLen(hdc, tx, ty, text, -1);
    }
    // Lifts the clip, or later drawing on this DC would stay confined to the last part.
    SelectClipRect(hdc, nullptr);
}

// Draws separate blocks while a block has at least 4 pixels, otherwise a solid bar, which when
// horizontal can carry a percentage. It adds the filled part only, so the ground must be fresh.
void DrawBlocks(HWND hwnd, HDC hdc, const ProgressBarData* d, const Rect& client) {
    const DWORD style = GetWindowStyle(hwnd);
    const bool vertical = style & PBS_VERTICAL;
    const int x0 = client.left + 2, y0 = client.top + 2;
    const int W = client.right - client.left - 4, H = client.bottom - client.top - 4;
    const int32_t span = Span(d);
    // A block stands for 5 units, or for 1 in a range of 5 or less. With 0..100 at position 37
    // there are n = 20 blocks, of which f = 7 are filled.
    const int32_t step = span > 5 ? 5 : 1;
    const int32_t n = span / step;
    const int32_t f = Offset(d) / step;
    const int length = vertical ? H : W;
    // A length of 204 with 20 blocks gives s = 10 and rest = 4; the first 4 blocks drawn then take
    // one extra pixel each, so the full row uses the whole length.
    int s = length / n, rest = length % n;
    SetBrushColor(hdc, FillColour(hwnd));

    if (s >= 4) {
        if (vertical) {
            // Blocks grow upwards from the bottom, so y is moved before the fill here, and after
            // it in the horizontal case.
            int y = y0 + H - 1;
            for (int32_t i = 0; i < f; i++) {
                if (y - s < y0) s = y - y0;
                y -= s;
                FillBox(hdc, x0 + 1, y, W - 2, s - 1);
                if (rest > 0) {
                    y--;
                    rest--;
                }
            }
        } else {
            int x = x0 + 1;
            for (int32_t i = 0; i < f; i++) {
                // The row starts one pixel in, so in a full bar the last block would end one pixel
                // past the inner area; it is cut by that pixel.
                if (x + s > x0 + W) s = x0 + W - x;
                // Drawn one pixel narrower than its pitch, which leaves the gap between blocks.
                FillBox(hdc, x, y0 + 1, s - 1, H - 2);
                x += s;
                if (rest > 0) {
                    x++;
                    rest--;
                }
            }
        }
        return;
    }

    // Taken from whole steps, so the solid bar and its text move in steps too: position 37 of
    // 0..100 gives 7 / 20, shown as 35%.
    const double fraction = static_cast<double>(f) / n;
    if (vertical) {
        const int a = static_cast<int>(fraction * H);
        FillBox(hdc, x0 + 1, client.bottom - a - 2, W - 2, a);
        return;
    }
    const int a = static_cast<int>(fraction * W);
    FillBox(hdc, x0, y0 + 1, a, H - 2);
    if (style & PBS_NOTEXT) return;

    char text[32];
    snprintf(text, sizeof text, "%.0f%%", fraction * 100);
    Size size{0, 0};
    GetTextExtent(hdc, text, -1, &size);
    const int tx = x0 + (W - size.cx) / 2, ty = y0 + (H - size.cy) / 2;
    SetBkMode(hdc, BM_TRANSPARENT);
    // The part over the bar and the part beside it in their own colours.
    const Rect filled{client.left, client.top, a, client.bottom};
    SelectClipRect(hdc, &filled);
    SetBkColor(hdc, FillColour(hwnd));
    // The highlight pair, as the list box's selected cells: the selected
    // text colour (white) does not read on the light highlight.
    SetTextColor(hdc, GetWindowElementColorEx(hwnd, Disabled(hwnd) ? WEC_FC_CONTROL_DISABLED : WEC_FC_CONTROL_HILITE));
    TextOutLen(hdc, tx, ty, text, -1);
    const Rect empty{a, client.top, client.right, client.bottom};
    SelectClipRect(hdc, &empty);
    SetBkColor(hdc, GetWindowBkColor(hwnd));
    SetTextColor(hdc, GetWindowElementColorEx(hwnd, Disabled(hwnd) ? WEC_FC_CONTROL_DISABLED : WEC_FC_CONTROL_NORMAL));
    TextOutLen(hdc, tx, ty, text, -1);
    SelectClipRect(hdc, nullptr);
}

// An empty range is skipped because both drawing routines divide by the span.
void DrawBar(HWND hwnd, HDC hdc, const ProgressBarData* d) {
    if (d->nMin == d->nMax) return;
    const Rect client = ClientOf(hwnd);
    if (GetWindowStyle(hwnd) & PBS_FLAT)
        DrawFlatBar(hwnd, hdc, d, client);
    else
        DrawBlocks(hwnd, hdc, d, client);
}

// Stores the new position, tells the parent when an end is reached or passed, clamps, and redraws
// if the result differs from the old position. An empty range or an unchanged value does nothing.
void SetPosition(HWND hwnd, ProgressBarData* d, int32_t p) {
    if (d->nMin == d->nMax || p == d->nPos) return;
    const int32_t old = d->nPos;
    const bool notify = GetWindowStyle(hwnd) & PBS_NOTIFY;
    const int id = WinRecord(hwnd)->id;
    d->nPos = p;
    // The notice goes out while nPos still holds the unclamped value. At 95 of 0..100 a step of 10
    // makes nPos 105, sends PROGRESSBAR_N_MAXREACHED and then sets 100.
    if (d->nPos >= d->nMax) {
        if (notify) NotifyParentEx(hwnd, id, PROGRESSBAR_N_MAXREACHED, 0);
        d->nPos = d->nMax;
    }
    if (d->nPos <= d->nMin) {
        if (notify) NotifyParentEx(hwnd, id, PROGRESSBAR_N_MINREACHED, 0);
        d->nPos = d->nMin;
    }
    // A bar already at its end gets here after the notice: stepping on from 100 notifies the
    // parent again but redraws nothing.
    if (d->nPos == old) return;
    HDC hdc = GetClientDC(hwnd);
    if (!hdc) return;
    const Rect c = ClientOf(hwnd);
    // The ground is filled again before the bar because a lower position must uncover what the
    // longer bar had covered.
    if (GetWindowStyle(hwnd) & PBS_FLAT) {
        SetBrushColor(hdc, RGB2Pixel(hdc, kFlatGrey[0], kFlatGrey[1], kFlatGrey[2]));
        FillBox(hdc, c.left, c.top, c.right - c.left, c.bottom - c.top);
    } else {
        SetBrushColor(hdc, WinElementColors[WEC_BKC_CONTROL_DISABLED]);
        FillBox(hdc, c.left + 2, c.top + 2, c.right - c.left - 4, c.bottom - c.top - 4);
    }
    DrawBar(hwnd, hdc, d);
    mg_ReleaseDC(hdc);
}

void OnPaint(HWND hwnd, const ProgressBarData* d) {
    HDC hdc = mg_BeginPaint(hwnd);
    if (!hdc) return;
    const Rect c = ClientOf(hwnd);
    const int w = c.right - c.left, h = c.bottom - c.top;
    if (GetWindowStyle(hwnd) & PBS_FLAT) {
        SetBrushColor(hdc, RGB2Pixel(hdc, kFlatGrey[0], kFlatGrey[1], kFlatGrey[2]));
        FillBox(hdc, c.left, c.top, w, h);
    } else {
        SetPenColor(hdc, WinElementColors[WEC_WEC_3DBOX_NORMAL]);
        mg_Rectangle(hdc, c.left, c.top, c.right - 1, c.bottom - 1);
        SetPenColor(hdc, Disabled(hwnd) ? WinElementColors[WEC_WEC_FRAME_CONTROL_NORMAL]
                                        : WinElementColors[WEC_WEC_FRAME_MENUITEM_HILITE]);
        mg_Rectangle(hdc, c.left + 1, c.top + 1, c.right - 2, c.bottom - 2);
        mg_Rectangle(hdc, c.left + 2, c.top + 2, c.right - 3, c.bottom - 3);
        SetBrushColor(hdc, WinElementColors[WEC_BKC_CONTROL_DISABLED]);
        FillBox(hdc, c.left + 3, c.top + 3, w - 6, h - 6);
    }
    // A control without a record still gets its ground and, unless flat, its frame.
    if (d) DrawBar(hwnd, hdc, d);
    EndPaint(hwnd, hdc);
}

// Takes the ends in either order, so 100 and 0 give the range 0..100. Equal ends are refused with
// -1 and change nothing, which keeps the span from becoming 0. The position is pulled into the new
// range without a notice to the parent.
LRESULT OnSetRange(HWND hwnd, ProgressBarData* d, WPARAM wParam, LPARAM lParam) {
    const auto a = static_cast<uint32_t>(wParam), b = static_cast<uint32_t>(lParam);
    if (a == b) return -1;
    d->nMin = static_cast<int32_t>(a < b ? a : b);
    d->nMax = static_cast<int32_t>(a < b ? b : a);
    if (d->nPos < d->nMin)
        d->nPos = d->nMin;
    else if (d->nPos > d->nMax)
        d->nPos = d->nMax;
    // Keeps the rule PROGRESSBAR_SETSTEP enforces, that a step is no larger than the span: a step
    // of 10 becomes 5 when the range shrinks to 0..5.
    if (d->nStep > Span(d)) d->nStep = Span(d);
    mg_InvalidateRect(hwnd, nullptr, TRUE);
    return 0;
}

// Adds as unsigned because signed overflow is undefined. Negative moves still work: 30 and -10
// give 20, which SetPosition then clamps.
int32_t Wrapped(int32_t a, int32_t b) {
    return static_cast<int32_t>(static_cast<uint32_t>(a) + static_cast<uint32_t>(b));
}

// Allocated with calloc to match the free in FreeRecord. A failure returns -1, which refuses the
// creation.
LRESULT Create(HWND hwnd) {
    auto* data = static_cast<ProgressBarData*>(calloc(1, sizeof(ProgressBarData)));
    if (!data) return -1;
    *data = ProgressBarData{0, 100, 0, 10};
    SetWindowAdditionalData2(hwnd, reinterpret_cast<DWORD_PTR>(data));
    return 0;
}

void Erase(HWND hwnd, HDC hdc, const Rect* rc) { EraseCtrlPlainBackground(hwnd, hdc, rc); }

void Paint(HWND hwnd) { OnPaint(hwnd, DataOf(hwnd)); }

// The range, step and position messages.
bool OwnMessage(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam, LRESULT* result) {
    // Null when the control has no record, so the cases that use it test it first.
    ProgressBarData* d = DataOf(hwnd);
    switch (message) {
        case PROGRESSBAR_SETRANGE:
            *result = d ? OnSetRange(hwnd, d, wParam, lParam) : -1;
            return true;
        case PROGRESSBAR_SETSTEP:
            // A step larger than the span is refused and the old one stays. A negative step passes
            // and moves the bar backwards; 0 makes PROGRESSBAR_STEP do nothing.
            if (!d || static_cast<int32_t>(wParam) > Span(d)) {
                *result = -1;
                return true;
            }
            d->nStep = static_cast<int32_t>(wParam);
            return true;
        case PROGRESSBAR_SETPOS:
            // The answer stays 0 whether or not the position changed.
            if (d && static_cast<int32_t>(wParam) != d->nPos) SetPosition(hwnd, d, static_cast<int32_t>(wParam));
            return true;
        case PROGRESSBAR_MOVEPOS:
            if (d && static_cast<int32_t>(wParam) != 0)
                SetPosition(hwnd, d, Wrapped(d->nPos, static_cast<int32_t>(wParam)));
            return true;
        case PROGRESSBAR_STEP:
            if (d && d->nStep != 0) SetPosition(hwnd, d, Wrapped(d->nPos, d->nStep));
            return true;
        case MSG_ENABLE:
            // Shown at once in its new state.
            ShowEnabledState(hwnd, wParam, TRUE);
            return true;
        default:
            return false;
    }
}

// With create_goes_on false, a successful MSG_CREATE ends in the shared procedure with 0.
const plain_control::PlainClass kProgressBar{
    Create, false, Erase, Paint, DLGCODE_STATIC,
    true,  // the default procedure repaints at once
    OwnMessage,
};

}  // namespace

LRESULT ProgressBarCtrlProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    return plain_control::PlainControlProc(kProgressBar, hwnd, message, wParam, lParam);
}

BOOL RegisterProgressBarControl(void) {
    return plain_control::RegisterPlainControl("progressbar", ProgressBarCtrlProc);
}
