// The line crossing rule page: the camera's picture with the chosen rule's
// crossing line with the direction it is watched in, and the rule's sensitivity.
#include "app/events/vca_params.h"
#include "app/events/vca_rule_page.h"
#include "app/events/vca_rule_pages.h"
#include "app/kit/value_formats.h"
#include "backend/records_camera.h"
#include "button.h"
#include "combobox.h"

namespace {

using K = layout::ruleset;
const OptionRow kDirections[] = {
    {"crossline_direct_db", 0}, {"crossline_direct_ltor", 1}, {"crossline_direct_rtol", 2}};

const SheetCtrl kRows[] = {
    VCA_SLIDER_ROWS(K, cross_title, cross_sens, 19251),
    SheetCtrl{K::cross_direct_title, VCA_DIRECTION_TITLE, "static", ST_TEXT_VCENTER, EX_FRAMED},
    gui_field(K::cross_direct, VCA_DIRECTION_COMBO, "combobox", ST_COMBO_LIST, EX_FRAME),
    VCA_RULENO_ROWS(K, ruleno_title, ruleno, 19253),
};
const SheetCommand kCommands[] = {
    {19251, NOTIFY_ANY, gui_vca_rule_page_slider},
    {VCA_DIRECTION_COMBO, COMBOBOX_N_SELECTED, gui_vca_rule_page_direction},
    {19254, COMBOBOX_N_SELECTED, gui_vca_rule_page_ruleno},
    {19255, BUTTON_N_CLICKED, gui_vca_rule_page_draw},
    {19256, BUTTON_N_CLICKED, gui_vca_rule_page_clear},
};
// The chosen rule's entry is the record the page loads and stores.
const SheetBinding kFields[] = {
    {19251, SHEET_FIELD(VcaLineRecord, sensitivity), SHOW_POSITION},
    {VCA_DIRECTION_COMBO, SHEET_FIELD(VcaLineRecord, direction), SHOW_ITEM_VALUE, {}, {}, SheetOptions(kDirections, "typecfg")},
};

}  // namespace

const SheetDef g_rule_crossline_sheet = VCA_RULE_PAGE_DEF(kRows, kCommands, kFields).create_controls(gui_rule_crossline_create);

void gui_rule_crossline_create(HWND page) { gui_vca_rule_page_create(page); }

LRESULT gui_rule_crossline_proc(HWND page, UINT message, WPARAM wParam, LPARAM lParam) {
    return gui_sheet_proc(g_rule_crossline_sheet, page, message, wParam, lParam);
}
