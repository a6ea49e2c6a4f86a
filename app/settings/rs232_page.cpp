// The RS-232 page: a form of six lists bound to the back end's record, and
// Apply with the reboot question for a new usage.
#include "app/settings/rs232_page.h"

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

const char* const kBaudTexts[] = {"50",   "75",   "110",  "150",   "300",   "600",   "1200",  "2400",
                                  "4800", "9600", "19200", "38400", "57600", "76800", "115200"};
const OptionRow kParities[] = {{"noset", 0}, {"odd", 1}, {"even", 2}};
const OptionRow kFlowControls[] = {{"noset", 0}, {"softcontrol", 1}, {"hardcontrol", 2}};
const OptionRow kUsages[] = {{"232forparam", 1}, {"transparent", 2}};

#define LIST(title, key, id) gui_field_row(title, key, id, "combobox", ST_COMBO_LIST)
const SheetCtrl kRows[] = {
    {K::base_apply, RS232_APPLY, "button", ST_PUSH, EX_PUSH, LOOK_PUSH_PRIMARY},
    gui_title_row(K::rs232set, RS232_GROUP),
    LIST(K::speed_title, K::speed, RS232_SPEED),
    LIST(K::data_title, K::data, RS232_DATA),
    LIST(K::stop_title, K::stop, RS232_STOP),
    LIST(K::check_title, K::check, RS232_CHECK),
    LIST(K::control_title, K::control, RS232_CONTROL),
    LIST(K::used_title, K::used, RS232_USED),
};
#undef LIST

// The device's rates; every rate of the table when the device gives none.
void FillSpeeds(HWND page, HWND combo) {
    auto* list = new ResolutionList{};
    if (sc_get_rs232_baud_list(list) == -1) {
        gui_combo_add_options(page, combo, kBaudTexts);
    } else {
        for (const OptionListEntry& e : list->entry)
            if (e.value != -1)
                mg_SendMessage(combo, COMBOBOX_ADDITEM, static_cast<WPARAM>(e.value), reinterpret_cast<LPARAM>(e.text));
    }
    delete list;
}

const char* const kDataBits[] = {"5", "6", "7", "8"};
const char* const kStopBits[] = {"1", "2"};

// A value its list does not offer selects nothing, and is stored back as read.
#define LIST(id, member, options) {id, SHEET_FIELD(Rs232Cfg, member), SHOW_ITEM_VALUE, {}, {}, options}
const SheetBinding kFields[] = {
    LIST(RS232_SPEED, baud, FillSpeeds),
    LIST(RS232_DATA, data_bits, kDataBits),
    LIST(RS232_STOP, stop_bits, kStopBits),
    LIST(RS232_CHECK, parity, SheetOptions(kParities, K::SECTION)),
    LIST(RS232_CONTROL, flow_control, SheetOptions(kFlowControls, K::SECTION)),
    LIST(RS232_USED, usage, SheetOptions(kUsages, K::SECTION)),
};
#undef LIST

// A new usage takes effect after a reboot: the user agrees first, or
// nothing is handed over (the selections stay in the page's record).
int WriteAsking(HWND page, const Rs232Cfg*) {
    Rs232Cfg stored{};
    gui_output_ctx_select(g_CurOutput);
    sc_if_get_rs232_cfg(&stored);
    if (g_rs232_cfg.usage != stored.usage && !gui_ask_param_reboot(K::SECTION, page)) return RS232_REFUSED;
    gui_output_ctx_select(g_CurOutput);
    return sc_if_set_rs232_cfg(&g_rs232_cfg);
}

// A refusal was the user's answer: nothing more to say.
const ResultRow kResults[] = {gui_result_quiet(RS232_REFUSED)};
void ReportFailed(HWND page, int code) { gui_result_tell(page, kResults, code); }

const SheetCommand kCommands[] = {
    {RS232_APPLY, NOTIFY_ANY, gui_sheet_systemmanage_rs232_apply},
    {RS232_SPEED, NOTIFY_ANY_CHANGE, SheetAction{}, RS232_USED},
};

}  // namespace

const SheetDef g_rs232_sheet = SheetDef(K::base_apply, SHEET_PAGE, SHEET_AT_LAYOUT)
                                   .painted(BACK_PAGE)
                                   .apply_button(RS232_APPLY)
                                   .rows(kRows)
                                   .commands(kCommands)
                                   .bindings(kFields)
                                   .form_record<sc_if_get_rs232_cfg>(&g_rs232_cfg)
                                   .write_asking<WriteAsking>()
                                   .store_failed(ReportFailed).showpage_answer(0);

LRESULT gui_sheet_systemmanage_rs232_proc(HWND page, UINT message, WPARAM wParam, LPARAM lParam) {
    return gui_sheet_proc(g_rs232_sheet, page, message, wParam, lParam);
}

int gui_sheet_systemmanage_rs232_load(HWND page) { return gui_sheet_load_form(g_rs232_sheet, page); }

int gui_sheet_systemmanage_rs232_save(HWND page) {
    if (gui_sheet_store(g_rs232_sheet, page, &g_rs232_cfg) != 0) return -1;
    return WriteAsking(page, &g_rs232_cfg);
}

void gui_sheet_systemmanage_rs232_apply(HWND page, int) { gui_sheet_apply(page); }
