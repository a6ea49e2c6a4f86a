// The patrol set dialog: the key points of one patrol of the PTZ window's
// camera in a list, with add, delete and moves up and down. And the bounds
// of the patrol store.
#pragma once

#include <cstdint>

#include "app/liveview/patrol_store.h"
#include "mg_types.h"

enum {
    PATROLSET_ADD = 12560,
    PATROLSET_DELETE = 12561,
    PATROLSET_SORTFRONT = 12562,
    PATROLSET_SORTBEHIND = 12563,
    PATROLSET_LIST = 12564,
    PATROLSET_APPLY = 4098,
    PATROLSET_CANCEL = 2,
    KEYPOINT_MODE_ADD = 0,
    KEYPOINT_MODE_EDIT = 2,
};

extern int32_t g_patrolset_camera;   // the dialog's camera, from g_ptz_camera
extern int32_t g_patrolset_patrol;   // the patrol edited, 1..32
extern int32_t g_keypoint_mode;      // KEYPOINT_MODE_*
extern int32_t g_keypoint_row;       // the row edited
extern int32_t g_keypoint_camera;    // the key point dialog's camera
extern int32_t g_keypoint_count;     // key points of the patrol: the add position
extern int32_t g_keypoint_cancelled; // 1 when the key point dialog was cancelled

// The key point, or null outside camera 1..16, patrol 1..the camera's
// patrols and point 0..below its key points (or without a table).
PatrolKeyPoint* gui_patrol_keypoint_get(int patrol, int camera, int point);
// Runs the dialog for patrol over owner; its end code.
int gui_patrolset_open(int patrol, HWND owner);
LRESULT gui_patrolset_proc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam);
// The list's notification callback: a double click or a press on a row's
// edit cell edits that key point.
void gui_patrol_list_callback(HWND list, int id, int code, DWORD_PTR addData);
// The steps: the list's columns and callback; the camera's patrols emptied
// and the focus on OK; the tools (add, delete, up, down) and OK.
void gui_patrolset_create_controls(HWND dialog);
void gui_patrolset_on_init(HWND dialog);
void gui_patrolset_on_add(HWND dialog, int id);
void gui_patrolset_on_delete(HWND dialog, int id);
void gui_patrolset_on_sortfront(HWND dialog, int id);
void gui_patrolset_on_sortbehind(HWND dialog, int id);
void gui_patrolset_on_apply(HWND dialog, int id);
// Rebuilds the list from the patrol's key points.
void gui_patrolset_refresh(HWND dialog);
