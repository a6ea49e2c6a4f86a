// The device activation sheet of section "activate_dev".
#include "app/frame/device_activation.h"

#include <cstdio>
#include <cstring>
#include <memory>

#include "app/frame/channel_set.h"
#include "app/frame/draw_helpers.h"
#include "app/frame/main_window.h"
#include "app/frame/message_hints.h"
#include "app/frame/output_context.h"
#include "app/frame/password_checks.h"
#include "app/frame/sheet_widgets.h"
#include "backend/device_ability.h"
#include "backend/sc_interface.h"
#include "button.h"
#include "dc.h"
#include "dialog.h"
#include "edit.h"
#include "element_colors.h"
#include "gal.h"
#include "message.h"
#include "outputs.h"
#include "message_box.h"
#include "message_numbers.h"
#include "paint.h"
#include "static.h"
#include "timer.h"
#include "trackbar.h"
#include "window.h"
#include "window_attributes.h"
#include "window_show_move.h"

int32_t g_activation_mode;
HWND g_activate_hwnd = HWND_INVALID;
char g_activate_user[32];
Bitmap g_activate_bitmaps[ACTIVATE_BITMAP_COUNT];

namespace {

constexpr const char* kSection = "activate_dev";
enum : int { kClose, kCloseHilite, kShutdown, kShutdownBack, kShutdownSelected, kBanner, kGuide, kGuideHilite, kGuideDisabled };
constexpr const char* kBitmapKeys[ACTIVATE_BITMAP_COUNT] = {
    "close_bmp",          "close_hi_bmp",   "shutdown_bmp",      "shutdown_def_bmp",   "shutdown_sel_bmp",
    "activationwin_bk_bmp", "guide_main_bmp", "guide_main_bmp_hi", "guide_main_bmp_dis",
};
constexpr int kActivated = 1;

bool Valid(HWND hwnd) { return hwnd && hwnd != HWND_INVALID; }

HWND Keyed(HWND sheet, const char* key, const char* className, DWORD style, DWORD exStyle, int id,
           const Bitmap* data = nullptr) {
    return gui_create_keyed_ctrl(sheet, kSection, key, className, style, exStyle, id, reinterpret_cast<DWORD_PTR>(data));
}

void SetStates(HWND button, Bitmap* normal, Bitmap* normalBack, Bitmap* hilite, Bitmap* hiliteBack, Bitmap* disabled) {
    if (!Valid(button)) return;
    SetWindowStateBitmap(button, normal, reinterpret_cast<uintptr_t>(normalBack), 1);
    SetWindowStateBitmap(button, hilite, reinterpret_cast<uintptr_t>(hiliteBack), 2);
    if (disabled) SetWindowStateBitmap(button, disabled, 0, 3);
}

// The activate and cancel pictures with their caption under them.
void GuideButton(HWND sheet, const char* key, int id) {
    Bitmap* b = g_activate_bitmaps;
    const HWND button = Keyed(sheet, key, "containerbts", 0x48000002, 0, id, &b[kGuide]);
    SetStates(button, &b[kGuide], nullptr, &b[kGuideHilite], nullptr, &b[kGuideDisabled]);
    if (!Valid(button)) return;
    SetWindowElementColorEx(button, WEC_FC_CONTROL_NORMAL, SysPixelIndex[16]);
    SetWindowElementColorEx(button, WEC_FC_CONTROL_HILITE, SysPixelIndex[16]);
    SetWindowElementColorEx(button, WEC_FC_CONTROL_DISABLED, gui_screen_pixel(153, 153, 153));
}

void PasswordField(HWND sheet, const char* key, int id) {
    const HWND field = Keyed(sheet, key, "sledit", 0x48008020, 0xf00000, id);
    if (!Valid(field)) return;
    mg_SendMessage(field, SLEDIT_SETTIP, 64, reinterpret_cast<LPARAM>(gui_res_caption(kSection, key)));
    mg_SetWindowText(field, "");
}

void CreateControls(HWND sheet) {
    Bitmap* b = g_activate_bitmaps;
    gui_ctrl_text_color(Keyed(sheet, "activemenu_title", "static", 0x48000000, 0x8020, ACTIVATE_TITLE),
                        gui_screen_pixel(234, 234, 234));
    const HWND name = Keyed(sheet, "username", "sledit", 0x48000800, 0xf00000, ACTIVATE_USERNAME);
    if (Valid(name)) mg_SetWindowText(name, "");
    PasswordField(sheet, "newpasswd", ACTIVATE_NEWPASSWD);
    PasswordField(sheet, "newconfirm", ACTIVATE_CONFIRM);
    Keyed(sheet, "passwdlevel", "static", 0x48000000, 0xf00020, ACTIVATE_LEVEL);
    Keyed(sheet, "strength", "trackbar", 0x4c000401, 0x20, ACTIVATE_STRENGTH);
    SetStates(Keyed(sheet, "shutdown", "button", 0x4800007a, 0xd00000, ACTIVATE_SHUTDOWN, &b[kShutdown]), &b[kShutdown],
              &b[kShutdownBack], &b[kShutdown], &b[kShutdownSelected], nullptr);
    GuideButton(sheet, "ok", ACTIVATE_OK);
    GuideButton(sheet, "cancel", ACTIVATE_CANCEL);
    SetStates(Keyed(sheet, "close", "button", 0x48004d0a, 0, ACTIVATE_CLOSE, &b[kClose]), &b[kClose], nullptr,
              &b[kCloseHilite], nullptr, nullptr);
    const Bitmap* right = &g_listv_bitmaps[6];  // "listv_bmp_right"
    const HWND icon = Keyed(sheet, "passwdtipbmp", "static", 0x40000a0e, 0xf00020, ACTIVATE_TIP_ICON, right);
    if (Valid(icon)) mg_SendMessage(icon, STATIC_SETIMAGE, reinterpret_cast<WPARAM>(right), 0);
    gui_ctrl_text_color(Keyed(sheet, "passwdtip", "static", 0x48010000, 0xf00020, ACTIVATE_TIP),
                        gui_screen_pixel(153, 153, 153));
}

void InitValues(HWND sheet) {
    gui_output_ctx_select(g_CurOutput);
    sc_if_get_user_cfg(&g_user_table);
    std::snprintf(g_activate_user, sizeof g_activate_user, "%.*s", static_cast<int>(sizeof g_user_table.user[0].name),
                  g_user_table.user[0].name);
    mg_SetDlgItemText(sheet, ACTIVATE_USERNAME, g_activate_user);
    for (int id : {ACTIVATE_NEWPASSWD, ACTIVATE_CONFIRM})
        mg_SendDlgItemMessage(sheet, id, SLEDIT_SETMAXLEN, LOGIN_PASSWD_MAX, 0);
    mg_SendDlgItemMessage(sheet, ACTIVATE_STRENGTH, TRACKBAR_SETRANGE, 0, 3);
    mg_SendDlgItemMessage(sheet, ACTIVATE_STRENGTH, TRACKBAR_SETPOS, 0, 0);
    if (const char* rule = gui_res_caption_found("commons", "passwd_rule")) mg_SetDlgItemText(sheet, ACTIVATE_TIP, rule);
    if (IsTimerInstalled(sheet, ACTIVATE_TIMER))
        ResetTimer(sheet, ACTIVATE_TIMER, 10);
    else
        mg_SetTimer(sheet, ACTIVATE_TIMER, 10);
    // Activation cannot be put off.
    mg_SendDlgItemMessage(sheet, ACTIVATE_CANCEL, MSG_ENABLE, 0, 0);
    const HWND ok = mg_GetDlgItem(sheet, ACTIVATE_OK);
    if (Valid(ok)) SetFocusChild(ok);
}

// The new password goes into user 0's record: the back end's answer.
int StorePassword(const char* password) {
    gui_output_ctx_select(g_CurOutput);
    auto users = std::make_unique<UserTable>();
    sc_if_get_user_cfg(users.get());
    std::memset(users->user[0].password, 0, sizeof users->user[0].password);
    std::memcpy(users->user[0].password, password, strnlen(password, sizeof users->user[0].password));
    gui_output_ctx_select(g_CurOutput);
    const int result = sc_if_set_user_cfg(users.get());
    if (result == 0) {
        gui_output_ctx_select(g_CurOutput);
        sc_if_get_user_cfg(&g_user_table);
    }
    return result;
}

void AskSyncWhenCameras(HWND sheet) {
    ChannelSet channels{};
    const int n = sc_get_dev_chan_set(&channels);
    gui_output_ctx_select(g_CurOutput);
    const int poe = g_device_ability ? g_device_ability->poe_port_count : 0;
    if (n - poe - 1 > 0) gui_passwd_ask_sync(sheet);
}

void OnActivate(HWND sheet) {
    char password[LOGIN_PASSWD_MAX + 1] = "", confirm[LOGIN_PASSWD_MAX + 1] = "";
    mg_GetDlgItemText(sheet, ACTIVATE_NEWPASSWD, password, sizeof password);
    mg_GetDlgItemText(sheet, ACTIVATE_CONFIRM, confirm, sizeof confirm);
    int result = gui_passwd_check(g_activate_user, password, confirm, PASSWD_ALLOW_UNRATED);
    if (result == PASSWD_ERR_EMPTY || result == PASSWD_ERR_WEAK || result == PASSWD_ERR_MISMATCH) {
        gui_activation_show_error(sheet, result, ACTIVATE_NEWPASSWD, ACTIVATE_CONFIRM);
        return;
    }
    result = StorePassword(password);
    if (result != 0) {
        // Not activated: the user hears why, and the device starts as it was
        // (activation comes again at the next start).
        gui_activation_show_error(sheet, result, ACTIVATE_NEWPASSWD, ACTIVATE_CONFIRM);
        const bool hasPassword = static_cast<uint32_t>(result) == PASSWD_ERR_ACTIVATED ||
                                 static_cast<uint32_t>(result) == PASSWD_ERR_CAMERA_ACTIVATED;
        mg_SendMessage(sheet, MSG_CLOSE, 0, hasPassword ? kActivated : 0);
        return;
    }
    mg_ShowWindow(sheet, MG_SW_HIDE);
    gui_msgbox_key("activate_success", sheet, kSection, 64);
    AskSyncWhenCameras(sheet);
    mg_SendMessage(sheet, MSG_CLOSE, 0, kActivated);
}

void OnClose(HWND sheet, int code) {
    if (IsTimerInstalled(sheet, ACTIVATE_TIMER)) mg_KillTimer(sheet, ACTIVATE_TIMER);
    g_activate_hwnd = HWND_INVALID;
    mg_EndDialog(sheet, code);
}

// White, with the banner across the top.
LRESULT OnErase(HWND sheet, HDC given, const Rect* clip) {
    const EraseDC erase(sheet, given, clip);
    const HDC hdc = erase.hdc();
    if (!hdc) return 0;
    const Rect& client = erase.client();
    SetBrushColor(hdc, gui_screen_pixel(255, 255, 255));
    FillBox(hdc, 0, 0, client.right, client.bottom);
    const Bitmap& banner = g_activate_bitmaps[kBanner];
    if (banner.bmHeight) FillBoxWithBitmapEx(hdc, 0, 0, client.right, static_cast<int>(banner.bmHeight), &banner, 0);
    return 0;
}

void OnCommand(HWND sheet, WPARAM wParam) {
    const int id = static_cast<int>(wParam & 0xFFFF), code = static_cast<int>((wParam >> 16) & 0xFFFF);
    switch (id) {
    case ACTIVATE_NEWPASSWD:
        if (code == SLEDIT_N_UPDATE)
            gui_passwd_strength_show(sheet, ACTIVATE_NEWPASSWD, ACTIVATE_STRENGTH, g_activate_user);
        break;
    case ACTIVATE_CONFIRM:
        if (code == SLEDIT_N_UPDATE) IncludeWindowStyle(mg_GetDlgItem(sheet, ACTIVATE_CONFIRM), ES_PASSWORD);
        break;
    case ACTIVATE_SHUTDOWN:
        gui_activation_ask_shutdown(sheet, kSection);
        break;
    case ACTIVATE_OK:
        if (code == BUTTON_N_CLICKED) OnActivate(sheet);
        break;
    case ACTIVATE_CANCEL:
        mg_SendMessage(sheet, MSG_CLOSE, 0, 0);
        break;
    default:
        break;
    }
}

}  // namespace

int gui_activate_dev_open(HWND owner) {
    DialogTemplate tmpl;
    gui_sheet_template(&tmpl, 0x08000000, 0x20f00000, kSection, "activemenu_rect", SHEET_FULL_SCREEN);
    return mg_DialogBoxIndirectParam(&tmpl, owner, gui_activate_dev_proc, 0);
}

LRESULT gui_activate_dev_proc(HWND sheet, UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
    case MSG_RBUTTONUP:
    case MSG_NCLBUTTONDBLCLK:
        return 0;
    case MSG_KEYDOWN:
        if (wParam == 1) return 0;  // Esc does not put activation off
        break;
    case MSG_SHUTDOWN_QUERY:
        gui_activation_ask_shutdown(sheet, kSection);
        return 0;
    case MSG_DESTROY:
        if (g_activate_hwnd == sheet) g_activate_hwnd = HWND_INVALID;
        DestroyAllControls(sheet);
        return 0;
    case MSG_CLOSE:
        OnClose(sheet, static_cast<int>(lParam));
        return 0;
    case MSG_ERASEBKGND:
        return OnErase(sheet, reinterpret_cast<HDC>(wParam), reinterpret_cast<const Rect*>(lParam));
    case MSG_PAINT:
        EndPaint(sheet, mg_BeginPaint(sheet));
        return 0;
    case MSG_COMMAND:
        OnCommand(sheet, wParam);
        break;
    case MSG_INITDIALOG:
        g_activate_hwnd = sheet;
        gui_load_sheet_bitmaps(kSection, kBitmapKeys, ACTIVATE_BITMAP_COUNT, g_activate_bitmaps);
        CreateControls(sheet);
        InitValues(sheet);
        break;
    default:
        break;
    }
    return DefaultDialogProc(sheet, message, wParam, lParam);
}
