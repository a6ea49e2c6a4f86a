// The "combine" control: a caption with a static value or a combo box.
#include "combine.h"

#include <cstdlib>
#include <cstring>

#include "bitmap.h"
#include "combobox.h"
#include "control_class.h"
#include "control_helpers.h"
#include "cursor.h"
#include "dc.h"
#include "dialog.h"
#include "draw.h"
#include "element_colors.h"
#include "font.h"
#include "gal.h"
#include "input_hook.h"
#include "memdc.h"
#include "message.h"
#include "message_numbers.h"
#include "outputs.h"
#include "paint.h"
#include "resource.h"
#include "text.h"
#include "window.h"
#include "window_attributes.h"
#include "window_show_move.h"

// The class's answers: idle, and adjusting with the keys its own.
constexpr int kDlgCodeIdle = 0x11;
// Carries the DLGCODE_TYPING bit that the idle code is toggled against: the Enter branch of
// MSG_KEYDOWN tests that bit to tell which of the two codes is in force.
constexpr int kDlgCodeAdjust = DLGCODE_ACTIVE | DLGCODE_TYPING | 0x11;

// One value for all combine controls, not one per window. Create sets it back to idle, Enter in
// combo-box mode flips it, and MSG_GETDLGCODE hands it out unchanged.
int g_CombineDlgCode = kDlgCodeIdle;

namespace {

constexpr int kKeyEnter = 28;
constexpr int kKeyEnter2 = 180;
constexpr int kKeyClose = 183;
// The disabled bit of a window style. Create copies it into the child's style, so a control
// created disabled gets a child that is disabled too.
constexpr DWORD kDisabled = 0x04000000u;

// The close images, loaded at every creation, and the two shown now: one
// for unselected and one for selected cells, shared by all cells.
const Bitmap* g_Close;
const Bitmap* g_CloseHover;
const Bitmap* g_SelClose;
const Bitmap* g_SelCloseHover;
const Bitmap* g_CurrentClose;
const Bitmap* g_CurrentSelClose;

// The close box works with all four images or not at all: one missing image turns off its drawing,
// its hit test and the hover change.
bool BitmapsLoaded() { return g_Close && g_CloseHover && g_SelClose && g_SelCloseHover; }

// The images are looked up for the output that is current at the call, so each creation refreshes
// the pointers for every combine control at once.
void LoadCombineBitmaps() {
    const int out = g_CurOutput;
    g_Close = GetStockBitmapOfOutput("combine_close", out, -1, -1);
    g_CloseHover = GetStockBitmapOfOutput("combine_close_hov", out, -1, -1);
    g_SelClose = GetStockBitmapOfOutput("combine_sel_close", out, -1, -1);
    g_SelCloseHover = GetStockBitmapOfOutput("combine_sel_close_hov", out, -1, -1);
}

// Null until Create has stored the record and again once MSG_DESTROY has cleared it. The control
// procedure tests for this before it touches any field.
CombineData* Data(HWND hwnd) { return reinterpret_cast<CombineData*>(GetWindowAdditionalData2(hwnd)); }
bool StaticMode(HWND hwnd) { return GetWindowStyle(hwnd) & COMBINE_STATIC; }
bool NoClose(HWND hwnd) { return GetWindowExStyle(hwnd) & COMBINE_EX_NOCLOSE; }

// Sends nothing without the COMBINE_NOTIFY style. The parent sees this control's own id, not the
// child's.
void Notify(HWND hwnd, int code) {
    if (GetWindowStyle(hwnd) & COMBINE_NOTIFY) NotifyParentEx(hwnd, mg_GetDlgCtrlID(hwnd), code, 0);
}

int FontHeight() { return GetSysFontHeight(0); }
// Create sizes the combo box from this width and PressOnChildEdit works out its offset from it
// again, so the two must keep using the same font.
int AveWidth() { return GetSysFontAveWidth(0); }

bool HasCloseBox(HWND hwnd) { return StaticMode(hwnd) && !NoClose(hwnd) && BitmapsLoaded(); }

// The box sits 6 pixels from the right and top edges of the client area. With a client width of
// 200 and a 16 by 16 image it is 178..194 across and 6..22 down. Without an image it has no area.
Rect CloseBox(HWND hwnd) {
    Rect c;
    mg_GetClientRect(hwnd, &c);
    const int w = static_cast<int>(g_Close ? g_Close->bmWidth : 0), h = static_cast<int>(g_Close ? g_Close->bmHeight : 0);
    return {c.right - w - 6, c.top + 6, c.right - 6, c.top + 6 + h};
}

DWORD ElementColour(HWND hwnd, int index) { return GetWindowElementColorEx(hwnd, index); }

// Returns -1 only when the record cannot be allocated. A child window that cannot be created is no
// failure: the control then lives on with child 0.
int Create(HWND hwnd) {
    const char* caption = GetWindowCaption(hwnd);
    LoadCombineBitmaps();
    // The shown images start as the plain ones. They are shared, so creating another control also
    // takes a hover image back to the plain one.
    if (BitmapsLoaded()) {
        g_CurrentClose = g_Close;
        g_CurrentSelClose = g_SelClose;
    }
    // Zeroed memory gives an unselected, unfocused control with value 0, and it supplies the
    // terminator for the caption copied below, which may fill all but the last byte.
    auto* d = static_cast<CombineData*>(calloc(1, sizeof(CombineData)));
    if (!d) return -1;
    SetWindowAdditionalData2(hwnd, reinterpret_cast<DWORD_PTR>(d));
    if (caption) strncpy(d->caption, caption, sizeof d->caption - 1);
    g_CombineDlgCode = kDlgCodeIdle;

    Rect c;
    mg_GetClientRect(hwnd, &c);
    const int W = c.right - c.left, H = c.bottom - c.top;
    const int fh = FontHeight();
    const DWORD style = GetWindowStyle(hwnd);
    const bool disabled = style & kDisabled;
    if (style & COMBINE_STATIC) {
        // The two styles differ in the disabled bit alone. The child is centred a little low to
        // clear the caption: with H = 60 and a font height of 20 it starts at y = 21 and is 22
        // high.
        d->child = mg_CreateWindowEx("static", "", disabled ? 0x4C000401u : 0x48000401u, 0x20u, IDC_COMBINE_STATIC, 1,
                                     (H - fh + 2) / 2, W - 2, fh + 2, hwnd, 0);
    } else {
        DWORD childStyle = (style & COMBINE_NOTIFY) ? 0x4800100Au : 0x48001002u;
        if (disabled) childStyle |= kDisabled;
        // Room for six average characters plus 20 pixels. With an average width of 10 that is 80,
        // which in a control 200 wide puts the child at x = 60.
        const int w = 6 * AveWidth() + 20;
        d->child = mg_CreateWindowEx(COMBOBOX_CLASS, "", childStyle, 0, IDC_COMBINE_COMBOBOX, (W - w) / 2,
                                     (H - fh + 2) / 2, w, fh + 2, hwnd, 0);
    }
    // A failed creation is stored as 0, so the rest of the code needs just one test for a missing
    // child.
    if (d->child == HWND_INVALID) d->child = 0;
    return 0;
}

void Repaint(HWND hwnd, bool erase) { mg_InvalidateRect(hwnd, nullptr, erase); }

// The control's own override of the element when it has one, as for every
// element colour a window is given.
void SetBackground(HWND hwnd, int index) { SetWindowBkColor(hwnd, ElementColour(hwnd, index)); }

// Static mode draws caption, frame and close box and recolours the child; combo-box mode draws a
// centred caption with a box around it and an outer frame. The child window paints itself in both
// modes.
void Paint(HWND hwnd, CombineData* d) {
    HDC hdc = mg_BeginPaint(hwnd);
    if (!hdc) return;
    Rect c;
    mg_GetClientRect(hwnd, &c);
    Size ext{0, 0};
    GetTextExtent(hdc, d->caption, -1, &ext);
    const int tw = ext.cx, th = ext.cy;
    SetBkMode(hdc, BM_TRANSPARENT);
    const bool selected = d->state & COMBINE_SELECTED;
    if (StaticMode(hwnd)) {
        // Selection swaps the roles of the colours: the highlight becomes the background, and the
        // normal background colour becomes the text colour.
        SetBrushColor(hdc, ElementColour(hwnd, selected ? WEC_BKC_CONTROL_HILITE : WEC_BKC_CONTROL_NORMAL));
        SetTextColor(hdc, ElementColour(hwnd, selected ? WEC_BKC_CONTROL_NORMAL : WEC_FC_CONTROL_NORMAL));
        FillBox(hdc, 0, 0, tw + 1, th + 1);
        TextOut(hdc, 1, 1, d->caption);
        if (d->child) {
            // The value's text must follow the selection as the caption does, or it would keep the
            // unselected colour on a highlighted cell.
            SetWindowElementColorEx(d->child, WEC_FC_CONTROL_NORMAL,
                                    ElementColour(hwnd, selected ? WEC_BKC_CONTROL_NORMAL : WEC_FC_CONTROL_NORMAL));
        }
        SetPenColor(hdc, (d->state & COMBINE_FOCUSED) ? ElementColour(hwnd, WEC_WEC_FRAME_CONTROL_HILITE)
                                                      : RGB2Pixel(hdc, 236, 236, 241));
        mg_Rectangle(hdc, c.left, c.top, c.right - 1, c.bottom - 1);
        if (HasCloseBox(hwnd)) {
            // The cell's own selection decides which of the two shared images it shows; whether
            // that is the hover version was decided by the last mouse move.
            const Bitmap* img = selected ? g_CurrentSelClose : g_CurrentClose;
            const Rect box = CloseBox(hwnd);
            if (img)
                FillBoxWithBitmapEx(hdc, box.left, box.top, static_cast<int>(img->bmWidth),
                                    static_cast<int>(img->bmHeight), img, 0);
        }
    } else {
        const DWORD fc = ElementColour(hwnd, WEC_FC_CONTROL_NORMAL);
        SetTextColor(hdc, fc);
        const int W = c.right - c.left, H = c.bottom - c.top;
        // A caption 60 wide in a control 200 wide starts at x = 70, and its box runs from 69 to
        // 131.
        const int x = (W - tw) / 2;
        TextOut(hdc, x, 4, d->caption);
        SetPenColor(hdc, fc);
        mg_Rectangle(hdc, x - 1, 4, x + tw + 1, th + 3);
        SetPenColor(hdc, SysPixelIndex[16]);
        mg_Rectangle(hdc, 0, 0, W + 1, H + 1);
    }
    EndPaint(hwnd, hdc);
}

// A combo-box mode press on the child's edit is the child's own.
bool PressOnChildEdit(HWND hwnd, CombineData* d, int x, int y) {
    if (!d->child) return false;
    HWND edit = 0;
    // The child writes its edit window through the first pointer and skips the second because it
    // is null. The local stays 0 when there is no edit, and the press is then not the child's.
    mg_SendMessage(d->child, COMBOBOX_GETCHILDREN, reinterpret_cast<WPARAM>(&edit), 0);
    if (!edit) return false;
    Rect rc, c;
    mg_GetWindowRect(edit, &rc);
    mg_GetClientRect(hwnd, &c);
    // The edit's rectangle is relative to the combo box, while the press is relative to this
    // control, so it is shifted by the horizontal offset Create used: (200 - 60 - 20) / 2 = 60 for
    // a width of 200 and an average character of 10.
    const int dx = (c.right - 6 * AveWidth() - c.left - 20) / 2;
    const int dy = (c.bottom - FontHeight() - c.top - 2) / 2;
    rc.left += dx;
    rc.right += dx;
    rc.top += dy;
    rc.bottom += dy;
    return PtInRectXY(&rc, x, y) != 0;
}

}  // namespace

// Creation comes first because no record exists yet. After that a case that returns has consumed
// the message, while one that breaks also lets the default procedure see it.
LRESULT CombineCtrlProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == MSG_CREATE) {
        if (Create(hwnd) != 0) return -1;
        return DefaultWindowProc(hwnd, message, wParam, lParam);
    }
    CombineData* d = Data(hwnd);
    // Messages may arrive before the record is stored or after it is freed; those get default
    // handling.
    if (!d) return DefaultWindowProc(hwnd, message, wParam, lParam);
    const bool isStatic = StaticMode(hwnd);
    // Answers 0 when there is no child, so the cases below can forward without testing for it.
    auto toChild = [&](UINT msg, WPARAM w, LPARAM l) -> LRESULT {
        return d->child ? mg_SendMessage(d->child, msg, w, l) : 0;
    };
    switch (message) {
        case COMBINE_GETCHILD:
            if (lParam) *reinterpret_cast<HWND*>(lParam) = d->child;
            return 0;
        case COMBINE_ADDITEM: return isStatic ? 0 : toChild(COMBOBOX_ADDITEM, wParam, lParam);
        // In static mode this stores the number alone and leaves the shown text as it is;
        // COMBINE_SETVALUETEXT changes both together.
        case COMBINE_SETVALUE:
            if (isStatic) {
                d->value = static_cast<int32_t>(wParam);
                return 0;
            }
            toChild(COMBOBOX_SETCURSEL, wParam, lParam);
            break;
        case COMBINE_SETCAPTION: {
            const char* text = reinterpret_cast<const char*>(lParam);
            if (!text) return -1;
            // Clearing the whole buffer first keeps the last byte zero, so a caption that is too
            // long is cut and still terminated.
            memset(d->caption, 0, sizeof d->caption);
            strncpy(d->caption, text, sizeof d->caption - 1);
            Rect c;
            mg_GetClientRect(hwnd, &c);
            // Only the caption's strip at the top is repainted: 24 pixels for a font height of 20.
            c.bottom = c.top + FontHeight() + 4;
            mg_InvalidateRect(hwnd, &c, TRUE);
            break;
        }
        case COMBINE_FINDCURRENT: return isStatic ? d->value : toChild(COMBOBOX_FINDCURRENT, 0, 0);
        case COMBINE_GETCAPTION: {
            const size_t len = strlen(d->caption);
            if (!len || !lParam) return 0;
            // The count in wParam leaves out the terminator, so the buffer needs one byte more.
            // For the caption "Volume" and a count of 3 it receives "Vol" and a zero in the fourth
            // byte, and the answer is 3.
            size_t n = wParam < len ? wParam : len;
            char* out = reinterpret_cast<char*>(lParam);
            memcpy(out, d->caption, n);
            out[n] = '\0';
            return static_cast<LRESULT>(n);
        }
        case COMBINE_GETVALUE: return isStatic ? d->value : toChild(COMBOBOX_GETSELECTED, 0, 0);
        case COMBINE_REMOVEALL: return isStatic ? 0 : toChild(COMBOBOX_REMOVEALL, wParam, lParam);
        case COMBINE_DELETEINDEX: return isStatic ? 0 : toChild(COMBOBOX_DELETEINDEX, wParam, lParam);
        case COMBINE_DELETEITEM: return isStatic ? 0 : toChild(COMBOBOX_DELETEITEM, wParam, lParam);
        case COMBINE_SETVALUETEXT: {
            if (!isStatic) return 0;
            d->value = static_cast<int32_t>(wParam);
            const LRESULT r = toChild(MSG_SETTEXT, 0, lParam);
            Repaint(hwnd, false);
            return r;
        }
        case COMBINE_GETTEXT: return isStatic ? toChild(MSG_GETTEXT, wParam, lParam) : 0;
        case COMBINE_SELECT: {
            const bool selected = d->state & COMBINE_SELECTED;
            // Acts only on a real change, so selecting a selected control causes no repaint. The
            // background colour is set before the erasing repaint that uses it.
            if (wParam && !selected) {
                d->state |= COMBINE_SELECTED;
                SetBackground(hwnd, WEC_BKC_CONTROL_HILITE);
                Repaint(hwnd, true);
            } else if (!wParam && selected) {
                d->state &= ~COMBINE_SELECTED;
                SetBackground(hwnd, WEC_BKC_CONTROL_NORMAL);
                Repaint(hwnd, true);
            }
            break;
        }
        case COMBINE_ISSELECTED: return (d->state & COMBINE_SELECTED) ? 1 : 0;
        case MSG_ENABLE: toChild(MSG_ENABLE, wParam, lParam); break;
        case MSG_FONTCHANGED:
            if (d->child) SetWindowFont(d->child, GetWindowFont(hwnd));
            return 0;
        case MSG_GETDLGCODE: return g_CombineDlgCode;
        // Centres the child in the proposed client rectangle and keeps its size; the rectangle
        // itself is not changed.
        case MSG_CALCCLIENTRECT: {
            const Rect* r = reinterpret_cast<const Rect*>(lParam);
            if (!r || !d->child) return 0;
            Rect cw;
            mg_GetWindowRect(d->child, &cw);
            const int w = cw.right - cw.left, h = cw.bottom - cw.top;
            const int fh = GetSysFontHeight(IsCvbsOutput(g_CurOutput) ? 6 : 0);
            int y = ((r->bottom - r->top) - h) / 2;
            // Keeps the child below the caption. In a 60 high area a child 22 high would start at
            // 19; with a font height of 20 that is less than 23, so it moves to 26.
            if (y < fh + 3) y = fh + 6;
            mg_MoveWindow(d->child, ((r->right - r->left) - w) / 2, y, w, h, FALSE);
            return 0;
        }
        case MSG_DESTROY:
            // The children go while the record is still valid, since a message they cause may
            // reach this procedure. Clearing the data word afterwards sends later messages to the
            // default handling.
            DestroyAllControls(hwnd);
            d->child = 0;
            free(d);
            SetWindowAdditionalData2(hwnd, 0);
            return 0;
        case MSG_LBUTTONDOWN:
            if (isStatic) return 0;
            // The casts to 16 signed bits keep coordinates left of or above the control negative:
            // 0xFFFF is -1, not 65535.
            if (PressOnChildEdit(hwnd, d, static_cast<int16_t>(lParam & 0xFFFF),
                                 static_cast<int16_t>((lParam >> 16) & 0xFFFF)))
                return 0;
            break;
        case MSG_LBUTTONUP: {
            const int x = static_cast<int16_t>(lParam & 0xFFFF), y = static_cast<int16_t>((lParam >> 16) & 0xFFFF);
            // The close box is tested first, so a release on it reports a close and not a click as
            // well.
            if (HasCloseBox(hwnd)) {
                const Rect box = CloseBox(hwnd);
                if (PtInRectXY(&box, x, y)) {
                    Notify(hwnd, COMBINE_N_CLOSE);
                    return 0;
                }
            }
            Notify(hwnd, COMBINE_N_CLICKED);
            break;
        }
        case MSG_LBUTTONDBLCLK:
        case MSG_RBUTTONDOWN:
        case MSG_RBUTTONDBLCLK: return 0;
        case MSG_MOUSEMOVE:
            if (BitmapsLoaded()) {
                const Rect box = CloseBox(hwnd);
                const bool in = PtInRectXY(&box, static_cast<int16_t>(lParam & 0xFFFF),
                                           static_cast<int16_t>((lParam >> 16) & 0xFFFF));
                // Changes the shared image for the selection state of this cell, but invalidates
                // just this cell's box. Other cells pick up the image when they next paint.
                if (d->state & COMBINE_SELECTED) g_CurrentSelClose = in ? g_SelCloseHover : g_SelClose;
                else g_CurrentClose = in ? g_CloseHover : g_Close;
                mg_InvalidateRect(hwnd, &box, TRUE);
            }
            return 0;
        case MSG_KEYDOWN:
            if (wParam == kKeyEnter || wParam == kKeyEnter2) {
                if (isStatic) Notify(hwnd, COMBINE_N_CLICKED);
                else g_CombineDlgCode = (g_CombineDlgCode & DLGCODE_TYPING) ? kDlgCodeIdle : kDlgCodeAdjust;
                break;
            }
            if (wParam == kKeyClose) {
                // The key asks for a static control without the no-close style, but not for loaded
                // images, so closing by key works even when no close box can be drawn.
                if (isStatic && !NoClose(hwnd)) {
                    Notify(hwnd, COMBINE_N_CLOSE);
                    break;
                }
                return 0;
            }
            if (isStatic) return 0;
            toChild(MSG_KEYDOWN, wParam, lParam);
            return 0;
        case MSG_SETFOCUS:
            // The flag is set before the focus is passed on, so a focus message that arrives
            // again, as from MSG_MOUSEMOVEIN, neither repaints nor notifies twice.
            if (d->state & COMBINE_FOCUSED) break;
            d->state |= COMBINE_FOCUSED;
            SetFocusChild(hwnd);
            if (isStatic) {
                SetBackground(hwnd, (d->state & COMBINE_SELECTED) ? WEC_BKC_CONTROL_HILITE : WEC_BKC_CONTROL_NORMAL);
                Repaint(hwnd, false);
            } else {
                SetBackground(hwnd, WEC_BKC_CONTROL_HILITE);
                Repaint(hwnd, true);
            }
            Notify(hwnd, COMBINE_N_FOCUSIN);
            break;
        case MSG_KILLFOCUS:
            if (d->state & COMBINE_FOCUSED) {
                d->state &= ~COMBINE_FOCUSED;
                SetBackground(hwnd, (d->state & COMBINE_SELECTED) ? WEC_BKC_CONTROL_HILITE : WEC_BKC_CONTROL_NORMAL);
                // Static mode repaints without an erase, combo-box mode with one.
                Repaint(hwnd, !isStatic);
                toChild(MSG_KILLFOCUS, 0, 0);
                Notify(hwnd, COMBINE_N_FOCUSOUT);
            }
            break;
        case MSG_MOUSEMOVEIN:
            SetFocusChild(hwnd);
            if (isStatic) {
                SetBackground(hwnd, (d->state & COMBINE_SELECTED) ? WEC_BKC_CONTROL_HILITE : WEC_BKC_CONTROL_NORMAL);
                // Hovering counts as focus: a nonzero wParam means the pointer came in. The focus
                // cases do their work only if the focused flag really changes.
                mg_SendMessage(hwnd, wParam ? MSG_SETFOCUS : MSG_KILLFOCUS, 0, 0);
                Repaint(hwnd, false);
            } else {
                SetBackground(hwnd, wParam ? WEC_BKC_CONTROL_HILITE : WEC_BKC_CONTROL_DISABLED);
                mg_SendMessage(hwnd, wParam ? MSG_SETFOCUS : MSG_KILLFOCUS, 0, 0);
                Repaint(hwnd, true);
            }
            return 0;
        case MSG_COMMAND: {
            // The low word is the child's id and the high word its notification. They are turned
            // into this control's own codes, so the parent need not know which child is inside.
            const int id = static_cast<int>(wParam & 0xFFFF), code = static_cast<int>((wParam >> 16) & 0xFFFF);
            if (id == IDC_COMBINE_COMBOBOX && code == COMBOBOX_N_CHANGED) Notify(hwnd, COMBINE_N_CHANGED);
            else if (id == IDC_COMBINE_STATIC && code == 1) Notify(hwnd, COMBINE_N_CLICKED);
            break;
        }
        case MSG_PAINT: Paint(hwnd, d); return 0;
        default: break;
    }
    return DefaultWindowProc(hwnd, message, wParam, lParam);
}

// True when the class was added, which AddNewControlClass reports as 0.
BOOL RegisterCombineControl(void) {
    WindowClassInfo info{};
    info.spClassName = COMBINE_CLASS;
    info.hCursor = GetSystemCursor(0);
    info.iBkColor = WinElementColors[WEC_BKC_CONTROL_NORMAL];
    info.WinProc = CombineCtrlProc;
    return AddNewControlClass(&info) == 0;
}
