// The heat map page: page 2 of the smart analysis page. The live picture of
// one camera and, after "calculate", the heat map of a report period drawn
// over it.
#pragma once

#include <cstdint>

#include "bitmap.h"
#include "backend/records_storage.h"
#include "mg_types.h"
#include "rect.h"

struct SheetDef;

enum {
    HEATMAP_CHAN = 20480,
    HEATMAP_CHART_TITLE = 20481,
    HEATMAP_TYPE_DAY = 20482,
    HEATMAP_TYPE_WEEK = 20483,
    HEATMAP_TYPE_MONTH = 20484,
    HEATMAP_TYPE_YEAR = 20485,
    HEATMAP_TIME = 20486,
    HEATMAP_CALCULATE = 20487,
    HEATMAP_EXPORT = 20488,
};

extern Rect g_heatmap_picture_rect;  // client coordinates
extern int32_t g_heatmap_channel;
extern int32_t g_heatmap_report_type;  // 1 year, 2 month, 3 week, 4 day
extern int32_t g_heatmap_year, g_heatmap_month, g_heatmap_day;
extern Bitmap g_heatmap_bitmap;
extern int32_t g_heatmap_valid;  // 1 while g_heatmap_bitmap holds a decoded heat map
extern HWND g_heatmap_page;      // while shown, else HWND_INVALID

const SheetDef& gui_heatmap_page_def(void);
LRESULT gui_sheet_smartanalysis_heatmap_proc(HWND page, UINT message, WPARAM wParam, LPARAM lParam);
// Fills the camera list, takes its first camera and places the live picture.
void gui_smartanalysis_heatmap_refresh_param(HWND page);
// Asks the heat map of the camera, type and date and decodes its picture.
void gui_smartanalysis_heatmap_calculate(HWND page);
// The live picture's hole and the heat map over it.
void gui_smartanalysis_heatmap_handle_msg_paint(HWND page, HDC hdc);
