// The region entrance rule page: the camera's picture with the chosen rule's
// region, and the rule's sensitivity.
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
    VCA_SLIDER_ROWS(K, enetr_sens_title, enter_sens, 19329),
    VCA_RULENO_ROWS(K, ruleno_title, ruleno, 19331),
};
const SheetCommand kCommands[] = {
    {19329, NOTIFY_ANY, gui_vca_rule_page_slider},
    {19332, COMBOBOX_N_SELECTED, gui_vca_rule_page_ruleno},
    {19333, BUTTON_N_CLICKED, gui_vca_rule_page_draw},
    {19334, BUTTON_N_CLICKED, gui_vca_rule_page_clear},
};
// The chosen rule's entry is the record the page loads and stores.
const SheetBinding kFields[] = {
    {19329, SHEET_FIELD(VcaRegionRecord, sensitivity), SHOW_POSITION},
};

}  // namespace

const SheetDef g_rule_enter_sheet = VCA_RULE_PAGE_DEF(kRows, kCommands, kFields).create_controls(gui_rule_enter_create);

void gui_rule_enter_create(HWND page) { gui_vca_rule_page_create(page); }

LRESULT gui_rule_enter_proc(HWND page, UINT message, WPARAM wParam, LPARAM lParam) {
    return gui_sheet_proc(g_rule_enter_sheet, page, message, wParam, lParam);
}
