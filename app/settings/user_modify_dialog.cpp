// The user modify dialog.
#include "app/settings/user_modify_dialog.h"

#include <cstdio>
#include <cstring>
#include <memory>

#include "app/frame/main_window.h"
#include "app/frame/password_checks.h"
#include "app/frame/unlock_setup.h"
#include "app/kit/message_hints.h"
#include "app/kit/output_context.h"
#include "app/kit/sheet.h"
#include "app/kit/sheet_verbs.h"
#include "app/kit/sheet_widgets.h"
#include "app/kit/value_formats.h"
#include "app/settings/layout_keys.h"
#include "app/settings/user_checks.h"
#include "app/settings/user_manage_page.h"
#include "backend/sc_interface.h"
#include "button.h"
#include "dialog.h"
#include "edit.h"
#include "element_colors.h"
#include "gal.h"
#include "ip_edit.h"
#include "message.h"
#include "outputs.h"
#include "trackbar.h"
#include "window.h"
#include "window_attributes.h"
#include "window_show_move.h"

// Edits one existing user in a modal sheet. The caller puts the user's index in g_user_edit_index;
// it is copied here before the controls are made, and the form is then filled from g_user_table.
// The administrator, user 0, gets a fixed name, no level and the pattern rows, while other users
// get a name field and a level. OK checks the form and writes it into a freshly read table, which
// goes to the back end whole; a refusal keeps the dialog open. When the dialog closes, the shared
// table is read again.
int32_t g_usermodify_index;
// 1 while the confirmation, strength and rule rows are shown and the password fields can be typed
// in.
int32_t g_usermodify_change_passwd;
// Saving copies a drawn pattern only when this is 1 and the pattern box is ticked. Otherwise the
// stored pattern stays.
int32_t g_usermodify_pattern_set;

namespace {

using K = layout::usermodify;

// The MAC address field is a tab stop opening its group of the dialog.
constexpr DWORD kGroupBit = 0x00020000u;
constexpr DWORD kMacEdit = ST_CHILD | WS_TABSTOP | kGroupBit | IPS_NOTIFY | IPS_MAC;
constexpr DWORD kPassword = ST_CHILD | ES_PASSWORD;
// Stops the build if a style's value changes in the headers, since the fields depend on exactly
// these words.
static_assert(kMacEdit == 0x4803000Au && kPassword == 0x48000020u, "the dialog's field words");

// Indexes into g_pictures, so their order must be that of kPictureKeys.
enum { kHandle, kHandleHover, kHandleDisabled };
const SheetPicture kPictureKeys[] = {K::handle_bmp, K::handle_hov_bmp, K::handle_dis_bmp};
Bitmap g_pictures[3];

// A row's caption, right-aligned against its field as the name's and the
// password's are.
constexpr SheetCtrl Caption(SheetKey key, int field) {
    return {key, gui_caption_id(field), "static", ST_TEXT_RIGHT_LINE, EX_FRAMED};
}

// The name is made as an edit field for everyone; ShowAdminName swaps it for plain text
// afterwards.
const SheetCtrl kRows[] = {
    {K::ok, USERMODIFY_OK, "button", ST_PUSH, EX_PUSH, LOOK_PUSH_PRIMARY},
    Caption(K::username_title, USERMODIFY_NAME),
    Caption(K::password_title, USERMODIFY_PASSWORD),
    Caption(K::confirm_title, USERMODIFY_CONFIRM),
    Caption(K::level_title, USERMODIFY_LEVEL),
    Caption(K::usermac_title, USERMODIFY_MAC),
    gui_field(K::username, USERMODIFY_NAME, "sledit", ST_CHILD | ES_NOPINYIN),
    gui_field(K::password, USERMODIFY_PASSWORD, "sledit", kPassword),
    {K::changepasswd, USERMODIFY_CHANGE, "static", ST_TEXT_NOTIFY, EX_FRAMED},
    gui_field(K::confirm, USERMODIFY_CONFIRM, "sledit", kPassword),
    {K::passwdtip, USERMODIFY_TIP, "static", ST_TEXT_MULTILINE, EX_FRAMED, LOOK_RULE, {}, {}, -1, true},
    {K::passwdlevel, USERMODIFY_LEVEL_TITLE, "static", ST_TEXT_RIGHT_LINE, EX_FRAMED},
    // Made hidden and disabled: it shows with the change rows.
    {K::strength, USERMODIFY_STRENGTH, "trackbar", ST_STRENGTH_BAR & ~STYLE_VISIBLE, EX_TRANSPARENT, LOOK_PLAIN, {},
     {0, 3}},
    gui_field(K::level, USERMODIFY_LEVEL, "combobox", ST_COMBO_LIST),
    gui_field(K::usermac, USERMODIFY_MAC, "ipedit", kMacEdit),
    {K::patterntip, USERMODIFY_PATTERN_TIP, "static", ST_FIELD_TITLE_RIGHT, EX_FRAMED},
    gui_field(K::enable_pattern, USERMODIFY_PATTERN_ON, "button", ST_CHECK_NOTIFY),
    {K::set_pattern, USERMODIFY_PATTERN_SET, "button", ST_PICTURE_BUTTON_NOTIFY, EX_NONE, LOOK_PLAIN,
     {kHandle, kHandleHover, kHandleDisabled}, {}, -1, true},
};

// Filled by ReadForm at opening and overwritten from the controls when OK is pressed.
UserForm g_usermodify_form;

// The MAC address is missing here on purpose: gui_usermodify_init sets its box and
// gui_user_form_store reads it.
const SheetBinding kFields[] = {
    {USERMODIFY_NAME, SHEET_FIELD(UserForm, name), SHOW_TEXT},
    {USERMODIFY_PASSWORD, SHEET_FIELD(UserForm, password), SHOW_TEXT},
    {USERMODIFY_CONFIRM, SHEET_FIELD(UserForm, confirm), SHOW_TEXT},
    {USERMODIFY_LEVEL, SHEET_FIELD(UserForm, level), SHOW_ITEM_VALUE, {}, {}, SheetOptions(g_user_form_levels, K::SECTION)},
    {USERMODIFY_PATTERN_ON, SHEET_FIELD(UserForm, pattern_unlock), SHOW_CHECK},
};

// Turns the codes of gui_user_name_check and gui_passwd_check into messages, each with the field
// it concerns.
const ResultRow kErrors[] = {
    {USER_ERR_MISMATCH, K::passwdmismatch, BOX_ERROR, USERMODIFY_CONFIRM, USERMODIFY_CONFIRM},
    {USER_ERR_NAME_EMPTY, K::namenull, BOX_INFO, 0, USERMODIFY_NAME},
    {USER_ERR_NAME_REFUSED, K::invalidname, BOX_INFO, 0, USERMODIFY_NAME},
    {USER_ERR_NAME_USED, K::nameused, BOX_INFO, 0, USERMODIFY_NAME},
    {USER_ERR_OLD_PASSWORD, K::oldpasswderror, BOX_ERROR, 0, 0},
    {USER_ERR_PASSWORD_EMPTY, K::passwdnull, BOX_ERROR, 0, USERMODIFY_PASSWORD},
    {USER_ERR_PASSWORD_WEAK, K::passwdinvalid, BOX_ERROR, 0, USERMODIFY_PASSWORD},
    {USER_ERR_NAME_RESERVED, K::name_invalid, BOX_INFO, 0, USERMODIFY_NAME},
};

// Rows the change mode moves, each control with its caption where it has one.
const int kLevelRow[] = {USERMODIFY_LEVEL, gui_caption_id(USERMODIFY_LEVEL)};
const int kLowerRows[] = {USERMODIFY_MAC, gui_caption_id(USERMODIFY_MAC), USERMODIFY_PATTERN_TIP, USERMODIFY_PATTERN_ON,
                          USERMODIFY_PATTERN_SET};
// The password field itself is not among these. It stays visible in both modes and is only
// disabled outside the change mode.
const int kChangeRows[] = {USERMODIFY_LEVEL_TITLE, USERMODIFY_TIP, USERMODIFY_STRENGTH, USERMODIFY_CONFIRM,
                           gui_caption_id(USERMODIFY_CONFIRM)};
// These two are enabled and disabled together by the change mode.
const int kPasswordRows[] = {USERMODIFY_PASSWORD, USERMODIFY_CONFIRM};
const int kPatternRows[] = {USERMODIFY_PATTERN_TIP, USERMODIFY_PATTERN_ON, USERMODIFY_PATTERN_SET};

bool ValidUser(int user) { return user >= 0 && user < USER_COUNT; }
bool IsAdmin() { return g_usermodify_index == 0; }

// The layout's y of a key (0 when it is missing).
int LayoutY(const SheetKey& key) {
    int x = 0, y = 0, w = 0, h = 0;
    gui_res_rect(key.section, key.name, &x, &y, &w, &h);
    return y;
}

// Puts control id at its layout y less up, its x and size as they are.
void MoveUp(HWND dialog, const SheetKey& key, int id, int up) {
    // The control's present place supplies x and size only. The y is worked out from the layout
    // each time, so switching the mode back and forth does not add up shifts.
    Rect r{};
    if (!gui_ctrl_rect(dialog, id, &r)) return;
    // The key is asked for a second time because LayoutY gives 0 for a missing key, which would
    // put the control at the top of the dialog.
    if (const int y = LayoutY(key); gui_res_rect(key.section, key.name, nullptr, nullptr, nullptr, nullptr))
        gui_ctrl_move(dialog, id, r.left, y - up, r.right - r.left, r.bottom - r.top);
}

void gui_usermodify_before_rows(HWND, LPARAM) {
    // Runs before the rows are made, since ReadForm and gui_usermodify_init both depend on this
    // index. The flags are cleared so that nothing carries over from an earlier opening.
    g_usermodify_index = g_user_edit_index;
    g_usermodify_change_passwd = 0;
    g_usermodify_pattern_set = 0;
}

int ReadForm(UserForm* form) {
    UserForm& f = *form;
    // Clearing first also supplies the terminating zeros for the two passwords copied below
    // without one.
    f = UserForm{};
    // An index outside the table leaves the form empty; gui_usermodify_check_save refuses it later
    // with -1.
    if (!ValidUser(g_usermodify_index)) return 0;
    const UserRecord& user = g_user_table.user[g_usermodify_index];
    // The precision keeps the read within the record's name, which has no terminating zero at full
    // length.
    std::snprintf(f.name, sizeof f.name, "%.*s", static_cast<int>(sizeof user.name), user.name);
    // The stored password goes into both fields, so an untouched form has a matching confirmation
    // and saves the same password again.
    std::memcpy(f.password, user.password, sizeof user.password);
    std::memcpy(f.confirm, user.password, sizeof user.password);
    f.level = user.level;
    gui_mac_to_text(f.mac, user.mac, sizeof f.mac);
    f.pattern_unlock = user.pattern_unlock ? 1 : 0;
    return 0;
}

// The administrator's name is fixed: plain text in the name's place.
void ShowAdminName(HWND dialog) {
    const HWND edit = gui_sheet_ctrl(dialog, USERMODIFY_NAME);
    if (!gui_window_valid(edit)) return;
    // The new text takes over the field's id, so the edit has to go first; otherwise two controls
    // would answer to USERMODIFY_NAME.
    mg_DestroyWindow(edit);
    const SheetCtrl text{K::username, USERMODIFY_NAME, "static", ST_TEXT_VCENTER, EX_FRAMED, LOOK_PLAIN, {}, {}, -1, true};
    gui_sheet_create_row(dialog, text, nullptr);
    gui_ctrl_set_text(dialog, USERMODIFY_NAME, g_usermodify_form.name);
}

void gui_usermodify_init(HWND dialog) {
    // The password can be typed only after the change link has been clicked.
    for (int id : kPasswordRows) gui_ctrl_enable(dialog, id, false);
    // The link's text in the system's black.
    SetWindowElementAttr(gui_sheet_ctrl(dialog, USERMODIFY_CHANGE), WEA_KIND_COLOR, WEC_FC_CONTROL_NORMAL,
                         SysPixelIndex[16], nullptr);
    // The administrator keeps his name and has no level; only he has the pattern.
    if (IsAdmin()) ShowAdminName(dialog);
    for (int id : kLevelRow) gui_ctrl_show(dialog, id, !IsAdmin());
    for (int id : kPatternRows) gui_ctrl_show(dialog, id, IsAdmin());
    // Without the pattern unlock there is no pattern to redraw, so its button waits for the box to
    // be ticked.
    if (IsAdmin() && !g_usermodify_form.pattern_unlock) gui_ctrl_enable(dialog, USERMODIFY_PATTERN_SET, false);
    // The dialog opens with the change rows hidden and the rows below them moved up.
    gui_usermodify_show_rows(dialog, 0);
    gui_ctrl_send(dialog, USERMODIFY_STRENGTH, TRACKBAR_SETPOS, 0, 0);
    gui_ctrl_set_text(dialog, USERMODIFY_TIP, gui_res_caption("commons", "passwd_rule"));
    // The box is not among the bound fields, so its text is set here.
    gui_ctrl_set_text(dialog, USERMODIFY_MAC, g_usermodify_form.mac);
}

void OnChangeMode(HWND dialog, int) {
    g_usermodify_change_passwd = !g_usermodify_change_passwd;
    gui_usermodify_show_rows(dialog, g_usermodify_change_passwd);
    // Follows the flag just switched, so the fields can be typed in exactly while the change rows
    // show.
    for (int id : kPasswordRows) gui_ctrl_enable(dialog, id, g_usermodify_change_passwd != 0);
}

void OnPassword(HWND dialog, int) {
    char name[sizeof(UserRecord::name) + 1] = "";
    // The administrator's name is a fixed text and cannot have been edited, so the table's name is
    // used. Others are rated against the name as it is typed now.
    if (IsAdmin())
        gui_user_name_of(g_user_table.user[0], name);
    else
        gui_ctrl_get_text(dialog, USERMODIFY_NAME, name, sizeof name);
    gui_passwd_strength_show(dialog, USERMODIFY_PASSWORD, USERMODIFY_STRENGTH, name);
}

int DrawPattern(HWND dialog) {
    const int result = gui_unlockset_open(dialog, 0);
    // Any result but a cancel counts as a drawn pattern.
    g_usermodify_pattern_set = result == USERMODIFY_PATTERN_CANCELLED ? 0 : 1;
    return result;
}

// Ticked, the box asks for a pattern first; cancelling it unticks the box.
void OnPatternBox(HWND dialog, int) {
    const bool ticked = gui_ctrl_checked(dialog, USERMODIFY_PATTERN_ON);
    // Unticking does not open the pattern dialog, as the second test runs only for a ticked box.
    if (ticked && DrawPattern(dialog) == USERMODIFY_PATTERN_CANCELLED) {
        gui_ctrl_set_check(dialog, USERMODIFY_PATTERN_ON, false);
        return;
    }
    gui_ctrl_enable(dialog, USERMODIFY_PATTERN_SET, ticked);
    // Also set when the box is unticked, which does no harm: saving looks at the box as well
    // before it copies a pattern.
    g_usermodify_pattern_set = 1;
}

void OnSetPattern(HWND dialog, int) { DrawPattern(dialog); }

// The check's result decides the end: 0 closes the dialog, and a refusal leaves it open with the
// typed values.
void OnOk(HWND dialog, int) { gui_user_form_end(dialog, gui_usermodify_check_save(dialog), gui_usermodify_show_error); }

const SheetCommand kCommands[] = {
    {USERMODIFY_OK, BUTTON_N_CLICKED, OnOk},
    {USERMODIFY_PASSWORD, SLEDIT_N_UPDATE, OnPassword},
    {USERMODIFY_CHANGE, STATIC_N_CLICKED, OnChangeMode},
    {USERMODIFY_PATTERN_ON, BUTTON_N_CLICKED, OnPatternBox},
    {USERMODIFY_PATTERN_SET, BUTTON_N_CLICKED, OnSetPattern},
};
const SheetKeyRow kKeys[] = {{SHEET_KEY_ESC, KEY_CLOSES}};

// The steps depend on each other: before_rows sets the index that ReadForm uses, and ReadForm
// fills the form that on_init shows.
const SheetDef kSheet = SheetDef(K::win_usermodify, SHEET_MODAL, SHEET_CENTRED_ON_OUTPUT)
                            .styled(ST_DIALOG, EX_NONE)
                            .painted(BACK_DIALOG)
                            .bitmaps(kPictureKeys, g_pictures)
                            .rows(kRows)
                            .commands(kCommands)
                            .bindings(kFields)
                            .form_record<ReadForm>(&g_usermodify_form)
                            .before_rows(gui_usermodify_before_rows)
                            .on_init(gui_usermodify_init)
                            .on_close(gui_user_table_reread)
                            .keys(kKeys);

}  // namespace

int gui_usermodify_open(HWND owner) { return gui_sheet_open(kSheet, gui_usermodify_proc, owner); }

LRESULT gui_usermodify_proc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam) {
    return gui_sheet_proc(kSheet, dialog, message, wParam, lParam);
}

void gui_usermodify_show_rows(HWND dialog, int changeMode) {
    // The room of the level row (the administrator has none) and of the
    // confirmation, strength and rule rows, as the layout places them.
    const int levelStep = IsAdmin() ? LayoutY(K::usermac) - LayoutY(K::level) : 0;
    const int hidden = levelStep + LayoutY(K::level) - LayoutY(K::confirm);
    const int levelUp = changeMode ? 0 : hidden;
    // In the change mode the administrator's lower rows still close the gap of the missing level
    // row: in the same example usermac goes from 240 to 200. For other users they stay where the
    // layout puts them.
    const int lowerUp = changeMode ? levelStep : hidden;
    MoveUp(dialog, K::level, USERMODIFY_LEVEL, levelUp);
    MoveUp(dialog, K::level_title, gui_caption_id(USERMODIFY_LEVEL), levelUp);
    MoveUp(dialog, K::usermac, USERMODIFY_MAC, lowerUp);
    MoveUp(dialog, K::usermac_title, gui_caption_id(USERMODIFY_MAC), lowerUp);
    MoveUp(dialog, K::patterntip, USERMODIFY_PATTERN_TIP, lowerUp);
    MoveUp(dialog, K::enable_pattern, USERMODIFY_PATTERN_ON, lowerUp);
    MoveUp(dialog, K::set_pattern, USERMODIFY_PATTERN_SET, lowerUp);
    for (int id : kChangeRows) gui_ctrl_show(dialog, id, changeMode != 0);
}

int gui_usermodify_check_save(HWND dialog) {
    if (!ValidUser(g_usermodify_index)) return -1;
    // The edit is made in a fresh private table, so a refusal at any later step leaves both the
    // back end and g_user_table unchanged.
    auto table = std::make_unique<UserTable>();
    gui_output_ctx_select(g_CurOutput);
    sc_if_get_user_cfg(table.get());
    if (!gui_user_form_store(kSheet, dialog, &g_usermodify_form, USERMODIFY_MAC)) return USER_FORM_REFUSED;
    const UserForm& f = g_usermodify_form;
    UserRecord& user = table->user[g_usermodify_index];
    // The administrator's name is not taken from the form at all.
    if (!IsAdmin()) {
        const int named = gui_user_name_check(*table, g_usermodify_index, f.name);
        if (named != 0) return named;
        // Cleared first so that a shorter name leaves no tail: "operator" changed to "bob" must
        // not keep "rator" behind the new name's end.
        std::memset(user.name, 0, sizeof user.name);
        std::memcpy(user.name, f.name, strnlen(f.name, sizeof user.name));
    }
    char name[sizeof(UserRecord::name) + 1];
    // Taken from the record after the rename, so the password is checked against the name it will
    // be saved with.
    gui_user_name_of(user, name);
    const int checked = gui_passwd_check(name, f.password, f.confirm);
    if (checked != 0) return checked;
    gui_user_set_password(&user, f.password);
    // A new level brings that level's default rights.
    if (!IsAdmin() && f.level != user.level) gui_user_set_level(&user, f.level);
    gui_text_to_mac(f.mac, user.mac);
    if (IsAdmin()) {
        const bool ticked = f.pattern_unlock != 0;
        if (ticked && g_usermodify_pattern_set == 1) {
            char pattern[PATTERN_TEXT_SIZE] = {};
            // The pattern is fetched only now, at saving, and the record takes as many bytes as
            // its field holds.
            gui_unlockset_get_pattern(pattern);
            std::memcpy(user.pattern, pattern, sizeof user.pattern);
        }
        // Unticking switches the unlock off but leaves the stored pattern's bytes in the record.
        user.pattern_unlock = ticked ? 1 : 0;
    }
    gui_output_ctx_select(g_CurOutput);
    // 0 closes the dialog through OnOk; another result is passed to gui_usermodify_show_error.
    return sc_if_set_user_cfg(table.get());
}

void gui_usermodify_show_error(HWND dialog, int code) { gui_result_tell(dialog, kErrors, code); }
