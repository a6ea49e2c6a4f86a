// The top bar page of the full-screen window.
#include "app/frame/top_bar.h"

#include <initializer_list>

#include "app/events/smartanalysis_page.h"
#include "app/frame/app_messages.h"
#include "app/frame/download_window.h"
#include "app/frame/draw_helpers.h"
#include "app/frame/hint_box.h"
#include "app/frame/power_menu.h"
#include "app/frame/sheet_widgets.h"
#include "app/liveview/alarm_list.h"
#include "app/maintenance/systemmaintenance_page.h"
#include "app/storage/storemanage_page.h"
#include "button.h"
#include "dc.h"
#include "dc_copy.h"
#include "dialog.h"
#include "draw.h"
#include "message.h"
#include "message_numbers.h"
#include "page_proc.h"
#include "paint.h"
#include "property_sheet.h"
#include "resource.h"
#include "timer.h"
#include "window.h"
#include "window_attributes.h"
#include "window_show_move.h"

HWND g_topbar_hwnd = HWND_INVALID;
Bitmap g_topbar_bitmaps[TOPBAR_BITMAP_COUNT];
int g_topbar_warn_count;
int g_topbar_download_done;

namespace {

constexpr const char* kSection = "allwin_topbar";
constexpr DWORD kSheetStyle = 0x08000040u;  // visible, no tab row
constexpr DWORD kButtonStyle = 0x48004d0au;  // a picture button that notifies
constexpr DWORD kBadge = 0x08000000u;
constexpr int kLiveViewAlarmButton = 8192;
constexpr int kPageButtons = 8;
constexpr int kLogoX = 40;

enum : int { kLogo = 0, kBackground = 1, kFirstPagePicture = 2, kFirstSidePicture = 26 };

constexpr const char* kBitmapKeys[TOPBAR_BITMAP_COUNT] = {
    "topbar_logo_bmp",          "topbar_bk_bmp",
    "topbar_preview_bmp",       "topbar_preview_hi_bmp",       "topbar_preview_sel_bmp",
    "topbar_playback_bmp",      "topbar_playback_hi_bmp",      "topbar_playback_sel_bmp",
    "topbar_filemanage_bmp",    "topbar_filemanage_hi_bmp",    "topbar_filemanage_sel_bmp",
    "topbar_smartanalysis_bmp", "topbar_smartanalysis_hi_bmp", "topbar_smartanalysis_sel_bmp",
    "topbar_cameramanage_bmp",  "topbar_cameramanage_hi_bmp",  "topbar_cameramanage_sel_bmp",
    "topbar_storemanage_bmp",   "topbar_storemanage_hi_bmp",   "topbar_storemanage_sel_bmp",
    "topbar_sysmanage_bmp",     "topbar_sysmanage_hi_bmp",     "topbar_sysmanage_sel_bmp",
    "topbar_sysmaintenance_bmp", "topbar_sysmaintenance_hi_bmp", "topbar_sysmaintenance_sel_bmp",
    "topbar_warn_bmp",          "topbar_warn_hi_bmp",
    "topbar_download_bmp",      "topbar_download_hi_bmp",
    "topbar_power_bmp",         "topbar_power_hi_bmp",
};

constexpr const char* kButtonKeys[TOPBAR_BUTTON_COUNT] = {
    "topbar_btn_preview",     "topbar_btn_playback",    "topbar_btn_filemanage", "topbar_btn_smartanalysis",
    "topbar_btn_cameramanage", "topbar_btn_storemanage", "topbar_btn_sysmanage",  "topbar_btn_sysmaintenance",
    "topbar_btn_warn",        "topbar_btn_download",    "topbar_btn_power",
};

// The entry check of a page button: the first item the user may open, or a
// negative refusal code; null for the pages anybody may open.
using EntryCheck = int (*)(void);
constexpr EntryCheck kEntryChecks[kPageButtons] = {
    nullptr, nullptr, nullptr, gui_sheet_smartanalysis_first_item,
    nullptr, gui_sheet_storemanage_first_item, nullptr, gui_sheet_systemmaintenance_first_item,
};

bool Valid(HWND hwnd) { return hwnd && hwnd != HWND_INVALID; }

// The slot of the page the container shows; its button is disabled.
int g_shown_slot;

HWND Child(HWND parent, int id) {
    const HWND child = mg_GetDlgItem(parent, id);
    return Valid(child) ? child : HWND_INVALID;
}

// The page container: child 4097 of the full-screen window, the top bar
// page's grandparent.
HWND ContainerOf(HWND page) { return Child(mg_GetParent(mg_GetParent(page)), PAGE_CONTAINER_ID); }

int ActiveIndex(HWND container) {
    return static_cast<int>(mg_SendMessage(container, PROPSHEET_GETACTIVEINDEX, 0, 0));
}

void CreateButton(HWND page, int index) {
    CtrlResInfo* info = nullptr;
    if (!GetCtrlResInfo(kSection, kButtonKeys[index], &info)) return;
    Bitmap* const b = g_topbar_bitmaps;
    Bitmap *normal, *hilite, *disabled, *background = nullptr;
    if (index < kPageButtons) {
        normal = &b[kFirstPagePicture + 3 * index];
        hilite = normal + 1;
        disabled = normal + 2;
        background = &b[kBackground];
    } else {
        normal = &b[kFirstSidePicture + 2 * (index - kPageButtons)];
        hilite = disabled = normal + 1;
    }
    const HWND button = mg_CreateWindowEx("button", info->caption ? info->caption : "", kButtonStyle, 0,
                                          TOPBAR_PAGE_BUTTON + index, info->x, info->y, info->w, info->h, page,
                                          reinterpret_cast<DWORD_PTR>(normal));
    if (!Valid(button)) return;
    const auto under = reinterpret_cast<uintptr_t>(background);
    SetWindowStateBitmap(button, normal, under, 1);
    SetWindowStateBitmap(button, hilite, under, 2);
    SetWindowStateBitmap(button, disabled, under, 3);
}

void OnInit(HWND page) {
    for (int i = 0; i < TOPBAR_BITMAP_COUNT; i++) GetResBitmap(kSection, kBitmapKeys[i], &g_topbar_bitmaps[i]);
    for (int i = 0; i < TOPBAR_BUTTON_COUNT; i++) CreateButton(page, i);
    g_topbar_hwnd = page;
    for (int id : {TOPBAR_WARN_BUTTON, TOPBAR_DOWNLOAD_BUTTON}) {
        const HWND button = Child(page, id);
        if (Valid(button)) IncludeWindowExStyle(button, kBadge);
    }
    if (IsTimerInstalled(page, TOPBAR_TIMER))
        ResetTimer(page, TOPBAR_TIMER, 20);
    else
        mg_SetTimer(page, TOPBAR_TIMER, 20);
    g_shown_slot = 0;
    const HWND first = Child(page, TOPBAR_PAGE_BUTTON);
    if (Valid(first)) {
        SetFocusChild(first);
        mg_EnableWindow(first, FALSE);
    }
}

// The sheet focuses a page it shows on a navigable control of its own
// choosing, never the first one (here the live view's button): a page
// button that would light up as if under the pointer. The focus goes back
// to the shown page's button, which, disabled, shows its selected picture.
void KeepFocusOnShownPage(HWND page) {
    const HWND button = Child(page, TOPBAR_PAGE_BUTTON + g_shown_slot);
    if (Valid(button)) SetFocusChild(button);
}

void OnErase(HWND page, HDC given, const Rect* clip) {
    HDC hdc = given ? given : GetClientDC(page);
    if (!given && clip) IncludeClipRect(hdc, clip);
    Rect client;
    mg_GetClientRect(page, &client);
    SetBrushColor(hdc, gui_screen_pixel(44, 45, 54));
    FillBox(hdc, 0, 0, client.right, client.bottom);
    const Bitmap& logo = g_topbar_bitmaps[kLogo];
    if (logo.bmWidth && logo.bmHeight) {
        const int h = static_cast<int>(logo.bmHeight);
        FillBoxWithBitmapEx(hdc, kLogoX, (client.bottom - h) / 2, 0, 0, &logo, 0);
    }
    if (!given) mg_ReleaseDC(hdc);
}

// A dotted line between the download and the power buttons.
void OnPaint(HWND page) {
    HDC hdc = mg_BeginPaint(page);
    Rect download{}, power{};
    if (hdc && mg_GetWindowRect(Child(page, TOPBAR_DOWNLOAD_BUTTON), &download) &&
        mg_GetWindowRect(Child(page, TOPBAR_POWER_BUTTON), &power)) {
        SetPenColor(hdc, gui_screen_pixel(102, 102, 102));
        const int x = (download.right + power.left) / 2;
        DrawHVDotLine(hdc, x, power.top, power.bottom - power.top, 0, 1);
    }
    EndPaint(page, hdc);
}

void SwitchTo(HWND page, int slot) {
    const HWND container = ContainerOf(page);
    if (container == HWND_INVALID) return;
    const int old = ActiveIndex(container);
    if (const EntryCheck check = kEntryChecks[slot]) {
        const int answer = check();
        if (answer < 0) {
            gui_access_err_hint(container, answer, nullptr);
            return;
        }
    }
    mg_SendMessage(container, PROPSHEET_SETACTIVEINDEX, static_cast<WPARAM>(slot), 0);
    g_shown_slot = slot;
    mg_EnableWindow(Child(page, TOPBAR_PAGE_BUTTON + old), TRUE);
    mg_EnableWindow(Child(page, TOPBAR_PAGE_BUTTON + slot), FALSE);
}

void OnWarn(HWND page) {
    g_topbar_warn_count = 0;
    const HWND warn = Child(page, TOPBAR_WARN_BUTTON);
    SetWindowBadgeCount(warn, 0);
    mg_SendMessage(warn, MSG_SETTEXT, 0, reinterpret_cast<LPARAM>(""));
    gui_warnlistwin_open(page);
}

void OnDownload(HWND page) {
    int x, y, w, h;
    if (!gui_res_rect("download", "win_downloadwin", &x, &y, &w, &h)) return;
    Bitmap snapshot{};
    GetBitmapFromDC(HDC_SCREEN, x, y, w, h, &snapshot);
    // The window keeps its own copy of the record; the pixels are its own
    // from then on, or go now when it could not open.
    if (gui_downloadwin_open(&snapshot, page) == HWND_INVALID) UnloadBitmap(&snapshot);
}

void OnPower(HWND page) {
    const HWND allwin = GetMainWindowOf(page);
    mg_EnableWindow(allwin, FALSE);
    gui_shutdownwin_open(page);
    mg_EnableWindow(allwin, TRUE);
}

void OnCommand(HWND page, WPARAM wParam) {
    const int id = static_cast<int>(wParam & 0xFFFF), code = static_cast<int>((wParam >> 16) & 0xFFFF);
    if (code != BUTTON_N_CLICKED) return;
    if (id >= TOPBAR_PAGE_BUTTON && id < TOPBAR_PAGE_BUTTON + kPageButtons)
        SwitchTo(page, id - TOPBAR_PAGE_BUTTON);
    else if (id == TOPBAR_WARN_BUTTON)
        OnWarn(page);
    else if (id == TOPBAR_DOWNLOAD_BUTTON)
        OnDownload(page);
    else if (id == TOPBAR_POWER_BUTTON)
        OnPower(page);
}

void OnTimer(HWND page) {
    if (!g_topbar_download_done) return;
    g_topbar_download_done = 0;
    if (!mg_IsWindowVisible(page)) return;
    const HWND download = Child(page, TOPBAR_DOWNLOAD_BUTTON);
    SetWindowBadgeCount(download, 0);
    mg_SetWindowText(download, gui_res_caption(kSection, "topbar_btn_download"));
}

}  // namespace

void gui_topbar_create(HWND allwin) {
    CtrlResInfo* info = nullptr;
    if (!GetCtrlResInfo(kSection, "allwin_tab_topbar", &info)) return;
    const HWND sheet = mg_CreateWindowEx("propsheet", info->caption ? info->caption : "", kSheetStyle, 0,
                                         TOPBAR_SHEET_ID, info->x, info->y, info->w, info->h, allwin, 0);
    if (!Valid(sheet)) return;
    DialogTemplate page{};
    page.caption = "";
    mg_SendMessage(sheet, PROPSHEET_ADDPAGE, reinterpret_cast<WPARAM>(&page), reinterpret_cast<LPARAM>(gui_topbar_proc));
    mg_SendMessage(sheet, PROPSHEET_SETACTIVEINDEX, 0, 0);
}

LRESULT gui_topbar_proc(HWND page, UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
    case MSG_DESTROY:
        g_topbar_hwnd = HWND_INVALID;
        g_topbar_warn_count = 0;
        break;
    case MSG_ERASEBKGND:
        OnErase(page, reinterpret_cast<HDC>(wParam), reinterpret_cast<const Rect*>(lParam));
        return 0;
    case MSG_PAINT:
        OnPaint(page);
        break;
    case MSG_COMMAND:
        OnCommand(page, wParam);
        break;
    case MSG_INITPAGE:
        OnInit(page);
        break;
    case MSG_SHOWPAGE:
        if (lParam == PAGE_SHOWN) KeepFocusOnShownPage(page);
        break;
    case MSG_TIMER:
        if (wParam == TOPBAR_TIMER) OnTimer(page);
        break;
    case MSG_PAGE_REFRESH:
        gui_topbar_warn_refresh(page);
        return 0;
    default:
        break;
    }
    return DefaultPageProc(page, message, wParam, lParam);
}

void gui_topbar_back_to_preview(void) {
    if (!Valid(g_topbar_hwnd)) return;
    const HWND container = ContainerOf(g_topbar_hwnd);
    if (container == HWND_INVALID) return;
    const int old = ActiveIndex(container);
    mg_SendMessage(container, PROPSHEET_SETACTIVEINDEX, 0, 0);
    g_shown_slot = 0;
    mg_EnableWindow(Child(g_topbar_hwnd, TOPBAR_PAGE_BUTTON + old), TRUE);
    mg_EnableWindow(Child(g_topbar_hwnd, TOPBAR_PAGE_BUTTON), FALSE);
}

void gui_topbar_warn_refresh(HWND page) {
    const HWND container = ContainerOf(page);
    const HWND live = container == HWND_INVALID
                          ? HWND_INVALID
                          : static_cast<HWND>(mg_SendMessage(container, PROPSHEET_GETPAGE, 0, 0));
    const HWND liveAlarm = Valid(live) ? Child(live, kLiveViewAlarmButton) : HWND_INVALID;
    if (mg_IsWindowVisible(page)) {
        if (Valid(liveAlarm) && mg_IsWindowVisible(liveAlarm)) mg_ShowWindow(liveAlarm, MG_SW_HIDE);
        const HWND warn = Child(page, TOPBAR_WARN_BUTTON);
        SetWindowBadgeCount(warn, g_topbar_warn_count);
        char line[256] = "";
        gui_warnlist_format_event(gui_warnlist_latest(), line);
        mg_SendMessage(warn, MSG_SETTEXT, 0, reinterpret_cast<LPARAM>(line));
    } else if (Valid(live)) {
        SetWindowBadgeCount(liveAlarm, g_topbar_warn_count);
        if (mg_IsWindowVisible(live)) mg_ShowWindow(liveAlarm, MG_SW_SHOW);
        mg_SendMessage(liveAlarm, MSG_SETTEXT, 0, reinterpret_cast<LPARAM>(""));
    }
}
