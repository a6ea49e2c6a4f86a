// The download window.
#include "app/frame/download_window.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <string>
#include <vector>

#include "app/files/export_path_dialog.h"
#include "app/frame/draw_helpers.h"
#include "app/frame/message_hints.h"
#include "app/frame/output_context.h"
#include "app/frame/sheet_widgets.h"
#include "app/frame/value_formats.h"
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

HWND g_downloadwin_hwnd = HWND_INVALID;
DownLoadScroll g_download_scroll;

namespace {

constexpr const char* kSection = "download";
constexpr int kShow = 256;
constexpr int kRefreshEvery = 3;  // ticks between two refreshes of the totals
enum : int {
    kBackground, kDelete, kDeleteHilite, kDeleteDisabled, kClear, kClearHilite, kClearDisabled,
    kSetting, kSettingHilite, kSettingDisabled,
};
constexpr const char* kBitmapKeys[DOWNLOAD_BITMAP_COUNT] = {
    "download_bg_bmp",    "download_del_bmp",      "download_del_hov_bmp",     "download_del_sel_bmp",
    "download_clear_bmp", "download_clear_hov_bmp", "download_clear_sel_bmp", "download_setting_bmp",
    "download_setting_hov_bmp", "download_setting_sel_bmp",
};

// Row geometry, read when the window opens: the rows' left margin and
// progress width, the delete button's width and height, the height of a
// title and of a bar, and the gap between rows.
struct RowGeometry {
    int a = 10, b = 280, k = 30, d = 30, e = 30, f = 20;
    int Pitch() const { return f + e + d; }
};

struct WindowState {
    Bitmap bitmaps[DOWNLOAD_BITMAP_COUNT];
    Bitmap snapshot;
    RowGeometry row;
    int ticks = 0;
    uint64_t waiting = 0;     // the amount last shown
    int32_t secondsLeft = 0;  // the time last shown
};
WindowState g_state;

bool Valid(HWND hwnd) { return hwnd && hwnd != HWND_INVALID; }

HWND Row(HWND window, int id) {
    const auto control = static_cast<HWND>(mg_SendDlgItemMessage(window, DOWNLOAD_LIST, SCROLLWND_GETCTRL, id, 0));
    return Valid(control) ? control : HWND_INVALID;
}

void ReadGeometry() {
    RowGeometry& g = g_state.row;
    g = RowGeometry{};
    int x, y, w, h;
    if (gui_res_rect(kSection, "downlad_win_data", &x, &y, &w, &h)) g.a = x, g.b = w, g.k = y, g.d = h;
    if (gui_res_rect(kSection, "downlad_win_data_ex", nullptr, nullptr, &w, &h)) g.f = w, g.e = h;
}

HWND PictureButton(HWND window, const char* key, int id, int first) {
    Bitmap* b = &g_state.bitmaps[first];
    int x = 0, y = 0;
    if (!gui_res_rect(kSection, key, &x, &y, nullptr, nullptr)) return HWND_INVALID;
    const HWND button = mg_CreateWindowEx("button", "", 0x4800000a, 0, id, x, y, static_cast<int>(b->bmWidth),
                                          static_cast<int>(b->bmHeight), window, reinterpret_cast<DWORD_PTR>(b));
    if (!Valid(button)) return button;
    for (int state = 1; state <= 3; state++) SetWindowStateBitmap(button, &b[state - 1], 0, state);
    return button;
}

void CreateControls(HWND window) {
    PictureButton(window, "clearup", DOWNLOAD_CLEARUP, kClear);
    const HWND setting = PictureButton(window, "setting", DOWNLOAD_SETTING, kSetting);
    gui_create_keyed_ctrl(window, kSection, "waitback_title", "static", 0x48000001, 0x20, DOWNLOAD_WAIT_TITLE);
    gui_ctrl_text_color(gui_create_keyed_ctrl(window, kSection, "waitback", "static", 0x48000001, 0x8020, DOWNLOAD_WAIT),
                        gui_screen_pixel(241, 98, 79));
    gui_create_keyed_ctrl(window, kSection, "letftime_title", "static", 0x48000001, 0x20, DOWNLOAD_LEFT_TITLE);
    gui_ctrl_text_color(gui_create_keyed_ctrl(window, kSection, "letftime", "static", 0x48000001, 0x8020, DOWNLOAD_LEFT),
                        gui_screen_pixel(241, 182, 79));
    const HWND list = gui_create_keyed_ctrl(window, kSection, "downlad", "scrollwnd", 0x48098008, 0, DOWNLOAD_LIST);
    if (Valid(list)) mg_SendMessage(list, SCROLLWND_SETCALLBACK, 0, reinterpret_cast<LPARAM>(DefaultContainerProc));
    if (Valid(setting)) SetFocusChild(setting);
}

// The waiting amount: its unit (the last two characters) goes with the title.
void ShowWaiting(HWND window, uint64_t bytes, bool withTitle) {
    char size[64];
    gui_size_to_text_grouped(size, bytes);
    const size_t n = std::strlen(size);
    const std::string number(size, n >= 2 ? n - 2 : 0), unit(size + (n >= 2 ? n - 2 : 0));
    if (withTitle) {
        const std::string title = std::string(gui_res_caption(kSection, "waitback_title")) + "/" + unit;
        mg_SetDlgItemText(window, DOWNLOAD_WAIT_TITLE, title.c_str());
    }
    mg_SetDlgItemText(window, DOWNLOAD_WAIT, number.c_str());
}

// The time left: minutes and seconds below an hour, else hours and minutes.
void ShowTimeLeft(HWND window, int32_t seconds) {
    const int s = seconds < 0 ? 0 : seconds;
    const std::string title = std::string(gui_res_caption(kSection, "letftime_title")) + (s < 3600 ? "/Min" : "/h");
    mg_SetDlgItemText(window, DOWNLOAD_LEFT_TITLE, title.c_str());
    const int hours = s / 3600;
    char text[16];
    if (hours >= 100)
        std::snprintf(text, sizeof text, "99+");
    else if (hours == 0)
        std::snprintf(text, sizeof text, "%02d:%02d", s / 60, s % 60);
    else
        std::snprintf(text, sizeof text, "%02d:%02d", hours, s % 3600 / 60);
    mg_SetDlgItemText(window, DOWNLOAD_LEFT, text);
}

void ShowSlot(HWND window, int slot, int show) {
    for (int id : {DOWNLOAD_ROW_TITLE, DOWNLOAD_ROW_PROGRESS, DOWNLOAD_ROW_DELETE}) {
        const HWND control = Row(window, id + slot);
        if (Valid(control)) mg_ShowWindow(control, show);
    }
}

std::string RowTitle(const DownloadTask& task) {
    const time_t start = static_cast<time_t>(task.start);
    struct tm t {};
    gmtime_r(&start, &t);
    char date[32];
    gui_date_to_text(date, t.tm_year + 1900, t.tm_mon + 1, t.tm_mday);
    char text[256];
    std::snprintf(text, sizeof text, "D%u %s %02d:%02d:%02d", task.channel, date, t.tm_hour, t.tm_min, t.tm_sec);
    return text;
}

// The tasks of the rows from the first shown one.
void FillRows(HWND window) {
    DownLoadScroll& s = g_download_scroll;
    std::fill(std::begin(s.task), std::end(s.task), 0u);
    std::vector<DownloadTask> tasks(static_cast<size_t>(std::max(s.visible, 0)));
    if (!tasks.empty()) {
        gui_output_ctx_select(g_MainOutput);
        sc_backup_get_tasks(s.first, s.visible, tasks.data());
    }
    for (int slot = 0; slot < s.iMaxRow; slot++) {
        if (slot >= s.visible) {
            ShowSlot(window, slot, 0);
            continue;
        }
        const DownloadTask& task = tasks[static_cast<size_t>(slot)];
        s.task[slot] = task.id;
        mg_SetWindowText(Row(window, DOWNLOAD_ROW_TITLE + slot), RowTitle(task).c_str());
        const HWND bar = Row(window, DOWNLOAD_ROW_PROGRESS + slot);
        mg_SendMessage(bar, PROGRESSBAR_SETRANGE, 0, 100);
        mg_SendMessage(bar, PROGRESSBAR_SETPOS, task.state == DOWNLOAD_STATE_FINISHED ? 100 : task.progress, 0);
        ShowSlot(window, slot, kShow);
    }
}

void AddRowSlots(HWND window) {
    const RowGeometry& g = g_state.row;
    int listWidth = 0;
    gui_res_rect(kSection, "downlad", nullptr, nullptr, &listWidth, nullptr);
    const int p = g.Pitch();
    Bitmap* del = &g_state.bitmaps[kDelete];
    for (int i = 0; i < g_download_scroll.iMaxRow; i++) {
        CtrlTemplate slot[3] = {
            {"static", 0x48000000, g.a, i * p + 10, listWidth - 2 * g.a, g.e, DOWNLOAD_ROW_TITLE + i, "", 0, 0},
            {"progressbar", 0x48000008, g.a, i * p + g.e + 5, g.b, g.e, DOWNLOAD_ROW_PROGRESS + i, "", 0, 0},
            {"containerbts", 0x48004001, g.a + g.b, i * p + g.e + 5, g.k, g.d, DOWNLOAD_ROW_DELETE + i, "",
             reinterpret_cast<DWORD_PTR>(del), 0},
        };
        for (CtrlTemplate& c : slot) mg_SendDlgItemMessage(window, DOWNLOAD_LIST, SCROLLWND_ADDCTRLS, 1, reinterpret_cast<LPARAM>(&c));
        const HWND button = Row(window, DOWNLOAD_ROW_DELETE + i);
        if (!Valid(button)) continue;
        for (int state = 1; state <= 3; state++) SetWindowStateBitmap(button, &del[state - 1], 0, state);
    }
}

void OnInit(HWND window) {
    gui_load_sheet_bitmaps(kSection, kBitmapKeys, DOWNLOAD_BITMAP_COUNT, g_state.bitmaps);
    g_download_scroll = DownLoadScroll{};
    g_modal_level[0]--;
    g_downloadwin_hwnd = window;
    g_state.ticks = 0;
    ReadGeometry();
}

int OnScroll(HWND window, WPARAM wParam, LPARAM position) {
    DownLoadScroll& s = g_download_scroll;
    const int code = static_cast<int>((wParam >> 16) & 0xFFFF);
    const int p = g_state.row.Pitch();
    switch (code) {
    case SCROLLED_STEP_INSIDE:
        return 0;
    case SCROLLED_STEP_AT_START:
        s.first = 1;
        break;
    case SCROLLED_STEP_AT_END:
        s.first = s.files > s.iMaxRow ? s.files - s.iMaxRow + 1 : 1;
        break;
    default: {
        int k = 0;
        while (k * p + s.threshold < position && k < s.files - s.iMaxRow && k * p < s.iTotalHight) k++;
        s.first = 1 + k;
        break;
    }
    }
    FillRows(window);
    // The rows stand from the first shown task's place in the whole list.
    return (s.first - 1) * p;
}

void OnClearUp(HWND window) {
    if (g_dvd_export_busy)
        gui_msgbox_key("dvddelete", window, "commons", 64);
    else
        gui_download_refresh_scrollinfo(window);
}

// A row's delete button drops its task (refused while a DVD export runs).
void OnRowCommand(HWND window, WPARAM wParam) {
    const int id = static_cast<int>(wParam & 0xFFFF);
    if (id < DOWNLOAD_ROW_DELETE || id >= DOWNLOAD_ROW_DELETE + DOWNLOAD_ROWS_MAX) return;
    if (g_dvd_export_busy) {
        gui_msgbox_key("dvddelete", window, "commons", 64);
        return;
    }
    const uint32_t task = g_download_scroll.task[id - DOWNLOAD_ROW_DELETE];
    if (!task) return;
    gui_output_ctx_select(g_MainOutput);
    sc_backup_delete_task(task);
    gui_download_refresh_scrollinfo(window);
}

void OnTimer(HWND window) {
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
        if (g_state.waiting != 0) {
            ShowWaiting(window, waiting, false);
            g_state.waiting = waiting;
        }
        if (seconds != g_state.secondsLeft && seconds != -1) {
            ShowTimeLeft(window, seconds);
            g_state.secondsLeft = seconds;
        }
    } else {
        g_state.ticks++;
    }
    gui_output_ctx_select(g_MainOutput);
    sc_backup_get_current(&current, &progress);
    if (!current) return;
    for (int slot = 0; slot < g_download_scroll.visible; slot++) {
        if (g_download_scroll.task[slot] != current) continue;
        mg_SendMessage(Row(window, DOWNLOAD_ROW_PROGRESS + slot), PROGRESSBAR_SETPOS, static_cast<WPARAM>(progress), 0);
        break;
    }
    if (progress == 100 && !refreshed) {
        uint64_t waiting = 0;
        int32_t seconds = 0;
        sc_backup_get_summary(&waiting, &seconds);
        ShowWaiting(window, waiting, false);
    }
}

// Whatever ends the window (its close, or the full-screen window that hosts
// it going away) gives back what it took.
void OnDestroy(HWND window) {
    if (IsTimerInstalled(window, DOWNLOAD_TIMER)) mg_KillTimer(window, DOWNLOAD_TIMER);
    DestroyAllControls(window);
    if (g_downloadwin_hwnd != window) return;
    g_modal_level[0]++;
    g_downloadwin_hwnd = HWND_INVALID;
    UnloadBitmap(&g_state.snapshot);
    g_state.snapshot = Bitmap{};
}

void OnErase(HWND window, HDC given, const Rect* clip) {
    const EraseDC erase(window, given, clip);
    const HDC hdc = erase.hdc();
    if (!hdc) return;
    const Rect& client = erase.client();
    if (g_state.snapshot.bmBits) FillBoxWithBitmapEx(hdc, 0, 0, client.right, client.bottom, &g_state.snapshot, 0);
    FillBoxWithBitmapEx(hdc, 0, 0, 0, 0, &g_state.bitmaps[kBackground], 0);
}

}  // namespace

HWND gui_downloadwin_open(const Bitmap* snapshot, HWND owner) {
    if (Valid(g_downloadwin_hwnd)) return HWND_INVALID;
    DialogTemplate tmpl;
    gui_sheet_template(&tmpl, 0x08000000, 0x20000000, kSection, "win_downloadwin", SHEET_AT_LAYOUT);
    g_state.snapshot = snapshot ? *snapshot : Bitmap{};
    const HWND window = CreateMainWindowIndirectParam(&tmpl, owner, gui_download_proc, 0);
    if (!Valid(window)) g_state.snapshot = Bitmap{};  // the pixels stay the caller's
    return window;
}

LRESULT gui_download_proc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
    case MSG_DESTROY:
        OnDestroy(window);
        return 0;
    case MSG_CLOSE:
        DestroyMainWindowIndirect(window);
        return 0;
    case MSG_ERASEBKGND:
        OnErase(window, reinterpret_cast<HDC>(wParam), reinterpret_cast<const Rect*>(lParam));
        return 0;
    case MSG_COMMAND: {
        const int id = static_cast<int>(wParam & 0xFFFF);
        if (id == DOWNLOAD_CLEARUP) {
            OnClearUp(window);
        } else if (id == DOWNLOAD_SETTING) {
            gui_exportpathset_open(window);
        } else if (id == DOWNLOAD_LIST) {
            const int result = OnScroll(window, wParam, lParam);
            if (((wParam >> 16) & 0xFFFF) == SCROLLED_STEP_REBASE) return result;
        }
        break;
    }
    case MSG_INITDIALOG:
        OnInit(window);
        CreateControls(window);
        gui_download_refresh_param(window);
        break;
    case MSG_CONTAINER_COMMAND:
        OnRowCommand(window, wParam);
        break;
    case MSG_TIMER:
        if (wParam == DOWNLOAD_TIMER) OnTimer(window);
        break;
    default:
        break;
    }
    return DefaultWindowProc(window, message, wParam, lParam);
}

void gui_download_refresh_param(HWND window) {
    int height = 0;
    gui_res_rect(kSection, "downlad", nullptr, nullptr, nullptr, &height);
    const int p = g_state.row.Pitch();
    g_download_scroll.iMaxRow = p > 0 ? std::min(height / p * 3, static_cast<int>(DOWNLOAD_ROWS_MAX)) : 0;
    std::printf("gui_download_refresh_param struDownLoadScroll.iMaxRow=%d\n", g_download_scroll.iMaxRow);
    AddRowSlots(window);
    gui_download_refresh_scrollinfo(window);
    if (IsTimerInstalled(window, DOWNLOAD_TIMER))
        ResetTimer(window, DOWNLOAD_TIMER, 10);
    else
        mg_SetTimer(window, DOWNLOAD_TIMER, 10);
}

void gui_download_refresh_scrollinfo(HWND window) {
    DownLoadScroll& s = g_download_scroll;
    int32_t files = 0;
    gui_output_ctx_select(g_MainOutput);
    sc_backup_get_task_count(&files);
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
    s.visible = std::min(s.iMaxRow, s.files);
    s.first = 1;
    Rect client{};
    mg_GetClientRect(window, &client);
    const int width = client.right - 2 * g_state.row.a;
    const HWND list = mg_GetDlgItem(window, DOWNLOAD_LIST);
    if (Valid(list)) {
        s.threshold = static_cast<int>(mg_SendMessage(list, SCROLLED_GETVISIBLEHEIGHT, 0, 0));
        mg_SendMessage(list, SCROLLED_SETVIEWSIZE, static_cast<WPARAM>(width), s.iTotalHight);
        mg_SendMessage(list, SCROLLED_SETCONTSIZE, static_cast<WPARAM>(width), p * s.visible);
        mg_SendMessage(list, SCROLLED_SETCONTPOS, 0, 0);
    }
    std::printf("### iFileNum=%d, struDownLoadScroll.iTotalHight=%d ####\n", s.files, s.iTotalHight);
    std::fflush(stdout);
    FillRows(window);
}
