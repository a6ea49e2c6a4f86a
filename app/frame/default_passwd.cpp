// The default password reset sheet.
#include "app/frame/default_passwd.h"

#include <cstdio>

#include "app/frame/activation_dialog.h"
#include "app/frame/device_activation.h"
#include "app/frame/layout_keys.h"
#include "app/frame/main_window.h"
#include "app/kit/message_hints.h"
#include "app/kit/output_context.h"
#include "app/kit/sheet.h"
#include "app/kit/sheet_verbs.h"
#include "app/kit/sheet_widgets.h"
#include "backend/sc_interface.h"
#include "button.h"
#include "dialog.h"
#include "edit.h"
#include "message.h"
#include "message_box.h"
#include "message_numbers.h"
#include "outputs.h"
#include "window.h"
#include "window_attributes.h"
#include "window_show_move.h"

namespace {

using K = layout::defaultpasswd;

constexpr int kRestoreMode = 4;
enum : int { kBanner, kFace, kFaceHilite, kFaceDisabled, kBitmapCount };
const SheetPicture kPictureKeys[kBitmapCount] = {K::reset_password_bg_bmp, K::guide_main_bmp, K::guide_main_bmp_hi,
                                                 K::guide_main_bmp_dis};
Bitmap g_bitmaps[kBitmapCount];

constexpr SheetFaces kFaces{kFace, kFaceHilite, kFaceDisabled};
// The reset code takes the place of the picture code a phone would scan,
// and the buttons follow it up. Both buttons wear the guide face, the
// accent, so both take the text that reads on it.
const SheetCtrl kRows[] = {
    {K::defaultpasswd_title, DEFAULTPASSWD_TITLE, "static", ST_TEXT_CENTRED, EX_TITLE_TEXT, LOOK_BANNER_TEXT},
    {K::sequence_title, DEFAULTPASSWD_SERIAL_TITLE, "static", ST_TEXT_RIGHT_LINE, EX_FRAMED,
     LOOK_BANNER_TEXT},
    {K::sequence, DEFAULTPASSWD_SERIAL, "static", ST_TEXT_VCENTER, EX_FRAMED, LOOK_BANNER_TEXT},
    gui_field(K::securecode, DEFAULTPASSWD_CODE, "sledit", ST_CODE_EDIT, EX_FRAME),
    {K::ok, DEFAULTPASSWD_OK, "button", ST_PUSH, EX_PUSH, LOOK_PUSH_PRIMARY, kFaces},
    {K::cancel, IDCANCEL, "button", ST_PUSH, EX_PUSH, LOOK_PUSH_PRIMARY, kFaces},
};

bool OnMainOutput() { return g_CurOutput == g_MainOutput; }

// The reset code, as the OK step reads it.
struct CodeForm {
    char code[DEFAULTPASSWD_CODE_MAX + 1];
};
const SheetBinding kFields[] = {{DEFAULTPASSWD_CODE, SHEET_FIELD(CodeForm, code), SHOW_TEXT}};

void MoveBy(HWND control, int dy) {
    if (!gui_window_valid(control)) return;
    Rect r{};
    mg_GetWindowRect(control, &r);
    mg_MoveWindow(control, r.left, r.top + dy, r.right - r.left, r.bottom - r.top, FALSE);
}

// The rows, on the main output only; the code field at the scan code's
// place and the buttons up by as much.
void CreateControls(HWND sheet) {
    if (!OnMainOutput()) return;
    gui_sheet_create_rows(sheet);
    int codeY = 0, qrY = 0;
    gui_res_rect(K::SECTION, K::qrcode_device.name, nullptr, &qrY, nullptr, nullptr);
    gui_res_rect(K::SECTION, K::securecode.name, nullptr, &codeY, nullptr, nullptr);
    const HWND code = gui_sheet_ctrl(sheet, DEFAULTPASSWD_CODE);
    MoveBy(code, qrY - codeY);
    if (gui_window_valid(code))
        mg_SendMessage(code, SLEDIT_SETTIP, 64, reinterpret_cast<LPARAM>(gui_res_caption(K::SECTION, K::securecode.name)));
    for (int id : {static_cast<int>(DEFAULTPASSWD_OK), static_cast<int>(IDCANCEL)}) {
        const HWND button = gui_sheet_ctrl(sheet, id);
        MoveBy(button, qrY - codeY);
        // Each face over itself, as the common buttons draw theirs.
        for (int state = 1; gui_window_valid(button) && state <= 3; state++) {
            Bitmap* face = &g_bitmaps[kFace + state - 1];
            SetWindowStateBitmap(button, face, reinterpret_cast<uintptr_t>(face), state);
        }
    }
}

// The device's serial number against which the reset code is asked.
void ShowSerial(HWND sheet) {
    gui_output_ctx_select(g_CurOutput);
    sc_get_device_info(&g_device_info);
    char serial[sizeof g_device_info.serial + 1] = "";
    std::snprintf(serial, sizeof serial, "%.*s", static_cast<int>(sizeof g_device_info.serial), g_device_info.serial);
    gui_ctrl_set_text(sheet, DEFAULTPASSWD_SERIAL, serial);
    gui_ctrl_focus(sheet, DEFAULTPASSWD_CODE);
}

void PaintBack(HWND sheet, HDC hdc, const Rect* rect) {
    gui_look_fill_banner(hdc, rect, sheet, COLOR_DIALOG, &g_bitmaps[kBanner]);
}

void OnOk(HWND sheet, int) { gui_defaultpasswd_on_ok(sheet); }

const SheetCommand kCommands[] = {
    {IDCANCEL, BUTTON_N_CLICKED, gui_sheet_close},
    {DEFAULTPASSWD_OK, BUTTON_N_CLICKED, OnOk},
};

const SheetDef kSheet = SheetDef(K::defaultmenu_rect, SHEET_MODAL, SHEET_FULL_SCREEN)
                            .styled(ST_SHEET, EX_DIALOG_FRAMED)
                            .modal_level(false)
                            .bitmaps(kPictureKeys, g_bitmaps)
                            .rows(kRows)
                            .rows_by_step()
                            .commands(kCommands)
                            .bindings(kFields)
                            .create_controls(CreateControls)
                            .on_init(ShowSerial)
                            .on_erase(PaintBack);

}  // namespace

void gui_defaultpasswd_on_ok(HWND sheet) {
    CodeForm form{};
    gui_sheet_store(sheet, &form);
    if (sc_check_reset_code(form.code) != 0) {
        gui_msgbox_key(K::err_hint.name, sheet, K::SECTION, 16);
        gui_ctrl_set_text(sheet, DEFAULTPASSWD_CODE, "");
        gui_ctrl_focus(sheet, DEFAULTPASSWD_CODE);
        return;
    }
    g_activation_mode = kRestoreMode;
    const int result = gui_activation_open(sheet);
    // The restore's mode ends with its dialog: the activation sheet opened
    // later tells its own refusals, not the restore's.
    g_activation_mode = 0;
    if (result == 1) mg_SendMessage(sheet, MSG_CLOSE, 0, 0);
}

// On another output the sheet has no caption, no size and no controls.
int gui_defaultpasswd_open(HWND owner) {
    const Rect none{};
    const bool main = OnMainOutput();
    gui_sheet_open_as(kSheet, gui_defaultpasswd_proc, owner, main ? nullptr : "", main ? nullptr : &none);
    return 0;
}

LRESULT gui_defaultpasswd_proc(HWND sheet, UINT message, WPARAM wParam, LPARAM lParam) {
    return gui_sheet_proc(kSheet, sheet, message, wParam, lParam);
}
