// USB device hints and the file-name sort of the device file lists.
#include "app/search/device_file_lists.h"

#include "app/kit/list_columns.h"
#include "app/kit/message_hints.h"
#include "app/kit/sheet_widgets.h"
#include "app/search/export_path_dialog.h"
#include "backend/sc_interface.h"
#include "message.h"
#include "message_box.h"

namespace {


// Maps USB device error codes to message boxes and orders the rows of the device file lists. A
// device query's return code goes straight into the code-to-text switch, so its reply bytes are
// not looked at. The name sort works on the text pointer kept as each row's additional data, with
// a null pointer read as an empty text, while the size and cell sorts hand over to the shared list
// sorts.
const char* Text(HWND list, ListViewRow* row) {
    const auto data = mg_SendMessage(list, LISTVIEW_GETITEMADDDATA, 0, reinterpret_cast<LPARAM>(row));
    const auto* text = reinterpret_cast<const char*>(data);
    return text ? text : "";
}

}  // namespace

void gui_usbdev_error_hint(int code, HWND owner) {
    switch (code) {
    case USBDEV_ERR_NOEXIST:
    case USBDEV_ERR_NOEXIST2: {
        // A missing caption means no box at all here, rather than an empty one.
        const char* text = gui_res_caption_found("usbdev_interface", "usbdev_err_noexist");
        if (text) mg_MessageBox(owner, text, nullptr, BOX_INFO);
        return;
    }
    case USBDEV_ERR_NOTSUPPORT:
        gui_msgbox_key(g_dvd_export_busy ? "usbdev_err_notsupport_cd" : "usbdev_err_notsupport", owner,
                       "usbdev_interface", BOX_INFO);
        return;
    case USBDEV_ERR_READONLY:
        gui_msgbox_key("usbdev_err_readonly", owner, "usbdev_interface", BOX_INFO);
        return;
    case USBDEV_ERR_ITEMSELECT:
        gui_msgbox_key("itemselect", owner, "commons", BOX_INFO);
        return;
    case USBDEV_ERR_OPFOLDER:
        gui_msgbox_key("usbdev_err_opfolder", owner, "usbdev_interface", BOX_INFO);
        return;
    default:
        return;
    }
}

void gui_usbdev_query_error_hint(HWND owner) {
    uint8_t reply[USBDEV_QUERY_REPLY] = {};
    gui_usbdev_error_hint(sc_usbdev_query(reply, sizeof reply), owner);
}

int gui_listv_cmp_text(HWND list, ListViewRow* a, ListViewRow* b, ListViewSortInfo* info) {
    (void)info;
    // Bytes compare unsigned, so 0xC3 sorts after 'z' (0x7A). For "ab" and "abc" the third bytes
    // are 0 and 'c', which gives -1.
    const auto* x = reinterpret_cast<const unsigned char*>(Text(list, a));
    const auto* y = reinterpret_cast<const unsigned char*>(Text(list, b));
    for (;; x++, y++) {
        if (*x != *y) return *x < *y ? -1 : 1;
        if (*x == 0) return 0;
    }
}

int gui_listv_cmp_size(HWND list, ListViewRow* a, ListViewRow* b, ListViewSortInfo* info) {
    return gui_listsort_size(list, a, b, info);
}

int gui_listv_cmp_cell_text(HWND list, ListViewRow* a, ListViewRow* b, ListViewSortInfo* info) {
    return gui_listsort_text(list, a, b, info);
}
