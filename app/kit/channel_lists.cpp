// Channel check lists, the channel combobox and the channel filter list.
#include "app/kit/channel_lists.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <vector>

#include "app/kit/draw_helpers.h"
#include "app/kit/output_context.h"
#include "app/kit/sheet_widgets.h"
#include "app/kit/value_formats.h"
#include "backend/sc_interface.h"
#include "button.h"
#include "combobox.h"
#include "container.h"
#include "dialog.h"
#include "listbox.h"
#include "message.h"
#include "window_attributes.h"
#include "window_show_move.h"

// Entry 0 stands for the "[All] Camera" item and entries 17 to 64 stay 0. Entry 1 is 0 as well, as
// the index of channel 1, so a 0 doesn't mark an unused entry.
int32_t g_chan_filter_map[65];

namespace {

constexpr int kChannels = 16;
constexpr DWORD kListStyle = 0x48408000u;
constexpr DWORD kListScrollStyle = 0x48488000u;  // with the vertical scroll bar
constexpr DWORD kAllBoxStyle = 0x48004003u;
constexpr DWORD kBoxStyle = 0x48000003u;
constexpr int kMinHeight = 72;

struct Cell {
    int x, y, w, h;
};

Cell Key(const char* section, const char* key) {
    Cell c{};
    gui_res_rect(section, key, &c.x, &c.y, &c.w, &c.h);
    return c;
}

// Folds both failure values, 0 and HWND_INVALID, into HWND_INVALID, so the callers have one value
// to test.
HWND ScrollWindow(HWND dialog) {
    const HWND scroll = mg_GetDlgItem(dialog, CHANCHK_SCROLL_ID);
    return scroll && scroll != HWND_INVALID ? scroll : HWND_INVALID;
}

// The boxes belong to the scroll window's container, so the scroll window is asked for them, not
// the dialog. A channel that was left out of the list gives HWND_INVALID, which Checked reads as
// unchecked and Check ignores. That lets the loops run over all 16 channels whatever is listed.
HWND Box(HWND scroll, int id) {
    const auto box = static_cast<HWND>(mg_SendMessage(scroll, SCROLLWND_GETCTRL, static_cast<WPARAM>(id), 0));
    return box && box != HWND_INVALID ? box : HWND_INVALID;
}

bool Checked(HWND box) { return box != HWND_INVALID && mg_SendMessage(box, BUTTON_GETCHECK, 0, 0) == 1; }

void Check(HWND box, bool on) {
    if (box != HWND_INVALID) mg_SendMessage(box, BUTTON_SETCHECK, on ? 1 : 0, 0);
}

void CheckChannels(HWND scroll, bool on) {
    for (int n = 1; n <= kChannels; n++) Check(Box(scroll, CHANCHK_FIRST_ID + n - 1), on);
}

// A command carries the notification code in its high word and the control id in the low one, and
// a click has code 0. So 4224 is a click on the first channel box, while 0x10000 + 4224 is another
// notification and is refused. After this test the whole value can be used as the id.
bool IsClick(WPARAM command) { return command < 0x10000; }

// Channel n is bit n - 1 in both sets. In user mode a channel needs both bits: rights to channels
// 1, 2 and 3 on a device with 2, 3 and 4 list 2 and 3. In other modes the sets stay empty and are
// not consulted.
std::vector<int> ListedChannels(int mode) {
    std::vector<int> channels;
    ChannelSet rights{}, device{};
    if (mode == CHANCHK_MODE_USER) {
        gui_user_rights_get(static_cast<uint32_t>(g_login_user[gui_output_cur_slot()]), &rights, -1);
        sc_get_dev_chan_set(&device);
    }
    for (int n = 1; n <= kChannels; n++)
        if (mode != CHANCHK_MODE_USER || (big_bit_check(&rights, n - 1) && big_bit_check(&device, n - 1)))
            channels.push_back(n);
    return channels;
}

// Top of the cell at position k, counted from 0. With 6 columns, k = 7 is in row 1, at item.y +
// item.h. columns must not be 0.
int CellY(int k, int columns, const Cell& item) { return (k / columns) * item.h + item.y; }

// The list's height: the layout's once an item reaches its bottom (then it
// scrolls), else just below the last row.
int ListHeight(int count, int columns, const Cell& item, const Cell& list, bool* scrolls) {
    *scrolls = false;
    // With cells 30 high starting at y 10, 6 columns and 16 items, the rows start at 10, 40 and
    // 70. The last row needs 30 + 10 + 70 = 110, so a layout height of 100 makes the list scroll
    // at 100, while one of 200 gives 30 + 22 + 70 = 122 without scrolling. An empty list takes the
    // cell height plus 22, or kMinHeight if that is larger.
    for (int k = 0; k < count; k++)
        if (item.h + 10 + CellY(k, columns, item) >= list.h) {
            *scrolls = true;
            return list.h;
        }
    const int last = count > 0 ? CellY(count - 1, columns, item) : 0;
    return std::max(item.h + 22 + last, kMinHeight);
}

// Position and width come from the layout, but the height is the one already worked out by the
// caller. HWND_INVALID means the window could not be created, and no boxes may be added then.
HWND CreateList(HWND owner, DWORD style, DWORD exStyle, const Cell& list, int height) {
    const HWND scroll = mg_CreateWindowEx("scrollwnd", "", style, exStyle, CHANCHK_SCROLL_ID, list.x, list.y, list.w,
                                          height, owner, 0);
    if (scroll == HWND_INVALID) return scroll;
    mg_SendMessage(scroll, SCROLLWND_SETCALLBACK, 0, reinterpret_cast<LPARAM>(gui_default_container_proc));
    return scroll;
}

void AddBox(HWND scroll, DWORD style, DWORD exStyle, int id, const char* caption, int x, int y, int w, int h) {
    CtrlTemplate box{"button", style, x, y, w, h, id, caption, 0, exStyle};
    // The message is sent, not posted, so the local template is still alive while the scroll
    // window handles it.
    mg_SendMessage(scroll, SCROLLWND_ADDCTRLS, 1, reinterpret_cast<LPARAM>(&box));
}

void AddChannelBoxes(HWND scroll, const std::vector<int>& channels, int columns, const Cell& item, DWORD exStyle) {
    for (size_t k = 0; k < channels.size(); k++) {
        char caption[16];
        gui_chan_label(channels[k], caption);
        const int i = static_cast<int>(k);
        // The id follows the channel and the cell follows the position. If channel 5 is second in
        // the list, its box is 4224 + 4 = 4228 in cell 1. This keeps reading and setting by
        // channel number right when some channels are left out.
        AddBox(scroll, kBoxStyle, exStyle, CHANCHK_FIRST_ID + channels[k] - 1, caption,
               (i % columns) * item.w + item.x, CellY(i, columns, item), item.w, item.h);
    }
}

void FinishList(HWND scroll, size_t count, int columns, const Cell& item, const Cell& list) {
    // An empty list is hidden, not destroyed. This also avoids asking CellY for position -1.
    if (count == 0) {
        mg_ShowWindow(scroll, MG_SW_HIDE);
        return;
    }
    // The content ends 10 below the last row, the same margin ListHeight tests with, so the
    // content reaches the layout height exactly when the list was given its scroll bar.
    const int last = CellY(static_cast<int>(count) - 1, columns, item);
    mg_SendMessage(scroll, SCROLLED_SETCONTSIZE, static_cast<WPARAM>(list.w), item.h + 10 + last);
    mg_SendMessage(scroll, SCROLLED_SETCONTPOS, 0, 0);
}

// "[D1] name", or the "all_ipc" caption and the number when the name is
// not available.
void ChannelText(int channel, char* out, size_t size) {
    char label[16], name[64];
    gui_chan_label(channel, label);
    if (gui_chan_name_get(sizeof name, name, channel) == 0)
        std::snprintf(out, size, "[%s] %s", label, name);
    else
        std::snprintf(out, size, "%s %d", gui_res_caption("commons", "all_ipc"), channel);
}

}  // namespace

LRESULT gui_default_container_proc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    return DefaultContainerProc(hwnd, message, wParam, lParam);
}

void gui_chanchk_create(HWND owner, const char* section, const char* allKey, const char* listKey,
                        const char* itemKey, DWORD exStyle, int columns, int mode) {
    if (!section || !itemKey) return;
    // Keeps the divisions by columns in CellY and the cell placement valid.
    if (columns < 1) columns = 1;
    const std::vector<int> channels = ListedChannels(mode);
    const Cell item = Key(section, itemKey), list = Key(section, listKey);
    // The scroll bar is part of the style given at creation, so the height and the need to scroll
    // are settled before the window is made.
    bool scrolls = false;
    int height = std::max(item.h + 22, kMinHeight);
    if (allKey) height = ListHeight(static_cast<int>(channels.size()), columns, item, list, &scrolls);
    const HWND scroll = CreateList(owner, scrolls ? kListScrollStyle : kListStyle, exStyle, list, height);
    if (scroll == HWND_INVALID) return;
    if (allKey && !channels.empty()) {
        const Cell all = Key(section, allKey);
        // The "all" box takes its x and size from its own key but its y from the first cell, which
        // keeps it level with the first row.
        AddBox(scroll, kAllBoxStyle, 0, CHANCHK_ALL_ID, gui_res_caption(section, allKey), all.x, item.y, all.w, all.h);
        AddChannelBoxes(scroll, channels, columns, item, exStyle);
    }
    FinishList(scroll, channels.size(), columns, item, list);
}

// Lists all 16 channels whatever the logged-in user may use. There is no "all" box here, so
// gui_chanchk_set and gui_chanchk_clear simply find none to change.
void gui_userright_chanchk_create(HWND dialog) {
    constexpr int kColumns = 6;
    constexpr DWORD kExStyle = 0xf00000u;
    const Cell item = Key("userright", "cam_camera"), list = Key("userright", "cam_chkbox_rect");
    std::vector<int> channels;
    for (int n = 1; n <= kChannels; n++) channels.push_back(n);
    bool scrolls = false;
    const int height = ListHeight(kChannels, kColumns, item, list, &scrolls);
    const HWND scroll = CreateList(dialog, scrolls ? kListScrollStyle : kListStyle, kExStyle, list, height);
    if (scroll == HWND_INVALID) return;
    SetWindowBkColor(scroll, gui_screen_pixel(255, 255, 255));
    AddChannelBoxes(scroll, channels, kColumns, item, kExStyle);
    FinishList(scroll, channels.size(), kColumns, item, list);
}

// Channels without a box come back clear, just like unchecked ones, so the result can't tell an
// unlisted channel from one the user has unchecked.
ChannelSet* gui_chanchk_get(HWND dialog, ChannelSet* out) {
    if (!out) return out;
    big_bit_zero(out);
    const HWND scroll = ScrollWindow(dialog);
    if (scroll == HWND_INVALID) return out;
    for (int n = 1; n <= kChannels; n++)
        if (Checked(Box(scroll, CHANCHK_FIRST_ID + n - 1))) big_bit_set(out, static_cast<uint32_t>(n - 1));
    return out;
}

int gui_chanchk_set(HWND dialog, ChannelSet set) {
    const HWND scroll = ScrollWindow(dialog);
    if (scroll == HWND_INVALID) return -1;
    Check(Box(scroll, CHANCHK_ALL2_ID), true);
    bool all = true;
    for (int n = 1; n <= kChannels; n++) {
        const bool on = big_bit_check(&set, static_cast<uint32_t>(n - 1));
        // Counted over the set's 16 bits, not over the boxes shown: a list of four channels, with
        // just those four in the set, leaves the "all" box unchecked.
        all = all && on;
        Check(Box(scroll, CHANCHK_FIRST_ID + n - 1), on);
    }
    Check(Box(scroll, CHANCHK_ALL_ID), all);
    return 0;
}

void gui_chanchk_clear(HWND dialog) {
    const HWND scroll = ScrollWindow(dialog);
    if (scroll == HWND_INVALID) return;
    Check(Box(scroll, CHANCHK_ALL2_ID), false);
    Check(Box(scroll, CHANCHK_ALL_ID), false);
    CheckChannels(scroll, false);
}

// The sheet passes its container commands to this and to gui_chanchk_on_item_click alike, so ids
// other than CHANCHK_ALL_ID must fall through without effect.
void gui_chanchk_on_all_click(HWND dialog, WPARAM command) {
    const HWND scroll = ScrollWindow(dialog);
    if (!IsClick(command) || scroll == HWND_INVALID) return;
    const int id = static_cast<int>(command);
    const bool on = Checked(Box(scroll, id));
    if (id == CHANCHK_ALL_ID) CheckChannels(scroll, on);
}

void gui_chanchk_set_all_from(HWND dialog, WPARAM command) {
    const HWND scroll = ScrollWindow(dialog);
    if (!IsClick(command) || scroll == HWND_INVALID) return;
    // This box sits on the dialog itself, so it is looked up there and not in the scroll window.
    // If it is missing it counts as unchecked, and the channels are cleared.
    const HWND all = mg_GetDlgItem(dialog, static_cast<int>(command));
    CheckChannels(scroll, all && all != HWND_INVALID && Checked(all));
}

void gui_chanchk_on_item_click(HWND dialog, WPARAM command) {
    const HWND scroll = ScrollWindow(dialog);
    if (!IsClick(command) || scroll == HWND_INVALID) return;
    const int id = static_cast<int>(command);
    const HWND box = Box(scroll, id);
    // Checking a box changes nothing else, even when it was the last one unchecked: the "all" box
    // is not set again from here.
    if (box == HWND_INVALID || Checked(box)) return;
    // Ids 4224 to 4287 belong to the list's "all" box and 4192 to 4223 to the second one. The
    // "all" boxes themselves, 4177 and 4176, lie below both ranges, so unchecking them does not
    // come back here as a channel.
    if (id >= CHANCHK_FIRST_ID && id < CHANCHK_FIRST_ID + 64)
        Check(Box(scroll, CHANCHK_ALL_ID), false);
    else if (id >= CHANCHK_FIRST2_ID && id < CHANCHK_FIRST_ID)
        Check(Box(scroll, CHANCHK_ALL2_ID), false);
}

int gui_chan_combo_fill(HWND dialog, int combo, int mode) {
    mg_SendDlgItemMessage(dialog, combo, COMBOBOX_REMOVEALL, 0, 0);
    const bool every = mode == CHAN_COMBO_MODE_ALL || mode == CHAN_COMBO_MODE_ALL2;
    ChannelSet device{};
    if (!every) sc_get_dev_chan_set(&device);
    int first = -1;
    for (int n = 1; n <= kChannels; n++) {
        // Skipped channels make positions and channels differ: a device with channels 1 and 3 gets
        // two items carrying 1 and 3. Callers should go by the item data, not by the position.
        if (!every && !big_bit_check(&device, static_cast<uint32_t>(n - 1))) continue;
        char text[128];
        ChannelText(n, text, sizeof text);
        mg_SendDlgItemMessage(dialog, combo, COMBOBOX_ADDITEM_FILL1, static_cast<WPARAM>(n),
                              reinterpret_cast<LPARAM>(text));
        if (first < 0) first = n;
    }
    // In the two modes that list everything this is 1, as no channel is skipped.
    return every ? first : -1;
}

int gui_chan_filter_list_fill(HWND dialog, ChannelSet set) {
    mg_SendDlgItemMessage(dialog, CHAN_FILTER_LIST_ID, COMBOBOX_REMOVEALL, 0, 0);
    std::memset(g_chan_filter_map, 0, sizeof g_chan_filter_map);
    bool all = true;
    for (uint32_t n = 0; n < kChannels; n++) all = all && big_bit_check(&set, n);
    // The head takes item 0, so channel n becomes item n and matches entry n of g_chan_filter_map.
    // Its check mark is worked out beforehand from all 16 bits.
    ListBoxItemInfo head{"[All] Camera", all ? LBIIF_CHECKED : 0u, nullptr};
    mg_SendDlgItemMessage(dialog, CHAN_FILTER_LIST_ID, COMBOBOX_ADDITEM_FILL1, 0, reinterpret_cast<LPARAM>(&head));
    for (int n = 1; n <= kChannels; n++) {
        char text[128];
        ChannelText(n, text, sizeof text);
        ListBoxItemInfo item{text, big_bit_check(&set, static_cast<uint32_t>(n - 1)) ? LBIIF_CHECKED : 0u, nullptr};
        mg_SendDlgItemMessage(dialog, CHAN_FILTER_LIST_ID, COMBOBOX_ADDITEM_FILL1, static_cast<WPARAM>(n),
                              reinterpret_cast<LPARAM>(&item));
        g_chan_filter_map[n] = n - 1;
    }
    return all ? 1 : 0;
}
