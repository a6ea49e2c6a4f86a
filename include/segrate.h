// The "segrate" control: a horizontal bar of 2 to 10 coloured segments whose
// widths are percentages; the dividers between them are dragged with the
// mouse, each within its own limits, and each segment shows its share.
#pragma once

#include <cstdint>

#include "mg_types.h"
#include "rect.h"

#define SEGRATE_MAX_SEGMENTS 10
#define SEGRATE_TEXT_LEN 32

// ---- style bits -------------------------------------------------------------------
#define SRS_FRAMED 0x2u  // the background is the framed control background

// ---- messages ---------------------------------------------------------------------
#define SEGRATE_SETCOUNT 0xF090   // wParam: 2..10 segments
#define SEGRATE_SETLIMITS 0xF091  // lParam the divider, wParam upper << 16 | lower (percent)
#define SEGRATE_SETPOS 0xF092     // lParam the divider, wParam the percent
#define SEGRATE_SETCOLOR 0xF093   // lParam the segment, wParam the pixel value
#define SEGRATE_GETPOS 0xF094     // wParam the divider: its percent, or -1

// ---- notification codes ---------------------------------------------------------------
#define SEGRATE_N_MOVED 6     // a divider moved while dragged
#define SEGRATE_N_RELEASED 7  // the drag ended

struct SegRateSegment {
    uint32_t color;  // pixel value
    char text[SEGRATE_TEXT_LEN];
};

struct SegRateDivider {
    int32_t pos;    // percent
    int32_t lower;  // limits of pos
    int32_t upper;
    Rect hitBox;    // set by painting
};

// The control's record, in its second additional data word.
struct SegRateData {
    int32_t count;    // 3 at creation
    int32_t dragged;  // the divider being dragged
    SegRateSegment segments[SEGRATE_MAX_SEGMENTS];
    SegRateDivider dividers[SEGRATE_MAX_SEGMENTS - 1];  // divider i lies between segments i and i + 1
};

BOOL RegisterSegRateControl(void);
LRESULT SegRateCtrlProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);
