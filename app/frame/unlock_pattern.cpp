// The unlock sheet.
#include "app/frame/unlock_pattern.h"

#include <cstdio>
#include <cstring>

#include "app/frame/draw_helpers.h"
#include "app/frame/output_context.h"
#include "app/frame/pattern_engine.h"
#include "app/frame/sheet_widgets.h"
#include "backend/sc_interface.h"
#include "dc.h"
#include "dialog.h"
#include "gal.h"
#include "message.h"
#include "outputs.h"
#include "message_numbers.h"
#include "paint.h"
#include "static.h"
#include "timer.h"
#include "window.h"
#include "window_attributes.h"

int g_unlock_wrong_count;
UnlockVerifyRequest g_unlock_verify_req;
Bitmap g_unlock_bitmaps[UNLOCK_BITMAP_COUNT];

namespace {

constexpr const char* kSection = "unlock";
enum : int { kNode, kNodeDrawn, kUser, kBackground, kUserChange, kUserChangeHilite };
constexpr const char* kBitmapKeys[UNLOCK_BITMAP_COUNT] = {
    "unlock_node_bmp", "unlock_node_hover_bmp", "unlock_usr_bmp",
    "unlock_bk_bmp",   "unlock_user_change_bmp", "unlock_user_change_hi_bmp",
};
constexpr int kAdministrator = 0;
constexpr int kPauseTicks = 10;  // a refused drawing stays a second

bool Valid(HWND hwnd) { return hwnd && hwnd != HWND_INVALID; }

bool Busy() { return g_unlock_verify_req.busy == 1; }

bool Pausing(HWND sheet) { return IsTimerInstalled(sheet, PATTERN_TIMER); }

int X(LPARAM lParam) { return static_cast<int>(lParam & 0xFFFF); }
int Y(LPARAM lParam) { return static_cast<int>((lParam >> 16) & 0xFFFF); }

bool Inside(HWND sheet, int id, int x, int y) {
    const HWND control = mg_GetDlgItem(sheet, id);
    Rect r{};
    return Valid(control) && mg_GetWindowRect(control, &r) && x >= r.left && x < r.right && y >= r.top &&
           y < r.bottom;
}

void CreateControls(HWND sheet) {
    const Bitmap* user = &g_unlock_bitmaps[kUser];
    const HWND picture = gui_create_keyed_ctrl(sheet, kSection, "unlock_usr_bitmap", "static", 0x4800084e, 0x20,
                                               UNLOCK_USER_PICTURE, reinterpret_cast<DWORD_PTR>(user));
    if (Valid(picture)) mg_SendMessage(picture, STATIC_SETIMAGE, reinterpret_cast<WPARAM>(user), 0);
    const DWORD white = gui_screen_pixel(255, 255, 255);
    gui_ctrl_text_color(gui_create_keyed_ctrl(sheet, kSection, "unlock_usr", "static", 0x48000001, 0x8020, UNLOCK_USER),
                        white);
    const HWND tip = gui_create_keyed_ctrl(sheet, kSection, "unlock_tip", "static", 0x48000001, 0x20, UNLOCK_TIP);
    if (Valid(tip)) mg_SetWindowText(tip, "");
    gui_ctrl_text_color(tip, SysPixelIndex[15]);
    for (int i = 0; i < PATTERN_NODES; i++) {
        char key[16];
        std::snprintf(key, sizeof key, "unlock_node%d", i + 1);
        gui_create_keyed_ctrl(sheet, kSection, key, "static", 0x4800084e, 0x20, UNLOCK_FIRST_NODE + i,
                              reinterpret_cast<DWORD_PTR>(&g_unlock_bitmaps[kNode]));
    }
    // White as the other text button: the background is dark.
    gui_ctrl_text_color(
        gui_create_keyed_ctrl(sheet, kSection, "unlock_forget_passwd", "static", 0x48000100, 0x20, UNLOCK_FORGOT), white);
    gui_ctrl_text_color(
        gui_create_keyed_ctrl(sheet, kSection, "unlock_change_usr", "static", 0x48000102, 0x20, UNLOCK_CHANGE_USER),
        white);
}

void OnInit(HWND sheet) {
    gui_pattern_reset();
    gui_load_sheet_bitmaps(kSection, kBitmapKeys, UNLOCK_BITMAP_COUNT, g_unlock_bitmaps);
    g_logged_in[gui_output_cur_slot()] = 0;
    g_unlock_wrong_count = 0;
    g_unlock_verify_req = UnlockVerifyRequest{};
    CreateControls(sheet);
    gui_pattern_init(sheet, UNLOCK_FIRST_NODE, &g_unlock_bitmaps[kNode], &g_unlock_bitmaps[kNodeDrawn]);
}

void ClearDrawing(HWND sheet) {
    gui_pattern_reset();
    gui_pattern_nodes_normal(sheet, UNLOCK_FIRST_NODE);
    const Rect area = gui_pattern_area_rect();
    mg_InvalidateRect(sheet, &area, TRUE);
}

void OnPress(HWND sheet, int x, int y) {
    if (Busy() || Pausing(sheet) || Inside(sheet, UNLOCK_FORGOT, x, y) || Inside(sheet, UNLOCK_CHANGE_USER, x, y) ||
        g_unlock_wrong_count >= UNLOCK_ATTEMPTS)
        return;
    if (g_pattern.length) {
        ClearDrawing(sheet);
        mg_KillTimer(sheet, PATTERN_TIMER);
    }
    mg_SetDlgItemText(sheet, UNLOCK_TIP, "");
    gui_pattern_track_start(x, y);
}

void LogInAdministrator(int32_t handle) {
    const int slot = gui_output_cur_slot();
    g_login_user[slot] = kAdministrator;
    g_login_handle[slot] = handle;
    g_logged_out[slot] = 0;
    g_logged_in[slot] = 1;
    const int cur = g_CurOutput;
    if (cur >= 0 && cur <= 3) g_last_login_user[cur] = kAdministrator;
}

// The back end checks the drawing against the administrator's pattern: a
// match logs the administrator in and ends the sheet; a refusal pauses,
// and the fifth one ends the sheet for the login.
void Verify(HWND sheet) {
    g_unlock_verify_req.user = kAdministrator;
    g_unlock_verify_req.output = g_CurOutput;
    char text[PATTERN_TEXT_SIZE];
    gui_pattern_text(text);
    std::memset(g_unlock_verify_req.pattern, 0, sizeof g_unlock_verify_req.pattern);
    std::memcpy(g_unlock_verify_req.pattern, text, sizeof text);
    g_unlock_verify_req.busy = 1;
    gui_output_ctx_select(g_CurOutput);
    int32_t handle = -1;
    const int result = sc_unlock_verify(&g_unlock_verify_req, &handle);
    g_unlock_verify_req.busy = 0;
    if (result == 0) {
        LogInAdministrator(handle);
        mg_SendMessage(sheet, MSG_CLOSE, 0, UNLOCK_END_CHANGE_USER);
        return;
    }
    g_unlock_wrong_count++;
    mg_SetDlgItemText(sheet, UNLOCK_TIP, gui_res_caption(kSection, "unlock_err_pattern"));
    mg_SetTimer(sheet, PATTERN_TIMER, kPauseTicks);
}

void OnRelease(HWND sheet) {
    if (Busy() || Pausing(sheet)) return;
    const bool drawn = g_pattern.length > 0;
    gui_pattern_track_end();
    if (drawn) Verify(sheet);
}

void OnClose(HWND sheet, int code) {
    const HWND host = GetHosting(sheet);
    if (Valid(host) && host != __mg_hwnd_desktop && IsMainWindow(host))
        mg_SendMessage(__mg_hwnd_desktop, MSG_DESKTOP_SET_ACTIVE, reinterpret_cast<WPARAM>(host), 0);
    if (IsTimerInstalled(sheet, PATTERN_TIMER)) mg_KillTimer(sheet, PATTERN_TIMER);
    mg_EndDialog(sheet, code);
}

LRESULT OnErase(HWND sheet, HDC given, const Rect* clip) {
    const EraseDC erase(sheet, given, clip);
    const HDC hdc = erase.hdc();
    if (!hdc) return 0;
    const Rect& client = erase.client();
    FillBoxWithBitmapEx(hdc, 0, 0, client.right, client.bottom, &g_unlock_bitmaps[kBackground], 0);
    return 0;
}

}  // namespace

int gui_unlock_open(HWND owner) {
    DialogTemplate tmpl;
    gui_sheet_template(&tmpl, 0x08000000, 0, kSection, "unlockmenu_rect", SHEET_FULL_SCREEN);
    return mg_DialogBoxIndirectParam(&tmpl, owner, gui_unlock_proc, 0);
}

LRESULT gui_unlock_proc(HWND sheet, UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
    case MSG_LBUTTONDOWN:
        OnPress(sheet, X(lParam), Y(lParam));
        break;
    case MSG_LBUTTONUP:
    case MSG_NCLBUTTONUP:
        OnRelease(sheet);
        break;
    case MSG_MOUSEMOVE:
        if (!Busy() && !Pausing(sheet)) gui_pattern_track_move(X(lParam), Y(lParam));
        break;
    case MSG_DESTROY:
        DestroyAllControls(sheet);
        return 0;
    case MSG_CLOSE:
        OnClose(sheet, static_cast<int>(lParam));
        return 0;
    case MSG_ERASEBKGND:
        return OnErase(sheet, reinterpret_cast<HDC>(wParam), reinterpret_cast<const Rect*>(lParam));
    case MSG_PAINT: {
        HDC hdc = mg_BeginPaint(sheet);
        gui_pattern_paint(hdc);
        EndPaint(sheet, hdc);
        return 0;
    }
    case MSG_COMMAND: {
        const int id = static_cast<int>(wParam & 0xFFFF), code = static_cast<int>((wParam >> 16) & 0xFFFF);
        if (code != STATIC_N_CLICKED) break;
        if (id == UNLOCK_FORGOT)
            mg_SendMessage(sheet, MSG_CLOSE, 0, UNLOCK_END_PASSWORD);
        else if (id == UNLOCK_CHANGE_USER)
            mg_SendMessage(sheet, MSG_CLOSE, 0, UNLOCK_END_CHANGE_USER);
        break;
    }
    case MSG_INITDIALOG:
        OnInit(sheet);
        break;
    case MSG_TIMER:
        gui_pattern_on_timer(sheet, UNLOCK_FIRST_NODE, static_cast<int>(wParam),
                             g_unlock_wrong_count >= UNLOCK_ATTEMPTS);
        break;
    default:
        break;
    }
    return DefaultDialogProc(sheet, message, wParam, lParam);
}
