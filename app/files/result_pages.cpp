// What the three result pages share: their keys and the refill after a
// search.
#include "app/files/result_pages.h"

#include "app/files/filemanage_facewin.h"
#include "app/files/filemanage_filewin.h"
#include "app/files/filemanage_page.h"
#include "app/files/filemanage_platewin.h"
#include "app/files/layout_keys.h"
#include "app/kit/sheet_verbs.h"
#include "app/search/result_list_model.h"
#include "app/search/search_records.h"
#include "dialog.h"
#include "message.h"
#include "message_numbers.h"
#include "window.h"
#include "window_attributes.h"

int gui_result_page_on_key(HWND page, int key) {
    constexpr int kLeft = 105, kRight = 106;
    if (key == kRight) return 0;
    if (key != kLeft) return -1;
    const auto owner = static_cast<HWND>(GetWindowAdditionalData(page));
    if (!gui_window_valid(owner)) return 0;
    mg_SetActiveWindow(owner);
    gui_ctrl_focus(owner, FILEMANAGE_TREE);
    return 0;
}

void gui_filemanage_result_refill(int kind, HWND page) {
    if (!gui_window_valid(page)) return;
    if (kind == SEARCH_KIND_FILES)
        gui_filemanage_filewin_refill(page);
    else if (kind == SEARCH_KIND_FACES)
        gui_filemanage_facewin_refill(page);
    else if (kind == SEARCH_KIND_PLATES)
        gui_filemanage_platewin_refill(page);
}
