// The track bar's background and the painters of the slider, cell and
// strength kinds.
#include <cmath>

#include "control_helpers.h"
#include "dc.h"
#include "element_colors.h"
#include "memdc.h"
#include "text.h"
#include "toolkit/controls/trackbar_internal.h"
#include "window_attributes.h"
#include "window_frame.h"

namespace trackbar {

namespace {

// Chooses a track bar's background and painter from the window's style bits, in EraseBackground
// and PaintKind, and draws the kinds that are not time bars. The slider takes its geometry from
// TrackBarLayout and its faces from the record's bitmaps, with a separate set for the disabled
// state. Cells and strength bars measure the client area themselves and divide it by the range,
// max less min. The painters here read the record without changing it; what they set is the brush,
// pen and text state of the device context.
int Trunc(double v) { return static_cast<int>(std::trunc(v)); }

void PaintSlider(HWND hwnd, HDC hdc, TrackBarData* d) {
    const DWORD style = GetWindowStyle(hwnd);
    const bool disabled = (style & STYLE_DISABLED) != 0;
    const int range = d->max - d->min;
    const Bitmap* groove = d->bitmaps[disabled ? TBB_GROOVE_DISABLED : TBB_GROOVE];
    const Bitmap* filled = d->bitmaps[disabled ? TBB_FILLED_DISABLED : TBB_FILLED];
    // The range is a divisor for the ticks below, so an empty one must leave here. A missing
    // groove or filled face for the current state also drops the thumb and the frame.
    if (range <= 0 || !groove || !filled) return;
    Layout l;
    TrackBarLayout(hwnd, d, &l);
    const Rect& ch = l.channel;
    const int chw = ch.right - ch.left, chh = ch.bottom - ch.top;
    const bool vertical = (style & TBS_VERTICAL) != 0;
    if (style & TBS_TICKS) {
        if (!vertical) {
            const int gy = ch.top + (chh - BitmapHeight(groove)) / 2;
            FillBoxWithBitampCombineEx(hdc, ch.left, gy, chw, 0, groove, TRUE, TRUE, FALSE, 0);
            // A range that starts below zero gets the bare groove without ticks.
            if (d->min >= 0) {
                const Bitmap* tick = d->bitmaps[disabled ? TBB_TICK_DISABLED : TBB_TICK];
                SetBrushColor(hdc, WinElementColors[WEC_BKC_CONTROL_DISABLED]);
                for (int i = 0; i <= range; i++) {
                    // Rounds to the nearest pixel, working in double so the fraction survives.
                    // With a channel of 200 and a range of 3 the ticks fall at 0, 67, 133 and 200:
                    // both ends get one, hence the <= in the loop.
                    const int t = Trunc(static_cast<double>(i) * chw / range + 0.5);
                    if (tick) {
                        FillBoxWithBitmapEx(hdc, ch.left + t - BitmapWidth(tick) / 2,
                                            gy + (BitmapHeight(groove) - BitmapHeight(tick)) / 2, 0, 0, tick, 0);
                    } else {
                        // Without a tick face, a box 2 wide and 6 high stands on the channel's
                        // bottom edge, centred on t.
                        FillBox(hdc, ch.left + t - 1, ch.bottom - 6, 2, 6);
                    }
                }
            }
        } else {
            const int gx = ch.left + (chw - BitmapWidth(groove)) / 2;
            FillBoxWithBitampCombineEx(hdc, gx, ch.top, 0, chh, groove, TRUE, TRUE, TRUE, 0);
            if (d->min >= 0) {
                // The vertical bar does not look at the tick bitmap: its ticks are plain boxes
                // along the channel's right edge.
                SetBrushColor(hdc, WinElementColors[WEC_BKC_CONTROL_DISABLED]);
                for (int i = 0; i <= range; i++) {
                    const int t = Trunc(static_cast<double>(i) * chh / range + 0.5);
                    FillBox(hdc, ch.right - 6, ch.top + t - 1, 6, 2);
                }
            }
        }
    } else if (!vertical) {
        // The bar is split at c, half a class slider in from the thumb's left edge: filled face
        // before it, groove after it. The two faces may differ in height, so fy centres the filled
        // one on the groove.
        const int c = l.thumb.left + BitmapWidth(ClassBitmap("trackbar_hslider")) / 2;
        const int gy = ch.top + (chh - BitmapHeight(groove)) / 2;
        const int fy = gy + (BitmapHeight(groove) - BitmapHeight(filled)) / 2;
        if (c > ch.left) FillBoxWithBitampCombineEx(hdc, ch.left, fy, c - ch.left, 0, filled, TRUE, TRUE, FALSE, 0);
        if (ch.right > c) FillBoxWithBitampCombineEx(hdc, c, gy, ch.right - c, 0, groove, TRUE, TRUE, FALSE, 0);
    } else {
        // Upright, the order turns round: groove above the split, filled face below it. The filled
        // part runs half a slider past the channel's end; with the bottom at 100, half 10 and c 60
        // it is 50 long and ends at 110.
        const int half = BitmapHeight(ClassBitmap("trackbar_vslider")) / 2;
        const int c = l.thumb.top + half;
        const int gx = ch.left + (chw - BitmapWidth(groove)) / 2;
        const int fx = gx + (BitmapWidth(groove) - BitmapWidth(filled)) / 2;
        if (c > ch.top) FillBoxWithBitampCombineEx(hdc, gx, ch.top, 0, c - ch.top, groove, TRUE, TRUE, TRUE, 0);
        if (ch.bottom + half > c)
            FillBoxWithBitampCombineEx(hdc, fx, c, 0, ch.bottom + half - c, filled, TRUE, TRUE, TRUE, 0);
    }
    if (disabled && d->bitmaps[TBB_THUMB_DISABLED] && d->bitmaps[TBB_THUMB]) {
        // The disabled thumb where the enabled one stands, centred on it: a
        // thumb face given without a disabled one still greys when disabled.
        const Bitmap* thumb = d->bitmaps[TBB_THUMB_DISABLED];
        // An enabled thumb 30 wide and a disabled one 24 wide give a shift of 3 to the right; a
        // wider disabled face gives a negative shift, to the left.
        const int x = l.thumb.left + (BitmapWidth(d->bitmaps[TBB_THUMB]) - BitmapWidth(thumb)) / 2;
        const int y = l.thumb.top + (BitmapHeight(d->bitmaps[TBB_THUMB]) - BitmapHeight(thumb)) / 2;
        FillBoxWithBitmapEx(hdc, x, y, 0, 0, thumb, 0);
    } else if (const Bitmap* thumb = d->bitmaps[disabled ? TBB_THUMB_DISABLED : TBB_THUMB]) {
        // Also reached when disabled with one of the two thumb faces missing: a lone disabled face
        // is drawn at the layout's corner, and with no disabled face no thumb is drawn.
        FillBoxWithBitmapEx(hdc, l.thumb.left, l.thumb.top, 0, 0, thumb, 0);
    }
    if ((style & TBS_FRAMED) && (style & (TBS_FOCUSED | TBS_HOVERED))) {
        Rect client;
        mg_GetClientRect(hwnd, &client);
        SetPenColor(hdc, GetWindowElementColorEx(hwnd, WEC_WEC_FRAME_CONTROL_HILITE));
        // The client rectangle's right and bottom lie one past its last pixel, so one is taken off
        // to keep the far edges inside.
        Rectangle2(hdc, client.left, client.top, client.right - 1, client.bottom - 1);
    }
}

// Draws one cell for each step of the range, the first pos of them in the reached colour. Disabled
// cells keep the split between reached and unreached, in two colours of their own.
void PaintCells(HWND hwnd, HDC hdc, const TrackBarData* d) {
    const int r = d->max - d->min;
    if (r <= 0) return;
    Rect client;
    mg_GetClientRect(hwnd, &client);
    const bool disabled = (GetWindowStyle(hwnd) & STYLE_DISABLED) != 0;
    // The pitch of a cell, of which 2 pixels are gap. A width of 102 and a range of 5 give 20:
    // cells 18 wide start at 2, 22, 42, 62 and 82, and the last ends at 100. What the division
    // leaves over stays empty on the right.
    const int p = (client.right - client.left - 2) / r;
    for (int i = 0; i < r; i++) {
        const int index = i < d->pos ? (disabled ? WEC_BKC_RECTTRACKBAR_SELECTED : WEC_BKC_RECTTRACKBAR_HILITE)
                                     : (disabled ? WEC_BKC_RECTTRACKBAR_DISABLED : WEC_BKC_RECTTRACKBAR_NORMAL);
        SetBrushColor(hdc, WinElementColors[index]);
        FillBox(hdc, 2 + i * p, 0, p - 2, client.bottom - client.top);
    }
}

// Draws a row of bars 12 pixels high with the caption to their right. The caption is measured
// first, because its width decides how much is left for the bars.
void PaintStrength(HWND hwnd, HDC hdc, const TrackBarData* d) {
    const int r = d->max - d->min;
    if (r < 1) return;
    Rect client;
    mg_GetClientRect(hwnd, &client);
    const char* caption = GetWindowCaption(hwnd);
    int tw = 0;
    if (caption && *caption) {
        Size size{};
        GetTextExtent(hdc, caption, -1, &size);
        tw = size.cx;
    }
    const int width = client.right - client.left;
    // The 38 pixels cover the gaps between the bars and the space before the caption. With a width
    // of 300, a caption of 42 and a range of 4, c is 55: bars 53 wide start at 2, 66, 130 and 194,
    // the last ends at 247 and the caption starts at 258.
    const int c = (width - tw - 38) / r;
    // Taken as at least one bar high, so y cannot go negative: a client 10 high gives y 0, one 30
    // high gives 9.
    const int H = client.bottom - client.top < 12 ? 12 : client.bottom - client.top;
    const int y = (H - 12) / 2;
    const uint32_t red = RGB2Pixel(hdc, 231, 78, 64), orange = RGB2Pixel(hdc, 255, 151, 0),
                   green = RGB2Pixel(hdc, 66, 189, 65), grey = RGB2Pixel(hdc, 204, 204, 204);
    for (int i = 0; i < r; i++) {
        uint32_t colour = grey;
        if (i < d->pos) {
            // Position 1 shows red, 2 red and orange, 3 red, orange and green. From 4 on, the
            // reached bars all take the highlight colour instead; the rest stay grey.
            if (d->pos >= 4) colour = WinElementColors[WEC_BKC_RECTTRACKBAR_HILITE];
            else colour = i == 0 ? red : i == 1 ? orange : green;
        }
        SetBrushColor(hdc, colour);
        FillBox(hdc, 2 + i * (c + 9), y, c - 2, 12);
    }
    if (caption && *caption) {
        SetBkMode(hdc, BM_TRANSPARENT);
        SetTextColor(hdc, GetWindowElementColorEx(hwnd, WEC_FC_CONTROL_NORMAL));
        Rect rc = client;
        DrawTextOmitted(hdc, caption, -1, &rc, DT_RIGHT | DT_VCENTER | DT_SINGLELINE, width);
    }
}

}  // namespace

void EraseBackground(HWND hwnd, HDC hdc, const Rect* clip) {
    const DWORD style = GetWindowStyle(hwnd);
    // The framed style is tested first, so it also decides the background of a time bar that
    // carries it.
    if (style & TBS_FRAMED) {
        FillCtrlBackgroundFramed(hwnd, hdc, clip);
    } else if (IsTimeBar(style)) {
        EraseCtrlBackgroundEx(hwnd, hdc, clip, ClassBitmap("timebar_bk"));
    } else if (style & (TBS_CELLS | TBS_STRENGTH)) {
        // these kinds paint every pixel they own
    } else {
        EraseTrackBarBackground(hwnd, hdc, clip);
    }
}

// The order settles which painter wins when several kind bits are set: time line, day bar, cells,
// strength. The slider is what remains when none of them is.
void PaintKind(HWND hwnd, HDC hdc, TrackBarData* d) {
    const DWORD style = GetWindowStyle(hwnd);
    if (IsTimeLine(style)) TimeLinePaint(hwnd, hdc, d);
    else if (IsDayBar(style)) DayBarPaint(hwnd, hdc, d);
    else if (style & TBS_CELLS) PaintCells(hwnd, hdc, d);
    else if (style & TBS_STRENGTH) PaintStrength(hwnd, hdc, d);
    else PaintSlider(hwnd, hdc, d);
}

}  // namespace trackbar
