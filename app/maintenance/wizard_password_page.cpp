// The set-up wizard's password page.
#include "app/maintenance/wizard_password_page.h"

#include <cstring>

#include "app/frame/main_window.h"
#include "app/frame/password_checks.h"
#include "app/frame/unlock_setup.h"
#include "app/kit/channel_set.h"
#include "app/kit/message_hints.h"
#include "app/kit/output_context.h"
#include "app/kit/sheet_verbs.h"
#include "app/kit/sheet_widgets.h"
#include "app/maintenance/layout_keys.h"
#include "app/maintenance/setup_wizard.h"
#include "app_services.h"
#include "backend/sc_interface.h"
#include "edit.h"
#include "message.h"
#include "message_box.h"
#include "message_numbers.h"
#include "outputs.h"
#include "trackbar.h"

// Lets the user change the password and unlock pattern of user 0 from the wizard. Each load reads
// the device's user table into g_user_table and starts with blank password fields; ticking the
// change box opens them, and edits arm Save. Save reads the table again, checks the old password,
// the new one and its confirmation in that order, then writes the changed table back to the
// device. g_wizard_pattern_set carries the news that a pattern was drawn from the pattern handlers
// to Save. Device calls work on the selected output, so the output is selected before the table is
// read or written.
int32_t g_wizard_pattern_set;

namespace {

using K = layout::wizard_passwd;

// Two sets of three faces, the first for the set-pattern button and the second for the guide
// buttons. The order must match kPictureKeys, since the same values index the loaded bitmaps.
enum : int { kHandle, kHandleHilite, kHandleDisabled, kGuide, kGuideHilite, kGuideDisabled, kPictureCount };
const SheetPicture kPictureKeys[kPictureCount] = {K::handle_bmp,     K::handle_hov_bmp,    K::handle_dis_bmp,
                                                  K::guide_main_bmp, K::guide_main_bmp_hi, K::guide_main_bmp_dis};
Bitmap g_bitmaps[kPictureCount];

constexpr int kPasswordMax = 16;
constexpr int kSoftKeyboardAbove = 2;
// The answer of gui_unlockset_open that means no pattern was taken; any other answer is treated as
// a pattern drawn.
constexpr int kPatternCancelled = 2;

constexpr SheetFaces kGuideFaces{kGuide, kGuideHilite, kGuideDisabled};
const SheetCtrl kRows[] = {
    {K::setpasswd_title, WIZARD_PASSWD_TITLE, "static", ST_FIELD_TITLE, EX_TITLE_TEXT, LOOK_TEXT},
    // The password fields and their titles are made off: the change box
    // turns them on.
    gui_title_style(gui_field_row(K::setpasswd_static_title, K::setpasswd_static, WIZARD_PASSWD_CHANGE, "button",
                                  ST_CHECK, EX_NONE),
                    ST_TEXT_VCENTER, EX_FRAMED),
    gui_title_style(gui_field_row(K::setpasswd_old_title, K::setpasswd_old, WIZARD_PASSWD_OLD, "sledit", ST_PASSWORD_OFF),
                    ST_TEXT_VCENTER_OFF, EX_FRAMED),
    gui_title_style(gui_field_row(K::setpasswd_input_title, K::setpasswd_input, WIZARD_PASSWD_NEW, "sledit", ST_PASSWORD_OFF),
                    ST_TEXT_VCENTER_OFF, EX_FRAMED),
    gui_title_style(
        gui_field_row(K::setpasswd_check_title, K::setpasswd_check, WIZARD_PASSWD_CONFIRM, "sledit", ST_PASSWORD_OFF),
        ST_TEXT_VCENTER_OFF, EX_FRAMED),
    {K::passwdlevel, WIZARD_PASSWD_LEVEL, "static", ST_TEXT_VCENTER_OFF, EX_FRAMED},
    {K::strength, WIZARD_PASSWD_STRENGTH, "trackbar", ST_STRENGTH_BAR, EX_TRANSPARENT, LOOK_PLAIN, {}, {0, 3}},
    {K::patterntip, WIZARD_PASSWD_PATTERN_TIP, "static", ST_FIELD_TITLE_HIDDEN, EX_FRAMED},
    gui_field(K::enable_pattern, WIZARD_PASSWD_PATTERN, "button", ST_CHECK_HIDDEN, EX_NONE),
    {K::set_pattern, WIZARD_PASSWD_SET_PATTERN, "button", ST_PICTURE_BUTTON_HIDDEN, EX_NONE, LOOK_PLAIN,
     {kHandle, kHandleHilite, kHandleDisabled}},
    {K::passwdtipbmp, WIZARD_PASSWD_TIP_PICTURE, "static", ST_PICTURE_REAL_HIDDEN, EX_FRAMED},
    {K::passwdtip, WIZARD_PASSWD_TIP, "static", ST_TEXT_MULTILINE_HIDDEN, EX_FRAMED, LOOK_RULE},
    {K::setpasswd_prevstep, WIZARD_PREVIOUS, "containerbts", ST_TILE_TWO_IMAGES, EX_NONE, LOOK_PLAIN, kGuideFaces},
    {K::setpasswd_nextstep, WIZARD_SAVE, "containerbts", ST_TILE_TWO_IMAGES, EX_NONE, LOOK_PLAIN, kGuideFaces},
    {K::setpasswd_cancel, WIZARD_CLOSE, "containerbts", ST_TILE_TWO_IMAGES, EX_NONE, LOOK_PLAIN, kGuideFaces},
};

// What the page reads back: the three passwords and the two boxes.
struct PasswdForm {
    // Each buffer has one byte more than the limit in kFields: 16 characters and the closing zero
    // make 17.
    char old_password[kPasswordMax + 1];
    char password[kPasswordMax + 1];
    char confirm[kPasswordMax + 1];
    int32_t change;
    int32_t pattern;
};
// The record the sheet loads through ReadForm. Save works on a copy of it.
PasswdForm g_passwd_form;
const SheetBinding kFields[] = {
    {WIZARD_PASSWD_OLD, SHEET_FIELD(PasswdForm, old_password), SHOW_TEXT, {0, kPasswordMax}},
    {WIZARD_PASSWD_NEW, SHEET_FIELD(PasswdForm, password), SHOW_TEXT, {0, kPasswordMax}},
    {WIZARD_PASSWD_CONFIRM, SHEET_FIELD(PasswdForm, confirm), SHOW_TEXT, {0, kPasswordMax}},
    {WIZARD_PASSWD_CHANGE, SHEET_FIELD(PasswdForm, change), SHOW_CHECK},
    {WIZARD_PASSWD_PATTERN, SHEET_FIELD(PasswdForm, pattern), SHOW_CHECK},
};

// Each show starts from the stored table: empty fields, the change box
// clear, the pattern box as user 0 has it.
int ReadForm(PasswdForm* record) {
    gui_output_ctx_select(g_CurOutput);
    sc_if_get_user_cfg(&g_user_table);  // a failed read keeps the table in hand
    PasswdForm form{};
    // Turned into exactly 0 or 1, whatever non-zero value the table holds. The other fields stay
    // zero, so stored passwords are not put into the form.
    form.pattern = g_user_table.user[0].pattern_unlock ? 1 : 0;
    *record = form;
    // Returns 0 even after a failed read, so the page is then filled from the table already in
    // memory.
    return 0;
}

// The level text and strength bar describe the new password, so they are switched together with
// its field.
void EnableChange(HWND page, bool on, bool withOld = true) {
    if (withOld) gui_enable_labeled_ctrl(page, on ? 1 : 0, WIZARD_PASSWD_OLD);
    gui_enable_labeled_ctrl(page, on ? 1 : 0, WIZARD_PASSWD_NEW);
    gui_enable_labeled_ctrl(page, on ? 1 : 0, WIZARD_PASSWD_CONFIRM);
    gui_ctrl_enable(page, WIZARD_PASSWD_LEVEL, on);
    gui_ctrl_enable(page, WIZARD_PASSWD_STRENGTH, on);
}
// The titles are the fields' own rows: their ids are not the fields' + 256.
void EnableTitles(HWND page, bool on, bool withOld = true) {
    if (withOld) gui_ctrl_enable(page, WIZARD_PASSWD_OLD_TITLE, on);
    gui_ctrl_enable(page, WIZARD_PASSWD_NEW_TITLE, on);
    gui_ctrl_enable(page, WIZARD_PASSWD_CONFIRM_TITLE, on);
}
// Both calls are needed, because enabling a field with its label does not reach the separately
// numbered titles on this page.
void SetEditable(HWND page, bool on) {
    EnableChange(page, on);
    EnableTitles(page, on);
}

// Save is off when the page is shown, goes on with the first edit and goes off again after a
// completed save.
void ArmSave(HWND page, bool on) { gui_ctrl_enable(page, WIZARD_SAVE, on); }

void gui_wizard_passwd_create(HWND page) {
    // Cleared when the controls are made, so a pattern drawn on an earlier page does not count for
    // this one.
    g_wizard_pattern_set = 0;
    for (int id : {WIZARD_PASSWD_OLD, WIZARD_PASSWD_NEW, WIZARD_PASSWD_CONFIRM})
        gui_ctrl_send(page, id, SLEDIT_SETUSERWORD, kSoftKeyboardAbove, 0);
    const int buttons[] = {WIZARD_PREVIOUS, WIZARD_SAVE, WIZARD_CLOSE};
    gui_wizard_guide_text(page, buttons, 3, WIZARD_SAVE);
}

void gui_wizard_passwd_show(HWND page) {
    gui_ctrl_send(page, WIZARD_PASSWD_STRENGTH, TRACKBAR_SETRANGE, 0, 3);
    gui_ctrl_send(page, WIZARD_PASSWD_STRENGTH, TRACKBAR_SETPOS, 0, 0);
    // The form starts with the change box clear, and the fields have to agree with it.
    SetEditable(page, false);
    // If the rule text is not found, the tip keeps the text it has.
    if (const char* rule = gui_res_caption_found("commons", "passwd_rule")) gui_ctrl_set_text(page, WIZARD_PASSWD_TIP, rule);
    if (!g_user_table.user[0].pattern_unlock) gui_ctrl_enable(page, WIZARD_PASSWD_SET_PATTERN, false);
    ArmSave(page, false);
    // The password fields and Save have just been switched off, so the focus goes to Close, which
    // is still usable.
    gui_ctrl_focus(page, WIZARD_CLOSE);
}

// The fields follow the box both ways, and clearing it arms Save just as ticking it does.
void gui_wizard_passwd_change_toggled(HWND page, int) {
    if (gui_sheet_loading(page)) return;
    SetEditable(page, gui_ctrl_checked(page, WIZARD_PASSWD_CHANGE));
    ArmSave(page, true);
}

// Finds the name for the strength rating by the current output's slot. A user number outside the
// table, such as -1 or USER_COUNT, falls back to user 0. The result points into g_user_table, so a
// later read of the table can change the text under it.
const char* LoggedInName() {
    const int user = g_login_user[gui_output_cur_slot()];
    if (user < 0 || user >= USER_COUNT) return g_user_table.user[0].name;
    return g_user_table.user[user].name;
}

// Runs on each update of the new password field, so the bar follows the typing; Save makes its own
// rating and does not use the bar.
void gui_wizard_passwd_strength(HWND page, int) {
    if (gui_sheet_loading(page)) return;
    gui_passwd_strength_show(page, WIZARD_PASSWD_NEW, WIZARD_PASSWD_STRENGTH, LoggedInName());
    ArmSave(page, true);
}

void Typed(HWND page, int) {
    if (!gui_sheet_loading(page)) ArmSave(page, true);
}

void gui_wizard_passwd_pattern_toggled(HWND page, int) {
    if (gui_sheet_loading(page)) return;
    const bool on = gui_ctrl_checked(page, WIZARD_PASSWD_PATTERN);
    // The pattern window opens only when the box was just ticked, since the test stops at a clear
    // box. A cancel takes the tick back and forgets any pattern drawn before; otherwise the
    // set-pattern button follows the box.
    if (on && gui_unlockset_open(page, 0) == kPatternCancelled) {
        gui_ctrl_set_check(page, WIZARD_PASSWD_PATTERN, false);
        g_wizard_pattern_set = 0;
    } else {
        gui_ctrl_enable(page, WIZARD_PASSWD_SET_PATTERN, on);
        // This is also set when the box is cleared, which has no effect on the stored pattern,
        // because Save copies one only with the box ticked.
        g_wizard_pattern_set = 1;
    }
    ArmSave(page, true);
}

void gui_wizard_passwd_set_pattern(HWND page, int) {
    // A cancel here leaves the flag alone, so a pattern drawn earlier on the page still counts.
    if (gui_unlockset_open(page, 0) != kPatternCancelled) g_wizard_pattern_set = 1;
    ArmSave(page, true);
}

void Previous(HWND, int) { gui_wizard_step(gui_wizard_step_before_password()); }

// Shows the message first, then puts the user back in the field at fault. The clear argument is
// set for a wrong old password or confirmation, while an empty or weak new password keeps its text
// for editing.
void Refuse(HWND page, const char* key, int focus, bool clear) {
    gui_msgbox_key(key, page, K::SECTION, 0x10);
    if (clear) gui_ctrl_set_text(page, focus, "");
    gui_ctrl_focus(page, focus);
}

void gui_wizard_passwd_paint_bk(HWND page, HDC hdc, const Rect* rect) {
    gui_wizard_page_paint_bk(page, hdc, rect, K::SECTION, COLOR_GRID_LINE);
}

// The old password and the confirmation just arm Save; the new password has its own handler
// because it also updates the strength bar.
const SheetCommand kCommands[] = {
    {WIZARD_CLOSE, NOTIFY_ANY, gui_wizard_on_page_close},
    {WIZARD_SAVE, NOTIFY_ANY, gui_wizard_passwd_save},
    {WIZARD_PREVIOUS, NOTIFY_ANY, Previous},
    {WIZARD_PASSWD_OLD, SLEDIT_N_UPDATE, Typed},
    {WIZARD_PASSWD_CONFIRM, SLEDIT_N_UPDATE, Typed},
    {WIZARD_PASSWD_CHANGE, NOTIFY_ANY, gui_wizard_passwd_change_toggled},
    {WIZARD_PASSWD_NEW, SLEDIT_N_UPDATE, gui_wizard_passwd_strength},
    {WIZARD_PASSWD_PATTERN, NOTIFY_ANY, gui_wizard_passwd_pattern_toggled},
    {WIZARD_PASSWD_SET_PATTERN, NOTIFY_ANY, gui_wizard_passwd_set_pattern},
};

}  // namespace

// The record and the bindings belong together: ReadForm fills g_passwd_form, and kFields says
// which control shows which member.
const SheetDef g_wizard_passwd_sheet = SheetDef(K::setpasswd_title, SHEET_PAGE, SHEET_AT_LAYOUT)
                                           .bitmaps(kPictureKeys, g_bitmaps)
                                           .rows(kRows)
                                           .commands(kCommands)
                                           .bindings(kFields)
                                           .form_record<ReadForm>(&g_passwd_form)
                                           .create_controls(gui_wizard_passwd_create)
                                           .on_show(gui_wizard_passwd_show)
                                           .on_erase(gui_wizard_passwd_paint_bk)
                                           .ignores(IGNORE_CAPTION_DOUBLE_CLICK)
                                           .showpage_answer(0);

LRESULT gui_wizard_passwd_proc(HWND page, UINT message, WPARAM wParam, LPARAM lParam) {
    return gui_sheet_proc(g_wizard_passwd_sheet, page, message, wParam, lParam);
}

// Nothing in g_user_table is altered until all the checks have passed, so a refusal leaves the
// table as it was just read. The refusals and failures return early and leave Save armed.
void gui_wizard_passwd_save(HWND page, int) {
    gui_output_ctx_select(g_CurOutput);
    // Without the device's table there is nothing to save into: the user
    // hears so, and Save stays armed for another try.
    if (sc_if_get_user_cfg(&g_user_table) == -1) {
        gui_msgbox_key(K::usersunread.name, page, K::SECTION, 0x10);
        return;
    }
    // The page's values are read into a local copy, so the passwords typed do not stay in
    // g_passwd_form.
    PasswdForm form = g_passwd_form;
    if (gui_sheet_store(page, &form) != 0) return;
    // A reference, not a copy: the changes below go straight into the table that is sent to the
    // device.
    UserRecord& admin = g_user_table.user[0];
    if (form.change) {
        // The comparison is bounded by the stored field's size, so it also works for a stored
        // password that fills the field with no closing zero.
        if (std::strncmp(form.old_password, admin.password, sizeof admin.password) != 0) {
            Refuse(page, K::oldpasswderror.name, WIZARD_PASSWD_OLD, true);
            return;
        }
        // Starts at a value that is not a rating, so a call that leaves it untouched cannot be
        // taken for weak, which is 0.
        int32_t level = -1;
        const int rated = sc_get_passwd_level(admin.name, form.password, &level);
        // Tested before the rating is looked at, so an empty password gets its own message instead
        // of the one for a weak password.
        if (!form.password[0]) {
            Refuse(page, K::passwdnull.name, WIZARD_PASSWD_NEW, false);
            return;
        }
        // Weak is the device's rating; one it cannot give leaves the
        // decision to its store.
        if (rated == 0 && level == 0) {
            Refuse(page, K::passwdinvalid.name, WIZARD_PASSWD_NEW, false);
            return;
        }
        if (std::strncmp(form.password, form.confirm, sizeof admin.password) != 0) {
            Refuse(page, K::setpasswd_clue.name, WIZARD_PASSWD_CONFIRM, true);
            return;
        }
        // The field is cleared first because the copy leaves out the closing zero. Without this,
        // writing 5 characters over an old password of 8 would leave the last 3 of the old one
        // behind.
        std::memset(admin.password, 0, sizeof admin.password);
        std::memcpy(admin.password, form.password, strnlen(form.password, sizeof admin.password));
        // The stored pattern is replaced only when the box is ticked and a pattern was set on this
        // page; otherwise the device's pattern goes back unchanged.
        if (form.pattern && g_wizard_pattern_set) {
            char pattern[10] = {};
            gui_unlockset_get_pattern(pattern);
            std::memcpy(admin.pattern, pattern, sizeof admin.pattern);
        }
        admin.pattern_unlock = form.pattern ? 1 : 0;
        // Selected again right before the write, so it goes to the current output whatever the
        // calls in between have selected.
        gui_output_ctx_select(g_CurOutput);
        // After a failed write the table in memory already holds the new password, but the next
        // Save reads the device's table over it before comparing.
        if (sc_if_set_user_cfg(&g_user_table) == -1) {
            gui_msgbox_key("savefailed", page, "commons", 0x10);
            return;
        }
        ChannelSet cameras{};
        sc_get_dev_chan_set(&cameras);
        // The offer to pass the password on to cameras is made only when the device reports at
        // least one channel in the set.
        if (!big_bit_empty(&cameras)) gui_passwd_ask_sync(page, form.password);
        // Reset so that the rating from before the store cannot be mistaken for this one. A
        // password the device could not rate earlier gets this far and may turn out weak now.
        level = -1;
        // One byte longer than the field and zeroed, so the text is closed even when the password
        // fills the field completely.
        char stored[sizeof admin.password + 1] = {};
        std::memcpy(stored, admin.password, sizeof admin.password);
        if (sc_get_passwd_level(admin.name, stored, &level) == 0 && level == 0) {
            // The new password is already stored at this point. Yes opens the new and confirm
            // fields for another one and keeps Save armed; any other answer accepts the weak
            // password and ends the save.
            if (gui_msgbox_ask_key(K::defpasswd_tip.name, page, K::SECTION) == IDYES) {
                gui_ctrl_set_check(page, WIZARD_PASSWD_CHANGE, true);
                for (int id : {WIZARD_PASSWD_NEW, WIZARD_PASSWD_CONFIRM}) gui_enable_labeled_ctrl(page, 1, id);
                // The last argument leaves the old password's title as it is, matching the loop
                // above, which does not touch the old field.
                EnableTitles(page, true, false);
                gui_ctrl_focus(page, WIZARD_PASSWD_NEW);
                return;
            }
        }
    }
    ArmSave(page, false);
}
