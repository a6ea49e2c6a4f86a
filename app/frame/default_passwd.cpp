// The default password reset sheet.
#include "app/frame/default_passwd.h"

#include "app/frame/activation_dialog.h"
#include "app/frame/device_activation.h"
#include "app/frame/draw_helpers.h"
#include "app/frame/main_window.h"
#include "app/frame/message_hints.h"
#include "app/frame/output_context.h"
#include "app/frame/sheet_widgets.h"
#include "backend/sc_interface.h"
#include "button.h"
#include "dc.h"
#include "dialog.h"
#include "edit.h"
#include "gal.h"
#include "message.h"
#include "outputs.h"
#include "message_box.h"
#include "message_numbers.h"
#include "paint.h"
#include "window.h"
#include "window_attributes.h"

namespace {

constexpr const char* kSection = "defaultpasswd";
constexpr int kRestoreMode = 4;
enum : int { kBanner, kFace, kFaceHilite, kFaceDisabled, kBitmapCount };
constexpr const char* kBitmapKeys[kBitmapCount] = {"reset_password_bg_bmp", "guide_main_bmp", "guide_main_bmp_hi",
                                                   "guide_main_bmp_dis"};
Bitmap g_bitmaps[kBitmapCount];

bool Valid(HWND hwnd) { return hwnd && hwnd != HWND_INVALID; }

bool OnMainOutput() { return g_CurOutput == g_MainOutput; }

// The reset code takes the place of the picture code a phone would scan,
// and the buttons follow it up.
void CreateControls(HWND sheet) {
    const DWORD text = gui_screen_pixel(222, 222, 224);
    gui_ctrl_text_color(gui_create_keyed_ctrl(sheet, kSection, "defaultpasswd_title", "static", 0x48000001, 0x8020,
                                              DEFAULTPASSWD_TITLE),
                        text);
    gui_ctrl_text_color(gui_create_keyed_ctrl(sheet, kSection, "sequence_title", "static", 0x48000402, 0xf00020,
                                              DEFAULTPASSWD_SERIAL_TITLE),
                        text);
    gui_ctrl_text_color(
        gui_create_keyed_ctrl(sheet, kSection, "sequence", "static", 0x48000400, 0xf00020, DEFAULTPASSWD_SERIAL), text);
    int codeY = 0, qrY = 0, x = 0, w = 0, h = 0;
    gui_res_rect(kSection, "qrcode_device", nullptr, &qrY, nullptr, nullptr);
    if (gui_res_rect(kSection, "securecode", &x, &codeY, &w, &h)) {
        const HWND code = mg_CreateWindowEx("sledit", "", 0x48008100, 0xf00000, DEFAULTPASSWD_CODE, x, qrY, w, h, sheet, 0);
        if (Valid(code))
            mg_SendMessage(code, SLEDIT_SETTIP, 64, reinterpret_cast<LPARAM>(gui_res_caption(kSection, "securecode")));
    }
    const int up = codeY - qrY;
    const struct {
        const char* key;
        int id;
    } buttons[] = {{"ok", DEFAULTPASSWD_OK}, {"cancel", IDCANCEL}};
    for (const auto& b : buttons) {
        int y = 0;
        if (!gui_res_rect(kSection, b.key, &x, &y, &w, &h)) continue;
        const HWND button = mg_CreateWindowEx("button", gui_res_caption(kSection, b.key), 0x48000000, 0x20, b.id, x,
                                              y - up, w, h, sheet, reinterpret_cast<DWORD_PTR>(&g_bitmaps[kFace]));
        if (!Valid(button)) continue;
        for (int state = 1; state <= 3; state++) {
            Bitmap* face = &g_bitmaps[kFace + state - 1];
            SetWindowStateBitmap(button, face, reinterpret_cast<uintptr_t>(face), state);
        }
    }
}

void OnInit(HWND sheet) {
    if (OnMainOutput()) {
        gui_load_sheet_bitmaps(kSection, kBitmapKeys, kBitmapCount, g_bitmaps);
        CreateControls(sheet);
    }
    gui_output_ctx_select(g_CurOutput);
    sc_get_device_info(&g_device_info);
    char serial[sizeof g_device_info.serial + 1] = "";
    std::snprintf(serial, sizeof serial, "%.*s", static_cast<int>(sizeof g_device_info.serial), g_device_info.serial);
    mg_SetDlgItemText(sheet, DEFAULTPASSWD_SERIAL, serial);
    mg_SendDlgItemMessage(sheet, DEFAULTPASSWD_CODE, SLEDIT_SETMAXLEN, DEFAULTPASSWD_CODE_MAX, 0);
    const HWND code = mg_GetDlgItem(sheet, DEFAULTPASSWD_CODE);
    if (Valid(code)) SetFocusChild(code);
}

void OnOk(HWND sheet) {
    char code[DEFAULTPASSWD_CODE_MAX + 1] = "";
    mg_GetDlgItemText(sheet, DEFAULTPASSWD_CODE, code, sizeof code);
    if (sc_check_reset_code(code) != 0) {
        gui_msgbox_key("err_hint", sheet, kSection, 16);
        mg_SetDlgItemText(sheet, DEFAULTPASSWD_CODE, "");
        const HWND field = mg_GetDlgItem(sheet, DEFAULTPASSWD_CODE);
        if (Valid(field)) SetFocusChild(field);
        return;
    }
    g_activation_mode = kRestoreMode;
    if (gui_activation_open(sheet) == 1) mg_SendMessage(sheet, MSG_CLOSE, 0, 0);
}

LRESULT OnErase(HWND sheet, HDC given, const Rect* clip) {
    const EraseDC erase(sheet, given, clip);
    const HDC hdc = erase.hdc();
    if (!hdc) return 0;
    const Rect& client = erase.client();
    SetBrushColor(hdc, gui_screen_pixel(255, 255, 255));
    FillBox(hdc, 0, 0, client.right, client.bottom);
    const Bitmap& banner = g_bitmaps[kBanner];
    if (banner.bmHeight) FillBoxWithBitmapEx(hdc, 0, 0, client.right, static_cast<int>(banner.bmHeight), &banner, 0);
    return 0;
}

}  // namespace

int gui_defaultpasswd_open(HWND owner) {
    DialogTemplate tmpl;
    if (OnMainOutput()) {
        gui_sheet_template(&tmpl, 0x08000000, 0x20f00000, kSection, "defaultmenu_rect", SHEET_FULL_SCREEN);
    } else {
        tmpl = DialogTemplate{};
        tmpl.dwStyle = 0x08000000;
        tmpl.dwExStyle = 0x20f00000;
        tmpl.caption = "";
    }
    mg_DialogBoxIndirectParam(&tmpl, owner, gui_defaultpasswd_proc, 0);
    return 0;
}

LRESULT gui_defaultpasswd_proc(HWND sheet, UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
    case MSG_DESTROY:
        DestroyAllControls(sheet);
        return 0;
    case MSG_CLOSE:
        mg_EndDialog(sheet, 0);
        return 0;
    case MSG_ERASEBKGND:
        return OnErase(sheet, reinterpret_cast<HDC>(wParam), reinterpret_cast<const Rect*>(lParam));
    case MSG_PAINT:
        EndPaint(sheet, mg_BeginPaint(sheet));
        return 0;
    case MSG_COMMAND: {
        const int id = static_cast<int>(wParam & 0xFFFF), code = static_cast<int>((wParam >> 16) & 0xFFFF);
        if (code != BUTTON_N_CLICKED) break;
        if (id == IDCANCEL)
            mg_SendMessage(sheet, MSG_CLOSE, 0, 0);
        else if (id == DEFAULTPASSWD_OK)
            OnOk(sheet);
        break;
    }
    case MSG_INITDIALOG:
        OnInit(sheet);
        break;
    default:
        break;
    }
    return DefaultDialogProc(sheet, message, wParam, lParam);
}
