// The people gathering rule page: the camera's picture with the chosen rule's
// region, and the rule's proportion.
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
    VCA_SLIDER_ROWS(K, density_ratio_title, density_ratio, 19377),
    VCA_RULENO_ROWS(K, ruleno_title, ruleno, 19379),
};
const SheetCommand kCommands[] = {
    {19377, NOTIFY_ANY, gui_vca_rule_page_slider},
    {19380, COMBOBOX_N_SELECTED, gui_vca_rule_page_ruleno},
    {19381, BUTTON_N_CLICKED, gui_vca_rule_page_draw},
    {19382, BUTTON_N_CLICKED, gui_vca_rule_page_clear},
};
// The chosen rule's entry is the record the page loads and stores.
const SheetBinding kFields[] = {
    {19377, SHEET_FIELD(VcaRegionRecord, ratio), SHOW_POSITION},
};

}  // namespace

const SheetDef g_rule_density_sheet = VCA_RULE_PAGE_DEF(kRows, kCommands, kFields).create_controls(gui_rule_density_create);

void gui_rule_density_create(HWND page) { gui_vca_rule_page_create(page); }

LRESULT gui_rule_density_proc(HWND page, UINT message, WPARAM wParam, LPARAM lParam) {
    return gui_sheet_proc(g_rule_density_sheet, page, message, wParam, lParam);
}
