// The "combobox" control: creation, layout, painting, focus and mouse
// handling common to all kinds, and the numeric and list spin kinds.
#include "combobox.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <initializer_list>

#include "control_class.h"
#include "control_helpers.h"
#include "cursor.h"
#include "datetime_picker.h"
#include "dc.h"
#include "dialog.h"
#include "draw.h"
#include "edit.h"
#include "element_colors.h"
#include "font.h"
#include "gal.h"
#include "input_hook.h"
#include "listbox.h"
#include "memdc.h"
#include "message.h"
#include "message_numbers.h"
#include "month_calendar.h"
#include "outputs.h"
#include "paint.h"
#include "resource.h"
#include "text.h"
#include "time_spin.h"
#include "toolkit/controls/spins_common.h"
#include "window.h"
#include "window_attributes.h"
#include "window_show_move.h"
#include "toolkit/controls/combobox_internal.h"

extern HWND g_ImeWindow;

// Shared by all combo boxes. Creation and loss of focus set it to the normal code, and Enter in
// the spin kinds switches it to typing and back.
int g_ComboDlgCode = 17;
char g_ComboSavedText[256];

namespace combo {

// A gated notification needs the CBS_NOTIFY style; an ungated one is sent regardless, as for
// COMBOBOX_N_CLICKED and COMBOBOX_N_KEYSTEP.
void Notify(HWND hwnd, int code, bool gated) {
    if (gated && !(GetWindowStyle(hwnd) & CBS_NOTIFY)) return;
    NotifyParentEx(hwnd, mg_GetDlgCtrlID(hwnd), code, 0);
}

// The rectangle is used against points in this control's client coordinates. Without an edit it is
// empty, so no point lies in it.
Rect EditArea(const ComboBoxData* d) {
    Rect rc{0, 0, 0, 0};
    if (d->edit) mg_GetWindowRect(d->edit, &rc);
    return rc;
}

// Font size plus the deeper descent plus 2. A size of 24 with a descent of 6 gives 32: a colour
// list uses that as it is, other lists raise it to 40. Above 40 the height comes from the tallest
// font on the screen instead.
int RowHeight(HWND hwnd) {
    LogFont* font = g_SysLogFont[0] ? g_SysLogFont[0] : g_SysLogFont[1];
    int h = 2;
    if (font) {
        int descent = 0;
        // A logical font may draw from two device fonts, one for single-byte and one for multibyte
        // text. The larger descent is taken so that a row has room for both.
        for (DevFont* dev : {font->sbc_devfont, font->mbc_devfont}) {
            if (dev && dev->font_ops && dev->font_ops->get_font_descent) {
                const int v = dev->font_ops->get_font_descent(font, dev);
                if (v > descent) descent = v;
            }
        }
        h = font->size + descent + 2;
    }
    if (GetWindowExStyle(hwnd) & CBS_EX_COLORLIST) return h;
    return h <= 40 ? 40 : GetFontMaxHeight(HDC_SCREEN) + 2;
}

// The handle is tested for 0 and HWND_INVALID before it is asked for its visibility.
bool SoftKeyboardShown() { return g_ImeWindow && g_ImeWindow != HWND_INVALID && mg_IsWindowVisible(g_ImeWindow); }

void ResetImeTarget() { ResetImeTargetState(); }

// Takes the first pop-up child that exists. The flag is cleared and both notifications go out even
// if that window is already hidden, the caller's code before COMBOBOX_N_LISTHIDDEN.
void ClosePopup(HWND hwnd, ComboBoxData* d, int closeCode, bool gated) {
    HWND popup = d->list ? d->list : d->calendar ? d->calendar : d->timeSpin;
    if (popup && mg_IsWindowVisible(popup)) mg_ShowWindow(popup, MG_SW_HIDE);
    d->state &= ~CBST_POPUP;
    Notify(hwnd, closeCode, gated);
    Notify(hwnd, COMBOBOX_N_LISTHIDDEN, gated);
}

}  // namespace combo

using namespace combo;

LRESULT ComboDigitFilter(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);

namespace {

const Bitmap* Stock(const char* name) { return GetStockBitmapOfOutput(name, g_CurOutput, -1, -1); }

// Null for kind 0 and unknown kinds, which makes Paint skip the arrow. The images are strips or
// pairs, and Paint picks the part that fits the state.
const Bitmap* KindBitmap(DWORD style) {
    switch (style & CBS_KINDMASK) {
        case 1:
        case 2: return Stock(style & CBS_SPINHORZ ? "leftrightarrow" : "spin_updown_arrow");
        case 3:
        case 5: return Stock("downarrow");
        case 4:
        case 7: return Stock("date");
        case 6: return Stock("time");
        default: return nullptr;
    }
}

int BmpW(const Bitmap* b) { return b ? static_cast<int>(b->bmWidth) : 0; }
int BmpH(const Bitmap* b) { return b ? static_cast<int>(b->bmHeight) : 0; }

// A flat control has no border, and a negative metric counts as 0, so Layout can subtract the
// result without a test.
int Border(HWND hwnd) {
    if (GetWindowStyle(hwnd) & CBS_FLAT) return 0;
    const int b = GetWindowElementMetricsEx(hwnd, WMM_BORDER);
    return b > 0 ? b : 0;
}

void ScreenRect(Rect* rc) { mg_GetClientRect(__mg_hwnd_desktop, rc); }

// ---- creation -----------------------------------------------------------------

int Create(HWND hwnd) {
    // Zeroed memory matters here: the child handles, the state bits and the format of kinds that
    // set none must all start as 0.
    auto* d = static_cast<ComboBoxData*>(calloc(1, sizeof(ComboBoxData)));
    if (!d) return -1;
    SetWindowAdditionalData2(hwnd, reinterpret_cast<DWORD_PTR>(d));
    g_ComboDlgCode = kDlgNormal;
    DWORD style = GetWindowStyle(hwnd);
    const DWORD ex = GetWindowExStyle(hwnd);
    const int kind = static_cast<int>(style & CBS_KINDMASK);
    d->arrowBitmap = KindBitmap(style);

    int height = -1;
    if (kind == 1 || kind == 2) {
        // The style is set in the window for SpinStep, which reads it there, and in the local copy
        // so that the rest of this function agrees with it.
        IncludeWindowStyle(hwnd, CBS_AUTOWRAP);
        style |= CBS_AUTOWRAP;
        // The strip holds four arrow pictures on top of each other, two for each arrow. Half of it
        // is one pair: a strip 80 high gives a control 40 high.
        height = BmpH(Stock("spin_updown_arrow")) / 2;
    } else if (kind == 3 || kind == 4 || kind == 5 || kind == 7) {
        height = BmpH(Stock("downarrow"));
    }
    // Set in the record, not moved: the control has no children yet, and the
    // size messages that end its creation lay them out. A move here cost
    // each combo box a round of size messages and a queued size notice.
    if (height > 0) {
        Rect window{}, client{};
        GetWindowRects(hwnd, &window, &client);
        window.bottom = window.top + height;
        client.bottom = client.top + height;
        SetWindowRects(hwnd, &window, &client);
    }

    DWORD editStyle = 0x48000000u;
    // The edit can be typed into only if the control asks for it with CBS_EX_EDITABLE, and
    // CBS_READONLY further down takes that back.
    if (!(ex & CBS_EX_EDITABLE)) editStyle |= kEditReadOnly;
    if (style & kDisabled) editStyle |= kDisabled;
    if (style & CBS_FLAT) editStyle |= 0x1000u;
    if (style & CBS_EDITSTYLE8) editStyle |= 0x8u;
    if (style & CBS_CHECKLIST) editStyle |= 0x10u;
    if (style & CBS_READONLY) editStyle |= kEditReadOnly;
    if (kind == 4 || kind == 6) editStyle |= kEditDigits;
    DWORD editEx = (style & CBS_FLAT) ? 0x1u : 0u;
    editEx |= ex & (0x1u | 0x10u | 0x20u | 0x10000u | 0x80000u);
    // A colour list's edit shows the chosen colour as a swatch, not as text.
    if (ex & CBS_EX_COLORLIST) editEx |= ES_EX_COLORSWATCH;

    DWORD listStyle;
    if (style & CBS_GRIDLIST) {
        listStyle = (ex & CBS_EX_COLORLIST) ? 0x100201u : (ex & CBS_EX_EDITABLE) ? 0x100041u : 0x100801u;
    } else {
        listStyle = 0x180001u | ((ex & CBS_EX_EDITABLE) ? 0x400u : 0u);
    }
    // A drop-down starts empty, with no scroll bar: it takes one only once
    // its rows outgrow the room it has (FitScrollBar, combobox_list.cpp).
    if (kind == 3 && !(style & CBS_GRIDLIST)) listStyle &= ~STYLE_VSCROLL;
    if (style & CBS_SORT) listStyle |= 0x2u;
    if (style & CBS_FLAT) listStyle |= 0x10u;
    if (style & CBS_LANGLIST) listStyle |= 0x100u;
    if (style & CBS_CHECKLIST) listStyle |= 0x5000u;
    if (kind == 0) listStyle |= 0x8400000u;
    if (kind == 2) listStyle |= 0x20u;

    // For kinds 0, 3 and 5 the caller's creation data is the list height. A negative one is stored
    // as -1, and then no list is created below.
    const auto addData = static_cast<intptr_t>(GetWindowAdditionalData(hwnd));
    char today[12] = "";
    const char* caption = GetWindowCaption(hwnd);
    switch (kind) {
        case 0:
        case 3:
        case 5: d->listHeight = addData < 0 ? -1 : static_cast<int32_t>(addData); break;
        case 1:
            // The numeric spin runs from 0 to 100 until COMBOBOX_SETSPINRANGE changes it. The list
            // height of -1 keeps a list from being made.
            d->spinMin = 0;
            d->spinMax = 100;
            d->lineStep = 1;
            d->pageStep = 5;
            d->listHeight = -1;
            break;
        case 2:
            // Height 0 still passes the test for creating a list: this kind needs one to hold its
            // items and selection, though it is given no room.
            d->listHeight = 0;
            d->lineStep = 1;
            d->pageStep = 5;
            break;
        case 4:
            d->listHeight = -1;
            // The date kind starts with today's date, so a caption given at creation is replaced.
            TodayText(today);
            caption = today;
            break;
        case 6:
            d->listHeight = -1;
            d->popupHeight = IsCvbsOutput(g_CurOutput) ? 30 : 40;
            break;
        default: d->listHeight = 0; break;
    }

    // The 10 by 10 size is a placeholder for this and other children. Layout gives them their
    // places when the size messages arrive.
    d->edit = mg_CreateWindowEx("sledit", caption ? caption : "", editStyle, editEx, IDC_CB_EDIT, 0, 0, 10, 10,
                                hwnd, 0);
    if (d->edit == HWND_INVALID) d->edit = 0;
    if (kind == 1 && d->edit) {
        // The edit's old procedure is saved in its additional data before the filter is installed,
        // because ComboDigitFilter looks for it there on every message.
        WNDPROC old = SetWindowCallbackProc(d->edit, nullptr);
        SetWindowAdditionalData(d->edit, reinterpret_cast<DWORD_PTR>(old));
        SetWindowCallbackProc(d->edit, ComboDigitFilter);
        // The record owns this copy. COMBOBOX_SETFORMAT replaces it and Destroy frees it.
        d->format = strdup("%d");
    }
    // A negative list height means that the kind or the caller wants no list.
    if (d->listHeight >= 0) {
        d->list = mg_CreateWindowEx("listbox", "listbox", listStyle, kind == 0 ? 0 : 0x40000000u, IDC_CB_LIST, 0,
                                    0, 10, 10, hwnd, 0);
        if (d->list == HWND_INVALID) d->list = 0;
    }
    if (kind == 4) {
        d->calendar = mg_CreateWindowEx("MonthCalendar", "", (style & CBS_CALNONECELL) ? 0x40000058u : 0x40000018u,
                                        0x40000000u, IDC_CB_CALENDAR, 0, 0, 10, 10, hwnd, 0);
        if (d->calendar == HWND_INVALID) d->calendar = 0;
        if (d->calendar) mg_SendMessage(d->calendar, MONTHCAL_SETTODAY, 0, 0);
    } else if (kind == 6) {
        d->timeSpin = mg_CreateWindowEx("spintime", "", style & CBS_SPINHORZ, 0x40000000u, IDC_CB_TIMESPIN, 0, 0,
                                        10, 10, hwnd, 0);
        if (d->timeSpin == HWND_INVALID) d->timeSpin = 0;
    } else if (kind == 7) {
        int w = 0, h = 0;
        GetDateTimePopupSize(&w, &h);
        d->dateTime = mg_CreateWindowEx("datetime", "", 0x40000000u, 0x40000000u, IDC_CB_DATETIME, 0, 0, w, h,
                                        hwnd, 0);
        if (d->dateTime == HWND_INVALID) d->dateTime = 0;
    }
    return 0;
}

void Destroy(HWND hwnd, ComboBoxData* d) {
    // The children are destroyed while the record is still allocated, and each handle is zeroed in
    // the record, so a message they cause on the way finds valid memory and no stale handle.
    for (HWND* child : {&d->edit, &d->list, &d->calendar, &d->timeSpin, &d->dateTime}) {
        if (*child) mg_DestroyWindow(*child);
        *child = 0;
    }
    free(d->format);
    free(d);
    SetWindowAdditionalData2(hwnd, 0);
}

// ---- layout -------------------------------------------------------------------

void Layout(HWND hwnd, ComboBoxData* d, const Rect* client) {
    // All rectangles stored below are in this control's client coordinates, so a pop-up above the
    // control has negative y values.
    const int W = client->right - client->left, H = client->bottom - client->top;
    const DWORD style = GetWindowStyle(hwnd);
    const int kind = static_cast<int>(style & CBS_KINDMASK);
    const int b = Border(hwnd);
    Rect edit{0, 0, W, H};
    if (kind == 0) {
        // Kind 0 shows its list permanently under the edit. With a font size of 20, a border of 1
        // and a list height of 100, the edit runs from 1 to 26 and the list from 28 to 128;
        // MSG_SIZECHANGING makes the control 130 high to match.
        const int f = g_SysLogFont[5] ? g_SysLogFont[5]->size : 0;
        edit = {b, b, W - b, f + 6};
        const int iconx = GetWindowElementMetricsEx(hwnd, WMM_ICONX);
        d->listRect = {iconx, f + 8, W - 2, d->listHeight + f + 8};
    } else if (kind == 1 || kind == 2) {
        const Bitmap* s = Stock(style & CBS_SPINHORZ ? "leftrightarrow" : "spin_updown_arrow");
        const int sw = BmpW(s), sh = BmpH(s);
        if (style & CBS_SPINVERT) {
            d->arrowRect = {(W - sw) / 2, 0, (W - sw) / 2 + sw, sh / 2};
            d->arrowRect2 = {(W - sw) / 2, H - sh / 2, (W - sw) / 2 + sw, H};
            edit = {0, sh / 2, W, H - sh / 2};
        } else if (style & CBS_SPINHORZ) {
            // Here the second arrow is on the left and the first on the right. With an image 40
            // wide in a control 200 wide they take 0..20 and 180..200, and the edit gets what lies
            // between.
            d->arrowRect2 = {0, 0, sw / 2, H};
            d->arrowRect = {W - sw / 2, 0, W, H};
            edit = {sw / 2, 0, W - sw / 2, H};
        } else {
            // Both arrows are stacked at the right edge and meet at half height. With a strip 80
            // high and H = 40 the first covers 0..20 and the second 20..40.
            const int m = H / 2;
            d->arrowRect = {W - sw, m - sh / 4, W, m};
            d->arrowRect2 = {W - sw, m, W, m + sh / 4};
            edit = {0, 0, W - sw, H};
        }
    } else {
        const int dw = BmpW(Stock("downarrow"));
        d->arrowRect = d->arrowRect2 = {W - dw - b, b, W, H - b};
        edit = {b, b, W - dw, H - b};
        // The list opens directly under the control; a height of -1 counts as 0 here.
        d->listRect = {0, H, W, H + (d->listHeight > 0 ? d->listHeight : 0)};
        d->popupRect = {0, H, W, H + d->popupHeight};
        const Rect& pop = kind == 6 ? d->popupRect : d->listRect;
        int sx = 0, sy = pop.bottom;
        mg_ClientToScreen(hwnd, &sx, &sy);
        Rect scr;
        ScreenRect(&scr);
        // A pop-up that would end below the screen opens upwards instead. On a screen 720 high, a
        // control at y = 600 and 40 high with a list of 200 would reach 840, so the list goes to
        // -200..0.
        if (sy > scr.bottom) {
            d->listRect = {0, -d->listHeight, W, 0};
            d->popupRect = {0, -d->popupHeight, W, 0};
        }
    }
    if (kind == 6) {
        // The time pop-up has a width of its own. It is aligned with the control's left edge
        // unless it would pass the parent's right edge, and then with the right edge: a control
        // 120 wide and a pop-up of 460 give -340..120.
        const int width = IsCvbsOutput(g_CurOutput) ? 200 : 460;
        if (d->popupRect.right - d->popupRect.left != width) {
            int sx = width, sy = 0;
            mg_ClientToScreen(hwnd, &sx, &sy);
            HWND parent = mg_GetParent(hwnd);
            Rect pc{0, 0, 0, 0};
            mg_GetClientRect(parent, &pc);
            int px = pc.right, py = 0;
            mg_ClientToScreen(parent, &px, &py);
            if (sx > px) {
                d->popupRect.left = W - width;
                d->popupRect.right = W;
            } else {
                d->popupRect.left = 0;
                d->popupRect.right = width;
            }
        }
    }
    if (d->edit) mg_MoveWindow(d->edit, edit.left, edit.top, edit.right - edit.left, edit.bottom - edit.top, TRUE);
    if (d->list) {
        if (kind == 0) {
            const int iconx = GetWindowElementMetricsEx(hwnd, WMM_ICONX);
            // The list of kind 0 is indented by the icon metric and made narrower by the same
            // amount, so it still ends at the control's right edge.
            mg_MoveWindow(d->list, d->listRect.left, d->listRect.top, W - iconx, d->listHeight, TRUE);
        } else {
            mg_MoveWindow(d->list, d->listRect.left, d->listRect.top, W, d->listHeight, TRUE);
        }
    }
    if (d->timeSpin) {
        mg_MoveWindow(d->timeSpin, d->popupRect.left, d->popupRect.top, d->popupRect.right - d->popupRect.left,
                      d->popupRect.bottom - d->popupRect.top, TRUE);
    }
    if (d->calendar) {
        int cw, ch;
        CtrlResInfo* info = nullptr;
        // A size from the resources wins. The fallbacks differ by output, and on a CVBS output the
        // control's width is used within limits: 150 becomes 200, 250 stays and 400 becomes 300.
        if (GetCtrlResInfo("commons", "dateandtime", &info) && info) {
            cw = info->w + 8;
            ch = info->h;
        } else if (IsCvbsOutput(g_CurOutput)) {
            cw = W < 200 ? 200 : W > 300 ? 300 : W;
            ch = 8 * GetSysFontHeight(0);
        } else {
            cw = 360;
            ch = 8 * GetSysFontHeight(0) + 104;
        }
        int x = d->listRect.left, y = d->listRect.top;
        // The calendar is checked against the main window, not the screen as the list is.
        HWND main = GetMainWindowHandle(hwnd);
        Rect mc{0, 0, 0, 0};
        mg_GetClientRect(main, &mc);
        int mx = mc.right, my = mc.bottom;
        mg_ClientToScreen(main, &mx, &my);
        int sx = x + cw, sy = y + ch;
        mg_ClientToScreen(hwnd, &sx, &sy);
        if (sy > my) y = -ch;
        // Too far right, it is moved so that it ends at the control's right edge plus the border:
        // W = 150, a border of 1 and a width of 360 give x = -209.
        if (sx > mx) x = W + b - cw;
        mg_MoveWindow(d->calendar, x, y, cw, ch, TRUE);
    }
}

// ---- painting -----------------------------------------------------------------

void DrawRow(HDC hdc, const Bitmap* bmp, const Rect& at, int row, int rows, bool centre) {
    if (!bmp || rows <= 0) return;
    // Cuts one picture out of a vertical strip. A strip 90 high with 3 rows has pictures 30 high,
    // and row 2 starts at 60; centred in a rectangle 40 high it is drawn 5 pixels down.
    const int w = BmpW(bmp), h = BmpH(bmp) / rows;
    // A strip with fewer pixel rows than pictures has nothing to draw.
    if (h <= 0) return;
    const int y = centre ? at.top + ((at.bottom - at.top) - h) / 2 : at.top;
    FillBoxWithBitmapPiece(hdc, at.left, y, w, h, 0, 0, 0, row * h, bmp, 0);
}

void Paint(HWND hwnd, ComboBoxData* d) {
    HDC hdc = mg_BeginPaint(hwnd);
    if (!hdc) return;
    const DWORD style = GetWindowStyle(hwnd);
    const int kind = static_cast<int>(style & CBS_KINDMASK);
    const bool disabled = style & kDisabled;
    // Looked up again at each paint, so the arrow follows a change of output or of the style bits
    // that choose it.
    d->arrowBitmap = KindBitmap(style);
    const Bitmap* bmp = d->arrowBitmap;
    if (bmp) {
        switch (kind) {
            case 1:
            case 2:
                // This break leaves the switch: a disabled numeric spin that is not flat shows no
                // arrows, but still gets its frame.
                if (kind == 1 && disabled && !(style & CBS_FLAT)) break;
                if (style & CBS_SPINHORZ) {
                    // The image holds the left arrow in its left half and the right arrow in its
                    // right half, so the first rectangle, on the right, takes its source from x =
                    // half.
                    const int half = BmpW(bmp) / 2, h = BmpH(bmp);
                    const Rect& r = d->arrowRect;
                    const Rect& l = d->arrowRect2;
                    FillBoxWithBitmapPiece(hdc, r.left, r.top + ((r.bottom - r.top) - h) / 2, half, h, 0, 0, half, 0,
                                           bmp, 0);
                    FillBoxWithBitmapPiece(hdc, l.left, l.top + ((l.bottom - l.top) - h) / 2, half, h, 0, 0, 0, 0,
                                           bmp, 0);
                } else {
                    // Rows 0 and 1 are the first arrow lit and normal, rows 2 and 3 the second
                    // arrow lit and normal.
                    DrawRow(hdc, bmp, d->arrowRect, (d->state & CBST_ARROW1) ? 0 : 1, 4, false);
                    DrawRow(hdc, bmp, d->arrowRect2, (d->state & CBST_ARROW2) ? 2 : 3, 4, false);
                }
                break;
            // Row 2 is the disabled picture and wins over row 1, the lit one; row 0 is normal.
            case 3: DrawRow(hdc, bmp, d->arrowRect, disabled ? 2 : (d->state & CBST_DROPARROW) ? 1 : 0, 3, true); break;
            case 4:
            case 7:
                if (!disabled) DrawRow(hdc, bmp, d->arrowRect, 0, 1, true);
                break;
            case 6: DrawRow(hdc, bmp, d->arrowRect, 0, 1, true); break;
            // "downarrow" is a strip of three states: a fixed list shows the
            // normal one (the disabled one while disabled), not the strip.
            case 5: DrawRow(hdc, bmp, d->arrowRect, disabled ? 2 : 0, 3, true); break;
            default: DrawRow(hdc, bmp, d->arrowRect, 0, 1, false); break;
        }
    }
    if (!(style & CBS_FLAT)) {
        Rect c;
        mg_GetClientRect(hwnd, &c);
        // The focus frame has a second line inside it when the border metric is above 1. Kind 2
        // keeps the grey frame even with the focus, which is why MSG_FOCUSREDRAW skips it.
        if ((d->state & CBST_FOCUS) && kind != 2) {
            SetPenColor(hdc, GetWindowElementColorEx(hwnd, WEC_WEC_FRAME_CONTROL_HILITE));
            mg_Rectangle(hdc, c.left, c.top, c.right - 1, c.bottom - 1);
            if (GetWindowElementMetricsEx(hwnd, WMM_BORDER) > 1)
                mg_Rectangle(hdc, c.left + 1, c.top + 1, c.right - 2, c.bottom - 2);
        } else {
            SetPenColor(hdc, RGB2Pixel(hdc, 204, 204, 204));
            mg_Rectangle(hdc, c.left, c.top, c.right - 1, c.bottom - 1);
        }
    }
    EndPaint(hwnd, hdc);
}

// Arrow highlight from a point; the arrows that changed are repainted.
void Highlight(HWND hwnd, ComboBoxData* d, int x, int y) {
    const int kind = Kind(hwnd);
    const uint16_t old = d->state;
    if (kind == 1 || kind == 2) {
        // At most one arrow is lit. The old bits are compared with the new ones, so moving from
        // one arrow to the other repaints both, and moving within one repaints nothing.
        d->state &= ~(CBST_ARROW1 | CBST_ARROW2);
        if (PtInRectXY(&d->arrowRect, x, y)) d->state |= CBST_ARROW1;
        else if (PtInRectXY(&d->arrowRect2, x, y)) d->state |= CBST_ARROW2;
        if ((old ^ d->state) & CBST_ARROW1) mg_InvalidateRect(hwnd, &d->arrowRect, TRUE);
        if ((old ^ d->state) & CBST_ARROW2) mg_InvalidateRect(hwnd, &d->arrowRect2, TRUE);
    } else if (PtInRectXY(&d->arrowRect, x, y) && !(d->state & CBST_DROPARROW)) {
        // This branch lights the drop arrow and does not put it out. For a drop-down list
        // MSG_MOUSEMOVEIN does that when the pointer leaves.
        d->state |= CBST_DROPARROW;
        mg_InvalidateRect(hwnd, &d->arrowRect, TRUE);
    }
}

// ---- spin kinds ---------------------------------------------------------------

int ReadSpinValue(ComboBoxData* d) {
    // The edit's text is the only store of the value. It is read with the same format that wrote
    // it, and text that does not match, an empty one included, counts as 0.
    char text[51] = "";
    if (d->edit) mg_SendMessage(d->edit, MSG_GETTEXT, sizeof text, reinterpret_cast<LPARAM>(text));
    int v = 0;
    if (!d->format || sscanf(text, d->format, &v) != 1) v = 0;
    return v;
}

void WriteSpinValue(ComboBoxData* d, int v) {
    // Without a format or an edit the value cannot be kept, and the call does nothing.
    if (!d->format || !d->edit) return;
    char text[51];
    snprintf(text, sizeof text, d->format, v);
    // The style bit is set for the duration of this one text change and must be taken off again
    // after it, so text set in other ways is handled without it.
    IncludeWindowStyle(d->edit, 0x20000u);
    mg_SendMessage(d->edit, MSG_SETTEXT, 0, reinterpret_cast<LPARAM>(text));
    ExcludeWindowStyle(d->edit, 0x20000u);
}

void SpinStep(HWND hwnd, ComboBoxData* d, bool subtract, int step) {
    const int v = ReadSpinValue(d);
    // Wrapping goes to the other end and does not carry the excess over. In 0..100, 98 plus 5
    // gives 0, not 2, and 2 minus 5 gives 100; without the style the results are 100 and 0.
    int q = subtract ? v - step : v + step;
    if (GetWindowStyle(hwnd) & CBS_AUTOWRAP) {
        if (q > d->spinMax) q = d->spinMin;
        else if (q < d->spinMin) q = d->spinMax;
    } else {
        if (q > d->spinMax) q = d->spinMax;
        if (q < d->spinMin) q = d->spinMin;
    }
    // No change, no notification: this happens at a limit without wrapping, or when the range
    // holds a single value.
    if (q == v) return;
    WriteSpinValue(d, q);
    Notify(hwnd, COMBOBOX_N_CHANGED, true);
}

// True means handled, with the answer in *result, where -3 is a refusal. False sends the message
// on to the default procedure.
bool SpinMessage(HWND hwnd, ComboBoxData* d, UINT message, WPARAM wParam, LPARAM lParam, LRESULT* result) {
    *result = 0;
    switch (message) {
        case COMBOBOX_SETFORMAT: {
            const char* text = reinterpret_cast<const char*>(lParam);
            // The one string serves both snprintf and sscanf with exactly one int argument, so a
            // format with any other conversion has to be refused here.
            if (!text || !spins::IsSingleIntFormat(text)) {
                *result = -3;
                return true;
            }
            // The copy is made before the old format is freed. If memory runs out the format
            // becomes null: reading then gives 0 and writing does nothing.
            char* copy = strdup(text);
            free(d->format);
            d->format = copy;
            *result = copy ? 0 : -3;
            return true;
        }
        case COMBOBOX_SETSPINRANGE: {
            const int lo = static_cast<int>(wParam), hi = static_cast<int>(lParam);
            if (hi < lo) {
                *result = -3;
                return true;
            }
            d->spinMin = lo;
            d->spinMax = hi;
            // A shown value outside the new range is moved to the nearer limit without a
            // notification: 80 becomes 50 when the range shrinks to 0..50.
            const int v = ReadSpinValue(d);
            if (v < lo) WriteSpinValue(d, lo);
            else if (v > hi) WriteSpinValue(d, hi);
            return true;
        }
        case COMBOBOX_GETSPINRANGE:
            if (wParam) *reinterpret_cast<int32_t*>(wParam) = d->spinMin;
            if (lParam) *reinterpret_cast<int32_t*>(lParam) = d->spinMax;
            return true;
        case COMBOBOX_SETSPINVALUE: {
            const int v = static_cast<int>(wParam);
            // A value outside the range is refused, not clamped, and the shown one stays.
            if (v < d->spinMin || v > d->spinMax) {
                *result = -3;
                return true;
            }
            WriteSpinValue(d, v);
            return true;
        }
        case COMBOBOX_GETSPINVALUE: *result = ReadSpinValue(d); return true;
        case COMBOBOX_SETSTEPS:
            // A step of 0 means leave this one as it is, so either step can be set alone.
            if (wParam) d->lineStep = static_cast<int>(wParam);
            if (lParam) d->pageStep = static_cast<int>(lParam);
            return true;
        case COMBOBOX_GETSTEPS:
            if (wParam) *reinterpret_cast<int32_t*>(wParam) = d->lineStep;
            if (lParam) *reinterpret_cast<int32_t*>(lParam) = d->pageStep;
            return true;
        case COMBOBOX_CLEARVALUE:
            if (d->edit) mg_SendMessage(d->edit, MSG_SETTEXT, 0, reinterpret_cast<LPARAM>(""));
            return true;
        default: return false;
    }
}

// Kind 2: the hidden list moves its selection by a key.
void ListStep(HWND hwnd, ComboBoxData* d, bool next, bool notify) {
    // The list itself decides what the key does at its first and last rows. The notification below
    // does not depend on whether the selection moved.
    if (d->list) mg_SendMessage(d->list, MSG_KEYDOWN, next ? kKeyDown : kKeyUp, 0);
    if (notify) Notify(hwnd, COMBOBOX_N_CHANGED, true);
}

// The flag sent with a step means subtract for kind 1 and next row for kind 2. So the second arrow
// sends 1 for the numeric spin, while for the list spin the first arrow does.
void SpinButtonDown(HWND hwnd, ComboBoxData* d, int x, int y) {
    const int kind = Kind(hwnd);
    const bool first = PtInRectXY(&d->arrowRect, x, y);
    const bool second = !first && PtInRectXY(&d->arrowRect2, x, y);
    if (first || second) {
        // With the capture held, the release reaches this control even when the pointer has left
        // it; MSG_LBUTTONUP relies on that to stop the repeat.
        mg_SetCapture(hwnd);
        WPARAM w;
        if (kind == 1) {
            w = second ? 1 : 0;
            mg_SendMessage(hwnd, COMBOBOX_STEP, w, 0);
        } else {
            w = first ? 1 : 0;
            mg_SendMessage(hwnd, COMBOBOX_STEP, w, 0);
            Notify(hwnd, COMBOBOX_N_CHANGED, true);
        }
        // The press makes one line step, and holding the button repeats page steps in the same
        // direction until the release.
        SetAutoRepeatMessage(hwnd, COMBOBOX_PAGESTEP, w, 0);
        return;
    }
    const Rect edit = EditArea(d);
    if (PtInRectXY(&edit, x, y)) {
        if (d->edit) SetFocusChild(d->edit);
        Notify(hwnd, COMBOBOX_N_SETFOCUS, true);
        d->state ^= CBST_DROPARROW;
        mg_InvalidateRect(hwnd, &d->arrowRect, TRUE);
    }
}

LRESULT SpinKeyDown(HWND hwnd, ComboBoxData* d, int key, bool* handled) {
    const int kind = Kind(hwnd);
    *handled = true;
    switch (key) {
        case kKeyEsc:
            if (g_ComboDlgCode & DLGCODE_TYPING) g_ComboDlgCode = kDlgNormal;
            return 0;
        case kKeyEnter:
        // Enter switches between typing and normal, and Esc can only go back to normal.
        case kKeyEnter2: g_ComboDlgCode = (g_ComboDlgCode & DLGCODE_TYPING) ? kDlgNormal : kDlgTyping; return 0;
        case kKeyUp:
        case kKeyDown:
            if (kind == 1) {
                // Down subtracts in the numeric spin, while in the list spin it is Up that asks
                // for the next row. This matches the arrows.
                mg_SendMessage(hwnd, COMBOBOX_STEP, key == kKeyDown ? 1 : 0, 0);
                Notify(hwnd, COMBOBOX_N_KEYSTEP, false);
            } else {
                mg_SendMessage(hwnd, COMBOBOX_STEP, key == kKeyUp ? 1 : 0, 0);
            }
            break;
        case kKeyPageUp:
        case kKeyPageDown: mg_SendMessage(hwnd, COMBOBOX_PAGESTEP, key == kKeyPageDown ? 1 : 0, 0); break;
        default: break;
    }
    (void)d;
    *handled = false;
    return 0;
}

void SpinWheel(HWND hwnd, ComboBoxData* d, bool back, LPARAM lParam) {
    // While the soft keyboard is open for an editable control, the wheel changes nothing.
    if ((GetWindowExStyle(hwnd) & CBS_EX_EDITABLE) && SoftKeyboardShown()) return;
    const Rect edit = EditArea(d);
    if (!PtInRectXY(&edit, PointX(lParam), PointY(lParam))) return;
    HideImeWindow();
    SetFocusChild(hwnd);
    const int kind = Kind(hwnd);
    // Wheel back sends 1 to the numeric spin, which subtracts, and 0 to the list spin, which goes
    // to the previous row. Wheel forward sends the opposite in both cases.
    mg_SendMessage(hwnd, COMBOBOX_STEP, (kind == 1) == back ? 1 : 0, 0);
}

// The last stop for messages that the common procedure has not consumed. Kind 1 and kind 4 have
// procedures of their own, and the remaining kinds share the list's.
LRESULT KindProc(HWND hwnd, ComboBoxData* d, UINT message, WPARAM wParam, LPARAM lParam) {
    const int kind = Kind(hwnd);
    if (kind == 1) {
        LRESULT result;
        if (SpinMessage(hwnd, d, message, wParam, lParam, &result)) return result;
        return DefaultWindowProc(hwnd, message, wParam, lParam);
    }
    if (kind == 4) return ComboBoxDateProc(hwnd, message, wParam, lParam);
    return ComboBoxListProc(hwnd, message, wParam, lParam);
}

}  // namespace

// The edit filter of the numeric spin: only digits and the delete key reach it.
LRESULT ComboDigitFilter(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    auto old = reinterpret_cast<WNDPROC>(GetWindowAdditionalData(hwnd));
    // A rejected character never reaches the edit's own procedure. A minus sign is among them, so
    // negative values come from steps and messages, not from typing.
    if (message == MSG_INPUTCHAR && !(wParam >= '0' && wParam <= '9') && wParam != 127) return 0;
    return old ? old(hwnd, message, wParam, lParam) : DefaultWindowProc(hwnd, message, wParam, lParam);
}

ComboBoxData* GetComboBoxData(HWND hwnd) {
    // The class is checked first because another control may keep a record of a different type in
    // the same data word.
    if (!IsControlOfClass(hwnd, COMBOBOX_CLASS)) return nullptr;
    return reinterpret_cast<ComboBoxData*>(GetWindowAdditionalData2(hwnd));
}

// Handles what the kinds have in common and calls their handlers where they differ. A case that
// breaks goes on to KindProc, so a message can be worked on here and there as well; a case that
// returns ends it.
LRESULT ComboBoxCtrlProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == MSG_CREATE) {
        if (Create(hwnd) != 0) return -1;
        return DefaultWindowProc(hwnd, message, wParam, lParam);
    }
    auto* d = reinterpret_cast<ComboBoxData*>(GetWindowAdditionalData2(hwnd));
    if (!d) return DefaultWindowProc(hwnd, message, wParam, lParam);
    const DWORD style = GetWindowStyle(hwnd);
    const int kind = static_cast<int>(style & CBS_KINDMASK);
    switch (message) {
        case MSG_DESTROY: Destroy(hwnd, d); return 0;
        case MSG_ERASEBKGND: {
            const Rect* clip = reinterpret_cast<const Rect*>(lParam);
            HDC hdc = reinterpret_cast<HDC>(wParam);
            // A flat control paints no background of its own.
            if (style & CBS_FLAT) return 0;
            if (style & CBS_PLAINBK) FillCtrlBackground(hwnd, hdc, clip);
            else FillCtrlBackgroundFramed(hwnd, hdc, clip);
            return 0;
        }
        case MSG_PAINT: Paint(hwnd, d); return 0;
        case MSG_SIZECHANGING:
            if (kind == 0) {
                const Rect* proposal = reinterpret_cast<const Rect*>(wParam);
                Rect* out = reinterpret_cast<Rect*>(lParam);
                if (proposal && out) {
                    *out = *proposal;
                    const int f = g_SysLogFont[5] ? g_SysLogFont[5]->size : 0;
                    // The height of kind 0 is dictated by its font and list, whatever was
                    // proposed: a font size of 20 and a list of 100 give 130.
                    out->bottom = out->top + f + 6 + d->listHeight + 4;
                }
                return 0;
            }
            break;
        case MSG_CALCCLIENTRECT: {
            const Rect* rc = reinterpret_cast<const Rect*>(lParam);
            Rect c;
            // Called without a rectangle, it lays the children out again for the present client
            // area.
            if (!rc) {
                mg_GetClientRect(hwnd, &c);
                rc = &c;
            }
            Layout(hwnd, d, rc);
            return 0;
        }
        case MSG_SETFOCUS:
            if (!(d->state & CBST_FOCUS)) {
                // Set before the focus goes to the edit, so a focus message caused by that does
                // not come through here a second time.
                d->state |= CBST_FOCUS;
                // Inside the combo box only: a notice that comes after the
                // focus moved to another combo box would take it back, and
                // that one's notice would take it back again, for ever.
                if (d->edit) SetFocusChildInParent(d->edit);
                mg_SendMessage(hwnd, MSG_FOCUSREDRAW, 1, 0);
                Notify(hwnd, COMBOBOX_N_SETFOCUS, true);
            }
            break;
        case MSG_KILLFOCUS:
            if (d->state & CBST_FOCUS) {
                // The kind's handler runs while the focus bit is still set; the bit is cleared
                // after it.
                if (kind == 3) ListKillFocus(hwnd, d);
                else if (kind == 4) DateKillFocus(hwnd, d);
                else if (kind == 6) TimeKillFocus(hwnd, d);
                d->state &= ~CBST_FOCUS;
                g_ComboDlgCode = kDlgNormal;
                ResetImeTarget();
                // An edit that may not be typed into becomes read-only again on losing the focus,
                // whatever its style was meanwhile.
                if (d->edit && !(GetWindowExStyle(hwnd) & CBS_EX_EDITABLE)) IncludeWindowStyle(d->edit, kEditReadOnly);
                mg_SendMessage(hwnd, MSG_FOCUSREDRAW, 0, 0);
                Notify(hwnd, COMBOBOX_N_KILLFOCUS, true);
            }
            break;
        case MSG_FOCUSREDRAW:
            if (!(style & CBS_FLAT) && kind != 2) mg_InvalidateRect(hwnd, nullptr, TRUE);
            break;
        case MSG_ENABLE: {
            if (d->edit) mg_SendMessage(d->edit, MSG_ENABLE, wParam, lParam);
            // The old bit is compared with the style read afresh after the change, so enabling an
            // enabled control does not repaint it.
            const DWORD before = style & kDisabled;
            if (wParam) ExcludeWindowStyle(hwnd, kDisabled);
            else IncludeWindowStyle(hwnd, kDisabled);
            if ((GetWindowStyle(hwnd) & kDisabled) != before) mg_InvalidateRect(hwnd, nullptr, TRUE);
            break;
        }
        case MSG_FONTCHANGED: {
            LogFont* font = GetWindowFont(hwnd);
            for (HWND child : {d->edit, d->list, d->calendar}) {
                if (child) SetWindowFont(child, font);
            }
            return 0;
        }
        case MSG_GETDLGCODE:
            // A box whose pop-up shows (its list, calendar, time spin or
            // date-time picker) has the keys before the page: Esc closes the
            // pop-up, not the page under it.
            return g_ComboDlgCode | (PopupShown(hwnd, d) ? DLGCODE_ACTIVE : 0);
        case MSG_MOUSEMOVE: Highlight(hwnd, d, PointX(lParam), PointY(lParam)); break;
        case MSG_MOUSEMOVEIN: {
            // Taken before the focus messages, which may change the state as well; the comparison
            // at the end then repaints the arrows whose bits differ.
            const uint16_t old = d->state;
            if (wParam) {
                SetFocusChild(hwnd);
                mg_SendMessage(hwnd, MSG_SETFOCUS, 0, 0);
                if (kind == 1 || kind == 2) {
                    Point pt{0, 0};
                    // The message is used only for whether the pointer came in, so its position is
                    // asked for and converted from screen to client coordinates.
                    mg_GetCursorPos(&pt);
                    int x = pt.x, y = pt.y;
                    mg_ScreenToClient(hwnd, &x, &y);
                    Highlight(hwnd, d, x, y);
                } else if (kind == 3 || (kind == 4 && (style & CBS_FLAT))) {
                    d->state |= CBST_DROPARROW;
                }
            } else {
                mg_SendMessage(hwnd, MSG_KILLFOCUS, 0, 0);
                if (kind == 1 || kind == 2) d->state &= ~(CBST_ARROW1 | CBST_ARROW2);
                else if (kind == 3 || (kind == 4 && (style & CBS_FLAT))) d->state &= ~CBST_DROPARROW;
            }
            if ((old ^ d->state) & (CBST_ARROW1 | CBST_DROPARROW)) mg_InvalidateRect(hwnd, &d->arrowRect, TRUE);
            if ((old ^ d->state) & CBST_ARROW2) mg_InvalidateRect(hwnd, &d->arrowRect2, TRUE);
            break;
        }
        case MSG_LBUTTONDOWN:
            if (kind == 1 || kind == 2) {
                SpinButtonDown(hwnd, d, PointX(lParam), PointY(lParam));
                return 0;
            } else {
                bool handled = false;
                // A press the handler does not claim goes on to the kind's procedure.
                const LRESULT r = ListButtonDown(hwnd, d, lParam, &handled);
                if (handled) return r;
            }
            break;
        case MSG_LBUTTONUP:
            if (kind == 1 || kind == 2) {
                // Stops the page steps that SpinButtonDown started, wherever the button is
                // released.
                SetAutoRepeatMessage(0, 0, 0, 0);
                if (kind == 2) Notify(hwnd, COMBOBOX_N_CHANGED, true);
                // The capture is given back only if this control still holds it, so another
                // window's capture is not broken.
                if (mg_GetCapture() == hwnd) mg_ReleaseCapture();
            } else if (kind == 3 && (GetWindowExStyle(hwnd) & CBS_EX_EDITABLE)) {
                const Rect edit = EditArea(d);
                const int x = PointX(lParam), y = PointY(lParam);
                if (d->edit && PtInRectXY(&edit, x, y)) {
                    // The point is made relative to the edit and packed again, y in the high word
                    // and x in the low one. For an edit at (1, 1) the point (11, 6) becomes
                    // 0x0005000A.
                    mg_SendMessage(d->edit, MSG_LBUTTONUP, wParam,
                                   static_cast<LPARAM>(((y - edit.top) & 0xFFFF) << 16 | ((x - edit.left) & 0xFFFF)));
                }
            }
            Notify(hwnd, COMBOBOX_N_CLICKED, false);
            break;
        case MSG_WHEELBACK:
        case MSG_WHEELFORWARD:
            if (kind == 1 || kind == 2) SpinWheel(hwnd, d, message == MSG_WHEELBACK, lParam);
            else if (kind == 3 && ListWheel(hwnd, d, message == MSG_WHEELBACK, lParam)) return 0;
            break;
        case MSG_KEYDOWN: {
            // Stays false for kinds 0 and 5, which have no key handler here, so their keys go
            // straight to KindProc.
            bool handled = false;
            LRESULT r = 0;
            if (kind == 1 || kind == 2) r = SpinKeyDown(hwnd, d, static_cast<int>(wParam), &handled);
            else if (kind == 3) r = ListKeyDown(hwnd, d, static_cast<int>(wParam), &handled);
            else if (kind == 4) r = DateKeyDown(hwnd, d, static_cast<int>(wParam), &handled);
            else if (kind == 6) r = TimeKeyDown(hwnd, d, static_cast<int>(wParam), &handled);
            else if (kind == 7) r = DateTimeKeyDown(hwnd, d, static_cast<int>(wParam), &handled);
            if (handled) return r;
            break;
        }
        case MSG_KEYCHAR:
            // Space in an open check-mark list ticks its lit row as a click
            // on it does, and the parent hears it as it hears that click's
            // release: a key user ticks what a pointer user ticks.
            if (kind == 3 && (GetWindowStyle(hwnd) & CBS_CHECKLIST) && (d->state & CBST_POPUP) && d->list &&
                (wParam & 0xFFFF) == ' ') {
                mg_SendMessage(d->list, MSG_KEYCHAR, ' ', lParam);
                ShowSelection(hwnd, d);
                Notify(hwnd, COMBOBOX_N_CLICKED, false);
                return 0;
            }
            break;
        case MSG_POPUPHIDDEN: ListPopupHidden(hwnd, d, wParam, lParam); break;
        case MSG_COMMAND: {
            // The low word tells which child speaks and the high word what it says. The edit and
            // the list share a handler, which gets the id to tell them apart.
            const int id = static_cast<int>(wParam & 0xFFFF), code = static_cast<int>((wParam >> 16) & 0xFFFF);
            if (id == IDC_CB_EDIT || id == IDC_CB_LIST) ListCommand(hwnd, d, id, code);
            else if (id == IDC_CB_CALENDAR) DateCommand(hwnd, d, code);
            else if (id == IDC_CB_DATETIME) DateTimeCommand(hwnd, d, code);
            break;
        }
        case COMBOBOX_STEP:
        case COMBOBOX_PAGESTEP:
            if (kind == 1) {
                // A nonzero wParam subtracts here and means the next row for kind 2. For kind 2 a
                // page step also moves by one key press, but sends no notification.
                SpinStep(hwnd, d, wParam != 0, message == COMBOBOX_STEP ? d->lineStep : d->pageStep);
                return 0;
            }
            if (kind == 2) {
                ListStep(hwnd, d, wParam != 0, message == COMBOBOX_STEP);
                return 0;
            }
            break;
        case COMBOBOX_GETCHILDREN:
            if (wParam) *reinterpret_cast<HWND*>(wParam) = d->edit;
            // The second window is the time spin where there is one and otherwise the list, which
            // may be 0. Either pointer may be null if the caller wants just one.
            if (lParam) *reinterpret_cast<HWND*>(lParam) = d->timeSpin ? d->timeSpin : d->list;
            return 0;
        // Going through 32 unsigned bits drops any higher ones and keeps large times positive:
        // 0x80000000 becomes 2147483648, not a negative number.
        case COMBOBOX_SETTIME: ShowDateTime(hwnd, d, static_cast<int64_t>(static_cast<uint32_t>(wParam))); return 0;
        case COMBOBOX_GETTIME:
            // Writes 64 bits, so the caller's variable must be that wide, although
            // COMBOBOX_SETTIME takes only 32.
            if (wParam) *reinterpret_cast<int64_t*>(wParam) = d->time;
            return 0;
        default: break;
    }
    return KindProc(hwnd, d, message, wParam, lParam);
}

// Must have succeeded before a combo box can be created by its class name, as the combine control
// does for its child.
BOOL RegisterComboBoxControl(void) {
    WindowClassInfo info{};
    info.spClassName = COMBOBOX_CLASS;
    info.hCursor = GetSystemCursor(0);
    info.iBkColor = WinElementColors[WEC_BKC_CONTROL_NORMAL];
    info.WinProc = ComboBoxCtrlProc;
    return AddNewControlClass(&info) == 0;
}
