// The intrusion rule page: the camera's picture with the chosen rule's
// region, and the rule's duration, sensitivity and proportion.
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
    VCA_SLIDER_ROWS(K, intrusion_time_title, intrusion_time, 19265),
    VCA_SLIDER_ROWS(K, intrusion_sens_title, intrusion_sens, 19268),
    VCA_SLIDER_ROWS(K, intrusion_ratio_title, intrusion_ratio, 19271),
    VCA_RULENO_ROWS(K, intrusion_ruleno_title, intrusion_ruleno, 19273),
};
const SheetCommand kCommands[] = {
    {19265, NOTIFY_ANY, gui_vca_rule_page_slider},
    {19268, NOTIFY_ANY, gui_vca_rule_page_slider},
    {19271, NOTIFY_ANY, gui_vca_rule_page_slider},
    {19274, COMBOBOX_N_SELECTED, gui_vca_rule_page_ruleno},
    {19275, BUTTON_N_CLICKED, gui_vca_rule_page_draw},
    {19276, BUTTON_N_CLICKED, gui_vca_rule_page_clear},
};
// The chosen rule's entry is the record the page loads and stores.
const SheetBinding kFields[] = {
    {19265, SHEET_FIELD(VcaRegionRecord, time), SHOW_POSITION},
    {19268, SHEET_FIELD(VcaRegionRecord, sensitivity), SHOW_POSITION},
    {19271, SHEET_FIELD(VcaRegionRecord, ratio), SHOW_POSITION},
};

}  // namespace

const SheetDef g_rule_intrusion_sheet = VCA_RULE_PAGE_DEF(kRows, kCommands, kFields).create_controls(gui_rule_intrusion_create);

void gui_rule_intrusion_create(HWND page) { gui_vca_rule_page_create(page); }

LRESULT gui_rule_intrusion_proc(HWND page, UINT message, WPARAM wParam, LPARAM lParam) {
    return gui_sheet_proc(g_rule_intrusion_sheet, page, message, wParam, lParam);
}
