// List views of the sheets: columns from a static table of layout keys, rows
// from consecutive texts, and the sort comparisons a column may carry.
//
//   static const ListColumnDef kColumns[] = {
//       {"col_name", 0, gui_listsort_text},
//       {"col_size", 0, gui_listsort_size},
//   };
//   gui_listview_add_columns(kColumns, dialog, kListId, "mysheet", 2);
#pragma once

#include <cstdint>

#include "listview.h"
#include "mg_types.h"

struct Bitmap;

// One column: its layout key (caption and width in the sheet's section),
// the list view's column flags and the sort comparison (or none).
struct ListColumnDef {
    char key[32];
    uint32_t flags;
    PFNLVCOMPARE compare;
};

// Adds count columns to list view id of dialog; in a right-to-left language
// every column also gets flags 5. The last answer of the list view.
LRESULT gui_listview_add_columns(const ListColumnDef* table, HWND dialog, int id, const char* section, int count);
// The list views' row height on the current output: twice the output's
// font, one and a half times on the small screen.
int gui_list_row_height(void);
// The same on output (a list drawn for another output than the current one).
int gui_list_row_height(int output);
// Adds an empty row at position, of the row height, with the item flags
// (LVIF_CHECKBOX...) and its data; the row, or 0.
LRESULT gui_listview_add_row(HWND list, int position, DWORD flags = 0, DWORD_PTR data = 0);
// Adds the row at position with count cells from texts, 128 bytes apart;
// the row, or null.
ListViewRow* gui_listview_fill_rows(HWND list, int position, int count, const char* texts);
// Fills cell column of row (the list's row number): the icon when given,
// else the text in the sheets' text colour, selected or not. A grey icon
// hardly reads on the accent: selectedIcon (when loaded) is drawn instead
// while the row is selected, as its text turns white there; without it a
// common list icon takes its own selected form (gui_listv_selected_picture).
void gui_listview_fill_cell(HWND list, LRESULT row, int number, int column, const char* text, Bitmap* icon,
                            Bitmap* selectedIcon = nullptr);

// Sort comparisons over the cells' texts of the column.
int gui_listsort_text(HWND list, ListViewRow* a, ListViewRow* b, ListViewSortInfo* info);
// Sizes such as "1,234KB", "12MB", "3GB" compared as byte counts.
int gui_listsort_size(HWND list, ListViewRow* a, ListViewRow* b, ListViewSortInfo* info);
int gui_listsort_none(HWND list, ListViewRow* a, ListViewRow* b, ListViewSortInfo* info);
int gui_listsort_number(HWND list, ListViewRow* a, ListViewRow* b, ListViewSortInfo* info);
// IPv4 addresses by their four numbers ("192.168.1.9" before "192.168.1.10"),
// read after a "(" when the cell names the device first; a cell that holds
// no address sorts after those that do, by its text.
int gui_listsort_address(HWND list, ListViewRow* a, ListViewRow* b, ListViewSortInfo* info);
// The same comparisons by the names the log and file lists give them.
constexpr PFNLVCOMPARE gui_listv_cmp_num = gui_listsort_number;
constexpr PFNLVCOMPARE gui_listv_cmp_str = gui_listsort_text;
// The byte count of a size text (0 for two characters or less, or another unit).
int64_t gui_size_text_bytes(const char* text);
