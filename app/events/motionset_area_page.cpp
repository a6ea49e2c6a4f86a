// The motion tab's area page: the camera's motion areas on the live picture
// (a grid of cells or up to four zones), the sensitivity and the area
// buttons, and the live motion cells.
#include <algorithm>
#include <cstdio>
#include <cstring>

#include "app/events/layout_keys.h"
#include "app/events/area_page_steps.h"
#include "app/events/motionset_tab.h"
#include "app/widgets/slider_group.h"
#include "app/kit/draw_helpers.h"
#include "app/kit/sheet.h"
#include "app/kit/sheet_looks.h"
#include "app/kit/sheet_verbs.h"
#include "app/kit/sheet_widgets.h"
#include "backend/device_ability.h"
#include "backend/sc_interface.h"
#include "bitmap.h"
#include "combobox.h"
#include "dc.h"
#include "message.h"
#include "message_numbers.h"
#include "page_proc.h"
#include "paint.h"
#include "trackbar.h"
#include "video_layer.h"
#include "window.h"
#include "window_attributes.h"
#include "window_show_move.h"

namespace {

using K = layout::motionset;

// These indexes name slots of g_pictures, which is filled in the order of kPictureKeys. The enum,
// the keys and the array size of 7 therefore have to change together, or a button or the slider is
// drawn with another's picture.
enum { kYellow, kGreen, kBlue, kMagenta, kGroove, kSlider, kScale };
const SheetPicture kPictureKeys[] = {K::yellow_bmp,   K::green_bmp,           K::blue_bmp,          K::magenta_bmp,
                                     K::trackbar_bmp, K::trackbar_slider_bmp, K::trackbar_scale_bmp};
Bitmap g_pictures[7];

constexpr SheetFaces kSliderFaces{kGroove, kScale, kSlider};
constexpr int kLiveTicks = 3;  // 300 ms
// A gui_flags bit: where the device sets it, showing the page leaves the preview video area alone.
constexpr uint32_t kGuiOwnVideoArea = 0x8;

// The four zone buttons take consecutive ids from MOTION_ZONE_1. OnZone, the command range and the
// show loop in gui_motionset_area_load all count on that.
const SheetCtrl kRows[] = {
    {K::sens, MOTION_SENS_TITLE, "static", ST_TEXT_VCENTER_NOTIFY, EX_NONE},
    {K::sens_trk, MOTION_SENS, "trackbar", ST_SLIDER, EX_FRAMED, LOOK_PLAIN, kSliderFaces,
     {MOTION_SENS_LOW, MOTION_SENS_HIGH}},
    // The scale's ends read as the scale's, in the dimmed text; the value
    // stands a column gap off them.
    // Beside the slider once made (gui_slider_place_range_captions), in the
    // small font every slider's range captions use.
    {K::sens_min, MOTION_SENS_MIN_LABEL, "static", ST_TEXT_RIGHT, EX_TEXT_FONT13, LOOK_DIMMED, {}, {}, -1, true},
    {K::sens_max, MOTION_SENS_MAX_LABEL, "static", ST_TEXT_VCENTER, EX_TEXT_FONT13, LOOK_DIMMED, {}, {}, -1, true},
    gui_field(K::sens_static, MOTION_SENS_VALUE, "static", ST_TEXT_VCENTER, EX_FRAME),
    {K::fullscr, MOTION_FULL_SCREEN, "button", ST_PUSH_FIT, EX_FRAME_SIDES},
    {K::clearall, MOTION_CLEAR_ALL, "button", ST_PUSH_FIT, EX_FRAME_SIDES},
    {K::clearallarea, MOTION_CLEAR_ALL_AREAS, "button", ST_PUSH_FIT_HIDDEN, EX_FRAME_SIDES},
    {K::clearzone1, MOTION_ZONE_1 + 0, "button", ST_IMAGE_PUSH_FIT_HIDDEN, EX_FRAME_SIDES, LOOK_PLAIN, {kYellow, kYellow, kYellow}},
    {K::clearzone2, MOTION_ZONE_1 + 1, "button", ST_IMAGE_PUSH_FIT_HIDDEN, EX_FRAME_SIDES, LOOK_PLAIN, {kGreen, kGreen, kGreen}},
    {K::clearzone3, MOTION_ZONE_1 + 2, "button", ST_IMAGE_PUSH_FIT_HIDDEN, EX_FRAME_SIDES, LOOK_PLAIN, {kBlue, kBlue, kBlue}},
    {K::clearzone4, MOTION_ZONE_1 + 3, "button", ST_IMAGE_PUSH_FIT_HIDDEN, EX_FRAME_SIDES, LOOK_PLAIN, {kMagenta, kMagenta, kMagenta}},
};
// Everything that belongs to the slider, shown or hidden as one group by gui_motionset_area_load.
const int kSensControls[] = {MOTION_SENS_TITLE, MOTION_SENS, MOTION_SENS_MIN_LABEL, MOTION_SENS_MAX_LABEL,
                             MOTION_SENS_VALUE};

// Declared ahead because the handlers below pass the sheet to its timer, store and load calls,
// while its definition at the end needs those same handlers.
extern const SheetDef kSheet;
// One global state serves the whole page, and the Steps template is bound to the same object, so
// the handlers here and the shared steps see each other's changes.
AreaEditorState& St() { return g_motion_area_state; }
using Steps = AreaPageSteps<g_motion_area_state>;

// Sensitivity 1..6 reads 0..100.
void ShowSensitivity(HWND area, int v) {
    char text[16];
    // Each step is worth 20: 1 gives 0, 4 gives 60 and 6 gives 100. The captions at the slider's
    // ends are fixed texts set in gui_motionset_area_load, so a new formula needs new captions
    // there.
    std::snprintf(text, sizeof text, "%d", 20 * v - 20);
    gui_ctrl_set_text(area, MOTION_SENS_VALUE, text);
}

void gui_motionset_area_on_show(HWND area) {
    AreaEditorState& st = St();
    st.kind = AREA_MOTION;
    st.area = &g_motion_cfg.motion_area;
    st.section = K::SECTION;
    st.zone_button = MOTION_ZONE_1;
    gui_area_set_defaults(&st);
    gui_area_place_picture(&st, area, K::SECTION);
    // The live timer compares against these cells, so each show starts it from all clear.
    std::memset(st.live, 0, sizeof st.live);
    st.live_shown = 0;
    st.full_redraw = 1;
    gui_sheet_timer_start(kSheet, area, MOTION_LIVE_TIMER);
    SetPreviewVideoWindow(area, 1);
    // The call is also made when no device ability is known; only a set flag prevents it.
    if (!(g_device_ability && (g_device_ability->gui_flags & kGuiOwnVideoArea))) SetPreviewVideoArea(0);
    gui_motionset_area_load(area);
}

// The slider's position goes into the record through kFields first, and the text is then written
// from the record, so the number shown is the value that will be applied. Runs for both a released
// and a stepped slider.
void OnSensitivity(HWND area, int) {
    gui_sheet_store(kSheet, area, &g_motion_cfg);
    ShowSensitivity(area, g_motion_cfg.motion_sensitivity);
    Steps::ArmApply(area);
}

void OnClearAllAreas(HWND area, int) {
    gui_area_zone_clear_all(&St(), area);
    Steps::ArmApply(area);
}
// Turns the button's id into a zone number counted from 1: MOTION_ZONE_1 + 2 is zone 3.
void OnZone(HWND area, int id) { Steps::Zone(area, id - MOTION_ZONE_1 + 1); }

// The live motion cells: this system reads no motion status, so the cells
// stay as they are (all clear).
void OnLiveTimer(HWND area, int) {
    AreaEditorState& st = St();
    uint32_t status[AREA_LIVE_ROWS] = {};
    // A status equal to the last one kept ends the tick with no repaint.
    if (std::memcmp(status, st.live, sizeof status) == 0) {
        st.live_shown = 0;
        return;
    }
    std::memcpy(st.live, status, sizeof status);
    st.live_shown = 1;
    if (!gui_area_grid_mode(&st)) return;
    Rect all{0, 0, 0, 0};
    bool any = false;
    for (int r = 0; r < st.rows && r < AREA_LIVE_ROWS; r++) {
        for (int c = 0; c < st.cols; c++) {
            if (!(status[r] & (1u << c))) continue;
            Rect cell;
            gui_area_grid_cell(&st, r, c, &cell);
            cell.left &= ~1, cell.top &= ~1, cell.right &= ~1, cell.bottom &= ~1;
            if (!any) all = cell;
            all.left = std::min(all.left, cell.left), all.top = std::min(all.top, cell.top);
            all.right = std::max(all.right, cell.right), all.bottom = std::max(all.bottom, cell.bottom);
            any = true;
        }
    }
    if (!any) return;
    all.left -= 8, all.right += 8, all.top -= 2, all.bottom += 2;
    mg_InvalidateRect(area, &all, FALSE);
}

const SheetTimer kTimers[] = {{MOTION_LIVE_TIMER, kLiveTicks, OnLiveTimer, false}};

// The fill wipes whatever was drawn in the erased part, so the state asks for a full redraw rather
// than a partial one.
void gui_motionset_area_on_erase(HWND area, HDC hdc, const Rect* rect) {
    gui_look_fill(hdc, rect, area, COLOR_PAGE);
    St().full_redraw = 1;
}

void gui_motionset_area_on_pointer(HWND area, UINT message, int x, int y, WPARAM) {
    // Only a press needs the camera list looked up; the other pointer messages go straight to the
    // shared drag step.
    if (message != MSG_LBUTTONDOWN) return Steps::Drag(area, message, x, y);
    // The tab's camera list may be dropped over the picture (the tab is the page's additional data).
    const auto tab = static_cast<HWND>(GetWindowAdditionalData(area));
    // Without a valid tab there is no list to consider, and HWND_INVALID is passed in its place.
    gui_area_on_press_below_list(&St(), area, gui_window_valid(tab) ? gui_sheet_ctrl(tab, MOTION_CAMSEL) : HWND_INVALID,
                                 x, y);
}

// A release outside the client area ends a drag as one inside does.
LRESULT OnReleaseOutside(HWND area, WPARAM wParam, LPARAM lParam) {
    // The apply is armed only if the editor reports something for this release. The message goes
    // on to the default handling either way.
    if (gui_area_on_release(&St(), area)) Steps::ArmApply(area);
    return DefaultPageProc(area, MSG_NCLBUTTONUP, wParam, lParam);
}

LRESULT OnAutoRepeat(HWND area, WPARAM wParam, LPARAM lParam) {
    // Only repeats with a wParam of 0 or 1 reach the editor; the default handling gets them all.
    if (wParam < 2) gui_area_on_autorepeat(&St(), area);
    return DefaultPageProc(area, MSG_AUTOREPEAT, wParam, lParam);
}

void gui_motionset_area_on_paint(HWND area, HDC hdc) { Steps::Paint(area, hdc); }

// Hidden, the page stops following the live picture.
void gui_motionset_area_on_hide(HWND area) {
    // Undoes what the show started: the live timer and the preview's tie to this window. A new
    // start or tie added there needs its end here.
    gui_sheet_timer_stop(area, MOTION_LIVE_TIMER);
    SetPreviewVideoWindow(HWND_INVALID, 0);
}

const SheetMessage kMessages[] = {
    {MSG_NCLBUTTONUP, OnReleaseOutside},
    {MSG_AUTOREPEAT, OnAutoRepeat},
};
// The sensitivity is the tab's record's field, shown where the camera has
// one as the page loads its camera.
const SheetBinding kFields[] = {
    {MOTION_SENS, SHEET_FIELD(CameraChannelConfig, motion_sensitivity), SHOW_POSITION, {MOTION_SENS_LOW, MOTION_SENS_HIGH}},
};

// The zone row covers a range of ids, its last field being the final one, so a single handler
// serves all the zone buttons.
const SheetCommand kCommands[] = {
    {MOTION_CLEAR_ALL_AREAS, BUTTON_N_CLICKED, OnClearAllAreas},
    {MOTION_ZONE_1, BUTTON_N_CLICKED, OnZone, MOTION_ZONE_1 + AREA_ZONES - 1},
    {MOTION_SENS, TRACKBAR_N_RELEASED, OnSensitivity},
    {MOTION_SENS, TRACKBAR_N_STEPPED, OnSensitivity},
    {MOTION_FULL_SCREEN, BUTTON_N_CLICKED, Steps::OnFullScreen},
    {MOTION_CLEAR_ALL, BUTTON_N_CLICKED, Steps::OnClearAll},
};

// The rows come first, since the captions are placed beside a slider that must already exist.
void Create(HWND area) {
    gui_sheet_create_rows(area);
    gui_slider_place_range_captions(area, MOTION_SENS, MOTION_SENS_MIN_LABEL, MOTION_SENS_MAX_LABEL);
}

// Defined after the tables and handlers it collects; the earlier declaration lets those handlers
// refer to it.
const SheetDef kSheet = SheetDef(K::motionset_tab_zone, SHEET_PAGE, SHEET_AT_LAYOUT)
                            .bitmaps(kPictureKeys, g_pictures)
                            .rows(kRows)
                            .rows_by_step()
                            .create_controls(Create)
                            .commands(kCommands)
                            .timers(kTimers)
                            .bindings(kFields)
                            .on_show(gui_motionset_area_on_show)
                            .on_hide(gui_motionset_area_on_hide)
                            .on_erase(gui_motionset_area_on_erase)
                            .on_paint(gui_motionset_area_on_paint)
                            .on_pointer(gui_motionset_area_on_pointer)
                            .messages(kMessages).showpage_answer(0);

}  // namespace

LRESULT gui_motionset_area_proc(HWND area, UINT message, WPARAM wParam, LPARAM lParam) {
    return gui_sheet_proc(kSheet, area, message, wParam, lParam);
}

// Fits the page to the camera in g_motion_chan. It reads the capabilities itself but not the
// settings, so g_motion_cfg must already hold that camera's record when this is called.
void gui_motionset_area_load(HWND area) {
    AreaEditorState& st = St();
    // Cleared before the query so that nothing of the previous camera's capabilities remains; a
    // mode left at zero hides the sensitivity controls.
    std::memset(&g_motion_caps, 0, sizeof g_motion_caps);
    sc_get_motion_abi(&g_motion_caps);
    st.caps = g_motion_caps.caps;
    st.area = &g_motion_cfg.motion_area;
    st.channel = g_motion_chan;
    // The call gets nothing but the state, so the new capabilities have to be in it by now.
    gui_area_set_sizes(&st);
    // The range is set before gui_sheet_load puts the record's value on the slider, so the
    // position is taken against the right ends.
    gui_ctrl_send(area, MOTION_SENS, TRACKBAR_SETRANGE, MOTION_SENS_LOW, MOTION_SENS_HIGH);
    gui_ctrl_set_text(area, MOTION_SENS_MIN_LABEL, "0");
    gui_ctrl_set_text(area, MOTION_SENS_MAX_LABEL, "100");
    // Mode 0 means no sensitivity: the group is hidden, and the record's value is neither loaded
    // nor shown.
    const bool sens = st.caps.mode != 0;
    for (int id : kSensControls) gui_ctrl_show(area, id, sens);
    if (sens) {
        gui_sheet_load(kSheet, area, &g_motion_cfg);
        ShowSensitivity(area, g_motion_cfg.motion_sensitivity);
    }
    // The small screen's buttons beside the picture take the small font:
    // the body font fills them edge to edge.
    for (int id = MOTION_ZONE_1; id < MOTION_ZONE_1 + AREA_ZONES; id++)
        gui_use_small_screen_font(gui_sheet_ctrl(area, id));
    for (int id : {int{MOTION_FULL_SCREEN}, int{MOTION_CLEAR_ALL}, int{MOTION_CLEAR_ALL_AREAS}})
        gui_use_small_screen_font(gui_sheet_ctrl(area, id));
    const bool grid = gui_area_grid_mode(&st) != 0;
    const int zones = gui_area_zone_count(&st);
    // Each mode offers only its own buttons: a grid button in zone mode
    // would write cells over the zones.
    gui_ctrl_show(area, MOTION_FULL_SCREEN, grid);
    gui_ctrl_show(area, MOTION_CLEAR_ALL, grid);
    gui_ctrl_show(area, MOTION_CLEAR_ALL_AREAS, !grid && zones > 0);
    // In zone mode with two zones, the first two buttons and the clear-all-areas button show. With
    // no zones, or in grid mode, none of these do.
    for (int i = 0; i < AREA_ZONES; i++) gui_ctrl_show(area, MOTION_ZONE_1 + i, !grid && i < zones);
    gui_area_load(&st, area);
    gui_area_place_live_view(st.picture.left, st.picture.top, area);
    // The whole page is invalidated with erase, which brings gui_motionset_area_on_erase and its
    // full redraw, so nothing of the previous camera's areas stays on the page.
    mg_InvalidateRect(area, nullptr, TRUE);
}
