// The video loss tab: its camera, enable box, schedule and linkage.
#include "app/events/videoloss_tab.h"

#include <cstring>
#include <new>

#include "app/events/event_camera_row.h"
#include "app/events/layout_keys.h"
#include "app/events/linkage_tab.h"
#include "app/kit/channel_lists.h"
#include "app/kit/message_hints.h"
#include "app/kit/output_context.h"
#include "app/kit/sheet.h"
#include "app/kit/sheet_verbs.h"
#include "app/kit/sheet_widgets.h"
#include "app/widgets/schedule_tab.h"
#include "backend/sc_interface.h"
#include "button.h"
#include "combobox.h"
#include "font.h"
#include "message.h"
#include "message_numbers.h"
#include "outputs.h"
#include "property_sheet.h"
#include "window.h"
#include "window_attributes.h"

CameraChannelConfig g_vloss_cfg;
TimeSegment g_vloss_holiday[SCHEDULE_SPANS];
int32_t g_vloss_chan;
VlossCacheEntry* g_vloss_cache[VLOSS_CACHE_ENTRIES];

namespace {

using K = layout::videolossset;

constexpr int kCameras = 16;
VlossCacheEntry* g_vloss_block;  // the one block the entries point into

const SheetCtrl kRows[] = {
    gui_split_row({K::camsel, VLOSS_CAMSEL, "combobox", ST_COMBO_LIST, EX_FRAME | EX_COMBO_CHECKLIST}),
    {K::base_apply, VLOSS_APPLY, "button", ST_PUSH, EX_PUSH, LOOK_PUSH_PRIMARY},
    {K::lossen_title, VLOSS_ENABLE_TITLE, "static", ST_TEXT_VCENTER, EX_FRAME},
    gui_field(K::lossen, VLOSS_ENABLE, "button", ST_CHECK, EX_FRAME),
    {K::videolossset_prop, VLOSS_SHEET, "propsheet", ST_TABS_SCROLLING, EX_NONE},
    {K::base_copy, VLOSS_COPY, "button", ST_PUSH_FIT, EX_FRAME_SIDES},
};

void FreeCache() {
    delete[] g_vloss_block;
    g_vloss_block = nullptr;
    for (auto& e : g_vloss_cache) e = nullptr;
}

HWND InnerPage(HWND page, int index) {
    return static_cast<HWND>(gui_ctrl_send(page, VLOSS_SHEET, PROPSHEET_GETPAGE, static_cast<WPARAM>(index), 0));
}

void gui_videolossset_create_controls(HWND page) {
    gui_linkage_bind(LINK_KIND_VLOSS, LinkageSource{&g_vloss_cfg.vloss_linkage, nullptr, {}});
    gui_sheet_create_rows(page);
    const HWND sheet = gui_sheet_ctrl(page, VLOSS_SHEET);
    // The small screen leaves the strip 448 pixels for its tabs: they take the
    // small font there, as the linkage page's rows do.
    if (IsCvbsOutput(g_CurOutput)) SetWindowFont(sheet, g_SysLogFont[13]);
    gui_event_camera_row_small_screen(page, VLOSS_CAMSEL, VLOSS_ENABLE_TITLE);
    gui_sheet_add_page(sheet, SheetDef(K::videolossset_tab_time, SHEET_PAGE, SHEET_AT_LAYOUT), gui_scheduletab_proc,
                       static_cast<DWORD_PTR>(page));
    gui_sheet_add_page(sheet, SheetDef(K::videolossset_tab_rule, SHEET_PAGE, SHEET_AT_LAYOUT), gui_linkage_proc,
                       static_cast<DWORD_PTR>(page));
}

void LoadSchedule() {
    ScheduleWeek week;
    gui_schedule_week_from_spans(&week, g_vloss_cfg.vloss_schedule, g_vloss_holiday);
    gui_scheduletab_load(&week);
}

extern const SheetDef kSheet;

void gui_videolossset_on_show(HWND page) {
    g_scheduletab_newtype = 0;
    g_scheduletab_mode = 0;
    g_linkage_event_kind = LINK_KIND_VLOSS;
    FreeCache();
    g_vloss_block = new (std::nothrow) VlossCacheEntry[VLOSS_CACHE_ENTRIES]();
    if (g_vloss_block)
        for (int i = 0; i < VLOSS_CACHE_ENTRIES; i++) g_vloss_cache[i] = &g_vloss_block[i];
    g_vloss_chan = gui_chan_combo_fill(page, VLOSS_CAMSEL, -1);
    gui_ctrl_select(page, VLOSS_CAMSEL, g_vloss_chan);
    std::memset(&g_vloss_cfg, 0, sizeof g_vloss_cfg);
    std::memset(g_vloss_holiday, 0, sizeof g_vloss_holiday);
    if (g_vloss_chan > 0) {
        gui_output_ctx_select(g_CurOutput);
        sc_if_get_chan_cfg(&g_vloss_cfg);
    }
    LoadSchedule();
    // The working linkage is the shared tab's: load it now, so that an apply
    // made without opening the linkage tab stores this camera's choices.
    gui_linkage_load();
    // The record is read once the camera list has named the camera.
    gui_sheet_load(kSheet, page, &g_vloss_cfg);
    gui_copy_button_hide(page);
    gui_scheduletab_hide_holiday(InnerPage(page, 0));
    gui_ctrl_send(page, VLOSS_SHEET, PROPSHEET_SETACTIVEINDEX, 0, 0);
}

// The camera cannot be switched on this tab: every other choice is refused.
void OnCamera(HWND page, int) {
    const int chosen = gui_ctrl_selected(page, VLOSS_CAMSEL);
    if (chosen >= 1 && chosen <= kCameras && g_vloss_chan >= 1 && g_vloss_chan <= kCameras) {
        gui_msgbox_key("chan_not_sup", page, "commons", BOX_INFO);
        gui_ctrl_select(page, VLOSS_CAMSEL, g_vloss_chan);
    }
}

void OnApply(HWND page, int) {
    const int result = gui_videolossset_apply(page);
    if (result) gui_msgbox_fmt_int("commons", "savefailed_code", page, result);
    gui_ctrl_enable(page, VLOSS_APPLY, true);
}

// However the tab ends, its cache goes with it.
void gui_videolossset_on_release(HWND) { FreeCache(); }

void OnClose(HWND page, int) { mg_SendMessage(page, MSG_CLOSE, 0, 0); }

void gui_videolossset_on_hide(HWND) { FreeCache(); }

// The enable box is the record's field. The record is the tab's working
// copy, read as the tab is shown once the camera list has named the camera
// and stored by the tab's apply: no load of the kit's, and an apply that
// leaves the button enabled.
const SheetBinding kFields[] = {
    {VLOSS_ENABLE, SHEET_FIELD(CameraChannelConfig, vloss_enable), SHOW_CHECK},
};

const SheetCommand kCommands[] = {
    {VLOSS_CAMSEL, COMBOBOX_N_SELECTED, OnCamera},
    {VLOSS_ENABLE, NOTIFY_ANY_CHANGE},
    {VLOSS_COPY, NOTIFY_ANY_CHANGE},
    {VLOSS_APPLY, BUTTON_N_CLICKED, OnApply},
    {VLOSS_CLOSE, NOTIFY_ANY, OnClose},
};

const SheetDef kSheet = SheetDef(K::videolossset_, SHEET_PAGE, SHEET_AT_LAYOUT)
                            .answers_showpage()
                            .painted(BACK_PAGE)
                            .apply_button(VLOSS_APPLY)
                            .rows(kRows)
                            .rows_by_step()
                            .commands(kCommands)
                            .bindings(kFields)
                            .create_controls(gui_videolossset_create_controls)
                            .on_show(gui_videolossset_on_show)
                            .on_hide(gui_videolossset_on_hide)
                            .on_release(gui_videolossset_on_release);

}  // namespace

LRESULT gui_sheet_videolossset_proc(HWND page, UINT message, WPARAM wParam, LPARAM lParam) {
    return gui_sheet_proc(kSheet, page, message, wParam, lParam);
}

int gui_videolossset_apply(HWND page) {
    gui_sheet_store(kSheet, page, &g_vloss_cfg);
    const int chosen = gui_ctrl_selected(page, VLOSS_CAMSEL);
    gui_output_ctx_select(g_CurOutput);
    gui_linkage_save();
    ScheduleWeek week{};
    gui_scheduletab_save(&week);
    gui_schedule_week_to_spans(&week, g_vloss_cfg.vloss_schedule, g_vloss_holiday);
    int result = sc_if_set_chan_cfg(chosen, &g_vloss_cfg);
    gui_output_ctx_select(g_CurOutput);
    for (int cam = 1; cam <= kCameras; cam++) {
        VlossCacheEntry* e = g_vloss_cache[cam - 1];
        if (cam == chosen || !e || !e->changed) continue;
        gui_output_ctx_select(g_CurOutput);
        const int stored = sc_if_set_chan_cfg(cam, &e->cfg);
        if (result == 0) result = stored;
        gui_output_ctx_select(g_CurOutput);
    }
    for (auto* e : g_vloss_cache)
        if (e) std::memset(e, 0, sizeof *e);
    return result;
}
