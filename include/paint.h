// Invalidation and painting: windows are marked invalid from any thread and
// painted by their owner thread between mg_BeginPaint and EndPaint.
#pragma once

#include <atomic>

#include "rect.h"
#include "mg_types.h"

// rc in client coordinates, null for the whole client area. 1 when added; 0
// for a bad handle, a transparent control whose rectangle misses its client
// area, or a main window being painted.
BOOL mg_InvalidateRect(HWND hwnd, const Rect* rc, BOOL erase);
// Only for full-screen main windows (0 for others).
BOOL PrevInvalidateRect(HWND hwnd, const Rect* rc, BOOL erase);
// The bounding rectangle of the invalid region (all 0 when empty); 0 for a bad handle.
BOOL mg_GetUpdateRect(HWND hwnd, Rect* rc);
// TRUE when the whole client area of a window that is not transparent was
// invalidated (and so erased) and waits for its paint: invalidating a part
// of it again would erase what is erased and paint nothing more. Lists and
// trees, which draw their client in their paint alone, ask it as they are
// filled or emptied, so that a fill redraws once.
BOOL IsWholeClientWaitingForPaint(HWND hwnd);
// The paint DC clipped to the invalid region, which is emptied; null for a
// bad handle or when no DC is free.
HDC mg_BeginPaint(HWND hwnd);
void EndPaint(HWND hwnd, HDC hdc);
// Repaints now; whole also recomputes the client rectangle and erases.
int mg_UpdateWindow(HWND hwnd, BOOL whole);
// Erases and paints the window and all its descendants before returning.
int UpdateWindowNow(HWND hwnd);
// Keep pixels already moved by a scroll out of a paint DC's clip.
void ExcludeScrolledArea(HWND hwnd, HDC hdc);
void ExcludeListScrolledArea(HWND hwnd, HDC hdc);

// The area a stepped scroll moved on the screen by pixel copy, one for the
// whole system: shared without a lock by the scrolling thread, the
// "ScrolledLoop" thread and the paint hand-out.
struct ScrolledArea {
    std::atomic<int> fullRedraw;  // a step could not move pixels: the next one redraws
    std::atomic<int> moved;       // pixels moved, the strip they uncovered not yet painted
    std::atomic<int> horizontal;  // the axis of the last move
    Rect rect;                    // the moved rectangle, screen coordinates
};
extern ScrolledArea g_ScrolledArea;
// The moved rectangle under the names the window system and the result
// lists use; a result list's own page moved by pixel copy.
inline Rect& g_FastScrollRect = g_ScrolledArea.rect;
extern int g_ListScrolledFlag;
extern Rect g_ListScrolledRect;
// The application's names for them: the band of a result grid's pinned
// group header while it shows, and the pending pixel-copy scroll that a
// regrouping clears.
inline Rect& g_list_header_rect = g_ListScrolledRect;
inline int& g_list_header_rect_on = g_ListScrolledFlag;
inline Rect& g_scrolled_fast_scroll = g_FastScrollRect;
