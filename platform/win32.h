// The small Win32 substitute the graphics engine's host window and input
// engine are written against. Same names and meanings as the Windows calls
// they stand for, implemented over SDL2 and POSIX; only what the engine uses.
//
// One host thread owns the SDL window: it is the thread that calls
// CreateWindowExW, and it alone pumps SDL events (GetMessageW) and touches the
// SDL window's surface. A BitBlt to a window DC from any other thread copies the
// pixels into the window's picture, records the rectangle and wakes the host
// thread, which shows it. A window may lend its picture to a DIB section
// (CreateWindowDIBSection), whose writer then draws straight into it.
#pragma once

#include "mg_types.h"

#include <pthread.h>

#include <cwchar>

// ---- platform-only handle types ----------------------------------------
typedef void* HANDLE;      // threads and events
typedef void* HINSTANCE;
typedef void* HGDIOBJ;     // bitmaps (DIB sections), brushes, palettes
typedef HGDIOBJ HBITMAP;
typedef HGDIOBJ HBRUSH;
typedef HGDIOBJ HPALETTE;
typedef uint16_t ATOM;
typedef const wchar_t* LPCWSTR;

struct RECT {
    LONG left, top, right, bottom;
};
struct POINT {
    LONG x, y;
};

struct MSG {
    HWND hwnd;
    UINT message;
    WPARAM wParam;
    LPARAM lParam;
    DWORD time;
    POINT pt;
};

struct WNDCLASSW {
    UINT style;
    WNDPROC lpfnWndProc;
    int cbClsExtra;
    int cbWndExtra;
    HINSTANCE hInstance;
    HICON hIcon;
    HCURSOR hCursor;
    HBRUSH hbrBackground;
    LPCWSTR lpszMenuName;
    LPCWSTR lpszClassName;
};

struct PAINTSTRUCT {
    HDC hdc;
    BOOL fErase;
    RECT rcPaint;
    BOOL fRestore;
    BOOL fIncUpdate;
    BYTE rgbReserved[32];
};

#pragma pack(push, 1)
struct BITMAPINFOHEADER {
    DWORD biSize;
    LONG biWidth;
    LONG biHeight;  // negative: rows top-down
    WORD biPlanes;
    WORD biBitCount;
    DWORD biCompression;
    DWORD biSizeImage;
    LONG biXPelsPerMeter;
    LONG biYPelsPerMeter;
    DWORD biClrUsed;
    DWORD biClrImportant;
};
struct RGBQUAD {
    BYTE rgbBlue, rgbGreen, rgbRed, rgbReserved;
};
// With BI_BITFIELDS the three colour masks follow the header as DWORDs in
// bmiColors' place; otherwise the colour table does.
struct BITMAPINFO {
    BITMAPINFOHEADER bmiHeader;
    RGBQUAD bmiColors[1];
};
#pragma pack(pop)
static_assert(sizeof(BITMAPINFOHEADER) == 40, "BITMAPINFOHEADER is 40 bytes");

struct SYSTEMTIME {
    WORD wYear, wMonth, wDayOfWeek, wDay, wHour, wMinute, wSecond, wMilliseconds;
};

typedef DWORD (*LPTHREAD_START_ROUTINE)(void* param);

// ---- constants -----------------------------------------------------------
#define WM_CREATE 0x0001
#define WM_DESTROY 0x0002
#define WM_PAINT 0x000F
#define WM_CLOSE 0x0010
#define WM_QUIT 0x0012
#define WM_KEYDOWN 0x0100
#define WM_KEYUP 0x0101
#define WM_CHAR 0x0102
#define WM_SYSKEYDOWN 0x0104
#define WM_SYSKEYUP 0x0105
#define WM_MOUSEMOVE 0x0200
#define WM_LBUTTONDOWN 0x0201
#define WM_LBUTTONUP 0x0202
#define WM_LBUTTONDBLCLK 0x0203
#define WM_RBUTTONDOWN 0x0204
#define WM_RBUTTONUP 0x0205
#define WM_RBUTTONDBLCLK 0x0206
#define WM_MBUTTONDOWN 0x0207
#define WM_MBUTTONUP 0x0208
#define WM_MBUTTONDBLCLK 0x0209
#define WM_MOUSEWHEEL 0x020A
#define WHEEL_DELTA 120

#define WS_VISIBLE 0x10000000u
#define WS_CAPTION 0x00C00000u
#define WS_SYSMENU 0x00080000u
#define WS_MINIMIZEBOX 0x00020000u
#define SW_HIDE 0
#define SW_SHOW 5

#define SRCCOPY 0x00CC0020u
#define BI_RGB 0
#define BI_BITFIELDS 3
#define DIB_RGB_COLORS 0
#define BLACK_BRUSH 4

#define INFINITE 0xFFFFFFFFu
#define WAIT_OBJECT_0 0u
#define WAIT_TIMEOUT 0x102u
#define WAIT_FAILED 0xFFFFFFFFu

#define MK_LBUTTON 0x0001
#define MK_RBUTTON 0x0002
#define MK_SHIFT 0x0004
#define MK_CONTROL 0x0008
#define MK_MBUTTON 0x0010

// ---- user32 --------------------------------------------------------------
ATOM RegisterClassW(const WNDCLASSW* wc);
HWND CreateWindowExW(DWORD exStyle, LPCWSTR className, LPCWSTR windowName, DWORD style, int x,
                     int y, int width, int height, HWND parent, HMENU menu, HINSTANCE instance,
                     void* param);
BOOL ShowWindow(HWND hwnd, int cmdShow);
BOOL UpdateWindow(HWND hwnd);
BOOL DestroyWindow(HWND hwnd);  // from another thread: the owner destroys it (waits up to 5 s)
BOOL GetMessageW(MSG* msg, HWND hwnd, UINT filterMin, UINT filterMax);
BOOL PostMessageW(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);
BOOL TranslateMessage(const MSG* msg);  // makes no WM_CHAR: the host reads keys
LRESULT DispatchMessageW(const MSG* msg);
LRESULT DefWindowProcW(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);
void PostQuitMessage(int exitCode);
HDC BeginPaint(HWND hwnd, PAINTSTRUCT* ps);
BOOL EndPaint(HWND hwnd, const PAINTSTRUCT* ps);
BOOL GetClientRect(HWND hwnd, RECT* rect);
BOOL GetCursorPos(POINT* point);  // screen coordinates
BOOL ScreenToClient(HWND hwnd, POINT* point);
HCURSOR SetCursor(HCURSOR cursor);
HICON LoadIconW(HINSTANCE instance, LPCWSTR name);  // no resources here: always 0
HINSTANCE GetModuleHandleW(LPCWSTR name);
BOOL GetKeyboardState(BYTE* keyState256);
HDC GetDC(HWND hwnd);  // 0: the desktop (screen) DC
int ReleaseDC(HWND hwnd, HDC hdc);

// ---- gdi32 ---------------------------------------------------------------
HBITMAP CreateDIBSection(HDC hdc, const BITMAPINFO* info, UINT usage, void** bits,
                         HANDLE section, DWORD offset);
// Our own: a DIB section whose pixels are the window's picture itself, so
// that the window keeps no copy of its own of what it shows; null unless
// info describes that picture (32 bits, BI_RGB, top-down, the client's size)
// and no other section has it. It starts blank. Its writer holds writeLock
// while it writes the pixels, and the window takes that lock before it
// reads or changes them (to show, save or test them). A BitBlt from it to
// the same place of its window copies nothing: it shows that place, and the
// writer may hold writeLock meanwhile; any other copy to or from the window
// takes writeLock. The pixels stay until the section is deleted, even past
// the window.
HBITMAP CreateWindowDIBSection(HWND hwnd, const BITMAPINFO* info, void** bits,
                               pthread_mutex_t* writeLock);
HBITMAP CreateCompatibleBitmap(HDC hdc, int width, int height);
HDC CreateCompatibleDC(HDC hdc);
// A bitmap may sit in several memory DCs at once (one per drawing thread);
// DeleteObject refuses it while any DC holds it.
HGDIOBJ SelectObject(HDC hdc, HGDIOBJ object);
BOOL BitBlt(HDC dest, int x, int y, int width, int height, HDC src, int srcX, int srcY,
            DWORD rop);
BOOL DeleteObject(HGDIOBJ object);
BOOL DeleteDC(HDC hdc);
int GetDIBits(HDC hdc, HBITMAP bitmap, UINT start, UINT lines, void* bits, BITMAPINFO* info,
              UINT usage);
UINT SetDIBColorTable(HDC hdc, UINT start, UINT count, const RGBQUAD* colors);
HGDIOBJ GetStockObject(int object);

// ---- kernel32 ------------------------------------------------------------
HANDLE CreateThread(void* attributes, size_t stackSize, LPTHREAD_START_ROUTINE start,
                    void* param, DWORD flags, DWORD* threadId);
void Sleep(DWORD milliseconds);
HANDLE CreateEventW(void* attributes, BOOL manualReset, BOOL initialState, LPCWSTR name);
BOOL SetEvent(HANDLE event);
DWORD WaitForMultipleObjects(DWORD count, const HANDLE* handles, BOOL waitAll,
                             DWORD milliseconds);
BOOL CloseHandle(HANDLE handle);
void GetLocalTime(SYSTEMTIME* time);
// Ends the process with the code; writes the NVR_SCREENSHOT picture first and
// runs no destructors, since other threads may still be live.
[[noreturn]] void ExitProcess(UINT exitCode);
