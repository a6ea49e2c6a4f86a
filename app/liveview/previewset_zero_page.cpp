// The channel-zero settings page: its switch, frame rate and bit rate, the
// carry-over between a listed and a custom rate, and Apply's check.
#include "app/liveview/previewset_zero_page.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "app/kit/layout_keys.h"
#include "app/kit/message_hints.h"
#include "app/kit/output_context.h"
#include "app/kit/sheet_page.h"
#include "app/kit/sheet_verbs.h"
#include "app/kit/sheet_widgets.h"
#include "app/kit/value_formats.h"
#include "app/liveview/layout_keys.h"
#include "backend/sc_interface.h"
#include "button.h"
#include "combobox.h"
#include "edit.h"
#include "message.h"
#include "message_box.h"
#include "outputs.h"
#include "window_attributes.h"
#include "window_show_move.h"

// Shows the stored channel-zero settings on a page, tracks the user's changes and checks them on
// Apply. Showing the page runs gui_zero_refresh, which reads the record, fills the lists, selects
// the stored values and then posts MSG_ZERO_LOADED to itself. Until that message arrives g_loading
// is above zero, and the change handlers do not take the load's own selections for the user's.
// Later changes arm the Apply button, and gui_zero_apply acts on what gui_zero_check returns. The
// globals below hold the bit-rate mode and the value each mode had when it was last left.
int32_t g_zero_bitrate_mode, g_zero_list_index = 22, g_zero_custom_rate = 1792;

namespace {

// Loads whose notifications are still on their way: their selections are
// not the user's.
int g_loading;

using K = layout::systemmanagewin_previewset_zero;
using C = layout::commons;

constexpr uint32_t kCustomBit = 1u << 31;
// Byte offsets into the record's data. The frame-rate offset must stay a multiple of 4, because
// kFields turns it into an index of 32-bit words: 12 / 4 = 3.
constexpr int kEnableOffset = 0, kBitrateOffset = 8, kFrameOffset = 12;

// The styles here are just the starting state: gui_zero_show_mode decides which of the two
// bit-rate controls is visible, and EnableRates which controls are greyed.
const SheetCtrl kRows[] = {
    {K::zero_apply, ZERO_APPLY, "button", ST_PUSH, EX_PUSH, LOOK_PUSH_PRIMARY},
    {K::zeroenable_title, gui_caption_id(ZERO_ENABLE), "static", ST_FIELD_TITLE, EX_FRAME},
    {K::zeroenable, ZERO_ENABLE, "button", ST_CHECK, EX_FRAME},
    {K::zeroframe_title, gui_caption_id(ZERO_FRAME), "static", ST_FIELD_TITLE_DISABLED, EX_FRAME},
    gui_field(K::zeroframe, ZERO_FRAME, "combobox", ST_COMBO_LIST, EX_FRAME),
    {K::zerobitratemode_title, gui_caption_id(ZERO_MODE), "static", ST_FIELD_TITLE_DISABLED, EX_FRAME},
    gui_field(K::zerobitratemode, ZERO_MODE, "combobox", ST_COMBO_LIST, EX_FRAME),
    {K::zerobitrate_title, gui_caption_id(ZERO_BITRATE), "static", ST_FIELD_TITLE_DISABLED, EX_FRAME},
    gui_field(K::zerobitrate, ZERO_BITRATE, "combobox", ST_COMBO_LIST, EX_FRAME),
    {K::zerocustom_title, gui_caption_id(ZERO_CUSTOM), "static", ST_FIELD_TITLE_DISABLED, EX_FRAME},
    gui_limited(gui_field(K::zerocustom, ZERO_CUSTOM, "sledit", ST_EDIT_DIGITS_HIDDEN), 8),
};

// The switch byte and the frame-rate word of the channel-zero record (its
// bytes from the start); the bit rate is the list's index or a custom rate
// by its mode (gui_zero_show_mode).
static_assert(offsetof(ZeroChanCfg, data) == 0 && kFrameOffset % 4 == 0, "fields by index");
// The same table serves gui_sheet_load in the refresh and gui_sheet_store in the check, so a field
// added here is both shown and written back.
const SheetBinding kFields[] = {
    {ZERO_ENABLE, gui_field_at<uint8_t>(kEnableOffset), SHOW_CHECK},
    {ZERO_FRAME, gui_field_at<uint32_t>(kFrameOffset / 4), SHOW_ITEM_VALUE},
};

// The copy through memcpy needs no alignment of data + offset and breaks no aliasing rule. The
// four bytes are taken in the machine's own order.
uint32_t Word(const ZeroChanCfg& cfg, int offset) {
    uint32_t v;
    std::memcpy(&v, cfg.data + offset, sizeof v);
    return v;
}

// The loop relies on ZERO_FRAME, ZERO_MODE, ZERO_BITRATE and ZERO_CUSTOM having consecutive ids
// (20458 to 20461). An id put between them would be enabled and greyed along with the rates.
void EnableRates(HWND page, bool on) {
    for (int id = ZERO_FRAME; id <= ZERO_CUSTOM; id++) {
        gui_ctrl_enable(page, gui_caption_id(id), on);
        gui_ctrl_enable(page, id, on);
    }
}

// While a load is pending this does nothing, so filling the page does not make Apply available.
void Arm(HWND page) {
    if (g_loading == 0) gui_sheet_arm_apply(g_zero_sheet, page, 1);
}

void OnApply(HWND page, int) { gui_zero_apply(page, g_MainOutput); }

// The rates follow the switch even during a load; just the arming is held back, inside Arm.
void gui_zero_on_enable(HWND page, int) {
    EnableRates(page, gui_ctrl_checked(page, ZERO_ENABLE));
    Arm(page);
}

// The early return matters: a load selects a mode too, and handling that here would replace
// g_zero_custom_rate with the custom field's text and enable the rates even when channel zero is
// off.
void gui_zero_on_mode(HWND page, int) {
    if (g_loading) return;
    g_zero_bitrate_mode = static_cast<int32_t>(gui_ctrl_selected(page, ZERO_MODE));
    // The null word asks for the carried-over value, since the record knows nothing of a change
    // just made on the page.
    gui_zero_show_mode(page, nullptr, 1);
    Arm(page);
}

void OnChange(HWND page, int) { Arm(page); }

// The record is read again at each showing, so changes that were not applied are dropped.
void OnShow(HWND page) { gui_zero_refresh(page, g_MainOutput); }

// The left arrow gives the menu's tree the focus; other keys go on.
void gui_zero_on_key(HWND page, int) { gui_sheet_page_key_proc(page, PAGE_KEY_LEFT); }
const SheetKeyRow kKeys[] = {{PAGE_KEY_LEFT, KEY_CALLS, gui_zero_on_key}};

// A counter instead of a flag lets two loads overlap: after two refreshes in a row the guard lasts
// until the second message. The test keeps a stray message from taking the count below zero.
LRESULT OnLoaded(HWND, WPARAM, LPARAM) {
    if (g_loading > 0) g_loading--;
    return 0;
}
const SheetMessage kMessages[] = {{MSG_ZERO_LOADED, OnLoaded}};

const SheetCommand kCommands[] = {
    {ZERO_APPLY, NOTIFY_ANY, OnApply},
    {ZERO_ENABLE, NOTIFY_ANY, gui_zero_on_enable},
    {ZERO_FRAME, COMBOBOX_N_SELECTED, OnChange},
    {ZERO_MODE, COMBOBOX_N_SELECTED, gui_zero_on_mode},
    {ZERO_BITRATE, COMBOBOX_N_SELECTED, OnChange},
    {ZERO_CUSTOM, SLEDIT_N_CHANGE, OnChange},
};

}  // namespace

// The page's controls, from its table.
void gui_zero_create(HWND page) { gui_sheet_create_rows(page); }

const SheetDef g_zero_sheet = SheetDef(K::zero_apply, SHEET_PAGE, SHEET_AT_LAYOUT)
                                  .painted(BACK_PAGE)
                                  .apply_button(ZERO_APPLY)
                                  .rows(kRows)
                                  .rows_by_step()
                                  .create_controls(gui_zero_create)
                                  .commands(kCommands)
                                  .bindings(kFields)
                                  .on_show(OnShow)
                                  .keys(kKeys)
                                  .messages(kMessages);

LRESULT gui_sheet_systemmanage_previewset_zero_proc(HWND page, UINT message, WPARAM wParam, LPARAM lParam) {
    return gui_sheet_proc(g_zero_sheet, page, message, wParam, lParam);
}

void gui_zero_fill_framerate(HWND page) {
    const HWND combo = gui_sheet_ctrl(page, ZERO_FRAME);
    if (!gui_window_valid(combo)) return;
    mg_SendMessage(combo, COMBOBOX_REMOVEALL, 0, 0);
    // Allocated on the heap for its length, and released after both the filled and the failed
    // branch.
    auto* list = new OptionListEntry[OPTION_LIST_LONG]{};
    if (sc_get_framerate_list(list) == 0) {
        for (int i = 0; i < OPTION_LIST_LONG; i++) {
            const OptionListEntry& e = list[i];
            // An entry of -1 is skipped and does not end the list, so rates behind a gap are still
            // offered.
            if (e.value == -1) continue;
            // A rate the list names twice is offered once.
            bool seen = false;
            for (int j = 0; j < i; j++) seen = seen || list[j].value == e.value;
            if (seen) continue;
            // Value 0 gets the page's own translated caption in place of the list's text; the
            // item's value stays 0.
            const char* text = e.value == 0 ? gui_res_caption(K::SECTION, K::frame_full.name) : e.text;
            mg_SendMessage(combo, COMBOBOX_ADDITEM, static_cast<WPARAM>(e.value), reinterpret_cast<LPARAM>(text));
        }
    } else {
        // The combo box was emptied above, so after a failed read it offers no rates.
        gui_msgbox_key(C::getsettingshint.name, page, C::SECTION, MB_ICONSTOP);
    }
    delete[] list;
}

void gui_zero_fill_mode(HWND page) {
    const HWND combo = gui_sheet_ctrl(page, ZERO_MODE);
    if (!gui_window_valid(combo)) return;
    mg_SendMessage(combo, COMBOBOX_REMOVEALL, 0, 0);
    // The item's value is 0, the list mode, which gui_zero_refresh selects once this has run.
    mg_SendMessage(combo, COMBOBOX_ADDITEM, 0, reinterpret_cast<LPARAM>(gui_res_caption(K::SECTION, K::general.name)));
}

// The rates of the video bit-rate presets, each under its value.
void gui_zero_fill_bitrate(HWND page) {
    // The keys are the texts; the table's closing row (value 0) offers nothing.
    gui_ctrl_fill_if(page, ZERO_BITRATE, SheetOptions(g_bitrate_presets, nullptr), [](int value) { return value != 0; });
}

// Swaps the two bit-rate controls according to g_zero_bitrate_mode. With a word the visible
// control shows the record's value; without one it shows its remembered value, and the control
// being hidden is remembered in turn. Starting from 22 and 1792, a change to custom stores the
// list's 22 and shows 1792, and the change back stores 1792 and selects 22 again.
void gui_zero_show_mode(HWND page, const uint32_t* word, int enable) {
    if (g_zero_bitrate_mode == 1) {
        gui_show_labeled_ctrl(MG_SW_HIDE, page, ZERO_BITRATE);
        gui_show_labeled_ctrl(MG_SW_SHOW, page, ZERO_CUSTOM);
        int rate = g_zero_custom_rate;
        if (word) {
            // The custom rate sits in bits 10 to 30, and the mask drops bit 31. For 0x801C0000 the
            // shift gives 0x200700 and the mask leaves 0x700, which is 1792.
            rate = static_cast<int>((*word >> 10) & 0x1FFFFF);
        } else {
            const int index = gui_ctrl_selected(page, ZERO_BITRATE);
            // With nothing selected the result is negative, and the index remembered earlier is
            // kept.
            if (index >= 0) g_zero_list_index = index;
        }
        char text[16];
        std::snprintf(text, sizeof text, "%d", rate);
        gui_ctrl_set_text(page, ZERO_CUSTOM, text);
    } else {
        gui_show_labeled_ctrl(MG_SW_HIDE, page, ZERO_CUSTOM);
        gui_show_labeled_ctrl(MG_SW_SHOW, page, ZERO_BITRATE);
        int index = g_zero_list_index;
        if (word) {
            index = static_cast<int>(*word);
        } else {
            char text[16] = "";
            gui_ctrl_get_text(page, ZERO_CUSTOM, text, sizeof text);
            // An empty field is remembered as 0, because atoi finds no digits.
            g_zero_custom_rate = std::atoi(text);
        }
        gui_ctrl_select(page, ZERO_BITRATE, index);
    }
    // Done last and for both bit-rate controls, the hidden one included, so the control that
    // appears has the same state as the rest.
    EnableRates(page, enable != 0);
}

void gui_zero_refresh(HWND page, int output) {
    // Raised before any control is touched, so that each notification caused below finds the guard
    // set.
    g_loading++;
    // Every load starts in list mode, so gui_zero_show_mode below takes the record's word as a
    // list value.
    g_zero_bitrate_mode = 0;
    g_zero_list_index = 22;
    g_zero_custom_rate = 1792;
    ZeroChanCfg cfg{};
    // An output outside 0 to 3 leaves the selected context as it is, and the record is read from
    // there.
    if (output >= 0 && output <= 3) gui_output_ctx_select(output);
    sc_if_get_zerochan_cfg(&cfg);
    // The rates must be in the list before gui_sheet_load, which selects the stored one by its
    // value.
    gui_zero_fill_framerate(page);
    gui_sheet_load(g_zero_sheet, page, &cfg);
    gui_zero_fill_mode(page);
    gui_ctrl_select(page, ZERO_MODE, 0);
    gui_zero_fill_bitrate(page);
    // The rate controls follow the switch as read: greyed while channel zero is off.
    const uint32_t word = Word(cfg, kBitrateOffset);
    gui_zero_show_mode(page, &word, cfg.data[kEnableOffset] != 0);
    // The page now shows what was read, so there is nothing to apply yet.
    gui_sheet_arm_apply(g_zero_sheet, page, 0);
    // Posted, not sent: it has to queue behind the notifications of the selections above, or the
    // guard would drop too early.
    mg_PostMessage(page, MSG_ZERO_LOADED, 0, 0);
}

// Builds the record from a fresh read with the page's fields laid over it, so bytes the page does
// not show keep their values.
int gui_zero_check(HWND page, int output) {
    ZeroChanCfg cfg{};
    gui_output_ctx_select(output);
    sc_if_get_zerochan_cfg(&cfg);
    gui_sheet_store(g_zero_sheet, page, &cfg);
    // A custom rate matters just while channel zero is on; with the switch off a low or empty one
    // raises no hint.
    if (cfg.data[kEnableOffset]) {
        if (g_zero_bitrate_mode == 1) {
            char text[16] = "";
            gui_ctrl_get_text(page, ZERO_CUSTOM, text, sizeof text);
            // ZERO_MIN_RATE is 32, so 31 is refused and 32 passes. An empty field counts as 0 and
            // is refused as well.
            if (std::atoi(text) < ZERO_MIN_RATE) {
                gui_msgbox_range_hint(static_cast<uint32_t>(-1), K::SECTION, K::zerobitrate.name, page, ZERO_MIN_RATE);
                gui_ctrl_focus(page, ZERO_CUSTOM);
                return -1;
            }
        }
    }
    // The device keeps no channel-zero record: the check ends here.
    gui_output_ctx_select(output);
    gui_msgbox_key(K::chan0dec_err.name, page, K::SECTION, MB_ICONSTOP);
    return -1;
}

void gui_zero_apply(HWND page, int output) {
    const int result = gui_zero_check(page, output);
    // On -1 the user has already seen a message, so no second one follows and the button stays
    // armed for another try.
    if (result == -1) return;
    if (result != 0)
        gui_msgbox_fmt_int(C::SECTION, C::savefailed_code.name, page, result);
    else
        gui_sheet_arm_apply(g_zero_sheet, page, 0);
}
