// The plate sub-page's inner pages by index.
#include "app/events/vlpr_pages.h"

namespace {

struct VlprPage {
    const SheetDef* def;
    WNDPROC proc;
};
// Scene, plate schedule, plate linkage, picture, overlay text, list.
const VlprPage kPages[VLPR_PAGES] = {
    {&g_vlpr_scene_sheet, gui_vlpr_scene_proc}, {&g_vlpr_schedule_sheet, gui_vlpr_schedule_proc},
    {&g_vlpr_linkage_sheet, gui_vlpr_linkage_proc},
    {&g_vlpr_pic_sheet, gui_vlpr_pic_proc}, {&g_vlpr_overlay_sheet, gui_vlpr_overlay_proc}, {&g_vlpr_bwlist_sheet, gui_vlpr_bwlist_proc},
};

}  // namespace

const SheetDef* gui_vlpr_page_def(int index) { return index >= 0 && index < VLPR_PAGES ? kPages[index].def : nullptr; }
WNDPROC gui_vlpr_page_proc(int index) { return index >= 0 && index < VLPR_PAGES ? kPages[index].proc : nullptr; }
