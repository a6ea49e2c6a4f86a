// The segment edit dialog: edits the schedule tab's selected cell.
#include "app/widgets/schedule_edit_dialog.h"

#include <cstdio>
#include <cstdlib>

#include "app/kit/draw_helpers.h"
#include "app/kit/message_hints.h"
#include "app/kit/record_types.h"
#include "app/kit/sheet.h"
#include "app/kit/sheet_verbs.h"
#include "app/kit/sheet_widgets.h"
#include "app/widgets/layout_keys.h"
#include "app/widgets/schedule_tab.h"
#include "bitmap.h"
#include "combobox.h"
#include "edit.h"
#include "message.h"
#include "message_box.h"
#include "message_numbers.h"
#include "window.h"
#include "window_attributes.h"
#include "window_show_move.h"

// Edits the one cell the schedule tab has selected, writing straight into the tab's own cell
// array. Opening copies the tab's mode and places the sheet; the create hook then builds the
// controls, and the load hook fills them from the cell. Typing is corrected field by field, but
// the cell changes only on OK or Delete. The tab compares the week before and after to learn
// whether anything changed.
int32_t g_scheduleedit_mode;
HWND g_scheduleedit_dialog = HWND_INVALID;

namespace {

using K = layout::scheduleedit;

const SheetPicture kPictureKeys[] = {K::schedeleeditwin_bk_bmp};
Bitmap g_pictures[1];

constexpr int kFieldDigits = 2;

// Kept apart from the time rows because it is created in record mode only.
const SheetCtrl kTypeRow = gui_field(K::rec_type, SCHEDULEEDIT_TYPE, "combobox", ST_COMBO_LIST, EX_NONE);
// The time fields and their separators, moved up by the type row's height
// in event mode.
const SheetCtrl kTimeRows[] = {
    gui_limited(gui_field(K::start_hour, SCHEDULEEDIT_START_HOUR, "sledit", ST_EDIT_DIGITS, EX_NONE), kFieldDigits),
    gui_limited(gui_field(K::start_min, SCHEDULEEDIT_START_MIN, "sledit", ST_EDIT_DIGITS, EX_NONE), kFieldDigits),
    gui_limited(gui_field(K::end_hour, SCHEDULEEDIT_END_HOUR, "sledit", ST_EDIT_DIGITS, EX_NONE), kFieldDigits),
    gui_limited(gui_field(K::end_min, SCHEDULEEDIT_END_MIN, "sledit", ST_EDIT_DIGITS, EX_NONE), kFieldDigits),
    {K::sep_start, SCHEDULEEDIT_SEP_START, "static", ST_TEXT_VCENTER, EX_TRANSPARENT},
    {K::sep_span, SCHEDULEEDIT_SEP_SPAN, "static", ST_TEXT_VCENTER, EX_TRANSPARENT},
    {K::sep_end, SCHEDULEEDIT_SEP_END, "static", ST_TEXT_VCENTER, EX_TRANSPARENT},
};
const SheetCtrl kButtonRows[] = {
    {K::delete_, SCHEDULEEDIT_DELETE, "button", ST_PUSH_FIT, EX_NONE, LOOK_PUSH_SECONDARY},
    {K::ok, SCHEDULEEDIT_OK, "button", ST_PUSH_FIT, EX_NONE, LOOK_PUSH_PRIMARY},
    {K::cancel, SCHEDULEEDIT_CANCEL, "button", ST_PUSH_FIT, EX_NONE, LOOK_PUSH_SECONDARY},
};
const int kFields[] = {SCHEDULEEDIT_START_HOUR, SCHEDULEEDIT_START_MIN, SCHEDULEEDIT_END_HOUR, SCHEDULEEDIT_END_MIN};

// The indices are unsigned, so an upper bound is enough. An empty cell (type -1) still counts as
// selected here.
bool HasSelection() { return g_scheduletab_sel_row < SCHEDULE_ROWS && g_scheduletab_sel_seg < SCHEDULE_SEGMENTS; }
// Does not check the indices: call it only after HasSelection() held. Writes through the reference
// change the tab at once.
ScheduleTabCell& Cell() { return g_scheduletab_cells[g_scheduletab_sel_row][g_scheduletab_sel_seg]; }

// Blank text counts as 0, since atoi finds no digits in it.
int FieldNumber(HWND dlg, int id) {
    char text[16] = "";
    gui_ctrl_get_text(dlg, id, text, sizeof text);
    return std::atoi(text);
}
void SetField(HWND dlg, int id, int value) {
    char text[16];
    std::snprintf(text, sizeof text, "%02d", value);
    gui_ctrl_set_text(dlg, id, text);
}

// lift stays 0 in record mode; in event mode it is the height of the type row left out, and
// everything below moves up by it.
void gui_scheduleedit_create_controls(HWND dlg) {
    g_scheduleedit_dialog = dlg;
    int lift = 0;
    if (g_scheduleedit_mode) {
        gui_sheet_create_row(dlg, kTypeRow, g_pictures);
    } else {
        gui_res_rect(K::rec_type.section, K::rec_type.name, nullptr, nullptr, nullptr, &lift);
    }
    for (const SheetCtrl& row : kTimeRows) {
        const HWND h = gui_sheet_create_row(dlg, row, g_pictures);
        if (!gui_window_valid(h)) continue;
        if (!lift) continue;
        Rect r{};
        mg_GetWindowRect(h, &r);
        // Window rectangles are relative to the parent's client area, so the values read can go
        // straight back into the move.
        mg_MoveWindow(h, r.left, r.top - lift, r.right - r.left, r.bottom - r.top, TRUE);
    }
    // Without the type row the dialog is that much shorter, so that its
    // buttons keep their distance under the times.
    if (lift) {
        Rect r{};
        mg_GetWindowRect(dlg, &r);
        mg_MoveWindow(dlg, r.left, r.top, r.right - r.left, r.bottom - r.top - lift, TRUE);
    }
    // Must come after the resize, as the buttons are placed for the dialog's final height.
    for (const SheetCtrl& row : kButtonRows) gui_sheet_create_row(dlg, row, g_pictures);
}

// The record type is the cell's bound field; the times keep their own
// two-digit texts.
const SheetBinding kBound[] = {{SCHEDULEEDIT_TYPE, SHEET_FIELD(ScheduleTabCell, type), SHOW_ITEM_VALUE}};

// Declared ahead because load and OK use the sheet, while its definition needs their addresses.
extern const SheetDef kSheet;

void gui_scheduleedit_load(HWND dlg) {
    if (!HasSelection()) return;
    const ScheduleTabCell& c = Cell();
    if (g_scheduleedit_mode) {
        // The list is filled first, so that the load finds an item with the cell's type to show.
        gui_schedulewin_fill_rectype_combo(SCHEDULEEDIT_TYPE, dlg);
        gui_sheet_load(kSheet, dlg, &c);
    }
    SetField(dlg, SCHEDULEEDIT_START_HOUR, c.start_hour);
    SetField(dlg, SCHEDULEEDIT_START_MIN, c.start_min);
    SetField(dlg, SCHEDULEEDIT_END_HOUR, c.end_hour);
    SetField(dlg, SCHEDULEEDIT_END_MIN, c.end_min);
    gui_ctrl_focus(dlg, SCHEDULEEDIT_CANCEL);
}

// 24 in an hour field means the end of the day, so its minutes go to 00;
// anything above is no hour.
void OnHourTyped(HWND dlg, int id) {
    const int v = FieldNumber(dlg, id);
    // Each minute field's id is its hour's plus 2, with a separator between: 16465 and 16467,
    // 16469 and 16471. Renumbering the ids breaks this.
    if (v == 24) SetField(dlg, id + 2, 0);
    else if (v > 24) SetField(dlg, id, 0);
}
void OnMinuteTyped(HWND dlg, int id) {
    if (FieldNumber(dlg, id) >= 60) SetField(dlg, id, 0);
}

// Works in minutes from midnight, so 08:30 is 510. Both refusals return before any write, leaving
// the dialog open and the cell as it was.
void gui_scheduleedit_on_ok(HWND dlg, int) {
    const int start = static_cast<int8_t>(FieldNumber(dlg, SCHEDULEEDIT_START_HOUR)) * 60 +
                      static_cast<int8_t>(FieldNumber(dlg, SCHEDULEEDIT_START_MIN));
    const int end = static_cast<int8_t>(FieldNumber(dlg, SCHEDULEEDIT_END_HOUR)) * 60 +
                    static_cast<int8_t>(FieldNumber(dlg, SCHEDULEEDIT_END_MIN));
    // A segment cannot be empty or run past midnight: 22:00 to 06:00 gives 1320 and 360, and is
    // refused.
    if (start >= end) {
        gui_msgbox_key(K::settimefailed.name, dlg, K::SECTION, BOX_INFO);
        return;
    }
    // The selection is tested first, as its indices go into the check. The cell's own segment is
    // skipped there, or it would overlap itself. Segments may touch: one ending at 12:00 allows
    // another from 12:00.
    if (!HasSelection() ||
        !gui_scheduletab_check_segment(start, end, static_cast<int>(g_scheduletab_sel_row),
                                       static_cast<int>(g_scheduletab_sel_seg))) {
        gui_msgbox_key(K::settimeerr.name, dlg, K::SECTION, BOX_INFO);
        return;
    }
    ScheduleTabCell& c = Cell();
    // Event mode has no type control to read, so the cell keeps its type.
    if (g_scheduleedit_mode) gui_sheet_store(kSheet, dlg, &c);
    c.start_hour = static_cast<uint8_t>(start / 60), c.start_min = static_cast<uint8_t>(start % 60);
    // The end of the day survives the split: 1440 gives 24 and 00.
    c.end_hour = static_cast<uint8_t>(end / 60), c.end_min = static_cast<uint8_t>(end % 60);
    const Rect& row = g_scheduletab_rows[g_scheduletab_sel_row];
    // The tab paints and hit-tests by these pixels, so they must follow the times. In a row 720
    // wide starting at 100, 08:30 lands at 100 + 510 * 720 / 1440 = 355.
    c.left = gui_scheduletab_pixel_of(row, start);
    c.right = gui_scheduletab_pixel_of(row, end);
    gui_sheet_close(dlg, 0);
}

void gui_scheduleedit_on_delete(HWND dlg, int) {
    // Type -1 marks the cell empty, so painting, saving and overlap checks pass over it; the
    // selected flag is cleared too.
    if (HasSelection()) Cell() = ScheduleTabCell{-1, 0, 0, 0, 0, 0, 0, 0, 0, 0};
    gui_sheet_close(dlg, 0);
}

void gui_scheduleedit_on_release(HWND) { g_scheduleedit_dialog = HWND_INVALID; }

// Handlers receive the control's id, so one serves both hours and one both minutes. Cancel only
// closes, leaving the cell untouched.
const SheetCommand kCommands[] = {
    {SCHEDULEEDIT_START_HOUR, SLEDIT_N_UPDATE, OnHourTyped},
    {SCHEDULEEDIT_END_HOUR, SLEDIT_N_UPDATE, OnHourTyped},
    {SCHEDULEEDIT_START_MIN, SLEDIT_N_UPDATE, OnMinuteTyped},
    {SCHEDULEEDIT_END_MIN, SLEDIT_N_UPDATE, OnMinuteTyped},
    {SCHEDULEEDIT_OK, BUTTON_N_CLICKED, gui_scheduleedit_on_ok},
    {SCHEDULEEDIT_DELETE, BUTTON_N_CLICKED, gui_scheduleedit_on_delete},
    {SCHEDULEEDIT_CANCEL, BUTTON_N_CLICKED, gui_sheet_close},
};

const SheetDef kSheet = SheetDef(K::win_scheduleedit, SHEET_MODAL, SHEET_AT_LAYOUT)
                            .styled(ST_SHEET, EX_DIALOG_FRAMED)
                            .bitmaps(kPictureKeys, g_pictures)
                            .rows_by_step()
                            .commands(kCommands)
                            .bindings(kBound)
                            .create_controls(gui_scheduleedit_create_controls)
                            .on_init(gui_scheduleedit_load)
                            .painted_picture(0)
                            .on_release(gui_scheduleedit_on_release);

}  // namespace

int gui_scheduleedit_open(HWND owner, int x, int y) {
    // Copied before the sheet opens, because the create hook reads it to choose the rows.
    g_scheduleedit_mode = g_scheduletab_mode;
    // Its bottom edge centred on the point, above it.
    int lx = 0, ly = 0, w = 0, h = 0;
    gui_res_rect(K::win_scheduleedit.section, K::win_scheduleedit.name, &lx, &ly, &w, &h);
    // Kept from going past the screen's left or top: x 100 with width 300 would give -50, so 0 is
    // used.
    const int left = x - w / 2 > 0 ? x - w / 2 : 0;
    const int top = y - h > 0 ? y - h : 0;
    gui_sheet_open_in(kSheet, gui_scheduleedit_proc, owner, Rect{left, top, left + w, top + h});
    return 0;
}

LRESULT gui_scheduleedit_proc(HWND dlg, UINT message, WPARAM wParam, LPARAM lParam) {
    return gui_sheet_proc(kSheet, dlg, message, wParam, lParam);
}
