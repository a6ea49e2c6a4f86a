// What the disk pages share.
#include "app/disks/disk_pages.h"

#include <cstring>

#include "app/kit/list_columns.h"
#include "app/kit/output_context.h"
#include "app/kit/value_formats.h"
#include "backend/sc_interface.h"
#include "cursor.h"
#include "gui.h"
#include "message.h"

// Turns back-end disk records into what the disk lists show. gui_disk_list_read supplies the
// records, the small helpers derive a number, attribute or kind from one of them, and the two cell
// functions format a value and write it into a row. The busy bracket stands apart: it works on
// global interface switches, so a begin must be matched by an end for the same output.
HWND g_disk_notify_page = HWND_INVALID;

// The values skip 8 and 9, so a state is not a row index: state 10 sits in row 8.
const OptionRow g_disk_state_table[DISK_STATE_ROWS] = {
    {"disk_status_normal", 0},        {"disk_status_unformatted", 1},  {"disk_status_abnormal", 2},
    {"disk_status_smartfailed", 3},   {"disk_status_mismatch", 4},     {"disk_status_idle", 5},
    {"disk_status_notOnline", 6},     {"disk_status_expand", 7},       {"disk_status_repairing", 10},
    {"disk_status_formating", 11},    {"disk_status_waitingformat", 12}, {"disk_status_unloaded", 13},
    {"disk_status_not_exist", 14},    {"disk_status_deleting", 15},    {"disk_status_waitingclone", 16},
    {"disk_status_cloning", 17},      {"disk_status_cloned", 18},
};
const OptionRow g_disk_attr_table[DISK_ATTR_ROWS] = {
    {"disk_attr_redundancy", DISK_ATTR_REDUNDANCY},
    {"disk_attr_readonly", DISK_ATTR_READONLY},
    {"disk_attr_readwrite", DISK_ATTR_READWRITE},
};
const OptionRow g_disk_type_table[DISK_TYPE_ROWS] = {
    {"disk_type_local", 1}, {"disk_type_nfs", 4}, {"disk_type_iscsi", 5},
    {"disk_type_esata", 7}, {"disk_type_vd", 6},  {"disk_type_minisas", 8},
};

int gui_disk_list_read(DiskList* list) {
    const int count = sc_get_hd_list(list);
    if (count < 0) {
        std::memset(list, 0, sizeof *list);
        return -1;
    }
    return count > DISK_LIST_MAX ? DISK_LIST_MAX : count;
}

int gui_disk_number(const DiskEntry& disk) {
    // The low half of the port word counts double and the high half adds to it: port 0x00010002
    // gives 2 * 2 + 1 + 1 = 6.
    return static_cast<int>(2 * (disk.port & 0xFFFFu) + (disk.port >> 16) + 1);
}

int gui_disk_attr(const DiskEntry& disk) {
    if (disk.redundant) return DISK_ATTR_REDUNDANCY;
    return disk.read_only ? DISK_ATTR_READONLY : DISK_ATTR_READWRITE;
}

bool gui_disk_is_network(const DiskEntry& disk) { return disk.type == DISK_TYPE_NFS || disk.type == DISK_TYPE_ISCSI; }

namespace {
constexpr int kBusyCursor = 12;
}

void gui_disk_busy_begin(int output) {
    // These are plain flags, not counters, so brackets do not nest: an inner end would allow
    // output switching again while the outer operation still runs.
    g_dispdev_switch_allowed = 0;
    g_dispdev_switch_enabled = 0;
    gui_modal_level_lower(output);
    g_power_key_down = 1;
    SetCursorEx(GetSystemCursor(kBusyCursor), FALSE);
}

void gui_disk_busy_end(int output) {
    SetCursorEx(GetSystemCursor(0), FALSE);
    g_power_key_down = 0;
    gui_modal_level_raise(output);
    g_dispdev_switch_allowed = 1;
    g_dispdev_switch_enabled = 1;
}

void gui_disk_size_cell(HWND list, LRESULT row, int number, int column, uint32_t mb) {
    char text[64];
    gui_size_to_text(text, sizeof text, mb, "MB");
    gui_listview_fill_cell(list, row, number, column, text, nullptr);
}

void gui_disk_caption_cell(HWND list, LRESULT row, int number, int column, const OptionRow* table, int count,
                           int value, const char* section) {
    char text[64];
    gui_option_caption(table, count, section, value, text, sizeof text);
    gui_listview_fill_cell(list, row, number, column, text, nullptr);
}
