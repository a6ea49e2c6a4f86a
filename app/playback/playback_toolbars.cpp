// The playback tool bars: the bar that follows the pointer over a playing
// window, the ex bar above it, and the motion bar of the motion grid.
#include "app/playback/playback_toolbars.h"

#include <cstdlib>
#include <cstring>
#include <memory>

#include "app/frame/draw_helpers.h"
#include "app/frame/hint_box.h"
#include "app/frame/sheet_widgets.h"
#include "app/liveview/preview_cambar.h"
#include "app/playback/playback_btbar.h"
#include "app/playback/playback_requests.h"
#include "app/playback/playback_sidebar.h"
#include "app/playback/playback_state.h"
#include "app/playback/playback_timebar_rows.h"
#include "app/playback/playback_windows.h"
#include "app/playback/smart_search_areas.h"
#include "app/playback/tag_add_dialog.h"
#include "backend/device_ability.h"
#include "backend/sc_interface.h"
#include "button.h"
#include "cursor.h"
#include "dc.h"
#include "message.h"
#include "message_numbers.h"
#include "outputs.h"
#include "page_proc.h"
#include "paint.h"
#include "resource.h"
#include "static.h"
#include "trackbar.h"
#include "window.h"
#include "window_attributes.h"
#include "window_show_move.h"

namespace {

constexpr const char* kResultSection = "playbackwin";
constexpr const char* kBarSection = "playback_toolbar";
constexpr const char* kExSection = "playback_toolbar_ex";
constexpr const char* kMotionSection = "playback_toolbar_motion";
constexpr DWORD kButtonStyle = 0x48004D0Au;
constexpr DWORD kHiddenButtonStyle = 0x40004D0Au;
constexpr DWORD kVolumeStyle = 0x40000003u;
constexpr DWORD kVolumeExStyle = 0xF00020u;
constexpr uint32_t kZoomAnySpeedFlag = 0x200;
constexpr int kCursorBusy = 12;
constexpr int kCursorArrow = 0;

// ---- bitmaps ---------------------------------------------------------------------
// The tool bar: each button's normal and highlighted picture, then the
// background.
constexpr const char* kBarBitmapKeys[] = {
    "toolbar_capture_bmp",     "toolbar_capture_hi_bmp",     "toolbar_addtag_bmp",     "toolbar_addtag_hi_bmp",
    "toolbar_digitzoom_bmp",   "toolbar_digitzoom_hi_bmp",   "toolbar_audio_open_bmp", "toolbar_audio_open_hi_bmp",
    "toolbar_audio_close_bmp", "toolbar_audio_close_hi_bmp", "toolbar_lock_bmp",       "toolbar_lock_hi_bmp",
    "toolbar_line_bmp",        "toolbar_line_hi_bmp",        "toolbar_bk_bmp",
};
constexpr int kBarBitmaps = sizeof kBarBitmapKeys / sizeof kBarBitmapKeys[0];
constexpr int kBarBackground = kBarBitmaps - 1;
Bitmap g_bar_bitmaps[kBarBitmaps];

constexpr const char* kExBitmapKeys[] = {
    "toolbar_motion_bmp",  "toolbar_motion_hi_bmp",      "toolbar_region_bmp", "toolbar_region_hi_bmp",
    "toolbar_clear_bmp",   "toolbar_clear_hi_bmp",       "volume_trackbar_bmp", "volume_trackbar_slider_bmp",
    "toolbar_ex_bk_bmp",
};
constexpr int kExBitmaps = sizeof kExBitmapKeys / sizeof kExBitmapKeys[0];
constexpr int kExGroove = 6, kExThumb = 7, kExBackground = 8;
Bitmap g_ex_bitmaps[kExBitmaps];

constexpr const char* kMotionBitmapKeys[] = {
    "toolbar_motion_clear_bmp",  "toolbar_motion_clear_hi_bmp", "toolbar_motion_search_bmp",
    "toolbar_motion_search_hi_bmp", "toolbar_motion_quit_bmp",  "toolbar_motion_quit_hi_bmp",
};
constexpr int kMotionBitmaps = sizeof kMotionBitmapKeys / sizeof kMotionBitmapKeys[0];
Bitmap g_motion_bitmaps[kMotionBitmaps];

struct ButtonRow {
    int id;
    const char* key;
    int picture;  // the normal picture's index; the highlighted one follows
};
constexpr ButtonRow kBarButtons[] = {
    {TOOLBAR_CAPTURE, "toolbar_capture", 0},        {TOOLBAR_ADDTAG, "toolbar_addtag", 2},
    {TOOLBAR_DIGITZOOM, "toolbar_digitzoom", 4},    {TOOLBAR_AUDIO_OPEN, "toolbar_audio_open", 6},
    {TOOLBAR_AUDIO_CLOSE, "toolbar_audio_close", 8}, {TOOLBAR_LOCK, "toolbar_lock", 10},
    {TOOLBAR_LINE, "toolbar_line", 12},
};
constexpr ButtonRow kExButtons[] = {
    {TOOLBAR_EX_MOTION, "toolbar_ex_motion", 0},
    {TOOLBAR_EX_REGION, "toolbar_ex_region", 2},
    {TOOLBAR_EX_CLEAR, "toolbar_ex_clear", 4},
};
constexpr ButtonRow kMotionButtons[] = {
    {TOOLBAR_MOTION_CLEAR, "toolbar_motion_clear", 0},
    {TOOLBAR_MOTION_SEARCH, "toolbar_motion_search", 2},
    {TOOLBAR_MOTION_QUIT, "toolbar_motion_quit", 4},
};

// ---- small helpers -------------------------------------------------------------

bool Contains(const Rect& r, int x, int y) { return x >= r.left && x < r.right && y >= r.top && y < r.bottom; }

bool Visible(HWND hwnd) { return gui_playback_valid(hwnd) && mg_IsWindowVisible(hwnd); }

void Show(HWND hwnd, bool show) {
    if (gui_playback_valid(hwnd)) mg_ShowWindow(hwnd, show ? MG_SW_SHOW : MG_SW_HIDE);
}

Rect WindowRect(HWND hwnd) {
    Rect r{};
    if (gui_playback_valid(hwnd)) mg_GetWindowRect(hwnd, &r);
    return r;
}

// The playback page of a bar page: its sheet's parent.
HWND PageOfBar(HWND bar) {
    if (!gui_playback_valid(bar)) return HWND_INVALID;
    const HWND sheet = mg_GetParent(bar);
    const HWND page = gui_playback_valid(sheet) ? mg_GetParent(sheet) : HWND_INVALID;
    return gui_playback_valid(page) ? page : HWND_INVALID;
}

HWND SheetOfBar(HWND bar) {
    const HWND sheet = gui_playback_valid(bar) ? mg_GetParent(bar) : HWND_INVALID;
    return gui_playback_valid(sheet) ? sheet : HWND_INVALID;
}

void CreateButtons(HWND bar, const char* section, const ButtonRow* rows, int count, Bitmap* pictures, DWORD style) {
    for (int i = 0; i < count; i++) {
        CtrlResInfo* info = nullptr;
        if (!GetCtrlResInfo(section, rows[i].key, &info)) continue;
        Bitmap* normal = &pictures[rows[i].picture];
        Bitmap* hilite = &pictures[rows[i].picture + 1];
        const HWND button =
            mg_CreateWindowEx("button", info->caption ? info->caption : "", style, 0, rows[i].id, info->x, info->y,
                              info->w, info->h, bar, reinterpret_cast<DWORD_PTR>(normal));
        if (!gui_playback_valid(button)) continue;
        SetWindowStateBitmap(button, normal, 0, 1);
        SetWindowStateBitmap(button, hilite, 0, 2);
        SetWindowStateBitmap(button, normal, 0, 3);
    }
}

void PaintBitmap(HWND bar, const Bitmap& bmp, const Rect* area) {
    HDC hdc = mg_BeginPaint(bar);
    if (!hdc) return;
    Rect r{};
    if (area)
        r = *area;
    else
        mg_GetClientRect(bar, &r);
    if (bmp.bmBits && r.right > r.left && r.bottom > r.top)
        FillBoxWithBitmapEx(hdc, r.left, r.top, r.right - r.left, r.bottom - r.top, &bmp, 0);
    EndPaint(bar, hdc);
}

// The bars over the video: transparent, with what the page draws over the
// windows (marks, smart-search areas, frames) drawn again where they lie.
void EraseOverVideo(HWND bar, WPARAM wParam, LPARAM lParam) {
    const auto* rect = reinterpret_cast<const Rect*>(lParam);
    gui_playback_fill_transparent(reinterpret_cast<HDC>(wParam), rect, bar);
    const HWND page = g_playback_page_hwnd;
    if (!gui_playback_valid(page)) return;
    gui_playback_bar_redraw_marks(page, rect, bar);
    gui_playback_bar_redraw_areas(page, rect, bar);
    gui_playback_bar_redraw_frames(page, rect, bar);
}

// The window a bar acts on, and its rectangle in the page.
int ToolbarWindow() { return g_playback_state.toolbar_window; }

Rect ToolbarWindowRect(HWND page) {
    Rect r{};
    gui_playback_window_rect(&r, ToolbarWindow(), page);
    return r;
}

void Hint(HWND page, const char* key) {
    const Rect r = ToolbarWindowRect(page);
    gui_hintbox_show(page, &r, kResultSection, key, TOOLBAR_HINT_TICKS);
}

// A press on any bar makes the tool bar's window the current one.
void SelectToolbarWindow(HWND page) {
    PlaybackState& s = g_playback_state;
    const int window = ToolbarWindow();
    if (window == s.current_window) return;
    gui_playback_select_window(page, s.current_window, window, g_CurOutput);
    if (g_play_mode == PLAY_MODE_NORMAL && window >= 0 && window < PLAYBACK_WINDOWS)
        gui_playback_sidebar_chan_hilight(gui_playback_bar(page, PLAYBACK_SIDEBAR), s.window_chans[window] - 1);
}

// ---- the tool bar's commands -------------------------------------------------------

void OnCapture(HWND page) {
    Bitmap picture{};
    if (gui_playback_capture_picture(&picture) != 0) {
        Hint(page, "playback_capture_fail");
        return;
    }
    // The picture flashes over the window: the shutter's feedback.
    const HWND shot = gui_playback_ctrl(page, PLAYBACK_CAPTURE_STATIC);
    if (gui_playback_valid(shot)) {
        const Rect r = ToolbarWindowRect(page);
        mg_MoveWindow(shot, r.left, r.top, r.right - r.left, r.bottom - r.top, TRUE);
        mg_SendMessage(shot, STATIC_SETIMAGE, reinterpret_cast<WPARAM>(&picture), 0);
        mg_ShowWindow(shot, MG_SW_SHOW);
        mg_ShowWindow(shot, MG_SW_HIDE);
        mg_SendMessage(shot, STATIC_SETIMAGE, 0, 0);
    }
    UnloadBitmap(&picture);
}

HWND ModeBottomBar(HWND page) {
    if (g_play_mode == PLAY_MODE_NORMAL) return gui_playback_bar(page, PLAYBACK_BTBAR);
    if (g_play_mode == PLAY_MODE_MULTI) return gui_playback_bar(page, PLAYBACK_BTBAR_MULTI);
    return HWND_INVALID;
}

void OnTag(HWND page, HWND toolbar) {
    PlaybackState& s = g_playback_state;
    const HWND bar = ModeBottomBar(page);
    int64_t now = 0;
    const HWND timebar = gui_playback_ctrl(bar, BTBAR_TIMEBAR);
    if (gui_playback_valid(timebar)) mg_SendMessage(timebar, TRACKBAR_GETTIME, 0, reinterpret_cast<LPARAM>(&now));
    const int index = gui_playback_tag_find(now);
    if (s.play_state != PLAY_STATE_OTHER) s.speed_index = PLAY_SPEED_NONE;
    gui_playback_toolbar_hide(toolbar);
    const int ok = index >= 0 ? gui_playback_tagadd_open(TAGADD_MODE_EDIT, index, page)
                              : gui_playback_tagadd_open(TAGADD_MODE_ADD, -1, page);
    if (ok == 1 && gui_playback_valid(bar)) gui_playback_timebar_refresh(bar, g_CurOutput, 0, 0);
}

void OnDigitZoom(HWND page) {
    const PlaybackState& s = g_playback_state;
    const bool anySpeed = g_device_ability && (g_device_ability->play_flags & kZoomAnySpeedFlag);
    const bool playing = s.play_state != PLAY_STATE_STOPPED;
    const bool plain = s.play_state != PLAY_STATE_OTHER && s.speed_index != PLAY_SPEED_ROWS;
    if (playing && (plain || anySpeed)) {
        g_digitzoom_from_playback = 1;
        g_digitzoom_window = ToolbarWindow() + 1;
        return;
    }
    Hint(page, "playback_need_play");
}

void StartDrawing(HWND page, int mode) {
    const int window = ToolbarWindow();
    if (window < 0 || window >= PLAYBACK_WINDOWS) return;
    gui_playback_draw_begin(page, window, mode);
}

void RefreshNormalTimeBar(HWND page) {
    SetCursorEx(GetSystemCursor(kCursorBusy), FALSE);
    gui_playback_timebar_refresh(gui_playback_bar(page, PLAYBACK_BTBAR), g_CurOutput, 1, 1);
    SetCursorEx(GetSystemCursor(kCursorArrow), FALSE);
}

// The ex bar with the volume (volume) or the drawing group.
void ShowExGroup(HWND page, bool volume) {
    const HWND exSheet = gui_playback_sheet(page, PLAYBACK_TOOLBAR_EX);
    if (!Visible(exSheet)) gui_playback_toolbar_ex_place(page, 1);
    const HWND ex = gui_playback_bar(page, PLAYBACK_TOOLBAR_EX);
    Show(gui_playback_ctrl(ex, TOOLBAR_EX_VOLUME), volume);
    for (int id = TOOLBAR_EX_MOTION; id <= TOOLBAR_EX_CLEAR; id++) Show(gui_playback_ctrl(ex, id), !volume);
    if (gui_playback_valid(ex)) mg_InvalidateRect(ex, nullptr, TRUE);
}

void OnToolbarCommand(HWND toolbar, int id, int code) {
    const HWND page = PageOfBar(toolbar);
    if (!gui_playback_valid(page)) return;
    if (code == BUTTON_N_CLICKED) SelectToolbarWindow(page);
    if (code == BUTTON_N_FOCUSIN && id != TOOLBAR_AUDIO_CLOSE && id != TOOLBAR_LINE)
        gui_playback_toolbar_ex_hide(toolbar);
    if (code == BUTTON_N_FOCUSIN) {
        if (id == TOOLBAR_AUDIO_CLOSE) ShowExGroup(page, true);
        else if (id == TOOLBAR_LINE) ShowExGroup(page, false);
        return;
    }
    if (code != BUTTON_N_CLICKED) return;
    switch (id) {
    case TOOLBAR_CAPTURE:
        OnCapture(page);
        break;
    case TOOLBAR_ADDTAG:
        OnTag(page, toolbar);
        break;
    case TOOLBAR_DIGITZOOM:
        OnDigitZoom(page);
        break;
    case TOOLBAR_LOCK:
        // No lock operation exists for a playing recording here.
        Hint(page, "playback_lock_fail");
        break;
    case TOOLBAR_LINE:
        StartDrawing(page, SEARCH_RULE_LINE);
        break;
    default:
        break;
    }
}

void OnExCommand(HWND ex, int id, int code) {
    const HWND page = PageOfBar(ex);
    if (!gui_playback_valid(page)) return;
    if (id == TOOLBAR_EX_VOLUME) {
        // The position is read; no playback engine takes a volume here.
        if (code == TRACKBAR_N_CHANGED) (void)mg_SendMessage(gui_playback_ctrl(ex, id), TRACKBAR_GETPOS, 0, 0);
        return;
    }
    if (code != BUTTON_N_CLICKED) return;
    SelectToolbarWindow(page);
    const HWND toolbar = gui_playback_bar(page, PLAYBACK_TOOLBAR);
    switch (id) {
    case TOOLBAR_EX_MOTION:
        StartDrawing(page, SEARCH_RULE_GRID);
        break;
    case TOOLBAR_EX_REGION:
        StartDrawing(page, SEARCH_RULE_REGION);
        break;
    case TOOLBAR_EX_CLEAR: {
        gui_playback_toolbar_ex_hide(toolbar);
        const int window = ToolbarWindow();
        gui_search_area_reset_window(window);
        const Rect r = ToolbarWindowRect(page);
        mg_InvalidateRect(page, &r, TRUE);
        gui_search_area_apply(gui_playback_window_chan(-1, window, g_play_mode));
        gui_playback_timebar_refresh(gui_playback_bar(page, PLAYBACK_BTBAR), g_CurOutput, 1, 1);
        break;
    }
    default:
        break;
    }
}

void OnMotionCommand(HWND motion, int id, int code) {
    const HWND page = PageOfBar(motion);
    if (!gui_playback_valid(page) || code != BUTTON_N_CLICKED) return;
    const int window = ToolbarWindow();
    const int c = gui_playback_window_chan(-1, window, g_play_mode);
    Rect video{};
    switch (id) {
    case TOOLBAR_MOTION_CLEAR:
        std::memset(g_motion_grid.cells, 0, sizeof g_motion_grid.cells);
        gui_search_area_store_grid(g_motion_grid.cells, c);
        gui_search_area_reset_window(window);
        gui_search_area_apply(c);
        RefreshNormalTimeBar(page);
        gui_playback_video_area_rect(page, &video);
        mg_InvalidateRect(page, &video, TRUE);
        break;
    case TOOLBAR_MOTION_SEARCH:
        gui_search_area_store_grid(g_motion_grid.cells, c);
        gui_search_area_apply(c);
        RefreshNormalTimeBar(page);
        break;
    case TOOLBAR_MOTION_QUIT:
        gui_playback_draw_end(page);
        break;
    default:
        break;
    }
}

// The ex bar's group rectangle: the volume's while the trackbar shows,
// else the drawing buttons'.
Rect ExGroupRect(HWND ex) {
    int x = 0, y = 0, w = 0, h = 0;
    const bool volume = Visible(gui_playback_ctrl(ex, TOOLBAR_EX_VOLUME));
    gui_res_rect(kExSection, volume ? "toolbar_ex_volume_bk" : "toolbar_ex_space_bk", &x, &y, &w, &h);
    return Rect{x, y, x + w, y + h};
}

}  // namespace

// ---- page procedures -------------------------------------------------------------

LRESULT gui_playback_toolbar_proc(HWND page, UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
    case MSG_INITPAGE:
        gui_load_sheet_bitmaps(kBarSection, kBarBitmapKeys, kBarBitmaps, g_bar_bitmaps);
        CreateButtons(page, kBarSection, kBarButtons, sizeof kBarButtons / sizeof kBarButtons[0], g_bar_bitmaps,
                      kButtonStyle);
        break;
    case MSG_ERASEBKGND:
        gui_playback_fill_transparent(reinterpret_cast<HDC>(wParam), reinterpret_cast<const Rect*>(lParam), page);
        return 0;
    case MSG_PAINT:
        PaintBitmap(page, g_bar_bitmaps[kBarBackground], nullptr);
        return 0;
    case MSG_COMMAND:
        OnToolbarCommand(page, gui_cmd_id(wParam), gui_cmd_code(wParam));
        return 0;
    default:
        break;
    }
    return DefaultPageProc(page, message, wParam, lParam);
}

LRESULT gui_playback_toolbar_ex_proc(HWND page, UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
    case MSG_INITPAGE: {
        gui_load_sheet_bitmaps(kExSection, kExBitmapKeys, kExBitmaps, g_ex_bitmaps);
        CreateButtons(page, kExSection, kExButtons, sizeof kExButtons / sizeof kExButtons[0], g_ex_bitmaps,
                      kHiddenButtonStyle);
        CtrlResInfo* info = nullptr;
        if (GetCtrlResInfo(kExSection, "toolbar_ex_volume", &info)) {
            const HWND volume = mg_CreateWindowEx("trackbar", "", kVolumeStyle, kVolumeExStyle, TOOLBAR_EX_VOLUME,
                                                  info->x, info->y, info->w, info->h, page, 0);
            if (gui_playback_valid(volume)) {
                const Bitmap* slots[TBB_SLOTS] = {};
                if (g_ex_bitmaps[kExGroove].bmBits) slots[TBB_GROOVE] = &g_ex_bitmaps[kExGroove];
                if (g_ex_bitmaps[kExThumb].bmBits) slots[TBB_THUMB] = &g_ex_bitmaps[kExThumb];
                mg_SendMessage(volume, TRACKBAR_SETBITMAPS, reinterpret_cast<WPARAM>(slots), 0);
                mg_SendMessage(volume, TRACKBAR_SETRANGE, 1, 5);
            }
        }
        break;
    }
    case MSG_ERASEBKGND:
        EraseOverVideo(page, wParam, lParam);
        return 0;
    case MSG_PAINT: {
        const Rect group = ExGroupRect(page);
        PaintBitmap(page, g_ex_bitmaps[kExBackground], &group);
        return 0;
    }
    case MSG_COMMAND:
        OnExCommand(page, gui_cmd_id(wParam), gui_cmd_code(wParam));
        return 0;
    default:
        break;
    }
    return DefaultPageProc(page, message, wParam, lParam);
}

LRESULT gui_playback_toolbar_motion_proc(HWND page, UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
    case MSG_INITPAGE:
        gui_load_sheet_bitmaps(kMotionSection, kMotionBitmapKeys, kMotionBitmaps, g_motion_bitmaps);
        CreateButtons(page, kMotionSection, kMotionButtons, sizeof kMotionButtons / sizeof kMotionButtons[0],
                      g_motion_bitmaps, kButtonStyle);
        break;
    case MSG_ERASEBKGND:
        EraseOverVideo(page, wParam, lParam);
        return 0;
    case MSG_PAINT:
        PaintBitmap(page, g_ex_bitmaps[kExBackground], nullptr);
        return 0;
    case MSG_COMMAND:
        OnMotionCommand(page, gui_cmd_id(wParam), gui_cmd_code(wParam));
        return 0;
    default:
        break;
    }
    return DefaultPageProc(page, message, wParam, lParam);
}

// ---- placing and hiding ------------------------------------------------------------

void gui_playback_toolbar_popup(HWND page, int x, int y) {
    PlaybackState& s = g_playback_state;
    const HWND sheet = gui_playback_sheet(page, PLAYBACK_TOOLBAR);
    const HWND exSheet = gui_playback_sheet(page, PLAYBACK_TOOLBAR_EX);
    if (!gui_playback_valid(sheet)) return;
    if (gui_playback_is_fullscreen(page) && Visible(gui_playback_sheet(page, PLAYBACK_BTBAR))) return;
    Rect win{};
    const int window = gui_playback_window_hit_test(page, x, y, &win);
    const int chan = window >= 0 && window < PLAYBACK_WINDOWS ? gui_playback_window_chan(-1, window, g_play_mode) : -1;
    if (Visible(exSheet) && Contains(WindowRect(exSheet), x, y)) return;
    if (Visible(sheet) && Contains(WindowRect(sheet), x, y)) return;
    const HWND toolbar = gui_playback_bar(page, PLAYBACK_TOOLBAR);
    if (window >= 0 && window < PLAYBACK_MAX_WINDOWS && s.window_marks[window]) {
        gui_playback_toolbar_hide(toolbar);
        return;
    }
    if (chan < 0) {
        if (Visible(sheet)) gui_playback_toolbar_hide(toolbar);
        return;
    }
    const Rect bar = WindowRect(sheet);
    const int w = bar.right - bar.left, h = bar.bottom - bar.top;
    const int winW = win.right - win.left;
    int left = win.left;
    if (winW >= w) {
        left = win.left + (winW - w) / 2;
    } else {
        ScreenSize screen{};
        GetScreenExtentEx(g_CurOutput, &screen);
        int sx = left, sy = 0;
        mg_ClientToScreen(page, &sx, &sy);
        if (sx + w >= screen.cx) left = win.right - w;
    }
    const int top = win.bottom - h;
    const bool moved = left != bar.left || top != bar.top;
    // Every pointer move lands here: the bar is only moved when its place
    // changes, so that it does not repaint under a resting pointer.
    if (moved) mg_MoveWindow(sheet, left, top, w, h, TRUE);
    s.toolbar_window = window;
    if (moved) gui_playback_toolbar_ex_place(page, 0);
    if (!mg_IsWindowVisible(sheet)) mg_ShowWindow(sheet, MG_SW_SHOW);
    Show(gui_playback_ctrl(toolbar, TOOLBAR_AUDIO_OPEN), true);
    Show(gui_playback_ctrl(toolbar, TOOLBAR_AUDIO_CLOSE), false);
}

void gui_playback_toolbar_hide(HWND toolbar) {
    Show(SheetOfBar(toolbar), false);
    gui_playback_toolbar_ex_hide(toolbar);
}

void gui_playback_toolbar_ex_hide(HWND toolbar) {
    const HWND page = PageOfBar(toolbar);
    if (!gui_playback_valid(page)) return;
    Show(gui_playback_sheet(page, PLAYBACK_TOOLBAR_EX), false);
    const HWND ex = gui_playback_bar(page, PLAYBACK_TOOLBAR_EX);
    for (int id = TOOLBAR_EX_REGION; id <= TOOLBAR_EX_VOLUME; id++) Show(gui_playback_ctrl(ex, id), false);
}

void gui_playback_toolbar_motion_show(HWND toolbar, int show) {
    const HWND page = PageOfBar(toolbar);
    if (gui_playback_valid(page)) Show(gui_playback_sheet(page, PLAYBACK_TOOLBAR_MOTION), show != 0);
}

void gui_playback_toolbar_ex_place(HWND page, int show) {
    const HWND exSheet = gui_playback_sheet(page, PLAYBACK_TOOLBAR_EX);
    if (!gui_playback_valid(exSheet)) return;
    if (!show) {
        Show(exSheet, false);
        return;
    }
    const Rect bar = WindowRect(gui_playback_sheet(page, PLAYBACK_TOOLBAR));
    const Rect ex = WindowRect(exSheet);
    const int w = ex.right - ex.left, h = ex.bottom - ex.top;
    int top = bar.top - h;
    if (top <= 0) top = bar.bottom;
    mg_MoveWindow(exSheet, bar.left, top, w, h, TRUE);
    Show(exSheet, true);
}

int gui_playback_capture_picture(Bitmap* out) {
    if (!out) return -1;
    *out = Bitmap{};
    std::unique_ptr<uint8_t, decltype(&std::free)> buffer(static_cast<uint8_t*>(std::malloc(TOOLBAR_SNAPSHOT_MAX)),
                                                          &std::free);
    if (!buffer) return -1;
    int32_t size = 0;
    const int result = sc_play_snapshot(g_playback_state.toolbar_window, buffer.get(), TOOLBAR_SNAPSHOT_MAX, &size);
    if (result != 0 || size <= 0 || size > TOOLBAR_SNAPSHOT_MAX) return -1;
    if (LoadBitmapFromMem(HDC_SCREEN, out, buffer.get(), static_cast<size_t>(size), "jpg") != 0) {
        UnloadBitmap(out);
        *out = Bitmap{};
        return -1;
    }
    return 0;
}
