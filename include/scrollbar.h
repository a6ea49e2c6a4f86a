// The built-in scroll bars of windows created with STYLE_HSCROLL or
// STYLE_VSCROLL. Bars: SB_HORZ (1) and SB_VERT (2). Every function answers 0
// for a bad handle, the desktop, another bar or a bar the style lacks.
#pragma once

#include "mg_types.h"

#define SB_HORZ 1
#define SB_VERT 2

// MSG_HSCROLL / MSG_VSCROLL codes (wParam).
#define SB_LINEUP 1
#define SB_LINEDOWN 2
#define SB_LINELEFT 3
#define SB_LINERIGHT 4
#define SB_PAGEUP 5
#define SB_PAGEDOWN 6
#define SB_PAGELEFT 7
#define SB_PAGERIGHT 8
#define SB_THUMBPOSITION 9
#define SB_THUMBTRACK 10
#define SB_ENDSCROLL 11

// Masks of ScrollInfo.
#define SIF_RANGE 1
#define SIF_PAGE 2
#define SIF_POS 4

struct ScrollInfo {
    int32_t cbSize;  // ignored
    int32_t fMask;
    int32_t nMin, nMax, nPage, nPos;
};

int mg_GetScrollPos(HWND hwnd, int bar, int* pos);
int mg_GetScrollRange(HWND hwnd, int bar, int* min, int* max);
int mg_GetScrollInfo(HWND hwnd, int bar, ScrollInfo* info);
int mg_SetScrollPos(HWND hwnd, int bar, int pos);
int mg_SetScrollRange(HWND hwnd, int bar, int min, int max);
int mg_SetScrollInfo(HWND hwnd, int bar, const ScrollInfo* info, BOOL redraw);
int mg_EnableScrollBar(HWND hwnd, int bar, BOOL enable);  // 1 when the state changed
int mg_ShowScrollBar(HWND hwnd, int bar, BOOL show);      // 1 when the state changed
// The vertical bar's width when it is shown, enabled and not highlighted.
int GetVscrollBarRealWidth(HWND hwnd);

// Thumb arithmetic over a track of trackLen pixels (kept for the window's
// bars and usable by scrolling controls): a track of 0 or less gives 0.
void ComputeThumbMetrics(int32_t min, int32_t max, int32_t pos, int32_t page, int trackLen, int minBarLen,
                         int defBarLen, int32_t* thumbPos, int32_t* thumbLen);
// The position for a thumb dragged to thumbPixel pixels from the track start.
int32_t ThumbPixelToPos(int32_t min, int32_t max, int thumbPixel, int trackLen);
