// The event tabs' test host.
#include "events/event_tab_host.h"

#include "app/events/layout_keys.h"
#include "app/frame/layout_keys.h"
#include "app/kit/sheet_widgets.h"
#include "app/settings/layout_keys.h"
#include "app/kit/sheet.h"
#include "message.h"
#include "property_sheet.h"
#include "window.h"
#include "window_attributes.h"
#include "window_show_move.h"

namespace {

// Shows one page of the program by itself, in a property sheet inside a full-screen modal dialog.
// An opener puts the page's procedure and caption into the variables here and then opens the
// dialog, whose create hook builds the sheet, moves it if wanted and adds the page. These
// variables and the host handle are shared, so the code serves one open host at a time. While it
// is open, EventTabHostPage gives tests the page to send messages to.
constexpr int kHostSheet = 100;
bool g_in_frame_place = false;  // the sheet moved to where the system page shows it
WNDPROC g_tab;
SheetKey g_caption;
HWND g_host = HWND_INVALID;

const SheetCtrl kHostRows[] = {
    {layout::normalevent::systemmanagewin_normalset_tab, kHostSheet, "propsheet", ST_TABS_SCROLLING, EX_NONE},
};
// Where the system management page's sheet stands on the screen: its
// key's place moved down by the page container's top.
Rect SystemSheetPlace() {
    int top = 0, x = 0, y = 0, w = 0, h = 0;
    gui_res_rect(layout::allwin_btwin::allwin_tab_btwin.section, layout::allwin_btwin::allwin_tab_btwin.name, nullptr,
                 &top, nullptr, nullptr);
    const SheetKey& key = layout::systemmanagewin::systemmanagewin_tab;
    gui_res_rect(key.section, key.name, &x, &y, &w, &h);
    return Rect{x, top + y, x + w, top + y + h};
}
// The rows come first because they create the sheet that is then looked up. The move comes before
// the page is added, so that the page is created in a sheet already in its place.
void HostCreate(HWND dlg) {
    gui_sheet_create_rows(dlg);
    const HWND sheet = gui_sheet_ctrl(dlg, kHostSheet);
    if (g_in_frame_place && gui_window_valid(sheet)) {
        Rect r{};
        mg_GetWindowRect(sheet, &r);
        const Rect place = SystemSheetPlace();
        // The sheet's own position is added to the system page's place, and its size is kept.
        mg_MoveWindow(sheet, place.left + r.left, place.top + r.top, r.right - r.left, r.bottom - r.top, TRUE);
    }
    gui_sheet_add_page(sheet, SheetDef(g_caption, SHEET_PAGE, SHEET_AT_LAYOUT), g_tab, 0);
    mg_SendDlgItemMessage(dlg, kHostSheet, PROPSHEET_SETACTIVEINDEX, 0, 0);
}
const SheetDef kHost = SheetDef(layout::normalevent::normalevent_, SHEET_MODAL, SHEET_FULL_SCREEN)
                           .styled(ST_SHEET, EX_NONE)
                           .painted(BACK_PAGE)
                           .slot(&g_host)
                           .rows(kHostRows)
                           .rows_by_step()
                           .create_controls(HostCreate);
LRESULT HostProc(HWND h, UINT m, WPARAM w, LPARAM l) { return gui_sheet_proc(kHost, h, m, w, l); }

// The system management page's sheet, moved down by the page container's
// top: where it stands on the screen.
const SheetCtrl kSystemRows[] = {
    {layout::systemmanagewin::systemmanagewin_tab, kHostSheet, "propsheet", ST_TABS, EX_NONE},
};
// HostCreate leaves the sheet where its row put it, since SystemPageHostOpen clears the in-frame
// flag; the sheet then takes the system page's rectangle, size included.
void SystemHostCreate(HWND dlg) {
    HostCreate(dlg);
    const Rect place = SystemSheetPlace();
    mg_MoveWindow(gui_sheet_ctrl(dlg, kHostSheet), place.left, place.top, place.right - place.left,
                  place.bottom - place.top, TRUE);
}
const SheetDef kSystemHost = SheetDef(layout::normalevent::normalevent_, SHEET_MODAL, SHEET_FULL_SCREEN)
                                 .styled(ST_SHEET, EX_NONE)
                                 .painted(BACK_PAGE)
                                 .slot(&g_host)
                                 .rows(kSystemRows)
                                 .rows_by_step()
                                 .create_controls(SystemHostCreate);
LRESULT SystemHostProc(HWND h, UINT m, WPARAM w, LPARAM l) { return gui_sheet_proc(kSystemHost, h, m, w, l); }

}  // namespace

int EventTabHostOpen(HWND owner, WNDPROC tab, SheetKey caption) {
    // Both are set before the open, because the create hook reads them during it.
    g_tab = tab;
    g_caption = caption;
    g_in_frame_place = false;
    return gui_sheet_open(kHost, HostProc, owner);
}

int EventFrameHostOpen(HWND owner, WNDPROC tab, SheetKey caption) {
    g_tab = tab;
    g_caption = caption;
    g_in_frame_place = true;
    const int code = gui_sheet_open(kHost, HostProc, owner);
    // Cleared once the host has closed, so that the mark lasts for this host alone.
    g_in_frame_place = false;
    return code;
}

int SystemPageHostOpen(HWND owner, WNDPROC page, SheetKey caption) {
    g_tab = page;
    g_caption = caption;
    g_in_frame_place = false;
    return gui_sheet_open(kSystemHost, SystemHostProc, owner);
}

HWND EventTabHost(void) { return g_host; }

HWND EventTabHostPage(void) {
    // With no host open there is no sheet to ask, and callers can poll for the page until this
    // turns valid.
    if (!gui_window_valid(g_host)) return HWND_INVALID;
    return static_cast<HWND>(mg_SendDlgItemMessage(g_host, kHostSheet, PROPSHEET_GETPAGE, 0, 0));
}

LPARAM EventTabPoint(int x, int y) {
    // x must lie in 0..65535: a negative one would set the high bits and spoil y. The point 10, 5
    // gives 0x0005000A.
    return static_cast<LPARAM>(static_cast<uint32_t>(y) << 16 | static_cast<uint32_t>(x));
}

std::string EventTabText(HWND dlg, int id) {
    // Starts empty, so that a call that writes nothing gives an empty string. The 64 bytes also
    // bound the text that can be returned.
    char text[64] = "";
    mg_GetWindowText(mg_GetDlgItem(dlg, id), text, sizeof text);
    return text;
}
