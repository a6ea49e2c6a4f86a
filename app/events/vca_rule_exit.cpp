// The region exiting rule page: the camera's picture with the chosen rule's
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
    VCA_SLIDER_ROWS(K, exit_sens_title, exit_sens, 19345),
    VCA_RULENO_ROWS(K, ruleno_title, ruleno, 19347),
};
const SheetCommand kCommands[] = {
    {19345, NOTIFY_ANY, gui_vca_rule_page_slider},
    {19348, COMBOBOX_N_SELECTED, gui_vca_rule_page_ruleno},
    {19349, BUTTON_N_CLICKED, gui_vca_rule_page_draw},
    {19350, BUTTON_N_CLICKED, gui_vca_rule_page_clear},
};
// The chosen rule's entry is the record the page loads and stores.
const SheetBinding kFields[] = {
    {19345, SHEET_FIELD(VcaRegionRecord, sensitivity), SHOW_POSITION},
};

}  // namespace

const SheetDef g_rule_exit_sheet = VCA_RULE_PAGE_DEF(kRows, kCommands, kFields).create_controls(gui_rule_exit_create);

void gui_rule_exit_create(HWND page) { gui_vca_rule_page_create(page); }

LRESULT gui_rule_exit_proc(HWND page, UINT message, WPARAM wParam, LPARAM lParam) {
    return gui_sheet_proc(g_rule_exit_sheet, page, message, wParam, lParam);
}
