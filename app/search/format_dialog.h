// The disk format dialog, the formatting progress window and its worker:
// initialising or expanding the chosen disks, formatting or erasing the
// export device. A caller sets g_format_mode and g_format_owner (and, to
// expand, g_format_disklist) and calls gui_format_open.
#pragma once

#include <cstdint>

#include "mg_types.h"

enum {
    FORMAT_MODE_INIT = 1,    // initialise the chosen disks: OK only closes
    FORMAT_MODE_DEVICE = 2,  // format or erase the export device
    FORMAT_MODE_EXPAND = 3,  // expand the chosen disks
    FORMAT_DISKS_MAX = 129,
};
enum {
    FORMAT_WARN = 19840,
    FORMAT_WARN_BMP = 19841,
    FORMAT_OK = 4097,
    FORMAT_CANCEL = 2,
    FORMATING_HINT = 19856,
    FORMATING_PROG = 19857,
    FORMATING_BUTTON = 2,
    FORMATING_TIMER = 8198,
};
// What a formatting run is at.
enum { FORMATING_BUILT = 0, FORMATING_RUNNING = 1, FORMATING_DONE = 2 };

// The chosen disks: their numbers as the lists show them (1-based) and a
// flag each: 1 chosen; after a run, non-zero for a disk that succeeded.
struct FormatDiskList {
    uint32_t count;
    uint32_t disk[FORMAT_DISKS_MAX];
    uint32_t flag[FORMAT_DISKS_MAX];
};
static_assert(sizeof(FormatDiskList) == 4 + 2 * 4 * FORMAT_DISKS_MAX, "a count and two rows of 129 words");

// What the dialog does (1 initially), the window that asked for it (its
// owner's; HWND_INVALID after the result of a format or expansion), the
// disks to act on.
extern int32_t g_format_mode;
extern HWND g_format_owner;
extern FormatDiskList g_format_disklist;
// Set: the expansion's warning begins with "part_expand". Nothing sets it
// in this system.
extern int32_t g_format_part_expand;
// Non-zero when the export device is a partition (it cannot be formatted).
extern int32_t g_export_partition;
// 1 while the format dialog holds the main output's modal level lowered by
// one (the dialog lowers it only from 0 or above); OK hands the lowered level
// on to the progress window and the result, which gui_format_open raises
// after them.
extern int32_t g_format_modal_lowered;
// The GUI moves to the other output only while both are non-zero; long
// disk operations clear both and set them back. Initially 1.
extern int32_t g_dispdev_switch_allowed;
extern int32_t g_dispdev_switch_enabled;
// The last run: the disks with their outcomes (read once the worker has
// ended), and the export device's result (1 not supported) and failure.
extern FormatDiskList g_formating_disks;
extern int32_t g_formating_result;
extern int32_t g_formating_failed;

// Runs the format dialog over owner; on OK in modes 2 and 3 the progress
// window and then the result message follow. To format the export device
// the device is asked for first: without one the user is told why and
// nothing opens. 0.
int gui_format_open(HWND owner);
// The progress window over owner: starts the worker and closes when it is
// done (or could not start). 0.
int gui_formating_open(HWND owner);
// The result of the last run in an information box over owner.
void gui_formating_show_result(HWND owner);
// What the progress window is at (FORMATING_*).
int gui_formating_state(void);
// Joins a worker that has not been joined yet (the program's end).
void gui_formating_join(void);
// Tests: makes the next worker start fail as if no thread could be made.
void gui_formating_fail_next_start(void);
