// The video tampering tab: its camera, enable box and inner sheet (area,
// schedule, linkage), the per-camera cache and the save.
#include "app/events/videotamper_tab.h"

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
#include "backend/device_ability_query.h"
#include "backend/sc_interface.h"
#include "button.h"
#include "combobox.h"
#include "font.h"
#include "message.h"
#include "message_numbers.h"
#include "outputs.h"
#include "paint.h"
#include "property_sheet.h"
#include "window.h"
#include "window_attributes.h"

// The working record of the current camera. The linkage source and the area state hold pointers
// into it, so a camera change overwrites it in place.
CameraChannelConfig g_tamper_cfg;
// The holiday spans sit beside the record, not in it: a cache entry has to carry them separately.
TimeSegment g_tamper_holiday[SCHEDULE_SPANS];
// Counted from 1; 0 means that the camera list gave no camera, and the record then stays zeroed.
int32_t g_tamper_chan;
PrivacyMaskCaps g_tamper_caps;
AreaEditorState g_tamper_area_state;
// Entry n - 1 belongs to camera n. The pointers are null outside a showing of the tab and when the
// block could not be allocated, so each use tests them.
TamperCacheEntry* g_tamper_cache[TAMPER_CACHE_ENTRIES];

namespace {

using K = layout::videotamperset;

// The list fill and the check of a chosen camera pass the same kind, so both judge a camera by one
// rule.
constexpr int kChanKindTamper = 6;
constexpr int kCameras = 16;
TamperCacheEntry* g_tamper_block;  // the one block the entries point into

const SheetCtrl kRows[] = {
    gui_split_row({K::camsel, TAMPER_CAMSEL, "combobox", ST_COMBO_LIST, EX_FRAME | EX_COMBO_CHECKLIST}),
    {K::base_apply, TAMPER_APPLY, "button", ST_PUSH, EX_PUSH, LOOK_PUSH_PRIMARY},
    {K::tamperen_title, TAMPER_ENABLE_TITLE, "static", ST_TEXT_VCENTER, EX_FRAME},
    {K::tamperen, TAMPER_ENABLE, "button", ST_CHECK, EX_FRAME},
    {K::videotamperset_prop, TAMPER_SHEET, "propsheet", ST_TABS_SCROLLING, EX_NONE},
    {K::base_copy, TAMPER_COPY, "button", ST_PUSH_FIT, EX_FRAME_SIDES},
};

// Hide and release both come here, so it must bear being run twice: deleting null does nothing,
// and the cleared pointers keep Entry from handing out freed memory.
void FreeCache() {
    delete[] g_tamper_block;
    g_tamper_block = nullptr;
    for (auto& e : g_tamper_cache) e = nullptr;
}

// Turns a camera number into its entry: 1 gives index 0, 96 gives index 95, while 0 and 97 give
// null. Null also comes back when there is no block, so callers test the result.
TamperCacheEntry* Entry(int channel) {
    return channel >= 1 && channel <= TAMPER_CACHE_ENTRIES ? g_tamper_cache[channel - 1] : nullptr;
}

// The index follows the order in which the create step adds the pages: 0 area, 1 schedule, 2
// linkage. A bad page or a missing inner page comes back as HWND_INVALID, which callers test
// before use.
HWND InnerPage(HWND page, int index) {
    if (!gui_window_valid(page)) return HWND_INVALID;
    const auto inner = static_cast<HWND>(gui_ctrl_send(page, TAMPER_SHEET, PROPSHEET_GETPAGE, static_cast<WPARAM>(index), 0));
    return gui_window_valid(inner) ? inner : HWND_INVALID;
}

void Repaint(HWND page) {
    const HWND area = InnerPage(page, 0);
    if (gui_window_valid(area)) gui_area_invalidate(&g_tamper_area_state, area);
}

void gui_videotamperset_create_controls(HWND page) {
    gui_linkage_bind(LINK_KIND_TAMPER, LinkageSource{&g_tamper_cfg.tamper_linkage, nullptr, {}});
    gui_sheet_create_rows(page);
    const HWND sheet = gui_sheet_ctrl(page, TAMPER_SHEET);
    // The small screen's strip in the small font, as the motion tab's.
    if (IsCvbsOutput(g_CurOutput)) SetWindowFont(sheet, g_SysLogFont[13]);
    gui_event_camera_row_small_screen(page, TAMPER_CAMSEL, TAMPER_ENABLE_TITLE);
    // The order of these three calls is what InnerPage's indexes rest on; a page put in between
    // would shift the schedule and linkage lookups.
    gui_sheet_add_page(sheet, SheetDef(K::videotamperset_tab_zone, SHEET_PAGE, SHEET_AT_LAYOUT),
                       gui_videotamperset_area_proc, static_cast<DWORD_PTR>(page));
    gui_sheet_add_page(sheet, SheetDef(K::videotamperset_tab_time, SHEET_PAGE, SHEET_AT_LAYOUT), gui_scheduletab_proc,
                       static_cast<DWORD_PTR>(page));
    gui_sheet_add_page(sheet, SheetDef(K::videotamperset_tab_rule, SHEET_PAGE, SHEET_AT_LAYOUT), gui_linkage_proc,
                       static_cast<DWORD_PTR>(page));
}

void ScheduleToTab() {
    ScheduleWeek week;
    gui_schedule_week_from_spans(&week, g_tamper_cfg.tamper_schedule, g_tamper_holiday);
    gui_scheduletab_load(&week);
}

// The reverse of ScheduleToTab: the tab's week is turned back into the record's spans and the
// holiday spans. It must run before the record is stored or cached, or the schedule edits are left
// behind.
void ScheduleFromTab() {
    ScheduleWeek week{};
    gui_scheduletab_save(&week);
    gui_schedule_week_to_spans(&week, g_tamper_cfg.tamper_schedule, g_tamper_holiday);
}

// Declared ahead because the load and save steps need the sheet, while its definition needs the
// handlers below.
extern const SheetDef kSheet;

// Loads the whole sheet from the record; the enable box is its only bound field, so nothing else
// changes.
void SetEnableBox(HWND page) { gui_sheet_load(kSheet, page, &g_tamper_cfg); }

// Starts afresh from the device: cached edits are dropped, the list names the camera, then the
// record is read and spread to the controls. The list must be filled first, since its answer
// decides whether there is anything to read.
void gui_videotamperset_load(HWND page) {
    for (auto* e : g_tamper_cache)
        if (e) std::memset(e, 0, sizeof *e);
    g_tamper_area_state.zones[0].shown = 0;
    const int chan = gui_chan_combo_fill(page, TAMPER_CAMSEL, kChanKindTamper);
    gui_ctrl_select(page, TAMPER_CAMSEL, chan);
    g_tamper_chan = chan > 0 ? chan : 0;
    std::memset(&g_tamper_cfg, 0, sizeof g_tamper_cfg);
    std::memset(g_tamper_holiday, 0, sizeof g_tamper_holiday);
    if (g_tamper_chan) {
        gui_output_ctx_select(g_CurOutput);
        sc_if_get_chan_cfg(&g_tamper_cfg);
    }
    // The grid is edited as a copy in the area state; save writes it back to the record in grid
    // mode.
    g_tamper_area_state.grid = g_tamper_cfg.tamper_area;
    g_tamper_area_state.channel = g_tamper_chan;
    ScheduleToTab();
    SetEnableBox(page);
    gui_copy_button_hide(page);
}

// The schedule and linkage tabs are shared with other events, so their mode and kind are set
// before anything is loaded into them. The linkage load follows the record's read because its
// source points into that record.
void gui_videotamperset_on_show(HWND page) {
    g_scheduletab_newtype = 0;
    g_scheduletab_mode = 0;
    g_linkage_event_kind = LINK_KIND_TAMPER;
    FreeCache();
    // The parentheses zero the block, so no entry starts out as modified. A failed allocation
    // leaves the entries null and the tab still opens.
    g_tamper_block = new (std::nothrow) TamperCacheEntry[TAMPER_CACHE_ENTRIES]();
    if (g_tamper_block)
        for (int i = 0; i < TAMPER_CACHE_ENTRIES; i++) g_tamper_cache[i] = &g_tamper_block[i];
    gui_videotamperset_load(page);
    gui_linkage_load();
    gui_scheduletab_hide_holiday(InnerPage(page, 1));
    gui_ctrl_send(page, TAMPER_SHEET, PROPSHEET_SETACTIVEINDEX, 0, 0);
    // The area page already active is not shown again: it takes the
    // channel loaded now all the same.
    const HWND area = InnerPage(page, 0);
    if (gui_window_valid(area)) gui_videotamperset_area_load(area);
}

void gui_videotamperset_on_release(HWND) { FreeCache(); }
void gui_videotamperset_on_hide(HWND) { FreeCache(); }

// A refused camera leaves the record and current channel alone and only ends a press in progress
// on the area.
void OnCamera(HWND page, int) {
    const int chosen = gui_ctrl_selected(page, TAMPER_CAMSEL);
    const HWND area = InnerPage(page, 0);
    if (gui_window_valid(area)) mg_InvalidateRect(area, nullptr, FALSE);
    if (!gui_chan_check_supported(chosen, kChanKindTamper, g_tamper_chan, page, TAMPER_CAMSEL)) {
        g_tamper_area_state.pressed = 0;
        return;
    }
    gui_videotamperset_change_channel(page, chosen);
}

// A failed save, including the -1 for a missing area page, is reported with its code and returns
// before the button is enabled again.
void OnApply(HWND page, int) {
    const int result = gui_videotamperset_save(page, 0);
    if (result) {
        gui_msgbox_fmt_int("commons", "savefailed_code", page, result);
        Repaint(page);
        return;
    }
    gui_ctrl_enable(page, TAMPER_APPLY, true);
}

// The enable box is the record's field; the record is the tab's working
// copy of the current camera, read as the camera list names it and stored
// by the tab's save: no load of the kit's.
const SheetBinding kFields[] = {
    {TAMPER_ENABLE, SHEET_FIELD(CameraChannelConfig, tamper_enable), SHOW_CHECK},
};

const SheetCommand kCommands[] = {
    {TAMPER_CAMSEL, COMBOBOX_N_SELECTED, OnCamera},
    {TAMPER_ENABLE, NOTIFY_ANY_CHANGE},
    {TAMPER_APPLY, BUTTON_N_CLICKED, OnApply},
};

const SheetDef kSheet = SheetDef(K::videotamperset_, SHEET_PAGE, SHEET_AT_LAYOUT)
                            .painted(BACK_PAGE)
                            .apply_button(TAMPER_APPLY)
                            .rows(kRows)
                            .rows_by_step()
                            .commands(kCommands)
                            .bindings(kFields)
                            .create_controls(gui_videotamperset_create_controls)
                            .on_show(gui_videotamperset_on_show)
                            .on_hide(gui_videotamperset_on_hide)
                            .on_release(gui_videotamperset_on_release).showpage_answer(0);

}  // namespace

LRESULT gui_sheet_videotamperset_proc(HWND page, UINT message, WPARAM wParam, LPARAM lParam) {
    return gui_sheet_proc(kSheet, page, message, wParam, lParam);
}

HWND gui_videotamperset_area_page(HWND page) { return InnerPage(page, 0); }

// With cache set, the current camera's edits go into its entry and nothing is sent. Otherwise the
// current camera is stored from the record and the modified others from their entries. Without an
// area page it returns -1 before touching the record.
int gui_videotamperset_save(HWND page, int cache) {
    const HWND area = InnerPage(page, 0);
    if (!gui_window_valid(area)) return -1;
    gui_sheet_store(kSheet, page, &g_tamper_cfg);
    gui_sheet_store(area, &g_tamper_cfg);
    // Without the editing ability the page never changed the area: the
    // stored one is kept as read.
    if (sc_get_gui_abi_bit0() == 1) {
        if (gui_area_grid_mode(&g_tamper_area_state))
            g_tamper_cfg.tamper_area = g_tamper_area_state.grid;
        else
            gui_area_screen_to_zones(&g_tamper_area_state);
    }
    if (cache) {
        TamperCacheEntry* e = Entry(g_tamper_chan);
        if (e) {
            // Linkage and schedule are gathered before the copy below, which takes the record as
            // it stands.
            gui_linkage_save();
            ScheduleFromTab();
            e->modified = 1;
            e->cfg = g_tamper_cfg;
            std::memcpy(e->holiday, g_tamper_holiday, sizeof e->holiday);
        }
        return 0;
    }
    const int chosen = gui_ctrl_selected(page, TAMPER_CAMSEL);
    // With nothing chosen in the list the loaded camera is used; if that is 0 too, the store is
    // skipped and counts as success.
    const int current = chosen > 0 ? chosen : g_tamper_chan;
    gui_output_ctx_select(g_CurOutput);
    gui_linkage_save();
    ScheduleFromTab();
    // A refused store is reported: the cameras after it are still stored.
    int result = current > 0 ? sc_if_set_chan_cfg(current, &g_tamper_cfg) : 0;
    gui_output_ctx_select(g_CurOutput);
    for (int cam = 1; cam <= kCameras; cam++) {
        TamperCacheEntry* e = Entry(cam);
        // The current camera is passed over because its entry may hold edits from an earlier
        // visit, older than the record just stored.
        if (cam == current || !e || !e->modified) continue;
        gui_output_ctx_select(g_CurOutput);
        const int stored = sc_if_set_chan_cfg(cam, &e->cfg);
        // The first failure is kept: if the current camera gives 0, camera 5 gives 9 and camera 7
        // gives 4, the answer is 9.
        if (result == 0) result = stored;
        gui_output_ctx_select(g_CurOutput);
    }
    for (auto* e : g_tamper_cache)
        if (e) std::memset(e, 0, sizeof *e);
    g_tamper_area_state.grid = g_tamper_cfg.tamper_area;
    gui_videotamperset_area_load(area);
    return result;
}

// Going from camera 2 to 5 files the record in entry 1, then fills it from entry 4 if that is
// modified, or else from the device. Choosing the same camera again only enables the apply button.
void gui_videotamperset_change_channel(HWND page, int channel) {
    if (channel != g_tamper_chan) {
        // Must come before g_tamper_chan changes, since the save picks the entry by it. On failure
        // the list is set back to the old camera.
        const int kept = gui_videotamperset_save(page, 1);
        if (kept) {
            gui_msgbox_fmt_int("commons", "savefailed_code", page, kept);
            gui_ctrl_select(page, TAMPER_CAMSEL, g_tamper_chan);
            return;
        }
        g_tamper_chan = channel;
        g_tamper_area_state.channel = channel;
        TamperCacheEntry* e = Entry(channel);
        bool loaded = true;
        // Cached edits win over the device's values, so coming back to a camera shows what was
        // left there unsaved.
        if (e && e->modified) {
            g_tamper_cfg = e->cfg;
            std::memcpy(g_tamper_holiday, e->holiday, sizeof g_tamper_holiday);
        } else {
            std::memset(&g_tamper_cfg, 0, sizeof g_tamper_cfg);
            std::memset(g_tamper_holiday, 0, sizeof g_tamper_holiday);
            gui_output_ctx_select(g_CurOutput);
            loaded = sc_if_get_chan_cfg(&g_tamper_cfg) == 0;
            gui_output_ctx_select(g_CurOutput);
        }
        if (!loaded) {
            gui_msgbox_key("getcamerahint", page, "commons", BOX_ERROR);
            g_tamper_area_state.pressed = 0;
            Repaint(page);
        } else {
            g_tamper_area_state.grid = g_tamper_cfg.tamper_area;
            ScheduleToTab();
            const HWND schedule = InnerPage(page, 1);
            if (gui_window_valid(schedule)) mg_InvalidateRect(schedule, nullptr, TRUE);
            // The linkage is loaded from the new record first, and only then is its page filled.
            gui_linkage_load();
            const HWND linkage = InnerPage(page, 2);
            if (gui_window_valid(linkage)) gui_linkage_fill(linkage, g_CurOutput);
            SetEnableBox(page);
            const HWND area = InnerPage(page, 0);
            if (gui_window_valid(area)) gui_videotamperset_area_load(area);
            gui_copy_button_hide(page);
        }
    }
    gui_ctrl_enable(page, TAMPER_APPLY, true);
}
