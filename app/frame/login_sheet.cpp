// The login sheet of section "login".
#include "app/frame/login_sheet.h"

#include <ctime>
#include <string>

#include "app/frame/default_passwd.h"
#include "app/frame/draw_helpers.h"
#include "app/frame/main_window.h"
#include "app/frame/message_hints.h"
#include "app/frame/output_context.h"
#include "app/frame/sheet_widgets.h"
#include "app/frame/top_bar.h"
#include "backend/sc_interface.h"
#include "crt_time.h"
#include "button.h"
#include "combobox.h"
#include "dc.h"
#include "dialog.h"
#include "edit.h"
#include "gal.h"
#include "message.h"
#include "message_box.h"
#include "message_numbers.h"
#include "outputs.h"
#include "paint.h"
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

constexpr const char* kSection = "login";
constexpr int kTipBytes = 128;
constexpr int kErrorBytes = 1024;
constexpr int kCornerSize = 40;  // the hidden close corner at the bottom left
constexpr int kShow = 256;

enum : int { kButton, kButtonHilite, kLock, kWrong, kBackground, kVersion, kHelp };
constexpr const char* kBitmapKeys[LOGIN_BITMAP_COUNT] = {
    "login_btn_bmp", "login_btn_hi_bmp", "login_lock_bmp", "login_wrong_bmp",
    "login_bk_bmp",  "login_version_bmp", "login_help_bmp",
};

// The table index of each entry of the user list, in list order: names
// may be missing in the middle of the table, so a list position is not a
// user index.
int g_list_user[LOGIN_USERS];
int g_list_count;

bool Valid(HWND hwnd) { return hwnd && hwnd != HWND_INVALID; }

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
    mg_SendDlgItemMessage(sheet, LOGIN_TIP, MSG_SETTEXT, 0, reinterpret_cast<LPARAM>(text.c_str()));
}

void SetIcon(HWND sheet, int bitmap) {
    mg_SendDlgItemMessage(sheet, LOGIN_LOCK_ICON, STATIC_SETIMAGE,
                          reinterpret_cast<WPARAM>(&g_login_bitmaps[bitmap]), 0);
}

void ClearPassword(HWND sheet) {
    mg_SendDlgItemMessage(sheet, LOGIN_PASSWORD, MSG_SETTEXT, 0, reinterpret_cast<LPARAM>(""));
}

void FocusPassword(HWND sheet) {
    const HWND field = mg_GetDlgItem(sheet, LOGIN_PASSWORD);
    if (Valid(field)) SetFocusChild(field);
}

// The countdown of a lock: the limit that locked the user and the seconds left.
void ShowLockTip(HWND sheet, int user) {
    const std::string text =
        gui_caption_format(gui_res_caption(kSection, "lock_tipinfo"),
                           {std::to_string(AttemptLimit(user)), std::to_string(LOGIN_LOCK_STEPS - g_login_lock_ticks[user])},
                           kTipBytes);
    SetTip(sheet, text);
}

// The lock of the user in the list, or the free input of anyone else.
void ShowUserState(HWND sheet, int user) {
    if (LockRunning(user)) {
        ShowLockTip(sheet, user);
        SetIcon(sheet, kLock);
        gui_login_show_tip(sheet, kShow);
        gui_login_enable_input(sheet, 0);
    } else {
        gui_login_show_tip(sheet, 0);
        gui_login_enable_input(sheet, 1);
    }
}

int SelectedUser(HWND sheet) {
    const int item = static_cast<int>(mg_SendDlgItemMessage(sheet, LOGIN_USERNAME, COMBOBOX_GETSELECTED, 0, 0));
    return item >= 0 && item < g_list_count ? g_list_user[item] : -1;
}

void CreateControls(HWND sheet) {
    if (!OnMainOutput()) return;
    const Bitmap& version = g_login_bitmaps[kVersion];
    int x = 0, y = 0;
    if (gui_res_rect(kSection, "login_version", &x, &y, nullptr, nullptr)) {
        const HWND v = mg_CreateWindowEx("static", "", 0x4800020e, 0xf00020, LOGIN_VERSION, x, y,
                                         static_cast<int>(version.bmWidth), static_cast<int>(version.bmHeight), sheet,
                                         reinterpret_cast<DWORD_PTR>(&version));
        mg_SendMessage(v, STATIC_SETIMAGE, reinterpret_cast<WPARAM>(&version), 0);
    }
    gui_ctrl_text_color(gui_create_keyed_ctrl(sheet, kSection, "login_title", "static", 0x48000000, 0x8020, LOGIN_TITLE),
                        gui_screen_pixel(255, 255, 255));
    gui_create_keyed_ctrl(sheet, kSection, "username", "combobox", 0x4800000b, 0xf00000, LOGIN_USERNAME);
    const HWND password = gui_create_keyed_ctrl(sheet, kSection, "password", "sledit", 0x48008020, 0xf00000, LOGIN_PASSWORD);
    if (Valid(password)) {
        // The layout's caption is the field's grey tip; the field starts empty.
        const char* tip = gui_res_caption(kSection, "password");
        mg_SendMessage(password, SLEDIT_SETTIP, 64, reinterpret_cast<LPARAM>(tip));
        mg_SetWindowText(password, "");
    }
    gui_create_keyed_ctrl(sheet, kSection, "lock_icon", "static", 0x4800020e, 0xf00020, LOGIN_LOCK_ICON,
                          reinterpret_cast<DWORD_PTR>(&g_login_bitmaps[kLock]));
    SetIcon(sheet, kLock);
    gui_ctrl_text_color(gui_create_keyed_ctrl(sheet, kSection, "lock_tipinfo", "static", 0x40000000, 0xf00220, LOGIN_TIP),
                        SysPixelIndex[12]);
    const DWORD guideStyle = g_login_guide_shown ? 0x48000003 : 0x40000003;
    gui_ctrl_text_color(gui_create_keyed_ctrl(sheet, kSection, "guide", "button", guideStyle, 0, LOGIN_GUIDE),
                        gui_screen_pixel(111, 104, 124));
    gui_ctrl_text_color(gui_create_keyed_ctrl(sheet, kSection, "help", "static", 0x48000102, 0x20, LOGIN_HELP),
                        gui_screen_pixel(111, 104, 124));
    const Bitmap& face = g_login_bitmaps[kButton];
    if (gui_res_rect(kSection, "ok", &x, &y, nullptr, nullptr)) {
        const HWND ok = mg_CreateWindowEx("button", gui_res_caption(kSection, "ok"), 0x48004c7a, 0x500020, LOGIN_OK, x, y,
                                          static_cast<int>(face.bmWidth), static_cast<int>(face.bmHeight), sheet,
                                          reinterpret_cast<DWORD_PTR>(&face));
        if (Valid(ok)) {
            SetWindowStateBitmap(ok, const_cast<Bitmap*>(&face), 0, 1);
            SetWindowStateBitmap(ok, &g_login_bitmaps[kButtonHilite], 0, 2);
            mg_SendMessage(ok, BUTTON_SETVALUE, SysPixelIndex[15], 0);
        }
    }
}

void FillUsers(HWND sheet) {
    gui_output_ctx_select(g_CurOutput);
    sc_if_get_user_cfg(&g_user_table);
    g_list_count = 0;
    for (int user = 0; user < LOGIN_USERS; user++) {
        const UserRecord& record = g_user_table.user[user];
        if (!record.name[0]) continue;
        char name[128];
        std::snprintf(name, sizeof name, "%.*s", static_cast<int>(sizeof record.name), record.name);
        mg_SendDlgItemMessage(sheet, LOGIN_USERNAME, COMBOBOX_ADDITEM, static_cast<WPARAM>(g_list_count),
                              reinterpret_cast<LPARAM>(name));
        g_list_user[g_list_count++] = user;
    }
    const int cur = g_CurOutput;
    g_login_sel_user = cur >= 0 && cur <= 3 ? g_last_login_user[cur] : 0;
    for (int item = 0; item < g_list_count; item++) {
        if (g_list_user[item] == g_login_sel_user)
            mg_SendDlgItemMessage(sheet, LOGIN_USERNAME, COMBOBOX_SETSELECTED, static_cast<WPARAM>(item), 0);
    }
    mg_SendDlgItemMessage(sheet, LOGIN_GUIDE, BUTTON_SETCHECK, 1, 0);
    mg_SendDlgItemMessage(sheet, LOGIN_PASSWORD, SLEDIT_SETMAXLEN, LOGIN_PASSWD_LEN, 0);
    ShowUserState(sheet, g_login_sel_user);
    const HWND ok = mg_GetDlgItem(sheet, LOGIN_OK);
    if (Valid(ok)) SetFocusChild(ok);
}

void OnInit(HWND sheet) {
    const int slot = gui_output_cur_slot();
    g_logged_in[slot] = 0;
    g_login_hwnd[slot] = sheet;
    if (OnMainOutput()) gui_load_sheet_bitmaps(kSection, kBitmapKeys, LOGIN_BITMAP_COUNT, g_login_bitmaps);
    gui_sheet_modal_enter();
}

void OnUserChange(HWND sheet) {
    g_login_sel_user = SelectedUser(sheet);
    ClearPassword(sheet);
    ShowUserState(sheet, g_login_sel_user);
}

// Storing the start-up wizard switch when the box was changed.
void StoreGuideSwitch(HWND sheet) {
    gui_output_ctx_select(g_CurOutput);
    GuiCfg gui{};
    sc_if_get_gui_cfg(&gui);
    const int checked = mg_SendDlgItemMessage(sheet, LOGIN_GUIDE, BUTTON_GETCHECK, 0, 0) == 1 ? 1 : 0;
    if (checked == (gui.startup_wizard ? 1 : 0)) return;
    gui_output_ctx_select(g_CurOutput);
    gui.startup_wizard = checked;
    sc_if_set_gui_cfg(&gui);
}

void OnLoggedIn(HWND sheet, int user, int32_t handle, const char* password) {
    g_login_fail_count[user] = 0;
    const int cur = g_CurOutput;
    if (cur >= 0 && cur <= 3) g_last_login_user[cur] = user;
    const int slot = gui_output_cur_slot();
    g_login_user[slot] = user;
    g_login_handle[slot] = handle;
    g_logged_out[slot] = 0;
    g_logged_in[slot] = 1;
    gui_topbar_back_to_preview();
    StoreGuideSwitch(sheet);
    int32_t level = -1;
    // A password the back end rates as a risk is let in with a warning: the
    // sheet has no other way forward for its user.
    if (sc_get_passwd_level(g_user_table.user[user].name, password, &level) == 0 && level == 0)
        gui_msgbox_key("login_passwd_risk", sheet, kSection, 64);
    mg_SendMessage(sheet, MSG_CLOSE, 0, 0);
}

void LockOut(HWND sheet, int user) {
    SetTip(sheet, gui_caption_format("%s", {gui_res_caption(kSection, "userlocked")}, kTipBytes));
    SetIcon(sheet, kLock);
    gui_login_show_tip(sheet, kShow);
    ClearPassword(sheet);
    g_login_locked[user] = 1;
    g_login_lock_ticks[user] = 0;
    gui_login_enable_input(sheet, 0);
    const HWND owner = LockTimerOwner();
    const int id = LOGIN_LOCK_TIMER_FIRST + user;
    if (IsTimerInstalled(owner, id))
        ResetTimer(owner, id, 10);
    else
        mg_SetTimer(owner, id, 10);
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
    const char* chance = gui_res_caption_found(kSection, "login_err_passwd_chance");
    if (!chance) return;
    SetTip(sheet, gui_caption_format(chance, {std::to_string(limit - g_login_fail_count[user])}, kTipBytes));
    SetIcon(sheet, kWrong);
    gui_login_show_tip(sheet, kShow);
    ClearPassword(sheet);
    FocusPassword(sheet);
}

void OnOk(HWND sheet) {
    gui_output_ctx_select(g_CurOutput);
    sc_if_get_user_cfg(&g_user_table);
    const int user = SelectedUser(sheet);
    char password[LOGIN_PASSWD_LEN + 1] = "";
    mg_SendDlgItemMessage(sheet, LOGIN_PASSWORD, MSG_GETTEXT, sizeof password, reinterpret_cast<LPARAM>(password));
    if (!UserIndexValid(user) || LockRunning(user)) return;

    int32_t handle = -1;
    mg_EnableWindow(sheet, FALSE);
    const int result = sc_user_login(&handle, g_user_table.user[user].name, password);
    mg_EnableWindow(sheet, TRUE);
    if (result == 0)
        OnLoggedIn(sheet, user, handle, password);
    else if (result == 3)
        OnWrongPassword(sheet, user);
    else
        gui_login_show_error(sheet, result);
}

// The hidden way out: a double click in the bottom-left corner closes the
// sheet while nobody has logged in on it.
void OnDoubleClick(HWND sheet, LPARAM lParam) {
    const int x = static_cast<int>(lParam & 0xFFFF), y = static_cast<int>((lParam >> 16) & 0xFFFF);
    Rect client{};
    mg_GetClientRect(sheet, &client);
    if (x < client.left + kCornerSize && y >= client.bottom - kCornerSize && !g_logged_in[gui_output_cur_slot()])
        mg_SendMessage(sheet, MSG_CLOSE, 0, 0);
}

// The sheet gives back the output's modal level however it ends: closed,
// or ended with the window that owns it.
void OnDestroy(HWND sheet) {
    DestroyAllControls(sheet);
    const int slot = gui_output_cur_slot();
    if (g_login_hwnd[slot] != sheet) return;
    g_login_hwnd[slot] = HWND_INVALID;
    gui_sheet_modal_leave();
}

LRESULT OnErase(HWND sheet, HDC given, const Rect* clip) {
    const EraseDC erase(sheet, given, clip);
    const HDC hdc = erase.hdc();
    if (!hdc) return 0;
    const Rect& client = erase.client();
    const BOOL drawn = FillBoxWithBitmapEx(hdc, 0, 0, client.right, client.bottom, &g_login_bitmaps[kBackground], 0);
    return drawn;
}

void OnCommand(HWND sheet, WPARAM wParam) {
    const int id = static_cast<int>(wParam & 0xFFFF), code = static_cast<int>((wParam >> 16) & 0xFFFF);
    switch (id) {
    case IDCANCEL:
        mg_SendMessage(sheet, MSG_CLOSE, 0, 0);
        break;
    case LOGIN_OK:
        if (code == BUTTON_N_CLICKED) OnOk(sheet);
        break;
    case LOGIN_USERNAME:
        if (code == COMBOBOX_N_SELECTED) OnUserChange(sheet);
        break;
    case LOGIN_PASSWORD:
        // Typing may have shown the characters: they are hidden again.
        if (code == SLEDIT_N_UPDATE) IncludeWindowStyle(mg_GetDlgItem(sheet, LOGIN_PASSWORD), ES_PASSWORD);
        break;
    case LOGIN_HELP:
        if (code == STATIC_N_CLICKED) gui_defaultpasswd_open(sheet);
        break;
    default:
        break;
    }
}

}  // namespace

int gui_login_open(int mode, HWND owner) {
    g_login_guide_shown = mode;
    DialogTemplate tmpl;
    if (OnMainOutput()) {
        gui_sheet_template(&tmpl, 0x08000000, 0, kSection, "loginmenu_rect", SHEET_FULL_SCREEN);
    } else {
        tmpl = DialogTemplate{};
        tmpl.dwStyle = 0x08000000;
        tmpl.caption = "";
    }
    return mg_DialogBoxIndirectParam(&tmpl, owner, gui_login_proc, 0);
}

LRESULT gui_login_proc(HWND sheet, UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
    case MSG_LBUTTONDBLCLK:
        OnDoubleClick(sheet, lParam);
        break;
    case MSG_RBUTTONUP:
        return 0;
    case MSG_DESTROY:
        OnDestroy(sheet);
        return 0;
    case MSG_CLOSE:
        mg_EndDialog(sheet, 0);
        return 0;
    case MSG_ERASEBKGND:
        return OnErase(sheet, reinterpret_cast<HDC>(wParam), reinterpret_cast<const Rect*>(lParam));
    case MSG_PAINT:
        EndPaint(sheet, mg_BeginPaint(sheet));
        break;
    case MSG_COMMAND:
        OnCommand(sheet, wParam);
        break;
    case MSG_INITDIALOG:
        OnInit(sheet);
        CreateControls(sheet);
        FillUsers(sheet);
        break;
    case MSG_TIMER:
        if (wParam >= LOGIN_LOCK_TIMER_FIRST) gui_login_lock_timer(static_cast<int>(wParam), sheet);
        break;
    default:
        break;
    }
    return DefaultDialogProc(sheet, message, wParam, lParam);
}

void gui_login_lock_timer(int id, HWND sheet) {
    const int user = id - LOGIN_LOCK_TIMER_FIRST;
    if (!UserIndexValid(user)) return;
    const bool shown = Valid(sheet) && mg_IsWindow(sheet);
    bool ended = false;
    if (user == g_login_sel_user) {
        if (LockRunning(user)) {
            if (shown) ShowLockTip(sheet, user);
            g_login_lock_ticks[user]++;
            if (shown) gui_login_show_tip(sheet, kShow);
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
        const HWND control = mg_GetDlgItem(sheet, id);
        if (Valid(control)) mg_ShowWindow(control, show);
    }
}

void gui_login_enable_input(HWND sheet, int enable) {
    for (int id : {LOGIN_PASSWORD, LOGIN_OK}) mg_SendDlgItemMessage(sheet, id, MSG_ENABLE, static_cast<WPARAM>(enable), 0);
}

void gui_login_show_error(HWND sheet, int result) {
    struct ErrorRow {
        int result;
        const char* key;
        bool clear;
    };
    static constexpr ErrorRow kErrors[] = {
        {3, "login_err_passwd", true},
        {31, "login_err_maxuser", false},
        {34, "login_err_netpasswd", true},
        {36, "login_err_mac", false},
    };
    ErrorRow row{result, "login_err_passwd", true};
    for (const ErrorRow& e : kErrors)
        if (e.result == result) row = e;
    SetTip(sheet, gui_caption_format("%s", {gui_res_caption(kSection, row.key)}, kErrorBytes));
    SetIcon(sheet, kWrong);
    gui_login_show_tip(sheet, kShow);
    if (!row.clear) return;
    ClearPassword(sheet);
    FocusPassword(sheet);
}
