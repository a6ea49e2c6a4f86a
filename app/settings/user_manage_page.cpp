// The user management page: the administrator's list of users, or the own
// password form of any other user.
#include "app/settings/user_manage_page.h"

#include <cstdio>
#include <cstring>
#include <memory>

#include "app/frame/main_window.h"
#include "app/frame/password_checks.h"
#include "app/kit/list_columns.h"
#include "app/kit/message_hints.h"
#include "app/kit/output_context.h"
#include "app/kit/sheet_verbs.h"
#include "app/kit/sheet_widgets.h"
#include "app/kit/value_formats.h"
#include "app/kit/layout_keys.h"
#include "app/settings/layout_keys.h"
#include "app/settings/user_add_dialog.h"
#include "app/settings/user_auth_confirm.h"
#include "app/settings/user_checks.h"
#include "app/settings/user_modify_dialog.h"
#include "app/settings/user_rights_dialog.h"
#include "backend/sc_interface.h"
#include "button.h"
#include "edit.h"
#include "listview.h"
#include "message.h"
#include "message_box.h"
#include "outputs.h"
#include "static.h"
#include "window_attributes.h"

// Runs the user management page, which has two faces picked at every show from the user logged in
// at the current output: user 0 gets the list with its buttons, another valid user gets the
// own-password form. The list numbers its rows by user index, so a selection leads straight to a
// record, and that index is handed to the add, modify and rights dialogs through
// g_user_edit_index. Add, modify, delete and the rights cell first pass Confirmed, which each show
// arms again. Writes go to a private copy of the table that is sent to the back end whole.
int32_t g_user_edit_index;
// Starts at 1, so the password is asked for even if an action could come before the first show.
int32_t g_user_auth_pending = 1;

// The values match UserRecord::level, which RowTexts looks up here to get the caption.
const OptionRow g_user_level_table[3] = {{"low", 0}, {"middle", 1}, {"high", 2}};
const OptionRow g_passwd_risk_table[4] = {{"passwd_risk", 0}, {"passwd_weak", 1}, {"passwd_fair", 2}, {"passwd_strong", 3}};

namespace {

using K = layout::systemmanagewin_userset;

// Room for one cell's text. The list fill passes its texts as one block of rows this long.
constexpr int kTextSize = 128;
// Kept apart from 0, from the -1 of an invalid user and from the USER_ERR codes, so OnSave can
// tell that the message has been shown.
constexpr int kFieldRefused = -0x7FFFFFFF;  // a field's own hint was shown
// The rights cell shows the first for user 0, whose row opens no rights dialog, and the second for
// the others.
constexpr int kIconNonsupport = 5, kIconRight = 6;  // of g_listv_bitmaps


// The order is fixed by the fill: texts 0 to 4 go to the first five columns, and the rights
// picture to column 5, USERSET_RIGHTS_COLUMN.
const ListColumnDef kColumns[USERSET_COLUMNS] = {
    {"list_sequence", 0, nullptr}, {"list_username", 0, nullptr}, {"list_safety", 0, nullptr},
    {"list_level", 0, nullptr},    {"list_macaddr", 0, nullptr},  {"list_right", 0, nullptr},
};

// A password field as long as the record's 16 bytes; a row's caption,
// vertically centred beside its field.
constexpr SheetCtrl Password(SheetKey key, int id) {
    // The limit keeps a typed password within the record's bytes, so nothing is cut off when it is
    // stored.
    return gui_limited(gui_field(key, id, "sledit", ST_CHILD | ES_PASSWORD), sizeof(UserRecord::password));
}
// The caption's id is derived from its field's, which lets kOwnFace name both without ids of their
// own.
constexpr SheetCtrl Caption(SheetKey key, int field) {
    return {key, gui_caption_id(field), "static", ST_TEXT_VCENTER, EX_FRAMED};
}
const SheetCtrl kRows[] = {
    {K::adduser, USERSET_ADD, "button", ST_PUSH, EX_PUSH, LOOK_PUSH_SECONDARY},
    {K::modifyuser, USERSET_MODIFY, "button", ST_PUSH, EX_PUSH, LOOK_PUSH_SECONDARY},
    {K::deluser, USERSET_DELETE, "button", ST_PUSH, EX_PUSH, LOOK_PUSH_SECONDARY},
    gui_field(K::userlist, USERSET_LIST, "ListView", ST_LIST_VIEW_BORDERED),
    Caption(K::curusername_title, USERSET_NAME),
    gui_field(K::curusername, USERSET_NAME, "static", ST_CHILD | SS_FRAMEDTEXT, EX_FRAMED),
    Caption(K::oldpasswd_title, USERSET_OLD),
    Password(K::oldpasswd, USERSET_OLD),
    Caption(K::newpasswd_title, USERSET_NEW),
    Password(K::newpasswd, USERSET_NEW),
    Caption(K::newconfirm_title, USERSET_CONFIRM),
    Password(K::newconfirm, USERSET_CONFIRM),
    {K::passwdtip, USERSET_TIP, "static", ST_TEXT_MULTILINE, EX_FRAMED, LOOK_RULE, {}, {}, -1, true},
    {K::passwdlevel, USERSET_LEVEL, "static", ST_TEXT_RIGHT_LINE, EX_FRAMED},
    // It only shows the strength: made hidden and disabled, shown with the form.
    {K::strength, USERSET_STRENGTH, "trackbar", ST_STRENGTH_BAR & ~STYLE_VISIBLE, EX_TRANSPARENT, LOOK_PLAIN, {}, {0, 3}},
    {K::change_save, USERSET_SAVE, "button", ST_PUSH, EX_PUSH, LOOK_PUSH_PRIMARY},
};

// Each control of the page belongs to one of these two lists. A new control must be added to one,
// or ShowFace will leave it showing on both faces or on none.
const int kAdminFace[] = {USERSET_ADD, USERSET_MODIFY, USERSET_DELETE, USERSET_LIST};
const int kOwnFace[] = {USERSET_NAME,     USERSET_OLD,    USERSET_NEW,
                        USERSET_CONFIRM,  gui_caption_id(USERSET_NAME),
                        gui_caption_id(USERSET_OLD), gui_caption_id(USERSET_NEW),
                        gui_caption_id(USERSET_CONFIRM), USERSET_TIP, USERSET_LEVEL,
                        USERSET_STRENGTH, USERSET_SAVE};
// The fields masked again when the page hides.
const int kPasswordFields[] = {USERSET_OLD, USERSET_NEW, USERSET_CONFIRM};

// The own-password form: emptied at every show.
struct OwnPasswordForm {
    char old_password[sizeof(UserRecord::name) + 1];
    char password[sizeof(UserRecord::password) + 1];
    char confirm[sizeof(UserRecord::password) + 1];
};
// Filled from the controls by gui_sheet_store during a save, so its texts are current only from
// that call on.
OwnPasswordForm g_own_form;

const SheetBinding kFields[] = {
    {USERSET_OLD, SHEET_FIELD(OwnPasswordForm, old_password), SHOW_TEXT},
    {USERSET_NEW, SHEET_FIELD(OwnPasswordForm, password), SHOW_TEXT},
    {USERSET_CONFIRM, SHEET_FIELD(OwnPasswordForm, confirm), SHOW_TEXT},
};

int EmptyForm(OwnPasswordForm* form) {
    *form = OwnPasswordForm{};
    return 0;
}

// Holds the refusals of the old password's comparison and of gui_passwd_check, each with its
// message and the field it concerns.
const ResultRow kErrors[] = {
    {USER_ERR_MISMATCH, K::passwdmismatch, BOX_ERROR, USERSET_CONFIRM, USERSET_CONFIRM},
    {USER_ERR_OLD_PASSWORD, K::oldpasswderror, BOX_ERROR, USERSET_OLD, USERSET_OLD},
    {USER_ERR_PASSWORD_EMPTY, K::passwdnull, BOX_ERROR, 0, USERSET_OLD},
    {USER_ERR_PASSWORD_WEAK, K::passwdinvalid, BOX_ERROR, 0, USERSET_NEW},
};

int LoggedInUser() { return gui_login_user_get(g_CurOutput); }
bool ValidUser(int user) { return user >= 0 && user < USER_COUNT; }

// The output is selected before the read, as it is before each write of the table in this page, so
// that both concern the current output.
void ReadTable(UserTable* table) {
    gui_output_ctx_select(g_CurOutput);
    sc_if_get_user_cfg(table);
}

// The user index of the list's selected row, or -1.
int SelectedUser(HWND page, LRESULT* row = nullptr) {
    // The list writes the selected row's number here and returns the row's handle, 0 when nothing
    // is selected. The number is the user's index because gui_userset_list_fill adds rows under
    // it.
    int user = -1;
    const LRESULT selected = gui_ctrl_send(page, USERSET_LIST, LISTVIEW_GETSELECTED, 0, reinterpret_cast<LPARAM>(&user));
    if (row) *row = selected;
    return selected ? user : -1;
}

// The first action of a visit asks for the administrator's password.
bool Confirmed(HWND page) {
    // The flag drops only after an accepted password. Giving up leaves it set, so the next action
    // asks again.
    if (!g_user_auth_pending) return true;
    if (gui_userauth_confirm_open(page) != 1) return false;
    g_user_auth_pending = 0;
    return true;
}

// The four cells an edit may change: name, security, level, MAC address.
void RowTexts(const UserRecord& user, char texts[4][kTextSize]) {
    // The size is spelled out because texts is a pointer here, and sizeof would give the pointer's
    // size.
    std::memset(texts, 0, 4 * kTextSize);
    char name[sizeof user.name + 1];
    gui_user_name_of(user, name);
    std::snprintf(texts[0], kTextSize, "%s", name);
    char password[sizeof user.password + 1];
    // The precision stops the read at the field's 16 bytes, since a password of full length has no
    // terminating zero.
    std::snprintf(password, sizeof password, "%.*s", static_cast<int>(sizeof user.password), user.password);
    // Starting at 0 means that a rating which sets nothing shows as passwd_risk.
    int32_t level = 0;
    sc_get_passwd_level(name, password, &level);
    gui_option_caption(g_passwd_risk_table, 4, layout::commons::SECTION, level, texts[1], kTextSize);
    gui_option_caption(g_user_level_table, 3, K::SECTION, user.level, texts[2], kTextSize);
    gui_mac_to_text(texts[3], user.mac, kTextSize);
}

void gui_userset_create(HWND page) {
    const HWND list = gui_sheet_ctrl(page, USERSET_LIST);
    if (!gui_window_valid(list)) return;
    SetNotificationCallback(list, gui_userset_list_notify);
    gui_listview_add_columns(kColumns, page, USERSET_LIST, K::SECTION, USERSET_COLUMNS);
}

// The two flags are separate so that both may be false, which hides everything.
void ShowFace(HWND page, bool admin, bool own) {
    for (int id : kAdminFace) gui_ctrl_show(page, id, admin);
    for (int id : kOwnFace) gui_ctrl_show(page, id, own);
}

// Each show chooses the face by the output's user. Nobody logged in sees
// neither: the page offers nothing without a user to act as.
void gui_userset_on_show(HWND page) {
    const int user = LoggedInUser();
    // User 0 gives true and false, user 3 gives false and true, and an index outside the table
    // gives false twice.
    ShowFace(page, user == 0, ValidUser(user) && user != 0);
    if (user == 0) {
        gui_userset_list_fill(page);
        // The administrator cannot be deleted, so the button must not stay enabled while his row
        // is the selected one.
        if (SelectedUser(page) == 0) gui_ctrl_enable(page, USERSET_DELETE, false);
    } else if (ValidUser(user)) {
        // OnNewPassword later takes the user's name from this shared table, so it has to be read
        // before anything is typed.
        ReadTable(&g_user_table);
        char name[sizeof(UserRecord::name) + 1];
        gui_user_name_of(g_user_table.user[user], name);
        gui_ctrl_set_text(page, USERSET_NAME, name);
        // The form is emptied at a show, so the bar goes back to its lowest position with it.
        gui_ctrl_send(page, USERSET_STRENGTH, TRACKBAR_SETPOS, 0, 0);
        gui_ctrl_set_text(page, USERSET_TIP, gui_res_caption("commons", "passwd_rule"));
    }
    // Set for every face, whichever user is logged in.
    g_user_auth_pending = 1;
}

// Hidden, the password fields mask their texts again.
void gui_userset_on_hide(HWND page) {
    for (int id : kPasswordFields) gui_ctrl_send(page, id, SLEDIT_SETPWDVISIBLE, 0, 0);
}

void OnAdd(HWND page, int) {
    if (!Confirmed(page)) return;
    // The slot is looked for in a fresh table. With users 0, 1 and 3 named, the new user gets slot
    // 2.
    ReadTable(&g_user_table);
    const int slot = gui_user_free_slot(g_user_table);
    if (slot < 0) {
        gui_msgbox_key("user_limit", page, K::SECTION, BOX_INFO);
        return;
    }
    g_user_edit_index = slot;
    gui_useradd_open(page);
    // Refilled however the dialog ended, as its result is not looked at.
    gui_userset_list_fill(page);
}

void OnModify(HWND page, int) {
    if (!Confirmed(page)) return;
    // The row's handle is taken before the dialog opens, so that the same row can be rewritten
    // afterwards without refilling the list.
    LRESULT row = 0;
    const int user = SelectedUser(page, &row);
    if (!ValidUser(user)) return;
    g_user_edit_index = user;
    gui_usermodify_open(page);
    gui_userset_list_update_row(page, row, user);
}

// The user is cleared in a copy of the table: the shared table changes
// only once the back end has taken the copy.
void OnDelete(HWND page, int) {
    if (!Confirmed(page)) return;
    const int user = SelectedUser(page);
    if (user < 0) {
        gui_msgbox_key("itemselect", page, "commons", BOX_INFO);
        return;
    }
    // Holds even if the button was enabled: user 0 is never cleared.
    if (!ValidUser(user) || user == 0) return;
    if (gui_msgbox_ask_key("deleteuser", page, K::SECTION) == IDNO) return;
    auto table = std::make_unique<UserTable>(g_user_table);
    // An empty name marks a slot as free. The other users keep their indexes, since nothing moves
    // up to close the gap.
    table->user[user] = UserRecord{};
    gui_output_ctx_select(g_CurOutput);
    const int result = sc_if_set_user_cfg(table.get());
    // On failure the copy is dropped, and the shared table and the list stay as they were.
    if (result != 0) {
        gui_msgbox_fmt_int("commons", "savefailed_code", page, result);
        return;
    }
    g_user_table = *table;
    gui_userset_list_fill(page);
}

// A successful save turns the button off until something is typed again. Failures go to the error
// step, except a field's refusal, whose hint was already shown.
void OnSave(HWND page, int) {
    const int result = gui_userset_passwd_save(page);
    if (result == 0)
        gui_ctrl_enable(page, USERSET_SAVE, false);
    else if (result != kFieldRefused)
        gui_userset_passwd_error(page, result);
}

void OnTyped(HWND page, int) { gui_ctrl_enable(page, USERSET_SAVE, true); }

// The bar follows the new password; a rated password arms the save.
void OnNewPassword(HWND page, int) {
    // The strength is judged together with the user's name, so without a valid user there is
    // nothing to rate.
    const int user = LoggedInUser();
    if (!ValidUser(user)) return;
    char name[sizeof(UserRecord::name) + 1];
    gui_user_name_of(g_user_table.user[user], name);
    gui_passwd_strength_show(page, USERSET_NEW, USERSET_STRENGTH, name);
    char text[sizeof(UserRecord::password) + 1] = "";
    gui_ctrl_get_text(page, USERSET_NEW, text, sizeof text);
    int32_t level = 0;
    // A failed rating leaves the button as it is; it does not turn it off.
    if (sc_get_passwd_level(name, text, &level) == 0) gui_ctrl_enable(page, USERSET_SAVE, true);
}

// The new password has a handler of its own because it also moves the strength bar, while the
// other two fields only arm the save.
const SheetCommand kCommands[] = {
    {USERSET_ADD, BUTTON_N_CLICKED, OnAdd},
    {USERSET_MODIFY, BUTTON_N_CLICKED, OnModify},
    {USERSET_DELETE, BUTTON_N_CLICKED, OnDelete},
    {USERSET_SAVE, BUTTON_N_CLICKED, OnSave},
    {USERSET_OLD, SLEDIT_N_UPDATE, OnTyped},
    {USERSET_CONFIRM, SLEDIT_N_UPDATE, OnTyped},
    {USERSET_NEW, SLEDIT_N_UPDATE, OnNewPassword},
};

}  // namespace

// gui_userset_create must have added the columns before the show step fills the list, and kFields
// must match the record given to form_record.
const SheetDef g_userset_sheet = SheetDef(layout::systemmanagewin::systemmanage_tab_userset, SHEET_PAGE, SHEET_AT_LAYOUT)
                                     .painted(BACK_PAGE)
                                     .page_keys()
                                     .rows(kRows)
                                     .commands(kCommands)
                                     .bindings(kFields)
                                     .form_record<EmptyForm>(&g_own_form)
                                     .create_controls(gui_userset_create)
                                     .on_show(gui_userset_on_show)
                                     .on_hide(gui_userset_on_hide).showpage_answer(0);

LRESULT gui_sheet_systemmanage_userset_proc(HWND page, UINT message, WPARAM wParam, LPARAM lParam) {
    return gui_sheet_proc(g_userset_sheet, page, message, wParam, lParam);
}

void gui_userset_list_fill(HWND page) {
    const HWND list = gui_sheet_ctrl(page, USERSET_LIST);
    // Read before the list is checked, so g_user_table is fresh even when there is no list to
    // fill.
    ReadTable(&g_user_table);
    if (!gui_window_valid(list)) return;
    mg_SendMessage(list, LISTVIEW_DELALLITEM, 0, 0);
    // The list is frozen while the rows are added and thawed once at the end; a return in between
    // would leave it frozen.
    mg_SendMessage(list, LISTVIEW_FREEZE, 1, 0);
    int listed = 0;
    for (int user = 0; user < USER_COUNT; user++) {
        const UserRecord& record = g_user_table.user[user];
        if (!record.name[0]) continue;
        char texts[USERSET_COLUMNS - 1][kTextSize] = {};
        // The number shown counts listed users, unlike the row's own number. Users 0, 1 and 3 show
        // as 1, 2 and 3 but keep row numbers 0, 1 and 3.
        std::snprintf(texts[0], kTextSize, "%d", ++listed);
        char cells[4][kTextSize];
        RowTexts(record, cells);
        for (int c = 0; c < 4; c++) std::memcpy(texts[c + 1], cells[c], kTextSize);
        // Rows are numbered by user: the selection names the user.
        const ListViewRow* row = gui_listview_fill_rows(list, user, USERSET_COLUMNS - 1, texts[0]);
        if (row)
            gui_listview_fill_cell(list, reinterpret_cast<LRESULT>(row), user, USERSET_RIGHTS_COLUMN, nullptr,
                                   &g_listv_bitmaps[user == 0 ? kIconNonsupport : kIconRight]);
    }
    mg_SendMessage(list, LISTVIEW_THAW, 0, 0);
}

void gui_userset_list_update_row(HWND page, LRESULT row, int user) {
    const HWND list = gui_sheet_ctrl(page, USERSET_LIST);
    // A row of 0 means that nothing was selected.
    if (!gui_window_valid(list) || !row || !ValidUser(user)) return;
    ReadTable(&g_user_table);
    const UserRecord& record = g_user_table.user[user];
    // A user who has no name in the fresh table leaves the row's old texts standing.
    if (!record.name[0]) return;
    char cells[4][kTextSize];
    RowTexts(record, cells);
    // Column 0 holds the running number and column 5 the rights picture, neither of which an edit
    // changes, so the four texts go to columns 1 to 4.
    for (int c = 0; c < 4; c++) gui_listview_fill_cell(list, row, user, c + 1, cells[c], nullptr);
}

void gui_userset_list_notify(HWND list, int, int code, DWORD_PTR) {
    const HWND page = mg_GetParent(list);
    if (code == LISTVIEW_N_RELEASE || code == 2 || code == LISTVIEW_N_KEYDOWN) {
        const int user = SelectedUser(page);
        // Without a selection the button keeps its state.
        if (user >= 0) gui_ctrl_enable(page, USERSET_DELETE, user != 0);
        return;
    }
    // The clicked column is added to the notification's code, so this lets through clicks in the
    // rights column alone.
    if (code != LISTVIEW_N_CELLCLICK + USERSET_RIGHTS_COLUMN) return;
    const int user = SelectedUser(page);
    // The administrator's rights are all rights: his row opens nothing.
    if (user <= 0 || !ValidUser(user) || !Confirmed(page)) return;
    g_user_edit_index = user;
    gui_userright_open(page);
}

int gui_userset_passwd_save(HWND page) {
    const int user = LoggedInUser();
    if (!ValidUser(user)) return -1;
    // The change is made in a private table, read fresh, so other users' records go back as the
    // back end last gave them and a refusal leaves g_user_table untouched.
    auto table = std::make_unique<UserTable>();
    ReadTable(table.get());
    if (gui_sheet_store(g_userset_sheet, page, &g_own_form) != 0) return kFieldRefused;
    UserRecord& record = table->user[user];
    // Compares at most the record's 16 bytes, so a stored password without a terminating zero is
    // handled too. It comes before the new password's checks, so a wrong old password is reported
    // first.
    if (std::strncmp(g_own_form.old_password, record.password, sizeof record.password) != 0)
        return USER_ERR_OLD_PASSWORD;
    char name[sizeof record.name + 1];
    gui_user_name_of(record, name);
    const int checked = gui_passwd_check(name, g_own_form.password, g_own_form.confirm);
    if (checked != 0) return checked;
    gui_user_set_password(&record, g_own_form.password);
    gui_output_ctx_select(g_CurOutput);
    // The back end's result is returned as it is: 0 for success, anything else reaches
    // gui_userset_passwd_error through OnSave.
    return sc_if_set_user_cfg(table.get());
}

void gui_userset_passwd_error(HWND page, int code) { gui_result_tell(page, kErrors, code); }
