// The picture settings page: page 1 of the camera page. On its left the
// camera choice, its name and an accordion of six sections (OSD, colour,
// exposure, day/night, wide dynamic range, noise reduction), one open at a
// time; on its right the camera's live picture with the OSD frames.
#pragma once

#include <cstdint>

#include "app/kit/sheet.h"
#include "backend/records_camera.h"
#include "mg_types.h"
#include "rect.h"

enum {
    DISPLAYSET_APPLY = 4098,
    DISPLAYSET_COPY = 4100,
    DISPLAYSET_APPLY_SECOND = 4103,  // made as the first, with no action
    DISPLAYSET_TITLE_FIRST = 16416,  // the six headers
    DISPLAYSET_SHEET_FIRST = 16432,  // the six one-page sheets
    DISPLAYSET_CAMSEL = 19200,
    DISPLAYSET_CAMNAME = 19201,
    DISPLAYSET_CAMSEL_TITLE = 19456,
    DISPLAYSET_CAMNAME_TITLE = 19457,
};
enum { SECTION_OSD, SECTION_COLOR, SECTION_EXPOSURE, SECTION_DAYNIGHT, SECTION_WDR, SECTION_DNR, DISPLAYSET_SECTIONS };
enum { DISPLAYSET_CHANNELS = 16, DISPLAYSET_CACHE = 96 };

// The channel being edited (1..16), 0 or less when none.
extern int32_t g_displayset_channel;
// The working copy of the channel's configuration the sections edit.
extern CameraChannelConfig g_displayset_record;
// What the camera's picture supports; cleared at every load, then asked of the back end.
extern ImageAbility g_image_ability;
// The camera's OSD capabilities, read at every load.
extern OsdConfig g_osd_config;
// The parameter set the colour section edits: 0 day, 1 night.
extern int32_t g_image_set;
// Whether the device keeps a day and a night parameter set (0 here: the
// device's ability record names no such flag).
extern int32_t g_image_day_night_sets;
// The live picture (page client coordinates); empty without "viewpos".
extern Rect g_displayset_picture;
// How much shorter the OSD and colour sheets are than their layout (hidden rows).
extern int32_t g_osd_collapse;
extern int32_t g_color_collapse;
// The page and its sections' pages while the page is shown.
extern HWND g_displayset_page;
extern HWND g_displayset_sections[DISPLAYSET_SECTIONS];

const SheetDef& gui_displayset_page_def(void);
LRESULT gui_sheet_cameraset_displayset_proc(HWND page, UINT message, WPARAM wParam, LPARAM lParam);

// The picture rectangle from "viewpos", sized for the current output.
void gui_displayset_place_picture(HWND page);
// Loads channel c (1..16) into the page; 0 done, -1 for no channel, else the back end's answer.
int gui_displayset_load(HWND page, int channel);
// Makes channel the page's camera and loads it (the camera list offers none on this device).
void gui_displayset_open_channel(HWND page, int channel);
// Opens or closes section k as its header does.
void gui_displayset_toggle(HWND page, int k);
// Lays the headers out round the open sheet k.
void gui_displayset_layout_round(HWND page, int k);
// Whether section k's sheet is shown.
bool gui_displayset_section_open(int k);
// A section's change: the page's Apply is enabled (never disabled again by the page).
void gui_displayset_arm_apply(HWND section);
// The page of a section's page.
HWND gui_displayset_page_of(HWND section);
// Redraws the picture rectangle.
void gui_displayset_invalidate_picture(HWND page);
// Apply: the edited picture fields merged into a fresh read of the channel
// and stored; 0 stored, -3 a day period that does not end after it starts.
int gui_displayset_apply(HWND page);
