// The login sheet of section "login".
#include "app/frame/login_sheet.h"

#include <ctime>
#include <string>

#include "app/frame/default_passwd.h"
#include "app/frame/layout_keys.h"
#include "app/frame/main_window.h"
#include "app/frame/top_bar.h"
#include "app/kit/draw_helpers.h"
#include "app/kit/message_hints.h"
#include "app/kit/output_context.h"
#include "app/kit/sheet.h"
#include "app/kit/sheet_verbs.h"
#include "app/kit/sheet_widgets.h"
#include "backend/sc_interface.h"
#include "crt_time.h"
#include "button.h"
#include "combobox.h"
#include "dc.h"
#include "dialog.h"
#include "edit.h"
#include "message.h"
#include "message_box.h"
#include "message_numbers.h"
#include "outputs.h"
#include "static.h"
#include "timer.h"
#include "window.h"
#include "window_attributes.h"
#include "window_show_move.h"

int g_login_fail_count[LOGIN_USERS];
int64_t g_login_fail_time[LOGIN_USERS];
int g_login_locked[LOGIN_USERS];
int g_login_lock_ticks[LOGIN_USERS];
int g_login_sel_user;
int64_t (*g_login_clock)(void) = [] { return _time64(nullptr); };
int g_login_guide_shown;
Bitmap g_login_bitmaps[LOGIN_BITMAP_COUNT];

namespace {

using K = layout::login;

constexpr int kTipBytes = 128;
constexpr int kErrorBytes = 1024;
constexpr int kCornerSize = 40;  // the hidden close corner at the bottom left
constexpr int kLockTicks = 10;   // 100-ms steps: a second of a lock

// The seven pictures of the sheet, then Log In's disabled face.
enum : int { kButton, kButtonHilite, kLock, kWrong, kBackground, kVersion, kHelp, kButtonDisabled };
const SheetPicture kPictureKeys[LOGIN_BITMAP_COUNT] = {
    K::login_btn_bmp, K::login_btn_hi_bmp,  K::login_lock_bmp, K::login_wrong_bmp,
    K::login_bk_bmp,  K::login_version_bmp, K::login_help_bmp, K::login_btn_dis_bmp,
};

const SheetCtrl kRows[] = {
    {K::login_version, LOGIN_VERSION, "static", ST_PICTURE, EX_FRAMED, LOOK_PLAIN, {kVersion}, {}, -1, true},
    {K::login_title, LOGIN_TITLE, "static", ST_TEXT, EX_TITLE_TEXT, LOOK_TEXT_LIGHT},
    {K::username, LOGIN_USERNAME, "combobox", ST_COMBO_LIST, EX_FRAME},
    // The layout's caption is the field's grey tip; the field starts empty.
    gui_field(K::password, LOGIN_PASSWORD, "sledit", ST_PASSWORD, EX_FRAME),
    {K::lock_icon, LOGIN_LOCK_ICON, "static", ST_PICTURE, EX_FRAMED, LOOK_PLAIN, {kLock}},
    {K::lock_tipinfo, LOGIN_TIP, "static", ST_TEXT_HIDDEN, EX_TEXT_FONT13, LOOK_TIP},
    {K::guide, LOGIN_GUIDE, "button", ST_CHECK_HIDDEN, EX_NONE, LOOK_DIMMED},  // shown when the mode asks
    {K::help, LOGIN_HELP, "static", ST_LINK_RIGHT, EX_TRANSPARENT, LOOK_DIMMED},
    // Locked out, Log In looks as a button that takes no click does.
    {K::ok, LOGIN_OK, "button", ST_FACE_BUTTON, EX_LOGIN_BUTTON, LOOK_FACE_LIGHT_TEXT,
     {kButton, kButtonHilite, kButtonDisabled}},
};

// What the OK step reads: the user list's item, the start-up wizard box,
// the password.
struct LoginForm {
    int32_t item;
    int32_t guide;
    char password[LOGIN_PASSWD_LEN + 1];
};
const SheetBinding kFields[] = {
    {LOGIN_USERNAME, SHEET_FIELD(LoginForm, item), SHOW_ITEM_VALUE},
    {LOGIN_GUIDE, SHEET_FIELD(LoginForm, guide), SHOW_CHECK},
    {LOGIN_PASSWORD, SHEET_FIELD(LoginForm, password), SHOW_TEXT},
};

// The form as the controls show it now; no item chosen reads as -1.
LoginForm ReadForm(HWND sheet) {
    LoginForm form{};
    form.item = -1;
    gui_sheet_store(sheet, &form);
    return form;
}

bool OnMainOutput() { return g_CurOutput == g_MainOutput; }

int AttemptLimit(int user) { return user == 0 ? LOGIN_ADMIN_ATTEMPTS : LOGIN_USER_ATTEMPTS; }

bool UserIndexValid(int user) { return user >= 0 && user < LOGIN_USERS; }

bool LockRunning(int user) {
    return UserIndexValid(user) && g_login_locked[user] && g_login_lock_ticks[user] >= 0 &&
           g_login_lock_ticks[user] < LOGIN_LOCK_STEPS;
}

// The full-screen window whose timers count the locks: the main window.
HWND LockTimerOwner() { return GetTopFullScreenWindow(g_CurOutput); }

void SetTip(HWND sheet, const std::string& text) {
    gui_ctrl_send(sheet, LOGIN_TIP, MSG_SETTEXT, 0, reinterpret_cast<LPARAM>(text.c_str()));
}

void SetIcon(HWND sheet, int bitmap) {
    gui_ctrl_send(sheet, LOGIN_LOCK_ICON, STATIC_SETIMAGE, reinterpret_cast<WPARAM>(&g_login_bitmaps[bitmap]), 0);
}

void ClearPassword(HWND sheet) { gui_ctrl_send(sheet, LOGIN_PASSWORD, MSG_SETTEXT, 0, reinterpret_cast<LPARAM>("")); }

void FocusPassword(HWND sheet) {
    gui_ctrl_focus(sheet, LOGIN_PASSWORD);
}

// The countdown of a lock: the limit that locked the user and the seconds left.
void ShowLockTip(HWND sheet, int user) {
    const std::string text =
        gui_caption_format(gui_res_caption(K::SECTION, K::lock_tipinfo.name),
                           {std::to_string(AttemptLimit(user)), std::to_string(LOGIN_LOCK_STEPS - g_login_lock_ticks[user])},
                           kTipBytes);
    SetTip(sheet, text);
}

// The lock of the user in the list, or the free input of anyone else.
void ShowUserState(HWND sheet, int user) {
    if (LockRunning(user)) {
        ShowLockTip(sheet, user);
        SetIcon(sheet, kLock);
        gui_login_show_tip(sheet, MG_SW_SHOWRAISE);
        gui_login_enable_input(sheet, 0);
    } else {
        gui_login_show_tip(sheet, 0);
        gui_login_enable_input(sheet, 1);
    }
}

}  // namespace

void gui_login_fill_users(HWND sheet) {
    gui_output_ctx_select(g_CurOutput);
    sc_if_get_user_cfg(&g_user_table);
    // Each name's item value is its user's index in the table: a name
    // missing in the middle of the table moves no one's index.
    for (int user = 0; user < LOGIN_USERS; user++) {
        const UserRecord& record = g_user_table.user[user];
        if (!record.name[0]) continue;
        char name[128];
        std::snprintf(name, sizeof name, "%.*s", static_cast<int>(sizeof record.name), record.name);
        gui_ctrl_send(sheet, LOGIN_USERNAME, COMBOBOX_ADDITEM, static_cast<WPARAM>(user), reinterpret_cast<LPARAM>(name));
    }
    const int cur = g_CurOutput;
    g_login_sel_user = cur >= 0 && cur <= 3 ? g_last_login_user[cur] : 0;
    gui_ctrl_select(sheet, LOGIN_USERNAME, g_login_sel_user);
    gui_ctrl_set_check(sheet, LOGIN_GUIDE, true);
    ShowUserState(sheet, g_login_sel_user);
    gui_ctrl_focus(sheet, LOGIN_OK);
}

void gui_login_on_user_change(HWND sheet, int) {
    g_login_sel_user = ReadForm(sheet).item;
    ClearPassword(sheet);
    ShowUserState(sheet, g_login_sel_user);
}

namespace {

// Storing the start-up wizard switch when the box was changed.
void StoreGuideSwitch(int checked) {
    gui_output_ctx_select(g_CurOutput);
    GuiCfg gui{};
    sc_if_get_gui_cfg(&gui);
    if (checked == (gui.startup_wizard ? 1 : 0)) return;
    gui_output_ctx_select(g_CurOutput);
    gui.startup_wizard = checked;
    sc_if_set_gui_cfg(&gui);
}

void OnLoggedIn(HWND sheet, int user, int32_t handle, const LoginForm& form) {
    g_login_fail_count[user] = 0;
    const int cur = g_CurOutput;
    if (cur >= 0 && cur <= 3) g_last_login_user[cur] = user;
    const int slot = gui_output_cur_slot();
    g_login_user[slot] = user;
    g_login_handle[slot] = handle;
    g_logged_out[slot] = 0;
    g_logged_in[slot] = 1;
    gui_topbar_back_to_preview();
    StoreGuideSwitch(form.guide);
    int32_t level = -1;
    // A password the back end rates as a risk is let in with a warning: the
    // sheet has no other way forward for its user.
    if (sc_get_passwd_level(g_user_table.user[user].name, form.password, &level) == 0 && level == 0)
        gui_msgbox_key(K::login_passwd_risk.name, sheet, K::SECTION, 64);
    mg_SendMessage(sheet, MSG_CLOSE, 0, 0);
}

void LockOut(HWND sheet, int user) {
    SetTip(sheet, gui_caption_format("%s", {gui_res_caption(K::SECTION, K::userlocked.name)}, kTipBytes));
    SetIcon(sheet, kLock);
    gui_login_show_tip(sheet, MG_SW_SHOWRAISE);
    ClearPassword(sheet);
    g_login_locked[user] = 1;
    g_login_lock_ticks[user] = 0;
    gui_login_enable_input(sheet, 0);
    const HWND owner = LockTimerOwner();
    const int id = LOGIN_LOCK_TIMER_FIRST + user;
    if (IsTimerInstalled(owner, id))
        ResetTimer(owner, id, kLockTicks);
    else
        mg_SetTimer(owner, id, kLockTicks);
    g_login_fail_count[user] = 0;
}

void OnWrongPassword(HWND sheet, int user) {
    const int64_t now = g_login_clock();
    const int count = ++g_login_fail_count[user];
    if (count == 1) {
        g_login_fail_time[user] = now;
    } else if (now - g_login_fail_time[user] > LOGIN_FAIL_WINDOW) {
        g_login_fail_count[user] = 1;
        g_login_fail_time[user] = now;
    }
    const int limit = AttemptLimit(user);
    if (g_login_fail_count[user] == limit) {
        LockOut(sheet, user);
        return;
    }
    const char* chance = gui_res_caption_found(K::SECTION, K::login_err_passwd_chance.name);
    if (!chance) return;
    SetTip(sheet, gui_caption_format(chance, {std::to_string(limit - g_login_fail_count[user])}, kTipBytes));
    SetIcon(sheet, kWrong);
    gui_login_show_tip(sheet, MG_SW_SHOWRAISE);
    ClearPassword(sheet);
    FocusPassword(sheet);
}

}  // namespace

void gui_login_on_ok(HWND sheet, int) {
    gui_output_ctx_select(g_CurOutput);
    sc_if_get_user_cfg(&g_user_table);
    const LoginForm form = ReadForm(sheet);
    const int user = form.item;
    if (!UserIndexValid(user) || LockRunning(user)) return;

    int32_t handle = -1;
    mg_EnableWindow(sheet, FALSE);
    const int result = sc_user_login(&handle, g_user_table.user[user].name, form.password);
    mg_EnableWindow(sheet, TRUE);
    if (result == 0)
        OnLoggedIn(sheet, user, handle, form);
    else if (result == 3)
        OnWrongPassword(sheet, user);
    else
        gui_login_show_error(sheet, result);
}

// The hidden way out: a double click in the bottom-left corner closes the
// sheet while nobody has logged in on it.
void gui_login_on_click(HWND sheet, int x, int y) {
    Rect client{};
    mg_GetClientRect(sheet, &client);
    if (x < client.left + kCornerSize && y >= client.bottom - kCornerSize && !g_logged_in[gui_output_cur_slot()])
        mg_SendMessage(sheet, MSG_CLOSE, 0, 0);
}

// On another output than the main one the sheet is empty.
void gui_login_on_init(HWND sheet) {
    const int slot = gui_output_cur_slot();
    g_logged_in[slot] = 0;
    g_login_hwnd[slot] = sheet;
}

void gui_login_create_controls(HWND sheet) {
    if (!OnMainOutput()) return;
    gui_sheet_create_rows(sheet);
    if (g_login_guide_shown) gui_ctrl_show(sheet, LOGIN_GUIDE, true);
    gui_ctrl_send(sheet, LOGIN_PASSWORD, SLEDIT_SETTIP, 64,
                  reinterpret_cast<LPARAM>(gui_res_caption(K::SECTION, K::password.name)));
}

// Typing may have shown the characters: they are hidden again.
void gui_login_on_password_edit(HWND sheet, int) {
    const HWND field = gui_sheet_ctrl(sheet, LOGIN_PASSWORD);
    if (gui_window_valid(field)) IncludeWindowStyle(field, ES_PASSWORD);
}

// However the sheet ends: closed, or ended with the window that owns it.
void gui_login_on_close(HWND sheet) {
    const int slot = gui_output_cur_slot();
    if (g_login_hwnd[slot] == sheet) g_login_hwnd[slot] = HWND_INVALID;
}

namespace {

void OpenDefaultPasswd(HWND sheet, int) { gui_defaultpasswd_open(sheet); }

const SheetCommand kCommands[] = {
    {IDCANCEL, NOTIFY_ANY, gui_sheet_close},
    {LOGIN_OK, BUTTON_N_CLICKED, gui_login_on_ok},
    {LOGIN_USERNAME, COMBOBOX_N_SELECTED, gui_login_on_user_change},
    {LOGIN_PASSWORD, SLEDIT_N_UPDATE, gui_login_on_password_edit},
    {LOGIN_HELP, STATIC_N_CLICKED, OpenDefaultPasswd},
};

void BeforeRows(HWND sheet, LPARAM) { gui_login_on_init(sheet); }

void OnPointer(HWND sheet, UINT message, int x, int y, WPARAM) {
    if (message == MSG_LBUTTONDBLCLK) gui_login_on_click(sheet, x, y);
}

// The lock countdowns' timers are numbered by user; the main window has
// its own timers of the same ids.
LRESULT OnLockTimer(HWND sheet, WPARAM wParam, LPARAM) {
    if (wParam >= LOGIN_LOCK_TIMER_FIRST) gui_login_lock_timer(static_cast<int>(wParam), sheet);
    return 0;
}

const SheetMessage kMessages[] = {
    {MSG_TIMER, OnLockTimer},
};

const SheetDef kSheet = SheetDef(K::loginmenu_rect, SHEET_MODAL, SHEET_FULL_SCREEN)
                            .styled(ST_SHEET, EX_NONE)
                            .bitmaps(kPictureKeys, g_login_bitmaps)
                            .rows(kRows)
                            .rows_by_step()
                            .commands(kCommands)
                            .bindings(kFields)
                            .create_controls(gui_login_create_controls)
                            .on_init(gui_login_fill_users)
                            .on_release(gui_login_on_close)
                            .painted_picture(kBackground, true)
                            .before_rows(BeforeRows)
                            .on_pointer(OnPointer)
                            .messages(kMessages)
                            .ignores(IGNORE_RIGHT_CLICK);  // the right button does nothing here

}  // namespace

// On another output the sheet has no caption and no size.
int gui_login_open(int mode, HWND owner) {
    g_login_guide_shown = mode;
    const Rect none{};
    const bool main = OnMainOutput();
    return gui_sheet_open_as(kSheet, gui_login_proc, owner, main ? nullptr : "", main ? nullptr : &none);
}

LRESULT gui_login_proc(HWND sheet, UINT message, WPARAM wParam, LPARAM lParam) {
    return gui_sheet_proc(kSheet, sheet, message, wParam, lParam);
}

void gui_login_lock_timer(int id, HWND sheet) {
    const int user = id - LOGIN_LOCK_TIMER_FIRST;
    if (!UserIndexValid(user)) return;
    const bool shown = gui_window_valid(sheet) && mg_IsWindow(sheet);
    bool ended = false;
    if (user == g_login_sel_user) {
        if (LockRunning(user)) {
            if (shown) ShowLockTip(sheet, user);
            g_login_lock_ticks[user]++;
            if (shown) gui_login_show_tip(sheet, MG_SW_SHOWRAISE);
        } else {
            if (shown) {
                gui_login_show_tip(sheet, 0);
                gui_login_enable_input(sheet, 1);
            }
            ended = true;
        }
    } else if (LockRunning(user)) {
        g_login_lock_ticks[user]++;
    } else {
        ended = true;
    }
    if (!ended) return;
    g_login_locked[user] = 0;
    g_login_lock_ticks[user] = 0;
    mg_KillTimer(LockTimerOwner(), id);
}

void gui_login_show_tip(HWND sheet, int show) {
    for (int id : {LOGIN_TIP, LOGIN_LOCK_ICON}) {
        const HWND control = gui_sheet_ctrl(sheet, id);
        if (gui_window_valid(control)) mg_ShowWindow(control, show);
    }
}

void gui_login_enable_input(HWND sheet, int enable) {
    for (int id : {LOGIN_PASSWORD, LOGIN_OK}) gui_ctrl_send(sheet, id, MSG_ENABLE, static_cast<WPARAM>(enable), 0);
}

void gui_login_show_error(HWND sheet, int result) {
    struct ErrorRow {
        int result;
        const char* key;
        bool clear;
    };
    static constexpr ErrorRow kErrors[] = {
        {3, K::login_err_passwd.name, true},
        {31, K::login_err_maxuser.name, false},
        {34, K::login_err_netpasswd.name, true},
        {36, K::login_err_mac.name, false},
    };
    ErrorRow row{result, K::login_err_passwd.name, true};
    for (const ErrorRow& e : kErrors)
        if (e.result == result) row = e;
    SetTip(sheet, gui_caption_format("%s", {gui_res_caption(K::SECTION, row.key)}, kErrorBytes));
    SetIcon(sheet, kWrong);
    gui_login_show_tip(sheet, MG_SW_SHOWRAISE);
    if (!row.clear) return;
    ClearPassword(sheet);
    FocusPassword(sheet);
}
