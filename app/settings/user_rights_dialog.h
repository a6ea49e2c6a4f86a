// The user rights dialog: what one user may do, on three tabs: the local
// rights, the remote rights and, for each of nine kinds, the cameras a
// right covers. OK and Apply write the user table; the shared table takes
// the change only once the back end has accepted it.
#pragma once

#include <cstdint>

#include "app/kit/sheet.h"
#include "backend/records_user.h"
#include "mg_types.h"

enum UserRightId {
    USERRIGHT_SHEET = 4101,
    USERRIGHT_OK = 4097,
    USERRIGHT_CANCEL = 2,
    USERRIGHT_APPLY = 4098,
    USERRIGHT_DIVLINE = 20700,
    // The local tab's boxes.
    USERRIGHT_LOCAL_LOG = 20528,
    USERRIGHT_LOCAL_PARAM = 20529,
    USERRIGHT_LOCAL_CAMERA = 20530,
    USERRIGHT_LOCAL_ADVANCE = 20531,
    USERRIGHT_LOCAL_SHUTDOWN = 20532,
    // The remote tab's boxes.
    USERRIGHT_REMOTE_LOG = 20544,
    USERRIGHT_REMOTE_PARAM = 20545,
    USERRIGHT_REMOTE_CAMERA = 20546,
    USERRIGHT_REMOTE_RS232 = 20547,
    USERRIGHT_REMOTE_OUT = 20548,
    USERRIGHT_REMOTE_AUDIO = 20549,
    USERRIGHT_REMOTE_ALARM = 20550,
    USERRIGHT_REMOTE_ADVANCE = 20551,
    USERRIGHT_REMOTE_SHUTDOWN = 20552,
    // The camera tab.
    USERRIGHT_KIND = 20560,
    USERRIGHT_CAMERA_TITLE = 20561,
    USERRIGHT_CAMERA_ALL = 20562,
    USERRIGHT_ALL_TITLE = 20817,
    USERRIGHT_KINDS = 9,
    USERRIGHT_TABS = 3,
};

// The local and remote rights bits the tabs set and clear.
enum : UserRightBits {
    RIGHT_LOCAL_PARAM = 0x8,
    RIGHT_LOCAL_LOG = 0x10,
    RIGHT_LOCAL_ADVANCE = 0x20,
    RIGHT_LOCAL_CAMERA = 0x80,
    RIGHT_LOCAL_SHUTDOWN = 0x200,
    RIGHT_REMOTE_PARAM = 0x8000,
    RIGHT_REMOTE_LOG = 0x10000,
    RIGHT_REMOTE_ADVANCE = 0x20000,
    RIGHT_REMOTE_AUDIO = 0x40000,
    RIGHT_REMOTE_ALARM = 0x100000,
    RIGHT_REMOTE_OUT = 0x200000,
    RIGHT_REMOTE_RS232 = 0x400000,
    RIGHT_REMOTE_CAMERA = 0x1000000,
    RIGHT_REMOTE_SHUTDOWN = 0x2000000,
};

// The per-camera kinds of the camera tab's list, by value.
enum UserCameraKind {
    CAMKIND_REMOTE_LIVE = 0,
    CAMKIND_LOCAL_RECORD = 1,
    CAMKIND_REMOTE_RECORD = 2,
    CAMKIND_LOCAL_PLAYBACK = 3,
    CAMKIND_REMOTE_PLAYBACK = 4,
    CAMKIND_LOCAL_PTZ = 5,
    CAMKIND_REMOTE_PTZ = 6,
    CAMKIND_LOCAL_BACKUP = 7,
    CAMKIND_LOCAL_LIVE = 8,
};

// The user the dialog edits, the rights word as last written, the working
// copy of his record whose camera sets the camera tab edits, and the kind
// that tab shows.
extern int32_t g_userright_index;
extern UserRightBits g_userright_saved_rights;
extern UserRecord g_userright_work;
extern int32_t g_userright_cam_kind;

// The index in UserRecord::camera_rights of a kind's set, or -1.
int gui_userright_kind_set(int kind);

// Runs the dialog for g_user_edit_index over owner; 0.
int gui_userright_open(HWND owner);
LRESULT gui_userright_proc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam);
extern const SheetDef g_userright_local_tab, g_userright_remote_tab, g_userright_camera_tab;
LRESULT gui_userright_local_proc(HWND page, UINT message, WPARAM wParam, LPARAM lParam);
LRESULT gui_userright_remote_proc(HWND page, UINT message, WPARAM wParam, LPARAM lParam);
LRESULT gui_userright_camera_proc(HWND page, UINT message, WPARAM wParam, LPARAM lParam);

// ---- what the tabs share
// Writes table, which holds the tab's change to the edited user: the shared
// table and the saved rights word take it when the back end accepts it
// (and the tab's Apply waits for the next change), else the failure is
// told over page. The back end's code.
int gui_userright_write(HWND page, const UserTable& table);
// Ends the dialog of a tab (its page's additional data).
void gui_userright_close(HWND page, int id);
// A tab's load starts from the user table as the back end has it.
void gui_userright_reread(void);
// A tab's rule above its buttons in the rights tabs' own grey.
void gui_userright_rule_colour(HWND page);
// A tab's buttons and keys over its store step (0 when written): OK
// stores and ends the dialog, Apply stores, Cancel and Esc end it.
template <int (*Store)(HWND page)>
struct UserRightTab {
    static void OnApply(HWND page, int) { Store(page); }
    static void OnOk(HWND page, int id) {
        if (Store(page) == 0) gui_userright_close(page, id);
    }
    static constexpr SheetCommand kOk{USERRIGHT_OK, BUTTON_N_CLICKED, OnOk};
    static constexpr SheetCommand kApply{USERRIGHT_APPLY, BUTTON_N_CLICKED, OnApply};
    static constexpr SheetCommand kCancel{USERRIGHT_CANCEL, BUTTON_N_CLICKED, gui_userright_close};
    static constexpr SheetKeyRow kKeys[] = {{SHEET_KEY_ESC, KEY_CALLS, gui_userright_close}};
};
// The device has one of the cameras 1 to 16.
bool gui_userright_has_cameras(void);
