// The cut time input: the cut markers of the mode's time bar, typed.
#include "app/playback/cut_time_dialog.h"

#include "app/files/export_path_dialog.h"
#include "app/frame/draw_helpers.h"
#include "app/frame/sheet_widgets.h"
#include "app/playback/dialog_placement.h"
#include "app/frame/top_bar.h"
#include "app/playback/playback_btbar.h"
#include "app/playback/playback_requests.h"
#include "app/playback/playback_state.h"
#include "datetime_picker.h"
#include "dialog.h"
#include "input_hook.h"
#include "message.h"
#include "message_numbers.h"
#include "property_sheet.h"
#include "trackbar.h"
#include "window.h"
#include "window_attributes.h"

HWND g_cuttime_hwnd = HWND_INVALID;

namespace {

constexpr const char* kSection = "playback_cuttime_input";
constexpr DWORD kWindowStyle = 0x08400000u;
constexpr DWORD kWindowExStyle = 0x20F00000u;
constexpr DWORD kTitleStyle = 0x48000000u;
constexpr DWORD kTimeStyle = 0x48000001u;
constexpr DWORD kButtonStyle = 0x48004070u;
constexpr DWORD kTransparent = 0x20u;

struct CtrlRow {
    int id;
    const char* key;
    const char* className;
    DWORD style, exStyle;
};
constexpr CtrlRow kControls[] = {
    {CUTTIME_START_TITLE, "cuttme_input_starttime_title", "static", kTitleStyle, kTransparent},
    {CUTTIME_END_TITLE, "cuttme_input_endtime_title", "static", kTitleStyle, kTransparent},
    {CUTTIME_START, "cuttme_input_starttime", "datetime", kTimeStyle, kTransparent},
    {CUTTIME_END, "cuttme_input_endtime", "datetime", kTimeStyle, kTransparent},
    {CUTTIME_CANCEL, "cuttme_input_cancel", "button", kButtonStyle, 0},
    {CUTTIME_OK, "cuttme_input_ok", "button", kButtonStyle, 0},
    {CUTTIME_EXPORT, "cuttme_input_export", "button", kButtonStyle, 0},
};

// The time bar whose markers the input edits: the multi-channel bar's in
// that mode, else the normal bar's; found from the input's host.
HWND TimeBar(HWND hwnd) {
    const HWND host = GetHosting(hwnd);
    if (!gui_playback_valid(host)) return HWND_INVALID;
    const HWND container = gui_playback_ctrl(host, PAGE_CONTAINER_ID);
    if (!gui_playback_valid(container)) return HWND_INVALID;
    const auto page = static_cast<HWND>(mg_SendMessage(container, PROPSHEET_GETPAGE, 1, 0));
    if (!gui_playback_valid(page)) return HWND_INVALID;
    const HWND bar = gui_playback_bar(page, g_play_mode == PLAY_MODE_MULTI ? PLAYBACK_BTBAR_MULTI : PLAYBACK_BTBAR);
    return gui_playback_ctrl(bar, BTBAR_TIMEBAR);
}

// The typed time of a datetime control, low 32 bits.
uint32_t TypedTime(HWND hwnd, int id) {
    int64_t t = 0;
    const HWND field = gui_playback_ctrl(hwnd, id);
    if (gui_playback_valid(field)) mg_SendMessage(field, DATETIME_GETDATE, reinterpret_cast<WPARAM>(&t), 0);
    return static_cast<uint32_t>(t);
}

void SetCutRange(HWND timebar, uint32_t start, uint32_t end) {
    if (gui_playback_valid(timebar)) mg_SendMessage(timebar, TRACKBAR_SETCUTRANGE, start, end);
}

}  // namespace

void gui_playback_cuttime_create(HWND hwnd) {
    for (const CtrlRow& row : kControls)
        gui_create_keyed_ctrl(hwnd, kSection, row.key, row.className, row.style, row.exStyle, row.id);
}

void gui_playback_cuttime_load(HWND hwnd) {
    int64_t start = 0, end = 0;
    const HWND timebar = TimeBar(hwnd);
    if (gui_playback_valid(timebar))
        mg_SendMessage(timebar, TRACKBAR_GETCUTRANGE, reinterpret_cast<WPARAM>(&start), reinterpret_cast<LPARAM>(&end));
    const HWND from = gui_playback_ctrl(hwnd, CUTTIME_START), to = gui_playback_ctrl(hwnd, CUTTIME_END);
    if (gui_playback_valid(from)) mg_SendMessage(from, DATETIME_SETDATE, static_cast<uint32_t>(start), 0);
    if (gui_playback_valid(to)) mg_SendMessage(to, DATETIME_SETDATE, static_cast<uint32_t>(end), 0);
}

void gui_playback_cuttime_on_ok(HWND hwnd) {
    const uint32_t start = TypedTime(hwnd, CUTTIME_START), end = TypedTime(hwnd, CUTTIME_END);
    SetCutRange(TimeBar(hwnd), start, end);
    mg_SendMessage(hwnd, MSG_CLOSE, 0, 0);
}

void gui_playback_cuttime_on_export(HWND hwnd) {
    const uint32_t start = TypedTime(hwnd, CUTTIME_START), end = TypedTime(hwnd, CUTTIME_END);
    // Without an export folder the user picks one; giving up keeps the input.
    if (!gui_playback_export_dir_ready() && gui_exportpathset_open(hwnd) != 0) return;
    const HWND timebar = TimeBar(hwnd);
    mg_SendMessage(hwnd, MSG_CLOSE, 0, 0);
    SetCutRange(timebar, start, end);
}

void gui_playback_cuttime_close(HWND hwnd) {
    if (g_cuttime_hwnd == hwnd) g_cuttime_hwnd = HWND_INVALID;
    DestroyMainWindowIndirect(hwnd);
}

HWND gui_playback_cuttime_open(int y, HWND bar, int x) {
    if (gui_playback_valid(g_cuttime_hwnd)) mg_SendMessage(g_cuttime_hwnd, MSG_CLOSE, 0, 0);
    DialogTemplate tmpl;
    gui_sheet_template(&tmpl, kWindowStyle, kWindowExStyle, kSection, "win_playback_cuttime_input", SHEET_AT_LAYOUT);
    tmpl.x = x;
    tmpl.y = y - tmpl.h;
    gui_playback_keep_on_screen(&tmpl);
    const HWND host = gui_playback_valid(bar) ? GetMainWindowHandle(bar) : HWND_INVALID;
    const HWND hwnd = CreateMainWindowIndirectParam(&tmpl, host, gui_playback_cuttime_proc, 0);
    return gui_playback_valid(hwnd) ? hwnd : HWND_INVALID;
}

LRESULT gui_playback_cuttime_proc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
    case MSG_INITDIALOG:
        g_cuttime_hwnd = hwnd;
        gui_playback_cuttime_create(hwnd);
        gui_playback_cuttime_load(hwnd);
        break;
    case MSG_COMMAND:
        if (gui_cmd_code(wParam) != 0) break;
        switch (gui_cmd_id(wParam)) {
        case CUTTIME_CANCEL:
            mg_SendMessage(hwnd, MSG_CLOSE, 0, 0);
            return 0;
        case CUTTIME_OK:
            gui_playback_cuttime_on_ok(hwnd);
            return 0;
        case CUTTIME_EXPORT:
            gui_playback_cuttime_on_export(hwnd);
            return 0;
        default:
            break;
        }
        break;
    case MSG_ERASEBKGND:
        gui_fill_client(reinterpret_cast<HDC>(wParam), reinterpret_cast<const Rect*>(lParam), hwnd,
                        gui_screen_pixel(224, 224, 224));
        return 0;
    case MSG_CLOSE:
        gui_playback_cuttime_close(hwnd);
        return 0;
    case MSG_DESTROY:
        // Also when its host closes over it without a close message.
        if (g_cuttime_hwnd == hwnd) g_cuttime_hwnd = HWND_INVALID;
        DestroyAllControls(hwnd);
        return 0;
    default:
        break;
    }
    return DefaultWindowProc(hwnd, message, wParam, lParam);
}
