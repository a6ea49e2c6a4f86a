// The plate schedule page: the plate class, then the class's arming
// schedule in the schedule tab, with its delete buttons.
#include "app/events/layout_keys.h"
#include "app/events/vlpr_pages.h"
#include "app/kit/sheet_verbs.h"
#include "app/widgets/schedule_tab.h"
#include "button.h"
#include "paint.h"
#include "property_sheet.h"

namespace {

using K = layout::ruleset;

// Shows the arming schedule of one plate class at a time, in a tab page held by a property sheet
// inside this page. Choosing a class, or showing the page, settles the class first and then runs
// LoadSchedule, which resets the tab and calls the loader. The tab is added once the controls
// exist and is looked up again through Tab at each use.
constexpr DWORD kRadioStyle = ST_CHILD | BS_RADIOBUTTON;

// The order matters: the two delete buttons in kRows name these pictures by index, 0 and 1 for
// one, 2 and 3 for all.
const SheetPicture kPictureKeys[] = {K::del_bmp, K::del_hov_bmp, K::delall_bmp, K::delall_hov_bmp};
Bitmap g_pictures[4];

// The three class buttons need consecutive ids, since kCommands covers them as one range. In {0,
// 1, 0} the faces are normal, hover and selected, so a selected button looks normal.
const SheetCtrl kRows[] = {
    {K::handle_vlpr_title, VLPR_SCHEDULE_TITLE, "static", ST_TEXT_VCENTER, EX_FRAME},
    {K::handle_vlpr_black, VLPR_SCHEDULE_BLACK, "button", kRadioStyle, EX_NONE},
    {K::handle_vlpr_white, VLPR_SCHEDULE_BLACK + 1, "button", kRadioStyle, EX_NONE},
    {K::handle_vlpr_other, VLPR_SCHEDULE_BLACK + 2, "button", kRadioStyle, EX_NONE},
    {K::handle_vlpr_schedule_del, VLPR_SCHEDULE_DEL, "button", ST_PICTURE_TOOL, EX_NONE, LOOK_PLAIN, {0, 1, 0}, {}, -1, true},
    {K::handle_vlpr_schedule_delall, VLPR_SCHEDULE_DELALL, "button", ST_PICTURE_TOOL, EX_NONE, LOOK_PLAIN, {2, 3, 2}, {}, -1, true},
    gui_field(K::handle_vlpr_schedule_prop, VLPR_SCHEDULE_SHEET, "propsheet", ST_TABS, EX_NONE),
};

// Asks for page 0, the one gui_vlpr_schedule_create adds. Callers check the handle before they use
// it.
HWND Tab(HWND page) {
    return static_cast<HWND>(gui_ctrl_send(page, VLPR_SCHEDULE_SHEET, PROPSHEET_GETPAGE, 0, 0));
}

// The class's schedule into the tab, drawn anew.
void LoadSchedule(HWND page) {
    // These globals outlive a change of class, so they are cleared before the next schedule is
    // loaded.
    g_scheduletab_newtype = 0;
    g_scheduletab_mode = 0;
    const HWND tab = Tab(page);
    if (gui_window_valid(tab)) gui_scheduletab_hide_holiday(tab);
    // The loader takes no argument, so the class must be settled before this call. Without a
    // loader the tab keeps its contents.
    if (g_vlpr_schedule_loader) g_vlpr_schedule_loader();
    const HWND sheet = gui_sheet_ctrl(page, VLPR_SCHEDULE_SHEET);
    if (gui_window_valid(sheet)) mg_InvalidateRect(sheet, nullptr, TRUE);
}

void OnClass(HWND page, int id) {
    // When the class is not taken, the tab is left alone and nothing is reloaded.
    if (!gui_vlpr_class_choose(page, VLPR_SCHEDULE_BLACK, id)) return;
    LoadSchedule(page);
}

// The page's own delete buttons act on the tab's week as the tab's do (a
// week they changed arms the smart event page's Apply).
void OnDelete(HWND page, int) {
    const HWND tab = Tab(page);
    if (gui_window_valid(tab)) gui_scheduletab_clear_selected(tab);
}
void OnDeleteAll(HWND page, int) {
    const HWND tab = Tab(page);
    if (gui_window_valid(tab)) gui_scheduletab_clear_all(tab);
}

const SheetCommand kCommands[] = {
    {VLPR_SCHEDULE_BLACK, BUTTON_N_CLICKED, OnClass, VLPR_SCHEDULE_BLACK + 2},
    {VLPR_SCHEDULE_DEL, BUTTON_N_CLICKED, OnDelete},
    {VLPR_SCHEDULE_DELALL, BUTTON_N_CLICKED, OnDeleteAll},
};

void OnShow(HWND page) {
    gui_vlpr_class_show(page, VLPR_SCHEDULE_BLACK);
    gui_ctrl_send(page, VLPR_SCHEDULE_SHEET, PROPSHEET_SETACTIVEINDEX, 0, 0);
    LoadSchedule(page);
}

}  // namespace

const SheetDef g_vlpr_schedule_sheet = SheetDef(K::vlpr_schedule_page, SHEET_PAGE, SHEET_AT_LAYOUT)
                                          .answers_shown()
                                           .painted(BACK_PAGE)
                                           .page_keys()
                                           .bitmaps(kPictureKeys, g_pictures)
                                           .rows(kRows)
                                           .commands(kCommands)
                                           .create_controls(gui_vlpr_schedule_create)
                                           .on_show(OnShow);

// Needs the property sheet from kRows to exist already. If it does not, no tab is added.
void gui_vlpr_schedule_create(HWND page) {
    const HWND sheet = gui_sheet_ctrl(page, VLPR_SCHEDULE_SHEET);
    if (gui_window_valid(sheet))
        gui_sheet_add_page(sheet, gui_scheduletab_sheet(), gui_scheduletab_proc, reinterpret_cast<DWORD_PTR>(page));
}

LRESULT gui_vlpr_schedule_proc(HWND page, UINT message, WPARAM wParam, LPARAM lParam) {
    return gui_sheet_proc(g_vlpr_schedule_sheet, page, message, wParam, lParam);
}
