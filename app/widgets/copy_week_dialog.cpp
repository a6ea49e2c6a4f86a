// The copy-week dialog: which days a schedule row is copied to.
#include "app/widgets/copy_week_dialog.h"

#include <cstdio>

#include "app/kit/draw_helpers.h"
#include "app/kit/sheet.h"
#include "app/kit/sheet_verbs.h"
#include "app/kit/sheet_widgets.h"
#include "app/widgets/layout_keys.h"
#include "bitmap.h"
#include "button.h"
#include "dc.h"
#include "message.h"
#include "message_numbers.h"
#include "window.h"
#include "window_attributes.h"
#include "window_show_move.h"

// Asks which rows of a week schedule should receive a copy of one source row, and returns the
// answer as a bit mask. gui_copyweek_open stores the source row and clears the mask in two
// globals, then runs a modal sheet described by kSheet. The sheet creates and places its boxes,
// init unticks them and disables the source's own box, and the OK handler gathers the ticks into
// the mask before closing. The opener reads the mask once the sheet has returned, so both globals
// serve one dialog at a time.
int32_t g_copyweek_source_row;
// Bit c belongs to the box with id COPYWEEK_DAY + c; bit 7 is the holiday box, since 4192 + 7 =
// 4199.
uint64_t g_copyweek_mask;

namespace {

using K = layout::copyweek;

// The key list and g_pictures run in parallel, so a picture added to one needs a slot in the
// other.
const SheetPicture kPictureKeys[] = {K::copyweek_winbk_bmp};
Bitmap g_pictures[1];

// kBoxes is the seven days plus the holiday box; loops up to kBoxes rely on the eight ids being
// consecutive.
constexpr int kDays = 7, kBoxes = 8, kColumns = 3;

const SheetCtrl kRows[] = {
    {K::copyweek_title, COPYWEEK_TITLE, "static", ST_TEXT_VCENTER, EX_FRAME_SIDES},
    {K::week_all, COPYWEEK_ALL, "button", ST_CHECK_CAPTIONED, EX_FRAME},
};
// The seven day boxes, numbered in their captions and laid in a grid from "week_day".
const SheetCtrl kDayBoxes[] = {
    gui_field(K::week_day, COPYWEEK_DAY + 0, "button", ST_CHECK, EX_FRAME),
    gui_field(K::week_day, COPYWEEK_DAY + 1, "button", ST_CHECK, EX_FRAME),
    gui_field(K::week_day, COPYWEEK_DAY + 2, "button", ST_CHECK, EX_FRAME),
    gui_field(K::week_day, COPYWEEK_DAY + 3, "button", ST_CHECK, EX_FRAME),
    gui_field(K::week_day, COPYWEEK_DAY + 4, "button", ST_CHECK, EX_FRAME),
    gui_field(K::week_day, COPYWEEK_DAY + 5, "button", ST_CHECK, EX_FRAME),
    gui_field(K::week_day, COPYWEEK_DAY + 6, "button", ST_CHECK, EX_FRAME),
};
// The creation loop indexes kDayBoxes up to kDays, so a shorter table would be read past its end.
static_assert(sizeof kDayBoxes / sizeof kDayBoxes[0] == kDays, "a box a day");
// Kept out of kDayBoxes because it is created only when its caption exists, and is two columns
// wide.
const SheetCtrl kHolidayBox = {K::rect_hol, COPYWEEK_HOLIDAY, "button", ST_CHECK_CAPTIONED, EX_FRAME};
const SheetCtrl kButtonRows[] = {
    {K::ok, COPYWEEK_OK, "button", ST_PUSH_FIT, EX_FRAME_SIDES, LOOK_PUSH_PRIMARY},
    {K::cancel, COPYWEEK_CANCEL, "button", ST_PUSH_FIT, EX_FRAME_SIDES, LOOK_PUSH_SECONDARY},
};


// The k-th box of the three-column grid from "week_day", w wide.
void PlaceBox(HWND box, int k, int w) {
    // The "week_day" rectangle is the first cell, and its size is also the grid pitch. Box 5 lands
    // in column 5 % 3 = 2, row 5 / 3 = 1. A w of 0 means one column wide.
    int x0, y0, cw, ch;
    gui_res_rect(K::week_day.section, K::week_day.name, &x0, &y0, &cw, &ch);
    mg_MoveWindow(box, x0 + cw * (k % kColumns), y0 + ch * (k / kColumns), w ? w : cw, ch, TRUE);
}

void gui_copyweek_create_controls(HWND dlg) {
    g_copyweek_mask = 0;
    for (const SheetCtrl& row : kRows) gui_sheet_create_row(dlg, row, g_pictures);
    int cw = 0;
    gui_res_rect(K::week_day.section, K::week_day.name, nullptr, nullptr, &cw, nullptr);
    for (int c = 0; c < kDays; c++) {
        const HWND box = gui_sheet_create_row(dlg, kDayBoxes[c], g_pictures);
        if (!gui_window_valid(box)) continue;
        char caption[8];
        // Captions count from 1 while ids and mask bits count from 0: the box captioned 3 is bit
        // 2.
        std::snprintf(caption, sizeof caption, "%d", c + 1);
        gui_ctrl_set_text(dlg, kDayBoxes[c].id, caption);
        PlaceBox(box, c, 0);
    }
    if (gui_res_caption_found(K::rect_hol.section, K::rect_hol.name)) {
        const HWND box = gui_sheet_create_row(dlg, kHolidayBox, g_pictures);
        // Index 7 follows the last day: column 1, row 2. Twice the cell width fills columns 1 and
        // 2 beside day 7.
        if (gui_window_valid(box)) PlaceBox(box, kDays, 2 * cw);
    }
    for (const SheetCtrl& row : kButtonRows) gui_sheet_create_row(dlg, row, g_pictures);
}

void gui_copyweek_on_init(HWND dlg) {
    gui_ctrl_set_check(dlg, COPYWEEK_ALL, false);
    for (int c = 0; c < kBoxes; c++) gui_ctrl_set_check(dlg, COPYWEEK_DAY + c, false);
    // Disabled as well as hidden, so that the "all" box passes over it and its mask bit stays
    // clear.
    gui_ctrl_enable(dlg, COPYWEEK_HOLIDAY, false);
    gui_ctrl_show(dlg, COPYWEEK_HOLIDAY, false);
    // The source day cannot be its own target.
    if (g_copyweek_source_row >= 0 && g_copyweek_source_row < kBoxes)
        gui_ctrl_enable(dlg, COPYWEEK_DAY + g_copyweek_source_row, false);
    gui_ctrl_focus(dlg, COPYWEEK_CANCEL);
}

// Copies the "all" box's state, ticked or not, to the enabled boxes.
void gui_copyweek_on_all(HWND dlg, int) {
    const bool on = gui_ctrl_checked(dlg, COPYWEEK_ALL);
    for (int c = 0; c < kBoxes; c++) {
        const HWND box = gui_sheet_ctrl(dlg, COPYWEEK_DAY + c);
        // A disabled box keeps its state: the source day and the holidays.
        if (gui_window_valid(box) && mg_IsWindowEnabled(box)) gui_ctrl_set_check(dlg, COPYWEEK_DAY + c, on);
    }
}

void gui_copyweek_on_day(HWND dlg, int id) {
    // Unticking one day makes "all" untrue, so it is cleared too. The reverse is not done: ticking
    // the last open day leaves "all" as it was.
    if (!gui_ctrl_checked(dlg, id)) gui_ctrl_set_check(dlg, COPYWEEK_ALL, false);
}

void gui_copyweek_on_ok(HWND dlg, int) {
    // Starts from zero because the loop only adds bits. Ticks on the first and third day give 1 +
    // 4 = 5; no ticks give 0, the same answer as cancel.
    g_copyweek_mask = 0;
    // The days to copy to, the answer the opener acts on: a disabled box
    // (the source day, the holidays) takes no check, so the boxes are no
    // record's fields.
    for (int c = 0; c < kBoxes; c++)
        if (gui_ctrl_checked(dlg, COPYWEEK_DAY + c)) g_copyweek_mask |= uint64_t{1} << c;
    gui_sheet_close(dlg, 0);
}

void gui_copyweek_on_cancel(HWND dlg, int) {
    g_copyweek_mask = 0;
    gui_sheet_close(dlg, 0);
}

void gui_copyweek_on_erase(HWND dlg, HDC hdc, const Rect* rect) {
    const EraseDC dc(dlg, hdc, rect);
    // Painted back to front: page colour, then the background picture, then the dividing line,
    // which is drawn only if the layout has a rectangle for it.
    SetBrushColor(dc.hdc(), gui_look_dc_pixel(dc.hdc(), COLOR_PAGE));
    FillBox(dc.hdc(), 0, 0, dc.client().right, dc.client().bottom);
    FillBoxWithBitmapEx(dc.hdc(), 0, 0, 0, 0, &g_pictures[0], 0);
    int x, y, w, h;
    if (gui_res_rect(K::week_divline.section, K::week_divline.name, &x, &y, &w, &h)) {
        SetBrushColor(dc.hdc(), gui_look_dc_pixel(dc.hdc(), COLOR_WEEK_RULE));
        FillBox(dc.hdc(), x, y, w, h);
    }
}

const SheetCommand kCommands[] = {
    {COPYWEEK_ALL, BUTTON_N_CLICKED, gui_copyweek_on_all},
    {COPYWEEK_DAY, BUTTON_N_CLICKED, gui_copyweek_on_day, COPYWEEK_HOLIDAY},
    {COPYWEEK_OK, BUTTON_N_CLICKED, gui_copyweek_on_ok},
    {COPYWEEK_CANCEL, BUTTON_N_CLICKED, gui_copyweek_on_cancel},
};

const SheetDef kSheet = SheetDef(K::win_copyweek, SHEET_MODAL, SHEET_AT_LAYOUT)
                            .styled(ST_SHEET, EX_DIALOG_FRAMED)
                            .bitmaps(kPictureKeys, g_pictures)
                            .rows_by_step()
                            .commands(kCommands)
                            .create_controls(gui_copyweek_create_controls)
                            .on_init(gui_copyweek_on_init)
                            .on_erase(gui_copyweek_on_erase);

}  // namespace

uint64_t gui_copyweek_open(HWND owner, int row, int x, int y) {
    g_copyweek_source_row = row;
    // Cleared before opening, so a sheet that ends without OK returns 0 and not the previous
    // answer.
    g_copyweek_mask = 0;
    // At the point as it is: the schedule tab keeps it beside the row.
    int lx = 0, ly = 0, w = 0, h = 0;
    // Only the size is taken from the layout; lx and ly are dropped in favour of the caller's
    // point. With x = 200 and w = 300 the right edge is 500.
    gui_res_rect(K::win_copyweek.section, K::win_copyweek.name, &lx, &ly, &w, &h);
    gui_sheet_open_in(kSheet, gui_copyweek_proc, owner, Rect{x, y, x + w, y + h}, 1);
    return g_copyweek_mask;
}

LRESULT gui_copyweek_proc(HWND dlg, UINT message, WPARAM wParam, LPARAM lParam) {
    // Must use the same kSheet that gui_copyweek_open passes, as the commands and callbacks are
    // found through it.
    return gui_sheet_proc(kSheet, dlg, message, wParam, lParam);
}
