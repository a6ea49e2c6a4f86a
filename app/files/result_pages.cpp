// The face and plate result pages: white pages that take the result list
// over while shown and give it up when hidden.
#include "app/files/result_pages.h"

#include "app/files/filemanage_filewin.h"
#include "app/files/filemanage_page.h"
#include "app/files/layout_keys.h"
#include "app/files/result_list_model.h"
#include "app/files/search_records.h"
#include "dialog.h"
#include "message.h"
#include "message_numbers.h"
#include "window.h"
#include "window_attributes.h"

namespace {

LRESULT OnMessage(HWND page, UINT message, WPARAM wParam, LPARAM lParam, bool* handled) {
    if (message == MSG_KEYDOWN && gui_result_page_on_key(page, static_cast<int>(wParam & 0xFFFF)) == 0) {
        *handled = true;
        return 0;
    }
    if (message != MSG_SHOWPAGE) return 0;
    g_result_list.page = lParam == PAGE_SHOWN ? page : HWND_INVALID;
    *handled = true;
    return 0;
}

const SheetDef kFaces = SheetDef(layout::filemanagewin::filemanage_face, SHEET_PAGE, SHEET_AT_LAYOUT)
                            .painted(BACK_PAGE)
                            .on_message(OnMessage);
const SheetDef kPlates = SheetDef(layout::filemanagewin::filemanage_plate, SHEET_PAGE, SHEET_AT_LAYOUT)
                             .painted(BACK_PAGE)
                             .on_message(OnMessage);

}  // namespace

const SheetDef& gui_filemanage_facewin_def(void) { return kFaces; }
LRESULT gui_filemanage_facewin_proc(HWND page, UINT message, WPARAM wParam, LPARAM lParam) {
    return gui_sheet_proc(kFaces, page, message, wParam, lParam);
}
const SheetDef& gui_filemanage_platewin_def(void) { return kPlates; }
LRESULT gui_filemanage_platewin_proc(HWND page, UINT message, WPARAM wParam, LPARAM lParam) {
    return gui_sheet_proc(kPlates, page, message, wParam, lParam);
}

int gui_result_page_on_key(HWND page, int key) {
    constexpr int kLeft = 105, kRight = 106;
    if (key == kRight) return 0;
    if (key != kLeft) return -1;
    const auto owner = static_cast<HWND>(GetWindowAdditionalData(page));
    if (!gui_window_valid(owner)) return 0;
    mg_SetActiveWindow(owner);
    const HWND tree = mg_GetDlgItem(owner, FILEMANAGE_TREE);
    if (gui_window_valid(tree)) SetFocusChild(tree);
    return 0;
}

void gui_filemanage_result_refill(int kind, HWND page) {
    if (kind == SEARCH_KIND_FILES && gui_window_valid(page)) gui_filemanage_filewin_refill(page);
}
