// The motion detection tab: its camera, enable box and inner sheet (area,
// schedule, linkage), the per-camera cache and the save.
#include "app/events/motionset_tab.h"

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
#include "paint.h"
#include "property_sheet.h"
#include "trackbar.h"
#include "window.h"
#include "window_attributes.h"

// Keeps one working record for the camera on screen and moves it between the back end, a
// per-camera cache and the controls of three inner pages. On show the cache is allocated and the
// record of the camera the list names is read. Choosing another camera first saves the controls
// into the old camera's entry, then fills the record from the new camera's entry if that is marked
// modified, or from the back end if not. Apply gathers the same controls and sends the record for
// the current camera alone. The channel number must still name the old camera while its edits are
// being saved. Hide and release both drop the cache, and edits not applied go with it.
CameraChannelConfig g_motion_cfg;
TimeSegment g_motion_holiday[SCHEDULE_SPANS];
int32_t g_motion_chan;
MotionAreaCaps g_motion_caps;
AreaEditorState g_motion_area_state;
MotionCacheEntry* g_motion_cache[MOTION_CACHE_ENTRIES];

namespace {

using K = layout::motionset;

constexpr int kKeyPrev = 105, kKeyNext = 106;
// The frame's check of tab 0 passes the same value to gui_chan_any_available, so the tab's
// availability, the camera list and the support check all ask about one kind. Change them
// together.
constexpr int kChanKindMotion = 4;
MotionCacheEntry* g_motion_block;  // the one block the entries point into

const SheetCtrl kRows[] = {
    gui_split_row({K::camsel, MOTION_CAMSEL, "combobox", ST_COMBO_LIST, EX_FRAME | EX_COMBO_CHECKLIST}),
    {K::base_apply, MOTION_APPLY, "button", ST_PUSH, EX_PUSH, LOOK_PUSH_PRIMARY},
    {K::motionen_title, MOTION_ENABLE_TITLE, "static", ST_TEXT_VCENTER, EX_FRAME},
    gui_field(K::motionen, MOTION_ENABLE, "button", ST_CHECK, EX_FRAME),
    {K::motionset_prop, MOTION_SHEET, "propsheet", ST_TABS_SCROLLING, EX_NONE},
    {K::base_copy, MOTION_COPY, "button", ST_PUSH_FIT, EX_FRAME_SIDES},
};

// The entries only point into the block, so one delete[] frees them all, and they are nulled so
// that later lookups find null instead of freed memory. A second call does nothing, since delete[]
// accepts null; show, hide and release can therefore each call this in any order.
void FreeCache() {
    delete[] g_motion_block;
    g_motion_block = nullptr;
    for (auto& e : g_motion_cache) e = nullptr;
}

// The index follows the order in which the pages are added below: 0 area, 1 schedule, 2 linkage.
// An invalid tab and an invalid answer from the sheet both come back as HWND_INVALID, so callers
// have one case to test.
HWND InnerPage(HWND page, int index) {
    if (!gui_window_valid(page)) return HWND_INVALID;
    const auto inner = static_cast<HWND>(gui_ctrl_send(page, MOTION_SHEET, PROPSHEET_GETPAGE, static_cast<WPARAM>(index), 0));
    return gui_window_valid(inner) ? inner : HWND_INVALID;
}

void ArmApply(HWND page) {
    gui_ctrl_enable(page, MOTION_APPLY, true);
}

void Repaint(HWND page) {
    const HWND area = InnerPage(page, 0);
    if (gui_window_valid(area)) gui_area_invalidate(&g_motion_area_state, area);
}

void gui_motionset_create_controls(HWND page) {
    // The linkage code gets addresses inside g_motion_cfg, so a camera switch must overwrite that
    // record in place; the bound pointers then see the new camera without another bind.
    gui_linkage_bind(LINK_KIND_MOTION, LinkageSource{&g_motion_cfg.motion_linkage, &g_motion_cfg.motion_trigger, {}});
    gui_sheet_create_rows(page);
    const HWND sheet = gui_sheet_ctrl(page, MOTION_SHEET);
    // The small screen leaves the strip 448 pixels for its tabs: they take the
    // small font there, as the linkage page's rows do.
    if (IsCvbsOutput(g_CurOutput)) SetWindowFont(sheet, g_SysLogFont[13]);
    gui_event_camera_row_small_screen(page, MOTION_CAMSEL, MOTION_ENABLE_TITLE);
    gui_sheet_add_page(sheet, SheetDef(K::motionset_tab_zone, SHEET_PAGE, SHEET_AT_LAYOUT), gui_motionset_area_proc,
                       static_cast<DWORD_PTR>(page));
    gui_sheet_add_page(sheet, SheetDef(K::motionset_tab_time, SHEET_PAGE, SHEET_AT_LAYOUT), gui_scheduletab_proc,
                       static_cast<DWORD_PTR>(page));
    gui_sheet_add_page(sheet, SheetDef(K::motionset_tab_rule, SHEET_PAGE, SHEET_AT_LAYOUT), gui_linkage_proc,
                       static_cast<DWORD_PTR>(page));
}

// The stored week (and the holiday row kept beside it) into the schedule tab.
void ScheduleToTab() {
    ScheduleWeek week;
    gui_schedule_week_from_spans(&week, g_motion_cfg.motion_schedule, g_motion_holiday);
    gui_scheduletab_load(&week);
}

// Overwrites the schedule in g_motion_cfg and the holiday spans with what the tab holds, so it has
// to run before either is copied to the cache or stored.
void ScheduleFromTab() {
    ScheduleWeek week{};
    gui_scheduletab_save(&week);
    gui_schedule_week_to_spans(&week, g_motion_cfg.motion_schedule, g_motion_holiday);
}

// Declared ahead because the helpers below use the sheet, while its definition names handlers that
// must come first. The extern also lets a const object be declared without its value.
extern const SheetDef kSheet;

// The record's fields the tab shows (its enable box), once the camera list
// has named the camera and its record is read.
void SetEnableBox(HWND page) { gui_sheet_load(kSheet, page, &g_motion_cfg); }

void ReadChannel() {
    gui_output_ctx_select(g_CurOutput);
    sc_if_get_chan_cfg(&g_motion_cfg);
}

void gui_motionset_load(HWND page) {
    // Zeroing clears the modified mark, so the next switch to any camera reads the back end
    // instead of old edits. Entries are null when the block could not be allocated.
    for (auto* e : g_motion_cache)
        if (e) std::memset(e, 0, sizeof *e);
    for (auto& z : g_motion_area_state.zones) z.shown = 0;
    const int chan = gui_chan_combo_fill(page, MOTION_CAMSEL, kChanKindMotion);
    gui_ctrl_select(page, MOTION_CAMSEL, chan);
    // Zero stands for no camera, so an answer of -1 also becomes 0. The record then stays all zero
    // and nothing is read from the back end.
    g_motion_chan = chan > 0 ? chan : 0;
    std::memset(&g_motion_cfg, 0, sizeof g_motion_cfg);
    std::memset(g_motion_holiday, 0, sizeof g_motion_holiday);
    if (g_motion_chan) {
        ReadChannel();
        // The area editor works on its own copy of the grid; gui_motionset_save copies it back
        // when the editor is in grid mode.
        g_motion_area_state.grid = g_motion_cfg.motion_area;
        g_motion_area_state.full_redraw = 1;
    }
    g_motion_area_state.channel = g_motion_chan;
    ScheduleToTab();
    SetEnableBox(page);
    gui_copy_button_hide(page);
}

void gui_motionset_on_show(HWND page) {
    g_scheduletab_newtype = 0;
    g_scheduletab_mode = 0;
    g_linkage_event_kind = LINK_KIND_MOTION;
    // Frees what an earlier show may have left, so a show without a hide between does not leak the
    // block.
    FreeCache();
    // The trailing () zeroes the entries, so none starts as modified. The block takes 96 × 3,504 =
    // 336,384 bytes; if that fails, the pointers stay null and the tab opens without a cache.
    g_motion_block = new (std::nothrow) MotionCacheEntry[MOTION_CACHE_ENTRIES]();
    if (g_motion_block)
        for (int i = 0; i < MOTION_CACHE_ENTRIES; i++) g_motion_cache[i] = &g_motion_block[i];
    gui_motionset_load(page);
    gui_scheduletab_hide_holiday(InnerPage(page, 1));
    gui_ctrl_send(page, MOTION_SHEET, PROPSHEET_SETACTIVEINDEX, 0, 0);
    // The area page already active is not shown again: it takes the
    // channel loaded now all the same.
    const HWND area = InnerPage(page, 0);
    if (gui_window_valid(area)) gui_motionset_area_load(area);
}

// However the tab ends, its cache goes with it.
void gui_motionset_on_release(HWND) { FreeCache(); }

void OnCamera(HWND page, int) {
    const int chosen = gui_ctrl_selected(page, MOTION_CAMSEL);
    g_motion_area_state.full_redraw = 1;
    const HWND area = InnerPage(page, 0);
    if (gui_window_valid(area)) mg_InvalidateRect(area, nullptr, FALSE);
    // The box already shows the new choice here, while g_motion_chan still names the camera being
    // edited. A refusal leaves that number and the record as they are and only drops the pressed
    // state and repaints.
    if (!gui_chan_check_supported(chosen, kChanKindMotion, g_motion_chan, page, MOTION_CAMSEL)) {
        g_motion_area_state.pressed = 0;
        Repaint(page);
        return;
    }
    gui_motionset_change_channel(page, chosen);
}

void OnApply(HWND page, int) {
    const int result = gui_motionset_save(page, 0);
    if (result) {
        gui_msgbox_fmt_int("commons", "savefailed_code", page, result);
        g_motion_area_state.full_redraw = 1;
        Repaint(page);
        return;
    }
    ArmApply(page);
}

// Hidden, the tab's cache goes.
void gui_motionset_on_hide(HWND) { FreeCache(); }

const SheetKeyRow kKeys[] = {{SHEET_KEY_ANY, KEY_ASKS, nullptr, gui_motionset_key_proc}};
// The enable box is the record's field. The record is the tab's working
// copy of the current camera, read as the camera list names it (at each
// show and switch) and stored by the tab's save, into the camera's cache
// entry or to the device: no load of the kit's.
const SheetBinding kFields[] = {
    {MOTION_ENABLE, SHEET_FIELD(CameraChannelConfig, motion_enable), SHOW_CHECK},
};

const SheetCommand kCommands[] = {
    {MOTION_CAMSEL, COMBOBOX_N_SELECTED, OnCamera},
    {MOTION_ENABLE, NOTIFY_ANY_CHANGE},
    {MOTION_APPLY, BUTTON_N_CLICKED, OnApply},
};

// Besides driving the window, this definition carries the bindings: SetEnableBox and
// gui_motionset_save pass it to move the enable box's value into and out of g_motion_cfg.
const SheetDef kSheet = SheetDef(K::motionset_, SHEET_PAGE, SHEET_AT_LAYOUT)
                            .painted(BACK_PAGE)
                            .apply_button(MOTION_APPLY)
                            .rows(kRows)
                            .rows_by_step()
                            .commands(kCommands)
                            .bindings(kFields)
                            .create_controls(gui_motionset_create_controls)
                            .on_show(gui_motionset_on_show)
                            .on_hide(gui_motionset_on_hide)
                            .on_release(gui_motionset_on_release)
                            .keys(kKeys).showpage_answer(0);

}  // namespace

LRESULT gui_sheet_motionset_proc(HWND page, UINT message, WPARAM wParam, LPARAM lParam) {
    return gui_sheet_proc(kSheet, page, message, wParam, lParam);
}

HWND gui_motionset_area_page(HWND page) { return InnerPage(page, 0); }

int gui_motionset_key_proc(HWND page, int key) {
    if (key == kKeyPrev)
        return gui_propsheet_prev_page(static_cast<HWND>(GetWindowAdditionalData(page)), MOTION_SHEET, page,
                                       MOTION_ENABLE);
    if (key == kKeyNext) return gui_propsheet_next_page(page, MOTION_SHEET);
    return -1;
}

// Gathers the enable box, sensitivity, areas, linkage and schedule, then either caches or stores
// them. The area page is checked first, so an answer of -1 leaves g_motion_cfg untouched.
int gui_motionset_save(HWND page, int cache) {
    const HWND area = InnerPage(page, 0);
    if (!gui_window_valid(area)) return -1;
    gui_sheet_store(kSheet, page, &g_motion_cfg);
    // The sensitivity is the area page's field, kept only where the camera has one.
    if (g_motion_caps.caps.mode) gui_sheet_store(area, &g_motion_cfg);
    if (gui_area_grid_mode(&g_motion_area_state))
        g_motion_cfg.motion_area = g_motion_area_state.grid;
    else
        gui_area_screen_to_zones(&g_motion_area_state);
    if (cache) {
        // Camera numbers start at 1: camera 1 uses entry 0 and camera 96 entry 95, while 0 or 97
        // gives null.
        MotionCacheEntry* e = g_motion_chan >= 1 && g_motion_chan <= MOTION_CACHE_ENTRIES ? g_motion_cache[g_motion_chan - 1]
                                                                                           : nullptr;
        if (e) {
            // Linkage and schedule must be merged before the copy below, which takes the record by
            // value and so keeps these edits once g_motion_cfg is overwritten for the next camera.
            gui_linkage_save();
            ScheduleFromTab();
            e->modified = 1;
            e->cfg = g_motion_cfg;
            // The holiday row lives outside the camera record, so it needs its own copy.
            std::memcpy(e->holiday, g_motion_holiday, sizeof e->holiday);
        }
        return 0;
    }
    // The linkage and schedule are merged before the store, so that what
    // is stored is what the tabs show.
    gui_output_ctx_select(g_CurOutput);
    gui_linkage_save();
    ScheduleFromTab();
    const int result = sc_if_set_chan_cfg(g_motion_chan, &g_motion_cfg);
    gui_output_ctx_select(g_CurOutput);
    return result;
}

void gui_motionset_change_channel(HWND page, int channel) {
    if (channel != g_motion_chan) {
        // Must run before g_motion_chan changes, since the save picks the cache entry by that
        // number.
        const int kept = gui_motionset_save(page, 1);
        if (kept) {
            gui_msgbox_fmt_int("commons", "savefailed_code", page, kept);
            Repaint(page);
            // The box already shows the new camera, so it is set back to the one whose record is
            // still loaded.
            gui_ctrl_select(page, MOTION_CAMSEL, g_motion_chan);
            return;
        }
        g_motion_chan = channel;
        g_motion_area_state.channel = channel;
        MotionCacheEntry* e = channel >= 1 && channel <= MOTION_CACHE_ENTRIES ? g_motion_cache[channel - 1] : nullptr;
        bool loaded = true;
        // The save marks an entry whether or not anything was edited. Going from camera 3 to 5 and
        // back fills entry 2 on leaving 3, and the return takes the record from there without
        // asking the back end.
        if (e && e->modified) {
            g_motion_cfg = e->cfg;
            std::memcpy(g_motion_holiday, e->holiday, sizeof g_motion_holiday);
        } else {
            // Cleared first so that nothing of the previous camera remains in the record or the
            // holiday row.
            std::memset(&g_motion_cfg, 0, sizeof g_motion_cfg);
            std::memset(g_motion_holiday, 0, sizeof g_motion_holiday);
            gui_output_ctx_select(g_CurOutput);
            loaded = sc_if_get_chan_cfg(&g_motion_cfg) == 0;
            gui_output_ctx_select(g_CurOutput);
        }
        if (!loaded) {
            gui_msgbox_key("getcamerahint", page, "commons", BOX_ERROR);
            g_motion_area_state.pressed = 0;
            g_motion_area_state.full_redraw = 1;
            Repaint(page);
        } else {
            // The pages are refilled only once the record holds the new camera. The linkage is
            // loaded before its page is filled, and the load runs even when that page has no valid
            // window.
            ScheduleToTab();
            const HWND schedule = InnerPage(page, 1);
            if (gui_window_valid(schedule)) mg_InvalidateRect(schedule, nullptr, TRUE);
            const HWND linkage = InnerPage(page, 2);
            gui_linkage_load();
            if (gui_window_valid(linkage)) gui_linkage_fill(linkage, g_CurOutput);
            SetEnableBox(page);
            const HWND area = InnerPage(page, 0);
            if (gui_window_valid(area)) gui_motionset_area_load(area);
            gui_copy_button_hide(page);
        }
    }
    // Also reached when the same camera is chosen again; only a failed save of the old camera
    // returns before it.
    ArmApply(page);
}
