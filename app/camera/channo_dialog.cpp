// The channel number dialog.
#include "app/camera/channo_dialog.h"

#include <algorithm>
#include <cstdio>

#include "app/camera/layout_keys.h"
#include "app/kit/channel_lists.h"
#include "app/kit/dialog_background.h"
#include "app/kit/sheet.h"
#include "app/kit/sheet_verbs.h"
#include "app/kit/sheet_widgets.h"
#include "backend/sc_interface.h"
#include "button.h"
#include "container.h"
#include "message.h"
#include "message_box.h"
#include "window.h"
#include "window_attributes.h"
#include "window_show_move.h"

// Shows a scrollable set of numbered channel boxes and returns the ticked ones as a bit mask, bit
// 0 standing for channel 1. The caller talks to it through these globals: the count and the used
// mask must be set before gui_channoset_open, which itself stores only the mode and the channel,
// and g_channo_result holds the answer after closing. The list is built first, sized to the number
// of channels, and gui_channo_init then ticks and enables the boxes by mode. Only OK leaves a
// mask; closing in another way leaves 0.
int32_t g_channo_mode;
int32_t g_channo_value = 1;
int32_t g_channo_count;
uint64_t g_channo_used_mask;
uint64_t g_channo_result;

namespace {

using K = layout::channoset;

constexpr int kSmallHeight = 72;  // of a list shorter than 60 pixels

const SheetCtrl kRows[] = {
    {K::ok, CHANNO_OK, "button", ST_PUSH, EX_PUSH, LOOK_PUSH_PRIMARY},
};
// Two variants of the same control, without and with a scroll bar; gui_channo_create_list makes
// one of them, depending on whether the boxes fit.
const SheetCtrl kListRow = {K::channo_chkbox_rect, CHANNO_SCROLL, "scrollwnd", ST_SCROLL_BOXES, EX_NONE,
                            LOOK_PLAIN, {}, {}, -1, true};
const SheetCtrl kListRowBar = {K::channo_chkbox_rect, CHANNO_SCROLL, "scrollwnd", ST_SCROLL_BOXES_BAR, EX_NONE,
                               LOOK_PLAIN, {}, {}, -1, true};

// Limits the count wherever boxes are made or read, so box ids stay inside the range the command
// table covers and a negative count means none.
int Count() { return std::clamp<int>(g_channo_count, 0, CHANNO_MAX); }

// Boxes are children of the scrolled list, so x and y are positions in its content and not in the
// dialog.
void AddBox(HWND list, int id, DWORD style, const char* caption, int x, int y, int w, int h) {
    CtrlTemplate t{};
    t.class_name = "button";
    t.dwStyle = style;
    t.x = x, t.y = y, t.w = w, t.h = h;
    t.id = id;
    t.caption = caption;
    mg_SendMessage(list, SCROLLWND_ADDCTRLS, 1, reinterpret_cast<LPARAM>(&t));
}

// OK hands back the ticked boxes; any other close (Cancel, Esc) an empty mask.
bool g_channo_ok;

void OnOk(HWND dlg, int) {
    // The boxes are read before the close is sent, while they still exist; the flag must be set
    // before it too, as OnClose tests it.
    g_channo_result = gui_channo_get_mask(dlg);
    g_channo_ok = true;
    mg_SendMessage(dlg, MSG_CLOSE, 0, 1);
}

void OnClose(HWND) {
    if (!g_channo_ok) g_channo_result = 0;
}

void OnAll(HWND dlg, int) { gui_channo_on_all(dlg); }

// Unticking a channel unticks the select-all box.
void OnBox(HWND dlg, int id) {
    // The command row covers CHANNO_MAX ids, so ids past the current count are ignored. Ticking
    // the last open box does not tick select-all.
    if (id < CHANNO_FIRST + Count() && !gui_ctrl_checked(dlg, id)) gui_ctrl_set_check(dlg, CHANNO_ALL, false);
}

void OnCreate(HWND dlg) {
    // The flag survives from the previous opening, so without this reset a Cancel after an earlier
    // OK would keep the old mask.
    g_channo_ok = false;
    gui_channo_create(dlg);
}

const SheetCommand kCommands[] = {
    {CHANNO_OK, BUTTON_N_CLICKED, OnOk},
    {IDCANCEL, NOTIFY_ANY, gui_sheet_cancel},
    // The boxes inside the scrolled area report by MSG_CONTAINER_COMMAND.
    {CHANNO_ALL, 0, OnAll},
    {CHANNO_FIRST, 0, OnBox, CHANNO_FIRST + CHANNO_MAX - 1},
};

const SheetDef kSheet = SheetDef(K::win_channo, SHEET_MODAL, SHEET_CENTRED_ON_OUTPUT)
                            .styled(ST_DIALOG, EX_FRAME)
                            .painted(BACK_BUTTON_BAR)
                            .rows(kRows)
                            .commands(kCommands)
                            .close_code_in_data()
                            .create_controls(OnCreate)
                            .on_init(gui_channo_init)
                            .on_close(OnClose);

}  // namespace

// The return value is 0 however the dialog was closed; the outcome is in g_channo_result, where 0
// means cancelled or nothing ticked.
int gui_channoset_open(int mode, int channel, HWND owner) {
    g_channo_mode = mode;
    g_channo_value = channel;
    gui_sheet_open(kSheet, gui_channoset_proc, owner);
    return 0;
}

LRESULT gui_channoset_proc(HWND dlg, UINT message, WPARAM wParam, LPARAM lParam) {
    return gui_sheet_proc(kSheet, dlg, message, wParam, lParam);
}

void gui_channo_create(HWND dlg) {
    gui_channo_create_list(dlg);
    const HWND list = gui_sheet_ctrl(dlg, CHANNO_SCROLL);
    // With no channels or no layout rectangle there is no list, hence the check.
    if (gui_window_valid(list)) SetWindowBkColor(list, gui_look_pixel(COLOR_PAGE));
}

void gui_channo_create_list(HWND dlg) {
    int x, y, w, h, X, Y, W, H;
    if (!gui_res_rect(K::SECTION, K::channo_chkbox_rect.name, &X, &Y, &W, &H) || Count() == 0) return;
    gui_res_rect(K::SECTION, K::channo_chan.name, &x, &y, &w, &h);
    const int count = Count();
    // Full rows first, then one more for a remainder. If a row held 4 boxes, 10 channels would
    // need 2 full rows and a partial one: y + 3 * h + 10.
    int content = y + h * (count / CHANNO_PER_ROW) + 10;
    if (count % CHANNO_PER_ROW) content += h;
    const bool fits = content < H;
    const HWND list = gui_sheet_create_row(dlg, fits ? kListRow : kListRowBar, nullptr);
    if (!gui_window_valid(list)) return;
    // Shrinks the list to its content when it fits: a content of 50 gives 72, one of 100 gives
    // 112. Otherwise it takes the whole layout height and scrolls.
    const int height = fits ? (content < 60 ? kSmallHeight : content + 12) : H;
    mg_MoveWindow(list, X, Y, W, height, FALSE);
    mg_SendMessage(list, SCROLLWND_SETCALLBACK, 0, reinterpret_cast<LPARAM>(gui_default_container_proc));
    int ax, ay, aw, ah;
    gui_res_rect(K::SECTION, K::channo_all.name, &ax, &ay, &aw, &ah);
    AddBox(list, CHANNO_ALL, ST_CHECK_CAPTIONED, gui_res_caption(K::SECTION, K::channo_all.name), ax, ay, aw, ah);
    int lastY = y;
    for (int i = 0; i < count; i++) {
        char caption[8];
        std::snprintf(caption, sizeof caption, "%d", i + 1);
        // Integer division gives the row and the remainder the column. The last value stays in
        // lastY and sets the content height after the loop.
        lastY = y + (i / CHANNO_PER_ROW) * h;
        AddBox(list, CHANNO_FIRST + i, ST_CHECK, caption, x + (i % CHANNO_PER_ROW) * w, lastY, w, h);
    }
    mg_SendMessage(list, SCROLLED_SETCONTSIZE, static_cast<WPARAM>(W), lastY + h + 10);
    mg_SendMessage(list, SCROLLED_SETCONTPOS, 0, 0);
}

void gui_channo_init(HWND dlg) {
    IpcChannelParam camera{};
    // Mode 1 needs the camera's present channel; if it cannot be read, the boxes keep the state
    // they were created in.
    if (g_channo_mode == 1) {
        int32_t n = 0;
        if (sc_if_get_ipc_cfg(&camera, &n) != 0) return;
    }
    int used = 0, inSet = 0;
    for (int i = 0; i < Count(); i++) {
        const bool bit = (g_channo_used_mask >> i) & 1u;
        used += bit;
        const int box = CHANNO_FIRST + i;
        // In mode 0 every box starts ticked and those in the used mask are locked. In other modes
        // the mask means the reverse: only its channels can be chosen, and the camera's own
        // channel is ticked.
        if (g_channo_mode == 0) {
            gui_ctrl_set_check(dlg, box, true);
            gui_ctrl_enable(dlg, box, !bit);
        } else {
            inSet += bit;
            gui_ctrl_enable(dlg, box, bit);
            gui_ctrl_set_check(dlg, box, bit && camera.channel == i + 1);
        }
    }
    if (g_channo_mode == 0) {
        gui_ctrl_set_check(dlg, CHANNO_ALL, true);
        // With every channel in use there is nothing left to toggle, so select-all is locked as
        // well.
        gui_ctrl_enable(dlg, CHANNO_ALL, used < Count());
    } else {
        // Ticked when the mask holds a single channel. With channels 1 and 3 in the mask inSet is
        // 2, so it starts unticked.
        gui_ctrl_set_check(dlg, CHANNO_ALL, inSet == 1);
        gui_ctrl_enable(dlg, CHANNO_ALL, true);
    }
}

// Reads the tick and not the enabled state, so in mode 0 the locked boxes of used channels are
// part of the mask. The 64-bit one keeps shifts past bit 31 valid.
uint64_t gui_channo_get_mask(HWND dlg) {
    uint64_t mask = 0;
    for (int i = 0; i < Count(); i++)
        if (gui_ctrl_checked(dlg, CHANNO_FIRST + i)) mask |= uint64_t{1} << i;
    return mask;
}

// Copies the state of select-all to the boxes the user could change by hand.
void gui_channo_on_all(HWND dlg) {
    const bool on = gui_ctrl_checked(dlg, CHANNO_ALL);
    for (int i = 0; i < Count(); i++) {
        // A channel in use stays as it is.
        if (mg_IsWindowEnabled(gui_sheet_ctrl(dlg, CHANNO_FIRST + i))) gui_ctrl_set_check(dlg, CHANNO_FIRST + i, on);
    }
}
