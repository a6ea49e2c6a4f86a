// The list kinds of the combo box: its messages mapped onto the edit, the
// list box and the time spin, the drop-down's size as items are added, and
// opening and closing the drop-down by mouse, keys, wheel and focus.
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <initializer_list>

#include <unistd.h>

#include "combobox.h"
#include "control_helpers.h"
#include "cursor.h"
#include "dc.h"
#include "edit.h"
#include "element_colors.h"
#include "font.h"
#include "input_hook.h"
#include "paint.h"
#include "listbox.h"
#include "message.h"
#include "message_numbers.h"
#include "outputs.h"
#include "text.h"
#include "time_spin.h"
#include "window.h"
#include "window_attributes.h"
#include "window_show_move.h"
#include "toolkit/controls/combobox_internal.h"
#include "toolkit/window/startup_steps.h"

using namespace combo;

namespace {

constexpr int kFail = -3;

LRESULT ToList(ComboBoxData* d, UINT message, WPARAM wParam, LPARAM lParam) {
    return d->list ? mg_SendMessage(d->list, message, wParam, lParam) : kFail;
}

LRESULT ToEdit(ComboBoxData* d, UINT message, WPARAM wParam, LPARAM lParam) {
    return d->edit ? mg_SendMessage(d->edit, message, wParam, lParam) : 0;
}

bool ColourList(HWND hwnd) { return GetWindowExStyle(hwnd) & CBS_EX_COLORLIST; }
bool Editable(HWND hwnd) { return GetWindowExStyle(hwnd) & CBS_EX_EDITABLE; }
bool Grid(HWND hwnd) { return GetWindowStyle(hwnd) & CBS_GRIDLIST; }

void SetEditText(ComboBoxData* d, const char* text) { ToEdit(d, MSG_SETTEXT, 0, reinterpret_cast<LPARAM>(text)); }

void EditText(ComboBoxData* d, char* out, int size) {
    out[0] = '\0';
    ToEdit(d, MSG_GETTEXT, static_cast<WPARAM>(size), reinterpret_cast<LPARAM>(out));
}

// The first checked item's text shown and kept in g_ComboSavedText.
void ShowFirstChecked(ComboBoxData* d) {
    const int n = static_cast<int>(ToList(d, LISTBOX_GETITEMCOUNT, 0, 0));
    for (int i = 0; i < n; i++) {
        if (ToList(d, LISTBOX_GETCHECKMARK, static_cast<WPARAM>(i), 0) > 0) {
            const LRESULT len = ToList(d, LISTBOX_GETITEMTEXTLEN, static_cast<WPARAM>(i), 0);
            if (len < 0) break;
            char* text = static_cast<char*>(calloc(static_cast<size_t>(len) + 1, 1));
            if (!text) break;
            ToList(d, LISTBOX_GETITEMTEXT, static_cast<WPARAM>(i), reinterpret_cast<LPARAM>(text));
            snprintf(g_ComboSavedText, sizeof g_ComboSavedText, "%s", text);
            SetEditText(d, text);
            free(text);
            return;
        }
    }
    g_ComboSavedText[0] = '\0';
    SetEditText(d, "");
}

// The index of the first item matching the edit (selected), or -1.
int FindCurrent(HWND hwnd, ComboBoxData* d) {
    if (!d->list || ToList(d, LISTBOX_GETITEMCOUNT, 0, 0) <= 0) return -1;
    LRESULT index;
    if (ColourList(hwnd)) {
        index = ToList(d, LISTBOX_FINDITEM, 0, static_cast<LPARAM>(ToEdit(d, SLEDIT_GETCOLOR, 0, 0)));
    } else {
        char text[128];
        EditText(d, text, sizeof text);
        index = ToList(d, LISTBOX_FINDITEMEXACT, 0, reinterpret_cast<LPARAM>(text));
    }
    if (index < 0) return -1;
    ToList(d, LISTBOX_SETSELECTED, static_cast<WPARAM>(index), 0);
    return static_cast<int>(index);
}

// Selects the item matching the edit when the list opens.
void SelectMatching(HWND hwnd, ComboBoxData* d) {
    if (ColourList(hwnd)) {
        const LRESULT i = ToList(d, LISTBOX_FINDITEM, 0, static_cast<LPARAM>(ToEdit(d, SLEDIT_GETCOLOR, 0, 0)));
        if (i >= 0) ToList(d, LISTBOX_SETSELECTED, static_cast<WPARAM>(i), 0);
        return;
    }
    char text[128];
    EditText(d, text, sizeof text);
    if (!text[0]) return;
    const LRESULT i = ToList(d, LISTBOX_FINDITEMEXACT, 0, reinterpret_cast<LPARAM>(text));
    if (i >= 0) ToList(d, LISTBOX_SETSELECTED, static_cast<WPARAM>(i), 0);
}

int ScrollBarWidth() { return IsCvbsOutput(g_CurOutput) ? 16 : GetMainWinMetric(WMM_CXVSCROLL); }

// A plain drop-down (kind 3; the lists always shown keep theirs) carries
// its scroll bar only while its rows outgrow it:
// the window system keeps a window with that bar at least the bar's two
// arrows and thumbs high, which would show a list of one row with an
// empty row under it. Set before the list is moved, so the size given holds.
void FitScrollBar(HWND hwnd, ComboBoxData* d, int rows, int height) {
    if (!d->list || Kind(hwnd) != 3 || Grid(hwnd)) return;
    if (height >= RowHeight(hwnd) * rows + 4)
        ExcludeWindowStyle(d->list, STYLE_VSCROLL);
    else
        IncludeWindowStyle(d->list, STYLE_VSCROLL);
}

// Sizes the drop-down for one more item before it is added; kinds other
// than 3 only count.
void SizeForAdd(HWND hwnd, ComboBoxData* d, LPARAM lParam) {
    Rect client;
    mg_GetClientRect(hwnd, &client);
    const int W = client.right - client.left, H = client.bottom - client.top;
    if (d->itemCount == 0) {
        d->listRect = {0, H, W, H + 1};
        d->listHeight = 1;
    }
    if (Kind(hwnd) != 3) return;
    const int n = d->itemCount + 1;
    const DWORD style = GetWindowStyle(hwnd);
    const int r = RowHeight(hwnd);

    int needed = 0;
    if (!ColourList(hwnd)) {
        const char* text = reinterpret_cast<const char*>(lParam);
        if (style & CBS_CHECKLIST) text = lParam ? reinterpret_cast<const ListBoxItemInfo*>(lParam)->string : nullptr;
        if (text) {
            Size sz{0, 0};
            GetTextExtent(HDC_SCREEN, text, -1, &sz);
            needed = sz.cx;
        }
    }
    needed += 32 + ScrollBarWidth();

    HWND main = GetMainWindowHandle(hwnd);
    Rect mc{0, 0, 0, 0};
    mg_GetClientRect(main, &mc);
    int mainTopX = 0, mainTopY = 0, ownX = 0, ownY = 0;
    mg_ClientToScreen(main, &mainTopX, &mainTopY);
    mg_ClientToScreen(hwnd, &ownX, &ownY);
    const int dTop = ownY - mainTopY;
    const int mainH = mc.bottom - mc.top;
    int room = mainH - H - dTop;
    if (dTop > room) room = dTop;
    if (IsCvbsOutput(g_CurOutput) && !(style & CBS_GRIDLIST) && room > 7 * r) room = 7 * r;

    const int height = d->listRect.bottom - d->listRect.top;
    if (height + r <= room || d->itemCount == 0) {
        Rect& lr = d->listRect;
        if (lr.top < 0) lr.top = H;  // regrown below, moved above again when needed
        if (style & CBS_GRIDLIST) {
            int rows, pad;
            if (ColourList(hwnd)) {
                const int cols = n > 32 ? 16 : 8;
                rows = (n + cols - 1) / cols;
                pad = 4;
            } else if (Editable(hwnd)) {
                rows = (n + 5) / 6;
                pad = 4;
            } else {
                rows = n / 6 + (n % 6 ? 2 : 1);
                pad = 8;
            }
            lr.bottom = lr.top + r * rows + pad;
            if (!(style & CBS_FLAT)) lr.right = lr.left + (IsCvbsOutput(g_CurOutput) ? 200 : 360);
        } else {
            lr.bottom = lr.top + r * n + 4;
        }
        d->listHeight = lr.bottom - lr.top;
        if (ownY + lr.bottom > mainTopY + mainH) {
            lr.bottom = 0;
            lr.top = -d->listHeight;
        }
    }
    if (needed > d->listRect.right - d->listRect.left) {
        Rect& lr = d->listRect;
        lr.left = 0;
        lr.right = needed;
        if (ownX + needed > mainTopX + (mc.right - mc.left)) {
            lr.left = W - needed;
            lr.right = W;
            if (ownX + lr.left < 0) {
                lr.left = -ownX;
                lr.right = needed + lr.left;
            }
        }
    }
    FitScrollBar(hwnd, d, n, d->listRect.bottom - d->listRect.top);
    mg_MoveWindow(d->list, d->listRect.left, d->listRect.top, d->listRect.right - d->listRect.left,
                  d->listRect.bottom - d->listRect.top, FALSE);
}

// A check-mark list takes a record whose first word is the item's text. Plain
// text handed in its place makes that word a wild pointer: refuse a word that
// is no readable user-space address (a copy by the kernel reports EFAULT
// where a read of ours would fault).
bool ReadableText(const char* p) {
    const auto v = reinterpret_cast<uintptr_t>(p);
    if (v < 0x10000) return false;
    if (sizeof v == 8 && (static_cast<uint64_t>(v) >> 48) != 0) return false;
    int fds[2];
    if (pipe(fds) != 0) return true;  // cannot tell: let it through
    const bool ok = write(fds[1], p, 1) == 1;
    close(fds[0]);
    close(fds[1]);
    return ok;
}

LRESULT AddItem(HWND hwnd, ComboBoxData* d, UINT listMessage, WPARAM wParam, LPARAM lParam) {
    if (!d->list) return kFail;
    const DWORD style = GetWindowStyle(hwnd);
    if ((style & CBS_CHECKLIST) && !ColourList(hwnd) &&
        (!lParam || !ReadableText(reinterpret_cast<const ListBoxItemInfo*>(lParam)->string)))
        return kFail;
    LogFont* old = nullptr;
    const bool langFont = (style & CBS_LANGLIST) && wParam >= 1 && wParam <= 38;
    if (langFont && langbox_font[wParam - 1]) old = SelectFont(HDC_SCREEN, langbox_font[wParam - 1]);
    SizeForAdd(hwnd, d, lParam);
    const LRESULT r = ToList(d, listMessage, wParam, lParam);
    if (r >= 0) d->itemCount++;
    if (old) SelectFont(HDC_SCREEN, old);
    return r;
}

void OneRow(HWND hwnd, ComboBoxData* d) {
    Rect client;
    mg_GetClientRect(hwnd, &client);
    const int H = client.bottom - client.top;
    const int r = RowHeight(hwnd);
    d->listRect.top = H;
    d->listRect.bottom = H + r;
    d->listHeight = r;
    FitScrollBar(hwnd, d, 0, r);
    if (d->list)
        mg_MoveWindow(d->list, d->listRect.left, d->listRect.top, d->listRect.right - d->listRect.left, r, FALSE);
}

void AfterDelete(HWND hwnd, ComboBoxData* d, int index) {
    if (d->itemCount > 0) d->itemCount--;
    const int sel = index < d->itemCount - 1 ? index : d->itemCount - 1;
    mg_SendMessage(hwnd, COMBOBOX_SETCURSEL, static_cast<WPARAM>(sel < 0 ? 0 : sel), 0);
    if (d->itemCount == 0) OneRow(hwnd, d);
}

void ClearFilter(ComboBoxData* d) { ToList(d, LISTBOX_FILTER, 0, reinterpret_cast<LPARAM>("")); }

// An editable list's text as its list opens, whichever way it opens: what a
// close without a choice puts back, and what a choice is compared with.
void KeepValue(HWND hwnd, ComboBoxData* d) {
    d->state &= ~CBST_PICKTOLD;
    if (Editable(hwnd) && !Grid(hwnd)) EditText(d, g_ComboSavedText, sizeof g_ComboSavedText);
}

// Whether the parent knows the item at index as the box's value already:
// the edit shows it (its colour, or its text: a key that lit it showed it),
// or it is the text an editable list had when it opened.
bool ItemIsValue(HWND hwnd, ComboBoxData* d, LRESULT index) {
    if (ColourList(hwnd))
        return ToList(d, LISTBOX_GETITEMADDDATA, static_cast<WPARAM>(index), 0) == ToEdit(d, SLEDIT_GETCOLOR, 0, 0);
    const LRESULT len = ToList(d, LISTBOX_GETITEMTEXTLEN, static_cast<WPARAM>(index), 0);
    char item[256], text[256];
    if (len < 0 || len >= static_cast<LRESULT>(sizeof item)) return false;
    ToList(d, LISTBOX_GETITEMTEXT, static_cast<WPARAM>(index), reinterpret_cast<LPARAM>(item));
    EditText(d, text, sizeof text);
    return strcmp(item, text) == 0 || (Editable(hwnd) && strcmp(item, g_ComboSavedText) == 0);
}

// A list closed with a choice by a key takes the row it has lit (by the
// pointer or the keys): the edit shows it and, when that is a change, the
// parent hears of it as of any pick.
void TakeLitRow(HWND hwnd, ComboBoxData* d) {
    if (!d->list || (GetWindowStyle(hwnd) & CBS_CHECKLIST) || (Editable(hwnd) && Grid(hwnd))) return;
    const LRESULT index = ToList(d, LISTBOX_GETSELECTED, 0, 0);
    if (index < 0) return;
    const bool same = ItemIsValue(hwnd, d, index);
    ShowSelection(hwnd, d);
    if (!same) Notify(hwnd, COMBOBOX_N_SELECTED, true);
}

// The room the soft keyboard takes beside an editable list's box: 304 x 180,
// 2 pixels off the box.
constexpr int kImeWidth = 304, kImeHeight = 180, kImeGap = 2;

// The width the open list needs to show its widest row whole, as the
// drop-down's sizing counts it for each row added.
int RowsWidth(HWND hwnd, ComboBoxData* d) {
    SelectCtrlFontByStyle(hwnd, HDC_SCREEN);
    int widest = 0;
    char text[256];
    for (int i = 0, n = static_cast<int>(ToList(d, LISTBOX_GETITEMCOUNT, 0, 0)); i < n; i++) {
        const LRESULT len = ToList(d, LISTBOX_GETITEMTEXTLEN, static_cast<WPARAM>(i), 0);
        if (len < 1 || len >= static_cast<LRESULT>(sizeof text)) continue;
        ToList(d, LISTBOX_GETITEMTEXT, static_cast<WPARAM>(i), reinterpret_cast<LPARAM>(text));
        Size sz{0, 0};
        GetTextExtent(HDC_SCREEN, text, -1, &sz);
        if (sz.cx > widest) widest = sz.cx;
    }
    return widest + 32 + ScrollBarWidth();
}

// An editable list opened together with the soft keyboard goes where the
// keyboard (placed below its box, or above it when there is no room below)
// leaves it whole: beside the keyboard when the box leaves room for the
// list's rows there, else past the keyboard or on the other side of the
// box, shorter. Beside the keyboard the list is never narrower than its
// rows (a narrower one cut every camera's name), and shortened it keeps two
// whole rows (the window's two rows less its frame showed one).
void PlaceBesideKeyboard(HWND hwnd, ComboBoxData* d, bool inEdit) {
    Rect lr = d->listRect;
    if (!Grid(hwnd)) {
        ClearFilter(d);
        if (!inEdit) {
            FitScrollBar(hwnd, d, d->itemCount, lr.bottom - lr.top);
            mg_MoveWindow(d->list, lr.left, lr.top, lr.right - lr.left, lr.bottom - lr.top, FALSE);
            return;
        }
    }
    Rect box{0, 0, 0, 0};
    mg_GetClientRect(hwnd, &box);
    const int W = box.right - box.left, H = box.bottom - box.top;
    int left = 0, top = 0;
    mg_ClientToScreen(hwnd, &left, &top);
    const int T = top, B = top + H;
    ScreenSize screen{0, 0};
    GetScreenExtentEx(g_CurOutput, &screen);
    const int S = screen.cy;
    const bool fitsBelow = B + kImeHeight + kImeGap <= S;
    const bool listBelow = lr.top >= 0;
    if (fitsBelow != listBelow) {
        FitScrollBar(hwnd, d, d->itemCount, lr.bottom - lr.top);
        mg_MoveWindow(d->list, lr.left, lr.top, lr.right - lr.left, lr.bottom - lr.top, FALSE);
        return;
    }
    const int room = W - kImeWidth;
    const int h = lr.bottom - lr.top;
    const int r = RowHeight(hwnd);
    const int rows = Grid(hwnd) ? 0 : RowsWidth(hwnd, d);
    const int wide = Grid(hwnd) ? 128 : IsCvbsOutput(g_CurOutput) ? 100 : 120;
    if (room >= wide && room >= rows) {
        const int width = Grid(hwnd) ? (lr.right - lr.left < room ? lr.right - lr.left : room) : room;
        FitScrollBar(hwnd, d, d->itemCount, h);
        mg_MoveWindow(d->list, lr.left + kImeWidth, lr.top, width, h, FALSE);
        return;
    }
    // As wide as the keyboard (or its rows) from the box's left edge, moved
    // left to end on the screen.
    int width = rows > kImeWidth ? rows : kImeWidth;
    if (width > screen.cx) width = screen.cx;
    int x = 0;
    if (left + width > screen.cx) x = screen.cx - width - left;
    int height = h, y;
    if (Grid(hwnd)) {
        if (!fitsBelow)
            y = B + kImeGap + h < S ? H + kImeGap : -(kImeHeight + kImeGap) - h;
        else
            y = h < T - kImeGap ? -h - kImeGap : lr.top + kImeHeight + kImeGap;
    } else {
        // The drop-down's height is its rows and 4 pixels of frame. Past the
        // keyboard while two rows fit there (no longer than the screen
        // leaves), else on the box's other side.
        const int least = 2 * r + 4;
        height = h - (r + kImeHeight) / r * r;
        if (height < least) height = h < least ? h : least;
        const int past = fitsBelow ? S - (B + kImeHeight + kImeGap) : T - kImeHeight - kImeGap;
        if (least <= past || height <= past) {
            if (height > past) height = past;
            y = fitsBelow ? lr.top + kImeHeight + kImeGap : -(kImeHeight + kImeGap) - height;
        } else {
            y = fitsBelow ? -height - kImeGap : H + kImeGap;
        }
    }
    FitScrollBar(hwnd, d, d->itemCount, height);
    mg_MoveWindow(d->list, x, y, width, height, FALSE);
}

// The list hidden after a pick: the keys are the page's again and an
// editable list's keyboard closes (the typing is over). Its filter stays
// until the list opens again: the pick is an item of the filtered list.
void EndPick(HWND hwnd, ComboBoxData* d) {
    g_ComboDlgCode = kDlgNormal;
    if (Editable(hwnd)) ToEdit(d, MSG_OPENIME, reinterpret_cast<WPARAM>(hwnd), 0);
}

}  // namespace

namespace combo {

LRESULT ShowSelection(HWND hwnd, ComboBoxData* d) {
    const LRESULT index = ToList(d, LISTBOX_GETSELECTED, 0, 0);
    if (index < 0) {
        SetEditText(d, "");
        return kFail;
    }
    if (ColourList(hwnd)) {
        const LRESULT colour = ToList(d, LISTBOX_GETITEMADDDATA, static_cast<WPARAM>(index), 0);
        ToEdit(d, SLEDIT_SETCOLOR, 0, colour);
        return index;
    }
    if (GetWindowStyle(hwnd) & CBS_CHECKLIST) {
        ShowFirstChecked(d);
        return index;
    }
    const LRESULT len = ToList(d, LISTBOX_GETITEMTEXTLEN, static_cast<WPARAM>(index), 0);
    if (len < 1) {
        SetEditText(d, "");
        return kFail;
    }
    char* text = static_cast<char*>(calloc(static_cast<size_t>(len) + 1, 1));
    if (!text) return kFail;
    ToList(d, LISTBOX_GETITEMTEXT, static_cast<WPARAM>(index), reinterpret_cast<LPARAM>(text));
    SetEditText(d, text);
    free(text);
    return index;
}

LRESULT ListButtonDown(HWND hwnd, ComboBoxData* d, LPARAM lParam, bool* handled) {
    const int kind = Kind(hwnd);
    *handled = false;
    if (kind == 0 || kind == 5 || kind == 2 || kind == 1) return 0;
    const int x = PointX(lParam), y = PointY(lParam);
    if (d->edit && !Editable(hwnd)) IncludeWindowStyle(d->edit, kEditReadOnly);
    ResetImeTarget();
    const Rect edit = EditArea(d);
    const bool inEdit = PtInRectXY(&edit, x, y);
    if (inEdit) {
        if (d->edit) SetFocusChild(d->edit);
        Notify(hwnd, COMBOBOX_N_SETFOCUS, true);
        d->state ^= CBST_DROPARROW;
        mg_InvalidateRect(hwnd, &d->arrowRect, TRUE);
    } else if (!PtInRectXY(&d->arrowRect, x, y)) {
        return 0;
    }
    *handled = true;
    if (kind == 4) {
        DateButtonDown(hwnd, d);
        return 0;
    }
    if (kind == 6) {
        TimeButtonDown(hwnd, d);
        return 0;
    }
    if (kind == 7) {
        DateTimeButtonDown(hwnd, d);
        return 0;
    }
    if (d->state & CBST_POPUP) {
        // A press that closes: a window that is not first in its list has
        // had the list hidden by the desktop already; a full-screen one
        // has not, and the press closes it here, without a choice.
        if (d->list && mg_IsWindowVisible(d->list)) {
            ClosePopup(hwnd, d, COMBOBOX_N_SELENDCANCEL, true);
            if (Editable(hwnd) && !Grid(hwnd)) {
                SetEditText(d, g_ComboSavedText);
                ClearFilter(d);
            }
        } else {
            d->state &= ~CBST_POPUP;
        }
        g_ComboDlgCode = kDlgNormal;
        if (Editable(hwnd)) ToEdit(d, MSG_OPENIME, reinterpret_cast<WPARAM>(hwnd), 0);
        return 0;
    }
    if (!d->list) return 0;
    const bool withKeyboard = Editable(hwnd) && (inEdit || Grid(hwnd));
    if (Editable(hwnd)) PlaceBesideKeyboard(hwnd, d, withKeyboard);
    KeepValue(hwnd, d);
    mg_ShowWindow(d->list, MG_SW_SHOW);
    SelectMatching(hwnd, d);
    // The open list has the keys (Up, Down, Enter, Esc) before the page.
    g_ComboDlgCode = kDlgListKeys;
    if (withKeyboard) {
        if (g_ImeWindow && g_ImeWindow != HWND_INVALID) mg_SendMessage(g_ImeWindow, MSG_IME_SETMODE, 7, 0);
        ToEdit(d, MSG_OPENIME, reinterpret_cast<WPARAM>(hwnd), 1);
        if (Grid(hwnd)) {
            ToList(d, LISTBOX_SETSELECTED, 0, 0);
        } else {
            SetEditText(d, "");
            ClearFilter(d);
        }
        ToEdit(d, MSG_LBUTTONDOWN, 0, 0);
        ToEdit(d, MSG_LBUTTONUP, 0, 0);
    }
    d->state |= CBST_POPUP;
    Notify(hwnd, COMBOBOX_N_LISTSHOWN, true);
    return 0;
}

LRESULT ListKeyDown(HWND hwnd, ComboBoxData* d, int key, bool* handled) {
    *handled = false;
    const bool shown = d->state & CBST_POPUP;
    switch (key) {
        case kKeyEsc:
            if (shown) {
                if (d->list) mg_ShowWindow(d->list, MG_SW_HIDE);
                d->state &= ~CBST_POPUP;
                g_ComboDlgCode = kDlgNormal;
                Notify(hwnd, COMBOBOX_N_SELENDCANCEL, true);
                Notify(hwnd, COMBOBOX_N_LISTHIDDEN, true);
                if (d->edit) SetFocusChild(d->edit);
                if (Editable(hwnd) && !Grid(hwnd)) {
                    SetEditText(d, g_ComboSavedText);
                    ClearFilter(d);
                }
            }
            return 0;
        case kKeyEnter:
            *handled = true;
            if (shown) {
                TakeLitRow(hwnd, d);
                if (d->list) mg_ShowWindow(d->list, MG_SW_HIDE);
                d->state &= ~CBST_POPUP;
                Notify(hwnd, COMBOBOX_N_SELENDOK, true);
                Notify(hwnd, COMBOBOX_N_LISTHIDDEN, true);
                if (d->edit) SetFocusChild(d->edit);
                EndPick(hwnd, d);
                return 0;
            }
            if (!d->list) return 0;
            if (Editable(hwnd) && Grid(hwnd)) {
                if (g_ImeWindow && g_ImeWindow != HWND_INVALID) mg_SendMessage(g_ImeWindow, MSG_IME_SETMODE, 7, 0);
                ToEdit(d, MSG_OPENIME, reinterpret_cast<WPARAM>(hwnd), 1);
                ToEdit(d, MSG_LBUTTONDOWN, 0, 0);
                ToEdit(d, MSG_LBUTTONUP, 0, 0);
                mg_ShowWindow(d->list, MG_SW_SHOW);
                d->state |= CBST_POPUP;
                g_ComboDlgCode = kDlgListKeys;
                Notify(hwnd, COMBOBOX_N_LISTSHOWN, true);
                return 0;
            }
            if (Editable(hwnd)) {
                ClearFilter(d);
                mg_MoveWindow(d->list, d->listRect.left, d->listRect.top, d->listRect.right - d->listRect.left,
                              d->listRect.bottom - d->listRect.top, FALSE);
            }
            KeepValue(hwnd, d);
            mg_ShowWindow(d->list, MG_SW_SHOW);
            SelectMatching(hwnd, d);
            g_ComboDlgCode = kDlgListKeys;
            SetFocusChild(d->list);
            d->state |= CBST_POPUP;
            Notify(hwnd, COMBOBOX_N_LISTSHOWN, true);
            return 0;
        case kKeyUp:
        case kKeyDown:
        case kKeyPageUp:
        case kKeyPageDown:
            // An open list moves its lit row; the list takes the key itself
            // when it has the focus, else it is handed the key here.
            if (shown && d->list) {
                // The keys go on from the lit row, also after a filter
                // (which lights its first match without making it current)
                // and in a list opened on a value none of its rows holds.
                const LRESULT lit = ToList(d, LISTBOX_GETSELECTED, 0, 0);
                if (ToList(d, LISTBOX_GETCURSEL, 0, 0) < 0 && lit >= 0)
                    ToList(d, LISTBOX_SETSELECTED, static_cast<WPARAM>(lit), 0);
                if (GetFocusChild(hwnd) == d->list) return 0;
                *handled = true;
                return mg_SendMessage(d->list, MSG_KEYDOWN, static_cast<WPARAM>(key), 0);
            }
            if (!shown && d->list) {
                KeepValue(hwnd, d);
                mg_ShowWindow(d->list, MG_SW_SHOW);
                SetFocusChild(d->list);
                d->state |= CBST_POPUP;
                Notify(hwnd, COMBOBOX_N_LISTSHOWN, true);
            }
            return 0;
        default: return 0;
    }
}

void ListKillFocus(HWND hwnd, ComboBoxData* d) {
    if (!(d->state & CBST_POPUP)) return;
    ClosePopup(hwnd, d, COMBOBOX_N_SELENDCANCEL, true);
    if (Editable(hwnd) && !Grid(hwnd)) {
        SetEditText(d, g_ComboSavedText);
        ClearFilter(d);
    }
}

void ListPopupHidden(HWND hwnd, ComboBoxData* d, WPARAM wParam, LPARAM lParam) {
    const int kind = Kind(hwnd);
    if (d->state & CBST_POPUP) {
        d->state &= ~CBST_POPUP;
        g_ComboDlgCode = kDlgNormal;
        Notify(hwnd, COMBOBOX_N_SELENDCANCEL, false);
        Notify(hwnd, COMBOBOX_N_LISTHIDDEN, false);
    }
    if (kind == 6 && d->timeSpin) mg_SendMessage(d->timeSpin, SPINTIME_UPDATEEDIT, 0, 0);
    if (kind == 3 && Editable(hwnd)) {
        ToEdit(d, MSG_OPENIME, reinterpret_cast<WPARAM>(hwnd), 0);
        if (!Grid(hwnd)) {
            SetEditText(d, g_ComboSavedText);
            ClearFilter(d);
        }
    }
    if (wParam == 1) {
        int x = PointX(lParam), y = PointY(lParam);
        mg_ScreenToClient(hwnd, &x, &y);
        const Rect edit = EditArea(d);
        if ((kind >= 2 && PtInRectXY(&d->arrowRect, x, y)) ||
            ((kind == 3 || kind == 4 || kind == 6) && PtInRectXY(&edit, x, y)))
            d->state |= CBST_POPUP;
    }
    // The desktop hid the pop-up child without the show-window path that
    // gives its video entry back: left claimed, the entry kept the menu
    // over the live video where the list had been.
    for (HWND popup : {d->list, d->calendar, d->timeSpin, d->dateTime})
        if (popup) ClearControlVideoLayer(popup);
}

void ListCommand(HWND hwnd, ComboBoxData* d, int id, int code) {
    const int kind = Kind(hwnd);
    if (id == IDC_CB_LIST) {
        if (code == LISTBOX_N_SELECTED || code == LISTBOX_N_RESELECT) {
            if (Editable(hwnd) && Grid(hwnd)) {
                const LRESULT index = ToList(d, LISTBOX_GETSELECTED, 0, 0);
                const LRESULT len = index >= 0 ? ToList(d, LISTBOX_GETITEMTEXTLEN, static_cast<WPARAM>(index), 0) : -1;
                if (len > 0) {
                    char* text = static_cast<char*>(calloc(static_cast<size_t>(len) + 1, 1));
                    if (text) {
                        ToList(d, LISTBOX_GETITEMTEXT, static_cast<WPARAM>(index), reinterpret_cast<LPARAM>(text));
                        ToEdit(d, SLEDIT_INSERTTEXT, static_cast<WPARAM>(len), reinterpret_cast<LPARAM>(text));
                        free(text);
                    }
                }
            } else {
                ShowSelection(hwnd, d);
            }
            // A click that picked a new value has told the parent already.
            const bool told = d->state & CBST_PICKTOLD;
            d->state &= ~CBST_PICKTOLD;
            if (code == LISTBOX_N_SELECTED && !told) Notify(hwnd, COMBOBOX_N_SELECTED, true);
        } else if (code == LISTBOX_N_DBLCLK) {
            Notify(hwnd, COMBOBOX_N_DBLCLK, true);
        } else if (kind == 3 && (code == LISTBOX_N_KILLFOCUS || code == LISTBOX_N_CLICKED)) {
            const bool wasShown = d->state & CBST_POPUP;
            bool pickNew = false;
            if (!(Editable(hwnd) && Grid(hwnd))) {
                if (wasShown) {
                    if (d->list) mg_ShowWindow(d->list, MG_SW_HIDE);
                    d->state &= ~CBST_POPUP;
                    // A click picks the row under the pointer. The list
                    // reports a change of its lit row only, and the row
                    // clicked may be the one it lit as it opened (an
                    // editable list lights its filter's first match) while
                    // the parent holds another value: the parent hears of
                    // a pick that differs from what it holds here, once.
                    if (code == LISTBOX_N_CLICKED) {
                        const LRESULT index = d->list ? ToList(d, LISTBOX_GETSELECTED, 0, 0) : -1;
                        pickNew = index >= 0 && !ItemIsValue(hwnd, d, index);
                        ShowSelection(hwnd, d);
                    }
                    Notify(hwnd, COMBOBOX_N_SELENDOK, true);
                    Notify(hwnd, COMBOBOX_N_LISTHIDDEN, true);
                }
            }
            if (Editable(hwnd) && code == LISTBOX_N_KILLFOCUS) {
                ToEdit(d, MSG_OPENIME, reinterpret_cast<WPARAM>(hwnd), 0);
                if (!Grid(hwnd)) ClearFilter(d);
            }
            if (code == LISTBOX_N_CLICKED && wasShown && !(Editable(hwnd) && Grid(hwnd))) {
                EndPick(hwnd, d);
                if (pickNew) {
                    d->state |= CBST_PICKTOLD;
                    Notify(hwnd, COMBOBOX_N_SELECTED, true);
                }
            }
        }
        return;
    }
    // The edit.
    if (code == SLEDIT_N_CLICKED) {
        if (kind != 1) Notify(hwnd, COMBOBOX_N_CLICKED, false);
    } else if (code == SLEDIT_N_DBLCLK) {
        Notify(hwnd, COMBOBOX_N_DBLCLK, true);
    } else if (code == SLEDIT_N_UPDATE || code == SLEDIT_N_CHANGE) {
        if (Editable(hwnd) && !Grid(hwnd)) {
            if (code == SLEDIT_N_UPDATE) {
                char text[256];
                EditText(d, text, sizeof text);
                ToList(d, LISTBOX_FILTER, 0, reinterpret_cast<LPARAM>(text));
            }
        } else if (d->list && d->edit && GetFocusChild(hwnd) == d->edit) {
            FindCurrent(hwnd, d);
        }
        if (code == SLEDIT_N_UPDATE) Notify(hwnd, COMBOBOX_N_CHANGED, true);
    }
}

bool ListWheel(HWND hwnd, ComboBoxData* d, bool back, LPARAM lParam) {
    if (Editable(hwnd) && SoftKeyboardShown()) return false;
    const int x = PointX(lParam), y = PointY(lParam);
    const Rect edit = EditArea(d);
    if (PtInRectXY(&edit, x, y) && d->edit && GetFocusChild(hwnd) == d->edit) {
        HideImeWindow();
        const int start = static_cast<int>(mg_SendMessage(hwnd, COMBOBOX_FINDCURRENT, 0, 0));
        if (start < 0) return false;
        const int n = static_cast<int>(ToList(d, LISTBOX_GETITEMCOUNT, 0, 0));
        if (n <= 0) return false;
        int i = start;
        for (int tries = 0; tries < n; tries++) {
            i = back ? (i + 1) % n : (i - 1 + n) % n;
            if (mg_SendMessage(hwnd, COMBOBOX_SETCURSEL, static_cast<WPARAM>(i), 0) != -4) break;
        }
        Notify(hwnd, COMBOBOX_N_SELENDOK, false);
        if (n > 1) Notify(hwnd, COMBOBOX_N_SELECTED, false);
        return false;
    }
    // The list under the pointer scrolls once: the turn is not passed on to
    // it as well.
    Rect list{0, 0, 0, 0};
    if (d->list) mg_GetWindowRect(d->list, &list);
    if ((d->state & CBST_POPUP) && PtInRectXY(&list, x, y)) {
        ToList(d, MSG_VSCROLL, back ? 2 : 1, 0);
        return true;
    }
    return false;
}

}  // namespace combo

LRESULT ComboBoxListProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    auto* d = GetComboBoxData(hwnd);
    if (!d) return DefaultWindowProc(hwnd, message, wParam, lParam);
    const DWORD style = GetWindowStyle(hwnd);
    if (!(style & CBS_LANGLIST) && message >= 0xF140 && message <= 0xF1A2) SelectCtrlFontByStyle(hwnd, HDC_SCREEN);
    switch (message) {
        case MSG_GETTEXTLENGTH:
        case MSG_GETTEXT:
        case MSG_SETTEXT: return ToEdit(d, message, wParam, lParam);
        case COMBOBOX_REFRESHTEXT:
            if (d->list) mg_SendMessage(hwnd, MSG_COMMAND, IDC_CB_LIST | LISTBOX_N_RESELECT << 16,
                                        static_cast<LPARAM>(d->list));
            return ToEdit(d, SLEDIT_GETSELECTION, wParam, lParam);
        case COMBOBOX_GETSELECTION: return ToEdit(d, SLEDIT_GETSELECTION, wParam, lParam);
        case COMBOBOX_LIMITTEXT: return ToEdit(d, SLEDIT_SETMAXLEN, wParam, lParam);
        case COMBOBOX_SELECTTO: return ToEdit(d, SLEDIT_SELECTTO, wParam, lParam);
        case COMBOBOX_ADDITEM: return AddItem(hwnd, d, LISTBOX_ADDITEM, wParam, lParam);
        case COMBOBOX_ADDMANUALITEM: return AddItem(hwnd, d, LISTBOX_ADDMANUALITEM, wParam, lParam);
        case COMBOBOX_ADDITEM_FILL1: return AddItem(hwnd, d, LISTBOX_ADDITEM_FILL1, wParam, lParam);
        case COMBOBOX_ADDITEM_TEXT3: return AddItem(hwnd, d, LISTBOX_ADDITEM_TEXT3, wParam, lParam);
        case COMBOBOX_ADDITEM_FILL1TEXT3: return AddItem(hwnd, d, LISTBOX_ADDITEM_FILL1TEXT3, wParam, lParam);
        case COMBOBOX_ADDDISABLEDITEM: return AddItem(hwnd, d, LISTBOX_ADDDISABLEDITEM, wParam, lParam);
        case COMBOBOX_DELETEINDEX: {
            const LRESULT r = ToList(d, LISTBOX_DELETEITEM, wParam, 0);
            if (r == 0) AfterDelete(hwnd, d, static_cast<int>(wParam));
            return r;
        }
        case 0xF145: return ToList(d, 0xF18D, wParam, lParam);
        case COMBOBOX_GETCOUNT: return ToList(d, LISTBOX_GETITEMCOUNT, wParam, lParam);
        case COMBOBOX_FINDCURRENT: return FindCurrent(hwnd, d);
        case COMBOBOX_GETITEMTEXT: return ToList(d, LISTBOX_GETITEMTEXT, wParam, lParam);
        case COMBOBOX_GETITEMTEXTLEN: return ToList(d, LISTBOX_GETITEMTEXTLEN, wParam, lParam);
        case COMBOBOX_INSERTITEM: {
            const LRESULT r = ToList(d, LISTBOX_INSERTITEM, wParam, lParam);
            if (r >= 0) d->itemCount++;
            return r;
        }
        case COMBOBOX_RESETCONTENT:
            ToList(d, LISTBOX_REMOVEALL, 0, 0);
            SetEditText(d, "");
            return 0;
        case COMBOBOX_FINDITEM: return ToList(d, LISTBOX_FINDITEM, wParam, lParam);
        case 0xF14D: {
            const LRESULT r = ToList(d, 0xF18C, wParam, lParam);
            if (r == kFail || ToList(d, LISTBOX_GETITEMTEXTLEN, wParam, 0) < 1) return kFail;
            ShowSelection(hwnd, d);
            break;
        }
        case COMBOBOX_SETCURSEL: {
            const LRESULT r = ToList(d, LISTBOX_SETSELECTED, wParam, 0);
            if (r == kFail) {
                SetEditText(d, "");
                return kFail;
            }
            if (r == -4) return -4;
            ShowSelection(hwnd, d);
            return r;
        }
        case COMBOBOX_GETITEMDATA: return ToList(d, LISTBOX_GETITEMADDDATA, wParam, lParam);
        case COMBOBOX_SETITEMDATA: return ToList(d, LISTBOX_SETITEMADDDATA, wParam, lParam);
        case COMBOBOX_GETLISTRECT:
            if (!d->list) return kFail;
            if (lParam) *reinterpret_cast<Rect*>(lParam) = d->listRect;
            return 0;
        case COMBOBOX_GETITEMHEIGHT: return ToList(d, LISTBOX_GETITEMHEIGHT, wParam, lParam);
        case COMBOBOX_SETITEMHEIGHT: return ToList(d, LISTBOX_SETITEMHEIGHT, wParam, lParam);
        case COMBOBOX_CURSORINLIST:
            if (d->list && mg_IsWindowVisible(d->list)) {
                Point pt{0, 0};
                mg_GetCursorPos(&pt);
                int x = pt.x, y = pt.y;
                mg_ScreenToClient(hwnd, &x, &y);
                if (PtInRectXY(&d->listRect, x, y)) return 1;
            }
            break;
        case COMBOBOX_FINDITEMEXACT: return ToList(d, LISTBOX_FINDITEMEXACT, wParam, lParam);
        case COMBOBOX_SETSTRCMPFUNC: return ToList(d, LISTBOX_SETSTRCMPFUNC, wParam, lParam);
        case COMBOBOX_GETSELECTED:
            if (!d->list) return kFail;
            if (ColourList(hwnd)) {
                FindCurrent(hwnd, d);
            } else if (style & CBS_CHECKLIST) {
                return ToList(d, LISTBOX_GETSELECTED, 0, 0);
            } else {
                FindCurrent(hwnd, d);
            }
            return ToList(d, LISTBOX_GETSELVALUE, 0, 0);
        case COMBOBOX_SETSELECTED: {
            const LRESULT r = ToList(d, LISTBOX_SELECTBYVALUE, wParam, 0);
            if (r == -4) {
                SetEditText(d, "");
                return -4;
            }
            ShowSelection(hwnd, d);
            break;
        }
        case COMBOBOX_REMOVEALL: {
            const LRESULT r = ToList(d, LISTBOX_RESETCONTENT, 0, 0);
            if (r == 0) {
                d->itemCount = 0;
                mg_SendMessage(hwnd, COMBOBOX_SETCURSEL, 0, 0);
                OneRow(hwnd, d);
            }
            return r;
        }
        case COMBOBOX_DELETEITEM: {
            if (!d->list) return kFail;
            ToList(d, LISTBOX_SELECTBYVALUE, wParam, 0);
            const LRESULT index = ToList(d, LISTBOX_GETSELECTED, 0, 0);
            if (index < 0) return kFail;
            const LRESULT r = ToList(d, LISTBOX_DELETEITEM, static_cast<WPARAM>(index), 0);
            if (r == 0) AfterDelete(hwnd, d, static_cast<int>(index));
            return r;
        }
        case COMBOBOX_SETFIELDCOUNT: {
            SpinTimeData* t = GetSpinTimeData(d->timeSpin);
            if (!t || wParam < 1 || wParam > 4) return 0;
            t->fieldCount = static_cast<int32_t>(wParam);
            Rect c;
            mg_GetClientRect(d->timeSpin, &c);
            mg_SendMessage(d->timeSpin, MSG_CALCCLIENTRECT, 0, reinterpret_cast<LPARAM>(&c));
            mg_InvalidateRect(d->timeSpin, nullptr, TRUE);
            return 1;
        }
        case COMBOBOX_GETFIELD: {
            SpinTimeData* t = GetSpinTimeData(d->timeSpin);
            if (!t || wParam < 1 || static_cast<int>(wParam) > t->fieldCount) return 0;
            const int v = SpinTimeFieldValue(&t->fields[wParam - 1]);
            return v < 0 || v > 100 ? 0 : v;
        }
        case COMBOBOX_SETFIELD: {
            SpinTimeData* t = GetSpinTimeData(d->timeSpin);
            if (!t || wParam < 1 || wParam > 4 || static_cast<int>(wParam) > t->fieldCount) return 0;
            if (lParam < 0 || lParam > 100) return 0;
            SpinTimeField* f = &t->fields[wParam - 1];
            int v = static_cast<int>(lParam);
            if (v < f->min || v > f->max) v = f->max;
            SpinTimeSetFieldValue(f, v);
            mg_InvalidateRect(d->timeSpin, &f->box, TRUE);
            mg_SendMessage(d->timeSpin, SPINTIME_UPDATEEDIT, 0, 0);
            return 1;
        }
        case COMBOBOX_SETSEPARATORS: {
            SpinTimeData* t = GetSpinTimeData(d->timeSpin);
            if (t && wParam >= 1 && wParam <= 3) {
                memset(t->separators, 0, sizeof t->separators);
                strcpy(t->separators, wParam == 1 ? ":" : wParam == 2 ? "::" : ":-:");
            }
            break;
        }
        case COMBOBOX_SETFIELD1RANGE:
        case COMBOBOX_SETFIELD2RANGE:
        case COMBOBOX_SETFIELD3RANGE:
        case COMBOBOX_SETFIELD4RANGE: {
            SpinTimeData* t = GetSpinTimeData(d->timeSpin);
            if (!t) break;
            const int lo = static_cast<int>(wParam), hi = static_cast<int>(lParam);
            if (hi < lo) return 0;
            SpinTimeField* f = &t->fields[message - COMBOBOX_SETFIELD1RANGE];
            f->min = lo;
            f->max = hi;
            const int v = SpinTimeFieldValue(f);
            if (v < lo || v > hi) {
                SpinTimeSetFieldValue(f, v < lo ? lo : hi);
                mg_InvalidateRect(d->timeSpin, &f->box, TRUE);
                mg_SendMessage(d->timeSpin, SPINTIME_UPDATEEDIT, 0, 0);
            }
            break;
        }
        case COMBOBOX_ISLISTVISIBLE: return d->list ? mg_IsWindowVisible(d->list) : 0;
        case COMBOBOX_GETCHECK: return ToList(d, LISTBOX_GETCHECKMARK, wParam, lParam);
        case COMBOBOX_SETCHECK: return ToList(d, LISTBOX_SETCHECKMARK, wParam, lParam);
        case COMBOBOX_SETTIP: return ToEdit(d, SLEDIT_SETTIP, wParam, lParam);
        default: break;
    }
    return DefaultWindowProc(hwnd, message, wParam, lParam);
}
