// The cut time input: the cut markers of the mode's time bar, typed.
#include "app/playback/cut_time_dialog.h"

#include "app/frame/top_bar.h"
#include "app/kit/sheet.h"
#include "app/kit/sheet_verbs.h"
#include "app/kit/sheet_widgets.h"
#include "app/playback/layout_keys.h"
#include "app/playback/playback_btbar.h"
#include "app/playback/playback_requests.h"
#include "app/playback/playback_state.h"
#include "app/search/export_path_dialog.h"
#include "datetime_picker.h"
#include "dialog.h"
#include "message.h"
#include "message_numbers.h"
#include "property_sheet.h"
#include "trackbar.h"
#include "window.h"
#include "window_attributes.h"

HWND g_cuttime_hwnd = HWND_INVALID;

namespace {

using K = layout::playback_cuttime_input;

const SheetCtrl kRows[] = {
    {K::cuttme_input_starttime_title, CUTTIME_START_TITLE, "static", ST_TEXT, EX_TRANSPARENT},
    {K::cuttme_input_endtime_title, CUTTIME_END_TITLE, "static", ST_TEXT, EX_TRANSPARENT},
    {K::cuttme_input_starttime, CUTTIME_START, "datetime", ST_DATETIME, EX_TRANSPARENT},
    {K::cuttme_input_endtime, CUTTIME_END, "datetime", ST_DATETIME, EX_TRANSPARENT},
    // OK confirms the typed times: the one primary button.
    {K::cuttme_input_cancel, CUTTIME_CANCEL, "button", ST_TEXT_BUTTON, EX_NONE, LOOK_PUSH_SECONDARY},
    {K::cuttme_input_ok, CUTTIME_OK, "button", ST_TEXT_BUTTON, EX_NONE, LOOK_PUSH_PRIMARY},
    {K::cuttme_input_export, CUTTIME_EXPORT, "button", ST_TEXT_BUTTON, EX_NONE, LOOK_PUSH_SECONDARY},
};

// The time bar whose markers the input edits: the multi-channel bar's in
// that mode, else the normal bar's; found from the input's host.
HWND TimeBar(HWND hwnd) {
    const HWND host = GetHosting(hwnd);
    if (!gui_window_valid(host)) return HWND_INVALID;
    const auto page = static_cast<HWND>(gui_ctrl_send(host, PAGE_CONTAINER_ID, PROPSHEET_GETPAGE, 1, 0));
    if (!gui_window_valid(page)) return HWND_INVALID;
    const HWND bar = gui_playback_bar(page, g_play_mode == PLAY_MODE_MULTI ? PLAYBACK_BTBAR_MULTI : PLAYBACK_BTBAR);
    return gui_sheet_ctrl(bar, BTBAR_TIMEBAR);
}

// The typed time of a datetime control, low 32 bits.
uint32_t TypedTime(HWND hwnd, int id) {
    int64_t t = 0;
    gui_ctrl_send(hwnd, id, DATETIME_GETDATE, reinterpret_cast<WPARAM>(&t), 0);
    return static_cast<uint32_t>(t);
}

void SetCutRange(HWND timebar, uint32_t start, uint32_t end) {
    if (gui_window_valid(timebar)) mg_SendMessage(timebar, TRACKBAR_SETCUTRANGE, start, end);
}


void OnOk(HWND hwnd, int) { gui_playback_cuttime_on_ok(hwnd); }
void OnExport(HWND hwnd, int) { gui_playback_cuttime_on_export(hwnd); }

const SheetCommand kCommands[] = {
    {CUTTIME_CANCEL, BUTTON_N_CLICKED, gui_sheet_close},
    {CUTTIME_OK, BUTTON_N_CLICKED, OnOk},
    {CUTTIME_EXPORT, BUTTON_N_CLICKED, OnExport},
};

// Modeless: the window goes on its close; the kit clears g_cuttime_hwnd
// however it goes (also when its host closes over it).
const SheetDef kSheet = SheetDef(K::win_playback_cuttime_input, SHEET_MODELESS, SHEET_AT_POINT)
                            .styled(ST_POPUP, EX_DIALOG_FRAMED)
                            .slot(&g_cuttime_hwnd)
                            .rows(kRows)
                            .rows_by_step()
                            .commands(kCommands)
                            .create_controls(gui_playback_cuttime_create)
                            .on_init(gui_playback_cuttime_load)
                            .painted_fill(COLOR_POPUP_PANEL);

}  // namespace

void gui_playback_cuttime_create(HWND hwnd) { gui_sheet_create_rows(hwnd); }

void gui_playback_cuttime_load(HWND hwnd) {
    int64_t start = 0, end = 0;
    const HWND timebar = TimeBar(hwnd);
    if (gui_window_valid(timebar))
        mg_SendMessage(timebar, TRACKBAR_GETCUTRANGE, reinterpret_cast<WPARAM>(&start), reinterpret_cast<LPARAM>(&end));
    gui_ctrl_send(hwnd, CUTTIME_START, DATETIME_SETDATE, static_cast<uint32_t>(start), 0);
    gui_ctrl_send(hwnd, CUTTIME_END, DATETIME_SETDATE, static_cast<uint32_t>(end), 0);
}

void gui_playback_cuttime_on_ok(HWND hwnd) {
    const uint32_t start = TypedTime(hwnd, CUTTIME_START), end = TypedTime(hwnd, CUTTIME_END);
    SetCutRange(TimeBar(hwnd), start, end);
    gui_playback_cuttime_close(hwnd);
}

void gui_playback_cuttime_on_export(HWND hwnd) {
    const uint32_t start = TypedTime(hwnd, CUTTIME_START), end = TypedTime(hwnd, CUTTIME_END);
    // Without an export folder the user picks one; giving up keeps the input.
    if (!gui_playback_export_dir_ready() && gui_exportpathset_open(hwnd) != 0) return;
    const HWND timebar = TimeBar(hwnd);
    gui_playback_cuttime_close(hwnd);
    SetCutRange(timebar, start, end);
}

void gui_playback_cuttime_close(HWND hwnd) { mg_SendMessage(hwnd, MSG_CLOSE, 0, 0); }

HWND gui_playback_cuttime_open(int y, HWND bar, int x) {
    if (gui_window_valid(g_cuttime_hwnd)) mg_SendMessage(g_cuttime_hwnd, MSG_CLOSE, 0, 0);
    // Its bottom-left corner at the given point, kept on the screen.
    int kx = 0, ky = 0, kw = 0, kh = 0;
    gui_res_rect(kSheet.key.section, kSheet.key.name, &kx, &ky, &kw, &kh);
    const HWND host = gui_window_valid(bar) ? GetMainWindowHandle(bar) : HWND_INVALID;
    const HWND hwnd = gui_sheet_open_modeless_at(kSheet, gui_playback_cuttime_proc, host, x, y - kh);
    return gui_window_valid(hwnd) ? hwnd : HWND_INVALID;
}

LRESULT gui_playback_cuttime_proc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    return gui_sheet_proc(kSheet, hwnd, message, wParam, lParam);
}
