// The FTP upgrade page.
#include "app/kit/sheet_verbs.h"
#include "app/maintenance/layout_keys.h"
#include "app/maintenance/upgrade_pages.h"
#include "app/search/device_file_hints.h"
#include "ip_edit.h"

namespace {

using K = layout::systemmaintenance_upgrade_ftp;

// The address box shown from the start.
constexpr DWORD kAddressStyle = ST_IP_ADDRESS_HIDDEN | ST_CHILD;

// Only FTP_UPDATE also stands in kCommands; the tips and the address box have no handler here. A
// control added to these rows stays without effect until a command row carries its id.
const SheetCtrl kRows[] = {
    {K::ftptips, FTP_TIPS, "static", ST_TEXT, EX_FRAMED},
    gui_field(K::ftpaddress, FTP_ADDRESS, CTRL_IPEDIT, kAddressStyle, EX_FRAME),
    {K::ftpupdate, FTP_UPDATE, "button", ST_PUSH, EX_PUSH, LOOK_PUSH_PRIMARY},
};

// The handler tests nothing first, so the hint appears at every click, whatever the address box
// holds.
void OnUpdate(HWND page, int) { gui_show_local_exporting_hint(page); }
const SheetCommand kCommands[] = {{FTP_UPDATE, BUTTON_N_CLICKED, OnUpdate}};

}  // namespace

const SheetDef g_upgrade_ftp_sheet = SheetDef(layout::systemmaintenancewin::tab_upgrade_ftp, SHEET_PAGE, SHEET_AT_LAYOUT)
                                         .painted(BACK_PAGE)
                                         .page_keys()
                                         .rows(kRows)
                                         .commands(kCommands);

// A change of behaviour belongs in the definition's tables, since no message is picked out before
// it goes on.
LRESULT gui_upgrade_ftp_proc(HWND page, UINT message, WPARAM wParam, LPARAM lParam) {
    return gui_sheet_proc(g_upgrade_ftp_sheet, page, message, wParam, lParam);
}
