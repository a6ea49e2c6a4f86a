// The unattended baggage rule page: the camera's picture with the chosen rule's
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
    VCA_SLIDER_ROWS(K, left_time_title, left_time, 19425),
    VCA_SLIDER_ROWS(K, left_sens_title, left_sens, 19428),
    VCA_RULENO_ROWS(K, ruleno_title, ruleno, 19430),
};
const SheetCommand kCommands[] = {
    {19425, NOTIFY_ANY, gui_vca_rule_page_slider},
    {19428, NOTIFY_ANY, gui_vca_rule_page_slider},
    {19431, COMBOBOX_N_SELECTED, gui_vca_rule_page_ruleno},
    {19432, BUTTON_N_CLICKED, gui_vca_rule_page_draw},
    {19433, BUTTON_N_CLICKED, gui_vca_rule_page_clear},
};
// The chosen rule's entry is the record the page loads and stores.
const SheetBinding kFields[] = {
    {19425, SHEET_FIELD(VcaRegionRecord, time), SHOW_POSITION},
    {19428, SHEET_FIELD(VcaRegionRecord, sensitivity), SHOW_POSITION},
};

}  // namespace

const SheetDef g_rule_left_sheet = VCA_RULE_PAGE_DEF(kRows, kCommands, kFields).create_controls(gui_rule_left_create);

void gui_rule_left_create(HWND page) { gui_vca_rule_page_create(page); }

LRESULT gui_rule_left_proc(HWND page, UINT message, WPARAM wParam, LPARAM lParam) {
    return gui_sheet_proc(g_rule_left_sheet, page, message, wParam, lParam);
}
