// The holiday page.
#include "app/storage/holiday_page.h"

#include <cstdio>
#include <cstring>

#include "app/kit/list_columns.h"
#include "app/kit/message_hints.h"
#include "app/kit/output_context.h"
#include "app/kit/sheet.h"
#include "app/kit/sheet_looks.h"
#include "app/kit/sheet_page.h"
#include "app/kit/sheet_verbs.h"
#include "app/kit/sheet_widgets.h"
#include "app/kit/value_formats.h"
#include "app/storage/holiday_edit_dialog.h"
#include "app/storage/layout_keys.h"
#include "backend/sc_interface.h"
#include "gal.h"
#include "listview.h"
#include "message.h"
#include "message_numbers.h"
#include "outputs.h"
#include "property_sheet.h"
#include "resource.h"
#include "window.h"
#include "window_attributes.h"
#include "window_show_move.h"

namespace {

using K = layout::holidayset;

// Lists the holiday slots, one row for each, and opens the edit dialog on the selected one.
// Showing the page rebuilds the list from a fresh read. A double click, a click in the Edit column
// and the confirm key all lead to EditSelected, which passes the slot in g_holiday_edit_index,
// runs the modal dialog and rewrites the row if g_holidayedit_changed is 1.
constexpr int kTextSize = 128;
constexpr int kKeyConfirm = 147;

// The order is fixed by the code below: the number is column 0, the four texts of RowTexts are
// columns 1 to 4, and the gear is HOLIDAYSET_EDIT_COLUMN, 5.
const ListColumnDef kColumns[HOLIDAYSET_COLUMNS] = {
    {"list_no", 0, nullptr},     {"list_name", 0, nullptr}, {"list_status", 0, nullptr},
    {"list_start", 0, nullptr},  {"list_end", 0, nullptr},  {"list_edit", 0, nullptr},
};

const SheetCtrl kRows[] = {
    {K::add, HOLIDAYSET_ADD, "button", ST_PUSH_FIT, EX_FRAME_SIDES, LOOK_PUSH_SECONDARY},
    gui_field(K::holidaylist, HOLIDAYSET_LIST, "ListView", ST_LIST_VIEW_BORDERED),
};

// The Edit column's gear on a selected row: the grey one hardly reads on the accent.
const SheetPicture kPictureKeys[] = {K::listv_set_sel_bmp};
Bitmap g_edit_selected[1];

// The output is selected first because the read takes no output of its own. True means the back
// end answered 0.
bool ReadTable(HolidayTable* table) {
    gui_output_ctx_select(g_CurOutput);
    return sc_if_get_holiday_cfg(table) == 0;
}

// Name, state, start and end: the four cells an edit rewrites.
void RowTexts(const HolidayRecord& h, char texts[4][kTextSize]) {
    // texts is a pointer here, so sizeof would not give the size of the four buffers; it is worked
    // out instead.
    std::memset(texts, 0, 4 * kTextSize);
    // The precision stops the copy after HOLIDAY_NAME_SIZE bytes, since a stored name may fill its
    // field and have no terminator.
    std::snprintf(texts[0], kTextSize, "%.*s", HOLIDAY_NAME_SIZE, h.name);
    std::snprintf(texts[1], kTextSize, "%s", gui_res_caption(K::SECTION, h.state ? "holidaystatus_on" : "holidaystatus_off"));
    gui_holiday_span_texts(h, texts[2], texts[3]);
}

// row is the item value that LISTVIEW_GETITEM returns, not a row index.
void FillCell(HWND list, LRESULT row, int column, const char* text) {
    ListViewSubItemInfo cell{};
    cell.subItem = column;
    cell.pszText = const_cast<char*>(text);
    cell.nTextColor = SysPixelIndex[15];
    mg_SendMessage(list, LISTVIEW_FILLSUBITEM, static_cast<WPARAM>(row), reinterpret_cast<LPARAM>(&cell));
}

void gui_sheet_systemmanage_holidayset_create(HWND page) {
    const HWND list = gui_sheet_ctrl(page, HOLIDAYSET_LIST);
    if (!gui_window_valid(list)) return;
    SetNotificationCallback(list, gui_sheet_systemmanage_holidayset_list_notify);
    // Six columns share the small screen's 428 pixels: its small font keeps
    // the names and dates readable there.
    gui_use_small_screen_font(list);
    gui_listview_add_columns(kColumns, page, HOLIDAYSET_LIST, K::SECTION, HOLIDAYSET_COLUMNS);
}

void gui_sheet_systemmanage_holidayset_on_show(HWND page) {
    // The slots are fixed, so the Add button is created with the other controls but hidden
    // whenever the page is shown.
    gui_ctrl_show(page, HOLIDAYSET_ADD, false);
    gui_sheet_systemmanage_holidayset_fill_list(page);
}

// The selected slot handed to the edit dialog; its row rewritten when it changed.
void EditSelected(HWND page, bool tellWhenNone) {
    const HWND list = gui_sheet_ctrl(page, HOLIDAYSET_LIST);
    // Starts at -1, so a list that reports no selection fails the range check and nothing is
    // opened.
    int number = -1;
    if (!gui_window_valid(list) || !mg_SendMessage(list, LISTVIEW_GETSELECTED, 0, reinterpret_cast<LPARAM>(&number)) ||
        number < 0 || number >= HOLIDAY_COUNT) {
        if (tellWhenNone) gui_msgbox_key("itemselect", page, "commons", BOX_INFO);
        return;
    }
    // Rows are numbered by slot.
    g_holiday_edit_index = number;
    gui_holidayedit_open(page);
    // The dialog is modal, so its mark is final by now. A cancelled edit leaves it 0 and the row
    // is not redrawn.
    if (g_holidayedit_changed == 1) gui_sheet_systemmanage_holidayset_update_row(number, page, number);
}

// The confirm key on the list edits its selected slot; the key goes on.
int OnConfirm(HWND page, int) {
    // The key counts only while the list has the focus. It tells the user when no row is selected,
    // while the mouse paths stay silent.
    if (GetFocusChild(page) == gui_sheet_ctrl(page, HOLIDAYSET_LIST)) EditSelected(page, true);
    return -1;
}

const SheetKeyRow kKeys[] = {{kKeyConfirm, KEY_ASKS, nullptr, OnConfirm}};

}  // namespace

const SheetDef g_holidayset_sheet = SheetDef(K::holidayset_title, SHEET_PAGE, SHEET_AT_LAYOUT)
                                        .painted(BACK_PAGE)
                                        .bitmaps(kPictureKeys, g_edit_selected)
                                        .rows(kRows)
                                        .create_controls(gui_sheet_systemmanage_holidayset_create)
                                        .page_keys()
                                        .on_show(gui_sheet_systemmanage_holidayset_on_show)
                                        .keys(kKeys)
                                        .answers_showpage();

LRESULT gui_sheet_systemmanage_holidayset_proc(HWND page, UINT message, WPARAM wParam, LPARAM lParam) {
    return gui_sheet_proc(g_holidayset_sheet, page, message, wParam, lParam);
}

// Both buffers must hold 128 bytes, as the week texts are written straight into them. They are
// emptied first, so an unknown mode gives two blank cells.
void gui_holiday_span_texts(const HolidayRecord& h, char* start, char* end) {
    start[0] = end[0] = '\0';
    switch (h.mode) {
    case HOLIDAY_BY_MONTH: {
        char a[kTextSize], b[kTextSize];
        gui_holiday_month_text(h.mon_start_month, h.mon_start_day, a);
        gui_holiday_month_text(h.mon_end_month, h.mon_end_day, b);
        // The same language range as in gui_holiday_month_text: there the text ends in the bare
        // day number, and the word for "day" is added after it.
        const bool withDay = SystemInfo.language >= 2 && SystemInfo.language <= 5;
        const char* day = withDay ? gui_res_caption(K::SECTION, "day") : "";
        std::snprintf(start, kTextSize, "%s%s", a, day);
        std::snprintf(end, kTextSize, "%s%s", b, day);
        break;
    }
    case HOLIDAY_BY_WEEK:
        // The record counts weeks from 1 and the text function from 0: a stored 5 is passed as 4,
        // the last week.
        gui_holiday_week_text(h.week_start_month, h.week_start_week - 1, h.week_start_weekday, start);
        gui_holiday_week_text(h.week_end_month, h.week_end_week - 1, h.week_end_weekday, end);
        break;
    case HOLIDAY_BY_DATE:
        gui_date_to_text(start, h.date_start_year, h.date_start_month + 1, h.date_start_day);
        gui_date_to_text(end, h.date_end_year, h.date_end_month + 1, h.date_end_day);
        break;
    default: break;
    }
}

void gui_sheet_systemmanage_holidayset_fill_list(HWND page) {
    const HWND list = gui_sheet_ctrl(page, HOLIDAYSET_LIST);
    if (!gui_window_valid(list)) return;
    HolidayTable table{};
    ReadTable(&table);
    mg_SendMessage(list, LISTVIEW_DELALLITEM, 0, 0);
    for (int slot = 0; slot < HOLIDAY_COUNT; slot++) {
        char texts[HOLIDAYSET_COLUMNS][kTextSize] = {};
        std::snprintf(texts[0], kTextSize, "%d", slot + 1);
        char cells[4][kTextSize];
        RowTexts(table.holiday[slot], cells);
        for (int c = 0; c < 4; c++) std::memcpy(texts[c + 1], cells[c], kTextSize);
        // The text buffers lie one after another, so the address of the first hands over all of
        // them. The count leaves out the Edit column, which gets its two pictures from the call
        // below.
        const ListViewRow* row = gui_listview_fill_rows(list, slot, HOLIDAYSET_COLUMNS - 1, texts[0]);
        if (row)
            gui_listview_fill_cell(list, reinterpret_cast<LRESULT>(row), slot + 1, HOLIDAYSET_EDIT_COLUMN, nullptr,
                                   &g_listv_bitmaps[3], &g_edit_selected[0]);
    }
}

// The number and the gear do not depend on the holiday, so columns 0 and 5 are left alone.
// Rewriting four cells also avoids emptying the list, as a full refill would.
void gui_sheet_systemmanage_holidayset_update_row(int slot, HWND page, int row) {
    const HWND list = gui_sheet_ctrl(page, HOLIDAYSET_LIST);
    if (!gui_window_valid(list) || slot < 0 || slot >= HOLIDAY_COUNT) return;
    HolidayTable table{};
    ReadTable(&table);
    const auto item = mg_SendMessage(list, LISTVIEW_GETITEM, static_cast<WPARAM>(row), 0);
    if (!item) return;
    char cells[4][kTextSize];
    RowTexts(table.holiday[slot], cells);
    for (int c = 0; c < 4; c++) FillCell(list, item, c + 1, cells[c]);
}

void gui_sheet_systemmanage_holidayset_list_notify(HWND list, int, int code, DWORD_PTR) {
    // A cell click arrives as the base code plus the column, so only a click in column 5 matches;
    // clicks in other columns open nothing.
    if (code == LISTVIEW_N_DBLCLK || code == LISTVIEW_N_CELLCLICK + HOLIDAYSET_EDIT_COLUMN)
        EditSelected(mg_GetParent(list), false);
}
