// The plate recognition pages, the inner pages of the plate sub-page of the
// smart event page, in its order: scene, plate schedule, plate linkage,
// picture, overlay text, black and white list. The sub-page adds each with
// gui_sheet_add_page (its def, its procedure).
#pragma once

#include <cstdint>

#include "app/kit/sheet.h"
#include "app/kit/value_formats.h"
#include "backend/records_camera.h"
#include "mg_types.h"

enum {
    VLPR_LANENUM = 19456,
    VLPR_PROVINCE = 19457,
    VLPR_SCENE_NO = 19458,
    VLPR_SCENE_NAME = 19459,
    VLPR_LANENUM_TITLE = 19712,
    VLPR_PROVINCE_TITLE = 19713,
    VLPR_SCENE_NO_TITLE = 19714,
    VLPR_SCENE_NAME_TITLE = 19715,
    VLPR_DEVICE_NO = 20576,
    VLPR_MONITOR_NO = 20577,
    VLPR_MONITOR_NAME = 20578,
    VLPR_DEVICE_NO_TITLE = 20832,
    VLPR_MONITOR_NO_TITLE = 20833,
    VLPR_MONITOR_NAME_TITLE = 20834,
    VLPR_BW_LIST_TITLE = 20528,
    VLPR_BW_LIST = 20529,
    VLPR_BW_IMPORT = 20530,
    VLPR_BW_EXPORT = 20531,
    VLPR_QUALITY = 20544,
    VLPR_QUALITY_VALUE = 20545,
    VLPR_SIZE = 20546,
    VLPR_OVERLAY = 20547,
    VLPR_FCOLOR = 20548,
    VLPR_BGCOLOR = 20549,
    VLPR_OVERLAY_TIP = 20550,
    VLPR_ITEM_FIRST = 20551,  // ten item boxes, titles 256 above
    VLPR_ORDER_BUTTON = 20561,
    VLPR_QUALITY_RADIO = 20800,
    VLPR_SIZE_RADIO = 20802,
    VLPR_OVERLAY_TITLE = 20803,
    VLPR_FCOLOR_TITLE = 20804,
    VLPR_BGCOLOR_TITLE = 20805,
    VLPR_OVERLAY_ITEMS = 10,
    VLPR_ORDER_LIST = 20512,
    VLPR_ORDER_OK = 4097,
    VLPR_ORDER_CANCEL = 2,
    VLPR_SCHEDULE_TITLE = 20496,
    VLPR_SCHEDULE_BLACK = 20497,  // black, white, other
    VLPR_SCHEDULE_DEL = 20500,
    VLPR_SCHEDULE_DELALL = 20501,
    VLPR_SCHEDULE_SHEET = 20502,
    VLPR_LINKAGE_TITLE = 20512,
    VLPR_LINKAGE_BLACK = 20513,  // black, white, other
    VLPR_LINKAGE_SHEET = 20516,
};

// The lane count last put into the lane-number list.
extern int32_t g_vlpr_lanes_shown;

// Scene page: the lanes drawn over the live picture, lane count, province,
// scene number and name of the current scene.
extern const SheetDef g_vlpr_scene_sheet;
void gui_vlpr_scene_create(HWND page);
LRESULT gui_vlpr_scene_proc(HWND page, UINT message, WPARAM wParam, LPARAM lParam);
// Fills the page from the current scene (nothing beyond scene 4).
void gui_vlpr_scene_show(HWND page);
// At apply: the lane count, province and name into the plate record; 0, or
// -1 (a scene beyond 4, or a refused name).
int gui_vlpr_scene_read(HWND page);

// Overlay text page: device number, monitor number, monitor name.
extern const SheetDef g_vlpr_overlay_sheet;
void gui_vlpr_overlay_create(HWND page);
LRESULT gui_vlpr_overlay_proc(HWND page, UINT message, WPARAM wParam, LPARAM lParam);
// At apply: the three texts into the plate record; 0, or -1 when refused.
int gui_vlpr_overlay_read(HWND page);

// Black and white list page: the plate list with its import and export.
extern const SheetDef g_vlpr_bwlist_sheet;
void gui_vlpr_bwlist_create(HWND page);
LRESULT gui_vlpr_bwlist_proc(HWND page, UINT message, WPARAM wParam, LPARAM lParam);
// Reads the list for the output into the page's list view; a refused query
// leaves the rows as they are.
void gui_vlpr_bwlist_fill(int output, HWND page);

// Plate schedule and linkage pages: the plate class (g_vlpr_list_class)
// above its schedule or linkage tab.
extern const SheetDef g_vlpr_schedule_sheet;
void gui_vlpr_schedule_create(HWND page);
LRESULT gui_vlpr_schedule_proc(HWND page, UINT message, WPARAM wParam, LPARAM lParam);
extern const SheetDef g_vlpr_linkage_sheet;
void gui_vlpr_linkage_create(HWND page);
LRESULT gui_vlpr_linkage_proc(HWND page, UINT message, WPARAM wParam, LPARAM lParam);
// Checks the class's radio button (of the three from firstRadio) and loads
// the class into the working copy; a radio button's choice does so for its
// class (false for another id).
void gui_vlpr_class_show(HWND page, int firstRadio);
bool gui_vlpr_class_choose(HWND page, int firstRadio, int id);
// Puts the working copy's schedule into the schedule tab: the smart event
// page's schedule load, which its sub-pages connect here.
extern void (*g_vlpr_schedule_loader)(void);

// Picture page: quality or size, overlay switch, colours, items, order.
extern const SheetDef g_vlpr_pic_sheet;
void gui_vlpr_pic_create(HWND page);
LRESULT gui_vlpr_pic_proc(HWND page, UINT message, WPARAM wParam, LPARAM lParam);
void gui_vlpr_pic_show(HWND page);
// Row r (2..17) to its layout place less offset; a control alone likewise.
void gui_vlpr_pic_move_row(HWND page, int row, int offset);
void gui_vlpr_pic_move_ctrl(HWND page, int id, SheetKey key, int offset);
// Hides the quality row (or the size row) and moves the later rows up a step.
void gui_vlpr_pic_hide_rows(HWND page, bool quality);
// At apply: mode, quality or size, overlay switch, colours; 0, or -1 with
// the range hint for a size outside the device's range (nothing stored).
int gui_vlpr_pic_read(HWND page);
// The overlay items in the record's order list: appended after the last
// used entry unless listed; removed with the later entries moved forward.
void gui_vlpr_overlay_item_add(uint8_t code, VcaVlprCfg* cfg);
void gui_vlpr_overlay_item_remove(VcaVlprCfg* cfg, uint8_t code);
// The overlay items by code, captions of section "ruleset".
extern const OptionRow g_vlpr_overlay_items[VLPR_OVERLAY_ITEMS];

// The overlay order dialog: the order being edited; the modal dialog over
// owner (OK keeps the order in the plate record).
extern uint8_t g_overlayorder_work[VLPR_ORDER_ITEMS];
extern const SheetDef g_overlayorder_sheet;
int gui_overlayorder_open(HWND owner);
LRESULT gui_overlayorder_proc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam);

// The inner pages by index 0..5 (null where a page is not built here).
enum { VLPR_PAGES = 6 };
const SheetDef* gui_vlpr_page_def(int index);
WNDPROC gui_vlpr_page_proc(int index);
