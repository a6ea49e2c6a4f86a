// The object removal rule page: the camera's picture with the chosen rule's
// region, and the rule's duration and sensitivity.
#include "app/events/vca_params.h"
#include "app/events/vca_rule_page.h"
#include "app/events/vca_rule_pages.h"
#include "app/kit/value_formats.h"
#include "backend/records_camera.h"
#include "button.h"
#include "combobox.h"

namespace {

using K = layout::ruleset;

const SheetCtrl kRows[] = {
    VCA_SLIDER_ROWS(K, take_time_title, take_time, 19441),
    VCA_SLIDER_ROWS(K, take_sens_title, take_sens, 19444),
    VCA_RULENO_ROWS(K, ruleno_title, ruleno, 19446),
};
const SheetCommand kCommands[] = {
    {19441, NOTIFY_ANY, gui_vca_rule_page_slider},
    {19444, NOTIFY_ANY, gui_vca_rule_page_slider},
    {19447, COMBOBOX_N_SELECTED, gui_vca_rule_page_ruleno},
    {19448, BUTTON_N_CLICKED, gui_vca_rule_page_draw},
    {19449, BUTTON_N_CLICKED, gui_vca_rule_page_clear},
};
// The chosen rule's entry is the record the page loads and stores.
const SheetBinding kFields[] = {
    {19441, SHEET_FIELD(VcaRegionRecord, time), SHOW_POSITION},
    {19444, SHEET_FIELD(VcaRegionRecord, sensitivity), SHOW_POSITION},
};

}  // namespace

const SheetDef g_rule_take_sheet = VCA_RULE_PAGE_DEF(kRows, kCommands, kFields).create_controls(gui_rule_take_create);

void gui_rule_take_create(HWND page) { gui_vca_rule_page_create(page); }

LRESULT gui_rule_take_proc(HWND page, UINT message, WPARAM wParam, LPARAM lParam) {
    return gui_sheet_proc(g_rule_take_sheet, page, message, wParam, lParam);
}
