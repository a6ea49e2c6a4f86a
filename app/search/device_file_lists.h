// What the device file lists of the export and maintenance sheets share:
// the hints of USB device errors and the sort of their file-name column.
#pragma once

#include "listview.h"
#include "mg_types.h"

// USB device error codes.
enum {
    USBDEV_ERR_NOEXIST = -31,
    USBDEV_ERR_NOTSUPPORT = -32,
    USBDEV_ERR_READONLY = -33,
    USBDEV_ERR_NOEXIST2 = -34,
    USBDEV_ERR_ITEMSELECT = -50,
    USBDEV_ERR_OPFOLDER = -51,
    USBDEV_QUERY_REPLY = 1025,  // bytes of the device query's reply
};

// The message box of a USB device error code for owner; nothing for codes
// without a text.
void gui_usbdev_error_hint(int code, HWND owner);
// Queries the USB devices and shows the error of the answer, if any.
void gui_usbdev_query_error_hint(HWND owner);
// The file-name column's sort: the rows' texts (their additional data) as
// unsigned bytes, a text before every longer text that starts with it.
// -1, 0 or 1.
int gui_listv_cmp_text(HWND list, ListViewRow* a, ListViewRow* b, ListViewSortInfo* info);
// The size column's sort: the byte counts the cells' texts stand for
// ("1,234KB", "12MB", "3GB"). The type and time columns' sort: the cells'
// texts.
int gui_listv_cmp_size(HWND list, ListViewRow* a, ListViewRow* b, ListViewSortInfo* info);
int gui_listv_cmp_cell_text(HWND list, ListViewRow* a, ListViewRow* b, ListViewSortInfo* info);
