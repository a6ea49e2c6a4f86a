// The device activation sheet of section "activate_dev".
#include "app/frame/device_activation.h"

#include <cstdio>
#include <cstring>
#include <memory>

#include "app/frame/layout_keys.h"
#include "app/frame/main_window.h"
#include "app/frame/password_checks.h"
#include "app/kit/channel_set.h"
#include "app/kit/message_hints.h"
#include "app/kit/output_context.h"
#include "app/kit/sheet.h"
#include "app/kit/sheet_verbs.h"
#include "app/kit/sheet_widgets.h"
#include "backend/device_ability.h"
#include "backend/sc_interface.h"
#include "button.h"
#include "dialog.h"
#include "edit.h"
#include "element_colors.h"
#include "message.h"
#include "message_box.h"
#include "message_numbers.h"
#include "outputs.h"
#include "static.h"
#include "trackbar.h"
#include "window.h"
#include "window_attributes.h"
#include "window_show_move.h"

// Gives the device its administrator password on a modal full-screen sheet and ends with 1 once
// one is stored. kSheet wires the steps: the open sheet is noted, the controls are built, then
// user 0's name is read into g_activate_user, which the strength bar and the password check both
// need. Activating copies the two fields into a PasswordForm, checks them, writes them through
// StorePassword and closes the sheet with the end code in lParam. A refused entry keeps the sheet
// open, while a refusal by the back end closes it.
int32_t g_activation_mode;
HWND g_activate_hwnd = HWND_INVALID;
char g_activate_user[32];
Bitmap g_activate_bitmaps[ACTIVATE_BITMAP_COUNT];

namespace {

using K = layout::activate_dev;

// These values index both kPictureKeys and g_activate_bitmaps, so the two lists must keep one
// order: kShutdownBack is 3 and so stands for shutdown_def_bmp. Moving an entry in one list alone
// puts wrong pictures on the buttons.
enum : int { kClose, kCloseHilite, kShutdown, kShutdownBack, kShutdownSelected, kBanner, kGuide, kGuideHilite, kGuideDisabled };
const SheetPicture kPictureKeys[ACTIVATE_BITMAP_COUNT] = {
    K::close_bmp,            K::close_hi_bmp,   K::shutdown_bmp,      K::shutdown_def_bmp,   K::shutdown_sel_bmp,
    K::activationwin_bk_bmp, K::guide_main_bmp, K::guide_main_bmp_hi, K::guide_main_bmp_dis,
};
// The end code gui_activate_dev_open hands back for an activated device.
constexpr int kActivated = 1;
constexpr int kTimerTicks = 10;  // 100-ms steps: every second
constexpr int kListRightPicture = 6;  // "listv_bmp_right" of the list-view bitmaps

constexpr SheetFaces kGuideFaces{kGuide, kGuideHilite, kGuideDisabled};
const SheetCtrl kRows[] = {
    {K::activemenu_title, ACTIVATE_TITLE, "static", ST_TEXT, EX_TITLE_TEXT, LOOK_ACTIVATE_TITLE},
    gui_field(K::username, ACTIVATE_USERNAME, "sledit", ST_READONLY_EDIT, EX_FRAME),
    // The layout's captions are the password fields' grey tips.
    gui_field(K::newpasswd, ACTIVATE_NEWPASSWD, "sledit", ST_PASSWORD, EX_FRAME),
    gui_field(K::newconfirm, ACTIVATE_CONFIRM, "sledit", ST_PASSWORD, EX_FRAME),
    {K::passwdlevel, ACTIVATE_LEVEL, "static", ST_TEXT, EX_FRAMED},
    {K::strength, ACTIVATE_STRENGTH, "trackbar", ST_STRENGTH_BAR, EX_TRANSPARENT, LOOK_PLAIN, {}, {0, 3}},
    {K::shutdown, ACTIVATE_SHUTDOWN, "button", ST_PICTURE_CAPTION_BUTTON, EX_FRAME_BOTTOM, LOOK_PLAIN, {kShutdown}},
    {K::ok, ACTIVATE_OK, "containerbts", ST_TILE_TWO_IMAGES, EX_NONE, LOOK_PLAIN, kGuideFaces},
    {K::cancel, ACTIVATE_CANCEL, "containerbts", ST_TILE_TWO_IMAGES, EX_NONE, LOOK_PLAIN, kGuideFaces},
    {K::close, ACTIVATE_CLOSE, "button", ST_PICTURE_BUTTON_NOTIFY, EX_NONE, LOOK_PLAIN, {kClose, kCloseHilite}},
    {K::passwdtipbmp, ACTIVATE_TIP_ICON, "static", ST_PICTURE_REAL_HIDDEN, EX_FRAMED},
    {K::passwdtip, ACTIVATE_TIP, "static", ST_TEXT_MULTILINE, EX_FRAMED, LOOK_RULE},
};

// The two password fields, as the activation reads them.
struct PasswordForm {
    // One byte beyond the longest password leaves room for the terminator.
    char password[LOGIN_PASSWD_MAX + 1];
    char confirm[LOGIN_PASSWD_MAX + 1];
};
const SheetBinding kFields[] = {
    {ACTIVATE_NEWPASSWD, SHEET_FIELD(PasswordForm, password), SHOW_TEXT},
    {ACTIVATE_CONFIRM, SHEET_FIELD(PasswordForm, confirm), SHOW_TEXT},
};

// The activate and cancel captions sit on their blue faces: light text. A
// disabled button's pale face keeps the disabled text, which reads on it
// where white does not.
void GuideText(HWND button) {
    if (!gui_window_valid(button)) return;
    for (int element : {WEC_FC_CONTROL_NORMAL, WEC_FC_CONTROL_HILITE})
        SetWindowElementColorEx(button, element, gui_look_pixel(COLOR_TEXT_LIGHT));
}

// The new password goes into user 0's record: the back end's answer.
int StorePassword(const char* password) {
    // The whole user table is read, changed in one field and written back, so the other users'
    // records return as they were read.
    gui_output_ctx_select(g_CurOutput);
    auto users = std::make_unique<UserTable>();
    sc_if_get_user_cfg(users.get());
    // The field is cleared first, so a shorter password leaves nothing of the old one behind.
    // strnlen bounds the copy to the field; a password that fills it completely is stored without
    // a terminator.
    std::memset(users->user[0].password, 0, sizeof users->user[0].password);
    std::memcpy(users->user[0].password, password, strnlen(password, sizeof users->user[0].password));
    gui_output_ctx_select(g_CurOutput);
    const int result = sc_if_set_user_cfg(users.get());
    // The shared g_user_table is read again only after a successful write, so a refused password
    // does not touch it.
    if (result == 0) {
        gui_output_ctx_select(g_CurOutput);
        sc_if_get_user_cfg(&g_user_table);
    }
    return result;
}

// Offers to pass the password on to cameras, but only when the channel count leaves something
// after the PoE ports and one more are taken off. With 8 PoE ports a count of 9 gives 0 and asks
// nothing; a count of 10 gives 1 and asks. Without an ability record the PoE ports count as 0.
void AskSyncWhenCameras(HWND sheet, const char* password) {
    ChannelSet channels{};
    const int n = sc_get_dev_chan_set(&channels);
    gui_output_ctx_select(g_CurOutput);
    const int poe = g_device_ability ? g_device_ability->poe_port_count : 0;
    if (n - poe - 1 > 0) gui_passwd_ask_sync(sheet, password);
}

}  // namespace

// The end code travels in the lParam of MSG_CLOSE, because kSheet is set up with
// close_code_in_data.
void gui_activate_dev_on_activate(HWND sheet, int) {
    PasswordForm form{};
    gui_sheet_store(sheet, &form);
    const char* password = form.password;
    const char* confirm = form.confirm;
    int result = gui_passwd_check(g_activate_user, password, confirm);
    // These three results are mistakes in the typed text: the message is shown and the sheet stays
    // open for another try, with nothing sent to the back end.
    if (result == PASSWD_ERR_EMPTY || result == PASSWD_ERR_WEAK || result == PASSWD_ERR_MISMATCH) {
        gui_activation_show_error(sheet, result, ACTIVATE_NEWPASSWD, ACTIVATE_CONFIRM);
        return;
    }
    result = StorePassword(password);
    if (result != 0) {
        // Not activated: the user hears why, and the device starts as it was
        // (activation comes again at the next start).
        gui_activation_show_error(sheet, result, ACTIVATE_NEWPASSWD, ACTIVATE_CONFIRM);
        // Two refusals mean that a password is already in place, so the sheet ends with 1 as after
        // a success; any other refusal ends with 0. The codes are compared as unsigned, hence the
        // casts.
        const bool hasPassword = static_cast<uint32_t>(result) == PASSWD_ERR_ACTIVATED ||
                                 static_cast<uint32_t>(result) == PASSWD_ERR_CAMERA_ACTIVATED;
        mg_SendMessage(sheet, MSG_CLOSE, 0, hasPassword ? kActivated : 0);
        return;
    }
    // The sheet is hidden, not closed, because it still owns the success box and the camera
    // question. The close has to come last.
    mg_ShowWindow(sheet, MG_SW_HIDE);
    gui_msgbox_key(K::activate_success.name, sheet, K::SECTION, 64);
    AskSyncWhenCameras(sheet, password);
    mg_SendMessage(sheet, MSG_CLOSE, 0, kActivated);
}

// Runs through BeforeRows, so g_activate_hwnd already names the sheet when its controls are
// created.
void gui_activate_dev_on_init(HWND sheet) { g_activate_hwnd = sheet; }

void gui_activate_dev_create_controls(HWND sheet) {
    // The rows come first: everything below looks its control up by id and would find nothing
    // earlier.
    gui_sheet_create_rows(sheet);
    Bitmap* b = g_activate_bitmaps;
    // The shutdown picture on its own background, another under the pointer.
    const HWND shutdown = gui_sheet_ctrl(sheet, ACTIVATE_SHUTDOWN);
    if (gui_window_valid(shutdown)) {
        SetWindowStateBitmap(shutdown, &b[kShutdown], reinterpret_cast<uintptr_t>(&b[kShutdownBack]), 1);
        SetWindowStateBitmap(shutdown, &b[kShutdown], reinterpret_cast<uintptr_t>(&b[kShutdownSelected]), 2);
    }
    GuideText(gui_sheet_ctrl(sheet, ACTIVATE_OK));
    GuideText(gui_sheet_ctrl(sheet, ACTIVATE_CANCEL));
    for (int id : {static_cast<int>(ACTIVATE_NEWPASSWD), static_cast<int>(ACTIVATE_CONFIRM)}) {
        // Each field takes its own layout caption as its tip, shown inside the field instead of a
        // label beside it.
        const SheetKey& key = id == ACTIVATE_NEWPASSWD ? K::newpasswd : K::newconfirm;
        gui_ctrl_send(sheet, id, SLEDIT_SETTIP, 64, reinterpret_cast<LPARAM>(gui_res_caption(K::SECTION, key.name)));
    }
    const HWND icon = gui_sheet_ctrl(sheet, ACTIVATE_TIP_ICON);
    if (gui_window_valid(icon))
        mg_SendMessage(icon, STATIC_SETIMAGE, reinterpret_cast<WPARAM>(&g_listv_bitmaps[kListRightPicture]), 0);
}

void gui_activate_dev_init_values(HWND sheet) {
    gui_output_ctx_select(g_CurOutput);
    sc_if_get_user_cfg(&g_user_table);
    // The precision stops the read at the end of the name field, which need not hold a terminator.
    // A name longer than 31 characters is cut to fit g_activate_user.
    std::snprintf(g_activate_user, sizeof g_activate_user, "%.*s", static_cast<int>(sizeof g_user_table.user[0].name),
                  g_user_table.user[0].name);
    gui_ctrl_set_text(sheet, ACTIVATE_USERNAME, g_activate_user);
    // The password field starts empty, so the bar starts at the bottom of its 0 to 3 range;
    // ShowStrength moves it as the user types.
    gui_ctrl_send(sheet, ACTIVATE_STRENGTH, TRACKBAR_SETPOS, 0, 0);
    // Without a rule text in the resources the tip keeps the caption it was created with.
    if (const char* rule = gui_res_caption_found("commons", "passwd_rule")) gui_ctrl_set_text(sheet, ACTIVATE_TIP, rule);
    // Activation cannot be put off.
    gui_ctrl_send(sheet, ACTIVATE_CANCEL, MSG_ENABLE, 0, 0);
    gui_ctrl_focus(sheet, ACTIVATE_OK);
}

void gui_activate_dev_on_shutdown(HWND sheet, int) { gui_activation_ask_shutdown(sheet, K::SECTION); }

namespace {

// Runs at each update of the new password field. The user name goes along because the strength is
// judged against it, so g_activate_user must be filled before the first key.
void ShowStrength(HWND sheet, int) {
    gui_passwd_strength_show(sheet, ACTIVATE_NEWPASSWD, ACTIVATE_STRENGTH, g_activate_user);
}

// Typing may have shown the characters: they are hidden again.
void HideConfirmation(HWND sheet, int) {
    const HWND field = gui_sheet_ctrl(sheet, ACTIVATE_CONFIRM);
    if (gui_window_valid(field)) IncludeWindowStyle(field, ES_PASSWORD);
}

void ClearSlot(HWND sheet) {
    // The activation dialog uses the same variable, so a sheet clears it only while it still holds
    // that sheet's own handle.
    if (g_activate_hwnd == sheet) g_activate_hwnd = HWND_INVALID;
}

void PaintBack(HWND sheet, HDC hdc, const Rect* rect) {
    gui_look_fill_banner(hdc, rect, sheet, COLOR_DIALOG, &g_activate_bitmaps[kBanner]);
}

// Cancel has a row here, but gui_activate_dev_init_values disables its button.
const SheetCommand kCommands[] = {
    {ACTIVATE_NEWPASSWD, SLEDIT_N_UPDATE, ShowStrength},
    {ACTIVATE_CONFIRM, SLEDIT_N_UPDATE, HideConfirmation},
    {ACTIVATE_SHUTDOWN, NOTIFY_ANY, gui_activate_dev_on_shutdown},
    {ACTIVATE_OK, BUTTON_N_CLICKED, gui_activate_dev_on_activate},
    {ACTIVATE_CANCEL, NOTIFY_ANY, gui_sheet_close},
};

// It runs while the sheet is open; this back end never reports the device
// activated behind the sheet's back, so its tick has nothing to do.
const SheetTimer kTimers[] = {
    {ACTIVATE_TIMER, kTimerTicks, nullptr},
};

void BeforeRows(HWND sheet, LPARAM) { gui_activate_dev_on_init(sheet); }

// Esc does not put activation off: the key is taken and does nothing.
const SheetKeyRow kKeys[] = {{SHEET_KEY_ESC, KEY_CALLS, nullptr}};

// A shutdown query sent to the sheet asks the same question as its shutdown button.
LRESULT OnShutdownQuery(HWND sheet, WPARAM, LPARAM) {
    gui_activate_dev_on_shutdown(sheet);
    return 0;
}
// The right button and a double click on the frame do nothing here.
const SheetMessage kMessages[] = {
    {MSG_SHUTDOWN_QUERY, OnShutdownQuery},
};

// One definition serves both gui_activate_dev_open and gui_activate_dev_proc; they must go on
// sharing it, since the messages are handled by the tables the sheet was opened with.
const SheetDef kSheet = SheetDef(K::activemenu_rect, SHEET_MODAL, SHEET_FULL_SCREEN)
                            .styled(ST_SHEET, EX_DIALOG_FRAMED)
                            .modal_level(false)
                            .close_code_in_data()
                            .bitmaps(kPictureKeys, g_activate_bitmaps)
                            .rows(kRows)
                            .rows_by_step()
                            .commands(kCommands)
                            .bindings(kFields)
                            .timers(kTimers)
                            .create_controls(gui_activate_dev_create_controls)
                            .on_init(gui_activate_dev_init_values)
                            .on_release(ClearSlot)
                            .on_erase(PaintBack)
                            .before_rows(BeforeRows)
                            .keys(kKeys)
                            .messages(kMessages)
                            .ignores(IGNORE_RIGHT_CLICK | IGNORE_CAPTION_DOUBLE_CLICK);

}  // namespace

int gui_activate_dev_open(HWND owner) { return gui_sheet_open(kSheet, gui_activate_dev_proc, owner); }

LRESULT gui_activate_dev_proc(HWND sheet, UINT message, WPARAM wParam, LPARAM lParam) {
    return gui_sheet_proc(kSheet, sheet, message, wParam, lParam);
}
