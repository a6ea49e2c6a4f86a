// The heat map page.
#include "app/events/heatmap_page.h"

#include <cstdio>
#include <cstring>
#include <memory>

#include "app/events/layout_keys.h"
#include "app/events/smartanalysis_page.h"
#include "app/kit/channel_lists.h"
#include "app/kit/draw_helpers.h"
#include "app/kit/message_hints.h"
#include "app/kit/output_context.h"
#include "app/kit/sheet.h"
#include "app/kit/sheet_backgrounds.h"
#include "app/kit/sheet_looks.h"
#include "app/kit/sheet_page.h"
#include "app/kit/sheet_verbs.h"
#include "app/kit/sheet_widgets.h"
#include "app/widgets/area_editor.h"
#include "backend/device_ability.h"
#include "backend/sc_interface.h"
#include "button.h"
#include "combobox.h"
#include "dc.h"
#include "dialog.h"
#include "draw.h"
#include "message_box.h"
#include "message_numbers.h"
#include "outputs.h"
#include "paint.h"
#include "video_layer.h"
#include "window.h"
#include "window_attributes.h"

// Asks the device for the heat map of one channel, report type and date, and draws it where the
// page otherwise has its live view. Showing the page places the picture rectangle, takes the date
// from the device's clock and fills the channel list. The controls then only change the shared
// query values; the calculation sends them, loads the answer into g_heatmap_bitmap and asks for a
// repaint. Painting draws the bitmap only while g_heatmap_valid is set, so the two must change
// together.
Rect g_heatmap_picture_rect;
int32_t g_heatmap_channel;
// One of the numbers in kTypes, sent to the device as it is; 4 is the day tab.
int32_t g_heatmap_report_type = 4;
// The full year and a month and day counted from 1; the query converts them.
int32_t g_heatmap_year, g_heatmap_month, g_heatmap_day;
Bitmap g_heatmap_bitmap;
// Nonzero only while g_heatmap_bitmap holds a loaded picture.
int32_t g_heatmap_valid;
// The page while it is shown, HWND_INVALID otherwise.
HWND g_heatmap_page = HWND_INVALID;

namespace {

using K = layout::smartanalysis_heatmap;

constexpr uint32_t kGuiOwnVideoArea = 8;  // of the GUI flag word
constexpr LookColor kBandColor = COLOR_CHART_BAND;

enum { BMP_TYPE, BMP_COUNT };
const SheetPicture kPictureKeys[] = {K::report_type_bmp};
Bitmap g_pictures[BMP_COUNT];

const SheetCtrl kRows[] = {
    {K::Heatmap_chan_title, 0, "static", ST_TEXT_VCENTER, EX_FRAMED},
    {K::Heatmap_calculate, HEATMAP_CALCULATE, "button", ST_PUSH, EX_FRAME, LOOK_PUSH_PRIMARY},
    {K::Heatmap_chan, HEATMAP_CHAN, "combobox", ST_COMBO_LIST, EX_FRAME | EX_COMBO_EDITABLE},
    {K::Heatmap_chart_title, HEATMAP_CHART_TITLE, "static", ST_TEXT_VCENTER, EX_FRAME, LOOK_TEXT_BLACK},
    // The report types: a row of tab heads, the one the chart shows chosen.
    {K::Heatmap_type_day, HEATMAP_TYPE_DAY, "button", ST_PICTURE_TOOL, EX_FRAMED, LOOK_TAB, {BMP_TYPE}},
    {K::Heatmap_type_week, HEATMAP_TYPE_WEEK, "button", ST_PICTURE_TOOL, EX_FRAMED, LOOK_TAB, {BMP_TYPE}},
    {K::Heatmap_type_month, HEATMAP_TYPE_MONTH, "button", ST_PICTURE_TOOL, EX_FRAMED, LOOK_TAB, {BMP_TYPE}},
    {K::Heatmap_type_year, HEATMAP_TYPE_YEAR, "button", ST_PICTURE_TOOL, EX_FRAMED, LOOK_TAB, {BMP_TYPE}},
    {K::Heatmap_time_title, 0, "static", ST_TEXT_RIGHT_LINE, EX_FRAMED},
    gui_field(K::Heatmap_time, HEATMAP_TIME, "combobox", ST_COMBO_DATE, EX_FRAME),
    {K::Heatmap_export, HEATMAP_EXPORT, "button", ST_PUSH, EX_FRAME, LOOK_PUSH_SECONDARY},
};

struct TypeButton {
    int id, type;
};
// The numbers run against the order of the tabs, from 4 for the day down to 1 for the year.
const TypeButton kTypes[] = {
    {HEATMAP_TYPE_DAY, 4}, {HEATMAP_TYPE_WEEK, 3}, {HEATMAP_TYPE_MONTH, 2}, {HEATMAP_TYPE_YEAR, 1}};

// The report type the next calculation takes is the chosen tab (disabled
// while it is the current choice).
void ChooseType(HWND page) {
    // Goes over all four tabs, so choosing one also releases the one chosen before.
    for (const TypeButton& b : kTypes) gui_ctrl_choose(page, b.id, b.type == g_heatmap_report_type);
}

void DropPicture() {
    UnloadBitmap(&g_heatmap_bitmap);
    // Zeroed after the unload so that no pointer to released pixels stays behind; this also runs
    // when no picture is loaded, as when the page is first shown.
    std::memset(&g_heatmap_bitmap, 0, sizeof g_heatmap_bitmap);
    g_heatmap_valid = 0;
}

void InvalidatePicture(HWND page, BOOL erase) {
    if (gui_window_valid(page)) mg_InvalidateRect(page, &g_heatmap_picture_rect, erase);
}

void gui_heatmap_create(HWND page) {
    gui_sheet_create_rows(page);
    SetWindowBkColor(gui_sheet_ctrl(page, HEATMAP_CHART_TITLE), gui_look_pixel(kBandColor));
}

// The picture: 232 x 192 of the output's UI resolution (640 x 360 on the
// high-definition outputs) in screen pixels, at the key's top-left on the
// video layer's grid (8-pixel columns, even lines).
void PlacePicture(HWND page) {
    // Cleared first, so a missing layout key leaves an empty rectangle and not an old position.
    g_heatmap_picture_rect = Rect{};
    int x, y, w, h;
    if (!gui_res_rect(K::Heatmap_viewpos.section, K::Heatmap_viewpos.name, &x, &y, &w, &h)) return;
    const bool wide = g_CurOutput == 2 || g_CurOutput == 3;
    int pw = wide ? 640 : 232, ph = wide ? 360 : 192;
    ScreenSize screen{};
    GetScreenExtentEx(g_CurOutput, &screen);
    int resW = 0, resH = 0;
    GetCurResWandH(g_CurOutput, &resW, &resH);
    // Multiplied before dividing, so the integer division loses less: 640 at a UI width of 1920 on
    // a screen 1280 wide gives 819200 / 1920 = 426. A resolution of 0 gives size 0 and avoids the
    // division.
    pw = resW > 0 ? pw * screen.cx / resW : 0;
    ph = resH > 0 ? ph * screen.cy / resH : 0;
    mg_ClientToScreen(page, &x, &y);
    // The grid belongs to the screen, so the point is rounded in screen coordinates and then
    // turned back: 109, 75 becomes 104, 74.
    x &= ~7, y &= ~1;
    mg_ScreenToClient(page, &x, &y);
    // Rounding down can carry the point past the page's left or top edge, which would give a
    // negative position.
    x = x < 0 ? 0 : x, y = y < 0 ? 0 : y;
    g_heatmap_picture_rect = Rect{x, y, x + pw, y + ph};
}

void gui_heatmap_on_show(HWND page) {
    g_heatmap_page = page;
    // Must come before the parameter refresh at the end, which places the live view at this
    // rectangle's corner.
    PlacePicture(page);
    g_heatmap_report_type = 4;
    ChooseType(page);
    gui_output_ctx_select(g_CurOutput);
    TimeCfg time{};
    sc_if_get_time_cfg(&time);
    g_heatmap_year = time.year, g_heatmap_month = time.month, g_heatmap_day = time.day;
    // A map from an earlier showing does not match the type and date just reset.
    DropPicture();
    SetPreviewVideoWindow(page, 1);
    gui_smartanalysis_heatmap_refresh_param(page);
}

void gui_heatmap_on_hide(HWND) {
    // Takes back what showing the page set, so the preview no longer refers to a hidden page.
    SetPreviewVideoWindow(HWND_INVALID, 0);
    g_heatmap_page = HWND_INVALID;
}

void gui_heatmap_on_release(HWND) { DropPicture(); }

void OnChannel(HWND page, int) {
    const auto channel = static_cast<int32_t>(gui_ctrl_send(page, HEATMAP_CHAN, COMBOBOX_GETSELECTED, 0, 0));
    if (channel != g_heatmap_channel) g_heatmap_channel = channel;
    // The live view is placed again for the new channel, and the old map is dropped because it
    // belongs to the channel left.
    gui_area_place_live_view(g_heatmap_picture_rect.left, g_heatmap_picture_rect.top, page);
    DropPicture();
    InvalidatePicture(page, TRUE);
}

// A new report type waits for "calculate".
void OnType(HWND page, int id) {
    // Only the number for the next query changes; a map already drawn stays until it is calculated
    // again.
    for (const TypeButton& b : kTypes)
        if (b.id == id) g_heatmap_report_type = b.type;
    ChooseType(page);
}

void OnDate(HWND page, int) {
    // All three parts are read back together, as a new date can change more than one. Like the
    // type, they wait for the next calculation.
    g_heatmap_year = static_cast<int32_t>(gui_ctrl_send(page, HEATMAP_TIME, COMBOBOX_GETYEAR, 0, 0));
    g_heatmap_month = static_cast<int32_t>(gui_ctrl_send(page, HEATMAP_TIME, COMBOBOX_GETMONTH, 0, 0));
    g_heatmap_day = static_cast<int32_t>(gui_ctrl_send(page, HEATMAP_TIME, COMBOBOX_GETDAY, 0, 0));
}

void OnCalculate(HWND page, int) { gui_smartanalysis_heatmap_calculate(page); }

// The heat map is not exported from here: the page says an export is on.
void OnExport(HWND page, int) { gui_msgbox_key("local_exporting_hint", page, "commons", MB_ICONINFORMATION); }

int OnKey(HWND page, int key) { return gui_sheet_page_key_proc(page, key, SMARTANALYSIS_TREE); }

// The side bars' white: the title's band is the title's own colour.
void gui_heatmap_on_erase(HWND page, HDC hdc, const Rect* rect) { gui_ptz_sidebar_paint_bk(page, hdc, rect); }

// The four type tabs share one handler, which tells them apart by the control id.
const SheetCommand kCommands[] = {
    {HEATMAP_CHAN, COMBOBOX_N_SELECTED, OnChannel},
    {HEATMAP_TYPE_DAY, NOTIFY_ANY, OnType},
    {HEATMAP_TYPE_WEEK, NOTIFY_ANY, OnType},
    {HEATMAP_TYPE_MONTH, NOTIFY_ANY, OnType},
    {HEATMAP_TYPE_YEAR, NOTIFY_ANY, OnType},
    {HEATMAP_TIME, COMBOBOX_N_SELECTED, OnDate},
    {HEATMAP_CALCULATE, BUTTON_N_CLICKED, OnCalculate},
    {HEATMAP_EXPORT, BUTTON_N_CLICKED, OnExport},
};
const SheetKeyRow kKeys[] = {{SHEET_KEY_ANY, KEY_ASKS, nullptr, OnKey}};

const SheetDef kSheet = SheetDef(K::win_smartanalysis_heatmap, SHEET_PAGE, SHEET_AT_LAYOUT)
                            .bitmaps(kPictureKeys, g_pictures)
                            .rows(kRows)
                            .rows_by_step()
                            .create_controls(gui_heatmap_create)
                            .commands(kCommands)
                            .on_show(gui_heatmap_on_show)
                            .on_hide(gui_heatmap_on_hide)
                            .on_release(gui_heatmap_on_release)
                            .on_erase(gui_heatmap_on_erase)
                            .on_paint(gui_smartanalysis_heatmap_handle_msg_paint)
                            .keys(kKeys).showpage_answer(0);

}  // namespace

const SheetDef& gui_heatmap_page_def(void) { return kSheet; }

LRESULT gui_sheet_smartanalysis_heatmap_proc(HWND page, UINT message, WPARAM wParam, LPARAM lParam) {
    return gui_sheet_proc(kSheet, page, message, wParam, lParam);
}

void gui_smartanalysis_heatmap_refresh_param(HWND page) {
    std::printf("#######gui_smartanalysis_heatmap_refresh_param line 657#######\n");
    // The channel the fill settles on replaces the current one, so the combo box and the next
    // query agree.
    g_heatmap_channel = gui_chan_combo_fill(page, HEATMAP_CHAN, 11);
    gui_ctrl_send(page, HEATMAP_CHAN, COMBOBOX_SETSELECTED, static_cast<WPARAM>(g_heatmap_channel), 0);
    gui_area_place_live_view(g_heatmap_picture_rect.left, g_heatmap_picture_rect.top, page);
}

void gui_smartanalysis_heatmap_calculate(HWND page) {
    // Dropped before the query, so a failure on any path below leaves no picture and not the
    // previous one.
    DropPicture();
    // The year counts from 1900 and the month from 0: March 2024 goes out as 124 and 2.
    const HeatmapQuery query{{0, static_cast<uint32_t>(g_heatmap_channel), static_cast<uint32_t>(g_heatmap_report_type),
                              static_cast<uint32_t>(g_heatmap_year - 1900), static_cast<uint32_t>(g_heatmap_month - 1),
                              static_cast<uint32_t>(g_heatmap_day), 2}};
    const auto answer = std::make_unique<uint8_t[]>(HEAT_INFO_MAX);  // cleared
    int32_t size = 0;
    gui_output_ctx_select(g_CurOutput);
    const int result = sc_gui_storage_read_has_info(&query, answer.get(), &size, HEAT_INFO_MAX);
    // The answer is the picture's encoded bytes; a size past the buffer is no picture.
    if (result != 0 && result != -3) {
        // A result of -3 does not end here; like 0 it goes on to the size and content checks,
        // which decide.
        std::printf("sc_gui_storage_read_has_info failed!\n");
    } else if (size <= 0 || size > HEAT_INFO_MAX) {
        std::printf("pic_capture_heat_pic failed.\n");
    } else if (size < 2 || answer[0] != 0xFF || answer[1] != 0xD8) {
        // A JPEG starts with the bytes FF D8. The length is tested first, so a one-byte answer is
        // turned down before the second byte is looked at.
        std::printf("image_getData failed.\n");
    } else if (LoadBitmapFromMem(HDC_SCREEN, &g_heatmap_bitmap, answer.get(), static_cast<size_t>(size), "jpg") != 0) {
        // Whatever a failed load left in the bitmap is cleared, so a later DropPicture does not
        // try to release it.
        std::memset(&g_heatmap_bitmap, 0, sizeof g_heatmap_bitmap);
        std::printf("LoadBitmapFromMem failed.\n");
    } else {
        // The only place that marks the picture as drawable, reached after every check has passed.
        g_heatmap_valid = 1;
    }
    // Runs on every outcome, because the earlier picture is gone even when no new one came.
    InvalidatePicture(page, FALSE);
}

void gui_smartanalysis_heatmap_handle_msg_paint(HWND, HDC hdc) {
    const Rect& r = g_heatmap_picture_rect;
    std::printf("####gui_smartanalysis_heatmap_handle_msg_paint [%d %d %d %d ]########\n", r.left, r.top,
                r.right - r.left, r.bottom - r.top);
    // The video rectangle is set on each paint and the map is drawn after it, into the same
    // rectangle.
    SetPreviewVideoRect(r.left, r.top, r.right - r.left, r.bottom - r.top, hdc);
    if (g_device_ability && (g_device_ability->gui_flags & kGuiOwnVideoArea) && GetMsgBoxState())
        mg_InvalidateRect(mg_GetActiveWindow(), nullptr, TRUE);
    // The bitmap is scaled to the rectangle from PlacePicture, whatever its own size.
    if (g_heatmap_valid) FillBoxWithBitmapEx(hdc, r.left, r.top, r.right - r.left, r.bottom - r.top, &g_heatmap_bitmap, 0);
}
