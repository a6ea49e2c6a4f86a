// The top bar page of the full-screen window.
#include "app/frame/top_bar.h"

#include <initializer_list>

#include "app/events/smartanalysis_page.h"
#include "app/frame/download_window.h"
#include "app/frame/layout_keys.h"
#include "app/frame/power_menu.h"
#include "app/kit/app_messages.h"
#include "app/kit/draw_helpers.h"
#include "app/kit/hint_box.h"
#include "app/kit/message_hints.h"
#include "app/kit/sheet.h"
#include "app/kit/sheet_verbs.h"
#include "app/kit/sheet_widgets.h"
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

// The bar is a single sheet page whose buttons steer a second sheet, the page container, which is
// reached through the bar page's grandparent. gui_topbar_create adds the page, the sheet kit runs
// the steps listed in kPage, and every button click arrives at gui_topbar_on_command, which either
// switches pages or opens the alarm list, the download window or the power menu. The container's
// active index, g_shown_slot and the one disabled page button must agree, so SwitchTo and
// gui_topbar_back_to_preview change all three together. The alarm count moves between the bar and
// the live view, depending on which is visible.
HWND g_topbar_hwnd = HWND_INVALID;
Bitmap g_topbar_bitmaps[TOPBAR_BITMAP_COUNT];
int g_topbar_warn_count;
int g_topbar_download_done;

namespace {

using K = layout::allwin_topbar;

// Id of the alarm button inside the container's page 0, not on the bar; gui_topbar_warn_refresh
// looks it up there.
constexpr int kLiveViewAlarmButton = 8192;
constexpr int kPageButtons = 8;
constexpr int kLogoX = 40;
constexpr int kTimerTicks = 20;  // 100-ms steps: 2 s

// Positions in g_topbar_bitmaps. Page slot i owns three pictures in a row from kFirstPagePicture +
// 3 * i, so slot 5 starts at 2 + 15 = 17, the first number in its row of kRows.
enum : int { kLogo = 0, kBackground = 1, kFirstPagePicture = 2 };

// The order is fixed: the enum above, the picture numbers in kRows and the arithmetic in
// gui_topbar_on_init all count positions in this list. A picture inserted in the middle shifts all
// that follow. The 32 entries are 2 for the bar, 8 * 3 for the pages and 3 * 2 for the last three
// buttons.
const SheetPicture kPictureKeys[TOPBAR_BITMAP_COUNT] = {
    K::topbar_logo_bmp,
    K::topbar_bk_bmp,
    K::topbar_preview_bmp,
    K::topbar_preview_hi_bmp,
    K::topbar_preview_sel_bmp,
    K::topbar_playback_bmp,
    K::topbar_playback_hi_bmp,
    K::topbar_playback_sel_bmp,
    K::topbar_filemanage_bmp,
    K::topbar_filemanage_hi_bmp,
    K::topbar_filemanage_sel_bmp,
    K::topbar_smartanalysis_bmp,
    K::topbar_smartanalysis_hi_bmp,
    K::topbar_smartanalysis_sel_bmp,
    K::topbar_cameramanage_bmp,
    K::topbar_cameramanage_hi_bmp,
    K::topbar_cameramanage_sel_bmp,
    K::topbar_storemanage_bmp,
    K::topbar_storemanage_hi_bmp,
    K::topbar_storemanage_sel_bmp,
    K::topbar_sysmanage_bmp,
    K::topbar_sysmanage_hi_bmp,
    K::topbar_sysmanage_sel_bmp,
    K::topbar_sysmaintenance_bmp,
    K::topbar_sysmaintenance_hi_bmp,
    K::topbar_sysmaintenance_sel_bmp,
    K::topbar_warn_bmp,
    K::topbar_warn_hi_bmp,
    K::topbar_download_bmp,
    K::topbar_download_hi_bmp,
    K::topbar_power_bmp,
    K::topbar_power_hi_bmp,
};

// Eight page buttons (normal, hilite and selected pictures, each over the
// bar's background), then warn, download and power (hilite for both their
// second and third state).
const SheetCtrl kRows[] = {
    {K::topbar_btn_preview, TOPBAR_PAGE_BUTTON + 0, "button", ST_PICTURE_BUTTON_NOTIFY, EX_NONE, LOOK_PLAIN, {2, 3, 4}},
    {K::topbar_btn_playback, TOPBAR_PAGE_BUTTON + 1, "button", ST_PICTURE_BUTTON_NOTIFY, EX_NONE, LOOK_PLAIN, {5, 6, 7}},
    {K::topbar_btn_filemanage, TOPBAR_PAGE_BUTTON + 2, "button", ST_PICTURE_BUTTON_NOTIFY, EX_NONE, LOOK_PLAIN, {8, 9, 10}},
    {K::topbar_btn_smartanalysis, TOPBAR_PAGE_BUTTON + 3, "button", ST_PICTURE_BUTTON_NOTIFY, EX_NONE, LOOK_PLAIN, {11, 12, 13}},
    {K::topbar_btn_cameramanage, TOPBAR_PAGE_BUTTON + 4, "button", ST_PICTURE_BUTTON_NOTIFY, EX_NONE, LOOK_PLAIN, {14, 15, 16}},
    {K::topbar_btn_storemanage, TOPBAR_PAGE_BUTTON + 5, "button", ST_PICTURE_BUTTON_NOTIFY, EX_NONE, LOOK_PLAIN, {17, 18, 19}},
    {K::topbar_btn_sysmanage, TOPBAR_PAGE_BUTTON + 6, "button", ST_PICTURE_BUTTON_NOTIFY, EX_NONE, LOOK_PLAIN, {20, 21, 22}},
    {K::topbar_btn_sysmaintenance, TOPBAR_PAGE_BUTTON + 7, "button", ST_PICTURE_BUTTON_NOTIFY, EX_NONE, LOOK_PLAIN, {23, 24, 25}},
    {K::topbar_btn_warn, TOPBAR_WARN_BUTTON, "button", ST_PICTURE_BUTTON_NOTIFY, EX_NONE, LOOK_PLAIN, {26, 27, 27}},
    {K::topbar_btn_download, TOPBAR_DOWNLOAD_BUTTON, "button", ST_PICTURE_BUTTON_NOTIFY, EX_NONE, LOOK_PLAIN, {28, 29, 29}},
    {K::topbar_btn_power, TOPBAR_POWER_BUTTON, "button", ST_PICTURE_BUTTON_NOTIFY, EX_NONE, LOOK_PLAIN, {30, 31, 31}},
};
// This checks the number of rows only; their order and picture numbers have to be kept right by
// hand.
static_assert(sizeof kRows / sizeof kRows[0] == TOPBAR_BUTTON_COUNT, "one row per button");

// The entry check of a page button: the first item the user may open, or a
// negative refusal code; null for the pages anybody may open.
using EntryCheck = int (*)(void);
// Indexed by slot, in the order of the page buttons, so slots 3, 5 and 7 are the checked ones.
// Moving a page means moving its entry here too.
constexpr EntryCheck kEntryChecks[kPageButtons] = {
    nullptr, nullptr, nullptr, gui_sheet_smartanalysis_first_item,
    nullptr, gui_sheet_storemanage_first_item, nullptr, gui_sheet_systemmaintenance_first_item,
};

// The slot of the page the container shows; its button is disabled.
int g_shown_slot;

// The page container: child 4097 of the full-screen window, the top bar
// page's grandparent.
HWND ContainerOf(HWND page) { return gui_sheet_ctrl(mg_GetParent(mg_GetParent(page)), PAGE_CONTAINER_ID); }

int ActiveIndex(HWND container) {
    return static_cast<int>(mg_SendMessage(container, PROPSHEET_GETACTIVEINDEX, 0, 0));
}

// The sheet focuses a page it shows on a navigable control of its own
// choosing, never the first one (here the live view's button): a page
// button that would light up as if under the pointer. The focus goes back
// to the shown page's button, which, disabled, shows its selected picture.
void KeepFocusOnShownPage(HWND page) {
    gui_ctrl_focus(page, TOPBAR_PAGE_BUTTON + g_shown_slot);
}

// Fills the whole client area with the bar colour, then puts the logo on top, centred vertically.
// In a bar 80 high, a logo 40 high starts at y = (80 - 40) / 2 = 20.
void PaintBack(HWND page, HDC given, const Rect* clip) {
    const EraseDC erase(page, given, clip);
    if (!erase.hdc()) return;
    const Rect& client = erase.client();
    SetBrushColor(erase.hdc(), gui_look_pixel(COLOR_TOPBAR));
    FillBox(erase.hdc(), 0, 0, client.right, client.bottom);
    const Bitmap& logo = g_topbar_bitmaps[kLogo];
    // The array starts out all zero, so a logo that was never loaded has no size and only the
    // plain bar is drawn.
    if (logo.bmWidth && logo.bmHeight) {
        const int h = static_cast<int>(logo.bmHeight);
        FillBoxWithBitmapEx(erase.hdc(), kLogoX, (client.bottom - h) / 2, 0, 0, &logo, 0);
    }
}

// A dotted line between the download and the power buttons.
void OnPaint(HWND page, HDC hdc) {
    Rect download{}, power{};
    // The line hangs on both buttons, so nothing is drawn unless both rectangles can be read.
    if (hdc && mg_GetWindowRect(gui_sheet_ctrl(page, TOPBAR_DOWNLOAD_BUTTON), &download) &&
        mg_GetWindowRect(gui_sheet_ctrl(page, TOPBAR_POWER_BUTTON), &power)) {
        SetPenColor(hdc, gui_look_pixel(COLOR_TOPBAR_DIVIDER));
        // Halfway across the gap: with the download button ending at 1700 and the power button
        // starting at 1720, the line stands at x = 1710. It is as tall as the power button.
        const int x = (download.right + power.left) / 2;
        DrawHVDotLine(hdc, x, power.top, power.bottom - power.top, 0, 1);
    }
}

// Moves the container to slot and carries the disabled state from the old button to the new one. A
// refusal returns before anything has changed, so the shown page and its button stay as they were.
void SwitchTo(HWND page, int slot) {
    const HWND container = ContainerOf(page);
    if (container == HWND_INVALID) return;
    // Asked of the container before the switch; afterwards it would name the new page and the old
    // button would stay disabled.
    const int old = ActiveIndex(container);
    if (const EntryCheck check = kEntryChecks[slot]) {
        const int answer = check();
        // Only the sign matters here: 0 and above let the user in, and the item number itself is
        // not used. A negative code goes on to the hint, which explains the refusal.
        if (answer < 0) {
            gui_access_err_hint(container, answer, nullptr);
            return;
        }
    }
    mg_SendMessage(container, PROPSHEET_SETACTIVEINDEX, static_cast<WPARAM>(slot), 0);
    g_shown_slot = slot;
    // Enable first, disable second. When slot equals old, the button still ends up disabled; the
    // other way round, the shown page's button would be left enabled.
    mg_EnableWindow(gui_sheet_ctrl(page, TOPBAR_PAGE_BUTTON + old), TRUE);
    mg_EnableWindow(gui_sheet_ctrl(page, TOPBAR_PAGE_BUTTON + slot), FALSE);
}

}  // namespace

// Opening the alarm list counts as having seen the alarms: the count, the badge and the alarm line
// that gui_topbar_warn_refresh wrote on the button are cleared before the list opens.
void gui_topbar_on_warn(HWND page) {
    g_topbar_warn_count = 0;
    const HWND warn = gui_sheet_ctrl(page, TOPBAR_WARN_BUTTON);
    SetWindowBadgeCount(warn, 0);
    mg_SendMessage(warn, MSG_SETTEXT, 0, reinterpret_cast<LPARAM>(""));
    gui_warnlistwin_open(page);
}

void gui_topbar_on_download(HWND page) {
    int x, y, w, h;
    // The snapshot needs the window's place and size, so without that layout entry the click does
    // nothing.
    if (!gui_res_rect(layout::download::SECTION, layout::download::win_downloadwin.name, &x, &y, &w, &h)) return;
    // Copies the part of the screen that the download window is about to cover. This has to happen
    // before the window opens, or the picture would contain the window itself.
    Bitmap snapshot{};
    GetBitmapFromDC(HDC_SCREEN, x, y, w, h, &snapshot);
    // The window keeps its own copy of the record; the pixels are its own
    // from then on, or go now when it could not open.
    if (gui_downloadwin_open(&snapshot, page) == HWND_INVALID) UnloadBitmap(&snapshot);
}

void gui_topbar_on_power(HWND page) {
    const HWND allwin = GetMainWindowOf(page);
    // The full-screen window takes no input for as long as gui_shutdownwin_open runs, and is
    // enabled again whatever that call returns.
    mg_EnableWindow(allwin, FALSE);
    gui_shutdownwin_open(page);
    mg_EnableWindow(allwin, TRUE);
}

void gui_topbar_on_command(HWND page, int id) {
    // Ids 4096 to 4103 become slots 0 to 7, so a click on 4101 switches to slot 5. The upper bound
    // keeps SwitchTo from reading past kEntryChecks.
    if (id >= TOPBAR_PAGE_BUTTON && id < TOPBAR_PAGE_BUTTON + kPageButtons)
        SwitchTo(page, id - TOPBAR_PAGE_BUTTON);
    else if (id == TOPBAR_WARN_BUTTON)
        gui_topbar_on_warn(page);
    else if (id == TOPBAR_DOWNLOAD_BUTTON)
        gui_topbar_on_download(page);
    else if (id == TOPBAR_POWER_BUTTON)
        gui_topbar_on_power(page);
}

// Polls a flag that other code sets when a download finishes. The flag is lowered on the tick that
// sees it, so one finish is handled once.
void gui_topbar_on_timer(HWND page, int) {
    if (!g_topbar_download_done) return;
    g_topbar_download_done = 0;
    if (!mg_IsWindowVisible(page)) return;
    SetWindowBadgeCount(gui_sheet_ctrl(page, TOPBAR_DOWNLOAD_BUTTON), 0);
    gui_ctrl_set_text(page, TOPBAR_DOWNLOAD_BUTTON, gui_res_caption(K::SECTION, K::topbar_btn_download.name));
}

// The buttons; the page buttons' pictures over the bar's background, the
// warn and download buttons with their count badges; page 0 shown.
void gui_topbar_on_init(HWND page) {
    // kPage is marked rows_by_step, and this call creates the buttons; the lookups below depend on
    // it having run.
    gui_sheet_create_rows(page);
    // The background travels as an address, not as a copy, which works because g_topbar_bitmaps
    // lives as long as the program.
    const auto under = reinterpret_cast<uintptr_t>(&g_topbar_bitmaps[kBackground]);
    for (int i = 0; i < kPageButtons; i++) {
        const HWND button = gui_sheet_ctrl(page, TOPBAR_PAGE_BUTTON + i);
        // States count from 1 while pictures count from 0, hence the - 1 below. Slot 7 in state 3
        // takes picture 2 + 21 + 2 = 25, its selected one, matching kRows.
        for (int state = 1; gui_window_valid(button) && state <= 3; state++)
            SetWindowStateBitmap(button, &g_topbar_bitmaps[kFirstPagePicture + 3 * i + state - 1], under, state);
    }
    // These are the two buttons whose badge count is set in this code; the power button has none.
    for (int id : {static_cast<int>(TOPBAR_WARN_BUTTON), static_cast<int>(TOPBAR_DOWNLOAD_BUTTON)}) {
        const HWND button = gui_sheet_ctrl(page, id);
        if (gui_window_valid(button)) IncludeWindowExStyle(button, EX_BADGE);
    }
    // The variable outlives the page, so a bar created again must not keep the slot of the earlier
    // one.
    g_shown_slot = 0;
    const HWND first = gui_sheet_ctrl(page, TOPBAR_PAGE_BUTTON);
    if (gui_window_valid(first)) {
        SetFocusChild(first);
        mg_EnableWindow(first, FALSE);
    }
}

namespace {

// One entry covers the id range from the first page button to the power button, 4096 to 4106. A
// new button needs an id inside it, or a higher end, and a branch in gui_topbar_on_command.
const SheetCommand kCommands[] = {
    {TOPBAR_PAGE_BUTTON, BUTTON_N_CLICKED, gui_topbar_on_command, TOPBAR_POWER_BUTTON},
};

const SheetTimer kTimers[] = {
    {TOPBAR_TIMER, kTimerTicks, gui_topbar_on_timer},
};

// The count is a global and would otherwise show up again on the badge of the next bar.
void ClearCount(HWND) { g_topbar_warn_count = 0; }

LRESULT OnRefresh(HWND page, WPARAM, LPARAM) {
    gui_topbar_warn_refresh(page);
    return 0;
}
const SheetMessage kMessages[] = {{MSG_PAGE_REFRESH, OnRefresh}};

// The bar opens hidden over the full-screen live view: its pixels wait for
// its first draw, and the idle read ahead takes them first.
const SheetDef kPage = SheetDef(K::allwin_tab_topbar, SHEET_PAGE, SHEET_AT_LAYOUT)
                           .slot(&g_topbar_hwnd)
                           .bitmaps(kPictureKeys, g_topbar_bitmaps)
                           .rows(kRows)
                           .rows_by_step()
                           .commands(kCommands)
                           .timers(kTimers)
                           .on_init(gui_topbar_on_init)
                           .on_show(KeepFocusOnShownPage)
                           .on_release(ClearCount)
                           .on_erase(PaintBack)
                           .on_paint(OnPaint)
                           .messages(kMessages);

const SheetCtrl kSheetRow{K::allwin_tab_topbar, TOPBAR_SHEET_ID, "propsheet", ST_TABS, EX_NONE};

}  // namespace

void gui_topbar_create(HWND allwin) {
    const HWND sheet = gui_sheet_create_row(allwin, kSheetRow, nullptr);
    if (!gui_window_valid(sheet)) return;
    gui_sheet_add_page(sheet, kPage, gui_topbar_proc, 0);
    // The sheet has just this one page, at index 0.
    mg_SendMessage(sheet, PROPSHEET_SETACTIVEINDEX, 0, 0);
}

LRESULT gui_topbar_proc(HWND page, UINT message, WPARAM wParam, LPARAM lParam) {
    return gui_sheet_proc(kPage, page, message, wParam, lParam);
}

// Called from outside the page, so it finds the bar through g_topbar_hwnd and does nothing while
// there is none. No entry check is needed, as slot 0 has none in kEntryChecks.
void gui_topbar_back_to_preview(void) {
    if (!gui_window_valid(g_topbar_hwnd)) return;
    const HWND container = ContainerOf(g_topbar_hwnd);
    if (container == HWND_INVALID) return;
    const int old = ActiveIndex(container);
    mg_SendMessage(container, PROPSHEET_SETACTIVEINDEX, 0, 0);
    g_shown_slot = 0;
    // Same order as in SwitchTo: if page 0 was already shown, its button is enabled and then
    // disabled again.
    mg_EnableWindow(gui_sheet_ctrl(g_topbar_hwnd, TOPBAR_PAGE_BUTTON + old), TRUE);
    mg_EnableWindow(gui_sheet_ctrl(g_topbar_hwnd, TOPBAR_PAGE_BUTTON), FALSE);
}

// The count appears in one place at a time. With the bar visible, its own button gets the badge
// and the latest alarm; otherwise the live view's button gets the badge alone.
void gui_topbar_warn_refresh(HWND page) {
    const HWND container = ContainerOf(page);
    const HWND live = container == HWND_INVALID
                          ? HWND_INVALID
                          : static_cast<HWND>(mg_SendMessage(container, PROPSHEET_GETPAGE, 0, 0));
    const HWND liveAlarm = gui_window_valid(live) ? gui_sheet_ctrl(live, kLiveViewAlarmButton) : HWND_INVALID;
    if (mg_IsWindowVisible(page)) {
        // The live view's button gives way while the bar shows the same count.
        if (gui_window_valid(liveAlarm) && mg_IsWindowVisible(liveAlarm)) mg_ShowWindow(liveAlarm, MG_SW_HIDE);
        const HWND warn = gui_sheet_ctrl(page, TOPBAR_WARN_BUTTON);
        SetWindowBadgeCount(warn, g_topbar_warn_count);
        // Starts as an empty string, so the button's text is cleared if the formatter writes
        // nothing.
        char line[256] = "";
        gui_warnlist_format_event(gui_warnlist_latest(), line);
        mg_SendMessage(warn, MSG_SETTEXT, 0, reinterpret_cast<LPARAM>(line));
    } else if (gui_window_valid(live)) {
        SetWindowBadgeCount(liveAlarm, g_topbar_warn_count);
        // The button is shown only when the live view is the visible page; its badge is set either
        // way, ready for when the page returns.
        if (mg_IsWindowVisible(live)) mg_ShowWindow(liveAlarm, MG_SW_SHOW);
        mg_SendMessage(liveAlarm, MSG_SETTEXT, 0, reinterpret_cast<LPARAM>(""));
    }
}
