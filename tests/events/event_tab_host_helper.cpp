// The event tabs' test host.
#include "events/event_tab_host.h"

#include "app/events/layout_keys.h"
#include "app/kit/sheet.h"
#include "message.h"
#include "property_sheet.h"
#include "window.h"
#include "window_attributes.h"

namespace {

constexpr int kHostSheet = 100;
WNDPROC g_tab;
SheetKey g_caption;
HWND g_host = HWND_INVALID;

const SheetCtrl kHostRows[] = {
    {layout::normalevent::systemmanagewin_normalset_tab, kHostSheet, "propsheet", ST_TABS_SCROLLING, EX_NONE},
};
void HostCreate(HWND dlg) {
    gui_sheet_create_rows(dlg);
    gui_sheet_add_page(gui_sheet_ctrl(dlg, kHostSheet), SheetDef(g_caption, SHEET_PAGE, SHEET_AT_LAYOUT), g_tab, 0);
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

}  // namespace

int EventTabHostOpen(HWND owner, WNDPROC tab, SheetKey caption) {
    g_tab = tab;
    g_caption = caption;
    return gui_sheet_open(kHost, HostProc, owner);
}

HWND EventTabHost(void) { return g_host; }

HWND EventTabHostPage(void) {
    if (!gui_window_valid(g_host)) return HWND_INVALID;
    return static_cast<HWND>(mg_SendDlgItemMessage(g_host, kHostSheet, PROPSHEET_GETPAGE, 0, 0));
}

LPARAM EventTabPoint(int x, int y) {
    return static_cast<LPARAM>(static_cast<uint32_t>(y) << 16 | static_cast<uint32_t>(x));
}

std::string EventTabText(HWND dlg, int id) {
    char text[64] = "";
    mg_GetWindowText(mg_GetDlgItem(dlg, id), text, sizeof text);
    return text;
}
