// The user rights dialog: its property sheet of three tabs, their keys, and
// the write every tab's OK and Apply share.
#include "app/settings/user_rights_dialog.h"

#include <memory>

#include "app/frame/main_window.h"
#include "app/kit/channel_set.h"
#include "app/kit/message_hints.h"
#include "app/kit/output_context.h"
#include "app/kit/sheet.h"
#include "app/kit/sheet_looks.h"
#include "app/kit/sheet_verbs.h"
#include "app/kit/sheet_widgets.h"
#include "app/settings/layout_keys.h"
#include "app/settings/user_manage_page.h"
#include "backend/sc_interface.h"
#include "message.h"
#include "outputs.h"
#include "property_sheet.h"
#include "window_attributes.h"

// Opens the dialog on one user, builds its three tabs and gives them their common steps.
// gui_userright_before_rows fixes the user and takes the working copy before gui_userright_create
// adds the pages, whose loads depend on g_userright_index. A tab's store step builds a changed
// copy of g_user_table and passes it to gui_userright_write, which sends it to the back end and
// replaces the shared table on success. Each page carries the dialog's handle as its additional
// data, which is how gui_userright_close finds the window to end.
int32_t g_userright_index;
UserRightBits g_userright_saved_rights;
UserRecord g_userright_work;
int32_t g_userright_cam_kind;

namespace {

using K = layout::userright;

constexpr int kKeyLeft = 105, kKeyRight = 106;
constexpr int kCameras = 16;

const SheetCtrl kRows[] = {{K::tab_userright, USERRIGHT_SHEET, "propsheet", ST_TABS_SCROLLING, EX_NONE}};

void gui_userright_before_rows(HWND, LPARAM) {
    // An index outside 0 to USER_COUNT - 1 falls back to user 0, so the table reads that follow
    // stay in range.
    g_userright_index = g_user_edit_index >= 0 && g_user_edit_index < USER_COUNT ? g_user_edit_index : 0;
    const UserRecord& user = g_user_table.user[g_userright_index];
    g_userright_saved_rights = user.rights;
    g_userright_work = user;
    g_userright_cam_kind = 0;
}

void gui_userright_create(HWND dialog) {
    gui_sheet_create_rows(dialog);
    const HWND sheet = gui_sheet_ctrl(dialog, USERRIGHT_SHEET);
    if (!gui_window_valid(sheet)) return;
    const auto data = static_cast<DWORD_PTR>(dialog);
    // The order of adding sets the tab indexes: local 0, remote 1, camera 2. The
    // PROPSHEET_ENABLEPAGE message below relies on the camera tab being 2.
    gui_sheet_add_page(sheet, g_userright_local_tab, gui_userright_local_proc, data);
    gui_sheet_add_page(sheet, g_userright_remote_tab, gui_userright_remote_proc, data);
    gui_sheet_add_page(sheet, g_userright_camera_tab, gui_userright_camera_proc, data);
    mg_SendMessage(sheet, PROPSHEET_SETACTIVEINDEX, 0, 0);
    // Activation gives the page's first box the keys, over the Cancel its
    // load focused: the dialog opens on the first tab's Cancel.
    gui_ctrl_focus(static_cast<HWND>(mg_SendMessage(sheet, PROPSHEET_GETPAGE, 0, 0)), USERRIGHT_CANCEL);
    if (!gui_userright_has_cameras()) mg_SendMessage(sheet, PROPSHEET_ENABLEPAGE, 2, 0);
}

// Left and Right turn the tabs; the first tab has nothing on its left.
int OnKey(HWND dialog, int key) {
    if (key == kKeyRight) return gui_propsheet_next_page(dialog, USERRIGHT_SHEET);
    if (key != kKeyLeft) return -1;
    const HWND sheet = gui_sheet_ctrl(dialog, USERRIGHT_SHEET);
    if (mg_SendMessage(sheet, PROPSHEET_GETACTIVEINDEX, 0, 0) <= 0) return 0;
    return gui_propsheet_prev_page(dialog, USERRIGHT_SHEET, dialog, 0);
}

const SheetKeyRow kKeys[] = {{SHEET_KEY_ANY, KEY_ASKS, nullptr, OnKey}};

const SheetDef kSheet = SheetDef(K::win_userright, SHEET_MODAL, SHEET_CENTRED_ON_OUTPUT)
                            .styled(ST_DIALOG, EX_FRAME)
                            .painted(BACK_DIALOG_FRAMED)
                            .rows(kRows)
                            .rows_by_step()
                            .before_rows(gui_userright_before_rows)
                            .create_controls(gui_userright_create)
                            .keys(kKeys);

}  // namespace

int gui_userright_open(HWND owner) {
    gui_sheet_open(kSheet, gui_userright_proc, owner);
    return 0;
}

LRESULT gui_userright_proc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam) {
    return gui_sheet_proc(kSheet, dialog, message, wParam, lParam);
}

// Set 0 belongs to local live view, the last kind by value, and the others move up by one: kind 8
// gives 0, kind 0 gives 1, kind 7 gives 8.
int gui_userright_kind_set(int kind) {
    if (kind < 0 || kind >= USERRIGHT_KINDS) return -1;
    return kind == CAMKIND_LOCAL_LIVE ? 0 : kind + 1;
}

int gui_userright_write(HWND page, const UserTable& table) {
    gui_output_ctx_select(g_CurOutput);
    const int result = sc_if_set_user_cfg(&table);
    if (result != 0) {
        // The shared table and the saved word are left as they were, and the nonzero code keeps
        // OnOk from closing the dialog.
        gui_msgbox_fmt_int("commons", "savefailed_code", page, result);
        return result;
    }
    g_user_table = table;
    g_userright_saved_rights = table.user[g_userright_index].rights;
    if (const SheetDef* def = gui_sheet_def_of(page)) gui_sheet_arm_apply(*def, page, 0);
    return 0;
}

void gui_userright_reread(void) {
    gui_output_ctx_select(g_CurOutput);
    sc_if_get_user_cfg(&g_user_table);
}

void gui_userright_rule_colour(HWND page) {
    const HWND rule = gui_sheet_ctrl(page, USERRIGHT_DIVLINE);
    if (gui_window_valid(rule)) SetWindowBkColor(rule, gui_look_pixel(COLOR_RIGHTS_RULE));
}

// The id is not used; the parameter lets the function stand directly in the command and key
// tables.
void gui_userright_close(HWND page, int) {
    const auto dialog = static_cast<HWND>(GetWindowAdditionalData(page));
    if (gui_window_valid(dialog)) mg_SendMessage(dialog, MSG_CLOSE, 0, 0);
}

bool gui_userright_has_cameras(void) {
    ChannelSet set{};
    sc_get_dev_chan_set(&set);
    // Bits count from 0, so camera 1 is bit 0 and camera 16 is bit 15.
    for (int n = 0; n < kCameras; n++)
        if (big_bit_check(&set, static_cast<uint32_t>(n))) return true;
    return false;
}
