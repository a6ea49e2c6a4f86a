// The copy-to-cameras dialog.
#include "app/storage/copy_channels_dialog.h"

#include "app/kit/channel_lists.h"
#include "app/kit/draw_helpers.h"
#include "app/kit/sheet.h"
#include "app/kit/sheet_page.h"
#include "app/kit/sheet_verbs.h"
#include "app/kit/sheet_widgets.h"
#include "app/storage/layout_keys.h"
#include "button.h"
#include "container.h"
#include "message.h"
#include "message_numbers.h"
#include "window.h"
#include "window_attributes.h"

// Runs a modal list of channel check boxes and leaves the ticked set in g_copychan_result for the
// caller. Opening stores the source channel and empties the result, then hands control to the
// sheet, whose init step clears the ticks and disables the source's box. Confirming gathers the
// ticks into the result before closing, while cancelling empties it, so an empty set means there
// is nothing to copy. Both globals are reused by each opening, so the result has to be read before
// the dialog is opened again.
ChannelSet g_copychan_result;
int32_t g_copychan_src_chan;

namespace {

using K = layout::copychan;

constexpr int kColumns = 6;
constexpr int kListMode = 2;

const SheetCtrl kRows[] = {
    {K::ok, COPYCHAN_OK, "button", ST_PUSH, EX_PUSH, LOOK_PUSH_PRIMARY},
    {K::cancel, COPYCHAN_CANCEL, "button", ST_PUSH, EX_PUSH, LOOK_PUSH_SECONDARY},
};

// The check list is built first and the two buttons after it by gui_sheet_create_rows, since the
// sheet is marked rows_by_step.
void gui_copychan_create(HWND dlg) {
    gui_chanchk_create(dlg, K::SECTION, K::cam_all_ipc.name, K::cam_chkbox_rect.name, K::cam_camera.name, EX_FRAME,
                       kColumns, kListMode);
    const HWND list = gui_sheet_ctrl(dlg, CHANCHK_SCROLL_ID);
    if (gui_window_valid(list)) SetWindowBkColor(list, gui_look_pixel(COLOR_PAGE));
    gui_sheet_create_rows(dlg);
}

// The boxes belong to the scroll window, not to the dialog, so the box is asked for there by id.
// Channels count from 1: channel 1 has CHANCHK_FIRST_ID itself, channel 3 the id two above it. A
// source of 0 or less locks no box, so callers must test the handle.
HWND SourceBox(HWND dlg) {
    if (g_copychan_src_chan <= 0) return HWND_INVALID;
    const HWND list = gui_sheet_ctrl(dlg, CHANCHK_SCROLL_ID);
    return gui_window_valid(list) ? static_cast<HWND>(mg_SendMessage(
                                        list, SCROLLWND_GETCTRL,
                                        static_cast<WPARAM>(CHANCHK_FIRST_ID - 1 + g_copychan_src_chan), 0))
                                  : HWND_INVALID;
}

// The channel copied from cannot be ticked by itself.
void gui_copychan_prepare(HWND dlg) {
    big_bit_zero(&g_copychan_result);
    gui_chanchk_clear(dlg);
    const HWND box = SourceBox(dlg);
    if (gui_window_valid(box)) mg_SendMessage(box, MSG_ENABLE, 0, 0);
    gui_ctrl_focus(dlg, COPYCHAN_CANCEL);
}

void OnOk(HWND dlg, int) {
    // The ticks are read before the close, while the boxes are still there.
    gui_chanchk_get(dlg, &g_copychan_result);
    gui_sheet_close(dlg, 0);
}

void OnCancel(HWND dlg, int) {
    big_bit_zero(&g_copychan_result);
    gui_sheet_close(dlg, 0);
}

// "all" ticks the source channel's box too: a disabled box takes no tick,
// so it is enabled for the moment of the tick.
void OnAll(HWND dlg, int id) {
    gui_chanchk_on_all_click(dlg, static_cast<WPARAM>(id));
    const HWND box = SourceBox(dlg);
    if (id != CHANCHK_ALL_ID || !gui_window_valid(box)) return;
    const HWND all = gui_sheet_ctrl(dlg, CHANCHK_SCROLL_ID);
    const auto allBox = static_cast<HWND>(mg_SendMessage(all, SCROLLWND_GETCTRL, CHANCHK_ALL_ID, 0));
    // Read after the click has been handled, so the source's box follows the new state; only the
    // lowest bit of the answer counts as the tick.
    const bool on = gui_window_valid(allBox) && (mg_SendMessage(allBox, BUTTON_GETCHECK, 0, 0) & 1);
    mg_SendMessage(box, MSG_ENABLE, 1, 0);
    mg_SendMessage(box, BUTTON_SETCHECK, on ? 1 : 0, 0);
    mg_SendMessage(box, MSG_ENABLE, 0, 0);
}
void OnBox(HWND dlg, int id) { gui_chanchk_on_item_click(dlg, static_cast<WPARAM>(id)); }

// Left and Right are taken and do nothing: the ticks stay as they are.
const SheetKeyRow kKeys[] = {
    {PAGE_KEY_LEFT, KEY_CALLS, nullptr},
    {PAGE_KEY_RIGHT, KEY_CALLS, nullptr},
};

// The fourth value ends a range of ids: one row serves both "all" ids, which is why OnAll tests
// which one it got, and one row serves the channel boxes up to COPYCHAN_LAST_BOX.
const SheetCommand kCommands[] = {
    {COPYCHAN_OK, NOTIFY_ANY, OnOk},
    {COPYCHAN_CANCEL, NOTIFY_ANY, OnCancel},
    {CHANCHK_ALL2_ID, 0, OnAll, CHANCHK_ALL_ID},
    {CHANCHK_FIRST2_ID, 0, OnBox, COPYCHAN_LAST_BOX},
};

const SheetDef kSheet = SheetDef(K::win_copychan, SHEET_MODAL, SHEET_CENTRED)
                            .styled(ST_DIALOG, EX_DIALOG_FRAMED)
                            .painted(BACK_BUTTON_BAR)
                            .rows(kRows)
                            .rows_by_step()
                            .commands(kCommands)
                            .create_controls(gui_copychan_create)
                            .on_init(gui_copychan_prepare)
                            .keys(kKeys);

}  // namespace

int gui_copychan_open(HWND owner, int source) {
    // Set before the sheet opens, because the init step finds the box to disable from it.
    g_copychan_src_chan = source;
    big_bit_zero(&g_copychan_result);
    gui_sheet_open(kSheet, gui_copychan_proc, owner);
    return 0;
}

LRESULT gui_copychan_proc(HWND dlg, UINT message, WPARAM wParam, LPARAM lParam) {
    return gui_sheet_proc(kSheet, dlg, message, wParam, lParam);
}
