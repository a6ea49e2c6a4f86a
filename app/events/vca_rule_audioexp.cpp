// The audio exception page: the input exception switch, the sudden rise
// with its sensitivity and intensity threshold, the sudden drop with its
// sensitivity.
#include "app/events/vca_params.h"
#include "app/events/vca_rule_page.h"
#include "app/events/vca_rule_pages.h"
#include "app/events/vca_rules.h"
#include "app/kit/sheet_backgrounds.h"
#include "backend/records_camera.h"
#include "button.h"

namespace {

using K = layout::ruleset;

#define CHECK_ROW(title, titleId, key, id)                                                   \
    SheetCtrl{K::title, titleId, "static", ST_TEXT_VCENTER, EX_FRAME},                       \
        gui_field(K::key, id, "button", ST_CHECK_TEXT, EX_FRAME)
const SheetCtrl kRows[] = {
    CHECK_ROW(audio_in_exp_title, VCA_AUDIO_ENABLE_TITLE, audio_in_exp, VCA_AUDIO_ENABLE),
    CHECK_ROW(audio_up_title, VCA_AUDIO_RISE_TITLE, audio_up, VCA_AUDIO_RISE),
    VCA_SLIDER_ROWS(K, audio_sens_title, audio_sens, VCA_AUDIO_SENS),
    VCA_SLIDER_ROWS(K, audio_intensity_title, audio_intensity, VCA_AUDIO_INTENSITY),
    CHECK_ROW(audio_down_title, VCA_AUDIO_DROP_TITLE, audio_down, VCA_AUDIO_DROP),
    VCA_SLIDER_ROWS(K, audio_down_sens_title, audio_down_sens, VCA_AUDIO_DROP_SENS),
};
#undef CHECK_ROW
static_assert(VCA_AUDIO_SENS + SLIDER_CAPTION == VCA_AUDIO_SENS_TITLE &&
                  VCA_AUDIO_INTENSITY + SLIDER_CAPTION == VCA_AUDIO_INTENSITY_TITLE &&
                  VCA_AUDIO_DROP_SENS + SLIDER_CAPTION == VCA_AUDIO_DROP_SENS_TITLE,
              "the audio sliders' titles are their groups' captions");

void OnRise(HWND page, int) {
    gui_audioexp_rise_changed(page);
    gui_ruleset_arm_apply(page);
}
void OnDrop(HWND page, int) { gui_audioexp_drop_changed(page); }

const SheetCommand kCommands[] = {
    {VCA_AUDIO_RISE, BUTTON_N_CLICKED, OnRise},
    {VCA_AUDIO_DROP, BUTTON_N_CLICKED, OnDrop},
    {VCA_AUDIO_SENS, NOTIFY_ANY, gui_vca_rule_page_slider},
    {VCA_AUDIO_INTENSITY, NOTIFY_ANY, gui_vca_rule_page_slider},
    {VCA_AUDIO_DROP_SENS, NOTIFY_ANY, gui_vca_rule_page_slider},
};
// The record takes the page's values at apply.
const SheetBinding kFields[] = {
    {VCA_AUDIO_ENABLE, SHEET_FIELD(VcaAudioCfg, input_exception), SHOW_CHECK},
    {VCA_AUDIO_RISE, SHEET_FIELD(VcaAudioCfg, rise_enable), SHOW_CHECK},
    {VCA_AUDIO_SENS, SHEET_FIELD(VcaAudioCfg, rise_sensitivity), SHOW_POSITION},
    {VCA_AUDIO_INTENSITY, SHEET_FIELD(VcaAudioCfg, intensity), SHOW_POSITION},
    {VCA_AUDIO_DROP, SHEET_FIELD(VcaAudioCfg, drop_enable), SHOW_CHECK},
    {VCA_AUDIO_DROP_SENS, SHEET_FIELD(VcaAudioCfg, drop_sensitivity), SHOW_POSITION},
};

void OnShow(HWND page) { gui_audioexp_show(page); }

}  // namespace

const SheetDef g_audioexp_sheet = SheetDef(K::audioexp, SHEET_PAGE, SHEET_AT_LAYOUT)
                                      .painted(BACK_PAGE)
                                      .page_keys()
                                      .bitmaps(g_vca_slider_keys, g_vca_slider_pictures)
                                      .rows(kRows)
                                      .commands(kCommands)
                                      .bindings(kFields)
                                      .create_controls(gui_audioexp_create)
                                      .on_show(OnShow)
                                      .answers_shown();

void gui_audioexp_create(HWND page) { gui_vca_rule_page_create(page); }

LRESULT gui_audioexp_proc(HWND page, UINT message, WPARAM wParam, LPARAM lParam) {
    return gui_sheet_proc(g_audioexp_sheet, page, message, wParam, lParam);
}
