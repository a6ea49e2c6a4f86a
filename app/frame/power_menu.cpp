// The power menu.
#include "app/frame/power_menu.h"

#include "app/frame/draw_helpers.h"
#include "app/frame/message_hints.h"
#include "app/frame/sheet_widgets.h"
#include "app/frame/shutdown_progress.h"
#include "button.h"
#include "dc.h"
#include "dialog.h"
#include "gui.h"
#include "message.h"
#include "outputs.h"
#include "message_box.h"
#include "message_numbers.h"
#include "paint.h"
#include "window.h"
#include "window_attributes.h"

Bitmap g_power_bitmaps[POWER_BITMAP_COUNT];

namespace {

constexpr const char* kSection = "shutdownwin";
constexpr const char* kQuestions = "allwin_topbar";
constexpr const char* kBitmapKeys[POWER_BITMAP_COUNT] = {"shutdown_logout_bmp", "shutdown_shutdown_bmp",
                                                         "shutdown_reboot_bmp", "shutdown_bk_bmp"};
constexpr int kHiliteBack = 3;
constexpr int kGap = 20;       // between the buttons
constexpr int kCaption = 40;   // under each picture

struct Row {
    int x, y, w, h;  // the first button; the others follow w + kGap apart
};

// The three buttons side by side, centred, each its picture over its caption.
Row ButtonRow(HWND menu) {
    Rect client{};
    mg_GetClientRect(menu, &client);
    const int w = static_cast<int>(g_power_bitmaps[0].bmWidth), h = static_cast<int>(g_power_bitmaps[0].bmHeight);
    return Row{(client.right - 3 * w - 2 * kGap) / 2, (client.bottom - h - kCaption) / 2, w, h + kCaption};
}

void CreateButtons(HWND menu) {
    static constexpr struct {
        const char* key;
        int id;
    } kButtons[] = {{"logout", POWER_LOGOUT}, {"shutdown", POWER_SHUTDOWN}, {"reboot", POWER_REBOOT}};
    const Row row = ButtonRow(menu);
    for (int i = 0; i < 3; i++) {
        const char* caption = gui_res_caption_found(kSection, kButtons[i].key);
        if (!caption) continue;
        Bitmap* picture = &g_power_bitmaps[i];
        const HWND button = mg_CreateWindowEx("button", caption, 0x4800000a, 0x20, kButtons[i].id,
                                              row.x + (row.w + kGap) * i, row.y, row.w, row.h, menu,
                                              reinterpret_cast<DWORD_PTR>(picture));
        if (button == HWND_INVALID) continue;
        SetWindowStateBitmap(button, picture, 0, 1);
        SetWindowStateBitmap(button, picture, reinterpret_cast<uintptr_t>(&g_power_bitmaps[kHiliteBack]), 2);
    }
}

// A press beside the buttons closes the menu; one in their band does not.
void OnPress(HWND menu, LPARAM lParam) {
    const int x = static_cast<int>(lParam & 0xFFFF), y = static_cast<int>((lParam >> 16) & 0xFFFF);
    Rect client{};
    mg_GetClientRect(menu, &client);
    const int w = static_cast<int>(g_power_bitmaps[0].bmWidth), h = static_cast<int>(g_power_bitmaps[0].bmHeight);
    const int left = (client.right - 5 * w) / 2, top = (client.bottom - h - kCaption) / 2;
    if (x >= left && x < left + 5 * w && y >= top && y < top + h + kCaption) return;
    mg_SendMessage(menu, MSG_CLOSE, 0, 0);
}

void OnLogout(HWND menu) {
    if (gui_msgbox_ask_key("continue_logout", menu, kQuestions) == IDYES)
        mg_SendMessage(__mg_hwnd_desktop, MSG_DESKTOP_CLOSE_ALL, 0, 0);
}

void OnPowerDown(HWND menu, const char* question, int mode) {
    SetPowerKeyDownFlag(1);
    if (gui_msgbox_ask_key(question, menu, kQuestions) == IDNO) {
        SetPowerKeyDownFlag(0);
        return;
    }
    gui_shutdownhint_open(menu, mode);
}

void OnErase(HWND menu, HDC given, const Rect* clip) {
    gui_fill_client(given, clip, menu, gui_screen_pixel(255, 255, 255));
}

}  // namespace

int gui_shutdownwin_open(HWND owner) {
    DialogTemplate tmpl;
    gui_sheet_template(&tmpl, 0x38400000, 0x20f00000, kSection, "win_shutdownwin", SHEET_CENTRED);
    return mg_DialogBoxIndirectParam(&tmpl, owner, gui_shutdownwin_proc, 0);
}

LRESULT gui_shutdownwin_proc(HWND menu, UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
    case MSG_LBUTTONDOWN:
        OnPress(menu, lParam);
        break;
    case MSG_DESTROY:
        DestroyAllControls(menu);
        return 0;
    case MSG_CLOSE:
        mg_EndDialog(menu, static_cast<int>(lParam));
        return 0;
    case MSG_ERASEBKGND:
        OnErase(menu, reinterpret_cast<HDC>(wParam), reinterpret_cast<const Rect*>(lParam));
        return 0;
    case MSG_PAINT:
        EndPaint(menu, mg_BeginPaint(menu));
        return 0;
    case MSG_COMMAND: {
        const int id = static_cast<int>(wParam & 0xFFFF), code = static_cast<int>((wParam >> 16) & 0xFFFF);
        if (code != BUTTON_N_CLICKED) return 0;
        if (id == POWER_LOGOUT)
            OnLogout(menu);
        else if (id == POWER_SHUTDOWN)
            OnPowerDown(menu, "shutdownhint", SHUTDOWN_MODE_POWEROFF);
        else if (id == POWER_REBOOT)
            OnPowerDown(menu, "reboothint", SHUTDOWN_MODE_REBOOT);
        return 0;
    }
    case MSG_INITDIALOG:
        gui_load_sheet_bitmaps(kSection, kBitmapKeys, POWER_BITMAP_COUNT, g_power_bitmaps);
        CreateButtons(menu);
        break;
    default:
        break;
    }
    return DefaultDialogProc(menu, message, wParam, lParam);
}
