// The camera tool bar.
//
// Capture, audio, strategy, volume and manual recording have no back-end
// request on this device: their buttons select the output's context where
// the request belongs and show the device's fixed outcome.
#include "app/liveview/preview_cambar.h"

#include <cstdio>
#include <memory>

#include "app/frame/channel_set.h"
#include "app/frame/draw_helpers.h"
#include "app/frame/hint_box.h"
#include "app/frame/output_context.h"
#include "app/frame/sheet_widgets.h"
#include "app/liveview/preview_caminfostab.h"
#include "app/liveview/preview_instplay.h"
#include "app/liveview/preview_page.h"
#include "app/liveview/ptz_window.h"
#include "app/playback/playback_requests.h"
#include "backend/device_ability.h"
#include "backend/sc_interface.h"
#include "bitmap.h"
#include "button.h"
#include "crt_time.h"
#include "gal.h"
#include "dialog.h"
#include "message.h"
#include "message_box.h"
#include "message_numbers.h"
#include "outputs.h"
#include "page_proc.h"
#include "paint.h"
#include "resource.h"
#include "window.h"
#include "window_attributes.h"
#include "window_show_move.h"

int32_t g_digitzoom_window;
int32_t g_digitzoom_from_playback;

namespace {

constexpr const char* kSection = "preview_cambar";
// A picture button that notifies. Its caption names it and is not drawn:
// the picture fills the button.
constexpr DWORD kButtonStyle = 0x4800400Au | BS_LAYOUT_NOCAPTION;
constexpr int kStarted = 0, kStartedOther = 105, kNoStartHere = -1;

struct Looks {
    Bitmap normal, hilite, disabled;
};

constexpr const char* kKeys[CAMBAR_BUTTONS] = {
    "prevcambar_capture", "prevcambar_instplay", "prevcambar_ptzctrl", "prevcambar_digitzoom",
    "prevcambar_audio",   "prevcambar_strategy", "prevcambar_caminfo", "prevcambar_startrec",
};
constexpr const char* kLookNames[CAMBAR_BUTTONS] = {"capture", "instplay", "ptzctrl", "digitzoom",
                                                    "audio",   "strategy", "caminfo", "startrec"};

// Loaded when the bar is made; the pixels belong to the resources.
Bitmap g_background;
Looks g_looks[CAMBAR_BUTTONS];
Looks g_stopRecLooks, g_audioOffLooks;
// The channels recording by hand: no request fills it on this device.
ChannelSet g_manualRecording;

bool Valid(HWND hwnd) { return hwnd && hwnd != HWND_INVALID; }

HWND Child(HWND parent, int id) {
    if (!Valid(parent)) return HWND_INVALID;
    const HWND child = mg_GetDlgItem(parent, id);
    return Valid(child) ? child : HWND_INVALID;
}

HWND SheetOf(HWND bar) { return Valid(bar) ? mg_GetParent(bar) : HWND_INVALID; }
HWND LiveOf(HWND bar) {
    const HWND sheet = SheetOf(bar);
    return Valid(sheet) ? mg_GetParent(sheet) : HWND_INVALID;
}

bool IsChannel(int v) { return v >= 1 && v <= CAMBAR_CHANNELS; }

void LoadLooks(Looks* looks, const char* name) {
    char key[48];
    std::snprintf(key, sizeof key, "cambar_%s_bmp", name);
    GetResBitmap(kSection, key, &looks->normal);
    std::snprintf(key, sizeof key, "cambar_%s_hi_bmp", name);
    GetResBitmap(kSection, key, &looks->hilite);
    std::snprintf(key, sizeof key, "cambar_%s_dis_bmp", name);
    GetResBitmap(kSection, key, &looks->disabled);
}

// A button's three looks; its additional data is its normal look.
void SetLooks(HWND button, Looks* looks) {
    if (!Valid(button)) return;
    SetWindowAdditionalData(button, reinterpret_cast<DWORD_PTR>(&looks->normal));
    if (looks->normal.bmBits)
        SetWindowStateBitmap(button, &looks->normal, 0, 1);
    else
        std::printf("Error: Normal forceground bitmap cannot be NULL!\n");
    SetWindowStateBitmap(button, &looks->hilite, 0, 2);
    SetWindowStateBitmap(button, &looks->disabled, 0, 3);
}

void SetCaption(HWND button, const char* key) {
    if (Valid(button))
        mg_SendMessage(button, MSG_SETTEXT, 0, reinterpret_cast<LPARAM>(gui_res_caption(kSection, key)));
}

}  // namespace

void gui_preview_cambar_create(HWND bar) {
    GetResBitmap(kSection, "cambar_bk_bmp", &g_background);
    for (int i = 0; i < CAMBAR_BUTTONS; i++) LoadLooks(&g_looks[i], kLookNames[i]);
    LoadLooks(&g_stopRecLooks, "stoprec");
    LoadLooks(&g_audioOffLooks, "audiooff");
    for (int i = 0; i < CAMBAR_BUTTONS; i++) {
        CtrlResInfo* info = nullptr;
        if (!GetCtrlResInfo(kSection, kKeys[i], &info)) continue;
        const HWND button = mg_CreateWindowEx("button", info->caption ? info->caption : "", kButtonStyle, 0,
                                              CAMBAR_CAPTURE + i, info->x, info->y, info->w, info->h, bar,
                                              reinterpret_cast<DWORD_PTR>(&g_looks[i].normal));
        if (!Valid(button)) continue;
        SetLooks(button, &g_looks[i]);
        SetWindowBkColor(button, gui_screen_pixel_alpha(0, 0, 0, 128));
    }
}

namespace {

// The key pixel first, so that the video shows through the half-dark bar.
void EraseBackground(HWND bar, HDC hdc, const Rect* rect) {
    gui_fill_client(hdc, rect, bar, SysPixelIndex[0]);
    gui_fill_client(hdc, rect, bar, gui_screen_pixel_alpha(0, 0, 0, 128));
}

// The rectangle of the window showing channel v, in live-page client
// coordinates (all 0 when no window shows it).
Rect ChannelWindow(HWND live, int v) {
    Rect r{};
    gui_preview_chan_rect(v, &r);
    if (Valid(live)) {
        mg_ScreenToClient(live, &r.left, &r.top);
        mg_ScreenToClient(live, &r.right, &r.bottom);
    }
    return r;
}

void Hint(HWND live, const Rect& area, const char* key) {
    gui_hintbox_show(live, &area, kSection, key, CAMBAR_HINT_TICKS);
}

// A focused button shows its tab above it (or hides the tabs).
void OnFocus(HWND bar, int id) {
    const HWND live = LiveOf(bar);
    int tab = 0;
    if (id == CAMBAR_AUDIO && IsChannel(g_cambar_window)) tab = PREVIEW_VOLUME_TAB;
    if (id == CAMBAR_STRATEGY) tab = PREVIEW_STRATEGY_TAB;
    if (id == CAMBAR_CAMINFO) {
        gui_preview_caminfo_refresh(g_caminfo_tab_page);
        tab = PREVIEW_CAMINFO_TAB;
    }
    if (id >= CAMBAR_CAPTURE && id <= CAMBAR_DIGITZOOM) {
        gui_preview_tab_popup(0, live, 0, 0, 0);
        return;
    }
    if (!tab) return;
    // Above the button: its left edge and the bar's top, on the screen.
    Rect r{};
    mg_GetWindowRect(Child(bar, id), &r);
    int x = r.left, top = 0;
    mg_ClientToScreen(bar, &x, &top);
    gui_preview_tab_popup(tab, live, 1, x, top);
}

void OnPtz(HWND bar, int v) {
    const int mode = gui_output_mode_get(g_CurOutput);
    gui_output_mode_set(g_CurOutput, OUTPUT_MODE_PTZ);
    gui_ptzwin_open(GetMainWindowOf(bar), v);
    gui_output_mode_set(g_CurOutput, mode);
}

void OnAudio(HWND bar, int v) {
    gui_output_ctx_select(g_CurOutput);
    PreviewCfg cfg{};
    sc_if_get_preview_cfg(&cfg);
    const HWND live = LiveOf(bar);
    Hint(live, ChannelWindow(live, v), "prevcambar_audio_fail");
}

void OnRecord(HWND bar, int v) {
    if (big_bit_get(&g_manualRecording, static_cast<uint32_t>(v - 1))) {
        const HWND button = Child(bar, CAMBAR_STARTREC);
        SetLooks(button, &g_looks[CAMBAR_STARTREC - CAMBAR_CAPTURE]);
        SetCaption(button, "prevcambar_startrec");
        mg_InvalidateRect(button, nullptr, TRUE);
        return;
    }
    const char* text = gui_res_caption_found(kSection, "prevcambar_cap_nospace");
    if (!text) return;
    char message[128];
    std::snprintf(message, sizeof message, "%s", text);
    mg_MessageBox(bar, message, nullptr, 0x40);
}

void OnClick(HWND bar, int id) {
    const int v = g_cambar_window;
    if (!IsChannel(v)) return;
    switch (id) {
    case CAMBAR_CAPTURE: {
        const HWND live = LiveOf(bar);
        Hint(live, ChannelWindow(live, v), "prevcambar_capfail");
        break;
    }
    case CAMBAR_INSTPLAY: gui_preview_cambar_instplay(bar, v); break;
    case CAMBAR_PTZ: OnPtz(bar, v); break;
    case CAMBAR_DIGITZOOM:
        g_digitzoom_window = v;
        g_digitzoom_from_playback = 0;
        break;
    case CAMBAR_AUDIO: OnAudio(bar, v); break;
    case CAMBAR_STARTREC: OnRecord(bar, v); break;
    default: break;
    }
}

void OnCommand(HWND bar, WPARAM wParam) {
    const int id = static_cast<int>(wParam & 0xFFFF), code = static_cast<int>((wParam >> 16) & 0xFFFF);
    if (id < CAMBAR_CAPTURE || id > CAMBAR_STARTREC) return;
    if (code == BUTTON_N_FOCUSIN) {
        OnFocus(bar, id);
        return;
    }
    // The strategy and information buttons only open their tabs.
    if (code == BUTTON_N_CLICKED && id != CAMBAR_STRATEGY && id != CAMBAR_CAMINFO) OnClick(bar, id);
}

}  // namespace

LRESULT gui_preview_cambar_proc(HWND page, UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
    case MSG_INITPAGE:
        gui_preview_cambar_create(page);
        break;
    case MSG_ERASEBKGND:
        EraseBackground(page, reinterpret_cast<HDC>(wParam), reinterpret_cast<const Rect*>(lParam));
        return 0;
    case MSG_COMMAND:
        OnCommand(page, wParam);
        break;
    default:
        break;
    }
    return DefaultPageProc(page, message, wParam, lParam);
}

// Only the sixteen channels have a camera the PTZ window can steer.
void gui_preview_cambar_ptz_state(HWND bar, int v) {
    const HWND button = Child(bar, CAMBAR_PTZ);
    if (Valid(button)) mg_SendMessage(button, MSG_ENABLE, IsChannel(v) ? 1 : 0, 0);
}

void gui_preview_cambar_audio_state(HWND bar, int v) {
    const HWND button = Child(bar, CAMBAR_AUDIO);
    if (!Valid(button)) return;
    const bool off = v == -1;
    SetLooks(button, off ? &g_audioOffLooks : &g_looks[CAMBAR_AUDIO - CAMBAR_CAPTURE]);
    SetCaption(button, off ? "prevcambar_audiooff" : "prevcambar_audio");
}

void gui_preview_cambar_record_state(HWND bar, int v) {
    const HWND button = Child(bar, CAMBAR_STARTREC);
    if (!Valid(button)) return;
    ChannelSet recording{};
    sc_get_rec_chan_set(&recording);
    const bool on = v >= 1 && big_bit_get(&recording, static_cast<uint32_t>(v - 1));
    SetLooks(button, on ? &g_stopRecLooks : &g_looks[CAMBAR_STARTREC - CAMBAR_CAPTURE]);
    SetCaption(button, on ? "prevcambar_stoprec" : "prevcambar_startrec");
}

int gui_preview_cambar_cfg_check(int output) {
    gui_output_ctx_select(output);
    PreviewCfg cfg{};
    return sc_if_get_preview_cfg(&cfg) == 0 ? 0 : -1;
}

int gui_preview_instplay_start(int output, int v) {
    const int64_t now = _time64(nullptr);
    return gui_playback_request_start_moment(output, v, now - CAMBAR_INSTPLAY_SECONDS, now);
}

int gui_preview_cambar_instplay(HWND bar, int v) {
    const HWND live = LiveOf(bar);
    Rect target{};
    gui_preview_win_rect(gui_preview_cambar_cfg_check(g_CurOutput), &target);
    mg_ScreenToClient(live, &target.left, &target.top);
    mg_ScreenToClient(live, &target.right, &target.bottom);
    int answer = gui_preview_instplay_start(g_CurOutput, v);
    // The request side has no start of its own here (-1): the device's
    // instant start below decides whether there is anything to play.
    if (answer != kStarted && answer != kStartedOther && answer != kNoStartHere) {
        Hint(live, target, "prevcambar_instplay_nofile");
        return answer;
    }
    auto request = std::make_unique<PlayStartRequest>();
    int32_t channels[PLAY_CHANNELS] = {};
    const int count = gui_playback_request_get_chans(channels, g_CurOutput);
    if (channels[0] == 0) return -1;
    request->login_handle = static_cast<uint32_t>(g_login_handle[gui_output_slot(g_CurOutput)].load());
    request->output = g_CurOutput;
    request->main_output = 0;
    request->enabled = 1;
    request->play_type = PLAY_TYPE_INSTANT;
    request->channel_count = count;
    for (int i = 0; i < PLAY_CHANNELS; i++) request->channels[i] = channels[i];
    request->target[2] = target.right - target.left;
    request->target[3] = target.bottom - target.top;
    gui_playback_request_get_time(&request->body.span.start, &request->body.span.end, g_CurOutput);
    const int mode = gui_output_mode_get(g_CurOutput);
    gui_output_mode_set(g_CurOutput, OUTPUT_MODE_INSTPLAY);
    answer = sc_play_start_instant(request.get());
    if (answer != 0) {
        // Nothing plays: say so rather than open an empty pane.
        gui_output_mode_set(g_CurOutput, mode);
        Hint(live, target, "prevcambar_instplay_nofile");
        return answer;
    }
    mg_ShowWindow(SheetOf(bar), MG_SW_HIDE);
    gui_preview_tab_popup(0, live, 0, 0, 0);
    Rect place{};
    mg_GetWindowRect(bar, &place);
    int x = place.left, y = place.top;
    mg_ClientToScreen(bar, &x, &y);
    gui_instplay_open(bar, x, y, place.right - place.left, place.bottom - place.top);
    gui_output_mode_set(g_CurOutput, mode);
    return 0;
}
