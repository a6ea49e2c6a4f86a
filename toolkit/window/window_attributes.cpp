// Accessors of the window record: tree, attributes, coordinates, element
// metrics and colours, output sizes.
#include "window_attributes.h"

#include <cstdio>

#include "app_services.h"
#include "element_colors.h"
#include "font.h"
#include "gal.h"
#include "heap.h"
#include "outputs.h"
#include "paint.h"
#include "toolkit/window/window_internal.h"

namespace {

// A handle of the records' range is never 0, -1 or the desktop's.
bool Usable(HWND hwnd) {
    // Inside the records' range the marker alone decides. The comparisons on the next line are
    // needed only for handles outside it.
    if (IsRecordPlace(hwnd)) return LoadWindowMarker(hwnd) == WINDOW_MARKER;
    return hwnd && hwnd != HWND_INVALID && hwnd != __mg_hwnd_desktop && IsValidHandleOutsideRange(hwnd);
}
// For the few accessors that also serve the desktop; Usable refuses it.
bool UsableOrDesktop(HWND hwnd) { return hwnd && hwnd != HWND_INVALID && IsValidHandle(hwnd); }
bool IsMain(HWND hwnd) { return Usable(hwnd) && WinRecord(hwnd)->kind == TYPE_MAINWIN; }
bool IsCtl(HWND hwnd) { return Usable(hwnd) && WinRecord(hwnd)->kind == TYPE_CONTROL; }

}  // namespace

// ---- tree ------------------------------------------------------------------

HWND GetMainWindowHandle(HWND hwnd) { return UsableOrDesktop(hwnd) ? WinRecord(hwnd)->mainWin : HWND_INVALID; }

// Differs from GetMainWindowHandle in both edge cases: a bad handle gives 0 instead of
// HWND_INVALID, and the desktop is refused.
HWND GetMainWindowOf(HWND hwnd) { return Usable(hwnd) ? WinRecord(hwnd)->mainWin : 0; }

HWND mg_GetParent(HWND hwnd) { return UsableOrDesktop(hwnd) ? WinRecord(hwnd)->parent : HWND_INVALID; }

// A main window without a host reports the desktop, so 0 is not a possible answer.
HWND GetHosting(HWND hwnd) {
    if (!IsMain(hwnd)) return HWND_INVALID;
    HWND h = WinRecord(hwnd)->hosting;
    return h ? h : __mg_hwnd_desktop;
}

HWND GetFirstHosted(HWND hwnd) { return IsMain(hwnd) ? WinRecord(hwnd)->firstHosted : HWND_INVALID; }

// Steps through the windows hosted by hwnd: pass 0 for the first, then the last result for the
// next. A `hosted` that is dead or belongs to another host gives HWND_INVALID, and passing that
// back gives HWND_INVALID again, so a loop that tests only for 0 would not end.
HWND GetNextHosted(HWND hwnd, HWND hosted) {
    if (!IsMain(hwnd)) return HWND_INVALID;
    if (!hosted) return WinRecord(hwnd)->firstHosted;
    if (!IsMain(hosted) || WinRecord(hosted)->hosting != hwnd) return HWND_INVALID;
    return WinRecord(hosted)->nextHosted;
}

// Works as GetNextHosted does, over the controls whose direct parent is hwnd: 0 starts the walk,
// and a dead or foreign child gives HWND_INVALID rather than 0.
HWND GetNextChild(HWND hwnd, HWND child) {
    if (!Usable(hwnd)) return HWND_INVALID;
    if (!child) return WinRecord(hwnd)->firstChild;
    if (!IsCtl(child) || WinRecord(child)->parent != hwnd) return HWND_INVALID;
    return WinRecord(child)->nextSibling;
}

// The desktop is asked for the successor by message. Both 0 and the desktop's handle start from
// the beginning, since both are passed on as 0.
HWND GetNextMainWindow(HWND hwnd) {
    if (hwnd && hwnd != __mg_hwnd_desktop && !IsMain(hwnd)) return HWND_INVALID;
    return static_cast<HWND>(mg_SendMessage(__mg_hwnd_desktop, MSG_DESKTOP_GET_NEXT_MAINWIN,
                                            hwnd == __mg_hwnd_desktop ? 0 : hwnd, 0));
}

// Climbs from the window to its main window and needs STYLE_VISIBLE at each step: a visible button
// in a hidden panel is not visible. The climb stops at the main window, so the state of the window
// hosting it does not matter.
BOOL mg_IsWindowVisible(HWND hwnd) {
    if (!Usable(hwnd)) return 0;
    for (HWND h = hwnd; h; h = WinRecord(h)->parent) {
        if (!IsValidHandle(h) || !(WinRecord(h)->style & STYLE_VISIBLE)) return 0;
        if (WinRecord(h)->kind == TYPE_MAINWIN) break;
    }
    return 1;
}

// Looks at the window's own bit only, not at its parents: an enabled button in a disabled window
// still gives 1.
BOOL mg_IsWindowEnabled(HWND hwnd) { return Usable(hwnd) && !(WinRecord(hwnd)->style & STYLE_DISABLED); }

// ---- attributes ----------------------------------------------------------

DWORD GetWindowStyle(HWND hwnd) { return Usable(hwnd) ? WinRecord(hwnd)->style : 0; }
DWORD GetWindowExStyle(HWND hwnd) { return Usable(hwnd) ? WinRecord(hwnd)->exStyle : 0; }

// The four functions for style bits change the record and nothing more: no message is sent and no
// repaint asked for. They return 1 for a usable window even if the bits already had the wanted
// value.
BOOL IncludeWindowStyle(HWND hwnd, DWORD bits) {
    if (!Usable(hwnd)) return 0;
    WinRecord(hwnd)->style |= bits;
    return 1;
}
BOOL ExcludeWindowStyle(HWND hwnd, DWORD bits) {
    if (!Usable(hwnd)) return 0;
    WinRecord(hwnd)->style &= ~bits;
    return 1;
}
BOOL IncludeWindowExStyle(HWND hwnd, DWORD bits) {
    if (!Usable(hwnd)) return 0;
    WinRecord(hwnd)->exStyle |= bits;
    return 1;
}
BOOL ExcludeWindowExStyle(HWND hwnd, DWORD bits) {
    if (!Usable(hwnd)) return 0;
    WinRecord(hwnd)->exStyle &= ~bits;
    return 1;
}

DWORD GetWindowBkColor(HWND hwnd) { return Usable(hwnd) ? WinRecord(hwnd)->bkColor : 0; }
// Takes effect at the next paint, as no repaint is requested. The return value 0 can mean a
// refused handle or an old colour of 0.
DWORD SetWindowBkColor(HWND hwnd, DWORD color) {
    if (!Usable(hwnd)) return 0;
    DWORD old = WinRecord(hwnd)->bkColor;
    WinRecord(hwnd)->bkColor = color;
    return old;
}

// These two take any handle that is neither 0 nor -1; a dead one is still
// refused so that no freed record is read.
DWORD GetControlBkColor(HWND hwnd) { return UsableOrDesktop(hwnd) ? WinRecord(hwnd)->bkColor : 0; }
DWORD SetControlBkColor(HWND hwnd, DWORD color) {
    if (!UsableOrDesktop(hwnd)) return 0;
    DWORD old = WinRecord(hwnd)->bkColor;
    WinRecord(hwnd)->bkColor = color;
    // Unlike SetWindowBkColor, this invalidates the whole window and has its background erased, so
    // the new colour shows.
    mg_InvalidateRect(hwnd, nullptr, TRUE);
    return old;
}

LogFont* GetWindowFont(HWND hwnd) { return Usable(hwnd) ? WinRecord(hwnd)->font : nullptr; }

LogFont* SetWindowFont(HWND hwnd, LogFont* font) {
    if (!Usable(hwnd)) return nullptr;
    // A null font selects this system font, so the call never stores null unless that entry itself
    // is null.
    if (!font) font = g_SysLogFont[1];
    // The window can veto the change by answering nonzero. The record still holds the old font
    // while it decides and holds the new one by the time MSG_FONTCHANGED arrives.
    if (mg_SendMessage(hwnd, MSG_FONTCHANGING, 0, reinterpret_cast<LPARAM>(font))) return nullptr;
    LogFont* old = WinRecord(hwnd)->font;
    WinRecord(hwnd)->font = font;
    mg_SendNotifyMessage(hwnd, MSG_FONTCHANGED, 0, 0);
    // The old font is handed back and not released here. The record keeps just the pointer, so the
    // new font has to outlive its use by the window.
    return old;
}

HCURSOR GetWindowCursor(HWND hwnd) { return Usable(hwnd) ? WinRecord(hwnd)->cursor : 0; }
HCURSOR SetWindowCursor(HWND hwnd, HCURSOR cursor) {
    if (!Usable(hwnd)) return 0;
    // For a main window the desktop makes the change and its reply is returned as the old cursor;
    // a control's record is written directly.
    if (WinRecord(hwnd)->kind == TYPE_MAINWIN)
        return static_cast<HCURSOR>(
            mg_SendMessage(__mg_hwnd_desktop, MSG_DESKTOP_SET_CURSOR, hwnd, static_cast<LPARAM>(cursor)));
    HCURSOR old = WinRecord(hwnd)->cursor;
    WinRecord(hwnd)->cursor = cursor;
    return old;
}

DWORD_PTR GetWindowAdditionalData(HWND hwnd) { return Usable(hwnd) ? WinRecord(hwnd)->addData : 0; }
// The value is stored without being interpreted. A result of 0 may be the old value or a refused
// handle. The second slot below works the same way and is independent of this one.
DWORD_PTR SetWindowAdditionalData(HWND hwnd, DWORD_PTR data) {
    if (!Usable(hwnd)) return 0;
    DWORD_PTR old = WinRecord(hwnd)->addData;
    WinRecord(hwnd)->addData = data;
    return old;
}
DWORD_PTR GetWindowAdditionalData2(HWND hwnd) { return Usable(hwnd) ? WinRecord(hwnd)->addData2 : 0; }
DWORD_PTR SetWindowAdditionalData2(HWND hwnd, DWORD_PTR data) {
    if (!Usable(hwnd)) return 0;
    DWORD_PTR old = WinRecord(hwnd)->addData2;
    WinRecord(hwnd)->addData2 = data;
    return old;
}

DWORD_PTR GetWindowClassAdditionalData(HWND hwnd) {
    if (!IsCtl(hwnd) || !WinRecord(hwnd)->controlClass) return 0;
    return WinRecord(hwnd)->controlClass->dwAddData;
}
// The data sits in the class record, not in the window: a change made through one control is seen
// by the others that point to the same class. Main windows and controls without a class give 0.
DWORD_PTR SetWindowClassAdditionalData(HWND hwnd, DWORD_PTR data) {
    if (!IsCtl(hwnd) || !WinRecord(hwnd)->controlClass) return 0;
    DWORD_PTR old = WinRecord(hwnd)->controlClass->dwAddData;
    WinRecord(hwnd)->controlClass->dwAddData = data;
    return old;
}

WNDPROC GetWindowCallbackProc(HWND hwnd) { return Usable(hwnd) ? WinRecord(hwnd)->proc : nullptr; }
WNDPROC SetWindowCallbackProc(HWND hwnd, WNDPROC proc) {
    if (!Usable(hwnd)) return nullptr;
    WNDPROC old = WinRecord(hwnd)->proc;
    // A null proc leaves the current one in place, so a window cannot lose its callback this way
    // and the call then only reads it.
    if (proc) WinRecord(hwnd)->proc = proc;
    return old;
}

NOTIFPROC GetNotificationCallback(HWND hwnd) { return Usable(hwnd) ? WinRecord(hwnd)->notifProc : nullptr; }
NOTIFPROC SetNotificationCallback(HWND hwnd, NOTIFPROC proc) {
    if (!Usable(hwnd)) return nullptr;
    NOTIFPROC old = WinRecord(hwnd)->notifProc;
    // Null is stored here, unlike in SetWindowCallbackProc, and so removes the callback.
    WinRecord(hwnd)->notifProc = proc;
    return old;
}

// Returns the record's own string, not a copy. For a control the pointer goes stale once
// SetWindowCaption replaces the caption.
const char* GetWindowCaption(HWND hwnd) { return Usable(hwnd) ? WinRecord(hwnd)->caption : nullptr; }

BOOL SetWindowCaption(HWND hwnd, const char* text) {
    if (!Usable(hwnd)) return 0;
    WindowRecord* w = WinRecord(hwnd);
    // A main window gets its text through MSG_SETTEXT. A control's caption is replaced in the
    // record below, with no message and no repaint.
    if (w->kind == TYPE_MAINWIN) return mg_SetWindowText(hwnd, text);
    if (w->kind != TYPE_CONTROL) return 0;
    char* copy = nullptr;
    if (text) {
        copy = FixStrDup(text);
        if (!copy) return 0;  // keep the old caption rather than lose it
    }
    // The old string is freed only after the copy has been made and stored, so `text` may be the
    // current caption itself. A null text leaves the control with a null caption.
    char* old = w->caption;
    w->caption = copy;
    if (old) FreeFixStr(old);
    return 1;
}

int mg_GetWindowTextLength(HWND hwnd) {
    // -1 tells a refused handle from an empty text, whose length is 0.
    if (!Usable(hwnd)) return -1;
    return static_cast<int>(mg_SendMessage(hwnd, MSG_GETTEXTLENGTH, 0, 0));
}

int mg_GetWindowText(HWND hwnd, char* buffer, int size) {
    if (!Usable(hwnd)) return -1;
    // A negative size would turn into a huge one in the unsigned WPARAM.
    if (size < 0) size = 0;
    return static_cast<int>(
        mg_SendMessage(hwnd, MSG_GETTEXT, static_cast<WPARAM>(size), reinterpret_cast<LPARAM>(buffer)));
}

BOOL mg_SetWindowText(HWND hwnd, const char* text) {
    if (!Usable(hwnd)) return 0;
    // The handler answers 0 for success, which is turned round here into a true result.
    return mg_SendMessage(hwnd, MSG_SETTEXT, 0, reinterpret_cast<LPARAM>(text)) == 0;
}

// The rectangle is relative to the parent's client area, which is how WindowToScreen uses it; it
// is not in screen coordinates.
BOOL mg_GetWindowRect(HWND hwnd, Rect* rc) {
    if (!Usable(hwnd) || !rc) return 0;
    *rc = WinRecord(hwnd)->rcWindow;
    return 1;
}

BOOL mg_GetClientRect(HWND hwnd, Rect* rc) {
    if (!UsableOrDesktop(hwnd) || !rc) return 0;
    if (hwnd == __mg_hwnd_desktop) {
        *rc = g_rcScr;
        return 1;
    }
    // Only the size survives: a client area of 10,30 to 210,130 is returned as 0,0 to 200,100. The
    // desktop, above, gets g_rcScr with its own origin.
    const Rect& c = WinRecord(hwnd)->rcClient;
    *rc = Rect{0, 0, c.right - c.left, c.bottom - c.top};
    return 1;
}

// For a control, returns whether it was enabled before the call. The state is read before
// MSG_ENABLE goes out, and the style bit of a control is not written here; that is left to the
// handling of the message. For a main window the desktop's reply is returned.
BOOL mg_EnableWindow(HWND hwnd, BOOL enable) {
    if (!Usable(hwnd)) return 0;
    BOOL was;
    if (WinRecord(hwnd)->kind == TYPE_MAINWIN)
        was = static_cast<BOOL>(mg_SendMessage(__mg_hwnd_desktop, MSG_DESKTOP_ENABLE_WINDOW, hwnd, enable));
    else
        was = !(WinRecord(hwnd)->style & STYLE_DISABLED);
    mg_SendNotifyMessage(hwnd, MSG_ENABLE, static_cast<WPARAM>(enable), 0);
    return was;
}

void SetWindowStateBitmap(HWND hwnd, void* bitmap, uintptr_t companion, int state) {
    if (!Usable(hwnd) || state < 1 || state > 3) return;
    // Only state 1 insists on a bitmap; null for state 2 or 3 is stored and empties that slot.
    // States 1 to 3 land in elements 0 to 2.
    if (state == 1 && !bitmap) {
        std::fputs("Error: Normal forceground bitmap cannot be NULL!\n", stderr);
        return;
    }
    WinRecord(hwnd)->stateBitmaps[state - 1] = WindowStateBitmap{bitmap, companion};
}

void SetWindowBadgeCount(HWND hwnd, int count) {
    // An unchanged count returns early, which spares a repaint when the same number is set again
    // and again.
    if (!Usable(hwnd) || WinRecord(hwnd)->badgeCount == count) return;
    WinRecord(hwnd)->badgeCount = count;
    mg_InvalidateRect(hwnd, nullptr, FALSE);
}

int GetWindowBadgeCount(HWND hwnd) { return Usable(hwnd) ? WinRecord(hwnd)->badgeCount : 0; }

DWORD GetWindowEffectFlags(HWND hwnd) { return Usable(hwnd) ? WinRecord(hwnd)->effectFlags : 0; }
// Replaces the whole set of flags. To drop single bits and keep the rest, use
// ExcludeWindowEffectFlags.
DWORD SetWindowEffectFlags(HWND hwnd, DWORD flags) {
    if (!Usable(hwnd)) return 0;
    DWORD old = WinRecord(hwnd)->effectFlags;
    WinRecord(hwnd)->effectFlags = flags;
    return old;
}
BOOL ExcludeWindowEffectFlags(HWND hwnd, DWORD bits) {
    if (!Usable(hwnd)) return 0;
    WinRecord(hwnd)->effectFlags &= ~bits;
    return 1;
}

void SetWindowSelectionImage(HWND hwnd, void* bitmap) {
    // Compares pointers, not pixels: new contents drawn into the same bitmap cause no repaint
    // here.
    if (!Usable(hwnd) || WinRecord(hwnd)->selectionImage == bitmap) return;
    WinRecord(hwnd)->selectionImage = bitmap;
    mg_InvalidateRect(hwnd, nullptr, FALSE);
}

void* GetWindowSelectionImage(HWND hwnd) { return Usable(hwnd) ? WinRecord(hwnd)->selectionImage : nullptr; }

// ---- coordinates -----------------------------------------------------------

namespace {

// Adds (sign 1) or subtracts the origins of hwnd and its ancestors.
void WalkOrigins(HWND hwnd, int* x, int* y, bool client, int sign) {
    // Works on the caller's values in place, so x and y must hold a point already. For a control
    // with its window at 10,20 and its client area at 12,22, in a main window with its client area
    // at 104,130, the point 0,0 becomes 114,150 from window coordinates and 116,152 from client
    // coordinates. A refused handle leaves the point unchanged.
    if (!Usable(hwnd) || !x || !y) return;
    for (HWND h = hwnd; h && h != __mg_hwnd_desktop && IsValidHandle(h); h = WinRecord(h)->parent) {
        const Rect& rc = client ? WinRecord(h)->rcClient : WinRecord(h)->rcWindow;
        // Only the window itself uses its window rectangle: its ancestors
        // place it by their client areas.
        const Rect& use = (h == hwnd) ? rc : WinRecord(h)->rcClient;
        *x += sign * use.left;
        *y += sign * use.top;
    }
}

}  // namespace

void mg_ClientToScreen(HWND hwnd, int* x, int* y) { WalkOrigins(hwnd, x, y, true, 1); }
// The same walk with the origins subtracted, so it undoes mg_ClientToScreen as long as no window
// has moved in between.
void mg_ScreenToClient(HWND hwnd, int* x, int* y) { WalkOrigins(hwnd, x, y, true, -1); }
void WindowToScreen(HWND hwnd, int* x, int* y) { WalkOrigins(hwnd, x, y, false, 1); }
void ScreenToWindow(HWND hwnd, int* x, int* y) { WalkOrigins(hwnd, x, y, false, -1); }

// ---- element metrics and colours -------------------------------------------

int GetWindowElementMetricsEx(HWND hwnd, int index) {
    // Only the low 16 bits count, so 0x10003 reads index 3 and no negative index can reach the
    // table.
    index &= 0xFFFF;
    if (index >= MAIN_METRICS_NUMBER) return -1;
    uint32_t v;
    // A value set on the window itself wins; otherwise, and for 0 or the desktop, the shared table
    // answers.
    if (Usable(hwnd) && GetWindowElementAttr(hwnd, WEA_KIND_METRIC, index, &v) == 0) return static_cast<int>(v);
    return WinMainMetrics[index];
}

int SetWindowElementMetricsEx(HWND hwnd, int index, int value) {
    index &= 0xFFFF;
    if (index >= MAIN_METRICS_NUMBER) return -1;
    // For 0 or the desktop the shared default is changed, which affects the windows that have no
    // value of their own for this index.
    if (!hwnd || hwnd == __mg_hwnd_desktop) {
        int old = WinMainMetrics[index];
        WinMainMetrics[index] = value;
        return old;
    }
    if (!Usable(hwnd)) return -1;
    uint32_t old = 0;
    int r = SetWindowElementAttr(hwnd, WEA_KIND_METRIC, index, static_cast<uint32_t>(value), &old);
    if (r < 0) return -1;
    // When the attribute call reports 1, the new value is returned instead of `old`. As -1 also
    // signals failure, a stored metric of -1 cannot be told from an error.
    return r == 1 ? value : static_cast<int>(old);
}

DWORD GetWindowElementColorEx(HWND hwnd, int index) {
    index &= 0xFFFF;
    // An index out of range gives 0, which is also a possible colour, so the result does not show
    // the error.
    if (index >= WEC_ITEM_NUMBER) return 0;
    uint32_t v;
    if (Usable(hwnd) && GetWindowElementAttr(hwnd, WEA_KIND_COLOR, index, &v) == 0) return v;
    return WinElementColors[index];
}

// Follows SetWindowElementMetricsEx step by step, on the colour table, but reports failure as 0
// rather than -1.
DWORD SetWindowElementColorEx(HWND hwnd, int index, DWORD value) {
    index &= 0xFFFF;
    if (index >= WEC_ITEM_NUMBER) return 0;
    if (!hwnd || hwnd == __mg_hwnd_desktop) {
        DWORD old = WinElementColors[index];
        WinElementColors[index] = value;
        return old;
    }
    if (!Usable(hwnd)) return 0;
    uint32_t old = 0;
    int r = SetWindowElementAttr(hwnd, WEA_KIND_COLOR, index, value, &old);
    if (r < 0) return 0;
    return r == 1 ? value : old;
}

// ---- outputs -----------------------------------------------------------------

// A standard-definition output's screen: the whole 720 x 576 frame that its
// configuration (720x576.cfg) is laid out for. The host window shows that
// output's picture in its top-left corner, so the host's own size is the
// screen only of an auxiliary output that is not standard-definition.
constexpr ScreenSize kStandardDefinitionScreen{720, 576};

// An output that is neither main nor auxiliary gets 0 x 0, so callers must be ready for an empty
// size.
void GetScreenExtentEx(int output, ScreenSize* size) {
    if (!size) return;
    if (output == g_MainOutput)
        *size = ScreenSize{g_ScreenRealSize.w, g_ScreenRealSize.h};
    else if (output == g_AuxOutput)
        *size = IsCvbsOutput(output) ? kStandardDefinitionScreen : ScreenSize{g_HostClientSize.w, g_HostClientSize.h};
    else
        *size = ScreenSize{0, 0};
}

// Gives fixed picture sizes and does not look at the real screen or host window. A
// standard-definition output is 704 wide here but 720 in GetScreenExtentEx, so the two are not
// interchangeable.
void GetCurResWandH(int output, int* width, int* height) {
    if (!width || !height) return;
    if (IsCvbsOutput(output)) {
        // The slot indexes the display records, so an output outside 0 to 3 falls back to record
        // 0.
        const int slot = output >= 0 && output < 4 ? output : 0;
        *width = 704;
        *height = VoutCfgDisplayByte(slot, 0) == 1 ? 480 : 576;
    } else {
        *width = 1920;
        *height = 1080;
    }
}

int dave_get_menu_hint_rect(int output, Rect* rc) {
    (void)output;
    // There is no hint area on any output: the rectangle is emptied and 0 returned, and
    // GetEventHintRect passes on the same answer.
    if (rc) *rc = Rect{0, 0, 0, 0};
    return 0;
}

int GetEventHintRect(int output, Rect* rc) { return dave_get_menu_hint_rect(output, rc); }
