// The "progressbar" control: a position within a range shown as a row of
// blocks, as a continuous bar with a percentage, or flat with a purple bar.
#pragma once

#include <cstdint>

#include "mg_types.h"

// ---- style bits -------------------------------------------------------------------
#define PBS_NOTIFY 0x1u    // tell the parent when the position reaches an end
#define PBS_VERTICAL 0x2u  // grows from the bottom
#define PBS_NOTEXT 0x4u    // no percentage
#define PBS_FLAT 0x8u      // grey background, purple bar, integer percentage

// ---- messages ---------------------------------------------------------------------
#define PROGRESSBAR_SETRANGE 0xF0A0  // wParam, lParam: the two ends; -1 when equal
#define PROGRESSBAR_SETSTEP 0xF0A1   // wParam: the step; -1 when larger than the range
#define PROGRESSBAR_SETPOS 0xF0A2    // wParam: the position
#define PROGRESSBAR_MOVEPOS 0xF0A3   // wParam: added to the position
#define PROGRESSBAR_STEP 0xF0A4      // one step

// ---- notification codes (PBS_NOTIFY) ------------------------------------------------
#define PROGRESSBAR_N_MAXREACHED 1
#define PROGRESSBAR_N_MINREACHED 2

// The control's record, in its second additional data word.
struct ProgressBarData {
    int32_t nMin;   // 0 at creation
    int32_t nMax;   // 100
    int32_t nPos;   // 0
    int32_t nStep;  // 10
};

BOOL RegisterProgressBarControl(void);
LRESULT ProgressBarCtrlProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);
