// What the pages that show disks share (the storage menu's disk pages and
// disk tools, the maintenance menu's disk information, the set-up wizard's
// disk page): a disk's number, attribute and type as the lists show them,
// their option tables, the disk-state notification, the long-operation
// bracket and the list view's row words they use.
#pragma once

#include <cstdint>

#include "app/kit/value_formats.h"
#include "app/search/format_dialog.h"  // g_dispdev_switch_allowed, _enabled
#include "backend/records_storage.h"
#include "listview.h"
#include "mg_types.h"

// A disk's state changed: wParam its 0-based number (2a + b), lParam 1 when
// the whole list should be read again. Sent to g_disk_notify_page.
constexpr UINT MSG_DISK_NOTIFY = 2062;
// The disk page shown last (HWND_INVALID none): where disk-state
// notifications go.
extern HWND g_disk_notify_page;


// Row words of the list view by the names the disk pages use.
#define LISTVIEW_SETCHECKBYINDEX LISTVIEW_CHECKBYINDEX
#define LISTVIEW_CLEARCHECKBYINDEX LISTVIEW_UNCHECKBYINDEX
// A row without its check box cannot be checked: the row is disabled
// (its check reads 0) and enabled again when its box comes back.
#define LISTVIEW_CLEARITEMFLAG LISTVIEW_DISABLEITEM
#define LISTVIEW_SETITEMFLAG LISTVIEW_ENABLEITEM

enum {
    DISK_STATE_ROWS = 17,
    DISK_ATTR_ROWS = 3,
    DISK_TYPE_ROWS = 6,
    DISK_ATTR_REDUNDANCY = 0,
    DISK_ATTR_READONLY = 1,
    DISK_ATTR_READWRITE = 2,
};
// The sections of the tables' captions: the storage device page names them
// from its own section, the other pages from the shared option captions.
inline constexpr char DISK_CAPTION_SECTION[] = "storedev";
extern const OptionRow g_disk_state_table[DISK_STATE_ROWS];
extern const OptionRow g_disk_attr_table[DISK_ATTR_ROWS];
extern const OptionRow g_disk_type_table[DISK_TYPE_ROWS];

// The back end's disk list read anew into list (on the output selected):
// its count, at most DISK_LIST_MAX; a failed read leaves the list empty
// and gives -1.
int gui_disk_list_read(DiskList* list);
// The number the user sees: 2a + b + 1 of the port word.
int gui_disk_number(const DiskEntry& disk);
// Redundancy when the redundant flag is set, else read-only, else read/write.
int gui_disk_attr(const DiskEntry& disk);
// NFS and iSCSI disks.
bool gui_disk_is_network(const DiskEntry& disk);
// Disk list cells (the list's row, its number, the column): a size in MB
// as "12MB", "3GB"...; the caption of value in table (of section).
void gui_disk_size_cell(HWND list, LRESULT row, int number, int column, uint32_t mb);
void gui_disk_caption_cell(HWND list, LRESULT row, int number, int column, const OptionRow* table, int count,
                           int value, const char* section = DISK_CAPTION_SECTION);

// The bracket of a long disk operation on output: no output switch, the
// output's modal level lowered, the power key held, the busy cursor; the
// end puts all back.
void gui_disk_busy_begin(int output);
void gui_disk_busy_end(int output);
