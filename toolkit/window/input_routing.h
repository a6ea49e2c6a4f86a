// Input routing shared by the desktop, the input conversion and the default
// procedures (toolkit/window).
#pragma once

#include "input_hook.h"
#include "toolkit/window/startup_steps.h"
#include "toolkit/window/window_internal.h"

// ---- input conversion (input_messages.cpp) -------------------------------
// 1 when the desktop takes time-out events: the current output's mode is
// neither 1 nor 11, or an auto-repeat message is registered.
int AcceptsOtherInput(void);
// Forgets the last position posted with a button message (start-up, tests).
void ResetInputMessagePosition(void);

// ---- desktop routing (desktop_routing.cpp), desktop thread only ----------
extern HWND g_MouseOwnerWin;
extern int g_MouseButtons;  // 1 left, 2 right
extern HWND g_MouseHoverWin;
extern int g_MouseBlocking[2];
// Mouse messages 1-20 and key messages 21-31 as they reach the desktop.
void DesktopMouseMessage(UINT message, WPARAM wParam, LPARAM lParam);
void DesktopKeyMessage(UINT message, WPARAM wParam, LPARAM lParam);
// Requests 248, 337-349, 381, 382, 402-419, 177 and 330.
LRESULT DesktopSetCapture(HWND hwnd);
// Sets the capture from any thread and answers the one before; the desktop
// resets its routing state for it before the next mouse message it routes.
HWND RequestCapture(HWND hwnd);
// Desktop thread: drops the capture when it is hwnd, or (anyOfItsMainWindow)
// a window whose main window is hwnd.
void DesktopDropCapture(HWND hwnd, bool anyOfItsMainWindow);
LRESULT DesktopRoutingRequest(UINT message, WPARAM wParam, LPARAM lParam, bool* handled);
// Requests 268 (lParam a DragFrameStart) and 269; 0 or -1.
struct DragFrameStart {
    int code;  // the frame part pressed: caption, edge or corner
    int x, y;  // the pointer, screen coordinates
};
LRESULT DesktopDragFrameRequest(UINT message, WPARAM wParam, LPARAM lParam);
// Moves, ends or drops the drag frame; true when the message was consumed.
bool TrackDragFrame(int x, int y, UINT message);
// Repaints the windows under a screen rectangle (null: the whole screen) and
// erases the desktop there.
void RepaintScreenRect(const Rect* rc);
// Forgets a removed or hidden main window as mouse target.
void DesktopForgetMouseTarget(HWND hwnd);
// Drops hooks, registrations and routing state (desktop start and stop).
void ResetDesktopRouting(void);
// The registered soft keyboard (0 none) and whether it is shown.
HWND DesktopImeWindow(void);
bool DesktopImeShown(void);
// True when a request to hide the keyboard would change nothing (any thread).
bool DesktopImeHiddenAlready(void);
extern HWND g_BubbleTipWindow;
extern HWND g_ClipBoxWindow;
extern HWND g_ThirdPopupWin;

// ---- default procedures (default_window_proc.cpp) ------------------------
int IsAutoRepeatRegistered(void);
// The control under a point of hwnd's client area (0 none), with its code.
HWND FindChildAt(HWND hwnd, int x, int y, int* code);
// Releases the mouse hold when hwnd is 0, the held control or its main window.
void ReleaseMouseHold(HWND hwnd);
LRESULT DefaultPaintMessages(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);
inline void ShiftRect(Rect* rc, int dx, int dy) {
    rc->left += dx;
    rc->right += dx;
    rc->top += dy;
    rc->bottom += dy;
}
inline LPARAM PackedPoint(int x, int y) {
    return static_cast<LPARAM>((static_cast<uint32_t>(y & 0xFFFF) << 16) | static_cast<uint32_t>(x & 0xFFFF));
}
