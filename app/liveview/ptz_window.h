// The PTZ window: the full-screen window in which the user steers one
// camera. The video area on the left lets the video layer show through;
// the PTZ side bar fills the right; picture buttons, the preset strip and
// the preset point set lie over the video area. Drags in the video area
// steer the camera.
#pragma once

#include <cstdint>

#include "backend/records_camera.h"
#include "bitmap.h"
#include "mg_types.h"
#include "rect.h"

enum {
    MSG_PTZ_SHOWTIP = 2057,  // to the PTZ window: show the tip window

    PTZWIN_SIDEBAR_SHEET = 4097,
    PTZWIN_PRESET_SHEET = 4098,
    PTZWIN_POINTSET_SHEET = 4099,
    PTZWIN_FOCUSADD = 4112,
    PTZWIN_FOCUSDUCE = 4113,
    PTZWIN_PRESET = 4114,
    PTZWIN_PRESETSHOW = 4115,
    PTZWIN_VOICE = 4116,
    PTZWIN_PRESETRESULT = 4117,

    PTZ_OUTPUT_MODE = 2,     // g_output_mode while the window is open
    PTZ_DRAG_STEP = 15,      // a drag this far on either axis gives a direction
    PTZ_CLICK_SIZE = 8,      // a zoom rectangle shorter than this is a click
    PTZ_HINT_TICKS = 3,
    PTZ_BITMAPS = 14,
};

// Mouse modes and drag directions of the gesture state.
enum { PTZ_MODE_DRAG = 0, PTZ_MODE_RECT = 1, PTZ_MODE_CLICK = 2 };
enum {
    PTZ_DIR_NONE, PTZ_DIR_UP, PTZ_DIR_DOWN, PTZ_DIR_LEFT, PTZ_DIR_RIGHT,
    PTZ_DIR_UPLEFT, PTZ_DIR_DOWNLEFT, PTZ_DIR_UPRIGHT, PTZ_DIR_DOWNRIGHT,
};

// The gesture state, shared with the side bar (its tools pick the mode).
struct PtzMouseState {
    int32_t start_x, start_y, end_x, end_y;  // the drag, PTZ window client coordinates
    int32_t button_down;                     // 1 from a press in the video area to its release
    int32_t last_x, last_y;                  // the last move of a zoom rectangle
    int32_t direction;                       // PTZ_DIR_*
    int32_t mode;                            // PTZ_MODE_*
    int32_t direction_drag;                  // 1 once a press has been dragged far enough
};

// The camera (1..16) the window was last opened for.
extern int32_t g_ptz_camera;
extern PtzMouseState g_ptz_mouse;
// 1 while the voice button shows its voice-off look.
extern int32_t g_ptz_voice;
// The preset pictures' gap, width and height (layout "ptzwin_preset_pic").
extern int32_t g_ptz_preset_gap, g_ptz_preset_width, g_ptz_preset_height;
// The window's pictures, in the order of their layout keys.
extern Bitmap g_ptzwin_bitmaps[PTZ_BITMAPS];
// What the camera offers, read at each open (-1 everywhere when the device
// does not say): the preset number list, the patrol list and the key point
// checks take their bounds from it.
extern PtzAbility g_ptz_ability;
// The open window, HWND_INVALID when none.
extern HWND g_ptzwin_hwnd;

// Runs the window over owner for camera 1..16; returns its end code, 0.
// The caller sets the output mode to PTZ_OUTPUT_MODE around the call.
int gui_ptzwin_open(HWND owner, int camera);
LRESULT gui_ptzwin_proc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);

// The direction of a drag from (x0, y0) to (x, y): PTZ_DIR_*; within 15
// degrees of an axis counts as that axis.
int gui_ptz_drag_direction(int x0, int y0, int x, int y);
// The video area: the screen's aspect ratio, left of the side bar, centred
// vertically (right and bottom exclusive).
void gui_ptzwin_video_area(Rect* out);
// Clears the drag rectangle, the button, the last move and the direction;
// the mode and the direction-drag flag stay.
void gui_ptzwin_gesture_reset(void);
// The side bar's tools: the zoom rectangle (the preset strip goes away) and
// the click.
void gui_ptzwin_mode_rect(HWND ptzwin);
void gui_ptzwin_mode_click(HWND ptzwin);
// Shows or hides the preset strip, moving the picture buttons with it.
void gui_ptzwin_preset_toggle(HWND ptzwin);
// The point set replaces the preset button, and gives it back.
void gui_ptzwin_pointset_show(HWND ptzwin);
void gui_ptzwin_pointset_hide(HWND ptzwin);
