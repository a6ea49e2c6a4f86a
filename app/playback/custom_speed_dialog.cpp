// The custom playback dialog: two speed sliders and the legend's tip switch.
#include "app/playback/custom_speed_dialog.h"

#include "app/frame/sheet_widgets.h"
#include "app/playback/dialog_placement.h"
#include "app/playback/dialog_background.h"
#include "app/playback/playback_requests.h"
#include "app/playback/playback_state.h"
#include "bitmap.h"
#include "button.h"
#include "dialog.h"
#include "message.h"
#include "message_numbers.h"
#include "resource.h"
#include "trackbar.h"
#include "window.h"
#include "window_attributes.h"

int32_t g_playback_custom[3];

namespace {

constexpr const char* kSection = "playback_custom";
constexpr DWORD kDialogStyle = 0x38400000u;
constexpr DWORD kDialogExStyle = 0x20000000u;
constexpr DWORD kTextStyle = 0x48000000u;
constexpr DWORD kSliderStyle = 0x48000081u;
constexpr DWORD kCheckStyle = 0x48000003u;
constexpr DWORD kFramed = 0xF00020u;
constexpr int kEndCancel = 2;

// The sliders' groove, scale mark and thumb; shared by both sliders while
// the dialog is open.
Bitmap g_slider_bitmaps[3];

HWND Ctrl(HWND dlg, int id) { return gui_playback_ctrl(dlg, id); }

// The speed name of slider position into tip.
void ShowSpeed(HWND dlg, int tipId, int position) {
    char name[8] = "";
    gui_playback_speed_name(gui_playback_slider_to_speed(position), name);
    const HWND tip = Ctrl(dlg, tipId);
    if (gui_playback_valid(tip)) mg_SendMessage(tip, MSG_SETTEXT, 0, reinterpret_cast<LPARAM>(name));
}

void CreateSlider(HWND dlg, const char* key, int id) {
    const HWND slider = gui_create_keyed_ctrl(dlg, kSection, key, "trackbar", kSliderStyle, kFramed, id);
    if (!gui_playback_valid(slider)) return;
    const Bitmap* slots[TBB_SLOTS] = {};
    if (g_slider_bitmaps[0].bmBits) slots[TBB_GROOVE] = &g_slider_bitmaps[0];
    if (g_slider_bitmaps[1].bmBits) slots[TBB_TICK] = &g_slider_bitmaps[1];
    if (g_slider_bitmaps[2].bmBits) slots[TBB_THUMB] = &g_slider_bitmaps[2];
    mg_SendMessage(slider, TRACKBAR_SETBITMAPS, reinterpret_cast<WPARAM>(slots), 0);
    mg_SendMessage(slider, TRACKBAR_SETRANGE, 1, 10);
}

void Create(HWND dlg) {
    static const char* const kBitmapKeys[3] = {"speed_trackbar_bmp", "speed_trackbar_scale_bmp",
                                                "speed_trackbar_slider_bmp"};
    gui_load_sheet_bitmaps(kSection, kBitmapKeys, 3, g_slider_bitmaps);
    Rect client{};
    mg_GetClientRect(dlg, &client);
    int x = 0, y = 0, w = 0, h = 0;
    const int buttonY = client.bottom - gui_btn_offset_height();
    if (gui_res_rect(kSection, "custom_ok", &x, nullptr, &w, &h))
        gui_pushbtn_primary_create(gui_res_caption(kSection, "custom_ok"), h, dlg, CUSTOM_OK, x, buttonY, w);
    if (gui_res_rect(kSection, "custom_cancel", &x, nullptr, &w, &h))
        gui_pushbtn_secondary_create(gui_res_caption(kSection, "custom_cancel"), h, dlg, CUSTOM_CANCEL, x, buttonY,
                                     w);
    gui_create_keyed_ctrl(dlg, kSection, "custom_normal_title", "static", kTextStyle, kFramed, CUSTOM_NORMAL_TITLE);
    CreateSlider(dlg, "custom_normal", CUSTOM_NORMAL);
    gui_create_keyed_ctrl(dlg, kSection, "custom_normal_tip", "static", kTextStyle, kFramed, CUSTOM_NORMAL_TIP);
    gui_create_keyed_ctrl(dlg, kSection, "custom_effect_title", "static", kTextStyle, kFramed, CUSTOM_EFFECT_TITLE);
    CreateSlider(dlg, "custom_effect", CUSTOM_EFFECT);
    gui_create_keyed_ctrl(dlg, kSection, "custom_effect_tip", "static", kTextStyle, kFramed, CUSTOM_EFFECT_TIP);
    if (gui_res_rect(kSection, "custom_tip", &x, &y, &w, &h))
        mg_CreateWindowEx("button", gui_res_caption(kSection, "custom_tip"), kCheckStyle, 0xF00000u, CUSTOM_TIP, x,
                          client.bottom - y, w, h, dlg, 0);
}

void Load(HWND dlg) {
    const struct {
        int slider, tip, setting;
    } rows[] = {{CUSTOM_NORMAL, CUSTOM_NORMAL_TIP, CUSTOM_NORMAL_POS}, {CUSTOM_EFFECT, CUSTOM_EFFECT_TIP, CUSTOM_EFFECT_POS}};
    for (const auto& row : rows) {
        const int position = g_playback_custom[row.setting];
        const HWND slider = Ctrl(dlg, row.slider);
        if (gui_playback_valid(slider)) mg_SendMessage(slider, TRACKBAR_SETPOS, static_cast<WPARAM>(position), 0);
        ShowSpeed(dlg, row.tip, position);
    }
    const HWND tip = Ctrl(dlg, CUSTOM_TIP);
    if (gui_playback_valid(tip))
        mg_SendMessage(tip, BUTTON_SETCHECK, g_playback_custom[CUSTOM_TIP_ON] == 0 ? BST_CHECKED : BST_UNCHECKED, 0);
}

int Position(HWND dlg, int id, int fallback) {
    const HWND slider = Ctrl(dlg, id);
    return gui_playback_valid(slider) ? static_cast<int>(mg_SendMessage(slider, TRACKBAR_GETPOS, 0, 0)) : fallback;
}

void OnOk(HWND dlg) {
    int32_t* s = g_playback_custom;
    s[CUSTOM_NORMAL_POS] = Position(dlg, CUSTOM_NORMAL, s[CUSTOM_NORMAL_POS]);
    s[CUSTOM_EFFECT_POS] = Position(dlg, CUSTOM_EFFECT, s[CUSTOM_EFFECT_POS]);
    const HWND tip = Ctrl(dlg, CUSTOM_TIP);
    if (gui_playback_valid(tip))
        s[CUSTOM_TIP_ON] = (mg_SendMessage(tip, BUTTON_GETCHECK, 0, 0) & BST_CHECKMASK) == BST_CHECKED ? 0 : 1;
    mg_SendMessage(dlg, MSG_CLOSE, 0, 0);
}

void OnCommand(HWND dlg, int id, int code) {
    switch (id) {
    case CUSTOM_OK:
        if (code == 0) OnOk(dlg);
        break;
    case CUSTOM_CANCEL:
        if (code == 0) mg_SendMessage(dlg, MSG_CLOSE, kEndCancel, 0);
        break;
    case CUSTOM_NORMAL:
    case CUSTOM_EFFECT:
        if (code == TRACKBAR_N_CHANGED || code == TRACKBAR_N_DRAGGED || code == 7)
            ShowSpeed(dlg, id == CUSTOM_NORMAL ? CUSTOM_NORMAL_TIP : CUSTOM_EFFECT_TIP, Position(dlg, id, 1));
        break;
    default:
        break;
    }
}

}  // namespace

int gui_playback_custom_open(HWND anchor) {
    DialogTemplate tmpl;
    gui_sheet_template(&tmpl, kDialogStyle, kDialogExStyle, kSection, "win_playback_custom", SHEET_AT_LAYOUT);
    Rect r{};
    if (gui_playback_valid(anchor)) {
        mg_GetWindowRect(anchor, &r);
        const HWND parent = mg_GetParent(anchor);
        if (gui_playback_valid(parent)) {
            mg_ClientToScreen(parent, &r.left, &r.top);
            mg_ClientToScreen(parent, &r.right, &r.bottom);
        }
    }
    tmpl.x = r.right;
    tmpl.y = r.top - tmpl.h;
    gui_playback_keep_on_screen(&tmpl);
    return mg_DialogBoxIndirectParam(&tmpl, anchor, gui_playback_custom_proc, 0);
}

LRESULT gui_playback_custom_proc(HWND dlg, UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
    case MSG_INITDIALOG:
        gui_sheet_modal_enter();
        Create(dlg);
        Load(dlg);
        break;
    case MSG_COMMAND:
        OnCommand(dlg, gui_cmd_id(wParam), gui_cmd_code(wParam));
        break;
    case MSG_ERASEBKGND:
        gui_dialog_erase_bk(reinterpret_cast<const Rect*>(lParam), dlg, reinterpret_cast<HDC>(wParam));
        return 0;
    case MSG_CLOSE:
        gui_sheet_modal_leave();
        mg_EndDialog(dlg, static_cast<int>(wParam));
        return 0;
    case MSG_DESTROY:
        DestroyAllControls(dlg);
        return 0;
    default:
        break;
    }
    return DefaultDialogProc(dlg, message, wParam, lParam);
}
