// The six sections of the picture settings page, each the one page of a
// sheet under its header: their sheets, the refresh each load runs (the
// working record into the controls) and what the page asks of the OSD.
#pragma once

#include <cstdint>

#include "app/kit/sheet.h"
#include "mg_types.h"
#include "rect.h"

// ---- colour and exposure ----------------------------------------------------------
enum {
    COLOR_MODE = 19232,
    COLOR_BRIGHTNESS = 19233,  // each slider's value field is the next id
    COLOR_CONTRAST = 19235,
    COLOR_SATURATION = 19237,
    COLOR_HUE = 19239,
    COLOR_SHARPNESS = 19241,
    COLOR_DENOISING = 19243,
    COLOR_DEFOG_MODE = 19245,
    COLOR_DEFOG = 19246,
    COLOR_ROTATE = 19248,
    COLOR_MIRROR = 19249,
    COLOR_MODE_TITLE = 19488,
    COLOR_DEFOG_MODE_TITLE = 19501,
    COLOR_ROTATE_TITLE = 19504,
    COLOR_MIRROR_TITLE = 19505,
    EXPOSURE_TIME = 19280,
    EXPOSURE_EDIT_1 = 19281,
    EXPOSURE_EDIT_2 = 19282,
    EXPOSURE_TIME_TITLE = 19536,
};
enum { EXPOSURE_ROWS = 17 };
const SheetDef& gui_displayset_color_def(void);
LRESULT gui_displayset_color_proc(HWND section, UINT message, WPARAM wParam, LPARAM lParam);
const SheetDef& gui_displayset_exposure_def(void);
LRESULT gui_displayset_exposure_proc(HWND section, UINT message, WPARAM wParam, LPARAM lParam);
void gui_displayset_color_refresh(HWND section, int channel);
void gui_displayset_exposure_refresh(HWND section);
// Row index to microseconds (-1 outside the table).
int32_t gui_exposure_time_lookup(int index);
// Microseconds to the index of the row of exactly that value, 0 when none.
int gui_exposure_time_index(uint32_t usec);

// ---- day/night, wide dynamic range, noise reduction ----------------------------------
enum {
    DAYNIGHT_MODE = 19312,
    DAYNIGHT_SENSITIVITY = 19313,
    DAYNIGHT_SWITCH_TIME = 19314,
    DAYNIGHT_SWITCH_VALUE = 19315,
    DAYNIGHT_START = 19316,
    DAYNIGHT_END = 19317,
    DAYNIGHT_STATUS = 19318,
    WDR_MODE = 19312,
    WDR_LEVEL = 19313,
    WDR_VALUE = 19314,
    DNR_MODE = 19344,
    DNR_NORMAL = 19345,  // each level's value field is the next id
    DNR_TIME = 19347,
    DNR_SPACE = 19349,
};
const SheetDef& gui_displayset_daynight_def(void);
LRESULT gui_displayset_daynight_proc(HWND section, UINT message, WPARAM wParam, LPARAM lParam);
const SheetDef& gui_displayset_wdr_def(void);
LRESULT gui_displayset_wdr_proc(HWND section, UINT message, WPARAM wParam, LPARAM lParam);
const SheetDef& gui_displayset_dnr_def(void);
LRESULT gui_displayset_dnr_proc(HWND section, UINT message, WPARAM wParam, LPARAM lParam);
void gui_displayset_daynight_refresh(HWND section);
void gui_displayset_wdr_refresh(HWND section);
void gui_displayset_dnr_refresh(HWND section);
// The rows of day/night mode m (0..4; any other shows the mode list alone).
void gui_displayset_daynight_rows(HWND section, int mode);

// ---- OSD ----------------------------------------------------------------------------
enum {
    OSD_NAME_ON = 19202,
    OSD_DATE_ON = 19203,
    OSD_WEEK_ON = 19204,
    OSD_DATE_TYPE = 19205,
    OSD_HOUR_TYPE = 19206,
    OSD_ATTRIB = 19207,
    OSD_TIME_POS = 19208,
    OSD_NAME_POS = 19209,
    OSD_FONT_SIZE = 19210,
    OSD_TITLE_FIRST = 19458,  // each row's caption: its control's id + 256
};
// Set while the time or the name frame is being dragged.
extern int32_t g_time_drag;
extern int32_t g_name_drag;
const SheetDef& gui_displayset_osd_def(void);
LRESULT gui_displayset_osd_proc(HWND section, UINT message, WPARAM wParam, LPARAM lParam);
void gui_displayset_osd_refresh(HWND section, int channel);
// The lists filled again from what no camera offers (the OSD offer cleared
// first), the rows left as they stand.
void gui_displayset_osd_unload(HWND section);
// The OSD choices into the working record (Apply's first step).
void gui_displayset_osd_collect(HWND section);
// The default reference frames and no drag (the picture placed anew).
void gui_displayset_osd_reset(void);
// The page's pointer messages over the picture; the frames drawn in paint.
void gui_displayset_osd_pointer(HWND page, UINT message, int x, int y);
void gui_displayset_osd_autorepeat(HWND page, WPARAM wParam);
void gui_displayset_osd_paint(HWND page, HDC hdc);
// Both drag flags cleared.
void gui_displayset_osd_end_drag(void);
// Where the time and name frames stand on the picture (page client coordinates).
Rect gui_displayset_osd_time_frame(void);
Rect gui_displayset_osd_name_frame(void);
