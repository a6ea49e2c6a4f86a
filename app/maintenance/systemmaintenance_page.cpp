// The system maintenance page: top-level page 7.
// Until its sheets exist the page shows its background and title.
#include "app/maintenance/systemmaintenance_page.h"

#include "app/kit/sheet_verbs.h"
#include "app/kit/toplevel_page.h"
#include "app/kit/value_formats.h"
#include "combobox.h"
#include "dialog.h"
#include "window.h"

LRESULT gui_sheet_systemmaintenance_proc(HWND page, UINT message, WPARAM wParam, LPARAM lParam) {
    return gui_toplevel_page_default(page, message, wParam, lParam, 7);
}

int gui_sheet_systemmaintenance_first_item(void) { return 0; }

namespace {

constexpr int kInitModeCombo = 19922;

}  // namespace

void gui_init_mode_combo_fill(HWND dialog, int modeBits) {
    gui_ctrl_send(dialog, kInitModeCombo, COMBOBOX_REMOVEALL, 0, 0);
    const int bits[] = {1, 2, 4};
    for (int value = 0; value < 3; value++) {
        if (!(modeBits & bits[value])) continue;
        char text[256];
        gui_option_caption(g_init_mode_table, INIT_MODE_ROWS, "typecfg", value, text, sizeof text);
        gui_ctrl_send(dialog, kInitModeCombo, COMBOBOX_ADDITEM, static_cast<WPARAM>(value),
                      reinterpret_cast<LPARAM>(text));
    }
}
