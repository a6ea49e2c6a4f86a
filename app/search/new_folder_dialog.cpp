// The new folder dialog.
#include "app/search/new_folder_dialog.h"

#include "app/kit/sheet.h"
#include "app/kit/sheet_verbs.h"
#include "app/kit/sheet_widgets.h"
#include "app/search/layout_keys.h"
#include "edit.h"
#include "message.h"
#include "window.h"
#include "window_attributes.h"

namespace {

using K = layout::newfolder;

const SheetCtrl kRows[] = {
    // The name: a caption and its field side by side in the key's rectangle.
    gui_split_row(gui_limited({K::name, NEWFOLDER_NAME, "sledit", ST_EDIT, EX_NONE}, NEWFOLDER_NAME_MAX)),
    {K::ok, NEWFOLDER_OK, "button", ST_PUSH_FIT, EX_PUSH, LOOK_PUSH_PRIMARY},
    {K::cancel, NEWFOLDER_CANCEL, "button", ST_PUSH_FIT, EX_PUSH, LOOK_PUSH_SECONDARY},
};

void gui_newfolder_create_controls(HWND dlg) {
    gui_ctrl_focus(dlg, NEWFOLDER_CANCEL);
}

// OK and Cancel alike: there is no folder to make.
const SheetCommand kCommands[] = {
    {NEWFOLDER_OK, BUTTON_N_CLICKED, gui_sheet_close},
    {NEWFOLDER_CANCEL, BUTTON_N_CLICKED, gui_sheet_close},
};

const SheetDef kSheet = SheetDef(K::win_newfolder, SHEET_MODAL, SHEET_CENTRED)
                            .styled(ST_DIALOG, EX_DIALOG_FRAMED)
                            .rows(kRows)
                            .commands(kCommands)
                            .create_controls(gui_newfolder_create_controls)
                            .painted(BACK_DIALOG);

}  // namespace

int gui_newfolder_open(HWND owner) { return gui_sheet_open(kSheet, gui_newfolder_proc, owner); }

LRESULT gui_newfolder_proc(HWND dlg, UINT message, WPARAM wParam, LPARAM lParam) {
    return gui_sheet_proc(kSheet, dlg, message, wParam, lParam);
}
