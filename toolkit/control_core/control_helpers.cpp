// The notification road, system texts and the painters every control shares.
// Painters set the pen or brush colour they draw with and leave it so.
#include "control_helpers.h"
#include "toolkit/control_core/control_font.h"

#include <atomic>
#include <cstdlib>
#include <cstring>

#include "bitmap.h"
#include "caret.h"
#include "dc.h"
#include "draw.h"
#include "element_colors.h"
#include "font.h"
#include "memdc.h"
#include "outputs.h"
#include "paint.h"
#include "resource.h"
#include "text.h"
#include "toolkit/window/frame_strokes.h"
#include "toolkit/window/window_internal.h"
#include "window_attributes.h"

namespace {

using frame_strokes::Fill;
using frame_strokes::Line3;
using frame_strokes::RoleColor;

// Swaps the two values when needed, so that *a <= *b afterwards and the frame painters accept
// their corners in either order.
void Order(int* a, int* b) {
    if (*a > *b) {
        int t = *a;
        *a = *b;
        *b = t;
    }
}

// Handle 0 stands for the screen DC and maps to g_ScreenDC without going through DCRecord.
DeviceContext* DCOf(HDC hdc) { return hdc ? DCRecord(hdc) : &g_ScreenDC; }

bool Disabled(HWND hwnd) { return GetWindowStyle(hwnd) & STYLE_DISABLED; }
bool Transparent(HWND hwnd) { return GetWindowExStyle(hwnd) & EXSTYLE_TRANSPARENT; }

// The DC a painter draws on: the given one or a client DC of its own,
// clipped to the given rectangle; box is the client rectangle.
class PainterDC {
public:
    // A zero hdc makes the painter fetch a client DC of its own. box_ is read as the whole client
    // rectangle even when a clip is given, so painters may fill all of box and leave it to the
    // clip to limit what changes.
    PainterDC(HWND hwnd, HDC hdc, const Rect* clip) : owned_(hdc == 0) {
        hdc_ = owned_ ? GetClientDC(hwnd) : hdc;
        mg_GetClientRect(hwnd, &box_);
        if (hdc_ && clip) ClipRectIntersect(hdc_, clip);
    }
    // Only a DC fetched by the constructor is released; a given one still belongs to the caller.
    ~PainterDC() {
        if (owned_ && hdc_) mg_ReleaseDC(hdc_);
    }
    // A copy would release the same DC a second time.
    PainterDC(const PainterDC&) = delete;
    PainterDC& operator=(const PainterDC&) = delete;
    bool ok() const { return hdc_ != 0; }
    HDC dc() const { return hdc_; }
    const Rect& box() const { return box_; }

private:
    bool owned_;
    HDC hdc_;
    Rect box_{};
};

// Keeps the window's caret off the picture while a painter draws over it.
class CaretOff {
public:
    // Remembers whether this call really hid the caret, so that the destructor shows it only if it
    // was hidden here.
    explicit CaretOff(HWND hwnd) : hwnd_(hwnd), hidden_(mg_HideCaret(hwnd) == 1) {}
    ~CaretOff() {
        if (hidden_) mg_ShowCaret(hwnd_);
    }
    CaretOff(const CaretOff&) = delete;
    CaretOff& operator=(const CaretOff&) = delete;

private:
    HWND hwnd_;
    bool hidden_;
};

// Right and bottom are exclusive: a rectangle from 2 to 10 fills 8 pixels, 2 to 9.
void FillRect(HDC hdc, DWORD brush, const Rect& rc) {
    Fill(hdc, brush, rc.left, rc.top, rc.right - rc.left, rc.bottom - rc.top);
}

}  // namespace

// ---- notification and text -------------------------------------------------------

void ShowEnabledState(HWND hwnd, WPARAM enable, BOOL erase) {
    if (enable)
        ExcludeWindowStyle(hwnd, STYLE_DISABLED);
    else
        IncludeWindowStyle(hwnd, STYLE_DISABLED);
    // The style is changed first, so the repaint asked for here already finds the new state.
    mg_InvalidateRect(hwnd, nullptr, erase);
}

namespace {

// Atomic, so one thread can swap the hook while another is sending a notification.
std::atomic<NotifyHook> g_NotifyHook{nullptr};

}  // namespace

// Hands back the hook installed before, which lets a caller restore it later; null switches the
// hook off.
NotifyHook SetNotifyHook(NotifyHook hook) { return g_NotifyHook.exchange(hook); }

// A notification passes the check for a disabled owner, then the hook, then one receiver: the
// control's own callback or, without one, the parent through MSG_COMMAND. addData reaches only the
// callback.
void NotifyParentEx(HWND hwnd, int id, int code, DWORD_PTR addData) {
    HWND parent = mg_GetParent(hwnd);
    HWND owner = GetMainWindowOf(parent);
    // A disabled dialog or main window (an owner under a modal dialog) hears
    // nothing from its controls.
    if (mg_IsWindow(owner) && (GetWindowStyle(owner) & STYLE_DISABLED)) return;
    // Loaded once into a local, so a concurrent SetNotifyHook cannot turn it null between the test
    // and the call. The hook does not replace delivery, which goes on after it.
    if (NotifyHook hook = g_NotifyHook.load()) hook(hwnd, id, code);
    if (NOTIFPROC proc = GetNotificationCallback(hwnd)) {
        proc(hwnd, id, code, addData);
        return;
    }
    // The code goes into bits 16 to 31 and the id into the low 16: id 5 with code 2 gives 0x20005.
    // Masking as uint32_t keeps a negative code from spreading into higher bits, so -1 becomes
    // 0xFFFF.
    WPARAM command = (static_cast<WPARAM>(static_cast<uint32_t>(code) & 0xFFFFu) << 16) |
                     (static_cast<uint32_t>(id) & 0xFFFFu);
    mg_SendNotifyMessage(parent, MSG_COMMAND, command, static_cast<LPARAM>(hwnd));
}

// Left and top belong to the rectangle, right and bottom do not: 0 to 10 contains 9 but not 10. A
// null rectangle contains nothing.
BOOL PtInRectXY(const Rect* rc, int x, int y) {
    return rc && x >= rc->left && x < rc->right && y >= rc->top && y < rc->bottom;
}

// ---- 3D primitives ------------------------------------------------------------------

void Draw3DControlFrameEx(HDC hdc, HWND hwnd, int x0, int y0, int x1, int y1, DWORD flags, DWORD fillColor) {
    // Once ordered, the corners are inclusive, unlike those of a Rect: the outer lines run on r
    // and b themselves.
    Order(&x0, &x1);
    Order(&y0, &y1);
    const int l = x0, t = y0, r = x1, b = y1;
    const DWORD normal = RoleColor(hwnd, WEC_WEC_3DBOX_NORMAL);
    const DWORD reverse = RoleColor(hwnd, WEC_WEC_3DBOX_REVERSE);
    const DWORD light = RoleColor(hwnd, WEC_WEC_3DBOX_LIGHT);
    const DWORD dark = RoleColor(hwnd, WEC_WEC_3DBOX_DARK);
    // Fills only inside the outer ring: corners 0 and 10 give a start of 1 and a size of 9, so
    // pixels 1 to 9.
    if (flags & FRAME_FILL) Fill(hdc, fillColor, l + 1, t + 1, r - l - 1, b - t - 1);
    // Variant 1 draws two complete rings. Any other value draws a complete outer ring but an inner
    // line on the bottom and right only.
    if ((flags & FRAME_VARIANT_MASK) == 1) {
        Line3(hdc, reverse, l, b, l, t, r, t);
        Line3(hdc, light, l, b, r, b, r, t);
        Line3(hdc, dark, l + 1, b - 1, l + 1, t + 1, r - 1, t + 1);
        Line3(hdc, normal, l + 1, b - 1, r - 1, b - 1, r - 1, t + 1);
    } else {
        Line3(hdc, light, l, b, l, t, r, t);
        // The reverse colour goes on round the box from where light ended.
        SetPenColor(hdc, reverse);
        // Starts from the current position, (r, t), where Line3 ended. A call that moves the
        // position must not come between, or the right edge would start elsewhere.
        mg_LineTo(hdc, r, b);
        mg_LineTo(hdc, l, b);
        Line3(hdc, dark, l + 1, b - 1, r - 1, b - 1, r - 1, t + 1);
    }
}

void DrawFlatControlFrameEx(HDC hdc, HWND, int x0, int y0, int x1, int y1, int corner, DWORD flags,
                            DWORD fillColor) {
    Order(&x0, &x1);
    Order(&y0, &y1);
    int l = x0, t = y0, r = x1, b = y1;
    // Unlike the 3D frame, this fill includes the border pixels, hence the + 1; the border is
    // drawn over it afterwards.
    if (flags & FRAME_FILL) Fill(hdc, fillColor, l, t, r - l + 1, b - t + 1);
    SetPenColor(hdc, WinElementColors[WEC_WEC_FRAME_BORDER]);
    if (corner < 1) {
        mg_Rectangle(hdc, l, t, r, b);
        return;
    }
    // Only the cut-corner outline is affected, since the plain rectangle has returned by now:
    // variant 0 pulls its right and bottom in by one pixel.
    if ((flags & FRAME_VARIANT_MASK) == 0) {
        r--;
        b--;
    }
    const int c = corner;
    // The first point is repeated at the end to close the outline. With l = t = 0, r = 20, b = 10
    // and c = 3 it runs (3,0), (17,0), (20,3), (20,7), (17,10), (3,10), (0,7), (0,3) and back to
    // (3,0).
    const Point octagon[] = {{l + c, t}, {r - c, t}, {r, t + c}, {r, b - c}, {r - c, b},
                             {l + c, b}, {l, b - c}, {l, t + c}, {l + c, t}};
    PolyLineTo(hdc, octagon, static_cast<int>(sizeof octagon / sizeof octagon[0]));
}

void DisabledTextOutEx(HDC hdc, HWND hwnd, int x, int y, const char* text) {
    if (!text) return;
    SetBkMode(hdc, BM_TRANSPARENT);
    SetBkColor(hdc, mg_IsWindow(hwnd) ? GetWindowBkColor(hwnd) : 0);
    SetTextColor(hdc, RoleColor(hwnd, WEC_WEC_3DBOX_LIGHT));
    // The light copy, one pixel down and right, has to come first; the dark text then covers it
    // and leaves only a light edge showing.
    TextOutLen(hdc, x + 1, y + 1, text, -1);
    SetTextColor(hdc, RoleColor(hwnd, WEC_WEC_3DBOX_DARK));
    TextOutLen(hdc, x, y, text, -1);
}

// Treats the bitmap as three equal slices: the first and last are drawn once at the ends of the
// box, and the middle one is repeated between them. Across the other direction the bitmap is
// centred at its own size.
void DrawBoxFromBitmap(HDC hdc, const Rect* box, const Bitmap* bmp, BOOL horizontal, BOOL clip) {
    if (!box || !bmp) return;
    if (clip) ClipRectIntersect(hdc, box);
    const int w = static_cast<int>(bmp->bmWidth), h = static_cast<int>(bmp->bmHeight);
    if (horizontal) {
        // Division drops a remainder: a width of 32 gives slices of 10, and the last two columns
        // are not used.
        const int slice = w / 3;
        // A bitmap under three pixels wide gives slice 0, with which the loop below would never
        // advance.
        if (slice <= 0) return;
        const int y = (box->top + box->bottom - h) >> 1;
        FillBoxWithBitmapPiece(hdc, box->left, y, slice, h, 0, 0, 0, 0, bmp, 0);
        // The last middle slice may run into the end piece. In a box from 0 to 100 with slices of
        // 30, the middle is drawn at 30 and 60, reaching 90, and the end piece at 70 then covers
        // the overlap. So the end piece must be drawn last.
        for (int x = box->left + slice; x < box->right - slice; x += slice)
            FillBoxWithBitmapPiece(hdc, x, y, slice, h, 0, 0, slice, 0, bmp, 0);
        FillBoxWithBitmapPiece(hdc, box->right - slice, y, slice, h, 0, 0, 2 * slice, 0, bmp, 0);
    } else {
        const int slice = h / 3;
        if (slice <= 0) return;
        const int x = (box->left + box->right - w) >> 1;
        FillBoxWithBitmapPiece(hdc, x, box->top, w, slice, 0, 0, 0, 0, bmp, 0);
        // The same tiling turned by 90 degrees, with the end piece again drawn last over any
        // overlap.
        for (int y = box->top + slice; y < box->bottom - slice; y += slice)
            FillBoxWithBitmapPiece(hdc, x, y, w, slice, 0, 0, 0, slice, bmp, 0);
        FillBoxWithBitmapPiece(hdc, x, box->bottom - slice, w, slice, 0, 0, 0, 2 * slice, bmp, 0);
    }
}

// ---- control painters -------------------------------------------------------------

int EraseContainerBackground(HWND hwnd, HDC hdc, const Rect* clip) {
    if (Transparent(hwnd)) return 0;
    // Declared before pdc and so destroyed after it: a DC owned by pdc is released before the
    // caret is shown again.
    CaretOff caret(hwnd);
    PainterDC pdc(hwnd, hdc, clip);
    if (!pdc.ok()) return 0;
    ExcludeScrolledArea(hwnd, pdc.dc());
    DWORD color;
    // Disabled wins over the class test; an enabled "container" control takes its parent's
    // background colour instead of its own.
    if (Disabled(hwnd))
        color = WinElementColors[WEC_BKC_CAPTION_DISABLED];
    else if (IsControlOfClass(hwnd, "container"))
        color = GetWindowBkColor(mg_GetParent(hwnd));
    else
        color = GetWindowBkColor(hwnd);
    FillRect(pdc.dc(), color, pdc.box());
    return 0;
}

int EraseTrackBarBackground(HWND hwnd, HDC hdc, const Rect* clip) {
    if (Transparent(hwnd)) return 0;
    PainterDC pdc(hwnd, hdc, clip);
    if (!pdc.ok()) return 0;
    const Rect& box = pdc.box();
    if (Disabled(hwnd)) {
        FillRect(pdc.dc(), WinElementColors[WEC_BKC_CONTROL_SELECTED], box);
        return 0;
    }
    const int w = box.right - box.left;
    // The upper half is rounded down and the lower one takes the rest, so a height of 25 splits
    // into 12 and 13 with no row left over.
    const int top = (box.bottom - box.top) >> 1;
    Fill(pdc.dc(), WinElementColors[WEC_BKC_ONERASE_TOP], box.left, box.top, w, top);
    Fill(pdc.dc(), WinElementColors[WEC_BKC_ONERASE_BOTTOM], box.left, box.top + top, w,
         box.bottom - box.top - top);
    return 0;
}

int EraseCtrlBackgroundEx(HWND hwnd, HDC hdc, const Rect* box, const Bitmap* bmp) {
    if (Transparent(hwnd)) return 0;
    PainterDC pdc(hwnd, hdc, box);
    if (!pdc.ok()) return 0;
    // The given box serves both as the clip and as the area to fill; without it the area is the
    // whole client rectangle.
    const Rect area = box ? *box : pdc.box();
    if (bmp) {
        // With a bitmap, drawing depends on one of these style bits being set; with none of them
        // the function returns without painting.
        if (GetWindowStyle(hwnd) & (0x800u | 0x200u | 0x8000u)) {
            FillBoxWithBitampCombineEx(pdc.dc(), area.left, pdc.box().top, area.right - area.left, 0, bmp, TRUE,
                                       TRUE, FALSE, 0);
            // The time labels and ticks lie below the band: they are drawn
            // for the track colour, so the rest of the bar gets it too.
            const int below = pdc.box().top + static_cast<int>(bmp->bmHeight);
            if (below < area.bottom)
                FillRect(pdc.dc(), RoleColor(hwnd, WEC_BKC_TIMETAGTRACK_NORMAL),
                         Rect{area.left, below, area.right, area.bottom});
        }
        return 0;
    }
    FillRect(pdc.dc(), RoleColor(hwnd, WEC_BKC_TIMETAGTRACK_NORMAL), area);
    return 0;
}

int FillCtrlBackground(HWND hwnd, HDC hdc, const Rect* clip) {
    if (Transparent(hwnd)) return 0;
    PainterDC pdc(hwnd, hdc, clip);
    if (!pdc.ok()) return 0;
    FillRect(pdc.dc(),
             WinElementColors[Disabled(hwnd) ? WEC_BKC_CAPTION_DISABLED : WEC_BKC_CONTROL_NORMAL], pdc.box());
    return 0;
}

int FillCtrlBackgroundFramed(HWND hwnd, HDC hdc, const Rect* clip) {
    // No transparency test: a transparent control still gets its frame.
    PainterDC pdc(hwnd, hdc, clip);
    if (!pdc.ok()) return 0;
    DWORD fill = WinElementColors[Disabled(hwnd) ? WEC_BKC_CAPTION_DISABLED : WEC_BKC_CONTROL_NORMAL];
    DrawCtrlRoundFrame(fill, &pdc.box(), pdc.dc(), GetWindowStyle(hwnd), GetWindowExStyle(hwnd), TRUE);
    return 0;
}

int FillStaticBackgroundFramed(HWND hwnd, HDC hdc, const Rect* clip) {
    if (Transparent(hwnd)) return 0;
    PainterDC pdc(hwnd, hdc, clip);
    if (!pdc.ok()) return 0;
    DWORD fill = Disabled(hwnd) ? WinElementColors[WEC_BKC_CAPTION_DISABLED] : szExtraColors[EXC_BKC_STATIC];
    // FALSE leaves out the right edge of the frame, which FillCtrlBackgroundFramed does draw.
    DrawCtrlRoundFrame(fill, &pdc.box(), pdc.dc(), GetWindowStyle(hwnd), GetWindowExStyle(hwnd), FALSE);
    return 0;
}

int EraseCtrlPlainBackground(HWND hwnd, HDC hdc, const Rect* rc) {
    CaretOff caret(hwnd);
    // No clip is passed, because rc may still be in screen coordinates here; it limits the fill
    // only after the conversion below.
    PainterDC pdc(hwnd, hdc, nullptr);
    if (!pdc.ok()) return 0;
    ExcludeScrolledArea(hwnd, pdc.dc());
    Rect area = pdc.box();
    if (rc) {
        area = *rc;
        // A main window's rectangle is taken as screen coordinates, a control's as client
        // coordinates already.
        if (IsMainWindow(hwnd)) {
            mg_ScreenToClient(hwnd, &area.left, &area.top);
            mg_ScreenToClient(hwnd, &area.right, &area.bottom);
        }
    }
    FillRect(pdc.dc(), GetWindowBkColor(hwnd), area);
    return 0;
}

// Draws in layers: the fill, the four edges, then the corner pieces over the edges. Returns 0, or
// -1 when rc is null or a needed corner bitmap is not found.
int DrawCtrlRoundFrame(DWORD fillColor, const Rect* rc, HDC hdc, DWORD style, DWORD exStyle, BOOL rightEdge) {
    if (!rc) return -1;
    const Bitmap* corner = nullptr;
    if (exStyle & CTRL_CORNER_MASK) {
        // Looked up before any drawing, so a failed lookup leaves the picture untouched.
        corner = GetStockBitmap((style & STYLE_DISABLED) ? "editcorner_dis" : "editcorner", 0, 0);
        if (!corner) return -1;
    }
    const int l = rc->left, t = rc->top, r = rc->right, b = rc->bottom;
    if (!(exStyle & EXSTYLE_TRANSPARENT)) Fill(hdc, fillColor, l, t, r - l, b - t);

    SetBrushColor(hdc, RGB2Pixel(hdc, 204, 204, 204));
    // An edge is two pixels thick as soon as one of its two corners is flagged, otherwise one.
    // With r = 100, a thick right edge covers columns 98 and 99.
    const bool leftWide = exStyle & (CTRL_CORNER_TOPLEFT | CTRL_CORNER_BOTTOMLEFT);
    const bool topWide = exStyle & (CTRL_CORNER_TOPLEFT | CTRL_CORNER_TOPRIGHT);
    const bool rightWide = exStyle & (CTRL_CORNER_TOPRIGHT | CTRL_CORNER_BOTTOMRIGHT);
    const bool bottomWide = exStyle & (CTRL_CORNER_BOTTOMLEFT | CTRL_CORNER_BOTTOMRIGHT);
    FillBox(hdc, l, t, leftWide ? 2 : 1, b - t);
    FillBox(hdc, l, t, r - l, topWide ? 2 : 1);
    if (rightEdge) FillBox(hdc, rightWide ? r - 2 : r - 1, t, rightWide ? 2 : 1, b - t);
    FillBox(hdc, l, bottomWide ? b - 2 : b - 1, r - l, bottomWide ? 2 : 1);

    if (corner) {
        // The bitmap holds the four corners as quadrants. A 16 by 16 one gives pieces of 8 by 8,
        // the bottom right one read from offset (8, 8).
        const int qw = static_cast<int>(corner->bmWidth) / 2, qh = static_cast<int>(corner->bmHeight) / 2;
        if (exStyle & CTRL_CORNER_BOTTOMLEFT)
            FillBoxWithBitmapPiece(hdc, l, b - qh, qw, qh, 0, 0, 0, qh, corner, 0);
        if (exStyle & CTRL_CORNER_TOPLEFT) FillBoxWithBitmapPiece(hdc, l, t, qw, qh, 0, 0, 0, 0, corner, 0);
        if (exStyle & CTRL_CORNER_BOTTOMRIGHT)
            FillBoxWithBitmapPiece(hdc, r - qw, b - qh, qw, qh, 0, 0, qw, qh, corner, 0);
        if (exStyle & CTRL_CORNER_TOPRIGHT)
            FillBoxWithBitmapPiece(hdc, r - qw, t, qw, qh, 0, 0, qw, 0, corner, 0);
    }
    return 0;
}

int DrawEditBackground(HWND hwnd, HDC hdc, const Rect* clip, const Rect* inner) {
    if (Transparent(hwnd)) return 0;
    CaretOff caret(hwnd);
    PainterDC pdc(hwnd, hdc, clip);
    if (!pdc.ok()) return 0;
    const bool disabled = Disabled(hwnd);
    const Bitmap* bmp = GetStockBitmap(disabled ? "edit_bk_dis" : "edit_bk", 0, 0);
    const Rect& box = pdc.box();
    if (bmp) {
        const DWORD ex = GetWindowExStyle(hwnd);
        BOOL head = FALSE, tail = FALSE;
        // The first match decides: with the top-left flag set, only head is set, whatever the
        // other flags are. Without a corner flag both stay FALSE.
        if (ex & CTRL_CORNER_TOPLEFT)
            head = TRUE;
        else if (ex & CTRL_CORNER_BOTTOMRIGHT)
            tail = TRUE;
        else if (ex & (CTRL_CORNER_BOTTOMLEFT | CTRL_CORNER_TOPRIGHT))
            head = tail = TRUE;
        FillBoxWithBitampCombineEx(pdc.dc(), box.left, box.top, box.right - box.left, box.bottom - box.top, bmp,
                                   head, tail, FALSE, 0);
        return 0;
    }
    // Reached only without a stock bitmap. The default area leaves two pixels free on each side
    // for a border; inner replaces it and is ignored on the bitmap path.
    Rect area = inner ? *inner : Rect{box.left + 2, box.top + 2, box.right - 2, box.bottom - 2};
    FillRect(pdc.dc(), WinElementColors[disabled ? WEC_BKC_CAPTION_DISABLED : WEC_BKC_CONTROL_NORMAL], area);
    return 0;
}

LogFont* WindowFontOrSystem(HWND hwnd) {
    if (LogFont* f = GetWindowFont(hwnd)) return f;
    // Slot 1 is preferred and slot 0 is the fallback, the same order as in ChooseCtrlFontByStyle.
    return g_SysLogFont[1] ? g_SysLogFont[1] : g_SysLogFont[0];
}

LogFont* ChooseCtrlFontByStyle(HWND hwnd) {
    if (!IsControl(hwnd)) return nullptr;
    const DWORD ex = GetWindowExStyle(hwnd);
    int index;
    // The bits are tested in this order and the first one set wins; without any, the output type
    // picks slot 6 or 5.
    if (ex & 0x200u)
        index = 13;
    else if (ex & 0x8000u)
        index = 14;
    else if (ex & 0x2000000u)
        index = 15;
    else
        index = IsCvbsOutput(g_CurOutput) ? 6 : 5;
    LogFont* font = g_SysLogFont[index];
    if (!font) font = g_SysLogFont[1] ? g_SysLogFont[1] : g_SysLogFont[0];
    // Quietly: a font-change message here would repaint the control that is
    // painting.
    WinRecord(hwnd)->font = font;
    return font;
}

// Returns the font the DC held before, for the caller to select back, or null when hwnd is no
// control; in that case the DC is unchanged.
LogFont* SelectCtrlFontByStyle(HWND hwnd, HDC hdc) {
    LogFont* font = ChooseCtrlFontByStyle(hwnd);
    if (!font) return nullptr;
    LogFont* old = SelectFont(hdc, font);
    UpdateDCTextColorRamp(DCOf(hdc));
    return old;
}

// ---- colour fills -------------------------------------------------------------------

void CalcGradientSteps(int n, DWORD a, DWORD b, fixed steps[3]) {
    // Works byte by byte from the lowest, giving 16.16 steps that lead from b towards a. With
    // bytes 200 in a and 100 in b and n = 50, the step is 2.0, stored as 131072. The sign of n is
    // ignored, and abs(n) must stay below 32768 for the product to fit an int.
    for (int c = 0; c < 3; c++) {
        const int ac = static_cast<int>((a >> (8 * c)) & 0xFF);
        const int bc = static_cast<int>((b >> (8 * c)) & 0xFF);
        steps[c] = n == 0 ? bc * 65536 : fixdiv((ac - bc) * 65536, abs(n) * 65536);
    }
}

void DrawVertGradientBox(HDC hdc, DWORD first, DWORD second, int l, int t, int r, int b) {
    if (b <= t || r <= l) return;
    uint8_t c1[3], c2[3];
    Pixel2RGB(hdc, first, &c1[0], &c1[1], &c1[2]);
    Pixel2RGB(hdc, second, &c2[0], &c2[1], &c2[2]);
    // One less than the number of rows, since the first row takes no step. A single row gives 0,
    // which the step calculation must not divide by.
    const int span = b - t - 1;
    int64_t step[3];
    for (int c = 0; c < 3; c++) step[c] = span > 0 ? (int64_t{c2[c]} - c1[c]) * 65536 / span : 0;
    // Goes upwards: the bottom row gets the first colour and the top row approaches the second.
    // For a channel from 100 to 200 over 11 rows the step is 10.0, so the sixth row from the
    // bottom gets 150.
    for (int y = b - 1; y >= t; y--) {
        const int64_t k = b - 1 - y;
        uint8_t v[3];
        for (int c = 0; c < 3; c++) v[c] = static_cast<uint8_t>(((int64_t{c1[c]} << 16) + k * step[c]) >> 16);
        SetPenColor(hdc, RGB2Pixel(hdc, v[0], v[1], v[2]));
        MoveTo(hdc, l, y);
        mg_LineTo(hdc, r - 1, y);
    }
}

void FillTwoToneBox(HDC hdc, DWORD first, DWORD second, int l, int t, int r, int b) {
    if (b <= t || r <= l) return;
    // The first colour takes two fifths, rounded down, and the second the rest: a height of 12
    // splits into 4 and 8.
    const int band = (b - t) * 2 / 5;
    Fill(hdc, first, l, t, r - l, band);
    Fill(hdc, second, l, t + band, r - l, b - t - band);
}

// Only left, top and right of the rectangle are used; its bottom does not limit the height, which
// is passed as 0.
int FillRectWithBitmapSlices(HDC hdc, const Rect* rc, const Bitmap* bmp) {
    if (!rc || !bmp) return -1;
    FillBoxWithBitampCombineEx(hdc, rc->left, rc->top, rc->right - rc->left, 0, bmp, TRUE, TRUE, FALSE, 0);
    return 0;
}
