// The RS-232 page: its six lists, filled and selected from the back end's
// record, and Apply with the reboot question for a new usage.
#include "app/settings/rs232_page.h"

#include <cstdio>

#include "app/kit/layout_keys.h"
#include "app/kit/message_hints.h"
#include "app/kit/output_context.h"
#include "app/kit/sheet_widgets.h"
#include "app/kit/value_formats.h"
#include "app/settings/layout_keys.h"
#include "backend/device_ability_query.h"
#include "backend/sc_interface.h"
#include "combobox.h"
#include "message.h"
#include "outputs.h"

Rs232Cfg g_rs232_cfg;

namespace {

using K = layout::systemmanagewin_rs232;
using C = layout::commons;

constexpr int kTitle = RS232_TITLE;
const char* const kBaudTexts[] = {"50",   "75",   "110",  "150",   "300",   "600",   "1200",  "2400",
                                  "4800", "9600", "19200", "38400", "57600", "76800", "115200"};
const OptionRow kParities[] = {{"noset", 0}, {"odd", 1}, {"even", 2}};
const OptionRow kFlowControls[] = {{"noset", 0}, {"softcontrol", 1}, {"hardcontrol", 2}};
const OptionRow kUsages[] = {{"232forparam", 1}, {"transparent", 2}};

constexpr SheetCtrl Field(SheetKey title, SheetKey key, int id) {
    return gui_labelled_row(title, id + kTitle, {key, id, "combobox", ST_COMBO_LIST, EX_FRAME, LOOK_PLAIN, {}, {}, -1, true});
}
const SheetCtrl kRows[] = {
    {K::base_apply, RS232_APPLY, "button", ST_PUSH, EX_PUSH, LOOK_PUSH_PRIMARY},
    {K::rs232set, RS232_GROUP, "static", ST_FIELD_TITLE, EX_FRAMED},
    Field(K::speed_title, K::speed, RS232_SPEED),
    Field(K::data_title, K::data, RS232_DATA),
    Field(K::stop_title, K::stop, RS232_STOP),
    Field(K::check_title, K::check, RS232_CHECK),
    Field(K::control_title, K::control, RS232_CONTROL),
    Field(K::used_title, K::used, RS232_USED),
};

HWND Combo(HWND page, int id) { return gui_sheet_ctrl(page, id); }

void Add(HWND combo, int value, const char* text) {
    mg_SendMessage(combo, COMBOBOX_ADDITEM, static_cast<WPARAM>(value), reinterpret_cast<LPARAM>(text));
}

template <size_t N>
void AddOptions(HWND combo, const OptionRow (&rows)[N]) {
    for (const OptionRow& row : rows)
        if (const char* caption = gui_res_caption_found(K::SECTION, row.key)) Add(combo, row.value, caption);
}

// The device's rates; every rate of the table when the device gives none.
void FillSpeeds(HWND combo) {
    auto* list = new ResolutionList{};
    if (sc_get_rs232_baud_list(list) == -1) {
        for (int i = 0; i < static_cast<int>(sizeof kBaudTexts / sizeof kBaudTexts[0]); i++) Add(combo, i, kBaudTexts[i]);
    } else {
        for (const OptionListEntry& e : list->entry)
            if (e.value != -1) Add(combo, e.value, e.text);
    }
    delete list;
}

void Fill(HWND page, int id) {
    const HWND combo = Combo(page, id);
    if (!gui_window_valid(combo)) return;
    mg_SendMessage(combo, COMBOBOX_REMOVEALL, 0, 0);
    switch (id) {
        case RS232_SPEED: FillSpeeds(combo); break;
        case RS232_DATA:
            for (int v = 0; v < 4; v++) {
                char text[8];
                std::snprintf(text, sizeof text, "%d", v + 5);
                Add(combo, v, text);
            }
            break;
        case RS232_STOP:
            Add(combo, 0, "1");
            Add(combo, 1, "2");
            break;
        case RS232_CHECK: AddOptions(combo, kParities); break;
        case RS232_CONTROL: AddOptions(combo, kFlowControls); break;
        case RS232_USED: AddOptions(combo, kUsages); break;
        default: break;
    }
}

uint8_t* Field(Rs232Cfg& cfg, int id) {
    switch (id) {
        case RS232_SPEED: return &cfg.baud;
        case RS232_DATA: return &cfg.data_bits;
        case RS232_STOP: return &cfg.stop_bits;
        case RS232_CHECK: return &cfg.parity;
        case RS232_CONTROL: return &cfg.flow_control;
        default: return &cfg.usage;
    }
}

// Loads whose notifications are still on their way: their selections are
// not the user's.
int g_loading;

void OnChange(HWND page, int) {
    if (g_loading == 0) gui_sheet_arm_apply(g_rs232_sheet, page, 1);
}

void OnApply(HWND page, int) { gui_sheet_systemmanage_rs232_apply(page); }
void OnShow(HWND page) { gui_sheet_systemmanage_rs232_load(page); }

const SheetCommand kCommands[] = {
    {RS232_APPLY, NOTIFY_ANY, OnApply},
    {RS232_SPEED, COMBOBOX_N_SELECTED, OnChange, RS232_USED},
};

}  // namespace

const SheetDef g_rs232_sheet = SheetDef(K::base_apply, SHEET_PAGE, SHEET_AT_LAYOUT)
                                   .painted(BACK_PAGE)
                                   .apply_button(RS232_APPLY)
                                   .rows(kRows)
                                   .commands(kCommands)
                                   .on_show(OnShow);

LRESULT gui_sheet_systemmanage_rs232_proc(HWND page, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == MSG_RS232_LOADED) {
        if (g_loading > 0) g_loading--;
        return 0;
    }
    const LRESULT result = gui_sheet_proc(g_rs232_sheet, page, message, wParam, lParam);
    return message == MSG_SHOWPAGE ? 0 : result;
}

void gui_sheet_systemmanage_rs232_load(HWND page) {
    g_loading++;
    gui_output_ctx_select(g_CurOutput);
    sc_if_get_rs232_cfg(&g_rs232_cfg);
    for (int id = RS232_SPEED; id <= RS232_USED; id++) {
        Fill(page, id);
        // A value its list does not offer selects nothing.
        mg_SendMessage(Combo(page, id), COMBOBOX_SETSELECTED, *Field(g_rs232_cfg, id), 0);
    }
    gui_sheet_arm_apply(g_rs232_sheet, page, 0);
    mg_PostMessage(page, MSG_RS232_LOADED, 0, 0);
}

int gui_sheet_systemmanage_rs232_save(HWND page) {
    Rs232Cfg read{};
    gui_output_ctx_select(g_CurOutput);
    sc_if_get_rs232_cfg(&read);
    for (int id = RS232_SPEED; id <= RS232_USED; id++) {
        // A list that shows nothing keeps the record's value: what no list
        // offers is never stored either.
        const LRESULT v = mg_SendMessage(Combo(page, id), COMBOBOX_GETSELECTED, 0, 0);
        if (v >= 0 && v <= 255) *Field(g_rs232_cfg, id) = static_cast<uint8_t>(v);
    }
    if (g_rs232_cfg.usage != read.usage && !gui_ask_param_reboot(K::SECTION, page)) return RS232_REFUSED;
    gui_output_ctx_select(g_CurOutput);
    return sc_if_set_rs232_cfg(&g_rs232_cfg);
}

void gui_sheet_systemmanage_rs232_apply(HWND page) {
    const int result = gui_sheet_systemmanage_rs232_save(page);
    if (result == 0)
        gui_sheet_arm_apply(g_rs232_sheet, page, 0);
    else if (result != RS232_REFUSED)
        gui_msgbox_fmt_int(C::SECTION, C::savefailed_code.name, page, result);
}
