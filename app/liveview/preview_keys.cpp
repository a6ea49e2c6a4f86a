// The live view page's keys and the end of a digit entry.
#include "app/liveview/preview_keys.h"

#include "app/frame/top_bar.h"
#include "app/kit/message_hints.h"
#include "app/kit/output_context.h"
#include "app/kit/sheet.h"
#include "app/kit/sheet_verbs.h"
#include "app/kit/sheet_widgets.h"
#include "app/liveview/digit_keys.h"
#include "app/liveview/preview_btbar.h"
#include "app/liveview/preview_page.h"
#include "backend/device_ability.h"
#include "backend/sc_interface.h"
#include "dialog.h"
#include "message.h"
#include "paint.h"
#include "message_box.h"
#include "outputs.h"
#include "property_sheet.h"
#include "timer.h"
#include "window_attributes.h"
#include "window_show_move.h"

namespace {

constexpr uint32_t kPlaybackKeyOnAnyOutput = 0x10u;  // play flags: key 150 on every output
constexpr int kPlaybackPage = 1;


// Asked afresh on each use, because the current output and its mode can change between two keys.
bool Idle() { return gui_output_mode_get(g_CurOutput) == 0; }

bool CambarShown(HWND page) {
    const HWND bar = gui_sheet_ctrl(page, PREVIEW_CAMBAR_SHEET);
    return gui_window_valid(bar) && mg_IsWindowVisible(bar);
}

HWND Bar(HWND page) { return gui_preview_sheet_page(page, PREVIEW_BTBAR_SHEET); }

void RefreshBar(HWND page) {
    const HWND bar = Bar(page);
    if (gui_window_valid(bar)) gui_preview_btbar_refresh(bar);
}

// Enter: the video tour stops (its caption back) and the frame goes to
// window 0.
void OnEnter(HWND page) {
    gui_output_ctx_select(g_CurOutput);
    PreviewCfg cfg{};
    sc_if_get_preview_cfg(&cfg);
    const HWND turn = gui_sheet_ctrl(Bar(page), BTBAR_VIDEOTURN);
    if (gui_window_valid(turn))
        mg_SendMessage(turn, MSG_SETTEXT, 0,
                       reinterpret_cast<LPARAM>(gui_res_caption("preview_btbar", "prevbtbar_videoturn")));
    Rect r{};
    gui_preview_win_rect(0, &r);
    gui_preview_frame_draw(page, &r);
    // The stored selection has to follow the frame just drawn: window 0, and the output's first
    // channel with it.
    g_preview_sel_window = 0;
    g_preview_sel_channel = gui_preview_first_channel(g_CurOutput);
}

void OnPlaybackKey() {
    // Without ability data the flag counts as unset, and the key then works on the main output
    // alone.
    const bool anyOutput = g_device_ability && (g_device_ability->play_flags & kPlaybackKeyOnAnyOutput);
    if (!anyOutput && g_CurOutput != g_MainOutput) return;
    if (!gui_window_valid(g_topbar_hwnd)) return;
    // The page container is looked for under the top bar's grandparent, since the bar itself sits
    // in a sheet of its own.
    const HWND sheet = mg_GetParent(g_topbar_hwnd);
    gui_ctrl_send(gui_window_valid(sheet) ? mg_GetParent(sheet) : HWND_INVALID, PAGE_CONTAINER_ID, PROPSHEET_SETACTIVEINDEX, kPlaybackPage, 0);
    // The shown page's button is the disabled one: button 0 becomes usable and the playback page's
    // button goes dead. Other page buttons are not touched here.
    mg_EnableWindow(gui_sheet_ctrl(g_topbar_hwnd, TOPBAR_PAGE_BUTTON), TRUE);
    mg_EnableWindow(gui_sheet_ctrl(g_topbar_hwnd, TOPBAR_PAGE_BUTTON + kPlaybackPage), FALSE);
}

void OnNotSupported(HWND page) {
    const int cur = g_CurOutput;
    // A busy main or auxiliary output swallows the key without a word; another output gets the box
    // whatever its mode.
    if ((cur == g_MainOutput || cur == g_AuxOutput) && gui_output_mode_get(cur) != 0) return;
    gui_msgbox_key("chan_not_sup", page, "commons", BOX_INFO);
}

}  // namespace

int gui_preview_on_key(int key, HWND page) {
    // A key in either place means an entry is under way. A key that is no digit drops it, even one
    // the camera tool bar then swallows.
    const bool pending = g_digit_keys[0] != DIGIT_KEY_NONE || g_digit_keys[1] != DIGIT_KEY_NONE;
    if (pending && !gui_digitkey_is_digit(key)) gui_digitkey_reset(page);
    // Ignored, also by the controls the page would pass it to: a focused
    // button must not take Enter under the bar.
    if (CambarShown(page) && key != PREVIEW_KEY_ESC) return 0;
    switch (key) {
    case PREVIEW_KEY_ESC:
        // The camera tool bar goes; it keeps the window it stood for.
        if (Idle() && CambarShown(page)) gui_ctrl_show(page, PREVIEW_CAMBAR_SHEET, false);
        break;
    case PREVIEW_KEY_ENTER:
        if (Idle()) OnEnter(page);
        break;
    case PREVIEW_KEY_UP:
    case PREVIEW_KEY_LEFT:
    case PREVIEW_KEY_RIGHT:
    case PREVIEW_KEY_DOWN:
        gui_preview_on_arrow(page);
        break;
    case PREVIEW_KEY_MENU:
        // Works in every output mode. The focus goes to the button at index 1, the one
        // OnPlaybackKey ties to the playback page.
        if (gui_window_valid(g_topbar_hwnd)) {
            mg_SetActiveWindow(g_topbar_hwnd);
            const HWND button = gui_sheet_ctrl(g_topbar_hwnd, TOPBAR_PAGE_BUTTON + 1);
            if (gui_window_valid(button)) SetFocusChild(button);
        }
        break;
    case PREVIEW_KEY_PLAYBACK:
        OnPlaybackKey();
        break;
    case PREVIEW_KEY_NOT_SUPPORTED:
        OnNotSupported(page);
        break;
    case PREVIEW_KEY_REFRESH:
        gui_preview_refresh_if_idle(page);
        break;
    default:
        if (gui_digitkey_is_digit(key) && Idle()) {
            // The returned channel counts once g_digit_done is set; until then the entry stays
            // open for another digit or for the timer.
            const int channel = gui_digitkey_on_key(page, key);
            if (g_digit_done) {
                // Cleared before going to the channel, since that may put up a message box; the
                // number is already kept in channel.
                gui_digitkey_reset(page);
                gui_preview_goto_chan(page, channel);
            }
        }
        break;
    }
    return 1;
}

void gui_preview_on_digit_timer(HWND page) {
    // The timer would go on firing, and an entry has to end once.
    mg_KillTimer(page, DIGIT_KEY_TIMER);
    // Read before the reset, so that the number outlives the entry.
    const int channel = g_digit_keys[2];
    gui_digitkey_reset(page);
    gui_preview_goto_chan(page, channel);
}

void gui_preview_goto_chan(HWND page, int channel) { gui_preview_chan_check(page, channel); }

// The availability test comes first, so a missing channel leaves the bar and the frame as they
// are. An answer of 1 does not tell whether anything was refreshed: on a busy output
// gui_preview_refresh_if_idle returns at once.
int gui_preview_chan_check(HWND page, int channel) {
    if (!gui_chan_is_available(channel)) {
        // Without a caption no box appears, yet the answer is still 0.
        if (const char* text = gui_res_caption_found("previewwin", "chanhint_notexist"))
            mg_MessageBox(page, text, nullptr, BOX_INFO);
        return 0;
    }
    gui_preview_refresh_if_idle(page);
    return 1;
}

void gui_preview_refresh_if_idle(HWND page) {
    if (!Idle()) return;
    RefreshBar(page);
    gui_preview_frame_clear(page);
}

// Unlike gui_preview_refresh_if_idle it leaves the selection frame drawn.
void gui_preview_on_arrow(HWND page) {
    if (Idle()) RefreshBar(page);
}
