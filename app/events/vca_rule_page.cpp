// The smart event rule pages' shared handling: their messages to the rule
// engine and the painting, their slider groups.
#include "app/events/vca_rule_page.h"

#include <cstring>

#include "app/events/vca_paint.h"
#include "app/events/vca_params.h"
#include "app/events/vca_rule_pages.h"
#include "app/events/vca_rules.h"
#include "app/kit/sheet_verbs.h"
#include "backend/device_ability.h"
#include "message_numbers.h"
#include "outputs.h"
#include "paint.h"
#include "trackbar.h"
#include "video_layer.h"
#include "window.h"
#include "window_attributes.h"
#include "window_show_move.h"

const SheetPicture g_vca_slider_keys[3] = {layout::ruleset::trackbar_bmp, layout::ruleset::trackbar_slider_bmp,
                                           layout::ruleset::trackbar_scale_bmp};
Bitmap g_vca_slider_pictures[3];

namespace {

constexpr uint32_t kGuiOwnVideoArea = 0x8;

LPARAM Position(int x, int y) {
    return static_cast<LPARAM>((static_cast<uint32_t>(y) & 0xFFFF) << 16 | (static_cast<uint32_t>(x) & 0xFFFF));
}

// The slider faces in the group's order: body, scale and thumb, each also
// for the disabled slider. The sliders keep pointers to them.
Bitmap g_faces[SLIDER_FACES];
void FacesOf(Bitmap* faces) {
    faces[SLIDER_FACE_BODY] = faces[SLIDER_FACE_BODY_DIS] = g_vca_slider_pictures[0];
    faces[SLIDER_FACE_THUMB] = faces[SLIDER_FACE_THUMB_DIS] = g_vca_slider_pictures[1];
    faces[SLIDER_FACE_SCALE] = faces[SLIDER_FACE_SCALE_DIS] = g_vca_slider_pictures[2];
}

}  // namespace

void gui_vca_rule_page_create(HWND page) {
    const SheetDef* def = gui_sheet_def_of(page);
    if (!def) return;
    gui_sheet_pictures_ready(*def);  // copied below
    FacesOf(g_faces);
    for (int i = 0; i < def->ctrls.count; ++i) {
        const SheetCtrl& row = def->ctrls.rows[i];
        if (!row.cls || std::strcmp(row.cls, "trackbar") != 0) continue;
        const int x = gui_vca_slider_labels_create(page, row, g_faces);
        const HWND value = gui_sheet_ctrl(page, row.id + SLIDER_VALUE);
        if (!gui_window_valid(value)) continue;
        Rect r{};
        mg_GetWindowRect(value, &r);
        mg_MoveWindow(value, x, r.top, r.right - r.left, r.bottom - r.top, FALSE);
    }
}

void gui_vca_rule_page_show(HWND page) {
    if (!(g_device_ability && (g_device_ability->gui_flags & kGuiOwnVideoArea))) SetPreviewVideoArea(0);
    SetPreviewVideoWindow(page, 1);
    gui_ruleset_place_picture(g_MainOutput, page);
    gui_ruleset_on_page_shown(page);
}

void gui_vca_rule_page_hide(HWND page) {
    (void)page;
    SetPreviewVideoWindow(HWND_INVALID, 0);
}

void gui_vca_rule_page_paint(HWND page, HDC hdc) { gui_ruleset_paint_on(g_MainOutput, page, hdc); }

void gui_vca_rule_page_pointer(HWND page, UINT message, int x, int y, WPARAM) {
    switch (message) {
    case MSG_LBUTTONDOWN:
        if (x >= g_vca_picture_rect.left) gui_ruleset_on_lbutton_down(Position(x, y), page);
        break;
    case MSG_LBUTTONUP: gui_ruleset_on_lbutton_up(Position(x, y), page); break;
    case MSG_MOUSEMOVE: gui_ruleset_on_mouse_move(Position(x, y), page); break;
    default: break;
    }
}

LRESULT gui_vca_rule_page_autorepeat(HWND page, WPARAM wParam, LPARAM) {
    if (wParam == 0 || wParam == 1) gui_ruleset_on_autorepeat(page);
    return 0;
}

LRESULT gui_vca_rule_page_nc_release(HWND page, WPARAM, LPARAM lParam) {
    gui_ruleset_on_lbutton_up(lParam, page);
    return 0;
}

const SheetMessage g_vca_rule_page_messages[2] = {{MSG_AUTOREPEAT, gui_vca_rule_page_autorepeat},
                                                  {MSG_NCLBUTTONUP, gui_vca_rule_page_nc_release}};

LRESULT gui_vca_rule_page_slider(HWND page, const SheetCmd& cmd) {
    gui_ruleset_on_slider(page, gui_cmd_word(cmd));
    return 0;
}

void gui_vca_rule_page_ruleno(HWND page, int id) { gui_ruleset_on_ruleno_change(id, page); }
void gui_vca_rule_page_draw(HWND page, int id) { gui_ruleset_on_draw_click(id, page); }
void gui_vca_rule_page_clear(HWND page, int) { gui_ruleset_on_clear_click(page); }

void gui_vca_rule_page_direction(HWND page, int id) {
    const int direction = gui_ctrl_selected(page, id);
    if (direction < 0 || direction == g_vca_direction_shown) return;
    g_vca_direction_shown = direction;
    void* rule = gui_ruleset_current_rule(3);
    if (rule) gui_sheet_store(page, rule);
    mg_InvalidateRect(page, &g_vca_picture_rect, FALSE);
}

// ---- the pages by type ---------------------------------------------------------------------

namespace {

struct RulePage {
    const SheetDef* def;
    WNDPROC proc;
};
const RulePage kPages[] = {
    {&g_rule_crossline_sheet, gui_rule_crossline_proc}, {&g_rule_intrusion_sheet, gui_rule_intrusion_proc},
    {&g_rule_enter_sheet, gui_rule_enter_proc},         {&g_rule_exit_sheet, gui_rule_exit_proc},
    {&g_rule_loiter_sheet, gui_rule_loiter_proc},       {&g_rule_density_sheet, gui_rule_density_proc},
    {&g_rule_run_sheet, gui_rule_run_proc},             {&g_rule_park_sheet, gui_rule_park_proc},
    {&g_rule_left_sheet, gui_rule_left_proc},           {&g_rule_take_sheet, gui_rule_take_proc},
    {&g_audioexp_sheet, gui_audioexp_proc},
};

}  // namespace

const SheetDef* gui_vca_rule_page_def(int type) { return type >= 3 && type <= 13 ? kPages[type - 3].def : nullptr; }
WNDPROC gui_vca_rule_page_proc(int type) { return type >= 3 && type <= 13 ? kPages[type - 3].proc : nullptr; }
