// The preset point set of the PTZ window.
#include "app/liveview/ptz_pointset.h"

#include <cstdio>
#include <initializer_list>
#include <string>

#include "app/kit/app_messages.h"
#include "app/kit/output_context.h"
#include "app/kit/sheet.h"
#include "app/kit/sheet_looks.h"
#include "app/kit/sheet_verbs.h"
#include "app/kit/sheet_widgets.h"
#include "app/liveview/layout_keys.h"
#include "app/liveview/ptz_presets.h"
#include "app/liveview/ptz_shared.h"
#include "app/liveview/ptz_window.h"
#include "backend/sc_interface.h"
#include "combobox.h"
#include "edit.h"
#include "element_colors.h"
#include "message.h"
#include "message_numbers.h"
#include "outputs.h"
#include "page_proc.h"
#include "window.h"
#include "window_attributes.h"

HWND g_pointset_numbox = HWND_INVALID;

namespace {

using K = layout::ptz_pointset;
constexpr const char* kSection = K::SECTION;

// The buttons are the dark strip's own (LOOK.md): the raised bar face with
// a light outline, the accent under the pointer, white text on both. The
// fields keep the one field look.
enum Pictures { kStripButton, kStripButtonHi, kPictureCount };
const SheetPicture kPictureKeys[kPictureCount] = {K::strip_btn_bmp, K::strip_btn_hi_bmp};
Bitmap g_pictures[kPictureCount];
constexpr SheetFaces kStripFaces{kStripButton, kStripButtonHi, kStripButton, kStripButton};

const SheetCtrl kRows[] = {
    gui_field(K::ptz_preview_presetno, PTZPOINT_NUMBER, "combobox", ST_COMBO_LIST, EX_FRAME_SIDES),
    gui_limited(gui_field(K::ptz_preview_presetname, PTZPOINT_NAME, "sledit", ST_EDIT, EX_NONE), PTZPOINT_NAME_MAX),
    {K::ptz_preview_presetcall, PTZPOINT_CALL, "button", ST_PUSH_FIT, EX_FRAME_SIDES, LOOK_TEXT_LIGHT, kStripFaces},
    {K::ptz_preview_presetstore, PTZPOINT_STORE, "button", ST_PUSH_FIT, EX_FRAME_SIDES, LOOK_TEXT_LIGHT, kStripFaces},
    {K::ptz_preview_presetcancel, PTZPOINT_CANCEL, "button", ST_PUSH_FIT, EX_FRAME_SIDES, LOOK_TEXT_LIGHT,
     kStripFaces},
};

HWND PtzWindowOf(HWND page) {
    const HWND sheet = mg_GetParent(page);
    return gui_window_valid(sheet) ? mg_GetParent(sheet) : HWND_INVALID;
}

int PresetMax() { return g_ptz_ability.preset_max < PTZPOINT_LIST_MAX ? g_ptz_ability.preset_max : PTZPOINT_LIST_MAX; }

void CreateControls(HWND page) {
    // The small screen's strip, 428 pixels for the whole row, holds its
    // captions with room round them in the small font only.
    for (const SheetCtrl& row : kRows) gui_use_small_screen_font(gui_sheet_ctrl(page, row.id));
    // White under the pointer too, where the face turns to the accent.
    for (int id : {PTZPOINT_CALL, PTZPOINT_STORE, PTZPOINT_CANCEL}) {
        const HWND button = gui_sheet_ctrl(page, id);
        if (gui_window_valid(button))
            SetWindowElementColorEx(button, WEC_FC_CONTROL_HILITE, gui_look_pixel(COLOR_TEXT_LIGHT));
    }
    const HWND list = gui_sheet_ctrl(page, PTZPOINT_NUMBER);
    g_pointset_numbox = list;
    if (!gui_window_valid(list)) return;
    mg_SendMessage(list, COMBOBOX_REMOVEALL, 0, 0);
    // The numbers the camera has; none when the device does not say.
    for (int n = 1; n <= PresetMax(); n++)
        mg_SendMessage(list, COMBOBOX_ADDITEM, static_cast<WPARAM>(n),
                       reinterpret_cast<LPARAM>(std::to_string(n).c_str()));
    mg_SendMessage(list, COMBOBOX_SETSELECTED, PresetMax() > 0 ? 1 : 0, 0);
}

// The chosen number when it lies in 1 .. the camera's presets; otherwise
// the range hint, the focus back on the list, and -1.
int ChosenNumber(HWND page) {
    const int n = gui_ctrl_selected(page, PTZPOINT_NUMBER);
    if (n >= 1 && n <= g_ptz_ability.preset_max) return n;
    gui_ptz_preset_range_hint(page, kSection, K::ptz_preview_presetno.name);
    gui_ctrl_focus(page, PTZPOINT_NUMBER);
    return -1;
}

void OnCall(HWND page, int) {
    const int n = ChosenNumber(page);
    if (n > 0) (void)gui_ptz_preset_call(n);
}

// The point set gives way to the preset button first, whatever the number.
void OnStore(HWND page, int) {
    const HWND ptzwin = PtzWindowOf(page);
    gui_ptzwin_pointset_hide(ptzwin);
    const int n = ChosenNumber(page);
    if (n <= 0) return;
    char name[PTZPOINT_NAME_MAX + 1] = "";
    gui_ctrl_get_text(page, PTZPOINT_NAME, name, sizeof name);
    if (!name[0]) std::snprintf(name, sizeof name, "Camera%dPreset%d", g_ptz_camera, n);
    gui_output_ctx_select(g_CurOutput);
    const int answer = sc_ptz_preset_store(g_ptz_camera, n, name);
    if (gui_window_valid(ptzwin)) mg_PostMessage(ptzwin, MSG_PTZ_NOTIFY, static_cast<WPARAM>(answer), 0);
}

void OnCancel(HWND page, int) { gui_ptzwin_pointset_hide(PtzWindowOf(page)); }

const SheetCommand kCommands[] = {
    {PTZPOINT_CALL, NOTIFY_ANY, OnCall},
    {PTZPOINT_STORE, BUTTON_N_CLICKED, OnStore},
    {PTZPOINT_CANCEL, BUTTON_N_CLICKED, OnCancel},
};

// Esc closes the PTZ window.
const SheetKeyRow kKeys[] = {{SHEET_KEY_ESC, KEY_CLOSES}};

void Release(HWND) { g_pointset_numbox = HWND_INVALID; }

const SheetDef kSheet = SheetDef(layout::ptzwin::ptzwin_tab_pointset, SHEET_PAGE, SHEET_AT_LAYOUT)
                            .painted_fill(COLOR_STRIP)
                            .bitmaps(kPictureKeys, g_pictures)
                            .rows(kRows)
                            .commands(kCommands)
                            .create_controls(CreateControls)
                            .on_release(Release)
                            .keys(kKeys)
                            .showpage_answer(0);

}  // namespace

LRESULT gui_ptz_pointset_proc(HWND page, UINT message, WPARAM wParam, LPARAM lParam) {
    return gui_sheet_proc(kSheet, page, message, wParam, lParam);
}
