// The full-screen window, its page container and the roads taken when it
// closes.
#include "app/frame/all_window.h"

#include <cstdio>

#include "app/frame/download_window.h"
#include "app/frame/layout_keys.h"
#include "app/frame/login_sheet.h"
#include "app/frame/main_window.h"
#include "app/frame/resolution_confirm.h"
#include "app/frame/top_bar.h"
#include "app/frame/unlock_pattern.h"
#include "app/frame/unlock_setup.h"
#include "app/kit/hint_box.h"
#include "app/kit/output_context.h"
#include "app/kit/sheet.h"
#include "app/kit/sheet_widgets.h"
#include "app/kit/value_formats.h"
#include "app/liveview/preview_btbar.h"
#include "app/liveview/preview_page.h"
#include "app/playback/cut_time_dialog.h"
#include "backend/records_user.h"
#include "backend/sc_interface.h"
#include "dialog.h"
#include "etc_file.h"
#include "font.h"
#include "paint.h"
#include "text.h"
#include "idle_timeout.h"
#include "message.h"
#include "message_numbers.h"
#include "outputs.h"
#include "property_sheet.h"
#include "ready_ahead.h"
#include "resource.h"
#include "timer.h"
#include "window.h"
#include "window_attributes.h"
#include "window_show_move.h"

HWND g_allwin_hwnd = HWND_INVALID;
int g_allwin_reopen_pending;
int g_lang_switching;
int g_resolution_confirm_pending;
int g_vout_reload_pending;
int g_ui_reload_pending;
int g_pattern_setup_pending;

namespace {

constexpr int kScanEsc = 1;
constexpr int kLiveViewBars = 4097;     // the live view's bottom-bar sheet
constexpr int kLiveViewCameraBar = 4098;
constexpr int kStartupMode = 0;         // the login sheet's mode on the logout road

HWND PageOf(HWND sheet, int index) {
    if (!gui_window_valid(sheet)) return HWND_INVALID;
    const auto page = static_cast<HWND>(mg_SendMessage(sheet, PROPSHEET_GETPAGE, static_cast<WPARAM>(index), 0));
    return gui_window_valid(page) ? page : HWND_INVALID;
}

const SheetCtrl kContainerRow{layout::allwin_btwin::allwin_tab_btwin, PAGE_CONTAINER_ID, "propsheet", ST_TABS,
                              EX_NONE};

}  // namespace

// Every top-level page is built as it is added, and destroyed with the window.
void gui_btwin_create(HWND allwin) {
    const HWND sheet = gui_sheet_create_row(allwin, kContainerRow, nullptr);
    if (!gui_window_valid(sheet)) return;
    DialogTemplate page{};
    page.caption = "";
    page.dwAddData = 1;
    for (WNDPROC proc : g_mainmenu_pages.page)
        if (proc)
            mg_SendMessage(sheet, PROPSHEET_ADDPAGE, reinterpret_cast<WPARAM>(&page), reinterpret_cast<LPARAM>(proc));
    mg_SendMessage(sheet, PROPSHEET_SETACTIVEINDEX, 0, 0);
}

// Leaving the set-up wizard builds the window and every page in it, which
// takes some 3 MB more of the heap and some 3,000 controls' records at once.
void gui_allwin_ready_ahead(HWND owner) {
    constexpr BurstNeeds kBuild{size_t{3} << 20, 3000};
    ReadyAheadOfBurst(owner, kBuild);
}

void gui_allwin_on_init(HWND hwnd) {
    if (g_pattern_setup_pending) {
        gui_unlockset_open(g_main_hwnd, 1);
        g_pattern_setup_pending = 0;
    }
    gui_topbar_create(hwnd);
    gui_btwin_create(hwnd);
    g_allwin_hwnd = hwnd;
    // Once the window is up and the user waits for nothing, what the pages'
    // first shows would decode is read ahead: a first click of a page then
    // draws instead of decoding.
    ReadAheadAfterBuild(hwnd);
}

// Esc brings the top bar back over a full-screen live view, hides the live
// view's camera bar and gives the live view the focus; other keys go on (1).
// With the top bar shown, a control that has taken the keys (a slider
// being adjusted, a list open, a value being typed) gets its Esc instead:
// the rule would move the keys to the live view, hidden behind the page
// shown, and leave the control in its state.
int gui_allwin_on_key(HWND hwnd, int scan) {
    const HWND live = PageOf(gui_sheet_ctrl(hwnd, PAGE_CONTAINER_ID), 0);
    if (scan != kScanEsc) return 1;
    const bool fullScreen = !mg_IsWindowVisible(gui_sheet_ctrl(hwnd, TOPBAR_SHEET_ID));
    if (!fullScreen && gui_focus_owns_keys(hwnd, scan)) return 1;
    if (fullScreen) {
        gui_allwin_topbar_show(hwnd);
        if (gui_window_valid(live)) {
            gui_preview_btbar_exit_fullscreen(live, PageOf(gui_sheet_ctrl(live, kLiveViewBars), 0));
            gui_preview_show_bars(live);
            mg_InvalidateRect(live, nullptr, TRUE);
        }
    }
    if (!gui_window_valid(live)) return 0;
    const HWND cameraBar = gui_sheet_ctrl(live, kLiveViewCameraBar);
    if (gui_window_valid(cameraBar) && mg_IsWindowVisible(cameraBar)) mg_ShowWindow(cameraBar, MG_SW_HIDE);
    mg_SetActiveWindow(live);
    SetFocusChild(live);
    return 0;
}

// A press in the full-screen window closes the pop-ups it owns: 0 swallows
// the press (it was the one that would open the download window again).
int gui_allwin_close_popups(HWND hwnd, int x, int y) {
    int result = 1;
    if (gui_window_valid(g_downloadwin_hwnd)) {
        mg_SendMessage(g_downloadwin_hwnd, MSG_CLOSE, 0, 0);
        const HWND download =
            gui_window_valid(g_topbar_hwnd) ? gui_sheet_ctrl(g_topbar_hwnd, TOPBAR_DOWNLOAD_BUTTON) : HWND_INVALID;
        Rect r{};
        if (gui_window_valid(download) && mg_GetWindowRect(download, &r)) {
            // The button's rectangle is in the top bar page's coordinates.
            mg_ClientToScreen(g_topbar_hwnd, &r.left, &r.top);
            mg_ClientToScreen(g_topbar_hwnd, &r.right, &r.bottom);
            mg_ScreenToClient(hwnd, &r.left, &r.top);
            mg_ScreenToClient(hwnd, &r.right, &r.bottom);
            if (x >= r.left && x < r.right && y >= r.top && y < r.bottom) result = 0;
        }
    }
    if (gui_window_valid(g_hintbox_hwnd)) mg_SendMessage(g_hintbox_hwnd, MSG_CLOSE, 0, 0);
    if (gui_window_valid(g_cuttime_hwnd)) mg_SendMessage(g_cuttime_hwnd, MSG_CLOSE, 0, 0);
    return result;
}

namespace {

void ReloadConfiguration() {
    if (g_vout_reload_pending) gui_cfg_reload(g_CurOutput);
    if (!g_ui_reload_pending) return;
    ReloadMgEtc();
    LoadWindowResources();
    for (const char* name : StockBitmapNames) LoadStockBitmap(name);
    FreeSystemFonts();
    LoadSystemFonts();
    // Windows without a font of their own draw with g_SysLogFont, which
    // LoadSystemFonts has just replaced.
    UnloadMgEtcFiles();
    gui_load_listv_bitmaps();
    gui_load_listv_page_bitmaps();
    gui_load_pushbtn_bitmaps();
}

// The logout road, for the output that closed. A logout leaves nobody
// logged in and asks for a login before the window comes back, whether or
// not the operation password is on: with it off too, the user who logged
// out must be able to go on.
}  // namespace

int gui_allwin_on_logout(int output) {
    const int slot = gui_output_slot(output);
    if (g_lang_switching) gui_allwin_lang_switch_reload();
    gui_modal_level_lower(output);
    gui_output_ctx_select(output);
    VoutCfg cfg{};
    sc_if_get_vout_cfg(&cfg);
    VoutCfgStore(cfg);
    g_login_user[slot] = LOGIN_NOBODY;
    g_login_handle[slot] = LOGIN_NOBODY;
    g_logged_out[slot] = 1;
    int request = 0;
    gui_login_or_unlock(g_main_hwnd, kStartupMode, &request);
    g_pattern_setup_pending = request != 0;
    gui_modal_level_raise(output);
    return gui_allwin_open(g_main_hwnd);
}

void gui_allwin_on_close(HWND hwnd) {
    g_allwin_hwnd = HWND_INVALID;
    g_topbar_hwnd = HWND_INVALID;
    g_topbar_warn_count = 0;
    mg_EndDialog(hwnd, 0);
    if (g_allwin_reopen_pending)
        gui_allwin_reopen_after_langswitch();
    else
        gui_allwin_on_logout(g_CurOutput);
}

namespace {

// A press in the window closes its pop-ups first; the one that would open
// the download window again goes no further.
LRESULT OnPress(HWND hwnd, WPARAM wParam, LPARAM lParam) {
    if (gui_allwin_close_popups(hwnd, static_cast<int>(lParam & 0xFFFF), static_cast<int>((lParam >> 16) & 0xFFFF)) == 0)
        return 0;
    return DefaultDialogProc(hwnd, MSG_LBUTTONDOWN, wParam, lParam);
}

// Its close takes the logout road (or reopens it after a language switch).
LRESULT OnClose(HWND hwnd, WPARAM, LPARAM) {
    gui_allwin_on_close(hwnd);
    return 0;
}

// The page on show hears of the idle time too.
LRESULT OnIdleNotice(HWND hwnd, WPARAM wParam, LPARAM lParam) {
    const auto page = static_cast<HWND>(
        mg_SendMessage(gui_sheet_ctrl(hwnd, PAGE_CONTAINER_ID), PROPSHEET_GETACTIVEPAGE, 0, 0));
    if (gui_window_valid(page)) mg_PostMessage(page, MSG_DESKTOP_IDLE_NOTICE, wParam, lParam);
    return DefaultDialogProc(hwnd, MSG_DESKTOP_IDLE_NOTICE, wParam, lParam);
}

const SheetMessage kMessages[] = {
    {MSG_LBUTTONDOWN, OnPress},
    {MSG_CLOSE, OnClose},
    {MSG_DESKTOP_IDLE_NOTICE, OnIdleNotice},
};

const SheetKeyRow kKeys[] = {{SHEET_KEY_ANY, KEY_ASKS, nullptr, gui_allwin_on_key}};

// A quit message can end the window without its close.
void ForgetWindow(HWND hwnd) {
    if (g_allwin_hwnd == hwnd) g_allwin_hwnd = HWND_INVALID;
}

// It holds no modal level.
const SheetDef kSheet = SheetDef(layout::allwin_btwin::allwin, SHEET_MODAL, SHEET_AT_LAYOUT)
                            .styled(ST_SHEET, EX_NONE)
                            .modal_level(false)
                            .keys(kKeys)
                            .messages(kMessages)
                            .ignores(IGNORE_RIGHT_CLICK)
                            .painted(BACK_NONE)  // nothing erased: the video layer shows through
                            .on_init(gui_allwin_on_init)
                            .on_release(ForgetWindow);

}  // namespace

// The whole screen of the output it opens on.
int gui_allwin_open(HWND owner) {
    const bool cvbs = IsCvbsOutput(g_CurOutput);
    const Rect screen{0, 0, cvbs ? 704 : 1920, cvbs ? 480 : 1080};
    return gui_sheet_open_in(kSheet, gui_allwin_proc, owner, screen);
}

LRESULT gui_allwin_proc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    return gui_sheet_proc(kSheet, hwnd, message, wParam, lParam);
}

void gui_allwin_topbar_hide(HWND frame) {
    Rect client{};
    mg_GetClientRect(frame, &client);
    mg_ShowWindow(gui_sheet_ctrl(frame, TOPBAR_SHEET_ID), MG_SW_HIDE);
    mg_MoveWindow(gui_sheet_ctrl(frame, PAGE_CONTAINER_ID), 0, 0, client.right, client.bottom, TRUE);
}

void gui_allwin_topbar_show(HWND frame) {
    Rect client{}, bar{};
    mg_GetClientRect(frame, &client);
    const HWND topbar = gui_sheet_ctrl(frame, TOPBAR_SHEET_ID);
    mg_ShowWindow(topbar, MG_SW_SHOW);
    mg_GetWindowRect(topbar, &bar);
    const int height = bar.bottom - bar.top;
    mg_MoveWindow(gui_sheet_ctrl(frame, PAGE_CONTAINER_ID), 0, height, client.right, client.bottom - height, TRUE);
}

void gui_allwin_lang_switch_reload(void) {
    char code[16];
    std::snprintf(code, sizeof code, "%d", static_cast<int>(SystemInfo.language));
    SetValueToMgEtc("menuinfo", "language", code);
    SetLangSwitchState(0);
    g_lang_switching = 0;
}

void gui_lang_switch_close_all(void) {
    if (gui_window_valid(g_main_hwnd) && g_main_hwnd != __mg_hwnd_desktop && mg_IsWindow(g_main_hwnd) &&
        IsMainWindow(g_main_hwnd))
        mg_SendMessage(__mg_hwnd_desktop, MSG_DESKTOP_SET_ACTIVE, reinterpret_cast<WPARAM>(g_main_hwnd), 0);
    mg_SendMessage(__mg_hwnd_desktop, MSG_DESKTOP_CLOSE_ALL, 0, 0);
    g_lang_switching = 1;
    g_allwin_reopen_pending = 1;
}

int gui_login_or_unlock(HWND owner, int mode, int* request) {
    gui_output_logout();
    const int slot = gui_output_cur_slot();
    gui_output_ctx_select(g_CurOutput);
    auto* users = new UserTable{};
    sc_if_get_user_cfg(users);
    const UserRecord& admin = users->user[0];
    const bool patternOn = admin.pattern_unlock != 0;
    const bool hasPattern = admin.pattern[0] != '\0';
    delete users;

    auto adminLoggedIn = [&] { return g_logged_in[slot] && g_login_user[slot] == 0; };
    if (patternOn && hasPattern) {
        const int unlock = gui_unlock_open(owner);
        if (!(g_logged_in[slot] || unlock == DIALOG_END_NOEFFECT)) {
            gui_login_open(mode, owner);
            if (request) *request = unlock == 1 && adminLoggedIn() ? 1 : 0;
        }
    } else {
        gui_login_open(mode, owner);
        if (request) *request = patternOn && !hasPattern && adminLoggedIn() ? 1 : 0;
    }
    gui_output_mode_set(g_CurOutput, 0);
    return 1;
}

int gui_allwin_reopen_after_langswitch(void) {
    ReloadConfiguration();
    g_lang_switching = 0;
    g_allwin_reopen_pending = 0;
    bool kept = false;
    if (g_resolution_confirm_pending) {
        kept = gui_resolution_open(g_main_hwnd) != 0;
        g_resolution_confirm_pending = 0;
    }
    if (!kept) ReloadConfiguration();
    return gui_allwin_open(g_main_hwnd);
}
