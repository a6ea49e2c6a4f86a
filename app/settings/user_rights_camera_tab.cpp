// The user rights dialog's camera tab: for the kind of right chosen, the
// cameras it covers.
#include <memory>

#include "app/frame/main_window.h"
#include "app/kit/channel_lists.h"
#include "app/kit/channel_set.h"
#include "app/kit/output_context.h"
#include "app/kit/sheet.h"
#include "app/kit/sheet_verbs.h"
#include "app/settings/layout_keys.h"
#include "app/settings/user_rights_dialog.h"
#include "backend/sc_interface.h"
#include "button.h"
#include "combobox.h"
#include "outputs.h"

namespace {

using K = layout::userright;

// Shows the camera boxes for one kind of right at a time and edits all nine kinds in a working
// copy, g_userright_work. A click changes just the boxes; StoreKind moves them into the working
// copy when another kind is chosen or when OK or Apply runs Store. ShowKind fills the boxes from
// that copy, so edits to a kind survive a visit to another. Store puts the sets into a copy of the
// user table and hands it to gui_userright_write. g_userright_cam_kind must name the kind whose
// boxes are on screen, since StoreKind files them under it.
const SheetCtrl kRows[] = {
    gui_split_row(gui_field(K::camright, USERRIGHT_KIND, "combobox", ST_COMBO_LIST)),
    {K::camera, USERRIGHT_CAMERA_TITLE, "static", ST_TEXT, EX_FRAME_SIDES},
    {K::camera_all_title, USERRIGHT_ALL_TITLE, "static", ST_TEXT_RIGHT, EX_FRAME_SIDES},
    gui_field(K::camera_all, USERRIGHT_CAMERA_ALL, "button", ST_CHECK, EX_FRAME_SIDES),
    {K::divline, USERRIGHT_DIVLINE, "static", ST_TEXT, EX_NONE, LOOK_SPLIT_LINE, {}, {}, -1, true},
    {K::cam_ok, USERRIGHT_OK, "button", ST_PUSH, EX_PUSH, LOOK_PUSH_PRIMARY},
    {K::cam_cancel, USERRIGHT_CANCEL, "button", ST_PUSH, EX_PUSH, LOOK_PUSH_SECONDARY},
    {K::cam_apply, USERRIGHT_APPLY, "button", ST_PUSH, EX_PUSH, LOOK_PUSH_SECONDARY},
};

// The kinds in the list's order: remote live view first.
const OptionRow kKinds[USERRIGHT_KINDS] = {
    {"remoteprevchannel", CAMKIND_REMOTE_LIVE},       {"localrecordchannel", CAMKIND_LOCAL_RECORD},
    {"remoterecordchannel", CAMKIND_REMOTE_RECORD},   {"localplaychannel", CAMKIND_LOCAL_PLAYBACK},
    {"remoteplaychannel", CAMKIND_REMOTE_PLAYBACK},   {"localptzctrlchannel", CAMKIND_LOCAL_PTZ},
    {"remoteptzctrlchannel", CAMKIND_REMOTE_PTZ},     {"localbackupchannel", CAMKIND_LOCAL_BACKUP},
    {"localprevchannel", CAMKIND_LOCAL_LIVE},
};

// The form behind the kind list: kind holds a CAMKIND value from 0 to 8, not a set index.
struct KindForm {
    uint8_t kind;
};
KindForm g_kind_form;

const SheetBinding kFields[] = {
    {USERRIGHT_KIND, SHEET_FIELD(KindForm, kind), SHOW_ITEM_VALUE, {}, {}, SheetOptions(kKinds, K::SECTION)},
};

// The kind must be one of the nine: gui_userright_kind_set gives -1 for others, which would index
// before the array, so StoreKind and ShowKind test it first.
ChannelSet& SetOf(UserRecord& user, int kind) { return user.camera_rights[gui_userright_kind_set(kind)]; }

// The ticked cameras into the working copy's set of the kind shown. Local
// playback covers local backup: the playback set always holds the backup one.
void StoreKind(HWND page, int kind) {
    if (gui_userright_kind_set(kind) < 0) return;
    ChannelSet ticked{};
    gui_chanchk_get(page, &ticked);
    UserRecord& work = g_userright_work;
    SetOf(work, kind) = ticked;
    // The union is made apart: the result is emptied before it is filled.
    const ChannelSet playback = SetOf(work, CAMKIND_LOCAL_PLAYBACK);
    // With backup on cameras 1 and 2 and playback ticked for 1 alone, playback ends up with 1 and
    // 2. Unticking a camera for backup does not take it from playback.
    if (kind == CAMKIND_LOCAL_PLAYBACK || kind == CAMKIND_LOCAL_BACKUP)
        big_bit_or(&SetOf(work, CAMKIND_LOCAL_PLAYBACK), &playback, &SetOf(work, CAMKIND_LOCAL_BACKUP));
}

// The "all" box of the tab stands beside the list: it follows the boxes.
void TickAllBox(HWND page) {
    ChannelSet ticked{};
    gui_chanchk_get(page, &ticked);
    bool all = true;
    // One clear bit among 0 to 15 is enough to untick the "all" box.
    for (uint32_t n = 0; n < 16; n++) all = all && big_bit_check(&ticked, n);
    gui_ctrl_set_check(page, USERRIGHT_CAMERA_ALL, all);
}

void ShowCameras(HWND page, const ChannelSet& set) {
    gui_chanchk_set(page, set);
    TickAllBox(page);
}

void ShowKind(HWND page, int kind) {
    ChannelSet set{};
    if (gui_userright_kind_set(kind) >= 0) set = SetOf(g_userright_work, kind);
    ShowCameras(page, set);
}

void gui_userright_camera_create(HWND page) { gui_userright_chanchk_create(page); }

void gui_userright_camera_load(HWND page) {
    gui_userright_rule_colour(page);
    gui_userright_reread();
    g_kind_form.kind = CAMKIND_REMOTE_LIVE;
    gui_sheet_load(page, &g_kind_form);
    g_userright_cam_kind = CAMKIND_REMOTE_LIVE;
    ShowCameras(page, SetOf(g_user_table.user[g_userright_index], CAMKIND_REMOTE_LIVE));
    gui_sheet_arm_apply(*gui_sheet_def_of(page), page, 0);
}

void OnKind(HWND page, int) {
    // Filling the list during a load may report a change; acting on it would store boxes not yet
    // set for the user.
    if (gui_sheet_loading(page)) return;
    // The boxes still belong to the old kind, so they are stored before g_userright_cam_kind moves
    // on; in the other order they would overwrite the new kind's set.
    StoreKind(page, g_userright_cam_kind);
    if (gui_sheet_store(page, &g_kind_form) != 0) return;
    g_userright_cam_kind = g_kind_form.kind;
    ShowKind(page, g_userright_cam_kind);
}

LRESULT OnAll(HWND page, const SheetCmd& cmd) {
    gui_chanchk_set_all_from(page, gui_cmd_word(cmd));
    gui_sheet_arm_apply(*gui_sheet_def_of(page), page, 1);
    return 0;
}

LRESULT OnChannel(HWND page, const SheetCmd& cmd) {
    gui_chanchk_on_item_click(page, gui_cmd_word(cmd));
    TickAllBox(page);
    gui_sheet_arm_apply(*gui_sheet_def_of(page), page, 1);
    return 0;
}

// The nine sets of the working copy into a copy of the table, written.
int Store(HWND page) {
    StoreKind(page, g_userright_cam_kind);
    auto table = std::make_unique<UserTable>(g_user_table);
    UserRecord& user = table->user[g_userright_index];
    // Just the camera sets are taken from the working copy. Its rights word dates from the opening
    // of the dialog, and another tab may have written a newer one to g_user_table since.
    for (int i = 0; i < USER_CAMERA_RIGHTS; i++) user.camera_rights[i] = g_userright_work.camera_rights[i];
    return gui_userright_write(page, *table);
}

using Tab = UserRightTab<Store>;
// The last row's range gives OnChannel the sixteen consecutive box ids.
const SheetCommand kCommands[] = {
    Tab::kOk, Tab::kApply, Tab::kCancel,
    {USERRIGHT_KIND, NOTIFY_ANY_CHANGE, OnKind},
    {USERRIGHT_CAMERA_ALL, BUTTON_N_CLICKED, OnAll},
    {CHANCHK_FIRST_ID, NOTIFY_ANY, OnChannel, CHANCHK_FIRST_ID + 15},
};
}  // namespace

const SheetDef g_userright_camera_tab = SheetDef(K::tab_userright_camera, SHEET_PAGE, SHEET_AT_LAYOUT)
                                            .painted(BACK_PAGE)
                                            .apply_button(USERRIGHT_APPLY)
                                            .rows(kRows)
                                            .commands(kCommands)
                                            .bindings(kFields)
                                            .create_controls(gui_userright_camera_create)
                                            .on_init(gui_userright_camera_load)
                                            .keys(Tab::kKeys)
                                            .answers_showpage();  // a show keeps the boxes as they were left

LRESULT gui_userright_camera_proc(HWND page, UINT message, WPARAM wParam, LPARAM lParam) {
    return gui_sheet_proc(g_userright_camera_tab, page, message, wParam, lParam);
}
