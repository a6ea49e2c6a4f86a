// The steps of start-up and shut-down that belong to other parts of the
// toolkit, as InitGUI, TerminateGUI and window creation call them. Each is
// defined in the source where its subsystem lives.
#pragma once

#include <pthread.h>
#include <semaphore.h>

#include "mg_types.h"
#include "rect.h"

// ---- device contexts (toolkit/draw/dc_system.cpp; window DCs
// toolkit/window/window_dc.cpp) ---------------------------------------------
int InitDCSystem(void);  // 1 or 0
void TermDCSystem(void);
HDC CreatePrivateDC(HWND hwnd);  // 0 when none could be made
void ReleasePrivateDC(HDC hdc);

// ---- element colours (toolkit/window/element_colors.cpp) -----------------
int ReadWindowElementColors(void);  // 1 or 0
int ReadExtraColors(void);

// ---- input methods (toolkit/composite/ime_info.cpp) ----------------------
int ReadIMEInfo(void);  // 1 or 0

// ---- resource database (toolkit/window/resource_db.cpp) -------------------
int LoadWindowResources(void);  // 1 or 0
void FreeWindowResources(void);
int ResourceLanguageFlag(void);  // non-zero: captions follow the configured language
int ReloadControlCaptions(int language);  // 1 or 0
int LoadLanguageNames(void);  // 1 or 0

// ---- stock bitmaps and system icons (toolkit/window/stock_bitmaps.cpp) ----
void LoadStockBitmaps(void);  // failures are ignored
int LoadSystemBitmapsAndIcons(void);  // 1 or 0
void FreeSystemBitmapsAndIcons(void);

// ---- input events (toolkit/window/input_events.cpp) -----------------------
int ReadMouseSpeed(void);  // 1: the configured mouse speed, 0: the default kept
int StartInputEvents(void);  // 1 or 0: the input engine and event collection
void TermInputEvents(void);
// One round of "EventLoop": waits for input or the time-out (or for stop to
// be posted) and hands what arrived to HandleLowLevelEvent; false once stop
// was posted. WakeInputRound ends a wait in progress.
bool CollectInputRound(sem_t* stop);
void WakeInputRound(void);

// ---- cursors (toolkit/draw/cursor.cpp) ------------------------------------
extern pthread_mutex_t g_CursorLock;
int LoadSystemCursors(void);  // 1 or 0
void FreeSystemCursors(void);
HCURSOR SetCursorEx(HCURSOR cursor, BOOL setDefault);
void mg_SetCursorPos(int x, int y);

// ---- live-video layers (toolkit/window/video_layers.cpp) ------------------
void ClearVideoLayerSets(void);
void ReleaseMainWindowVideoLayer(HWND hwnd);
void ClearControlVideoLayer(HWND hwnd);

// ---- painting (toolkit/window/window_paint.cpp) ---------------------------
int mg_UpdateWindow(HWND hwnd, BOOL erase);
// Adds rc (client coordinates; null: the whole client area) to the window's
// invalid region; FALSE for a dead handle.
BOOL mg_InvalidateRect(HWND hwnd, const Rect* rc, BOOL erase);

// ---- menus and accelerators (toolkit/window), dialogs (toolkit/control_core), pop-ups (toolkit/composite)
int InitMenuHeaps(void);  // non-zero or 0
void TerminateMenuHeaps(void);
int mg_DestroyMenu(HMENU menu);
int InitAcceleratorHeaps(void);  // non-zero or 0
void TerminateAcceleratorHeaps(void);
int DestroyAllControls(HWND hwnd);
int mg_EndDialog(HWND hDlg, int endCode);
void HideImeWindow(void);
extern HWND g_ImeWindow;
extern HWND g_ClipBoxWindow;    // HWND_INVALID until created
extern HWND g_BubbleTipWindow;  // HWND_INVALID until created

// ---- language maps (toolkit/draw/system_fonts.cpp) -----------------------
int LanguageCodeToId(int code);
int LanguageIdToCode(int id);
