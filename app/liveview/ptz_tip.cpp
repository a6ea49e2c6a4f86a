// The PTZ tip window.
#include "app/liveview/ptz_tip.h"

#include "app/frame/draw_helpers.h"
#include "app/frame/sheet_widgets.h"
#include "app/liveview/ptz_shared.h"
#include "bitmap.h"
#include "button.h"
#include "dc.h"
#include "dialog.h"
#include "element_colors.h"
#include "input_hook.h"
#include "message.h"
#include "message_numbers.h"
#include "outputs.h"
#include "resource.h"
#include "window.h"
#include "window_attributes.h"

int32_t g_ptztip_off;
HWND g_ptztip_owner = HWND_INVALID;
HWND g_ptztip_hwnd = HWND_INVALID;

namespace {

constexpr const char* kSection = "ptztipwin";
constexpr DWORD kHeadStyle = 0x48000000u, kHeadExStyle = 0x02000020u;
constexpr DWORD kPictureStyle = 0x4800000eu, kPictureExStyle = 0x20u;
constexpr DWORD kTextStyle = 0x48000000u, kTextExStyle = 0x20u;
constexpr DWORD kCheckStyle = 0x48000003u;
constexpr DWORD kOkStyle = 0x48008000u, kOkExStyle = 0x00500000u;

constexpr const char* kBitmapKeys[4] = {"mousedrag_bmp", "autofocus_bmp", "mousefocus_bmp", "preset_bmp"};
constexpr const char* kPictureKeys[4] = {"mousedragbmp", "autofocusbmp", "mousefocusbmp", "presetbmp"};
constexpr const char* kTextKeys[4] = {"mousedragtip", "autofocustip", "mousefocustip", "presettip"};
Bitmap g_bitmaps[4];

void White(HWND control) {
    if (gui_ptz_valid(control)) SetWindowElementAttr(control, WEA_KIND_COLOR, WEC_FC_CONTROL_NORMAL, SysPixelIndex[15], nullptr);
}

void OnInit(HWND hwnd) {
    gui_load_sheet_bitmaps(kSection, kBitmapKeys, 4, g_bitmaps);
    White(gui_create_keyed_ctrl(hwnd, kSection, "presethead", "static", kHeadStyle, kHeadExStyle, PTZTIP_HEAD));
    for (int i = 0; i < 4; i++) {
        CtrlResInfo* info = nullptr;
        if (GetCtrlResInfo(kSection, kPictureKeys[i], &info))
            mg_CreateWindowEx("static", "", kPictureStyle, kPictureExStyle, PTZTIP_PICTURE + i, info->x, info->y,
                              static_cast<int>(g_bitmaps[i].bmWidth), static_cast<int>(g_bitmaps[i].bmHeight), hwnd,
                              reinterpret_cast<DWORD_PTR>(&g_bitmaps[i]));
        White(gui_create_keyed_ctrl(hwnd, kSection, kTextKeys[i], "static", kTextStyle, kTextExStyle, PTZTIP_TEXT + i));
    }
    White(gui_create_keyed_ctrl(hwnd, kSection, "notip", "button", kCheckStyle, 0, PTZTIP_NOTIP));
    gui_create_keyed_ctrl(hwnd, kSection, "ok", "button", kOkStyle, kOkExStyle, PTZTIP_OK);
}

void OnErase(HWND hwnd, HDC given, const Rect* area) {
    EraseDC dc(hwnd, given, area);
    if (!dc.hdc()) return;
    SetBrushColor(dc.hdc(), SysPixelIndex[0]);
    FillBox(dc.hdc(), 0, 0, dc.client().right, dc.client().bottom);
    SetBrushColor(dc.hdc(), gui_screen_pixel_alpha(68, 69, 84, 198));
    FillBox(dc.hdc(), 0, 0, dc.client().right, dc.client().bottom);
}

void OnClose(HWND hwnd) {
    const HWND owner = g_ptztip_owner;
    if (g_ptztip_hwnd == hwnd) g_ptztip_hwnd = HWND_INVALID;
    DestroyMainWindowIndirect(hwnd);
    if (gui_ptz_valid(owner) && IsMainWindow(owner) && !mg_IsWindowEnabled(owner)) {
        mg_SendMessage(owner, MSG_ENABLE, 1, 0);
        mg_SetActiveWindow(owner);
        SetFocusChild(owner);
    }
}

}  // namespace

LRESULT gui_ptztip_proc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
    case MSG_RBUTTONDOWN:
    case MSG_CLOSE:
        OnClose(hwnd);
        return 0;
    case MSG_DESTROY:
        if (g_ptztip_hwnd == hwnd) g_ptztip_hwnd = HWND_INVALID;
        DestroyAllControls(hwnd);
        return 0;
    case MSG_ERASEBKGND:
        OnErase(hwnd, reinterpret_cast<HDC>(wParam), reinterpret_cast<const Rect*>(lParam));
        return 0;
    case MSG_COMMAND: {
        const int id = static_cast<int>(wParam & 0xFFFF);
        if (id == PTZTIP_OK) {
            mg_SendMessage(hwnd, MSG_CLOSE, 0, 0);
            return 0;
        }
        if (id == PTZTIP_NOTIP) {
            const HWND box = gui_ptz_child(hwnd, PTZTIP_NOTIP);
            g_ptztip_off = gui_ptz_valid(box) && mg_SendMessage(box, BUTTON_GETCHECK, 0, 0) == 1 ? 1 : 0;
        }
        break;
    }
    case MSG_INITDIALOG:
        OnInit(hwnd);
        break;
    default:
        break;
    }
    return DefaultWindowProc(hwnd, message, wParam, lParam);
}

HWND gui_ptztip_open(HWND owner) {
    g_ptztip_owner = owner;
    DialogTemplate tmpl{};
    tmpl.dwStyle = 0;
    tmpl.dwExStyle = 0;
    tmpl.caption = "";
    int w = 0, h = 0;
    if (gui_res_rect(kSection, "win_ptztip", nullptr, nullptr, &w, &h)) {
        tmpl.caption = gui_res_caption(kSection, "win_ptztip");
        ScreenSize screen{};
        GetScreenExtentEx(g_CurOutput, &screen);
        tmpl.x = (screen.cx - w) / 2;
        tmpl.y = (screen.cy - h) / 2;
        tmpl.w = w;
        tmpl.h = h;
    }
    g_ptztip_hwnd = CreateMainWindowIndirectParam(&tmpl, owner, gui_ptztip_proc, 0);
    return g_ptztip_hwnd;
}
