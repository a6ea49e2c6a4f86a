// The "trackbar" control: every value slider of the menus and the two time
// bars. One procedure serves five kinds chosen by the style: the slider
// (horizontal or TBS_VERTICAL, with TBS_TICKS and TBS_FRAMED), the cell bar
// (TBS_CELLS), the strength meter (TBS_STRENGTH), the day time bar
// (TBS_DAYBAR / TBS_DAYBAR_TOP, zoom buttons with TBS_ZOOMLEFT /
// TBS_ZOOMRIGHT) and the playback time line (TBS_TIMELINE).
#pragma once

#include <cstdint>

#include "bitmap.h"
#include "mg_types.h"
#include "rect.h"

#define TRACKBAR_CLASS "trackbar"

// Style bits (0x20 and 0x1000 are states the control keeps in its style).
#define TBS_NOTIFY 0x1u
#define TBS_VERTICAL 0x2u
#define TBS_REDRAWALL 0x8u
#define TBS_HOVERED 0x20u
#define TBS_CELLS 0x40u
#define TBS_TICKS 0x80u
#define TBS_NOFOCUSREDRAW 0x100u
#define TBS_DAYBAR 0x200u
#define TBS_STRENGTH 0x400u
#define TBS_DAYBAR_TOP 0x800u
#define TBS_FOCUSED 0x1000u
#define TBS_ZOOMLEFT 0x2000u
#define TBS_ZOOMRIGHT 0x4000u
#define TBS_TIMELINE 0x8000u
#define TBS_FRAMED 0x1000000u

// Messages.
#define TRACKBAR_SETRANGE 0xF090
#define TRACKBAR_GETMIN 0xF091
#define TRACKBAR_SETPOS 0xF092
#define TRACKBAR_GETPOS 0xF093
#define TRACKBAR_SETKEYSTEP 0xF094
#define TRACKBAR_GETKEYSTEP 0xF095
#define TRACKBAR_SETPAGESTEP 0xF096
#define TRACKBAR_GETPAGESTEP 0xF097
#define TRACKBAR_SETTEXT 0xF098
#define TRACKBAR_SETTIME 0xF099
#define TRACKBAR_GETVIEWRANGE 0xF09A
#define TRACKBAR_SETZOOM 0xF09B
#define TRACKBAR_GETZOOM 0xF09C
#define TRACKBAR_SETMIN 0xF09D
#define TRACKBAR_SETMAX 0xF09E
#define TRACKBAR_GETMAX 0xF09F
#define TRACKBAR_SETCUTMODE 0xF0A0
#define TRACKBAR_GETCUTMODE 0xF0A1
#define TRACKBAR_GETTRACKROWS 0xF0A2
#define TRACKBAR_SETCUTRANGE 0xF0A3
#define TRACKBAR_GETCUTRANGE 0xF0A4
#define TRACKBAR_SETBITMAPS 0xF0A5
#define TRACKBAR_SETCURSORCOLOR 0xF100
#define TRACKBAR_GETTIME 0xF110
#define TRACKBAR_SETZOOMTEXT 0xF111
#define TRACKBAR_TIMETOPOS 0xF113
#define TRACKBAR_POSTOTIME 0xF114
#define TRACKBAR_SETSCALE 0xF115

// Notification codes.
#define TRACKBAR_N_REACHMIN 1
#define TRACKBAR_N_REACHMAX 2
#define TRACKBAR_N_CHANGED 3
#define TRACKBAR_N_PRESSED 4
#define TRACKBAR_N_RELEASED 5
#define TRACKBAR_N_DRAGGED 6
#define TRACKBAR_N_STEPPED 7
#define TRACKBAR_N_FOCUSIN 8
#define TRACKBAR_N_FOCUSOUT 9
#define TRACKBAR_N_ZOOMED 10
#define TRACKBAR_N_NEXTDAY 11
#define TRACKBAR_N_PREVDAY 12
#define TRACKBAR_N_CUTSTARTPRESSED 13
#define TRACKBAR_N_CUTENDPRESSED 14
#define TRACKBAR_N_CUTSTARTMOVED 15
#define TRACKBAR_N_CUTENDMOVED 16
#define TRACKBAR_N_CUTRELEASED 17
#define TRACKBAR_N_VIEWMOVED 18

// Ids of the day bar's zoom buttons (also the zoom commands).
#define IDC_TRACKBAR_ZOOMIN 100
#define IDC_TRACKBAR_ZOOMOUT 200

// Bitmap slots.
enum TrackBarBitmapSlot {
    TBB_GROOVE = 0,
    TBB_GROOVE_DISABLED,
    TBB_FILLED,
    TBB_FILLED_DISABLED,
    TBB_TICK,
    TBB_TICK_DISABLED,
    TBB_THUMB,
    TBB_THUMB_DISABLED,
    TBB_SLOTS
};

#define TRACKBAR_TEXT_LEN 32

struct TrackBarData {
    int32_t min;  // time bars: left pixel of the ruler
    int32_t max;  // time bars: right pixel of the ruler
    int32_t pos;  // day bar: cursor pixel
    int32_t keyStep;
    int32_t pageStep;
    char startText[TRACKBAR_TEXT_LEN];   // day bar: "H" or "HH:MM" at the left end
    char endText[TRACKBAR_TEXT_LEN];     // day bar: at the right end
    char cursorText[TRACKBAR_TEXT_LEN];  // time bars: "%02d:%02d:%02d"
    char dateText[TRACKBAR_TEXT_LEN];    // time line: "%04d-%02d-%02d"
    int64_t cursorTime;   // time line: seconds since 1970 at the cursor
    int64_t paintedTime;  // time line: cursor time at the last full repaint
    int64_t viewSpan;     // time line: seconds across the whole bar
    int64_t cutStart;
    int64_t cutEnd;
    int32_t tickPixels;
    int32_t tickSeconds;
    int32_t pixelMillis;  // time line: milliseconds of time per pixel
    Rect cutStartBox;
    Rect cutEndBox;
    int32_t draggingStart;
    int32_t draggingEnd;
    int32_t cutMode;
    int32_t zoom;  // day bar 0..4; time line scale 0..15; sliders: step count
    HWND zoomOutButton;
    HWND zoomInButton;
    uint32_t cursorColour;
    const Bitmap* bitmaps[TBB_SLOTS];
};

// Class-wide: 1 normal, 0 adjust mode (the arrow keys belong to the slider).
extern int g_TrackBarAdjustMode;
// The class's dialog code: 0x11 in normal mode, 0x4015 in adjust mode.
extern int g_TrackBarDlgCode;

BOOL RegisterTrackBarControl(void);
LRESULT TrackBarCtrlProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);
// Loads the class's stock bitmaps of both outputs; 1 when all loaded.
int LoadTrackBarBitmaps(void);
// The control's record, or null for anything but a live track bar.
TrackBarData* GetTrackBarData(HWND hwnd);
