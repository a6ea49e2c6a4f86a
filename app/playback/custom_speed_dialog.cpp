// The custom playback dialog: two speed sliders and the legend's tip switch.
#include "app/playback/custom_speed_dialog.h"

#include "app/kit/sheet.h"
#include "app/kit/sheet_verbs.h"
#include "app/playback/layout_keys.h"
#include "app/playback/playback_requests.h"
#include "bitmap.h"
#include "message.h"
#include "message_numbers.h"
#include "trackbar.h"
#include "window.h"

int32_t g_playback_custom[3];

namespace {

using K = layout::playback_custom;

// The sliders' groove, scale mark and thumb, shared by both sliders and
// loaded each time the dialog is built.
enum { kGroove, kScale, kThumb };
const SheetPicture kPictureKeys[] = {K::speed_trackbar_bmp, K::speed_trackbar_scale_bmp, K::speed_trackbar_slider_bmp};
Bitmap g_pictures[3];

constexpr SheetFaces kSlider{kGroove, kScale, kThumb};
const SheetCtrl kRows[] = {
    {K::custom_ok, CUSTOM_OK, "button", ST_PUSH, EX_PUSH, LOOK_PUSH_PRIMARY},
    {K::custom_cancel, CUSTOM_CANCEL, "button", ST_PUSH, EX_PUSH, LOOK_PUSH_SECONDARY},
    {K::custom_normal_title, CUSTOM_NORMAL_TITLE, "static", ST_TEXT, EX_FRAMED},
    {K::custom_normal, CUSTOM_NORMAL, "trackbar", ST_SLIDER, EX_FRAMED, LOOK_PLAIN, kSlider, {1, 10}, -1, true},
    {K::custom_normal_tip, CUSTOM_NORMAL_TIP, "static", ST_TEXT, EX_FRAMED},
    {K::custom_effect_title, CUSTOM_EFFECT_TITLE, "static", ST_TEXT, EX_FRAMED},
    {K::custom_effect, CUSTOM_EFFECT, "trackbar", ST_SLIDER, EX_FRAMED, LOOK_PLAIN, kSlider, {1, 10}, -1, true},
    {K::custom_effect_tip, CUSTOM_EFFECT_TIP, "static", ST_TEXT, EX_FRAMED},
    {K::custom_tip, CUSTOM_TIP, "button", ST_CHECK, EX_FRAME},  // placed from the bottom by its key
};
// The check box shows the opposite of the tip switch (checked = 0).
const SheetBinding kFields[] = {
    {CUSTOM_NORMAL, gui_field_at<int32_t>(CUSTOM_NORMAL_POS), SHOW_POSITION, {1, 10}},
    {CUSTOM_EFFECT, gui_field_at<int32_t>(CUSTOM_EFFECT_POS), SHOW_POSITION, {1, 10}},
    {CUSTOM_TIP, gui_field_at<int32_t>(CUSTOM_TIP_ON), SHOW_CHECK_INVERTED},
};

// The speed name of the slider's position into its tip.
void ShowSpeed(HWND dlg, int slider) {
    const int tip = slider == CUSTOM_NORMAL ? CUSTOM_NORMAL_TIP : CUSTOM_EFFECT_TIP;
    // Both must stand: a missing slider leaves its tip as it is.
    if (!gui_window_valid(gui_sheet_ctrl(dlg, slider))) return;
    char name[8] = "";
    gui_playback_speed_name(
        gui_playback_slider_to_speed(static_cast<int>(gui_ctrl_send(dlg, slider, TRACKBAR_GETPOS, 0, 0))), name);
    gui_ctrl_set_text(dlg, tip, name);
}

void OnOk(HWND dlg, int) { gui_playback_custom_on_ok(dlg); }
void OnSlider(HWND dlg, int id) { gui_playback_custom_slider_changed(dlg, id); }

const SheetCommand kCommands[] = {
    {CUSTOM_OK, BUTTON_N_CLICKED, OnOk},
    {CUSTOM_CANCEL, BUTTON_N_CLICKED, gui_sheet_close},  // ends with 0, storing nothing
    {CUSTOM_NORMAL, NOTIFY_ANY_CHANGE, OnSlider},
    {CUSTOM_EFFECT, NOTIFY_ANY_CHANGE, OnSlider},
};

const SheetDef kSheet = SheetDef(K::win_playback_custom, SHEET_MODAL, SHEET_BESIDE_ANCHOR)
                            .styled(ST_DIALOG, EX_DIALOG)
                            .painted(BACK_DIALOG)
                            .bitmaps(kPictureKeys, g_pictures)
                            .rows(kRows)
                            .rows_by_step()
                            .commands(kCommands)
                            .bindings(kFields)
                            .create_controls(gui_playback_custom_create)
                            .on_init(gui_playback_custom_load);

}  // namespace

void gui_playback_custom_create(HWND dlg) { gui_sheet_create_rows(dlg); }

void gui_playback_custom_load(HWND dlg) {
    gui_sheet_load(kSheet, dlg, g_playback_custom);
    ShowSpeed(dlg, CUSTOM_NORMAL);
    ShowSpeed(dlg, CUSTOM_EFFECT);
}

void gui_playback_custom_on_ok(HWND dlg) {
    if (gui_sheet_store(kSheet, dlg, g_playback_custom) != 0) return;
    mg_SendMessage(dlg, MSG_CLOSE, 0, 0);
}

void gui_playback_custom_slider_changed(HWND dlg, int slider) { ShowSpeed(dlg, slider); }

int gui_playback_custom_open(HWND anchor) { return gui_sheet_open(kSheet, gui_playback_custom_proc, anchor); }

LRESULT gui_playback_custom_proc(HWND dlg, UINT message, WPARAM wParam, LPARAM lParam) {
    return gui_sheet_proc(kSheet, dlg, message, wParam, lParam);
}
