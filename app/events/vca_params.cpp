// The rule pages' parameters: the current rule's sliders within the ranges
// the smart event ability gives, the crossing direction, the audio page.
#include "app/events/vca_params.h"

#include "app/events/vca_rules.h"
#include "app/events/vca_storage.h"
#include "app/events/vlpr_pages.h"
#include "app/kit/sheet.h"
#include "app/kit/sheet_verbs.h"
#include "app/kit/sheet_widgets.h"
#include "app/kit/value_formats.h"
#include "app/widgets/slider_group.h"
#include "combobox.h"
#include "trackbar.h"

int32_t g_vca_direction_shown;

namespace {

const char kDirectionSection[] = "typecfg";
const OptionRow kDirections[] = {
    {"crossline_direct_db", 0}, {"crossline_direct_ltor", 1}, {"crossline_direct_rtol", 2}};

// Audio sliders only show their position; the record takes them at apply.
const int kCaptionOnly[] = {VCA_AUDIO_SENS, VCA_AUDIO_INTENSITY, VCA_AUDIO_DROP_SENS, 20515, 20531, 20547};

int Word(int n) { return g_smd_event_ability.word[n]; }
bool RuleIndexValid() { return g_vca_rule_index >= 0 && g_vca_rule_index < VCA_RULES; }

void EnableSlider(HWND page, int n, bool on) {
    gui_slider_enable_group(n, page, on);
    gui_ctrl_enable(page, n + SLIDER_VALUE, on);
}

// A slider of the audio page: range, position and labels from the words.
void AudioSlider(HWND page, int n, int minWord, int maxWord, int value) {
    gui_ctrl_send(page, n, TRACKBAR_SETRANGE, static_cast<WPARAM>(Word(minWord)), Word(maxWord));
    gui_ctrl_send(page, n, TRACKBAR_SETPOS, static_cast<WPARAM>(value), 0);
    gui_slider_set_range_text(page, n, Word(minWord), Word(maxWord));
    gui_ctrl_set_int_text(page, n + SLIDER_VALUE, value);
}

}  // namespace

void* gui_ruleset_current_rule(int type) {
    if (!RuleIndexValid()) return nullptr;
    if (gui_ruleset_is_line_type(type)) return &g_vca_crossline_cfg.lines[g_vca_rule_index];
    if (gui_ruleset_is_region_type(type)) return &g_vca_region_cfg[type - 4].regions[g_vca_rule_index];
    return nullptr;
}

void gui_ruleset_fill_direction_combo(HWND page) {
    gui_ctrl_fill(page, VCA_DIRECTION_COMBO, SheetOptions(kDirections, kDirectionSection));
}

void gui_ruleset_show_params(int type, HWND page) {
    if (type == 2) {
        gui_vlpr_scene_show(page);
        return;
    }
    if (type == 13) {
        gui_audioexp_show(page);
        return;
    }
    if (!gui_ruleset_is_line_type(type) && !gui_ruleset_is_region_type(type)) return;
    if (!RuleIndexValid()) return;
    gui_ruleset_reset_draw_caption(page);
    if (type == 3) {
        gui_ruleset_fill_direction_combo(page);
        g_vca_direction_shown = 0;
        const int direction = static_cast<int>(g_vca_crossline_cfg.lines[g_vca_rule_index].direction);
        gui_ctrl_select(page, VCA_DIRECTION_COMBO, direction);
        g_vca_direction_shown = direction;
        gui_ctrl_enable(page, VCA_DIRECTION_COMBO, Word(0) != 0);
        gui_ctrl_enable(page, VCA_DIRECTION_TITLE, Word(0) != 0);
    }
    const VcaParamSlider* sliders = nullptr;
    const int count = gui_ruleset_param_sliders(type, &sliders);
    // Ranges first, so that the positions the load sets stand within them.
    for (int i = 0; i < count; ++i) {
        const VcaParamSlider& s = sliders[i];
        if (Word(s.enableWord))
            gui_ctrl_send(page, s.trackbar, TRACKBAR_SETRANGE, static_cast<WPARAM>(Word(s.minWord)), Word(s.maxWord));
    }
    gui_sheet_load(page, gui_ruleset_current_rule(type));
    for (int i = 0; i < count; ++i) {
        const VcaParamSlider& s = sliders[i];
        const bool given = Word(s.enableWord) != 0;
        gui_slider_set_range_text(page, s.trackbar, Word(s.minWord), Word(s.maxWord));
        // The baggage page shows the rule's own duration even where it cannot be set.
        const bool ownValue = given || (type == 11 && s.field == VCA_FIELD_TIME);
        gui_ctrl_set_int_text(page, s.trackbar + SLIDER_VALUE, ownValue ? gui_ruleset_param_get(s) : Word(s.minWord));
        EnableSlider(page, s.trackbar, given);
    }
}

void gui_ruleset_on_slider(HWND page, WPARAM command) {
    const int id = static_cast<int>(command & 0xFFFF), code = static_cast<int>((command >> 16) & 0xFFFF);
    if (code != TRACKBAR_N_CHANGED || gui_sheet_loading(page)) return;
    const VcaParamSlider* slider = gui_ruleset_param_slider(id);
    if (slider) {
        void* rule = gui_ruleset_current_rule(slider->type);
        if (rule) gui_sheet_store(page, rule);
    } else {
        bool known = false;
        for (int n : kCaptionOnly) known = known || n == id;
        if (!known) return;
    }
    gui_slider_show_value(page, id, id + SLIDER_VALUE);
}

int gui_ruleset_read_page(HWND page) {
    const int type = g_vca_detect_type;
    if (type == 13) {
        gui_audioexp_read_page(page);
        return 0;
    }
    void* rule = gui_ruleset_current_rule(type);
    if (rule) gui_sheet_store(page, rule);
    return 0;
}

void gui_audioexp_show(HWND page) {
    const VcaAudioCfg& a = g_vca_audio_cfg;
    gui_sheet_load(page, &g_vca_audio_cfg);
    AudioSlider(page, VCA_AUDIO_SENS, 3, 4, a.rise_sensitivity);
    AudioSlider(page, VCA_AUDIO_INTENSITY, 6, 7, a.intensity);
    AudioSlider(page, VCA_AUDIO_DROP_SENS, 3, 4, a.drop_sensitivity);
    const bool rise = Word(0) != 0;
    gui_ctrl_enable(page, VCA_AUDIO_RISE_TITLE, rise);
    gui_ctrl_enable(page, VCA_AUDIO_RISE, rise);
    if (rise) gui_audioexp_rise_changed(page);
    const bool drop = Word(1) != 0;
    gui_ctrl_enable(page, VCA_AUDIO_DROP_TITLE, drop);
    gui_ctrl_enable(page, VCA_AUDIO_DROP, drop);
    if (drop)
        gui_audioexp_drop_changed(page);
    else
        EnableSlider(page, VCA_AUDIO_DROP_SENS, false);
}

void gui_audioexp_rise_changed(HWND page) {
    const bool on = gui_ctrl_checked(page, VCA_AUDIO_RISE);
    EnableSlider(page, VCA_AUDIO_SENS, on && Word(2) != 0);
    EnableSlider(page, VCA_AUDIO_INTENSITY, on && Word(5) != 0);
}

void gui_audioexp_drop_changed(HWND page) {
    EnableSlider(page, VCA_AUDIO_DROP_SENS, gui_ctrl_checked(page, VCA_AUDIO_DROP) && Word(2) != 0);
}

void gui_audioexp_read_page(HWND page) { gui_sheet_store(page, &g_vca_audio_cfg); }
