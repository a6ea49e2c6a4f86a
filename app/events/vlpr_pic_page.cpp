// The plate picture page: the capture picture's quality or size, the text
// overlay switch, its colours and the overlaid items, and the overlay order
// dialog. The items and their order change the plate record at once; the
// rest is read at apply.
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <initializer_list>

#include "app/events/layout_keys.h"
#include "app/events/vca_rule_page.h"
#include "app/events/vca_rules.h"
#include "app/events/vca_storage.h"
#include "app/events/vlpr_pages.h"
#include "app/kit/draw_helpers.h"
#include "app/kit/message_hints.h"
#include "app/kit/sheet_verbs.h"
#include "app/kit/sheet_widgets.h"
#include "app/kit/value_formats.h"
#include "app/widgets/slider_group.h"
#include "button.h"
#include "combobox.h"
#include "edit.h"
#include "static.h"
#include "trackbar.h"
#include "window_attributes.h"
#include "window_show_move.h"

// Edits how plate pictures are made and labelled, over two paths into the plate record
// g_vca_vlpr_cfg. Quality, size, overlay switch and colours pass through g_pic and the bindings,
// and reach the record in gui_vlpr_pic_read after its checks. The item boxes and the order dialog
// write the record's order list directly. The words of g_smd_event_ability decide which rows
// appear, their ranges and which items can be ticked. An item's index is shared by this table,
// kItemBits and the box ids, so the three must keep the same order.
const OptionRow g_vlpr_overlay_items[VLPR_OVERLAY_ITEMS] = {
    {"monitor_no_title", 27},   {"monitor_info_title", 18}, {"device_no_title", 3},       {"plate_no_title", 10},
    {"capture_time_title", 8},  {"body_color_title", 11},   {"vehicle_type_title", 12},   {"vehicle_brand_title", 13},
    {"ol_scene_no_title", 31},  {"ol_scene_name_title", 32},
};

namespace {

using K = layout::ruleset;

constexpr DWORD kSwitchStyle = ST_CHECK | BS_CAP_TEXT;
constexpr DWORD kColourStyle = ST_COMBO_LIST | CBS_GRIDLIST;
constexpr DWORD kColourEx = EX_FRAME | CBS_EX_COLORLIST;
constexpr int kColours = 112;  // the colour table's rows; an own colour is item 112

// An item's title has the id of its box plus 256, for example 20551 and 20807.
// gui_vlpr_pic_move_row counts on that distance to move both together.
#define ITEM_ROWS(key, id) \
    SheetCtrl{K::key, id, "button", ST_CHECK, EX_FRAME}, SheetCtrl{K::key##_title, (id) + 256, "static", ST_TEXT_VCENTER, EX_FRAME}
// Also the table in which gui_vlpr_pic_move_row finds a control's layout key, so a control left
// out here would stay put when the rows move.
const SheetCtrl kRows[] = {
    {K::picquality_radio, VLPR_QUALITY_RADIO, "button", ST_CHECK_RADIO, EX_FRAME},
    {K::picquality, VLPR_QUALITY, "trackbar", ST_SLIDER, EX_TRANSPARENT, LOOK_PLAIN, kVcaSliderFaces, kVcaAnyValue, -1, true},
    gui_field(K::picquality_spin, VLPR_QUALITY_VALUE, "static", ST_FRAMED_TEXT, EX_FRAME),
    {K::picsize_radio, VLPR_SIZE_RADIO, "button", ST_CHECK_RADIO, EX_FRAME},
    {K::picsize, VLPR_SIZE, "sledit", ST_EDIT_DIGITS, EX_FRAME},
    {K::overlay_title, VLPR_OVERLAY_TITLE, "static", ST_TEXT_VCENTER, EX_FRAME},
    gui_field(K::overlay, VLPR_OVERLAY, "button", kSwitchStyle, EX_FRAME),
    {K::fcolor_title, VLPR_FCOLOR_TITLE, "static", ST_TEXT_VCENTER, EX_FRAME},
    {K::fcolor, VLPR_FCOLOR, "combobox", kColourStyle, kColourEx},
    {K::bgcolor_title, VLPR_BGCOLOR_TITLE, "static", ST_TEXT_VCENTER, EX_FRAME},
    {K::bgcolor, VLPR_BGCOLOR, "combobox", kColourStyle, kColourEx},
    {K::overlay_tip, VLPR_OVERLAY_TIP, "static", ST_TEXT, EX_FRAME},
    ITEM_ROWS(monitor_no, VLPR_ITEM_FIRST),
    ITEM_ROWS(monitor_info, VLPR_ITEM_FIRST + 1),
    ITEM_ROWS(device_no, VLPR_ITEM_FIRST + 2),
    ITEM_ROWS(plate_no, VLPR_ITEM_FIRST + 3),
    ITEM_ROWS(capture_time, VLPR_ITEM_FIRST + 4),
    ITEM_ROWS(body_color, VLPR_ITEM_FIRST + 5),
    ITEM_ROWS(vehicle_type, VLPR_ITEM_FIRST + 6),
    ITEM_ROWS(vehicle_brand, VLPR_ITEM_FIRST + 7),
    ITEM_ROWS(ol_scene_no, VLPR_ITEM_FIRST + 8),
    ITEM_ROWS(ol_scene_name, VLPR_ITEM_FIRST + 9),
    {K::overlay_order, VLPR_ORDER_BUTTON, "button", ST_PUSH_FIT, EX_FRAME},
};
#undef ITEM_ROWS

// The ability's bit that offers each item, in the items' order.
const uint32_t kItemBits[VLPR_OVERLAY_ITEMS] = {0x4000000u, 0x20000u, 0x4u,    0x200u,     0x80u,
                                               0x400u,    0x800u,   0x1000u, 0x40000000u, 0x80000000u};

int Word(int i) { return g_smd_event_ability.word[i]; }
// The upper half of word 8 stands for quality and the lower for size: 0x00010001 offers both,
// 0x00000001 size alone. The cast comes before the shift so that a set top bit is not spread over
// the result.
unsigned QualityOffered() { return static_cast<uint32_t>(Word(8)) >> 16; }
unsigned SizeOffered() { return static_cast<uint32_t>(Word(8)) & 0xFFFFu; }

// What the page shows until apply: quality, size, overlay switch and the
// colours' items.
struct PicEdit {
    uint8_t quality;
    uint32_t size;
    uint8_t overlay;
    // Item numbers of the colour lists, not RGB values: 0 to 111 for the table's colours, 112 for
    // a colour of the record's own.
    int32_t font, back;
};
// Replaced at apply once the checks have passed, so a refused apply leaves it as it was.
PicEdit g_pic;

// Takes the colour as 0xRRGGBB: 0xFF8000 is split into 255, 128 and 0.
uint32_t Pixel(uint32_t rgb) { return gui_screen_pixel((rgb >> 16) & 0xFF, (rgb >> 8) & 0xFF, rgb & 0xFF); }

// A colour missing from the table gets item 112, the very item gui_vlpr_color_combo_fill appends
// for it; the two must agree or the list would have no such choice.
int ColourItem(uint32_t rgb) {
    const int index = gui_color_index_find(rgb);
    return index < 0 ? kColours : index;
}

int ReadPicture(PicEdit* pic) {
    const VcaVlprCfg& cfg = g_vca_vlpr_cfg;
    pic->quality = cfg.picture_quality;
    pic->size = cfg.picture_size;
    pic->overlay = cfg.overlay;
    pic->font = ColourItem(cfg.font_color);
    pic->back = ColourItem(cfg.back_color);
    return 0;
}

// The 112 colours as swatches; a colour of the record not among them after
// them, as its own item.
void gui_vlpr_color_combo_fill(HWND combo, uint32_t own) {
    // The item number is the colour's index, which lets ColourItem's result select the item
    // without a further lookup.
    for (int i = 0; i < kColours; ++i) {
        const uint32_t rgb = static_cast<uint32_t>(gui_color_index_rgb(static_cast<uint32_t>(i)));
        mg_SendMessage(combo, COMBOBOX_ADDITEM, static_cast<WPARAM>(i), static_cast<LPARAM>(Pixel(rgb)));
    }
    // The list therefore has 112 items for a table colour and 113 for an own one.
    if (gui_color_index_find(own) >= 0) return;
    mg_SendMessage(combo, COMBOBOX_ADDITEM, kColours, static_cast<LPARAM>(Pixel(own)));
}
// The lists are filled separately because font and background may each have a different own colour
// under item 112.
void FillFont(HWND, HWND combo) { gui_vlpr_color_combo_fill(combo, g_vca_vlpr_cfg.font_color); }
void FillBack(HWND, HWND combo) { gui_vlpr_color_combo_fill(combo, g_vca_vlpr_cfg.back_color); }

// The fields are those of PicEdit, so values not yet applied stay out of the plate record. The two
// mode radio buttons have no binding: ModeControls sets them and gui_vlpr_pic_read asks them
// directly.
const SheetBinding kFields[] = {
    {VLPR_QUALITY, SHEET_FIELD(PicEdit, quality), SHOW_POSITION},
    // The device's own range (its words 9 and 10) is told on the way, an
    // empty size read as 0 and told so there.
    gui_empty_zero({VLPR_SIZE, SHEET_FIELD(PicEdit, size), SHOW_NUMBER, {0, INT32_MAX}, K::picsize_radio}),
    {VLPR_OVERLAY, SHEET_FIELD(PicEdit, overlay), SHOW_CHECK},
    {VLPR_FCOLOR, SHEET_FIELD(PicEdit, font), SHOW_ITEM_VALUE, {}, K::fcolor_title, SheetOptions(FillFont)},
    {VLPR_BGCOLOR, SHEET_FIELD(PicEdit, back), SHOW_ITEM_VALUE, {}, K::bgcolor_title, SheetOptions(FillBack)},
};

// The controls the overlay switch governs, then the item boxes.
void EnableOverlay(HWND page, bool on) {
    for (int id : {VLPR_FCOLOR_TITLE, VLPR_FCOLOR, VLPR_BGCOLOR_TITLE, VLPR_BGCOLOR, VLPR_ORDER_BUTTON})
        gui_ctrl_enable(page, id, on);
    for (int i = 0; i < VLPR_OVERLAY_ITEMS; ++i) {
        // The bit of an item is its code less one: plate_no_title has code 10 and bit 9, which is
        // 0x200. A new item needs its bit at the same index as its code.
        bool offered = on && (static_cast<uint32_t>(Word(25)) & kItemBits[i]);
        // Capture time, body colour, vehicle type and brand are not offered
        // on such a device.
        if (Word(28) == 1 && i >= 4 && i <= 7) offered = false;
        // The tick and the order list are left alone, so switching the overlay off and on again
        // brings back the same items.
        gui_ctrl_enable(page, VLPR_ITEM_FIRST + i, offered);
    }
}

// Changes controls alone; the mode enters the record in gui_vlpr_pic_read. Both radio buttons are
// set on each call, so one of them is checked and the other is not.
void ModeControls(HWND page, bool quality) {
    gui_ctrl_set_check(page, VLPR_QUALITY_RADIO, quality);
    gui_ctrl_set_check(page, VLPR_SIZE_RADIO, !quality);
    gui_ctrl_enable(page, VLPR_QUALITY, quality);
    gui_ctrl_enable(page, VLPR_QUALITY_VALUE, quality);
    gui_ctrl_enable(page, VLPR_SIZE, !quality);
}

// Each layout row from 2 on, as the layout places it less offset.
const int kQualityIds[] = {VLPR_QUALITY_RADIO, VLPR_QUALITY, VLPR_QUALITY + SLIDER_MIN_CAPTION,
                           VLPR_QUALITY + SLIDER_MAX_CAPTION, VLPR_QUALITY_VALUE};
const int kSizeIds[] = {VLPR_SIZE_RADIO, VLPR_SIZE};

void OnQualityRadio(HWND page, int) { ModeControls(page, true); }
void OnSizeRadio(HWND page, int) { ModeControls(page, false); }

LRESULT OnQuality(HWND page, const SheetCmd& cmd) {
    if (cmd.code == TRACKBAR_N_CHANGED) gui_slider_show_value(page, VLPR_QUALITY, VLPR_QUALITY_VALUE);
    // Apply is armed for codes 6 and 7, apart from the refresh of the number above.
    if (cmd.code == 6 || cmd.code == 7) gui_ruleset_arm_apply(page);
    return 0;
}

// The record's own switch keeps its value until apply; the click changes what can be used on the
// page.
void OnOverlay(HWND page, int id) { EnableOverlay(page, gui_ctrl_checked(page, id)); }

void OnItem(HWND page, int id) {
    const int i = id - VLPR_ITEM_FIRST;
    if (i < 0 || i >= VLPR_OVERLAY_ITEMS) return;
    const uint8_t code = static_cast<uint8_t>(g_vlpr_overlay_items[i].value);
    // A newly ticked item goes to the end of the order, so clearing a box and ticking it again
    // moves its item last.
    if (gui_ctrl_checked(page, id))
        gui_vlpr_overlay_item_add(code, &g_vca_vlpr_cfg);
    else
        gui_vlpr_overlay_item_remove(&g_vca_vlpr_cfg, code);
    gui_ruleset_arm_apply(page);
}

// The dialog swaps entries but adds and drops none, so the item boxes still match the order list
// afterwards and need no refresh.
void OnOrder(HWND page, int) { gui_overlayorder_open(page); }

const SheetCommand kCommands[] = {
    {VLPR_QUALITY_RADIO, BUTTON_N_CLICKED, OnQualityRadio},
    {VLPR_SIZE_RADIO, BUTTON_N_CLICKED, OnSizeRadio},
    {VLPR_QUALITY, NOTIFY_ANY, OnQuality},
    {VLPR_OVERLAY, BUTTON_N_CLICKED, OnOverlay},
    {VLPR_ITEM_FIRST, BUTTON_N_CLICKED, OnItem, VLPR_ITEM_FIRST + VLPR_OVERLAY_ITEMS - 1},
    {VLPR_ORDER_BUTTON, BUTTON_N_CLICKED, OnOrder},
};

// Counts decimal digits: 200 becomes 20, then 2, and gives 3. A maximum of 0 gives 1.
int RowCount(uint32_t max) {
    int digits = 1;
    while (max >= 10) max /= 10, ++digits;
    return digits;
}

}  // namespace

// The bindings work on g_pic, which ReadPicture fills from the plate record. gui_vlpr_pic_show
// sets what they do not cover: ranges, row places, mode and item boxes.
const SheetDef g_vlpr_pic_sheet = SheetDef(K::vlpr_pic_page, SHEET_PAGE, SHEET_AT_LAYOUT)
                                       .answers_shown()
                                      .painted(BACK_PAGE)
                                      .page_keys()
                                      .bitmaps(g_vca_slider_keys, g_vca_slider_pictures)
                                      .rows(kRows)
                                      .commands(kCommands)
                                      .bindings(kFields)
                                      .form_record<ReadPicture>(&g_pic)
                                      .options_after_read()
                                      .create_controls(gui_vlpr_pic_create)
                                      .on_show(gui_vlpr_pic_show);

void gui_vlpr_pic_create(HWND page) { gui_vca_rule_page_create(page); }

LRESULT gui_vlpr_pic_proc(HWND page, UINT message, WPARAM wParam, LPARAM lParam) {
    return gui_sheet_proc(g_vlpr_pic_sheet, page, message, wParam, lParam);
}

// Takes just the vertical place from the layout and keeps the control's present left edge and
// size. A control without a layout rectangle stays where it is.
void gui_vlpr_pic_move_ctrl(HWND page, int id, SheetKey key, int offset) {
    const HWND c = gui_sheet_ctrl(page, id);
    if (!gui_window_valid(c)) return;
    int x = 0, y = 0, w = 0, h = 0;
    if (!gui_res_rect(key.section, key.name, &x, &y, &w, &h)) return;
    Rect r{};
    mg_GetWindowRect(c, &r);  // in the page's client coordinates
    // The offset counts from the layout place, not from the present one, so repeated calls do not
    // add up and an offset of 0 puts the control back.
    mg_MoveWindow(c, r.left, y - offset, r.right - r.left, r.bottom - r.top, FALSE);
}

// A row's number is its id's distance from VLPR_QUALITY: row 3 is the overlay switch 20547 with
// its title 20803. New ids must keep to this scheme to move with their row.
void gui_vlpr_pic_move_row(HWND page, int row, int offset) {
    for (const SheetCtrl& ctrl : kRows)
        if (ctrl.id == VLPR_QUALITY + row || ctrl.id == VLPR_QUALITY + row + 256)
            gui_vlpr_pic_move_ctrl(page, ctrl.id, ctrl.key, offset);
}

void gui_vlpr_pic_hide_rows(HWND page, bool quality) {
    // The slider's end captions are windows with ids of their own, so the quality list names them
    // beside the slider; hiding the slider alone would leave them on the page.
    if (quality)
        for (int id : kQualityIds) gui_ctrl_show(page, id, false);
    else
        for (int id : kSizeIds) gui_ctrl_show(page, id, false);
    int x = 0, y = 0, w = 0, h = 0;
    gui_res_rect(K::picquality_radio.section, K::picquality_radio.name, &x, &y, &w, &h);
    // Row 2 is the size row and row 3 the overlay switch, so the first row to move is the one
    // below the hidden row. With a radio button 30 high the step is 52.
    for (int row = quality ? 2 : 3; row <= 17; ++row) gui_vlpr_pic_move_row(page, row, h + 22);
}

void gui_vlpr_pic_show(HWND page) {
    // Everything is shown and put back first, because an earlier show may have hidden rows or
    // moved them for another ability.
    for (int id : kQualityIds) gui_ctrl_show(page, id, true);
    for (int id : kSizeIds) gui_ctrl_show(page, id, true);
    for (int row = 2; row <= 17; ++row) gui_vlpr_pic_move_row(page, row, 0);
    char text[192];
    if (QualityOffered()) {
        std::snprintf(text, sizeof text, "%s[%d-%d]", gui_res_caption(K::SECTION, "picquality_radio"), Word(11), Word(12));
        gui_ctrl_set_text(page, VLPR_QUALITY_RADIO, text);
        // The range goes in before the position, so that the position is taken against this
        // device's limits and not the slider's former ones.
        gui_ctrl_send(page, VLPR_QUALITY, TRACKBAR_SETRANGE, static_cast<WPARAM>(Word(11)), Word(12));
        gui_slider_set_range_text(page, VLPR_QUALITY, Word(11), Word(12));
        gui_ctrl_send(page, VLPR_QUALITY, TRACKBAR_SETPOS, g_vca_vlpr_cfg.picture_quality, 0);
        gui_slider_show_value(page, VLPR_QUALITY, VLPR_QUALITY_VALUE);
    } else {
        gui_vlpr_pic_hide_rows(page, true);
    }
    if (SizeOffered()) {
        std::snprintf(text, sizeof text, "%s[%d-%dk]", gui_res_caption(K::SECTION, "picsize_radio"), Word(9), Word(10));
        gui_ctrl_set_text(page, VLPR_SIZE_RADIO, text);
        // Limits the digits, not the value: with a maximum of 200 one can still type 999, which
        // gui_vlpr_pic_read then refuses.
        gui_ctrl_limit_text(page, VLPR_SIZE, RowCount(static_cast<uint32_t>(Word(10))));
    } else {
        gui_vlpr_pic_hide_rows(page, false);
    }
    // Mode 0 is quality; any other value shows as size.
    ModeControls(page, g_vca_vlpr_cfg.picture_mode == 0);
    // The boxes take their checks while enabled: a disabled box keeps its state.
    for (int i = 0; i < VLPR_OVERLAY_ITEMS; ++i) gui_ctrl_enable(page, VLPR_ITEM_FIRST + i, true);
    for (int i = 0; i < VLPR_OVERLAY_ITEMS; ++i) {
        bool listed = false;
        // Unused places hold 0, which is no item's code, so they tick nothing.
        for (uint8_t code : g_vca_vlpr_cfg.order) listed = listed || code == g_vlpr_overlay_items[i].value;
        gui_ctrl_set_check(page, VLPR_ITEM_FIRST + i, listed);
    }
    gui_ctrl_set_check(page, VLPR_OVERLAY, g_vca_vlpr_cfg.overlay != 0);
    // Comes after the ticks, since it disables the boxes again that were enabled above to take
    // them.
    EnableOverlay(page, g_vca_vlpr_cfg.overlay != 0);
}

void gui_vlpr_overlay_item_add(uint8_t code, VcaVlprCfg* cfg) {
    // 0 marks an unused place in the order list, so it cannot be an item.
    if (!code) return;
    int end = 0;
    for (int i = 0; i < VLPR_ORDER_ITEMS; ++i) {
        if (cfg->order[i] == code) return;
        // Remembers the place after the last used entry, not the first gap: 3, 0, 8 followed by
        // zeros gives 3, and the new code goes behind the 8. With the last place in use, nothing
        // is added.
        if (cfg->order[i]) end = i + 1;
    }
    if (end < VLPR_ORDER_ITEMS) cfg->order[end] = code;
}

// The code must not be 0: freed places become 0 and would match again without end. The page passes
// codes from the item table, which run from 3 to 32.
void gui_vlpr_overlay_item_remove(VcaVlprCfg* cfg, uint8_t code) {
    for (int i = 0; i < VLPR_ORDER_ITEMS; ++i) {
        if (cfg->order[i] != code) continue;
        std::memmove(cfg->order + i, cfg->order + i + 1, VLPR_ORDER_ITEMS - i - 1);
        cfg->order[VLPR_ORDER_ITEMS - 1] = 0;
        // The next entry has moved into this place and must be looked at too. Removing 8 from 8,
        // 8, 3 gives 8, 3, 0 and then 3, 0, 0; without the step back the second 8 would remain.
        --i;
    }
}

int gui_vlpr_pic_read(HWND page) {
    // Works on a copy, so the refusals below leave both g_pic and the plate record unchanged.
    PicEdit pic = g_pic;
    if (gui_sheet_store(g_vlpr_pic_sheet, page, &pic) != 0) return -1;
    // A hidden radio button can still be checked, so the ability is asked as well. If neither mode
    // holds, the record keeps its mode, quality and size.
    const bool quality = QualityOffered() == 1 && gui_ctrl_checked(page, VLPR_QUALITY_RADIO);
    const bool size = SizeOffered() == 1 && gui_ctrl_checked(page, VLPR_SIZE_RADIO);
    if (size) {
        const uint32_t min = static_cast<uint32_t>(Word(9)), max = static_cast<uint32_t>(Word(10));
        // Both ends are allowed: with a range of 64 to 200, 64 and 200 pass while an empty box,
        // read as 0, is refused. In quality mode the size is not checked, so it cannot block the
        // apply.
        if (pic.size < min || pic.size > max) {
            gui_msgbox_range_hint(max, K::SECTION, "picsize_radio", page, min);
            gui_ctrl_focus(page, VLPR_SIZE);
            return -1;
        }
    }
    VcaVlprCfg& cfg = g_vca_vlpr_cfg;
    // Just the chosen mode's value is written; the other one stays in the record for a later
    // change of mode.
    if (quality) cfg.picture_mode = 0, cfg.picture_quality = pic.quality;
    if (size) cfg.picture_mode = 1, cfg.picture_size = pic.size;
    cfg.overlay = pic.overlay ? 1 : 0;
    // The swatch list names its choice by its pixel: a colour whose pixel
    // another shares (the screen's transparent key) reads back as that one,
    // so a choice that looks as the record's colour keeps the record's.
    auto chosen = [](int32_t item, uint32_t* rgb) {
        // Item 112 has no table colour and gives -1, so choosing the own colour leaves the
        // record's value as it is.
        const int32_t got = item >= 0 && item < kColours ? gui_color_index_rgb(static_cast<uint32_t>(item)) : -1;
        if (got < 0 || Pixel(static_cast<uint32_t>(got)) == Pixel(*rgb)) return;
        *rgb = static_cast<uint32_t>(got);
    };
    chosen(pic.font, &cfg.font_color);
    chosen(pic.back, &cfg.back_color);
    g_pic = pic;
    return 0;
}
