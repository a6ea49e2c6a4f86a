// The download window.
#include "app/frame/download_window.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <string>
#include <vector>

#include "app/frame/layout_keys.h"
#include "app/kit/draw_helpers.h"
#include "app/kit/message_hints.h"
#include "app/kit/output_context.h"
#include "app/kit/sheet.h"
#include "app/kit/sheet_verbs.h"
#include "app/kit/sheet_widgets.h"
#include "app/kit/value_formats.h"
#include "app/search/export_path_dialog.h"
#include "backend/sc_interface.h"
#include "button.h"
#include "container.h"
#include "dc.h"
#include "dialog.h"
#include "input_hook.h"
#include "message.h"
#include "outputs.h"
#include "message_numbers.h"
#include "progressbar.h"
#include "scrolled_window.h"
#include "timer.h"
#include "window.h"
#include "window_attributes.h"
#include "window_show_move.h"

// Shows the back end's backup tasks as a scrolling list, with the amount waiting and the time left
// above it. A fixed set of row slots is created once at opening; scrolling only moves
// g_download_scroll.first and fills the same slots with other tasks. The geometry must be read
// before the slots are made, and the slots before the first refresh, which is followed by the
// start of the timer. From then on the timer updates the totals and the running task's bar, while
// a deletion reloads the whole list from the top.
HWND g_downloadwin_hwnd = HWND_INVALID;
DownLoadScroll g_download_scroll;

namespace {

using K = layout::download;

constexpr int kTimerTicks = 10;  // 100-ms steps: every second
// The counter runs 0, 1, 2, 3 and the refresh falls on the tick that finds 3, so the totals are
// read on each fourth tick, about every four seconds.
constexpr int kRefreshEvery = 3;  // ticks between two refreshes of the totals
// The order is that of kPictureKeys. The three delete faces must also stay next to each other,
// because AddRowSlots reaches them by counting up from kDelete.
enum : int {
    kBackground, kDelete, kDeleteHilite, kDeleteDisabled, kClear, kClearHilite, kClearDisabled,
    kSetting, kSettingHilite, kSettingDisabled,
};
const SheetPicture kPictureKeys[DOWNLOAD_BITMAP_COUNT] = {
    K::download_bg_bmp,    K::download_del_bmp,       K::download_del_hov_bmp,   K::download_del_sel_bmp,
    K::download_clear_bmp, K::download_clear_hov_bmp, K::download_clear_sel_bmp, K::download_setting_bmp,
    K::download_setting_hov_bmp, K::download_setting_sel_bmp,
};
Bitmap g_bitmaps[DOWNLOAD_BITMAP_COUNT];

const SheetCtrl kRows[] = {
    {K::clearup, DOWNLOAD_CLEARUP, "button", ST_IMAGE_BUTTON, EX_NONE, LOOK_PLAIN, {kClear, kClearHilite, kClearDisabled},
     {}, -1, true},
    {K::setting, DOWNLOAD_SETTING, "button", ST_IMAGE_BUTTON, EX_NONE, LOOK_PLAIN,
     {kSetting, kSettingHilite, kSettingDisabled}, {}, -1, true},
    {K::waitback_title, DOWNLOAD_WAIT_TITLE, "static", ST_TEXT_CENTRED, EX_TRANSPARENT, LOOK_BAR_TEXT},
    {K::waitback, DOWNLOAD_WAIT, "static", ST_TEXT_CENTRED, EX_TITLE_TEXT, LOOK_ALERT},
    {K::letftime_title, DOWNLOAD_LEFT_TITLE, "static", ST_TEXT_CENTRED, EX_TRANSPARENT, LOOK_BAR_TEXT},
    {K::letftime, DOWNLOAD_LEFT, "static", ST_TEXT_CENTRED, EX_TITLE_TEXT, LOOK_NOTICE},
    {K::downlad, DOWNLOAD_LIST, "scrollwnd", ST_SCROLL_ROWS, EX_NONE},
};

// Row geometry, read when the window opens: the rows' left margin and
// progress width, the delete button's width and height, the height of a
// title and of a bar, and the gap between rows.
struct RowGeometry {
    // In order: left margin, progress width, delete button's width, its height, height of a title
    // or bar, and gap. The defaults give a pitch of 20 + 30 + 30 = 80 pixels from one row to the
    // next.
    int a = 10, b = 280, k = 30, d = 30, e = 30, f = 20;
    int Pitch() const { return f + e + d; }
};

// Lives as long as the program, not the window, so each opening has to set again whatever it
// relies on.
struct WindowState {
    Bitmap snapshot;
    RowGeometry row;
    int ticks = 0;
    uint64_t waiting = 0;     // the amount last shown
    int32_t secondsLeft = 0;  // the time last shown
};
WindowState g_state;

void ReadGeometry() {
    RowGeometry& g = g_state.row;
    // Back to the defaults first: a layout entry that is not found then leaves usable sizes, not
    // those of the last opening.
    g = RowGeometry{};
    int x, y, w, h;
    // The layout rectangles are used as plain number stores: the y of the first is the delete
    // button's width, and the width of the second is the gap between rows.
    if (gui_res_rect(K::SECTION, K::downlad_win_data.name, &x, &y, &w, &h)) g.a = x, g.b = w, g.k = y, g.d = h;
    if (gui_res_rect(K::SECTION, K::downlad_win_data_ex.name, nullptr, nullptr, &w, &h)) g.f = w, g.e = h;
}

// The waiting amount: its unit (the last two characters) goes with the title.
void ShowWaiting(HWND window, uint64_t bytes, bool withTitle) {
    char size[64];
    gui_size_to_text_grouped(size, bytes);
    const size_t n = std::strlen(size);
    // A text ending in MB, say 512MB, splits into 512 for the value and MB for the title. A text
    // shorter than two characters goes to the unit whole and leaves the number empty.
    const std::string number(size, n >= 2 ? n - 2 : 0), unit(size + (n >= 2 ? n - 2 : 0));
    if (withTitle) {
        const std::string title = std::string(gui_res_caption(K::SECTION, K::waitback_title.name)) + "/" + unit;
        gui_ctrl_set_text(window, DOWNLOAD_WAIT_TITLE, title.c_str());
    }
    gui_ctrl_set_text(window, DOWNLOAD_WAIT, number.c_str());
}

// The time left: minutes and seconds below an hour, else hours and minutes.
void ShowTimeLeft(HWND window, int32_t seconds) {
    // A negative time counts as 0 and shows 00:00. Otherwise 125 seconds give 02:05 under /Min,
    // 5400 give 01:30 under /h, and anything from 360000 seconds, 100 hours, gives 99+.
    const int s = seconds < 0 ? 0 : seconds;
    const std::string title = std::string(gui_res_caption(K::SECTION, K::letftime_title.name)) + (s < 3600 ? "/Min" : "/h");
    gui_ctrl_set_text(window, DOWNLOAD_LEFT_TITLE, title.c_str());
    const int hours = s / 3600;
    char text[16];
    if (hours >= 100)
        std::snprintf(text, sizeof text, "99+");
    else if (hours == 0)
        std::snprintf(text, sizeof text, "%02d:%02d", s / 60, s % 60);
    else
        std::snprintf(text, sizeof text, "%02d:%02d", hours, s % 3600 / 60);
    gui_ctrl_set_text(window, DOWNLOAD_LEFT, text);
}

void ShowSlot(HWND window, int slot, int show) {
    // A row's three controls have the ids of slot 0 plus the slot number, which lets a slot be
    // shown, hidden or filled without keeping any handles.
    for (int id : {DOWNLOAD_ROW_TITLE, DOWNLOAD_ROW_PROGRESS, DOWNLOAD_ROW_DELETE}) {
        const HWND control = gui_sheet_ctrl(window, id + slot);
        if (gui_window_valid(control)) mg_ShowWindow(control, show);
    }
}

std::string RowTitle(const DownloadTask& task) {
    const time_t start = static_cast<time_t>(task.start);
    struct tm t {};
    // The start is broken down as UTC, with no time zone added: a start of 3661 reads 01:01:01.
    gmtime_r(&start, &t);
    char date[32];
    gui_date_to_text(date, t.tm_year + 1900, t.tm_mon + 1, t.tm_mday);
    char text[256];
    std::snprintf(text, sizeof text, "D%u %s %02d:%02d:%02d", task.channel, date, t.tm_hour, t.tm_min, t.tm_sec);
    return text;
}

}  // namespace

// The tasks of the rows from the first shown one.
void gui_download_fill_rows(HWND window) {
    // Slot n shows task first + n, counted from 1. The caller must have set first and visible, as
    // gui_download_refresh_scrollinfo and gui_download_on_scroll do.
    DownLoadScroll& s = g_download_scroll;
    // Ids of an earlier fill must not survive in slots that are now hidden; 0 marks a slot without
    // a task for the delete button and the timer.
    std::fill(std::begin(s.task), std::end(s.task), 0u);
    std::vector<DownloadTask> tasks(static_cast<size_t>(std::max(s.visible, 0)));
    if (!tasks.empty()) {
        gui_output_ctx_select(g_MainOutput);
        sc_backup_get_tasks(s.first, s.visible, tasks.data());
    }
    for (int slot = 0; slot < s.iMaxRow; slot++) {
        // Slots beyond the number of tasks stay created but hidden, ready for a longer list.
        if (slot >= s.visible) {
            ShowSlot(window, slot, 0);
            continue;
        }
        const DownloadTask& task = tasks[static_cast<size_t>(slot)];
        s.task[slot] = task.id;
        gui_ctrl_set_text(window, DOWNLOAD_ROW_TITLE + slot, RowTitle(task).c_str());
        const HWND bar = gui_sheet_ctrl(window, DOWNLOAD_ROW_PROGRESS + slot);
        mg_SendMessage(bar, PROGRESSBAR_SETRANGE, 0, 100);
        // A finished task is drawn full whatever progress figure comes with it.
        mg_SendMessage(bar, PROGRESSBAR_SETPOS, task.state == DOWNLOAD_STATE_FINISHED ? 100 : task.progress, 0);
        ShowSlot(window, slot, MG_SW_SHOWRAISE);
    }
}

namespace {

// Creates iMaxRow slots inside the scroll window, each at a fixed place. With the default geometry
// slot 2 starts at 160: its title stands at 170, its bar and delete button at 195. The slots never
// move on their own; only the scroll window's content position shifts them.
void AddRowSlots(HWND window) {
    const RowGeometry& g = g_state.row;
    int listWidth = 0;
    gui_res_rect(K::SECTION, K::downlad.name, nullptr, nullptr, &listWidth, nullptr);
    const int p = g.Pitch();
    Bitmap* del = &g_bitmaps[kDelete];
    for (int i = 0; i < g_download_scroll.iMaxRow; i++) {
        CtrlTemplate slot[3] = {
            {"static", ST_TEXT, g.a, i * p + 10, listWidth - 2 * g.a, g.e, DOWNLOAD_ROW_TITLE + i, "", 0, 0},
            {"progressbar", ST_PROGRESS, g.a, i * p + g.e + 5, g.b, g.e, DOWNLOAD_ROW_PROGRESS + i, "", 0, 0},
            {"containerbts", ST_TILE_PLAIN, g.a + g.b, i * p + g.e + 5, g.k, g.d, DOWNLOAD_ROW_DELETE + i, "",
             reinterpret_cast<DWORD_PTR>(del), 0},
        };
        for (CtrlTemplate& c : slot)
            gui_ctrl_send(window, DOWNLOAD_LIST, SCROLLWND_ADDCTRLS, 1, reinterpret_cast<LPARAM>(&c));
        const HWND button = gui_sheet_ctrl(window, DOWNLOAD_ROW_DELETE + i);
        if (!gui_window_valid(button)) continue;
        for (int state = 1; state <= 3; state++) SetWindowStateBitmap(button, &del[state - 1], 0, state);
    }
}

void PaintBack(HWND window, HDC given, const Rect* clip) {
    const EraseDC erase(window, given, clip);
    const HDC hdc = erase.hdc();
    if (!hdc) return;
    const Rect& client = erase.client();
    // The snapshot is stretched over the client area first and the window's own background picture
    // goes on top, so the two calls cannot change places.
    if (g_state.snapshot.bmBits) FillBoxWithBitmapEx(hdc, 0, 0, client.right, client.bottom, &g_state.snapshot, 0);
    FillBoxWithBitmapEx(hdc, 0, 0, 0, 0, &g_bitmaps[kBackground], 0);
}

void OnSetting(HWND window, int) { gui_exportpathset_open(window); }

// The scroll window asks where the rows stand when it rebases its steps.
LRESULT OnScroll(HWND window, const SheetCmd& cmd) {
    const int result = gui_download_on_scroll(window, cmd.code, static_cast<int>(cmd.data));
    return cmd.code == SCROLLED_STEP_REBASE ? result : 0;
}

// A row's delete button drops its task (refused while a DVD export runs).
void OnRowDelete(HWND window, int id) {
    if (g_dvd_export_busy) {
        gui_msgbox_key("dvddelete", window, "commons", 64);
        return;
    }
    // The id's distance from the first delete button is the slot, and the slot's task id was noted
    // by gui_download_fill_rows. A slot holding 0 has nothing to delete.
    const uint32_t task = g_download_scroll.task[id - DOWNLOAD_ROW_DELETE];
    if (!task) return;
    gui_output_ctx_select(g_MainOutput);
    sc_backup_delete_task(task);
    // Reloading the counts and rows closes the gap left by the task; it also takes the list back
    // to its first row.
    gui_download_refresh_scrollinfo(window);
}

const SheetCommand kCommands[] = {
    {DOWNLOAD_CLEARUP, NOTIFY_ANY, gui_download_on_clearup},
    {DOWNLOAD_SETTING, NOTIFY_ANY, OnSetting},
    {DOWNLOAD_LIST, NOTIFY_ANY, OnScroll},
    // On the click: the press (pushed) dropped the row from under the
    // pointer before its release came.
    {DOWNLOAD_ROW_DELETE, BUTTON_N_CLICKED, OnRowDelete, DOWNLOAD_ROW_DELETE + DOWNLOAD_ROWS_MAX - 1},
};

// Started by the refresh of the rows.
const SheetTimer kTimers[] = {
    {DOWNLOAD_TIMER, kTimerTicks, gui_download_on_timer, false},
};

void BeforeRows(HWND window, LPARAM) { gui_download_on_init(window); }

// Modeless beside the All Window; it holds the main output's modal level
// while open and gives it back however it goes.
const SheetDef kSheet = SheetDef(K::win_downloadwin, SHEET_MODELESS, SHEET_AT_LAYOUT)
                            .styled(ST_SHEET, EX_DIALOG)
                            .modal_level(true)
                            .slot(&g_downloadwin_hwnd)
                            .bitmaps(kPictureKeys, g_bitmaps)
                            .rows(kRows)
                            .rows_by_step()
                            .commands(kCommands)
                            .timers(kTimers)
                            .create_controls(gui_download_create_controls)
                            .on_init(gui_download_refresh_param)
                            .on_release(gui_download_on_close)
                            .on_erase(PaintBack)
                            .before_rows(BeforeRows);

}  // namespace

void gui_download_on_init(HWND) {
    // Only the scroll data, the tick counter and the geometry start afresh. Clearing all of
    // g_state here would lose the snapshot that gui_downloadwin_open stored just before.
    g_download_scroll = DownLoadScroll{};
    g_state.ticks = 0;
    ReadGeometry();
}

void gui_download_create_controls(HWND window) {
    gui_sheet_create_rows(window);
    gui_ctrl_send(window, DOWNLOAD_LIST, SCROLLWND_SETCALLBACK, 0, reinterpret_cast<LPARAM>(DefaultContainerProc));
    gui_ctrl_focus(window, DOWNLOAD_SETTING);
}

// Turns a scroll step into a new first task and refills the slots. The returned offset is where
// the slots belong in the full list; OnScroll passes it on only when the scroll window rebases its
// steps.
int gui_download_on_scroll(HWND window, int code, int position) {
    DownLoadScroll& s = g_download_scroll;
    const int p = g_state.row.Pitch();
    switch (code) {
    // The rows already filled still cover the view, so nothing is loaded.
    case SCROLLED_STEP_INSIDE:
        return 0;
    case SCROLLED_STEP_AT_START:
        s.first = 1;
        break;
    case SCROLLED_STEP_AT_END:
        // The last full set of slots: 20 tasks on 9 slots start at 12 and end with task 20. A list
        // that fits its slots starts at 1.
        s.first = s.files > s.iMaxRow ? s.files - s.iMaxRow + 1 : 1;
        break;
    default: {
        int k = 0;
        while (k * p + s.threshold < position && k < s.files - s.iMaxRow && k * p < s.iTotalHight) k++;
        s.first = 1 + k;
        break;
    }
    }
    gui_download_fill_rows(window);
    // The rows stand from the first shown task's place in the whole list.
    return (s.first - 1) * p;
}

void gui_download_on_clearup(HWND window, int) {
    if (g_dvd_export_busy)
        gui_msgbox_key("dvddelete", window, "commons", 64);
    else
        gui_download_refresh_scrollinfo(window);
}

void gui_download_on_timer(HWND window, int) {
    uint32_t current = 0;
    int32_t progress = 0;
    bool refreshed = false;
    if (g_state.ticks == kRefreshEvery) {
        g_state.ticks = 0;
        refreshed = true;
        uint64_t waiting = 0;
        int32_t seconds = 0;
        gui_output_ctx_select(g_MainOutput);
        sc_backup_get_summary(&waiting, &seconds);
        // Once the amount shown is 0 the timer leaves it alone; gui_download_refresh_scrollinfo
        // reads it anew.
        if (g_state.waiting != 0) {
            ShowWaiting(window, waiting, false);
            g_state.waiting = waiting;
        }
        // A time of -1 leaves the last display standing here, whereas
        // gui_download_refresh_scrollinfo shows it as 00:00. An unchanged time is not drawn again.
        if (seconds != g_state.secondsLeft && seconds != -1) {
            ShowTimeLeft(window, seconds);
            g_state.secondsLeft = seconds;
        }
    } else {
        g_state.ticks++;
    }
    gui_output_ctx_select(g_MainOutput);
    sc_backup_get_current(&current, &progress);
    // The bars follow the current task at each refresh of the totals; the
    // ticks between match no task's slot (0 is an unused slot's).
    const uint32_t shown = refreshed ? current : 0u;
    // Only a task that is on one of the slots has a bar to move; a running task scrolled out of
    // view matches none.
    for (int slot = 0; slot < g_download_scroll.iMaxRow; slot++) {
        if (g_download_scroll.task[slot] != shown) continue;
        gui_ctrl_send(window, DOWNLOAD_ROW_PROGRESS + slot, PROGRESSBAR_SETPOS, static_cast<WPARAM>(progress), 0);
        break;
    }
    // A task just done between two refreshes: the amount last read is shown again.
    if (progress == 100 && !refreshed) ShowWaiting(window, g_state.waiting, false);
}

// Whatever ends the window (its close, or the full-screen window that hosts
// it going away): the kit gives back its timer, its modal level and its
// slot; the snapshot goes.
void gui_download_on_close(HWND) {
    // The window frees the pixels it was given at opening. The record is emptied afterwards so
    // that nothing draws from or frees them a second time.
    UnloadBitmap(&g_state.snapshot);
    g_state.snapshot = Bitmap{};
}

HWND gui_downloadwin_open(const Bitmap* snapshot, HWND owner) {
    // Only one download window exists at a time. A second request is refused before the snapshot
    // is touched, so its pixels remain with the caller.
    if (gui_window_valid(g_downloadwin_hwnd)) return HWND_INVALID;
    // Stored before the window is created, since PaintBack draws from it. Once the opening
    // succeeds, the pixels belong to the window and gui_download_on_close frees them.
    g_state.snapshot = snapshot ? *snapshot : Bitmap{};
    const HWND window = gui_sheet_open_modeless(kSheet, gui_download_proc, owner);
    if (!gui_window_valid(window)) g_state.snapshot = Bitmap{};  // the pixels stay the caller's
    return window;
}

LRESULT gui_download_proc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    return gui_sheet_proc(kSheet, window, message, wParam, lParam);
}

void gui_download_refresh_param(HWND window) {
    int height = 0;
    gui_res_rect(K::SECTION, K::downlad.name, nullptr, nullptr, nullptr, &height);
    const int p = g_state.row.Pitch();
    // Three times the rows that fit whole, to leave room for scrolling before a refill: a list 250
    // high with a pitch of 80 holds 3 rows and gets 9 slots, unless DOWNLOAD_ROWS_MAX is lower. A
    // pitch of 0 gives no slots instead of a division by zero.
    g_download_scroll.iMaxRow = p > 0 ? std::min(height / p * 3, static_cast<int>(DOWNLOAD_ROWS_MAX)) : 0;
    std::printf("gui_download_refresh_param struDownLoadScroll.iMaxRow=%d\n", g_download_scroll.iMaxRow);
    // The order matters: iMaxRow decides how many slots are made, the refresh fills them, and the
    // timer starts only when there are rows to update.
    AddRowSlots(window);
    gui_download_refresh_scrollinfo(window);
    gui_sheet_timer_start(kSheet, window, DOWNLOAD_TIMER);
}

void gui_download_refresh_scrollinfo(HWND window) {
    DownLoadScroll& s = g_download_scroll;
    int32_t files = 0;
    gui_output_ctx_select(g_MainOutput);
    sc_backup_get_task_count(&files);
    // A negative count is taken as an empty list, which hides all slots.
    s.files = std::max(files, 0);
    std::printf("###gui_download_refresh_scrollinfo struFileNumsInfo.iTotalFileNums=%d ###\n", s.files);

    uint64_t waiting = 0;
    int32_t seconds = 0;
    gui_output_ctx_select(g_MainOutput);
    sc_backup_get_summary(&waiting, &seconds);
    ShowWaiting(window, waiting, true);
    g_state.waiting = waiting;
    ShowTimeLeft(window, seconds);
    g_state.secondsLeft = seconds;

    const int p = g_state.row.Pitch();
    s.iTotalHight = s.files * p;
    // The scroll window is told the height of the whole list but given content only for the filled
    // slots: 20 tasks on 9 slots at a pitch of 80 make a view of 1600 and a content of 720.
    s.visible = std::min(s.iMaxRow, s.files);
    s.first = 1;
    Rect client{};
    mg_GetClientRect(window, &client);
    const int width = client.right - 2 * g_state.row.a;
    const HWND list = gui_sheet_ctrl(window, DOWNLOAD_LIST);
    if (gui_window_valid(list)) {
        // gui_download_on_scroll compares positions against this visible height, so it is read
        // again at each reload.
        s.threshold = static_cast<int>(mg_SendMessage(list, SCROLLED_GETVISIBLEHEIGHT, 0, 0));
        mg_SendMessage(list, SCROLLED_SETVIEWSIZE, static_cast<WPARAM>(width), s.iTotalHight);
        mg_SendMessage(list, SCROLLED_SETCONTSIZE, static_cast<WPARAM>(width), p * s.visible);
        mg_SendMessage(list, SCROLLED_SETCONTPOS, 0, 0);
    }
    std::printf("### iFileNum=%d, struDownLoadScroll.iTotalHight=%d ####\n", s.files, s.iTotalHight);
    std::fflush(stdout);
    // Last, because the fill works from the first and visible values set above.
    gui_download_fill_rows(window);
}
