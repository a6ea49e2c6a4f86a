// Scrolled-window support: the engine behind every control whose content is
// larger than its client area. The owning control keeps a ScrollData first
// in its private record (whose address it stores in additional data 2),
// initialises it with scrolled_init, installs its move-content procedure and
// passes the messages it does not handle to DefaultScrolledProc.
//
// Style 0x10000 (SCROLLED_STEPPED) chooses stepped scrolling: the bars stand
// for a larger view of which the content is the materialised part, and
// requests that come while the screen catches up are folded into one target
// reached in bounded steps that the "ScrolledLoop" thread asks for.
#pragma once

#include <cstdint>

#include "mg_types.h"
#include "rect.h"

#define SCROLLED_STEPPED 0x00010000u
#define SCROLLED_VSCROLLBAR 0x00080000u  // needed for vertical stepped scrolling
#define SCROLLED_HEADERROW 0x00000004u   // the top 30 pixels stay when rows move
#define SCROLLED_NOPIXELMOVE 0x00000008u // every step is redrawn

// Scroll codes beyond the bar's own (scrollbar.h: 1-10).
#define SB_UPBY 12
#define SB_DOWNBY 13
#define SB_LEFTBY 14
#define SB_RIGHTBY 15

// Notification codes of stepped scrolling (MSG_COMMAND to the parent).
#define SCROLLED_STEP_INSIDE 16
#define SCROLLED_STEP_AT_START 17
#define SCROLLED_STEP_AT_END 18
#define SCROLLED_STEP_REBASE 19

// Messages of DefaultScrolledProc.
#define SCROLLED_SETCONTWIDTH 0xF306
#define SCROLLED_SETCONTHEIGHT 0xF307
#define SCROLLED_GETMARGINS 0xF30B
#define SCROLLED_SETMARGINS 0xF311
#define SCROLLED_GETLEFTMARGIN 0xF312
#define SCROLLED_GETTOPMARGIN 0xF313
#define SCROLLED_GETRIGHTMARGIN 0xF314
#define SCROLLED_GETBOTTOMMARGIN 0xF315
#define SCROLLED_GETVISIBLEWIDTH 0xF316
#define SCROLLED_GETVISIBLEHEIGHT 0xF317
#define SCROLLED_GETCONTWIDTH 0xF318
#define SCROLLED_GETCONTHEIGHT 0xF319
#define SCROLLED_SETCONTSIZE 0xF31A
#define SCROLLED_GETCONTX 0xF31B
#define SCROLLED_GETCONTY 0xF31C
#define SCROLLED_SETCONTPOS 0xF31D
#define SCROLLED_GETHSCROLLPOS 0xF325
#define SCROLLED_GETVSCROLLPOS 0xF326
#define SCROLLED_MAKEPOSVISIBLE 0xF328
#define SCROLLED_GETHSCROLLVAL 0xF32B
#define SCROLLED_GETVSCROLLVAL 0xF32C
#define SCROLLED_GETHSCROLLPAGEVAL 0xF32D
#define SCROLLED_GETVSCROLLPAGEVAL 0xF32E
#define SCROLLED_SETSCROLLVAL 0xF32F
#define SCROLLED_SETSCROLLPAGEVAL 0xF330
#define SCROLLED_SETVIEWSIZE 0xF338
#define SCROLLED_SETSCROLLPOS 0xF339
#define SCROLLED_SETMAXHEIGHT 0xF33A

struct ScrollData;
// Called with flag 0 after the content position changed, 1 after the
// visible or content size changed.
typedef void (*MoveContentProc)(HWND hwnd, ScrollData* data, int flag);

struct ScrollData {
    uint16_t hScrollVal, vScrollVal;          // pixels per line
    uint16_t hScrollPageVal, vScrollPageVal;  // pixels per page
    int32_t nContX, nContY;                   // content point at the visible area's corner
    int32_t nContWidth, nContHeight;          // never below the visible size
    uint16_t visibleWidth, visibleHeight;
    int32_t hScrollPos, vScrollPos;           // stepped mode: the bars' positions
    int32_t viewWidth, viewHeight;            // stepped mode: what the bars stand for
    int32_t heightLimit;                      // stepped mode: content height vertical steps may use
    uint16_t leftMargin, topMargin, rightMargin, bottomMargin;
    HWND hSV;                                 // the scrolled window
    int32_t sbPolicy;                         // 2 never, 1 when needed, else always
    MoveContentProc move_content;
    // The content height last asked for (before raising it to the visible
    // height); 0 when none. A visible area that shrinks keeps content this
    // tall, so no row of it becomes unreachable.
    int32_t askedHeight;
};

#define SCROLLBAR_ALWAYS 0
#define SCROLLBAR_AUTO 1
#define SCROLLBAR_NEVER 2

int scrolled_init(HWND hwnd, ScrollData* data, int width, int height);
void scrolled_init_contsize(HWND hwnd, ScrollData* data);
void scrolled_init_margins(ScrollData* data, int left, int top, int right, int bottom);
void scrolled_set_margins(ScrollData* data, const Rect* margins);
void scrolled_recalc_areas(HWND hwnd, ScrollData* data, int width, int height);
void scrolled_set_visible(HWND hwnd, ScrollData* data);
int scrolled_set_cont_width(HWND hwnd, ScrollData* data, int width);
int scrolled_set_cont_height(HWND hwnd, ScrollData* data, int height);
int scrolled_set_cont_pos(HWND hwnd, ScrollData* data, int x, int y);
int scrolled_make_pos_visible(HWND hwnd, ScrollData* data, int x, int y);
void scrolled_hscroll(HWND hwnd, ScrollData* data, WPARAM code, LPARAM param);
void scrolled_vscroll(HWND hwnd, ScrollData* data, WPARAM code, LPARAM param);
void scrolled_set_scrollval(ScrollData* data, int h, int v);
void scrolled_set_scrollpageval(ScrollData* data, int h, int v);
int scrolled_set_hscrollinfo(HWND hwnd, ScrollData* data);
int scrolled_set_vscrollinfo(HWND hwnd, ScrollData* data);
int scrolled_visible_to_content(ScrollData* data, int* x, int* y);
int scrolled_content_to_visible(ScrollData* data, int* x, int* y);
void scrolled_refresh_rect(ScrollData* data, const Rect* rc);
LRESULT DefaultScrolledProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);

// What the left and right keys move a scrolled window by: the width of the
// neighbouring column in a control with columns (a list view in cell mode),
// which registers its measure here with its class; 0 in any other window.
typedef int (*ColumnStepProc)(HWND hwnd, int* width, int side);
void SetScrolledColumnStep(ColumnStepProc proc);
