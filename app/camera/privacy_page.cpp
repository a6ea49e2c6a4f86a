// The privacy mask page: its camera, the enable box, the masks on the live
// picture (the area editor's grid or zones) with their buttons, the
// per-camera cache of unsaved edits and Apply.
#include "app/camera/privacy_page.h"

#include <cstring>
#include <new>

#include "app/camera/camera_page.h"
#include "app/camera/layout_keys.h"
#include "app/kit/channel_lists.h"
#include "app/kit/layout_keys.h"
#include "app/kit/message_hints.h"
#include "app/kit/output_context.h"
#include "app/kit/sheet.h"
#include "app/kit/sheet_backgrounds.h"
#include "app/kit/sheet_looks.h"
#include "app/kit/sheet_verbs.h"
#include "app/widgets/area_editor.h"
#include "backend/device_ability.h"
#include "backend/sc_interface.h"
#include "bitmap.h"
#include "combobox.h"
#include "message.h"
#include "message_numbers.h"
#include "outputs.h"
#include "page_proc.h"
#include "paint.h"
#include "video_layer.h"
#include "window.h"

CameraChannelConfig g_privacy_cfg;
int32_t g_privacy_chan;
PrivacyMaskCaps g_privacy_caps;
PrivacyCacheEntry* g_privacy_cache[PRIVACY_CACHE_ENTRIES];

namespace {

using K = layout::privacyset;

const SheetPicture kPictureKeys[] = {K::yellow_bmp, K::green_bmp, K::blue_bmp, K::magenta_bmp};
Bitmap g_pictures[AREA_ZONES];

constexpr int kChanKindPrivacy = 5;
constexpr int kCameras = 16;  // the cameras Apply stores from the cache
constexpr uint32_t kGuiOwnVideoArea = 0x8;
PrivacyCacheEntry* g_privacy_block;  // the one block the entries point into

const SheetCtrl kRows[] = {
    {K::base_apply, PRIVACY_APPLY, "button", ST_PUSH, EX_PUSH, LOOK_PUSH_PRIMARY},
    {K::base_close, PRIVACY_CLOSE, "button", ST_PUSH_FIT_HIDDEN, EX_FRAME_SIDES},
    gui_split_row(gui_field(K::camsel, PRIVACY_CAMSEL, "combobox", ST_COMBO_LIST, EX_FRAME | EX_COMBO_CHECKLIST), 3),
    {K::privacyen, PRIVACY_ENABLE, "button", ST_CHECK, EX_FRAME},
    {K::fullscr, PRIVACY_FULL_SCREEN, "button", ST_PUSH_FIT_HIDDEN, EX_FRAME_SIDES},
    {K::clearall, PRIVACY_CLEAR_ALL, "button", ST_PUSH_FIT_HIDDEN, EX_FRAME_SIDES},
    {K::clearallarea, PRIVACY_CLEAR_ALL_AREAS, "button", ST_PUSH_FIT_HIDDEN, EX_FRAME_SIDES},
    {K::clearzone1, PRIVACY_ZONE_1 + 0, "button", ST_IMAGE_PUSH_FIT_HIDDEN, EX_FRAME_SIDES, LOOK_PLAIN, {0, 0, 0}},
    {K::clearzone2, PRIVACY_ZONE_1 + 1, "button", ST_IMAGE_PUSH_FIT_HIDDEN, EX_FRAME_SIDES, LOOK_PLAIN, {1, 1, 1}},
    {K::clearzone3, PRIVACY_ZONE_1 + 2, "button", ST_IMAGE_PUSH_FIT_HIDDEN, EX_FRAME_SIDES, LOOK_PLAIN, {2, 2, 2}},
    {K::clearzone4, PRIVACY_ZONE_1 + 3, "button", ST_IMAGE_PUSH_FIT_HIDDEN, EX_FRAME_SIDES, LOOK_PLAIN, {3, 3, 3}},
    {K::base_copy, PRIVACY_COPY, "button", ST_PUSH_FIT_HIDDEN, EX_FRAME_SIDES},
};
const int kAreaButtons[] = {PRIVACY_FULL_SCREEN, PRIVACY_CLEAR_ALL, PRIVACY_CLEAR_ALL_AREAS, PRIVACY_ZONE_1,
                            PRIVACY_ZONE_1 + 1,  PRIVACY_ZONE_1 + 2, PRIVACY_ZONE_1 + 3};

extern const SheetDef kSheet;
AreaEditorState& St() { return g_privacy_area_state; }

void FreeCache() {
    delete[] g_privacy_block;
    g_privacy_block = nullptr;
    for (auto& e : g_privacy_cache) e = nullptr;
}

// Without the block (it could not be had) edits are not kept across switches.
void AllocateCache() {
    FreeCache();
    g_privacy_block = new (std::nothrow) PrivacyCacheEntry[PRIVACY_CACHE_ENTRIES]();
    if (g_privacy_block)
        for (int i = 0; i < PRIVACY_CACHE_ENTRIES; i++) g_privacy_cache[i] = &g_privacy_block[i];
}

void ClearCache() {
    for (auto* e : g_privacy_cache)
        if (e) std::memset(static_cast<void*>(e), 0, sizeof *e);
}

PrivacyCacheEntry* Entry(int channel) {
    return channel >= 1 && channel <= PRIVACY_CACHE_ENTRIES ? g_privacy_cache[channel - 1] : nullptr;
}

// The current camera's record: its kept edits, else the back end's (a
// failed read leaves it cleared).
int ReadCfg(CameraChannelConfig* cfg) {
    const PrivacyCacheEntry* e = Entry(g_privacy_chan);
    if (e && e->modified) {
        *cfg = e->cfg;
        return 0;
    }
    std::memset(static_cast<void*>(cfg), 0, sizeof *cfg);
    if (g_privacy_chan < 1) return 0;
    const int rc = sc_if_get_chan_cfg(cfg);
    if (rc != 0) std::memset(static_cast<void*>(cfg), 0, sizeof *cfg);
    return rc;
}

// The current camera, then every other edited one. An entry stays marked
// until its camera took it, so a failed store loses no edit; the first
// refusal is reported.
int WriteCfg(const CameraChannelConfig* record) {
    int result = g_privacy_chan > 0 ? sc_if_set_chan_cfg(g_privacy_chan, record) : 0;
    for (int cam = 1; cam <= kCameras; cam++) {
        PrivacyCacheEntry* e = Entry(cam);
        if (cam == g_privacy_chan || !e || !e->modified) continue;
        gui_output_ctx_select(g_CurOutput);
        const int stored = sc_if_set_chan_cfg(cam, &e->cfg);
        if (stored == 0)
            e->modified = 0;
        else if (result == 0)
            result = stored;
    }
    return result;
}

// The masks on the screen into the record: the grid as it stands, or the
// zones converted to the camera's coordinates.
void PutArea() {
    AreaEditorState& st = St();
    if (gui_area_grid_mode(&st))
        g_privacy_cfg.privacy_area = st.grid;
    else
        gui_area_screen_to_zones(&st);
}

int BeforeStore(HWND) {
    PutArea();
    return 0;
}

// Stored: the view shows what the camera now holds, and nothing is pending.
void AfterStore(HWND page) {
    ClearCache();
    gui_area_load(&St(), page);
}

void StoreFailed(HWND page, int code) {
    gui_msgbox_fmt_int(layout::commons::SECTION, layout::commons::savefailed_code.name, page, code);
    gui_area_invalidate(&St(), page);
}

void ArmApply(HWND page) { gui_sheet_arm_apply(kSheet, page, 1); }

void EndDrag(HWND page) {
    St().pressed = 0;
    gui_area_invalidate(&St(), page);
}

// The camera's capability and its masks: the mode's buttons, the picture.
void LoadView(HWND page) {
    AreaEditorState& st = St();
    std::memset(&g_privacy_caps, 0, sizeof g_privacy_caps);
    gui_output_ctx_select(g_CurOutput);
    sc_get_privacy_abi(&g_privacy_caps);
    st.caps = g_privacy_caps;
    st.area = &g_privacy_cfg.privacy_area;
    st.channel = g_privacy_chan;
    gui_area_set_sizes(&st);
    gui_ctrl_show(page, PRIVACY_COPY, false);
    gui_area_place_live_view(st.picture.left, st.picture.top, page);
    // Each mode offers only its own buttons: a grid button in zone mode
    // would write cells over the zones.
    const bool grid = gui_area_grid_mode(&st) != 0;
    const int zones = gui_area_zone_count(&st);
    gui_ctrl_show(page, PRIVACY_FULL_SCREEN, grid);
    gui_ctrl_show(page, PRIVACY_CLEAR_ALL, grid);
    gui_ctrl_show(page, PRIVACY_CLEAR_ALL_AREAS, !grid && zones > 0);
    for (int i = 0; i < AREA_ZONES; i++) gui_ctrl_show(page, PRIVACY_ZONE_1 + i, !grid && i < zones);
    gui_area_load(&st, page);
    // The zone buttons' colour marks are drawn with the background.
    mg_InvalidateRect(page, nullptr, TRUE);
}

void OnShow(HWND page) {
    AreaEditorState& st = St();
    AllocateCache();
    st.kind = AREA_PRIVACY;
    st.area = &g_privacy_cfg.privacy_area;
    st.section = K::SECTION;
    st.zone_button = PRIVACY_ZONE_1;
    st.pressed = 0;
    for (ZoneView& z : st.zones) z.shown = 0;
    SetPreviewVideoWindow(page, 1);
    if (!(g_device_ability && (g_device_ability->gui_flags & kGuiOwnVideoArea))) SetPreviewVideoArea(0);
    gui_area_set_defaults(&st);
    gui_area_place_picture(&st, page, K::SECTION);
    for (int id : kAreaButtons) gui_use_small_screen_font(gui_sheet_ctrl(page, id));
    const int chan = gui_chan_combo_fill(page, PRIVACY_CAMSEL, kChanKindPrivacy);
    gui_ctrl_select(page, PRIVACY_CAMSEL, chan);
    g_privacy_chan = chan > 0 ? chan : 0;
    // A camera that cannot be read is not made current: Apply would
    // write its cleared record over it.
    if (gui_sheet_load_form(kSheet, page) != 0) g_privacy_chan = 0;
    LoadView(page);
    gui_ctrl_show(page, PRIVACY_CLOSE, false);
}

void OnHide(HWND) {
    FreeCache();
    SetPreviewVideoWindow(HWND_INVALID, 0);
    St().pressed = 0;
    g_privacy_chan = 0;
}

void OnRelease(HWND) { FreeCache(); }

void OnCamera(HWND page, int) {
    const int chosen = gui_ctrl_selected(page, PRIVACY_CAMSEL);
    if (!gui_chan_check_supported(chosen, kChanKindPrivacy, g_privacy_chan, page, PRIVACY_CAMSEL)) {
        EndDrag(page);
        return;
    }
    gui_privacyset_change_channel(page, chosen);
}

// The list closed over the picture: the picture is drawn again.
void OnListClosed(HWND page, int) { gui_area_invalidate(&St(), page); }

void OnFullScreen(HWND page, int) {
    gui_area_grid_full(&St(), page);
    ArmApply(page);
}
void OnClearAll(HWND page, int) {
    gui_area_grid_clear(&St(), page);
    ArmApply(page);
}
void OnClearAllAreas(HWND page, int) {
    gui_area_zone_clear_all(&St(), page);
    ArmApply(page);
}
void OnZone(HWND page, int id) {
    gui_area_zone_button(&St(), page, id - PRIVACY_ZONE_1 + 1);
    ArmApply(page);
}

void OnErase(HWND page, HDC hdc, const Rect* rect) { gui_ptz_sidebar_paint_bk(page, hdc, rect); }

void OnPaint(HWND page, HDC hdc) { gui_area_paint(&St(), page, hdc); }

void OnPointer(HWND page, UINT message, int x, int y, WPARAM) {
    AreaEditorState& st = St();
    switch (message) {
    case MSG_LBUTTONDOWN: gui_area_on_press_below_list(&st, page, gui_sheet_ctrl(page, PRIVACY_CAMSEL), x, y); break;
    case MSG_MOUSEMOVE: gui_area_on_move(&st, page, x, y); break;
    case MSG_LBUTTONUP:
        if (st.pressed && gui_area_on_release(&st, page)) ArmApply(page);
        break;
    default: break;
    }
}

// A release outside the client area ends a drag as one inside does.
LRESULT OnReleaseOutside(HWND page, WPARAM wParam, LPARAM lParam) {
    if (St().pressed && gui_area_on_release(&St(), page)) ArmApply(page);
    return DefaultPageProc(page, MSG_NCLBUTTONUP, wParam, lParam);
}

LRESULT OnAutoRepeat(HWND page, WPARAM wParam, LPARAM lParam) {
    if (wParam < 2) gui_area_on_autorepeat(&St(), page);
    return DefaultPageProc(page, MSG_AUTOREPEAT, wParam, lParam);
}

const SheetMessage kMessages[] = {
    {MSG_NCLBUTTONUP, OnReleaseOutside},
    {MSG_AUTOREPEAT, OnAutoRepeat},
};

const SheetBinding kFields[] = {
    {PRIVACY_ENABLE, SHEET_FIELD(CameraChannelConfig, privacy_enable), SHOW_CHECK},
};

const SheetCommand kCommands[] = {
    {PRIVACY_CAMSEL, COMBOBOX_N_SELECTED, OnCamera},
    {PRIVACY_CAMSEL, COMBOBOX_N_LISTHIDDEN, OnListClosed},
    {PRIVACY_APPLY, BUTTON_N_CLICKED, gui_sheet_apply},
    {PRIVACY_ENABLE, NOTIFY_ANY_CHANGE},
    {PRIVACY_FULL_SCREEN, BUTTON_N_CLICKED, OnFullScreen},
    {PRIVACY_CLEAR_ALL, BUTTON_N_CLICKED, OnClearAll},
    {PRIVACY_CLEAR_ALL_AREAS, BUTTON_N_CLICKED, OnClearAllAreas},
    {PRIVACY_ZONE_1, BUTTON_N_CLICKED, OnZone, PRIVACY_ZONE_1 + AREA_ZONES - 1},
};

const SheetKeyRow kKeys[] = {{SHEET_KEY_ANY, KEY_ASKS, nullptr, gui_camerawin_page_key_proc}};

const SheetDef kSheet = SheetDef(K::privacyset_, SHEET_PAGE, SHEET_AT_LAYOUT)
                            .answers_showpage()
                            .bitmaps(kPictureKeys, g_pictures)
                            .apply_button(PRIVACY_APPLY)
                            .rows(kRows)
                            .commands(kCommands)
                            .bindings(kFields)
                            .form_record<ReadCfg, WriteCfg>(&g_privacy_cfg)
                            .before_store(BeforeStore)
                            .after_store(AfterStore)
                            .store_failed(StoreFailed)
                            .keys(kKeys)
                            .messages(kMessages)
                            .on_show(OnShow)
                            .on_hide(OnHide)
                            .on_release(OnRelease)
                            .on_erase(OnErase)
                            .on_paint(OnPaint)
                            .on_pointer(OnPointer);

}  // namespace

const SheetDef& gui_privacy_page_def(void) { return kSheet; }

LRESULT gui_sheet_privacyset_proc(HWND page, UINT message, WPARAM wParam, LPARAM lParam) {
    return gui_sheet_proc(kSheet, page, message, wParam, lParam);
}

int gui_privacyset_keep(HWND page) {
    if (gui_sheet_store(kSheet, page, &g_privacy_cfg) != 0) return -1;
    PutArea();
    PrivacyCacheEntry* e = Entry(g_privacy_chan);
    if (!e) return -1;
    e->cfg = g_privacy_cfg;
    e->modified = 1;
    return 0;
}

void gui_privacyset_change_channel(HWND page, int channel) {
    if (channel != g_privacy_chan) {
        const int previous = g_privacy_chan;
        gui_privacyset_keep(page);
        g_privacy_chan = channel;
        if (gui_sheet_load_form(kSheet, page) != 0) {
            // The camera that cannot be read is not taken on: its cleared
            // record would be written over it by Apply. The one before it
            // comes back with its edits.
            gui_msgbox_key(layout::commons::getcamerahint.name, page, layout::commons::SECTION, BOX_ERROR);
            g_privacy_chan = previous;
            gui_sheet_load_form(kSheet, page);
            gui_ctrl_select(page, PRIVACY_CAMSEL, previous);
            EndDrag(page);
            return;
        }
        LoadView(page);
    }
    ArmApply(page);
}

void gui_privacyset_open_channel(HWND page, int channel) {
    gui_ctrl_select(page, PRIVACY_CAMSEL, channel);
    gui_privacyset_change_channel(page, channel);
}
