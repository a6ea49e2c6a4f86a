// Cursors and the cursor lock: the system cursors loaded from the
// configuration ("cursorinfo"), the current and default cursor, the show
// count, the pointer position in screen coordinates and its clip rectangle.
// The toolkit does not draw the pointer; every drawing on the screen surface
// is bracketed by the cursor lock (GuardCursorForDC).
//
// Lock order: the main output's screen buffer lock before g_CursorLock.
#pragma once

#include <pthread.h>

#include <atomic>
#include <cstdint>

#include "mg_types.h"
#include "rect.h"

#define CURSOR_MAX_SIZE 32  // images are at most 32 x 32 pixels
#define NR_SYSCURSORS 12
#define CURSOR_TABLE_SIZE 32
#define CURSOR_4K_FIRST 20  // slots 20-31: the "4k_" variants of 0-11
#define CURSOR_KIND_FILE 0
#define CURSOR_KIND_PNG 1

struct Cursor {
    int32_t hotX, hotY;
    int32_t width, height;
    uint8_t* andBits;  // mask image, screen format, cursor image size
    uint8_t* xorBits;  // colour image, same size (not filled for PNG cursors)
    int32_t kind;      // CURSOR_KIND_FILE or CURSOR_KIND_PNG
};

struct DeviceContext;

extern pthread_mutex_t g_CursorLock;

// The button-held flag: set at a left press by whatever holds the pointer
// or shows a cursor of its own while the button is down (a window's drag,
// the built-in scroll bars, an edit box); the desktop clears it (and puts
// back system cursor 0) at the next left-button release anywhere, so a
// window learns that its capture ended. Written by the desktop thread and
// the pressed window's thread.
extern std::atomic<int> g_PressCursorFlag;
// The same flag as the application's drags and the edit boxes name it.
inline std::atomic<int>& g_mouse_drag_flag = g_PressCursorFlag;
inline std::atomic<int>& g_RestoreArrowOnRelease = g_PressCursorFlag;

HCURSOR GetSystemCursor(int index);  // 0 outside 0..20
HCURSOR GetDefaultCursor(void);
HCURSOR GetCurrentCursor(void);
// The previous current cursor, or with setDefault the previous default.
HCURSOR SetCursorEx(HCURSOR cursor, BOOL setDefault);
#define SetCursor(c) SetCursorEx(c, FALSE)
#define SetDefaultCursor(c) SetCursorEx(c, TRUE)
int mg_ShowCursor(BOOL show);  // the new show count; shown while not negative
void mg_GetCursorPos(Point* pt);
// Moves the pointer to (x, y), clamped to the screen.
void mg_SetCursorPos(int x, int y);
void mg_ClipCursor(const Rect* rc);  // null: the whole screen
void mg_GetClipCursor(Rect* rc);

// ---- inside the toolkit ---------------------------------------------------------
int LoadSystemCursors(void);  // 1 or 0
void FreeSystemCursors(void);  // the work buffers
// One cursor from a cursor file (".cur") or a PNG image; null when refused.
Cursor* LoadCursorFromFile(const char* path);
void DestroyCursor(Cursor* cursor);
// Called before (after 0: takes the cursor lock for screen DCs) and after
// (after 1: shows the output rectangle, releases the lock) every drawing.
void GuardCursorForDC(DeviceContext* dc, int after);
// Address in the save-under buffer for the cursor box corner, else null.
uint8_t* GetPixelUnderCursor(int x, int y, uint32_t* pixel);
// Called by the event collection with the engine's raw position (host
// pixels): stores it scaled to the screen; 1 when it changed.
int RefreshCursorPos(int rawX, int rawY, int* x, int* y);
// The slot of the current cursor among slots 0-19, -1 when not there.
int GetCurrentCursorIndex(void);
