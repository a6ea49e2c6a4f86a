// The tampering tab's area page: the camera's one tamper area on the live
// picture (a grid of cells or one zone), its sensitivity and the area
// buttons. The area is edited only where the device offers area editing.
#include <cstdio>
#include <cstring>
#include <initializer_list>

#include "app/events/layout_keys.h"
#include "app/events/area_page_steps.h"
#include "app/events/videotamper_tab.h"
#include "app/widgets/slider_group.h"
#include "app/kit/draw_helpers.h"
#include "app/kit/sheet.h"
#include "app/kit/sheet_looks.h"
#include "app/kit/sheet_verbs.h"
#include "app/kit/sheet_widgets.h"
#include "backend/device_ability_query.h"
#include "backend/sc_interface.h"
#include "bitmap.h"
#include "dc.h"
#include "draw.h"
#include "message.h"
#include "message_numbers.h"
#include "page_proc.h"
#include "paint.h"
#include "trackbar.h"
#include "video_layer.h"
#include "window.h"
#include "window_attributes.h"

namespace {

using K = layout::videotamperset;

enum { kGroove, kSlider, kScale };
const SheetPicture kPictureKeys[] = {K::trackbar_bmp, K::trackbar_slider_bmp, K::trackbar_scale_bmp};
Bitmap g_pictures[3];
constexpr SheetFaces kSliderFaces{kGroove, kScale, kSlider};

// The slider reads the sensitivity (1..3) less one: 0..2.
constexpr int kSensShift = -1;

// The area buttons exist only where the device edits areas: made in the
// create step, not from the table.
const SheetCtrl kRows[] = {
    {K::sens, TAMPER_SENS_TITLE, "static", ST_TEXT_VCENTER_NOTIFY, EX_NONE},
    {K::sens_trk, TAMPER_SENS, "trackbar", ST_SLIDER, EX_FRAMED, LOOK_PLAIN, kSliderFaces,
     {TAMPER_SENS_LOW + kSensShift, TAMPER_SENS_HIGH + kSensShift}},
    {K::sens_min, TAMPER_SENS_MIN_LABEL, "static", ST_TEXT_RIGHT, EX_TEXT_FONT13, LOOK_DIMMED, {}, {}, -1, true},
    {K::sens_max, TAMPER_SENS_MAX_LABEL, "static", ST_TEXT_VCENTER, EX_TEXT_FONT13, LOOK_DIMMED, {}, {}, -1, true},
    gui_field(K::sens_spin, TAMPER_SENS_VALUE, "static", ST_TEXT_VCENTER, EX_FRAME),
};
const SheetCtrl kAreaButtons[] = {
    {K::fullscr, TAMPER_FULL_SCREEN, "button", ST_PUSH_FIT_HIDDEN, EX_FRAME_SIDES},
    {K::clearall, TAMPER_CLEAR_ALL, "button", ST_PUSH_FIT_HIDDEN, EX_FRAME_SIDES},
    {K::clearallarea, TAMPER_AREA, "button", ST_PUSH_FIT_HIDDEN, EX_FRAME_SIDES},
};

extern const SheetDef kSheet;
AreaEditorState& St() { return g_tamper_area_state; }
using Steps = AreaPageSteps<g_tamper_area_state>;
bool Editable() { return sc_get_gui_abi_bit0() == 1; }

// The slider's number as it reads (a stored sensitivity less one).
void ShowSensitivity(HWND area, int shown) {
    char text[16];
    std::snprintf(text, sizeof text, "%d", shown);
    gui_ctrl_set_text(area, TAMPER_SENS_VALUE, text);
}

void gui_videotamperset_area_create(HWND area) {
    gui_sheet_create_rows(area);
    gui_slider_place_range_captions(area, TAMPER_SENS, TAMPER_SENS_MIN_LABEL, TAMPER_SENS_MAX_LABEL);
    if (!Editable()) return;
    for (const SheetCtrl& row : kAreaButtons) gui_sheet_create_row(area, row, g_pictures);
}

void gui_videotamperset_area_on_show(HWND area) {
    AreaEditorState& st = St();
    st.kind = AREA_TAMPER;
    st.area = &g_tamper_cfg.tamper_area;
    st.section = K::SECTION;
    st.zone_button = TAMPER_AREA;
    gui_area_set_defaults(&st);
    gui_area_place_picture(&st, area, K::SECTION);
    SetPreviewVideoWindow(area, 1);
    gui_videotamperset_area_load(area);
}

// The value shows at once; the record takes it with the rest on save.
void OnSensitivity(HWND area, int) {
    ShowSensitivity(area, static_cast<int>(gui_ctrl_send(area, TAMPER_SENS, TRACKBAR_GETPOS, 0, 0)));
    Steps::ArmApply(area);
}

void OnArea(HWND area, int) { Steps::Zone(area, 1); }

// White, and the picture's frame: a control's face colour in a grey line.
void gui_videotamperset_area_on_erase(HWND area, HDC hdc, const Rect* rect) {
    gui_look_fill(hdc, rect, area, COLOR_PAGE);
    int x, y, w, h;
    if (!gui_res_rect(K::viewbg.section, K::viewbg.name, &x, &y, &w, &h)) return;
    const EraseDC erase(area, hdc, rect);
    const HDC dc = erase.hdc();
    if (!dc) return;
    SetBrushColor(dc, gui_look_dc_pixel(dc, COLOR_CONTROL_FACE));
    FillBox(dc, x, y, w, h);
    SetPenColor(dc, gui_look_dc_pixel(dc, COLOR_GRID_LINE));
    mg_Rectangle(dc, x, y, x + w - 1, y + h - 1);
}

void gui_videotamperset_area_on_pointer(HWND area, UINT message, int x, int y, WPARAM) {
    if (!Editable()) return;
    if (message == MSG_LBUTTONDOWN)
        gui_area_on_press(&St(), area, x, y);
    else
        Steps::Drag(area, message, x, y);
}

LRESULT OnAutoRepeat(HWND area, WPARAM wParam, LPARAM lParam) {
    if (Editable() && wParam < 2) gui_area_on_autorepeat(&St(), area);
    return DefaultPageProc(area, MSG_AUTOREPEAT, wParam, lParam);
}

void gui_videotamperset_area_on_paint(HWND area, HDC hdc) { Steps::Paint(area, hdc); }

void gui_videotamperset_area_on_hide(HWND) { SetPreviewVideoWindow(HWND_INVALID, 0); }

const SheetMessage kMessages[] = {
    {MSG_AUTOREPEAT, OnAutoRepeat},
};
// The sensitivity is the tab's record's field, taken on save as the
// slider's position plus one.
const SheetBinding kFields[] = {
    gui_shown_shifted({TAMPER_SENS, SHEET_FIELD(CameraChannelConfig, tamper_sensitivity), SHOW_POSITION,
                       {TAMPER_SENS_LOW, TAMPER_SENS_HIGH}},
                      kSensShift),
};

const SheetCommand kCommands[] = {
    // The value follows the thumb as it is dragged, and each step.
    {TAMPER_SENS, TRACKBAR_N_DRAGGED, OnSensitivity},
    {TAMPER_SENS, TRACKBAR_N_STEPPED, OnSensitivity},
    {TAMPER_FULL_SCREEN, BUTTON_N_CLICKED, Steps::OnFullScreen},
    {TAMPER_CLEAR_ALL, BUTTON_N_CLICKED, Steps::OnClearAll},
    {TAMPER_AREA, BUTTON_N_CLICKED, OnArea},
};

const SheetDef kSheet = SheetDef(K::videotamperset_tab_zone, SHEET_PAGE, SHEET_AT_LAYOUT)
                            .bitmaps(kPictureKeys, g_pictures)
                            .rows(kRows)
                            .rows_by_step()
                            .create_controls(gui_videotamperset_area_create)
                            .commands(kCommands)
                            .bindings(kFields)
                            .on_show(gui_videotamperset_area_on_show)
                            .on_hide(gui_videotamperset_area_on_hide)
                            .on_erase(gui_videotamperset_area_on_erase)
                            .on_paint(gui_videotamperset_area_on_paint)
                            .on_pointer(gui_videotamperset_area_on_pointer)
                            .messages(kMessages).showpage_answer(0);

}  // namespace

LRESULT gui_videotamperset_area_proc(HWND area, UINT message, WPARAM wParam, LPARAM lParam) {
    return gui_sheet_proc(kSheet, area, message, wParam, lParam);
}

void gui_videotamperset_area_load(HWND area) {
    AreaEditorState& st = St();
    std::memset(&g_tamper_caps, 0, sizeof g_tamper_caps);
    sc_get_privacy_abi(&g_tamper_caps);
    st.caps = g_tamper_caps;
    st.area = &g_tamper_cfg.tamper_area;
    st.channel = g_tamper_chan;
    gui_area_set_sizes(&st);
    gui_ctrl_set_text(area, TAMPER_SENS_MIN_LABEL, "0");
    gui_ctrl_set_text(area, TAMPER_SENS_MAX_LABEL, "2");
    gui_sheet_load(kSheet, area, &g_tamper_cfg);
    // The number stored, also when the slider cannot stand at it.
    ShowSensitivity(area, g_tamper_cfg.tamper_sensitivity + kSensShift);
    for (int id : {int{TAMPER_FULL_SCREEN}, int{TAMPER_CLEAR_ALL}, int{TAMPER_AREA}})
        gui_use_small_screen_font(gui_sheet_ctrl(area, id));
    gui_area_place_live_view(st.picture.left, st.picture.top, area);
    const bool grid = gui_area_grid_mode(&st) != 0;
    gui_ctrl_show(area, TAMPER_FULL_SCREEN, grid);
    gui_ctrl_show(area, TAMPER_CLEAR_ALL, grid);
    gui_ctrl_show(area, TAMPER_AREA, !grid && gui_area_zone_count(&st) > 0);
    gui_area_load(&st, area);
    mg_InvalidateRect(area, nullptr, TRUE);
}
