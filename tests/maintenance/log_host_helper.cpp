// The log search page's test host: a full-screen sheet with the page in a
// property sheet where the maintenance page has it, the host standing in
// for the page's menu (the page's additional data).
#include "maintenance/log_suite.h"

#include "app/maintenance/layout_keys.h"
#include "app/maintenance/log_search_page.h"
#include "property_sheet.h"

namespace {

constexpr int kHostSheet = 100;
HWND g_host = HWND_INVALID;

const SheetCtrl kHostRows[] = {
    {layout::systemmaintenance_sysinfo_log::loginfo, kHostSheet, "propsheet", ST_TABS, EX_NONE},
};
void HostCreate(HWND dlg) {
    gui_sheet_create_rows(dlg);
    gui_sheet_add_page(gui_sheet_ctrl(dlg, kHostSheet), g_sysinfo_log_sheet, gui_sysinfo_log_proc,
                       reinterpret_cast<DWORD_PTR>(dlg));
    mg_SendMessage(gui_sheet_ctrl(dlg, kHostSheet), PROPSHEET_SETACTIVEINDEX, 0, 0);
}
const SheetDef kHost = SheetDef(layout::systemmaintenance_sysinfo_log::loginfo, SHEET_MODAL, SHEET_FULL_SCREEN)
                           .styled(ST_SHEET, EX_NONE)
                           .painted(BACK_PAGE)
                           .slot(&g_host)
                           .rows(kHostRows)
                           .rows_by_step()
                           .create_controls(HostCreate);
LRESULT HostProc(HWND h, UINT m, WPARAM w, LPARAM l) { return gui_sheet_proc(kHost, h, m, w, l); }

}  // namespace

int LogPageHostOpen(HWND owner) { return gui_sheet_open(kHost, HostProc, owner); }

HWND LogPageHost(void) { return g_host; }

HWND LogPageHostPage(void) {
    if (!gui_window_valid(g_host)) return HWND_INVALID;
    return static_cast<HWND>(mg_SendMessage(gui_sheet_ctrl(g_host, kHostSheet), PROPSHEET_GETPAGE, 0, 0));
}
