// The camera tool bar.
//
// Capture, audio, strategy, volume and manual recording have no back-end
// request on this device: their buttons select the output's context where
// the request belongs and show the device's fixed outcome.
#include "app/liveview/preview_cambar.h"

#include <cstdio>
#include <memory>

#include "app/kit/channel_set.h"
#include "app/kit/digital_zoom.h"
#include "app/kit/hint_box.h"
#include "app/kit/output_context.h"
#include "app/kit/sheet.h"
#include "app/kit/sheet_verbs.h"
#include "app/kit/sheet_widgets.h"
#include "app/liveview/layout_keys.h"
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
#include "dialog.h"
#include "gal.h"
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

namespace {

using K = layout::preview_cambar;
constexpr const char* kSection = K::SECTION;
// Answers of gui_preview_instplay_start that let gui_preview_cambar_instplay go on to the device's
// own start. Any other answer ends it with the no-file hint.
constexpr int kStarted = 0, kStartedOther = 105, kNoStartHere = -1;

// Loaded when the bar is made (the pixels belong to the resources): the
// background (not drawn), then normal, highlighted and disabled looks per
// button in id order, then those of a running record and of audio off.
enum { kBackground, kLooks, kStopRecLooks = kLooks + 3 * CAMBAR_BUTTONS, kAudioOffLooks = kStopRecLooks + 3,
       kPictureCount = kAudioOffLooks + 3 };
// The order must follow the enum above, because looks are found by index alone. With eight buttons
// the background is 0, the buttons take 1 to 24, the running record 25 to 27 and audio off 28 to
// 30.
const SheetPicture kPictureKeys[kPictureCount] = {
    K::cambar_bk_bmp,
    K::cambar_capture_bmp,   K::cambar_capture_hi_bmp,   K::cambar_capture_dis_bmp,
    K::cambar_instplay_bmp,  K::cambar_instplay_hi_bmp,  K::cambar_instplay_dis_bmp,
    K::cambar_ptzctrl_bmp,   K::cambar_ptzctrl_hi_bmp,   K::cambar_ptzctrl_dis_bmp,
    K::cambar_digitzoom_bmp, K::cambar_digitzoom_hi_bmp, K::cambar_digitzoom_dis_bmp,
    K::cambar_audio_bmp,     K::cambar_audio_hi_bmp,     K::cambar_audio_dis_bmp,
    K::cambar_strategy_bmp,  K::cambar_strategy_hi_bmp,  K::cambar_strategy_dis_bmp,
    K::cambar_caminfo_bmp,   K::cambar_caminfo_hi_bmp,   K::cambar_caminfo_dis_bmp,
    K::cambar_startrec_bmp,  K::cambar_startrec_hi_bmp,  K::cambar_startrec_dis_bmp,
    K::cambar_stoprec_bmp,   K::cambar_stoprec_hi_bmp,   K::cambar_stoprec_dis_bmp,
    K::cambar_audiooff_bmp,  K::cambar_audiooff_hi_bmp,  K::cambar_audiooff_dis_bmp,
};
// SetLooks stores the address of an entry as a button's additional data, so the array must stay in
// place as long as the buttons live.
Bitmap g_pictures[kPictureCount];

// Relies on the button ids being consecutive from CAMBAR_CAPTURE and in the order of kPictureKeys:
// the first id gives 1, the next 4. The running-record and audio-off looks have no id of their own
// and are reached only by their constants.
constexpr int LooksOf(int id) { return kLooks + 3 * (id - CAMBAR_CAPTURE); }
// The narrowing to int8_t limits picture indexes to 127.
constexpr SheetFaces Faces(int id) {
    return {static_cast<int8_t>(LooksOf(id)), static_cast<int8_t>(LooksOf(id) + 1), static_cast<int8_t>(LooksOf(id) + 2)};
}

// Picture buttons that notify. A caption names its button and is not
// drawn: the picture fills the button.
const SheetCtrl kRows[] = {
    {K::prevcambar_capture, CAMBAR_CAPTURE, "button", ST_PICTURE_BUTTON_NOTIFY, EX_NONE, LOOK_ON_SHADE,
     Faces(CAMBAR_CAPTURE)},
    {K::prevcambar_instplay, CAMBAR_INSTPLAY, "button", ST_PICTURE_BUTTON_NOTIFY, EX_NONE, LOOK_ON_SHADE,
     Faces(CAMBAR_INSTPLAY)},
    {K::prevcambar_ptzctrl, CAMBAR_PTZ, "button", ST_PICTURE_BUTTON_NOTIFY, EX_NONE, LOOK_ON_SHADE,
     Faces(CAMBAR_PTZ)},
    {K::prevcambar_digitzoom, CAMBAR_DIGITZOOM, "button", ST_PICTURE_BUTTON_NOTIFY, EX_NONE, LOOK_ON_SHADE,
     Faces(CAMBAR_DIGITZOOM)},
    {K::prevcambar_audio, CAMBAR_AUDIO, "button", ST_PICTURE_BUTTON_NOTIFY, EX_NONE, LOOK_ON_SHADE,
     Faces(CAMBAR_AUDIO)},
    {K::prevcambar_strategy, CAMBAR_STRATEGY, "button", ST_PICTURE_BUTTON_NOTIFY, EX_NONE, LOOK_ON_SHADE,
     Faces(CAMBAR_STRATEGY)},
    {K::prevcambar_caminfo, CAMBAR_CAMINFO, "button", ST_PICTURE_BUTTON_NOTIFY, EX_NONE, LOOK_ON_SHADE,
     Faces(CAMBAR_CAMINFO)},
    {K::prevcambar_startrec, CAMBAR_STARTREC, "button", ST_PICTURE_BUTTON_NOTIFY, EX_NONE, LOOK_ON_SHADE,
     Faces(CAMBAR_STARTREC)},
};

// The channels recording by hand: no request fills it on this device.
ChannelSet g_manualRecording;


HWND SheetOf(HWND bar) { return gui_window_valid(bar) ? mg_GetParent(bar) : HWND_INVALID; }
// Climbs two parents, from the bar to its sheet to the live page, and answers HWND_INVALID as soon
// as a step has no valid window.
HWND LiveOf(HWND bar) {
    const HWND sheet = SheetOf(bar);
    return gui_window_valid(sheet) ? mg_GetParent(sheet) : HWND_INVALID;
}

// Channels count from 1 while the bits of a ChannelSet count from 0, so a value must pass this
// test before v - 1 is used as a bit number.
bool IsChannel(int v) { return v >= 1 && v <= CAMBAR_CHANNELS; }

// A button's three looks; its additional data is its normal look.
void SetLooks(HWND button, int looks) {
    if (!gui_window_valid(button)) return;
    // The argument is the index of the first of three neighbouring pictures: normal, highlighted,
    // disabled. They go to the button states 1, 2 and 3.
    Bitmap* normal = &g_pictures[looks];
    SetWindowAdditionalData(button, reinterpret_cast<DWORD_PTR>(normal));
    if (gui_sheet_picture_found(normal))
        SetWindowStateBitmap(button, normal, 0, 1);
    else
        std::printf("Error: Normal forceground bitmap cannot be NULL!\n");
    SetWindowStateBitmap(button, &g_pictures[looks + 1], 0, 2);
    SetWindowStateBitmap(button, &g_pictures[looks + 2], 0, 3);
}

void SetCaption(HWND button, const SheetKey& key) {
    if (gui_window_valid(button))
        mg_SendMessage(button, MSG_SETTEXT, 0, reinterpret_cast<LPARAM>(gui_res_caption(key.section, key.name)));
}

}  // namespace

// Makes no control itself: as the create_controls step of kSheet it only reports each existing
// button whose normal picture was not found.
void gui_preview_cambar_create(HWND bar) {
    for (int id = CAMBAR_CAPTURE; id <= CAMBAR_STARTREC; id++)
        if (gui_window_valid(gui_sheet_ctrl(bar, id)) && !gui_sheet_picture_found(&g_pictures[LooksOf(id)]))
            std::printf("Error: Normal forceground bitmap cannot be NULL!\n");
}

namespace {

// The key pixel first, so that the video shows through the half-dark bar.
void EraseBackground(HWND bar, HDC hdc, const Rect* rect) {
    gui_look_fill(hdc, rect, bar, COLOR_VIDEO_KEY);
    gui_look_fill(hdc, rect, bar, COLOR_BAR_SHADE);
}

// The rectangle of the window showing channel v, in live-page client
// coordinates (all 0 when no window shows it).
Rect ChannelWindow(HWND live, int v) {
    Rect r{};
    gui_preview_chan_rect(v, &r);
    // The rectangle is taken as screen coordinates. Each corner is converted separately, which
    // moves the rectangle and keeps its size; without a valid live page it stays as it was.
    if (gui_window_valid(live)) {
        mg_ScreenToClient(live, &r.left, &r.top);
        mg_ScreenToClient(live, &r.right, &r.bottom);
    }
    return r;
}

// The area must already be in client coordinates of the live page, so callers convert their
// rectangles first. The key is looked up in this bar's section.
void Hint(HWND live, const Rect& area, const char* key) {
    gui_hintbox_show(live, &area, kSection, key, CAMBAR_HINT_TICKS);
}

// A focused button shows its tab above it (or hides the tabs).
void OnFocus(HWND bar, int id) {
    const HWND live = LiveOf(bar);
    int tab = 0;
    // Volume belongs to a channel, so without one the tab stays 0 and the focus changes nothing.
    if (id == CAMBAR_AUDIO && IsChannel(g_cambar_window)) tab = PREVIEW_VOLUME_TAB;
    if (id == CAMBAR_STRATEGY) tab = PREVIEW_STRATEGY_TAB;
    if (id == CAMBAR_CAMINFO) {
        // Refreshed before the pop-up, so that the tab opens with the current camera's
        // information.
        gui_preview_caminfo_refresh(g_caminfo_tab_page);
        tab = PREVIEW_CAMINFO_TAB;
    }
    // These buttons have no tab. Tab 0 with a show flag of 0 puts away the one a neighbouring
    // button may have left open.
    if (id >= CAMBAR_CAPTURE && id <= CAMBAR_DIGITZOOM) {
        gui_preview_tab_popup(0, live, 0, 0, 0);
        return;
    }
    // Reached by the record button, and by audio without a channel: a tab already open is left
    // alone.
    if (!tab) return;
    // Above the button: its left edge and the bar's top, on the screen.
    Rect r{};
    mg_GetWindowRect(gui_sheet_ctrl(bar, id), &r);
    // The button's rectangle is relative to the bar, so a top of 0 is the bar's upper edge. With
    // the bar at (300, 500) on the screen and the button's left at 120, the tab is placed at (420,
    // 500).
    int x = r.left, top = 0;
    mg_ClientToScreen(bar, &x, &top);
    gui_preview_tab_popup(tab, live, 1, x, top);
}

void OnPtz(HWND bar, int v) {
    // Kept so that the PTZ mode holds only during the call that opens the window; the earlier mode
    // is put back when that call returns.
    const int mode = gui_output_mode_get(g_CurOutput);
    gui_output_mode_set(g_CurOutput, OUTPUT_MODE_PTZ);
    gui_ptzwin_open(GetMainWindowOf(bar), v);
    gui_output_mode_set(g_CurOutput, mode);
}

void OnAudio(HWND bar, int v) {
    // The configuration read takes no output argument, so the output's context has to be selected
    // before it. Whatever the read answers, the user gets the audio-failed hint.
    gui_output_ctx_select(g_CurOutput);
    PreviewCfg cfg{};
    sc_if_get_preview_cfg(&cfg);
    const HWND live = LiveOf(bar);
    Hint(live, ChannelWindow(live, v), K::prevcambar_audio_fail.name);
}

void OnRecord(HWND bar, int v) {
    // OnClick has already checked the range, so v - 1 cannot fall below 0; channel 1 is bit 0. The
    // set starts empty, and a channel not in it goes on to the message box.
    if (big_bit_get(&g_manualRecording, static_cast<uint32_t>(v - 1))) {
        const HWND button = gui_sheet_ctrl(bar, CAMBAR_STARTREC);
        SetLooks(button, LooksOf(CAMBAR_STARTREC));
        SetCaption(button, K::prevcambar_startrec);
        // SetLooks of this bar does not invalidate the button, so the redraw is asked for here.
        mg_InvalidateRect(button, nullptr, TRUE);
        return;
    }
    const char* text = gui_res_caption_found(kSection, K::prevcambar_cap_nospace.name);
    // A caption missing from the resources means no box at all, rather than an empty one.
    if (!text) return;
    char message[128];
    // Passing the caption as an argument keeps a percent sign in it from being read as a format.
    // Text beyond 127 bytes is cut and still terminated.
    std::snprintf(message, sizeof message, "%s", text);
    mg_MessageBox(bar, message, nullptr, MB_ICONINFORMATION);
}

void OnClick(HWND bar, int id) {
    const int v = g_cambar_window;
    // With no channel under the bar every click is ignored. The handlers below depend on this
    // check and do not repeat it.
    if (!IsChannel(v)) return;
    switch (id) {
    case CAMBAR_CAPTURE: {
        const HWND live = LiveOf(bar);
        Hint(live, ChannelWindow(live, v), K::prevcambar_capfail.name);
        break;
    }
    case CAMBAR_INSTPLAY: gui_preview_cambar_instplay(bar, v); break;
    case CAMBAR_PTZ: OnPtz(bar, v); break;
    case CAMBAR_DIGITZOOM:
        // No zoom call is made here: the click only records the channel and clears the playback
        // mark.
        g_digitzoom_window = v;
        g_digitzoom_from_playback = 0;
        break;
    case CAMBAR_AUDIO: OnAudio(bar, v); break;
    case CAMBAR_STARTREC: OnRecord(bar, v); break;
    default: break;
    }
}

// The strategy and information buttons only open their tabs.
const SheetCommand kCommands[] = {
    {CAMBAR_CAPTURE, BUTTON_N_FOCUSIN, OnFocus, CAMBAR_STARTREC},
    {CAMBAR_CAPTURE, BUTTON_N_CLICKED, OnClick, CAMBAR_AUDIO},
    {CAMBAR_STARTREC, BUTTON_N_CLICKED, OnClick},
};

// The picture keys and g_pictures are given as a pair with matching indexes, and the rows refer to
// them through Faces. All messages of the bar are handled through this definition.
const SheetDef kSheet = SheetDef(layout::previewwin::prevwin_tab_cambar, SHEET_PAGE, SHEET_AT_LAYOUT)
                            .bitmaps(kPictureKeys, g_pictures)
                            .rows(kRows)
                            .commands(kCommands)
                            .create_controls(gui_preview_cambar_create)
                            .on_erase(EraseBackground);

}  // namespace

LRESULT gui_preview_cambar_proc(HWND page, UINT message, WPARAM wParam, LPARAM lParam) {
    return gui_sheet_proc(kSheet, page, message, wParam, lParam);
}

// Only the sixteen channels have a camera the PTZ window can steer.
void gui_preview_cambar_ptz_state(HWND bar, int v) {
    gui_ctrl_send(bar, CAMBAR_PTZ, MSG_ENABLE, IsChannel(v) ? 1 : 0, 0);
}

void gui_preview_cambar_audio_state(HWND bar, int v) {
    const HWND button = gui_sheet_ctrl(bar, CAMBAR_AUDIO);
    if (!gui_window_valid(button)) return;
    // Only -1 selects the audio-off look and caption; any other value, 0 included, gives the
    // ordinary ones.
    const bool off = v == -1;
    SetLooks(button, off ? kAudioOffLooks : LooksOf(CAMBAR_AUDIO));
    SetCaption(button, off ? K::prevcambar_audiooff : K::prevcambar_audio);
}

void gui_preview_cambar_record_state(HWND bar, int v) {
    const HWND button = gui_sheet_ctrl(bar, CAMBAR_STARTREC);
    if (!gui_window_valid(button)) return;
    // The look follows the device's set of recording channels, not g_manualRecording, which
    // decides what a click does. It starts empty, so if the call fills nothing the button shows
    // start.
    ChannelSet recording{};
    sc_get_rec_chan_set(&recording);
    // The test for v >= 1 must come first: with v = 0 the cast of v - 1 would wrap to 4294967295.
    // For v = 3 bit 2 is read.
    const bool on = v >= 1 && big_bit_get(&recording, static_cast<uint32_t>(v - 1));
    SetLooks(button, on ? kStopRecLooks : LooksOf(CAMBAR_STARTREC));
    SetCaption(button, on ? K::prevcambar_stoprec : K::prevcambar_startrec);
}

int gui_preview_cambar_cfg_check(int output) {
    gui_output_ctx_select(output);
    PreviewCfg cfg{};
    // Every failure becomes -1. The caller uses the result as a window index, so a successful read
    // means window 0.
    return sc_if_get_preview_cfg(&cfg) == 0 ? 0 : -1;
}

int gui_preview_instplay_start(int output, int v) {
    // One clock reading serves both ends, so the span is exactly CAMBAR_INSTPLAY_SECONDS long and
    // ends now.
    const int64_t now = _time64(nullptr);
    return gui_playback_request_start_moment(output, v, now - CAMBAR_INSTPLAY_SECONDS, now);
}

// Runs in two stages: the playback request side is asked first, then a device request is built
// from the channels and times that side reports. Answers 0 once the pane is open, -1 when there is
// no channel, otherwise the answer that stopped it.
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
        Hint(live, target, K::prevcambar_instplay_nofile.name);
        return answer;
    }
    // Owned here and freed on every return; the device call is handed only the raw pointer.
    auto request = std::make_unique<PlayStartRequest>();
    int32_t channels[PLAY_CHANNELS] = {};
    const int count = gui_playback_request_get_chans(channels, g_CurOutput);
    // A first entry of 0 means no channel to play. The return comes before the output mode is
    // changed, so nothing has to be undone.
    if (channels[0] == 0) return -1;
    request->login_handle = static_cast<uint32_t>(g_login_handle[gui_output_slot(g_CurOutput)].load());
    request->output = g_CurOutput;
    request->main_output = 0;
    request->enabled = 1;
    request->play_type = PLAY_TYPE_INSTANT;
    request->channel_count = count;
    for (int i = 0; i < PLAY_CHANNELS; i++) request->channels[i] = channels[i];
    // Entries 2 and 3 carry width and height: a left of 100 and a right of 740 give 640. The
    // conversion to client coordinates does not affect them.
    request->target[2] = target.right - target.left;
    request->target[3] = target.bottom - target.top;
    gui_playback_request_get_time(&request->body.span.start, &request->body.span.end, g_CurOutput);
    // Saved for both ways out: a failed start restores it at once, a successful one only after the
    // pane has been opened in instant-playback mode.
    const int mode = gui_output_mode_get(g_CurOutput);
    gui_output_mode_set(g_CurOutput, OUTPUT_MODE_INSTPLAY);
    answer = sc_play_start_instant(request.get());
    if (answer != 0) {
        // Nothing plays: say so rather than open an empty pane.
        gui_output_mode_set(g_CurOutput, mode);
        Hint(live, target, K::prevcambar_instplay_nofile.name);
        return answer;
    }
    // Hidden only after the device has accepted the start, so that a failure leaves the bar in
    // view.
    mg_ShowWindow(SheetOf(bar), MG_SW_HIDE);
    gui_preview_tab_popup(0, live, 0, 0, 0);
    Rect place{};
    mg_GetWindowRect(bar, &place);
    int x = place.left, y = place.top;
    mg_ClientToScreen(bar, &x, &y);
    // The pane takes the bar's width and height, and the bar is also passed as its first argument.
    gui_instplay_open(bar, x, y, place.right - place.left, place.bottom - place.top);
    gui_output_mode_set(g_CurOutput, mode);
    return 0;
}
