// The stream strategy tab. The strategy is not a request this device
// takes: a choice only moves the check and selects the output's context.
#include "app/liveview/preview_strategytab.h"

#include "app/frame/output_context.h"
#include "app/frame/draw_helpers.h"
#include "app/frame/sheet_widgets.h"
#include "app/liveview/preview_page.h"
#include "app/liveview/preview_tab_background.h"
#include "button.h"
#include "element_colors.h"
#include "dialog.h"
#include "message.h"
#include "paint.h"
#include "message_numbers.h"
#include "outputs.h"
#include "page_proc.h"
#include "resource.h"
#include "window.h"
#include "window_attributes.h"

namespace {

constexpr const char* kSection = "preview_strategytab";
constexpr DWORD kChoiceStyle = 0x48000079u;  // radio button with its caption
constexpr const char* kKeys[] = {"prevstrategytab_realtime", "prevstrategytab_balanced", "prevstrategytab_fluency"};

Bitmap g_background;

bool Valid(HWND hwnd) { return hwnd && hwnd != HWND_INVALID; }

void OnCreate(HWND tab) {
    GetResBitmap(kSection, "prevstrategytab_bk_bmp", &g_background);
    int barX = 0;
    gui_res_rect(kSection, "prevstrategytab_bkbar", &barX, nullptr, nullptr, nullptr);
    Rect client{};
    mg_GetClientRect(tab, &client);
    const int top = client.bottom - static_cast<int>(g_background.bmHeight) + 2;
    for (int row = 0; row < 3; row++) {
        CtrlResInfo* info = nullptr;
        if (!GetCtrlResInfo(kSection, kKeys[row], &info)) continue;
        const HWND button = mg_CreateWindowEx("button", info->caption ? info->caption : "", kChoiceStyle, 0,
                                              STRATEGYTAB_REALTIME + row, barX + info->x, top + row * info->h,
                                              info->w, info->h, tab, 0);
        if (Valid(button)) SetWindowElementColorEx(button, WEC_FC_CONTROL_NORMAL, gui_screen_pixel(255, 255, 255));
    }
}

void SetCheck(HWND tab, int id, int check) {
    const HWND button = mg_GetDlgItem(tab, id);
    if (Valid(button)) mg_SendMessage(button, BUTTON_SETCHECK, static_cast<WPARAM>(check), 0);
}

// Exactly one choice stays checked: the one clicked.
void OnChoice(HWND tab, int id) {
    const HWND button = mg_GetDlgItem(tab, id);
    if (!Valid(button)) return;
    if (mg_SendMessage(button, BUTTON_GETCHECK, 0, 0) == 1)
        for (int other = STRATEGYTAB_REALTIME; other <= STRATEGYTAB_FLUENCY; other++) SetCheck(tab, other, 0);
    SetCheck(tab, id, 1);
    // Where the channel's strategy request belongs.
    if (g_cambar_window >= 1 && g_cambar_window <= 16 && g_CurOutput >= 0 && g_CurOutput <= 3)
        gui_output_ctx_select(g_CurOutput);
}

}  // namespace

LRESULT gui_preview_strategytab_proc(HWND page, UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
    case MSG_ERASEBKGND:
        gui_preview_tab_paint_bk(page, reinterpret_cast<HDC>(wParam), reinterpret_cast<const Rect*>(lParam),
                                 kSection, "prevstrategytab_bkbar", &g_background);
        return 0;
    case MSG_COMMAND: {
        const int id = static_cast<int>(wParam & 0xFFFF);
        if (id >= STRATEGYTAB_REALTIME && id <= STRATEGYTAB_FLUENCY) OnChoice(page, id);
        break;
    }
    case MSG_INITPAGE:
        OnCreate(page);
        break;
    case MSG_SHOWPAGE:
        if (lParam == 16 && g_cambar_window >= 1 && g_cambar_window <= 16) {
            gui_output_ctx_select(g_CurOutput);
            for (int id = STRATEGYTAB_REALTIME; id <= STRATEGYTAB_FLUENCY; id++) SetCheck(page, id, 0);
        }
        return 0;
    default:
        break;
    }
    return DefaultPageProc(page, message, wParam, lParam);
}
