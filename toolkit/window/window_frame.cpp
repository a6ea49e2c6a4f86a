// Window frame layout, hit testing and frame drawing.
#include <cstdlib>
#include <initializer_list>

#include "dc.h"
#include "draw.h"
#include "element_colors.h"
#include "etc_file.h"
#include "gal.h"
#include "input_hook.h"
#include "menu.h"
#include "outputs.h"
#include "resource.h"
#include "text.h"
#include "font.h"
#include "toolkit/window/focus_internal.h"
#include "toolkit/window/window_frame_internal.h"
#include "window_attributes.h"
#include "window_frame.h"

namespace {

int M(int index) { return GetMainWinMetric(index); }

bool IsMainKind(HWND hwnd) { return WinRecord(hwnd)->kind == TYPE_MAINWIN; }

// A window's own colour override wins and the shared WinElementColors table is the fallback. v is
// read only after a 0 return, since it is not set beforehand.
uint32_t ColorOf(HWND hwnd, int index) {
    uint32_t v;
    if (GetWindowElementAttr(hwnd, WEA_KIND_COLOR, index, &v) == 0) return v;
    return WinElementColors[index];
}

// Left and top belong to the box, right and bottom do not, so two boxes that share an edge never
// both claim a point and an empty box holds none.
bool InRect(int x, int y, int l, int t, int r, int b) { return x >= l && x < r && y >= t && y < b; }

}  // namespace

// Width of one side of the frame. The styles are tried in order, so a window with both
// STYLE_BORDER and STYLE_THICKFRAME gets the border's width. It works from the style word alone,
// so a size can be computed without a window.
int FrameWidthOf(DWORD style) {
    if (style & STYLE_BORDER) return M(WMM_BORDER);
    if (style & STYLE_THICKFRAME) return M(WMM_THICKFRAME);
    if (style & STYLE_THINFRAME) return M(WMM_THINFRAME);
    return 0;
}

// A missing caption picture falls back to the configured height, as the
// drawing does.
int CaptionHeightOf(DWORD style) {
    const Bitmap* bmp = GetStockBitmap(style & STYLE_EXTRACAPTION ? "winextra_caption" : "caption", -1, -1);
    return bmp ? static_cast<int>(bmp->bmHeight) : M(WMM_CAPTIONY);
}

int MenuBarHeight(void) { return M(WMM_MENUBARY) + 2 * M(WMM_MENUBAROFFY); }

// Only TYPE_MAINWIN records count, whatever a control's menu field holds. The record is read
// unchecked, so the caller must have validated the handle.
bool HasMenuBar(HWND hwnd) { return IsMainKind(hwnd) && WinRecord(hwnd)->menu; }

// An enabled main window counts as active here even when another one is the desktop's active
// window. A control is active only while it is its parent's focusChild, and the parent is checked
// first because its record is read.
bool IsFrameActive(HWND hwnd) {
    WindowRecord* w = WinRecord(hwnd);
    if (w->style & STYLE_DISABLED) return false;
    if (w->kind == TYPE_MAINWIN) return true;
    return w->parent && IsValidHandle(w->parent) && WinRecord(w->parent)->focusChild == hwnd;
}

// Adds what ApplyWindowRect takes off the width for the frame and a shown vertical bar: a client
// 200 wide with a frame of 3 and a bar of 12 needs 218. The bar is counted by its style bit, even
// if it is hidden at the moment, and the minimum width is not applied.
int ClientWidthToWindowWidth(DWORD style, int clientWidth) {
    int w = clientWidth + 2 * FrameWidthOf(style);
    if (style & STYLE_VSCROLL) w += M(WMM_CXVSCROLL);
    return w;
}

// The menu bar has no style bit, so the caller says whether there is one.
int ClientHeightToWindowHeight(DWORD style, int clientHeight, BOOL hasMenu) {
    int h = clientHeight + 2 * FrameWidthOf(style);
    if (style & STYLE_HSCROLL) h += M(WMM_CYHSCROLL);
    if (style & STYLE_CAPTION) h += CaptionHeightOf(style);
    if (hasMenu) h += MenuBarHeight();
    return h;
}

// Only the low 16 bits select the colour, so 0x10002 reads entry 2. The mask also rules out
// negative indexes, which leaves the upper bound as the one check needed; past it the answer is
// -1.
int GetExtraColorEx(int index) {
    index &= 0xFFFF;
    return index < EXTRA_COLOR_NUMBER ? static_cast<int>(szExtraColors[index]) : -1;
}

// Draws a two-pixel outline inside the rectangle, with right and bottom exclusive: for 0, 0, 100,
// 50 the right strip covers x 98 and 99. FillBox paints with the brush, so the pen colour is lent
// to the brush and the caller's brush colour is put back at the end.
void Rectangle2(HDC hdc, int left, int top, int right, int bottom) {
    const uint32_t brush = GetDCAttr(hdc, DC_ATTR_BRUSH_COLOR);
    SetDCAttr(hdc, DC_ATTR_BRUSH_COLOR, GetDCAttr(hdc, DC_ATTR_PEN_COLOR));
    const int w = right - left, h = bottom - top;
    FillBox(hdc, left, top, 2, h);
    FillBox(hdc, right - 2, top, 2, h);
    FillBox(hdc, left, top, w, 2);
    FillBox(hdc, left, bottom - 2, w, 2);
    SetDCAttr(hdc, DC_ATTR_BRUSH_COLOR, brush);
}

// Builds the width from four parallel lines, so the stroke grows down (flat lines) or right (steep
// ones) from the given points and is not centred on them. A line at exactly 45 degrees counts as
// steep. From (0, 0) to (100, 10) the copies are shifted by 0 to 3 in y.
void DrawWideLine(HDC hdc, int x1, int y1, int x2, int y2) {
    if (x1 == x2 && y1 == y2) return;
    const bool flat = std::abs(y2 - y1) < std::abs(x2 - x1);
    for (int k = 0; k < 4; k++) {
        const int dx = flat ? 0 : k, dy = flat ? k : 0;
        MoveTo(hdc, x1 + dx, y1 + dy);
        mg_LineTo(hdc, x2 + dx, y2 + dy);
    }
}

// Lays out the window and client rectangles. With rc the window moves to it, enlarged where it is
// too small for its parts; with null the window rectangle stays and only the client area is worked
// out again, as after a change of style or bars.
void ApplyWindowRect(HWND hwnd, const Rect* rc) {
    if (!IsValidHandle(hwnd)) return;
    WindowRecord* w = WinRecord(hwnd);
    const DWORD style = w->style;
    const bool main = IsMainKind(hwnd);
    // Other threads draw the frame and propagate paints while the owner
    // sizes the window: each rectangle is stored under the rectangles' lock.
    // Without a shown scroll bar, whose thumbs are measured on the client
    // rectangle set first, both are stored under one hold of it.
    const bool bars = ScrollBarShown(hwnd, SB_HORZ) || ScrollBarShown(hwnd, SB_VERT);
    Rect win = w->rcWindow;
    if (rc) {
        win = *rc;
        // The minimum goes by style bits, not by which bars are shown, so a bar that is hidden now
        // still has its room. With WMM_CYVSCROLL 10 and WMM_MINBARLEN 8, a vertical bar asks for 2
        // * (10 + 8) = 36 pixels of height.
        int minH = 0, minW = 0;
        if (HasMenuBar(hwnd)) minH += MenuBarHeight();
        if (style & STYLE_CAPTION) minH += CaptionHeightOf(style);
        if (style & STYLE_VSCROLL) minH += 2 * (M(WMM_CYVSCROLL) + M(WMM_MINBARLEN));
        if (style & STYLE_HSCROLL) minH += M(WMM_CYHSCROLL);
        if (style & STYLE_VSCROLL) minW += M(WMM_CXVSCROLL);
        if (main) minW += M(WMM_MINWIDTH);
        if (style & STYLE_HSCROLL) minW += 2 * (M(WMM_CXHSCROLL) + M(WMM_MINBARLEN));
        // Growth moves the bottom and right edges only, so the window keeps its position: top 50,
        // bottom 60 and a minimum of 40 give bottom 90.
        if (win.bottom - win.top < minH) win.bottom = win.top + minH;
        if (win.right - win.left < minW) win.right = win.left + minW;
        if (bars) SetWindowRects(hwnd, &win, nullptr);
    }
    const int bw = FrameWidthOf(style);
    Rect c = win;
    c.left += bw;
    c.right -= bw;
    c.bottom -= bw;
    c.top += (style & STYLE_CAPTION) ? CaptionHeightOf(style) : bw;
    // The menu bar is its own band between the caption and the client area:
    // the window sizes count it, and its items are drawn directly above the
    // client top, so it must not cover the caption or the client.
    if (HasMenuBar(hwnd)) c.top += MenuBarHeight();
    if (!bars) {
        SetWindowRects(hwnd, rc ? &win : nullptr, &c);
        return;
    }
    SetWindowRects(hwnd, nullptr, &c);
    // The thumbs are measured on the client rectangle set so far.
    if (ScrollBarShown(hwnd, SB_HORZ)) {
        ComputeThumb(hwnd, SB_HORZ);
        // Asked again because ComputeThumb hides the bar when its range is empty; the client area
        // then keeps the strip.
        if (ScrollBarShown(hwnd, SB_HORZ)) {
            c.bottom -= M(WMM_CYHSCROLL);
            SetWindowRects(hwnd, nullptr, &c);
        }
    }
    // The vertical bar comes second, so its thumb is measured on a client area already shortened
    // by the horizontal bar.
    if (ScrollBarShown(hwnd, SB_VERT)) {
        ComputeThumb(hwnd, SB_VERT);
        if (ScrollBarShown(hwnd, SB_VERT)) {
            c.right -= M(WMM_CXVSCROLL);
            SetWindowRects(hwnd, nullptr, &c);
        }
    }
}

// Takes a point in the space of rcWindow and answers with the first part that holds it, so the
// order of the tests matters: icon and buttons lie inside the caption and must come before it. The
// client area is not tested, and a point in it gets a frame code; HT_OUT is answered only for a
// bad handle.
int FrameHitTest(HWND hwnd, int x, int y) {
    if (!IsValidHandle(hwnd)) return HT_OUT;
    WindowRecord* w = WinRecord(hwnd);
    const DWORD style = w->style;
    for (int bar : {SB_HORZ, SB_VERT}) {
        if (!ScrollBarShown(hwnd, bar)) continue;
        Rect rc;
        GetScrollBarRect(hwnd, bar, &rc);
        if (InRect(x, y, rc.left, rc.top, rc.right, rc.bottom)) return bar == SB_HORZ ? HT_HSCROLL : HT_VSCROLL;
    }
    const int L = w->rcWindow.left, T = w->rcWindow.top, R = w->rcWindow.right, B = w->rcWindow.bottom;
    const int bw = FrameWidthOf(style);
    const bool menu = HasMenuBar(hwnd);
    if (!(style & STYLE_CAPTION)) {
        if (menu && InRect(x, y, L + bw, T + bw + 1, R - bw, T + bw + 1 + MenuBarHeight())) return HT_MENUBAR;
        return HT_BORDER;
    }
    const int ch = CaptionHeightOf(style);
    const Rect cap{L + bw, T + bw, R - bw, T + bw + ch};
    if (IsMainKind(hwnd) && w->icon) {
        // With T 0, a frame of 2, a caption of 30 and an icon 16 high, the top is 2 + (32 - 16) /
        // 2 = 10.
        const int top = T + bw + (bw + ch - M(WMM_ICONY)) / 2;
        if (InRect(x, y, L + bw, top, L + bw + M(WMM_ICONX), top + M(WMM_ICONY))) return HT_ICON;
    }
    const int sbH = M(WMM_SB_HEIGHT), sbW = M(WMM_SB_WIDTH), gap = M(WMM_SB_INTERX);
    // Buttons as tall as frame and caption together, or taller, start at the window's top edge
    // instead of being centred.
    const int btnTop = sbH < bw + ch ? T + bw + (bw + ch - sbH) / 2 : T;
    int right = R - bw - gap;  // right edge of the next button
    if (!(w->exStyle & EXSTYLE_NOCLOSEBOX)) {
        if (InRect(x, y, right - sbW, btnTop, right, btnTop + sbH)) return HT_CLOSEBUTTON;
        // Each button present moves the edge left for the next, and an absent one leaves no hole.
        // With R 200, frame 2, gap 2 and button width 20, close takes x 176 to 195, the first
        // caption button 152 to 171 and the second 130 to 149.
        right -= sbW + 2 * gap;
    }
    if (style & STYLE_CAPBUTTON1) {
        if (InRect(x, y, right - sbW, btnTop, right, btnTop + sbH)) return HT_CAPBUTTON1;
        right -= sbW + gap;
    }
    if ((style & STYLE_CAPBUTTON2) && InRect(x, y, right - sbW, btnTop, right, btnTop + sbH)) return HT_CAPBUTTON2;
    if (menu && InRect(x, y, cap.left, cap.bottom + 1, cap.right, cap.bottom + 1 + MenuBarHeight())) return HT_MENUBAR;
    if (InRect(x, y, cap.left, cap.top, cap.right, cap.bottom)) return HT_CAPTION;
    if (style & STYLE_NOSIZEFRAME) return HT_BORDER;
    // The resize zones are as deep as the caption is high. The left side is tried first, so it
    // wins in a window too narrow for both. In a window of 200 by 100 at 0, 0 with a caption of
    // 30, (10, 90) gives 41, (10, 50) gives 37, and whatever is in the middle columns below the
    // top zone gives 36.
    const int z = ch;
    if (x <= L + z) return y <= T + z ? 39 : y >= B - z ? 41 : 37;
    if (x >= R - z) return y <= T + z ? 40 : y >= B - z ? 42 : 38;
    return y <= T + z ? 35 : 36;
}

namespace {

// Leaves the brush set to this colour; code that needs the former brush must save it, as
// Rectangle2 does.
void Fill(HDC hdc, uint32_t color, int x, int y, int w, int h) {
    SetDCAttr(hdc, DC_ATTR_BRUSH_COLOR, color);
    FillBox(hdc, x, y, w, h);
}

// A one-pixel outline (l, t, r, b inclusive).
void Outline(HDC hdc, uint32_t color, int l, int t, int r, int b) {
    Fill(hdc, color, l, t, r - l + 1, 1);
    Fill(hdc, color, l, b, r - l + 1, 1);
    Fill(hdc, color, l, t, 1, b - t + 1);
    Fill(hdc, color, r, t, 1, b - t + 1);
}

// A part of a bitmap drawn at (x, y); a stretch when the size differs.
void DrawBitmapPart(HDC hdc, const Bitmap* bmp, int x, int y, int w, int h, int sx, int sy, int sw, int sh);

// Draws in window-relative coordinates, with W and H the window's size. Without STYLE_BORDER only
// a thick or thin frame gets a plain edge here; the inner rings of a thick frame are added by
// DrawCaption.
void DrawBorder(HWND hwnd, HDC hdc, int W, int H) {
    WindowRecord* w = WinRecord(hwnd);
    const DWORD style = w->style;
    if (!(style & STYLE_BORDER)) {
        if (style & (STYLE_THICKFRAME | STYLE_THINFRAME)) {
            const uint32_t c = ColorOf(hwnd, 62);
            Fill(hdc, c, 0, 0, W - 1, 2);
            Fill(hdc, c, 0, 0, 2, H - 1);
            Fill(hdc, c, W - 1, 0, 2, H - 1);
            Fill(hdc, c, 0, H - 2, W - 1, 2);
        }
        return;
    }
    // A top-level control has a border two pixels wide whatever WMM_BORDER says: one colour for
    // the two list-like classes, a separate outer and inner line for the rest.
    if (w->kind == TYPE_CONTROL && (w->exStyle & EXSTYLE_TOPLEVEL)) {
        if (IsControlOfClass(hwnd, "ListView") || IsControlOfClass(hwnd, "MonthCalendar")) {
            SetDCAttr(hdc, DC_ATTR_PEN_COLOR, ColorOf(hwnd, 67));
            Rectangle2(hdc, 0, 0, W, H);
        } else {
            Outline(hdc, ColorOf(hwnd, 74), 0, 0, W - 1, H - 1);
            Outline(hdc, ColorOf(hwnd, 75), 1, 1, W - 2, H - 2);
        }
        return;
    }
    const int bw = M(WMM_BORDER);
    const int ch = (style & STYLE_CAPTION) ? CaptionHeightOf(style) : 0;
    // The picture holds the four corners as quarters, each scaled to a square of the border's
    // width. Without the picture this step is passed over.
    if (const Bitmap* corners = GetStockBitmap("corners", -1, -1)) {
        const int hw = static_cast<int>(corners->bmWidth) / 2, hh = static_cast<int>(corners->bmHeight) / 2;
        DrawBitmapPart(hdc, corners, 0, 0, bw, bw, 0, 0, hw, hh);
        DrawBitmapPart(hdc, corners, 0, H - bw, bw, bw, 0, hh, hw, hh);
        DrawBitmapPart(hdc, corners, W - bw, 0, bw, bw, hw, 0, hw, hh);
        DrawBitmapPart(hdc, corners, W - bw, H - bw, bw, bw, hw, hh, hw, hh);
    }
    for (int i = 0; i < bw; i++) {
        // Rings go from the outside in, the innermost with its own colour once the border is wider
        // than 2: a width of 4 uses 74, 74, 75, 76, a width of 3 uses 74, 74, 76, and a width of 2
        // only 74.
        const int idx = i < 2 ? 74 : (bw > 2 && i == bw - 1) ? 76 : 75;
        const uint32_t c = ColorOf(hwnd, idx);
        // With a caption the top edge is not drawn and the side columns start at the caption
        // height, leaving the band above to DrawCaption.
        if (!ch) Fill(hdc, c, bw, i, W - 2 * bw, 1);
        Fill(hdc, c, W - i - 1, ch, 1, H - ch);
        Fill(hdc, c, i, ch, 1, H - ch);
        Fill(hdc, c, bw, H - i - 1, W - 2 * bw, 1);
    }
}

void DrawBitmapPart(HDC hdc, const Bitmap* bmp, int x, int y, int w, int h, int sx, int sy, int sw, int sh) {
    // Nearest-pixel copy through fills the DC clips: each row's runs of one
    // colour as one fill, since a caption stretched across a dialog is a few
    // colours wide and hundreds of pixels long.
    if (!bmp || !bmp->bmBits || w <= 0 || h <= 0 || sw <= 0 || sh <= 0) return;
    // Runs in the key colour are skipped, so what was drawn before shows through them.
    const bool keyed = bmp->bmType & BMP_TYPE_COLORKEY;
    for (int j = 0; j < h; j++) {
        // Scaling rounds down: 4 source rows stretched to 8 are read as 0, 0, 1, 1, 2, 2, 3, 3.
        const int by = sy + j * sh / h;
        int start = 0;
        uint32_t run = 0;
        // The loop goes one step past the row to flush the last run. For pixels A A B, step 2
        // fills two pixels of A, and step 3, which reads no pixel, fills the one of B.
        for (int i = 0; i <= w; i++) {
            const uint32_t p = i < w ? GetPixelInBitmap(bmp, sx + i * sw / w, by) : 0;
            if (i > 0 && i < w && p == run) continue;
            if (i > start && !(keyed && run == bmp->bmColorKey)) Fill(hdc, run, x + start, y + j, i - start, 1);
            start = i;
            run = p;
        }
    }
}

// Also draws the inner rings of a thick frame, and does so before the caption test, so they appear
// on windows without a caption too. With a caption it narrows the DC's clip for good, so it has to
// be the last drawing on that DC.
void DrawCaption(HWND hwnd, HDC hdc, int W, int H) {
    WindowRecord* w = WinRecord(hwnd);
    const DWORD style = w->style;
    const bool active = IsFrameActive(hwnd);
    if ((style & STYLE_THICKFRAME) && !(style & STYLE_BORDER)) {
        const uint32_t c = ColorOf(hwnd, active && !(style & STYLE_NOHILITEFRAME) ? 63 : 62);
        // Starts at 1 so that the outermost pixel line keeps the colour DrawBorder gave it.
        for (int i = 1; i < M(WMM_THICKFRAME); i++) Outline(hdc, c, i, i, W - i - 1, H - i - 1);
    }
    if (!(style & STYLE_CAPTION)) return;
    const int bw = FrameWidthOf(style);
    const int ch = CaptionHeightOf(style);
    const Rect capClip{0, 0, W, bw + ch};
    ClipRectIntersect(hdc, &capClip);
    const Bitmap* capBmp = GetStockBitmap(style & STYLE_EXTRACAPTION ? "winextra_caption" : "caption", -1, -1);
    // The picture is visible only on windows without a border or thick frame and on extra
    // captions, where it is stretched from the window's corner across the full width. Otherwise it
    // only supplies the height and the band is a plain fill.
    if (capBmp) {
        const int bh = static_cast<int>(capBmp->bmHeight), bwid = static_cast<int>(capBmp->bmWidth);
        if (!(style & (STYLE_BORDER | STYLE_THICKFRAME))) {
            DrawBitmapPart(hdc, capBmp, bw, bw, W - 3 * bw, bh, 0, 0, bwid, bh);
        } else if (style & STYLE_EXTRACAPTION) {
            DrawBitmapPart(hdc, capBmp, 0, 0, W, bh, 0, 0, bwid, bh);
        } else {
            // The configured caption colour (active or not), not a fixed
            // red: the caption text colours are chosen to read on it.
            Fill(hdc, GetWindowElementColorEx(hwnd, IsFrameActive(hwnd) ? WEC_BKC_CAPTION_HILITE : WEC_BKC_CAPTION_NORMAL),
                 bw, bw, W - 2 * bw, ch);
        }
    }
    const Bitmap& strip = SystemBitmap[0];
    // The strip holds four button pictures side by side: 3 for close, 0 or 2 for the first caption
    // button and its alternate state, 1 for the second.
    const int f = static_cast<int>(strip.bmWidth) / 4;
    const bool closeBox = !(w->exStyle & EXSTYLE_NOCLOSEBOX);
    const int gap = M(WMM_SB_INTERX), sbH = M(WMM_SB_HEIGHT);
    // x is the left edge of the next button and, once all are drawn, the limit for the title. With
    // W 200, gap 2 and pictures 20 wide, close is drawn at 176 and x moves on to 152.
    int x = W - 2 * gap - (closeBox ? f : M(WMM_SB_WIDTH));
    const int sh = static_cast<int>(strip.bmHeight);
    const int y = closeBox ? (sh > bw + ch ? 0 : (bw + ch - sh) / 2) : (sbH >= ch ? bw : bw + (ch - sbH) / 2);
    auto button = [&](int frame) {
        DrawBitmapPart(hdc, &strip, x, y, f, sh, frame * f, 0, f, sh);
        x -= f + 2 * gap;
    };
    if (f > 0) {
        if (closeBox) button(3);
        if (style & STYLE_CAPBUTTON1) button(style & STYLE_CAPBUTTON1_ALT ? 2 : 0);
        if (style & STYLE_CAPBUTTON2) button(1);
    }
    if (!w->caption || !*w->caption) return;
    // Falls back through slots 1 and 0 when the preferred font is not loaded; with none the title
    // is left out. These returns come before SelectFont, so there is nothing to restore.
    LogFont* font = g_SysLogFont[IsCvbsOutput(g_CurOutput.load()) ? 6 : 3];
    if (!font) font = g_SysLogFont[1];
    if (!font) font = g_SysLogFont[0];
    if (!font) return;
    LogFont* oldFont = SelectFont(hdc, font);
    SetTextColor(hdc, ColorOf(hwnd, style & STYLE_EXTRACAPTION ? 1 : 0));
    SetBkColor(hdc, ColorOf(hwnd, active ? 20 : 19));
    SetBkMode(hdc, 1);
    Size ext{};
    GetTextExtent(hdc, w->caption, -1, &ext);
    const int tw = ext.cx, th = ext.cy;
    const int v = capBmp ? std::abs(static_cast<int>(capBmp->bmHeight) - th) / 2 : 0;
    const int top = bw + v - 1;
    const int iconW = IsMainKind(hwnd) && w->icon ? M(WMM_ICONX) : 0;
    const int avail = x - 2 * gap - iconW;
    // A title that does not fit between the icon and the buttons is shortened to the room left, or
    // dropped when there is none.
    if (tw >= avail) {
        if (avail > 0) TextOutOmitted(hdc, 2 * gap, top, w->caption, -1, avail);
    } else if (x >= W / 2 + iconW + tw / 2) {
        // Centred only if its right half stays clear of the buttons: with W 200, x 152, no icon
        // and a title 60 wide, 152 >= 100 + 30 holds and it starts at 70. Extra captions are set
        // at the left instead.
        TextOut(hdc, style & STYLE_EXTRACAPTION ? 3 * gap : (W - tw) / 2 + iconW, top, w->caption);
    } else {
        // Fits, but centring would run into the buttons, so it ends at x: a title 120 wide with x
        // 152 starts at 32.
        TextOut(hdc, x - tw, top, w->caption);
    }
    // The DC goes back to the shared pool, so it gets its former font again.
    SelectFont(hdc, oldFont);
}

}  // namespace

// Draws the border, bars, caption and menu bar; rc, relative to the window, limits the drawing and
// null means all of it. Nothing is drawn while g_LangSwitchState is set.
void DrawWindowFrame(HWND hwnd, const Rect* rc) {
    if (!IsValidHandle(hwnd) || hwnd == __mg_hwnd_desktop) return;
    if (g_LangSwitchState) return;
    // A window DC of a hidden window draws nothing: the frame of a hidden
    // control (a drop-down list resized for each item added) is skipped, and
    // so is that of a window with no border, caption or shown bar (most
    // controls of a page), for which no DC is taken.
    const DWORD style = WinRecord(hwnd)->style;
    const bool framed = (style & (STYLE_BORDER | STYLE_THICKFRAME | STYLE_THINFRAME | STYLE_CAPTION)) ||
                        ScrollBarShown(hwnd, SB_HORZ) || ScrollBarShown(hwnd, SB_VERT);
    // A DC of the whole window, not of its client area, so 0, 0 is the frame's corner. It is also
    // 0 when every pooled DC is lent out, and the frame is then not drawn.
    HDC hdc = framed && mg_IsWindowVisible(hwnd) ? mg_GetDC(hwnd) : 0;
    if (!hdc) {
        // A main window without a frame can still have a menu bar, which gets a DC of its own
        // here.
        if (HasMenuBar(hwnd) && (hdc = mg_GetDC(hwnd))) {
            PaintMenuBar(hwnd, hdc, rc);
            mg_ReleaseDC(hdc);
        }
        return;
    }
    if (rc) ClipRectIntersect(hdc, rc);
    // Frames are drawn by the invalidating thread, maybe not the window's own.
    Rect win;
    GetWindowRects(hwnd, &win, nullptr);
    const int W = win.right - win.left, H = win.bottom - win.top;
    DrawBorder(hwnd, hdc, W, H);
    DrawScrollBars(hwnd, hdc);
    DrawCaption(hwnd, hdc, W, H);
    mg_ReleaseDC(hdc);
    // The caption left its DC clipped to the caption band; the bar lies below it.
    if (HasMenuBar(hwnd) && (hdc = mg_GetDC(hwnd))) {
        PaintMenuBar(hwnd, hdc, rc);
        mg_ReleaseDC(hdc);
    }
}
