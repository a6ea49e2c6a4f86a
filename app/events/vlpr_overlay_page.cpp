// The plate overlay text page: the device number, monitor number and
// monitor name written over a plate's capture picture.
#include <algorithm>

#include "app/events/layout_keys.h"
#include "app/events/vca_rules.h"
#include "app/events/vca_storage.h"
#include "app/events/vlpr_pages.h"
#include "app/kit/sheet_verbs.h"
#include "edit.h"

namespace {

using K = layout::ruleset;

// Edits the three texts directly in the plate record g_vca_vlpr_cfg, with one binding tying each
// edit box to its field. The sheet code shows the record through these bindings, and
// gui_vlpr_overlay_read stores the boxes back through the same ones at apply. OnShow adds what the
// bindings lack, the length limit that the device's ability sets for each box.
const SheetCtrl kRows[] = {
    {K::m_device_no_title, VLPR_DEVICE_NO_TITLE, "static", ST_TEXT_VCENTER, EX_FRAME},
    {K::m_device_no, VLPR_DEVICE_NO, "sledit", ST_EDIT, EX_FRAME},
    {K::m_monitor_no_title, VLPR_MONITOR_NO_TITLE, "static", ST_TEXT_VCENTER, EX_FRAME},
    {K::m_monitor_no, VLPR_MONITOR_NO, "sledit", ST_EDIT, EX_FRAME},
    {K::m_monitor_name_title, VLPR_MONITOR_NAME_TITLE, "static", ST_TEXT_VCENTER, EX_FRAME},
    {K::m_monitor_name, VLPR_MONITOR_NAME, "sledit", ST_EDIT, EX_FRAME},
};

// A box missing here would be neither filled nor stored, even with its row in kRows.
const SheetBinding kFields[] = {
    {VLPR_DEVICE_NO, SHEET_FIELD(VcaVlprCfg, device_no), SHOW_TEXT, {}, K::m_device_no_title},
    {VLPR_MONITOR_NO, SHEET_FIELD(VcaVlprCfg, monitor_no), SHOW_TEXT, {}, K::m_monitor_no_title},
    {VLPR_MONITOR_NAME, SHEET_FIELD(VcaVlprCfg, monitor_name), SHOW_TEXT, {}, K::m_monitor_name_title},
};

// The ability's longest text of each edit; none (0), or more than the
// record keeps, is the record's field.
struct TextLimit {
    int id;
    // Index into g_smd_event_ability.word, not the limit itself.
    int word;
};
const TextLimit kLimits[] = {{VLPR_DEVICE_NO, 17}, {VLPR_MONITOR_NO, 19}, {VLPR_MONITOR_NAME, 21}};

// The limits are set at each show and not at creation, so they follow the ability as it stands
// then.
void OnShow(HWND page) {
    for (const TextLimit& limit : kLimits) {
        int max = g_smd_event_ability.word[limit.word];
        // A word of 0 gives VLPR_OVERLAY_TEXT - 1, and so does one above that; a smaller positive
        // word, such as 8 where the field has the room, is used as it is. The 1 taken off leaves
        // room for the closing zero.
        if (max <= 0 || max > VLPR_OVERLAY_TEXT - 1) max = VLPR_OVERLAY_TEXT - 1;
        gui_ctrl_limit_text(page, limit.id, max);
    }
}

}  // namespace

const SheetDef g_vlpr_overlay_sheet = SheetDef(K::vlpr_overlay_page, SHEET_PAGE, SHEET_AT_LAYOUT)
                                          .answers_shown()
                                          .painted(BACK_PAGE)
                                          .page_keys()
                                          .rows(kRows)
                                          .bindings(kFields)
                                          .form_record(&g_vca_vlpr_cfg, nullptr, nullptr)
                                          .create_controls(gui_vlpr_overlay_create)
                                          .on_show(OnShow);

// The rows and bindings set up the whole page, so there is nothing to add at creation.
void gui_vlpr_overlay_create(HWND) {}

LRESULT gui_vlpr_overlay_proc(HWND page, UINT message, WPARAM wParam, LPARAM lParam) {
    return gui_sheet_proc(g_vlpr_overlay_sheet, page, message, wParam, lParam);
}

// The store's result goes back unchanged, so the caller has to look at it before it goes on with
// the apply.
int gui_vlpr_overlay_read(HWND page) { return gui_sheet_store(page, &g_vca_vlpr_cfg); }
