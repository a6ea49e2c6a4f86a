// The power menu.
#include "app/frame/power_menu.h"

#include "app/frame/layout_keys.h"
#include "app/frame/shutdown_progress.h"
#include "app/kit/message_hints.h"
#include "app/kit/sheet.h"
#include "app/kit/sheet_widgets.h"
#include "button.h"
#include "dialog.h"
#include "gui.h"
#include "message.h"
#include "message_box.h"
#include "message_numbers.h"
#include "window.h"
#include "window_attributes.h"
#include "window_show_move.h"

Bitmap g_power_bitmaps[POWER_BITMAP_COUNT];

namespace {

using K = layout::shutdownwin;
using Q = layout::allwin_topbar;  // the questions

enum { kLogoutFace, kShutdownFace, kRebootFace, kHiliteBack };
const SheetPicture kPictureKeys[POWER_BITMAP_COUNT] = {K::shutdown_logout_bmp, K::shutdown_shutdown_bmp,
                                                       K::shutdown_reboot_bmp, K::shutdown_bk_bmp};
constexpr int kGap = 20;      // between the buttons
constexpr int kCaption = 40;  // under each picture

// Each button is its picture over its caption.
const SheetCtrl kRows[] = {
    {K::logout, POWER_LOGOUT, "button", ST_IMAGE_BUTTON, EX_TRANSPARENT, LOOK_PLAIN, {kLogoutFace}},
    {K::shutdown, POWER_SHUTDOWN, "button", ST_IMAGE_BUTTON, EX_TRANSPARENT, LOOK_PLAIN, {kShutdownFace}},
    {K::reboot, POWER_REBOOT, "button", ST_IMAGE_BUTTON, EX_TRANSPARENT, LOOK_PLAIN, {kRebootFace}},
};

// Logging out asks on a click; shutting down and restarting on any code.
const SheetCommand kCommands[] = {
    {POWER_LOGOUT, BUTTON_N_CLICKED, gui_shutdownwin_on_logout},
    {POWER_SHUTDOWN, NOTIFY_ANY, gui_shutdownwin_on_shutdown},
    {POWER_REBOOT, NOTIFY_ANY, gui_shutdownwin_on_reboot},
};

struct Row {
    int x, y, w, h;  // the first button; the others follow w + kGap apart
};

// The three buttons side by side, centred.
Row ButtonRow(HWND menu) {
    Rect client{};
    mg_GetClientRect(menu, &client);
    const int w = static_cast<int>(g_power_bitmaps[0].bmWidth), h = static_cast<int>(g_power_bitmaps[0].bmHeight);
    return Row{(client.right - 3 * w - 2 * kGap) / 2, (client.bottom - h - kCaption) / 2, w, h + kCaption};
}

// A question stands alone over the screen: the menu steps aside while it
// is asked (the box, centred on the screen, would cover half of the menu's
// title) and comes back unless the answer is Yes, which takes it away.
// A missing question is no question: -1, the menu left as it is.
int AskAside(HWND menu, const char* question) {
    if (!gui_res_caption_found(Q::SECTION, question)) return -1;
    mg_ShowWindow(menu, MG_SW_HIDE);
    const int answer = gui_msgbox_ask_key(question, menu, Q::SECTION);
    if (answer != IDYES && mg_IsWindow(menu)) mg_ShowWindow(menu, MG_SW_SHOWRAISE);
    return answer;
}

void PowerDown(HWND menu, const char* question, int mode) {
    SetPowerKeyDownFlag(1);
    if (AskAside(menu, question) == IDNO) {
        SetPowerKeyDownFlag(0);
        return;
    }
    // The device goes down: the menu gives the screen to the progress
    // window, which would otherwise show the menu's caption above its own.
    mg_ShowWindow(menu, MG_SW_HIDE);
    gui_shutdownhint_open(menu, mode);
}

void OnPointer(HWND menu, UINT message, int x, int y, WPARAM) {
    if (message == MSG_LBUTTONDOWN) gui_shutdownwin_on_press(menu, x, y);
}

// The menu holds no output: the top bar disables the All Window around it.
const SheetDef kSheet = SheetDef(K::win_shutdownwin, SHEET_MODAL, SHEET_CENTRED)
                            .styled(ST_DIALOG, EX_DIALOG_FRAMED)
                            .modal_level(false)
                            .close_code_in_data()
                            .bitmaps(kPictureKeys, g_power_bitmaps)
                            .rows(kRows)
                            .rows_by_step()
                            .commands(kCommands)
                            .create_controls(gui_shutdownwin_create_buttons)
                            .painted_fill(COLOR_DIALOG)
                            .on_pointer(OnPointer);

}  // namespace

void gui_shutdownwin_create_buttons(HWND menu) {
    const Row row = ButtonRow(menu);
    for (int i = 0; i < 3; i++) {
        const HWND button = gui_sheet_create_row(menu, kRows[i], g_power_bitmaps);
        if (!gui_window_valid(button)) continue;
        mg_MoveWindow(button, row.x + (row.w + kGap) * i, row.y, row.w, row.h, FALSE);
        // Under the pointer the picture stands on the hilite background.
        SetWindowStateBitmap(button, &g_power_bitmaps[i], reinterpret_cast<uintptr_t>(&g_power_bitmaps[kHiliteBack]),
                             2);
    }
}

// A press beside the buttons closes the menu; one in their band does not.
void gui_shutdownwin_on_press(HWND menu, int x, int y) {
    Rect client{};
    mg_GetClientRect(menu, &client);
    const int w = static_cast<int>(g_power_bitmaps[0].bmWidth), h = static_cast<int>(g_power_bitmaps[0].bmHeight);
    const int left = (client.right - 5 * w) / 2, top = (client.bottom - h - kCaption) / 2;
    if (x >= left && x < left + 5 * w && y >= top && y < top + h + kCaption) return;
    mg_SendMessage(menu, MSG_CLOSE, 0, 0);
}

void gui_shutdownwin_on_logout(HWND menu, int) {
    if (AskAside(menu, Q::continue_logout.name) == IDYES)
        mg_SendMessage(__mg_hwnd_desktop, MSG_DESKTOP_CLOSE_ALL, 0, 0);
}

void gui_shutdownwin_on_shutdown(HWND menu, int) { PowerDown(menu, Q::shutdownhint.name, SHUTDOWN_MODE_POWEROFF); }

void gui_shutdownwin_on_reboot(HWND menu, int) { PowerDown(menu, Q::reboothint.name, SHUTDOWN_MODE_REBOOT); }

int gui_shutdownwin_open(HWND owner) { return gui_sheet_open(kSheet, gui_shutdownwin_proc, owner); }

LRESULT gui_shutdownwin_proc(HWND menu, UINT message, WPARAM wParam, LPARAM lParam) {
    return gui_sheet_proc(kSheet, menu, message, wParam, lParam);
}
