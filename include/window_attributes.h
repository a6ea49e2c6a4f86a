// Window attributes, tree navigation, coordinates, element metrics and
// colours of one window, output sizes, focus, activation, capture and the
// soft keyboard's target. Unless said otherwise a function refuses 0, -1,
// the desktop and dead handles: getters of values and setters answer 0, tree
// getters -1 (as HWND_INVALID).
#pragma once

#include <atomic>
#include <cstdint>

#include "mg_types.h"
#include "rect.h"
#include "window.h"

struct LogFont;

// ---- tree ------------------------------------------------------------------
HWND GetMainWindowHandle(HWND hwnd);  // the desktop allowed; -1 for a bad handle
HWND GetMainWindowOf(HWND hwnd);      // 0 for the desktop and bad handles
HWND mg_GetParent(HWND hwnd);         // 0 for main windows; the desktop allowed
HWND GetHosting(HWND hwnd);           // main windows: the hosting one, or the desktop
HWND GetFirstHosted(HWND hwnd);
HWND GetNextHosted(HWND hwnd, HWND hosted);  // hosted 0: the first
HWND GetNextChild(HWND hwnd, HWND child);    // child 0: the first
HWND GetNextMainWindow(HWND hwnd);           // 0 or the desktop: the topmost
BOOL mg_IsWindowVisible(HWND hwnd);  // a control: only when all its ancestors are visible
BOOL mg_IsWindowEnabled(HWND hwnd);

// ---- attributes (setters answer the previous value) -----------------------
DWORD GetWindowStyle(HWND hwnd);
DWORD GetWindowExStyle(HWND hwnd);
BOOL IncludeWindowStyle(HWND hwnd, DWORD bits);
BOOL ExcludeWindowStyle(HWND hwnd, DWORD bits);
BOOL IncludeWindowExStyle(HWND hwnd, DWORD bits);
BOOL ExcludeWindowExStyle(HWND hwnd, DWORD bits);
DWORD GetWindowBkColor(HWND hwnd);
DWORD SetWindowBkColor(HWND hwnd, DWORD color);
DWORD GetControlBkColor(HWND hwnd);
DWORD SetControlBkColor(HWND hwnd, DWORD color);  // invalidates the window
LogFont* GetWindowFont(HWND hwnd);
// Null: system font 1. Null when MSG_FONTCHANGING refuses.
LogFont* SetWindowFont(HWND hwnd, LogFont* font);
HCURSOR GetWindowCursor(HWND hwnd);
HCURSOR SetWindowCursor(HWND hwnd, HCURSOR cursor);
DWORD_PTR GetWindowAdditionalData(HWND hwnd);
DWORD_PTR SetWindowAdditionalData(HWND hwnd, DWORD_PTR data);
DWORD_PTR GetWindowAdditionalData2(HWND hwnd);
DWORD_PTR SetWindowAdditionalData2(HWND hwnd, DWORD_PTR data);
DWORD_PTR GetWindowClassAdditionalData(HWND hwnd);
DWORD_PTR SetWindowClassAdditionalData(HWND hwnd, DWORD_PTR data);
WNDPROC GetWindowCallbackProc(HWND hwnd);
WNDPROC SetWindowCallbackProc(HWND hwnd, WNDPROC proc);  // null keeps the current one
typedef void (*NOTIFPROC)(HWND hwnd, int id, int code, DWORD_PTR addData);
NOTIFPROC GetNotificationCallback(HWND hwnd);
NOTIFPROC SetNotificationCallback(HWND hwnd, NOTIFPROC proc);
const char* GetWindowCaption(HWND hwnd);
BOOL SetWindowCaption(HWND hwnd, const char* text);
int mg_GetWindowTextLength(HWND hwnd);                     // -1 for a bad handle
int mg_GetWindowText(HWND hwnd, char* buffer, int size);  // -1 for a bad handle
BOOL mg_SetWindowText(HWND hwnd, const char* text);
BOOL mg_GetWindowRect(HWND hwnd, Rect* rc);
BOOL mg_GetClientRect(HWND hwnd, Rect* rc);  // the desktop: the screen
BOOL mg_EnableWindow(HWND hwnd, BOOL enable);  // whether it was enabled
// State 1 (normal; the bitmap must not be null), 2 or 3.
void SetWindowStateBitmap(HWND hwnd, void* bitmap, uintptr_t companion, int state);
// The count an image button shows as its badge (extended style 0x8000000):
// 0 none, 1 to 99 as the number, 100 and more as "99+", -1 as "!". Its
// meaning is the owner's. The setter repaints the window; the getter answers
// 0 for a bad handle.
void SetWindowBadgeCount(HWND hwnd, int count);
int GetWindowBadgeCount(HWND hwnd);
// The image a selected button container (extended style 0x20000) draws over
// its picture; null for none. The window never owns it.
void SetWindowSelectionImage(HWND hwnd, void* bitmap);
void* GetWindowSelectionImage(HWND hwnd);
// The window's show and hide effects: low 16 bits the show effect, high 16
// bits the hide effect, 0 none. The application clears them on its own
// windows (a pop-up closed from outside, a bar leaving full screen).
DWORD GetWindowEffectFlags(HWND hwnd);
DWORD SetWindowEffectFlags(HWND hwnd, DWORD flags);
BOOL ExcludeWindowEffectFlags(HWND hwnd, DWORD bits);

// ---- coordinates (points changed in place) ---------------------------------
void mg_ClientToScreen(HWND hwnd, int* x, int* y);
void mg_ScreenToClient(HWND hwnd, int* x, int* y);
void WindowToScreen(HWND hwnd, int* x, int* y);
void ScreenToWindow(HWND hwnd, int* x, int* y);

// ---- element metrics and colours with per-window overrides ----------------
int GetWindowElementMetricsEx(HWND hwnd, int index);              // -1 above 30
int SetWindowElementMetricsEx(HWND hwnd, int index, int value);   // w 0 / desktop: global
DWORD GetWindowElementColorEx(HWND hwnd, int index);              // 0 above 97
DWORD SetWindowElementColorEx(HWND hwnd, int index, DWORD value);

// ---- outputs ---------------------------------------------------------------
struct ScreenSize {
    int32_t cx, cy;
};
void GetScreenExtentEx(int output, ScreenSize* size);  // 0 x 0 for other outputs
void GetCurResWandH(int output, int* width, int* height);
int dave_get_menu_hint_rect(int output, Rect* rc);  // an empty rectangle; 0
int GetEventHintRect(int output, Rect* rc);

// ---- focus, activation, capture -------------------------------------------
HWND SetFocusChild(HWND hwnd);  // the parent's new focus child, or -1
// The same for the parent's level only. A control answering MSG_SETFOCUS
// focuses its own child with this: a notice that arrives after the focus
// has moved on must not take the focus back up the chain.
HWND SetFocusChildInParent(HWND hwnd);
HWND GetFocusChild(HWND hwnd);
HWND SetNullFocus(HWND hwnd);   // the old focus child, or -1
HWND mg_SetActiveWindow(HWND hwnd);  // the previously active one, or -1
HWND mg_GetActiveWindow(void);
HWND mg_SetCapture(HWND hwnd);  // the previous capture
void mg_ReleaseCapture(void);
HWND mg_GetCapture(void);

// ---- the soft keyboard -----------------------------------------------------
struct ImeTargetInfo {
    int32_t kind;  // the field's answer to MSG_WANTIME (1 or 3)
    int32_t x, y;
    Rect rcTarget;  // screen coordinates
};
int RegisterIMEWindow(HWND hwnd);
int UnregisterIMEWindow(HWND hwnd);
int GetIMEStatus(int item);
int SetIMEStatus(int item, int value);
int SetIMETargetInfo(const ImeTargetInfo* info);
int GetIMETargetInfo(ImeTargetInfo* info);
int SetIMEPos(const Point* pt);
int GetIMEPos(Point* pt);
void HideImeWindow(void);
void HideImeWindowKeepTarget(void);
// Clears the input-target state (g_InputBusy and the two target words).
void ResetImeTargetState(void);
// The soft keyboard's input-target state: the input-busy word and two more
// words about the current target; then the keep flag and its companion.
// g_InputBusy is set while a control is in an input state (an edit taking
// input, an open soft keyboard, combo box or calendar, a track bar in adjust
// mode); pages refuse to flip while it is not 0. Atomic because the soft
// keyboard's own thread writes it too.
extern std::atomic<uint32_t> g_InputBusy;
extern uint32_t g_ImeTargetWords[2];
extern uint32_t g_ImeKeepTarget;
extern uint32_t g_ImeKeepWord;
