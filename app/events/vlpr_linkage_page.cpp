// The plate linkage page: the plate class, then the class's linked actions
// in the linkage tab.
#include "app/events/layout_keys.h"
#include "app/events/linkage_tab.h"
#include "app/events/vca_storage.h"
#include "app/events/vlpr_pages.h"
#include "app/kit/sheet_verbs.h"
#include "button.h"
#include "property_sheet.h"

namespace {

using K = layout::ruleset;

constexpr DWORD kRadioStyle = ST_CHILD | BS_RADIOBUTTON;

const SheetCtrl kRows[] = {
    {K::handle_vlpr_title, VLPR_LINKAGE_TITLE, "static", ST_TEXT_VCENTER, EX_FRAME},
    {K::handle_vlpr_black, VLPR_LINKAGE_BLACK, "button", kRadioStyle, EX_NONE},
    {K::handle_vlpr_white, VLPR_LINKAGE_BLACK + 1, "button", kRadioStyle, EX_NONE},
    {K::handle_vlpr_other, VLPR_LINKAGE_BLACK + 2, "button", kRadioStyle, EX_NONE},
    gui_field(K::handle_vlpr_linkage_prop, VLPR_LINKAGE_SHEET, "propsheet", ST_TABS, EX_NONE),
};

// The linkage tab reloads from the working copy as its page is activated.
void Reload(HWND page) { gui_ctrl_send(page, VLPR_LINKAGE_SHEET, PROPSHEET_SETACTIVEINDEX, 0, 0); }

void OnClass(HWND page, int id) {
    if (gui_vlpr_class_choose(page, VLPR_LINKAGE_BLACK, id)) Reload(page);
}

const SheetCommand kCommands[] = {{VLPR_LINKAGE_BLACK, BUTTON_N_CLICKED, OnClass, VLPR_LINKAGE_BLACK + 2}};

// The tab is the smart events' (the plate classes' linkage is loaded into
// their working copy), whatever linkage tab was shown before.
void OnShow(HWND page) {
    gui_vca_linkage_bind();
    gui_vlpr_class_show(page, VLPR_LINKAGE_BLACK);
    Reload(page);
}

}  // namespace

const SheetDef g_vlpr_linkage_sheet = SheetDef(K::vlpr_linkage_page, SHEET_PAGE, SHEET_AT_LAYOUT)
                                          .answers_shown()
                                          .painted(BACK_PAGE)
                                          .page_keys()
                                          .rows(kRows)
                                          .commands(kCommands)
                                          .create_controls(gui_vlpr_linkage_create)
                                          .on_show(OnShow);

void gui_vlpr_linkage_create(HWND page) {
    const HWND sheet = gui_sheet_ctrl(page, VLPR_LINKAGE_SHEET);
    gui_vca_linkage_bind();
    if (gui_window_valid(sheet))
        gui_sheet_add_page(sheet, gui_linkage_sheet(), gui_linkage_proc, reinterpret_cast<DWORD_PTR>(page));
}

LRESULT gui_vlpr_linkage_proc(HWND page, UINT message, WPARAM wParam, LPARAM lParam) {
    return gui_sheet_proc(g_vlpr_linkage_sheet, page, message, wParam, lParam);
}
