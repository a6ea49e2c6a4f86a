// Message boxes of the sheets, their texts taken from the layout resources.
#include "app/frame/message_hints.h"

#include "app/frame/output_context.h"
#include "app/frame/sheet_widgets.h"
#include "message_box.h"

// Each box is opened only after its text is found by section and key, so a missing caption gives a
// return value and no empty box.
int gui_msgbox_key(HWND owner, const char* section, const char* key, DWORD style) {
    const char* text = gui_res_caption_found(section, key);
    if (!text) return 0;
    return mg_MessageBox(owner, text, nullptr, style);
}

int gui_msgbox_ask_key(HWND owner, const char* section, const char* key) {
    const char* text = gui_res_caption_found(section, key);
    if (!text) return -1;
    return mg_MessageBox(owner, text, nullptr, 34);
}

int gui_msgbox_shutdown_confirm(uintptr_t owner) {
    const char* text = gui_res_caption_found("commons", "shutdownhint");
    // -1 is non-zero like Yes (6) and No (7), so callers must compare with 6, not test for truth.
    if (!text) return -1;
    return mg_MessageBox(static_cast<HWND>(owner), text, gui_res_caption("commons", "mb_info"), 34);
}
