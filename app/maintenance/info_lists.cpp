// The information pages' rows and cells.
#include "app/maintenance/info_lists.h"

#include "app/kit/output_context.h"
#include "app/kit/value_formats.h"
#include "message.h"
#include "outputs.h"

// Writes one cell of a list row in a colour of the look, either from a given text or from the
// caption that an option table has for a value. The caption form only looks up the text and then
// goes through the plain one.
void gui_sysinfo_cell(HWND list, LRESULT row, int number, int column, const char* text, LookColor color) {
    ListViewSubItemInfo cell{};
    cell.nItem = number;
    cell.subItem = column;
    // A null text becomes an empty cell. The cast is needed because the list's structure takes a
    // pointer to non-const text.
    cell.pszText = const_cast<char*>(text ? text : "");
    cell.nTextColor = gui_look_pixel(color);
    cell.nSelTextColor = gui_look_pixel(COLOR_TEXT_BLACK);  // the selection draws it as every list does
    mg_SendMessage(list, LISTVIEW_FILLSUBITEM, static_cast<WPARAM>(row), reinterpret_cast<LPARAM>(&cell));
}

void gui_sysinfo_caption_cell(HWND list, LRESULT row, int number, int column, const OptionRow* table, int count,
                              const char* section, int value, LookColor color) {
    char text[128];
    gui_option_caption(table, count, section, value, text, sizeof text);
    gui_sysinfo_cell(list, row, number, column, text, color);
}
